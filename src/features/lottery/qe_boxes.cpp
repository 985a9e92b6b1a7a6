#include "features/lottery/qe_boxes.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_itempic.h"
#include "foundation/qe_sound.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"
#include "world/qe_players.h"

THV_Online_Laba* qe_OnlineLaba = nullptr;
TWOT_Laba* qe_WotLaba = nullptr;
TWOT_KeyKing* qe_KeyKing = nullptr;

namespace {

void QueueBox(std::string bytes) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(bytes);
}

std::string BoxItemName(uint16_t code) {
  std::string name;
  UiItems().ItemNameOfCode(code, name);
  return name;
}

// "name X amount", the name and " X " together at most 67 bytes.
std::string PrizeLine(const TPrizeEntry& e) { return CutGbkText(BoxItemName(e.Code) + " X ", 67) + std::to_string(e.Amount); }

void DrawLarge(int x, int y, const std::string& text, uint16_t colour) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 2, x, y, true, text, 18, 250, 0, colour, 0);
}

void DrawHint(Tqe_MenuHandler& manager, const TPrizeEntry& e) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || e.Code == 0) return;
  const std::string hint = PrizeLine(e);
  UiText().DrawText(view, 0, manager.MouseX + 10, manager.MouseY - 5, false, hint, 16, 12 * static_cast<int>(hint.size()), 0xF800, 0xFFFF, 0);
}

void DrawIconAt(uint16_t code, int x, int y) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels && code != 0) UiItems().DrawIcon(view, x, y, code, 0, true);
}

// The item's 120x120 picture; an empty cell draws nothing.
void DrawBigAt(uint16_t code, int x, int y) {
  if (qe_DXSurItemDB && code != 0) qe_DXSurItemDB->DrawBigPicture(x, y, code);
}

int FreeEntries(uint16_t code) { return qe_Role ? qe_Role->CountFreeBagEntries(code) : 0; }

uint16_t LuckyCode(uint16_t code, uint8_t amount) {
  static std::mt19937 random{std::random_device{}()};
  auto pick = [](std::initializer_list<uint16_t> codes) {
    std::uniform_int_distribution<size_t> d(0, codes.size() - 1);
    return *(codes.begin() + d(random));
  };
  switch (amount) {
    case 1: return pick({37269, 37271, 37511});
    case 2: return pick({37272, 37273});
    case 5: return pick({37274, 37275});
    case 10: return 37276;
    case 26: return 37510;
    case 66: return 37270;
    default: return code;
  }
}

}  // namespace

template <size_t N>
void SetUpPrizeRing(std::array<TPrizeEntry, N>& ring, const std::string& entries, size_t read) {
  std::vector<TPrizeEntry> work;
  // Whole entries only: an entry cut at the end is left out.
  TMsgBody in(entries);
  while (work.size() < read && in.Remaining() >= 4) {
    TPrizeEntry e;
    e.Kind = in.U8();
    e.Code = in.U16();
    e.Amount = in.U8();
    work.push_back(e);
  }
  ring.fill({});
  const std::vector<uint8_t> order = ShuffledRingOrder(static_cast<uint8_t>(N));
  for (size_t p = 0; p < N && p < order.size(); ++p) {
    const size_t k = order[p];
    if (k >= 1 && k <= work.size()) ring[p] = work[k - 1];
  }
}
template void SetUpPrizeRing<22>(std::array<TPrizeEntry, 22>&, const std::string&, size_t);
template void SetUpPrizeRing<18>(std::array<TPrizeEntry, 18>&, const std::string&, size_t);

// ---- the online slot game

const std::array<plat::Rect, 22>& THV_Online_Laba::CellRects() {
  static const std::array<plat::Rect, 22> cells = [] {
    std::array<plat::Rect, 22> c{};
    auto at = [](int x, int y) { return plat::Rect{x, y, x + 36, y + 36}; };
    for (int i = 0; i < 7; ++i) c[i] = at(325 + 41 * i, 160);
    for (int i = 0; i < 5; ++i) c[7 + i] = at(571, 201 + 41 * i);
    for (int i = 0; i < 6; ++i) c[12 + i] = at(530 - 41 * i, 365);
    for (int i = 0; i < 4; ++i) c[18 + i] = at(325, 324 - 41 * i);
    return c;
  }();
  return cells;
}

THV_Online_Laba::THV_Online_Laba() {
  SetBounds(kLeft, kTop, 313, 264);
  Picture = UiPictures().IndexOfPicture("trbox03");
  Frame = UiPictures().IndexOfPicture("trbox05");
  Panel = UiPictures().IndexOfPicture("trbox06");
  TakeButton = UiPictures().IndexOfPicture("trbox07");
  PlacePictured(new Tqe_CloseButton(this), 293, 0, 16, 16, "cls002")->OnClick = [] { Close(); };
  PlacePictured(new Tqe_Button(this), 136, 102, 24, 24, "trbox04")->OnClick = [this] { StartClick(); };
  Visible = 1;
  Enabled = 1;
}

THV_Online_Laba::~THV_Online_Laba() {
  if (qe_OnlineLaba == this) qe_OnlineLaba = nullptr;
}

void THV_Online_Laba::Open() {
  if (!qe_OnlineLaba) {
    qe_OnlineLaba = new THV_Online_Laba();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_OnlineLaba);
  }
  qe_OnlineLaba->Activate();
}

void THV_Online_Laba::Activate() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void THV_Online_Laba::Close() {
  if (!qe_OnlineLaba) return;
  QueueBox("\x31\x82");
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_OnlineLaba) qe_MenuHandler->SetModal(false, qe_OnlineLaba);
  DropGlobalWindowLater(qe_OnlineLaba);
}

void THV_Online_Laba::StartClick() {
  if (Light.State == 0 && Light.Target == 0) return QueueBox("\x31\x80");
  if (Light.State == 2 && SpinCount == 1) QueueBox("\x31\x81");
}

void THV_Online_Laba::Advance(uint32_t now) {
  if (Light.Step(now)) StopSoundEffect("labarun");
}

void THV_Online_Laba::MouseDown(uint8_t, int x, int y) {
  if (Light.State == 2 && Light.Target != 0 && plat::Rect{432, 320, 502, 350}.Contains(x, y)) Close();
}

void THV_Online_Laba::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  Advance(CurrentTimeMs);
  const auto& cells = CellRects();
  for (size_t i = 0; i < 22; ++i) DrawIconAt(OnlineSlotRing[i].Code, cells[i].left + 2, cells[i].top + 2);
  const plat::Rect& lit = cells[static_cast<size_t>(std::clamp(Light.Current, 1, 22) - 1)];
  UiDrawPicture(Frame, lit.left - 1, lit.top - 1, true);
  if (Light.State <= 1) {
    UiDrawPicture(Panel, Left + 122, Top + 170, true);
  } else {
    UiDrawPicturePart(TakeButton, Left + 122, Top + 170, plat::Rect{0, 0, 70, 30}, true);
    if (SpinCount == 1) DrawLarge(419, 235, "再玩一次", 0xF800);
  }
  if (Light.State == 0) DrawLarge(482, 258, "←启动", 0xF800);
  if (Light.State == 2 && Light.Target >= 1) DrawLarge(414, 211, PrizeLine(OnlineSlotRing[static_cast<size_t>(Light.Target - 1)]), 0xFE04);
}

void THV_Online_Laba::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  Activate();
  const auto& cells = CellRects();
  int hovered = -1;
  for (size_t i = 0; i < 22; ++i)
    if (cells[i].Contains(manager.MouseX, manager.MouseY)) {
      DrawHint(manager, OnlineSlotRing[i]);
      hovered = static_cast<int>(i);
    }
  if (hovered >= 0 && OnlineSlotRing[static_cast<size_t>(hovered)].Code != 0) ShowCellTip(hovered);
  else if (LastHovered >= 0) {
    HideItemTooltip();
    LastHovered = -1;
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void THV_Online_Laba::ShowCellTip(int cell) {
  if (cell < 0 || cell >= 22 || cell == LastHovered) return;
  LastHovered = cell;
  const uint16_t code = OnlineSlotRing[static_cast<size_t>(cell)].Code;
  // The prize-pack items show as a thousand of the tenth kind.
  if (SpecialItemKind(code) == 2) return ShowItemTooltip(code, 1000, 10, 10, Top + 200, -1);
  const uint16_t index = ItemIndexOfCode(code);
  ShowItemTooltip(code, 0, index != 0 ? ItemTable[index].FullDurability : 0, 10, Top + 200, -1);
}

// ---- the treasure boxes

namespace {
// The buttons' points by mode (normal, golden key, lucky); x < 0: no such button in that mode.
constexpr int kButtonPoints[6][3][2] = {
    {{165, 343}, {232, 343}, {-1, 0}},   {{306, 343}, {380, 343}, {306, 343}}, {{445, 343}, {232, 390}, {-1, 0}},
    {{165, 390}, {-1, 0}, {-1, 0}},      {{306, 390}, {380, 390}, {306, 404}}, {{445, 390}, {-1, 0}, {-1, 0}}};

int ModeColumn() { return BoxMode() == kGoldenKey ? 1 : BoxMode() == kLuckyItem ? 2 : 0; }
}  // namespace

const std::array<plat::Rect, 18>& TWOT_Laba::CellRects() {
  static const std::array<plat::Rect, 18> cells = [] {
    std::array<plat::Rect, 18> c{};
    auto at = [](int x, int y) { return plat::Rect{x, y, x + 120, y + 120}; };
    for (int i = 0; i < 6; ++i) c[i] = at(120 * i, 0);
    for (int i = 0; i < 4; ++i) c[6 + i] = at(600, 120 + 120 * i);
    for (int i = 0; i < 5; ++i) c[10 + i] = at(480 - 120 * i, 480);
    for (int i = 0; i < 3; ++i) c[15 + i] = at(0, 360 - 120 * i);
    return c;
  }();
  return cells;
}

TWOT_Laba::TWOT_Laba() {
  SetBounds(0, 0, 720, 600);
  Light.Cells = 18;
  Picture = UiPictures().IndexOfPicture(BoxMode() == kLuckyItem ? "m10_017" : "m10_001");
  Overlay = UiPictures().IndexOfPicture("m10_002");
  Frame = UiPictures().IndexOfPicture("m10_015");
  const bool simplified = IsSimplifiedMode(false);
  // "m10_003".."m10_008", or "m10_009".."m10_014" in the simplified edition.
  for (int b = 0; b < 6; ++b) {
    char name[16];
    std::snprintf(name, sizeof name, "m10_%03d", (simplified ? 9 : 3) + b);
    Strips[static_cast<size_t>(b)] = UiPictures().IndexOfPicture(name);
  }
  PlacePictured(new Tqe_CloseButton(this), 695, 0, 16, 16, "cls002")->OnClick = [] { Close(); };
  CountKeys();
  Visible = 1;
  Enabled = 1;
}

TWOT_Laba::~TWOT_Laba() {
  if (qe_WotLaba == this) qe_WotLaba = nullptr;
}

void TWOT_Laba::CountKeys() {
  SilverKeys = FreeEntries(kSilverKey);
  GoldKeys = FreeEntries(kGoldKey);
  GoldenKeys = FreeEntries(kGoldenKey);
}

void TWOT_Laba::Open() {
  if (!qe_WotLaba) {
    qe_WotLaba = new TWOT_Laba();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_WotLaba);
  }
  qe_WotLaba->Light.State = 0;
  qe_WotLaba->Light.Target = 0;
  qe_WotLaba->CountKeys();
  qe_WotLaba->Activate();
}

void TWOT_Laba::Activate() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TWOT_Laba::Close() {
  if (!qe_WotLaba) return;
  if (BoxMode() == kLuckyItem) {
    if (qe_WotLaba->LuckyEntry >= 0) {
      if (qe_Role) qe_Role->UseBagItem(3, qe_WotLaba->LuckyEntry, 0);
    } else {
      GameNotice(qe_WotLaba->LuckyText, 0);
      SetBoxMode(0);
    }
  } else {
    QueueBox("\x31\x9C");
    SetBoxMode(0);
  }
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_WotLaba) qe_MenuHandler->SetModal(false, qe_WotLaba);
  DropGlobalWindowLater(qe_WotLaba);
}

bool TWOT_Laba::ButtonPoint(int button, int& x, int& y) const {
  if (button < 1 || button > 6) return false;
  const int* p = kButtonPoints[button - 1][ModeColumn()];
  x = p[0];
  y = p[1];
  return x >= 0;
}

void TWOT_Laba::Press(int button) {
  const bool golden = BoxMode() == kGoldenKey;
  const bool ready = Light.State == 0 && Light.Target == 0;
  switch (button) {
    case 1:
      if (!ready || OpenPressed || RaisePressed2 || RaisePressed) return;
      OpenPressed = true;
      return QueueBox("\x31\xA3");
    case 2:
      if (BoxMode() == kLuckyItem) {
        if (LuckyEntry >= 0 && qe_Role) qe_Role->UseBagItem(3, LuckyEntry, 0);
        LuckyEntry = -1;
        return;
      }
      if (!ready) return;
      OpenPressed = RaisePressed2 = RaisePressed = true;
      return QueueBox("\x31\x9A");
    case 3:
      if (Light.State == 2 && SpinCount == 1) QueueBox("\x31\x9B");
      return;
    case 4:
      if (!ready || RaisePressed2 || RaisePressed) return;
      if (golden) return GameNotice("「黄金钥匙」不能使用此功能!", 0);
      if (SilverKeys + GoldKeys == 0) return GameNotice("没有钥矢可加码", 0);
      RaisePressed = true;
      return QueueBox("\x31\x9D");
    case 5:
      if (Light.State != 2 || Light.Target == 0) return;
      OpenPressed = RaisePressed2 = RaisePressed = false;
      if (golden || !Automatic) return Close();
      QueueBox("\x31\x9C");
      if (SilverKeys + GoldKeys == 0) {
        Automatic = false;
        return GameNotice("没有足够的钥矢,取消自动开启", 0);
      }
      if (FreeEntries(kBox) == 0) {
        Automatic = false;
        return GameNotice("没有足够的宝盒,取消自动开启", 0);
      }
      QueueBox("\x31\x99");
      SpinCount = 0;
      Light.Target = 0;
      return;
    case 6:
      if (Light.State != 0 && Light.State != 2) return;
      if (golden) return GameNotice("「黄金钥匙」不能使用此功能!", 0);
      Automatic = !Automatic;
      return GameNotice(Automatic ? "「开启自动开宝盒，将优先使用究极银钥，用毕银钥后自动使用究极金钥」" : "取消自动开启", 0);
    default: return;
  }
}

void TWOT_Laba::Advance(uint32_t now) {
  if (Light.Step(now)) StopSoundEffect("labarun");
}

void TWOT_Laba::MouseDown(uint8_t, int x, int y) {
  for (int b = 1; b <= 6; ++b) {
    int bx = 0, by = 0;
    if (ButtonPoint(b, bx, by) && plat::Rect{bx, by, bx + 108, by + 34}.Contains(x, y)) return Press(b);
  }
}

void TWOT_Laba::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  Advance(CurrentTimeMs);
  const auto& cells = CellRects();
  for (size_t i = 0; i < 18; ++i) DrawBigAt(TreasureBoxRing[i].Code, cells[i].left, cells[i].top);
  for (size_t i = 0; i < 18; ++i) {
    const bool across = i <= 5 || (i >= 9 && i <= 14);
    if (across) UiDrawPicturePart(Frame, cells[i].left, cells[i].top, plat::Rect{2, 0, 3, 120}, true);
    else UiDrawPicturePart(Frame, cells[i].left, cells[i].top, plat::Rect{0, 2, 120, 3}, true);
  }
  UiDrawPicture(Overlay, Left, Top, true);
  const size_t current = static_cast<size_t>(std::clamp(Light.Current, 1, 18) - 1);
  UiDrawPicture(Frame, cells[current].left, cells[current].top, true);
  const bool secondHalf[6] = {OpenPressed, RaisePressed2, false, RaisePressed, false, Automatic};
  for (int b = 1; b <= 6; ++b) {
    int x = 0, y = 0;
    if (!ButtonPoint(b, x, y)) continue;
    const plat::Rect half = secondHalf[b - 1] ? plat::Rect{108, 0, 216, 34} : plat::Rect{0, 0, 108, 34};
    UiDrawPicturePart(Strips[static_cast<size_t>(b - 1)], x, y, half, true);
  }
  if (BoxMode() == kGoldenKey) {
    DrawLarge(300, 435, "黄金钥匙:" + std::to_string(GoldenKeys), 0xFFE0);
  } else if (BoxMode() != kLuckyItem) {
    DrawLarge(180, 435, "银钥:" + std::to_string(SilverKeys), 0xFFFF);
    DrawLarge(440, 435, "金钥:" + std::to_string(GoldKeys), 0xFFE0);
  }
  DrawBigAt(TreasureBoxRing[current].Code, 298, 182);
  if (Light.State == 2 && Light.Target >= 1) DrawLarge(278, 140, PrizeLine(TreasureBoxRing[static_cast<size_t>(Light.Target - 1)]), 0xF800);
}

void TWOT_Laba::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  Activate();
  const auto& cells = CellRects();
  for (size_t i = 0; i < 18; ++i)
    if (cells[i].Contains(manager.MouseX, manager.MouseY)) DrawHint(manager, TreasureBoxRing[i]);
  HoverCell(manager.MouseX, manager.MouseY);
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TWOT_Laba::HoverCell(int x, int y) {
  const auto& cells = CellRects();
  int cell = -1;
  for (size_t i = 0; i < 18 && cell < 0; ++i)
    if (cells[i].Contains(x, y) && TreasureBoxRing[i].Code != 0) cell = static_cast<int>(i);
  if (cell < 0) {
    if (LastHovered >= 0) HideItemTooltip();
    LastHovered = -1;
    return;
  }
  if (cell == LastHovered) return;
  LastHovered = cell;
  const uint16_t code = TreasureBoxRing[static_cast<size_t>(cell)].Code;
  const uint16_t index = ItemIndexOfCode(code);
  ShowItemTooltip(code, 0, index != 0 ? ItemTable[index].FullDurability : 0, 10, Top + 200, -1);
}

uint16_t BoxMode() { return qe_Role ? qe_Role->ChestKeyCode : uint16_t{0}; }
void SetBoxMode(uint16_t mode) {
  if (qe_Role) qe_Role->ChestKeyCode = mode;
}

// ---- the box ranking

TWOT_KeyKing::TWOT_KeyKing() {
  SetBounds(kLeft, kTop, 500, 450);
  Picture = UiPictures().IndexOfPicture("cser_1");
  Inner = UiPictures().IndexOfPicture("cser_3");
  PlacePictured(new Tqe_CloseButton(this), 452, 5, 16, 16, "cls002")->OnClick = [] { Close(); };
  PlacePictured(new Tqe_Button(this), 455, 32, 12, 12, "scr007")->OnClick = [this] { Scroll(-1); };
  PlacePictured(new Tqe_Button(this), 455, 370, 12, 12, "scr008")->OnClick = [this] { Scroll(1); };
  Thumb = PlacePictured(new Tqe_ScrollButton(this), 453, kThumbMin, 15, 27, "cser_2");
  Thumb->Axis = 1;
  Thumb->SetMinPos(kThumbMin);
  Thumb->SetMaxPos(kThumbMax);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Visible = 1;
  Enabled = 1;
}

TWOT_KeyKing::~TWOT_KeyKing() {
  if (qe_KeyKing == this) qe_KeyKing = nullptr;
}

void TWOT_KeyKing::Show() {
  Visible = 1;
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TWOT_KeyKing::Close() {
  if (!qe_KeyKing) return;
  if (qe_Cursor) qe_Cursor->Cancel();
  DropGlobalWindowLater(qe_KeyKing);
}

void TWOT_KeyKing::Scroll(int delta) {
  if (delta < 0 && FirstRow >= 1) --FirstRow;
  if (delta > 0 && FirstRow < 20 - kRows) ++FirstRow;
  PlaceThumb();
}

void TWOT_KeyKing::PlaceThumb() {
  if (Thumb) Thumb->Top = kThumbMin + (kThumbMax - kThumbMin) * FirstRow / (20 - kRows);
}

void TWOT_KeyKing::ThumbMoved() {
  if (Thumb) FirstRow = std::clamp((20 - kRows) * (Thumb->Top - kThumbMin) / (kThumbMax - kThumbMin), 0, 20 - kRows);
}

void TWOT_KeyKing::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(Inner, Left + 24, Top + 40, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 2, 465, Top + 15, true, "宝盒风云榜", 20, 320, 0, 0x07FF, 0);
  const char* const heads[4] = {"名次", "伺服器名称", "玩家姓名", "开盒数"};
  const int xs[4] = {45, 110, 260, 380};
  for (int i = 0; i < 4; ++i) UiText().DrawText(view, 0, Left + xs[i], Top + 55, true, heads[i], 20, 320, 0, 0xFE04, 1);
  UiText().DrawText(view, 0, Left + 45, Top + 400, true, "目前开盒数:" + std::to_string(OwnCount), 20, 320, 0, 0xFFFF, 1);
}

void TWOT_KeyKing::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  plat::SurfaceView view = UiBackSurface();
  for (int r = 0; r < kRows && view.pixels; ++r) {
    const int k = FirstRow + r;
    const int y = Top + 80 + 21 * r;
    const bool hover = plat::Rect{Left + 45, y, Left + 450, y + 16}.Contains(manager.MouseX, manager.MouseY);
    const uint16_t fore = hover ? 0xFFE0 : 0xFFFF, back = hover ? 0xF800 : 0;
    const std::string rank = std::to_string(k + 1) + ".";
    const int digits = static_cast<int>(rank.size()) - 1;
    UiText().DrawText(view, 0, Left + 72 - 8 * digits, y, !hover, rank, 20, 192, back, fore, 0);
    const TKeyKingRecord& rec = KeyKingTable[static_cast<size_t>(k)];
    if (rec.Player.empty()) continue;
    UiText().DrawText(view, 0, 390, y, !hover, rec.Server, 20, 192, back, fore, 0);
    UiText().DrawText(view, 0, 538, y, !hover, rec.Player, 20, 192, back, fore, 0);
    UiText().DrawText(view, 0, 670, y, !hover, std::to_string(rec.Opened), 20, 192, back, fore, 0);
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the activity sub-codes

namespace {

TPrizeEntry ReadEntry(TMsgBody& in) {
  TPrizeEntry e;
  e.Kind = in.U8();
  e.Code = in.U16();
  e.Amount = in.U8();
  return e;
}

// The ranking: the own count, then records of 42 bytes (two values, the opened count, the player's name in
// a field of 16 and the server's in a field of 12, each after its length byte); a record cut at the end is
// left out.
void ReadRanking(TMsgBody& in) {
  KeyKingTable.fill({});
  const uint16_t total = in.U16();
  for (size_t k = 0; in.Remaining() >= 42 && k < KeyKingTable.size(); ++k) {
    TKeyKingRecord& rec = KeyKingTable[k];
    rec.Value1 = in.U32();
    rec.Value2 = in.U32();
    rec.Opened = in.I32();
    // A name whose first byte is zero is no name.
    const std::string player = in.ShortString(16);
    if (!player.empty() && player[0] != 0) rec.Player = CutGbkText(player, 16);
    rec.Server = CutGbkText(in.ShortString(12), 12);
  }
  if (!qe_KeyKing) {
    qe_KeyKing = new TWOT_KeyKing();
    qe_KeyKing->OwnCount = total;
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_KeyKing);
  }
  qe_KeyKing->Show();
}

}  // namespace

bool HandleBoxActivity(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub != 112 && sub != 113 && sub != 115 && sub != 116 && sub != 119 && sub != 120) return false;
  TMsgBody in(body, 1);
  switch (sub) {
    case 112:
      SetUpPrizeRing(OnlineSlotRing, in.Rest(), 22);
      THV_Online_Laba::Open();
      return true;
    case 113: {
      const TPrizeEntry e = ReadEntry(in);
      if (!qe_OnlineLaba) return true;
      if (const int cell = FindPrizeCell(OnlineSlotRing, e)) {
        ++qe_OnlineLaba->SpinCount;
        qe_OnlineLaba->Light.StartAt(cell, CurrentTimeMs);
        PlaySoundEffect("labarun", true);
      }
      return true;
    }
    case 115:
      SetUpPrizeRing(TreasureBoxRing, in.Rest(), 19);
      TWOT_Laba::Open();
      return true;
    case 116: {
      TPrizeEntry e = ReadEntry(in);
      const bool lucky = BoxMode() == kLuckyItem;
      std::string luckyText;
      if (lucky) {
        e.Code = LuckyCode(e.Code, e.Amount);
        luckyText = "恭喜获得" + BoxItemName(e.Code) + BoxItemName(kLuckyUnit) + std::to_string(e.Amount) + "个";
      }
      if (!qe_WotLaba) {
        if (lucky) GameNotice(luckyText, 0);
        return true;
      }
      if (lucky) {
        qe_WotLaba->LuckyText = luckyText;
        qe_WotLaba->LuckyAmount = e.Amount;
        e.Amount = 1;
      }
      if (const int cell = FindPrizeCell(TreasureBoxRing, e)) {
        ++qe_WotLaba->SpinCount;
        qe_WotLaba->Light.StartAt(cell, CurrentTimeMs);
        PlaySoundEffect("labarun", true);
      }
      return true;
    }
    case 119:
      if (qe_WotLaba) {
        qe_WotLaba->SilverKeys = FreeEntries(kSilverKey);
        qe_WotLaba->GoldKeys = FreeEntries(kGoldKey);
      }
      GameNotice("加码成功..", 0);
      return true;
    default:
      ReadRanking(in);
      return true;
  }
}

void DropBoxWindows() {
  for (Tqe_Form* w : {static_cast<Tqe_Form*>(qe_OnlineLaba), static_cast<Tqe_Form*>(qe_WotLaba)})
    if (w && qe_MenuHandler && qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, w);
  DropGlobalWindow(qe_OnlineLaba);
  DropGlobalWindow(qe_WotLaba);
  DropGlobalWindow(qe_KeyKing);
}
