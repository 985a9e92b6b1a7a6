// The stage controller's own steps in the game stage: counting play time and the play-time reminders, the
// spacing of walk requests, the one address report, and the request forwarders of the windows.
#include <exception>
#include <filesystem>
#include <random>

#include "features/housing/hq_scene.h"
#include "features/assist/ZQW_GMForm.h"
#include "features/life/Dorn_ComChooseForm.h"
#include "features/martial_study/qe_martial_study.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sound.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "net/qe_sendhooks.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "windows/growth/ZQWTransmigration.h"
#include "world/qe_players.h"
#include "role/qe_ctrl_pages.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "fight/RV_Fight.h"
#include "windows/hud/qe_hud.h"
#include "app/qe_game.h"
#include "app/qe_stage.h"
#include "ui/qe_menu.h"
#include "world/qe_group.h"
#include "world/qe_world.h"

namespace {

constexpr uint32_t kWalkSpacingMs = 600;
constexpr uint32_t kPlayUnitMs = 5000;

const char* const kReminders[6] = {
    "系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！",
    "系统讯息: 你已经玩了两个钟头的游戏罗！记得让眼睛休息个十分钟吧",
    "系统讯息: 已经玩了三个小时，肚子有点饿，好想吃东西喔.....",
    "系统讯息: 暂停一下，不跟你玩了，盯著电脑已四个小时了",
    "系统讯息: 厉害厉害，已经玩五个小时没休息了，玩游戏不用这么拼吧",
    "系统讯息: 明天再继续玩吧，我好想睡觉喔.....",
};

// What the request builder reads of the game while it runs: the own man, the own character and the scene.
class TGameSendHooks : public TSendHooks {
 public:
  int32_t OwnManId() override { return qe_Mans ? qe_Mans->OwnId() : 0; }
  // The rebirth window's seven values for the request 141.
  std::optional<std::array<uint8_t, 7>> RebirthAttributes() override {
    if (!qe_Transmigration) return std::nullopt;
    return qe_Transmigration->Values;
  }
  // The chat editor's item links go with every chat request.
  std::string ChatItemLinkData() override { return qe_ControlForm ? qe_ControlForm->ItemLinkBlock() : std::string(1, '\0'); }
  // The command bar's slot of the item in use and its headquarters-entry refusal.
  uint8_t CommandBarItemSlot() override { return qe_CommandForm ? qe_CommandForm->ItemSlot : 0; }
  bool HqEntryRefused() override { return qe_CommandForm && qe_CommandForm->HqEntryRefused != 0; }
  bool HqDecorToggle() override { return HqCabinetLocked(); }
  int32_t OwnManX() override { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetX() : 0; }
  int32_t OwnManY() override { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetY() : 0; }
  uint16_t OwnManMap() override { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->NowMap : 0; }
  int RaceRoute() override { return qe_Role ? qe_Role->RaceRoute : 0; }
  int RaceNextPoint() override { return qe_Role ? qe_Role->RaceNextPoint : 0; }
  void SetRaceNextPoint(int point) override {
    if (qe_Role) qe_Role->RaceNextPoint = static_cast<uint8_t>(point);
  }
  bool RaceRunning() override { return qe_Mans && qe_Mans->RaceRunning; }
  void SetRaceRunning(bool running) override {
    if (qe_Mans) qe_Mans->RaceRunning = running;
  }
  bool MoneyLocked() override { return qe_Role && qe_Role->MoneyLocked == 1; }
  int32_t PointCount() override { return qe_Role ? qe_Role->PointCount : 0; }
  uint8_t PendingActionByte() override { return qe_Role ? qe_Role->PendingAction : 0; }
  void SetPendingActionByte(uint8_t value) override {
    if (qe_Role) qe_Role->PendingAction = value;
  }
  void NoteShortcutUse(int id) override {
    if (qe_Role) qe_Role->NoteShortcutUse(id);
  }
  std::optional<uint32_t> OnlinePlayerIdByName(const std::string& name) override {
    if (!qe_PlayerManager) return std::nullopt;
    const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfName(name));
    if (!p) return std::nullopt;
    return static_cast<uint32_t>(p->id);
  }
  // The friend channel's partners: the settings' friend list (names and marks, as the list window left them).
  int FriendCount() override { return qe_GameSet ? static_cast<int>(qe_GameSet->FriendNames.size()) : 0; }
  std::string FriendName(int index) override { return FriendField(qe_GameSet ? &qe_GameSet->FriendNames : nullptr, index); }
  std::string FriendGroupMark(int index) override { return FriendField(qe_GameSet ? &qe_GameSet->FriendTags : nullptr, index); }
  static std::string FriendField(const std::vector<std::string>* list, int index) {
    return list && index >= 0 && index < static_cast<int>(list->size()) ? (*list)[static_cast<size_t>(index)] : std::string();
  }
  void ClearPendingWalk() override {
    if (qe_StageCtrl) qe_StageCtrl->ClearPendingWalk();
  }
  int SceneKind() override { return qe_SceneCtrl ? qe_SceneCtrl->SceneKind : 0; }
  void PopSceneEffect() override {
    if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
  }
  std::string GmParameterText() override { return ::GmParameterText(); }
  void SetGmSceneTest() override {
    if (qe_SceneCtrl) qe_SceneCtrl->GmSceneTest = true;
  }
  void AddNotice(const std::string& text, int colour) override {
    if (qe_NoteForm) qe_NoteForm->AddNotice(text, colour);
  }
  void AddChatLine(const std::string& text, int channel, int checkAttached, int sender) override {
    if (qe_NoteForm) qe_NoteForm->AddChatLine(text, static_cast<uint8_t>(channel), checkAttached != 0, sender);
  }
  bool FightExists() override { return ActiveFight != nullptr; }
  // The window manager's GM memory: every GM request leaves its target, command, value, extra byte and text
  // there (the GM special functions of Alt+Z read them back), and the headquarters test values of End / Home.
  void RememberGmTarget(uint32_t id) override {
    if (qe_MenuHandler) qe_MenuHandler->GmFunction.target = static_cast<int32_t>(id);
  }
  void RememberGmCommand(uint8_t command) override {
    if (qe_MenuHandler) qe_MenuHandler->GmFunction.function = command;
  }
  void RememberGmValue(uint32_t value) override {
    if (qe_MenuHandler) qe_MenuHandler->GmFunction.value = static_cast<int32_t>(value);
  }
  void RememberGmExtra(uint8_t extra) override {
    if (qe_MenuHandler) qe_MenuHandler->GmFunction.byteValue = extra;
  }
  void RememberGmText(const std::string& text) override {
    if (qe_MenuHandler) qe_MenuHandler->GmFunction.text = text;
  }
  int32_t GmHqScene() override { return qe_MenuHandler ? qe_MenuHandler->GmHqScene : 0; }
  void SetGmHqScene(int32_t scene) override {
    if (qe_MenuHandler) qe_MenuHandler->GmHqScene = scene;
  }
  int32_t GmHqSeconds() override { return qe_MenuHandler ? qe_MenuHandler->GmHqSeconds : 0; }
  void SetGmHqSeconds(int32_t seconds) override {
    if (qe_MenuHandler) qe_MenuHandler->GmHqSeconds = seconds;
  }
  // The martial-study feature's study and practice windows.
  bool StudyWindowExists() override { return martial_study::StudyWindowOpen(); }
  uint16_t DrillPracticeValue() override { return martial_study::PracticeItemCode(); }
  void CloseDrillWindow() override { martial_study::ClosePracticeWindow(); }
};

TGameSendHooks gameSendHooks;

}  // namespace

void InstallGameSendHooks() {
  if (!qe_SendHooks) qe_SendHooks = &gameSendHooks;
}

void Tqe_StageCtrl::EnterGameStage() {
  GameEnteredAt = ReminderStart = CurrentTimeMs;
  static std::minstd_rand random{std::random_device{}()};
  AddressReportDue = CurrentTimeMs + 100000 + static_cast<uint32_t>(random() % 100000);
  AddressReported = false;
  RemindersShown = 0;
  CreateItemPictureStore();
  CreateGameWindows();
  qe_ToolUseLocked = 0;  // a tool's wait of an earlier session is over
  qe_ShortcutEffects = {};  // so are the pill slots and day effects an earlier character had running
  delete qe_SceneCtrl;
  qe_SceneCtrl = new Tqe_SceneCtrl(RoleId, RoleName);
  qe_SceneCtrl->OnTimedActionEnd = [] {
    martial_study::TimedActionEnded();
    ComposeAnimationEnded();
  };
  qe_SceneCtrl->SetupWorld();
  InstallGameSendHooks();
  LoadCharacterSettings();
  if (!(qe_Commute && qe_Commute->UseAlternateServer) && GameEntrySetupHook) GameEntrySetupHook();
}

void Tqe_StageCtrl::LoadCharacterSettings() {
  if (!qe_GameSet) return;
  qe_GameSet->CharacterId = RoleId;
  const std::string name = Tqe_GameSet::SettingsFileName(RoleId);  // "prlfile\gn3..."
  const std::filesystem::path& share = qe_GameSet->ShareFolder;
  if (plat::ResolveExisting(share, "prlfile")) {
    auto path = plat::ResolveForWrite(share, name);
    qe_GameSet->LoadFromFile(path ? *path : share / "prlfile" / name.substr(8));
  } else {
    qe_GameSet->LoadFromFile(std::filesystem::current_path() / name.substr(8));
  }
  ApplyWindowSettings();
}

void Tqe_StageCtrl::CollectWindowSettings() {
  if (!qe_GameSet || !qe_ControlForm) return;
  Tqe_GameSet& set = *qe_GameSet;
  set.ChatChannel = static_cast<uint8_t>(qe_ControlForm->Channel());
  set.ChatChannelCaption = Tqe_GameSet::ChannelCaption(set.ChatChannel);
  const Tqe_SysButton* sys = qe_SysButtons[0];
  set.PanelState = {qe_ControlForm->compactGauges, qe_ControlForm->shortcutRowsHidden,
                    static_cast<uint8_t>(sys ? sys->SlideHiding : 0), qe_ControlForm->chatViewMode};
  set.PanelStateLoaded = true;
  if (qe_NoteForm && qe_NoteForm2) {
    plat::ByteWriter layout;
    qe_NoteForm->SaveLayout(layout);
    qe_NoteForm2->SaveToStream(layout);
    set.ChatLayout = layout.Str();
  }
}

void Tqe_StageCtrl::ApplyWindowSettings() {
  if (!qe_GameSet || !qe_ControlForm) return;
  Tqe_GameSet& set = *qe_GameSet;
  // The chat windows' sizes first: the chat-view buttons follow the message pane's top.
  if (!set.ChatLayout.empty() && qe_NoteForm && qe_NoteForm2) {
    plat::ByteReader in(set.ChatLayout);
    bool taken = qe_NoteForm->LoadLayout(in);
    if (taken) {
      const size_t at = in.Pos();
      const int32_t paneHeight = in.I32();
      in.Seek(at);
      qe_NoteForm2->LoadFromStream(in);
      taken = !in.Failed() && qe_NoteForm2->Height == paneHeight;
    }
    if (!taken) WriteWarningLog("chat layout of the settings not taken: not one the windows can have");
  }
  const bool alternate = qe_Commute && qe_Commute->UseAlternateServer;
  const std::string caption = Tqe_ControlForm::ChannelName(set.ChatChannel, alternate);
  if (qe_ControlForm->ChannelButton && !caption.empty()) {
    qe_ControlForm->ChannelButton->SetIndex(set.ChatChannel);
    qe_ControlForm->ChannelButton->SetCaption(caption);
  }
  // Each flag is set to the other value and toggled back, which lays the panel out as the toggle does; the chat
  // view is stepped into from the one before it, which places its buttons by the pane (also when the panel
  // keeps its own view).
  uint8_t view = qe_ControlForm->chatViewMode;
  if (set.PanelStateLoaded) {
    qe_ControlForm->compactGauges = set.PanelState[0] ? 0 : 1;
    qe_ControlForm->ToggleMiniButton();
    qe_ControlForm->shortcutRowsHidden = set.PanelState[1] ? 0 : 1;
    qe_ControlForm->ToggleShortcutRows();
    for (Tqe_SysButton* b : qe_SysButtons)
      if (b && (b->SlideHiding != 0) != (set.PanelState[2] != 0)) b->ToggleShown();
    view = set.PanelState[3];
  }
  qe_ControlForm->chatViewMode = static_cast<uint8_t>((view % 3 + 2) % 3);
  qe_ControlForm->CycleChatView();
}

void Tqe_StageCtrl::LeaveGameStage() {
  try {
    StopMusic(qe_SceneCtrl && qe_SceneCtrl->GetMusicKind() == 1 ? "bak001" : "Scene2");
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("stopping the music: ") + e.what());
  }
  try {
    FreeGameWindows();
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("freeing the game windows: ") + e.what());
  }
  FreeGameStage();
}

void Tqe_StageCtrl::FreeGameStage() {
  try {
    if (qe_SceneCtrl) qe_SceneCtrl->FreeWorld();
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("freeing the world: ") + e.what());
  }
  delete qe_SceneCtrl;
  qe_SceneCtrl = nullptr;
  delete qe_MsgSender;
  qe_MsgSender = nullptr;
  try {
    FreeItemPictureStore();
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("freeing the item pictures: ") + e.what());
  }
}

void Tqe_StageCtrl::GameStageTick() {
  RemindPlayTime();
  if (!AddressReported && static_cast<int32_t>(CurrentTimeMs - AddressReportDue) >= 0) {
    AddressReported = true;
    if (qe_MsgSender) qe_MsgSender->SendAddressReport();
  }
  FlushPendingWalk();
  if (soundForm) soundForm->UpdateMusicStream();
  if (qe_SceneCtrl) qe_SceneCtrl->FrameStep();
  if (AssistTickHook) AssistTickHook();
}

void Tqe_StageCtrl::DrawGameStage() {
  if (!qe_SceneCtrl) return;
  qe_SceneCtrl->DrawScene();
  qe_SceneCtrl->DrawOverlays();
}

void Tqe_StageCtrl::CountPlayUnits() {
  if (!CountingPlayUnits) return;
  if (CurrentTimeMs < PlayUnitMark) {
    PlayUnitMark = CurrentTimeMs;
    return;
  }
  const uint32_t elapsed = CurrentTimeMs - PlayUnitMark;
  if (elapsed < kPlayUnitMs) return;
  PlayUnits += static_cast<int32_t>(elapsed / kPlayUnitMs);
  PlayUnitMark = CurrentTimeMs - elapsed % kPlayUnitMs;
}

void Tqe_StageCtrl::RemindPlayTime() {
  const uint64_t k = static_cast<uint64_t>(RemindersShown);
  if (static_cast<uint64_t>(CurrentTimeMs - ReminderStart) <= k * 3600000u + 3000000u) return;
  ++RemindersShown;
  SendHooks().AddChatLine(kReminders[k < 5 ? k : 5], 12, 1, -1);
}

void Tqe_StageCtrl::RequestWalk(int x, int y) {
  if (CurrentTimeMs - LastWalkSend <= kWalkSpacingMs) {
    PendingWalkTargetX = PendingWalkStartX = x;
    PendingWalkTargetY = PendingWalkStartY = y;
    WalkPending = true;
    return;
  }
  const bool fromPending = PendingWalkStartX != -1;
  const int fromX = fromPending ? PendingWalkStartX : SendHooks().OwnManX();
  const int fromY = fromPending ? PendingWalkStartY : SendHooks().OwnManY();
  if (qe_MsgSender) qe_MsgSender->SendWalk(fromX, fromY, x, y);
  WalkPending = false;
  PendingWalkStartX = PendingWalkStartY = -1;
  LastWalkSend = CurrentTimeMs;
}

void Tqe_StageCtrl::FlushPendingWalk() {
  if (!WalkPending || CurrentTimeMs - LastWalkSend <= kWalkSpacingMs) return;
  if (qe_MsgSender) qe_MsgSender->SendWalk(SendHooks().OwnManX(), SendHooks().OwnManY(), PendingWalkTargetX,
                                           PendingWalkTargetY);
  WalkPending = false;
  PendingWalkStartX = PendingWalkStartY = -1;
  LastWalkSend = CurrentTimeMs;
}

void Tqe_StageCtrl::ClearPendingWalk() {
  WalkPending = false;
  PendingWalkStartX = PendingWalkStartY = -1;
}

// ---- forwarders ----

void Tqe_StageCtrl::SendChannelChat(int channel, const std::string& text) {
  if (qe_MsgSender) qe_MsgSender->SendChannelChat(channel, text);
}
void Tqe_StageCtrl::SendWhisper(uint32_t partnerId, const std::string& text) {
  if (qe_MsgSender) qe_MsgSender->SendWhisper(partnerId, text);
}
void Tqe_StageCtrl::SendC704Text(const std::string& text) {
  if (qe_MsgSender) qe_MsgSender->SendKindC704(text);
}
void Tqe_StageCtrl::SendChatToTargets(const std::vector<uint32_t>& ids, const std::string& channelPrefix,
                                      const std::string& text) {
  if (!qe_Commute || ids.size() > 255) return;
  std::string m(1, '\x04');
  m.push_back(static_cast<char>(ids.size()));
  for (uint32_t id : ids) m += Tqe_MsgSender::PackLong(id);
  qe_Commute->QueueMessage(m + channelPrefix + text);
}
void Tqe_StageCtrl::CallForHelp(const std::vector<uint32_t>& ids) {
  if (!qe_MsgSender || ids.size() > 255) return;
  std::string packed(1, static_cast<char>(ids.size()));
  for (uint32_t id : ids) packed += Tqe_MsgSender::PackLong(id);
  qe_MsgSender->SendCallForHelp(packed);
}
void Tqe_StageCtrl::LeaveGame() {
  if (qe_MsgSender) qe_MsgSender->SendLeaveGame();
}

void Tqe_StageCtrl::ReturnToLogin() {
  if (Stage != 3 || LoginReturnPending) return;
  Leaving = true;
  ReturningToLogin = true;
  LeaveGame();
  if (qe_Commute) {
    qe_Commute->FlushQueue();
    qe_Commute->SendPending();
    qe_Commute->CloseGameSocket();
  }
  // The windows that asked are still on the call stack: the stage changes on the next tick.
  LoginReturnPending = true;
}

void Tqe_StageCtrl::SaveCharacterSettings() {
  if (!qe_GameSet || !qe_GameSet->CharacterLoaded || qe_ShareRoot.empty()) return;
  CollectWindowSettings();
  const std::filesystem::path share(qe_ShareRoot);
  if (!plat::ResolveExisting(share, "prlfile") && !plat::MakeFolders(share / "prlfile")) return;
  plat::ForgetDirectoryCache();
  if (!plat::ResolveExisting(share, "prlfile")) return;
  if (auto path = plat::ResolveForWrite(share, Tqe_GameSet::SettingsFileName(qe_GameSet->CharacterId)))
    qe_GameSet->SaveToFile(*path);
}

void Tqe_StageCtrl::FinishReturnToLogin() {
  LoginReturnPending = false;
  try {
    SaveCharacterSettings();
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("saving the character settings: ") + e.what());
  }
  if (qe_Ping) qe_Ping->Enabled = 0;
  if (qe_Commute) {
    if (qe_Commute->Connected) qe_Commute->CloseGameSocket();
    qe_Commute->ResetForNewConnection();
    qe_Commute->ClearSendLists();
  }
  // The login state of a program just started: the next login opens a new connection.
  WaitingForLoginReply = false;
  ConnectFailureShown = false;
  VerdictReceived = false;
  LoggedIn = false;
  ResumeAttempted = false;
  AutoResumeLogin = false;
  SecondPasswordFirstTime = false;
  SecondPasswordChange = false;
  CharacterExists = false;
  SocketErrors = 0;
  Resume.Clear();
  WipeCredentials();
  NextStage = 1;
  LeaveStage();
  Leaving = false;
  ReturningToLogin = false;
}
void Tqe_StageCtrl::WalkTo(int x, int y, int flag) {
  if (qe_MsgSender) qe_MsgSender->SendWalkTo(x, y, flag);
}
void Tqe_StageCtrl::RequestSceneChange(int map, int x, int y, int value) {
  if (qe_MsgSender) qe_MsgSender->SendSceneChange(map, x, y, value);
  OwnGroupSceneChange(false, map, x, y, value);  // the members of the own led group go along
}
void Tqe_StageCtrl::SetNickname(const std::string& text) {
  if (qe_MsgSender) qe_MsgSender->SendNewNickname(text);
}

void Tqe_StageCtrl::DrawHoverChange() {
  // The window manager itself tells the widgets when the mouse leaves and enters them, right after it has
  // drawn the windows; here the frame begins: the target becomes the previous one and is found again.
  if (qe_MenuHandler) qe_MenuHandler->BeginFrame();
}
