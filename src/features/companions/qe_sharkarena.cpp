#include "features/companions/qe_sharkarena.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/trade/ZQW_PlayerTrade.h"
#include "foundation/qe_bytes.h"
#include "foundation/qe_log.h"
#include "features/companions/qe_sharkmenu.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_bix.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

TBix_SharkRaceMenu* qe_SharkRaceMenu = nullptr;

namespace {

const char* const kArenaNumerals[5] = {"一", "二", "三", "四", "五"};
constexpr uint32_t kMoneyStakeLimit = 6000000, kCoinStakeLimit = 6000;

void ArenaWarn(uint8_t subCode, const char* what) {
  WriteWarningLog("kind 172 sub-code " + std::to_string(subCode) + ": " + what + ", message dropped");
}

void ArenaSend(uint8_t sub, const std::string& fields = {}) {
  if (qe_MsgSender) qe_MsgSender->SendKind9F(std::string(1, static_cast<char>(sub)) + fields);
}

std::string TableBytes(uint16_t table) { return plat::ByteWriter().U16(table).Take(); }

std::string ArenaPlayerName(uint32_t id) {
  if (!qe_PlayerManager || id == 0) return {};
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(static_cast<int32_t>(id)));
  return p ? p->name : std::string();
}

const char* CurrencyName(uint8_t currency) {
  return currency == 1 ? "Qarvel币" : currency == 2 ? "娱乐币" : "";
}

int Len(const std::string& s) { return static_cast<int>(s.size()); }

// Plain glyphs, 8 pixels a byte as the cells' offsets are counted, so the header stays on one line.
void ArenaText(int x, int y, uint16_t fore, const std::string& text, int back = -1) {
  if (!qe_Chinese || text.empty()) return;
  qe_Chinese->DrawText(x, y, 0, fore, back < 0 ? 0 : back, 8 * Len(text) + 16, 20, text, UiBackSurface(), back < 0);
}

void ArenaShow(Tqe_GrBasic* w) {
  if (!qe_MenuHandler) return w->SetVisible(true);
  qe_MenuHandler->SetWindowVisible(w, true);
  qe_MenuHandler->SetFocus(w);
  qe_MenuHandler->SetModal(true, w);
}

void ArenaHide(Tqe_GrBasic* w) {
  if (!qe_MenuHandler) return w->SetVisible(false);
  qe_MenuHandler->SetModal(false, w);
  qe_MenuHandler->QueueHide(w);
}

bool (*gRaceRunning)() = nullptr;

bool RaceRuns() { return gRaceRunning && gRaceRunning(); }

}  // namespace

bool (*&SharkRaceRunning())() { return gRaceRunning; }

TSharkArenaStake& SharkArenaStake() {
  static TSharkArenaStake stake;
  return stake;
}

bool TArenaTableEntry::Read(std::string_view bytes) {
  if (bytes.size() < kSize) return false;
  plat::ByteReader in(bytes.substr(0, kSize));
  Table = in.U16();
  State = in.U8();
  Owner = in.U32();
  Seated = in.U8();
  Maximum = in.U8();
  Currency = in.U8();
  Stake = in.U32();
  return true;
}

bool TArenaTableRecord::Read(std::string_view bytes) {
  if (bytes.size() < kSize || !Entry.Read(bytes)) return false;
  for (size_t i = 0; i < 5; ++i) {
    plat::ByteReader in(bytes.substr(14 + 26 * i, 26));
    TArenaSeat& s = Seats[i];
    s.Player = in.U32();
    const size_t n = std::min<size_t>(in.U8(), 16);
    s.SharkName = CutGbkText(bytes.substr(14 + 26 * i + 5, n), 16);
    in.Seek(21);
    s.Wins = in.U16();
    s.Losses = in.U16();
    s.Ready = in.U8();
  }
  return true;
}

// ---- the arena window

TBix_SharkRaceMenu::TBix_SharkRaceMenu() {
  SetBounds(150, 35, 500, 400);
  Picture = UiPictures().IndexOfPicture("ash005");
  auto* close = PlacePictured(new Tqe_Button(this), 470, 13, 16, 16, "cls002");
  close->Tag = 9;
  close->OnClick = [this] { Close(); };
  OkButton = PlacePictured(new Tqe_Button(this), 192, 340, 48, 20, "amuse04");
  OkButton->OnClick = [this] { JoinOrOpen(); };
  PlacePictured(new Tqe_Button(this), 260, 340, 48, 20, "amuse06")->OnClick = [this] { Close(); };
  ResetRows();
  SetVisible(false);
}

TBix_SharkRaceMenu::~TBix_SharkRaceMenu() {
  if (TableWindow) {
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, TableWindow);
      qe_MenuHandler->RemoveWindow(TableWindow);
    }
    delete TableWindow;
  }
  if (qe_SharkRaceMenu == this) qe_SharkRaceMenu = nullptr;
}

void TBix_SharkRaceMenu::ResetRows() {
  const char* const header[4] = {"场次", "桌长", "赌注大小", "目前人数/人数上限"};
  const int headerX[4] = {20, 112, 244, 344};
  for (int c = 0; c < 4; ++c) Cells[0][static_cast<size_t>(c)] = {header[c], headerX[c], 100, 0};
  for (int r = 1; r <= 5; ++r) {
    auto& row = Cells[static_cast<size_t>(r)];
    const int y = 100 + 20 * r;
    row[0] = {kArenaNumerals[r - 1], 28, y, 0};
    row[1] = {"无", 120, y, 0};
    row[2] = {"无", 268, y, 0};
    row[3] = {"/", 408, y, 0};
  }
  ClosedByServer = false;
}

void TBix_SharkRaceMenu::ShowOk(bool blinkFace) {
  if (OkButton) OkButton->Picture = UiPictures().IndexOfPicture(blinkFace ? "amuse05" : "amuse04");
}

void TBix_SharkRaceMenu::FillTableList(std::string_view body, bool withBody) {
  ArenaShow(this);
  Hovered = SelectedRow = 0;
  OkPressable = false;
  ShowOk(false);
  ResetRows();
  Tables = {};
  Count = 0;
  if (!withBody) return;
  const uint16_t count = TMsgBody(body).U16();
  for (uint16_t i = 0; i < count; ++i) {
    TArenaTableEntry e;
    if (!e.Read(body.substr(std::min(body.size(), size_t{2} + TArenaTableEntry::kSize * i)))) {
      ArenaWarn(23, "table entry cut short");
      break;
    }
    if (Count >= 5) {
      ArenaWarn(23, "more than five tables");
      break;
    }
    Tables[static_cast<size_t>(Count++)] = e;
    if (e.Table < 1 || e.Table > 5) continue;
    auto& row = Cells[e.Table];
    const std::string owner = ArenaPlayerName(e.Owner);
    if (!owner.empty()) row[1] = {owner, row[1].X, row[1].Y, (16 - 8 * Len(owner)) / 2};
    if (e.Currency != 0) {
      const std::string stake = CurrencyName(e.Currency) + std::to_string(e.Stake);
      row[2] = {stake, row[2].X, row[2].Y, -(8 * Len(stake)) / 2};
    }
    const std::string seats = std::to_string(e.Seated) + "/" + std::to_string(e.Maximum);
    row[3] = {seats, row[3].X, row[3].Y, (8 - 8 * Len(seats)) / 2};
  }
}

int TBix_SharkRaceMenu::FindTable(int table) const {
  for (int i = 0; i < Count; ++i)
    if (Tables[static_cast<size_t>(i)].Table == table && Tables[static_cast<size_t>(i)].Owner != 0) return i;
  return -1;
}

void TBix_SharkRaceMenu::UpdateTable(std::string_view body) {
  TArenaTableEntry e;
  if (!e.Read(body)) return ArenaWarn(25, "table entry cut short");
  if (e.Table == 0) return;
  if (e.Table > 5) return ArenaWarn(25, "table number outside 1..5");
  int i = -1;
  for (int k = 0; k < Count; ++k)
    if (Tables[static_cast<size_t>(k)].Table == e.Table) i = k;
  if (i < 0) {
    if (e.Owner != 0 && Count < 5) Tables[static_cast<size_t>(Count++)] = e;
  } else if (e.Owner == 0) {
    for (int k = i; k + 1 < Count; ++k) Tables[static_cast<size_t>(k)] = Tables[static_cast<size_t>(k + 1)];
    Tables[static_cast<size_t>(--Count)] = {};
    if (SelectedIndex >= Count) SelectedIndex = -1;
  } else {
    Tables[static_cast<size_t>(i)] = e;
  }
  auto& row = Cells[e.Table];
  const std::string owner = e.Owner != 0 ? ArenaPlayerName(e.Owner) : std::string();
  const std::string name = owner.empty() ? "无" : owner;
  row[1] = {name, row[1].X, row[1].Y, (16 - 8 * Len(name)) / 2};
  const std::string stake = e.Owner != 0 && e.Currency != 0 ? CurrencyName(e.Currency) + std::to_string(e.Stake) : "无";
  row[2] = {stake, row[2].X, row[2].Y, (16 - 8 * Len(stake)) / 2};
  const std::string seats =
      e.Owner == 0 || e.Seated == 0 ? "/" : std::to_string(e.Seated) + "/" + std::to_string(e.Maximum);
  row[3] = {seats, row[3].X, row[3].Y, (8 - 8 * Len(seats)) / 2};
}

void TBix_SharkRaceMenu::SelectRow(int row) {
  SelectedRow = row;
  OkPressable = false;
  SelectedIndex = -1;
  ShowOk(false);
  if (row < 1 || row > 5) return;
  const int i = FindTable(row);
  if (i >= 0) {
    const TArenaTableEntry& e = Tables[static_cast<size_t>(i)];
    if (e.State == 1) return GameNotice("比赛尚在进行中，无法加入...", 0);
    if (e.Seated >= e.Maximum) return;
    SelectedIndex = i;
  }
  OkPressable = true;
  BlinkTime = CurrentTimeMs;
}

int TBix_SharkRaceMenu::RowAt(int screenX, int screenY) const {
  for (int r = 1; r <= 5; ++r)
    if (plat::Rect{Left + 20, Top + 100 + 20 * r, Left + 520, Top + 120 + 20 * r}.Contains(screenX, screenY)) return r;
  return 0;
}

void TBix_SharkRaceMenu::MouseDown(uint8_t shift, int x, int y) {
  Tqe_Form::MouseDown(shift, x, y);
  // The row under the pointer now (the hover of the last frame may be older than the press).
  if (qe_MenuHandler) Hovered = RowAt(qe_MenuHandler->MouseX, qe_MenuHandler->MouseY);
  if (Hovered >= 1 && Hovered <= 5) SelectRow(Hovered);
}

void TBix_SharkRaceMenu::JoinOrOpen() {
  if (!OkPressable) return;
  OkPressable = false;
  ShowOk(false);
  if (SelectedIndex >= 0 && SelectedIndex < Count) {
    const TArenaTableEntry& e = Tables[static_cast<size_t>(SelectedIndex)];
    const uint32_t held = e.Currency == 1 ? (qe_Role && qe_Role->money > 0 ? static_cast<uint32_t>(qe_Role->money) : 0)
                                          : qe_AmusementCoins;
    if ((e.Currency == 1 || e.Currency == 2) && held < e.Stake)
      return GameNotice(std::string(CurrencyName(e.Currency)) + "筹码不足，无法加入游戏", 0);
    return ArenaSend(0x19, TableBytes(e.Table));
  }
  RequestTable = static_cast<uint16_t>(SelectedRow);
  SelectedRow = 0;
  AskMaximum();
}

void TBix_SharkRaceMenu::AskMaximum() {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskNumber("请输入人数上限(2~5人)", 0, [](bool ok, int n) {
    TBix_SharkRaceMenu* m = qe_SharkRaceMenu;
    if (!ok || !m) return;
    if (n < 2 || n > 5) return m->AskMaximum();
    m->RequestMaximum = static_cast<uint8_t>(n);
    m->AskCurrency();
  });
}

void TBix_SharkRaceMenu::AskCurrency() {
  TBix_SelectForm* list = BixSelectForm();
  if (!list) return;
  list->Open({"选择筹码类型", "Qarvel币", "娱乐币"}, [](bool ok, int32_t index) {
    TBix_SharkRaceMenu* m = qe_SharkRaceMenu;
    if (!ok || !m) return;
    if (index != 1 && index != 2) return m->AskCurrency();
    m->RequestCurrency = static_cast<uint8_t>(index);
    m->AskStake();
  });
}

void TBix_SharkRaceMenu::AskStake() {
  if (!qe_TextInputForm) return;
  const bool money = RequestCurrency == 1;
  qe_TextInputForm->AskNumber(money ? "  请输入此局筹码      0~6000000两" : "  请输入此局筹码       0~6000两", 0,
                              [money](bool ok, int n) {
    TBix_SharkRaceMenu* m = qe_SharkRaceMenu;
    if (!ok || !m) return;
    const int64_t limit = money ? kMoneyStakeLimit : kCoinStakeLimit;
    if (n < 0 || n > limit) return m->AskStake();
    const int64_t held = money ? (qe_Role ? qe_Role->money : 0) : static_cast<int64_t>(qe_AmusementCoins);
    if (n > held) {
      GameNotice(money ? "金钱不足！" : "你没这么多娱乐币喔!", 0);
      return m->AskStake();
    }
    ArenaSend(0x15, plat::ByteWriter()
                        .U16(m->RequestTable)
                        .U8(m->RequestMaximum)
                        .U8(m->RequestCurrency)
                        .U32(static_cast<uint32_t>(n))
                        .Take());
  });
}

void TBix_SharkRaceMenu::HandleMessage(uint8_t subCode, std::string_view body) {
  switch (subCode) {
    case 23: FillTableList(body, true); break;
    case 24:
      if (Visible) {
        ClosedByServer = true;
        Close();
      }
      break;
    case 25: UpdateTable(body); break;
    case 26:
      if (TableWindow && TableWindow->IsOpen) {
        TableWindow->ClosedByServer = true;
        TableWindow->Close();
      }
      break;
    case 29:
      if (!TableWindow) {
        TableWindow = new TBix_SmallMenu(this);
        if (qe_MenuHandler) qe_MenuHandler->AddWindow(TableWindow);
      }
      TableWindow->Open(body);
      ArenaHide(this);
      break;
    case 30:
      if (TableWindow && TableWindow->IsOpen) {
        TableWindow->ClosedByServer = true;
        TableWindow->Close();
      }
      break;
    case 34: {
      const uint16_t table = TMsgBody(body).U16();
      if (table >= 1 && table <= 5) GameNotice(std::string("你成功开启") + "第" + kArenaNumerals[table - 1] + "桌", 0);
      break;
    }
    case 35: {
      const uint16_t table = TMsgBody(body).U16();
      if (TableWindow && TableWindow->IsOpen && table == TableWindow->Record.Entry.Table) {
        TableWindow->ClosedByServer = true;
        TableWindow->Close();
      }
      break;
    }
    default: break;
  }
}

void TBix_SharkRaceMenu::Close() {
  if (TableWindow && TableWindow->IsOpen) TableWindow->Close();
  if (TBix_SelectForm* list = BixSelectForm(); list && list->Visible) {
    list->OnSelect = nullptr;  // the list goes without asking again
    list->Select();
    ArenaHide(list);
  }
  if (qe_TextInputForm && qe_TextInputForm->Visible) {
    qe_TextInputForm->Cancel();
    if (qe_MenuHandler) qe_MenuHandler->QueueHide(qe_TextInputForm);
  }
  ArenaHide(this);
  OkPressable = false;
  if (!ClosedByServer) ArenaSend(0x14);
}

void TBix_SharkRaceMenu::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  if (qe_Chinese) qe_Chinese->DrawTextLarge(Left + 190, Top + 45, 1, 0x001F, 0, 200, 24, "斗鱼场比赛", UiBackSurface(), true);
  for (int r = 0; r <= 5; ++r)
    for (const TArenaCell& c : Cells[static_cast<size_t>(r)]) {
      const int x = Left + c.X + c.Offset, y = Top + c.Y;
      if (r == 0) ArenaText(x, y, 0x0841, c.Text);
      else if (r == SelectedRow) ArenaText(x, y, 0xF800, c.Text);
      else if (r == Hovered) ArenaText(x, y, 0x07E0, c.Text, 0xF800);
      else ArenaText(x, y, 0x0841, c.Text);
    }
}

void TBix_SharkRaceMenu::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Hovered = RowAt(manager.MouseX, manager.MouseY);
  Paint();  // its picture, title and rows, under its buttons
  // The window takes the presses over it (its rows are chosen in MouseDown).
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  if (OkPressable && CurrentTimeMs - BlinkTime > 250) {
    BlinkTime = CurrentTimeMs;
    BlinkPhase ^= 1;
    ShowOk(BlinkPhase != 0);
  }
  Tqe_Form::Update(manager);
}

// ---- the table window

TBix_SmallMenu::TBix_SmallMenu(TBix_SharkRaceMenu* arena) : Arena(arena) {
  SetBounds(250, 35, 300, 400);
  Picture = UiPictures().IndexOfPicture("ash004");
  auto* close = PlacePictured(new Tqe_Button(this), 265, 13, 16, 16, "cls002");
  close->Tag = 9;
  close->OnClick = [this] { Close(); };
  ReadyButton = PlacePictured(new Tqe_Button(this), 92, 340, 48, 20, "BixCk1");
  ReadyButton->OnClick = [this] { PressReadyOrStart(); };
  PlacePictured(new Tqe_Button(this), 160, 340, 48, 20, "amuse06")->OnClick = [this] { Close(); };
  ResetRows();
  SetVisible(false);
}

void TBix_SmallMenu::ResetRows() {
  for (int i = 0; i < 5; ++i) {
    auto& row = Rows[static_cast<size_t>(i)];
    row[0] = {kArenaNumerals[i], 50, 80 + 40 * i, 0};
    row[1] = {"无", 50, 100 + 40 * i, 0};
    row[2] = {"无", 198, 100 + 40 * i, 0};
  }
  AllReady = false;
  HoveredSeat = -1;
}

void TBix_SmallMenu::SetButtonFace(int face) {
  static const char* const owner[2][2] = {{"amuse07", "amuse08"}, {"amuse09", "amuse10"}};
  static const char* const seated[2][2] = {{"BixCk1", "BixCk2"}, {"BixCk1s", "BixCk2s"}};
  const int edition = IsSimplifiedMode(false) ? 1 : 0;
  if (ReadyButton)
    ReadyButton->Picture = UiPictures().IndexOfPicture(IsOwner ? owner[edition][face & 1] : seated[edition][face & 1]);
}

void TBix_SmallMenu::Open(std::string_view body) {
  ArenaShow(this);
  IsOpen = true;
  AllReady = false;
  ResetRows();
  TArenaTableRecord record;
  if (!record.Read(body)) return ArenaWarn(29, "table record cut short");
  Record = record;
  SharkArenaStake() = {Record.Entry.Currency, Record.Entry.Stake};
  IsOwner = MayReady = false;
  RowsShown = 0;
  if (Record.Entry.Table == 0) return;
  const uint32_t own = qe_Role ? static_cast<uint32_t>(qe_Role->ownId) : 0;
  for (int i = 0; i < 5; ++i) {
    const TArenaSeat& s = Record.Seats[static_cast<size_t>(i)];
    if (s.Player != 0) RowsShown = i + 1;
    const std::string name = ArenaPlayerName(s.Player);
    if (name.empty()) continue;
    auto& row = Rows[static_cast<size_t>(i)];
    row[0].Text = name + (i == 0 ? std::string("(") + "桌长" + ")" : "");
    row[1].Text = s.SharkName;
    row[2].Text = std::to_string(s.Wins) + "胜" + std::to_string(s.Losses) + "负";
  }
  IsOwner = own != 0 && own == Record.Seats[0].Player;
  if (IsOwner) CheckAllReady();
  else
    for (int i = 1; i < 5; ++i)
      if (own != 0 && Record.Seats[static_cast<size_t>(i)].Player == own) MayReady = Record.Seats[static_cast<size_t>(i)].Ready == 0;
  SetButtonFace(0);
}

void TBix_SmallMenu::CheckAllReady() {
  const int maximum = std::min<int>(Record.Entry.Maximum, 5);
  AllReady = maximum > 0;
  for (int i = 0; i < maximum; ++i)
    if (Record.Seats[static_cast<size_t>(i)].Ready == 0) AllReady = false;
}

void TBix_SmallMenu::PressReadyOrStart() {
  const std::string table = TableBytes(Record.Entry.Table);
  if (IsOwner) {
    if (AllReady) ArenaSend(0x18, table);
    return;
  }
  ArenaSend(0x17, table + (MayReady ? '\x01' : '\x02'));
}

void TBix_SmallMenu::RightMouseDown(uint8_t shift, int x, int y) {
  if (!IsOwner || HoveredSeat < 1 || HoveredSeat > 4 || !qe_OKCancelForm) return;
  const TArenaSeat seat = Record.Seats[static_cast<size_t>(HoveredSeat)];
  const std::string name = ArenaPlayerName(seat.Player);
  if (name.empty()) return;
  const uint16_t table = Record.Entry.Table;
  qe_OKCancelForm->Ask(0, "确定是踢除" + name + "?", [this, table, seat](bool yes, int) {
    if (qe_MenuHandler && Visible) {
      qe_MenuHandler->SetModal(true, this);
      qe_MenuHandler->SetFocus(this);
    }
    if (yes) ArenaSend(0x1B, plat::ByteWriter().U16(table).U32(seat.Player).Take());
  });
}

void TBix_SmallMenu::Close() {
  if (!IsOpen) {
    ClosedByServer = false;
    return;
  }
  IsOpen = false;
  ArenaHide(this);
  if (Arena) {
    ArenaShow(Arena);
    Arena->OkPressable = false;
    if (Arena->OkButton) Arena->OkButton->Picture = UiPictures().IndexOfPicture("amuse04");
  }
  if (ClosedByServer) {
    ClosedByServer = false;
    return;
  }
  if (IsOwner) ArenaSend(0x16, TableBytes(Record.Entry.Table));
  else ArenaSend(0x1A);
}

void TBix_SmallMenu::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  const uint16_t table = Record.Entry.Table;
  if (qe_Chinese && table >= 1 && table <= 5)
    qe_Chinese->DrawTextLarge(Left + 114, Top + 40, 1, 0x001F, 0, 200, 24, std::string("第") + kArenaNumerals[table - 1] + "桌",
                              UiBackSurface(), true);
  for (int i = 0; i < RowsShown && i < 5; ++i) {
    for (const TArenaCell& c : Rows[static_cast<size_t>(i)]) {
      if (i == HoveredSeat) ArenaText(Left + c.X + c.Offset, Top + c.Y, 0x07E0, c.Text, 0xF800);
      else ArenaText(Left + c.X + c.Offset, Top + c.Y, c.Colour, c.Text);
    }
    if (i >= 1) {
      if (Record.Seats[static_cast<size_t>(i)].Ready) ArenaText(Left + 25, Top + 90 + 40 * i, 0xFFE0, "?", 0xF800);
    }
  }
}

void TBix_SmallMenu::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  HoveredSeat = -1;
  for (int i = 1; i < RowsShown && i < 5; ++i)
    if (plat::Rect{Left + 50, Top + 80 + 40 * i, Left + 550, Top + 120 + 40 * i}.Contains(manager.MouseX, manager.MouseY))
      HoveredSeat = i;
  if ((IsOwner ? AllReady : MayReady) && CurrentTimeMs - BlinkTime > 250) {
    BlinkTime = CurrentTimeMs;
    BlinkPhase ^= 1;
    SetButtonFace(BlinkPhase);
  }
  Paint();  // its picture, the table's number and the seats' rows, under its buttons
  // The window takes the presses over it (a seat's row is chosen by the right button).
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

// ---- entry, messages and hooks

std::string SharkArenaMemberName(uint32_t id) {
  if (id == 0 || !qe_SharkRaceMenu || !qe_SharkRaceMenu->TableWindow) return {};
  for (const TArenaSeat& s : qe_SharkRaceMenu->TableWindow->Record.Seats)
    if (s.Player == id) return ArenaPlayerName(id);
  return {};
}

namespace {

TBix_SharkRaceMenu& ArenaWindow() {
  if (!qe_SharkRaceMenu) {
    qe_SharkRaceMenu = new TBix_SharkRaceMenu();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SharkRaceMenu);
  }
  return *qe_SharkRaceMenu;
}

}  // namespace

void EnterSharkArena() {
  if (SharkRecord().Id == 0) return GameNotice("你没有鲨鱼了！", 0);
  if (SharkRecord().Fullness <= 10) return GameNotice("饱食度不足，无法参与比赛...", 0);
  ArenaSend(0x13);
  ArenaWindow().FillTableList({}, false);
}

bool HandleSharkArenaMessage(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  const bool arena = (sub >= 23 && sub <= 27) || sub == 29 || sub == 30 || sub == 34 || sub == 35;
  if (!arena) return false;
  if (RaceRuns()) return true;
  ArenaWindow().HandleMessage(sub, std::string_view(body).substr(1));
  return true;
}

void CloseSharkArenaForRace() {
  if (!qe_SharkRaceMenu) return;
  qe_SharkRaceMenu->ClosedByServer = true;
  if (TBix_SmallMenu* t = qe_SharkRaceMenu->TableWindow; t && t->IsOpen) {
    t->ClosedByServer = true;
    t->Close();
  }
  qe_SharkRaceMenu->Close();
}

void SharkArenaMapChange(int32_t oldMap, int32_t newMap) {
  if (oldMap == 8208 && newMap == 8206 && qe_SharkRaceMenu) qe_SharkRaceMenu->Close();
}

bool SharkArenaShown() {
  return qe_SharkRaceMenu &&
         (qe_SharkRaceMenu->Visible || (qe_SharkRaceMenu->TableWindow && qe_SharkRaceMenu->TableWindow->IsOpen));
}

void FreeSharkArenaWindows() {
  if (qe_SharkRaceMenu) {
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, qe_SharkRaceMenu);
      qe_MenuHandler->RemoveWindow(qe_SharkRaceMenu);
    }
    delete qe_SharkRaceMenu;
  }
  SharkArenaStake() = {};
  gRaceRunning = nullptr;
}
