#include "features/companions/qe_petskillform.h"

#include <string>
#include <string_view>

#include "core/qe_notice.h"
#include "net/qe_msgsend.h"
#include "text/qe_chinesetype.h"
#include "features/companions/qe_pet.h"
#include "features/companions/qe_petlifeskill.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/Vor_Menu.h"

Tmef_PetSkillForm* qe_PetSkillForm = nullptr;
Tmef_SelSkillForm* qe_SelSkillForm = nullptr;

namespace {

const char* const kRowTexts[6] = {"贩卖物品", "购买物品", "寄放物品", "修复物品", "送东西", "寻人"};
const char* const kMissing[6] = {"没有贩卖物品的生活技能", "没有购买物品的生活技能", "没有寄放物品的生活技能",
                                 "没有修复物品的生活技能", "没有送东西的生活技能",   "没有寻人的生活技能"};
const char* const kChoiceTexts[6] = {"贩卖物品技能", "购买物品技能", "寄放物品技能",
                                     "修复物品技能", "送东西技能",   "寻人技能"};

// The tables' writing, plain: outlined, the small glyphs' strokes run together and the header "等级/熟练度"
// outgrows its 96 pixels.
void SkillText(int x, int y, uint16_t fore, uint16_t back, int wrap, const std::string& text) {
  if (qe_Chinese) qe_Chinese->DrawText(x, y, 0, fore, back, wrap, 20, text, UiBackSurface(), true);
}
// A text whose right end lies at `right`: measured as it is drawn, plain (8 pixels a byte).
void RightText(int right, int y, uint16_t fore, uint16_t back, int wrap, const std::string& text) {
  if (qe_Chinese) SkillText(right - qe_Chinese->TextWidth(text, 0), y, fore, back, wrap, text);
}

}  // namespace

Tmef_PetSkillForm::Tmef_PetSkillForm() {
  SetBounds(290, 85, 290, 300);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add007");
  CloseButton = PlacePictured(new Tqe_Button(this), 220, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  LoadFrameSet2();
  Visible = 1;
  Enabled = 1;
}

Tmef_PetSkillForm::~Tmef_PetSkillForm() {
  if (qe_PetSkillForm == this) qe_PetSkillForm = nullptr;
}

void Tmef_PetSkillForm::Open() {
  if (qe_Role) {
    const Tqe_Role& r = *qe_Role;
    ProfessionCode = r.GetPetProfession();
    ProfessionName = Tqe_Role::GetPetProfessionName(static_cast<uint16_t>(ProfessionCode));
    ProfessionExp = r.GetPetProfessionExp();
    ProfessionLevel = Tqe_Role::GetPetProfessionLevel(ProfessionExp);
    for (int i = 0; i < 6; ++i) {
      SkillExp[static_cast<size_t>(i)] = r.GetPetSkillExp(i + 1);
      SkillLevel[static_cast<size_t>(i)] = Tqe_Role::PetSkillLevel(SkillExp[static_cast<size_t>(i)]);
    }
  }
  FirstRow = 0;
  LastRow = 5;
  ScrollOffset = 0;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void Tmef_PetSkillForm::Close() {
  if (qe_Cursor) qe_Cursor->Cancel();
  if (qe_PetSkillForm == this) qe_PetSkillForm = nullptr;
  DropWindowLater(this);
}

int Tmef_PetSkillForm::RowAt(int x, int y) const {
  for (int i = FirstRow; i <= LastRow; ++i) {
    const int top = Top + 120 + 21 * i;
    if (x >= Left + 10 && x < Left + 258 && y >= top && y < top + 16) return i;
  }
  return -1;
}

void Tmef_PetSkillForm::ChooseRow(int row) {
  if (row < 0 || row > 5) return;
  ChosenRow = row + ScrollOffset;
  if (ChosenRow > 5) {
    ChosenRow = -1;
    return;
  }
  Tzu_Pet* pet = OwnPet();
  if (!pet) return;
  const size_t k = static_cast<size_t>(ChosenRow);
  if (pet->SkillExp[k] > 0) {
    pet->Errands[k] = 1;
    Close();
    OpenPetLifeSkillForm();
    return;
  }
  GameNotice(pet->Name + kMissing[k], 0);
  ChosenRow = -1;
}

void Tmef_PetSkillForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  if (qe_Chinese) qe_Chinese->DrawTextLarge(Left + 60, Top + 25, 1, 0xFC00, 0, 160, 20, "宠物技能等级", UiBackSurface(), true);
  // The heading on one line: outlined, its eleven bytes are 99 pixels wide (9 a byte).
  SkillText(Left + 157, Top + 60, 0x001F, 0, 99, "等级/熟练度");
  // The captions, outlined, end 91 pixels in (nine bytes): the names' column ends at 165, clear of them and
  // of the levels' column, which ends at 198.
  SkillText(Left + 10, Top + 75, 0x001F, 0, 192, "职业技能:");
  RightText(Left + 165, Top + 75, 0x001F, 0, 40, ProfessionName);
  RightText(Left + 198, Top + 75, 0x001F, 0, 40, std::to_string(ProfessionLevel));
  RightText(Left + 245, Top + 75, 0x001F, 0, 88, std::to_string(ProfessionExp));
}

void Tmef_PetSkillForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int hovered = RowAt(manager.MouseX, manager.MouseY);
  for (int i = 0; i < 6; ++i) {
    const int y = Top + 120 + 21 * i;
    const uint16_t back = i == hovered ? 0xF800 : 0;
    const uint16_t fore = i == hovered ? 0xFFE0 : 0x001F;
    SkillText(Left + 10, y, fore, back, 192, "生活技能:");
    RightText(Left + 165, y, fore, back, 80, kRowTexts[i]);
    RightText(Left + 198, y, fore, back, 40, std::to_string(SkillLevel[static_cast<size_t>(i)]));
    RightText(Left + 244, y, fore, back, 88, std::to_string(SkillExp[static_cast<size_t>(i)]));
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tmef_PetSkillForm::MouseDown(uint8_t, int x, int y) {
  const int px = qe_MenuHandler ? qe_MenuHandler->MouseX : x;
  const int py = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  ChooseRow(RowAt(px, py));
}

void OpenPetSkillTable() {
  if (!qe_PetSkillForm) {
    qe_PetSkillForm = new Tmef_PetSkillForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_PetSkillForm);
  }
  qe_PetSkillForm->Open();
}

void FreePetSkillTable() {
  if (qe_PetSkillForm) DropGlobalWindow(qe_PetSkillForm);
}

Tmef_SelSkillForm::Tmef_SelSkillForm() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add002");
  OkButton = PlacePictured(new Tqe_Button(this), 90, 198, 48, 20, IsSimplifiedMode(false) ? "flw003s" : "flw003");
  OkButton->OnClick = [this] { Close(); };
  Visible = 1;
  Enabled = 1;
}

Tmef_SelSkillForm::~Tmef_SelSkillForm() {
  if (qe_SelSkillForm == this) qe_SelSkillForm = nullptr;
}

void Tmef_SelSkillForm::Open() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tmef_SelSkillForm::Close() {
  if (qe_SelSkillForm == this) qe_SelSkillForm = nullptr;
  DropWindowLater(this);
}

int Tmef_SelSkillForm::RowAt(int x, int y) const {
  for (int i = 0; i < 6; ++i) {
    const int top = Top + 45 + 23 * i;
    const int width = 12 * static_cast<int>(std::string_view(kChoiceTexts[i]).size());
    if (x >= Left + 28 && x < Left + width && y >= top && y < top + 16) return i;
  }
  return -1;
}

void Tmef_SelSkillForm::ChooseRow(int row) {
  if (row < 0 || row > 5) return;
  const int skill = row + 1;
  if (qe_Role && qe_Role->GetPetSkillExp(skill) > 0) {
    GameNotice("你的Q宝已开发过此生活技能", 0);
    return;
  }
  if (qe_MsgSender) qe_MsgSender->SendKind97Sub27(std::string(1, static_cast<char>(skill)));
  Close();
}

void Tmef_SelSkillForm::Paint() { UiDrawPicture(Picture, Left, Top, false); }

void Tmef_SelSkillForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (qe_Chinese) {
    qe_Chinese->DrawText(Left + 38, Top + 20, 0, 0x001F, 0, 252, 12, "请选择Q宝要开发的技能", UiBackSurface(), true);
    const int hovered = RowAt(manager.MouseX, manager.MouseY);
    for (int i = 0; i < 6; ++i) {
      const std::string text = kChoiceTexts[i];
      qe_Chinese->DrawText(Left + 28, Top + 45 + 23 * i, 0, i == hovered ? 0xF800 : 0x001F, 0,
                           12 * static_cast<int>(text.size()), 16, text, UiBackSurface(), true);
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tmef_SelSkillForm::MouseDown(uint8_t, int x, int y) {
  const int px = qe_MenuHandler ? qe_MenuHandler->MouseX : x;
  const int py = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  ChooseRow(RowAt(px, py));
}

void OpenPetSkillChoice() {
  if (!qe_SelSkillForm) {
    qe_SelSkillForm = new Tmef_SelSkillForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SelSkillForm);
  }
  qe_SelSkillForm->Open();
}

void FreePetSkillChoice() {
  if (qe_SelSkillForm) DropGlobalWindow(qe_SelSkillForm);
}
