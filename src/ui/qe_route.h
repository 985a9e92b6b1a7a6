// The routing of the game window's mouse and keyboard input through the window manager: for every event,
// the fixed order in which the scene's own modes, the open pop-ups, the modal window, the cursor's pending
// command, the widgets and finally the world are offered it. The window manager's event entries
// (Tqe_MenuHandler.MouseDown and the others) are these operations on the global window manager; what the
// steps reach above the toolkit goes through the input hooks (qe_inputhooks.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/input.h"
#include "ui/qe_menu.h"

class Tqe_GrBasic;

class Tqe_MenuRouter {
 public:
  // Buttons: 0 left, 1 right, 2 middle. shift: Shift 1, Alt 2, Ctrl 4. x, y: screen coordinates.
  static void MouseDown(int button, uint8_t shift, int x, int y);
  static void MouseUp(int button, uint8_t shift, int x, int y);
  static void MouseMove(uint8_t shift, int x, int y);
  static void DblClick();
  static void CharInput(uint8_t ch);
  static void KeyDown(uint16_t& key, uint8_t shift);  // the keyboard commands (qe_keycmd.cpp)
  static void KeyUp(uint16_t& key, uint8_t shift);
  static void ClosePopupAndClick(int button, uint8_t shift, int x, int y);
  static bool CursorCommandClick(int button, uint8_t shift, int x, int y);
  static void DropDownMouseDown(int button, uint8_t shift, int x, int y);

  // Hands one event of the platform's input to the operation above.
  static void Dispatch(const plat::InputEvent& e);

  // A chat line that has the keyboard with nothing typed in it gives it up (no caret then): after Return has
  // sent its line, and when a fight begins, so that the game's keys are the player's again. A line being typed
  // keeps it. True when it gave it up.
  static bool LeaveIdleChatLine();
  // True for a widget that takes typed keys: an editor or a memo.
  static bool TakesTyping(Tqe_GrBasic* w);
  // The screen that input goes to now.
  static TInputScreen Screen();

  // The walk step of a left click on the ground.
  static void WalkStep(int button, int x, int y);
  // Tool codes of the ground engine's work kinds 1 to 4.
  static bool ToolBelongsToWorkKind(int tool, int workKind);
  // The clipboard text as the editors take it: GBK, bytes below 0x20 dropped.
  static std::string ClipboardTextForEditor();
};

// The two-byte request of a right click on nothing on the race map.
inline constexpr char kRaceMapRightClick[] = "\x9B\x2A";
