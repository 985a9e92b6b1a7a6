// The shared list window's server lists over real TCP on the sample data (account "lists1"): the guardian
// question that the server sends on entry (kind 191 sub-code 64) is answered with a click on its second
// line, which sends the choice; the server's bounty list (kind 115) then shows its cyan title and the
// customer service's line (kind 199) shows on the chat pane in channel 7's colour. As "org1" (who has "Ally",
// id 20101, in his player list): the game masters' list (kind 121) lists only the named players who are
// online game masters; a love request (190/11) from an unknown player asks nothing, one from a listed player
// asks on the timed dialog and its yes answers the server.
#include <gtest/gtest.h>

#include <string>

#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"

namespace {

std::string KitLe16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string KitLe32(uint32_t v) { return KitLe16(v & 0xFFFF) + KitLe16(v >> 16); }
std::string KitShort(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }

// The chat pane's place on the screen (left, top, width, height) and channel 7's row colour in the default
// settings.
constexpr int kListsPane[4] = {0, 64, 280, 368};
constexpr uint16_t kListsChannel7 = 0x07E0;

class E2eListsTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  // The text probe's font: the lists' lines are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The guardian question's list window (290, 130; the sample picture "cwugon1", 274 x 184, one colour) at
  // two corners its lines leave free.
  bool GuardianListShown() const { return FramePixel(290 + 2, 130 + 2) == 0x52AA && FramePixel(290 + 270, 130 + 180) == 0x52AA; }
  bool PaneShowsChannel7() const { return AnyPixel(kListsPane[0], kListsPane[1], kListsPane[2], kListsPane[3], kListsChannel7); }
  // The names lists' cyan title (the bounty and game-master lists) in the title band of the window at (290, 85).
  bool BountyTitleShown() const { return AnyPixel(290, 85 + 20, 260, 30, 0x07FF); }
  // A player-list entry (kind 64): id, name, no second name, looks, sect, organisation, party.
  static std::string Listed(uint32_t id, const std::string& name) {
    return KitLe32(id) + KitShort(name) + std::string(3, '\0') + KitLe16(0) + KitLe16(0) + KitLe16(0);
  }
  // The names lists' rows of 20 pixels from 90 below the window's top, from 26 pixels right of its left edge.
  bool RowWritten(int row) const { return AnyPixel(290 + 26, 85 + 90 + 20 * row, 200, 16, 0xFFFF); }
};

TEST_F(E2eListsTest, GuardianChoiceSendsTheLineAndTheBountyListShows) {
  ASSERT_TRUE(EnterGame("lists1"));
  ASSERT_TRUE(RunUntil([&] { return GuardianListShown(); }));
  Ticks(3);
  EXPECT_FALSE(BountyTitleShown());
  EXPECT_FALSE(PaneShowsChannel7());
  // The second line, "2.母亲", by its text.
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("2.母亲"));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0xA4); }));
  EXPECT_EQ(Seen(0xA4)[0], std::string("\xA4\x04\x02", 3));
  ASSERT_TRUE(RunUntil([&] { return BountyTitleShown(); }, 500));
  // The customer service's line shows on the chat pane in channel 7's colour, its speaker named as the
  // system.
  EXPECT_TRUE(RunUntil([&] { return PaneShowsChannel7(); }, 200));
  int lx = 0, ly = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindInRows(Frame(), "<客>系统: 您好,有何需要帮忙?", kListsChannel7, 90, 400, lx, ly); }, 50))
      << "the service's line";
}

TEST_F(E2eListsTest, TheGameMastersListShowsOnlyTheOnlineMasters) {
  ASSERT_TRUE(EnterGame("org1"));
  Ticks(20);
  EXPECT_FALSE(BountyTitleShown());
  EXPECT_FALSE(RowWritten(0));
  // "Keeper" is a game master (ids 100..300), "Ally" is not, "Ghost" is not online.
  server_->Push(64, Listed(150, "Keeper"));
  server_->Push(121, KitShort("Ally") + KitShort("Keeper") + KitShort("Ghost"));
  ASSERT_TRUE(RunUntil([&] { return BountyTitleShown(); }));
  EXPECT_TRUE(RowWritten(0));
  EXPECT_FALSE(RowWritten(1));
}

TEST_F(E2eListsTest, ALoveRequestAsksOnlyForAListedPlayerAndItsYesAnswers) {
  ASSERT_TRUE(EnterGame("org1"));
  Ticks(20);
  server_->Push(190, std::string(1, '\x0B') + KitLe32(30303));
  Ticks(40);
  EXPECT_FALSE(QuestionShown(kSampleTimedQuestion)) << "nobody in the player list asked";
  server_->Push(190, std::string(1, '\x0B') + KitLe32(20101));
  ASSERT_TRUE(AnswerQuestion(kSampleTimedQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA3\x0A\x01", 3)); }));
}

}  // namespace
