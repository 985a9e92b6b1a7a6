// The main-screen windows of the game: the system buttons, the command bar, the control (chat) panel,
// the system menu, the information windows, the talk window and its talker choice, the big map and the
// group picture. The stage controller creates them when the game is entered and frees them when it is left.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "charwin/qe_infoform.h"  // the character sheets live with the character windows
#include "platform/clock.h"
#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class Tqe_Editor;
class Tqe_DlgButton;
class Tqe_BirdButton;

// One of the six system buttons at the right edge (Esc and Ctrl+1 to Ctrl+5 press them).
class Tqe_SysButton : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;
  int HoverPicture = -1;
  // Shows the button when hidden and hides it when shown.
  void ToggleShown() { SetVisible(!Visible); }
};

// The command bar.
class Tqe_CommandForm : public Tqe_Form {
 public:
  uint8_t ItemSlot = 0;          // the slot of the item in use
  uint8_t HqEntryRefused = 0;    // while set, the headquarters entry is refused
  int32_t PendingDuel = 0;       // reset to 0 before a duel dialog opens
  uint8_t QuickPointState = 0;   // the quick point-spending state
  int32_t PendingRequest = 0;
  uint32_t ReminderTimerStart = 0;  // the 60,000 ms timer of the state reminders
  static constexpr uint32_t kReminderMs = 60000;

  // ---- the martial-art creation: the weapon class (item code div 1000) chosen for the new art
  int32_t ArtWeaponClass = 0;
  // ---- the duel invitation's waiting dialog ----
  // The answer of the timed dialog: not ok (cancelled or timed out) withdraws the invitation (value 0 sends
  // kind 0x9B sub-code 22, value 1 sub-code 25); ok does nothing.
  void DuelWaitAnswer(bool ok, int value);
  // ---- martial arts: set while the player learns from another player (the learning check refuses
  //      nothing then) ----
  uint8_t LearningFromPlayer = 0;
};

// The control panel: chat editor, channel prefix, shortcut rows and the layout.
class Tqe_ControlForm : public Tqe_Form {
 public:
  std::string ChannelPrefix;
  uint8_t Layout = 0;       // 0, 1 or 2: where the mail bird stands
  uint8_t LayoutFlag = 0;   // moves the chat window's progress line 110 pixels down
  uint8_t DisplayMode = 0;  // 1 or 2 hide the second message pane
  int32_t MapTimer = 0;
  uint8_t CtrlDown = 0;
  int32_t ChatViewCounter = 0;
  uint8_t ReinforcementSetting = 0;
  uint8_t ActionStateSetting = 0;
  std::array<uint8_t, 18> MazeFlags{};  // piece 1..18 found

  void SetLayout(uint8_t layout) { Layout = layout; }

  // ---- the item pages of the shortcut bar: the settings keep 50 pages of eight slots and the current page;
  // the role's eight slots show the current page. They work on the role and the settings while either
  // exists, whether or not the panel does.
  static void SaveShortcutPage();
  static void LoadShortcutPage();
  static void NextShortcutPage();
  static void PrevShortcutPage();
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
  // Makes the player the private-talk target and switches to the whisper channel.
  void SetTalkTarget(int32_t playerId);
  // ---- martial arts: the number of art slots open to the player (activity message kind 50 sub-code 70) ----
  uint16_t ArtSlotLimit = 16;
};

// The system menu.
class Tqe_SysForm : public Tqe_Form {
 public:
  // The quit confirmation: marks the stage controller as leaving, sends the leave-game request, closes the
  // game socket and closes the main window.
  void QuitConfirmed();
};

class Tqe_TalkForm : public Tqe_Form {
 public:
  static constexpr int kQuestionChars = 250;
  // The NPC talk text (the first page): at most 250 characters, a double-byte character counting as one.
  std::string Question;
  void SetQuestion(const std::string& text);
};

// The talker choice of the talk window; its buttons take clicks in target mode.
class Tqe_SelectTalkerForm : public Tqe_Form {
 public:
  bool TargetMode = false;
};

// The pop-up list of recent talkers.
class Tqe_TalkerPop : public Tqe_PopForm {
 public:
  struct TTalker {
    int32_t Id = 0;
    std::string Name;
  };
  std::vector<TTalker> Talkers;
  // Puts the talker first (moving it up when already listed).
  void AddTalker(int32_t id, const std::string& name);
};

// The big map window (Ctrl+M) and the group picture window.
class TDorn_MapForm : public Tqe_Form {
 public:
  int32_t Page = 0;
  // The markers the server sends for the area map (at most 10).
  struct TMapMarker {
    uint16_t Map = 0, X = 0, Y = 0;
  };
  static constexpr int kMaxMarkers = 10;
  uint8_t MarkerCount = 0;
  std::array<TMapMarker, kMaxMarkers> Markers{};
};
class TDorn_GroupPicForm : public Tqe_Form {};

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
// The picture indices of "vendor03" and "vendor04", looked up when the game windows are made.
extern std::array<int, 2> qe_VendorPictures;
