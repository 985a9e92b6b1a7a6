#include "foundation/qe_cachepic.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/qe_bytes.h"
#include "foundation/qe_file.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/data_root.h"
#include "testsupport/warning_log_capture.h"

namespace {

// Pixel (x, y) of a test picture: never 0, different for every pixel and picture.
uint16_t PatternPixel(int seed, int x, int y) { return static_cast<uint16_t>(seed * 1000 + y * 64 + x + 1); }

std::string Picture(int seed, int w, int h) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * w + x] = PatternPixel(seed, x, y);
  return testkit::PlainPicEntryBytes(w, h, px);
}

class CachePicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedWork = qe_PictureWorkSize;
    std::filesystem::create_directories(dir.Path() / "pic");
    qe_PictureWorkSize = 1000000;
  }
  void TearDown() override { qe_PictureWorkSize = savedWork; }
  // menu: 10 entries m00..m09 (8x4 pictures); menu2: 20 entries n00..n19 plus extras.
  void WriteMenus(std::initializer_list<std::pair<std::string, std::string>> extraMenu2 = {}) {
    testkit::MrgBuilder menu, menu2;
    for (int i = 0; i < 10; ++i) menu.Add("m0" + std::to_string(i), Picture(i, 8, 4));
    for (int i = 0; i < 20; ++i) menu2.Add("n" + std::string(i < 10 ? "0" : "") + std::to_string(i), Picture(100 + i, 8, 4));
    for (const auto& [name, bytes] : extraMenu2) menu2.Add(name, bytes);
    menu.WriteTo(dir.Path() / "pic" / "menu.mrg");
    menu2.WriteTo(dir.Path() / "pic" / "menu2.mrg");
  }
  std::unique_ptr<Tqe_CachePicDB> Make() { return std::make_unique<Tqe_CachePicDB>(qe_ShareRoot + "pic\\menu.mrg"); }

  testkit::DataRootDir dir;
  int32_t savedWork = 0;
};

TEST_F(CachePicTest, IndexSpaceJoinsTheArchivesInOrder) {
  WriteMenus();
  testkit::MrgBuilder().Add("same", Picture(6, 2, 2)).Add("a6", Picture(6, 2, 2)).WriteTo(dir.Path() / "pic/menu6.mrg");
  testkit::MrgBuilder().Add("same", Picture(7, 2, 2)).WriteTo(dir.Path() / "pic/menu7.mrg");
  auto db = Make();
  EXPECT_EQ(db->IndexOfPicture("n02"), 12);
  EXPECT_EQ(db->IndexOfPicture("N02"), 12);
  EXPECT_EQ(db->Total(), 10 + 20 + 2 + 1);
  EXPECT_EQ(db->QrPicture1Index(), db->Total() + 1);
  EXPECT_EQ(db->QrPicture2Index(), db->Total() + 2);
  // menu6 comes before menu7 in the index space, but the look-up asks menu7 first.
  EXPECT_EQ(db->IndexOfPicture("same"), db->Base(6));
  EXPECT_EQ(db->IndexOfPicture("a6"), db->Base(5));
  EXPECT_EQ(db->IndexOfPicture("nothing"), -1);
  for (int i = 0; i < Tqe_CachePicDB::kMaxPictures; i += 997) EXPECT_EQ(db->Record(i).PixelPos, -1);
}

// Names asked for again and again, in either case, among more names than the store remembers at once and
// past the length it remembers: each gives its own index every time.
TEST_F(CachePicTest, NamesAskedAgainGiveTheirOwnIndex) {
  const std::string longName = "z-picture-name-longer-than-most-names";
  WriteMenus({{longName, Picture(50, 2, 2)}});
  auto db = Make();
  std::vector<std::pair<std::string, int32_t>> expected;
  for (int i = 0; i < 10; ++i) expected.push_back({"m0" + std::to_string(i), i});
  for (int i = 0; i < 20; ++i) {
    const std::string n = "n" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    expected.push_back({n, 10 + i});
    expected.push_back({n == "n05" ? "N05" : "N" + n.substr(1), 10 + i});
  }
  expected.push_back({longName, 30});
  expected.push_back({"Z-PICTURE-NAME-LONGER-THAN-MOST-NAMES", 30});
  expected.push_back({"nothing", -1});
  expected.push_back({"", -1});
  for (int round = 0; round < 3; ++round)
    for (size_t k = 0; k < expected.size(); ++k) {
      const auto& [name, index] = expected[round == 1 ? expected.size() - 1 - k : (k * 7) % expected.size()];
      EXPECT_EQ(db->IndexOfPicture(name), index) << name << " round " << round;
      EXPECT_EQ(db->IndexOfPicture(name), index) << name << " again, round " << round;
    }
}

TEST_F(CachePicTest, PagesAreIndexedAcrossBothPageArchives) {
  WriteMenus();
  testkit::MrgBuilder().Add("p1", "x").Add("p2", "y").WriteTo(dir.Path() / "pic/newinfo.mrg");
  testkit::MrgBuilder().Add("q1", "z").WriteTo(dir.Path() / "newinfo2.mrg");  // no "share" in the root
  auto db = Make();
  EXPECT_EQ(db->IndexOfPage("p2"), 1);
  EXPECT_EQ(db->IndexOfPage("q1"), 2);
  EXPECT_EQ(db->IndexOfPage("unknown"), -1);
}

TEST_F(CachePicTest, FramePartTable) {
  WriteMenus({{"hbd20", Picture(1, 2, 2)}, {"hbd203", Picture(1, 2, 2)}, {"Nhg05", Picture(1, 2, 2)},
              {"hgd6", Picture(1, 2, 2)}});
  auto db = Make();
  EXPECT_EQ(db->FramePartPicture(0, 2, 6), db->IndexOfPicture("hbd20"));
  EXPECT_EQ(db->FramePartPicture(0, 2, 16), db->IndexOfPicture("hbd20"));
  EXPECT_EQ(db->FramePartPicture(0, 2, 3), db->IndexOfPicture("hbd203"));
  EXPECT_EQ(db->FramePartPicture(0, 2, 2), -1);
  EXPECT_EQ(db->FramePartPicture(1, 4, 5), db->IndexOfPicture("Nhg05"));
  EXPECT_EQ(db->FramePartPicture(1, 4, 1), db->IndexOfPicture("hgd6"));
  EXPECT_THROW(db->FramePartPicture(2, 0, 1), ERangeError);
  EXPECT_THROW(db->FramePartPicture(0, 5, 1), ERangeError);
  EXPECT_THROW(db->FramePartPicture(0, 0, 0), ERangeError);
  EXPECT_THROW(db->FramePartPicture(0, 0, 17), ERangeError);
}

TEST_F(CachePicTest, DrawsIntoPicturesWithClippingAndKey) {
  std::vector<uint16_t> keyed = {0, 5, 6, 0};
  WriteMenus({{"big", Picture(9, 30, 30)}, {"keyed", testkit::PlainPicEntryBytes(2, 2, keyed)}});
  auto db = Make();
  Tqe_PlainPic target(16, 16);
  const int32_t big = db->IndexOfPicture("big");
  db->DrawPicturePartToPic(big, target, 0, 0, plat::Rect{10, 10, 20, 20}, false);
  EXPECT_EQ(target.PixelAt(0, 0), PatternPixel(9, 10, 10));
  EXPECT_EQ(target.PixelAt(9, 9), PatternPixel(9, 19, 19));
  EXPECT_EQ(target.PixelAt(10, 10), 0);

  db->DrawPictureToPic(big, target, -20, -25, false);  // lower-right corner of the picture only
  EXPECT_EQ(target.PixelAt(0, 0), PatternPixel(9, 20, 25));
  EXPECT_EQ(target.PixelAt(9, 4), PatternPixel(9, 29, 29));

  target.SetSize(4, 4);
  std::fill(target.Pixels(), target.Pixels() + 16, 0x1234);
  db->DrawPictureToPic(db->IndexOfPicture("keyed"), target, 1, 1, true);
  EXPECT_EQ(target.PixelAt(1, 1), 0x1234);
  EXPECT_EQ(target.PixelAt(2, 1), 5);
  db->DrawPictureToPic(db->IndexOfPicture("keyed"), target, 1, 1, false);
  EXPECT_EQ(target.PixelAt(1, 1), 0);

  EXPECT_THROW(db->DrawPictureToPic(-1, target, 0, 0, true), ERangeError);
  EXPECT_THROW(db->DrawPictureToPic(4500, target, 0, 0, true), ERangeError);
  EXPECT_THROW(db->PixelAt(-1, 0, 0), ERangeError);
  EXPECT_FALSE(db->IsPictureOpaqueAt(-1, 0, 0));
}

TEST_F(CachePicTest, UseCountersRiseWithDrawsAndPixelQueriesSeeOnlyPooledPictures) {
  WriteMenus();
  auto db = Make();
  Tqe_PlainPic target(8, 8);
  const int32_t i = db->IndexOfPicture("m03");
  EXPECT_EQ(db->PixelAt(i, 0, 0), 0);
  EXPECT_FALSE(db->IsPictureOpaqueAt(i, 0, 0));
  db->DrawPictureToPic(i, target, 0, 0, false);
  const PictureSlot& slot = db->Slot(db->Record(i).Slot);
  EXPECT_EQ(slot.UseCounter, 2);
  db->DrawPictureToPic(i, target, 0, 0, false);
  EXPECT_EQ(slot.UseCounter, 3);
  EXPECT_EQ(db->PixelAt(i, 7, 3), PatternPixel(3, 7, 3));
  EXPECT_EQ(db->PixelAt(i, 8, 0), 0);
  EXPECT_TRUE(db->IsPictureOpaqueAt(i, 0, 0));
  for (int expected : {2, 1, 0, -1, -1}) {
    db->AgeCounters();
    EXPECT_EQ(slot.UseCounter, expected);
  }
  db->DrawPictureToPic(i, target, 0, 0, false);
  EXPECT_EQ(slot.UseCounter, 2);
}

TEST_F(CachePicTest, CompactionDropsExpiredPicturesAndKeepsTheOthersInOrder) {
  WriteMenus();
  qe_PictureWorkSize = 3 * 64 / 2;  // the pool holds three 8x4 pictures (64 bytes each)
  auto db = Make();
  Tqe_PlainPic target(8, 4);
  const int32_t a = db->IndexOfPicture("m00"), b = db->IndexOfPicture("m01"), c = db->IndexOfPicture("m02"),
                d = db->IndexOfPicture("m03");
  db->DrawPictureToPic(a, target, 0, 0, false);
  db->DrawPictureToPic(b, target, 0, 0, false);
  db->DrawPictureToPic(c, target, 0, 0, false);
  for (int k = 0; k < 3; ++k) db->AgeCounters();  // all three expire ...
  db->DrawPictureToPic(b, target, 0, 0, false);   // ... except b, drawn again
  db->DrawPictureToPic(c, target, 0, 0, false);
  db->DrawPictureToPic(d, target, 0, 0, false);  // does not fit: compaction drops a
  EXPECT_EQ(db->Record(a).PixelPos, -1);
  EXPECT_EQ(db->Record(b).PixelPos, 0);
  EXPECT_EQ(db->Record(c).PixelPos, 64);
  EXPECT_EQ(db->Record(d).PixelPos, 128);
  EXPECT_EQ(db->SlotCount(), 3);
  EXPECT_EQ(db->Slot(0).PictureIndex, b);
  EXPECT_EQ(db->PixelAt(b, 5, 2), PatternPixel(1, 5, 2));
  EXPECT_EQ(db->PixelAt(c, 5, 2), PatternPixel(2, 5, 2));
  EXPECT_EQ(target.PixelAt(5, 2), PatternPixel(3, 5, 2));

  // Nothing has expired now: a fourth picture does not fit and is refused, nothing else changes; its window
  // tries again every frame, and the warning line is written once.
  testkit::WarningLogInFolder log(dir.Path());
  std::fill(target.Pixels(), target.Pixels() + 32, 0x4321);
  for (int frame = 0; frame < 3; ++frame) {
    for (int32_t kept : {b, c, d}) db->DrawPictureToPic(kept, target, 0, 0, false);
    db->DrawPictureToPic(db->IndexOfPicture("m04"), target, 0, 0, false);
    db->DrawPictureToPic(db->IndexOfPicture("m05"), target, 0, 0, false);
    db->AgeCounters();
  }
  EXPECT_EQ(db->Record(db->IndexOfPicture("m04")).PixelPos, -1);
  EXPECT_EQ(db->UsedBytes(), 192);
  EXPECT_EQ(log.Count("does not fit the picture pool"), 2) << log.Text();
  EXPECT_EQ(log.Count("UI picture m04 (64 bytes) does not fit the picture pool (0 of 192 bytes free)"), 1);
}

// Two windows opened in turn again and again, each tiling its two pictures many times a frame: once a
// window has been shut for a second its pictures leave the pool, so the other one always finds room.
TEST_F(CachePicTest, WindowsOpenedAgainAndAgainKeepThePoolBounded) {
  WriteMenus();
  qe_PictureWorkSize = 3 * 64 / 2;  // the pool holds three 8x4 pictures
  auto db = Make();
  Tqe_PlainPic target(8, 4);
  const int32_t windows[2][2] = {{db->IndexOfPicture("m00"), db->IndexOfPicture("m01")},
                                 {db->IndexOfPicture("m02"), db->IndexOfPicture("m03")}};
  for (int round = 0; round < 20; ++round) {
    const int32_t* pics = windows[round % 2];
    for (int frame = 0; frame < 200; ++frame) {  // four seconds open
      for (int tile = 0; tile < 12; ++tile)
        for (int k = 0; k < 2; ++k) db->DrawPictureToPic(pics[k], target, 0, 0, false);
      db->AgeCounters();
    }
    for (int k = 0; k < 2; ++k) ASSERT_GE(db->Record(pics[k]).PixelPos, 0) << round;
    EXPECT_LE(db->Slot(db->Record(pics[0]).Slot).UseCounter, Tqe_CachePicDB::kMaxUseCounter);
    for (int frame = 0; frame <= Tqe_CachePicDB::kMaxUseCounter; ++frame) db->AgeCounters();  // shut
  }
  EXPECT_LE(db->UsedBytes(), 3 * 64);
}

TEST_F(CachePicTest, DamagedEntriesAreRefused) {
  plat::ByteWriter badCount, shortEntry, huge;
  badCount.I32(2).I32(2).I32(6).U16(1).U16(2).U16(3);   // 6 bytes announced for 2 x 2
  shortEntry.I32(4).I32(4).I32(32).U16(1);              // pixels cut short
  huge.I32(100000).I32(100000).I32(0);                  // byte count overflows the size
  WriteMenus({{"badcount", badCount.Str()}, {"short", shortEntry.Str()}, {"huge", huge.Str()}});
  auto db = Make();
  Tqe_PlainPic target(4, 4);
  std::fill(target.Pixels(), target.Pixels() + 16, 0x7777);
  for (const char* name : {"badcount", "short", "huge"}) {
    const int32_t i = db->IndexOfPicture(name);
    ASSERT_GE(i, 0);
    EXPECT_FALSE(db->LoadPixels(i)) << name;
    db->DrawPictureToPic(i, target, 0, 0, false);
    EXPECT_EQ(db->Record(i).PixelPos, -1) << name;
  }
  EXPECT_EQ(target.PixelAt(0, 0), 0x7777);
  EXPECT_EQ(db->SlotCount(), 0);
  // An index inside the range that names no picture (the total) loads nothing.
  EXPECT_FALSE(db->LoadPixels(db->Total()));
}

TEST_F(CachePicTest, PalettedAndQrPicturesLoad) {
  WriteMenus();
  std::vector<uint16_t> palette = {0, 0xF800, 0x07E0};
  std::vector<uint8_t> indices = {1, 2, 0, 2, 1, 1};
  testkit::MrgBuilder().Add("kc", testkit::Mem8bitEntryBytes(3, 2, palette, indices)).WriteTo(dir.Path() / "pic/KComMrg.mrg");
  auto db = Make();
  Tqe_PlainPic target(3, 2);
  db->DrawPictureToPic(db->IndexOfPicture("kc"), target, 0, 0, false);
  EXPECT_EQ(target.PixelAt(0, 0), 0xF800);
  EXPECT_EQ(target.PixelAt(1, 0), 0x07E0);
  EXPECT_EQ(target.PixelAt(2, 1), 0xF800);

  // No stream yet: the QR picture has no pixels.
  EXPECT_FALSE(db->LoadPixels(db->QrPicture1Index()));
  QrPictureStream stream{Picture(5, 3, 2), 0};
  qe_QrPictureStreams[0] = &stream;
  const int32_t qr = db->QrPicture1Index();
  db->DrawPictureToPic(qr, target, 0, 0, false);
  EXPECT_EQ(target.PixelAt(2, 1), PatternPixel(5, 2, 1));
  EXPECT_EQ(stream.Position, 0u);
  for (int k = 0; k < 3; ++k) db->AgeCounters();
  db->CompactPool();
  EXPECT_EQ(db->Record(qr).PixelPos, -1);
  std::fill(target.Pixels(), target.Pixels() + 6, 0);
  db->DrawPictureToPic(qr, target, 0, 0, false);  // read again from the start of its stream
  EXPECT_EQ(target.PixelAt(0, 0), PatternPixel(5, 0, 0));
  // A replaced stream is read again once the picture is forgotten.
  QrPictureStream other{Picture(9, 3, 2), 0};
  qe_QrPictureStreams[0] = &other;
  db->ForgetPicture(qr);
  EXPECT_EQ(db->Record(qr).PixelPos, -1);
  db->DrawPictureToPic(qr, target, 0, 0, false);
  EXPECT_EQ(target.PixelAt(2, 1), PatternPixel(9, 2, 1));
  db->ForgetPicture(db->QrPicture2Index());  // not pooled: nothing happens
  qe_QrPictureStreams[0] = nullptr;
}

TEST_F(CachePicTest, TooManyPicturesRefuseTheStore) {
  testkit::MrgBuilder many;
  for (int i = 0; i < 4498; ++i) many.Add("p" + std::to_string(i), "x");
  many.WriteTo(dir.Path() / "pic" / "menu.mrg");
  EXPECT_THROW(Make(), ERangeError);
}

}  // namespace
