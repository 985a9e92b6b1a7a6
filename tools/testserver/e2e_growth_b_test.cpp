// The martial-art point, auto-practice and guardian-god windows and the picture-sequence pop-up over real
// TCP: each is opened through its opener (item use, the command bar), driven with the mouse and the keys,
// and its request reaches the test server.
#include <gtest/gtest.h>

#include "windows/charwin/qe_itemuse.h"
#include "windows/hud/B_JPG_Animation.h"
#include "windows/hud/qe_hud.h"
#include "windows/growth/SOV_Menu_growth_artpoints.h"
#include "windows/growth/SOV_Menu_growth_autopractice.h"
#include "windows/growth/SOV_Menu_growth_god.h"
#include "app/qe_stage.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_dialogs.h"
#include "e2e_fixture.h"
#include "e2e_text_probe.h"
#include "testserver.h"

namespace {

constexpr uint16_t kButtonColour = 0x4208, kFrameRed = 0xF800, kCommandBar = 0x2945;
constexpr uint16_t kGrowthDrillColour = 0x2104, kGrowthPracticeColour = 0x3186, kGrowthGodColour = 0x18E3,
                   kGrowthGaugeColour = 0x07F1;

class GrowthWindowsGameTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // the windows' texts are read
    testkit::MrgBuilder menu;
    // The art-point window (230, 85), the practice window (150, 60), the guardian window (250, 60) and the
    // energy gauge.
    menu.Add("add011", e2e::SolidPicture(380, 300, kGrowthDrillColour));
    menu.Add("ash005", e2e::SolidPicture(550, 400, kGrowthPracticeColour));
    menu.Add("m9_005", e2e::SolidPicture(445, 410, kGrowthGodColour));
    menu.Add("yu016", e2e::SolidPicture(136, 15, kGrowthGaugeColour));
    for (const char* name : {"log011", "log011s", "cls002", "famark24", "m9_011", "m9_012"})
      menu.Add(name, e2e::SolidPicture(240, 40, kButtonColour));
    // The command bar, its martial page's tab and the icons the tests press.
    menu.Add("frm001", e2e::SolidPicture(523, 458, kCommandBar));
    for (const char* name : {"tab007", "tab007s"}) menu.Add(name, e2e::SolidPicture(56, 20, kButtonColour));
    for (const char* name : {"btn031", "btn166"}) menu.Add(name, e2e::SolidPicture(36, 36, kButtonColour));
    AddTextInputPicture(menu);
    WriteArchive("pic/menu.mrg", menu);
    std::vector<uint8_t> red(240 * 180 * 3), blue(240 * 180 * 3);
    for (size_t i = 0; i < red.size(); i += 3) red[i] = 255, blue[i + 2] = 255;
    testkit::MrgBuilder frames;
    frames.Add("T10001", testkit::JpegBytes(red, 240, 180, 3, 95));
    frames.Add("T10002", testkit::JpegBytes(blue, 240, 180, 3, 95));
    WriteArchive("pic/smlanti.mrg", frames);
    StartClient(prog);
  }
  bool CommandBarShown() const { return FramePixel(150 + 300, 30 + 40) == kCommandBar; }
  // Presses the command's icon (column, row) on the command bar's martial page, as a player does.
  void PressMartialCommand(int column, int row) {
    PressCommandIcon(3, column, row, [this] { return CommandBarShown(); });
  }
  void TearDown() override {
    ChineseType = savedChineseType_;
    e2e::GameTest::TearDown();
  }
  // Puts an item into bag list 3 at index 0 and uses it as a click on the bag would.
  void UseItem(uint16_t code) {
    Tqe_BagEntry& e = qe_Role->Entry(3, 0);
    e = {static_cast<int16_t>(code), 1, 0, 1, 0, 0};
    if (qe_Role->listLength[2] < 1) qe_Role->listLength[2] = 1;
    DispatchItemUse(3, 0);
    Ticks(2);
  }
  // Logs in; the role's enter state comes with the energy gauge.
  bool EnterTown() {
    if (!EnterGame("hero1")) return false;
    return RunUntil([&] { return FramePixel(13, 505) == kGrowthGaugeColour; });
  }
  bool DrillShown() const { return FramePixel(230 + 3, 85 + 3) == kGrowthDrillColour; }
  bool PracticeShown() const { return FramePixel(150 + 540, 60 + 390) == kGrowthPracticeColour; }
  bool GodShown() const { return FramePixel(250 + 3, 60 + 3) == kGrowthGodColour; }
  int32_t savedChineseType_ = ChineseType;
};

TEST_F(GrowthWindowsGameTest, ArtPointWindowSendsTheDistribution) {
  ASSERT_TRUE(EnterTown());
  qe_Role->skills[0] = {0, 30, 100, 1040};
  UseItem(58495);
  ASSERT_TRUE(RunUntil([&] { return DrillShown(); }, 20));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x10", 2)); })) << "the limit table is asked for";
  plat::ByteWriter limits;
  limits.U16(1040).U16(40).U32(0);
  server_->Push(50, std::string(1, '\x17') + limits.Take());  // the activity message's limit table (sub-code 23)
  Ticks(10);

  Click(260, 170);  // the art's row
  ASSERT_TRUE(WaitForTextInput(kPlainTextInput, 20)) << "the number dialog asks";
  EXPECT_FALSE(DrillShown());
  ASSERT_TRUE(TypeIntoTextInput(kPlainTextInput, "10000"));
  ASSERT_TRUE(RunUntil([&] { return DrillShown(); }));
  MoveTo(20, 20);
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::At(Frame(), "剩余点数:0", 230 + 245, 85 + 30, 0x07E0); }, 20))
      << "the whole budget is given";
  Click(540, 360);  // confirm: the whole budget is given, so it sends at once
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x0E\x10\x04\x10\x27", 6)); }));
  EXPECT_TRUE(RunUntil([&] { return !DrillShown(); }, 20));

  // The close button stands outside the window's rectangle and still takes the click.
  UseItem(63554);
  ASSERT_TRUE(RunUntil([&] { return DrillShown(); }, 20));
  Click(238 + 337 + 8, 93 + 5 + 8);
  EXPECT_TRUE(RunUntil([&] { return !DrillShown(); }, 20));
}

TEST_F(GrowthWindowsGameTest, AutoPracticeWindowFromThePracticeCommand) {
  ASSERT_TRUE(EnterTown());
  qe_Role->rebirthArtFlag = 1;
  qe_Role->skills[0] = {0, 360, 0, 5509};
  PressMartialCommand(1, 0);  // the practice icon
  ASSERT_TRUE(RunUntil([&] { return PracticeShown(); }, 20));
  Click(150 + 20 + 4, 60 + 70 + 8);  // the art's row: the only art (5509, in the request below)
  Click(658 + 12, 413 + 12);         // confirm
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x5B\x85\x15\x00\x00\x00\x00", 8)); }));
  EXPECT_TRUE(RunUntil([&] { return !PracticeShown(); }, 20));
  EXPECT_EQ(qe_CommandForm->AutoPracticeArts[0], 5509);  // the remembered art shows nowhere
}

TEST_F(GrowthWindowsGameTest, GuardianGodPossession) {
  ASSERT_TRUE(EnterTown());
  qe_StageCtrl->GuardianGods[1].Kind = 2;
  qe_StageCtrl->GuardianGods[1].Piety = 80;
  UseItem(37187);
  ASSERT_TRUE(RunUntil([&] { return GodShown(); }, 20));
  Click(288 + 12, 412 + 12);  // possession: the god chosen (1) is in the request
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x91\x01", 3)); }));
  EXPECT_TRUE(RunUntil([&] { return !GodShown(); }, 20));
}

TEST_F(GrowthWindowsGameTest, CastrationCommandPlaysThePictureSequence) {
  ASSERT_TRUE(EnterTown());
  ChineseType = 1;  // the traditional edition plays the sequence first
  PressMartialCommand(3, 1);  // the self-castration icon
  Ticks(2);
  EXPECT_EQ(qe_JPGAnim->Frames.size(), 157u);  // the sequence's length shows nowhere before it has played
  EXPECT_EQ(FramePixel(280 + 120, 137 + 90) & 0xF800, kFrameRed) << "frame 1 inside the pop-up";
  EXPECT_TRUE(RunUntil([&] { return (FramePixel(280 + 120, 137 + 90) & 0x001F) == 0x001F; }))
      << "frame 2 after its interval";
}

}  // namespace
