#include "windows/charwin/qe_wugonform.h"

#include <algorithm>

#include "martial/ZQW_KF_Unit.h"
#include "platform/clock.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

Tqe_WugonForm* qe_WugonForm = nullptr;

namespace {

struct TCategory {
  const char* name;
  const char* background;
  const char* button;
  bool suffix;
};
constexpr TCategory kCategoryTable[Tqe_WugonForm::kCategories] = {
    {"刀法", "wug001", "wug021", true},     {"枪法", "wug002", "wug022", true},
    {"剑法", "wug003", "wug023", true},     {"鞭法", "wug004", "wug024", true},
    {"棍法", "wug005", "wug025", true},     {"内功", "wug009", "wug029", true},
    {"刺术", "wug010", "wug030", true},     {"轻功", "wug011", "wug031", true},
    {"毒术", "wug012", "wug032", true},     {"医术", "wug013", "wug033", true},
    {"阵法", "wug015", "wug035", true},     {"搏击格斗", "wug006", "wug026", true},
    {"闪躲纵跃", "wug007", "wug027", true}, {"拆招卸力", "wug008", "wug028", true},
    {"暗器", "wug014", "wug034", true},     {"特殊技巧", "wug009", "wuspec", false},
    {"绝学", "wug036", "wuonly", false},
};

bool IsUltimate(uint16_t c) { return c >= 5500 && c <= 5529; }
bool WugonformInFight() { return RoleHooks().fightExists && RoleHooks().fightExists(); }
int WugonformFightKind() { return WugonformInFight() && RoleHooks().fightKind ? RoleHooks().fightKind() : -1; }
std::string Simplified(const std::string& name) { return IsSimplifiedMode(false) ? name + "s" : name; }

bool HasLearnedArt() {
  if (!qe_Role) return false;
  return std::any_of(qe_Role->skills.begin(), qe_Role->skills.end(), [](const auto& s) { return s.skillId != 0; });
}

}  // namespace

const char* Tqe_WugonForm::CategoryName(int c) { return c >= 0 && c < kCategories ? kCategoryTable[c].name : ""; }

Tqe_WugonForm::Tqe_WugonForm() {
  SetBounds(150, 30, 523, 458);
  auto button = [this](int x, int y, int w, int h, const char* picture, std::function<void()> click) {
    auto* b = new Tqe_Button(this);
    b->SetBounds(x, y, w, h);
    b->Picture = UiPictures().IndexOfPicture(picture);
    b->OnClick = std::move(click);
    return b;
  };
  for (int i = 0; i < kButtons; ++i) {
    auto* b = new Tqe_CardButton(this);
    b->SetBounds(92, 133 + 24 * i, 24, 24);
    b->Id = i;
    b->SetShowHint(true);
    b->OnPress = [this](int id, int) { SelectCategoryButton(id); };
    CategoryButtons[static_cast<size_t>(i)] = b;
  }
  ColumnUp = button(92, 117, 24, 16, "arr003", [this] { ScrollCategoriesUp(); });
  ColumnDown = button(92, 373, 24, 16, "arr004", [this] { ScrollCategoriesDown(); });
  PrevButton = button(150, 100, 36, 20, "arr201", [this] { PrevCategory(); });
  NextButton = button(380, 100, 36, 20, "arr202", [this] { NextCategory(); });
  RowsUp = button(408, 150, 12, 12, "arr005", [this] { ScrollSkillsUp(); });
  RowsDown = button(408, 330, 12, 12, "arr006", [this] { ScrollSkillsDown(); });
  const int marker = UiPictures().IndexOfPicture("wug041");
  for (int i = 0; i < kRows; ++i) {
    auto* r = new Tqe_WugonLabel(this);
    r->SetAutoSize(false);
    r->SetBounds(300, 180 + 30 * i, 200, 15);
    r->Id = i;
    r->Columns = 16;
    r->NormalColour = 0x0841;
    r->SelectedColour = 0xF800;
    r->HoverTextColour = 0xFFFF;
    r->HoverBackColour = 0xF800;
    r->SetBackColor(0);
    r->MarkerPicture = marker;
    r->OnClickIdX = [this](int id, int) { OnSkillRowClick(id); };
    RowLabels[static_cast<size_t>(i)] = r;
  }
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [] {
    if (WugonformInFight() && CancelFightActionHook) CancelFightActionHook();
  };
  SetVisible(false);
}

int Tqe_WugonForm::SelectedCategoryNumber() const {
  if (SelectedCategory < 0 || SelectedCategory >= static_cast<int>(Listed.size())) return -1;
  return Listed[static_cast<size_t>(SelectedCategory)];
}

void Tqe_WugonForm::SetBackground() {
  const int c = SelectedCategoryNumber();
  Picture = c < 0 ? UiPictures().IndexOfPicture(Simplified("frm002"))
                  : UiPictures().IndexOfPicture(kCategoryTable[c].background);
}

void Tqe_WugonForm::Refresh() {
  for (auto& l : Lists) l.clear();
  Listed.clear();
  UltimateMarks.clear();
  SkillTexts.clear();
  if (!HasLearnedArt()) {
    CategoryCount = 0;
    SetBackground();
    for (Tqe_Button* b : {ColumnUp, ColumnDown, PrevButton, NextButton, RowsUp, RowsDown}) b->SetVisible(false);
    for (auto* b : CategoryButtons) b->SetVisible(false);
    for (auto* r : RowLabels) r->SetVisible(false);
    return;
  }
  EquippedCodes.fill(0);
  for (int i = 0; i < 15; ++i) {
    const uint16_t code = static_cast<uint16_t>(qe_Role->status[static_cast<size_t>(31 + i)]);
    if (!IsUltimate(code)) EquippedCodes[static_cast<size_t>(i)] = code;
    else EquippedCodes[16] = code;
  }
  auto append = [this](int c, uint16_t b) {
    auto& l = Lists[static_cast<size_t>(c)];
    if (static_cast<int>(l.size()) < kListMax) l.push_back(b);
  };
  for (const auto& s : qe_Role->skills) {
    const uint16_t b = s.skillId;
    if (b == 0 || !KFManager || KFManager->IndexOfSkill(b) < 0) continue;
    std::array<uint8_t, 3> bytes{};
    if (b < 9999) {
      if (const SkillAttributeRecord* a = KFManager->AttributeOf(b)) bytes = a->BasicKinds;
    } else {
      bytes = {KFManager->GetSelfArtSlot(b), 14, 0};
    }
    if (KFManager->GetSkillMark(b) == 1) {
      append(16, b);
    } else {
      for (uint8_t c : bytes) {
        if (c < 1 || c > 15) continue;
        if (c == 6 && (b == 2203 || b == 4032 || KFManager->GetSkillClass(b) == 3)) continue;
        append(c - 1, b);
      }
    }
    const uint8_t cls = KFManager->GetSkillClass(b);
    if (cls == 1 || cls == 3 || cls == 4 || b == 2203 || b == 4032) append(15, b);
  }
  for (int c = 0; c < kCategories; ++c)
    if (!Lists[static_cast<size_t>(c)].empty()) Listed.push_back(c);
  CategoryCount = static_cast<int32_t>(Listed.size());
  MarkEquippedUltimates();
  if (SelectedCategory >= CategoryCount || SelectedCategory < 0) SelectedCategory = 0;
  if (SelectedCategory < CategoryOffset) CategoryOffset = SelectedCategory;
  if (SelectedCategory > CategoryOffset + 9) CategoryOffset = SelectedCategory - 9;
  CategoryOffset = std::clamp(CategoryOffset, 0, std::max(0, CategoryCount - kButtons));
  ColumnUp->SetVisible(CategoryCount > kButtons && CategoryOffset != 0);
  ColumnDown->SetVisible(CategoryCount > kButtons && CategoryOffset != CategoryCount - kButtons);
  UpdateCategoryArrows();
  SetBackground();
  for (int i = 0; i < kButtons; ++i) CategoryButtons[static_cast<size_t>(i)]->SetVisible(i < CategoryCount);
  ShowCategoryButtons();
  FindEquippedRows();
}

void Tqe_WugonForm::ShowCategoryButtons() {
  for (int i = 0; i < kButtons; ++i) {
    Tqe_CardButton* b = CategoryButtons[static_cast<size_t>(i)];
    const int p = CategoryOffset + i;
    if (!b->Visible || p >= CategoryCount) continue;
    const TCategory& c = kCategoryTable[Listed[static_cast<size_t>(p)]];
    b->Picture = UiPictures().IndexOfPicture(c.suffix ? Simplified(c.button) : std::string(c.button));
    b->SetHint(c.name);
    b->State = p == SelectedCategory ? 1 : 0;
  }
}

void Tqe_WugonForm::UpdateCategoryArrows() {
  if (CategoryCount <= 1) {
    PrevButton->SetVisible(false);
    NextButton->SetVisible(false);
    return;
  }
  PrevButton->SetVisible(SelectedCategory > 0);
  NextButton->SetVisible(SelectedCategory < CategoryCount - 1);
}

void Tqe_WugonForm::UpdateSkillArrows() {
  const int c = SelectedCategoryNumber();
  const int n = c < 0 ? 0 : static_cast<int>(Lists[static_cast<size_t>(c)].size());
  if (n <= kRows) {
    RowsUp->SetVisible(false);
    RowsDown->SetVisible(false);
    return;
  }
  const int o = SkillOffset[static_cast<size_t>(SelectedCategory)];
  RowsUp->SetVisible(o != 0);
  RowsDown->SetVisible(o != n - kRows);
}

void Tqe_WugonForm::MarkEquippedUltimates() {
  const auto& ult = Lists[16];
  UltimateMarks.assign(ult.size(), 0);
  for (int i = 0; i < 15; ++i) {
    const uint16_t code = static_cast<uint16_t>(qe_Role->status[static_cast<size_t>(31 + i)]);
    if (!IsUltimate(code)) continue;
    for (size_t k = 0; k < ult.size(); ++k)
      if (ult[k] == code) UltimateMarks[k] = code;
  }
}

void Tqe_WugonForm::FindEquippedRows() {
  for (int p = 0; p < CategoryCount; ++p) {
    const int c = Listed[static_cast<size_t>(p)];
    const auto& l = Lists[static_cast<size_t>(c)];
    SelectedRow[static_cast<size_t>(p)] = 0;
    for (size_t k = 0; k < l.size(); ++k)
      if (l[k] == EquippedCodes[static_cast<size_t>(c)] && l[k] != 0) {
        SelectedRow[static_cast<size_t>(p)] = static_cast<int32_t>(k + 1);
        break;
      }
    if (static_cast<int>(l.size()) - kRows < SkillOffset[static_cast<size_t>(p)]) SkillOffset[static_cast<size_t>(p)] = 0;
  }
  BuildSkillTexts();
  UpdateSkillArrows();
  ShowSkillRows();
}

void Tqe_WugonForm::BuildSkillTexts() {
  SkillTexts.clear();
  const int c = SelectedCategoryNumber();
  if (c < 0) return;
  for (uint16_t code : Lists[static_cast<size_t>(c)]) {
    std::string text = (KFManager ? KFManager->GetSkillName(code, 0) : std::string()) + " ";
    for (const auto& s : qe_Role->skills)
      if (s.skillId == code) {
        text += std::to_string(s.level) + "级";
        break;
      }
    SkillTexts.push_back(text);
  }
}

void Tqe_WugonForm::ShowSkillRows() {
  const int c = SelectedCategoryNumber();
  const int n = c < 0 ? 0 : static_cast<int>(Lists[static_cast<size_t>(c)].size());
  const int p = SelectedCategory;
  const int o = c < 0 ? 0 : SkillOffset[static_cast<size_t>(p)];
  const int weapon = WugonformInFight() && WeaponCategoryHook ? WeaponCategoryHook() : -1;
  for (int i = 0; i < kRows; ++i) {
    Tqe_WugonLabel* r = RowLabels[static_cast<size_t>(i)];
    const int e = o + i;
    r->SetVisible(e < n);
    r->SetHint("");
    if (e >= n) continue;
    r->SetCaption(e < static_cast<int>(SkillTexts.size()) ? SkillTexts[static_cast<size_t>(e)] : std::string());
    if (weapon == c) r->SetHint("Ctrl+F" + std::to_string(e + 1));
    bool marked;
    if (c == 15) marked = true;
    else if (c == 16) marked = e < static_cast<int>(UltimateMarks.size()) && UltimateMarks[static_cast<size_t>(e)] != 0;
    else marked = e + 1 == SelectedRow[static_cast<size_t>(p)];
    r->SetSelected(marked);
  }
}

void Tqe_WugonForm::AfterSelection() {
  SetBackground();
  ShowCategoryButtons();
  UpdateCategoryArrows();
  BuildSkillTexts();
  UpdateSkillArrows();
  ShowSkillRows();
}

void Tqe_WugonForm::SelectCategoryButton(int i) {
  const int p = CategoryOffset + i;
  if (p < 0 || p >= CategoryCount) return;
  SelectedCategory = p;
  AfterSelection();
}

void Tqe_WugonForm::PrevCategory() {
  if (SelectedCategory <= 0) return;
  --SelectedCategory;
  AfterSelection();
}

void Tqe_WugonForm::NextCategory() {
  if (SelectedCategory >= CategoryCount - 1) return;
  ++SelectedCategory;
  AfterSelection();
}

void Tqe_WugonForm::ScrollCategoriesUp() {
  if (CategoryOffset <= 0) return;
  --CategoryOffset;
  ShowCategoryButtons();
  ColumnDown->SetVisible(true);
  ColumnUp->SetVisible(CategoryOffset != 0);
}

void Tqe_WugonForm::ScrollCategoriesDown() {
  if (CategoryOffset >= CategoryCount - kButtons) return;
  ++CategoryOffset;
  ShowCategoryButtons();
  ColumnUp->SetVisible(true);
  ColumnDown->SetVisible(CategoryOffset != CategoryCount - kButtons);
}

void Tqe_WugonForm::ScrollSkillsUp() {
  const int c = SelectedCategoryNumber();
  if (c < 0 || SkillOffset[static_cast<size_t>(SelectedCategory)] <= 0) return;
  --SkillOffset[static_cast<size_t>(SelectedCategory)];
  UpdateSkillArrows();
  ShowSkillRows();
}

void Tqe_WugonForm::ScrollSkillsDown() {
  const int c = SelectedCategoryNumber();
  if (c < 0) return;
  const int n = static_cast<int>(Lists[static_cast<size_t>(c)].size());
  if (SkillOffset[static_cast<size_t>(SelectedCategory)] >= n - kRows) return;
  ++SkillOffset[static_cast<size_t>(SelectedCategory)];
  UpdateSkillArrows();
  ShowSkillRows();
}

uint8_t Tqe_WugonForm::GetUltimateSlot(uint16_t code) {
  switch (code) {
    case 5500: case 5502: case 5504: case 5508: case 5511: case 5513: case 5515: case 5518: case 5523:
    case 5524: case 5525: case 5527: case 5529:
      return 11;
    case 5501: case 5503: case 5505: case 5512: case 5514: case 5516: case 5526:
      return 2;
    case 5507: case 5517:
      return 0;
    case 5509: case 5519: case 5528:
      return 3;
    case 5510: case 5520: case 5521:
      return 4;
    case 5522:
      return 1;
    default:
      return 255;
  }
}

void Tqe_WugonForm::OnSkillRowClick(int i) {
  if (!HasLearnedArt()) return;
  const int c = SelectedCategoryNumber();
  if (c < 0 || i < 0 || i >= kRows) return;
  const int p = SelectedCategory;
  const int e = SkillOffset[static_cast<size_t>(p)] + i;
  const auto& l = Lists[static_cast<size_t>(c)];
  if (e >= static_cast<int>(l.size())) return;
  const uint16_t code = l[static_cast<size_t>(e)];
  auto notice = [](const char* text) {
    if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
  };
  const int kind = WugonformFightKind();
  if (kind == 9) return notice("自创武功时不能换武功");
  if (kind == 10 && qe_Role && !qe_Role->CanSelectArt(code))
    return notice("门派竞技不可用此武功");
  if (c == 15) return;
  Tqe_WugonLabel* row = RowLabels[static_cast<size_t>(i)];
  if (c != 16 && SelectedRow[static_cast<size_t>(p)] == e + 1) {
    SelectedRow[static_cast<size_t>(p)] = 0;
    row->SetSelected(false);
    if (qe_MsgSender) qe_MsgSender->SendSelectWugon(c, 0);
    return;
  }
  if (c == 16 && row->Selected) {
    SelectedRow[static_cast<size_t>(p)] = 0;
    row->SetSelected(false);
    const uint8_t s = GetUltimateSlot(e < static_cast<int>(UltimateMarks.size()) ? UltimateMarks[static_cast<size_t>(e)] : 0);
    if (s != 255 && qe_MsgSender) qe_MsgSender->SendSelectWugon(s, 0);
    return;
  }
  SelectedRow[static_cast<size_t>(p)] = e + 1;
  for (auto* r : RowLabels) r->SetSelected(false);
  row->SetSelected(true);
  if (qe_MsgSender) qe_MsgSender->SendSelectWugon(c, code);
}

void Tqe_WugonForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
}

void Tqe_WugonForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager) && UiPictures().IsPictureOpaqueAt(Picture, manager.MouseX - Left, manager.MouseY - Top))
    manager.SetHover(this);
  HoldShownCategoryButton();
  UpdateChildren(manager);
}

void Tqe_WugonForm::HoldShownCategoryButton() {
  // A button's press ends a moment after it; the shown category's button is held pressed, so that the
  // highlight follows the page shown.
  for (int i = 0; i < kButtons; ++i) {
    Tqe_CardButton* b = CategoryButtons[static_cast<size_t>(i)];
    const bool shown = CategoryOffset + i == SelectedCategory;
    b->State = shown ? 1 : 0;
    if (shown) b->PressTime = CurrentTimeMs;
  }
}

void Tqe_WugonForm::Show() {
  if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(this, true);
  SetVisible(true);  // the window and every control; Refresh hides what has nothing to show
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
  Refresh();
}

void Tqe_WugonForm::Toggle() {
  if (Visible) {
    if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(this, false);
    else SetVisible(false);
  } else {
    Show();
  }
}
