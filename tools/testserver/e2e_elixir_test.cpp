// The inner-elixir pages over real TCP on the sample data. Account "elixir1" holds an elixir: a right click
// on it in the bag asks the server for the state, whose answer fills the page on "Back001" at (199, 190);
// its gather button sends the gather request and closes the page, and the server's word shows on the strip.
// Account "elixirs1" also holds the strengthening charm, so the page is the strengthening one on "Back002" at
// (149, 150) with the level's pips; its steadying-bead button asks first, and the yes sends the bead, whose
// granted level lights one more pip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_notice_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"

namespace {

constexpr uint16_t kElixirIcon = 0xFEA0, kPageBody = 0x3A0A, kLitPip = 0xFFE0, kDarkPip = 0x4208, kPageText = 0xFFFF;

class E2eElixirTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // Logs in, finds the elixir's icon (the sample colour of its picture) in the bag's tab 3 and uses it by a
  // right click on its slot; the state is asked for.
  void UseElixir(const std::string& account) {
    ASSERT_TRUE(EnterGame(account));
    ASSERT_TRUE(EchoBack()) << "the entry's messages taken in";
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(kElixirIcon, x, y));
    Click(x, y, plat::MouseButton::Right);
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("1\xAF\x02", 3)); })) << "the state request";
  }
  bool TextAt(const std::string& text, int x, int y) const {
    return e2e::ScreenText::At(client_.display.LastFrame(), text, x, y, kPageText);
  }
  // The middle of pip i (1..12) of the strengthening page.
  uint16_t Pip(int i) const { return FramePixel(149 + 39 + 32 * (i - 1) + 8, 150 + 185 + 8); }
};

TEST_F(E2eElixirTest, TheElixirPageShowsTheStateAndGathers) {
  ASSERT_NO_FATAL_FAILURE(UseElixir("elixir1"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(199 + 390, 190 + 150) == kPageBody; })) << "the page at (199, 190)";
  ASSERT_TRUE(RunUntil([&] { return TextAt("内丹属性:金", 199 + 164, 190 + 55); }));
  EXPECT_TRUE(TextAt("内丹等级:2级50%", 199 + 164, 190 + 85));
  EXPECT_TRUE(TextAt("内丹值:1000", 199 + 164, 190 + 145));
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("聚劲"));  // the page's buttons by their words
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("1\xAF\x05", 3)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(199 + 390, 190 + 150) != kPageBody; })) << "the page closes";
  e2e::StripNoticeWatch gathered("内丹聚劲成功", e2e::kAnyStripColour);
  EXPECT_TRUE(RunUntil([&] { return gathered.Seen(Frame()); }, 1000)) << "the server's word";
}

// The character's knowledge points come with the entry: 修炼 asks how many to spend and sends them.
TEST_F(E2eElixirTest, TrainingSpendsTheTypedKnowledgePoints) {
  ASSERT_NO_FATAL_FAILURE(UseElixir("elixir1"));
  ASSERT_TRUE(RunUntil([&] { return TextAt("内丹属性:金", 199 + 164, 190 + 55); }));
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("修炼"));
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "1")) << "how many knowledge points";
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("1\xAF\x03\x01\x00", 5)); })) << "the training request";
}

// 存蓄 asks how many study points to store and sends them; the server's granted state shows the grown value.
TEST_F(E2eElixirTest, StoringTurnsTheTypedStudyPointsIntoTheElixirsValue) {
  ASSERT_NO_FATAL_FAILURE(UseElixir("elixir1"));
  ASSERT_TRUE(RunUntil([&] { return TextAt("内丹值:1000", 199 + 164, 190 + 145); }));
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("存蓄"));
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "100")) << "how many study points";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("1\xAF\x04\x64\x00", 5)); })) << "the storing request";
  EXPECT_TRUE(RunUntil([&] { return TextAt("内丹值:1100", 199 + 164, 190 + 145); })) << "the stored value";
}

TEST_F(E2eElixirTest, TheStrengtheningPageSpendsABeadAndLightsAPip) {
  ASSERT_NO_FATAL_FAILURE(UseElixir("elixirs1"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(149 + 440, 150 + 150) == kPageBody; })) << "the page at (149, 150)";
  ASSERT_TRUE(RunUntil([&] { return Pip(2) == kLitPip; })) << "level 2";
  EXPECT_EQ(Pip(3), kDarkPip);
  EXPECT_TRUE(TextAt("内丹值:1000", 149 + 164, 150 + 151));
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("定性珠"));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true)) << "是否要用定性珠强化";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("1\xAF\x08\x9E\x92", 5)); }));
  ASSERT_TRUE(RunUntil([&] { return Pip(3) == kLitPip; })) << "the granted level 3";
  EXPECT_EQ(Pip(4), kDarkPip);
  // Each strengthening spends a bead: the two left light two more pips, and then the bag holds none.
  for (int pip = 4; pip <= 5; ++pip) {
    Ticks(15);
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("定性珠"));
    ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true)) << "bead " << pip - 2;
    ASSERT_TRUE(RunUntil([&] { return Pip(pip) == kLitPip; })) << "the granted level " << pip;
  }
  const std::vector<std::string> asked = Seen('1');
  EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string("1\xAF\x08\x9E\x92", 5)), 3);
  e2e::StripNoticeWatch none("无足够定性珠", e2e::kAnyStripColour);
  Ticks(15);
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("定性珠"));
  EXPECT_TRUE(RunUntil([&] { return none.Seen(Frame()); }, 1000)) << "no bead left in the bag";
  EXPECT_EQ(Pip(6), kDarkPip);
}

}  // namespace
