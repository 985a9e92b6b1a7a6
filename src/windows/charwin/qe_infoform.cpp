#include "windows/charwin/qe_infoform.h"

#include <algorithm>
#include <cstdio>

#include "fight/RV_Fight.h"
#include "fight/RV_Rules.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

Tqe_InfoForm* qe_InfoForm = nullptr;
// The merchant sheet's labels (qe_infoform_pages.cpp).
void FillMerchantLabels(std::array<std::vector<Tqe_InfoForm::TLabel>, 4>& pages, const std::string& stateLine,
                        const std::array<std::string, 3>& organisation);
Tqe_InfoForm2* qe_InfoForm2 = nullptr;

namespace {

const char* const kStateNames[28] = {"",       "醉",       "内伤",   "麻痹",     "走火入魔", "中毒",     "封穴",
                                     "气血失调", "流血",     "昏迷",   "混乱",     "玉蜂毒",   "生死符",   "毒量",
                                     "毒等级", "无力",     "赤炼毒", "豹胎易筋丸", "七心海棠毒", "寒冰毒", "情花毒",
                                     "冻伤",   "烧伤",     "重创",   "呕血",     "血流不止", "毒气攻心", "寒毒"};

int16_t InfoformState(int code) {
  return qe_Role && code >= 0 && code < static_cast<int>(qe_Role->status.size()) ? qe_Role->status[static_cast<size_t>(code)] : 0;
}

std::string InfoformNum(int64_t v) { return std::to_string(v); }

void InfoformDrawAt(int x, int y, const std::string& text, uint16_t colour) {
  UiText().DrawText(UiBackSurface(), 0, x, y, true, text, 15, 450, 0, colour, 0);
}

void DrawLabels(const std::vector<Tqe_InfoForm::TLabel>& labels, int left, int top) {
  for (const Tqe_InfoForm::TLabel& l : labels) {
    if (l.Text.empty()) continue;
    int x = left + l.X;
    const int w = UiText().TextWidth(0, l.Text, 0);
    if (l.Align == 2) x += l.Width - w;
    if (l.Align == 1) x += (l.Width - w) / 2;
    UiText().DrawText(UiBackSurface(), 0, x, top + l.Y, true, l.Text, 15, std::max(l.Width, w), 0, l.Colour, 0);
  }
}

}  // namespace

// The page arrows, the close button and the figure's turning speed of both character sheets.
template <class Sheet>
void MakeSheetControls(Sheet& sheet) {
  sheet.LeftArrow = new Tqe_Button(&sheet);
  sheet.LeftArrow->SetBounds(267, 95, 36, 20);
  sheet.LeftArrow->Picture = UiPictures().IndexOfPicture("arr201");
  sheet.LeftArrow->OnClick = [&sheet] { sheet.PrevPage(); };
  sheet.RightArrow = new Tqe_Button(&sheet);
  sheet.RightArrow->SetBounds(340, 95, 36, 20);
  sheet.RightArrow->Picture = UiPictures().IndexOfPicture("arr202");
  sheet.RightArrow->OnClick = [&sheet] { sheet.NextPage(); };
  sheet.CloseButton = new Tqe_CloseButton(&sheet);
  sheet.CloseButton->SetBounds(432, 70, 16, 16);
  sheet.CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  // Closing a sheet in a fight drops the pending fight action.
  sheet.CloseButton->OnClick = [] {
    if (ActiveFight) CancelFightAction(*ActiveFight);
  };
  sheet.Figure.Speed = 0.004f;
}

Tqe_InfoForm::Tqe_InfoForm() {
  SetBounds(150, 30, 523, 458);
  static const char* const kPictures[9] = {"inf007", "inf001", "inf002", "inf003", "inf008",
                                           "inf004", "inf005", "inf006", "inf009"};
  for (int i = 0; i < 9; ++i) Pictures[static_cast<size_t>(i)] = UiPictures().IndexOfPicture(kPictures[i]);
  Picture = Pictures[0];
  MakeSheetControls(*this);
  MakeStuntButtons();
  Figure.Start();
  SetVisible(false);
}

const char* Tqe_InfoForm::StateName(int code) { return code >= 1 && code <= 27 ? kStateNames[code] : ""; }

std::string Tqe_InfoForm::FormatStateTime(double oleDate) {
  const plat::LocalDateTime t = plat::FromOleDate(oleDate);
  char b[64];
  std::snprintf(b, sizeof b, "%d/%d/%d,%02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return b;
}

std::string Tqe_InfoForm::StateText(int code) const {
  switch (code) {
    case 13: return "中毒程度 " + InfoformNum(InfoformState(13));
    case 14: return "中了物品毒 " + InfoformNum(InfoformState(14)) + " 单";
    case 101: return OrdinaryPoisonText;
    case 102: return ItemPoisonText;
    case 103: return "怀孕中";
    case 104: return qe_Role ? "(" + FormatStateTime(qe_Role->pregnancyStart) + ",开始怀孕)" : std::string();
    case 105: return qe_Role ? "(可怀孕时间:" + FormatStateTime(qe_Role->pregnancyAllowedFrom) + ")" : std::string();
    default: return StateName(code);
  }
}

void Tqe_InfoForm::BuildStateList() {
  StateList.clear();
  for (int c = 1; c <= 27; ++c)
    if (c != 13 && c != 14 && InfoformState(c) != 0) StateList.push_back(c);
  if (InfoformState(14) != 0) StateList.push_back(14);
  if (InfoformState(13) != 0) StateList.push_back(13);
  if (!OrdinaryPoisonText.empty()) StateList.push_back(101);
  if (!ItemPoisonText.empty()) StateList.push_back(102);
  if (qe_Role && qe_Role->pregnancyStart != 0) {
    StateList.push_back(103);
    StateList.push_back(104);
  }
  if (qe_Role && qe_Role->pregnancyAllowedFrom != 0) StateList.push_back(105);
}

bool Tqe_InfoForm::IsOverSectLimit(int sect, int kind) {
  if (!qe_Role) return false;
  const int64_t aura = qe_Role->killingAura, pk = qe_Role->attribute57, good = qe_Role->attribute69;
  switch (sect) {
    case 10: return kind == 1 ? aura >= 2000 : kind == 3 ? pk >= 3 : kind == 4 && good < -299;
    case 11: return kind == 4 && good < -99;
    case 12: return kind == 4 && good < -299;
    case 15: return kind == 3 ? pk > 1 : kind == 4 && good < -299;
    case 19: return kind == 1 ? aura > 3000 : kind == 3 ? pk > 1 : kind == 4 && good < 0;
    case 23: return kind == 3 ? pk > 10 : kind == 4 && good < -299;
    case 25: return kind == 1 ? aura > 2000 : kind == 3 ? pk > 3 : kind == 4 && good < -299;
    default: return false;
  }
}

int64_t Tqe_InfoForm::AdvancedPercent(int level, int64_t proficiency) {
  const int64_t l = static_cast<int64_t>(level) + 4;
  return proficiency * 100 / std::max<int64_t>(1, l * l * 10);
}

void Tqe_InfoForm::Refresh() {
  if (qe_Role) {
    Tqe_Role& r = *qe_Role;
    r.attribute50 = static_cast<uint16_t>(r.GetCurrentLoad());
    int advanced = 0;
    for (const auto& w : r.workSkills) advanced += w.key != 0 ? 1 : 0;
    AdvancedPages = advanced > 11 ? 2 : advanced > 0 ? 1 : 0;
  }
  FillPageLabels();
  FillExtraLabels();
  BuildStateList();
  StateLines.fill("");
  // The state lines are filled with or without the third-level page.
  for (size_t k = 0; k < StateLines.size() && k < StateList.size(); ++k) StateLines[k] = StateText(StateList[k]);
  if (StateList.empty()) StateLines[0] = "无";
  ShowPage();
}

void Tqe_InfoForm::ShowPage() {
  Page = std::clamp(Page, 0, LastPage);
  LeftArrow->SetVisible(Visible && Page != 0);
  RightArrow->SetVisible(Visible && Page != LastPage);
  SetStuntPageVisible(Page == 4);
}

void Tqe_InfoForm::NextPage() {
  int p = Page + 1;
  if (AdvancedPages == 0 && p == 6) p = 8;
  if (AdvancedPages == 1 && p == 7) p = 8;
  Page = std::min(p, LastPage);
  ShowPage();
}

void Tqe_InfoForm::PrevPage() {
  int p = Page - 1;
  if (AdvancedPages == 0 && p == 7) p = 5;
  if (AdvancedPages == 1 && p == 7) p = 6;
  Page = std::max(p, 0);
  ShowPage();
}

void Tqe_InfoForm::Show() {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(this);
  }
  SetVisible(true);
  Refresh();
}

void Tqe_InfoForm::Toggle() {
  if (!Visible) return Show();
  if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(this, false);
  SetVisible(false);
}

void Tqe_InfoForm::Paint() {
  DrawHealthAndPortrait(Pictures, Figure, Left, Top);
  if (Page >= 0 && Page <= 10) DrawLabels(PageLabels[static_cast<size_t>(Page)], Left, Top);
  if (Page == 9) {
    InfoformDrawAt(Left + 217, Top + 255, "-----------状态-----------", 0xFFE0);
    for (size_t k = 0; k < StateLines.size(); ++k)
      if (!StateLines[k].empty()) InfoformDrawAt(Left + 217, Top + 272 + 17 * static_cast<int>(k), StateLines[k], 0xFFE0);
  }
  SetStuntPageVisible(Page == 4);
  if (PartnerButton && PartnerButton->Visible) PartnerButton->SetVisible(false);
  if (Page == 3) DrawPartnerPage();
  if (Page == 4) DrawStuntPage();
  // The official rank (large font) and the knowledge points.
  static const char* const kRanks[10] = {"上将军", "大将军", "统军", "骁卫", "都事", "参军事", "典军", "中郎将", "中郎", "百夫长"};
  const int rank = Sources().officialRank ? Sources().officialRank() : 0;
  if (rank >= 1 && rank <= 10)
    UiText().DrawText(UiBackSurface(), 2, Left + 78, Top + 72, true, std::string("官衔:") + kRanks[rank - 1], 20, 192, 0,
                      0xFFFF, 0);
  const int32_t points = Sources().knowledgePoints ? Sources().knowledgePoints() : 0;
  UiText().DrawText(UiBackSurface(), 0, Left + 78, Top + 370, true, "学识点数:" + InfoformNum(points), 20, 192, 0, 0xFFFF, 0);
}

void Tqe_InfoForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager) && UiPictures().IsPictureOpaqueAt(Pictures[0], manager.MouseX - Left, manager.MouseY - Top))
    manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the merchant sheet

Tqe_InfoForm2::Tqe_InfoForm2() {
  SetBounds(150, 30, 523, 458);
  static const char* const kPictures[9] = {"inf007", "inf001", "inf002", "inf003", "inf008",
                                           "inf004", "inf005", "inf006", "inf009"};
  for (int i = 0; i < 9; ++i) Pictures[static_cast<size_t>(i)] = UiPictures().IndexOfPicture(kPictures[i]);
  Picture = Pictures[0];
  MakeSheetControls(*this);
  Figure.Start();
  SetVisible(false);
}

void Tqe_InfoForm2::Refresh() {
  if (qe_Role) qe_Role->attribute50 = static_cast<uint16_t>(qe_Role->GetCurrentLoad());
  FirstState.clear();
  for (int c = 1; c <= 27 && FirstState.empty(); ++c)
    if (InfoformState(c) != 0) FirstState = Tqe_InfoForm::StateName(c);
  Tqe_InfoForm::OrganisationTexts(OrganisationLines);
  FillMerchantLabels(PageLabels, FirstState, OrganisationLines);
  LastPage = 3;
  ShowPage();
}

void Tqe_InfoForm2::ShowPage() {
  Page = std::clamp(Page, 0, LastPage);
  LeftArrow->SetVisible(Visible && Page != 0);
  RightArrow->SetVisible(Visible && Page != LastPage);
}

void Tqe_InfoForm2::NextPage() {
  Page = std::min(Page + 1, LastPage);
  ShowPage();
}

void Tqe_InfoForm2::PrevPage() {
  Page = std::max(Page - 1, 0);
  ShowPage();
}

void Tqe_InfoForm2::Paint() {
  Tqe_InfoForm::DrawHealthAndPortrait(Pictures, Figure, Left, Top);
  if (Page >= 0 && Page <= 3) DrawLabels(PageLabels[static_cast<size_t>(Page)], Left, Top);
}

void Tqe_InfoForm2::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}
