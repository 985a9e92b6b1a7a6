#include "app/qe_newrole.h"

#include <cmath>
#include <cstdlib>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"
#include "net/qe_msgsend.h"
#include "ui/qe_shellwin.h"
#include "app/qe_stage.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_worldhelp.h"

Tqe_NewRoleForm* qe_NewRoleForm = nullptr;
Tqe_MonthPop* qe_MonthPop = nullptr;
Tqe_DatePop* qe_DatePop = nullptr;
uint8_t StartPointsFlag = 0;
bool (*qe_IsRefusedNameChar)(int kind, uint8_t lead, uint8_t trail) = IsNameFilterChar;

namespace {

struct Spot {
  int cx, cy, radius;
  uint16_t map;
  const char* picture;
  int px, py;
};
constexpr Spot kSpots[4] = {{125, 121, 30, 1305, "map008", 94, 100},
                            {120, 522, 30, 3304, "map009", 86, 502},
                            {742, 87, 50, 2802, "map007", 679, 44},
                            {747, 457, 50, 8105, "home18", 685, 428}};

struct Range {
  int low, high;
};
Range LookRange(int v) { return v < 128 ? Range{1, 8} : Range{128, 134}; }
Range HeadRange(int v) { return v < 128 ? Range{1, 4} : Range{128, 132}; }

template <class B = Tqe_Button>
B* MakeButton(Tqe_GrBasic* parent, int left, int top, int w, int h, int picture) {
  auto* b = new B(parent);
  b->SetBounds(left, top, w, h);
  b->Picture = picture;
  b->SetVisible(true);
  return b;
}

void SetArrow(Tqe_Button* b, bool on) { b->SetEnabled(on); }

std::string TwoColumns(int v) { return (v < 10 ? " " : "") + std::to_string(v); }

bool PreviewLongCycle(int figure) {
  return figure == 1 || figure == 2 || figure == 11 || figure == 12 || figure == 128 ||
         (figure >= 138 && figure <= 145);
}

}  // namespace

// ---- Tqe_NewRoleForm ----

Tqe_NewRoleForm::Tqe_NewRoleForm() {
  qe_NewRoleLooks = this;
  const bool simp = IsSimplifiedMode(false);
  SetBounds(46, 10, 707, 579);
  Enabled = 1;
  Picture = ShellPicture(simp ? "frm016s" : "frm016");
  MapPicture = ShellPicture("map006", true);
  for (size_t i = 0; i < 4; ++i) SpotPictures[i] = ShellPicture(kSpots[i].picture);
  NameEditor = new Tqe_Editor(this);
  SetupShellEditor(NameEditor, 177, 85, 150, 20, 16, 0);
  NameEditor->SetVisible(true);
  NicknameEditor = new Tqe_Editor(this);
  SetupShellEditor(NicknameEditor, 177, 119, 150, 20, 16, 0);
  NicknameEditor->SetVisible(true);
  NameEditor->OnEnter = [this](uint16_t&, uint8_t) { FocusShellWidget(NicknameEditor); };
  NameEditor->OnTab = NameEditor->OnEnter;
  NicknameEditor->OnEnter = [this](uint16_t&, uint8_t) { FocusShellWidget(NameEditor); };
  NicknameEditor->OnTab = NicknameEditor->OnEnter;
  const int dateButton = ShellPicture("new010");
  MonthButton = MakeButton(this, 190, 157, 18, 20, dateButton);
  MonthButton->OnClick = [] {
    if (qe_MonthPop) qe_MonthPop->ShowAt(0, 0);
  };
  DayButton = MakeButton(this, 309, 157, 18, 20, dateButton);
  DayButton->OnClick = [] {
    if (qe_DatePop) qe_DatePop->ShowAt(0, 0);
  };
  for (int i = 0; i < 7; ++i) {
    auto* plus = MakeButton<Tqe_AddButton>(this, 234, 191 + 34 * i, 15, 15, ShellPicture("new005"));
    plus->Tag = i;
    plus->OnTag = [this](int row) { PlusClick(row); };
    auto* minus = MakeButton<Tqe_AddButton>(this, 265, 191 + 34 * i, 15, 15, ShellPicture("new006"));
    minus->Tag = i;
    minus->OnTag = [this](int row) { MinusClick(row); };
    PlusButtons[static_cast<size_t>(i)] = plus;
    MinusButtons[static_cast<size_t>(i)] = minus;
  }
  HeadPrev = MakeButton(this, 313, 343, 20, 18, ShellPicture("new007"));
  HeadPrev->OnClick = [this] { PrevHead(); };
  HeadNext = MakeButton(this, 416, 343, 20, 18, ShellPicture("new008"));
  HeadNext->OnClick = [this] { NextHead(); };
  HeadThumb = new Tqe_ScrollButton(this);
  HeadThumb->SetBounds(338, 342, 24, 20);
  HeadThumb->Picture = ShellPicture("new009");
  HeadThumb->SetMinPos(338);
  HeadThumb->SetMaxPos(390);
  HeadThumb->SetVisible(true);
  HeadThumb->OnMove = [this] { HeadThumbMoved(); };
  MaleButton = MakeButton(this, 313, 378, 40, 40, ShellPicture(simp ? "new001s" : "add021"));
  MaleButton->OnClick = [this] { MaleClick(); };
  FemaleButton = MakeButton(this, 400, 378, 40, 40, ShellPicture(simp ? "new002s" : "add022"));
  FemaleButton->OnClick = [this] { FemaleClick(); };
  LookPrev = MakeButton(this, 474, 374, 20, 18, ShellPicture("new007"));
  LookPrev->OnClick = [this] { PrevLook(); };
  LookNext = MakeButton(this, 577, 374, 20, 16, ShellPicture("new008"));
  LookNext->OnClick = [this] { NextLook(); };
  LookThumb = new Tqe_ScrollButton(this);
  LookThumb->SetBounds(499, 373, 24, 20);
  LookThumb->Picture = ShellPicture("new009");
  LookThumb->SetMinPos(499);
  LookThumb->SetMaxPos(551);
  LookThumb->SetVisible(true);
  LookThumb->OnMove = [this] { LookThumbMoved(); };
  RerollButton = MakeButton(this, 154, 468, 52, 28, ShellPicture(simp ? "new003s" : "add023"));
  RerollButton->OnClick = [this] { RerollClick(); };
  CreateButton = MakeButton(this, 522, 457, 80, 28, ShellPicture(simp ? "new004s" : "add024"));
  CreateButton->OnClick = [this] { CreateClick(); };
  for (Tqe_Button* b : {MonthButton, DayButton, HeadPrev, HeadNext, MaleButton, FemaleButton, LookPrev, LookNext,
                        RerollButton, CreateButton})
    b->SetEnabled(true);
  MapPage = 1;
  Birthplace = 1305;
  Portrait = 1;
  KeptPortrait = 128;
  Figure = 1;
  KeptFigure = 128;
  SetArrow(HeadPrev, false);
  SetArrow(LookPrev, false);
  PlaceThumbs();
  ResetAttributes();
}

Tqe_NewRoleForm::~Tqe_NewRoleForm() {
  if (qe_NewRoleLooks == this) qe_NewRoleLooks = nullptr;
}

int Tqe_NewRoleForm::StartPoints() const { return StartPointsFlag == 1 ? 12 : 5; }

int Tqe_NewRoleForm::SpotAt(int x, int y) {
  for (int i = 0; i < 4; ++i) {
    const int dx = x - kSpots[i].cx, dy = y - kSpots[i].cy;
    if (std::sqrt(static_cast<double>(dx * dx + dy * dy)) < kSpots[i].radius) return i;
  }
  return -1;
}

int Tqe_NewRoleForm::GetTag() {
  if (MapPage && qe_MenuHandler && SpotAt(qe_MenuHandler->MouseX, qe_MenuHandler->MouseY) >= 0) return 4;
  return 0;
}

void Tqe_NewRoleForm::MouseDown(uint8_t, int x, int y) {
  if (!MapPage) return;
  MapPage = 0;
  const int spot = SpotAt(x, y);
  if (spot >= 0) {
    Birthplace = kSpots[spot].map;
    SetShellCursorKind(0);
  }
}

void Tqe_NewRoleForm::RenewTexts() {
  for (size_t i = 0; i < 7; ++i) ValueTexts[i] = std::to_string(Values[i]);
  ValueTexts[7] = std::to_string(Points);
}

void Tqe_NewRoleForm::ResetAttributes() {
  Points = StartPoints();
  for (size_t i = 0; i < 7; ++i) {
    BaseValues[i] = qe_StageCtrl ? qe_StageCtrl->RolledAttributes[i] : 0;
    Values[i] = BaseValues[i];
    SetAddButtonEnabled(MinusButtons[i], false);
    SetAddButtonEnabled(PlusButtons[i], true);
  }
  RenewTexts();
  RerollPending = 0;
}

void Tqe_NewRoleForm::PlusClick(int row) {
  if (row < 0 || row > 6 || Points <= 0 || Values[static_cast<size_t>(row)] >= kMaxAttribute) return;
  ++Values[static_cast<size_t>(row)];
  --Points;
  SetAddButtonEnabled(MinusButtons[static_cast<size_t>(row)], true);
  for (size_t i = 0; i < 7; ++i)
    if (Values[i] >= kMaxAttribute || Points <= 0) SetAddButtonEnabled(PlusButtons[i], false);
  RenewTexts();
}

void Tqe_NewRoleForm::MinusClick(int row) {
  if (row < 0 || row > 6 || Values[static_cast<size_t>(row)] <= BaseValues[static_cast<size_t>(row)]) return;
  --Values[static_cast<size_t>(row)];
  ++Points;
  SetAddButtonEnabled(PlusButtons[static_cast<size_t>(row)], true);
  for (size_t i = 0; i < 7; ++i) {
    if (Values[i] <= BaseValues[i]) SetAddButtonEnabled(MinusButtons[i], false);
    if (Values[i] < kMaxAttribute) SetAddButtonEnabled(PlusButtons[i], true);
  }
  RenewTexts();
}

void Tqe_NewRoleForm::PlaceThumbs() {
  const Range l = LookRange(Figure), h = HeadRange(Portrait);
  // Placed directly: moving a thumb by hand is what reports a new value.
  LookThumb->Left = LookThumb->MinPos + (LookThumb->MaxPos - LookThumb->MinPos) * (Figure - l.low) / (l.high - l.low);
  HeadThumb->Left = HeadThumb->MinPos + (HeadThumb->MaxPos - HeadThumb->MinPos) * (Portrait - h.low) / (h.high - h.low);
}

void Tqe_NewRoleForm::RefreshArrows() {
  const Range l = LookRange(Figure), h = HeadRange(Portrait);
  SetArrow(LookPrev, Figure != l.low);
  SetArrow(LookNext, Figure != l.high);
  SetArrow(HeadPrev, Portrait != h.low);
  SetArrow(HeadNext, Portrait != h.high);
}

void Tqe_NewRoleForm::PrevLook() {
  const Range r = LookRange(Figure);
  if (Figure <= r.low) return;
  Figure = static_cast<uint8_t>(Figure == 6 ? 4 : Figure == 132 ? 130 : Figure - 1);
  SetArrow(LookPrev, Figure != r.low);
  SetArrow(LookNext, true);
  PlaceThumbs();
}

void Tqe_NewRoleForm::NextLook() {
  const Range r = LookRange(Figure);
  if (Figure >= r.high) return;
  Figure = static_cast<uint8_t>(Figure == 4 ? 6 : Figure == 130 ? 132 : Figure + 1);
  SetArrow(LookNext, Figure != r.high);
  SetArrow(LookPrev, true);
  PlaceThumbs();
}

void Tqe_NewRoleForm::LookThumbMoved() {
  const Range r = LookRange(Figure);
  const int span = LookThumb->MaxPos - LookThumb->MinPos;
  int v = r.low + (LookThumb->Left - LookThumb->MinPos) * (r.high - r.low) / (span ? span : 1);
  if (v == 5) v = 4;
  if (v == 131) v = 130;
  Figure = static_cast<uint8_t>(v);
  SetArrow(LookPrev, v != r.low);
  SetArrow(LookNext, v != r.high);
}

void Tqe_NewRoleForm::PrevHead() {
  const Range r = HeadRange(Portrait);
  if (Portrait <= r.low) return;
  --Portrait;
  SetArrow(HeadPrev, Portrait != r.low);
  SetArrow(HeadNext, true);
  PlaceThumbs();
}

void Tqe_NewRoleForm::NextHead() {
  const Range r = HeadRange(Portrait);
  if (Portrait >= r.high) return;
  ++Portrait;
  SetArrow(HeadNext, Portrait != r.high);
  SetArrow(HeadPrev, true);
  PlaceThumbs();
}

void Tqe_NewRoleForm::HeadThumbMoved() {
  const Range r = HeadRange(Portrait);
  const int span = HeadThumb->MaxPos - HeadThumb->MinPos;
  Portrait = static_cast<uint8_t>(r.low + (HeadThumb->Left - HeadThumb->MinPos) * (r.high - r.low) / (span ? span : 1));
  SetArrow(HeadPrev, Portrait != r.low);
  SetArrow(HeadNext, Portrait != r.high);
}

void Tqe_NewRoleForm::GenderSwap() {
  std::swap(Portrait, KeptPortrait);
  std::swap(Figure, KeptFigure);
  RefreshArrows();
  PlaceThumbs();
}

void Tqe_NewRoleForm::MaleClick() {
  if (Portrait < 128) return;
  GenderSwap();
}

void Tqe_NewRoleForm::FemaleClick() {
  if (Portrait >= 128) return;
  GenderSwap();
}

void Tqe_NewRoleForm::RerollClick() {
  if (RerollPending) return;
  if (qe_MsgSender) qe_MsgSender->SendKind76(3);
  RerollPending = 1;
}

bool Tqe_NewRoleForm::HasNoBlanks(const std::string& text) { return HasNoBlankOrControl(text); }

bool Tqe_NewRoleForm::IsValidNameText(const std::string& text) {
  static constexpr std::string_view kSymbols = "!#$%&()+/<=?[\\]{}";
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b & 0x80) {
      if (i + 1 >= text.size()) return false;
      const auto t = static_cast<uint8_t>(text[i + 1]);
      if (qe_IsRefusedNameChar && qe_IsRefusedNameChar(2, b, t)) return false;
      if (!IsBig5Pair(text.substr(i, 2))) return false;
      if ((b == 0xC7 && t >= 0x89) || (b == 0xC8 && t <= 0xD3) || b == 0xA1 || b == 0xFA) return false;
      i += 2;
      continue;
    }
    if (b == 0 || b == ' ' || kSymbols.find(static_cast<char>(b)) != std::string_view::npos) return false;
    ++i;
  }
  return true;
}

namespace {
std::string Trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<uint8_t>(s[a]) <= 32) ++a;
  while (b > a && static_cast<uint8_t>(s[b - 1]) <= 32) --b;
  return s.substr(a, b - a);
}
}  // namespace

void Tqe_NewRoleForm::CreateClick() {
  if (Creating == 1) return;
  const std::string name = NameEditor->RawText;
  const std::string nick = NicknameEditor->RawText;
  const bool dirty = qe_StageCtrl && (qe_StageCtrl->HasDirtyWord(name) || qe_StageCtrl->HasDirtyWord(nick));
  if (!HasNoBlanks(name) || !HasNoBlanks(nick) || Trimmed(name) == "系统" || !IsValidNameText(name) || dirty) {
    ShowShellMessage("请输入正确玩家姓名及外号");
    return;
  }
  if (Points > 0) {
    ShowShellMessage("创建角色前,需要把属性点全部分配！");
    return;
  }
  Creating = 1;
  if (qe_StageCtrl) qe_StageCtrl->CreateRole(name);
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, nullptr);
}

std::string Tqe_NewRoleForm::BuildCreateRecord() const {
  const std::string name = NameEditor->RawText.substr(0, 16);
  const std::string nick = NicknameEditor->RawText.substr(0, 16);
  std::string r;
  r.push_back(static_cast<char>(Birthplace & 0xFF));
  r.push_back(static_cast<char>(Birthplace >> 8));
  r.push_back(static_cast<char>(name.size()));
  r += name;
  r.push_back(static_cast<char>(nick.size()));
  r += nick;
  for (int32_t v : Values) r.push_back(static_cast<char>(v & 0xFF));
  r.push_back(static_cast<char>(Portrait));
  r.push_back(static_cast<char>(Figure));
  r.push_back(static_cast<char>(qe_MonthPop ? qe_MonthPop->Month : 1));
  r.push_back(static_cast<char>(qe_DatePop ? qe_DatePop->Day : 1));
  return r;
}

void Tqe_NewRoleForm::Paint() {
  if (MapPage) {
    UiDrawPicture(MapPicture, 0, 0, false);
    if (qe_MenuHandler) {
      const int spot = SpotAt(qe_MenuHandler->MouseX, qe_MenuHandler->MouseY);
      if (spot >= 0) UiDrawPicture(SpotPictures[static_cast<size_t>(spot)], kSpots[spot].px, kSpots[spot].py, true);
    }
    return;
  }
  UiDrawPicture(Picture, Left, Top, true);
  // The figure preview.
  if (qe_CurrentTime - PreviewTime > 100) {
    ++PreviewFrame;
    if (PreviewLongCycle(Figure)) {
      if (PreviewState == 2 && PreviewFrame == 12) {
        PreviewState = static_cast<uint8_t>(4 + std::rand() % 3);
        PreviewFrame = 0;
      } else if (PreviewState == 3 && PreviewFrame == 12) {
        PreviewState = 2;
        PreviewFrame = 0;
      } else if (PreviewState >= 4 && PreviewFrame == 15) {
        PreviewState = 3;
        PreviewFrame = 0;
      }
    } else if (PreviewFrame > 6) {
      PreviewState = PreviewState == 2 ? 4 : PreviewState == 3 ? 2 : 3;
      PreviewFrame = 0;
    }
    PreviewTime = qe_CurrentTime;
  }
  plat::SurfaceView back = UiBackSurface();
  if (mainrole && back.Valid()) {
    int16_t worn[3] = {0, 0, 0};
    mainrole->DrawManInRect(580, 310, this, Figure, PreviewState, 4, PreviewFrame, worn, back, {0, 0, 0, 0}, 0,
                            false);
  }
  if (qe_CachePicDB) {
    const int set = Portrait < 128 ? 0 : 1;
    const int part = Portrait < 128 ? Portrait : Portrait - 127;
    UiDrawPicture(qe_CachePicDB->FramePartPicture(set, 0, part), Left + 315, Top + 198, true);
  }
  const TPoint o = GetClientOrigin();
  const int month = qe_MonthPop ? qe_MonthPop->Month : 1, day = qe_DatePop ? qe_DatePop->Day : 1;
  UiText().DrawText(back, 0, o.x + 159, o.y + 158, true, TwoColumns(month), 15, 20, 0, 0x0841, 0);
  UiText().DrawText(back, 0, o.x + 278, o.y + 158, true, TwoColumns(day), 15, 20, 0, 0x0841, 0);
  for (int i = 0; i < 7; ++i)
    UiText().DrawText(back, 0, o.x + 188, o.y + 190 + 34 * i, true, ValueTexts[static_cast<size_t>(i)], 20, 48, 0,
                      0x0841, 0);
  UiText().DrawText(back, 0, o.x + 196, o.y + 428, true, ValueTexts[7], 20, 48, 0, 0x0841, 0);
}

void Tqe_NewRoleForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MapPage) {
    manager.SetHover(this);
    return;
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}
