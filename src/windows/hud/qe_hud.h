// The main-screen windows of the game: the system buttons, the command bar, the control (chat) panel,
// the system menu, the information windows, the talk window and its talker choice, the big map and the
// group picture. The stage controller creates them when the game is entered and frees them when it is left.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "windows/charwin/qe_infoform.h"  // the character sheets live with the character windows
#include "platform/clock.h"
#include "role/qe_ctrl_pages.h"
#include "role/qe_hudstate.h"
#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class Tqe_Editor;
class Tqe_DlgButton;
class Tqe_BirdButton;
class Tqe_MenuHandler;

// One of the six system buttons at the right edge (Esc and Ctrl+1 to Ctrl+5 press them).
class Tqe_SysButton : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;
  int HoverPicture = -1;               // the slide toggle's second picture
  int32_t SlideOffset = 0;             // 0 shown, down to -309 hidden
  uint8_t SlideHiding = 0;
  uint32_t ToggleTime = 0;
  uint8_t Hovered = 0;
  uint32_t FrameTime = 0;
  int PressedPaints = 0;
  static constexpr int kSlideDistance = 309;
  // Reverses the slide of the column (the six buttons slide together).
  void ToggleShown();
  // Steps the slide by the time since the toggle (the column accelerates).
  void StepSlide();
  // The press: the tag's window is focused and the others hidden (tag 5 slides the column).
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  // Hook: the quiz and arena refusals (absent until their units set it).
  // Owned by the windows floor, answered by the quiz and arena windows.
  static std::function<bool()> BlockedHook;
  // The advanced skills' busy value (not 0 keeps the bag shut) and whether the headquarters decoration
  // window exists (the column is not drawn over it on maps 9606..9613); absent: 0 and no window.
  static std::function<int()> AdvancedSkillBusyHook;
  static std::function<bool()> ZoneWorkFormHook;
};

// The command bar.
// ---- a command button of the command bar: its place in the grid, the name as its hint, and a right-button
//      drag onto a shortcut tag (qe_ctrl_cmdbar.cpp) ----
class Tqe_CommandButton : public Tqe_Button {
 public:
  Tqe_CommandButton(Tqe_GrBasic* parent, int column, int row);
  int Column = 0, Row = 0;
  uint8_t Dragging = 0;
  // Set by the button's owner (the bars and the bag window).
  std::function<void(Tqe_CommandButton* button, Tqe_GrBasic* target)> OnDrop;
  // Its Tag is the command id, not a cursor kind: the plain cursor shows over it (a command refuses
  // while a cursor kind is armed, so the hovered icon must not arm one).
  int GetTag() override { return 0; }
  void ShowHint() override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
  void RightMouseUp(uint8_t shift, int x, int y) override;
};
class Tqe_TabButton;
class Tqe_ScrollBar;

class Tqe_CommandForm : public Tqe_Form, public Tqe_CommandBarState {
 public:
  uint8_t ItemSlot = 0;          // the slot of the item in use
  uint8_t HqEntryRefused = 0;    // while set, the headquarters entry is refused
  int32_t PendingDuel = 0;       // reset to 0 before a duel dialog opens
  uint8_t QuickPointState = 0;   // the quick point-spending state
  int32_t PendingRequest = 0;
  uint8_t PendingLobbyGame = 0;  // the game chosen in the lobby's game list, taken by the next lobby
  uint32_t ReminderTimerStart = 0;  // the 60,000 ms timer of the state reminders
  static constexpr uint32_t kReminderMs = 60000;

  // ---- the martial-art creation's weapon class (ArtWeaponClass): Tqe_CommandBarState's
  // ---- the duel invitation's waiting dialog ----
  // The answer of the timed dialog: not ok (cancelled or timed out) withdraws the invitation (value 0 sends
  // kind 0x9B sub-code 22, value 1 sub-code 25); ok does nothing.
  void DuelWaitAnswer(bool ok, int value);
  // ---- martial arts: LearningFromPlayer is Tqe_CommandBarState's

  // ---- the command table and the bar's pages (qe_ctrl_commands.cpp) ----
  static constexpr int kPages = 6;
  static constexpr int kIcons = 136;
  Tqe_CommandForm();
  int CurrentPage = 1;
  std::array<int, kIcons> Pictures{};
  std::array<int, kPages + 1> FirstRow{};
  std::array<int, kPages + 1> RowMax{0, 0, 1, 0, 0, 0, 0};
  std::array<Tqe_Button*, 32> Buttons{};
  int32_t PendingCommand = 0;
  int DispatchCountdown = 0;
  uint32_t LastHelpCallTime = 0, LastOrgQueryTime = 0;
  uint8_t EmoteIndex = 0;
  // The page base of tab 1..6: 1000 .. 5000, then 8000.
  static int PageBase(int page);
  // The number of slots of a page (page 1 has 13 while the feature switch is on, else 12).
  static int SlotCount(int page);
  static int CommandIdOf(int page, int slot);
  int PictureOf(int page, int slot) const;
  static std::string NameOf(int page, int slot);
  static std::string PictureNameOf(int page, int slot);
  void ButtonClick(int column, int row);
  // Runs a command; until the dispatcher lands it is logged. Ids outside the table run nothing.
  void RunCommand(int32_t commandId);
  void Update(Tqe_MenuHandler& manager) override;
  void Paint() override;
  // The feature switch of the enter-state message (page 1's slot 12); unset: the role's feature level.
  // Owned by the windows floor; tests replace it.
  static std::function<bool()> FeatureSwitchHook;
  // A replacement of the command dispatch; unset: the command bar's own dispatch. Tests replace it.
  static std::function<void(int32_t commandId)> DispatchHook;

  // ---- the commands' dispatch and second steps (qe_ctrl_dispatch*.cpp, qe_ctrl_actions*.cpp,
  //      qe_ctrl_lookups.cpp) ----
  // What a pick handler reads of the object under the cursor at the click.
  struct TPickTarget {
    enum Kind : uint8_t { None, Man, Npc, Other, Hunter, Car } kind = None;
    const void* object = nullptr;  // the hovered object itself (hunters are attacked through it)
    bool escortsCart = false;      // a man whose cart, or a cart that, carries escort goods
    bool own = false;
    int32_t id = 0;            // character id of a man
    int32_t attackTarget = -1, tradeTarget = -1, joinTarget = -1;
    int headKind = 0, bodyKind = 0;
    int32_t x = 0, y = 0;
    bool inParty = false, reachable = true, ridesCart = false, aboard = false, riding = false;
    int32_t partyLeader = 0;
    int32_t npcNumber = 0, npcWord = -1;
    int npcSect = 0;
    std::string name;
  };
  // The object under the cursor (the window manager's hover target); tests replace it.
  // Owned by the windows floor; nothing installs it (the window manager's target when empty).
  static std::function<TPickTarget()> HoverHook;
  static TPickTarget Hovered();
  // Runs the common checks, then the command's own part.
  void Dispatch(int32_t commandId);
  bool PassesCommonChecks(int32_t commandId);
  void RunChatCommand(int32_t id);
  void RunCombatCommand(int32_t id);
  void RunMartialCommand(int32_t id);
  void RunOrgCommand(int32_t id);
  void RunSystemCommand(int32_t id);
  void ArmPick(int cursorKind, void (Tqe_CommandForm::*handler)(const TPickTarget&));
  std::array<uint8_t, 2> ModeBytes{};
  uint32_t LastForceUseTime = 0;
  uint8_t ServiceMailFlag = 0;
  int32_t TargetId = 0;
  uint8_t DeclarationMarker = 0;
  std::string PendingOrgName, AppraisedName, FireworkText, LookUpText, WishText, TargetNameText;
  int32_t PendingValue = 0, PendingNpcWord = 0;
  uint16_t DollItemCode = 0, DollItemAmount = 0;
  uint8_t DollItemDurability = 0;
  uint8_t ChallengeMode = 0;
  uint16_t RememberedCode = 0, RememberedAmount = 0;
  uint8_t RememberedDurability = 0;
  int32_t CaptureTargetIndex = -1;
  uint8_t WorkerFlag = 0;  // set by the worker tokens 45416 and 45436 for the worker invitation
  uint16_t HuntCode = 0, HuntAmount = 0;  // the hunt order's item
  uint8_t HuntDurability = 0;
  // Second steps of the commands: what runs once the player has picked the target or entered the text.
  void AppraisePick(const TPickTarget& t);
  void OnPartyNameEntered(bool ok, const std::string& text);
  void InviteToPartyPick(const TPickTarget& t);
  void ExpelFromPartyPick(const TPickTarget& t);
  void IntimidateNpcPick(const TPickTarget& t);
  void BegFromNpcPick(const TPickTarget& t);
  void AlmsFromNpcPick(const TPickTarget& t);
  void BondPick(const TPickTarget& t);
  void OnCancelBondAnswer(bool ok, int value);
  void PlayEmoteOnTarget(const TPickTarget& t);
  void OnDeclareWarEntered(bool ok, const std::string& text);
  void OnAskAidEntered(bool ok, const std::string& text);
  void OnPeaceEntered(bool ok, const std::string& text);
  void OnAllianceEntered(bool ok, const std::string& text);
  void OnEndAllianceEntered(bool ok, const std::string& text);
  void OnMailAllMembersAnswer(bool ok, int value);
  void OnDeposeLeaderAnswer(bool ok, int value);
  void SafeTradePick(const TPickTarget& t);
  void OnCorpsePermitEntered(bool ok, const std::string& text);
  void OnPartyInviteAnswer(bool ok, int32_t leaderId);
  void OnOrgRelationAnswer(bool ok, int type);
  void OnTitleMemberEntered(bool ok, const std::string& text);
  void OnTitleEntered(bool ok, const std::string& text);
  void OnWarnMemberEntered(bool ok, const std::string& text);
  void OnUnwarnMemberEntered(bool ok, const std::string& text);
  void OnSuccessorEntered(bool ok, const std::string& text);
  void OnHandOverAnswer(bool ok, int value);
  void OnCastrationAnswer(bool ok, int value);
  void OnNicknameEntered(bool ok, const std::string& text);
  void OnChallengeAnswer(bool ok, int32_t challengerId);
  void ChallengePick(const TPickTarget& t);
  void PickByCursorKind(const TPickTarget& t);
  void AttackPick(const TPickTarget& t);
  void CallToFightPick(const TPickTarget& t);
  void JoinFightPick(const TPickTarget& t);
  void JoinFightPick8(const TPickTarget& t);
  void WatchFightPick(const TPickTarget& t);
  void OnAttackPlayerAnswer(bool ok, int32_t target);
  void OnAttackNpcAnswer(bool ok, int32_t mapWord);
  // "你是否肯为了爱你眼前的人而死？": yes on map 4345 runs map event 17 with the map's first NPC.
  void OnDieForLoveAnswer(bool ok, int value);
  void StartCoupleActionCallback(const TPickTarget& t);
  void EndCoupleAction();
  void CancelCoupleAction() { EndCoupleAction(); }
  void AskItemUseOnManCallback(const TPickTarget& t);
  // Marriage, questions of the server and of other windows, renaming, the fight starters.
  void ProposeMarriageCallback(const TPickTarget& t);
  void OnDivorceAnswer(bool ok, int value);
  void OnPaidDivorceAnswer(bool ok, int value);
  void OnDivorceRequestAnswer(bool ok, int32_t requesterId);
  void OnPractiseTogetherAnswer(bool ok, int32_t partnerId);
  void EventPlayerPick(const TPickTarget& t);
  void OnNewNameEntered(bool ok, const std::string& text);
  void OnFoundingConsentTimeout(bool ok, int value);
  void OnDollCartAnswer(bool ok, int value);
  void OnExplosiveShipAnswer(bool ok, int value);
  void OnRoleDeletedClosed();
  void StartCaptureFight();
  void StartHoveredTargetFight();
  // Fireworks 37006..37015; false when nothing was launched.
  bool LaunchFireworkItem(uint16_t itemCode, uint16_t value, uint8_t extra);
  // The text-firework table (the scene's ten slots); false = no free slot.
  // Owned by the windows floor and set to the scene's fireworks by the command window itself
  // (qe_ctrl_actions_fight.cpp); tests replace them to see what was launched.
  static std::function<bool(const std::string& text, int colour)> TextFireworkHook;
  // The map control's fireworks: at a screen point (x, y, kind, pattern), or map-wide (x = y = -1, kind 1..3).
  static std::function<void(int x, int y, int kind, int pattern)> MapFireworkHook;
  // Look-ups and placing callbacks.
  static bool IsJailMap(int mapId);
  static int GetBagPageOfItem(int16_t itemCode);
  static bool HasWeddingInvitation();
  static int FindItemByName(const std::string& name);
  static int CheckArtTierNeeds(int tier, int64_t& value);
  void OnCaptureTargetClick(const TPickTarget& t);
  void OnUndoTalismanClick(const TPickTarget& t);
  void OnUndoSecondTalismanClick(const TPickTarget& t);
  // A placing click at the map point (x, y); the blocked and footprint tests go through the hooks.
  void PlaceCampfire(int x, int y);
  void PlantPumpkin(int x, int y);
  void PlantTree(int x, int y);
  void PlaceSnowman(int x, int y);
  void PlaceSandCastle(int x, int y);
  void IgnoreClick(int, int) {}
  void OnMarkTextEntered(bool ok, const std::string& text);
  void OnPlacedTextEntered(bool ok, const std::string& text);
  void OnTargetNameEntered(bool ok, const std::string& text);
  void OnLookUpItemEntered(bool ok, const std::string& text);
  void OnEventConfirm(bool ok);
  void OnArtPartnerChosen(bool ok, int source);
  // The look-up history file, newest first (each line at most 30 bytes).
  static std::string LookUpHistoryPath();
  static bool SaveLookUpHistory(const std::string& text);
  // Owned by the windows floor. CellBlockedHook is the ground's test by default (qe_ctrl_lookups.cpp; tests
  // replace it); ItemNpcFootprintHook is the item-NPC manager's, installed by the app.
  static std::function<bool(int cellX, int cellY)> CellBlockedHook;
  static std::function<bool(int x, int y, int kind)> ItemNpcFootprintHook;
  // The dissolve request (the typed password goes to the server once). It defaults to
  // cmdlink::SendDissolve (qe_ctrl_lookups.cpp); the item-NPC footprints are absent until the item-NPC
  // manager exists. Tests replace a hook and put it back.
  static std::function<void(const std::string& password)> DissolveHook;
  // ---- end of the commands' block
  // ---- the tabs, the scroll bar, the close button and the drop of a command onto a tag
  //      (qe_ctrl_cmdbar.cpp) ----
  std::array<Tqe_TabButton*, kPages + 1> Tabs{};  // tabs 1..6
  Tqe_ScrollBar* ScrollBar = nullptr;
  Tqe_Button* CloseButton = nullptr;
  void BuildControls();
  void TabClicked();
  void ScrollChanged();
  void DropCommand(Tqe_CommandButton* button, Tqe_GrBasic* target);
  // ---- the auto-practice choice of the auto-practice arts window: the art of each of the three kinds
  //      (0 none) and the millisecond time of the choice (0 when none is set)
  std::array<uint16_t, 3> AutoPracticeArts{};
  uint32_t AutoPracticeTime = 0;
  // ---- the fight command bar's peace state (PeaceState): Tqe_CommandBarState's
  // ---- the six NPC display flags 1..6 (the event switches of the events message; index 0 unused): NPCs
  //      60913, 60916, 60935, 60967, 60983 and 38414 are shown while their flag is set
  std::array<uint8_t, 7> NpcDisplayFlags{};
  // ---- the bag button: cleared while an escort-agency dialogue runs (the bag then stays shut)
  uint8_t BagAllowed = 1;
  // ---- the action that waits for the sect rules help to be answered: 1 take apprentices, 2 take a master,
  //      3 the sect window (0 none: the help was opened from the help window's page)
  uint8_t HelpAction = 0;
  // The rules help's answer window was confirmed: carries on with HelpAction.
  void ContinueAfterRulesHelp();
};

// A command tag of the shortcut bar: bound to a command of the command bar (-1 none); its Tag is its
// position 0..7 (qe_ctrl_tags.cpp).
class Tqe_TagButton : public Tqe_Button {
 public:
  explicit Tqe_TagButton(Tqe_GrBasic* parent);
  int32_t commandId = -1;
  uint8_t empty = 1;
  uint8_t dragging = 0;
  // Set by the control panel (qe_ctrl.cpp).
  std::function<void(int32_t commandId)> OnCommand;
  std::function<void(Tqe_TagButton* tag, Tqe_GrBasic* target)> OnDropTag;
  // Binds the command; an id outside the command table leaves the tag empty (no icon, runs nothing).
  void SetCommand(int32_t id);
  void SetCommandPlain(int32_t id);
  void Clear();
  // Its Tag is its position, not a cursor kind: the plain cursor shows over it.
  int GetTag() override { return 0; }
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
  void RightMouseUp(uint8_t shift, int x, int y) override;
};

// An item slot of the shortcut bar: shows the role's shortcut slot Tag (0..7); dragged with the left
// button onto another slot (swap) or off the bar (back to the bag) (qe_ctrl_tags.cpp).
class Tqe_ShortCutImage : public Tqe_Image {
 public:
  explicit Tqe_ShortCutImage(Tqe_GrBasic* parent);
  void Paint() override;
  // Executes the slot (qe_ctrl_shortcut.cpp); Alt+1..Alt+8 press it too.
  void RightMouseDown(uint8_t shift, int x, int y) override;
  // ---- the tooltip after a 401 ms rest and the double click's count of the item to take off every
  //      stored page (qe_ctrl_tags.cpp) ----
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  static inline uint16_t PlaceItemCode = 0;
  static inline int PlaceMaxAmount = 0;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void DblClick() override;
  static void OnPlaceAmountEntered(bool ok, int amount);
};

// The control panel: chat editor, channel prefix, shortcut rows and the layout.
class Tqe_ControlForm : public Tqe_Form, public Tqe_ControlPanelState {
 public:
  std::string ChannelPrefix;
  uint8_t Layout = 0;       // 0, 1 or 2: where the mail bird stands
  uint8_t LayoutFlag = 0;   // moves the chat window's progress line 110 pixels down
  uint8_t DisplayMode = 0;  // 1 or 2 hide the second message pane
  int32_t MapTimer = 0;
  uint8_t CtrlDown = 0;
  uint8_t ReinforcementSetting = 0;
  uint8_t ActionStateSetting = 0;
  std::array<uint8_t, 18> MazeFlags{};  // piece 1..18 found

  void SetLayout(uint8_t layout) { Layout = layout; }

  // ---- the item pages of the shortcut bar are the role's (role/qe_ctrl_pages.h) ----
  // ---- chat input: the editor, the channel button, the mail bird and the private-talk target ----
  // Creates the chat editor, the channel button and the mail bird as children. The panel's own place is
  // a stand-in (a 20-pixel strip at the screen's foot) until the panel's layout is built.
  Tqe_ControlForm();
  Tqe_Editor* ChatEditor = nullptr;
  Tqe_DlgButton* ChannelButton = nullptr;
  Tqe_BirdButton* Bird = nullptr;
  int32_t TalkTarget = 0;
  // The chat channel: the channel button's index.
  int Channel() const;
  // Sets the chat channel (the button's index and caption) and focuses the chat editor.
  void SelectChannel(int channel);
  // Makes the player the private-talk target and switches to the private channel (qe_ctrl_chat.cpp).
  void SetTalkTarget(int32_t playerId);
  // The whisper-target prompt's answer: the named player online becomes the target.
  void SetTalkTargetByName(bool ok, const std::string& name);
  // ---- martial arts: the number of art slots open to the player (ArtSlotLimit) is Tqe_ControlPanelState's

  // ---- the panel's layout: gauges, status icons, clock, position line, toggles (qe_ctrl.cpp) ----
  static constexpr int kBase = 600;  // the panel's top line; children sit above it (negative y)
  Tqe_Button* MiniToggle = nullptr;
  Tqe_Button* RowsToggle = nullptr;
  Tqe_Button* ChatViewButton = nullptr;
  Tqe_Button* BirdToggle = nullptr;
  Tqe_Button* ChannelListButton = nullptr;
  std::array<Tqe_Button*, 4> PageButtons{};  // previous/next tag page, previous/next item page
  uint32_t lastChatTime = 0;
  // The clock's text and the second it was made for.
  int64_t clockTime_ = -1;
  char clockText_[8] = {};
  // The own man's place as last shown and its text.
  int64_t positionShown_ = -1;
  std::string positionText_;
  std::array<int, 44> Pictures{};  // the cell table: 0 yu047, 1..10 yu048..yu057, 32..43 the frames
  int qiBar = -1, energyBar = -1, spiritBar = -1, innerBar = -1;
  std::array<int, 7> StatusIcons{};  // yu041..yu047
  uint8_t compactGauges = 0;
  uint8_t shortcutRowsHidden = 0;
  uint8_t chatViewMode = 0;
  int16_t placeItemCode = 0;
  uint16_t placeMaxAmount = 0;
  uint8_t& ctrlHeld = CtrlDown;
  std::string mapName;
  uint8_t eventShown = 0, eventMode = 0;
  uint16_t eventRemaining = 0;
  std::string eventNotice;
  uint32_t eventNoticeSeconds = 0, eventNoticeStart = 0;

  // The drawn width of a gauge W pixels wide for the value c of the maximum m: empty without a maximum,
  // full once c reaches m (c > 0); the product is formed in 64 bits.
  static int GaugeWidth(int64_t c, int64_t m, int W);
  // The position line: x and y each right-aligned to five characters, joined by a comma.
  static std::string PositionText(int32_t x, int32_t y);
  // The names of the set status words 1..27, the sheet's extra texts and the pregnancy; "无" when none.
  std::string GetStatusText() const;
  bool HasAnyStatus() const;
  bool IsInRaceMaps() const;
  // The qi gauge's picture: yu048 while status word 23 is set, yu055 while 27 is, else the normal one.
  int QiPicture() const;
  void ToggleMiniButton();
  void ToggleShortcutRows();
  void CycleChatView();
  // The chat-view button and the mail-bird toggle above the second pane's top edge (the screen's foot, 600,
  // while the pane is hidden); the pane calls it while its top edge is dragged.
  void PlaceChatButtons(int paneTop);
  void ToggleMailBird();
  void PrevTagPage();
  void NextTagPage();
  // Places the toggles, page buttons and shortcut widgets by the row state (done every frame as well).
  void ApplyRowLayout();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  // The top of the second message pane (the clock's anchor in chat view mode 0).
  int PaneTop() const;
  // The panel's pictures drawn this frame (the gauge box, the shortcut rows, the clock box): the panel is the
  // hover target wherever one of them shows, so that a click on them never reaches the world.
  struct TPlate {
    int picture, x, y;
  };
  std::vector<TPlate> PlatesDrawn;
  bool OnPlate(int x, int y) const;

  // ---- chat line sending (qe_ctrl_chat.cpp) ----
  static constexpr uint32_t kChatPaceMs = 2000;
  // What the notice strip says when a line comes sooner after the last than the pace allows (the line stays in
  // the editor, to be sent again).
  static constexpr char kChatPaceNotice[] = "发言太快，两句之间须隔两秒，请稍候再送出";
  int historyIndex = 0;
  std::array<std::string, 20> chatHistory;
  // The chat editor's Enter: the pace, dirty-word, stun, jail and repeat rules, then the channel's request
  // and the echo; the history takes the line and the editor is cleared.
  void SubmitChat();
  void RecallOlderLine();
  void RecallNewerLine();
  // Cuts every dirty word found in upperText out of text at the same place (never inside a double-byte
  // character); the cut text only when the given text holds a dirty word.
  static std::string FilterBadWords(const std::string& text, const std::string& upperText);
  // The channel's name as the button shows it (alternate-server names in that mode).
  static std::string ChannelName(int index, bool alternate);
  void SetChannel(int index);
  // The item-link block of the chat editor: a count byte and five raw bytes a link.
  std::string ItemLinkBlock() const;
  // Hooks of the later subsystems: jail maps, the team membership, the cart ride's fellow passengers.
  // ---- the command tags and item slots of the shortcut bar (qe_ctrl_tags.cpp) ----
  std::array<Tqe_TagButton*, 8> Tags{};
  std::array<Tqe_ShortCutImage*, 8> Slots{};
  // A slot dropped on another slot swaps them; dropped on nothing (or the bag) it goes back to the bag.
  void OnShortcutDrop(Tqe_GrBasic* slot, Tqe_GrBasic* target);
  // Shows the stored tag page (ids checked against the command table).
  void ShowTagPage();
  void AddCommandTag(int32_t id);
  void OnTagDrop(Tqe_TagButton* tag, Tqe_GrBasic* target);
  void RunTagCommand(int32_t id);

  // ---- the in-game date, the clock hint and the fight-event lines (qe_ctrl_fightlines.cpp) ----
  // "m月 d日 h时 q刻" of the scene's calendar: month and day 0-based, hour 0..11, quarter.
  static std::string GameDateText(int month, int day, int hour, int quarter);
  void DrawGameDate(int d);
  void DrawClockHint(Tqe_MenuHandler& manager);
  // What the events message handler fills for the fight-event lines.
  struct TSkillLine {
    uint16_t count = 0;  // shown while above 0
    uint16_t skillLineLevel = 0;
    uint32_t skillLineMastery = 0;
    std::string skillLineName;
  };
  std::array<TSkillLine, 3> skillLines{};
  uint8_t eventKills = 0;
  uint16_t eventScore = 0;
  uint8_t eventRank = 0;  // the score's target (1..3) and the score board's verse line
  uint8_t scoreBoardShown = 0;
  std::array<std::array<uint8_t, 3>, 15> scoreBoard{};
  uint32_t countdownStart = 0;
  uint8_t countdownStopped = 0;
  uint32_t countdown2Start = 0;
  uint8_t countdown2State = 0;
  // The special fights' marked cells beside the score board (which is list B of fight 211400): list A (fight
  // 211400's first phase), list C (fight 211200) and the second countdown's board D (fight 1713300), each of
  // 15 entries (x, y, shown); an entry whose x and y are 0 is free. The phase mode (0 tests list A, 1 list B),
  // the picture group (1..20) of list B's texts, a 32-bit value the first phase clears, the mark style (a copy
  // of the second countdown's state) and the time its marks came.
  std::array<std::array<uint8_t, 3>, 15> markListA{}, markListC{}, markListD{};
  uint8_t eventPhaseMode = 0, eventPictureGroup = 0, markStyle = 0;
  uint32_t eventPhaseValue = 0, markTime = 0;
  // The fight screen's cell test of fight kind 14: whether the running fight's scene marks the cell (list C
  // in 211200, D in 1713300, A or B by the phase in 211400), with the mark style.
  bool IsMarkedCell(int y, int x, uint8_t& style) const;
  // The table battle's camp names (entries 0..2); absent until that feature sets it.
  // Owned by the windows floor; the table-battle wiring installs it.
  static std::function<std::string(int camp)> CampNameHook;
  // The lines of the running fight by its kind and scene number.
  void DrawFightEventLines();

  // ---- chat water rule: the own man's water-exempt word (not 0 spares the water cost); absent = 0 ----
  // Owned by the windows floor; unset in the running client: nothing names or writes that word.
  static std::function<uint16_t()> ManWaterExemptHook;
  // ---- the fight's lock (LockFlag): Tqe_ControlPanelState's
  // ---- the town-event state the NPCs read (the events message of the feature handlers writes it; all 0
  //      until then): the event side (town 1 3300.., 2 1300.., 3 2800.., 4 8100..), the staged event's stage
  //      byte, the event map, the draw mode (2: no NPC names or figures on the event side's maps), the counts
  //      of training spots 1..24 (the event slots, BeastSlotTable, whose groups of four the crafting chooser
  //      counts for the sacred beasts), the shown flags of event NPC slots 1..8 and the race request that a race
  //      NPC's click leaves for the panel.
  uint8_t eventSide = 0, eventStage = 0, eventDrawMode = 0;
  uint16_t eventMap = 0;
  std::array<uint16_t, 25> trainingSpotCounts{};
  std::array<uint8_t, 9> eventNpcSlotShown{};
  std::string pendingRaceRequest;

  // ---- values of the events message that the item use and the item tooltip read (0 until the events
  //      handler writes them): the event value B and its two option bytes, the two countdowns (duration in
  //      seconds, start on the millisecond clock, frozen flag) and the guardian's values
  int32_t EventValueB = 0;
  uint8_t EventOption1 = 0, EventOption2 = 0;
  struct TCountdown {
    int32_t Duration = 0;
    uint32_t Start = 0;
    uint8_t Frozen = 0;
  };
  std::array<TCountdown, 2> Countdowns{};
  int32_t GuardianDamage = 0, GuardianDamageMax = 0, GuardianAttribute = 0;
  uint8_t GuardianState = 0;  // index of the guardian state names

  // ---- the feature switch, the test display, the cart and boat branches of the chat and the fight
  //      gauges (qe_ctrl.cpp, qe_ctrl_chat.cpp) ----
  // The server's feature switch of the enter-state message (the feature level byte above 0).
  static bool FeatureSwitchOn();
  // The test display while the switch is on for a special test man and the rows are shown: the map
  // number and "驹:" + the scene-map handler's current name.
  void DrawTestDisplay();
  // The scene-map handler's current name; absent: empty.
  // Owned by the windows floor; unset in the running client: the scene-map handler keeps no current name.
  static std::function<std::string()> SceneHandleNameHook;
  // The number of NPCs on the map (shown under the event line of mode 4 with the feature switch on).
  static int32_t NpcListCount();
  // The cart ride (a later feature): true while the own man rides a cart, with the fellow passengers'
  // ids; absent: not riding.
  // Owned by the windows floor, answered by the cart, boat and contest features; the app installs them.
  static std::function<bool(std::vector<int32_t>& ids)> CartFellowPassengersHook;
  // The listeners of a quiet line, as the request carries them: riding a cart, the fellow passengers (the
  // link block first); else the men in view, at most 255 (the link block after them).
  static std::string QuietListeners(const std::string& links);
  // The boat control window (a later feature): true when it is shown and took the talk target (by id,
  // or by name when the id is 0); absent: no boat window.
  static std::function<bool(int32_t id, const std::string& name)> BoatTalkTargetHook;
  // The gauges of the hero battles (fight kinds 11, 13 and 15): A over B for qi, C over the level value
  // (kind 11: 1000) for inner power. Absent until the contests set it: the role's own values are shown.
  struct TFightGauges {
    int64_t a = 0, b = 0, c = 0, levelValue = 1000;
  };
  static std::function<bool(int fightKind, TFightGauges& out)> FightGaugesHook;
  // The fight kind whose gauges replace the role's (11, 13 or 15 with the hook's values), else 0.
  int FightGaugeKind(TFightGauges& out) const;
  // While the rows are shown: the item page number and the hint of the page button under the mouse.
  void DrawPageHints(const Tqe_MenuHandler& manager);
};

// The system menu.
class Tqe_SysForm : public Tqe_Form {
 public:
  // The quit confirmation: marks the stage controller as leaving, sends the leave-game request, closes the
  // game socket and closes the main window.
  void QuitConfirmed();
  // ---- the menu's actions (qe_ctrl_sys.cpp) ----
  // "累计上线时间：" + hours + "小时" + minutes + "分" of v units of 75 seconds.
  static std::string OnlineTimeText(int32_t units);
  void ShowOnlineTime();
  void ClearScreenChat();
  void ToggleScreenChat();
  // Asks "确定要离开游戏？"; yes runs LeaveToLogin.
  void AskLeaveGame();
  // Closing the program in the game (Alt+F4, the window's close) asks the same question; yes leaves the game
  // as the menu's leave does (the leave message goes out) and ends the program (QuitConfirmed). False when
  // there is nothing to ask with, or the question is already up: the program then ends at once.
  bool AskQuitGame();
  // Leaving the game for the login window: the stage controller sends the leave request (0x05), closes the
  // connection and shows the login window again, from which the player logs in anew or quits the program.
  void LeaveToLogin();
  // The display and special settings window, made on first use.
  void OpenSpecialSettings();
  // ---- the menu window: ten close-after buttons, the close button, the remaining actions
  //      (qe_ctrl_sysmenu.cpp) ----
  Tqe_SysForm();
  std::array<Tqe_DoCloseButton*, 10> Buttons{};  // left column rows 0..4, then the right column
  Tqe_Button* CloseButton = nullptr;  // a close button ("cls002")
  void OpenInfoPages();
  void OpenChangePassword();
  void OpenChannelSettings();
  void ToggleMusic();
  void ToggleSound();
  // The fight's pending action is cancelled after every choice and by the close button.
  static void CancelPendingFightAction();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The display and special settings window: 32 personal options, the options request on OK, the display
// mode for the next start and the automatic reconnection with its password (qe_ctrl_display.cpp).
class Tqe_SpecialForm : public Tqe_Form {
 public:
  Tqe_SpecialForm();
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;
  std::array<uint8_t, 33> toggles{};  // 1..32
  std::string displayModeText;
  // The on and off texts of toggle i.
  static std::string ToggleText(int i, bool on);
  // Toggle i's click rectangle, relative to the form.
  static plat::Rect ToggleRect(int i);
  void Open();
  void LoadToggles();
  void SaveToggles();
  // The options request: "$" and twelve (code, value) pairs, 25 bytes.
  std::string OptionPairs() const;
  void ApplySettings();
  // Flips the toggle under (x, y), screen coordinates; the reconnection toggle asks for the password.
  void ClickAt(int x, int y);
  void OnPasswordEntered(bool ok, const std::string& text);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override { ClickAt(x, y); }

  // ---- the material filter (toggle 26): turning it on opens the child management panel on its
  // material-filter page when no such panel exists (created, registered and filled by the hook). Both hooks
  // are absent until the child management panel is built: no panel exists and none is opened.
  // Owned by the windows floor, answered by the child-management feature; the app installs them.
  static std::function<bool()> ChildMenuExistsHook;
  static std::function<void()> OpenMaterialFilterPageHook;
};
extern Tqe_SpecialForm* qe_SpecialForm;

class Tqe_TalkForm : public Tqe_Form {
 public:
  static constexpr int kQuestionChars = 250;
  // The NPC talk text (the first page): at most 250 characters, a double-byte character counting as one.
  std::string Question;
  void SetQuestion(const std::string& text);

  // ---- the conversation: pages, speaker, answers, paging and closing (qe_ctrl_talk.cpp) ----
  static constexpr int kMaxPages = 64;
  static constexpr size_t kPageBytes = 250;
  static constexpr int kMaxAnswers = 6;
  using TalkAnswerEvent = std::function<void(const void* object, int index)>;
  struct TNpcRecordView {
    std::string Name;
    uint16_t Portrait = 0;
    int32_t Figure = -1;
  };
  Tqe_TalkForm();
  const void* npc = nullptr;
  int32_t portrait = -1, figure = -1;
  uint8_t refresh = 0, hasAnswers = 0;
  std::string speakerName;
  std::array<std::string, kMaxAnswers> answers;
  std::array<plat::Rect, kMaxAnswers> answerRects{};  // screen coordinates
  std::array<uint16_t, kMaxAnswers> answerColours{};
  int32_t answerCount = 0, currentPage = 0, pageCount = 0;
  TalkAnswerEvent onAnswer;
  const void* answerObject = nullptr;
  int32_t speakerX = 0, speakerY = 0;
  std::array<std::string, kMaxPages> pages;
  Tqe_Button* npcArrow = nullptr;
  Tqe_Button* playerArrow = nullptr;
  int32_t chosenAnswer = -1;
  uint8_t SpeakerMode = 0;
  std::vector<int32_t> pageSpeakers;
  std::vector<std::string> pageTexts;

  void Clear();
  void SetSpeaker(const std::string& name);
  // The speaking object: nullptr, an NPC (its portrait number "s<n>", 0 none, and figure) or another
  // object (portrait and figure -2).
  void SetNpc(const void* object, bool isNpc = false, uint16_t portraitNumber = 0, int32_t figureNumber = -1);
  void SetNpcByNumber(int32_t npcId);
  // SetNpcByNumber and SetSpeaker with the name of that NPC's record.
  void SetSpeakerNpc(int32_t npcId);
  void SetAnswer(int index, const std::string& text);
  void SetAnswerCount(int n);
  void SetAnswers(int n, const std::vector<std::string>& texts);
  void ShowPages(int n, const std::vector<std::string>& texts);
  void ShowSpeakerPages(int n, const std::vector<int32_t>& speakers, const std::vector<std::string>& texts);
  void ShowForAnswer(TalkAnswerEvent callback, const void* object);
  void NextPage();
  void ResetPage();
  // True when the player speaks the current page.
  bool PlayerSpeaks() const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  void CloseTalk();

 public:
  // ---- the portrait area: what the current page shows and the player's own portrait ----
  enum class TPortraitShown { Picture, Figure, Player };
  TPortraitShown PortraitShown() const;
  // The frame-part picture of the player's portrait for a sex byte (1..2), the own man's head look code and
  // the role's head look byte; false when the values fall outside the frame-part table.
  static bool PlayerPortraitPart(uint8_t sex, uint8_t headKind, uint8_t headLook, int32_t& set, int32_t& style,
                                 int32_t& part);
  void DrawPortrait();
};

// The whisper-target prompt: a name editor (Enter or OK hands the name to the control panel's
// SetTalkTargetByName), cancel, and a small button that opens the recent-partner list below it. It takes
// the mouse only over the opaque pixels of its paper.
class Tqe_SelectTalkerForm : public Tqe_Form {
 public:
  bool TargetMode = false;
  Tqe_SelectTalkerForm();
  Tqe_Editor* NameEditor = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Button* ListButton = nullptr;
  // Empties the name editor, shows the prompt and gives the editor the keyboard.
  void ResetInput();
  // Hides the prompt and hands the typed name on.
  void Confirm();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The pop-up list of recent whisper partners, oldest first, at most 10; a click puts the name into the
// prompt's editor.
class Tqe_TalkerPop : public Tqe_PopForm {
 public:
  static constexpr size_t kMaxTalkers = 10;
  struct TTalker {
    int32_t Id = 0;
    std::string Name;
  };
  std::vector<TTalker> Talkers;
  Tqe_TalkerPop();
  // Remembers a partner: a listed id changes nothing; a full list drops its oldest entry.
  void AddTalker(int32_t id, const std::string& name);
  // The entry under the window-relative point (-1 none).
  int EntryAt(int x, int y) const;
  // The name as the list shows it: whole below 12 bytes, else cut to 11 bytes (10 when the 11th byte
  // starts a double-byte character); never inside a character.
  static std::string ShownName(const std::string& name);
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  int mouseX_ = -1, mouseY_ = -1;
};

// The world map window (Ctrl+M): a mosaic of world-map pictures paged in half-screen steps, place names, base
// icons and blinking marks for the own figure, the group members and a sought person.
class TDorn_MapForm : public Tqe_Form {
 public:
  TDorn_MapForm();
  int32_t OwnMarkPicture = -1, MemberMarkPicture = -1, SoughtMarkPicture = -1;
  int32_t PageColumn = 0;  // -1..3
  int32_t PageRow = 0;     // -2..1
  int32_t PageWidth = 400, PageHeight = 300;
  uint8_t ColumnCount = 4, RowCount = 2;
  uint8_t PagedByHand = 0;
  uint8_t BlinkPhase = 0;
  // The member positions the server sends (6-byte records: map, x, y), at most 10.
  struct TMapMemberMark {
    uint16_t Map = 0, X = 0, Y = 0;
  };
  static constexpr int kMaxMarkers = 10;
  std::array<TMapMemberMark, kMaxMarkers> MemberMarks{};
  uint8_t MemberCount = 0;
  uint8_t SmallMapState = 0;  // 0 undecided since opening, 1 this window draws, 2 the small map draws
  Tqe_Button* LeftButton = nullptr;
  Tqe_Button* RightButton = nullptr;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;

  void Update(Tqe_MenuHandler& manager) override;
  void PageLeft();
  void PageRight();
  void PageUp();
  void PageDown();
  // The scroll origin of the current page.
  int32_t ScrollX() const;
  int32_t ScrollY() const;
  // Reads a member-position body: n = size div 6 records, at most 10; a short tail is ignored.
  void ReadMemberMarks(std::string_view body);
  // The position of the ridden cart while the own figure rides one (absent: the own figure's position).
  // Owned by the windows floor, answered by the cart feature and the small-map table; the app installs them.
  static std::function<bool(int32_t& x, int32_t& y)> RiddenCartHook;
  // The small map window's hand-off: true when it takes over for the map (absent: this window draws).
  static std::function<bool(int32_t sceneKind, uint16_t map)> SmallMapHook;
  // Decides once after opening who draws: this window (state 1), or the small-map pages (state 2) when they
  // are consulted for the map and have a page for it.
  void CheckSmallMap(int32_t sceneKind, uint16_t map);
  // The small-map pages are consulted only in scene kind 1 on maps of the groups 0, 13, 28, 33, 81 and 82
  // (map number div 100).
  static bool ConsultsSmallMapPages(int32_t sceneKind, int32_t map);

 private:
  void ChoosePage();
  void DrawMapPictures();
  void DrawPlaceNames(int32_t scrollX, int32_t scrollY);
  void DrawMemberMarks();
  void DrawSoughtMark();
};

// The walking group's portraits in the top-left corner, with life bars and order marks in a fight.
class TDorn_GroupPicForm : public Tqe_Form {
 public:
  TDorn_GroupPicForm();
  void Update(Tqe_MenuHandler& manager) override;
  void ShowHint() override;
  static int LifeBarWidth(int32_t manId);
  static bool HasOrderMark(int32_t manId);
  // The portrait picture of a head kind (-1 when none).
  static int32_t PortraitPicture(uint8_t headKind);
};

// The windows while the game runs (absent otherwise).
extern std::array<Tqe_SysButton*, 6> qe_SysButtons;
extern std::array<Tqe_DragButton*, 2> qe_MoneyButtons;
extern Tqe_CommandForm* qe_CommandForm;
extern Tqe_ControlForm* qe_ControlForm;
extern Tqe_SysForm* qe_SysForm;
extern Tqe_TalkForm* qe_TalkForm;
extern Tqe_SelectTalkerForm* qe_SelectTalkerForm;
extern Tqe_TalkerPop* qe_TalkerPop;
extern TDorn_MapForm* qe_DornMapForm;
extern TDorn_GroupPicForm* qe_DornGroupPicForm;
