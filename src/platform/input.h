// The game window's input as the game sees it: key down/up with Windows virtual-key codes and the modifier
// set, characters as GBK bytes (a double-byte character arrives as its lead byte, then its trail byte),
// mouse down/up/move/double click in the 800x600 picture's coordinates, the wheel, and quit.
// The display turns SDL events into these (Display::PollEvents); tests build them directly.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

// Windows virtual-key codes. The value of each key is the Windows value, so code that compares with
// numbers (17 for Ctrl, 112 for F1) and code that uses the names agree.
enum class Key : uint16_t {
  None = 0,
  LButton = 0x01, RButton = 0x02, Cancel = 0x03, MButton = 0x04,
  Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D,
  Shift = 0x10, Control = 0x11, Menu = 0x12,  // Menu is Alt; left and right keys both give these
  Pause = 0x13, Capital = 0x14, Escape = 0x1B, Space = 0x20,
  Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24,  // Prior = Page Up, Next = Page Down
  Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28,
  Select = 0x29, Print = 0x2A, Execute = 0x2B, Snapshot = 0x2C, Insert = 0x2D, Delete = 0x2E, Help = 0x2F,
  D0 = 0x30, D1, D2, D3, D4, D5, D6, D7, D8, D9,  // the digit keys of the main block, '0'..'9'
  A = 0x41, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,  // 'A'..'Z'
  LWin = 0x5B, RWin = 0x5C, Apps = 0x5D,
  Numpad0 = 0x60, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
  Multiply = 0x6A, Add = 0x6B, Separator = 0x6C, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F,
  F1 = 0x70, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  NumLock = 0x90, Scroll = 0x91,
  Oem1 = 0xBA,       // ';:'
  OemPlus = 0xBB,    // '=+'
  OemComma = 0xBC,   // ',<'
  OemMinus = 0xBD,   // '-_'
  OemPeriod = 0xBE,  // '.>'
  Oem2 = 0xBF,       // '/?'
  Oem3 = 0xC0,       // '`~'
  Oem4 = 0xDB,       // '[{'
  Oem5 = 0xDC,       // '\|'
  Oem6 = 0xDD,       // ']}'
  Oem7 = 0xDE,       // quote
};

constexpr int KeyCode(Key k) { return static_cast<int>(k); }

// The modifier and button set of an event (the VCL shift state): bit values as below.
enum ShiftBits : uint8_t {
  kShift = 1,
  kAlt = 2,
  kCtrl = 4,
  kLeftButton = 8,
  kRightButton = 16,
  kMiddleButton = 32,
  kDouble = 64,  // set on the button-down event of a double click
};

// A double click as the Windows desktop makes one: the second press of a button within this time of the first and
// within this distance of it in each direction (a rectangle of four pixels around it).
inline constexpr int kDoubleClickMs = 500;
inline constexpr int kDoubleClickRadius = 2;

enum class MouseButton : uint8_t { Left, Right, Middle };

enum class InputType : uint8_t {
  None,
  KeyDown,           // key, shift, repeat
  KeyUp,             // key, shift
  Char,              // ch: one byte of GBK text, or a control character (8, 9, 13, 27, Ctrl+letter 1..26)
  MouseDown,         // button, x, y, shift
  MouseUp,           // button, x, y, shift
  MouseMove,         // x, y, shift (buttons held)
  MouseDoubleClick,  // button, x, y, shift; follows the MouseDown of the second click
  MouseWheel,        // wheel (+1 per notch away from the user, -1 towards), x, y, shift
  Quit,              // the window's close box: the program asks before it ends
  FocusLost,         // the window lost the keyboard focus (held keys are not reported as released)
  FocusGained,
  End,               // the system ends the program (SIGTERM, SIGINT): it ends without asking
};

struct InputEvent {
  InputType type = InputType::None;
  Key key = Key::None;
  uint8_t shift = 0;  // ShiftBits
  uint8_t ch = 0;
  bool repeat = false;  // a key held down repeats its KeyDown
  MouseButton button = MouseButton::Left;
  int x = 0, y = 0;  // 0..799, 0..599
  int wheel = 0;
};

// The name of an event type, for logs and test messages ("KeyDown").
const char* InputTypeName(InputType t);

// ---- what the game window sends for one key press (input.cpp)
// The control character the window makes from a key itself: Back 8, Tab 9, Return 13, Escape 27 and
// Ctrl+letter 1..26 (without Alt); 0 for any other key.
uint8_t KeyControlChar(Key k, uint8_t shift);
// The character that the window's text input brings for a key on the standard US keyboard: letters (lower case
// unless Shift), digits and punctuation (their shifted signs with Shift), Space and the number pad's digits and
// signs; 0 for keys that type nothing and whenever Ctrl or Alt is held.
uint8_t KeyTextChar(Key k, uint8_t shift);
// The events of one press and release of the key with the modifier bits (kShift, kAlt, kCtrl) as the window
// sends them: KeyDown, the character event when the key makes one (KeyControlChar, else KeyTextChar), KeyUp.
std::vector<InputEvent> KeyPressEvents(Key k, uint8_t shift = 0);
// The key (and Shift) that types the character on that keyboard: the reverse of KeyTextChar for the main
// block, and Back, Tab, Return and Escape for their control characters; false for characters no single key
// types (GBK bytes come from an input method).
bool KeyOfChar(uint8_t ch, Key& k, uint8_t& shift);

}  // namespace plat
