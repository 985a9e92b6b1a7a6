// The one table of the windows that other windows open by id, never naming the window's class: the command
// bar's windows and the windows of the later features (the chat window's mail bird and colour pop-up, the
// system menu's channel settings, the bag's shop). Each feature registers the openers of its windows from its
// own registration function (features/<name>/), which the app's registration list calls at start-up; the
// command bar's dispatcher falls back to the windows built below the features for an id without a
// registration. A later registration of an id replaces the earlier one; registering neither an opener nor an
// existence test forgets the id. An id without an opener opens nothing and does not exist.
#pragma once

#include <cstdint>
#include <functional>

enum class TCommandWindow : uint8_t {
  Quiz,             // Tsov_StitchQA
  Casino,           // TVor_Casino (board-game lobby)
  DrillWugon,       // TVor_DrillWugon (practice)
  ShipControl,      // TVor_CtrlBoat (visible)
  BuildStock,       // TVor_BuildStock
  UseForce,         // TVor_UseForce
  OrgRule,          // Tqe_OrgRuleForm
  OrgManOnLine,     // Tqe_OrgManOnLine
  ViewOrgRank,      // Tqe_ViewOrgRankForm
  PriceInput,       // TInputEditForm
  MultiDice,        // ZQW_MultiDiceHandle
  QuizScore,        // Tsov_Inquire_QA
  StopListen,       // TVor_StopListen (mode 1 ignore list, 2 friend list)
  OnlineFriends,    // the shared list window, family 255 kind 101
  ChannelHotKey,    // TVor_ChannelHotKey
  ThreeTurnWugon,   // TSov_ThreeTurnRoleWugon
  Inpower,          // Tqe_InpowerForm (mode: the current ratio)
  Castration,       // the castration check (0.12)
  PictureSequence,  // the picture-sequence pop-up (mode: sequence); runs the castration check at its end
  OrgRankEditor,    // Tqe_OrgRankForm (mode 1 title, 2 rank)
  ExpelGang,        // TSov_ExpelGang
  OrgMerge,         // Tzu_TextInputForm list kind 2
  DeleteRole,       // Tqe_DeleteRoleForm (mode: purpose)
  Auction,          // ZQW_SellsHandle
  NewInfo,          // Tqe_NewInfoForm
  MonthCard,        // Tqe_MonthCardForm
  SelectRecharge,   // Tqe_SelectRechargeForm
  Invitation,       // TVor_SendInvitation
  DeathNotices,     // the shared list window, family 255 kind 100
  ServiceMail,      // TDorn_EditMailForm to "客服中心"
  Music,            // the background-music window
  Mall,             // TBix_store
  TrainingPrizes,   // OpenTrainingPointPrizes
  DayLogin,         // TDay_Login
  ItemExchange,     // TItem_Exchange
  Reminders,        // the shared list window of the reminders
  LightEffects,     // the shared list window of the light effects
  SystemBag,        // ZQW_BackHandle
  AssistPanel,      // TForm3.ToggleShow(1)
  PillTimers,       // the shared list window in timer mode
  PetForm,          // Tzu_PetForm
  MercenaryForm,    // Tzu_MercenaryForm (mode 1 during a fight: its mode list only)
  CasinoMenu,       // TVor_CasinoMenu kind 1
  SparChoice,       // the shared list window "请选择要切磋的方式"
  PorterChoice,     // the shared list window "请选择要存放的方式"
  InlayChoice,      // the shared list window "镶嵌强化"
  HomeAttributes,   // Tmef_homeAttForm
  HqDepot,          // TMVB_InquireDepotForm
  GoldStove,        // the gold-stove window (hidden by 2021)
  StudyWugon,       // TVor_StudyWugon
  MartialCreation,  // TVor_MainWugon
  ItemWindow,       // the window or chooser a shortcut item opens; the mode is the item code
  // ---- opened by other windows than the command bar
  MailCompose,      // the mail compose window, receiver typed by the player (the mail bird)
  NoteColour,       // the chat colour window, modal (the chat name pop-up)
  ChannelSettings,  // the chat channel settings window (the system menu)
  Shop,             // the NPC shop window, modal (the bag's sell prices)
  SectRulesHelp,    // TVor_Simulate (mode: its creation byte; the help window's organisation page)
  SectWindow,       // TVor_MyFactionForm (the command bar once the rules help is answered)
};
// The feature windows' name for the same ids.
using TFeatureWindow = TCommandWindow;

// Opens the window in a mode; `onClosed` (may be empty) is the caller's notice of the window's close.
using TWindowOpener = std::function<void(int mode, const std::function<void()>& onClosed)>;
using TWindowExists = std::function<bool()>;

// Registers the opener (and, when someone asks whether the window is up, its existence test) of an id.
void RegisterWindow(TCommandWindow id, TWindowOpener opener, TWindowExists exists = nullptr);
// The same for an opener without a mode or without a close notice.
void RegisterWindow(TCommandWindow id, std::function<void(int mode)> opener, TWindowExists exists = nullptr);
void RegisterFeatureWindow(TFeatureWindow id, std::function<void(const std::function<void()>& onClosed)> opener);
// Opens the window of the id; false when nothing registered an opener for it.
bool OpenRegisteredWindow(TCommandWindow id, int mode, const std::function<void()>& onClosed = nullptr);
inline bool OpenFeatureWindow(TFeatureWindow id, const std::function<void()>& onClosed = nullptr) {
  return OpenRegisteredWindow(id, 0, onClosed);
}
// True when the id has a registration (opener or existence test); `exists` is its existence test's answer
// (false without one).
bool RegisteredWindow(TCommandWindow id, bool* exists = nullptr);
// Forgets every registration (tests).
void ClearRegisteredWindows();
inline void ClearFeatureWindows() { ClearRegisteredWindows(); }
