// The number lottery over real TCP on the headless display (account "lotto2", whose entry the server answers
// with the town's lottery effect): the purchase window at (150, 50), an own pick picked in the number pop-up
// and bought reaches the server and its confirmation lists the group; the draw of the current period hides
// the window, shows the draw window at (320, 170) and the data window at (520, 120), asks for the period's
// purchases (the group the player bought, not the drawn numbers) and a click announces the result; the
// three-number ticket typed and confirmed reaches the server, whose draw the chat pane tells (a loss, then a
// win with the drawn numbers);
// the gift road asks for the word counts whose answer opens the gift window at (200, 50), and the exchange
// counts open the exchange window at (150, 60).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_lottery_look.h"
#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_stall_look.h"
#include "e2e_text_probe.h"
#include "map/Dorn_EventPackWriter.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "sampledata_lottery.h"
#include "testsupport/npc_sample_maps.h"

namespace {

constexpr uint16_t kBuyColour = 0x52AA, kPopColour = 0x3A6B, kDrawColour = 0x4C71,
                   kListColour = 0x2945, kGiftColour = 0x7BCF, kExchangeColour = 0x18C3, kTicketColour = 0x5A0B;

class E2eLotteryTest : public e2e::LotteryLook<e2e::PlayLook<e2e::GameTest>> {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("lote06", e2e::SolidPicture(570, 449, kBuyColour));
    menu.Add("add005", e2e::SolidPicture(238, 210, kPopColour));
    menu.Add("lote_k1", sampledata::NumberTiles());  // the number tiles with the sample faces
    menu.Add("lote10", e2e::SolidPicture(199, 172, kDrawColour));
    menu.Add("lote02", e2e::SolidPicture(263, 312, kListColour));
    menu.Add("lottery1", e2e::SolidPicture(450, 468, kGiftColour));
    menu.Add("ash005", e2e::SolidPicture(600, 400, kExchangeColour));
    // The buttons with the sample data's faces: the close box's cross, the purchase's 购买 and the ticket's 确定.
    menu.Add("cls002", e2e::FacedPicture("cls002", 32, 16, 0x4208));
    for (const char* button : {"lote16", "lote16s"}) menu.Add(button, e2e::FacedPicture("lote16", 172, 30, 0x4208));
    menu.Add("flw001", e2e::SolidPicture(200, 100, kTicketColour));
    for (const char* button : {"flw002", "flw002s"}) menu.Add(button, e2e::FacedPicture("flw002", 96, 20, 0x4208));
    WriteArchive("pic/menu.mrg", menu);
    // The town's lottery effects: 90 the purchase window, 92 the three-number ticket.
    TMapEventFileSpec town = testkit::SampleMap1001();
    town.Effects.push_back({.Id = 90, .Kind = 19, .Command = 99});
    town.Effects.push_back({.Id = 92, .Kind = 19, .Command = 27});
    const std::filesystem::path share = dir_.Path() / "game" / "share";
    std::filesystem::create_directories(share / "map");
    plat::WriteFileAtomic(share / "map" / "1001.evt", WriteMapEventFile(town));
    ASSERT_TRUE(e2e::ScreenText::WriteFont(share));  // the lists' lines and the announcement are read
    StartClient(prog);
  }
  void EnterWithLottery() {
    ASSERT_TRUE(EnterGame("lotto2"));  // the demo's "lotto1" also gets a timed draw
    ASSERT_TRUE(RunUntil([&] { return FramePixel(158, 490) == kBuyColour; })) << "the purchase window at (150, 50)";
  }
  // Whether the text shows anywhere on the frame in one of the windows' text colours.
  bool LotteryTextShown(const std::string& text) const {
    int x = 0, y = 0;
    return e2e::LookTextShown(Frame(), text, x, y);
  }
};

TEST_F(E2eLotteryTest, AnOwnPickIsBoughtAndItsConfirmationListsTheGroup) {
  ASSERT_NO_FATAL_FAILURE(EnterWithLottery());
  ASSERT_NO_FATAL_FAILURE(LotteryBuyOwnPick({3, 12, 25, 31, 40, 49}));
  // The confirmed group is listed in the purchase window.
  EXPECT_TRUE(RunUntil([&] { return LotteryTextShown("03 ,12 ,25 ,31 ,40 ,49"); }));
}

TEST_F(E2eLotteryTest, TheDrawShowsTheMachineAndTheDataAndAClickAnnounces) {
  ASSERT_NO_FATAL_FAILURE(EnterWithLottery());
  ASSERT_NO_FATAL_FAILURE(LotteryBuyOwnPick({7, 12, 19, 22, 33, 41}));
  ASSERT_TRUE(RunUntil([&] { return LotteryTextShown("07 ,12 ,19 ,22 ,33 ,41"); })) << "the group is bought";
  server_->Push(151, std::string{37, 4, 5, 0, 3, 12, 25, 31, 40, 49, 7});
  ASSERT_TRUE(RunUntil([&] { return FramePixel(320 + 190, 170 + 170) == kDrawColour; })) << "the draw window";
  EXPECT_TRUE(RunUntil([&] { return FramePixel(158, 490) != kBuyColour; })) << "the purchase window goes";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA2\x1B\x05\x00", 4)); }));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(520 + 250, 120 + 300) == kListColour; })) << "the data window";
  // The server's purchase list of the period (151/38) is listed there: the group bought, not the draw's.
  EXPECT_TRUE(RunUntil([&] { return LotteryTextShown("您所购买的玩家选号共有1组_"); }));
  EXPECT_TRUE(RunUntil([&] { return LotteryTextShown("07,12,19,22,33,41"); }));
  EXPECT_FALSE(LotteryTextShown("03,12,25,31,40,49"));
  {
    // A click anywhere on the draw window (its picture found by its colour).
    e2e::NpcColourBox draw;
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kDrawColour, draw));
    Click((draw.left + draw.right) / 2, draw.bottom - 5);
  }
  // The announcement: the draw's numbers on a row of the chat pane, in its notices' cyan.
  ASSERT_TRUE(RunUntil([&] { return e2e::ChatRowTop(Frame(), "3,12,25,31,40,49,特别号:7", 0x07FF) >= 0; }));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(320 + 190, 170 + 170) != kDrawColour; }));
}

TEST_F(E2eLotteryTest, TheTicketIsTypedAndSentThenTheGiftRoadAndTheExchangeOpen) {
  ASSERT_NO_FATAL_FAILURE(EnterWithLottery());
  // The purchase window closes by its cross: its effect ends.
  int closeX = 0, closeY = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), closeX, closeY)) << "the purchase window's close box";
  Click(closeX, closeY);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(158, 490) != kBuyColour; }));
  // The three-number ticket: its effect shows it with the first field focused; Tab moves on.
  server_->Push(125, plat::ByteWriter().U32(0).U16(92).Take());
  ASSERT_TRUE(RunUntil([&] { return FramePixel(350 + 190, 150 + 95) == kTicketColour; })) << "the ticket at (350, 150)";
  Type("0");
  Key(plat::Key::Tab);
  Type("31");
  Key(plat::Key::Tab);
  Type("7");
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string{static_cast<char>(0x84), 0, 31, 7}); }));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(350 + 190, 150 + 95) != kTicketColour; }));
  // The server draws the ticket at once: the chat pane names the draw and the loss.
  EXPECT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "三字彩未中奖", 0x07FF); }, 100))
      << "the ticket's draw";
  // A second ticket with the drawn numbers wins.
  server_->Push(125, plat::ByteWriter().U32(0).U16(92).Take());
  ASSERT_TRUE(RunUntil([&] { return FramePixel(350 + 190, 150 + 95) == kTicketColour; })) << "the ticket again";
  Type("7");
  Key(plat::Key::Tab);
  Type("12");
  Key(plat::Key::Tab);
  Type("19");
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
  EXPECT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "三字彩中奖3000两", 0x07FF); }, 100))
      << "the winning ticket";
  // The gift road: the server's word counts (151/11) open the gift window (the request for them is a unit
  // case: no command of the running client sends it).
  server_->Push(151, plat::ByteWriter().U8(11).U8(1).U16(2).U8(4).U16(2).U8(16).U16(1).Take());
  ASSERT_TRUE(RunUntil([&] { return FramePixel(200 + 440, 50 + 460) == kGiftColour; })) << "the gift window";
  server_->Push(151, std::string{42, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0});
  EXPECT_TRUE(RunUntil([&] { return FramePixel(150 + 100, 60 + 390) == kExchangeColour; })) << "the exchange window";
}

}  // namespace
