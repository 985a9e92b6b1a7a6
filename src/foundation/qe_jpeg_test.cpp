#include "foundation/qe_jpeg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/data_root.h"
#include "testsupport/warning_log_capture.h"

namespace {

class JpegTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> Decode(TIJL_JpgToBmp& jpg, const plat::Rect& r, bool expectOk = true) {
    std::vector<uint8_t> buf(TIJL_JpgToBmp::RowBytes(r.Width()) * r.Height(), 0xAB);
    EXPECT_EQ(jpg.DecodeRect(buf.data(), buf.size(), r), expectOk);
    return buf;
  }
  testkit::DataRootDir dir;
};

TEST_F(JpegTest, RegionsFromAnArchiveEntryMatchTheFullDecode) {
  auto rgb = testkit::TestPatternRgb(128, 96);
  testkit::MrgBuilder b;
  b.Add("bg01", testkit::JpegBytes(rgb, 128, 96, 3));
  b.Add("other", std::string("x"));
  b.WriteTo(dir.Path() / "pic" / "bg.mrg");
  Tqe_MrgFile mrg("pic\\bg.mrg");
  TIJL_JpgToBmp jpg;
  ASSERT_TRUE(jpg.OpenEntry(mrg.IndexOf("bg01"), mrg));
  EXPECT_EQ(jpg.ImageWidth(), 128);
  EXPECT_EQ(jpg.ImageHeight(), 96);
  EXPECT_EQ(jpg.Channels(), 3);

  auto full = Decode(jpg, {0, 0, 128, 96});
  // Blue, green, red order: the top-right pixel is red-ish (x gradient in red).
  EXPECT_GT(full[127 * 3 + 2], 200);
  EXPECT_LT(full[127 * 3 + 1], 40);
  for (plat::Rect r : {plat::Rect{8, 16, 72, 80}, plat::Rect{64, 0, 128, 96}, plat::Rect{33, 41, 60, 50}}) {
    auto part = Decode(jpg, r);
    const size_t row = TIJL_JpgToBmp::RowBytes(r.Width());
    for (int y = 0; y < r.Height(); ++y) {
      ASSERT_EQ(0, std::memcmp(&part[y * row], &full[((r.top + y) * 128 + r.left) * 3], r.Width() * 3))
          << r.left << "," << r.top << " row " << y;
      for (size_t p = r.Width() * 3; p < row; ++p) EXPECT_EQ(part[y * row + p], 0);  // pad bytes
    }
  }
  EXPECT_EQ(TIJL_JpgToBmp::RowBytes(64), 192u);
  EXPECT_EQ(TIJL_JpgToBmp::RowBytes(27), 84u);
}

TEST_F(JpegTest, GreyPicturesAreExpandedAndCmykIsRefused) {
  std::vector<uint8_t> grey(32 * 16, 0x80);
  TIJL_JpgToBmp jpg;
  std::string bytes = testkit::JpegBytes(grey, 32, 16, 1);
  ASSERT_TRUE(jpg.OpenBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
  EXPECT_EQ(jpg.Channels(), 1);
  auto out = Decode(jpg, {0, 0, 32, 16});
  EXPECT_NEAR(out[0], 0x80, 2);
  EXPECT_EQ(out[0], out[1]);
  EXPECT_EQ(out[1], out[2]);

  std::vector<uint8_t> cmyk(16 * 16 * 4, 0x40);
  bytes = testkit::JpegBytes(cmyk, 16, 16, 4);
  EXPECT_FALSE(jpg.OpenBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
  EXPECT_EQ(jpg.LastError(), TIJL_JpgToBmp::kErrChannels);
  std::vector<uint8_t> buf(16 * 3 * 16, 0xCD);
  EXPECT_FALSE(jpg.DecodeRect(buf.data(), buf.size(), {0, 0, 16, 16}));
  EXPECT_EQ(buf[0], 0xCD);
}

TEST_F(JpegTest, NothingOpenOrDamagedDataDecodesNothing) {
  TIJL_JpgToBmp jpg;
  std::vector<uint8_t> buf(64 * 3, 0xCD);
  EXPECT_FALSE(jpg.DecodeRect(buf.data(), buf.size(), {0, 0, 64, 1}));
  EXPECT_EQ(buf[0], 0xCD);

  auto rgb = testkit::TestPatternRgb(64, 64);
  std::string bytes = testkit::JpegBytes(rgb, 64, 64, 3);
  bytes.resize(bytes.size() - bytes.size() / 4);  // the header survives, the data ends early
  ASSERT_TRUE(jpg.OpenBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
  std::vector<uint8_t> big(64 * 64 * 3);
  EXPECT_FALSE(jpg.DecodeRect(big.data(), big.size(), {0, 0, 64, 64}));
  EXPECT_FALSE(jpg.IsOpen());  // released until the next open

  std::string junk = "\xFF\xD8 not a picture";
  EXPECT_FALSE(jpg.OpenBytes(std::span(reinterpret_cast<const uint8_t*>(junk.data()), junk.size())));
  EXPECT_EQ(jpg.LastError(), TIJL_JpgToBmp::kErrHeader);

  testkit::MrgBuilder().Add("a", std::string("b")).WriteTo(dir.Path() / "x.mrg");
  Tqe_MrgFile mrg("x.mrg");
  EXPECT_FALSE(jpg.OpenEntry(mrg.IndexOf("missing"), mrg));
  EXPECT_EQ(jpg.LastError(), TIJL_JpgToBmp::kErrNoEntry);
}

// A damaged picture's error-log line names where it came from: its entry and archive, or the file given.
TEST_F(JpegTest, ADamagedPictureIsNamedInTheErrorLog) {
  std::string bytes = testkit::JpegBytes(testkit::TestPatternRgb(64, 64), 64, 64, 3);
  bytes.resize(bytes.size() - bytes.size() / 4);
  testkit::MrgBuilder().Add("bg07", bytes).WriteTo(dir.Path() / "pic" / "cut.mrg");
  testkit::WarningLogInFolder log(dir.Path());
  Tqe_MrgFile mrg("pic\\cut.mrg");
  TIJL_JpgToBmp jpg;
  ASSERT_TRUE(jpg.OpenEntry(mrg.IndexOf("bg07"), mrg));
  std::vector<uint8_t> big(64 * 64 * 3);
  EXPECT_FALSE(jpg.DecodeRect(big.data(), big.size(), {0, 0, 64, 64}));
  ASSERT_TRUE(jpg.OpenBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "pic/page.jpg"));
  EXPECT_FALSE(jpg.DecodeRect(big.data(), big.size(), {0, 0, 64, 64}));
  const std::string text = log.ErrorText();
  const std::string entry = "JPEG bg07 in " + mrg.FileName() + ": Damaged JPEG data(-5)";
  EXPECT_NE(mrg.FileName().find("cut.mrg"), std::string::npos);
  EXPECT_NE(text.find(entry), std::string::npos) << text;
  EXPECT_NE(text.find("JPEG pic/page.jpg: Damaged JPEG data(-5)"), std::string::npos) << text;
}

TEST_F(JpegTest, RegionsAreClippedToThePictureAndToTheBuffer) {
  auto rgb = testkit::TestPatternRgb(40, 30);
  std::string bytes = testkit::JpegBytes(rgb, 40, 30, 3);
  TIJL_JpgToBmp jpg;
  ASSERT_TRUE(jpg.OpenBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
  auto full = Decode(jpg, {0, 0, 40, 30});

  EXPECT_EQ(jpg.ClippedRegion({20, 10, 200, 200}), (plat::Rect{20, 10, 40, 30}));
  std::vector<uint8_t> clipped(TIJL_JpgToBmp::RowBytes(20) * 20);
  ASSERT_TRUE(jpg.DecodeRect(clipped.data(), clipped.size(), {20, 10, 200, 200}));
  EXPECT_EQ(0, std::memcmp(&clipped[0], &full[(10 * 40 + 20) * 3], 60));

  EXPECT_FALSE(jpg.DecodeRect(clipped.data(), clipped.size(), {50, 0, 60, 10}));  // outside
  EXPECT_TRUE(jpg.IsOpen());

  // Room for three rows only: three rows are written, nothing behind them.
  std::vector<uint8_t> small(TIJL_JpgToBmp::RowBytes(40) * 3 + 5, 0xEE);
  ASSERT_TRUE(jpg.DecodeRect(small.data(), small.size(), {0, 0, 40, 30}));
  EXPECT_EQ(0, std::memcmp(small.data(), full.data(), 40 * 3 * 3));
  EXPECT_EQ(small.back(), 0xEE);
}

TEST_F(JpegTest, OneDecoderForPictureAfterPictureGivesEachItsOwnPixels) {
  // The decoder keeps its storage from picture to picture (a frame sequence): each picture, larger or
  // smaller than the one before, and one after a damaged one, decodes as a fresh decoder decodes it.
  const auto bytesOf = [](const std::vector<uint8_t>& pixels, int w, int h, int channels) {
    return testkit::JpegBytes(pixels, w, h, channels);
  };
  const std::string big = bytesOf(testkit::TestPatternRgb(64, 48), 64, 48, 3);
  const std::string grey = bytesOf(std::vector<uint8_t>(16 * 8, 0x30), 16, 8, 1);
  std::string cut = big;
  cut.resize(cut.size() * 3 / 4);
  const auto decodeFresh = [&](const std::string& bytes, const plat::Rect& r) {
    TIJL_JpgToBmp fresh;
    EXPECT_TRUE(fresh.OpenBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
    return Decode(fresh, r);
  };
  TIJL_JpgToBmp jpg;
  const auto open = [&](const std::string& bytes) {
    return jpg.OpenBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  };
  ASSERT_TRUE(open(big));
  EXPECT_EQ(Decode(jpg, {0, 0, 64, 48}), decodeFresh(big, {0, 0, 64, 48}));
  ASSERT_TRUE(open(grey));
  EXPECT_EQ(Decode(jpg, {0, 0, 16, 8}), decodeFresh(grey, {0, 0, 16, 8}));
  ASSERT_TRUE(open(cut));
  Decode(jpg, {0, 0, 64, 48}, false);
  ASSERT_TRUE(open(big));
  EXPECT_EQ(Decode(jpg, {4, 4, 60, 40}), decodeFresh(big, {4, 4, 60, 40}));
}

TEST(JpegText, ErrorTextAndBitmapConversion) {
  std::string t = TIJL_JpgToBmp::ErrorText(-5);
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ(t.substr(t.size() - 4), "(-5)");
  EXPECT_NE(t[t.size() - 5], ' ');

  // Two pixels a row, rows padded to 8 bytes: white, pure red / black, pure blue.
  const uint8_t bits[] = {255, 255, 255, 0, 0, 255, 9, 9, 0, 0, 0, 255, 0, 0, 9, 9};
  uint16_t out[5] = {1, 1, 1, 1, 7};
  TIJL_JpgToBmp::BitmapToRgb565(bits, 2, 2, 8, out);
  EXPECT_EQ(out[0], 0xFFFF);
  EXPECT_EQ(out[1], 0xF800);
  EXPECT_EQ(out[2], 0x0000);
  EXPECT_EQ(out[3], 0x001F);
  EXPECT_EQ(out[4], 7);
  TIJL_JpgToBmp::BitmapToRgb565(bits, 2, 2, 8, nullptr);  // nothing happens
}

}  // namespace
