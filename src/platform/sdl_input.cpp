#include "platform/sdl_input.h"

#include <algorithm>
#include <unordered_map>

#include "platform/display.h"
#include "platform/frame_update.h"
#include "platform/system.h"

namespace plat {
namespace {

struct KeyMapping {
  SDL_Keycode sym;
  Key key;
};

// SDL keys and their virtual-key codes; letters and digits are added as ranges below.
constexpr KeyMapping kKeyTable[] = {
    {SDLK_BACKSPACE, Key::Back},      {SDLK_TAB, Key::Tab},           {SDLK_CLEAR, Key::Clear},
    {SDLK_RETURN, Key::Return},       {SDLK_KP_ENTER, Key::Return},   {SDLK_RETURN2, Key::Return},
    {SDLK_LSHIFT, Key::Shift},        {SDLK_RSHIFT, Key::Shift},      {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},       {SDLK_LALT, Key::Menu},         {SDLK_RALT, Key::Menu},
    {SDLK_PAUSE, Key::Pause},         {SDLK_CAPSLOCK, Key::Capital},  {SDLK_ESCAPE, Key::Escape},
    {SDLK_SPACE, Key::Space},         {SDLK_PAGEUP, Key::Prior},      {SDLK_PAGEDOWN, Key::Next},
    {SDLK_END, Key::End},             {SDLK_HOME, Key::Home},         {SDLK_LEFT, Key::Left},
    {SDLK_UP, Key::Up},               {SDLK_RIGHT, Key::Right},       {SDLK_DOWN, Key::Down},
    {SDLK_SELECT, Key::Select},       {SDLK_EXECUTE, Key::Execute},   {SDLK_PRINTSCREEN, Key::Snapshot},
    {SDLK_INSERT, Key::Insert},       {SDLK_DELETE, Key::Delete},     {SDLK_HELP, Key::Help},
    {SDLK_LGUI, Key::LWin},           {SDLK_RGUI, Key::RWin},         {SDLK_APPLICATION, Key::Apps},
    {SDLK_KP_0, Key::Numpad0},        {SDLK_KP_1, Key::Numpad1},      {SDLK_KP_2, Key::Numpad2},
    {SDLK_KP_3, Key::Numpad3},        {SDLK_KP_4, Key::Numpad4},      {SDLK_KP_5, Key::Numpad5},
    {SDLK_KP_6, Key::Numpad6},        {SDLK_KP_7, Key::Numpad7},      {SDLK_KP_8, Key::Numpad8},
    {SDLK_KP_9, Key::Numpad9},        {SDLK_KP_MULTIPLY, Key::Multiply}, {SDLK_KP_PLUS, Key::Add},
    {SDLK_KP_MINUS, Key::Subtract},   {SDLK_KP_PERIOD, Key::Decimal}, {SDLK_KP_DIVIDE, Key::Divide},
    {SDLK_F1, Key::F1},               {SDLK_F2, Key::F2},             {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},               {SDLK_F5, Key::F5},             {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},               {SDLK_F8, Key::F8},             {SDLK_F9, Key::F9},
    {SDLK_F10, Key::F10},             {SDLK_F11, Key::F11},           {SDLK_F12, Key::F12},
    {SDLK_NUMLOCKCLEAR, Key::NumLock}, {SDLK_SCROLLLOCK, Key::Scroll},
    {SDLK_SEMICOLON, Key::Oem1},      {SDLK_EQUALS, Key::OemPlus},    {SDLK_COMMA, Key::OemComma},
    {SDLK_MINUS, Key::OemMinus},      {SDLK_PERIOD, Key::OemPeriod},  {SDLK_SLASH, Key::Oem2},
    {SDLK_BACKQUOTE, Key::Oem3},      {SDLK_LEFTBRACKET, Key::Oem4},  {SDLK_BACKSLASH, Key::Oem5},
    {SDLK_RIGHTBRACKET, Key::Oem6},   {SDLK_QUOTE, Key::Oem7},
};

const std::unordered_map<SDL_Keycode, Key>& KeyMap() {
  static const std::unordered_map<SDL_Keycode, Key> map = [] {
    std::unordered_map<SDL_Keycode, Key> m;
    for (const auto& k : kKeyTable) m.emplace(k.sym, k.key);
    for (int i = 0; i < 26; ++i) m.emplace(SDLK_a + i, static_cast<Key>('A' + i));
    for (int i = 0; i < 10; ++i) m.emplace(SDLK_0 + i, static_cast<Key>('0' + i));
    return m;
  }();
  return map;
}

uint8_t ButtonBit(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
  }
}

MouseButton ButtonOf(Uint8 b) {
  return b == SDL_BUTTON_RIGHT ? MouseButton::Right : b == SDL_BUTTON_MIDDLE ? MouseButton::Middle : MouseButton::Left;
}

int ClampX(int x) { return std::clamp(x, 0, kScreenWidth - 1); }
int ClampY(int y) { return std::clamp(y, 0, kScreenHeight - 1); }

}  // namespace

Key KeyFromSdl(SDL_Keycode sym) {
  const auto& m = KeyMap();
  auto it = m.find(sym);
  return it == m.end() ? Key::None : it->second;
}

uint8_t ShiftFromSdlMod(Uint16 mod) {
  uint8_t s = 0;
  if (mod & KMOD_SHIFT) s |= kShift;
  if (mod & KMOD_ALT) s |= kAlt;
  if (mod & KMOD_CTRL) s |= kCtrl;
  return s;
}

uint8_t SdlInputTranslator::MouseShift() const {
  return static_cast<uint8_t>(ShiftFromSdlMod(static_cast<Uint16>(SDL_GetModState())) | buttons_);
}

void SdlInputTranslator::PlaceMouse(int x, int y) {
  if (area_.Empty()) {
    lastX_ = ClampX(x);
    lastY_ = ClampY(y);
  } else {
    WindowToPicture(area_, kScreenWidth, kScreenHeight, x, y, lastX_, lastY_);
  }
}

void SdlInputTranslator::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  InputEvent ev;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      ev.key = KeyFromSdl(e.key.keysym.sym);
      if (ev.key == Key::None) return;
      ev.type = e.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp;
      ev.shift = static_cast<uint8_t>(ShiftFromSdlMod(e.key.keysym.mod) | buttons_);
      ev.repeat = e.key.repeat != 0;
      out.push_back(ev);
      if (e.type != SDL_KEYDOWN) return;
      // The control characters that Windows makes from keys (no text input event carries them); the text
      // input event (below) brings the characters of the printable keys.
      if (const uint8_t ch = KeyControlChar(ev.key, ev.shift)) {
        InputEvent c;
        c.type = InputType::Char;
        c.ch = ch;
        c.shift = ev.shift;
        c.repeat = ev.repeat;
        out.push_back(c);
      }
      return;
    }
    case SDL_TEXTINPUT: {
      const std::string gbk = Utf8ToGbk(e.text.text);
      const uint8_t shift = ShiftFromSdlMod(static_cast<Uint16>(SDL_GetModState()));
      for (char b : gbk) {
        InputEvent c;
        c.type = InputType::Char;
        c.ch = static_cast<uint8_t>(b);
        c.shift = shift;
        out.push_back(c);
      }
      return;
    }
    case SDL_MOUSEMOTION:
      PlaceMouse(e.motion.x, e.motion.y);
      ev.type = InputType::MouseMove;
      ev.x = lastX_;
      ev.y = lastY_;
      ev.shift = MouseShift();
      out.push_back(ev);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint8_t bit = ButtonBit(e.button.button);
      if (!bit) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down) {
        buttons_ |= bit;
      } else {
        buttons_ &= static_cast<uint8_t>(~bit);
      }
      PlaceMouse(e.button.x, e.button.y);
      ev.type = down ? InputType::MouseDown : InputType::MouseUp;
      ev.button = ButtonOf(e.button.button);
      ev.x = lastX_;
      ev.y = lastY_;
      ev.shift = MouseShift();
      // The second click of a pair: the down event carries the double flag and a double click follows.
      const bool isDouble = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
      if (isDouble) ev.shift |= kDouble;
      out.push_back(ev);
      if (isDouble) {
        ev.type = InputType::MouseDoubleClick;
        out.push_back(ev);
      }
      return;
    }
    case SDL_MOUSEWHEEL: {
      int y = e.wheel.y;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      if (y == 0) return;
      ev.type = InputType::MouseWheel;
      ev.wheel = y;
      ev.x = lastX_;
      ev.y = lastY_;
      ev.shift = MouseShift();
      out.push_back(ev);
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        buttons_ = 0;
        ev.type = InputType::FocusLost;
        out.push_back(ev);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        ev.type = InputType::FocusGained;
        out.push_back(ev);
      }
      return;
    case SDL_QUIT:
      ev.type = InputType::Quit;
      out.push_back(ev);
      return;
    default:
      return;
  }
}

const char* InputTypeName(InputType t) {
  switch (t) {
    case InputType::None: return "None";
    case InputType::KeyDown: return "KeyDown";
    case InputType::KeyUp: return "KeyUp";
    case InputType::Char: return "Char";
    case InputType::MouseDown: return "MouseDown";
    case InputType::MouseUp: return "MouseUp";
    case InputType::MouseMove: return "MouseMove";
    case InputType::MouseDoubleClick: return "MouseDoubleClick";
    case InputType::MouseWheel: return "MouseWheel";
    case InputType::Quit: return "Quit";
    case InputType::End: return "End";
    case InputType::FocusLost: return "FocusLost";
    case InputType::FocusGained: return "FocusGained";
  }
  return "?";
}

}  // namespace plat
