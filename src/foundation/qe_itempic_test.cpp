#include "foundation/qe_itempic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_picsur.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/data_root.h"

namespace {

// A 36 x 36 picture whose pixel (x, y) is seed * 2000 + y * 36 + x + 1, with a transparent top-left pixel.
std::string Icon(int seed, int size = 36) {
  std::vector<uint16_t> px(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) px[y * size + x] = static_cast<uint16_t>(seed * 2000 + y * 36 + x + 1);
  px[0] = 0;
  return testkit::Pic16EntryBytes(size, size, px);
}
uint16_t IconPixel(int seed, int x, int y) { return static_cast<uint16_t>(seed * 2000 + y * 36 + x + 1); }

std::string Name(const char* prefix, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%.5d", prefix, n);
  return buf;
}

class ItemPicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.Path() / "pic");
    qe_IsRgb555 = false;
    ItemCodeIndex.fill(0);
    // Items 1..300 with codes 1000 + n and big picture number n; ground picture "g<n>".
    for (int n = 1; n <= 300; ++n) {
      ItemTable[n] = ItemRecord{};
      ItemTable[n].Code = static_cast<uint16_t>(1000 + n);
      ItemTable[n].BigPicture = static_cast<uint16_t>(n);
      ItemTable[n].SmallPicture = "g" + std::to_string(n);
      ItemCodeIndex[1000 + n] = static_cast<uint16_t>(n);
    }
    back.SetSize(200, 200);
    qe_ItemPicDisplay = ItemPicDisplay{};
    qe_ItemPicDisplay.BackSurface = &back;
  }
  void TearDown() override {
    qe_ItemPicDisplay = ItemPicDisplay{};
    qe_DragSurface = nullptr;
    qe_IconSlotCount = 100;
    qe_GroundSlotCount = 40;
  }
  std::unique_ptr<Tqe_DXSurItemDB> Make(bool atlas) {
    auto db = std::make_unique<Tqe_DXSurItemDB>(atlas);
    db->OpenArchives("pic\\items.mrg");
    return db;
  }
  testkit::DataRootDir dir;
  plat::Surface back;
};

TEST_F(ItemPicTest, IconRingFillsInOrderThenReplacesTheOldest) {
  testkit::MrgBuilder items;
  for (int n = 1; n <= 102; ++n) items.Add(Name("bm", n), Icon(n));
  items.WriteTo(dir.Path() / "pic/items.mrg");
  auto db = Make(false);
  ASSERT_EQ(db->IconSlotCount(), 100);
  for (int n = 1; n <= 100; ++n) EXPECT_EQ(db->ChooseIconSlot(static_cast<uint16_t>(1000 + n)), n - 1);
  EXPECT_EQ(db->ChooseIconSlot(1050), 49);  // already there: the cursor stays
  EXPECT_EQ(db->ChooseIconSlot(1101), 0);
  EXPECT_EQ(db->ChooseIconSlot(1102), 1);
  EXPECT_EQ(db->Icon(0).Picture.PixelAt(5, 5), IconPixel(101, 5, 5));
  EXPECT_EQ(db->FindIconSlot(1001), -1);

  db->DrawIcon(10, 20, 1102, true);
  EXPECT_EQ(back.GetPixel(10, 20), 0);  // the transparent pixel
  EXPECT_EQ(back.GetPixel(11, 20), IconPixel(102, 1, 0));
  EXPECT_EQ(back.GetPixel(45, 55), IconPixel(102, 35, 35));
  db->DrawIcon(190, 190, 1102, true);  // clipped at the surface's edge
  EXPECT_EQ(back.GetPixel(199, 199), IconPixel(102, 9, 9));
}

TEST_F(ItemPicTest, MissingOrMisSizedIconsLeaveTheSlotTransparent) {
  qe_IconSlotCount = 1;
  testkit::MrgBuilder()
      .Add(Name("bm", 1), Icon(1))
      .Add(Name("bm", 3), Icon(3, 20))
      .WriteTo(dir.Path() / "pic/items.mrg");
  auto db = Make(false);
  db->ChooseIconSlot(1001);
  EXPECT_EQ(db->Icon(0).Picture.PixelAt(1, 0), IconPixel(1, 1, 0));
  db->ChooseIconSlot(1002);  // no "bm00002" anywhere: not the previous item's icon
  EXPECT_EQ(db->Icon(0).Picture.PixelAt(1, 0), 0);
  db->ChooseIconSlot(1001);
  db->ChooseIconSlot(1003);  // a 20 x 20 icon counts as missing
  EXPECT_EQ(db->Icon(0).Picture.Width(), 36);
  EXPECT_EQ(db->Icon(0).Picture.PixelAt(1, 0), 0);
}

TEST_F(ItemPicTest, AtlasHoldsSlotCellsAndFeedsTheDragSurface) {
  testkit::MrgBuilder items;
  for (int n = 1; n <= 46; ++n) items.Add(Name("bm", n), Icon(n));
  items.WriteTo(dir.Path() / "pic/items.mrg");
  auto db = Make(true);
  ASSERT_NE(db->Atlas(), nullptr);
  EXPECT_EQ(db->Atlas()->Width(), 720);
  EXPECT_EQ(db->Atlas()->Height(), 180);
  for (int n = 1; n <= 46; ++n) db->ChooseIconSlot(static_cast<uint16_t>(1000 + n));
  EXPECT_EQ(db->Atlas()->GetPixel(180 + 1, 72), IconPixel(46, 1, 0));  // slot 45

  plat::Surface drag(72, 36);
  drag.SetColorKey(0);
  qe_DragSurface = &drag;
  db->PutIconOnDragSurface(1046);
  EXPECT_EQ(drag.GetPixel(35, 35), IconPixel(46, 35, 35));

  plat::Surface primary(400, 300);
  qe_ItemPicDisplay.PrimarySurface = &primary;
  qe_ItemPicDisplay.WindowLeft = 100;
  qe_ItemPicDisplay.WindowTop = 50;
  qe_ItemPicDisplay.WindowHasBorder = true;
  db->DrawDragIcon(10, 10);
  EXPECT_EQ(primary.GetPixel(113 + 1, 85), IconPixel(46, 1, 0));
  EXPECT_EQ(primary.GetPixel(113, 85), 0);
}

TEST_F(ItemPicTest, GroundPicturesSearchHighArchivesFirstAndShrink) {
  testkit::MrgBuilder().Add("g5", Icon(10)).WriteTo(dir.Path() / "pic/items.mrg");
  testkit::MrgBuilder().Add("g5", Icon(12)).WriteTo(dir.Path() / "pic/add2.mrg");
  testkit::MrgBuilder().Add("g5", Icon(13)).WriteTo(dir.Path() / "pic/add3.mrg");
  auto db = Make(false);
  int32_t archive = -1;
  EXPECT_GE(db->FindEntry("g5", archive), 0);
  EXPECT_EQ(archive, 3);
  EXPECT_EQ(db->FindEntry("none", archive), -1);
  EXPECT_EQ(archive, -1);

  std::fill(qe_ScreenPic.Pixels(), qe_ScreenPic.Pixels() + 800 * 600, 0);
  EXPECT_TRUE(db->DrawGroundItem(500, 500, 100, 100, 1005));  // mouse off the picture
  EXPECT_TRUE(db->DrawGroundItem(100, 100, 100, 100, 1005));  // on the transparent pixel
  EXPECT_FALSE(db->DrawGroundItem(110, 101, 100, 100, 1005));
  EXPECT_EQ(qe_ScreenPic.PixelAt(110, 101), IconPixel(13, 10, 1));
  const GroundSlot& g = db->Ground(db->FindGroundSlot(1005));
  EXPECT_EQ(g.SmallPicture.Width(), 27);
  EXPECT_EQ(g.SmallPicture.PixelAt(3, 3), g.Picture.PixelAt(4, 4));
  EXPECT_EQ(g.SmallPicture.PixelAt(26, 26), g.Picture.PixelAt(34, 34));
  EXPECT_FALSE(db->DrawGroundItemSmall(203, 203, 200, 200, 1005));
  db->DrawGroundItemAt(318, 318, 1005);
  EXPECT_EQ(qe_ScreenPic.PixelAt(301, 300), IconPixel(13, 1, 0));

  // Shadows only for items in the ring: every other pixel of the picture's opaque area.
  db->DrawGroundShadow(1, 1005, 400, 400);
  EXPECT_EQ(qe_ScreenPic.PixelAt(401, 401), 0x0841);
  EXPECT_EQ(qe_ScreenPic.PixelAt(402, 401), 0);
  db->DrawGroundShadow(2, 1006, 500, 500);  // not in the ring: nothing
  EXPECT_EQ(qe_ScreenPic.PixelAt(500, 501), 0);
  EXPECT_EQ(db->FindGroundSlot(1006), 1);     // and the ring did not move
}

TEST_F(ItemPicTest, BigPictureIsDecodedOnceAndMissingOnesDrawNothing) {
  std::vector<uint8_t> red(120 * 120 * 3, 0), blue(120 * 120 * 3, 0);
  for (size_t i = 0; i < red.size(); i += 3) red[i] = 255, blue[i + 2] = 255;
  testkit::MrgBuilder()
      .Add(Name("jg", 1), testkit::JpegBytes(red, 120, 120, 3))
      .Add(Name("jg", 2), testkit::JpegBytes(blue, 120, 120, 3))
      .WriteTo(dir.Path() / "pic/items.mrg");
  auto db = Make(false);
  db->DrawBigPicture(10, 10, 1001);
  EXPECT_EQ(db->LastBigCode(), 1001);
  EXPECT_GE(back.GetPixel(70, 70) >> 11, 30);  // red
  db->DrawBigPicture(10, 10, 1002);
  EXPECT_GE(back.GetPixel(70, 70) & 0x1F, 30);  // blue

  back.Fill(0x0841);
  db->DrawBigPicture(10, 10, 1003);  // in no archive: nothing, not the blue picture
  EXPECT_EQ(back.GetPixel(70, 70), 0x0841);
  EXPECT_EQ(db->LastBigCode(), 0);

  Tqe_PlainPic mine;
  EXPECT_TRUE(db->LoadBigPicture(1001, mine));
  EXPECT_EQ(mine.Width(), 120);
  EXPECT_GE(mine.PixelAt(0, 0) >> 11, 30);
  EXPECT_FALSE(db->LoadBigPicture(1003, mine));
}

TEST_F(ItemPicTest, FixedScenePicturesLoadFromTheirArchives) {
  testkit::MrgBuilder masks;
  masks.Sorted(false);
  for (int k = 0; k < 8; ++k) masks.Add("mask" + std::to_string(k), Icon(k + 1, 4));
  masks.WriteTo(dir.Path() / "pic/mask.mrg");
  std::vector<uint16_t> palette = {0, 0x1111, 0x2222};
  std::vector<uint8_t> indices(16 * 8);
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>(i % 3);
  testkit::MrgBuilder().Add("bone", testkit::Mem8bitEntryBytes(16, 8, palette, indices)).WriteTo(dir.Path() / "FightPic/FightPic.mrg");
  LoadFixedScenePictures();
  EXPECT_EQ(qe_LightMasks[3][1].PixelAt(1, 0), IconPixel(8, 1, 0));
  EXPECT_TRUE(qe_LightMasks[0][0].UseKey());
  EXPECT_EQ(qe_BodyPicture.Width(), 16);
  EXPECT_TRUE(qe_BodyPicture.UseKey());
  EXPECT_EQ(qe_BodyPictureSmall.Width(), 12);
  EXPECT_EQ(qe_BodyPictureSmall.Height(), 6);
  EXPECT_EQ(qe_BodyPictureSmall.PixelAt(3, 3), qe_BodyPicture.PixelAt(4, 4));
}

TEST(ThreeQuarterCopy, DropsEveryFourthRowAndColumn) {
  Tqe_PlainPic src(8, 8), dst;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) src.Pixels()[y * 8 + x] = static_cast<uint16_t>(y * 8 + x);
  ShrinkThreeQuarters(src, dst);
  ASSERT_EQ(dst.Width(), 6);
  ASSERT_EQ(dst.Height(), 6);
  EXPECT_EQ(dst.PixelAt(3, 3), src.PixelAt(4, 4));
  EXPECT_EQ(dst.PixelAt(2, 5), src.PixelAt(2, 6));
}

}  // namespace
