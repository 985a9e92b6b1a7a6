// The stage controller: the stage machine (0 opening picture, 1 login, 2 new character, 3 game, 4 quit),
// the connection object it owns, the seven input handlers the main window forwards to, the per-tick logic
// (drain the received queue through the dispatcher, flush the send queues, run the window queues, the
// stage's own work) and the drawing of the current stage before the windows.
//
// This unit holds what the main window's start-up, tick and shutdown rest on; the login flow, the core
// message handlers and the game stage's windows are added to it by their own units.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/qe_session.h"
#include "platform/surface.h"
#include "fight/qe_fightrecords.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_rolerecords.h"
#include "foundation/qe_graph.h"
#include "app/qe_stage_login.h"

class Tqe_Man;

// The session and the records the lower floors read come from the bases (each installed as its floor's
// pointer by the constructor).
class Tqe_StageCtrl : public Tqe_Session,
                      public Tqe_RoleRecords,
                      public Tqe_MartialRecords,
                      public Tqe_FightRecords {
 public:
  // The input handlers the main window calls for every input event (each only when set).
  using DblClickHandler = std::function<void()>;
  using KeyHandler = std::function<void(uint16_t& key, uint8_t shift)>;
  using MouseButtonHandler = std::function<void(int button, uint8_t shift, int x, int y)>;
  using MouseMoveHandler = std::function<void(uint8_t shift, int x, int y)>;
  using CharHandler = std::function<void(uint8_t ch)>;

  // Binds the input handlers, creates the connection into qe_Commute and enters the first stage.
  Tqe_StageCtrl();
  // Frees the connection object and the stage pictures.
  ~Tqe_StageCtrl();
  Tqe_StageCtrl(const Tqe_StageCtrl&) = delete;
  Tqe_StageCtrl& operator=(const Tqe_StageCtrl&) = delete;

  // ---- fields ----
  uint8_t NextStage = 0;
  uint8_t StageTicked = 0;
  // The seven input handlers, in this order.
  DblClickHandler OnDblClick;
  KeyHandler OnKeyDown;
  KeyHandler OnKeyUp;
  MouseButtonHandler OnMouseDown;
  MouseButtonHandler OnMouseUp;
  MouseMoveHandler OnMouseMove;
  CharHandler OnCharInput;
  // The stage background (the opening picture in stage 0, the login background in stages 1 and 2) and the
  // second opening picture.
  std::unique_ptr<Tqe_PlainPic> StageBackground;
  std::unique_ptr<Tqe_PlainPic> SecondOpeningPicture;
  std::array<uint8_t, 7> RolledAttributes{};
  bool ClosedWithAltF4 = false;  // forbids a resume
  uint32_t LoginRequestedAt = 0;

  // ---- stage machine ----
  void EnterStage();
  void LeaveStage();
  void Tick();
  void Draw();
  // True when Draw will write every pixel of dst (its clip being the whole surface): the frame then need not
  // clear dst first.
  bool CoversFrame(const plat::SurfaceView& dst) const;
  // Calls the handler of a received message kind with its body; kinds without a handler are ignored.
  void Dispatch(uint8_t kind, const std::string& body);
  // The handler table: one entry per kind (empty: ignored). Units of the handlers fill it.
  using Handler = std::function<void(Tqe_StageCtrl& stage, const std::string& body)>;
  static std::array<Handler, 256>& HandlerTable();

  // Connects the game socket to the kept server address and port and keeps the account (the password is
  // handed on for the login request only).
  void Connect(const std::string& account, const std::string& password);

  // Stage 0: prepares the opening pictures; stages 1 and 2: the login background ("backpic.jpg",
  // "backpic_gat.jpg" for language type 2) of the program root.
  void LoadLoginBackground();
  void FreeLoginBackground();
  // Stage 3: the item picture store qe_DXSurItemDB (ring sizes and atlas by the video-memory level, the item
  // archives from "pic\items.mrg" of the share root), drawing on the main window's frame.
  void CreateItemPictureStore();
  void FreeItemPictureStore();

  // Hooks of the game stage (absent until the units of the game stage set them).
  // Owned by the app. AssistTickHook and GameEntrySetupHook are installed by the app's wiring.
  // The game-entry set-up of the feature handlers (run on entering the game when the alternate server is not
  // in use) and the assist panel's per-tick step; absent until their units set them.
  static std::function<void()> GameEntrySetupHook;
  static std::function<void()> AssistTickHook;

  // ---- the login road: connection events, login reply, new-character stage (qe_stage_login.cpp) ----
  std::string PasswordText;      // the password of the current attempt; wiped once the request is built
  std::string SetupPassword;     // typed in the password set-up window
  std::string SetupSecondCode;   // the second code typed there
  std::string RoleName;
  std::string FirstNewName, SecondNewName;
  int32_t NewRoleSlot = 0;
  int32_t SocketErrors = 0;
  uint32_t ReferrerQuestionValue = 0;
  bool ConnectFailureShown = false;
  bool VerdictReceived = false;
  bool LoggedIn = false;
  bool ResumeAttempted = false;
  bool AutoResumeLogin = false;  // the current attempt is the automatic login with the resume record
  bool SecondPasswordFirstTime = false;
  bool SecondPasswordChange = false;
  bool CharacterExists = false;

  void EnterLogin();
  void LeaveLogin();
  void LoginTick();
  // The login road waits for the server's next step (the time-out applies).
  void AwaitServer();
  void EnterNewCharacter();
  void LeaveNewCharacter();
  void LoginAgain(const std::string& account, const std::string& password);
  void OnConnected();
  void OnDisconnected();
  void OnSocketError(int& errorCode);
  bool TryResume();
  void EndGame() override;
  void QuitAndWipe();
  void WipeCredentials();
  void HandleLoginReply(const std::string& body);
  void HandlePasswordResult(const std::string& body);
  void HandleDeleteRoleResult(const std::string& body);
  void HandleNameTaken(const std::string& body);
  void HandleOrgRecallVote(const std::string& body);
  void CreateRole(const std::string& name);
  void SelectRole(int slot, const std::string& text);
  void SetSecondCodeSource(const std::string& text) { SetupSecondCode = text; }
  void SetSetupPassword(const std::string& text) { SetupPassword = text; }
  void AskReferrer(bool flag, const std::string& text);
  // The answer of the month-fee conversion question: confirmed queues kind 0x7F with the byte 2.
  void ConfirmMonthFeeConvert(bool confirmed);
  bool CanResume();
  static uint32_t DataFileChecksum(const std::string& path, int mode);
  // The report of the 17 data files in one mode (4 bytes each, low byte first).
  static std::string DataFileChecksumReport(int mode);
  static bool IsAcceptableText(const std::string& text);
  static std::string RevealHiddenChars(const std::string& text);

  // ---- the game stage's own steps: play time, walk spacing, address report, forwarders
  //      (qe_stage_game.cpp) ----
  uint32_t LastWalkSend = 0;
  uint32_t AddressReportDue = 0;
  uint32_t GameEnteredAt = 0;
  uint32_t PlayUnitMark = 0;
  int32_t PlayUnits = 0;
  uint32_t ReminderStart = 0;
  int32_t PendingWalkStartX = -1, PendingWalkStartY = -1, PendingWalkTargetX = 0, PendingWalkTargetY = 0;
  int32_t RemindersShown = 0;
  bool WalkPending = false;
  bool AddressReported = false;
  bool CountingPlayUnits = false;

  void EnterGameStage();
  // Frees the game stage's scene controller with its world, the request builder and the item picture store;
  // each step runs even when an earlier one failed.
  void FreeGameStage();
  // Stops the music, frees the game windows, then (always) the scene controller and the rest.
  void LeaveGameStage();
  // Loads the character's settings: "prlfile\gn3" + id + ".prl" under the share folder, or "gn3" + id +
  // ".prl" in the current folder when there is no "prlfile" folder.
  void LoadCharacterSettings();
  void GameStageTick();
  void DrawGameStage();
  // Leaving the game for the login window (the system menu's leave confirmation): the leave-game request
  // goes out and the connection closes at once, silently; the next tick saves the character's settings,
  // takes the game stage down, readies the connection and the login state for a new login and enters the
  // login stage, whose window connects anew.
  void ReturnToLogin() override;
  bool LoginReturnPending = false;
  bool ReturningToLogin = false;  // the connection is being closed by the player's leaving: no message
  void FinishReturnToLogin();
  void SaveCharacterSettings();
  // What the player set on the HUD's own windows (the channel button, the panel's toggles and chat view,
  // the chat windows' sizes) goes into the settings before they are saved, and is put back on those windows
  // after they were loaded; without the windows, the settings keep what they hold.
  static void CollectWindowSettings();
  static void ApplyWindowSettings();
  // The game stage's windows: created once into their globals and registered with the window manager;
  // freed (unregistered first) when the stage is left.
  void CreateGameWindows();
  void FreeGameWindows();
  // The money buttons' places of this character: "prlfile\MoneyBtn<id>.prl" under the data root, beside the
  // fight's button layouts (a "prlfile" folder of a "diziv" program folder is moved there at each start),
  // two records of a signed 32-bit left and top. A missing or short file leaves the buttons where they are.
  void LoadMoneyButtonLayout();
  bool SaveMoneyButtonLayout();
  void CountPlayUnits();
  void RemindPlayTime();
  void RequestWalk(int x, int y) override;
  void FlushPendingWalk();
  void ClearPendingWalk();
  void SendChannelChat(int channel, const std::string& text);
  void SendWhisper(uint32_t partnerId, const std::string& text);
  void SendC704Text(const std::string& text);
  void SendChatToTargets(const std::vector<uint32_t>& ids, const std::string& channelPrefix, const std::string& text);
  void CallForHelp(const std::vector<uint32_t>& ids);
  void LeaveGame() override;
  void WalkTo(int x, int y, int flag);
  void RequestSceneChange(int map, int x, int y, int value) override;
  void SetNickname(const std::string& text);
  // The first drawing step: the window manager's new frame (the previous hover target is kept, the current
  // one is found again by the frame's drawing; the manager's drawing tells leave and enter).
  void DrawHoverChange();

  // ---- shell server messages, system notices, service results, family 185 and the helper methods
  //      (qe_stage_notices.cpp, qe_stage_services.cpp, qe_stage_helpers.cpp) ----
  uint32_t& DiscRequestNumber = ReferrerQuestionValue;  // the last retail-disc question's number (kind 148)

  // The server messages of this group; each reads its body with the bounded reader (a missing field ends
  // the handler where it stands; the dispatcher logs it).
  void HandleAnnouncement(const std::string& body);
  void HandleKillNotice(const std::string& body) { HandleAnnouncement(body); }
  void ApplyAnnouncement(int type, const std::string& text, uint32_t value1, uint32_t ageStep, uint32_t value3);
  void ShowAnnouncement(int type, const std::string& text, uint32_t value1, uint32_t ageStep, uint32_t value3) {
    ApplyAnnouncement(type, text, value1, ageStep, value3);
  }
  void HandleSystemNotice(const std::string& body);
  // ---- the work-zone life-skill messages (qe_stage_life.cpp) ----
  void HandleWorkItem(const std::string& body);
  void HandleJobItem(const std::string& body);
  void HandleGatherResult(const std::string& body);
  void HandleZoneState(const std::string& body);
  void HandleSowResult(const std::string& body);
  void HandleSpotStage(const std::string& body);
  void HandleToolWear(const std::string& body);
  void HandleToolFailed(const std::string& body);
  void HandleSpotList(const std::string& body);
  void HandleZoneStates(const std::string& body);
  void HandleTenBoard(const std::string& body);
  void HandleTalkWindow(const std::string& body);
  void HandleListWindow(uint8_t kind, const std::string& body);
  void HandleListWindow115(const std::string& body) { HandleListWindow(115, body); }
  void HandleListWindow121(const std::string& body) { HandleListWindow(121, body); }
  void HandleListWindow144(const std::string& body) { HandleListWindow(144, body); }
  void HandleEchoRequest(const std::string& body);
  void HandleChecksumRequest(const std::string& body);
  void HandleCardTopUpResult(const std::string& body);
  void HandleDiscPlayerAsk(const std::string& body);
  void HandleMapWindow(const std::string& body);
  void HandleMonthFeeConvert(const std::string& body);
  void HandleDebugLength(const std::string& body);
  void HandleFightForward(uint8_t kind, const std::string& body);
  void HandleServiceResult(const std::string& body);
  void HandleFamily185(const std::string& body);
  // The per-tick step of the server's counter: one unit for every full 5,000 ms while it runs.
  void AdvanceServerCounter();
  void AnswerMonthFee(bool confirmed) { ConfirmMonthFeeConvert(confirmed); }
  void AnswerDiscGiver(bool ok, const std::string& text) { AskReferrer(ok, text); }
  // The shown result of a prepaid-card top-up (kinds 146 and 93/12); the card number goes to the message
  // box only.
  static void ShowCardTopUpResult(int result, uint32_t points, const std::string& card);

  // Helper methods that other parts of the client call.
  bool IsValidName(const std::string& name) const;
  bool SaveWorkState();
  void AnswerSectMail(bool ok);
  void AnswerSafeRent(bool ok, int32_t amount);
  // ---- world server messages: ground items, remains, the men of the map and the own group walk
  //      (qe_stage_world.cpp) ----
  void HandleGroundItemDropped(const std::string& body);   // 13
  void HandleGroundItemRemoved(const std::string& body);   // 17
  void HandleEquipmentCleared(const std::string& body);    // 24
  void HandleOwnPosition(const std::string& body);         // 28
  void HandleManRemains(const std::string& body);          // 29
  void HandleMenAdd(const std::string& body);              // 48
  void HandleGroundItemsRemoved(const std::string& body);  // 53
  void HandleGroundItemSync(const std::string& body);      // 61
  void HandleRemainsList(const std::string& body);         // 66
  void HandleManMark(const std::string& body);             // 126
  void HandleRemainsAdded(const std::string& body);        // 131
  void HandleRemainsRefused(const std::string& body);      // 132
  void HandleManCart(const std::string& body);             // 134
  void HandleManAura(const std::string& body);             // 135
  void HandleManTitle(const std::string& body);            // 167
  void HandlePickUpRefused(const std::string& body);       // 168

  // ---- the core scene messages (qe_stage_core.cpp) ----
  void HandleChatMessage(const std::string& body);
  void HandleServerVerdict(const std::string& body);
  void HandleManMove(const std::string& body);
  void HandleManPlaced(const std::string& body);
  void HandleOwnMapChange(const std::string& body);
  void HandleManMapChange(const std::string& body);
  void HandleManAction(const std::string& body);
  void HandleNicknameChanged(const std::string& body);
  void HandleMenList(const std::string& body);
  void HandlePlayerData(const std::string& body);
  void HandleFactionData(const std::string& body);
  void HandlePartyInfo(const std::string& body);
  // The first vehicle button ("切换内外"): leaves the cart or the boat view.
  void LeaveVehicle();

  // ---- the own character's server messages: bag, equipment, rewards, attributes, skills, states, rest,
  //      men's looks and the combination partner (qe_stage_role.cpp, qe_stage_role_state.cpp) ----
  void HandleRoleItemChange(const std::string& body);       // 11
  void HandleRoleItemFromGround(const std::string& body);   // 16
  void HandleEquipmentSet(const std::string& body);         // 23
  void HandleBagSellPrices(const std::string& body);        // 27
  void HandleBagItemsAdded(const std::string& body);        // 36
  void HandleLootPermission(const std::string& body);       // 41
  void HandleRewardGot(const std::string& body);            // 72
  void HandleItemCollected(const std::string& body);        // 75
  void HandleEquipmentWear(const std::string& body);        // 147
  void HandleRestResult(const std::string& body);           // 95
  void HandleRoleStats(const std::string& body);            // 99
  void HandleStatusWordUpdate(const std::string& body);     // 114
  void HandleSkillValueUpdate(const std::string& body);     // 118
  void HandleSkillDeleted(const std::string& body);         // 122
  void HandleAttributeUpdate(const std::string& body);      // 123
  void HandleSkillSet(const std::string& body);             // 128
  void HandleManMode(const std::string& body);              // 130
  void HandleRoleTick(const std::string& body);             // 138
  void HandleRestCost(const std::string& body);             // 139
  void HandleTimedEffect(const std::string& body);          // 153
  void HandleCharacterState(const std::string& body);       // 159
  void HandleSkillList(const std::string& body);            // 170
  void HandleAttributePills(const std::string& body);       // 176
  void HandleMenLook(const std::string& body);              // 97
  void HandleCombinationPartner(const std::string& body);   // 179
  // The invitation dialog's answer: 90 02 <kept inviter id> 01 (yes) or 02 (no).
  void OnCombinationInviteAnswer(bool ok);
  // The gathering supplies check of the own man's mode (3, 4 or 5): the rations (28007) on the shortcut
  // bar and the mode's tool.
  void CheckGatheringSupplies(uint16_t itemCode, uint8_t mode);
  int32_t LastInviterId = 0;   // the inviter of the open combination invitation
  uint32_t RestClock = 0;      // the time the own man lay down to rest
  // Puts up to `count` carried entries of the item on the shortcut bar; the page shown stays the same.
  static void FillShortcutWithItem(uint16_t code, int count);
  // Hooks of the subsystems these messages reach; absent until their units set them.
  // Owned by the app, answered by the advanced skills, the kids, the skill window and the features.
  static std::function<bool()> AutoGatheringOnHook;  // the advanced skills' automatic-gathering switch
  static std::function<void(int defence, int delta)> CarriedBonusHook;  // 0 sun, 1 moon, 2 star, 3 ice
  static std::function<void()> OpenShopWindowHook;      // the NPC shop window for the sell prices
  static std::function<void(int32_t manId, int32_t slot)> PlaceKidHook;
  static std::function<void()> SkillDeleteDoneHook;     // the skill-level removal window, when open
  // Closes the attribute-reset window (hidden, freed).
  void CloseTransmigration();

  // ---- the scene's server messages: entering the world, the end of a scene change, the game time, the
  //      answers to waiting map events, hunters, scene effects, intimidation and the fight start
  //      (qe_stage_scene.cpp) ----
  void HandleEnterWorld(const std::string& body);       // 30
  void HandleSceneChangeDone(const std::string& body);  // 49
  void HandleGameTime(const std::string& body);         // 51
  void HandleEventAnswer(const std::string& body);      // 125
  void HandleIntimidate(const std::string& body);       // 127
  void HandleEventYesNo(const std::string& body);       // 129
  void HandleHunterData(const std::string& body);       // 161
  void HandleHuntersHeld(const std::string& body);      // 162
  void HandleSceneEffect(const std::string& body);      // 177
  void HandleFightStart(const std::string& body);       // 209
  uint32_t GameTimeValue = 0;        // the value kind 51 carries besides the game time
  bool RebuildGroupsOnSceneChange = false;  // the walking group is formed again when the change is done
  // Hooks of the features these messages reach; absent until their units set them.
  // Owned by the app, answered by the work and feature windows; the app installs them.
  static std::function<void(const TSavedWorkState& saved)> ResumeWorkHook;  // the saved work after a change
  static std::function<void()> CloseFeatureWindowsHook;  // closes the open feature windows (may throw)

 private:
  void EnterOpening();
};

extern Tqe_StageCtrl* qe_StageCtrl;

class TVor_CartButton;
// The game stage's two vehicle buttons (switch inside/outside, get off); none outside the game stage.
extern std::array<TVor_CartButton*, 2> qe_CartButtons;

// Loads a JPEG entry of an archive into a new picture (nullptr when the entry is missing or damaged).
std::unique_ptr<Tqe_PlainPic> LoadJpegEntry(const std::string& archiveName, const std::string& entryName);
// Loads a JPEG file into a new picture (nullptr when missing or damaged).
std::unique_ptr<Tqe_PlainPic> LoadJpegFile(const std::string& path);
