#include "windows/hud/Mef_ImportantMes.h"

#include <gtest/gtest.h>

#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"

namespace {

TEST(ImportantMesTest, ShowsTheNewestThreeOfTheLastEightSecondsCentred) {
  testkit::UiTestEnv env;
  Tmef_ImportantMes strip;
  strip.SetVisible(true);
  for (int i = 0; i < 60; ++i) strip.AddMessage("old" + std::to_string(i), 0);
  EXPECT_EQ(strip.Messages.size(), Tmef_ImportantMes::kMaxMessages);
  env.Advance(Tmef_ImportantMes::kShownMs);
  strip.AddMessage("a", 1);
  strip.AddMessage("bb", 2);
  EXPECT_EQ(strip.LastMessage, "bb");
  ASSERT_EQ(strip.Shown().size(), 2u) << "the old ones have had their eight seconds";
  strip.Update(*qe_MenuHandler);
  const testkit::UiFakeText::Call* b = nullptr;  // the text over its shadow
  for (const auto& c : env.text.calls)
    if (c.text == "bb") b = &c;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->fore, Tmef_ImportantMes::ColourOf(2));
  EXPECT_EQ(b->y, 130);
  EXPECT_EQ(b->x, (800 - 2 * testkit::UiFakeText::CellWidth(1, 0)) / 2);
  for (const char* t : {"c", "d"}) strip.AddMessage(t, 0);
  ASSERT_EQ(strip.Shown().size(), 3u);
  EXPECT_EQ(strip.Shown().front()->Text, "bb");
}

}  // namespace
