// The shared list window's server lists over real TCP on the sample data (account "lists1"): the guardian
// question that the server sends on entry (kind 191 sub-code 64) is answered with a click on its second
// line, which sends the choice; the server's bounty list (kind 115) then shows its cyan title and the
// customer service's line (kind 199) shows on the chat pane in channel 7's colour.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/chat/qe_noteform.h"

namespace {

class E2eListsTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(true); }
  // The bounty list's title colour in the title band of the list window at (290, 85).
  bool BountyTitleShown() const { return AnyPixel(290, 85 + 20, 260, 30, 0x07FF); }
};

TEST_F(E2eListsTest, GuardianChoiceSendsTheLineAndTheBountyListShows) {
  ASSERT_TRUE(EnterGame("lists1"));
  ASSERT_TRUE(RunUntil([] { return Vor_Form && Vor_Form->IsOpen; }));
  Ticks(3);
  EXPECT_FALSE(BountyTitleShown());
  ASSERT_NE(qe_NoteForm, nullptr);
  const uint16_t colour = Tqe_NoteForm::RowStyle(7).Text;
  const Tqe_NoteForm& note = *qe_NoteForm;
  ASSERT_NE(colour, 0) << "channel 7 has a colour of its own";
  EXPECT_FALSE(AnyPixel(note.Left, note.Top, note.Width, note.Height, colour));
  // "2.母亲": 48 pixels wide, centred in the 274-pixel window at (290, 130); row 2 of three rows of 24
  // below the text top 80.
  Click(290 + (274 - 48) / 2 + 10, 130 + 80 + 24 + 6);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0xA4); }));
  EXPECT_EQ(Seen(0xA4)[0], std::string("\xA4\x04\x02", 3));
  ASSERT_TRUE(RunUntil([&] { return BountyTitleShown(); }, 500));
  // The customer service's line shows on the chat pane in channel 7's colour.
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(note.Left, note.Top, note.Width, note.Height, colour); }, 200));
}

}  // namespace
