#include "scene/qe_scene_hosting.h"

#include <charconv>

#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "scene/Dorn_EventPack.h"
#include "scene/qe_scene.h"

TSceneHosting qe_SceneHosting;
std::array<int32_t, 2> qe_PendingNumbers{};

void HostMiniGame(TSceneGame* game, int32_t mode) {
  qe_SceneHosting.MiniGame = game;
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

void MiniGameStep() {
  if (auto* g = qe_SceneHosting.MiniGame) g->Step();
}
void MiniGameFrame() {
  if (auto* g = qe_SceneHosting.MiniGame) g->Frame();
}
void MiniGameMouseDown(int button, uint8_t shift, int x, int y) {
  if (auto* g = qe_SceneHosting.MiniGame) g->MouseDown(button, shift, x, y);
}
void MiniGameMouseUp(int button, uint8_t shift, int x, int y) {
  if (auto* g = qe_SceneHosting.MiniGame) g->MouseUp(button, shift, x, y);
}
void MiniGameMouseMove(uint8_t shift, int x, int y) {
  if (auto* g = qe_SceneHosting.MiniGame) g->MouseMove(shift, x, y);
}
void MiniGameKeyDown(uint16_t& key, uint8_t shift) {
  if (auto* g = qe_SceneHosting.MiniGame) g->KeyDown(key, shift);
}
void MiniGameKeyUp(uint16_t& key, uint8_t shift) {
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
  if (qe_EventPack && qe_EventPack->IndexOfEvent(number) >= 0) qe_EventPack->StartEvent(number, nullptr);
}

bool ReadTwoNumbersCallback(const std::string& text, bool fightRunning) {
  if (fightRunning) return false;
  int32_t v[2] = {};
  if (!Numbers(text, v, 2)) return false;
  qe_PendingNumbers = {v[0], v[1]};
  return true;
}
