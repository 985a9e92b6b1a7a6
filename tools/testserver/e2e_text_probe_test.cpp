// The frame text probe: a text is found where its glyphs' ink shows in the colour and the gaps between them do
// not, never inside a block filled with the colour.
#include <gtest/gtest.h>

#include "e2e_text_probe.h"

namespace {

using e2e::ScreenText;

plat::Surface FilledFrame(uint16_t colour) {
  plat::Surface frame(200, 60);
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) *frame.View().At(x, y) = colour;
  return frame;
}

TEST(E2eTextProbe, FindsTheInkedTextAndNotABlockOfItsColour) {
  const std::string text = "1.\xB6\xCC\xBB\xF0\xC7\xB9";  // "1." and three full-width glyphs
  plat::Surface frame = FilledFrame(0xD634);
  for (const auto& [dx, dy] : ScreenText::Ink(text)) *frame.View().At(30 + dx, 20 + dy) = 0x001F;
  int x = 0, y = 0;
  ASSERT_TRUE(ScreenText::Find(frame, text, 0x001F, x, y));
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 20);

  // Blank glyphs drawn on a red back colour leave a red block: no text reads there.
  const plat::Surface block = FilledFrame(0xF800);
  EXPECT_FALSE(ScreenText::Find(block, text, 0xF800, x, y));
  EXPECT_FALSE(ScreenText::At(block, text, 0, 0, 0xF800));
}

}  // namespace
