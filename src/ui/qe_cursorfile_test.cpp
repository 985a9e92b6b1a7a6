#include "ui/qe_cursorfile.h"

#include <gtest/gtest.h>

#include "testsupport/ui_input_cursors.h"

namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

testkit::CurSpec Checker(int bits, int w = 5, int h = 3) {
  testkit::CurSpec s;
  s.width = w;
  s.height = h;
  s.hotX = 2;
  s.hotY = 1;
  s.bits = bits;
  s.pixel = [](int x, int y) {
    return testkit::CursorPixel{static_cast<uint8_t>(x == 0 ? 255 : 0), 0, static_cast<uint8_t>(y == 2 ? 255 : 0),
                                (x + y) % 2 == 0};
  };
  return s;
}

TEST(CursorFile, CurFramesKeepColoursMaskAndHotSpot) {
  for (int bits : {24, 32}) {
    SCOPED_TRACE(bits);
    auto img = ParseCurFile(Bytes(testkit::BuildCurFile(Checker(bits))));
    ASSERT_TRUE(img);
    ASSERT_EQ(img->frames.size(), 1u);
    const TCursorFrame& f = img->frames[0];
    EXPECT_EQ(f.width, 5);
    EXPECT_EQ(f.height, 3);
    EXPECT_EQ(f.hotX, 2);
    EXPECT_EQ(f.hotY, 1);
    EXPECT_EQ(f.pixels[0], plat::Rgb565(255, 0, 0));           // top-left: red
    EXPECT_EQ(f.pixels[2 * 5 + 2], plat::Rgb565(0, 0, 255));   // bottom row: blue (rows are stored bottom-up)
    EXPECT_EQ(f.opaque[0], 1);
    EXPECT_EQ(f.opaque[1], 0);
    EXPECT_EQ(f.opaque[5], 0);
    EXPECT_EQ(f.opaque[6], 1);
  }
}

TEST(CursorFile, AniStepsFollowSequenceAndRates) {
  testkit::AniSpec spec;
  spec.frames = {testkit::BuildCurFile(Checker(24)), testkit::BuildCurFile(Checker(32, 4, 4))};
  spec.sequence = {1, 0, 1};
  spec.rates = {6, 12, 3};
  auto img = ParseAniFile(Bytes(testkit::BuildAniFile(spec)));
  ASSERT_TRUE(img);
  ASSERT_EQ(img->frames.size(), 2u);
  ASSERT_EQ(img->steps.size(), 3u);
  EXPECT_EQ(img->steps[0].frame, 1u);
  EXPECT_EQ(img->steps[0].durationMs, 100u);
  EXPECT_EQ(img->steps[1].durationMs, 200u);
  EXPECT_EQ(img->FrameAt(0), &img->frames[1]);
  EXPECT_EQ(img->FrameAt(150), &img->frames[0]);
  EXPECT_EQ(img->FrameAt(320), &img->frames[1]);  // 300..349: third step
  EXPECT_EQ(img->FrameAt(350), &img->frames[1]);  // wraps round
  // Without rates and sequence every frame is one step of the header's rate.
  spec.sequence.clear();
  spec.rates.clear();
  img = ParseCursorFile(Bytes(testkit::BuildAniFile(spec)));
  ASSERT_TRUE(img);
  ASSERT_EQ(img->steps.size(), 2u);
  EXPECT_EQ(img->steps[1].frame, 1u);
  EXPECT_EQ(img->steps[1].durationMs, 100u);
}

TEST(CursorFile, MalformedFilesAreRefused) {
  const std::string cur = testkit::BuildCurFile(Checker(24));
  testkit::AniSpec spec;
  spec.frames = {cur};
  const std::string ani = testkit::BuildAniFile(spec);
  // Every cut of a valid file is refused or read inside its bytes (the sanitizers watch the reads).
  for (size_t n = 0; n < cur.size(); ++n) EXPECT_FALSE(ParseCurFile(Bytes(cur.substr(0, n)))) << n;
  for (size_t n = 0; n < ani.size(); n += 3) ParseAniFile(Bytes(ani.substr(0, n)));
  // A sequence naming a missing frame, raw-bitmap frames and huge sizes are refused.
  spec.sequence = {0, 5};
  EXPECT_FALSE(ParseAniFile(Bytes(testkit::BuildAniFile(spec))));
  spec.sequence.clear();
  spec.flags = 0;
  EXPECT_FALSE(ParseAniFile(Bytes(testkit::BuildAniFile(spec))));
  std::string big = cur;
  big[22 + 4] = '\x00';
  big[22 + 5] = '\x10';  // width 4096
  EXPECT_FALSE(ParseCurFile(Bytes(big)));
}

TEST(CursorFile, DrawPutsTheHotSpotOnThePointAndClips) {
  auto img = ParseCurFile(Bytes(testkit::BuildCurFile(Checker(24))));
  ASSERT_TRUE(img);
  plat::Surface s(10, 10);
  s.Fill(0x1111);
  DrawCursorFrame(s.View(), img->frames[0], 2, 1);  // top-left lands at (0, 0)
  EXPECT_EQ(s.GetPixel(0, 0), plat::Rgb565(255, 0, 0));
  EXPECT_EQ(s.GetPixel(1, 0), 0x1111);  // transparent
  DrawCursorFrame(s.View(), img->frames[0], 0, 0);  // partly outside: clipped
  DrawCursorFrame(s.View(), img->frames[0], 100, -100);
}

}  // namespace
