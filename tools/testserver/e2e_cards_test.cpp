// The card table "步步高升" over real TCP on the sample data, played with the person hand against the test server's
// three robots: the game list's fifth row opens the lobby, a table opened there (public, Qarvel chips, the first
// stake of 2000 a card, 10 seconds a turn) fills with the robots and the host's start brings the table, its
// buttons and its feeling panel in view (the HUD's coordinate and date bar and the chat pane's clock give way
// while the table runs, and come back as they were when it is left). The shuffle's end and the dealing
// picture's end are reported, the own 13 cards show at the bottom, and a click on the 3 of clubs and the play
// button sends the single; the server's echo is drawn big at the own play place. The robots always pass, so
// the player who sheds every card wins; a pass hands the lead to the first robot, who plays out and wins. The
// result window says who won and what each loser pays (cards left x the stake x his doublings), and counts down
// clear of its lines; its 再来 deals a second hand at the same table (same players, same stake), which is played
// to its end too. The turn's countdown falls a second a second. A turn left alone is played for the player, and
// the notice strip says so. Leaving by the table's leave button and the confirmation's OK tells the server and
// ends the table, and that click walks no one: the man stays where he stood (no walk request reaches the
// server); nor does the click that leaves the lobby.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_face_look.h"
#include "e2e_large_text_probe.h"
#include "e2e_sample_fixture.h"
#include "e2e_table_hand.h"
#include "e2e_text_probe.h"

namespace {

class E2eCardsTest : public e2e::PersonHandTest<e2e::SampleLobbyTest> {
 protected:
  void SetUp() override {
    SampleLobbyTest::SetUp();
    PlayAtPersonsPace();
    UsePersonHand();
    cards_ = std::make_unique<e2e::FaceSheet>("pic\\BixGame.mrg", "F_poker");
    digits_ = std::make_unique<e2e::FaceSheet>("pic\\BixGame.mrg", "Str_Num");
  }
  // The turn's countdown as the player reads it over the middle of the table: its numerals (one, or two side by
  // side); -1 while none shows.
  int Countdown() const {
    std::vector<std::pair<int, int>> places[10];
    for (int d = 0; d < 10; ++d) places[d] = digits_->Find(Frame(), {55 * d, 0, 55, 55}, 265 + 82, 108, 265 + 452, 378);
    for (int t = 1; t < 10; ++t)
      for (const auto& [x, y] : places[t])
        for (int u = 0; u < 10; ++u)
          for (const auto& [ux, uy] : places[u])
            if (uy == y && ux == x + 55) return 10 * t + u;
    for (int d = 1; d < 10; ++d)
      if (!places[d].empty()) return d;
    return -1;
  }
  // The countdown read every second of the game clock until `done` (at most `seconds`): it falls by one each
  // second, never by more; the values read, in order.
  std::vector<int> WatchCountdown(int seconds, const std::function<bool()>& done) {
    std::vector<int> seen;
    for (int s = 0; s < seconds && !done(); ++s) {
      const int v = Countdown();
      if (v > 0) seen.push_back(v);
      Wait(50);
    }
    return seen;
  }
  static bool FallsASecondASecond(const std::vector<int>& seen) {
    for (size_t i = 1; i < seen.size(); ++i)
      if (seen[i] > seen[i - 1] || seen[i - 1] - seen[i] > 1) return false;
    return true;
  }
  // The board-game command and the game list's fifth row "步步高升": the card tables' lobby.
  void OpenCardLobby() {
    ASSERT_TRUE(EnterGame("cards1"));
    Wait(20);
    ASSERT_NO_FATAL_FAILURE(OpenGameLobby("步步高升", '\x06'));
  }
  // From the town to a card table opened with its dialogs (public, Qarvel chips, the first stake, 10 seconds a
  // turn).
  void OpenTable(bool checkPrompt = false) {
    ASSERT_NO_FATAL_FAILURE(OpenCardLobby());
    ASSERT_NO_FATAL_FAILURE(OpenFirstLobbyTable());
    ASSERT_NO_FATAL_FAILURE(ChooseLobbyStake("一张牌 2000"));  // the first stake
    Type("10");
    if (checkPrompt) {
      // The move-time prompt stays inside its dialog (274 wide at (400, 160)), clear of its right column: its
      // range goes to a second line.
      int x = 0, y = 0, x2 = 0, y2 = 0;
      EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "请输入此局出手秒数范围", 0x001F, x, y));
      EXPECT_LE(x + e2e::ScreenText::Width("请输入此局出手秒数范围"), 400 + 250);
      EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "10秒~20秒", 0x001F, x2, y2));
      EXPECT_TRUE(x2 == x && y2 == y + 20) << x2 << "," << y2;
    }
    Key(plat::Key::Return);
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBC\x01\x01\x01", 5)); }, 50)) << "the card table's stake";
    ASSERT_TRUE(RunUntil([&] {
      for (const auto& m : Seen(0x98))
        if (m.substr(0, 4) == std::string("\x98\x19\x06\x01", 4)) return true;
      return false;
    }, 50)) << "the table opened";
  }
  // The table started and dealt: the shuffle's end (189 01), the turned card for 3 s, the dealing picture's end
  // (189 02); the own 3 of clubs shows.
  void StartDealtTable(bool checkPrompt = false) {
    ASSERT_NO_FATAL_FAILURE(OpenTable(checkPrompt));
    Wait(20);  // the robots sit down and the start button blinks
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("开始"));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x1B\x06\x01", 4)); }, 50));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBD\x01\x01", 4)); }, 200)) << "the shuffle's end";
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBD\x01\x02", 4)); }, 400)) << "the dealing's end";
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return cards_->FindOne(Frame(), Corner(3, kClubs), x, y, 0, 300); }, 50)) << "the own cards";
    // The first turn's countdown starts from the table's 20 seconds and falls a second a second.
    ASSERT_TRUE(RunUntil([&] { return Countdown() > 0; }, 50)) << "the turn's countdown";
    const std::vector<int> first = WatchCountdown(3, [] { return false; });
    EXPECT_TRUE(FallsASecondASecond(first) && !first.empty() && first.front() >= 19 && first.back() >= 17)
        << "the first turn's countdown: " << testing::PrintToString(first);
  }
  size_t CountSeen(const std::string& message) const {
    size_t n = 0;
    for (const auto& m : server_->Seen()) n += m == message;
    return n;
  }
  // A card's corner in the sheet (where the next card leaves it in view): its rank and suit.
  static e2e::FaceSheet::Cell Corner(int rank, int suitRow) { return {68 * (rank - 1), suitRow, 15, 90, 0, 50}; }
  static constexpr int kDiamonds = 0, kHearts = 90, kClubs = 180, kSpades = 270;  // the rows of the suits
  // A large text of the result window, in its colour.
  bool ResultText(const char* text, uint16_t colour, int& x, int& y) const {
    return e2e::LargeScreenText::FindIn(Frame(), text, colour, kResultLeft, kResultTop, kResultLeft + 370, kResultTop + 270, x, y);
  }
  static constexpr int kResultLeft = 265 + 82, kResultTop = 108;
  // Plays every card, one a turn (the 3 of clubs first, then the last card of the hand each time), the robots
  // passing: the result window of the won deal comes up.
  void ShedEveryCard() {
    constexpr int kSuitRows[4] = {kDiamonds, kHearts, kClubs, kSpades};
    const std::string answered("\x98\xBE\x01\x04", 4);
    int x = 0, y = 0;
    ASSERT_TRUE(cards_->FindOne(Frame(), Corner(3, kClubs), x, y, 0, 300));
    for (int play = 1; play <= 13; ++play) {
      SCOPED_TRACE(play);
      if (play > 1) {
        // The last card of the hand shows whole (all but its bottom rows, under the table's buttons).
        bool found = false;
        for (int rank = 1; rank <= 13 && !found; ++rank)
          for (int suit : kSuitRows)
            if (!found) found = cards_->FindOne(Frame(), {68 * (rank - 1), suit, 68, 90, 0, 86}, x, y, 0, 300);
        ASSERT_TRUE(found) << "the last card";
      }
      Click(x + 7, y + 60);
      ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("出牌"));
      if (play == 13) break;
      // The play is echoed and the three robots pass: the client answers each (190 04).
      ASSERT_TRUE(RunUntil([&] { return CountSeen(answered) >= 4u * static_cast<size_t>(play); }, 200)) << "the robots' passes";
      Wait(50);  // the play lies big over the hand for a second
    }
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBE\x01\x05", 4)); }, 50)) << "the last card";
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "再来", box); }, 100)) << "the result window";
    ASSERT_TRUE(ParkPointerAway());
    Wait(2);
  }
  // After the result window's 再来: a second hand at the same table, shuffled and dealt again (the second
  // shuffle's and dealing's ends go out), the own 3 of clubs and the table's buttons back, the result window gone.
  void SecondHandDealt() {
    ASSERT_TRUE(RunUntil([&] { return CountSeen(std::string("\x98\xBD\x01\x01", 4)) == 2u; }, 300)) << "the second shuffle's end";
    ASSERT_TRUE(RunUntil([&] { return CountSeen(std::string("\x98\xBD\x01\x02", 4)) == 2u; }, 400)) << "the second dealing's end";
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return cards_->FindOne(Frame(), Corner(3, kClubs), x, y, 0, 300); }, 50)) << "the second hand's cards";
    e2e::PictureCaption::Box box;
    EXPECT_TRUE(e2e::PictureCaption::Find(Frame(), "出牌", box)) << "the table's buttons";
    EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "再来", box)) << "the result window has gone";
  }
  // The hand lost: the player passes his lead, RobotA plays out and wins; the result window reads so while it
  // stands (the player pays for his 13 cards at the table's stake).
  void PassAndLose() {
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("过"));
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "再来", box); }, 200)) << "the result window";
    ASSERT_TRUE(ParkPointerAway());
    Wait(2);
    int wx = 0, wy = 0, x = 0, y = 0;
    ASSERT_TRUE(ResultText("RobotA", 0x07FF, wx, wy)) << "the winner";
    EXPECT_TRUE(ResultText("获胜", 0xF800, x, y) && y > wy && y < wy + 40 && wy < kResultTop + 30) << "won, on the window's first lines";
    EXPECT_TRUE(ResultText("剩余13张", 0xF800, x, y) && y < kResultTop + 27 * 4) << "the player kept his 13 cards";
    EXPECT_TRUE(ResultText("-26000", 0xF800, x, y) && y < kResultTop + 54 * 2) << "and pays 26000";
  }
  // Nothing of the town answered a click at the table: no walk went out and no town question shows.
  void NothingInTheTown(size_t walksBefore) {
    Wait(50);
    EXPECT_EQ(Seen(6).size(), walksBefore) << "a click at the table walked the man";
    EXPECT_FALSE(QuestionShown(kSampleQuestion)) << "a question of the town opened";
  }
  std::unique_ptr<e2e::FaceSheet> cards_;   // the small cards, read from the sample data once it is in place
  std::unique_ptr<e2e::FaceSheet> digits_;  // the countdown's numerals
};

TEST_F(E2eCardsTest, ACardTableDealsAPlayGoesOutAndLeavingWalksNoOne) {
  e2e::PictureCaption::Box chat, moved;
  ASSERT_TRUE(EnterGame("cards1"));
  Wait(20);
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "聊", chat)) << "the chat button over the chat pane's clock";
  ASSERT_NO_FATAL_FAILURE(OpenGameLobby("步步高升", '\x06'));
  ASSERT_NO_FATAL_FAILURE(OpenFirstLobbyTable());
  ASSERT_NO_FATAL_FAILURE(ChooseLobbyStake("一张牌 2000"));
  Type("10");
  Key(plat::Key::Return);
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("开始"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBD\x01\x02", 4)); }, 600)) << "the dealing's end";
  // The chat pane's clock gave way to the table: the chat button stands at the screen's foot.
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "聊", moved) && moved.y > chat.y; }, 50))
      << "the clock at the foot";
  // The own hand at the bottom, sorted from the ace of spades to the king of spades; each card's corner shows
  // its rank and suit where the next card leaves it in view (15 pixels), the last card shows whole (all but its
  // last rows, on which the table's own buttons lie).
  const e2e::FaceSheet bigCards("pic\\BixGame.mrg", "F_Bpoker");
  ASSERT_TRUE(cards_->Loaded() && bigCards.Loaded());
  int x3 = 0, y3 = 0, x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return cards_->FindOne(Frame(), Corner(3, kClubs), x3, y3, 0, 300); }, 50)) << "the own cards";
  EXPECT_TRUE(cards_->FindOne(Frame(), {68 * 12, kSpades, 68, 90, 0, 86}, x, y, 0, 300)) << "the thirteenth card, whole";
  EXPECT_TRUE(cards_->FindOne(Frame(), Corner(2, kDiamonds), x, y, 0, 300) && y == y3 && x < x3) << "the 2 before it";
  Click(x3 + 7, y3 + 75);  // the 3 of clubs
  ASSERT_TRUE(cards_->FindOne(Frame(), Corner(3, kClubs), x, y, 0, 300));
  EXPECT_EQ(y, y3 - 10) << "the selected card lies 10 pixels higher";
  EXPECT_TRUE(cards_->FindOne(Frame(), Corner(2, kDiamonds), x, y, 0, 300) && y == y3) << "the card before it stays";
  // The table's four buttons show whole; the play button plays the raised card.
  e2e::PictureCaption::Box box;
  for (const char* caption : {"出牌", "过", "清除", "离开"})
    EXPECT_TRUE(e2e::PictureCaption::Find(Frame(), caption, box)) << "the button " << caption;
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("出牌"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBE\x01\x01\x01\x03", 6)); }, 50)) << "the single";
  // The echo is answered (190 04) and drawn big at the own play place for a second (its left part: the
  // robots' bubbles may cover its right).
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBE\x01\x04", 4)); }, 50));
  // The robots pass at once and the turn's countdown comes back over the middle: the card's lower part.
  ASSERT_TRUE(RunUntil([&] { return bigCards.FindOne(Frame(), {136 * 2, 2 * kClubs, 90, 180, 100, 180}, x, y); }, 20))
      << "the big card";
  // Leaving: the leave button asks in its box, the notice strip tells the cost (13 cards at 2000), and the
  // box's OK leaves.
  const size_t walks = Seen(6).size();
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("离开"));
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"真的要离开此局吗？", 0, 0, 800, 600, box); }, 50))
      << "the question";
  int nx = 0, ny = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "现在离开会损失26000两", nx, ny); }, 600))
      << "the cost, whole on the notice strip";
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBE\x01\x03", 4)); }, 50)) << "the leave";
  ASSERT_TRUE(RunUntil([&] { return !e2e::PictureCaption::Find(Frame(), "出牌", box); }, 50)) << "the table is gone";
  // Back in the town the chat pane shows again as before the table: its clock and chat button in their place.
  EXPECT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "聊", moved) && moved.y == chat.y; }, 50))
      << "the chat pane is back";
  Wait(50);
  EXPECT_EQ(Seen(6).size(), walks) << "the click that left the table walked the man";
}

// cards1 won (the move-time dialog's prompt is read on the way): the player sheds his 13 cards one by one and
// wins; the result window shows over the table, whole, with its two buttons: "获胜" under the player's name with
// his gain, the sum of the robots' losses (13 cards x 2000 once, twice and four times: 26000, 52000 and 104000,
// the doublings marked "x2" once and twice), and its countdown from 15 stands at its top, clear of the robots'
// lines; "再来" deals a second hand at the same table, lost by a pass, and nothing of the town answered the clicks.
TEST_F(E2eCardsTest, ThePlayerShedsEveryCardAndWins) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable(true));
  ASSERT_NO_FATAL_FAILURE(ShedEveryCard());
  e2e::PictureCaption::Box box;
  EXPECT_TRUE(e2e::PictureCaption::Find(Frame(), "结束", box));
  int x = 0, y = 0, gx = 0, gy = 0;
  EXPECT_TRUE(ResultText("获胜", 0xF800, x, y)) << "the winner's line";
  EXPECT_TRUE(ResultText("+182000", 0xF800, gx, gy) && gy <= y + 27) << "the winner's gain beside it";
  int ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0;
  EXPECT_TRUE(ResultText("RobotA", 0x07FF, x, y) && ResultText("-26000", 0xF800, ax, ay) && ay > y && ay < y + 54) << "RobotA pays 26000";
  EXPECT_TRUE(ResultText("RobotB", 0x07FF, x, y) && ResultText("-52000", 0xF800, bx, by) && by > y && by < y + 54) << "RobotB pays 52000";
  EXPECT_TRUE(ResultText("RobotC", 0x07FF, x, y) && ResultText("-104000", 0xF800, cx, cy) && cy > y && cy < y + 54) << "RobotC pays 104000";
  EXPECT_EQ(e2e::PlayCaptionBoxesIn(Frame(), U"x2", kResultLeft, by - 6, kResultLeft + 370, by + 30).size(), 1u) << "RobotB's doubling";
  EXPECT_EQ(e2e::PlayCaptionBoxesIn(Frame(), U"x2", kResultLeft, cy - 6, kResultLeft + 370, cy + 30).size(), 2u) << "RobotC's doublings";
  EXPECT_TRUE(e2e::PlayCaptionBoxesIn(Frame(), U"x2", kResultLeft, ay - 6, kResultLeft + 370, ay + 30).empty()) << "RobotA has none";
  // The countdown from 15 as numerals (the tens digit 1) stands above the robots' lines.
  const e2e::FaceSheet digits("pic\\BixGame.mrg", "Str_Num");
  int dx = 0, dy = 0;
  ASSERT_TRUE(digits.FindOne(Frame(), {55, 0, 55, 55}, dx, dy)) << "the countdown's 1";
  ASSERT_TRUE(ResultText("RobotA", 0x07FF, x, y));
  EXPECT_LE(dy + 55, y + 2) << "the countdown ends above the first robot's line";
  // 再来 deals a second hand at the same table, with the same players and stake; it is lost and read so.
  const size_t walks = Seen(6).size();
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("再来"));
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBF\x01\x02", 4)); }, 50)) << "play again";
  EXPECT_FALSE(ServerSaw(std::string("\x98\xBF\x01\x01", 4)) || ServerSaw(std::string("\x98\x16\x05\x00", 4))) << "the table is not left";
  ASSERT_NO_FATAL_FAILURE(SecondHandDealt());
  ASSERT_NO_FATAL_FAILURE(PassAndLose());
  ASSERT_NO_FATAL_FAILURE(NothingInTheTown(walks));
}

// cards1 lost: the player passes his lead; the first robot plays out his last card and wins the deal. The result
// window says so ("获胜" under RobotA) and that the player, left with his 13 cards, pays 26000. Its 再来, chosen
// late (the window's countdown at 7), deals a second hand, lost the same way; its 结束 leaves the table for the
// town, and no click at the table walked the man or opened anything in the town.
TEST_F(E2eCardsTest, APassLetsTheFirstRobotWin) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  ASSERT_NO_FATAL_FAILURE(PassAndLose());
  ASSERT_TRUE(ServerSaw(std::string("\x98\xBE\x01\x02", 4))) << "the pass";
  // 再来 late in the window's countdown (it stands at 7) deals again all the same; the second hand is lost too.
  // A player reads the window with the pointer already resting on 再来, and clicks it when the countdown
  // stands at 7.
  e2e::PictureCaption::Box again;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "再来", again));
  MoveTo(again.CentreX(), again.CentreY());
  ASSERT_TRUE(RunUntil([&] { return Countdown() == 7; }, 600)) << "the result window's countdown at 7";
  const size_t walks = Seen(6).size();
  // The hand already rests on the button: it presses and lets go where it is, without a move.
  Hand().Press();
  Wait(3);
  Hand().Release();
  ASSERT_NO_FATAL_FAILURE(SecondHandDealt());
  ASSERT_NO_FATAL_FAILURE(PassAndLose());
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("结束"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBF\x01\x01", 4)); }, 50)) << "the leave";
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return !e2e::PictureCaption::Find(Frame(), "出牌", box); }, 50)) << "the table is gone";
  ASSERT_NO_FATAL_FAILURE(NothingInTheTown(walks));
}

// A turn left alone: when its countdown (20 s, read a second a second) runs out while the player leads, the table
// plays his weakest card (the 3 of clubs) for him and the notice strip says so.
TEST_F(E2eCardsTest, ALeadLeftAlonePlaysTheWeakestCardAndTheNoticeStripSaysSo) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  // The player waits: the countdown falls a second a second to its end.
  const std::string weakest("\x98\xBE\x01\x01\x01\x03", 6);
  const std::vector<int> seen = WatchCountdown(25, [&] { return ServerSaw(weakest); });
  EXPECT_TRUE(FallsASecondASecond(seen) && !seen.empty() && seen.back() <= 2) << testing::PrintToString(seen);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(weakest); }, 60)) << "the 3 of clubs";
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "时间到，已替你出最小的牌", x, y); }, 600))
      << "the notice, whole on the notice strip";
}

// The result window's 结束 leaves the table: the server is told (191 with 1, then 22 with 5, 0), the table
// goes and the town shows again with the HUD's buttons (the lobby does not come back); that click walks no one.
TEST_F(E2eCardsTest, TheResultWindowsEndLeavesTheTableForTheTown) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  ASSERT_NO_FATAL_FAILURE(ShedEveryCard());
  e2e::PictureCaption::Box box;
  EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "系统", box)) << "the HUD's buttons are hidden at the table";
  const size_t walks = Seen(6).size();
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("结束"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBF\x01\x01", 4)); }, 50)) << "the leave";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x16\x05\x00", 4)); }, 50)) << "out of the table";
  std::vector<std::string> order;
  for (const std::string& m : Seen(0x98))
    if (m.substr(0, 4) == std::string("\x98\xBF\x01\x01", 4) || m.substr(0, 4) == std::string("\x98\x16\x05\x00", 4))
      order.push_back(m.substr(0, 2));
  EXPECT_EQ(order, (std::vector<std::string>{"\x98\xBF", "\x98\x16"})) << "the leave first, each once";
  ASSERT_TRUE(RunUntil([&] { return !e2e::PictureCaption::Find(Frame(), "再来", box); }, 50)) << "the result window goes";
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "系统", box); }, 50)) << "the HUD's buttons";
  EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "出牌", box)) << "the table is gone";
  Wait(50);
  EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "加入", box)) << "the lobby is not opened again";
  EXPECT_EQ(Seen(6).size(), walks) << "the click that left the table walked the man";
}

// Leaving the lobby by its leave button closes it, and that click walks no one.
TEST_F(E2eCardsTest, LeavingTheLobbyWalksNoOne) {
  ASSERT_NO_FATAL_FAILURE(OpenCardLobby());
  Wait(20);
  const size_t walks = Seen(6).size();
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "离开", box)) << "the lobby's leave button";
  Click(box.CentreX(), box.CentreY());
  ASSERT_TRUE(RunUntil([&] { return !e2e::PictureCaption::Find(Frame(), "离开", box); }, 50)) << "the lobby closes";
  Wait(50);
  EXPECT_EQ(Seen(6).size(), walks) << "the click that left the lobby walked the man";
}

// The feeling panel shows at the table, its buttons with their words (the chat pane's clock and its mail and chat
// buttons gave way to the screen's foot). A click on 养 sends that feeling (192 05) and a robot answers it: its
// bubble shows the phrase above the own seat's.
TEST_F(E2eCardsTest, ARobotAnswersAFeeling) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(ParkPointerAway());
  Wait(2);
  for (const char* word : {"冷", "慢", "救", "哈", "养", "药", "逢", "骗"})
    EXPECT_TRUE(e2e::PictureCaption::Find(Frame(), word, box)) << "the feeling " << word;
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("养"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xC0\x01\x05", 4)); }, 50)) << "the feeling sent";
  ASSERT_TRUE(RunUntil([&] {
    return e2e::PictureCaption::FindInRect(Frame(), U"牌是你养的喔", 0, 0, 800, 280, box);
  }, 50)) << "the robot's answer in its bubble";
}

}  // namespace
