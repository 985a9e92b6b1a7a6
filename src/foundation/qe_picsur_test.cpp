#include "foundation/qe_picsur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/data_root.h"

namespace {

std::string Solid(int w, int h, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, colour);
  return testkit::PlainPicEntryBytes(w, h, px);
}

int g_passFormAged = 0;
void PassFormAged() { ++g_passFormAged; }

class PicSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.Path() / "pic");
    qe_IsRgb555 = false;
    std::vector<uint16_t> quad(10 * 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) quad[y * 10 + x] = static_cast<uint16_t>(y * 10 + x + 1);
    std::vector<uint16_t> holes = {0, 0x1111, 0x2222, 0};
    // A window-like picture: transparent pixels in its first two rows and its last, and in row 9's middle.
    std::vector<uint16_t> window(20 * 12);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 20; ++x) window[y * 20 + x] = static_cast<uint16_t>(0x2000 + y * 20 + x);
    window[0] = window[19] = window[20 + 5] = window[9 * 20 + 10] = 0;
    for (int x = 0; x < 20; x += 3) window[11 * 20 + x] = 0;
    testkit::MrgBuilder()
        .Add("small", Solid(10, 10, 0x1234))        // 200 bytes
        .Add("large", Solid(100, 100, 0x4321))      // 20,000 bytes
        .Add("red", Solid(4, 4, 0xF800))
        .Add("quad", testkit::PlainPicEntryBytes(10, 10, quad))
        .Add("holes", testkit::PlainPicEntryBytes(2, 2, holes))
        .Add("window", testkit::PlainPicEntryBytes(20, 12, window))
        .WriteTo(dir.Path() / "pic" / "menu.mrg");
    db = std::make_unique<Tqe_CachePicDB>(qe_ShareRoot + "pic\\menu.mrg");
    target.SetSize(200, 200);
  }
  void TearDown() override {
    db.reset();
    qe_IsRgb555 = false;
    qe_PassFormAgeHook = nullptr;
    qe_DragSurface = nullptr;
  }
  int32_t Index(const char* name) const { return db->IndexOfPicture(name); }
  const PictureSlot& SlotOf(const char* name) const { return db->Slot(db->Record(Index(name)).Slot); }

  testkit::DataRootDir dir;
  std::unique_ptr<Tqe_CachePicDB> db;
  plat::Surface target;
};

TEST_F(PicSurfaceTest, DirectModeCopiesWhatDoesNotFitTheBudget) {
  db->SurfaceBudget = 10000;
  db->DirectMode = true;
  db->DrawPicture(Index("small"), target, 5, 6, false);
  EXPECT_TRUE(SlotOf("small").Surface != nullptr);
  EXPECT_EQ(db->SurfaceBytes, 200);
  db->DrawPicture(Index("large"), target, 50, 60, false);  // 20,000 + 200 > 10,000: straight copy
  EXPECT_FALSE(SlotOf("large").Surface);
  EXPECT_EQ(db->SurfaceBytes, 200);
  EXPECT_EQ(target.GetPixel(5, 6), 0x1234);
  EXPECT_EQ(target.GetPixel(50, 60), 0x4321);
  EXPECT_EQ(target.GetPixel(149, 159), 0x4321);
  EXPECT_EQ(target.GetPixel(150, 160), 0);
}

TEST_F(PicSurfaceTest, PassedBudgetTrimsUnusedSurfacesThenMakesTheSurfaceAnyway) {
  db->SurfaceBudget = 1000;
  db->DrawPicture(Index("small"), target, 0, 0, false);
  db->DrawPicture(Index("red"), target, 0, 0, false);
  EXPECT_EQ(db->SurfaceBytes, 200 + 32);
  db->AgeCounters();
  db->AgeCounters();  // both now at 0: their surfaces may go
  db->DrawPicture(Index("red"), target, 0, 0, false);  // red is in use again
  db->DrawPicture(Index("large"), target, 0, 0, false);
  EXPECT_FALSE(SlotOf("small").Surface);
  EXPECT_TRUE(SlotOf("red").Surface != nullptr);
  EXPECT_TRUE(SlotOf("large").Surface != nullptr);
  EXPECT_EQ(db->SurfaceBytes, 32 + 20000);
  EXPECT_EQ(target.GetPixel(99, 99), 0x4321);
  // Compaction frees the surfaces of expired pictures and gives their bytes back.
  for (int k = 0; k < 3; ++k) db->AgeCounters();
  db->CompactPool();
  EXPECT_EQ(db->SurfaceBytes, 0);
  EXPECT_EQ(db->SlotCount(), 0);
}

TEST_F(PicSurfaceTest, PictureDrawnOnceAgesOutOverThreeFrames) {
  db->SurfaceBudget = 1000000;
  g_passFormAged = 0;
  qe_PassFormAgeHook = PassFormAged;
  db->DrawPicture(Index("small"), target, 0, 0, true);
  const PictureSlot& slot = SlotOf("small");
  for (int expected : {1, 0, -1, -1}) {
    db->AgeCounters();
    EXPECT_EQ(slot.UseCounter, expected);
  }
  EXPECT_EQ(g_passFormAged, 4);
  db->TrimSurfaces();
  EXPECT_FALSE(slot.Surface);
  EXPECT_EQ(db->SurfaceBytes, 0);
}

TEST_F(PicSurfaceTest, PartsStretchesKeysAndMissingIndexes) {
  db->SurfaceBudget = 1000000;
  db->DrawPicturePart(Index("quad"), target, 20, 20, plat::Rect{2, 3, 5, 6}, false);
  EXPECT_EQ(target.GetPixel(20, 20), 3 * 10 + 2 + 1);
  EXPECT_EQ(target.GetPixel(22, 22), 5 * 10 + 4 + 1);
  EXPECT_EQ(target.GetPixel(23, 20), 0);

  db->DrawPictureStretched(Index("quad"), target, plat::Rect{100, 100, 120, 120}, plat::Rect{0, 0, 10, 10}, false);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(target.GetPixel(100 + x, 100 + y), (y / 2) * 10 + x / 2 + 1) << x << "," << y;

  target.Fill(0x0F0F);
  db->DrawPicture(Index("holes"), target, 0, 0, true);
  EXPECT_EQ(target.GetPixel(0, 0), 0x0F0F);
  EXPECT_EQ(target.GetPixel(1, 0), 0x1111);
  db->DrawPictureStretched(Index("holes"), target, plat::Rect{10, 10, 14, 14}, plat::Rect{0, 0, 2, 2}, true);
  EXPECT_EQ(target.GetPixel(10, 10), 0x0F0F);
  EXPECT_EQ(target.GetPixel(12, 10), 0x1111);

  target.Fill(0x0F0F);
  db->DrawPicture(-1, target, 0, 0, false);
  db->DrawPicturePart(-1, target, 0, 0, plat::Rect{0, 0, 5, 5}, false);
  EXPECT_EQ(target.GetPixel(0, 0), 0x0F0F);
  EXPECT_THROW(db->DrawPicture(4500, target, 0, 0, false), std::range_error);
}

// A keyed draw leaves the background wherever the picture has its key colour and nowhere else, for whole
// pictures and parts, at the target's edges and inside a clip; rows without a key pixel are copied whole, and
// so is a picture without any key pixel; a plain draw copies the key pixels too.
TEST_F(PicSurfaceTest, KeyedDrawsShowTheBackgroundExactlyUnderKeyPixels) {
  db->SurfaceBudget = 1000000;
  struct Case {
    const char* what;
    int32_t x, y;
    plat::Rect src, clip;
    const char* picture = "window";
    bool keyed = true;
  };
  const plat::Rect whole{0, 0, 200, 200};
  const Case cases[] = {
      {"whole", 30, 40, plat::Rect{0, 0, 20, 12}, whole},
      {"a part across the mixed rows", 30, 40, plat::Rect{3, 1, 15, 11}, whole},
      {"cut by the target's left and top", -4, -3, plat::Rect{0, 0, 20, 12}, whole},
      {"cut by the target's right and bottom", 190, 195, plat::Rect{0, 0, 20, 12}, whole},
      {"inside a clip", 30, 40, plat::Rect{0, 0, 20, 12}, plat::Rect{33, 41, 45, 50}},
      {"a picture without key pixels, whole", 30, 40, plat::Rect{0, 0, 10, 10}, whole, "quad"},
      {"a part of it past its edges", 30, 40, plat::Rect{2, 3, 14, 15}, whole, "quad"},
      {"it cut by the target's left and top", -4, -3, plat::Rect{0, 0, 10, 10}, whole, "quad"},
      {"it cut by the target's right and bottom", 194, 195, plat::Rect{0, 0, 10, 10}, whole, "quad"},
      {"it inside a clip", 30, 40, plat::Rect{0, 0, 10, 10}, plat::Rect{33, 41, 36, 48}, "quad"},
      {"plain, a part", 30, 40, plat::Rect{3, 1, 15, 11}, whole, "window", false},
      {"plain, cut by the target's left and top", -4, -3, plat::Rect{0, 0, 20, 12}, whole, "window", false},
      {"plain, inside a clip", 190, 195, plat::Rect{0, 0, 20, 12}, plat::Rect{192, 196, 198, 199}, "window", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool quad = std::string_view(c.picture) == "quad";
    const int32_t index = Index(c.picture);
    target.Fill(0x0F0F);
    target.SetClip(c.clip);
    db->DrawPicturePart(index, target, c.x, c.y, c.src, c.keyed);
    target.SetClip(whole);
    for (int32_t ty = 0; ty < 200; ++ty)
      for (int32_t tx = 0; tx < 200; ++tx) {
        const int32_t px = tx - c.x + c.src.left, py = ty - c.y + c.src.top;
        uint16_t expected = 0x0F0F;
        const bool inClip = tx >= c.clip.left && tx < c.clip.right && ty >= c.clip.top && ty < c.clip.bottom;
        if (quad) {
          if (px >= std::max(c.src.left, 0) && px < std::min(c.src.right, 10) && py >= std::max(c.src.top, 0) &&
              py < std::min(c.src.bottom, 10) && inClip)
            expected = static_cast<uint16_t>(py * 10 + px + 1);
        } else if (px >= c.src.left && px < c.src.right && py >= c.src.top && py < c.src.bottom && inClip) {
          const bool key = (py == 0 && (px == 0 || px == 19)) || (py == 1 && px == 5) || (py == 9 && px == 10) ||
                           (py == 11 && px % 3 == 0);
          expected = key ? (c.keyed ? 0x0F0F : 0) : static_cast<uint16_t>(0x2000 + py * 20 + px);
        }
        ASSERT_EQ(target.GetPixel(tx, ty), expected) << tx << "," << ty;
      }
  }
}

TEST_F(PicSurfaceTest, Rgb555DisplayConvertsOnceIntoTheSurface) {
  qe_IsRgb555 = true;
  db->SurfaceBudget = 1000000;
  db->DrawPicture(Index("red"), target, 0, 0, false);
  EXPECT_EQ(SlotOf("red").Surface->GetPixel(0, 0), 0x7C00);
  EXPECT_EQ(target.GetPixel(3, 3), 0x7C00);
  db->DirectMode = true;
  db->SurfaceBudget = 0;
  db->DrawPicture(Index("small"), target, 0, 0, true);  // straight copy, converted too
  EXPECT_EQ(target.GetPixel(0, 0), (((0x1234 & 0xFFC0) >> 1) | (0x1234 & 0x1F)));
}

TEST_F(PicSurfaceTest, DragSurfaceTakesTheTopLeftSquare) {
  db->SurfaceBudget = 1000000;
  plat::Surface drag(72, 36);
  qe_DragSurface = &drag;
  db->PutPictureOnDragSurface(Index("large"));
  EXPECT_EQ(drag.GetPixel(35, 35), 0x4321);
  EXPECT_EQ(drag.GetPixel(36, 0), 0);
  qe_DragSurface = nullptr;
  db->PutPictureOnDragSurface(Index("large"));  // nothing while absent
}

TEST(PictureSurfaceSettings, BudgetAndDirectModeByVideoMemoryLevel) {
  EXPECT_EQ(PictureSurfaceSettingsOfLevel(0).budget, 430080);
  EXPECT_TRUE(PictureSurfaceSettingsOfLevel(0).directMode);
  EXPECT_EQ(PictureSurfaceSettingsOfLevel(1).budget, 1572864);
  EXPECT_FALSE(PictureSurfaceSettingsOfLevel(1).directMode);
  EXPECT_EQ(PictureSurfaceSettingsOfLevel(2).budget, 5242880);
  EXPECT_FALSE(PictureSurfaceSettingsOfLevel(2).directMode);
}

class PageTest : public PicSurfaceTest {
 protected:
  void WritePages(bool damageSecond) {
    auto rgb = testkit::TestPatternRgb(800, 600);
    std::string first = testkit::JpegBytes(rgb, 800, 600, 3, 75);
    std::vector<uint8_t> blue(800 * 600 * 3, 0);
    for (size_t i = 2; i < blue.size(); i += 3) blue[i] = 255;
    std::string second = testkit::JpegBytes(blue, 800, 600, 3, 75);
    if (damageSecond) second.resize(second.size() * 3 / 4);
    testkit::MrgBuilder().Add("page1", first).Add("page2", second).WriteTo(dir.Path() / "pic/newinfo.mrg");
    db = std::make_unique<Tqe_CachePicDB>(qe_ShareRoot + "pic\\menu.mrg");
    target.SetSize(800, 600);
  }
};

TEST_F(PageTest, PageIsDecodedOnceAndItsSurfaceRefilledFromTheKeptPicture) {
  WritePages(false);
  db->SurfaceBudget = 5242880;
  const int32_t p = db->IndexOfPage("page1");
  db->DrawPage(p, target);
  EXPECT_EQ(db->PageIndex(), p);
  EXPECT_EQ(db->PageCounter(), 2);
  EXPECT_EQ(db->SurfaceBytes, 960000);
  const uint16_t corner = target.GetPixel(799, 0);
  EXPECT_NE(corner, 0);
  db->DrawPage(p, target);
  EXPECT_EQ(db->PageCounter(), 3);
  for (int k = 0; k < 4; ++k) db->AgeCounters();
  EXPECT_FALSE(db->HasPageSurface());
  EXPECT_EQ(db->SurfaceBytes, 0);
  target.Fill(0);
  db->DrawPage(p, target);
  EXPECT_TRUE(db->HasPageSurface());
  EXPECT_EQ(target.GetPixel(799, 0), corner);
}

TEST_F(PageTest, DamagedPageDrawsNothingNotTheStalePage) {
  WritePages(true);
  db->SurfaceBudget = 5242880;
  db->DrawPage(db->IndexOfPage("page1"), target);
  target.Fill(0x0841);
  db->DrawPage(db->IndexOfPage("page2"), target);
  EXPECT_EQ(target.GetPixel(400, 300), 0x0841);
  EXPECT_EQ(db->PageIndex(), -1);
  db->DrawPage(-1, target);
  EXPECT_EQ(target.GetPixel(0, 0), 0x0841);

  db->DirectMode = true;
  db->DrawPage(db->IndexOfPage("page1"), target);  // straight into the target
  EXPECT_NE(target.GetPixel(400, 300), 0x0841);
}

}  // namespace
