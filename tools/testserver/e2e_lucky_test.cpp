// The lantern riddles over real TCP on the headless display (accounts "lucky..."): the server puts the own
// character on a generated map 2808 and hangs the lanterns with their riddles; a click on the first lantern
// asks the server, whose riddle opens the quiz window, and the answer chosen there reaches the server with
// the lantern's number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_notice_look.h"
#include "e2e_sample_fixture.h"
#include "features/lottery/qe_lanterns.h"
#include "features/lottery/qe_quizbank.h"
#include "map/Dorn_EventPackWriter.h"
#include "platform/files.h"
#include "testsupport/npc_sample_maps.h"

namespace {

constexpr uint16_t kLanternColour = 0xA145, kQuizColour = 0x3A4D, kOkColour = 0x07E0, kRingColour = 0x2A69,
                   kLuckyAnswerBox = 0x6B4D, kLuckyOpenColour = 0x2945;

class E2eLuckyTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    for (const char* name : {"glt001", "glt002"}) menu.Add(name, e2e::SolidPicture(95, 204 * 5, kLanternColour));
    menu.Add("ash006", e2e::SolidPicture(500, 400, kQuizColour));
    menu.Add("ash009", e2e::SolidPicture(20, 20, kLuckyAnswerBox));  // an answer's tick box
    menu.Add("Buy002", e2e::FacedPicture("Buy002", 56, 30, kOkColour));
    menu.Add("Buy003", e2e::SolidPicture(56, 30, 0x4208));
    menu.Add("m10_001", e2e::SolidPicture(720, 600, kRingColour));
    for (const char* name : {"m10_003", "m10_009"})  // the ring's open button (both editions)
      menu.Add(name, e2e::FacedPicture(name, 216, 34, kLuckyOpenColour));
    WriteArchive("pic/menu.mrg", menu);
    const std::filesystem::path share = dir_.Path() / "game" / "share";
    std::filesystem::create_directories(share / "map");
    const std::string map = std::to_string(TVor_GuessLightHandler::kMap);
    TMapEventFileSpec events;
    events.MapId = TVor_GuessLightHandler::kMap;
    plat::WriteFileAtomic(share / "map" / (map + ".evt"), WriteMapEventFile(events));
    plat::WriteFileAtomic(share / "map" / (map + ".map"), testkit::SampleMap1000Ground());
    std::vector<TQuizRecord> riddles;
    for (int i = 1; i <= 20; ++i) riddles.push_back({"riddle " + std::to_string(i), {"a", "b", "c", "d"}});
    std::filesystem::create_directories(prog / "dat");
    plat::WriteFileAtomic(prog / "dat" / "lightQAs.dat", WriteQuizBank(riddles, QuizBankKey(2)));
    StartClient(prog);
  }
  // A point of the screen showing a lantern, searched on a coarse grid; false when none shows.
  bool FindLantern(int& x, int& y) const {
    for (y = 100; y < 450; y += 10)
      for (x = 10; x < 700; x += 10)
        if (FramePixel(x, y) == kLanternColour) return true;
    return false;
  }
  // The top-left corners of the answers' tick boxes in reading order, by their picture.
  std::vector<std::pair<int, int>> LuckyAnswerBoxes() const {
    std::vector<std::pair<int, int>> found;
    for (int py = 1; py < 600; ++py)
      for (int px = 1; px < 800; ++px)
        if (FramePixel(px, py) == kLuckyAnswerBox && FramePixel(px - 1, py) != kLuckyAnswerBox &&
            FramePixel(px, py - 1) != kLuckyAnswerBox)
          found.emplace_back(px, py);
    return found;
  }
};

TEST_F(E2eLuckyTest, ALanternClickAsksItsRiddleAndTheAnswerReachesTheServer) {
  ASSERT_TRUE(EnterGame("lucky2"));
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return FindLantern(x, y); })) << "the lanterns of map 2808";
  Click(x + 5, y + 20);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x94).empty(); }));
  const std::string ask = Seen(0x94).back();
  ASSERT_EQ(ask.size(), 3u);
  EXPECT_EQ(ask.substr(0, 2), std::string("\x94\x0F", 2));
  const char lantern = ask[2];
  // The riddle window: its OK button by its caption, the answers by their tick boxes.
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "确定", ok); })) << "the riddle window";
  const auto boxes = LuckyAnswerBoxes();
  ASSERT_EQ(boxes.size(), 4u) << "the four answers' tick boxes";
  Click(boxes[1].first + 10, boxes[1].second + 10);  // the second answer
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string{static_cast<char>(0x94), 0x10, lantern, 2}); }));
  EXPECT_TRUE(RunUntil([&] { return !e2e::PictureCaption::Find(Frame(), "确定", ok); })) << "the window goes";
}

// The treasure-box ring the server opens on entry ("luckybox..."): its open button asks the server, whose
// prize starts the light.
TEST_F(E2eLuckyTest, TheBoxRingOpensAndItsOpenButtonAsksTheServer) {
  ASSERT_TRUE(EnterGame("luckybox2"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(200, 250) == kRingColour; })) << "the box ring at (0, 0)";
  e2e::PictureCaption::Box open;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "开启", open); })) << "the ring's open button";
  Click(open.CentreX(), open.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\xA3", 2)); }));
}

// The demo's "lucky1" on the sample data, played as its README row tells: the lanterns hang on entry; a click
// on one asks the server, whose riddle opens the quiz window; an answer ticked and confirmed goes out, the
// lantern comes back solved by the own character with the prize's notice, and resting the mouse on it shows
// its answer and prize.
class E2eLuckySampleTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  static constexpr uint16_t kLanternBody = 0xF81F;  // the sample lanterns 1..11 ("glt002")
  // The middle column and the top (under its cord) of the lowest lantern in the world part of the screen (the
  // lanterns hang higher to the right, so it is the leftmost, wholly in view); false when none shows.
  bool FindLanternBody(int& x, int& y) const {
    for (int by = 420; by >= 100; by -= 4)
      for (int bx = 0; bx < 740; bx += 4)
        if (FramePixel(bx, by) == kLanternBody && FramePixel(bx, by - 30) == kLanternBody) {
          int right = bx;
          while (right + 1 < 800 && FramePixel(right + 1, by) == kLanternBody) ++right;
          x = (bx + right) / 2;
          for (y = by; y > 0 && FramePixel(x, y - 1) != 0x8410;) --y;  // up to the cord's end
          ++y;
          return true;
        }
    return false;
  }
};

TEST_F(E2eLuckySampleTest, ALanternIsSolvedThroughItsRiddleAndShowsItsAnswerAndPrizeOnHover) {
  ASSERT_TRUE(EnterGame("lucky1"));
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return FindLanternBody(x, y); })) << "the lanterns of map 2808";
  Click(x, y + 40);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x94).empty(); }));
  const std::string ask = Seen(0x94).back();
  ASSERT_EQ(ask.size(), 3u);
  ASSERT_EQ(ask.substr(0, 2), std::string("\x94\x0F", 2));
  const int lantern = static_cast<uint8_t>(ask[2]);
  // The riddle window: its OK button by its caption, the answers' tick boxes by their picture.
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "确定", ok); })) << "the riddle window";
  int bx = -1, by = -1;
  for (int py = ok.y - 250; py < ok.y && bx < 0; ++py)
    for (int px = 0; px < 800 && bx < 0; ++px)
      if (py >= 0 && FramePixel(px, py) == 0x8410 && FramePixel(px + 6, py + 6) == 0x8410) bx = px, by = py;
  ASSERT_GE(bx, 0) << "an answer's tick box";
  Click(bx + 4, by + 4);
  MoveTo(ok.CentreX(), ok.y - 30);  // the pointer off the box
  ASSERT_TRUE(RunUntil([&] { return FramePixel(bx + 8, by + 8) == 0xFD20; }, 50)) << "the box is ticked";
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string{static_cast<char>(0x94), 0x10, static_cast<char>(lantern), 1}); }));
  // The prize's notice, then the solved lantern's texts under the resting mouse: the riddle's answer (the sum,
  // the bank's first answer), who answered (the own character, by the name the player list holds for him) and
  // the prize.
  e2e::StripNoticeWatch prize("获得奖品：金创药");
  EXPECT_TRUE(RunUntil([&] { return prize.Seen(Frame()); }, 1000));
  const int a = 3 * lantern + 2, b = 14 + lantern % 9;
  MoveTo(x, y + 90);  // low on the body, under the texts
  int tx = 0, ty = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), std::to_string(a + b), 0xFFFF, tx, ty); }, 50))
      << "the answer " << a + b;
  EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "奖品：金创药", 0xFFFF, tx, ty)) << "the prize";
  EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "答对者：Hero", 0xFFFF, tx, ty)) << "who answered: the own character";
  // A click on the solved lantern asks nothing more.
  const size_t asked = Seen(0x94).size();
  Click(x, y + 40);
  Wait(20);
  EXPECT_EQ(Seen(0x94).size(), asked);
}

// The demo's "luckybox1": the treasure-box ring opens on entry with its eighteen prizes in the cells; the open
// button, found by its caption, asks the server, whose prize runs the light until it stops and the prize line
// shows; the collect button closes the ring and the box ranking shows.
TEST_F(E2eLuckySampleTest, TheBoxRingsOpenButtonBringsThePrizeTheLightRunsTo) {
  ASSERT_TRUE(EnterGame("luckybox1"));
  MoveTo(360, 250);  // the pointer inside the ring, on no prize (a prize under it shows its item card)
  e2e::PictureCaption::Box open;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "开启", open); })) << "the ring's open button";
  // Every one of the eighteen prizes shows on its cell, by the name its picture writes.
  for (const std::string name : {"金疮药", "大还丹", "银两袋", "金条", "铁剑", "钢刀", "皮甲", "铁盔", "玉佩", "戒指", "项链",
                                 "灵芝", "人参", "宝石", "秘籍", "坐骑", "银钥匙", "金钥匙"}) {
    e2e::PictureCaption::Box cell;
    EXPECT_TRUE(e2e::PictureCaption::FindNear(Frame(), name, 0xFFFF, name.size() > 4 ? 2 : 3, cell)) << name;  // three characters: half-size
  }
  EXPECT_FALSE(AnyPixel(270, 135, 260, 35, 0xF800)) << "no prize line yet";
  Click(open.CentreX(), open.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\xA3", 2)); }));
  MoveTo(360, 250);
  // The light runs for 3.4 s at least and stops on the prize, whose line shows in red above the middle cell.
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(270, 135, 260, 35, 0xF800); }, 5000)) << "the prize line";
  // The collect button closes the ring, and the server's box ranking shows in its place.
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("领取"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x9C", 2)); }));
  int x = 0, y = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "Player1", 0xFFFF, x, y); }, 100)) << "the ranking's first row";
}

}  // namespace
