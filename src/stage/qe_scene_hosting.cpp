#include "stage/qe_scene_hosting.h"

#include <charconv>
#include <vector>

#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "core/qe_notice.h"
#include "stage/qe_scenehud.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "world/qe_eventrequests.h"

TSceneHosting qe_SceneHosting;
std::array<int32_t, 2> qe_PendingNumbers{};

namespace {

TMiniGameFactory& Factory() {
  static TMiniGameFactory factory;
  return factory;
}
TMiniGameRows& Rows() {
  static TMiniGameRows rows;
  return rows;
}
TMiniGameGrant& Grant() {
  static TMiniGameGrant grant;
  return grant;
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Without a registry: the modes that run without the busy notice (the table games, the event games and the
// wedding games), and those whose outcome counts only 10 s after the previous one.
bool QuietMode(int32_t mode) {
  return InRange(mode, 36, 45) || mode == 49 || mode == 50 || mode == 51 || mode == 55 || mode == 56 ||
         InRange(mode, 61, 64);
}
bool ThrottledMode(int32_t mode) {
  return InRange(mode, 1, 9) || InRange(mode, 11, 17) || mode == 19 || mode == 20 || mode == 53 || mode == 54;
}

// The row of the mode: the registry's, or without one the built-in rules (the factory makes the object).
const TMiniGameRow* RowOf(int32_t mode, TMiniGameRow& fallback) {
  if (Rows()) return Rows()(mode);
  fallback = TMiniGameRow{};
  fallback.quiet = QuietMode(mode);
  fallback.throttled = ThrottledMode(mode);
  fallback.keepsSceneKind = mode == 17;
  fallback.keepsEffect = InRange(mode, 57, 59);
  fallback.outcome = [](int32_t result) { return result != 0 ? 1 : 0; };
  return &fallback;
}

// The HUD's system buttons and the important notices give way to a game and come back after it.
void ShowGameHud(bool on) {
  if (qe_SceneHudLink) qe_SceneHudLink->ShowGameHud(on);
  if (NoticeSink()) NoticeSink()->ResetMode();
}

// The running game stops getting calls at once; it is freed when the router that ran it returns.
void RetireMiniGame() {
  if (qe_SceneHosting.MiniGameOwned && qe_SceneHosting.MiniGame) {
    FreeRetiredMiniGame();
    qe_SceneHosting.Retired = qe_SceneHosting.MiniGame;
  }
  qe_SceneHosting.MiniGame = nullptr;
  qe_SceneHosting.MiniGameOwned = false;
}

// While a router runs the game, a game that leaves is freed only once the router returns.
int gRouting = 0;
struct TRouting {
  TRouting() { ++gRouting; }
  ~TRouting() {
    if (--gRouting == 0) FreeRetiredMiniGame();
  }
};

bool HeadStartsGames(const Tqe_SceneCtrl& scene) {
  return !scene.Effects.empty() && (scene.Effects.front().Record.Kind == 18 || scene.Effects.front().Record.Kind == 26);
}

}  // namespace

void SetMiniGameFactory(TMiniGameFactory factory) { Factory() = std::move(factory); }
void SetMiniGameRows(TMiniGameRows rows) { Rows() = std::move(rows); }
void SetMiniGameGrant(TMiniGameGrant grant) { Grant() = std::move(grant); }

void FreeRetiredMiniGame() {
  delete qe_SceneHosting.Retired;
  qe_SceneHosting.Retired = nullptr;
}

void DropMiniGame() {
  RetireMiniGame();
  FreeRetiredMiniGame();
  qe_SceneHosting.MiniGameFromEffect = false;
  qe_SceneHosting.MiniGameBusyNotice = false;
  // What this stay in the game left behind goes with it: a game board still open (its game will never end
  // here), the last game's result and the server's success, the running event's state and its games' values.
  // The next character entered starts from none of them.
  qe_SceneHosting.BoardGameFlag = 0;
  qe_SceneHosting.MiniGameResult = 0;
  qe_SceneHosting.MiniGameSuccess = 0;
  qe_SceneHosting.EventState = {};
  qe_SceneHosting.EventGameParams = {};
}

void Tqe_SceneCtrl::EnterMiniGame(int32_t mode) {
  TMiniGameRow fallback;
  const TMiniGameRow* row = RowOf(mode, fallback);
  if (!row) {
    WriteWarningLog("mini-game: mode " + std::to_string(mode) + " is not known; not started");
    return;
  }
  qe_SceneHosting.MiniGameSavedKind = SceneKind;
  if (!row->keepsSceneKind) SceneKind = kMiniGame;
  SceneMode = mode;
  qe_SceneHosting.MiniGameFromEffect = HeadStartsGames(*this);
  qe_SceneHosting.MiniGameBusyNotice = !row->quiet;
  if (!row->quiet && qe_MsgSender) qe_MsgSender->SendKind8A(std::string(1, '\x0F'));
  ShowGameHud(false);
  if (qe_SceneHudLink) qe_SceneHudLink->FocusChatLine();
  // The games that follow the pointer start from where it stands now (the window manager keeps it through
  // every scene kind), not from where it stood in the last game.
  if (qe_MenuHandler) {
    qe_SceneHosting.MouseX = qe_MenuHandler->MouseX;
    qe_SceneHosting.MouseY = qe_MenuHandler->MouseY;
  }
  if (row->reenter && qe_SceneHosting.MiniGame && qe_SceneHosting.MiniGameOwned) {
    row->reenter(*qe_SceneHosting.MiniGame);
  } else {
    RetireMiniGame();
    FreeRetiredMiniGame();
    if (Rows()) qe_SceneHosting.MiniGame = row->create ? row->create() : nullptr;
    else if (Factory()) qe_SceneHosting.MiniGame = Factory()(mode);
    qe_SceneHosting.MiniGameOwned = qe_SceneHosting.MiniGame != nullptr;
  }
  if (row->entered) row->entered(mode);
}

void Tqe_SceneCtrl::LeaveMiniGame() {
  const int32_t mode = SceneMode;
  TMiniGameRow fallback;
  const TMiniGameRow* found = RowOf(mode, fallback);
  const TMiniGameRow& row = found ? *found : fallback;
  if (SceneKind == kMiniGame) SceneKind = qe_SceneHosting.MiniGameSavedKind;
  ShowGameHud(true);
  if (qe_Role && qe_Role->RoleSpecialFlag) qe_SceneHosting.MiniGameResult = row.winningValue;
  // The outcome goes to the map event that started the game (the head of the effect queue).
  const bool fromEffect = qe_SceneHosting.MiniGameFromEffect && !Effects.empty();
  const TDorn_Effect head = fromEffect ? Effects.front().Record : TDorn_Effect{};
  const bool skillEffect = fromEffect && head.Kind == 18;
  const bool counts = !row.throttled || LastMiniGameLeave == 0 || CurrentTimeMs - LastMiniGameLeave >= 10000;
  // A game chosen on the house's game board ends without a result.
  const bool fromBoard = qe_SceneHosting.BoardGameFlag != 0;
  qe_SceneHosting.BoardGameFlag = 0;
  if (counts && fromEffect && !fromBoard && row.outcome) {
    const int32_t value = row.outcome(qe_SceneHosting.MiniGameResult);
    if (skillEffect) {
      if (Grant()) Grant()(mode, value);
    } else if (qe_EventPack) {
      RunEventRequests(qe_EventPack->RunOutcome(value > 0 ? 1 : 0, head));
    }
  }
  RetireMiniGame();
  if (gRouting == 0) FreeRetiredMiniGame();
  if (row.left) row.left(mode);
  if (qe_SceneHosting.MiniGameBusyNotice && !skillEffect && qe_MsgSender) qe_MsgSender->SendKind8A(std::string(1, '\x13'));
  qe_SceneHosting.MiniGameBusyNotice = false;
  qe_SceneHosting.MiniGameFromEffect = false;
  if (row.keepsEffect) return;
  if (fromEffect) PopEffect();
  LastMiniGameLeave = CurrentTimeMs;
  if (qe_MsgSender) qe_MsgSender->SendKind24Pair(5, 1);
}

void HostMiniGame(TSceneGame* game, int32_t mode) {
  qe_SceneHosting.MiniGame = game;
  ++qe_SceneHosting.MiniGameSerial;
  if (!qe_SceneCtrl) return;
  qe_SceneHosting.MiniGameSavedKind = qe_SceneCtrl->SceneKind;
  qe_SceneCtrl->SceneKind = Tqe_SceneCtrl::kMiniGame;
  qe_SceneCtrl->SceneMode = mode;
}

void EndMiniGame() {
  qe_SceneHosting.MiniGame = nullptr;
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == Tqe_SceneCtrl::kMiniGame) {
    qe_SceneCtrl->SceneKind = qe_SceneHosting.MiniGameSavedKind;
    qe_SceneCtrl->SceneMode = 0;
  }
}

void HostDiceTable(TSceneGame* game, uint8_t selector) {
  qe_SceneHosting.DiceTable = game;
  qe_SceneHosting.DiceSelector = selector;
  if (!qe_SceneCtrl) return;
  qe_SceneHosting.DiceSavedKind = qe_SceneCtrl->SceneKind;
  qe_SceneCtrl->SceneKind = 4;
  qe_SceneCtrl->DiceMode = selector;
}

void EndDiceTable() {
  qe_SceneHosting.DiceTable = nullptr;
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 4) qe_SceneCtrl->SceneKind = qe_SceneHosting.DiceSavedKind;
}

namespace {

// The row of the running mode (none without a registry: then every press goes to the game as it came).
const TMiniGameRow* RunningRow() {
  if (!Rows() || !qe_SceneCtrl) return nullptr;
  return Rows()(qe_SceneCtrl->SceneMode);
}

}  // namespace

void MiniGameStep() {
  TRouting routing;
  if (auto* g = qe_SceneHosting.MiniGame) g->Step();
}
void MiniGameFrame() {
  TRouting routing;
  if (auto* g = qe_SceneHosting.MiniGame) g->Frame();
}

namespace {
TKeptGround& KeptMiniGameGround() {
  static TKeptGround kept;
  return kept;
}
}  // namespace

bool MiniGameGround() {
  TRouting routing;
  TSceneGame* g = qe_SceneHosting.MiniGame;
  if (!g || !g->HasFixedGround()) return false;
  TKeptGround& kept = KeptMiniGameGround();
  const uint64_t key = qe_SceneHosting.MiniGameSerial;
  if (kept.PutBack(0, 0, key)) return true;
  ClearWorkPictureAround(g->OpaqueGround());
  g->DrawGround();
  kept.Keep(true, 0, 0, key);
  return true;
}
void MiniGameMouseDown(int button, uint8_t shift, int x, int y) {
  TRouting routing;
  // A press stands where the pointer is: the games' steps see it there too.
  qe_SceneHosting.MouseX = x;
  qe_SceneHosting.MouseY = y;
  const TMiniGameRow* row = RunningRow();
  const bool right = button == 1;
  if (row && right && !row->rightButton) return;
  if (auto* g = qe_SceneHosting.MiniGame) {
    if (row && row->gameCoordinates) g->MouseDown(button, shift, x - kGameAreaLeft, y - kGameAreaTop);
    else g->MouseDown(button, shift, x, y);
  }
  if (!row || button != 0) return;
  // Windows over the game still take clicks; the chat line takes the keyboard when pressed.
  if (x >= 281 && x < 617 && y >= 581 && y < 595 && !(shift & plat::kCtrl)) {
    if (qe_SceneHudLink) qe_SceneHudLink->FocusChatLine();
  } else {
    Tqe_MenuHandler::ClosePopupAndClick(button, shift, x, y);
  }
}
void MiniGameMouseUp(int button, uint8_t shift, int x, int y) {
  TRouting routing;
  const TMiniGameRow* row = RunningRow();
  if (row && button != 0) return;
  if (auto* g = qe_SceneHosting.MiniGame) {
    if (row && row->gameCoordinates) g->MouseUp(button, shift, x - kGameAreaLeft, y - kGameAreaTop);
    else g->MouseUp(button, shift, x, y);
  }
}
void MiniGameMouseMove(uint8_t shift, int x, int y) {
  TRouting routing;
  qe_SceneHosting.MouseX = x;
  qe_SceneHosting.MouseY = y;
  if (auto* g = qe_SceneHosting.MiniGame) g->MouseMove(shift, x, y);
}
void MiniGameKeyDown(uint16_t& key, uint8_t shift) {
  TRouting routing;
  if (auto* g = qe_SceneHosting.MiniGame) g->KeyDown(key, shift);
}
void MiniGameKeyUp(uint16_t& key, uint8_t shift) {
  TRouting routing;
  if (auto* g = qe_SceneHosting.MiniGame) g->KeyUp(key, shift);
}
void DiceFrame() {
  if (auto* g = qe_SceneHosting.DiceTable) g->Frame();
}
void DiceMouseDown(int button, uint8_t shift, int x, int y) {
  if (auto* g = qe_SceneHosting.DiceTable) g->MouseDown(button, shift, x, y);
}
void DiceMouseUp(int button, uint8_t shift, int x, int y) {
  if (auto* g = qe_SceneHosting.DiceTable) g->MouseUp(button, shift, x, y);
}
void DiceMouseMove(uint8_t shift, int x, int y) {
  if (auto* g = qe_SceneHosting.DiceTable) g->MouseMove(shift, x, y);
}

// ---- place names ----

const std::array<const char*, 34> PlaceNameTables::Cities = {
    "汴京", "洛阳", "长安", "大理", "苏州", "杭州", "扬州", "成都", "襄阳", "太原", "开封", "福州",
    "泉州", "广州", "桂林", "西凉", "兰州", "燕京", "少林", "武当", "峨嵋", "华山", "昆仑", "崆峒",
    "丐帮", "明教", "天山", "点苍", "青城", "衡山", "泰山", "嵩山", "恒山", "全真"};
const std::array<const char*, 16> PlaceNameTables::Villages = {
    "杏花村", "桃源村", "柳林村", "青石村", "白水村", "黄沙村", "枫叶村", "松风村",
    "梅岭村", "竹溪村", "石门村", "清河村", "双龙村", "落霞村", "云中村", "望乡村"};

const char* PlaceNameTables::City(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(Cities.size()) ? Cities[static_cast<size_t>(index)] : "";
}
const char* PlaceNameTables::Village(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(Villages.size()) ? Villages[static_cast<size_t>(index)] : "";
}

// ---- the game masters' prompts ----

namespace {

// Splits "a-b[-c]" into n numbers 0..65535.
bool Numbers(const std::string& text, int32_t* out, int n) {
  const char* p = text.data();
  const char* end = p + text.size();
  for (int i = 0; i < n; ++i) {
    auto [q, ec] = std::from_chars(p, end, out[i]);
    if (ec != std::errc() || out[i] < 0 || out[i] > 65535) return false;
    p = q;
    if (i + 1 < n) {
      if (p == end || *p != '-') return false;
      ++p;
    }
  }
  return p == end;
}

}  // namespace

bool SceneJumpAnswer(const std::string& text) {
  int32_t v[3] = {};
  if (!Numbers(text, v, 3)) return false;
  if (qe_MsgSender) qe_MsgSender->SendSceneChange(v[0], v[1], v[2], 0);
  if (qe_SceneCtrl) {
    qe_SceneCtrl->SceneChangePending = true;
    qe_SceneCtrl->SceneChangeTime = CurrentTimeMs;
  }
  return true;
}

void EventNumberAnswer(int32_t number) {
  if (qe_EventPack && qe_EventPack->IndexOfEvent(number) >= 0) RunEventRequests(qe_EventPack->StartEvent(number, nullptr));
}

bool ReadTwoNumbersCallback(const std::string& text, bool fightRunning) {
  if (fightRunning) return false;
  int32_t v[2] = {};
  if (!Numbers(text, v, 2)) return false;
  qe_PendingNumbers = {v[0], v[1]};
  return true;
}
