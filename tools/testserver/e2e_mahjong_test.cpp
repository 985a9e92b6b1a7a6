// The mahjong table over real TCP on the sample data, against the test server's three robot seats. The game
// list offers no mahjong, so the test sets the pending lobby game to 3 and, as the server, sends the table
// list; the player then opens a table as at any other game, the robots sit down, the host's start enters
// the table, the dice button asks for the dice, the deal shows 13 tiles and the drawn tile beside them, and
// a click on the drawn tile discards it (98 31). The table's picture, the dialogs' rows and the buttons' words
// are what the player clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "e2e_face_look.h"
#include "e2e_sample_fixture.h"
#include "features/tablegames/Vor_Casino.h"

namespace {

class E2eMahjongTest : public e2e::SampleLobbyTest {
 protected:
  // The upright tile faces (21 x 32, all 42 of the five suits) shown in the band of rows [top, bottom) of the
  // table, found by the middle rows of their faces (the drawn tile's pointer covers the top and the window
  // below the table the bottom of the hand's row), sorted from the left.
  std::vector<std::pair<int, int>> MjTilesIn(int top, int bottom) const {
    static const struct {
      const char* suit;
      int ranks;
    } kSuits[] = {{"1won", 9}, {"1sol", 9}, {"1ton", 9}, {"1zei", 7}, {"1wha", 8}};
    std::vector<std::pair<int, int>> found;
    for (const auto& s : kSuits) {
      const e2e::FaceSheet sheet("pic\\VorGame4.mrg", s.suit);
      for (int r = 0; r < s.ranks; ++r) {
        const auto at = sheet.Find(Frame(), {21 * r, 0, 21, 32, 7, 18}, 262, top, 800, bottom);
        found.insert(found.end(), at.begin(), at.end());
      }
    }
    std::sort(found.begin(), found.end());
    return found;
  }
};

TEST_F(E2eMahjongTest, ATableDealsThirteenTilesAndADiscardClickSends49) {
  ASSERT_TRUE(EnterGame("mahjong1"));
  Wait(20);
  PendingLobbyGame() = 3;  // kept: the game list offers no mahjong (type 3), so no player choice sets it
  // The table list of the mahjong lobby: the robots hold table 2.
  plat::ByteWriter list;
  list.U8(32).U8(2).U8(2).U8(30).U8(6).Bytes("robots").U32(90001).U32(90002).U32(0).U32(0);
  server_->Push(184, list.Take());
  ASSERT_TRUE(RunUntil([&] { return FramePixel(263 + 10, 480) == 0x4A69; }, 100)) << "the lobby at (263, 0)";
  // Table 1 (the top-left table picture): public, no message, 10 seconds a move (a mahjong table asks for no
  // chips).
  std::vector<e2e::NpcColourBox> tables;
  for (uint16_t colour : kSampleLobbyTableColours)
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), colour)) tables.push_back(b);
  ASSERT_FALSE(tables.empty()) << "no table picture in the lobby";
  const auto first = std::min_element(tables.begin(), tables.end(), [](const e2e::NpcColourBox& a, const e2e::NpcColourBox& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  Click((first->left + first->right) / 2, (first->top + first->bottom) / 2);
  ASSERT_NO_FATAL_FAILURE(ClickLobbyRow("设定为公开台桌", 0, 0));
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定", 50));  // no message
  Wait(5);
  Type("10");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x98).empty() && Seen(0x98).back().substr(0, 4) == std::string("\x98\x19\x03\x01", 4); }, 50));
  Wait(20);  // the robots sit down and the start button blinks
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("开始", 50));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x1B\x03\x01", 4)); }, 50));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(350, 300) == 0x0320; }, 100)) << "the mahjong table at (262, 0)";
  EXPECT_EQ(FramePixel(276 + 5, 10 + 5), 0x2A8A) << "the walls of the dice phase";
  // The host throws the dice by the dice button.
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("掷骰", 50));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x29\x01", 3)); }, 50));
  MoveTo(300, 550);  // the pointer off the hand
  // Thirteen tiles side by side and, after a gap, the drawn tile.
  std::vector<std::pair<int, int>> hand;
  ASSERT_TRUE(RunUntil([&] { return (hand = MjTilesIn(360, 460)).size() == 14; }, 150)) << "the own tiles: " << hand.size();
  for (int i = 0; i + 1 < 13; ++i) EXPECT_TRUE(hand[i + 1].first - hand[i].first == 21 && hand[i + 1].second == hand[i].second) << "tile " << i;
  EXPECT_EQ(hand[13].first - hand[12].first, 21 + 10) << "a gap before the drawn tile";
  // A click on the drawn tile discards it (the wall's first own tile, 31: east, 东).
  const e2e::FaceSheet honours("pic\\VorGame4.mrg", "1zei");
  EXPECT_TRUE(honours.ShownAt(Frame(), {0, 0, 21, 32, 7, 18}, hand[13].first, hand[13].second)) << "the drawn tile is 东";
  Click(hand[13].first + 10, hand[13].second + 13);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x31\x01\x1F", 4)); }, 50));
  // The discard shows on the pile and the robots' turns bring the next own draw.
  ASSERT_TRUE(RunUntil([&] { return !MjTilesIn(100, 330).empty(); }, 50)) << "the first pile slot";
}

}  // namespace
