// What the cursor, the input router, the keyboard commands and the screenshot key reach of the subsystems
// above the toolkit: the stage and scene controllers with the scene's own input modes, the fight screen, the
// objects of the map, the own figure and the role, the control panel and chat window, and the feature
// windows that take part in routing. The toolkit may not include those subsystems, so the shell installs an
// implementation at start-up (SetInputHooks) and tests install fakes. While none is installed every answer
// is the one for a missing object: no stage controller, no scene, no fight, no role, no window, nothing
// under the mouse, and every action does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

class Tqe_GrBasic;

// The kind of a world object that the map wrote as the hover target while it drew.
enum class THoverKind : uint8_t {
  None,           // not a world object the router knows (the ground, or a widget)
  GroundItem,     // Tqe_GroundItem
  Body,           // Tqe_Body
  Npc,            // Tqe_NPC
  Car,            // Tqe_Car
  Pet,            // Tzu_Pet
  Horse,          // Tqe_Horse
  Man,            // Tqe_Man (the own figure or another player)
  WorkNpcModule,  // TDorn_NPCModule
  HomeNpcModule,  // TSOV_NPCModule
  Cart,           // TVor_Cart
  GuessLight,     // TVor_GuessLight
  WishLight,      // Tmef_WishLight
  Boat,           // TVor_Boat
  ItemNpc,        // TVor_ItemNpc
  SeaZoneEqu,     // Tmef_SeaZoneEqu
  ChildMan,       // TVor_ChildMan
};

// What the router asks a world object to do.
enum class TWorldAction : uint8_t {
  Click,        // (button, x, y)
  RightClick,   // (x, y)
  Drop,         // a carried ground item or body is dropped at (x, y)
  DoSelect,     // an NPC is chosen (Tqe_NPC.DoSelect)
  ClickInRange  // an item NPC clicked after the cursor's range test
};

// Roles of widgets of the subsystems above, a bit set (WidgetRoles).
enum TWidgetRole : uint32_t {
  kRoleControlPanelButton = 1u << 0,  // a button of the control panel
  kRoleSelectTalkerButton = 1u << 1,  // a button of the whisper-target prompt
  kRoleChatWindow = 1u << 2,          // the chat window (Tqe_NoteForm)
  kRolePracticePart = 1u << 3,        // the practice window or one of its four buttons
  kRoleContestPartyPart = 1u << 4,    // the contest party window or one of its three buttons
  kRoleChatButton = 1u << 5,          // the control panel's chat button
  kRoleBigMap = 1u << 6,              // TDorn_MapForm
  kRoleSmallMap = 1u << 7,            // TBix_MapForm
  kRoleMazeMap = 1u << 8,             // Tsov_ShowMap
  kRoleControlPanelEditor = 1u << 9,  // an editor that belongs to the control panel
  kRoleMemo = 1u << 10,               // TDorn_Memo, TVor_Memo, Tzu_GeneralMemo
  kRoleImage = 1u << 11,              // an item, equipment or shortcut image (the cursor's cancel drops it)
  kRoleTagOrCommandButton = 1u << 12, // a tag button or a command button (right release on cancel)
  kRoleChatLine = 1u << 13,           // a chat line: the control panel's, the war HUD's, a sea panel's
};

// The kinds of the open pop-up that the router treats apart.
enum class TPopupKind : uint8_t {
  Other,
  DropDown,    // the drop-down list of the name input dialog or of the work allotment window
  SelectForm,  // TB_SelectForm (also recognised by its class)
  RankPop,     // Tsov_RankPop
};

// The scene's own input modes and editors.
enum class TSceneTool : uint8_t {
  MiniGame,          // scene kind 3, the scene controller's mini-game input
  Mode4,             // scene kind 4, the scene controller's own drawing mode
  KFDemo,            // scene kind 10, the martial-art demonstration window (TSOV_KFDemo)
  ShipBuilder,       // scene kind 5, TVor_BuildShip
  BuildStock,        // scene kind 5, TVor_BuildStock (arrow keys)
  LightBuilder,      // scene kind 11, TVor_BuildLight
  SeaZoneEditor,     // scene kind 12, TMVB_SeaZoneEdit
  SeaBuild,          // scene kind 12, TSea_Build (right press)
  DecorationEditor,  // scene kinds 7 and 9
  HqDrawing,         // scene kinds 6 and 7, the headquarters drawing
  HomeDrawing,       // scene kinds 8 and 9, the home drawing
};

// One person of the screenshot record.
struct TPersonInView {
  int32_t id = 0;
  int32_t x = 0;
  int32_t y = 0;
  std::string name;
};

// One combatant of the fight's merged list.
struct TCombatantEntry {
  bool inUse = false;
  bool leftOut = false;
  int32_t id = 0;
  uint8_t column = 0;
  uint8_t row = 0;
  std::string name;
};

// A man of the map (for the people in view of a screenshot).
struct TManSlot {
  int32_t id = 0;
  uint16_t map = 0;
  int32_t x = 0, y = 0;
  bool hidden = false;
  std::string name;
};

// An NPC of the map.
struct TNpcSlot {
  bool shown = false;
  int32_t x = 0, y = 0;
  int32_t number = 0;
  std::string name;
};

class Tqe_InputHooks {
 public:
  virtual ~Tqe_InputHooks() = default;

  // ---- stage controller
  virtual bool StageExists() { return false; }
  virtual bool StageClosing() { return false; }  // it is closing the program
  virtual int Stage() { return -1; }             // 0 opening picture, 3 in game
  virtual void LeaveStage() {}
  virtual void SetQuitFlag() {}
  virtual bool HoldFlag() { return false; }  // walking is held back

  // ---- scene controller
  virtual bool SceneExists() { return false; }
  virtual int SceneKind() { return -1; }
  virtual int SceneMap() { return 0; }
  // Change-map, loading or event flags, or the event pack running.
  virtual bool MapBusy() { return false; }
  virtual bool MapChangingOrLoading() { return false; }
  virtual bool TimedActionFlag() { return false; }
  virtual void SetTimedActionFlag(bool on) {}
  virtual void SetTimedActionStart(uint32_t now) {}
  virtual void PopSceneEffect() {}
  virtual void SceneJump(const std::string& answer) {}  // the F10 prompt's answer
  virtual void EventPackNumber(int number) {}          // the F11 prompt's answer
  // The camera of the map control (added to screen points to get map points), the view origin and the
  // scene controller's two offsets of the screenshot record.
  virtual int CameraX() { return 0; }
  virtual int CameraY() { return 0; }
  virtual int ViewLeft() { return 0; }
  virtual int ViewTop() { return 0; }
  virtual int SceneOffsetX() { return 0; }
  virtual int SceneOffsetY() { return 0; }
  virtual void SetMapScroll(int direction) {}  // 0 stop, 1..4

  // The scene's own input modes.
  virtual bool ToolActive(TSceneTool tool) { return false; }
  virtual void ToolMouseDown(TSceneTool tool, int button, uint8_t shift, int x, int y) {}
  virtual void ToolMouseUp(TSceneTool tool, int button, uint8_t shift, int x, int y) {}
  virtual void ToolMouseMove(TSceneTool tool, uint8_t shift, int x, int y) {}
  virtual void ToolKeyDown(TSceneTool tool, uint16_t& key, uint8_t shift) {}
  virtual void ToolKeyUp(TSceneTool tool, uint16_t& key, uint8_t shift) {}
  virtual void ToolRightClick(TSceneTool tool, int x, int y) {}  // the decoration editor's right click
  virtual void ToolDragReset(TSceneTool tool) {}                 // decoration drag, sea-zone drag flag
  virtual void ToolPlace(TSceneTool tool, int x, int y) {}       // place the object or point
  virtual void ToolMove(TSceneTool tool, int direction) {}       // arrow moves 1 up 2 down 3 left 4 right

  // ---- fight
  virtual bool FightRunning() { return false; }  // the fight screen holds a fight object
  virtual bool FightDecided() { return false; }  // its end is decided: the next key is the one that leaves it
  virtual int FightKind() { return 0; }
  virtual int FightWarKind() { return 0; }
  virtual int32_t FightNumber() { return 0; }
  virtual void FightHandleMouse(int event, int x, int y, int button) {}  // TRV_Handle: 0 down 1 up 2 move
  virtual void FightHandleKeyDown(uint16_t& key, uint8_t shift) {}
  virtual bool FightMenuModal() { return false; }                       // TRV_Menu
  virtual void FightMouse(int event, int x, int y, int button) {}       // TRV: 0 down 1 up 2 move 3 dbl
  virtual void FightKeyDown(uint16_t& key, int flag) {}                 // TRV; a key it used comes back as 0
  virtual void FightKeyUp(uint16_t& key, uint8_t shift) {}
  virtual void FightHotKey(uint16_t key) {}
  virtual void SelectFightSkillHotKey(uint16_t key, int mode) {}
  virtual void WarWindowEsc() {}
  virtual std::string FightRecord() { return {}; }  // the current fight record (GM function 17)
  virtual std::vector<TCombatantEntry> MergedCombatants() { return {}; }  // rebuilt on each call

  // ---- the objects of the map under the mouse
  virtual THoverKind HoverKind(const void* object) { return THoverKind::None; }
  virtual void WorldAction(const void* object, THoverKind kind, TWorldAction action, int button, int x, int y) {}
  virtual void WorldDblClick(const void* object) {}
  virtual int NpcCode(const void* npc) { return 0; }
  virtual bool IsOwnMan(const void* man) { return false; }
  virtual int32_t ManId(const void* man) { return 0; }
  virtual bool CartClickAllowed(const void* cart) { return true; }
  virtual bool HomeHandlerClick(int button, int x, int y) { return false; }  // true when it consumed it

  // ---- the own figure and the role
  virtual bool RoleExists() { return false; }
  // Per-character options: a click on a player chooses him as talk target; the arrow keys scroll the map.
  virtual bool ClickChoosesTalkTarget() { return false; }
  virtual bool ArrowKeysScrollMap() { return false; }
  virtual int32_t OwnId() { return 0; }
  virtual std::string OwnName() { return {}; }
  virtual int OwnX() { return 0; }
  virtual int OwnY() { return 0; }
  virtual int OwnMap() { return 0; }
  virtual int OwnBodyKind() { return 0; }
  virtual bool OwnManRequestFieldsSet() { return false; }  // the two record fields of request 9F 02
  virtual bool OwnManBlocked() { return false; }
  virtual uint8_t OwnWorkByte() { return 0; }
  virtual void ClearOwnWorkByte() {}
  virtual void StopWalking() {}
  virtual void Walk(int sceneKind, int x, int y, bool run) {}  // tile, scene, headquarters or home map
  virtual bool RunFlag() { return false; }
  virtual void SetRunFlag() {}
  virtual bool OnShip() { return false; }
  virtual void SteerBoat(int x, int y) {}
  virtual bool ClickBoat(int x, int y) { return false; }  // a boat figure at the map point took the click
  virtual bool GameMaster() { return false; }  // GameMasterFlag
  virtual int StunValue() { return 0; }
  virtual bool Stunned() { return false; }
  virtual bool Paralysed() { return false; }
  virtual bool Sealed() { return false; }
  virtual bool WaitingAnswer() { return false; }
  virtual bool RidingCart() { return false; }
  virtual bool Riding() { return false; }
  virtual int RideValue() { return 0; }
  virtual int WorkMode() { return 0; }
  virtual int ToolInHand() { return 0; }
  virtual int SecondTool() { return 0; }
  virtual int InnerPower() { return 0; }
  virtual uint16_t FastWalkValue(int which) { return 0; }  // 0 first, 1 second
  virtual bool Request9F02Flag() { return false; }
  virtual bool Map6457Flag(int which) { return false; }  // 0 first, 1 second
  virtual void ClearCommandByte() {}
  virtual bool ShortcutLinked(int slot) { return false; }
  virtual bool ShortcutOnCurrentPage(int slot) { return false; }
  virtual void ClearShortcutLink(int slot) {}
  virtual void RelinkShortcut(int slot) {}
  virtual void RemoveShortcut(int slot) {}
  virtual void RemoveBagItem(int itemCode) {}
  virtual void UseItemOn(const void* man, int kind, int itemCode) {}
  virtual bool HasItemOfKind(int kind) { return false; }
  virtual void CancelGather() {}
  virtual void CancelWorkTarget() {}
  virtual void ResumeWork() {}
  virtual void SetWorkState(int state) {}
  virtual void StopAutoUse(bool quiet) {}
  virtual bool HasWorkTargetState() { return false; }
  virtual bool CheckWorkSite(int tool) { return false; }
  virtual void TakeWorkValues() {}

  // ---- ground engine, work and advanced skills
  virtual int GroundWorkKind() { return 0; }
  virtual void ClearGroundWorkFlag() {}
  virtual void SetGatheringFlag() {}
  virtual void ClearPickingFlags() {}
  virtual void StopWork() {}                    // TDorn_Work.StopWork
  virtual bool AdvancedSkillExists() { return false; }
  virtual uint8_t AdvancedSkillFirstFlag() { return 1; }
  virtual bool AdvancedSkillWorking() { return false; }
  virtual bool AdvancedSkillEnergy() { return false; }
  virtual void AdvancedSkillStop() {}           // reports stopped, clears working, sends the stop request
  virtual void AdvancedSkillEndWork() {}        // the stop operation with its category and the role's place
  virtual void AdvancedSkillClearState() {}     // its state word and flag
  virtual void AdvancedSkillClearRunning() {}
  virtual void AdvancedSkillContinue() {}
  virtual void AdvancedSkillSetWorkState(int state) {}
  virtual bool GoldStoveOpen() { return false; }
  virtual void GoldStoveClearRunning() {}
  virtual bool ComposeChooserOpen() { return false; }  // TDorn_ComChooseForm2 open (and running)
  virtual void ComposeChooserClearRunning() {}
  virtual void FinishCompose() {}
  virtual void ClearChildSelection() {}

  // ---- windows of the subsystems above
  virtual uint32_t WidgetRoles(const Tqe_GrBasic* widget) { return 0; }
  virtual TPopupKind PopupKind(const Tqe_GrBasic* popup) { return TPopupKind::Other; }
  // The three scroll parts of the drop-down list (up, down, thumb).
  virtual bool IsDropDownScrollPart(const Tqe_GrBasic* popup, const Tqe_GrBasic* widget) { return false; }
  virtual Tqe_GrBasic* DropDownThumb(const Tqe_GrBasic* popup) { return nullptr; }
  virtual bool PracticeWindowOpen() { return false; }
  virtual bool PracticeWindowRunning() { return false; }
  virtual void PracticeSetStop() {}
  virtual void PracticeContinue() {}
  virtual bool ContestPartyOpen() { return false; }
  virtual bool TimedDialogShown() { return false; }  // the shared timed yes/no dialog
  virtual bool ControlPanelExists() { return false; }
  virtual bool ControlPanelShown() { return false; }
  virtual Tqe_GrBasic* ControlPanelWindow() { return nullptr; }
  virtual Tqe_GrBasic* ControlPanelChatEditor() { return nullptr; }
  virtual void SetControlPanelCtrl(bool on) {}
  virtual Tqe_GrBasic* ShortcutSlot(int n) { return nullptr; }  // 1..8 F keys, 9..14 Alt+1..6, 15..16 extra row
  virtual int ShortcutEntry(int n) { return 0; }                // the id the slot holds
  virtual void ToggleMiniButton() {}
  virtual void ToggleShortcutRows() {}
  virtual int ChatViewCounter() { return 0; }
  virtual void SetChatViewCounter(int value) {}
  virtual void CycleChatView() {}
  virtual void ShortcutPage(int move) {}  // 0 first, 1 last, 2 previous, 3 next, 4 previous row, 5 next row
  virtual void ToggleSystemButtons() {}
  virtual Tqe_GrBasic* SystemButton(int n) { return nullptr; }  // 1..5
  virtual void ChatDisplayModeCycle() {}
  virtual void ClearChat() {}
  virtual void SetTalkTarget(int32_t playerId) {}  // the ship window, the war window or the control panel
  virtual Tqe_GrBasic* BigMapWindow() { return nullptr; }
  virtual Tqe_GrBasic* MazeMapWindow() { return nullptr; }
  virtual void ResetBigMapPage() {}
  virtual void RefreshContestModeTags(const Tqe_GrBasic* hovered) {}
  virtual bool ShipControlShown() { return false; }
  virtual Tqe_GrBasic* ShipControlWindow() { return nullptr; }
  virtual void ShipAimingOff() {}
  // The steered ship of the cannon shot: its boat number, cannon byte and two state bytes.
  virtual bool ShipCannonState(uint32_t& boat, uint8_t& cannon, uint8_t& state1, uint8_t& state2) { return false; }
  virtual void ShowShipInvitation() {}
  virtual void CreateAmmunitionManager() {}
  virtual void CommandKind44Action(int16_t a, int16_t b, uint8_t c) {}
  virtual void ArmCoupleAction() {}      // the command window's couple-action handler as the next click
  virtual void ArmItemOnPlayer() {}      // the command window's item-on-player handler as the next click
  virtual void NoFireworkNotice() {}
  virtual void NoItemKind6Notice() {}
  virtual int32_t CommandPendingValue() { return 0; }
  virtual void ClearCommandPendingValue() {}
  virtual bool SharedListPending() { return false; }
  virtual void ClearSharedListPending() {}
  virtual void HideItemWindow() {}
  virtual void AskPartnerCursor() {}     // kind 50: the combined-skill invitation
  virtual bool AssistHotKey(uint16_t key, uint8_t shift) { return false; }
  virtual void AssistToggleShow() {}
  virtual void ReloadTestSettings() {}
  virtual void OpenGmWindow() {}          // created and registered on first use, then opened
  virtual bool GmWindowHasTarget() { return false; }
  virtual int32_t GmWindowTarget() { return 0; }
  virtual void ClearDebugValues() {}
  virtual void FlipDebugOverlay() {}
  virtual void ToggleDebugDrawing(int set) {}  // 0 the wider, 1 the narrower set of ids

  // ---- connection and screen
  virtual bool OnAlternateServer() { return false; }
  virtual std::string ServerAddress() { return {}; }
  virtual std::string LastServerTimeText() { return {}; }
  // The server saves the game: clicks on the world are ignored meanwhile.
  virtual bool ServerSaving() { return false; }
  // The picture last shown (the front surface); nullptr when there is none.
  virtual const plat::Surface* FrontSurface() { return nullptr; }

  // ---- people in view
  virtual std::vector<TManSlot> Men() { return {}; }
  virtual std::vector<TNpcSlot> Npcs() { return {}; }
};

// Installs the hooks (nullptr removes them). The caller keeps ownership.
void SetInputHooks(Tqe_InputHooks* hooks);
// The installed hooks, or an instance with the answers for missing objects.
Tqe_InputHooks& InputHooks();
