#include "features/tablegames/Vor_Casino.h"

#include <algorithm>

#include "core/qe_fieldfmt.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_hosting.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_windowregistry.h"
#include "ui/qe_vormemo.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

TVor_Casino* qe_VorCasino = nullptr;
TVor_CasinoMenu* qe_VorCasinoMenu = nullptr;

namespace {

uint8_t gPendingLobbyFallback = 0;

int32_t OwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }

// The name of a listed player (found false and "" when the id is not in the online-player list).
std::string ListedName(int32_t id, bool* found = nullptr, uint8_t* figure = nullptr) {
  if (found) *found = false;
  if (!qe_PlayerManager || id == 0) return {};
  const int32_t i = qe_PlayerManager->IndexOfId(id);
  Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (!p) return {};
  if (found) *found = true;
  if (figure) {
    uint8_t k = p->headLook;
    if ((k >= 11 && k <= 18) || (k >= 138 && k <= 145)) k = static_cast<uint8_t>(k - 10);
    *figure = k;
  }
  return CutGbkText(p->name, 16);
}

void Send98(int subCode, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKind98(subCode, body);
}
std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b & 0xFF);
  return s;
}

void LobbyText(int font, int x, int y, const std::string& text, uint16_t fore, uint16_t back = 0, int wrap = 400) {
  UiText().DrawText(UiBackSurface(), font, x, y, back == 0, text, 20, wrap, back, fore, 0);
}

std::string PadTo(std::string s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}

// Seat points of slot s (1..8), seat j (0..3), relative to the window.
plat::Rect SeatPoint(int slot, int seat) {
  const int i = (slot - 1) % 4;
  static constexpr int kTopY[4] = {79, 98, 65, 112};
  static constexpr int kBottomY[4] = {215, 234, 201, 248};
  static constexpr int kX[4] = {50, 111, 92, 67};
  const int y = slot <= 4 ? kTopY[seat] : kBottomY[seat];
  return plat::Rect{kX[seat] + 117 * i, y, kX[seat] + 117 * i + 26, y + 26};
}

const char* FigurePicture(uint8_t kind) {
  static constexpr const char* kMen[4] = {"amuse17", "amuse18", "amuse19", "amuse20"};
  static constexpr const char* kWomen[5] = {"amuse12", "amuse13", "amuse14", "amuse15", "amuse16"};
  if (kind >= 1 && kind <= 4) return kMen[kind - 1];
  if (kind >= 128 && kind <= 132) return kWomen[kind - 128];
  return nullptr;
}

}  // namespace

TLobbyGameInfo LobbyGameInfo(int type) {
  switch (type) {
    case 1: return {"围棋", 2, 16, 36, 5, 1, 15, 13};
    case 2: return {"象棋", 2, 16, 37, 6, 1, 10, 13};
    case 3: return {"麻将", 4, 40, 38, 7, 5, 60, 0};
    case 4: return {"五子棋", 2, 16, 39, 8, 5, 60, 13};
    case 5: return {"象棋麻将", 4, 40, 55, 10, 5, 10, 11};
    case 6: return {"步步高升", 4, 40, 56, 12, 10, 20, 11};
    default: return {};
  }
}

std::string LobbyStakeText(int type, int chipsKind, int index) {
  static constexpr const char* k5a[4] = {"底   5000 - 台  1000", "底  10000 - 台  2000", "底  50000 - 台 10000",
                                         "底 100000 - 台 20000"};
  static constexpr const char* k5b[4] = {"底   5 - 台  1", "底  10 - 台  2", "底  50 - 台 10", "底 100 - 台 20"};
  static constexpr const char* k6a[4] = {"一张牌 2000", "一张牌 4000", "一张牌 6000", "一张牌 8000"};
  static constexpr const char* k6b[4] = {"一张牌 2", "一张牌 4", "一张牌 6", "一张牌 8"};
  if (index < 1 || index > 4) return {};
  if (type == 5) return chipsKind == 1 ? k5a[index - 1] : k5b[index - 1];
  if (type == 6) return chipsKind == 1 ? k6a[index - 1] : k6b[index - 1];
  return {};
}

const char* LobbyChipsName(int chipsKind) {
  if (chipsKind == 1) return "Qarvel币";
  if (chipsKind == 2) return "娱乐币";
  return "";
}

TBoardGameHooks& BoardGameHooks() {
  static TBoardGameHooks hooks;
  return hooks;
}

namespace {

// A lobby entry's stake by game type: an amount (chips kind byte, int32), an index into the type's stake
// texts (chips kind byte, index byte), or none.
bool StakeIsAmount(int type) { return type == 1 || type == 2 || type == 4; }
bool StakeIsIndex(int type) { return type == 5 || type == 6; }
size_t StakeBytes(int type) { return StakeIsAmount(type) ? 5 : StakeIsIndex(type) ? 2 : 0; }

// A whole lobby entry from its status on: the stake's chips kind goes to `chips`, its text before the message.
void ReadTableHead(TMsgBody& in, int type, TLobbyTable& t, uint8_t& chips) {
  t.Status = in.U8();
  t.MoveTime = in.U8();
  std::string stake;
  if (StakeIsAmount(type)) {
    chips = in.U8();
    stake = PadTo(std::to_string(in.I32()), 22);
  } else if (StakeIsIndex(type)) {
    chips = in.U8();
    stake = PadTo(LobbyStakeText(type, chips, in.U8()), 22);
  }
  const uint8_t m = in.U8();
  t.Message = CutGbkText(stake + in.Text(m), 100);
}

}  // namespace

uint8_t& PendingLobbyGame() { return qe_CommandForm ? qe_CommandForm->PendingLobbyGame : gPendingLobbyFallback; }

void RestorePutAsideCursor(bool fromGameList) {
  Tqe_Cursor* c = qe_Cursor;
  if (!c) return;
  TBoardGameHooks& h = BoardGameHooks();
  switch (c->PutAsideMode) {
    case 1:
      if (h.practiceCursorWanted && h.practiceCursorWanted()) {
        c->LoadAndUse(0, 45, "cursor\\cur36_02.ani");
        c->SetKind(45);
        c->SetTargetMode(true);
      }
      break;
    case 2:
      if (fromGameList) {
        c->ApplyScreenCursor(22);
      } else if (qe_Role && qe_Role->workState == 5) {
        if (qe_Role->autoUseMode == 1) {
          c->ApplyScreenCursor(22);
        } else if (qe_Role->autoUseMode >= 2 && qe_Role->autoUseMode <= 4) {
          qe_Role->StartAutoUse(2);
          c->ApplyScreenCursor(22);
        }
      }
      break;
    case 3:
      if (c->Kind == 47) {
        c->ApplyScreenCursor(47);
      } else if (bool furnace = false; RegisteredWindow(TCommandWindow::GoldStove, &furnace) && furnace) {
        c->ApplyScreenCursor(89);
      } else if (c->CursorMode == 2) {
        c->ApplyScreenCursor(65);
      } else if (c->Kind == 88) {
        c->ApplyScreenCursor(88);
      }
      break;
    default: break;
  }
  c->PutAsideMode = 0;
}

void ResetBoardGameLobby() {
  if (qe_VorCasinoMenu) DropGlobalWindow(qe_VorCasinoMenu);
  if (qe_VorCasino) {
    std::fill(qe_VorCasino->Password.begin(), qe_VorCasino->Password.end(), ' ');
    DropGlobalWindow(qe_VorCasino);
  }
  gPendingLobbyFallback = 0;
}

// ---------------------------------------------------------------------------------------------------------
// The lobby

TVor_Casino::TVor_Casino() {
  SetBounds(263, 0, 538, 507);
  Picture = UiPictures().IndexOfPicture("amuse01");
  Visible = 1;
  Enabled = 1;
  VisibleLines = 6;
  CloseButton->SetBounds(479, 20, 16, 16);
  CloseButton->Visible = 1;
  CloseButton->Enabled = 1;
  PlacePictured(UpButton, 475, 317, 15, 15, "cwugon22");
  PlacePictured(DownButton, 475, 434, 15, 15, "cwugon23");
  PlacePictured(Thumb, 476, 317, 13, 13, "cwugon24");
  Thumb->MinPos = 335;
  Thumb->MaxPos = 418;
  PageUpButton = PlacePictured(new Tqe_Button(this), 495, 109, 21, 31, "cwugon8");
  PageUpButton->OnClick = [this] { PageUp(); };
  PageDownButton = PlacePictured(new Tqe_Button(this), 495, 186, 21, 31, "cwugon9");
  PageDownButton->OnClick = [this] { PageDown(); };
  JoinButton = PlacePictured(new Tqe_Button(this), 54, 428, 48, 20, "amuse04");
  JoinButton->OnClick = [this] { JoinClick(); };
  LeaveButton = PlacePictured(new Tqe_Button(this), 122, 428, 48, 20, "amuse06");
  LeaveButton->OnClick = [this] { LeaveClick(); };
  const bool simplified = IsSimplifiedMode(false);
  StartStill = simplified ? "amuse09" : "amuse07";
  StartBlink = simplified ? "amuse10" : "amuse08";
  StartButton = PlacePictured(new Tqe_Button(this), 190, 428, 48, 20, StartStill);
  StartButton->OnClick = [this] { StartClick(); };
  const uint32_t now = CurrentTimeMs;
  JoinBlinkMark = StartBlinkMark = now;
}

TVor_Casino::~TVor_Casino() {
  std::fill(Password.begin(), Password.end(), ' ');
  if (qe_VorCasino == this) qe_VorCasino = nullptr;
}

TVor_Casino* TVor_Casino::Open() {
  if (!qe_VorCasino) {
    qe_VorCasino = new TVor_Casino();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorCasino);
    qe_VorCasino->TakeGameType();
  }
  return qe_VorCasino;
}

void TVor_Casino::TakeGameType() {
  uint8_t& pending = PendingLobbyGame();
  GameType = pending;
  pending = 0;
  const TLobbyGameInfo info = LobbyGameInfo(GameType);
  Title = info.Title;
  TableCount = info.Tables;
  TablePicture = UiPictures().IndexOfPicture(GameType == 3 || GameType == 5 || GameType == 6 ? "amuse03" : "amuse02");
  ResetPlayerView();
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TVor_Casino::SetButtonPicture(Tqe_Button* b, const char* name) {
  if (b) b->Picture = UiPictures().IndexOfPicture(name);
}

bool TVor_Casino::HostsTable(int table) const {
  return table >= 1 && table <= kTables && Tables[table].SeatIds[0] != 0 && Tables[table].SeatIds[0] == OwnId();
}

bool TVor_Casino::HasFreeSeat(int table) const {
  if (table < 1 || table > kTables) return false;
  const TLobbyTable& t = Tables[table];
  for (int j = 0; j < t.SeatCount; ++j)
    if (t.SeatIds[j] == 0) return true;
  return false;
}

void TVor_Casino::ResetPlayerView() {
  TopLine = 0;
  LineCount = static_cast<int32_t>(Players.size());
  VisibleLines = std::min<int32_t>(LineCount, 6);
  PlaceThumb();
}

void TVor_Casino::LoadTableList(std::string_view body) {
  const TLobbyGameInfo info = LobbyGameInfo(GameType);
  const size_t stakeBytes = StakeBytes(GameType);
  size_t p = 0;
  while (p < body.size()) {
    const size_t left = body.size() - p;
    const uint8_t n = TMsgBody(body, p).U8();
    if (n > kTables) {
      if (left < 4) {
        WriteWarningLog("lobby: a short entry ends the table list");
        break;
      }
      p += 4;
      continue;
    }
    size_t need = 3 + stakeBytes + 1;
    if (left < need) {
      WriteWarningLog("lobby: a short entry ends the table list");
      break;
    }
    const uint8_t m = TMsgBody(body, p + 3 + stakeBytes).U8();
    need += m + 4u * info.Seats;
    if (left < need) {
      WriteWarningLog("lobby: a short entry ends the table list");
      break;
    }
    if (n == 0 || n > TableCount) {
      WriteWarningLog("lobby: table " + std::to_string(n) + " is not one of the type's tables");
      p += need;
      continue;
    }
    TLobbyTable& t = Tables[n];
    TMsgBody in(body, p + 1);
    ReadTableHead(in, GameType, t, CurrentChips);
    t.SeatCount = info.Seats;
    t.SeatIds = {};
    for (int j = 0; j < info.Seats; ++j) t.SeatIds[j] = in.I32();
    // A table used again by another host must not keep the old host's name.
    t.HostName = ListedName(t.SeatIds[0]);
    t.ChipsKind = CurrentChips;
    p += need;
  }
  FillPageSlots();
  if (SelectAfterPage) {
    JoinPossible = 0;
    SetButtonPicture(JoinButton, "amuse04");
    SelectSlot(SlotOf(SelectedTable));
    SelectAfterPage = 0;
  }
}

void TVor_Casino::SetSlotSeat(int slot, int seat, int32_t id) {
  TLobbyPageSlot& s = Slots[slot];
  s.Ids[seat] = id;
  bool found = false;
  uint8_t figure = 0;
  s.Names[seat] = ListedName(id, &found, &figure);
  s.Figures[seat] = found ? figure : 0;
  s.Anims[seat] = {CurrentTimeMs, 0, static_cast<uint16_t>(3000 + FeatureRandom().Below(3000))};
}

void TVor_Casino::FillPageSlots() {
  for (int i = 1; i <= 8; ++i) {
    Slots[i] = {};
    const int n = 8 * Page - 8 + i;
    if (n < 1 || n > kTables) continue;
    const TLobbyTable& t = Tables[n];
    Slots[i].Status = t.Status;
    Slots[i].SeatCount = t.SeatCount;
    for (int j = 0; j < t.SeatCount; ++j) {
      Slots[i].Ids[j] = t.SeatIds[j];
      if (t.SeatIds[j] != 0) SetSlotSeat(i, j, t.SeatIds[j]);
    }
  }
}

void TVor_Casino::SetOwnTable(int table) {
  SelectedTable = static_cast<uint8_t>(table);
  PendingTable = static_cast<uint16_t>(table);
  for (std::string& s : PanelNames) s.clear();
}

void TVor_Casino::TableOpened(std::string_view body) {
  TMsgBody in(body);
  if (in.U8() != GameType) return;
  const uint8_t n = in.U8();
  if (n == 0 || n > TableCount) {
    WriteWarningLog("lobby: opened table " + std::to_string(n) + " is not one of the type's tables");
    return;
  }
  // The entry after the game type reads like a list entry without the host's seats but seat 1.
  const size_t stakeBytes = StakeBytes(GameType);
  const uint8_t m = TMsgBody(body, 4 + stakeBytes).U8();
  in.Need(stakeBytes + 2 + 1 + m + 4);  // the whole entry before anything changes
  TLobbyTable& t = Tables[n];
  ReadTableHead(in, GameType, t, CurrentChips);
  t.SeatCount = LobbyGameInfo(GameType).Seats;
  t.SeatIds = {};
  t.SeatIds[0] = in.I32();
  t.HostName = ListedName(t.SeatIds[0]);
  t.ChipsKind = CurrentChips;
  if (OnPage(n)) {
    const int s = SlotOf(n);
    Slots[s].Status = t.Status;
    Slots[s].SeatCount = t.SeatCount;
    SetSlotSeat(s, 0, t.SeatIds[0]);
  }
  if (t.SeatIds[0] != 0 && t.SeatIds[0] == OwnId()) SetOwnTable(n);
}

void TVor_Casino::CheckStartPossible(int table) {
  const TLobbyTable& t = Tables[table];
  if (!HostsTable(table)) return;
  for (int j = 1; j < t.SeatCount; ++j)
    if (t.SeatIds[j] == 0) return;
  StartPossible = 1;
}

void TVor_Casino::SeatTaken(std::string_view body) {
  TMsgBody in(body);
  const uint8_t game = in.U8(), n = in.U8();
  const int32_t e = in.I32();
  if (game != GameType) return;
  if (n == 0 || n > TableCount) return;
  TLobbyTable& t = Tables[n];
  if (OnPage(n)) {
    bool already = false;
    for (int j = 1; j < t.SeatCount; ++j) already = already || t.SeatIds[j] == e;
    if (!already) {
      for (int k = 1; k < t.SeatCount; ++k) {
        if (t.SeatIds[k] != 0) continue;
        t.SeatIds[k] = e;
        SetSlotSeat(SlotOf(n), k, e);
        if (n == SelectedTable) PanelNames[k] = Slots[SlotOf(n)].Names[k];
        if (e == OwnId()) {
          JoinPossible = 0;
          SelectedTable = n;
          SetButtonPicture(JoinButton, "amuse04");
        }
        break;
      }
    }
    CheckStartPossible(n);
  } else if (n == SelectedTable) {
    for (int k = 1; k < t.SeatCount; ++k) {
      if (t.SeatIds[k] != 0) continue;
      t.SeatIds[k] = e;
      PanelNames[k] = ListedName(e);
      break;
    }
    CheckStartPossible(n);
  }
}

void TVor_Casino::SeatLeft(std::string_view body) {
  TMsgBody in(body);
  const uint8_t game = in.U8(), n = in.U8();
  const int32_t e = in.I32();
  if (game != GameType) return;
  if (n == 0 || n > TableCount) return;
  TLobbyTable& t = Tables[n];
  if (!OnPage(n) && n != SelectedTable) return;
  for (int k = 1; k < t.SeatCount; ++k) {
    if (t.SeatIds[k] != e) continue;
    t.SeatIds[k] = 0;
    if (OnPage(n)) {
      TLobbyPageSlot& s = Slots[SlotOf(n)];
      s.Ids[k] = 0;
      s.Names[k].clear();
      s.Figures[k] = 0;
    }
    if (n == SelectedTable) PanelNames[k].clear();
    break;
  }
  if (HostsTable(n)) {
    StartPossible = 0;
    SetButtonPicture(StartButton, StartStill);
  }
  if (e == OwnId()) {
    SelectedTable = 0;
    FreeToChoose = 1;
  }
}

void TVor_Casino::TableClosed(std::string_view body) {
  TMsgBody in(body);
  const uint8_t game = in.U8(), n = in.U8();
  if (game != GameType) return;
  if (n == 0 || n > TableCount) return;
  TLobbyTable& t = Tables[n];
  if (!t.HostName.empty()) {
    const auto it = std::find(Players.begin(), Players.end(), t.HostName);
    if (it != Players.end()) Players.erase(it);
    ResetPlayerView();
  }
  if (HostsTable(n)) {
    OwnSettings = 0;
  } else if (n == SelectedTable) {
    Send98(22, Bytes({GameType, Page}));
  }
  ClearTable(n);
  if (OnPage(n)) Slots[SlotOf(n)] = {};
  if (n == SelectedTable) {
    for (std::string& s : PanelNames) s.clear();
    SelectedTable = 0;
    JoinPossible = StartPossible = 0;
    SetButtonPicture(JoinButton, "amuse04");
    SetButtonPicture(StartButton, StartStill);
    FreeToChoose = 1;
  }
}

void TVor_Casino::ClearTable(int table) {
  TLobbyTable& t = Tables[table];
  t.Status = 0;
  t.HostName.clear();
  t.SeatIds = {};
  t.SeatCount = 0;
  t.MoveTime = 0;
  t.Message.clear();
}

void TVor_Casino::AddPlayers(std::string_view body) {
  TMsgBody in(body);
  if (in.U8() != GameType) return;
  if (in.Remaining() % 4 != 0) in.Need(in.Remaining() + 1);  // an id cut short: none is added
  while (!in.AtEnd()) {
    const int32_t id = in.I32();
    if (id == OwnId()) continue;
    bool found = false;
    const std::string name = ListedName(id, &found);
    if (!found) continue;
    if (std::find(Players.begin(), Players.end(), name) == Players.end()) Players.push_back(name);
  }
  ResetPlayerView();
}

void TVor_Casino::RemovePlayer(std::string_view body) {
  TMsgBody in(body);
  const uint8_t game = in.U8();
  const int32_t id = in.I32();
  const uint8_t rejoined = in.U8();
  if (game != GameType) return;
  if (rejoined == 1) return AddPlayers(body.substr(0, 5));
  bool found = false;
  const std::string name = ListedName(id, &found);
  if (found) {
    const auto it = std::find(Players.begin(), Players.end(), name);
    if (it != Players.end()) Players.erase(it);
  }
  ResetPlayerView();
}

void TVor_Casino::StartGame(std::string_view body) {
  TMsgBody in(body);
  const uint8_t game = in.U8(), n = in.U8();
  if (game != GameType) return;
  if (n == 0 || n != PendingTable || n > kTables) return;
  const TLobbyTable& t = Tables[n];
  qe_SceneHosting.TableNumber = n;
  qe_SceneHosting.TableSeats.assign(t.SeatIds.begin(), t.SeatIds.begin() + t.SeatCount);
  qe_SceneHosting.MoveSeconds = t.MoveTime;
  qe_SceneHosting.TableChipsKind = t.ChipsKind;
  const int32_t mode = LobbyGameInfo(GameType).SceneMode;
  if (qe_SceneCtrl && mode != 0) qe_SceneCtrl->EnterMiniGame(mode);
  if (BoardGameHooks().hidePracticeWindow) BoardGameHooks().hidePracticeWindow();
  Dismiss();
}

void TVor_Casino::Dismiss() {
  if (closed_) return;
  closed_ = true;
  std::fill(Password.begin(), Password.end(), ' ');
  Players.clear();
  if (qe_VorCasino == this) DropGlobalWindowLater(qe_VorCasino);
  else DropWindowLater(this);
}

void TVor_Casino::Close() {
  if (closed_) return;
  if (SelectedTable != 0 && HostsTable(SelectedTable)) Send98(28, Bytes({GameType, SelectedTable}));
  else Send98(22, Bytes({GameType, 0}));
  RestorePutAsideCursor(false);
  Dismiss();
}

// ---- the player's actions

void TVor_Casino::SelectSlot(int slot) {
  if (slot < 1 || slot > 8) return;
  const TLobbyPageSlot& s = Slots[slot];
  if (s.Status == 0) return;
  for (int k = 1; k < 4; ++k) PanelNames[k] = s.Names[k];
  for (int j = 0; j < s.SeatCount; ++j)
    if (s.Ids[j] == 0) JoinPossible = 1;
}

void TVor_Casino::JoinClick() {
  if (!JoinPossible || SelectedTable == 0) return;
  const uint8_t n = SelectedTable;
  switch (Tables[n].Status) {
    case 3:
      if (!qe_TextInputForm) return;
      qe_TextInputForm->AskText("请输入该桌通行密码", [](bool ok, const std::string& text) {
        if (qe_TextInputForm) {
          qe_TextInputForm->PasswdEditor->Clear();
          qe_TextInputForm->PasswdEditor->SetVisible(false);
          qe_TextInputForm->Editor->SetVisible(true);
        }
        if (!ok || !qe_VorCasino || qe_VorCasino->SelectedTable == 0) return;
        TVor_Casino& l = *qe_VorCasino;
        std::string pass = PadTo(text.substr(0, 6), 6);
        Send98(26, Bytes({l.GameType, l.SelectedTable}) + pass);
        std::fill(pass.begin(), pass.end(), ' ');
        l.FreeToChoose = 0;
        l.PendingTable = l.SelectedTable;
      });
      // The table password is typed into the masked editor.
      qe_TextInputForm->Editor->SetVisible(false);
      qe_TextInputForm->PasswdEditor->SetVisible(true);
      if (qe_MenuHandler) qe_MenuHandler->SetFocus(qe_TextInputForm->PasswdEditor);
      break;
    case 2:
      Send98(26, Bytes({GameType, n}));
      FreeToChoose = 0;
      PendingTable = n;
      break;
    case 1: GameNotice("开桌设定中...", 0); break;
    default: break;
  }
}

void TVor_Casino::LeaveOwnSeat() {
  const int n = PendingTable;
  if (n >= 1 && n <= kTables) {
    TLobbyTable& t = Tables[n];
    for (int k = 1; k < 4; ++k) {
      if (t.SeatIds[k] == 0 || t.SeatIds[k] != OwnId()) continue;
      t.SeatIds[k] = 0;
      if (OnPage(n)) {
        TLobbyPageSlot& s = Slots[SlotOf(n)];
        s.Ids[k] = 0;
        s.Names[k].clear();
        s.Figures[k] = 0;
      }
      PanelNames[k].clear();
    }
  }
  SelectedTable = 0;
  PendingTable = 0;
  FreeToChoose = 1;
}

void TVor_Casino::LeaveClick() {
  if (SelectedTable == 0 || JoinPossible) return;
  const uint8_t n = SelectedTable;
  if (HostsTable(n)) {
    Send98(28, Bytes({GameType, n}));
    PendingTable = 0;
    return;
  }
  const TLobbyTable& t = Tables[n];
  for (int k = 1; k < 4; ++k) {
    if (t.SeatIds[k] != 0 && t.SeatIds[k] == OwnId()) {
      Send98(24, Bytes({GameType, n}));
      LeaveOwnSeat();
      return;
    }
  }
}

void TVor_Casino::StartClick() {
  if (!StartPossible || !HostsTable(SelectedTable)) return;
  Send98(27, Bytes({GameType, SelectedTable}));
  StartPossible = 0;
}

void TVor_Casino::ClearPage() {
  for (int i = 1; i <= 8; ++i) {
    const int n = 8 * (Page - 1) + i;
    if (n >= 1 && n <= kTables) ClearTable(n);
  }
}

void TVor_Casino::PageUp() {
  if (Page <= 1) return;
  --Page;
  ClearPage();
  Send98(22, Bytes({GameType, Page}));
  Selection = -1;
}

void TVor_Casino::PageDown() {
  if (Page >= Pages()) return;
  ++Page;
  ClearPage();
  Send98(22, Bytes({GameType, Page}));
  Selection = -1;
}

void TVor_Casino::SendOpenTable() {
  if (SettingsAccess != 2) Password = "      ";
  Send98(25, Bytes({GameType, SelectedTable}) + PadTo(Password.substr(0, 6), 6) +
                  std::string(1, static_cast<char>(SettingsMoveTime)) + CutGbkText(HostMessage, 100));
  FreeToChoose = 0;
}

void TVor_Casino::SendSettingsAndOpen() {
  const uint8_t n = SelectedTable;
  const std::string stake = EncodeLongLE(Stake);
  if (GameType == 5) {
    Send98(182, Bytes({n, Stake & 0xFF, SettingsChips}));
    Send98(193, Bytes({GameType, n, SettingsChips}) + stake);
  } else if (GameType == 6) {
    Send98(188, Bytes({n, Stake & 0xFF, SettingsChips}));
  } else {
    Send98(193, Bytes({GameType, n, SettingsChips}) + stake);
  }
  SendOpenTable();
  OwnSettings = 1;
}

void TVor_Casino::MouseDown(uint8_t shift, int x, int y) {
  (void)shift;
  const int rx = x - Left, ry = y - Top;
  const auto in = [&](int l, int t, int r, int b) { return rx >= l && rx < r && ry >= t && ry < b; };
  if (SelectedTable != 0) {
    const TLobbyPageSlot* s = OnPage(SelectedTable) ? &Slots[SlotOf(SelectedTable)] : nullptr;
    if (in(90, 349, 218, 365)) {
      if (s && s->Ids[0] != 0 && qe_ControlForm) qe_ControlForm->SetTalkTarget(s->Ids[0]);
      return;
    }
    for (int k = 1; k < Tables[SelectedTable].SeatCount; ++k) {
      if (in(42, 349 + 20 * k, 170, 365 + 20 * k)) {
        if (s && s->Ids[k] != 0 && qe_ControlForm) qe_ControlForm->SetTalkTarget(s->Ids[k]);
        return;
      }
    }
  }
  for (int i = 0; i < VisibleLines; ++i) {
    if (!in(276, 335 + 20 * i, 496, 351 + 20 * i)) continue;
    const int entry = i + TopLine;
    if (entry < 0 || entry >= static_cast<int>(Players.size())) return;
    Selection = entry;
    if (qe_PlayerManager && qe_ControlForm) {
      const int32_t idx = qe_PlayerManager->IndexOfName(Players[entry]);
      if (Tqe_Player* p = idx >= 0 ? qe_PlayerManager->GetPlayer(idx) : nullptr) qe_ControlForm->SetTalkTarget(p->id);
    }
    return;
  }
  if (!FreeToChoose) return;
  for (int i = 0; i < 4; ++i) {
    int n = 0;
    if (in(44 + 117 * i, 53, 146 + 117 * i, 159)) n = 8 * (Page - 1) + i + 1;
    else if (in(44 + 117 * i, 189, 146 + 117 * i, 295)) n = 8 * (Page - 1) + i + 5;
    if (n == 0) continue;
    JoinPossible = 0;
    SetButtonPicture(JoinButton, "amuse04");
    SelectedTable = static_cast<uint8_t>(n);
    if (Tables[n].Status == 0) {
      if (OwnSettings) {
        if (qe_OKCancelForm) {
          qe_OKCancelForm->Ask(n, "确定要开第" + std::to_string(n) + "桌？", [](bool ok, int) {
            if (ok && qe_VorCasino) qe_VorCasino->SendOpenTable();
          });
        }
      } else {
        TVor_CasinoMenu::Open(2);
      }
    } else if (HasFreeSeat(n)) {
      SelectSlot(SlotOf(n));
    }
    return;
  }
}

// ---- drawing

void TVor_Casino::Animate() {
  const uint32_t now = CurrentTimeMs;
  if (StartPossible && now - StartBlinkMark > 250) {
    BlinkToggle ^= 1;
    SetButtonPicture(StartButton, BlinkToggle ? StartBlink : StartStill);
    StartBlinkMark = now;
  }
  if (JoinPossible && now - JoinBlinkMark > 250) {
    BlinkToggle ^= 1;
    SetButtonPicture(JoinButton, BlinkToggle ? "amuse05" : "amuse04");
    JoinBlinkMark = now;
  }
  for (int i = 1; i <= 8; ++i) {
    for (int j = 0; j < 4; ++j) {
      TLobbySeatAnim& a = Slots[i].Anims[j];
      if (Slots[i].Ids[j] == 0) continue;
      if (a.Frame == 0 && now - a.Mark > a.Delay) {
        a.Frame = 1;
        a.Delay = static_cast<uint16_t>(3000 + FeatureRandom().Below(5000));
        a.Mark = now;
      } else if (a.Frame == 1 && now - a.Mark >= 81) {
        a.Frame = 0;
        a.Mark = now;
      }
    }
  }
}

void TVor_Casino::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const int strip = UiPictures().IndexOfPicture("cwugon21");
  UiDrawPicturePart(strip, Left + 483, Top + 342, plat::Rect{0, 0, 15, 40}, true);
  UiDrawPicturePart(strip, Left + 483, Top + 382, plat::Rect{0, 142, 15, 200}, true);
  for (int i = 0; i < 4; ++i) {
    UiDrawPicture(TablePicture, Left + 44 + 117 * i, Top + 53, true);
    UiDrawPicture(TablePicture, Left + 44 + 117 * i, Top + 189, true);
  }
  for (int s = 1; s <= 8; ++s) {
    for (int j = 0; j < Slots[s].SeatCount && j < 4; ++j) {
      if (Slots[s].Ids[j] == 0) continue;
      const char* pic = FigurePicture(Slots[s].Figures[j]);
      if (!pic) continue;
      const plat::Rect at = SeatPoint(s, j);
      const int f = Slots[s].Anims[j].Frame;
      UiDrawPicturePart(UiPictures().IndexOfPicture(pic), Left + at.left, Top + at.top,
                        plat::Rect{26 * f, 0, 26 * f + 26, 26}, true);
    }
  }
  UiText().DrawText(UiBackSurface(), 2, Left + 240, Top + 20, true, Title, 24, 300, 0, 0x0841, 0);
  LobbyText(0, Left + 492, Top + 164, std::to_string(Page) + "/" + std::to_string(Pages()), 0x0841);
}

void TVor_Casino::DrawTableCard(int slot, int dx, int dy) const {
  const int n = 8 * (Page - 1) + slot;
  if (n < 1 || n > kTables) return;
  const TLobbyTable& t = Tables[n];
  const TLobbyPageSlot& s = Slots[slot];
  UiDrawPicture(UiPictures().IndexOfPicture("add013"), dx, dy, true);
  LobbyText(0, dx + 10, dy + 10, "桌号:" + std::to_string(n), 0xFFE0);
  const char* status = t.Status == 2 ? "公开桌" : t.Status == 3 ? "私人桌" : t.Status == 1 ? "欠脚中" : "";
  LobbyText(0, dx + 106, dy + 10, status, 0xFFE0);
  LobbyText(0, dx + 10, dy + 30, "桌长:" + s.Names[0], 0xFFFF);
  for (int k = 1; k < 4; ++k) LobbyText(0, dx + 10, dy + 30 + 20 * k, "玩家：" + s.Names[k], 0xFFFF);
  const std::string mt = std::to_string(t.MoveTime);
  std::string timeText = "出手时间：";
  if (t.MoveTime != 0) {
    if (GameType == 1) timeText += "25手," + mt + "分";
    else if (GameType == 2) timeText += "10手," + mt + "分";
    else timeText += mt + "秒";
  }
  LobbyText(0, dx + 10, dy + 110, timeText, 0xFFFF);
  if (t.MoveTime != 0) {
    LobbyText(0, dx + 14, dy + 130, "---", 0xFFFF);
    if (CurrentChips != 0) LobbyText(0, dx + 38, dy + 130, std::string("台桌讯息(") + LobbyChipsName(CurrentChips) + ")", 0xFFE0);
    LobbyText(0, dx + 166, dy + 130, "---", 0xFFFF);
  } else {
    LobbyText(0, dx + 14, dy + 130, "-------", 0xFFFF);
    LobbyText(0, dx + 70, dy + 130, "台桌讯息", 0xFFE0);
    LobbyText(0, dx + 134, dy + 130, "-------", 0xFFFF);
  }
  LobbyText(0, dx + 10, dy + 150, t.Message, 0xFFFF, 0, 176);
}

void TVor_Casino::DrawSelectedPanel(int mx, int my) const {
  const TLobbyTable& t = Tables[SelectedTable];
  if (t.HostName.empty()) return;
  LobbyText(0, Left + 42, Top + 327, "桌号:" + std::to_string(SelectedTable), 0x0841);
  LobbyText(0, Left + 42, Top + 349, "桌长:", 0x0841);
  const auto name = [&](int x, int y, const std::string& text) {
    const bool over = mx >= x && mx < x + 128 && my >= y && my < y + 16;
    LobbyText(0, x, y, text, over ? 0xFFFF : 0x0841, over ? 0x0841 : 0);
  };
  name(Left + 90, Top + 349, t.HostName);
  for (int k = 1; k < 4; ++k) {
    if (PanelNames[k].empty()) continue;
    name(Left + 42, Top + 349 + 20 * k, PanelNames[k]);
    LobbyText(0, Left + 218, Top + 349 + 20 * k, "准备中", 0xF800);
  }
}

void TVor_Casino::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Animate();
  Paint();
  const int mx = manager.MouseX, my = manager.MouseY;
  if (SelectedTable != 0 && Tables[SelectedTable].Status != 0) DrawSelectedPanel(mx, my);
  for (int i = 0; i < VisibleLines; ++i) {
    const int entry = TopLine + i;
    if (entry < 0 || entry >= static_cast<int>(Players.size())) break;
    const int x = Left + 276, y = Top + 335 + 20 * i;
    const bool over = mx >= x && mx < Left + 472 && my >= y && my < y + 16;
    const bool chosen = entry == Selection;
    const uint16_t fore = chosen ? 0xFFFF : over ? 0x07E0 : 0x001F;
    const uint16_t back = chosen ? 0x001F : over ? 0xF800 : 0;
    LobbyText(0, x, y, Players[entry], fore, back);
    LobbyText(0, Left + 420, y, "未加入", fore, back);
  }
  if (!FreeToChoose && OnPage(SelectedTable) && SelectedTable != 0) {
    const int s = SlotOf(SelectedTable);
    const int at = s <= 4 ? 117 * s - 75 : 117 * s - 543;
    UiDrawPicture(UiPictures().IndexOfPicture("amuse23"), Left + at, Top + (s <= 4 ? 50 : 186), true);
  }
  if (!qe_VorCasinoMenu) {
    for (int i = 0; i < 4; ++i) {
      for (int row = 0; row < 2; ++row) {
        const int top = row == 0 ? 53 : 189;
        const int l = Left + 44 + 117 * i, t = Top + top;
        if (mx < l || mx >= l + 102 || my < t || my >= t + 106) continue;
        UiDrawPicture(UiPictures().IndexOfPicture("amuse11"), Left + 42 + 117 * i, Top + top - 3, true);
        DrawTableCard(i + 1 + 4 * row, Left + 117 * i - 159, Top + (row == 0 ? 30 : 166));
      }
    }
  }
  if (ScreenRect().Contains(mx, my)) manager.SetHover(this);
  UpdateChildren(manager);
}
