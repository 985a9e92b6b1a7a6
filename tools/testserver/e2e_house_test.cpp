// The home message's reports over real TCP on the sample data (account "house1"): the entry's notices (the
// token's time, the house tax reminder of the own lot), the rest price question whose OK sends the rest
// request (9E 23), the rest begun (the client tells the server, 57 04) and the logistics centre's contents
// in the list window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_notice_look.h"
#include "e2e_sample_fixture.h"
#include "sampledata_housing.h"

namespace {

class E2eHouseTest : public e2e::SampleGameTest {
 protected:
  // Texts are read off the frame in the text probe's font.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  bool HouseNoticed(const std::string& text) const { return e2e::NoticeOnStrip(Frame(), text, e2e::kAnyStripColour); }
};

TEST_F(E2eHouseTest, EntryNoticesRestQuestionAndLogisticsList) {
  ASSERT_TRUE(EnterGame("house1"));
  ASSERT_TRUE(RunUntil([&] { return HouseNoticed("根骨令牌效果剩余约2小时5分"); }));
  // The tax reminder "百花村6 号  此屋请赶快缴交房税, 还剩3 天到期" is longer than the strip: its pieces pass.
  ASSERT_TRUE(RunUntil([&] { return HouseNoticed("百花村6 号  此屋请赶快缴交房税"); }));
  ASSERT_TRUE(RunUntil([&] { return HouseNoticed("房税, 还剩3 天到期"); }));
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }));
  EXPECT_TRUE(RunUntil([&] { return DialogSays("休息要花银两 500 两是否要休息？"); }, 10));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9E).empty(); }));
  EXPECT_EQ(Seen(0x9E)[0], std::string("\x9E\x23", 2));
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x57).empty(); }));
  EXPECT_EQ(Seen(0x57)[0], std::string("\x57\x04", 2));
  EXPECT_TRUE(RunUntil([&] { return HouseNoticed("过夜休息..."); }));
  // The list window (280, 85): its big title in its colour, and two lines in white from x 45, the first ending
  // in the count "x 12" after the name's 24 columns.
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(280 + 100, 85 + 10, 180, 24, 0x0575); }));
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindInRows(Frame(), "x 12", 0xFFFF, 85, 85 + 324, x, y); }));
  EXPECT_EQ(x, 280 + 45 + 24 * 8);
  EXPECT_TRUE(AnyPixel(280 + 45, y + 18, 200, 15, 0xFFFF)) << "the second line";
  EXPECT_FALSE(AnyPixel(280 + 45, y + 36, 300, 15, 0xFFFF)) << "no third";
}

}  // namespace
