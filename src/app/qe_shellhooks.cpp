#include "app/qe_shellhooks.h"

#include <algorithm>

#include "features/assist/ZQW_GMForm.h"
#include "features/assist/qe_assistpanel.h"
#include "features/housing/qe_housing.h"
#include "features/housing/hq_scene.h"
#include "features/housing/sov_homescene.h"
#include "features/children/qe_children.h"
#include "features/contest/qe_warmode_hud.h"
#include "features/contest/qe_tablebattle.h"
#include "features/companions/qe_companions.h"
#include "features/companions/qe_pet.h"
#include "foundation/qe_itemdb.h"
#include "features/transport/qe_transport.h"
#include "features/lottery/qe_lanterns.h"
#include "features/sea/Vor_AmmuManager.h"
#include "features/sea/Vor_BoatMenuTemp.h"
#include "features/sea/Vor_BuildStock.h"
#include "features/sea/Vor_CtrlBoat.h"
#include "features/sea/Vor_InvitMan.h"
#include "features/sea/qe_sea.h"
#include "features/martial_create/qe_martial_create.h"
#include "features/martial_study/qe_martial_study.h"
#include "app/qe_stage_core.h"
#include "martial/qe_manleap.h"

#include "windows/account/qe_form4.h"
#include "windows/hud/qe_hud.h"
#include "windows/hud/qe_hudlinks.h"

#include "windows/charwin/qe_itemform.h"
#include "role/qe_role.h"
#include "role/qe_role_inputhooks.h"
#include "role/qe_ctrl_pages.h"
#include "stage/qe_scene.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Input.h"
#include "fight/RV_Main.h"
#include "fight/RV_Panel.h"
#include "app/qe_game.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "core/qe_testsettings.h"
#include "ui/SOV_Menu.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "stage/qe_scene_hosting.h"
#include "world/qe_worldobjects.h"
#include "world/qe_npcmanager.h"
#include "map/Dorn_EventPack.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_memo.h"
#include "ui/qe_vormemo.h"
#include "ui/qe_dialogs.h"
#include "features/life/Dorn_ComChooseForm.h"
#include "features/life/Vor_ItemNpc.h"
#include "features/life/qe_workzone.h"
#include "map/qe_ground.h"
#include "features/life/Mef_GoldStove.h"
#include "net/qe_comm.h"
#include "windows/chat/qe_chathooks.h"

namespace {

// The own character's answers come from the role's input hooks.
class ShellInputHooks : public RoleInputHooks {
 public:
  bool StageExists() override { return qe_StageCtrl != nullptr; }
  bool StageClosing() override { return Form1 && (Form1->Quitting || Form1->Closed); }
  int Stage() override { return qe_StageCtrl ? qe_StageCtrl->Stage : -1; }
  // The war battle: Esc leaves the HUD's learning mode.
  int FightWarKind() override { return ActiveFight ? ActiveFight->FightKind : 0; }
  void WarWindowEsc() override {
    if (qe_WarHud) qe_WarHud->CancelLearnMode();
  }
  void LeaveStage() override {
    if (qe_StageCtrl) qe_StageCtrl->LeaveStage();
  }
  void SetQuitFlag() override {
    if (qe_StageCtrl) qe_StageCtrl->ClosedWithAltF4 = true;
  }
  // The cannon cursor's shot: the projectile manager is made on first use.
  void CreateAmmunitionManager() override { EnsureAmmuManager(); }
  // ---- the work zones of the life feature: the ground's work object and highlight, the own work's stop
  int GroundWorkKind() override { return WorkZoneKindUnderMouse(); }
  void ClearGroundWorkFlag() override { SetWorkHighlight(false); }
  void SetGatheringFlag() override { SetWorkHighlight(true); }
  // Cursor 64's cancel: the ground's two child-work picking flags.
  void ClearPickingFlags() override {
    if (qe_DornDraw) qe_DornDraw->ChildWorkFlag1 = qe_DornDraw->ChildWorkFlag2 = 0;
  }
  void StopWork() override { StopOwnWork(); }
  // ---- the second crafting chooser's automatic compose: the work animation's end composes the next one
  bool ComposeChooserOpen() override { return ::ComposeChooserOpen(); }
  void ComposeChooserClearRunning() override { ::ComposeChooserClearRunning(); }
  void FinishCompose() override { ::FinishCompose(); }
  // ---- the alchemy furnace: a click in its working cursor interrupts the composing
  bool GoldStoveOpen() override { return qe_GoldStoveForm != nullptr; }
  void GoldStoveClearRunning() override { InterruptGoldStove(); }
  // ---- the practice window of the martial-study feature
  bool PracticeWindowOpen() override { return martial_study::PracticeWindowOpen(); }
  bool PracticeWindowRunning() override { return martial_study::PracticeWindowRunning(); }
  void PracticeSetStop() override { martial_study::PracticeSetStop(); }
  void PracticeContinue() override { martial_study::PracticeContinue(); }
  // ---- the house lots of a town area: a left click on a lot is the housing feature's (no walk)
  bool HomeHandlerClick(int button, int x, int y) override {
    if (button != 0 || !qe_SceneCtrl || !qe_MapCtrl) return false;
    return HomeHandlerClickAt(qe_SceneCtrl->MapId, x + qe_MapCtrl->OriginX, y + qe_MapCtrl->OriginY);
  }
  uint32_t WidgetRoles(const Tqe_GrBasic* widget) override {
    if (!widget) return 0;
    uint32_t roles = 0;
    if (widget == qe_NoteForm) roles |= kRoleChatWindow;
    if (widget == qe_SovShowMap) roles |= kRoleMazeMap;
    if (widget == qe_DornMapForm) roles |= kRoleBigMap;
    if (dynamic_cast<const TDorn_Memo*>(widget) || dynamic_cast<const TVor_Memo*>(widget) ||
        dynamic_cast<const TForm4Memo*>(widget))
      roles |= kRoleMemo;
    // The control panel's editors (the chat line) and buttons, and the whisper-target prompt's buttons. The
    // ferry passenger panel stands in for the hidden control panel and drives its chat: its parts count as its.
    auto inside = [widget](const Tqe_GrBasic* form) {
      if (!form || widget == form) return false;
      for (const Tqe_GrBasic* w = widget->Parent; w; w = w->Parent)
        if (w == form) return true;
      return false;
    };
    if (inside(qe_ControlForm) || inside(qe_BoatMenuTemp)) {
      if (dynamic_cast<const Tqe_Editor*>(widget)) roles |= kRoleControlPanelEditor;
      if (dynamic_cast<const Tqe_Button*>(widget)) roles |= kRoleControlPanelButton;
    }
    // The chat lines: the control panel's, the war HUD's and the sea panels' own.
    if ((qe_ControlForm && widget == qe_ControlForm->ChatEditor) || (qe_WarHud && widget == qe_WarHud->ChatEditor) ||
        (qe_CtrlBoat && widget == qe_CtrlBoat->Chat.Line) || (qe_BoatMenuTemp && widget == qe_BoatMenuTemp->Chat.Line) ||
        (qe_BuildStock && widget == qe_BuildStock->Chat.Line))
      roles |= kRoleChatLine;
    if (inside(qe_SelectTalkerForm) && dynamic_cast<const Tqe_Button*>(widget)) roles |= kRoleSelectTalkerButton;
    if (martial_study::IsPracticeWindowPart(widget)) roles |= kRolePracticePart;
    if (IsTableBattlePartyPart(widget)) roles |= kRoleContestPartyPart;
    return roles;
  }
  // Alt+Space: the chat window's display mode 1, 2, 3, 1 ... (framed in mode 2).
  void ChatDisplayModeCycle() override {
    if (qe_NoteForm) qe_NoteForm->CycleMode(false);
  }
  void ClearChat() override {
    if (qe_NoteForm) qe_NoteForm->ClearChat();
  }
  Tqe_GrBasic* MazeMapWindow() override { return qe_SovShowMap; }
  Tqe_GrBasic* BigMapWindow() override { return qe_DornMapForm; }
  void ResetBigMapPage() override {
    if (qe_DornMapForm) qe_DornMapForm->MemberCount = 0;
  }
  // ---- the game masters' prompts and the scene's hosted games (scene kinds 3 and 4)
  void SceneJump(const std::string& answer) override { SceneJumpAnswer(answer); }
  void EventPackNumber(int number) override { EventNumberAnswer(number); }
  bool ToolActive(TSceneTool tool) override {
    const int kind = qe_SceneCtrl ? qe_SceneCtrl->SceneKind : -1;
    return (tool == TSceneTool::MiniGame && kind == 3) || (tool == TSceneTool::Mode4 && kind == 4) ||
           (tool == TSceneTool::DecorationEditor && (DecorToolActive() || HqToolActive())) ||
           (tool == TSceneTool::LightBuilder && martial_create::LightBuilderActive()) ||
           (tool == TSceneTool::KFDemo && martial_create::DemoActive()) ||
           ((tool == TSceneTool::ShipBuilder || tool == TSceneTool::BuildStock) && SeaShipyardActive()) ||
           ((tool == TSceneTool::SeaZoneEditor || tool == TSceneTool::SeaBuild) && SeaZoneActive());
  }
  // ---- the home decoration editor (scene kind 9)
  void ToolPlace(TSceneTool tool, int x, int y) override {
    if (tool == TSceneTool::DecorationEditor && HqToolActive()) HqToolPress();
    else if (tool == TSceneTool::DecorationEditor) DecorToolPress(x, y);
    else if (tool == TSceneTool::SeaZoneEditor) SeaZoneMapClick(x, y);
  }
  void ToolDragReset(TSceneTool tool) override {
    if (tool == TSceneTool::DecorationEditor && HqToolActive()) HqToolRelease();
    else if (tool == TSceneTool::DecorationEditor) DecorToolRelease();
    else if (tool == TSceneTool::SeaZoneEditor) SeaZoneMouseUp();
  }
  void ToolRightClick(TSceneTool tool, int, int) override {
    if (tool == TSceneTool::DecorationEditor && HqToolActive()) HqToolRotate();
    else if (tool == TSceneTool::DecorationEditor) DecorToolRotate();
  }
  void ToolMove(TSceneTool tool, int direction) override {
    if (tool == TSceneTool::DecorationEditor && HqToolActive()) HqScrollView(direction);
    else if (tool == TSceneTool::DecorationEditor) DecorScrollView(direction);
    else if (tool == TSceneTool::BuildStock) SeaShipyardArrow(direction);
    else if (tool == TSceneTool::SeaZoneEditor) SeaZoneArrow(direction);
  }
  void ToolMouseDown(TSceneTool tool, int button, uint8_t shift, int x, int y) override {
    if (tool == TSceneTool::MiniGame) MiniGameMouseDown(button, shift, x, y);
    else if (tool == TSceneTool::Mode4) Mode4MouseDown(button, shift, x, y);
    else if (tool == TSceneTool::LightBuilder) martial_create::LightBuilderMouseDown(button, x, y);
    else if (tool == TSceneTool::KFDemo) martial_create::DemoMouseDown(button, x, y);
    else if (tool == TSceneTool::ShipBuilder && button == 0) SeaShipyardMouse(0, x, y);
    else if (tool == TSceneTool::SeaBuild && button == 1) SeaZoneRightClick();
  }
  void ToolMouseUp(TSceneTool tool, int button, uint8_t shift, int x, int y) override {
    if (tool == TSceneTool::MiniGame) MiniGameMouseUp(button, shift, x, y);
    else if (tool == TSceneTool::Mode4) Mode4MouseUp(button, shift, x, y);
    else if (tool == TSceneTool::LightBuilder) martial_create::LightBuilderMouseUp(button, x, y);
    else if (tool == TSceneTool::ShipBuilder && button == 0) SeaShipyardMouse(1, x, y);
  }
  void ToolMouseMove(TSceneTool tool, uint8_t shift, int x, int y) override {
    if (tool == TSceneTool::MiniGame) MiniGameMouseMove(shift, x, y);
    else if (tool == TSceneTool::Mode4) Mode4MouseMove(shift, x, y);
    else if (tool == TSceneTool::LightBuilder) martial_create::LightBuilderMouseMove(x, y);
    else if (tool == TSceneTool::ShipBuilder) SeaShipyardMouse(2, x, y);
    else if (tool == TSceneTool::SeaZoneEditor) SeaZoneMouseMove(x, y);
    else if (tool == TSceneTool::HqDrawing) HqMouseMove(x, y);
  }
  void ToolKeyDown(TSceneTool tool, uint16_t& key, uint8_t shift) override {
    if (tool == TSceneTool::MiniGame) MiniGameKeyDown(key, shift);
  }
  void ToolKeyUp(TSceneTool tool, uint16_t& key, uint8_t shift) override {
    if (tool == TSceneTool::MiniGame) MiniGameKeyUp(key, shift);
  }
  // ---- the self-created arts: the partner cursor's right click asks again; the invitation's wait
  void AskPartnerCursor() override { martial_create::AskPartnerAgain(); }
  bool WaitingAnswer() override { return martial_create::State().WaitingAnswer; }
  // ---- the control panel and the system buttons
  bool ControlPanelShown() override { return qe_ControlForm && qe_ControlForm->Visible; }
  Tqe_GrBasic* ControlPanelWindow() override { return qe_ControlForm; }
  // The shortcut bar: 1..8 the command tags (F1..F8), 9..16 the item slots (Alt+1..Alt+8).
  Tqe_GrBasic* ShortcutSlot(int n) override {
    if (!qe_ControlForm) return nullptr;
    if (n >= 1 && n <= 8) return qe_ControlForm->Tags[static_cast<size_t>(n - 1)];
    if (n >= 9 && n <= 16) return qe_ControlForm->Slots[static_cast<size_t>(n - 9)];
    return nullptr;
  }
  // The command bar's second steps armed by the cursor (couple pose, item offered to a man, fireworks).
  void ArmCoupleAction() override {
    if (qe_Cursor && qe_CommandForm)
      qe_Cursor->SetClickCallback([form = qe_CommandForm](int, int) {
        if (qe_CommandForm == form) form->StartCoupleActionCallback(Tqe_CommandForm::Hovered());
      });
  }
  void ArmItemOnPlayer() override {
    if (qe_Cursor && qe_CommandForm)
      qe_Cursor->SetClickCallback([form = qe_CommandForm](int, int) {
        if (qe_CommandForm == form) form->AskItemUseOnManCallback(Tqe_CommandForm::Hovered());
      });
  }
  void CommandKind44Action(int16_t a, int16_t b, uint8_t c) override {
    if (qe_CommandForm) qe_CommandForm->LaunchFireworkItem(static_cast<uint16_t>(a), static_cast<uint16_t>(b), c);
  }
  int32_t CommandPendingValue() override { return qe_CommandForm ? qe_CommandForm->PendingValue : 0; }
  void ClearCommandPendingValue() override {
    if (qe_CommandForm) qe_CommandForm->PendingValue = 0;
  }
  int ShortcutEntry(int n) override {
    if (!qe_ControlForm || n < 1 || n > 8 || !qe_ControlForm->Tags[static_cast<size_t>(n - 1)]) return 0;
    return qe_ControlForm->Tags[static_cast<size_t>(n - 1)]->commandId;
  }
  void SetControlPanelCtrl(bool on) override {
    if (qe_ControlForm) qe_ControlForm->ctrlHeld = on ? 1 : 0;
  }
  void ToggleMiniButton() override {
    if (qe_ControlForm) qe_ControlForm->ToggleMiniButton();
  }
  void ToggleShortcutRows() override {
    if (qe_ControlForm) qe_ControlForm->ToggleShortcutRows();
  }
  void CycleChatView() override {
    if (qe_ControlForm) qe_ControlForm->CycleChatView();
  }
  // The counter is the panel's chat view mode: Esc from mode 1 skips mode 2, so that two presses bring
  // the panel back as it was (the clock with the second message pane).
  int ChatViewCounter() override { return qe_ControlForm ? qe_ControlForm->chatViewMode : 0; }
  void SetChatViewCounter(int value) override {
    if (qe_ControlForm) qe_ControlForm->chatViewMode = static_cast<uint8_t>(value);
  }
  void ToggleSystemButtons() override {
    for (Tqe_SysButton* b : qe_SysButtons)
      if (b) b->ToggleShown();
  }
  Tqe_GrBasic* SystemButton(int n) override { return n >= 1 && n <= 5 ? qe_SysButtons[static_cast<size_t>(n - 1)] : nullptr; }
  // The own character: its presence, stun and inner power, the fast-walk values and the shortcut slots.
  int StunValue() override { return qe_Role ? qe_Role->status[9] : 0; }
  int InnerPower() override { return qe_Role ? qe_Role->innerPower : 0; }
  uint16_t FastWalkValue(int which) override {
    if (!qe_Role) return 0;
    return which == 0 ? qe_Role->FastWalk1 : qe_Role->FastWalk2;
  }
  bool ShortcutLinked(int slot) override {
    return qe_Role && slot >= 0 && slot < Tqe_Role::kShortcutSlots && qe_Role->shortcutSlots[static_cast<size_t>(slot)].linked;
  }
  bool ShortcutOnCurrentPage(int slot) override {
    return qe_Role && qe_GameSet && slot >= 0 && slot < Tqe_Role::kShortcutSlots &&
           qe_Role->shortcutSlots[static_cast<size_t>(slot)].page == qe_GameSet->ItemShortcutPage;
  }
  void RelinkShortcut(int slot) override {
    if (qe_Role && (slot == 255 || (slot >= 0 && slot < Tqe_Role::kShortcutSlots))) qe_Role->RelinkShortcut(slot);
  }
  void RemoveShortcut(int slot) override {
    if (qe_Role) qe_Role->RemoveShortcut(slot);
  }
  // Cursor commands 70 and 71: the held item used on another man, then the first free entry of it leaves
  // the bag.
  void UseItemOn(const void* man, int kind, int itemCode) override {
    const Tqe_Man* m = FindMan(man);
    if (!m || itemCode <= 0 || itemCode > 0xFFFF) return;
    SendItemOnManRequest(*m, static_cast<uint8_t>(kind), ItemRecordOfCode(static_cast<uint16_t>(itemCode)).FullDurability);
  }
  void RemoveBagItem(int itemCode) override {
    if (!qe_Role || itemCode <= 0 || itemCode > 0xFFFF) return;
    const auto code = static_cast<uint16_t>(itemCode);
    const int list = Tqe_Role::ListOfItem(code);
    if (list < 1 || list > 4) return;
    for (int i = 0; i < std::min(qe_Role->listLength[static_cast<size_t>(list - 1)], Tqe_Role::kListSize); ++i)
      if (const Tqe_BagEntry& e = qe_Role->Entry(list, i); e.Code() == code && e.State() == 0) {
        qe_Role->RemoveBagItem(code, e.amount, 0, e.durability);
        return;
      }
  }
  void HideItemWindow() override {
    if (qe_ItemForm && qe_MenuHandler) qe_MenuHandler->SetWindowVisible(qe_ItemForm, false);
  }
  // The server's saving announcements hold clicks on the world; the game master's reload key reads the
  // test settings again; the screenshot record carries the server's last time text.
  bool ServerSaving() override { return qe_StageCtrl && qe_StageCtrl->ServerSaving != 0; }
  void ReloadTestSettings() override { LoadTestSettings(); }
  // The main window's game-master switches: F9 clears the monitor flag before the GM window opens; F9 of the
  // other test accounts flips the debug overlay.
  // The assist panel (F12, the command bar) and the game master's command window (F9, Alt+T).
  void AssistToggleShow() override { ::AssistToggleShow(true); }
  // Every key meets the panel's fight hot keys first.
  bool AssistHotKey(uint16_t key, uint8_t shift) override { return ::AssistHotKey(key, shift); }
  void OpenGmWindow() override { ::OpenGmWindow(); }
  bool GmWindowHasTarget() override { return ::GmWindowHasTarget(); }
  int32_t GmWindowTarget() override { return ::GmWindowTarget(); }
  void ClearDebugValues() override {
    if (!Form1) return;
    Form1->GmTimerOn = 0;
    Form1->DebugDrawing = {};
  }
  void ToggleDebugDrawing(int set) override {
    if (Form1 && (set == 0 || set == 1)) Form1->DebugDrawing[static_cast<size_t>(set)] ^= 1;
  }
  void FlipDebugOverlay() override {
    if (Form1) Form1->DebugOverlay = Form1->DebugOverlay ? 0 : 1;
  }
  std::string LastServerTimeText() override { return qe_StageCtrl ? qe_StageCtrl->ServerTimeText : std::string(); }

  // ---- the scene's busy flags, the timed action, its effect queue and the map scroll
  bool MapBusy() override {
    return (qe_SceneCtrl && (qe_SceneCtrl->ChangingMap || qe_SceneCtrl->Loading || qe_SceneCtrl->EventRunning)) ||
           (qe_EventPack && qe_EventPack->Busy());
  }
  bool MapChangingOrLoading() override { return qe_SceneCtrl && (qe_SceneCtrl->ChangingMap || qe_SceneCtrl->Loading); }
  bool TimedActionFlag() override { return qe_SceneCtrl && qe_SceneCtrl->TimedAction; }
  void SetTimedActionFlag(bool on) override {
    if (qe_SceneCtrl) qe_SceneCtrl->TimedAction = on;
  }
  void SetTimedActionStart(uint32_t now) override {
    if (qe_SceneCtrl) qe_SceneCtrl->TimedActionStart = now;
  }
  void PopSceneEffect() override {
    if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
  }
  int SceneOffsetX() override { return qe_SceneCtrl ? qe_SceneCtrl->OffsetX : 0; }
  int SceneOffsetY() override { return qe_SceneCtrl ? qe_SceneCtrl->OffsetY : 0; }
  // Game-set option 77 ("点人密频") makes a click on another player choose him as the talk target.
  bool ClickChoosesTalkTarget() override { return qe_GameSet && qe_GameSet->Options[kOptClickTalkTarget] != 0; }
  // Game-set option 89 lets the arrow keys scroll the map; the map control keeps the direction.
  bool ArrowKeysScrollMap() override { return qe_GameSet && qe_GameSet->Options[kOptArrowScroll] != 0; }
  void SetMapScroll(int direction) override {
    if (qe_MapCtrl) qe_MapCtrl->ScrollKey = direction;
  }
  // The picture last shown on the screen (the screenshot key saves it).
  const plat::Surface* FrontSurface() override {
    return Form1 && Form1->Display() ? &Form1->Display()->LastFrame() : nullptr;
  }
  // ---- the control panel's chat line and the private-talk target: the ship control window and the team-war
  //      window take it first while they are up
  bool ControlPanelExists() override { return qe_ControlForm != nullptr; }
  Tqe_GrBasic* ControlPanelChatEditor() override {
    return qe_ControlForm ? qe_ControlForm->ChatEditor : nullptr;
  }
  void SetTalkTarget(int32_t playerId) override {
    if (ChatHooks().shipTalkTarget && ChatHooks().shipTalkTarget(playerId)) return;
    if (ChatHooks().warTalkTarget && ChatHooks().warTalkTarget(playerId)) return;
    if (qe_ControlForm) qe_ControlForm->SetTalkTarget(playerId);
  }
  // ---- the connection, the shared timed question and the own man's mount
  bool OnAlternateServer() override { return OnCrossServer(); }
  bool ContestPartyOpen() override { return TableBattlePartyOpen(); }
  std::string ServerAddress() override { return qe_Commute ? qe_Commute->GetRemoteAddress() : std::string(); }
  bool TimedDialogShown() override { return qe_VorOKCancelForm && qe_VorOKCancelForm->Visible; }
  bool Riding() override { return Own() && Own()->Riding != 0; }
  // Ctrl with the page keys: the item pages of the shortcut bar (first, last, previous, next) and the rows of
  // command tags (previous, next).
  void ShortcutPage(int move) override {
    switch (move) {
      case 0: HomeShortcutPage(); break;
      case 1: EndShortcutPage(); break;
      case 2: PrevShortcutPage(); break;
      case 3: NextShortcutPage(); break;
      case 4:
        if (qe_ControlForm) qe_ControlForm->PrevTagPage();
        break;
      case 5:
        if (qe_ControlForm) qe_ControlForm->NextTagPage();
        break;
      default: break;
    }
  }
  // ---- the men of the map under the mouse
  bool IsOwnMan(const void* man) override { return man && qe_Mans && man == qe_Mans->MyRole; }
  int32_t ManId(const void* man) override {
    const Tqe_Man* m = FindMan(man);
    return m ? m->Id : 0;
  }

  // ---- the scene, the camera and the own man of the world model
  bool SceneExists() override { return qe_SceneCtrl != nullptr; }
  int SceneKind() override { return qe_SceneCtrl ? qe_SceneCtrl->SceneKind : -1; }
  int SceneMap() override { return qe_SceneCtrl ? qe_SceneCtrl->MapId : 0; }
  int CameraX() override { return qe_MapCtrl ? qe_MapCtrl->OriginX : 0; }
  int CameraY() override { return qe_MapCtrl ? qe_MapCtrl->OriginY : 0; }
  int ViewLeft() override { return CameraX(); }
  int ViewTop() override { return CameraY(); }
  bool RoleExists() override { return qe_Role != nullptr; }
  int32_t OwnId() override { return qe_Mans ? qe_Mans->OwnId() : 0; }
  std::string OwnName() override { return Own() ? Own()->GetName() : std::string(); }
  int OwnX() override { return Own() ? Own()->GetX() : 0; }
  int OwnY() override { return Own() ? Own()->GetY() : 0; }
  int OwnMap() override { return Own() ? Own()->NowMap : 0; }
  int OwnBodyKind() override { return Own() ? Own()->GetBodyKind() : 0; }
  void StopWalking() override {
    if (Own()) Own()->StopWalking();
  }
  bool RunFlag() override { return qe_Mans && qe_Mans->RunFlag; }
  // Aboard the own boat on the sea map a click on a boat figure goes to that boat, any other ground click
  // steers the own boat.
  bool OnShip() override { return SeaSteering(); }
  void SteerBoat(int x, int y) override { SeaSteerTo(x, y); }
  bool ClickBoat(int x, int y) override { return SeaClickBoatAt(x, y); }
  // The ship panel takes the keys while shown; the cannon click reads and ends its aim.
  bool ShipControlShown() override { return qe_CtrlBoat && qe_CtrlBoat->Visible; }
  Tqe_GrBasic* ShipControlWindow() override { return qe_CtrlBoat; }
  void ShipAimingOff() override {
    if (qe_CtrlBoat) qe_CtrlBoat->Loading = 0;
  }
  // A right click while picking a player to invite brings the invitation window back.
  void ShowShipInvitation() override {
    if (!qe_InvitManGetOnShip || !qe_MenuHandler) return;
    qe_MenuHandler->SetWindowVisible(qe_InvitManGetOnShip, true);
    qe_MenuHandler->SetModal(true, qe_InvitManGetOnShip);
  }
  bool ShipCannonState(uint32_t& boat, uint8_t& cannon, uint8_t& angle, uint8_t& kind) override {
    if (!qe_CtrlBoat) return false;
    boat = static_cast<uint32_t>(qe_CtrlBoat->CaptainId());
    cannon = qe_CtrlBoat->OwnGunDuty;
    angle = qe_CtrlBoat->AimAngle;
    kind = qe_CtrlBoat->ShotKind;
    return true;
  }
  void SetRunFlag() override {
    if (qe_Mans) qe_Mans->RunFlag = true;
  }
  void Walk(int sceneKind, int x, int y, bool /*run*/) override {
    if (!qe_Mans) return;
    switch (sceneKind) {
      case 0:
        // While leap mode is on the ground click asks for the leap instead of walking.
        if (qe_Mans->LeapArmed) LeapTo(*qe_Mans, x, y);
        else qe_Mans->WalkOnTileMap(x, y);
        break;
      case 1: qe_Mans->WalkOnSceneMap(x, y); break;
      case 6:
      case 8: qe_Mans->WalkOnDiamondGrid(x, y); break;
      default: break;
    }
  }
  std::vector<TManSlot> Men() override {
    std::vector<TManSlot> men;
    if (!qe_Mans) return men;
    for (int32_t i = 0; i < qe_Mans->UsedCount; ++i)
      if (const Tqe_Man* m = qe_Mans->GetMan(i))
        men.push_back({m->Id, m->NowMap, m->GetX(), m->GetY(), (m->StatusByte1 & 0x3F) == 10 || m->HideFigure != 0,
                       m->GetName()});
    return men;
  }


  // ---- the fight
  bool FightRunning() override { return ActiveFight != nullptr; }
  bool FightDecided() override { return ActiveFight && ActiveFight->EndCode != 0 && ActiveFight->FightKind != 14; }
  // The fight screen's keys and mouse.
  void FightMouse(int event, int x, int y, int button) override { FightInputMouse(event, x, y, button); }
  // A key that the fight screen used comes back as 0.
  void FightKeyDown(uint16_t& key, int flag) override {
    if (FightInputKeyDown(key, flag)) key = 0;
  }
  void FightKeyUp(uint16_t& key, uint8_t) override { FightInputKeyUp(key); }
  void FightHotKey(uint16_t key) override { SelectWugonHotKey(key); }
  void SelectFightSkillHotKey(uint16_t key, int mode) override { ::SelectFightSkillHotKey(key, mode); }
  // The fight screen keeps the last start record's kind and number after the fight is left: without a running
  // fight there is none to report.
  int FightKind() override { return RV && ActiveFight ? RV->FightKind : 0; }
  int32_t FightNumber() override { return RV && ActiveFight ? RV->FightNumber : 0; }
  // The fight's own panel set: the input holder passes every event on to the talk panel.
  void FightHandleMouse(int event, int x, int y, int button) override {
    if (!RV_Handle) return;
    if (event == 0) RV_Handle->MouseDown(x, y, static_cast<uint8_t>(button));
    else if (event == 1) RV_Handle->MouseUp(x, y, static_cast<uint8_t>(button));
    else if (event == 2) RV_Handle->MouseMove(x, y);
  }
  void FightHandleKeyDown(uint16_t& key, uint8_t) override {
    if (RV_Handle) RV_Handle->KeyDown(key);
  }
  bool FightMenuModal() override { return RV_Menu && RV_Menu->InputCaptured; }
  std::vector<TCombatantEntry> MergedCombatants() override {
    std::vector<TCombatantEntry> out;
    if (!ActiveFight) return out;
    for (int i = 0; i < ActiveFight->ScanCount; ++i) {
      const Human& h = ActiveFight->MergedCombatants[i];
      TCombatantEntry e;
      e.inUse = h.InUse != 0;
      e.leftOut = h.Down != 0 || h.Hidden != 0;
      e.id = h.Id;
      e.column = h.CellX;
      e.row = h.CellY;
      e.name = h.Name.Str();
      out.push_back(std::move(e));
    }
    return out;
  }
  // ---- the objects under the mouse: the NPCs of the map (the click runs DoSelect), then the ground items,
  //      remains, escort figures and mounts
  THoverKind HoverKind(const void* object) override {
    if (ItemNpcOf(object)) return THoverKind::ItemNpc;
    if (IsChildFigure(object)) return THoverKind::ChildMan;
    if (IsCartObject(object)) return THoverKind::Cart;
    if (IsGuessLightObject(object)) return THoverKind::GuessLight;
    if (IsSeaZoneEquObject(object)) return THoverKind::SeaZoneEqu;
    if (HomePickIndex(object) >= 0) return THoverKind::HomeNpcModule;
    if (HqPickKind(object) >= 0) return THoverKind::WorkNpcModule;
    return FindNpc(object) ? THoverKind::Npc : WorldObjectKind(object);
  }
  void WorldAction(const void* object, THoverKind kind, TWorldAction action, int, int x, int y) override {
    if (kind == THoverKind::ItemNpc) {
      ItemNpcAction(object, action, x, y);
      return;
    }
    if (kind == THoverKind::ChildMan) return ChildFigureAction(object, action);
    if (kind == THoverKind::Cart) {
      if (action == TWorldAction::Click) CartObjectClicked(object);
      return;
    }
    if (kind == THoverKind::GuessLight) {
      if (action == TWorldAction::Click) GuessLightClicked(object);
      return;
    }
    if (kind == THoverKind::SeaZoneEqu) {
      if (action == TWorldAction::Click) SeaZoneEquClicked(object);
      return;
    }
    if (kind == THoverKind::WorkNpcModule) {
      if (action == TWorldAction::Click) HqObjectClicked(object);
      return;
    }
    if (kind == THoverKind::HomeNpcModule) {
      if (action == TWorldAction::Click) HomePickClick(object);
      else if (action == TWorldAction::RightClick) HomePickRightClick(object);
      return;
    }
    if (kind == THoverKind::Pet) {
      if (action == TWorldAction::Click) PetClicked(object);
      return;
    }
    if (kind == THoverKind::Npc) {
      if (action == TWorldAction::DoSelect)
        if (Tqe_NPC* n = FindNpc(object)) n->DoSelect();
      return;
    }
    WorldObjectAction(object, kind, action);
  }
  void WorldDblClick(const void* object) override { WorldObjectDblClick(object); }
  bool CartClickAllowed(const void* cart) override { return IsCartObject(cart); }
  bool RidingCart() override { return OwnRidesCart(); }
  // The NPCs in view
  int NpcCode(const void* npc) override {
    const Tqe_NPC* n = FindNpc(npc);
    return n ? n->Code : 0;
  }
  std::vector<TNpcSlot> Npcs() override {
    std::vector<TNpcSlot> list;
    if (!qe_NPCManager) return list;
    for (int32_t i = 0; i < qe_NPCManager->UsedCount; ++i)
      if (const Tqe_NPC* n = qe_NPCManager->GetNpc(i)) list.push_back({n->Shown != 0, n->X, n->Y, n->Number, n->Name});
    return list;
  }

 private:
  static constexpr int kOptArrowScroll = 89;
  static constexpr int kOptClickTalkTarget = 77;
  static const Tqe_Man* FindMan(const void* object) {
    if (!object || !qe_Mans) return nullptr;
    for (int32_t i = 0; i < qe_Mans->UsedCount; ++i)
      if (qe_Mans->GetMan(i) == object) return qe_Mans->GetMan(i);
    return nullptr;
  }
  static Tqe_NPC* FindNpc(const void* object) {
    if (!object || !qe_NPCManager) return nullptr;
    for (int32_t i = 0; i < qe_NPCManager->UsedCount; ++i)
      if (qe_NPCManager->GetNpc(i) == object) return qe_NPCManager->GetNpc(i);
    return nullptr;
  }
  static Tqe_Man* Own() { return qe_Mans ? qe_Mans->MyRole : nullptr; }
};

ShellInputHooks g_hooks;
// The main-screen windows' answers to the role, the fight and the scene controller.
Tqe_HudRoleLink g_hudRole;
Tqe_HudFightLink g_hudFight;
Tqe_HudSceneLink g_hudScene;

}  // namespace

void InstallShellInputHooks(bool on) {
  SetInputHooks(on ? &g_hooks : nullptr);
  InstallShellNpcHooks(on);  // the NPCs' hooks (qe_shellhooks_npc.cpp)
  InstallShellSceneHooks(on);  // the scene's hooks (qe_shellhooks_scene.cpp)
  qe_RoleHudLink = on ? &g_hudRole : nullptr;
  qe_RVHudLink = on ? &g_hudFight : nullptr;
  qe_SceneHudLink = on ? &g_hudScene : nullptr;
}
