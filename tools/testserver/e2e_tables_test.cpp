// The table-game lobby's row dialogs as a player reads them: opening a free table asks public or private, the
// chips and, for the card and chess-tile tables, the stake; every row of each shows its text in blue on the
// dialog, and the row under the pointer turns green on red. A person's hand answers them. (The sample data's own font has blank glyphs, so
// these cases read the rows in the probe's font, as the demo reads them in its Unifont font.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_sample_fixture.h"
#include "e2e_table_hand.h"
#include "e2e_text_probe.h"

namespace {

struct TablesLobbyCase {
  const char* account;
  const char* game;
  char type;
  std::vector<std::string> stakes;  // none: the table asks for an amount instead
};

class E2eTablesLobbyTest : public e2e::PersonHandTest<e2e::SampleLobbyTest>, public ::testing::WithParamInterface<TablesLobbyCase> {
 protected:
  // A person's hand answers the dialogs.
  void SetUp() override {
    SampleLobbyTest::SetUp();
    PlayAtPersonsPace();
    UsePersonHand();
  }
  // Every row shows in blue with the pointer off the dialog; the first, with the pointer on it, shows green on
  // red.
  void ExpectRows(const std::vector<std::string>& rows) {
    MoveTo(5, 595);
    Wait(2);
    int x = 0, y = 0;
    for (const std::string& row : rows)
      EXPECT_TRUE(e2e::ScreenText::Find(Frame(), row, 0x001F, x, y)) << "the row " << row << " in blue";
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), rows.front(), 0x001F, x, y));
    MoveTo(x + e2e::ScreenText::Width(rows.front()) / 2, y + 7);
    Wait(2);
    // The pointer's arrow covers the row's right half: its left half is read.
    const std::string_view left = e2e::ScreenText::Lines(rows.front(), e2e::ScreenText::Width(rows.front()) / 2 - 4).front();
    int hx = 0, hy = 0;
    EXPECT_TRUE(e2e::ScreenText::Find(Frame(), left, 0x07E0, hx, hy) && hx == x && hy == y)
        << "the row under the pointer in green";
    EXPECT_TRUE(AnyPixel(x, y, e2e::ScreenText::Width(rows.front()), 15, 0xF800)) << "on red";
  }
};

TEST_P(E2eTablesLobbyTest, TheTableSetUpDialogsShowTheirRows) {
  const TablesLobbyCase& c = GetParam();
  ASSERT_TRUE(EnterGame(c.account));
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(OpenGameLobby(c.game, c.type));
  std::vector<e2e::NpcColourBox> tables = e2e::NpcFigureBoxesOf(Frame(), kSampleLobbyTableColours[0]);
  for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), kSampleLobbyTableColours[1])) tables.push_back(b);
  ASSERT_FALSE(tables.empty()) << "no table picture in the lobby";
  Click((tables.front().left + tables.front().right) / 2, (tables.front().top + tables.front().bottom) / 2);
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "设定为私人台桌", x, y); }, 50))
      << "the public-or-private choice";
  {
    SCOPED_TRACE("public or private");
    ASSERT_NO_FATAL_FAILURE(ExpectRows({"设定为公开台桌", "设定为私人台桌"}));
  }
  ASSERT_NO_FATAL_FAILURE(ClickLobbyRow("设定为公开台桌", 0, 0));
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "确定", ok); }, 50)) << "the message dialog";
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "娱乐币", x, y); }, 50)) << "the chips";
  {
    SCOPED_TRACE("chips");
    ASSERT_NO_FATAL_FAILURE(ExpectRows({"Qarvel币", "娱乐币"}));
  }
  ASSERT_NO_FATAL_FAILURE(ClickLobbyRow("Qarvel币", 0, 0));
  if (c.stakes.empty()) {
    EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "请输入此局筹码", x, y); }, 50))
        << "the stake amount's prompt";
    return;
  }
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), c.stakes.back(), x, y); }, 50))
      << "the stakes";
  SCOPED_TRACE("stakes");
  ASSERT_NO_FATAL_FAILURE(ExpectRows(c.stakes));
}

INSTANTIATE_TEST_SUITE_P(
    Lobbies, E2eTablesLobbyTest,
    ::testing::Values(TablesLobbyCase{"cards1", "步步高升", '\x06', {"一张牌 2000", "一张牌 4000", "一张牌 6000", "一张牌 8000"}},
                      TablesLobbyCase{"tiles1", "象棋麻将", '\x05',
                                      {"底   5000 - 台  1000", "底  10000 - 台  2000", "底  50000 - 台 10000",
                                       "底 100000 - 台 20000"}},
                      TablesLobbyCase{"board1", "五子棋", '\x04', {}}),
    [](const ::testing::TestParamInfo<TablesLobbyCase>& info) { return std::string(info.param.account); });

}  // namespace
