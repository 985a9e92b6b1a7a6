// The martial-art point, auto-practice and guardian-god windows and the picture-sequence pop-up over real
// TCP: each is opened through its opener (item use, the command bar), driven with the mouse and the keys,
// and its request reaches the test server.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_hud_look.h"
#include "e2e_play_look.h"
#include "e2e_text_probe.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "testserver.h"
#include "text/qe_chinesetype.h"
#include "testsupport/kf_table_writer.h"

namespace {

constexpr uint16_t kButtonColour = 0x4208, kFrameRed = 0xF800, kCommandBar = 0x2945;
// The three books' icons in the bag: the art book, the martial compendium and the guardian-god token.
struct TGrowthBook {
  uint16_t code, icon, colour;
};
constexpr TGrowthBook kGrowthBooks[] = {{58495, 9101, 0x07FF}, {63554, 9102, 0xFFE0}, {37187, 9103, 0xF81F}};
// The test server's own id of the entering character.
constexpr uint32_t kGrowthOwnId = 10001;
constexpr uint16_t kGrowthDrillColour = 0x2104, kGrowthPracticeColour = 0x3186, kGrowthGodColour = 0x18E3,
                   kGrowthGaugeColour = 0x07F1;

class GrowthWindowsGameTest : public e2e::PlayLook<e2e::GameTest> {
 protected:
  void SetUp() override {
    // The books in the item table (a kind of bag list 3), each with its icon.
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    testkit::MrgBuilder add;
    for (const TGrowthBook& b : kGrowthBooks) {
      ItemRecord r;
      r.Code = b.code;
      r.Kind = 30;
      r.Name = "书";
      r.FullDurability = 100;
      r.BigPicture = b.icon;
      options.items.push_back(r);
      char name[16];
      std::snprintf(name, sizeof name, "bm%05d", b.icon);
      add.Add(name, e2e::SolidPicture(36, 36, b.colour));
    }
    const auto prog = WriteFolder(options);
    WriteArchive("pic/add.mrg", add);
    // The names of the arts the server's lists carry.
    std::vector<SkillNameRecord> names(3);
    names[0].ArtId = 1001, names[0].Name = "太祖长拳";
    names[1].ArtId = 1040, names[1].Name = "罗汉拳";
    names[2].ArtId = 5509, names[2].Name = "易筋经";
    plat::WriteFileAtomic(dir_.Path() / "game" / "share" / "dat" / "KFName.dat", testkit::KFNameFileBytes(names));
    if (traditional_) {
      // The edition's setting in the program folder: the traditional script, with its fonts.
      plat::WriteFileAtomic(prog / "GameSetting.ini", std::string("[ChineseTranslate]\r\nChineseType=1\r\n"));
      ASSERT_TRUE(e2e::ScreenText::Font().WriteTo(dir_.Path() / "game" / "share", true));
    }
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // the windows' texts are read
    testkit::MrgBuilder menu;
    // The art-point window (230, 85), the practice window (150, 60), the guardian window (250, 60) and the
    // energy gauge.
    menu.Add("add011", e2e::SolidPicture(380, 300, kGrowthDrillColour));
    menu.Add("ash005", e2e::SolidPicture(550, 400, kGrowthPracticeColour));
    menu.Add("m9_005", e2e::SolidPicture(445, 410, kGrowthGodColour));
    menu.Add("yu016", e2e::SolidPicture(136, 15, kGrowthGaugeColour));
    // Their buttons with the sample data's faces: the art-point confirm's word, the close box's cross, the
    // practice confirm's 确定 and the possession's 附身.
    for (const char* name : {"log011", "log011s"}) menu.Add(name, e2e::FacedPicture(name, 96, 20, kButtonColour));
    menu.Add("cls002", e2e::FacedPicture("cls002", 32, 16, kButtonColour));
    menu.Add("famark24", e2e::FacedPicture("famark24", 140, 30, kButtonColour));
    for (const char* name : {"m9_011", "m9_012"}) menu.Add(name, e2e::FacedPicture(name, 77, 29, kButtonColour));
    // The command bar with its pages' tabs and the icons the tests press (practice, castration), faced.
    e2e::AddFacedCommandBarPictures(menu, {"btn031", "btn166"}, kCommandBar);
    // The bag's system button and tabs by their words (its close button shares the windows' "cls002").
    AddBagPictures(menu);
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
  // Presses the command's icon on the command bar's martial page (武功) by its word and its hint, as a player
  // does.
  void PressMartialCommand(const std::u32string& face, std::string_view hint) {
    ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"武功", face, hint));
  }
  // The server hands the book to the bag; the player finds its icon on the bag's third tab and uses it with a
  // right click.
  void UseItem(const TGrowthBook& book) {
    ASSERT_NO_FATAL_FAILURE(GiveItems({{book.code, 1, 100}}));
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(book.colour, x, y));
    Click(x, y, plat::MouseButton::Right);
    ASSERT_NO_FATAL_FAILURE(GrowthParkPointer());
  }
  // Rests the pointer on a plain spot (near the screen's top-left corner), off every window, row and button.
  void GrowthParkPointer() {
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 20, 20, parkX_, parkY_)) << "a plain spot";
    MoveTo(parkX_, parkY_);
  }
  int parkX_ = 0, parkY_ = 0;
  // The server's learned-arts list (kind 170): one art with its level and experience.
  void LearnArt(uint16_t art, uint16_t level, int32_t experience) {
    server_->Push(170, plat::ByteWriter().U16(art).U16(level).U32(static_cast<uint32_t>(experience)).Take());
  }
  // Logs in; the role's enter state comes with the energy gauge.
  bool EnterTown() {
    if (!EnterGame("hero1")) return false;
    return RunUntil([&] { return FramePixel(13, 505) == kGrowthGaugeColour; });
  }
  bool DrillShown() const { return FramePixel(230 + 3, 85 + 3) == kGrowthDrillColour; }
  bool PracticeShown() const { return FramePixel(150 + 540, 60 + 390) == kGrowthPracticeColour; }
  bool GodShown() const { return FramePixel(250 + 3, 60 + 3) == kGrowthGodColour; }
  // Whether the practice row from (x, y) shows a name on red (120 x 15 from its left).
  bool GrowthRowMarked(int x, int y) const {
    int red = 0;
    for (int dy = 0; dy < 15; ++dy)
      for (int dx = 0; dx < 120; ++dx) red += FramePixel(x + dx, y + dy) == kFrameRed;
    return red > 200;
  }
  // A row's name written by the client or a button's word on its picture, the pointer first off them.
  void GrowthClickWords(const std::string& words) {
    ASSERT_NO_FATAL_FAILURE(GrowthParkPointer());
    PlayClickWords(words, parkX_, parkY_);
  }
  bool traditional_ = false;
};

// The same windows with the traditional edition set in the program folder's settings.
class GrowthTraditionalGameTest : public GrowthWindowsGameTest {
 protected:
  void SetUp() override {
    traditional_ = true;
    GrowthWindowsGameTest::SetUp();
  }
  // The edition is a process-wide setting that a later client keeps when its folder has no setting file: it is
  // put back for the cases after this one (clean-up only; the case reads it off nothing).
  void TearDown() override {
    ChineseType = 0;
    GrowthWindowsGameTest::TearDown();
  }
};

TEST_F(GrowthWindowsGameTest, ArtPointWindowSendsTheDistribution) {
  ASSERT_TRUE(EnterTown());
  LearnArt(1040, 30, 100);
  ASSERT_NO_FATAL_FAILURE(UseItem(kGrowthBooks[0]));
  ASSERT_TRUE(RunUntil([&] { return DrillShown(); }, 20));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x10", 2)); })) << "the limit table is asked for";
  plat::ByteWriter limits;
  limits.U16(1040).U16(40).U32(0);
  server_->Push(50, std::string(1, '\x17') + limits.Take());  // the activity message's limit table (sub-code 23)
  Ticks(10);

  ASSERT_NO_FATAL_FAILURE(GrowthClickWords("罗汉拳"));  // the art's row
  ASSERT_TRUE(WaitForTextInput(kPlainTextInput, 20)) << "the number dialog asks";
  EXPECT_FALSE(DrillShown());
  ASSERT_TRUE(TypeIntoTextInput(kPlainTextInput, "10000"));
  ASSERT_TRUE(RunUntil([&] { return DrillShown(); }));
  ASSERT_NO_FATAL_FAILURE(GrowthParkPointer());
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::At(Frame(), "剩余点数:0", 230 + 245, 85 + 30, 0x07E0); }, 20))
      << "the whole budget is given";
  // Confirm: the whole budget is given, so it sends at once.
  ASSERT_NO_FATAL_FAILURE(GrowthClickWords("确定"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x0E\x10\x04\x10\x27", 6)); }));
  EXPECT_TRUE(RunUntil([&] { return !DrillShown(); }, 20));

  // The close button stands outside the window's rectangle and still takes the click.
  ASSERT_NO_FATAL_FAILURE(UseItem(kGrowthBooks[1]));
  ASSERT_TRUE(RunUntil([&] { return DrillShown(); }, 20));
  int closeX = 0, closeY = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), closeX, closeY)) << "the close box, by its cross";
  Click(closeX, closeY);
  EXPECT_TRUE(RunUntil([&] { return !DrillShown(); }, 20));
}

TEST_F(GrowthWindowsGameTest, AutoPracticeWindowFromThePracticeCommand) {
  ASSERT_TRUE(EnterTown());
  // The reborn mark of the own character (188/96) and the one art of the auto-practice list.
  server_->Push(188, std::string(1, '\x60') + plat::ByteWriter().U32(kGrowthOwnId).Take());
  LearnArt(5509, 360, 0);
  ASSERT_TRUE(EchoBack());
  ASSERT_NO_FATAL_FAILURE(PressMartialCommand(U"练习", "练习武功"));  // the practice icon
  ASSERT_TRUE(RunUntil([&] { return PracticeShown(); }, 20));
  // The art's row (the only art, 5509 in the request below), then confirm.
  ASSERT_NO_FATAL_FAILURE(GrowthClickWords("易筋经"));
  ASSERT_NO_FATAL_FAILURE(GrowthClickWords("确定"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x5B\x85\x15\x00\x00\x00\x00", 8)); }));
  EXPECT_TRUE(RunUntil([&] { return !PracticeShown(); }, 20));
  // The ordinary practice window (290, 85) follows and marks the remembered art: its row's name on red.
  EXPECT_TRUE(RunUntil([&] { return GrowthRowMarked(290 + 10, 85 + 80); }, 20)) << "the art is remembered";
}

TEST_F(GrowthWindowsGameTest, GuardianGodPossession) {
  ASSERT_TRUE(EnterTown());
  // The events message's two guardian-god entries (169/186): the first of kind 2 with 80 piety.
  std::string gods(48, '\0');
  gods[0] = 2;
  gods[9] = 80;
  server_->Push(169, std::string(1, '\xBA') + gods);
  ASSERT_NO_FATAL_FAILURE(UseItem(kGrowthBooks[2]));
  ASSERT_TRUE(RunUntil([&] { return GodShown(); }, 20));
  ASSERT_NO_FATAL_FAILURE(GrowthClickWords("附身"));  // possession: the god chosen (1) is in the request
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x91\x01", 3)); }));
  EXPECT_TRUE(RunUntil([&] { return !GodShown(); }, 20));
}

// The traditional edition plays the sequence first (its length is the picture-sequence unit test's).
TEST_F(GrowthTraditionalGameTest, CastrationCommandPlaysThePictureSequence) {
  ASSERT_TRUE(EnterTown());
  ASSERT_NO_FATAL_FAILURE(PressMartialCommand(U"自宫", "自宫"));  // the self-castration icon
  Ticks(2);
  EXPECT_EQ(FramePixel(280 + 120, 137 + 90) & 0xF800, kFrameRed) << "frame 1 inside the pop-up";
  EXPECT_TRUE(RunUntil([&] { return (FramePixel(280 + 120, 137 + 90) & 0x001F) == 0x001F; }))
      << "frame 2 after its interval";
}

}  // namespace
