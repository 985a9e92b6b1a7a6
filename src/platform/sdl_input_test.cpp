#include "platform/sdl_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat {
namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.clicks = clicks;
  return e;
}

TEST(SdlInput, KeysBecomeVirtualKeyCodes) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    int vk;
    uint8_t shift;
  };
  const Case cases[] = {
      {SDLK_LCTRL, KMOD_LCTRL, 17, kCtrl}, {SDLK_RCTRL, KMOD_RCTRL, 17, kCtrl},
      {SDLK_LSHIFT, KMOD_LSHIFT, 16, kShift}, {SDLK_RALT, KMOD_RALT, 18, kAlt},
      {SDLK_F1, KMOD_NONE, 112, 0}, {SDLK_F12, KMOD_NONE, 123, 0},
      {SDLK_a, KMOD_LSHIFT | KMOD_LCTRL, 65, kShift | kCtrl}, {SDLK_z, KMOD_NONE, 90, 0},
      {SDLK_0, KMOD_NONE, 48, 0}, {SDLK_9, KMOD_NONE, 57, 0},
      {SDLK_RETURN, KMOD_NONE, 13, 0}, {SDLK_KP_ENTER, KMOD_NONE, 13, 0},
      {SDLK_ESCAPE, KMOD_NONE, 27, 0}, {SDLK_SPACE, KMOD_NONE, 32, 0},
      {SDLK_LEFT, KMOD_NONE, 37, 0}, {SDLK_DOWN, KMOD_NONE, 40, 0},
      {SDLK_PAGEUP, KMOD_NONE, 33, 0}, {SDLK_DELETE, KMOD_NONE, 46, 0},
      {SDLK_KP_5, KMOD_NONE, 101, 0}, {SDLK_SEMICOLON, KMOD_NONE, 186, 0},
      {SDLK_BACKQUOTE, KMOD_NONE, 192, 0}, {SDLK_QUOTE, KMOD_NONE, 222, 0},
  };
  for (const Case& c : cases) {
    SdlInputTranslator t;
    std::vector<InputEvent> out;
    t.Translate(KeyEvent(SDL_KEYDOWN, c.sym, c.mod), out);
    ASSERT_GE(out.size(), 1u) << SDL_GetKeyName(c.sym);  // keys such as Return also give a character
    EXPECT_EQ(out[0].type, InputType::KeyDown);
    EXPECT_FALSE(out[0].repeat);
    EXPECT_EQ(KeyCode(out[0].key), c.vk) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(out[0].shift, c.shift) << SDL_GetKeyName(c.sym);
  }
  EXPECT_EQ(KeyFromSdl(SDLK_MUTE), Key::None);
}

TEST(SdlInput, KeyDownRepeatAndControlCharacters) {
  SdlInputTranslator t;
  std::vector<InputEvent> out;
  t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE, 1), out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputType::KeyDown);
  EXPECT_TRUE(out[0].repeat);

  // Keys that Windows also turns into characters.
  const std::pair<SDL_Keycode, int> chars[] = {{SDLK_RETURN, 13}, {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9}, {SDLK_ESCAPE, 27}};
  for (auto [sym, ch] : chars) {
    out.clear();
    t.Translate(KeyEvent(SDL_KEYDOWN, sym), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].type, InputType::Char);
    EXPECT_EQ(out[1].ch, ch);
  }
  out.clear();
  t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL), out);  // Ctrl+V gives 22
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].ch, 22);
  out.clear();
  t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_v), out);  // a plain letter's character comes from text input
  EXPECT_EQ(out.size(), 1u);
  out.clear();
  t.Translate(KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LSHIFT), out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputType::KeyUp);
  EXPECT_EQ(KeyCode(out[0].key), 13);
  EXPECT_EQ(out[0].shift, kShift);
}

TEST(SdlInput, TextBecomesGbkBytes) {
  SdlInputTranslator t;
  std::vector<InputEvent> out;
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xE4\xB8\xAD" "a");  // "中a" in UTF-8
  t.Translate(e, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, InputType::Char);
  EXPECT_EQ(out[0].ch, 0xD6);
  EXPECT_EQ(out[1].ch, 0xD0);
  EXPECT_EQ(out[2].ch, 'a');
}

TEST(SdlInput, MouseButtonsMotionWheelAndQuit) {
  SdlInputTranslator t;
  std::vector<InputEvent> out;
  t.Translate(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 340), out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputType::MouseDown);
  EXPECT_EQ(out[0].button, MouseButton::Left);
  EXPECT_EQ(out[0].x, 120);
  EXPECT_EQ(out[0].y, 340);
  EXPECT_EQ(out[0].shift & kLeftButton, kLeftButton);

  out.clear();
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 900;  // outside the picture (letterbox): clamped
  m.motion.y = -5;
  t.Translate(m, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputType::MouseMove);
  EXPECT_EQ(out[0].x, 799);
  EXPECT_EQ(out[0].y, 0);
  EXPECT_EQ(out[0].shift & kLeftButton, kLeftButton);  // still held

  out.clear();
  t.Translate(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20), out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputType::MouseUp);
  EXPECT_EQ(out[0].shift & kLeftButton, 0);

  // The second click of a pair gives the down event with the double flag, then a double click.
  out.clear();
  t.Translate(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20, 2), out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, InputType::MouseDown);
  EXPECT_EQ(out[0].button, MouseButton::Right);
  EXPECT_EQ(out[0].shift & kDouble, kDouble);
  EXPECT_EQ(out[1].type, InputType::MouseDoubleClick);
  EXPECT_EQ(out[1].button, MouseButton::Right);

  out.clear();
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = -1;
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  t.Translate(w, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputType::MouseWheel);
  EXPECT_EQ(out[0].wheel, 1);
  EXPECT_EQ(out[0].x, 10);

  out.clear();
  SDL_Event q{};
  q.type = SDL_QUIT;
  t.Translate(q, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputType::Quit);
}

// Where the display scales the picture itself, the mouse's window coordinates become the picture's.
TEST(SdlInput, MouseInAScaledPictureGivesThePicturesPoint) {
  SdlInputTranslator t;
  t.SetPictureArea(MakeRect(240, 0, 1440, 1080));  // 800x600 shown in 1920x1080
  std::vector<InputEvent> out;
  t.Translate(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 240 + 720, 540), out);
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 100;  // on the bar left of the picture
  m.motion.y = 1079;
  t.Translate(m, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].x, 400);
  EXPECT_EQ(out[0].y, 300);
  EXPECT_EQ(out[1].x, 0);
  EXPECT_EQ(out[1].y, 599);
}

}  // namespace
}  // namespace plat
