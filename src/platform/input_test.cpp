#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat {
namespace {

// The events of one press written as the window sends them: "D" key down, "C" and the character, "U" key up.
std::string Written(const std::vector<InputEvent>& events) {
  std::string out;
  for (const InputEvent& e : events) {
    if (e.type == InputType::KeyDown) out += "D";
    if (e.type == InputType::Char) out += "C" + std::to_string(e.ch);
    if (e.type == InputType::KeyUp) out += "U";
  }
  return out;
}

TEST(KeyPress, AKeyPressBringsTheCharacterTheWindowSendsForIt) {
  struct Case {
    Key key;
    uint8_t shift;
    const char* events;
  };
  const Case cases[] = {
      {Key::Space, 0, "DC32U"},         {Key::A, 0, "DC97U"},           {Key::A, kShift, "DC65U"},
      {Key::W, 0, "DC119U"},            {Key::D1, 0, "DC49U"},          {Key::D1, kShift, "DC33U"},
      {Key::Numpad5, 0, "DC53U"},       {Key::OemMinus, kShift, "DC95U"}, {Key::Oem7, 0, "DC39U"},
      {Key::Return, 0, "DC13U"},        {Key::Back, 0, "DC8U"},         {Key::Tab, kCtrl, "DC9U"},
      {Key::Escape, 0, "DC27U"},        {Key::E, kCtrl, "DC5U"},        {Key::E, kCtrl | kShift, "DC5U"},
      {Key::A, kAlt, "DU"},             {Key::A, kCtrl | kAlt, "DU"},   {Key::D4, kCtrl, "DU"},
      {Key::F5, 0, "DU"},               {Key::Left, 0, "DU"},           {Key::Delete, 0, "DU"},
      {Key::Control, kCtrl, "DU"},      {Key::Shift, kShift, "DU"},
  };
  for (const Case& c : cases) {
    const std::vector<InputEvent> events = KeyPressEvents(c.key, c.shift);
    EXPECT_EQ(Written(events), c.events) << KeyCode(c.key) << " with " << int{c.shift};
    for (const InputEvent& e : events) {
      EXPECT_EQ(e.shift, c.shift);
      if (e.type != InputType::Char) {
        EXPECT_EQ(e.key, c.key);
      }
    }
  }
}

TEST(KeyPress, EveryPrintableCharacterHasTheKeyThatTypesIt) {
  for (int ch = 0x20; ch < 0x7F; ++ch) {
    Key k = Key::None;
    uint8_t shift = 0;
    ASSERT_TRUE(KeyOfChar(static_cast<uint8_t>(ch), k, shift)) << ch;
    EXPECT_EQ(KeyTextChar(k, shift), ch) << ch;
    EXPECT_EQ(Written(KeyPressEvents(k, shift)), "DC" + std::to_string(ch) + "U") << ch;
  }
  for (const auto& [ch, key] : {std::pair<int, Key>{8, Key::Back}, {9, Key::Tab}, {13, Key::Return}, {27, Key::Escape}}) {
    Key k = Key::None;
    uint8_t shift = 1;
    ASSERT_TRUE(KeyOfChar(static_cast<uint8_t>(ch), k, shift));
    EXPECT_EQ(k, key);
    EXPECT_EQ(shift, 0);
  }
  Key k = Key::None;
  uint8_t shift = 0;
  EXPECT_FALSE(KeyOfChar(0xB0, k, shift)) << "a GBK byte comes from an input method";
  EXPECT_FALSE(KeyOfChar(1, k, shift));
  EXPECT_FALSE(KeyOfChar(0x7F, k, shift));
}

}  // namespace
}  // namespace plat
