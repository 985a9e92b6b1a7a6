// The window manager: the z-ordered window list, focus, hover target, the one modal window, the open
// pop-up and pop list window, the dragged widget, the mouse position, and the deferred queues of windows
// to show, hide and free.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/qe_widget.h"

// The screen that input goes to: the stage, the scene's kind and map, and whether a fight runs. A press belongs
// to the screen it was made on: what is left of it once that screen has given way to another (its characters,
// the key's repeats, its release) reaches nothing of the new one.
struct TInputScreen {
  int stage = -1, sceneKind = -1, map = 0;
  bool fight = false;
  bool operator==(const TInputScreen&) const = default;
};

class Tqe_MenuHandler {
 public:
  Tqe_MenuHandler() = default;
  ~Tqe_MenuHandler();
  Tqe_MenuHandler(const Tqe_MenuHandler&) = delete;
  Tqe_MenuHandler& operator=(const Tqe_MenuHandler&) = delete;

  std::vector<Tqe_GrBasic*> ShowQueue;
  std::vector<Tqe_GrBasic*> HideQueue;
  std::vector<Tqe_GrBasic*> FreeQueue;
  Tqe_GrBasic* Popup = nullptr;
  Tqe_GrBasic* PopForm = nullptr;
  Tqe_ZOrderList Windows;
  uint8_t ButtonFlags = 0;
  // The hover target: a widget (HoverIsWidget) or an object of the world written while it draws.
  const void* PrevHover = nullptr;
  bool PrevHoverIsWidget = false;
  const void* Hover = nullptr;
  bool HoverIsWidget = false;
  uint32_t RestStart = 0;
  Tqe_GrBasic* Focus = nullptr;
  Tqe_GrBasic* ModalWindow = nullptr;
  Tqe_GrBasic* Dragged = nullptr;
  // The widget that the held left press went to (the focus that the press gave it): it alone gets that
  // press's drags and its release. It is let go with the release, whichever screen takes the release, and
  // when it is hidden or freed: a press that a game, a table or a window took from it never comes back to it.
  Tqe_GrBasic* Captured = nullptr;
  int WindowCount = 0;
  int MouseX = 0, MouseY = 0;
  // The mouse position the last drawing pass found the hover at (-1, -1 before the first pass).
  int HoverX = -1, HoverY = -1;
  uint8_t Modal = 0;
  uint8_t MapOpen = 0;
  uint8_t ShowMapOpen = 0;
  // Whether the character events of the key being pressed are typed: each key press decides it once, by the
  // receiver its key down went to (a focused editor or memo, or the chat line that the key starts, types them;
  // a key that a screen used, or that no one took, types nothing). A key's release sets it again, so that text
  // without a key of its own (an input method's) reaches the focused editor.
  uint8_t KeyTypes = 1;
  // The widget that the key being pressed went to, which alone types its characters (none after a key's release:
  // text without a key of its own goes to the focused editor). A key whose widget has given up the focus since
  // (a dialog that its Return closed, a window that its Tab left) types nothing elsewhere.
  Tqe_GrBasic* KeyTarget = nullptr;
  // The key being pressed (not Shift, Ctrl or Alt), 0 once released, and the screen it was pressed on; the
  // screen each mouse button was pressed on while it is held.
  uint16_t HeldKey = 0;
  TInputScreen HeldKeyScreen;
  std::array<std::optional<TInputScreen>, 3> ButtonScreens{};
  // Each button's last press, kept past its release: the screen it was made on and whether a window, a control
  // or a game screen took it. The second press of a double click goes with its first: made on a screen that has
  // given way since, it reaches nothing; after a first press that a window took, nothing of it reaches the
  // field, even when that window has closed since.
  struct TLastPress {
    TInputScreen screen;
    bool onWindow = false;
  };
  std::array<std::optional<TLastPress>, 3> LastPress{};
  uint32_t FightEndTime = 0;
  struct GmFunctionArgs {
    uint8_t function = 0;
    int32_t target = 0;
    int32_t value = 0;
    uint8_t byteValue = 0;
    std::string text;
  } GmFunction;
  int GmHqScene = 0, GmHqSeconds = 0;
  int DragIcon = 0;
  // The widget that last got MouseEnter; it gets MouseLeave when another target takes the mouse.
  Tqe_GrBasic* Entered = nullptr;
  // The pieces that stand over another window, each with that window (see StandOver).
  std::vector<std::pair<Tqe_GrBasic*, Tqe_GrBasic*>> StandingPieces;

  void AddWindow(Tqe_GrBasic* window);  // a window already listed is not listed again
  void RemoveWindow(Tqe_GrBasic* window);
  Tqe_GrBasic* SetFocus(Tqe_GrBasic* widget);
  void FocusHoverTarget();
  void SetModal(bool on, Tqe_GrBasic* window);
  void SetPopup(Tqe_GrBasic* widget);
  void SetPopForm(Tqe_GrBasic* form);
  void QueueShow(Tqe_GrBasic* window);
  void QueueHide(Tqe_GrBasic* window);
  void QueueFree(Tqe_GrBasic* window);  // a window already queued is not queued again
  void UnqueueShow(Tqe_GrBasic* widget);
  void UnqueueHide(Tqe_GrBasic* window);
  void SetWindowVisible(Tqe_GrBasic* window, bool on);
  void ProcessQueues();
  void DrawAll();
  void ResetInput();
  void SetMousePos(int x, int y);

  // A left press goes to the focus: the left button is held (ButtonFlags bits 1 and 2) and the focus holds
  // the press.
  void CapturePress();
  // The release of the button ends its press, whoever takes the release: the button's held marks go. For the
  // left button, the widget that takes the release: the dragged widget, else the widget that holds the press
  // while it still shows; null when the press went to no widget, or to one that has been hidden since.
  Tqe_GrBasic* EndPress(int button);
  // The widget that gets the drags of the held left press (null when none).
  Tqe_GrBasic* DragTarget() const;
  // Whether a widget put with its top-left at (left, top) would lie wholly on the screen and over no other
  // shown window (a control of the screen's own, or an open window) but `besides`.
  bool PlaceFree(const Tqe_GrBasic* widget, int left, int top, const Tqe_GrBasic* besides = nullptr) const;

  // Hover target.
  // The hover target is shared with the pictures and figures of the world (qe_HoverTarget), which write
  // their owners into it while they draw; the window manager remembers which target is a widget.
  void SetHover(Tqe_GrBasic* widget);
  void SetHoverObject(const void* object);
  // Takes over a target that the world wrote since the last widget claim.
  void SyncHover();
  Tqe_GrBasic* HoverWidget() const {
    return HoverIsWidget ? const_cast<Tqe_GrBasic*>(static_cast<const Tqe_GrBasic*>(Hover)) : nullptr;
  }
  // Before the windows are updated: the hover target becomes PrevHover and is cleared.
  void BeginFrame();

  // Clears every reference to a widget that is being freed (called by the widget's destructor).
  void ForgetWidget(Tqe_GrBasic* widget);

  // A piece of one window that stands over another window's edge (the control panel's mail bird over the chat
  // pane's corner): while `window` is listed, the piece is drawn, and takes the mouse, right after it instead of
  // with its own window, so the window it stands over never hides it. A null `window` gives it back to its own
  // window.
  void StandOver(Tqe_GrBasic* piece, Tqe_GrBasic* window);
  // True when the piece is drawn after another listed window (its own window then leaves it out).
  bool DrawnElsewhere(const Tqe_GrBasic* piece) const;
  // Whether a shown window (not one drawn under the windows, such as the panel band) lies at the mouse.
  bool WindowAtMouse() const;

  // Input entry points of the game window; the routing itself lives in Tqe_MenuRouter (qe_route).
  static void MouseDown(int button, uint8_t shift, int x, int y);
  static void MouseUp(int button, uint8_t shift, int x, int y);
  static void MouseMove(uint8_t shift, int x, int y);
  static void DblClick();
  static void CharInput(uint8_t ch);
  static void KeyDown(uint16_t& key, uint8_t shift);
  static void KeyUp(uint16_t& key, uint8_t shift);
  static void ClosePopupAndClick(int button, uint8_t shift, int x, int y);
  static bool CursorCommandClick(int button, uint8_t shift, int x, int y);
  static void DropDownMouseDown(int button, uint8_t shift, int x, int y);

  // The address of the server named `name` in "server.ini" of the program folder; nothing when no line
  // carries the name or the file cannot be read.
  static std::optional<std::string> FindServerAddress(const std::string& name);

 private:
  std::vector<Tqe_GrBasic*> drawList_;  // DrawAll's copy of the window list, its buffer kept from frame to frame
};

extern Tqe_MenuHandler* qe_MenuHandler;

// Shows a window as the modal one with the focus on `focus` (the window itself when none); without a window
// manager it only becomes visible.
void ShowModalWindow(Tqe_GrBasic* window, Tqe_GrBasic* focus = nullptr);

// The folder where "server.ini" is read (the program folder unless set, for tests).
void SetUiProgramFolder(const std::filesystem::path& folder);
std::filesystem::path UiProgramFolder();
