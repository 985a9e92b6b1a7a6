// The character windows' later lists over real TCP on the headless display: the server sends the light-foot
// art's remembered places (family 185, sub-code 48); the list opens at its place, and a player's click on
// its first row asks the server for the fast walk (62 05). The confession board: a click on the innkeeper
// runs his map event 208, the board's menu opens; the server sends the ranking table (189/63/1); the
// player's click on "观赏告白功能" asks for the ranking (31 AA 01) and shows the ranking list, and the
// hovered line shows its details pop-up at (460, 150). The server's prize table opens the point prize list,
// whose row and typed amount are exchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_fixture.h"
#include "e2e_text_probe.h"
#include "platform/files.h"
#include "testserver.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/npc_sample_maps.h"
#include "testsupport/table_writer.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class E2eCharwinMoreTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("cwugon1", e2e::SolidPicture(274, 184, kListBody));
    menu.Add("add005", e2e::SolidPicture(238, 210, kMenuBody));
    menu.Add("cwugon2", e2e::SolidPicture(295, 326, kRankingBody));
    menu.Add("add007", e2e::SolidPicture(254, 300, kPopBody));
    menu.Add("lote02", e2e::SolidPicture(263, 312, kPrizeBody));
    AddTextInputPicture(menu);
    WriteArchive("pic/menu.mrg", menu);
    WriteInnkeeperEffectMap(208);  // the innkeeper's event is the confession board
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // the rows are read off the frame
    StartClient(prog);
  }
  // The middle of a row's text in any colour, once it shows; the pointer moved off the windows first.
  void CmTextPoint(const std::string& text, int& x, int& y, int left = 0, int top = 0, int right = 800,
                   int bottom = 600) {
    MoveTo(10, 590);
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColourIn(Frame(), text, left, top, right, bottom, x, y); },
                         50))
        << text;
    x += e2e::ScreenText::Width(text) / 2;
    y += 7;
  }
  void CmClickText(const std::string& text) {
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(CmTextPoint(text, x, y));
    Click(x, y);
  }
  // The light-foot list's background ("cwugon1" of the sample data) at a point below its rows.
  static constexpr int kProbeX = 290 + 250, kProbeY = 115 + 170;
  static constexpr uint16_t kListBody = 0x52AA, kMenuBody = 0x3A6B, kRankingBody = 0x6B4D, kPopBody = 0x4C71,
                            kPrizeBody = 0x2D6A;
  size_t FastWalks() const {
    size_t n = 0;
    for (const auto& m : server_->Seen()) n += m.size() >= 2 && m[0] == 0x62 && m[1] == 0x05;
    return n;
  }
};

TEST_F(E2eCharwinMoreTest, RememberedPlacesOpenTheLightFootListAndItsFirstRowWalksFast) {
  ASSERT_TRUE(GameTest::EnterGame());
  ASSERT_TRUE(EchoBack());
  Ticks(5);
  ASSERT_NE(FramePixel(kProbeX, kProbeY), kListBody);
  server_->Push(185, Bytes({48, 0xE8, 0x03, 100, 0, 200, 0}));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kProbeX, kProbeY) == kListBody; }));
  EXPECT_EQ(FastWalks(), 0u);
  // Row 1 by its words.
  ASSERT_NO_FATAL_FAILURE(CmClickText("加速行走"));
  ASSERT_TRUE(RunUntil([&] { return FastWalks() == 1; }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kProbeX, kProbeY) != kListBody; })) << "the list closes on a choice";
}

// One confession record of the board's ranking table (563 bytes).
std::string ConfessionRecord(int32_t popularity, int32_t id, const std::string& confessor, const std::string& target) {
  const auto field = [](const std::string& text, size_t size) {
    std::string f(size, '\0');
    f[0] = static_cast<char>(text.size());
    f.replace(1, text.size(), text);
    return f;
  };
  const auto le32 = [](int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
  };
  return le32(popularity) + le32(id) + field(confessor, 9) + field("hello", 255) + field(target, 9) + field("", 251) +
         field("title", 31);
}

TEST_F(E2eCharwinMoreTest, TheConfessionBoardShowsTheRankingTheServerSentAndItsDetails) {
  ASSERT_TRUE(GameTest::EnterGame("npcquiet1"));
  // The menu at (280, 120), 238 x 210; probed below its four rows.
  constexpr int kMenuX = 280 + 200, kMenuY = 120 + 195;
  // The innkeeper (the map's first NPC) wears sample figure 9001.
  Noon();
  ASSERT_NO_FATAL_FAILURE(ClickFigureOfColour(NpcFigureColour(9001), 2500));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kMenuX, kMenuY) == kMenuBody; }));
  server_->Push(189, std::string{63, 1} + ConfessionRecord(7, 11, "ab", "cd"));
  Ticks(5);
  ASSERT_NO_FATAL_FAILURE(CmClickText("观赏告白功能"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\xAA\x01", 3)); }));
  // The ranking at (170, 140), 295 x 280; probed below its line.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(170 + 150, 140 + 260) == kRankingBody; }));
  EXPECT_NE(FramePixel(kMenuX, kMenuY), kMenuBody) << "the menu closed";
  // The mouse on the ranking's first line, found by its confessor's name inside the ranking window (170, 140,
  // 295 x 280), shows the details at (460, 150).
  int lx = 0, ly = 0;
  ASSERT_NO_FATAL_FAILURE(CmTextPoint("ab", lx, ly, 170, 140, 170 + 295, 140 + 280));
  MoveTo(lx, ly);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(460 + 100, 150 + 290) == kPopBody; }));
}

// The server's point balance (activity 111) and prize table (93/9, family 1: count, then code and cost) open
// the prize list at (250, 80); the player's click on its first row asks for the amount, and the typed 2 is
// exchanged (31 C5, row 1, amount 2).
TEST_F(E2eCharwinMoreTest, ThePrizeTableOpensThePrizeListAndATypedAmountIsExchanged) {
  ASSERT_TRUE(GameTest::EnterGame());
  ASSERT_TRUE(EchoBack());
  Ticks(5);
  constexpr int kPrizeX = 250 + 130, kPrizeY = 80 + 295;  // below the rows
  ASSERT_NE(FramePixel(kPrizeX, kPrizeY), kPrizeBody);
  server_->Push(50, Bytes({111, 0xE8, 0x03, 0, 0}));  // 1,000 points
  server_->Push(93, Bytes({9, 1, 1, 0, 0xF9, 0x2A, 0x2C, 0x01}));  // item 11001 for 300 points
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kPrizeX, kPrizeY) == kPrizeBody; }));
  // The first row by its prize's name.
  ASSERT_NO_FATAL_FAILURE(CmClickText("木剑"));
  ASSERT_TRUE(TypeIntoTextInput(kPlainTextInput, "2"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(Bytes({0x31, 0xC5, 1, 0, 2, 0})); }));
}

}  // namespace
