#include "platform/input.h"

namespace plat {

uint8_t KeyControlChar(Key k, uint8_t shift) {
  switch (k) {
    case Key::Back: return 8;
    case Key::Tab: return 9;
    case Key::Return: return 13;
    case Key::Escape: return 27;
    default:
      if ((shift & (kCtrl | kAlt)) == kCtrl && k >= Key::A && k <= Key::Z)
        return static_cast<uint8_t>(KeyCode(k) - 'A' + 1);
      return 0;
  }
}

uint8_t KeyTextChar(Key k, uint8_t shift) {
  if (shift & (kCtrl | kAlt)) return 0;
  const bool up = shift & kShift;
  const int code = KeyCode(k);
  if (k >= Key::A && k <= Key::Z) return static_cast<uint8_t>(up ? code : code - 'A' + 'a');
  if (k >= Key::D0 && k <= Key::D9) return static_cast<uint8_t>(up ? ")!@#$%^&*("[code - '0'] : code);
  if (k >= Key::Numpad0 && k <= Key::Numpad9) return static_cast<uint8_t>('0' + code - KeyCode(Key::Numpad0));
  switch (k) {
    case Key::Space: return ' ';
    case Key::Multiply: return '*';
    case Key::Add: return '+';
    case Key::Subtract: return '-';
    case Key::Decimal: return '.';
    case Key::Divide: return '/';
    case Key::Oem1: return up ? ':' : ';';
    case Key::OemPlus: return up ? '+' : '=';
    case Key::OemComma: return up ? '<' : ',';
    case Key::OemMinus: return up ? '_' : '-';
    case Key::OemPeriod: return up ? '>' : '.';
    case Key::Oem2: return up ? '?' : '/';
    case Key::Oem3: return up ? '~' : '`';
    case Key::Oem4: return up ? '{' : '[';
    case Key::Oem5: return up ? '|' : '\\';
    case Key::Oem6: return up ? '}' : ']';
    case Key::Oem7: return up ? '"' : '\'';
    default: return 0;
  }
}

std::vector<InputEvent> KeyPressEvents(Key k, uint8_t shift) {
  std::vector<InputEvent> events;
  InputEvent e;
  e.type = InputType::KeyDown;
  e.key = k;
  e.shift = shift;
  events.push_back(e);
  const uint8_t control = KeyControlChar(k, shift);
  if (const uint8_t ch = control ? control : KeyTextChar(k, shift)) {
    InputEvent c;
    c.type = InputType::Char;
    c.ch = ch;
    c.shift = shift;
    events.push_back(c);
  }
  e.type = InputType::KeyUp;
  events.push_back(e);
  return events;
}

bool KeyOfChar(uint8_t ch, Key& k, uint8_t& shift) {
  switch (ch) {
    case 8: k = Key::Back; shift = 0; return true;
    case 9: k = Key::Tab; shift = 0; return true;
    case 13: k = Key::Return; shift = 0; return true;
    case 27: k = Key::Escape; shift = 0; return true;
    default: break;
  }
  if (ch < 0x20 || ch >= 0x7F) return false;
  // The main block's keys, plain and with Shift (the number pad's keys type the same characters).
  static constexpr Key kMainKeys[] = {Key::Space, Key::Oem1, Key::OemPlus, Key::OemComma, Key::OemMinus, Key::OemPeriod,
                                      Key::Oem2, Key::Oem3, Key::Oem4, Key::Oem5, Key::Oem6, Key::Oem7};
  for (uint8_t s : {uint8_t{0}, uint8_t{kShift}}) {
    for (int i = 0; i < 26; ++i)
      if (KeyTextChar(static_cast<Key>('A' + i), s) == ch) {
        k = static_cast<Key>('A' + i);
        shift = s;
        return true;
      }
    for (int i = 0; i < 10; ++i)
      if (KeyTextChar(static_cast<Key>('0' + i), s) == ch) {
        k = static_cast<Key>('0' + i);
        shift = s;
        return true;
      }
    for (Key key : kMainKeys)
      if (KeyTextChar(key, s) == ch) {
        k = key;
        shift = s;
        return true;
      }
  }
  return false;
}

}  // namespace plat
