// Bullet loading: the gun rows read from the amount word, the gun grid's cells, the requests of the moves
// with the window's own counts, and the right-click pace.
#include "features/life/Mef_GunBulletLoaded.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/role_fixture.h"
#include "ui/qe_itemgrid.h"

namespace {

TEST(GunBullets, GunRowsComeFromTheAmountWord) {
  struct Case {
    uint16_t code, amount;
    uint8_t loaded, free;
    const char* range;
  } cases[] = {{14901, (2 << 2) | (5 << 10), 2, 58, "1X1"},
               {14903, 0, 0, 63, "6X6"},
               {14906, (63 << 2) | (63 << 10), 63, 0, "12X12"},
               {14908, (1 << 2) | (60 << 10), 1, 3, "12X12"}};
  for (const Case& c : cases) {
    const Rmef_GunInfo g = MakeGunInfo(c.code, c.amount, 7);
    EXPECT_EQ(g.Loaded, c.loaded) << c.code;
    EXPECT_EQ(g.FreeSpace, c.free) << c.code;
    EXPECT_EQ(g.Range, c.range) << c.code;
    EXPECT_EQ(g.Variant, 7);
  }
  EXPECT_FALSE(IsLoadableGun(14909));
  EXPECT_EQ(GunRangeText(14909), "");
}

class GunBulletTest : public testkit::RoleFixture {
 protected:
  void TearDown() override {
    FreeGunBulletWindow();
    RoleFixture::TearDown();
  }
  // Gun row 1 with `loaded` bullets in it and `free` room left; `bagBullets` bullets in bag list 3.
  Tmef_GunBulletLoaded& OpenGun(int loaded, int free, int bagBullets) {
    const auto word = static_cast<uint16_t>(loaded << 2 | (63 - free) << 10);
    bar.GunList = {MakeGunInfo(14901, word, 9)};
    for (int i = 0; i < bagBullets; ++i) Put(3, i, kBulletItem, 0, 0, 200);
    Tmef_GunBulletLoaded::OpenFor(1);
    EXPECT_NE(qe_GunBulletLoaded, nullptr);
    return *qe_GunBulletLoaded;
  }
  Tqe_CommandBarState bar;
  testkit::NoticeCapture capture;
};

TEST_F(GunBulletTest, GunGridShowsUpToFourCellsAndScrollsBeyondThree) {
  struct Case {
    int loaded, free;
    size_t rows;
    bool scrolls;
  } cases[] = {{0, 0, 0, false}, {1, 2, 3, false}, {2, 2, 4, true}, {6, 0, 4, true}};
  for (const Case& c : cases) {
    Tmef_GunBulletLoaded& w = OpenGun(c.loaded, c.free, 0);
    const size_t rows = w.GunGrid->Images.empty() ? 0 : w.GunGrid->Images[0].size();
    EXPECT_EQ(rows, c.rows) << c.loaded << "+" << c.free;
    EXPECT_EQ(w.GunGrid->ScrollBar != nullptr, c.scrolls) << c.loaded << "+" << c.free;
    FreeGunBulletWindow();
  }
}

TEST_F(GunBulletTest, RightClicksMoveAtMostOneBulletPerHalfSecond) {
  Tmef_GunBulletLoaded& w = OpenGun(1, 5, 3);
  const uint32_t t0 = w.LastClickTime;
  w.LoadByClick(0, t0 + 499);
  EXPECT_TRUE(Sent(0xA3).empty()) << "too soon after the window opened";
  w.LoadByClick(0, t0 + 500);
  w.LoadByClick(1, t0 + 900);
  ASSERT_EQ(Sent(0xA3).size(), 1u);
  // Load: the gun's code, amount word and variant.
  EXPECT_EQ(Sent(0xA3)[0], std::string("\xA3\x07\x35\x3A\x04\xE8\x09", 7));
  EXPECT_EQ(w.Loaded, 2);
  EXPECT_EQ(w.FreeSpace, 4);
  EXPECT_EQ(w.BagBullets, 2);
  w.UnloadByClick(0, t0 + 1500);
  ASSERT_EQ(Sent(0xA3).size(), 2u);
  EXPECT_EQ(Sent(0xA3)[1].substr(0, 2), std::string("\xA3\x08", 2));
  EXPECT_EQ(w.Loaded, 1);
  EXPECT_EQ(w.FreeSpace, 4) << "taking a bullet out makes no new room";
  EXPECT_EQ(w.BagBullets, 3);
}

TEST_F(GunBulletTest, AFullGunRefusesEveryLoadEvenAfterAnUnload) {
  Tmef_GunBulletLoaded& w = OpenGun(2, 0, 2);
  const uint32_t t0 = w.LastClickTime;
  EXPECT_FALSE(w.OnGunReceives());
  EXPECT_EQ(capture.Notices.back().Text, "你的枪枝已无法再装填子弹了");
  EXPECT_TRUE(w.OnBagReceives());
  EXPECT_FALSE(w.OnBagGives());
  w.LoadByClick(0, t0 + 600);
  ASSERT_EQ(Sent(0xA3).size(), 1u) << "only the unload went out";
  EXPECT_EQ(Sent(0xA3)[0].substr(0, 2), std::string("\xA3\x08", 2));
  EXPECT_EQ(w.BagBullets, 3);
}

}  // namespace
