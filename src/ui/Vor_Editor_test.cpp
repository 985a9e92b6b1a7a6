#include "ui/Vor_Editor.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"

namespace {

class DigitEditor : public ::testing::Test {
 protected:
  DigitEditor() {
    window = new Tqe_Form();
    window->SetBounds(100, 50, 400, 300);
    qe_MenuHandler->AddWindow(window);
    editor = new TVor_Editor(window);
    editor->SetBounds(10, 10, 64, 18);
    editor->SetMaxLength(7);
    editor->Tag = 3;
  }
  ~DigitEditor() override {
    TVor_Editor::SupplyClickHook = nullptr;
    delete window;
  }
  void Type(std::string_view bytes) {
    for (char c : bytes) editor->CharInput(static_cast<uint8_t>(c));
  }
  testkit::UiTestEnv env{false};
  Tqe_Form* window;
  TVor_Editor* editor;
};

TEST_F(DigitEditor, TakesDigitsOnlyAndItsValueFollowsEveryKey) {
  EXPECT_EQ(editor->Value(), 0);  // empty text
  Type("1a2-B 3中");
  EXPECT_EQ(editor->RawText, "123");
  EXPECT_EQ(editor->Value(), 123);
  uint16_t backspace = 8;
  editor->KeyDown(backspace, 0);
  EXPECT_EQ(editor->Value(), 12);
  backspace = 8;
  editor->KeyDown(backspace, 0);
  backspace = 8;
  editor->KeyDown(backspace, 0);
  EXPECT_EQ(editor->RawText, "");
  EXPECT_EQ(editor->Value(), 0);
  // The byte limit still holds.
  Type("123456789");
  EXPECT_EQ(editor->RawText, "1234567");
}

TEST_F(DigitEditor, ValueOfSetTexts) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"", 0}, {"  ", 0}, {" 45 ", 45}, {"007", 7}, {"4x5", 0}, {"-5", 0}, {"99999999999", 2147483647}};
  for (const auto& c : cases) {
    editor->SetText(c.text);
    EXPECT_EQ(editor->Value(), c.value) << '"' << c.text << '"';
  }
}

TEST_F(DigitEditor, AClickReportsItsTagAndNothingWithoutAListener) {
  editor->MouseDown(0, 20, 20);  // no listener: nothing happens
  std::vector<int> clicked;
  TVor_Editor::SupplyClickHook = [&](int tag) { clicked.push_back(tag); };
  editor->MouseDown(0, 20, 20);
  EXPECT_EQ(clicked, std::vector<int>{3});
}

}  // namespace
