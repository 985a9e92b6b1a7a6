// The dice tables over real TCP on the sample data, played with the person hand as their rows in ACCOUNTS.md
// say. House table ("dice1"): the town's dice NPC event asks for a table (7D 01) and the server opens it, the
// cloth plain to its corners; the town's chat rows lie over it and Delete clears them. A click on a betting area
// (found by what it shows: the big "大") asks the amount, the typed digits show in the dialog's box and go out
// with the bet button as the amount the area then shows (7E); the caret blinks in the box, and the digits are
// typed by their keys; the server throws, its dice show once the cup is up and the outcome the player reads
// agrees with them (the bet on big wins); another round is played after "yes", where one click on an area asks
// its amount, a bet taken back by the right button is not sent and the bet on small, whose sign shows through
// the chip, is lost; the leave button leaves (7D 00). Team table ("dice2", the leader of a team): the member
// Dicer walks up in a robe of his own; the stake typed into the prompt goes out (87 01), the server's stake shows
// in its box, and the leader leaves while the stake is set with 7D 00 alone; with the team's member (the robot
// beside the player) confirmed, the leader's throw goes out (87 03): his two dice tumble, the roll's end goes out
// (87 04), his dice then the member's show on the table, and the round is won; the next round, 5 s later, is
// lost. The points of both players stand whole at the top left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_face_look.h"
#include "e2e_large_text_probe.h"
#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_table_hand.h"
#include "e2e_text_probe.h"
#include "sampledata_newrole.h"

namespace {

using e2e::PictureCaption;
using e2e::ScreenText;

class E2eChessDiceTest : public e2e::PersonHandTest<e2e::SampleGameTest> {
 protected:
  // The text probe's font, so that the digits typed into the amount box can be read off the frame.
  void SetUp() override {
    StartOnSampleData(&ScreenText::Font());
    PlayAtPersonsPace();
    UsePersonHand();
  }
  // The tables show: the house table by its bet button, the team table by its throw button.
  bool HouseTableShown() const {
    int x = 0, y = 0;
    return Button("下注", x, y);
  }
  bool TeamTableShown() const {
    int x = 0, y = 0;
    return Button("投掷", x, y);
  }
  // The cloth plain in the table's top-left corner (left of the chat rows, above the points): no block of
  // another colour there.
  bool CornerPlain(int r, int g, int b) const {
    for (int y = 4; y < 36; y += 4)
      for (int x = 20; x < 48; x += 4)
        if (!NearColour(x, y, r, g, b)) return false;
    return true;
  }
  // A chat row of the town (a neighbour's word) shows.
  bool ChatRowShown() const {
    int x = 0, y = 0;
    return ScreenText::FindAnyColour(Frame(), "今天天气真好", x, y);
  }
  // Whether the frame's pixel is near the 8-bit colour (the backgrounds are JPEGs).
  bool NearColour(int x, int y, int r, int g, int b) const {
    const uint16_t p = FramePixel(x, y);
    return std::abs(((p >> 11) << 3) - r) < 24 && std::abs((((p >> 5) & 63) << 2) - g) < 24 &&
           std::abs(((p & 31) << 3) - b) < 24;
  }
  // A betting area of the house table by its big white sign ("大", "小", "单", "双"): its middle.
  bool AreaSign(const std::string& sign, int& x, int& y) const {
    PictureCaption::Box box;
    if (!PictureCaption::FindNear(Frame(), sign, 0xFFFF, 2, box)) return false;
    x = box.CentreX();
    y = box.CentreY();
    return true;
  }
  // A button of the table by its caption: its middle.
  bool Button(const std::string& caption, int& x, int& y) const {
    PictureCaption::Box box;
    if (!PictureCaption::Find(Frame(), caption, box)) return false;
    x = box.CentreX();
    y = box.CentreY();
    return true;
  }
  void ClickButton(const std::string& caption) {
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return Button(caption, x, y); }, 100)) << "the button " << caption;
    Click(x, y);
  }
  // The dialog's pixels (its 194 x 195 picture at its place).
  std::vector<uint16_t> DialogPixels() const {
    std::vector<uint16_t> px;
    for (int y = kTextInputTop; y < kTextInputTop + 195; ++y)
      for (int x = kTextInputLeft; x < kTextInputLeft + 194; ++x) px.push_back(FramePixel(x, y));
    return px;
  }
  // The caret blinks where typing goes: over a second, between the dialog's frames only a thin upright line
  // changes (at most two pixels wide, at least ten high), inside the dialog's box right of its middle (a number
  // is typed from the right).
  bool CaretBlinksInTheBox() {
    const std::vector<uint16_t> first = DialogPixels();
    bool blinked = false;
    RunUntil([&] {
      const std::vector<uint16_t> now = DialogPixels();
      int left = 194, right = -1, top = 195, bottom = -1;
      for (int y = 0; y < 195; ++y)
        for (int x = 0; x < 194; ++x)
          if (now[static_cast<size_t>(y * 194 + x)] != first[static_cast<size_t>(y * 194 + x)]) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
          }
      blinked = right >= 0 && right - left <= 1 && bottom - top >= 9 && left > 97 && top > 90;
      return blinked;
    }, 50);
    return blinked;
  }
  // The tables' large yellow text (the outcome, the call for bets).
  bool LargeShown(const std::string& text) const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::Find(Frame(), text, 0xFFE0, x, y, true);
  }
  // Once the cup has been shaken the table calls for bets; a single click on the area then asks the amount.
  // Types the amount and checks that it shows in the dialog's box, right of its middle (a number is typed from the
  // right), before Return confirms it.
  // The area's middle (its sign's) is handed back.
  void Bet(const std::string& sign, const std::string& amount, int& x, int& y) {
    ASSERT_TRUE(RunUntil([&] { return AreaSign(sign, x, y); }, 300)) << "the area " << sign;
    ASSERT_TRUE(RunUntil([&] { return LargeShown("请 下 注"); }, 300)) << "the call for bets";
    Click(x, y);
    ASSERT_TRUE(RunUntil([&] { return TextInputShown(kSampleTextInput); }, 30)) << "one click asks the amount";
    ASSERT_TRUE(ParkPointerAway());
    EXPECT_TRUE(CaretBlinksInTheBox()) << "the caret in the dialog's box";
    Type(amount);
    int tx = 0, ty = 0;
    ASSERT_TRUE(RunUntil([&] {
      return ScreenText::FindInRows(Frame(), amount, 0xFFE0, kTextInputTop, kTextInputTop + 195, tx, ty) &&
             tx > kTextInputLeft + 97 && tx + ScreenText::Width(amount) <= kTextInputLeft + 194;
    }, 20)) << "the typed amount in the dialog's box";
    Key(plat::Key::Return);
    ASSERT_TRUE(RunUntil([&] { return TextInputGone(kSampleTextInput); }, 50));
  }
  // The bet messages (7E) the server received.
  std::vector<std::string> Bets() const { return Seen(0x7E); }
};

TEST_F(E2eChessDiceTest, TheHouseTableIsPlayedByItsAreasAndButtons) {
  ASSERT_TRUE(EnterGame("dice1"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x7D\x01", 2)); })) << "effect 25 asks for a table";
  const auto tableShown = [&] { return HouseTableShown(); };
  ASSERT_TRUE(RunUntil(tableShown)) << "the house table";
  Wait(2);
  int x = 0, y = 0;
  for (const char* caption : {"下注", "续押", "离开"}) EXPECT_TRUE(Button(caption, x, y)) << caption << ", whole";
  EXPECT_TRUE(CornerPlain(20, 110, 40)) << "the green cloth to the top-left corner";
  // The town's chat rows lie over the table; Delete clears them there.
  ASSERT_TRUE(RunUntil([&] { return ChatRowShown(); }, 200)) << "a neighbour's chat row over the table";
  Key(plat::Key::Delete);
  EXPECT_TRUE(RunUntil([&] { return !ChatRowShown(); }, 20)) << "Delete clears the chat rows";
  // Round 1: 300 on big; the bet button sends what was typed.
  ASSERT_NO_FATAL_FAILURE(Bet("大", "300", x, y));
  ASSERT_NO_FATAL_FAILURE(ClickButton("下注"));
  ASSERT_TRUE(RunUntil([&] { return !Bets().empty(); }, 50)) << "the bet goes out";
  EXPECT_EQ(Bets().front(), std::string("\x7E\x18\x2C\x01", 4)) << "area 24 (big) with the typed 300";
  // The server throws 2, 5, 6 (13: big): once the cup has risen the dice show (the first die's top half: the
  // second and third lie over its lower half), the bet on big has won its odds of 1:1 and another round is
  // offered.
  std::vector<std::unique_ptr<e2e::FaceSheet>> faces;
  for (int n = 1; n <= 6; ++n) faces.push_back(std::make_unique<e2e::FaceSheet>("pic\\Gamble1.mrg", "Dice" + std::to_string(n)));
  for (const auto& f : faces) ASSERT_TRUE(f->Loaded());
  const auto thrown = [&](int a, int b, int c) {
    int fx = 0, fy = 0;
    const e2e::FaceSheet &fa = *faces[a - 1], &fb = *faces[b - 1], &fc = *faces[c - 1];
    return fa.FindOne(Frame(), {0, 0, fa.Width(), fa.Height(), 0, fa.Height() / 2}, fx, fy) &&
           fb.FindOne(Frame(), {0, 0, fb.Width(), fb.Height()}, fx, fy) &&
           fc.FindOne(Frame(), {0, 0, fc.Width(), fc.Height()}, fx, fy);
  };
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }, 400)) << "another round?";
  EXPECT_TRUE(thrown(2, 5, 6)) << "the server's dice";
  EXPECT_TRUE(LargeShown("你赢了300元")) << "the win";
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true, 50)) << "yes";
  // Round 2: 500 on big taken back by the right button, 200 on small: only the small bet goes out.
  ASSERT_NO_FATAL_FAILURE(Bet("大", "500", x, y));
  Click(x, y, plat::MouseButton::Right);
  ASSERT_NO_FATAL_FAILURE(Bet("小", "200", x, y));
  ASSERT_TRUE(ParkPointerAway());
  int sx = 0, sy = 0;
  EXPECT_TRUE(RunUntil([&] { return AreaSign("小", sx, sy) && std::abs(sx - x) <= 2 && std::abs(sy - y) <= 2; }, 10))
      << "the sign 小 shows through the chip on it";
  ASSERT_NO_FATAL_FAILURE(ClickButton("下注"));
  ASSERT_TRUE(RunUntil([&] { return Bets().size() == 2; }, 50)) << "the second bet goes out";
  EXPECT_EQ(Bets().back(), std::string("\x7E\x16\xC8\x00", 4)) << "area 22 (small) with 200 alone";
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }, 400)) << "another round?";
  // 4, 5, 6 is big again: the bet on small is lost.
  EXPECT_TRUE(thrown(4, 5, 6)) << "the second throw";
  EXPECT_TRUE(LargeShown("你输了200元")) << "the loss";
  // No more: the table closes.
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, false, 50)) << "no";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x7D\x00", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return !tableShown(); }, 50)) << "the table is gone";
  // Offered again 8 s later; this time the leave button leaves.
  ASSERT_TRUE(RunUntil([&] { return Seen(0x7D).size() >= 3; }, 1200)) << "the table is asked for again";
  ASSERT_TRUE(RunUntil(tableShown)) << "and shows";
  Wait(2);
  ASSERT_NO_FATAL_FAILURE(ClickButton("离开"));
  ASSERT_TRUE(RunUntil([&] { return Seen(0x7D).size() >= 4; }, 50)) << "the second leave";
  EXPECT_EQ(Seen(0x7D).back(), std::string("\x7D\x00", 2));
  EXPECT_TRUE(RunUntil([&] { return !tableShown(); }, 50)) << "the table is gone";
}

TEST_F(E2eChessDiceTest, TheTeamLeaderSetsTheStakeAndLeaves) {
  ASSERT_TRUE(EnterGame("dice2"));
  // Dicer walks up beside the player in the town: a figure in a robe of his own beside the own man's.
  Noon();
  constexpr uint16_t kOwnRobe = plat::Rgb565(60, 60, 160), kDicerRobe = sampledata::NewRoleRobeColour(3);
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourShown(Frame(), kDicerRobe); }, 150)) << "Dicer in his own robe";
  EXPECT_EQ(e2e::NpcFigureBoxesOf(Frame(), kOwnRobe).size(), 1u) << "one man in the own man's robe";
  ASSERT_TRUE(RunUntil([&] { return TeamTableShown(); })) << "the team table";
  Wait(2);
  EXPECT_TRUE(CornerPlain(20, 40, 110)) << "the blue cloth to the top-left corner";
  EXPECT_FALSE(AnyPixel(673, 86, 12, 28, 0xFFE0)) << "no stake of four digits yet";
  // The leader's points, then the member's, read whole at the top left (red: no stake put in yet).
  int px = 0, py = 0;
  EXPECT_TRUE(e2e::OutlinedTextIn(Frame(), "0点", 0xF800, 0, 36, 40, 64, px, py) && px <= 10)
      << "the leader's points whole at the top left";
  // The three boxes on the right are named by the words over them: the stake, the pot, the money.
  int lastTop = 0;
  for (const char* word : {"赌注", "总注", "金钱"}) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), word, box)) << "the caption " << word;
    EXPECT_GT(box.x, 600) << word;
    EXPECT_GT(box.y, lastTop) << word << " under the one before";
    lastTop = box.y;
  }
  ASSERT_NO_FATAL_FAILURE(ClickButton("确定"));  // confirm: the leader's stake
  ASSERT_TRUE(RunUntil([&] { return TextInputShown(kSampleTextInput); }, 30)) << "the stake is asked";
  ASSERT_TRUE(ParkPointerAway());
  EXPECT_TRUE(CaretBlinksInTheBox()) << "the caret in the stake dialog's box";
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "1000"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x87\x01\xE8\x03\x00\x00", 6)); }));
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(673, 86, 12, 28, 0xFFE0); })) << "the stake 1000 in its box";
  ASSERT_NO_FATAL_FAILURE(ClickButton("离开"));  // leave while the stake is set (the leader may)
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x7D\x00", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return !TeamTableShown(); })) << "the table is gone";
  EXPECT_FALSE(ServerSaw(std::string("\x29", 1))) << "the leader keeps his team";
}

// The team table's round as the leader plays it: the stake, the throw, then the dice on the table tell each
// throw in turn: the leader's own pair (3 and 4) once his roll is over, and the member's (2 and 3) after his,
// before the round is settled.
TEST_F(E2eChessDiceTest, TheTeamMemberConfirmsAndTheLeaderThrows) {
  ASSERT_TRUE(EnterGame("dice2"));
  ASSERT_TRUE(RunUntil([&] { return TeamTableShown(); })) << "the team table";
  std::vector<std::unique_ptr<e2e::FaceSheet>> faces;
  for (int n = 1; n <= 6; ++n) faces.push_back(std::make_unique<e2e::FaceSheet>("pic\\Gamble2.mrg", std::to_string(n)));
  for (const auto& f : faces) ASSERT_TRUE(f->Loaded());
  // The pair of dice lying on the table, by their faces (the rolling dice are smaller).
  const auto onTable = [&](int a, int b) {
    int fx = 0, fy = 0;
    const e2e::FaceSheet &fa = *faces[a - 1], &fb = *faces[b - 1];
    return fa.FindOne(Frame(), {0, 0, fa.Width(), fa.Height()}, fx, fy) && fb.FindOne(Frame(), {0, 0, fb.Width(), fb.Height()}, fx, fy);
  };
  const auto faceShown = [&](int n) {
    int fx = 0, fy = 0;
    const e2e::FaceSheet& f = *faces[n - 1];
    return f.FindOne(Frame(), {0, 0, f.Width(), f.Height()}, fx, fy);
  };
  ASSERT_NO_FATAL_FAILURE(ClickButton("确定"));
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "1000"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x87\x01\xE8\x03\x00\x00", 6)); }));
  Wait(20);  // the stake and the member's confirmation (171 04, 171 01 for the member the team knows)
  ASSERT_NO_FATAL_FAILURE(ClickButton("投掷"));  // throw: refused ("需有队员确认赌注") unless the member's confirmation counted
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x87\x03", 2)); }, 100)) << "the leader throws";
  // His two dice tumble in the box above the table: every frame of the roll shows two tumbling dice (their
  // white bodies), never three.
  const auto tumbling = [&] {
    size_t n = 0;
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), 0xFFFF, 2))
      n += b.left >= 265 && b.right < 265 + 270 && b.bottom < 200 && b.right - b.left + 1 >= 40 && b.bottom - b.top + 1 >= 40;
    return n;
  };
  size_t rollFrames = 0, most = 0;
  ASSERT_TRUE(RunUntil([&] {
    const size_t n = tumbling();
    rollFrames += n > 0;
    most = std::max(most, n);
    return ServerSaw(std::string("\x87\x04", 2));
  }, 200)) << "the own roll ends";
  EXPECT_GT(rollFrames, 0u) << "the roll shows";
  EXPECT_EQ(most, 2u) << "two dice tumble for a two-dice throw";
  EXPECT_TRUE(AnyPixel(46, 40, 30, 16, 0xFFE0)) << "the member's points beside the leader's, confirmed";
  // The own throw lies on the table while the member has yet to throw.
  EXPECT_TRUE(RunUntil([&] { return onTable(3, 4); }, 20)) << "the leader's own dice, 3 and 4";
  Wait(40);
  EXPECT_TRUE(onTable(3, 4) && !faceShown(2)) << "the own dice stay until the member throws";
  // Then the member's roll, and his dice in their place.
  EXPECT_TRUE(RunUntil([&] { return onTable(2, 3) && !faceShown(4); }, 200)) << "the member's dice, 2 and 3";
  // The server settles: 7 points against the member's 5 win the stake.
  EXPECT_TRUE(RunUntil([&] { return LargeShown("你赢了1000元"); }, 200)) << "the win";
  // 5 s later the next round: the stake again, the throw, and 4 points against 11 lose it.
  ASSERT_TRUE(RunUntil([&] { return !LargeShown("你赢了1000元"); }, 400)) << "the next round";
  ASSERT_NO_FATAL_FAILURE(ClickButton("确定"));
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "1000"));
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(ClickButton("投掷"));
  EXPECT_TRUE(RunUntil([&] { return onTable(2, 2) && !faceShown(5); }, 200)) << "the own 2 and 2";
  EXPECT_TRUE(RunUntil([&] { return onTable(5, 6); }, 300)) << "the member's 5 and 6";
  EXPECT_TRUE(RunUntil([&] { return LargeShown("你输了1000元"); }, 300)) << "the loss";
}

}  // namespace
