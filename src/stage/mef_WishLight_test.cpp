#include "stage/mef_WishLight.h"

#include <gtest/gtest.h>

#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"
#include "world/qe_mapctrl.h"

namespace {

TEST(WishLightTest, SlotsTakeWishesAndTheWindowSendsTheText) {
  testkit::UiTestEnv env;
  Tqe_MapCtrl map;
  qe_MapCtrl = &map;
  qe_WhishLightHandler = new Tmef_WhishLightHandler();
  Tmef_WhishLightHandler& h = *qe_WhishLightHandler;
  EXPECT_FALSE(h.SetWish(0, "a", "w"));
  EXPECT_FALSE(h.SetWish(37, "a", "w"));
  EXPECT_TRUE(h.SetWish(7, "阿福", "平安"));
  EXPECT_EQ(h.LightAt(7)->X, 520);
  EXPECT_EQ(h.LightAt(7)->Y, 308);
  h.AddToDrawList(0, 0);
  ASSERT_EQ(map.DrawCount, 1);
  EXPECT_EQ(map.DrawList[0].Index, kDrawTagWishLight);
  Tmef_WhishLightHandler::Clear();
  EXPECT_EQ(map.DrawCount, 0) << "the freed lanterns leave the draw list";
  EXPECT_EQ(qe_WhishLightHandler, nullptr);
  qe_MapCtrl = nullptr;

  Tmef_EditWishMsg window;
  std::string sent;
  window.SendWish = [&](const std::string& w) { sent = w; };
  window.Open();
  EXPECT_TRUE(window.Visible);
  for (char c : std::string(50, 'x')) window.CharInput(static_cast<uint8_t>(c));
  EXPECT_EQ(window.Text.size(), Tmef_EditWishMsg::kMaxBytes);
  window.Text = "ab平";
  uint16_t key = 8;
  window.KeyDown(key, 0);
  EXPECT_EQ(window.Text, "ab") << "a double-byte character goes whole";
  key = 13;
  window.KeyDown(key, 0);
  EXPECT_EQ(sent, "ab");
  EXPECT_FALSE(window.Visible);
}

}  // namespace
