#include "features/life/ZQW_DelSkill.h"

#include <algorithm>

#include "features/life/Dorn_ComPos.h"
#include "martial/ZQW_KF_Unit.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vorscroll.h"
#include "windows/account/qe_accountforms.h"

ZQW_DelSKillForm* qe_DelSkillForm = nullptr;

namespace {

constexpr int kShownRows = 11, kRowHeight = 15;
constexpr const char* kChoices[10] = {"10个等级", "20个等级", "30个等级", "40个等级", "50个等级",
                                      "60个等级", "70个等级", "80个等级", "90个等级", "100个等级"};

std::string Pic(const char* name) { return std::string(name) + (IsSimplifiedMode(false) ? "s" : ""); }


bool Inside(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

}  // namespace

// ---- the tick list ----

ZQW_DelSkillListBox::ZQW_DelSkillListBox(ZQW_DelSKillForm& form) : Tqe_GrBasic(&form), Form(form) {
  SetBounds(39, 116, 323, 186);
  Visible = 1;
  Enabled = 1;
}

void ZQW_DelSkillListBox::AddLine(const std::string& text) {
  if (Lines.size() < Ticks.size()) Lines.push_back(text);
}

void ZQW_DelSkillListBox::Clear() {
  Lines.clear();
  Selected = -1;
  TopLine = 0;
  Ticks.fill({0, 0});
}

int ZQW_DelSkillListBox::LineAt(int x, int y) const {
  const TPoint o = Origin();
  const int l = o.x + Left, t = o.y + Top;
  for (int n = 0; n < kShownRows; ++n)
    if (Inside(x, y, l + 20, t + 10 + kRowHeight * n, l + 300, t + 10 + kRowHeight * (n + 1)))
      return TopLine + n < static_cast<int>(Lines.size()) ? TopLine + n : -1;
  return -1;
}

void ZQW_DelSkillListBox::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  const TPoint o = Origin();
  const int l = o.x + Left, t = o.y + Top;
  plat::SurfaceView back = UiBackSurface();
  plat::FillRect(back, ScreenRect(), 0x31E0);
  const int box = UiPictures().IndexOfPicture("Skl007");
  for (int n = 0; n < kShownRows && TopLine + n < static_cast<int>(Lines.size()); ++n) {
    const size_t i = static_cast<size_t>(TopLine + n);
    const std::string& s = Lines[i];
    const bool over = Inside(manager.MouseX, manager.MouseY, l + 20, t + 10 + kRowHeight * n,
                             l + 20 + static_cast<int>(s.size()) * 8, t + 10 + kRowHeight * (n + 1));
    UiText().DrawText(back, 0, l + 30, t + 10 + kRowHeight * n, !over, s, kRowHeight, Width, over ? 0xF800 : 0,
                      over ? 0x07E0 : 0xFFFF, 0);
    const plat::Rect cell = Ticks[i].first ? plat::Rect{11, 0, 23, 12} : plat::Rect{0, 0, 11, 12};
    UiDrawPicturePart(box, l + 2, t + 12 + kRowHeight * n, cell, true);
  }
  if (Inside(manager.MouseX, manager.MouseY, l, t, l + Width, t + Height)) manager.SetHover(this);
}

void ZQW_DelSkillListBox::MouseDown(uint8_t, int x, int y) {
  const int line = LineAt(x, y);
  if (line < 0) return;
  Selected = line;
  Ticks[static_cast<size_t>(line)].first = 1;
  Form.LineTicked(line);
}

void ZQW_DelSkillListBox::RightMouseDown(uint8_t, int x, int y) {
  const int line = LineAt(x, y);
  if (line >= 0) Ticks[static_cast<size_t>(line)].first = 0;
}

// ---- the level picker ----

Tmef_PickSkillPtForm::Tmef_PickSkillPtForm(ZQW_DelSKillForm& form) : Form(form) {
  SetBounds(300, 200, 200, 200);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add001");
  CloseButton = PlaceButton(this, 71, 154, 48, 20, Pic("flw003"), [this] { CloseClick(); });
  Visible = 1;
}

int Tmef_PickSkillPtForm::ChoiceAt(int x, int y) const {
  for (int k = 0; k < 10; ++k) {
    const int len = static_cast<int>(std::string(kChoices[k]).size());
    const int top = Top + 45 + 20 * (k % 5);
    const int left = k < 5 ? Left + 18 : Left + 98;
    const int right = k < 5 ? Left + 10 * len : Left + 10 * len + 80;
    if (Inside(x, y, left, top, right, top + 16)) return k;
  }
  return -1;
}

void Tmef_PickSkillPtForm::Pick(int choice) {
  if (choice < 0 || choice > 9) return;
  const int line = Form.List->Selected;
  if (line >= 0 && line < static_cast<int>(Form.List->Ticks.size()))
    Form.List->Ticks[static_cast<size_t>(line)].second = static_cast<uint8_t>(10 * (choice + 1));
  Picked = 1;
  CloseClick();
}

void Tmef_PickSkillPtForm::CloseClick() {
  const int line = Form.List->Selected;
  if (!Picked && line >= 0 && line < static_cast<int>(Form.List->Ticks.size()))
    Form.List->Ticks[static_cast<size_t>(line)].first = 0;
  ZQW_DelSKillForm& form = Form;
  form.Picker = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->QueueFree(this);
  } else {
    delete this;
  }
  form.PickerClosed();
}

void Tmef_PickSkillPtForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void Tmef_PickSkillPtForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  plat::SurfaceView back = UiBackSurface();
  UiText().DrawText(back, 0, Left + 21, Top + 20, true, "请选择想删除级数", 12, 192, 0, 31, 0);
  const int hovered = ChoiceAt(manager.MouseX, manager.MouseY);
  for (int k = 0; k < 10; ++k)
    UiText().DrawText(back, 0, Left + (k < 5 ? 10 : 90), Top + 45 + 20 * (k % 5), true, kChoices[k], 12, 100, 0,
                      k == hovered ? 0xF800 : 31, 0);
  if (Inside(manager.MouseX, manager.MouseY, Left, Top, Left + Width, Top + Height)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

void Tmef_PickSkillPtForm::MouseDown(uint8_t, int x, int y) { Pick(ChoiceAt(x, y)); }

// ---- the removal window ----

ZQW_DelSKillForm::ZQW_DelSKillForm() {
  SetBounds(150, 50, 200, 200);
  Picture = UiPictures().IndexOfPicture(Pic("skl001"));
  List = new ZQW_DelSkillListBox(*this);
  // The bar along the list's right edge: 12 wide from 3 above the list, the down button 10 above its bottom.
  const int right = List->Left + List->Width, top = List->Top, bottom = List->Top + List->Height;
  ScrollBar = new TVor_ScrollBar(this);
  ScrollBar->SetTrackPicture("");
  ScrollBar->SetUpButtonPicture("bok003");
  ScrollBar->SetDownButtonPicture("bok004");
  ScrollBar->SetThumbPicture("scr005");
  ScrollBar->PixelsPerLine = kRowHeight;
  ScrollBar->SetBounds(right, top - 3, 12, 193);
  ScrollBar->SetUpButtonBounds(static_cast<uint16_t>(right), static_cast<uint16_t>(top - 3), 12, 12);
  ScrollBar->SetDownButtonBounds(static_cast<uint16_t>(right), static_cast<uint16_t>(bottom - 10), 12, 12);
  ScrollBar->SetThumbBounds(right + 2, top + 8, 10, 10);
  ScrollBar->Thumb->MinPos = top + 8;
  ScrollBar->Thumb->MaxPos = 282;
  ScrollBar->PageLines = kShownRows;
  ScrollBar->SetAllVisible(true);
  OkButton = PlaceButton(this, 180, 315, 48, 20, Pic("Skl004"), [this] { Confirm(); });
  LifeTab = PlaceButton(this, 100, 45, 80, 20, Pic("skl002"), [this] { LifeTabClick(); });
  MartialTab = PlaceButton(this, 230, 45, 80, 20, Pic("Skl003"), [this] { ShowMartialSkills(); });
  CloseButton = PlaceButton(this, 372, 20, 16, 16, "cls002", [this] { CloseClick(); });
  LifeTab->State = 1;
  ShowLifeSkills();
  LinesChanged(true);
  Mode = 1;
  Visible = 1;
}

ZQW_DelSKillForm::~ZQW_DelSKillForm() {
  if (qe_DelSkillForm == this) qe_DelSkillForm = nullptr;
}

void ZQW_DelSKillForm::ShowLifeSkills() {
  AdvancedSlots.clear();
  List->Clear();
  if (!qe_Role) return;
  for (int k = 0; k < kLifeLines; ++k)
    List->AddLine(LifeSkillName(k, 0) + std::string(25, ' ') +
                  std::to_string(qe_Role->lifeSkills[static_cast<size_t>(k)].lifeLevel));
  static constexpr const char* kGrades[4] = {"", "日", "月", "星"};
  for (int s = 0; s < 16; ++s) {
    const Tqe_WorkSkillRecord& w = qe_Role->workSkills[static_cast<size_t>(s)];
    if (w.key == 0) continue;
    const std::string name = LifeSkillName(w.key - 1, 0);
    const std::string text = w.kind >= 1 && w.kind <= 3 ? "(" + std::string(kGrades[w.kind]) + ")" + name : name;
    AdvancedSlots.push_back(s);
    List->AddLine(text + std::string(25, ' ') + std::to_string(w.word));
  }
}

void ZQW_DelSKillForm::FillMartialLines() {
  List->Clear();
  MartialIds.clear();
  if (!qe_Role) return;
  for (int i = 0; i < qe_Role->skillCount && i < Tqe_Role::kSkills; ++i) {
    const Tqe_SkillEntry& e = qe_Role->skills[static_cast<size_t>(i)];
    if (e.skillId == 0) continue;
    std::string name = KFManager ? KFManager->GetSkillName(e.skillId, 0) : std::string();
    if (name.size() <= 30) name.resize(31, ' ');
    MartialIds.push_back(e.skillId);
    List->AddLine(name + std::to_string(e.level));
  }
}

void ZQW_DelSKillForm::ShowMartialSkills() {
  Mode = 2;
  LifeTab->State = 0;
  MartialTab->State = 1;
  FillMartialLines();
  LinesChanged(true);
}

void ZQW_DelSKillForm::LifeTabClick() {
  AdvancedCodes.clear();
  Mode = 1;
  LifeTab->State = 1;
  MartialTab->State = 0;
  ShowLifeSkills();
  LinesChanged(true);
}

void ZQW_DelSKillForm::LinesChanged(bool toTop) {
  ScrollBar->SetLineCount(static_cast<int32_t>(List->Lines.size()));
  if (toTop) {
    ScrollBar->TopLine = 0;
    ScrollBar->PlaceThumb();
  } else {
    // Fewer lines than before keep the top line inside the list.
    ScrollBar->TopLine = std::clamp(ScrollBar->TopLine, 0, std::max(0, ScrollBar->LineCount - ScrollBar->PageLines));
    ScrollBar->PlaceThumb();
  }
  List->TopLine = ScrollBar->TopLine;
}

void ZQW_DelSKillForm::LineTicked(int line) {
  if (line >= kLifeLines || Mode != 1) return;
  Mode = 3;
  if (!Picker) {
    Picker = new Tmef_PickSkillPtForm(*this);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(Picker);
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(Picker);
    qe_MenuHandler->SetModal(true, Picker);
  }
}

void ZQW_DelSKillForm::PickerClosed() {
  Mode = 1;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, this);
}

void ZQW_DelSKillForm::Confirm() {
  Selection.clear();
  if (Mode == 1) {
    Mode = 3;
    AdvancedCodes.clear();
    for (size_t i = 0; i < List->Lines.size(); ++i) {
      if (!List->Ticks[i].first) continue;
      if (i < static_cast<size_t>(kLifeLines)) {
        Selection += static_cast<char>(i & 0xFF);
        Selection += '\0';
        Selection += static_cast<char>(List->Ticks[i].second);
      } else if (i - kLifeLines < AdvancedSlots.size() && qe_Role) {
        const Tqe_WorkSkillRecord& w = qe_Role->workSkills[static_cast<size_t>(AdvancedSlots[i - kLifeLines])];
        AdvancedCodes.push_back(std::string{static_cast<char>(w.kind), static_cast<char>(w.key)});
      }
    }
  } else if (Mode == 2) {
    for (size_t i = 0; i < List->Lines.size() && i < MartialIds.size(); ++i)
      if (List->Ticks[i].first) {
        Selection += static_cast<char>(MartialIds[i] & 0xFF);
        Selection += static_cast<char>(MartialIds[i] >> 8);
      }
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->RemoveWindow(this);
  }
  Visible = 0;
  OpenDeleteRoleForm(3);
}

void ZQW_DelSKillForm::Refresh() {
  if (Mode == 1) ShowLifeSkills();
  else FillMartialLines();
  LinesChanged(false);
}

void ZQW_DelSKillForm::CloseClick() {
  if (qe_DelSkillForm == this) qe_DelSkillForm = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->QueueFree(this);
  }
  Visible = 0;
}

void ZQW_DelSKillForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void ZQW_DelSKillForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  List->TopLine = ScrollBar->TopLine;
  if (Inside(manager.MouseX, manager.MouseY, Left, Top, Left + Width, Top + Height)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

// ---- opening and hooks ----

void OpenSkillRemoval() {
  if (!qe_DelSkillForm) {
    qe_DelSkillForm = new ZQW_DelSKillForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_DelSkillForm);
  }
  qe_DelSkillForm->Visible = 1;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, qe_DelSkillForm);
}

void FreeSkillRemoval() {
  ZQW_DelSKillForm* w = qe_DelSkillForm;
  if (!w) return;
  qe_DelSkillForm = nullptr;
  if (w->Picker) {
    Tmef_PickSkillPtForm* p = w->Picker;
    w->Picker = nullptr;
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, p);
      qe_MenuHandler->RemoveWindow(p);
    }
    delete p;
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, w);
    qe_MenuHandler->RemoveWindow(w);
  }
  delete w;
}

void SkillRemovalDone() {
  if (!qe_DelSkillForm) return;
  qe_DelSkillForm->Mode = 1;
  qe_DelSkillForm->Refresh();
}

void InstallSkillRemovalHooks(bool on) {
  TAccountHooks& h = AccountHooks();
  if (!on) {
    h.chosenSkill = nullptr;
    h.skillLines = nullptr;
    h.freeSkillWindow = nullptr;
    return;
  }
  // The level removal leaves only with a selection; the mode byte is 3 for life skills, 2 for martial arts.
  h.chosenSkill = [](int& code, std::string& text) {
    if (!qe_DelSkillForm || qe_DelSkillForm->Selection.empty()) return false;
    code = qe_DelSkillForm->Mode == 2 ? 2 : 3;
    text = qe_DelSkillForm->Selection;
    return true;
  };
  h.skillLines = [] { return qe_DelSkillForm ? qe_DelSkillForm->AdvancedCodes : std::vector<std::string>{}; };
  h.freeSkillWindow = [] {
    if (!qe_DelSkillForm) return;
    ZQW_DelSKillForm* w = qe_DelSkillForm;
    qe_DelSkillForm = nullptr;
    if (qe_MenuHandler) qe_MenuHandler->QueueFree(w);
    else delete w;
  };
}
