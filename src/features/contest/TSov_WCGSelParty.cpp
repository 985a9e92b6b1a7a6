#include "features/contest/TSov_WCGSelParty.h"

#include "core/qe_mannames.h"
#include "core/qe_notice.h"
#include "features/contest/qe_contestdraw.h"
#include "features/contest/qe_tablebattle.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TSov_WCGSelParty* qe_WCGSelParty = nullptr;

namespace {

struct TPartyPictures {
  int band = -1, marker = -1, camp1 = -1, camp2 = -1, bottom = -1, own = -1, hover = -1, closed = -1, box0 = -1,
      box1 = -1;
};

TPartyPictures& PartyPictures() {
  static TPartyPictures p;
  return p;
}

int32_t PartyOwnId() { return qe_ManManager ? qe_ManManager->OwnId() : 0; }

bool PartyIn(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

// The left column holds seats 1..8, the right 9..16; row r of seat s and its column's x shift.
int RowOf(int seat) { return (seat - 1) % 8; }
int ShiftOf(int seat) { return seat > 8 ? 237 : 0; }

std::string SeatByte(int seat) { return std::string(1, static_cast<char>(seat)); }

}  // namespace

std::string TableMapSizeText(uint8_t state) {
  static const char* const kSizes[3] = {"地图:大", "地图:中", "地图:小"};
  const int size = state >= 10 ? state - 10 : state;
  return size >= 0 && size <= 2 ? kSizes[size] : std::string();
}

TSov_WCGSelParty::TSov_WCGSelParty() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Tqe_UiPictures& pics = UiPictures();
  Picture = pics.IndexOfPicture("cser_1");
  TPartyPictures& p = PartyPictures();
  p.band = pics.IndexOfPicture("cser_4");
  p.marker = pics.IndexOfPicture("cser_8");
  p.camp1 = pics.IndexOfPicture("color_b1");
  p.camp2 = pics.IndexOfPicture("color_y2");
  p.bottom = pics.IndexOfPicture("cser_6");
  p.own = pics.IndexOfPicture("wcsel_r");
  p.hover = pics.IndexOfPicture("wcsel_b");
  p.closed = pics.IndexOfPicture("wcsel_c");
  p.box0 = pics.IndexOfPicture("ash009");
  p.box1 = pics.IndexOfPicture("ash010");
  LoadFrameSet2();
  const bool simplified = IsSimplifiedMode(false);
  // The leave button is created first: updated last, it is the one on top while both share a spot.
  LeaveButton = PlacePictured(new Tqe_Button(this), 310, 390, 95, 32, simplified ? "cser_17" : "cser_11");
  LeaveButton->OnClick = [this] { LeaveClick(); };
  StartButton = PlacePictured(new Tqe_Button(this), 310, 390, 95, 32, simplified ? "cser_20" : "cser_12");
  StartButton->OnClick = [this] { StartClick(); };
  MapSizeButton = PlacePictured(new Tqe_Button(this), 96, 398, 18, 18, "cser_7");
  MapSizeButton->OnClick = [this] { MapSizeClick(); };
  Visible = 1;
  Enabled = 1;
}

TSov_WCGSelParty::~TSov_WCGSelParty() {
  if (qe_WCGSelParty == this) qe_WCGSelParty = nullptr;
}

void TSov_WCGSelParty::Open() {
  TableIndex = TableBattles().TableIndex;
  const TableBattleRecord* t = OwnTable();
  if (t && t->OwnerId == static_cast<uint32_t>(PartyOwnId()) && PartyOwnId() != 0) {
    OwnerFlag = 1;
    StartButton->SetBounds(240, 390, 95, 32);
    LeaveButton->SetBounds(365, 390, 95, 32);
  }
  Visible = 1;
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TSov_WCGSelParty::RefreshSeats() {
  const TableBattleRecord* t = OwnTable();
  if (!t) return;
  for (int k = 1; k <= 16; ++k) {
    const TableBattleSeat& s = t->Seats[static_cast<size_t>(k)];
    if (s.Id == 0 || s.Id > 0x7FFFFFFFu || !qe_ManManager) continue;
    const int32_t slot = qe_ManManager->IndexOfId(static_cast<int32_t>(s.Id));
    const Tqe_Man* m = slot >= 0 ? qe_ManManager->GetMan(slot) : nullptr;
    if (!m) continue;
    const TableBattleManValues v = TableBattleValuesOf(static_cast<int32_t>(s.Id));
    Slots[static_cast<size_t>(k)] = {m->GetName(), v.Wins, v.Losses, v.Rank, ShortenManName(m->HomeTag)};
    SeatClosed[static_cast<size_t>(k)] = s.Closed;
  }
  TableState = t->State;
}

void TSov_WCGSelParty::Close() {
  if (qe_Cursor) qe_Cursor->Cancel();
  if (qe_WCGSelParty == this) qe_WCGSelParty = nullptr;
  DropWindowLater(this);
}

int TSov_WCGSelParty::MarkerSeatAt(int x, int y) const {
  for (int s = 1; s <= 16; ++s) {
    const int g = 40 * RowOf(s), l = Left + 213 + ShiftOf(s);
    if (PartyIn(x, y, l, Top + 60 + g, l + 23, Top + 83 + g)) return s;
  }
  return 0;
}

int TSov_WCGSelParty::CheckBoxSeatAt(int x, int y) const {
  for (int s = 1; s <= 16; ++s) {
    const int g = 40 * RowOf(s), l = Left + 27 + ShiftOf(s);
    if (PartyIn(x, y, l, Top + 58 + g, l + 19, Top + 77 + g)) return s;
  }
  return 0;
}

bool TSov_WCGSelParty::InStateText(int x, int y) const {
  return PartyIn(x, y, Left + 138, Top + 408, Left + 234, Top + 424);
}

void TSov_WCGSelParty::MouseDown(uint8_t, int x, int y) {
  const TableBattleRecord* t = OwnTable();
  if (!t) return;
  const uint32_t own = static_cast<uint32_t>(PartyOwnId());
  if (const int s = MarkerSeatAt(x, y)) {
    const TableBattleSeat& seat = t->Seats[static_cast<size_t>(s)];
    if (own != 0 && seat.Id == own) {
      if (seat.Camp == 1) QueueActivityRequest("#\x02" + SeatByte(s));
      else if (seat.Camp == 2) QueueActivityRequest("#\x01" + SeatByte(s));
    }
    if (OwnerFlag && s >= 2) {
      if (SeatClosed[static_cast<size_t>(s)] == 0) {
        if (seat.Id != 0) {
          std::string m = "%";
          for (int b = 0; b < 4; ++b) m += static_cast<char>(seat.Id >> (8 * b) & 0xFF);
          QueueActivityRequest(m + SeatByte(s));
        } else {
          QueueActivityRequest("$\x02" + SeatByte(s));
        }
      } else {
        QueueActivityRequest("$\x01" + SeatByte(s));
      }
    }
  }
  if (const int c = CheckBoxSeatAt(x, y)) {
    const TableBattleSeat& seat = t->Seats[static_cast<size_t>(c)];
    if (own != 0 && seat.Id == own) QueueActivityRequest((seat.Confirmed == 0 ? "," : "-") + SeatByte(c));
  }
  if (OwnerFlag && InStateText(x, y)) {
    const uint8_t st = t->State;
    QueueActivityRequest("&" + std::string(1, static_cast<char>(st >= 10 ? st - 10 : st + 10)));
  }
}

void TSov_WCGSelParty::MapSizeClick() {
  const TableBattleRecord* t = OwnTable();
  if (!OwnerFlag || !t) return;
  const int st = t->State;
  const bool exempt = st >= 10;
  const int size = exempt ? st % 10 : st;
  int next = size + 1;
  if (next > 2) next = 0;
  if (st == next) return;
  QueueActivityRequest("&" + std::string(1, static_cast<char>(exempt ? next + 10 : next)));
}

void TSov_WCGSelParty::StartClick() {
  const TableBattleRecord* t = OwnTable();
  if (!OwnerFlag || !t) return;
  int camp1 = 0, camp2 = 0;
  bool unconfirmed = false;
  for (int k = 1; k <= 16; ++k) {
    const TableBattleSeat& s = t->Seats[static_cast<size_t>(k)];
    if (s.Id == 0) continue;
    if (s.Camp == 1) ++camp1;
    if (s.Camp == 2) ++camp2;
    if (s.Confirmed == 0) unconfirmed = true;
  }
  if (camp2 == 0) return GameNotice("《阵营二》尚未有玩家加入..", 0);
  if (camp1 == 0) return GameNotice("《阵营一》尚未有玩家加入..", 0);
  if (unconfirmed) return GameNotice("尚有人未确认,无法开启战役", 0);
  QueueActivityRequest(")");
}

void TSov_WCGSelParty::LeaveClick() {
  if (OwnerFlag) return QueueActivityRequest("(");
  const TableBattleRecord* t = OwnTable();
  const uint32_t own = static_cast<uint32_t>(PartyOwnId());
  if (!t || own == 0) return;
  for (int k = 1; k <= 16; ++k)
    if (t->Seats[static_cast<size_t>(k)].Id == own) return QueueActivityRequest("\"" + SeatByte(k));
}

void TSov_WCGSelParty::Paint() {
  const TPartyPictures& p = PartyPictures();
  const TableBattleRecord* t = OwnTable();
  const uint32_t own = static_cast<uint32_t>(PartyOwnId());
  const int L = Left, T = Top;
  UiDrawPicture(Picture, L, T, true);
  UiDrawPicture(p.bottom, L + 32, T + 396, true);
  for (const int x : {L + 96, L + 337}) contestdraw::Text(x, T + 30, "玩家名称", 0x07E0, -1, 320, 20);
  for (const int x : {L + 206, L + 447}) contestdraw::Text(x, T + 30, "阵营", 0x07E0, -1, 320, 20);
  for (const int x : {L + 30, L + 265}) {
    contestdraw::Text(x, T + 17, "确", 0xFFE0, -1, 320, 20);
    contestdraw::Text(x, T + 38, "认", 0xFFE0, -1, 320, 20);
  }
  for (int s = 1; s <= 16; ++s) {
    const int g = 40 * RowOf(s), dx = ShiftOf(s);
    const TableBattleSeat seat = t ? t->Seats[static_cast<size_t>(s)] : TableBattleSeat{};
    UiDrawPicturePart(p.band, L + 54 + dx, T + 55 + g, plat::Rect{0, 0, 120, 35}, true);
    UiDrawPicturePart(p.band, L + 145 + dx, T + 55 + g, plat::Rect{120, 0, 180, 35}, true);
    UiDrawPicture(p.marker, L + 213 + dx, T + 60 + g, true);
    if (seat.Id != 0) UiDrawPicture(seat.Camp == 2 ? p.camp2 : p.camp1, L + 215 + dx, T + 62 + g, true);
    UiDrawPicture(seat.Confirmed ? p.box1 : p.box0, L + 29 + dx, T + 60 + g, true);
    const TableBattleSlotCopy& c = Slots[static_cast<size_t>(s)];
    if (!c.Name.empty()) {
      if (own != 0 && seat.Id == own) UiDrawPicture(p.own, L + 54 + dx, T + 55 + g, true);
      contestdraw::Text(L + (s > 8 ? 304 : 64), T + 66 + g, c.Name, 0xFFFF, -1, 350, 20);
    }
    if (SeatClosed[static_cast<size_t>(s)] == 1) {
      UiDrawPicture(p.closed, L + 59 + dx, T + 60 + g, true);
      contestdraw::Text(L + (s > 8 ? 448 : 210), T + 64 + g, "关闭", 0x07E0, -1, 350, 20);
    }
  }
  contestdraw::Text(L + 25, T + 375, "《 ◎确认选择；■选择阵营 》", 0xFFFF, -1, 320, 20);
  // A state byte outside 0..2 and 10..12 shows no map-size text.
  contestdraw::Text(L + 40, T + 408, TableMapSizeText(TableState), 0xFFE0, -1, 120, 20);
  if (TableState < 10) contestdraw::Text(L + 138, T + 408, "『一般状态』", 0x001F, 0x07E0, 120, 20);
  else contestdraw::Text(L + 138, T + 408, "『状态免除』", 0xFFE0, -1, 120, 20);
  if (OwnerFlag) contestdraw::Text(L + 254, T + 375, "※点选其他■即关闭该阵营栏位", 0xFC00, -1, 320, 20);
}

void TSov_WCGSelParty::DrawHover(int x, int y) {
  const TPartyPictures& p = PartyPictures();
  const TableBattleRecord* t = OwnTable();
  const uint32_t own = static_cast<uint32_t>(PartyOwnId());
  const int L = Left, T = Top;
  for (int s = 1; s <= 16; ++s) {
    const int g = 40 * RowOf(s), dx = ShiftOf(s);
    const TableBattleSlotCopy& c = Slots[static_cast<size_t>(s)];
    if (c.Name.empty()) continue;
    const TableBattleSeat seat = t ? t->Seats[static_cast<size_t>(s)] : TableBattleSeat{};
    if (PartyIn(x, y, L + 54 + dx, T + 55 + g, L + 204 + dx, T + 90 + g)) {
      if (!(own != 0 && seat.Id == own)) UiDrawPicture(p.hover, L + 54 + dx, T + 55 + g, true);
      const std::string line = "『" + c.ServerName + "  胜_" + std::to_string(c.Wins) + " 败_" + std::to_string(c.Losses) +
                               " 名次：" + std::to_string(c.Rank) + "』";
      contestdraw::Text(L + (s > 8 ? 200 : 154), T + 55 + g, line, 0x001F, s > 8 ? 0xFFFF : 0x07E0, 200, 16);
    }
    if (PartyIn(x, y, L + 27 + dx, T + 58 + g, L + 46 + dx, T + 77 + g)) {
      if (seat.Confirmed == 0) contestdraw::Text(L + 22 + dx, T + 70 + g, "未确认", 0, 0xF800, 200, 16);
      else contestdraw::Text(L + 22 + dx, T + 70 + g, "已确认", 0, 0xFFE0, 200, 16);
    }
  }
  if (OwnerFlag && InStateText(x, y))
    contestdraw::Text(L + 138, T + 408, TableState < 10 ? "『一般状态』" : "『状态免除』", 0, 0xF800, 120, 20);
}

void TSov_WCGSelParty::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  MouseX = manager.MouseX;
  MouseY = manager.MouseY;
  Paint();
  DrawHover(MouseX, MouseY);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
