#include "features/martial_create/Vor_BuildWugon.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/DGL_DirtyWord.h"
#include "core/qe_notice.h"
#include "features/martial_create/SOV_EditLight.h"
#include "features/martial_create/qe_martial_create.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_sound.h"
#include "foundation/qe_textutil.h"
#include "martial/SOV_SkillEffect.h"
#include "martial/ZQW_KF_Unit.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "role/qe_rolerecords.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_well.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TVor_MainWugon* qe_MainWugon = nullptr;
TVor_BuildLight* qe_BuildLight = nullptr;
TVor_LightForm* qe_LightForm = nullptr;

namespace {

using martial_create::State;

void Notice(const std::string& text) { GameNotice(text, 0); }

void Text(int x, int y, const std::string& text, uint16_t colour, uint16_t back = 0, int wrap = 200, int font = 0) {
  UiText().DrawText(UiBackSurface(), font, x, y, back == 0, text, 20, wrap, back, colour, 0);
}

// The window's pictures are shared with lists that write light texts on their dark body: the blue and grey
// titles and labels and the dark names stand on paper wells of their own.
void TextOnPaper(int x, int y, const std::string& text, uint16_t colour, int font = 0) {
  DrawTextWell(UiBackSurface(), font, x, y, text);
  Text(x, y, text, colour, 0, 200, font);
}

const char* Edition(const char* simplified, const char* traditional) {
  return IsSimplifiedMode(false) ? simplified : traditional;
}

int32_t OwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }

std::string ManName(uint32_t id) {
  if (!qe_Mans) return {};
  const int32_t slot = qe_Mans->IndexOfId(static_cast<int32_t>(id));
  const Tqe_Man* man = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
  return man ? man->GetName() : std::string();
}

bool HasDirtyWord(const std::string& text) {
  return qe_RoleRecords ? qe_RoleRecords->HasDirtyWord(text) : qe_DirtyWord && qe_DirtyWord->ContainsWord(text);
}

}  // namespace

// =========================================================================================================
// the pop-up list

TVor_WugonPop::TVor_WugonPop(uint8_t kind) : Kind(kind) {
  SetBounds(90, 50, 184, kind == 1 ? 120 : 180);
  Picture = UiPictures().IndexOfPicture(kind == 1 ? "cwugon6" : "cwugon29");
  CreateParts();
}

void TVor_WugonPop::CreateParts() {
  TVor_PopForm::CreateParts();
  UseSlimScrollParts();
}

int TVor_WugonPop::RowAt(int x, int y) const {
  for (int r = 0; r < VisibleLines; ++r)
    if (x >= Left + 5 && x <= Left + 132 && y >= Top + 22 + 20 * r && y <= Top + 38 + 20 * r) return r;
  return -1;
}

void TVor_WugonPop::MouseDown(uint8_t, int x, int y) {
  const int r = RowAt(x, y);
  if (r < 0) return;
  const int line = TopLine + r;
  if (Kind == 1) {
    if (qe_MainWugon) qe_MainWugon->SelectItem(line);
  } else if (qe_LightForm) {
    qe_LightForm->SelectSound(line);
  }
}

void TVor_WugonPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (Kind == 1) UiDrawPicture(Picture, Left, Top, true);
  else UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, 184, 180}, true);
  UiDrawPicturePart(TrackPicture, Left + Width - 16, Top + 20, plat::Rect{0, 0, 15, Height - 49}, true);
  UiDrawPicturePart(TrackPicture, Left + Width - 16, Top + Height - 29, plat::Rect{0, 190, 15, 200}, true);
  const int hover = RowAt(manager.MouseX, manager.MouseY);
  const std::vector<int>* levels = Kind == 1 && qe_MainWugon ? &qe_MainWugon->ArtLevels : nullptr;
  for (int r = 0; r < VisibleLines; ++r) {
    const size_t line = static_cast<size_t>(TopLine + r);
    if (line >= Lines.size()) break;
    const int y = Top + 22 + 20 * r;
    if (r == hover) UiText().DrawText(UiBackSurface(), 0, Left + 5, y, false, Lines[line], 15, 200, 0xF800, 0x07E0, 0);
    else UiText().DrawText(UiBackSurface(), 0, Left + 5, y, true, Lines[line], 15, 200, 0, 0x001F, 0);
    if (levels && line < levels->size()) {
      const int level = (*levels)[line];
      UiText().DrawText(UiBackSurface(), 0, Left + 141, y, true, std::to_string(level), 15, 128, 0,
                        level < 60 ? 0xF800 : 0x001F, 0);
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// =========================================================================================================
// the creation window

TVor_MainWugon::TVor_MainWugon(int step, int value) : Step(static_cast<uint8_t>(step)) {
  BoxPicture = UiPictures().IndexOfPicture("cwugon26");
  InactiveOkPicture = UiPictures().IndexOfPicture("cwugon25");
  InactiveCreatePicture = UiPictures().IndexOfPicture("cwugon16");
  const char* create = Edition("cwugon12", "cwugon11");
  if (step <= 2) {
    SetBounds(280, 130, 274, 184);
    Picture = UiPictures().IndexOfPicture("cwugon1");
    DropDownButton = PlacePictured(new Tqe_Button(this), 213, 86, 17, 20, "ivt005");
    OkButton = PlacePictured(new Tqe_Button(this), 67, 135, 48, 20, "yes001");
    CancelButton = PlacePictured(new Tqe_Button(this), 157, 135, 48, 20, "yes002");
  } else if (step == 3) {
    SetBounds(280, 110, 295, 326);
    Picture = UiPictures().IndexOfPicture("cwugon2");
    NameEditor = new Tqe_Editor(this);
    NameEditor->SetBounds(55, 201, 150, 32);
    DropDownButton = PlacePictured(new Tqe_Button(this), 223, 127, 17, 20, "ivt005");
    CreateButton = PlacePictured(new Tqe_Button(this), 102, 259, 90, 25, create);
    CloseButton = PlacePictured(new Tqe_CloseButton(this), 264, 15, 16, 16, "cls002");
  } else {
    SetBounds(190, 90, 520, 361);
    Picture = UiPictures().IndexOfPicture("cwugon3");
    Side = static_cast<uint8_t>(value == 1 ? 1 : 2);
    if (Side == 1) {
      NameEditor = new Tqe_Editor(this);
      NameEditor->SetBounds(48, 232, 150, 32);
      DropDownButton = PlacePictured(new Tqe_Button(this), 213, 164, 17, 20, "ivt005");
      OkButton = PlacePictured(new Tqe_Button(this), 113, 275, 48, 20, "yes001");
      CreateButton = PlacePictured(new Tqe_Button(this), 92, 305, 90, 25, create);
      CloseButton = PlacePictured(new Tqe_CloseButton(this), 488, 17, 16, 16, "cls002");
    } else {
      DropDownButton = PlacePictured(new Tqe_Button(this), 457, 164, 17, 20, "ivt005");
      OkButton = PlacePictured(new Tqe_Button(this), 357, 275, 48, 20, "yes001");
    }
  }
  if (NameEditor) {
    NameEditor->MaxLength = 14;
    NameEditor->SetFontColor(0xFFE0);
    NameEditor->Visible = 1;
    NameEditor->Enabled = 1;
  }
  if (OkButton) OkButton->OnClick = [this] { Next(); };
  if (CancelButton) CancelButton->OnClick = [this] { Close(); };
  if (CloseButton) CloseButton->OnClick = [this] { Close(); };
  if (DropDownButton) DropDownButton->OnClick = [this] { ShowList(); };
  if (CreateButton) CreateButton->OnClick = [this] { CreateArt(); };
  Visible = 1;
  Enabled = 1;
  ChoiceList = new TVor_WugonPop(1);
  ChoiceList->Visible = 0;
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(ChoiceList);
  FillTexts();
  if (step == 2) ArtKind = static_cast<uint8_t>(value == 2 ? 2 : 1);
  if (step == 3) {
    Category = static_cast<uint8_t>(value);
    ScanReferenceArts(2, Category);
  }
  if (step == 4) ScanReferenceArts(2, State().PartnerCategory);
  ChoiceList->SetItemCount(static_cast<int>(ChoiceList->Lines.size()));
}

TVor_MainWugon::~TVor_MainWugon() {
  if (ChoiceList) {
    if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(ChoiceList);
    delete ChoiceList;
    ChoiceList = nullptr;
  }
  if (qe_MainWugon == this) qe_MainWugon = nullptr;
}

TVor_MainWugon* TVor_MainWugon::Open(int step, int value, const std::string& body) {
  auto* w = new TVor_MainWugon(step, value);
  qe_MainWugon = w;
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(w);
  w->Show(body);
  return w;
}

void TVor_MainWugon::Show(const std::string& body) {
  if (Step == 4 && body.size() >= 8) {
    TMsgBody in(body);
    CreatorId = in.U32();
    PartnerId = in.U32();
    CreatorName = ManName(CreatorId);
    PartnerName = ManName(PartnerId);
  }
  SetVisible(true);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_MainWugon::Close() {
  if (Closed) return;
  Closed = true;
  if (!Finished && (Step == 3 || (Step == 4 && Side == 1))) martial_create::SendSelfWugon(10);
  if (ChoiceList) ChoiceList->SetVisible(false);
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (qe_MainWugon == this) qe_MainWugon = nullptr;
  Visible = 0;
  FreeWindowLater(this);
}

void TVor_MainWugon::FillTexts() {
  std::vector<std::string>& lines = ChoiceList->Lines;
  lines.clear();
  switch (Step) {
    case 1:
      TitleText = "选择自创武功分类";
      lines = {"一般武学", "合体技武学"};
      break;
    case 2:
      TitleText = "自创武功种类设定";
      for (const auto& c : martial_create::kCategoryLines) lines.emplace_back(c.Label);
      break;
    default:
      TitleText = Step == 3 ? "自创武功设定" : "自创合体技武功设定";
      ReferenceLabel = "自创参考武功";
      NameLabel = "自创武功命名";
      break;
  }
}

bool TVor_MainWugon::ScanReferenceArts(int mode, int category) {
  if (mode == 2) {
    ChoiceList->Lines.clear();
    ArtIds.clear();
    ArtLevels.clear();
  }
  if (!qe_Role || !KFManager) return false;
  bool found = false;
  for (const Tqe_SkillEntry& s : qe_Role->skills) {
    const int id = s.skillId;
    if (id == 0) continue;
    if (mode == 1 && s.level < 60) continue;
    if (!martial_create::IsEligibleReferenceArt(id)) continue;
    if (id >= 100 && KFManager->AttributeAtLevel(id, 100) >= 50) continue;
    if (KFManager->IndexOfSkill(id) < 0) continue;
    const SkillAttributeRecord* a = KFManager->AttributeOf(id);
    if (!a) continue;
    const auto k = static_cast<uint8_t>(category + 1);
    if (a->BasicKinds[0] != k && a->BasicKinds[1] != k && a->BasicKinds[2] != k) continue;
    if (mode == 1) return true;
    ChoiceList->Lines.push_back(KFManager->GetSkillName(id, 0));
    ArtIds.push_back(id);
    ArtLevels.push_back(s.level);
    found = true;
  }
  return found;
}

void TVor_MainWugon::SelectItem(int index) {
  ChosenText.clear();
  if (index < 0 || static_cast<size_t>(index) >= ChoiceList->Lines.size()) return;
  if (Step == 1) {
    ChosenIndex = static_cast<uint8_t>(index);
  } else if (Step == 2) {
    uint16_t level = 0;
    const std::string refusal = martial_create::CheckCategoryLine(index, State().Tier, level);
    ChosenIndex = martial_create::kCategoryLines[static_cast<size_t>(index)].Category;
    if (!refusal.empty()) return Notice(refusal);
    State().SkillLevel = level;
  } else {
    const size_t i = static_cast<size_t>(index);
    if (i >= ArtIds.size()) return;
    if (Step == 3 && ArtLevels[i] < 60) return Notice("参考武学等级必须60级以上");
    ChosenArtId = static_cast<uint16_t>(ArtIds[i]);
    ChosenArtLevel = static_cast<uint16_t>(ArtLevels[i]);
    if (NameEditor && qe_MenuHandler) qe_MenuHandler->SetFocus(NameEditor);
  }
  ChosenText = ChoiceList->Lines[static_cast<size_t>(index)];
}

void TVor_MainWugon::Next() {
  if (ChosenText.empty() || Closed) return;
  if (Step == 1) {
    const int kind = ChosenIndex + 1;
    Close();
    Open(2, kind);
    return;
  }
  if (Step == 2) {
    if (!ScanReferenceArts(1, ChosenIndex)) {
      Notice("身上没有符合此种类的武功或等级不足60级");
      return Close();
    }
    SetVisible(false);
    if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(ChosenIndex, "自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？",
                           [](bool ok, int value) {
                             if (!ok && qe_MainWugon) {
                               // the command bar sends the abandon; the window goes with it
                               qe_MainWugon->Finished = true;
                             }
                             if (qe_CommandForm) qe_CommandForm->OnArtPartnerChosen(ok, value);
                             else if (!ok) martial_create::SendSelfWugon(10);
                             if (!ok && qe_MainWugon) qe_MainWugon->Close();
                           });
    return;
  }
  if (Step == 4) {
    if (Side == 1 && NameEditor) {
      const std::string name = StripBlanksAndSymbols(NameEditor->RawText);
      NameEditor->SetText(name);
      if (name.empty()) return;
      if (martial_create::IsBadName(name)) {
        Notice("请正确输入武功名称");
        if (qe_MenuHandler) qe_MenuHandler->SetFocus(NameEditor);
        return;
      }
      if (KFManager && KFManager->IsSkillNameTaken(name)) return;
    }
    if (Confirmed || !qe_OKCancelForm) return;
    qe_OKCancelForm->Ask(0, "确定选择参考「" + ChosenText + "」武功？", [](bool ok, int) {
      if (qe_MainWugon) qe_MainWugon->ConfirmReferenceAnswer(ok);
    });
  }
}

void TVor_MainWugon::ShowList() {
  if (!ChoiceList) return;
  int dx = 44, dy = 105;
  if (Step == 3) dx = 55, dy = 145;
  if (Step == 4) {
    if (Confirmed) return;
    dx = Side == 1 ? 45 : 289, dy = 184;
  }
  ChoiceList->SetItemCount(static_cast<int>(ChoiceList->Lines.size()));
  ChoiceList->SetVisible(true);
  ChoiceList->ShowAt(Left + dx, Top + dy);
}

void TVor_MainWugon::CreateArt() {
  if (Closed) return;
  if (Step == 3) {
    if (!NameEditor) return;
    if (HasDirtyWord(NameEditor->RawText)) {
      if (qe_MessageForm) qe_MessageForm->ShowText("请输入正确名称");
      return;
    }
    NameEditor->SetText(StripBlanksAndSymbols(NameEditor->RawText));
    if (ChosenText.empty()) return;
    const std::string name = NameEditor->RawText;
    if (name.empty() || martial_create::IsBadName(name)) {
      Notice("请正确输入武功名称");
      if (qe_MenuHandler) qe_MenuHandler->SetFocus(NameEditor);
      return;
    }
    if (KFManager && KFManager->IsSkillNameTaken(name)) {
      Notice("武功名称已经有人命名");
      NameEditor->SetText("");
      if (qe_MenuHandler) qe_MenuHandler->SetFocus(NameEditor);
      return;
    }
    return HandOver();
  }
  if (Step == 4 && Confirmed) {
    if (OtherArtName.empty()) return Notice("对方尚未确认");
    HandOver();
  }
}

void TVor_MainWugon::HandOver() {
  auto builder = std::make_unique<TVor_BuildLight>();
  builder->ArtId = ChosenArtId;
  builder->ArtLevel = ChosenArtLevel;
  builder->SkillLevel = State().SkillLevel;
  builder->ArtName = Step == 3 && NameEditor ? NameEditor->RawText : ArtName;
  builder->Category = static_cast<uint8_t>(Step == 3 ? Category : State().PartnerCategory);
  builder->Mode = Step == 3 ? 1 : 2;
  if (Step == 4) builder->PartnerArtId = OtherArtId;
  Finished = true;
  TVor_LightForm::OpenChooser(std::move(builder));
  Close();
}

void TVor_MainWugon::SelfChallengePassed() {
  if (ArtKind == 1) {
    const int category = ChosenIndex;
    Close();
    Open(3, category);
    return;
  }
  State().PartnerCategory = ChosenIndex;
  if (qe_OKCancelForm)
    qe_OKCancelForm->Ask(0, "请邀请合体技对象", [](bool ok, int) {
      if (qe_MainWugon) qe_MainWugon->SetPartnerCursor(ok);
    });
}

void TVor_MainWugon::SetPartnerCursor(bool on) {
  if (!on) {
    State().PartnerCategory = 0;
    martial_create::SendSelfWugon(10);
    Finished = true;
    return Close();
  }
  if (!qe_Cursor) return;
  qe_Cursor->LoadAndUse(0, 50, "cursor\\cur24_02.ani");
  qe_Cursor->SetKind(50);
  qe_Cursor->SetClickCallback([](int, int) {
    if (qe_MainWugon) qe_MainWugon->PickPartner();
  });
}

void TVor_MainWugon::PickPartner() {
  if (qe_Cursor) qe_Cursor->Cancel();
  auto askAgain = [] { martial_create::AskPartnerAgain(); };
  if (!qe_MenuHandler || qe_MenuHandler->HoverIsWidget || !qe_MenuHandler->Hover ||
      InputHooks().HoverKind(qe_MenuHandler->Hover) != THoverKind::Man)
    return askAgain();
  const int32_t id = InputHooks().ManId(qe_MenuHandler->Hover);
  const int32_t slot = qe_Mans ? qe_Mans->IndexOfId(id) : -1;
  const Tqe_Man* man = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
  if (!man) return askAgain();
  if (id == OwnId()) return;
  if (man->GetPlayer() && man->GetPlayer()->partyId != 0) {
    Notice("组队状态不能邀请");
    return askAgain();
  }
  if (martial_create::CategoryOfWeapon(static_cast<uint16_t>(man->StateSlots[0].Code)) != State().PartnerCategory) {
    Notice("对方装备武器不符");
    return askAgain();
  }
  plat::ByteWriter body;
  body.U32(static_cast<uint32_t>(id)).U8(static_cast<uint8_t>(State().PartnerCategory));
  martial_create::SendSelfWugon(5, body.Str());
  Notice("讯息已送出，等待对方回应");
  State().InvitePending = true;
  State().WaitingAnswer = true;
}

void TVor_MainWugon::ConfirmReferenceAnswer(bool ok) {
  if (ok) {
    plat::ByteWriter body;
    if (static_cast<int32_t>(CreatorId) == OwnId()) {
      const std::string name = NameEditor ? NameEditor->RawText : std::string();
      body.U32(PartnerId).U16(ChosenArtId).Bytes(name);
      ArtName = name;
    } else {
      body.U32(CreatorId).U16(ChosenArtId);
    }
    martial_create::SendSelfWugon(7, body.Str());
    Confirmed = true;
  }
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, this);
}

void TVor_MainWugon::ApplyOtherChoice(const std::string& body) {
  if (body.size() < 2) return;
  TMsgBody in(body);
  OtherArtId = in.U16();
  OtherArtName = KFManager ? KFManager->GetSkillName(OtherArtId, 0) : std::string();
  if (body.size() > 2) ArtName = body.substr(2, SelfArtRecord::kNameBytes);
}

void TVor_MainWugon::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const int x = Left, y = Top;
  if (Step <= 2) {
    UiDrawPicture(BoxPicture, x + 37, y + 80, true);
    TextOnPaper(x + 72, y + 40, TitleText, 0x001F);
    Text(x + 47, y + 89, ChosenText, 0xFFE0);
  } else if (Step == 3) {
    UiDrawPicture(BoxPicture, x + 48, y + 121, true);
    UiDrawPicture(BoxPicture, x + 48, y + 200, true);
    TextOnPaper(x + 72, y + 50, TitleText, 0x001F, 2);
    TextOnPaper(x + 96, y + 100, ReferenceLabel, 0x001F);
    TextOnPaper(x + 96, y + 180, NameLabel, 0x001F);
    Text(x + 58, y + 130, ChosenText, 0xFFE0);
  } else {
    const bool creator = Side == 1;
    UiDrawPicture(BoxPicture, x + (creator ? 38 : 282), y + 158, true);
    if (creator) UiDrawPicture(BoxPicture, x + 38, y + 232, true);
    UiDrawPicture(InactiveOkPicture, x + (creator ? 357 : 113), y + 275, true);
    if (!creator) UiDrawPicture(InactiveCreatePicture, x + 92, y + 305, true);
    UiDrawPicture(InactiveCreatePicture, x + 336, y + 305, true);
    Text(x + 150, y + 35, TitleText, 0x001F, 0, 300, 2);
    auto centred = [&](int fieldX, const std::string& name) {
      if (!name.empty()) DrawWell(UiBackSurface(), {x + fieldX, y + 99, x + fieldX + 128, y + 121}, kWellPaper);
      Text(x + fieldX + (128 - 8 * static_cast<int>(name.size())) / 2, y + 102, name, 0x0841);
    };
    centred(72, CreatorName);
    centred(316, PartnerName);
    TextOnPaper(x + 88, y + 138, ReferenceLabel, creator ? 0x001F : 0x8410);
    TextOnPaper(x + 88, y + 212, NameLabel, creator ? 0x001F : 0x8410);
    TextOnPaper(x + 333, y + 138, ReferenceLabel, creator ? 0x8410 : 0x001F);
    TextOnPaper(x + 333, y + 212, NameLabel, creator ? 0x8410 : 0x001F);
    if (creator) {
      Text(x + 48, y + 167, ChosenText, 0xFFE0);
      Text(x + 293, y + 167, OtherArtName, 0xFFE0);
    } else {
      Text(x + 48, y + 167, OtherArtName, 0xFFE0);
      Text(x + 293, y + 167, ChosenText, 0xFFE0);
      Text(x + 48, y + 241, ArtName, 0xFFE0);
    }
    Text(x + 295, y + 241, ArtName, 0xFFE0);
  }
}

void TVor_MainWugon::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// =========================================================================================================
// the light builder

TVor_BuildLight::TVor_BuildLight() {
  Archive = std::make_unique<Tqe_MrgFile>("pic\\VorGame4.mrg", MrgMissing::Empty);
  Background = std::make_unique<Tqe_Mem8bit>();
  TitlePicture = std::make_unique<Tqe_Mem8bit>();
  HeldPicture = std::make_unique<Tqe_Mem8bit>();
  for (auto& t : Thumbnails) t = std::make_unique<Tqe_Mem8bit>();
  for (auto& s : SlotPictures) s = std::make_unique<Tqe_Mem8bit>();
  LoadPicture(Background, "cwugon");
  LoadPicture(TitlePicture, "cwtitle");
  LoadPage();
}

TVor_BuildLight::~TVor_BuildLight() {
  if (qe_BuildLight == this) qe_BuildLight = nullptr;
}

// The art whose light changes: the server's permission names none, so the art the command bar's creation
// field holds when it is one of the own self-created arts, else the first of them (our choice).
bool TVor_BuildLight::PrepareModify() {
  if (!KFManager) return false;
  ArtId = State().SkillLevel;
  if (!KFManager->OwnSelfArt(ArtId)) {
    if (KFManager->OwnSelfArtCount() == 0) return false;
    ArtId = KFManager->SelfArts.front().ArtId();
  }
  ArtName = KFManager->GetSkillName(ArtId, 0);
  return true;
}

void TVor_BuildLight::ComputeChoiceRange() {
  if (Mode == 3) Level = qe_Role ? qe_Role->GetSkillLevel(ArtId) : 0;
  else Level = static_cast<uint16_t>(martial_create::LightLevel(SkillLevel, qe_Role ? qe_Role->arts[5].level : 0, ArtLevel));
  int pages = 8, sounds = 30;
  martial_create::ChoiceRange(Level, pages, sounds);
  PageCount = pages;
  SoundCount = sounds;
}

bool TVor_BuildLight::LoadPicture(std::unique_ptr<Tqe_Mem8bit>& target, const std::string& name) {
  if (!Archive) return false;
  const int32_t index = Archive->IndexOf(name);
  if (index < 0) return false;
  auto loaded = std::make_unique<Tqe_Mem8bit>();
  Archive->Seek(index, 0);
  loaded->LoadFromMrg(*Archive, index);
  if (!loaded->Loaded()) return false;
  loaded->SetKeyColour(0);
  loaded->SetUseKey(true);
  target = std::move(loaded);
  return true;
}

namespace {
std::string LightName(int n) { return n < 10 ? "L0" + std::to_string(n) : "L" + std::to_string(n); }
}  // namespace

void TVor_BuildLight::LoadPage() {
  for (int i = 0; i < 16; ++i) LoadPicture(Thumbnails[static_cast<size_t>(i)], LightName(FirstLight + i));
}

void TVor_BuildLight::LoadSlot(int slot) {
  if (slot < 1 || slot > 4 || HeldCell() == 0) return;
  LoadPicture(SlotPictures[static_cast<size_t>(slot - 1)], LightName(HeldCell() + FirstLight - 1));
}

int TVor_BuildLight::CellAt(int x, int y) {
  for (int i = 1; i <= 8; ++i)
    if (x >= 84 * i - 18 && x < 84 * i + 62 && y >= 204 && y < 284) return i;
  for (int i = 9; i <= 16; ++i)
    if (x >= 84 * i - 690 && x < 84 * i - 610 && y >= 288 && y < 368) return i;
  return 0;
}

int TVor_BuildLight::SlotAt(int x, int y) {
  for (int s = 1; s <= 4; ++s)
    if (x >= 160 * s - 40 && x <= 160 * s + 40 && y >= 98 && y <= 178) return s;
  return 0;
}

void TVor_BuildLight::Draw() {
  if (Background->Loaded()) qe_ScreenPic.DrawFrom(0, 0, *Background, false);
  if (TitlePicture->Loaded()) {
    const int top = IsSimplifiedMode(false) ? 60 : 0;
    qe_ScreenPic.DrawPartFrom(255, 27, *TitlePicture, plat::Rect{0, top, 294, top + 60}, false);
  }
  const int f = std::max<int>(Frame, 1);
  const plat::Rect frame{0, 80 * (f - 1), 80, 80 * f};
  for (int s = 1; s <= 4; ++s)
    if (SlotLights[static_cast<size_t>(s - 1)] != 0 && SlotPictures[static_cast<size_t>(s - 1)]->Loaded())
      qe_ScreenPic.DrawPartFrom(160 * s - 40, 98, *SlotPictures[static_cast<size_t>(s - 1)], frame, false);
  for (int i = 1; i <= 16; ++i) {
    const Tqe_Mem8bit& t = *Thumbnails[static_cast<size_t>(i - 1)];
    if (!t.Loaded()) continue;
    if (i <= 8) qe_ScreenPic.DrawPartFrom(84 * i - 18, 204, t, frame, false);
    else qe_ScreenPic.DrawPartFrom(84 * i - 690, 288, t, frame, false);
  }
  if (HeldCell() != 0 && (MouseX != 0 || MouseY != 0) && HeldPicture->Loaded())
    qe_ScreenPic.DrawPartAdditive(MouseX - 40, MouseY - 40, *HeldPicture, frame, true);
}

void TVor_BuildLight::Animate() {
  const uint32_t now = CurrentTimeMs;
  if (now - LastFrameTime > 200) {
    Frame = static_cast<uint8_t>(Frame >= 6 ? 1 : Frame + 1);
    LastFrameTime = now;
  }
}

void TVor_BuildLight::MouseDown(int button, int x, int y) {
  if (button != 0 || !qe_LightForm) return;
  const int cell = CellAt(x, y);
  if (cell == 0) return;
  LoadPicture(HeldPicture, LightName(cell + FirstLight - 1));
  qe_LightForm->HeldCell = cell;
}

void TVor_BuildLight::MouseMove(int x, int y) {
  if (HeldCell() == 0) return;
  MouseX = x;
  MouseY = y;
}

void TVor_BuildLight::MouseUp(int button, int x, int y) {
  if (button != 0) return;
  const int slot = SlotAt(x, y);
  if (HeldCell() != 0 && slot != 0) {
    LoadSlot(slot);
    SlotLights[static_cast<size_t>(slot - 1)] = HeldCell() + FirstLight - 1;
  }
  if (qe_LightForm) qe_LightForm->HeldCell = 0;
  MouseX = MouseY = 0;
}

int TVor_BuildLight::HeldCell() const { return qe_LightForm ? qe_LightForm->HeldCell : 0; }

// =========================================================================================================
// the chooser's strip

TVor_LightForm::TVor_LightForm() {
  SetBounds(0, 380, 800, 120);
  Visible = 1;
  Enabled = 1;
  OkButton = PlacePictured(new Tqe_Button(this), 302, 66, 48, 20, "yes001");
  OkButton->OnClick = [this] { FinishClick(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 450, 66, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  SoundDropButton = PlacePictured(new Tqe_Button(this), 332, 18, 17, 20, "ivt005");
  SoundDropButton->OnClick = [this] { ShowSoundList(); };
  ListenButton = PlacePictured(new Tqe_Button(this), 435, 16, 90, 25, Edition("cwugon18", "cwugon17"));
  ListenButton->OnClick = [this] { ListenClick(); };
  PreviewButton = PlacePictured(new Tqe_Button(this), 575, 16, 90, 25, Edition("cwugon14", "cwugon13"));
  PreviewButton->OnClick = [this] { PreviewClick(); };
  PageUpButton = PlacePictured(new Tqe_Button(this), 744, -147, 21, 31, "cwugon8");
  PageUpButton->OnClick = [this] { PageUp(); };
  PageDownButton = PlacePictured(new Tqe_Button(this), 744, -72, 21, 31, "cwugon9");
  PageDownButton->OnClick = [this] { PageDown(); };
  SoundBoxPicture = UiPictures().IndexOfPicture("cwugon26");
  CellFramePicture = UiPictures().IndexOfPicture("cwugon28");
  SoundList = new TVor_WugonPop(2);
  SoundList->Visible = 0;
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(SoundList);
  SavedSceneKind = static_cast<uint8_t>(qe_SceneCtrl ? qe_SceneCtrl->SceneKind : 0);
  if (qe_ControlForm) {
    SavedChatView = qe_ControlForm->chatViewMode;
    SavedShortcutRows = qe_ControlForm->shortcutRowsHidden;
    if (qe_ControlForm->chatViewMode == 0) qe_ControlForm->CycleChatView();
    if (!qe_ControlForm->shortcutRowsHidden) qe_ControlForm->ToggleShortcutRows();
  }
}

void TVor_LightForm::RestorePanel() {
  if (SavedChatView < 0 || !qe_ControlForm) return;
  if (qe_ControlForm->shortcutRowsHidden != SavedShortcutRows) qe_ControlForm->ToggleShortcutRows();
  // The chat button cycles through its three views; it is pressed until the saved view is back.
  for (int i = 0; i < 3 && qe_ControlForm->chatViewMode != SavedChatView; ++i) qe_ControlForm->CycleChatView();
  SavedChatView = -1;
}

TVor_LightForm::~TVor_LightForm() {
  RestorePanel();
  if (SoundList) {
    if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(SoundList);
    delete SoundList;
    SoundList = nullptr;
  }
  if (qe_LightForm == this) qe_LightForm = nullptr;
}

void TVor_LightForm::OpenChooser(std::unique_ptr<TVor_BuildLight> builder) {
  CloseLightChooser();
  qe_LightForm = new TVor_LightForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_LightForm);
  qe_BuildLight = builder.release();
  qe_BuildLight->ComputeChoiceRange();
  qe_LightForm->FillSoundList();
  if (qe_SceneCtrl) qe_SceneCtrl->SceneKind = 11;
}

void TVor_LightForm::FillSoundList() {
  SoundNumbers = martial_create::DrawSoundNumbers(qe_BuildLight ? qe_BuildLight->SoundCount : 30);
  SoundList->Lines.clear();
  for (size_t k = 0; k < SoundNumbers.size(); ++k) {
    const int n = std::stoi(SoundNumbers[k]);
    SoundList->Lines.push_back(std::to_string(k + 1) + "." + martial_create::SelfArtSoundTitles[static_cast<size_t>(n - 1)]);
  }
  SoundList->SetItemCount(static_cast<int>(SoundList->Lines.size()));
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TVor_LightForm::SelectSound(int index) {
  if (index < 0 || static_cast<size_t>(index) >= SoundNumbers.size()) return;
  SoundText = SoundList->Lines[static_cast<size_t>(index)];
  SoundNumber = static_cast<uint16_t>(std::stoi(SoundNumbers[static_cast<size_t>(index)]));
  SoundName = SelfArtSoundNames[SoundNumber - 1u];
}

void TVor_LightForm::ShowSoundList() {
  SoundList->SetVisible(true);
  SoundList->ShowAt(Left + 164, Top + 37);
}

void TVor_LightForm::ListenClick() {
  if (!SoundText.empty()) PlaySoundEffect(SoundName, true);
}

void TVor_LightForm::PageDown() {
  TVor_BuildLight* b = qe_BuildLight;
  if (!b || b->Page >= b->PageCount) return;
  ++b->Page;
  if (b->Page >= 3) {
    b->FirstLight += 8;
    b->LoadPage();
  }
}

void TVor_LightForm::PageUp() {
  TVor_BuildLight* b = qe_BuildLight;
  if (!b || b->Page < 2) return;
  --b->Page;
  if (b->Page >= 2) {
    b->FirstLight -= 8;
    b->LoadPage();
  }
}

void TVor_LightForm::FinishClick() {
  TVor_BuildLight* b = qe_BuildLight;
  if (!b) return;
  for (int32_t l : b->SlotLights)
    if (l == 0) return Notice("请挑选武功光影");
  if (SoundText.empty() || !qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(0, "确定要完成此自创「" + b->ArtName + "」武功？", [](bool ok, int) {
    if (qe_LightForm) qe_LightForm->FinishAnswer(ok);
  });
}

void TVor_LightForm::FinishAnswer(bool ok) {
  TVor_BuildLight* b = qe_BuildLight;
  if (ok && b) {
    plat::ByteWriter body;
    auto lights = [&] {
      for (int32_t l : b->SlotLights) body.U8(static_cast<uint8_t>(l));
    };
    if (b->Mode == 1) {
      body.U16(b->ArtId).U8(b->Category);
      lights();
      body.U8(static_cast<uint8_t>(SoundNumber)).Bytes(b->ArtName);
      martial_create::SendSelfWugon(4, body.Str());
    } else if (b->Mode == 2) {
      body.U16(b->ArtId).U16(b->PartnerArtId).U8(b->Category);
      lights();
      body.U8(static_cast<uint8_t>(SoundNumber)).Bytes(b->ArtName);
      martial_create::SendSelfWugon(9, body.Str());
    } else {
      body.U16(b->ArtId);
      lights();
      body.U8(static_cast<uint8_t>(SoundNumber));
      martial_create::SendSelfWugon(12, body.Str());
    }
  } else {
    martial_create::SendSelfWugon(10);
  }
  CloseLightChooser();
}

void TVor_LightForm::CancelClick() {
  if (qe_BuildLight && qe_BuildLight->Mode != 3) martial_create::SendSelfWugon(10);
  CloseLightChooser();
}

void TVor_LightForm::PreviewClick() {
  TVor_BuildLight* b = qe_BuildLight;
  if (!b) return;
  for (int32_t l : b->SlotLights)
    if (l == 0) return;
  if (SoundText.empty()) return Notice("请选择音效");
  std::array<uint8_t, 4> lights{};
  for (size_t k = 0; k < 4; ++k) lights[k] = static_cast<uint8_t>(b->SlotLights[k]);
  if (b->Mode == 2) {
    plat::ByteWriter body;
    body.U32(static_cast<uint32_t>(State().PartnerId));
    for (uint8_t l : lights) body.U8(l);
    body.U8(static_cast<uint8_t>(SoundNumber));
    return martial_create::SendSelfWugon(8, body.Str());
  }
  SetVisible(false);
  if (!qe_EditLight) TSOV_EditLight::Begin(static_cast<uint32_t>(OwnId()), 0, SoundName, lights);
}

void TVor_LightForm::Close() {
  if (Closed) return;
  Closed = true;
  if (qe_SceneCtrl) qe_SceneCtrl->SceneKind = SavedSceneKind;
  RestorePanel();
  SoundNumbers.clear();
  if (SoundList) SoundList->SetVisible(false);
  if (qe_LightForm == this) qe_LightForm = nullptr;
  Visible = 0;
  FreeWindowLater(this);
}

void TVor_LightForm::DrawCellFrame(int cell) {
  if (cell >= 1 && cell <= 8) UiDrawPicture(CellFramePicture, 84 * cell - 19, 203, true);
  else if (cell >= 9 && cell <= 16) UiDrawPicture(CellFramePicture, 84 * cell - 691, 287, true);
}

void TVor_LightForm::Paint() {
  UiDrawPicture(SoundBoxPicture, Left + 157, Top + 12, true);
  Text(Left + 85, Top + 20, "音效挑选", 0x001F);
  Text(Left + 170, Top + 21, SoundText, 0xFFE0);
  if (qe_BuildLight) {
    Text(750, 263, std::to_string(qe_BuildLight->Page), 0x0841, 0, 20);
    Text(750, 278, "/", 0x0841, 0, 20);
    Text(750, 293, std::to_string(qe_BuildLight->PageCount), 0x0841, 0, 20);
  }
}

void TVor_LightForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (HeldCell != 0) DrawCellFrame(HeldCell);
  else if (const int cell = TVor_BuildLight::CellAt(manager.MouseX, manager.MouseY)) DrawCellFrame(cell);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void CloseLightChooser() {
  if (qe_LightForm) qe_LightForm->Close();
  delete qe_BuildLight;
  qe_BuildLight = nullptr;
}
