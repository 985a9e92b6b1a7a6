#include "stage/Bix_GushItem.h"

#include <gtest/gtest.h>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "testsupport/short_body.h"
#include "ui/qe_uiservices.h"

namespace {

std::string Head(uint8_t kind, uint16_t x, uint16_t y) { return plat::ByteWriter().U8(kind).U16(x).U16(y).Take(); }
std::string Item(uint16_t code, uint16_t value, uint16_t tx, uint16_t ty) {
  return plat::ByteWriter().U16(code).U16(value).U8(0).U16(tx).U16(ty).Take();
}

TEST(GushItemTest, LaunchReadsWholeRecordsWithinTheLimit) {
  TBix_GushItemMrg m;
  EXPECT_TRUE(testkit::ShortBody([&] { m.Launch(Head(1, 2, 3).substr(0, 4)); }));
  EXPECT_FALSE(m.NpcShown);
  EXPECT_EQ(m.Launch(Head(1, 100, 200) + Item(16013, 1, 300, 260) + Item(16014, 2, 80, 90) + "abcd"), 2);
  EXPECT_TRUE(m.NpcShown);
  const TBix_GushItem& a = *m.Items[0];
  EXPECT_EQ(a.X(), 100);
  EXPECT_EQ(a.Lift(), 0);
  CurrentTimeMs += TBix_GushItem::kFlightMs / 2;
  EXPECT_EQ(a.X(), 200);
  EXPECT_EQ(a.Lift(), 80);
  CurrentTimeMs += TBix_GushItem::kFlightMs;
  EXPECT_EQ(a.Y(), 260);
  EXPECT_FALSE(m.RemoveItem(16013, 2, 300, 260, 0));
  EXPECT_TRUE(m.RemoveItem(16013, 1, 300, 260, 0));
  EXPECT_EQ(m.Live(), 1);

  std::string many = Head(0, 0, 0);
  for (int i = 0; i < 2100; ++i) many += Item(1, 1, 5, 5);
  EXPECT_EQ(m.Launch(many), 1999) << "the freed item is reused, then the list fills to 2,000";
  EXPECT_EQ(m.Live(), 2000);
  CurrentTimeMs += TBix_GushItem::kLifeMs;
  m.Age();
  EXPECT_EQ(m.Live(), 0);

  UiHooks().isFightHeld = [] { return true; };
  EXPECT_EQ(m.Launch(Head(0, 0, 0) + Item(1, 1, 5, 5)), 0);
  UiHooks().isFightHeld = nullptr;
}

}  // namespace
