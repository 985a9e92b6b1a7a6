// The lantern riddles over real TCP on the headless display (accounts "lucky..."): the server puts the own
// character on a generated map 2808 and hangs the lanterns with their riddles; a click on the first lantern
// asks the server, whose riddle opens the quiz window, and the answer chosen there reaches the server with
// the lantern's number.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_large_text_probe.h"
#include "e2e_fixture.h"
#include "e2e_notice_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_table_hand.h"
#include "features/lottery/qe_lanterns.h"
#include "features/lottery/qe_quizbank.h"
#include "map/Dorn_EventPackWriter.h"
#include "platform/files.h"
#include "sampledata_trade.h"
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

// The demo's "lucky1" on the sample data, played as its row in ACCOUNTS.md tells: the lanterns hang on entry; a click
// on one asks the server, whose riddle opens the quiz window; a wrong answer, picked by its text, is told wrong
// and leaves the lantern open, so that a second click asks the riddle again; the right answer (the sum the
// riddle asks) brings the lantern back solved by the own character with the prize's notice, and resting the
// mouse on it shows its answer and prize.
class E2eLuckySampleTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  static constexpr uint16_t kLanternBody = 0xF81F;  // the sample lanterns 1..11 ("glt002")
  // The middle column and the top (under its cord) of the lowest lantern in the world part of the screen from
  // column `fromX` on (the lanterns hang higher to the right, so it is the leftmost there, wholly in view); false
  // when none shows.
  bool FindLanternBody(int& x, int& y, int fromX = 0) const {
    for (int by = 420; by >= 100; by -= 4)
      for (int bx = fromX; bx < 740; bx += 4)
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
  // Clicks the lantern and answers its riddle with the answer that reads `answer` (found by its text in the
  // window's answer rows, under the question), then OK; hands back the lantern's number.
  void AskAndAnswer(int x, int y, const std::function<std::string(int)>& answer, int& lantern) {
    const size_t asked = Seen(0x94).size();
    Click(x, y + 40);
    ASSERT_TRUE(RunUntil([&] { return Seen(0x94).size() > asked; })) << "the lantern asks the server";
    const std::string ask = Seen(0x94).back();
    ASSERT_EQ(ask.size(), 3u);
    ASSERT_EQ(ask.substr(0, 2), std::string("\x94\x0F", 2));
    lantern = static_cast<uint8_t>(ask[2]);
    e2e::PictureCaption::Box ok;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "确定", ok); })) << "the riddle window";
    const std::string text = answer(lantern);
    // The window writes the riddle and its answers in the medium font; the answers stand in rows under it.
    int ax = 0, ay = 0, qx = 0, qy = 0;
    ASSERT_TRUE(e2e::ScreenText::FindMediumAnyColour(Frame(), "第" + std::to_string(lantern) + "题", qx, qy)) << "the riddle";
    ASSERT_TRUE(e2e::ScreenText::FindMediumAnyColour(Frame(), text, ax, ay) && ay > qy + 30) << "the answer " << text;
    Wait(15);
    Click(ax + 4, ay + 8);
    Wait(15);
    Click(ok.CentreX(), ok.CentreY());
    ASSERT_TRUE(RunUntil([&] { return Seen(0x94).size() > asked + 1; })) << "the answer goes out";
    ASSERT_TRUE(RunUntil([&] { return !e2e::PictureCaption::Find(Frame(), "确定", ok); })) << "the window goes";
  }
  // The riddle of lantern n asks a + b.
  static int Sum(int n) { return 3 * n + 2 + 14 + n % 9; }
};

TEST_F(E2eLuckySampleTest, AWrongAnswerIsToldWrongAndTheRightOneSolvesTheLantern) {
  ASSERT_TRUE(EnterGame("lucky1"));
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return FindLanternBody(x, y); })) << "the lanterns of map 2808";
  // A wrong answer: two below the sum.
  int lantern = 0;
  e2e::StripNoticeWatch wrong("你猜错了！");
  ASSERT_NO_FATAL_FAILURE(AskAndAnswer(x, y, [](int n) { return std::to_string(Sum(n) - 2); }, lantern));
  EXPECT_TRUE(RunUntil([&] { return wrong.Seen(Frame()); }, 500)) << "told wrong";
  MoveTo(x, y + 90);  // the riddle under the resting mouse, with no one who answered it
  int tx = 0, ty = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "第" + std::to_string(lantern) + "题", tx, ty); }, 50))
      << "the riddle still open";
  EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), "答对者：", tx, ty)) << "no one answered it";
  // The same lantern again, with the right answer.
  int again = 0;
  e2e::StripNoticeWatch prize("获得奖品：金创药");
  ASSERT_NO_FATAL_FAILURE(AskAndAnswer(x, y, [](int n) { return std::to_string(Sum(n)); }, again));
  EXPECT_EQ(again, lantern) << "the open lantern asks again";
  EXPECT_TRUE(RunUntil([&] { return prize.Seen(Frame()); }, 1000));
  // The solved lantern's texts under the resting mouse: the riddle's answer, who answered (the own character,
  // by the name the player list holds for him) and the prize.
  MoveTo(x, y + 90);
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), std::to_string(Sum(lantern)), 0xFFFF, tx, ty); }, 50))
      << "the answer " << Sum(lantern);
  EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "奖品：金创药", 0xFFFF, tx, ty)) << "the prize";
  EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "答对者：Hero", 0xFFFF, tx, ty)) << "who answered: the own character";
  // A click on the solved lantern asks nothing more.
  const size_t asked = Seen(0x94).size();
  Click(x, y + 40);
  Wait(20);
  EXPECT_EQ(Seen(0x94).size(), asked);
}

// lucky1 on entry: an open lantern glows, the ground round its body lit brighter than the same ground beyond the
// glow's reach.
TEST_F(E2eLuckySampleTest, AnOpenLanternGlowsOverTheGroundRoundIt) {
  ASSERT_TRUE(EnterGame("lucky1"));
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return FindLanternBody(x, y); })) << "the lanterns of map 2808";
  // The mean green of the ground in a 7 x 7 box (the field is green, with darker dots here and there).
  const auto green = [&](int cx, int cy) {
    int sum = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) sum += (FramePixel(cx + dx, cy + dy) >> 5) & 63;
    return sum / 49.0;
  };
  // Beside the body, level with its upper half (the cord's end is 90 pixels above the body's middle), and the
  // same row well to the left, beyond the light.
  const int row = y + 40;
  ASSERT_NE(FramePixel(x + 40, row), kLanternBody);
  const double lit = green(x + 40, row), dark = green(x - 110, row);
  EXPECT_GT(lit, dark * 1.2) << "the ground beside the lantern lit (" << lit << " against " << dark << ")";
  // The light stays while the lantern is open: a moment later it is still there (in its other frame).
  Wait(13);
  EXPECT_GT(green(x + 40, row), green(x - 110, row) * 1.2) << "the glow in its other frame";
}

// lucky1 played by a person's hand (e2e_person_hand.h: a hand's speed, 0.2 to 0.4 s to act on what shows, a few
// pixels of aim error), each outcome read while it stands: the first lantern's riddle answered wrong is told
// "你猜错了！" and the lantern stays open; the right answer wins its prize. The next lantern's riddle left
// unanswered runs out of time, "时间到！请多加练习...", the server is told the player gave up, and the lantern
// stays open for another try, which the right answer wins.
class E2eLuckyHandTest : public e2e::PersonHandTest<E2eLuckySampleTest> {
 protected:
  // The prize notice and the solved lantern's texts under the resting hand.
  void ExpectWon(int x, int y, int lantern, e2e::StripNoticeWatch& prize) {
    EXPECT_TRUE(RunUntil([&] { return prize.Seen(Frame()); }, 1000)) << "the prize of lantern " << lantern;
    MoveTo(x, y + 90);
    Hand().React();
    int tx = 0, ty = 0;
    EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "答对者：Hero", 0xFFFF, tx, ty); }, 50))
        << "lantern " << lantern << " solved by the own character";
    EXPECT_TRUE(e2e::ScreenText::Find(Frame(), std::to_string(Sum(lantern)), 0xFFFF, tx, ty)) << "its answer";
    EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "奖品：金创药", 0xFFFF, tx, ty)) << "its prize";
  }
};

TEST_F(E2eLuckyHandTest, APersonGuessesWrongThenRightAndLetsTheNextRiddleRunOutBeforeSolvingIt) {
  ASSERT_TRUE(EnterGame("lucky1"));
  UsePersonHand(7);
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return FindLanternBody(x, y); })) << "the lanterns of map 2808";
  Hand().React();
  // The first lantern: wrong, then right.
  int lantern = 0;
  e2e::StripNoticeWatch wrong("你猜错了！");
  ASSERT_NO_FATAL_FAILURE(AskAndAnswer(x, y, [](int n) { return std::to_string(Sum(n) - 2); }, lantern));
  ASSERT_TRUE(RunUntil([&] { return wrong.Seen(Frame()); }, 500)) << "told wrong";
  Hand().React();
  EXPECT_TRUE(wrong.Seen(Frame())) << "the notice while it stands";
  int again = 0;
  e2e::StripNoticeWatch prize("获得奖品：金创药");
  ASSERT_NO_FATAL_FAILURE(AskAndAnswer(x, y, [](int n) { return std::to_string(Sum(n)); }, again));
  EXPECT_EQ(again, lantern) << "the open lantern asks again";
  ASSERT_NO_FATAL_FAILURE(ExpectWon(x, y, lantern, prize));

  // The next lantern, right of the first: its riddle left to run out.
  int nx = 0, ny = 0;
  ASSERT_TRUE(FindLanternBody(nx, ny, x + 60)) << "the next lantern";
  const size_t asked = Seen(0x94).size();
  Click(nx, ny + 40);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x94).size() > asked; })) << "the next lantern asks the server";
  const int next = static_cast<uint8_t>(Seen(0x94).back()[2]);
  EXPECT_NE(next, lantern);
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "确定", ok); })) << "its riddle";
  MoveTo(10, 590);
  e2e::StripNoticeWatch timeUp("时间到！请多加练习...");
  ASSERT_TRUE(RunUntil([&] { return timeUp.Seen(Frame()); }, 700)) << "the riddle's time runs out";
  EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "确定", ok)) << "the riddle window stays";
  EXPECT_TRUE(ServerSaw(std::string("\x94\x10", 2) + static_cast<char>(next) + '\0')) << "the give-up told";
  Hand().React();
  EXPECT_TRUE(timeUp.Seen(Frame())) << "the notice while it stands";
  // Another try at it wins.
  int last = 0;
  e2e::StripNoticeWatch prize2("获得奖品：金创药");
  ASSERT_NO_FATAL_FAILURE(AskAndAnswer(nx, ny, [](int n) { return std::to_string(Sum(n)); }, last));
  EXPECT_EQ(last, next) << "the lantern that ran out asks again";
  ASSERT_NO_FATAL_FAILURE(ExpectWon(nx, ny, next, prize2));
}

// The demo's "luckybox1": the treasure-box ring opens on entry with its eighteen prizes in the cells; the open
// button, found by its caption, asks the server, whose prize runs the light around the ring (its bright frame
// seen on cell after cell) until it stops on the prize's cell and the prize line shows; the collect button
// closes the ring and the box ranking shows.
class E2eLuckyBoxTest : public E2eLuckySampleTest {
 protected:
  static constexpr uint16_t kLightRed = 0xF800, kLightWhite = 0xFFFF;
  // The top-left of the light's frame: a long red run (its inner band) under a white one (its outer band);
  // false when it shows nowhere.
  bool LightAt(int& x, int& y) const {
    for (int py = 1; py < 600; ++py)
      for (int px = 0; px + 100 < 800; ++px) {
        if (FramePixel(px, py) != kLightRed || FramePixel(px, py - 1) != kLightWhite) continue;
        int run = 0;
        while (px + run < 800 && FramePixel(px + run, py) == kLightRed && FramePixel(px + run, py - 1) == kLightWhite) ++run;
        if (run >= 90) {
          x = px, y = py;
          return true;
        }
        px += run;
      }
    return false;
  }
};

TEST_F(E2eLuckyBoxTest, TheBoxRingsOpenButtonRunsTheLightToThePrize) {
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
  int lx = 0, ly = 0;
  ASSERT_TRUE(LightAt(lx, ly)) << "the light on one cell before the start";
  const int firstX = lx, firstY = ly;
  Wait(25);
  ASSERT_TRUE(LightAt(lx, ly));
  EXPECT_TRUE(lx == firstX && ly == firstY) << "the light stands still before the start";
  EXPECT_FALSE(AnyPixel(270, 135, 260, 35, 0xF800)) << "no prize line yet";
  Click(open.CentreX(), open.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\xA3", 2)); }));
  MoveTo(360, 250);
  // The light runs: over the first second it is seen on many cells.
  std::set<std::pair<int, int>> lit;
  for (int i = 0; i < 25; ++i) {
    Ticks(2);
    if (LightAt(lx, ly)) lit.insert({lx, ly});
  }
  EXPECT_GE(lit.size(), 5u) << "the light runs around the ring";
  // It runs 3.4 s at least and stops on the prize, whose line shows in red above the middle cell, and whose cell
  // it stays on.
  ASSERT_TRUE(RunUntil([&] { return e2e::LargeScreenText::Find(Frame(), "银两袋", kLightRed, lx, ly); }, 5000)) << "the prize line";
  ASSERT_TRUE(LightAt(lx, ly)) << "the light at its stop";
  const int stopX = lx, stopY = ly;
  // The cell inside the light's frame, on its own, names the prize.
  plat::Surface cell(120, 120);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) cell.SetPixel(x, y, FramePixel(stopX - 3 + x, stopY - 3 + y));
  e2e::PictureCaption::Box prize;
  EXPECT_TRUE(e2e::PictureCaption::FindNear(cell, "银两袋", 0xFFFF, 2, prize)) << "the light stops on the prize's cell";
  Wait(25);
  ASSERT_TRUE(LightAt(lx, ly));
  EXPECT_TRUE(lx == stopX && ly == stopY) << "and stays there";
  // The collect button closes the ring, and the server's box ranking shows in its place.
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("领取"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x9C", 2)); }));
  int x = 0, y = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "Player1", 0xFFFF, x, y); }, 100)) << "the ranking's first row";
  // The ranking shows fourteen places at a time, each on the list's dark panel, the last one too (not half on
  // the window's body below the panel). The pointer rests off the window: no row shows its hover band.
  MoveTo(10, 300);
  Ticks(3);
  int lx14 = 0, ly14 = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "14.", 0xFFFF, lx14, ly14)) << "the fourteenth place";
  int offPanel = 0;
  for (int py = ly14; py < ly14 + 16; ++py)
    for (int px = lx14 - 24; px < lx14 - 2; ++px) offPanel += FramePixel(px, py) != sampledata::kInnerPanelColour ? 1 : 0;
  EXPECT_EQ(offPanel, 0) << "the fourteenth place's row lies on the list's panel";
}

}  // namespace
