// Header-only, so that it links with the UI library it fakes for.
// A fake of everything the input router, the cursor, the keyboard commands and the screenshot key reach
// above the toolkit: plain fields to set the answers and a journal of every action the router took, in
// order, as short texts ("walk 0 110 220", "tool-down MiniGame 0"). Install one for a test; it removes itself.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/qe_inputhooks.h"
#include "ui/qe_widget.h"

namespace testkit {

class FakeInputHooks : public Tqe_InputHooks {
 public:
  FakeInputHooks() { SetInputHooks(this); }
  ~FakeInputHooks() override { SetInputHooks(nullptr); }
  FakeInputHooks(const FakeInputHooks&) = delete;
  FakeInputHooks& operator=(const FakeInputHooks&) = delete;

  std::vector<std::string> log;
  bool Logged(const std::string& entry) const {
    for (const auto& e : log) {
      if (e == entry) return true;
    }
    return false;
  }
  // The first journal entry that starts with `prefix`; empty when none.
  std::string Find(const std::string& prefix) const {
    for (const auto& e : log) {
      if (e.rfind(prefix, 0) == 0) return e;
    }
    return {};
  }

  // Answers.
  bool stage = true, closing = false, hold = false;
  int stageNo = 3;
  bool scene = true;
  int sceneKind = 0, sceneMap = 1000;
  bool mapBusy = false, mapChanging = false, timedFlag = false;
  int cameraX = 0, cameraY = 0, viewLeft = 0, viewTop = 0, offsetX = 0, offsetY = 0;
  std::map<TSceneTool, bool> toolActive;
  bool fight = false, fightMenuModal = false, fightDecided = false;
  int fightKind = 0, warKind = 0;
  int32_t fightNumber = 0;
  std::vector<TCombatantEntry> combatants;
  std::map<const void*, THoverKind> objects;
  std::map<const void*, int> npcCodes;
  std::map<const void*, int32_t> manIds;
  const void* ownMan = nullptr;
  bool role = true, talkOnClick = false, arrowScroll = false;
  int32_t ownId = 0;
  std::string ownName;
  int ownX = 0, ownY = 0, ownMap = 1000, bodyKind = 0;
  bool requestFields = false, blocked = false, onShip = false, boatFigureHit = false, gm = false, runFlag = false;
  uint8_t workByte = 0;
  int stun = 0;
  bool stunned = false, paralysed = false, sealed = false, waiting = false, ridingCart = false, riding = false;
  int rideValue = 0, workMode = 0, tool = 0, secondTool = 0, innerPower = 0;
  uint16_t fastWalk[2] = {0, 0};
  bool flag9F02 = false, flags6457[2] = {false, false};
  bool workTarget = false, workSite = false;
  std::map<int, bool> itemKinds;
  int groundWorkKind = 0;
  bool advanced = false, advancedWorking = false, energy = false, goldStove = false, composeChooser = false;
  uint8_t advancedFlag = 1;
  std::map<const Tqe_GrBasic*, uint32_t> roles;
  std::map<const Tqe_GrBasic*, TPopupKind> popupKinds;
  bool practice = false, practiceRunning = false, contestParty = false;
  bool panel = false, panelShown = false;
  Tqe_GrBasic* panelWindow = nullptr;
  Tqe_GrBasic* chatEditor = nullptr;
  std::map<int, Tqe_GrBasic*> shortcutSlots;
  std::map<int, int> shortcutEntries;
  std::map<int, Tqe_GrBasic*> systemButtons;
  int chatView = 0;
  Tqe_GrBasic* bigMap = nullptr;
  Tqe_GrBasic* mazeMap = nullptr;
  bool shipShown = false;
  Tqe_GrBasic* shipWindow = nullptr;
  bool assistTakes = false;
  bool fightUsesKeys = false;  // the fight screen hands every key back as used (0)
  bool gmTarget = false;
  int32_t gmTargetId = 0;
  bool sharedListPending = false;
  bool alternate = false;
  std::string serverAddress, serverTime;
  const plat::Surface* front = nullptr;
  std::vector<TManSlot> men;
  std::vector<TNpcSlot> npcs;
  bool homeConsumes = false;
  int32_t pendingValue = 0;

  static const char* ToolName(TSceneTool t) {
    static const char* kNames[] = {"MiniGame",      "Mode4",    "KFDemo",           "ShipBuilder",
                                   "BuildStock",    "LightBuilder", "SeaZoneEditor", "SeaBuild",
                                   "DecorationEditor", "HqDrawing", "HomeDrawing"};
    return kNames[static_cast<int>(t)];
  }
  void Log(const std::string& s) { log.push_back(s); }
  static std::string N(long long v) { return std::to_string(v); }

  // ---- stage and scene
  bool StageExists() override { return stage; }
  bool StageClosing() override { return closing; }
  int Stage() override { return stageNo; }
  void LeaveStage() override { Log("leave-stage"); }
  void SetQuitFlag() override { Log("quit"); }
  bool HoldFlag() override { return hold; }
  bool SceneExists() override { return scene; }
  int SceneKind() override { return sceneKind; }
  int SceneMap() override { return sceneMap; }
  bool MapBusy() override { return mapBusy; }
  bool MapChangingOrLoading() override { return mapChanging; }
  bool TimedActionFlag() override { return timedFlag; }
  void SetTimedActionFlag(bool on) override {
    timedFlag = on;
    Log(std::string("timed-flag ") + (on ? "1" : "0"));
  }
  void SetTimedActionStart(uint32_t now) override { Log("timed-start " + N(now)); }
  void PopSceneEffect() override { Log("pop-effect"); }
  void SceneJump(const std::string& answer) override { Log("jump " + answer); }
  void EventPackNumber(int number) override { Log("event " + N(number)); }
  int CameraX() override { return cameraX; }
  int CameraY() override { return cameraY; }
  int ViewLeft() override { return viewLeft; }
  int ViewTop() override { return viewTop; }
  int SceneOffsetX() override { return offsetX; }
  int SceneOffsetY() override { return offsetY; }
  void SetMapScroll(int d) override { Log("scroll " + N(d)); }
  bool ToolActive(TSceneTool t) override { return toolActive[t]; }
  void ToolMouseDown(TSceneTool t, int b, uint8_t, int, int) override {
    Log(std::string("tool-down ") + ToolName(t) + " " + N(b));
  }
  void ToolMouseUp(TSceneTool t, int b, uint8_t, int, int) override {
    Log(std::string("tool-up ") + ToolName(t) + " " + N(b));
  }
  void ToolMouseMove(TSceneTool t, uint8_t, int, int) override { Log(std::string("tool-move ") + ToolName(t)); }
  void ToolKeyDown(TSceneTool t, uint16_t& key, uint8_t) override {
    Log(std::string("tool-key ") + ToolName(t) + " " + N(key));
  }
  void ToolKeyUp(TSceneTool t, uint16_t& key, uint8_t) override {
    Log(std::string("tool-keyup ") + ToolName(t) + " " + N(key));
  }
  void ToolRightClick(TSceneTool t, int, int) override { Log(std::string("tool-right ") + ToolName(t)); }
  void ToolDragReset(TSceneTool t) override { Log(std::string("tool-drag-reset ") + ToolName(t)); }
  void ToolPlace(TSceneTool t, int x, int y) override {
    Log(std::string("tool-place ") + ToolName(t) + " " + N(x) + " " + N(y));
  }
  void ToolMove(TSceneTool t, int d) override { Log(std::string("tool-arrow ") + ToolName(t) + " " + N(d)); }

  // ---- fight
  bool FightRunning() override { return fight; }
  bool FightDecided() override { return fight && fightDecided; }
  int FightKind() override { return fightKind; }
  int FightWarKind() override { return warKind; }
  int32_t FightNumber() override { return fightNumber; }
  void FightHandleMouse(int e, int, int, int b) override { Log("fight-handle " + N(e) + " " + N(b)); }
  void FightHandleKeyDown(uint16_t& key, uint8_t) override { Log("fight-handle-key " + N(key)); }
  bool FightMenuModal() override { return fightMenuModal; }
  void FightMouse(int e, int, int, int b) override { Log("fight " + N(e) + " " + N(b)); }
  void FightKeyDown(uint16_t& key, int flag) override {
    Log("fight-key " + N(key) + " " + N(flag));
    if (fightUsesKeys) key = 0;
  }
  void FightKeyUp(uint16_t& key, uint8_t) override { Log("fight-keyup " + N(key)); }
  void FightHotKey(uint16_t key) override { Log("fight-hotkey " + N(key)); }
  void SelectFightSkillHotKey(uint16_t key, int mode) override { Log("fight-skill " + N(key) + " " + N(mode)); }
  void WarWindowEsc() override { Log("war-esc"); }
  std::string FightRecord() override { return "REC"; }
  std::vector<TCombatantEntry> MergedCombatants() override { return combatants; }

  // ---- world
  THoverKind HoverKind(const void* o) override {
    auto it = objects.find(o);
    return it == objects.end() ? THoverKind::None : it->second;
  }
  void WorldAction(const void*, THoverKind k, TWorldAction a, int b, int x, int y) override {
    Log("world " + N(static_cast<int>(k)) + " " + N(static_cast<int>(a)) + " " + N(b) + " " + N(x) + " " + N(y));
  }
  void WorldDblClick(const void*) override { Log("world-dbl"); }
  int NpcCode(const void* o) override { return npcCodes.count(o) ? npcCodes[o] : 0; }
  bool IsOwnMan(const void* o) override { return o == ownMan; }
  int32_t ManId(const void* o) override { return manIds.count(o) ? manIds[o] : 0; }
  bool HomeHandlerClick(int, int, int) override {
    Log("home-click");
    return homeConsumes;
  }

  // ---- role
  bool RoleExists() override { return role; }
  bool ClickChoosesTalkTarget() override { return talkOnClick; }
  bool ArrowKeysScrollMap() override { return arrowScroll; }
  int32_t OwnId() override { return ownId; }
  std::string OwnName() override { return ownName; }
  int OwnX() override { return ownX; }
  int OwnY() override { return ownY; }
  int OwnMap() override { return ownMap; }
  int OwnBodyKind() override { return bodyKind; }
  bool OwnManRequestFieldsSet() override { return requestFields; }
  bool OwnManBlocked() override { return blocked; }
  uint8_t OwnWorkByte() override { return workByte; }
  void ClearOwnWorkByte() override { Log("clear-work-byte"); }
  void StopWalking() override { Log("stop-walking"); }
  void Walk(int k, int x, int y, bool run) override {
    Log("walk " + N(k) + " " + N(x) + " " + N(y) + (run ? " run" : ""));
  }
  bool RunFlag() override { return runFlag; }
  void SetRunFlag() override { Log("run"); }
  bool OnShip() override { return onShip; }
  void SteerBoat(int x, int y) override { Log("steer " + N(x) + " " + N(y)); }
  bool ClickBoat(int x, int y) override {
    if (!boatFigureHit) return false;
    Log("boat " + N(x) + " " + N(y));
    return true;
  }
  bool GameMaster() override { return gm; }
  int StunValue() override { return stun; }
  bool Stunned() override { return stunned; }
  bool Paralysed() override { return paralysed; }
  bool Sealed() override { return sealed; }
  bool WaitingAnswer() override { return waiting; }
  bool RidingCart() override { return ridingCart; }
  bool Riding() override { return riding; }
  int RideValue() override { return rideValue; }
  int WorkMode() override { return workMode; }
  int ToolInHand() override { return tool; }
  int SecondTool() override { return secondTool; }
  int InnerPower() override { return innerPower; }
  uint16_t FastWalkValue(int w) override { return fastWalk[w & 1]; }
  bool Request9F02Flag() override { return flag9F02; }
  bool Map6457Flag(int w) override { return flags6457[w & 1]; }
  void ClearCommandByte() override { Log("clear-command-byte"); }
  void RelinkShortcut(int slot) override { Log("relink " + N(slot)); }
  void RemoveShortcut(int slot) override { Log("remove-shortcut " + N(slot)); }
  void RemoveBagItem(int code) override { Log("remove-item " + N(code)); }
  void UseItemOn(const void*, int kind, int code) override { Log("use-item-on " + N(kind) + " " + N(code)); }
  bool HasItemOfKind(int kind) override { return itemKinds[kind]; }
  void CancelGather() override { Log("cancel-gather"); }
  void CancelWorkTarget() override { Log("cancel-work-target"); }
  void ResumeWork() override { Log("resume-work"); }
  void SetWorkState(int s) override { Log("work-state " + N(s)); }
  void StopAutoUse(bool) override { Log("stop-auto-use"); }
  bool HasWorkTargetState() override { return workTarget; }
  bool CheckWorkSite(int) override { return workSite; }
  void TakeWorkValues() override { Log("take-work-values"); }

  // ---- work
  int GroundWorkKind() override { return groundWorkKind; }
  void ClearGroundWorkFlag() override { Log("clear-ground-work"); }
  void SetGatheringFlag() override { Log("gathering"); }
  void ClearPickingFlags() override { Log("clear-picking"); }
  void StopWork() override { Log("stop-work"); }
  bool AdvancedSkillExists() override { return advanced; }
  uint8_t AdvancedSkillFirstFlag() override { return advancedFlag; }
  bool AdvancedSkillWorking() override { return advancedWorking; }
  bool AdvancedSkillEnergy() override { return energy; }
  void AdvancedSkillStop() override { Log("advanced-stop"); }
  void AdvancedSkillEndWork() override { Log("advanced-end"); }
  void AdvancedSkillClearState() override { Log("advanced-clear-state"); }
  void AdvancedSkillClearRunning() override { Log("advanced-clear-running"); }
  void AdvancedSkillContinue() override { Log("advanced-continue"); }
  void AdvancedSkillSetWorkState(int s) override { Log("advanced-work-state " + N(s)); }
  bool GoldStoveOpen() override { return goldStove; }
  void GoldStoveClearRunning() override { Log("stove-clear"); }
  bool ComposeChooserOpen() override { return composeChooser; }
  void ComposeChooserClearRunning() override { Log("chooser-clear"); }
  void FinishCompose() override { Log("finish-compose"); }
  void ClearChildSelection() override { Log("clear-child"); }

  // ---- windows
  uint32_t WidgetRoles(const Tqe_GrBasic* w) override { return roles.count(w) ? roles[w] : 0; }
  TPopupKind PopupKind(const Tqe_GrBasic* p) override {
    return popupKinds.count(p) ? popupKinds[p] : TPopupKind::Other;
  }
  bool PracticeWindowOpen() override { return practice; }
  bool PracticeWindowRunning() override { return practiceRunning; }
  void PracticeSetStop() override { Log("practice-stop"); }
  void PracticeContinue() override { Log("practice-continue"); }
  bool ContestPartyOpen() override { return contestParty; }
  bool ControlPanelExists() override { return panel; }
  bool ControlPanelShown() override { return panelShown; }
  Tqe_GrBasic* ControlPanelWindow() override { return panelWindow; }
  Tqe_GrBasic* ControlPanelChatEditor() override { return chatEditor; }
  void SetControlPanelCtrl(bool on) override { Log(std::string("panel-ctrl ") + (on ? "1" : "0")); }
  Tqe_GrBasic* ShortcutSlot(int n) override { return shortcutSlots.count(n) ? shortcutSlots[n] : nullptr; }
  int ShortcutEntry(int n) override { return shortcutEntries.count(n) ? shortcutEntries[n] : 0; }
  void ToggleMiniButton() override { Log("mini-button"); }
  void ToggleShortcutRows() override { Log("shortcut-rows"); }
  int ChatViewCounter() override { return chatView; }
  void SetChatViewCounter(int v) override { chatView = v; }
  void CycleChatView() override { Log("cycle-chat-view"); }
  void ShortcutPage(int move) override { Log("shortcut-page " + N(move)); }
  void ToggleSystemButtons() override { Log("system-buttons"); }
  Tqe_GrBasic* SystemButton(int n) override { return systemButtons.count(n) ? systemButtons[n] : nullptr; }
  void ChatDisplayModeCycle() override { Log("chat-mode"); }
  void ClearChat() override { Log("clear-chat"); }
  void SetTalkTarget(int32_t id) override { Log("talk-target " + N(id)); }
  Tqe_GrBasic* BigMapWindow() override { return bigMap; }
  Tqe_GrBasic* MazeMapWindow() override { return mazeMap; }
  void ResetBigMapPage() override { Log("map-page"); }
  void RefreshContestModeTags(const Tqe_GrBasic*) override { Log("contest-tags"); }
  bool ShipControlShown() override { return shipShown; }
  Tqe_GrBasic* ShipControlWindow() override { return shipWindow; }
  void ShipAimingOff() override { Log("aiming-off"); }
  bool ShipCannonState(uint32_t& boat, uint8_t& cannon, uint8_t& s1, uint8_t& s2) override {
    boat = 0x01020304;
    cannon = 12;
    s1 = 7;
    s2 = 8;
    return true;
  }
  void ShowShipInvitation() override { Log("ship-invitation"); }
  void CreateAmmunitionManager() override { Log("ammunition"); }
  void CommandKind44Action(int16_t a, int16_t b, uint8_t c) override {
    Log("kind44 " + N(a) + " " + N(b) + " " + N(c));
  }
  void ArmCoupleAction() override { Log("arm-couple"); }
  void ArmItemOnPlayer() override { Log("arm-item-on-player"); }
  void NoFireworkNotice() override { Log("no-firework"); }
  void NoItemKind6Notice() override { Log("no-item-6"); }
  int32_t CommandPendingValue() override { return pendingValue; }
  void ClearCommandPendingValue() override { Log("clear-pending-value"); }
  bool SharedListPending() override { return sharedListPending; }
  void ClearSharedListPending() override { Log("clear-list-pending"); }
  void HideItemWindow() override { Log("hide-item-window"); }
  void AskPartnerCursor() override { Log("ask-partner"); }
  bool AssistHotKey(uint16_t key, uint8_t) override {
    Log("assist " + N(key));
    return assistTakes;
  }
  void AssistToggleShow() override { Log("assist-show"); }
  void ReloadTestSettings() override { Log("reload-settings"); }
  void OpenGmWindow() override { Log("gm-window"); }
  bool GmWindowHasTarget() override { return gmTarget; }
  int32_t GmWindowTarget() override { return gmTargetId; }
  void ClearDebugValues() override { Log("clear-debug"); }
  void FlipDebugOverlay() override { Log("debug-overlay"); }
  void ToggleDebugDrawing(int set) override { Log("debug-drawing " + N(set)); }

  // ---- connection, screen, people
  bool OnAlternateServer() override { return alternate; }
  std::string ServerAddress() override { return serverAddress; }
  std::string LastServerTimeText() override { return serverTime; }
  bool serverSaving = false;
  bool ServerSaving() override { return serverSaving; }
  const plat::Surface* FrontSurface() override { return front; }
  std::vector<TManSlot> Men() override { return men; }
  std::vector<TNpcSlot> Npcs() override { return npcs; }
};

}  // namespace testkit
