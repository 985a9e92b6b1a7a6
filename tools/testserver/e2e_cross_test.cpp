// The cross server's table battles over real TCP on the sample data (accounts beginning "cross"): a click on
// the table-battle herald of map 15044 opens the table list, a selected table is joined and the party
// window follows the server's seat record; a ranking table opens the rankings; a switch order to a dotted
// address makes the client log in again there, one naming a host name is refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e_caption_probe.h"
#include "e2e_play_look.h"
#include "e2e_notice_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_table_hand.h"
#include "e2e_text_probe.h"
#include "sampledata_contest.h"
#include "e2e_warhq_look.h"

namespace {

class E2eCrossTest : public e2e::SampleGameTest {
 protected:
  bool SawPrefix(const std::string& prefix) const {
    for (const auto& m : server_->Seen())
      if (m.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
  }
  // The herald's figure (sample NPC figure 9003, standing) in its body colour.
  static constexpr uint16_t kCrossHeraldColour = 0x8000 | (120 * 97);
};

// cross1 as ACCOUNTS.md plays it, finding what it clicks by what the screen shows: the herald's click opens the
// table list, which names 桌主 as the first table's player; his row and the 加入 button join it; the camp and
// party window names both players on their seats; a click on the own camp marker (blue, camp 1) turns it
// yellow (camp 2) once the server grants it, a click on the own check box checks it; the 离开 button leaves
// the table and the list comes back, whose 离开 button closes it.
class E2eCrossReadTest : public E2eCrossTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The own seat's band (its red frame "wcsel_r"): its left and top, false when none shows.
  bool OwnSeat(int& x, int& y) const {
    for (int py = 0; py < 600; ++py)
      for (int px = 0; px + 150 <= 800; ++px)
        if (FramePixel(px, py) == 0xF800 && FramePixel(px + 149, py) == 0xF800 && py + 34 < 600) {
          bool frame = true;
          for (int i = 0; i < 150 && frame; ++i) frame = FramePixel(px + i, py) == 0xF800;
          for (int i = 0; i < 35 && frame; ++i) frame = FramePixel(px, py + i) == 0xF800;
          if (frame) {
            x = px, y = py;
            return true;
          }
        }
    return false;
  }
  // The first point of the colour right (or left) of the seat band on its rows.
  bool BesideSeat(int seatX, int seatY, bool right, uint16_t colour, int& x, int& y) const {
    const int from = right ? seatX + 150 : seatX - 60, to = right ? seatX + 220 : seatX;
    for (int py = seatY; py < seatY + 35; ++py)
      for (int px = std::max(from, 0); px < std::min(to, 800); ++px)
        if (FramePixel(px, py) == colour) {
          x = px, y = py;
          return true;
        }
    return false;
  }
};

TEST_F(E2eCrossReadTest, TheHeraldsListJoinsOwnersTableWhereTheCampAndConfirmationChangeAndLeavingBringsTheListBack) {
  ASSERT_TRUE(EnterGame("cross1"));
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));  // noon: the colours as they are
  int hx = 0, hy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourCentre(Frame(), kCrossHeraldColour, hx, hy); })) << "the herald stands in view";
  Wait(10);
  ASSERT_TRUE(e2e::WorldColourCentre(Frame(), kCrossHeraldColour, hx, hy));
  Click(hx, hy);
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "桌主", 0xFFFF, x, y); })) << "the table list names 桌主";
  const int rowX = x, rowY = y;
  Click(x + 8, y + 8);
  e2e::PictureCaption::Box join;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "加入", join));
  Click(join.CentreX(), join.CentreY());
  ASSERT_TRUE(RunUntil([&] { return SawPrefix(std::string("1!\x15\x50\x00\x00", 6)); }));
  // The camp and party window: the own seat (seat 2) named, 桌主 on seat 1 above it.
  int sx = 0, sy = 0;
  ASSERT_TRUE(RunUntil([&] { return OwnSeat(sx, sy); })) << "the own seat's band";
  Wait(5);
  ASSERT_TRUE(OwnSeat(sx, sy));
  {
    // The table's map size reads whole beside its arrow button, once the pointer (left on 加入, which lay
    // there) is moved off.
    MoveTo(10, 590);
    Ticks(2);
    int tx = 0, ty = 0;
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "地图:大", 0xFFE0, tx, ty)) << "the map size";
    const int end = tx + e2e::ScreenText::Width("地图:大");
    const uint16_t ground = FramePixel(end + 1, ty + 7);
    int arrow = end + 1;
    while (arrow < end + 40 && FramePixel(arrow, ty + 7) == ground) ++arrow;
    EXPECT_LT(arrow, end + 40) << "the arrow button right of the map size";
    EXPECT_GT(arrow, end + 2) << "the arrow button against the map size";
  }
  EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), "Hero", 0xFFFF, sy, sy + 35, x, y)) << "the own name on the seat";
  EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), "桌主", 0xFFFF, sy - 40, sy, x, y)) << "桌主 on the seat above";
  // The own camp marker shows camp 1 (blue); its click asks for camp 2, which turns it yellow.
  int mx = 0, my = 0;
  ASSERT_TRUE(BesideSeat(sx, sy, true, 0x001F, mx, my)) << "the own camp marker";
  Click(mx + 2, my + 2);
  ASSERT_TRUE(RunUntil([&] { return SawPrefix(std::string("1#\x02\x02", 4)); }));
  EXPECT_TRUE(RunUntil([&] { return BesideSeat(sx, sy, true, 0xFFE0, x, y) && !BesideSeat(sx, sy, true, 0x001F, x, y); })) << "camp 2";
  // The own check box (grey, not confirmed) left of the seat: its click confirms, which checks it.
  int bx = 0, by = 0;
  ASSERT_TRUE(BesideSeat(sx, sy, false, 0x8410, bx, by)) << "the own check box";
  Click(bx + 4, by + 4);
  ASSERT_TRUE(RunUntil([&] { return SawPrefix(std::string("1,\x02", 3)); }));
  EXPECT_TRUE(RunUntil([&] { return BesideSeat(sx, sy, false, sampledata::kQuizChosenColour, x, y); })) << "checked";
  // 离开 leaves the table: the party window closes and the list comes back, whose own 离开 closes it.
  e2e::PictureCaption::Box leave;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "离开", leave));
  Click(leave.CentreX(), leave.CentreY());
  ASSERT_TRUE(RunUntil([&] { return SawPrefix(std::string("1\"\x02", 3)); }));
  ASSERT_TRUE(RunUntil([&] { return !OwnSeat(x, y) && e2e::PictureCaption::Find(Frame(), "加入", join); })) << "the list again";
  // The list counts the table one player short again: "1" before the count's slash, not "2".
  int slashX = 0, slashY = 0, dx = 0, dy = 0;
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "/", rowX, rowY - 3, 800, rowY + 18, slashX, slashY)) << "the count";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "1", slashX - 24, rowY - 3, slashX, rowY + 18, dx, dy)) << "one player";
  EXPECT_FALSE(e2e::ScreenText::FindAnyColourIn(Frame(), "2", slashX - 24, rowY - 3, slashX, rowY + 18, dx, dy)) << "still two";
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "离开", leave));
  Click(leave.CentreX(), leave.CentreY());
  EXPECT_TRUE(RunUntil([&] { return !e2e::PictureCaption::Find(Frame(), "加入", join); })) << "the list closed";
}

// crossrank1: the ranking table opens the rankings, whose rows name the players in rank order with their
// server and wins; the window's close box (found by its cross) closes it.
TEST_F(E2eCrossReadTest, ARankingTableOpensTheRankingsWhichItsCloseBoxCloses) {
  ASSERT_TRUE(EnterGame("crossrank1"));
  // Each row: the player's home server by its whole name, then the player's name and his wins.
  const char* const rows[3] = {"桌主", "Hero", "路人"};
  const char* const wins[3] = {"30", "12", "5"};
  int x[3] = {}, y[3] = {};
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), rows[0], 0x001F, x[0], y[0]); })) << "the rankings' first row";
  for (int r = 0; r < 3; ++r) {
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), rows[r], 0x001F, x[r], y[r])) << rows[r];
    int sx = 0, sy = 0;
    EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), "一区", 0x001F, y[r], y[r] + 15, sx, sy) && sx < x[r])
        << "the server of " << rows[r];
    int wx = 0, wy = 0;
    EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), wins[r], 0x001F, y[r], y[r] + 15, wx, wy) && wx > x[r]) << "wins of " << rows[r];
    if (r > 0) {
      EXPECT_TRUE(x[r] == x[0] && y[r] > y[r - 1]) << rows[r] << " under the row before";
    }
  }
  // The control panel's date line (its quarter, 刻, in white) lies under the rankings' bottom: the window covers
  // it while open, even where the panel stands above it in the window list.
  const auto quarterUnderRankings = [&] {
    int dx = 0, dy = 0;
    return e2e::ScreenText::FindInRows(Frame(), "刻", 0xFFFF, y[2], 599, dx, dy) && dx > x[0] - 80 && dx < x[0] + 300;
  };
  EXPECT_FALSE(quarterUnderRankings()) << "the date line runs over the rankings";
  // The close box above the rows, in the window's title band.
  int cx = 0, cy = 0;
  ASSERT_TRUE(e2e::PlayCloseBoxIn(Frame(), x[0] - 80, y[0] - 90, x[0] + 300, y[0], cx, cy)) << "the rankings' close box";
  Click(cx, cy);
  EXPECT_TRUE(RunUntil([&] { return !e2e::ScreenText::Shown(Frame(), rows[0], 0x001F); }, 50)) << "the rankings closed";
  EXPECT_TRUE(RunUntil(quarterUnderRankings, 50)) << "the date line where the rankings were";
}

// crossip1: the switch order sends the client to the named server, where it logs in again with its id, takes
// the new server's reply and chooses its role there; the cross server's greeting then shows in the chat window.
TEST_F(E2eCrossReadTest, ASwitchToADottedAddressLogsInAgainAndEntersTheGameThere) {
  ASSERT_TRUE(EnterGame("crossip1"));
  ASSERT_TRUE(RunUntil([&] { return Seen(1).size() >= 2; })) << "the login on the switched-to server";
  EXPECT_TRUE(RunUntil([&] { return Seen(25).size() >= 2; })) << "the role chosen there";
  int x = 0, y = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "欢迎来到跨服", x, y); }, 200))
      << "the cross server's greeting";
  EXPECT_EQ(WarningLogText().find("login reply dropped"), std::string::npos) << WarningLogText();
}

TEST_F(E2eCrossTest, ASwitchNamingAHostIsRefused) {
  ASSERT_TRUE(EnterGame("crosshost1"));
  Wait(20);
  const uint16_t hud = FramePixel(778, 280);  // the game screen's system button
  Wait(200);
  EXPECT_EQ(Seen(1).size(), 1u);
  EXPECT_EQ(FramePixel(778, 280), hud) << "still in the game";
}

// cross1 played by a person's hand (e2e_person_hand.h: a hand's speed, 0.2 to 0.4 s to act on what shows, a few
// pixels of aim error), each outcome read while it stands: the herald's list, 桌主's table joined, the camp and
// the confirmation changed and changed back, the table left and joined a second time from the same list; the
// full table refused ("此战役上限人数已满"); a table of the player's own created under a typed name, which seats
// him on its first seat, and left again, which closes it.
class E2eCrossHandTest : public e2e::PersonHandTest<E2eCrossReadTest> {
 protected:
  // The middle of the block of `colour` whose top-left point is (x, y).
  void BlockCentre(int x, int y, uint16_t colour, int& cx, int& cy) const {
    int right = x, bottom = y;
    while (right + 1 < 800 && FramePixel(right + 1, y) == colour) ++right;
    while (bottom + 1 < 600 && FramePixel(x, bottom + 1) == colour) ++bottom;
    cx = (x + right) / 2, cy = (y + bottom) / 2;
  }
  // The list's row that names `player`, selected and joined by 加入.
  void JoinRowOf(const char* player) {
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), player, x, y); }, 100)) << player << "'s row";
    Click(x + 8, y + 7);
    e2e::PictureCaption::Box join;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "加入", join); }, 50)) << "加入";
    Click(join.CentreX(), join.CentreY());
  }
  // Presses the shown button that reads `word` (the pointer first off the buttons: one under it shows its hover
  // face).
  void PressButton(const char* word) {
    MoveTo(10, 590);
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), word, box); }, 50)) << word;
    Click(box.CentreX(), box.CentreY());
  }
  bool ListShown() {
    e2e::PictureCaption::Box join;
    return e2e::PictureCaption::Find(Frame(), "加入", join) && e2e::PictureCaption::Find(Frame(), "创建", join);
  }
  // Seated: the own seat's band, the pointer off the window's buttons.
  void WaitSeated(int& sx, int& sy) {
    ASSERT_TRUE(RunUntil([&] { return OwnSeat(sx, sy); }, 100)) << "the own seat's band";
    MoveTo(10, 590);
    Hand().React();
    ASSERT_TRUE(OwnSeat(sx, sy));
  }
};

TEST_F(E2eCrossHandTest, APersonJoinsLeavesAndJoinsAgainIsRefusedAtTheFullTableAndOpensATableOfHisOwn) {
  ASSERT_TRUE(EnterGame("cross1"));
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));  // noon: the colours as they are
  UsePersonHand(11);
  int hx = 0, hy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourCentre(Frame(), kCrossHeraldColour, hx, hy); })) << "the herald stands in view";
  Hand().React();
  ASSERT_TRUE(e2e::WorldColourCentre(Frame(), kCrossHeraldColour, hx, hy));
  Click(hx, hy);
  ASSERT_NO_FATAL_FAILURE(JoinRowOf("桌主"));
  int sx = 0, sy = 0, x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(WaitSeated(sx, sy));
  EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), "Hero", 0xFFFF, sy, sy + 35, x, y)) << "the own name on the seat";
  EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), "桌主", 0xFFFF, sy - 40, sy, x, y)) << "桌主 on the seat above";
  // The camp to 2 (yellow) and back to 1 (blue); the confirmation checked and unchecked.
  const std::pair<uint16_t, uint16_t> camps[2] = {{0x001F, 0xFFE0}, {0xFFE0, 0x001F}};
  for (const auto& camp : camps) {
    const uint16_t from = camp.first, to = camp.second;
    int mx = 0, my = 0, cx = 0, cy = 0;
    ASSERT_TRUE(BesideSeat(sx, sy, true, from, mx, my)) << "the own camp marker";
    BlockCentre(mx, my, from, cx, cy);
    Click(cx, cy);
    EXPECT_TRUE(RunUntil([&] { return BesideSeat(sx, sy, true, to, x, y) && !BesideSeat(sx, sy, true, from, x, y); }, 100))
        << "the camp's colour " << to;
  }
  const std::pair<uint16_t, uint16_t> checks[2] = {{0x8410, sampledata::kQuizChosenColour}, {sampledata::kQuizChosenColour, 0x8410}};
  for (const auto& check : checks) {
    const uint16_t from = check.first, to = check.second;
    int bx = 0, by = 0, cx = 0, cy = 0;
    ASSERT_TRUE(BesideSeat(sx, sy, false, from, bx, by)) << "the own check box";
    BlockCentre(bx, by, from, cx, cy);
    Click(cx, cy);
    EXPECT_TRUE(RunUntil([&] { return BesideSeat(sx, sy, false, to, x, y); }, 100)) << "the check box's colour " << to;
  }
  EXPECT_TRUE(SawPrefix(std::string("1,\x02", 3)) && SawPrefix(std::string("1-\x02", 3))) << "confirmed and withdrawn";
  // Left, and joined again from the same list.
  ASSERT_NO_FATAL_FAILURE(PressButton("离开"));
  ASSERT_TRUE(RunUntil([&] { return !OwnSeat(x, y) && ListShown(); }, 100)) << "the list again";
  Hand().React();
  ASSERT_NO_FATAL_FAILURE(JoinRowOf("桌主"));
  ASSERT_NO_FATAL_FAILURE(WaitSeated(sx, sy));
  EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), "Hero", 0xFFFF, sy, sy + 35, x, y)) << "seated again";
  ASSERT_NO_FATAL_FAILURE(PressButton("离开"));
  ASSERT_TRUE(RunUntil([&] { return !OwnSeat(x, y) && ListShown(); }, 100)) << "the list again";
  Hand().React();

  // The full table: refused.
  e2e::StripNoticeWatch full("此战役上限人数已满", e2e::kAnyStripColour);
  ASSERT_NO_FATAL_FAILURE(JoinRowOf("满座"));
  ASSERT_TRUE(RunUntil([&] { return full.Seen(Frame()); }, 500)) << "the full table refused";
  EXPECT_FALSE(OwnSeat(x, y)) << "seated at the full table";
  Hand().React();

  // A table of his own: 创建, its name typed and Return, the name confirmed; the party window seats him on its
  // first seat.
  ASSERT_NO_FATAL_FAILURE(PressButton("创建"));
  ASSERT_TRUE(RunUntil([&] { return TextInputShown(kSampleTextInput); }, 100)) << "the name asked";
  Hand().React();
  Type("abc");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "确定将游戏名称设定为", x, y); }, 100))
      << "the name to confirm";
  Hand().React();
  ASSERT_NO_FATAL_FAILURE(PressButton("确定"));
  ASSERT_TRUE(RunUntil([&] { return SawPrefix("1'abc"); }, 100)) << "the table asked for";
  ASSERT_NO_FATAL_FAILURE(WaitSeated(sx, sy));
  EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), "Hero", 0xFFFF, sy, sy + 35, x, y)) << "the own name on the seat";
  EXPECT_FALSE(e2e::ScreenText::FindInRows(Frame(), "桌主", 0xFFFF, sy - 40, sy, x, y)) << "桌主 at the own table";
  // Leaving his own table closes it: the list comes back without it.
  e2e::StripNoticeWatch closed("关闭了此桌或战役已开始", e2e::kAnyStripColour);
  ASSERT_NO_FATAL_FAILURE(PressButton("离开"));
  ASSERT_TRUE(RunUntil([&] { return SawPrefix("1("); }, 100)) << "the table closed by its owner";
  ASSERT_TRUE(RunUntil([&] { return !OwnSeat(x, y) && ListShown(); }, 100)) << "the list again";
  EXPECT_TRUE(RunUntil([&] { return closed.Seen(Frame()); }, 500)) << "the table closed";
  EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), "abc", x, y)) << "the closed table still listed";
  ASSERT_NO_FATAL_FAILURE(PressButton("离开"));
  EXPECT_TRUE(RunUntil([&] { return !ListShown(); }, 50)) << "the list closed";
}

}  // namespace
