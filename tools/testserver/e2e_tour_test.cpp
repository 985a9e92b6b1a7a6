// The acceptance tour: the client built by the game's wiring runs headless on fresh sample data against the
// loopback test server over real TCP, and a player walks through the game with the mouse and the keyboard
// only. Every step is judged by what the screen shows or by what the server received: the town, the bag with
// its icons, an armour put on, a ground item picked up, an NPC's talk, the world map, the settings, chat in
// two channels, the inn and back out, leaving to the login window. The client's texts (the chat channels'
// names) are drawn in the probe's font, so that they are read off the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "platform/surface.h"
#include "platform/system.h"
#include "sampledata.h"
#include "sampledata_newrole.h"

namespace {

constexpr int kTourFirstButtonX = 761, kTourFirstButtonY = 8;  // a pixel of the first system button

class E2eTourTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override {
    // The player's terminal speaks UTF-8 (no Chinese locale): typed Chinese reaches the game as GBK.
    if (const char* lang = std::getenv("LANG")) oldLang_ = lang;
    setenv("LANG", "C.UTF-8", 1);
    StartOnSampleData(&e2e::ScreenText::Font());
  }
  void TearDown() override {
    e2e::SampleGameTest::TearDown();
    if (oldLang_.empty()) unsetenv("LANG");
    else setenv("LANG", oldLang_.c_str(), 1);
  }
  // A button by the word on it (the system buttons, the system menu's, a window's cancel).
  void TourPress(const std::string& word) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), word, box); }, 50)) << word;
    Click(box.CentreX(), box.CentreY());
  }
  // QE_TOUR_SHOTS=<folder> keeps a frame of each step for a look.
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("QE_TOUR_SHOTS"))
      client_.display.SaveLastFramePng(std::filesystem::path(dir) / (name + ".png"));
  }
  static uint16_t FirstButtonColour() { return plat::Rgb565(90, 70, 50); }
  bool HudShown() const { return FramePixel(kTourFirstButtonX, kTourFirstButtonY) == FirstButtonColour(); }
  // Text typed on a UTF-8 keyboard: the platform hands the game the GBK bytes of what was typed.
  void TypeUtf8(const std::string& utf8) { Type(plat::Utf8ToGbk(utf8)); }
  bool ServerSawBytes(uint8_t kind, const std::string& bytes) const {
    for (const std::string& m : Seen(kind))
      if (m.find(bytes) != std::string::npos) return true;
    return false;
  }
  bool ServerSawAnyWith(const std::string& bytes) const {
    for (const std::string& m : server_->Seen())
      if (m.find(bytes) != std::string::npos) return true;
    return false;
  }

  // Whether the frame shows one colour all over the rectangle [x0, x1) x [y0, y1).
  bool OneColour(int x0, int y0, int x1, int y1) const {
    const uint16_t c = FramePixel(x0, y0);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (FramePixel(x, y) != c) return false;
    return c != 0;
  }
  static void Channels(uint16_t p, int& r, int& g, int& b) {
    r = (p >> 11) << 3;
    g = ((p >> 5) & 63) << 2;
    b = (p & 31) << 3;
  }
  // The town's grass and the inn's wooden floor, in whatever light the hour gives them.
  static bool Grass(uint16_t p) {
    int r, g, b;
    Channels(p, r, g, b);
    return g > r + 30 && g > b + 30;
  }
  static bool InnFloor(uint16_t p) {
    int r, g, b;
    Channels(p, r, g, b);
    return r > g + 15 && g > b + 15;
  }
  // The share of points of the map's part of the screen (above the HUD, left of the system buttons) whose
  // colour passes the test.
  double Share(bool (*test)(uint16_t)) const {
    int hit = 0, all = 0;
    for (int y = 170; y < 420; y += 10)
      for (int x = 180; x < 740; x += 10, ++all) hit += test(FramePixel(x, y));
    return static_cast<double>(hit) / all;
  }
  // The middle of the inn's door where the frame shows it in the room's top wall, above the view's top rows:
  // the first row of sixty pixels of its dark brown (in the room's dim light), no black.
  static bool DoorColour(uint16_t p) {
    int r, g, b;
    Channels(p, r, g, b);
    return r >= 8 && r < 28 && g < 22 && b < 10 && r > b;
  }
  bool FindDoor(int& x, int& y) const {
    for (int py = 0; py < 40; ++py)
      for (int px = 0; px < 740; ++px) {
        int right = px;
        while (right < 740 && DoorColour(FramePixel(right, py))) ++right;
        if (right - px >= 60) {
          x = (px + right) / 2;
          y = py + 4;
          return true;
        }
        px = right;
      }
    return false;
  }
  // Whether the server received an own walk request (kind 6: own x, own y, the next way point) whose own
  // point or way point passes the test.
  bool WalkSeen(bool (*at)(int, int)) const {
    for (const std::string& m : Seen(6)) {
      if (m.size() < 9) continue;
      auto u16 = [&](size_t i) { return static_cast<uint8_t>(m[i]) | static_cast<uint8_t>(m[i + 1]) << 8; };
      if (at(u16(1), u16(3)) || at(u16(5), u16(7))) return true;
    }
    return false;
  }
  // A one-colour square of `side` pixels of the ground item whose colour passes the test, in whatever light
  // the hour gives it: its middle, the first in reading order.
  bool TourGroundItem(bool (*colour)(uint16_t), int& x, int& y, int side = 16) const {
    for (int py = 0; py + side < 440; py += 2)
      for (int px = 0; px + side < 740; px += 2)
        if (colour(FramePixel(px, py)) && OneColour(px, py, px + side, py + side)) {
          x = px + side / 2;
          y = py + side / 2;
          return true;
        }
    return false;
  }
  // The stone of the yard's wall: grey (its channels close together), in whatever light the hour gives it.
  static bool WallGrey(uint16_t p) {
    int r, g, b;
    Channels(p, r, g, b);
    return r >= 40 && r < 210 && std::abs(r - g) < 24 && std::abs(g - b) < 24;
  }
  // The gate in the yard's wall: on the rows where the wall stands, a gap of 30 to 60 pixels between two
  // stretches of its stone (each at least three quarters grey over 40 pixels, the sparks of a firework may
  // fly over it). The middle of the gap over those rows.
  bool TourGateInWall(int& x, int& y) const {
    const auto greyShare = [&](int from, int to, int py) {
      int n = 0;
      for (int px = from; px < to; ++px) n += WallGrey(FramePixel(px, py)) ? 1 : 0;
      return 4 * n >= 3 * (to - from);
    };
    int rows = 0, sumX = 0, sumY = 0;
    for (int py = 0; py < 440; ++py)
      for (int px = 40; px + 40 < 740; ++px) {
        if (!WallGrey(FramePixel(px - 1, py)) || WallGrey(FramePixel(px, py))) continue;
        int end = px;
        while (end < 740 && !WallGrey(FramePixel(end, py))) ++end;
        if (end - px < 30 || end - px > 60 || end + 40 > 740) continue;
        if (!greyShare(px - 40, px, py) || !greyShare(end, end + 40, py)) continue;
        ++rows;
        sumX += (px + end) / 2;
        sumY += py;
        break;
      }
    if (rows < 20) return false;
    x = sumX / rows;
    y = sumY / rows;
    return true;
  }
  // The herb's leaves: green well above red and blue.
  static bool HerbGreen(uint16_t p) {
    int r, g, b;
    Channels(p, r, g, b);
    return g > 2 * r + 40 && g > 2 * b + 40;
  }
  // The chat line's channel button shows the channel's name; the chat line lies right of it.
  bool TourChannelName(const std::string& name, int& x, int& y) const {
    return e2e::ScreenText::FindAnyColourIn(Frame(), name, 0, 540, 800, 600, x, y);
  }
  std::string oldLang_;
};

TEST_F(E2eTourTest, APlayerWalksThroughTheGame) {
  // ---- log in: the town with its HUD
  LogIn("hero1");
  ASSERT_TRUE(RunUntil([&] { return HudShown(); }, 5000)) << "the town's HUD";
  Wait(100);
  Shot("01-town");
  {
    int lit = 0;
    for (int y = 100; y < 440; y += 40)
      for (int x = 200; x < 700; x += 50) lit += FramePixel(x, y) != 0;
    EXPECT_GE(lit, 80) << "the town's ground is drawn";
  }

  // ---- the bag by its system button
  const uint16_t bagBack = FramePixel(200, 300);
  ASSERT_NO_FATAL_FAILURE(TourPress("物品"));
  Wait(20);
  Shot("02-bag");
  {
    // The window's body, and the first two items' icons in their slots (150 + 81 + 40 n, 30 + 163).
    const uint16_t body = FramePixel(200, 300);
    EXPECT_NE(body, bagBack) << "the bag is drawn";
    const uint16_t first = FramePixel(150 + 81 + 18, 30 + 163 + 18), second = FramePixel(150 + 121 + 18, 30 + 163 + 18);
    EXPECT_NE(first, body) << "the first item's icon";
    EXPECT_NE(second, body) << "the second item's icon";
    EXPECT_NE(first, second) << "two different icons";
  }

  // ---- equip: a right click on the armour in the bag's second tab asks the server to put it on; its
  // answer shows the armour's icon in the body slot
  // The second list's tab, right of the first (the tabs overlap a little: its word is read where it shows).
  e2e::PictureCaption::Box tab;
  {
    e2e::PictureCaption::Box first;
    ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "物品一", first)) << "the bag's tabs";
    ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"物品二", first.x, first.y - 4, 800, first.y + 20, tab, true));
    Click(tab.CentreX(), tab.CentreY());
  }
  MoveTo(10, 10);  // the pointer off the slots: no tooltip over them
  Wait(5);
  {
    // The armour's icon in the first row of cells under the tabs (the colour shows in texts lower down too).
    const uint16_t armour = 0x07E0;
    e2e::NpcColourBox icon;
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), armour, icon, tab.x - 120, tab.y + tab.h, tab.x + 240, tab.y + tab.h + 50))
        << "the armour's icon in the bag";
    const int ax = (icon.left + icon.right) / 2, ay = (icon.top + icon.bottom) / 2;
    int ex = 0, ey = 0;
    EquipSlotCentre(3, ex, ey);
    EXPECT_NE(FramePixel(ex, ey), armour) << "the body slot is empty";
    MoveTo(ax, ay);
    Mouse(plat::InputType::MouseDown, ax, ay, plat::MouseButton::Right);
    Mouse(plat::InputType::MouseUp, ax, ay, plat::MouseButton::Right);
    ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x15); })) << "the equip request";
    EXPECT_EQ(Seen(0x15).back(), std::string("\x15\x03\xE1\x2E\x01\x00\x3C", 7)) << "body slot, armour, amount, durability";
    MoveTo(10, 10);
    EXPECT_TRUE(RunUntil([&] { return FramePixel(ex, ey) == armour; }, 500)) << "the armour in the body slot";
    Shot("025-equipped");
  }

  {
    const uint16_t body = FramePixel(300, 400);
    int cx = 0, cy = 0;
    ASSERT_TRUE(e2e::PlayCloseBox(Frame(), cx, cy)) << "the bag's close button, by its cross";
    Click(cx, cy);
    ASSERT_TRUE(RunUntil([&] { return FramePixel(300, 400) != body; }, 500)) << "the bag closes";
  }

  // ---- a ground item: its picture lies on the ground; dragged onto the own man it is asked for, and the
  // server's answer takes it off the ground
  {
    // The herb's picture is a green square of one colour (its left part lies under the timed effect); the own
    // man stands in the middle of the view, which follows him: his figure there is where it is dropped.
    int gx = 0, gy = 0;
    Shot("027-ground");
    ASSERT_TRUE(TourGroundItem(HerbGreen, gx, gy)) << "the herb's picture on the ground";
    int manX = 0, manY = 0;
    ASSERT_TRUE(e2e::PlayOwnFigure(Frame(), manX, manY)) << "the own man's figure in the view's middle";
    MoveTo(gx, gy);
    Mouse(plat::InputType::MouseDown, gx, gy);
    Ticks(2);
    MoveTo(manX, manY);
    Mouse(plat::InputType::MouseUp, manX, manY);
    Ticks(2);
    ASSERT_TRUE(RunUntil([&] { return ServerSawKind(15); })) << "the pick-up request";
    const auto le16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    EXPECT_EQ(Seen(15).back().substr(0, 10), std::string(1, '\x0F') + le16(testserver::kTownHerbX) +
                                                 le16(testserver::kTownHerbY) + std::string("\x00\x32\x75\x04\x00", 5))
        << "the herb's point, variant, code and amount";
    MoveTo(10, 10);
    EXPECT_TRUE(RunUntil([&] { return !OneColour(gx - 12, gy - 12, gx + 12, gy + 12); }, 500))
        << "the herb is gone from the ground";
    Shot("028-picked");
  }

  // ---- the world map by Ctrl+M: the own mark on the town
  const size_t asked = Seen('z').size();
  CtrlKey(plat::Key::M);
  ASSERT_TRUE(RunUntil([&] { return Seen('z').size() > asked; })) << "the world map asks for the group";
  Wait(4);
  Shot("03-worldmap");
  {
    const sampledata::TownRect town = sampledata::TownOnWorldMap();
    const uint16_t street = plat::Rgb565(170, 150, 110);
    EXPECT_EQ(FramePixel(town.left + 30, town.top + 45), street) << "the town on the world map";
    int marked = 0;
    for (int i = 0; i < 2; ++i) {
      Tick();
      for (int y = town.top; y < town.bottom; ++y)
        for (int x = town.left; x < town.right; ++x) marked += FramePixel(x, y) == 0xF800;
    }
    EXPECT_GT(marked, 0) << "the own mark blinks on the town";
  }
  Key(plat::Key::Space);  // any key closes the map
  Wait(10);

  // ---- the settings from the system menu
  ASSERT_NO_FATAL_FAILURE(TourPress("系统"));
  Wait(20);
  Shot("04-sysmenu");
  const uint16_t beforeSettings = FramePixel(300, 100);
  ASSERT_NO_FATAL_FAILURE(TourPress("特殊设定"));
  Wait(30);
  Shot("05-settings");
  const uint16_t settingsBody = FramePixel(300, 100);
  EXPECT_NE(settingsBody, beforeSettings) << "the settings window";
  EXPECT_EQ(FramePixel(560, 440), settingsBody) << "the settings window";
  ASSERT_NO_FATAL_FAILURE(TourPress("取消"));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(300, 100) != settingsBody; }, 200)) << "cancel closes the settings";

  // ---- chat in two channels, typed in Chinese: the chat line right of the channel button's name
  int nameX = 0, nameY = 0;
  ASSERT_TRUE(TourChannelName("轻声细语", nameX, nameY)) << "the nearby channel's name on the channel button";
  Click(nameX + e2e::ScreenText::Width("轻声细语") + 60, nameY + 7);
  TypeUtf8("大家好");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSawAnyWith(plat::Utf8ToGbk("大家好")); })) << "the first channel's line";
  Shot("06-chat1");
  EXPECT_TRUE(ServerSawBytes(4, plat::Utf8ToGbk("大家好"))) << "the nearby channel's message (kind 4)";
  Wait(150);  // the chat pace
  // The channel list by its button at the chat line (its up arrow, left of the channel's name): the pop-up
  // stands wholly on the screen, above the chat line (160, 412, 90 x 170); its first entry is the all channel.
  const uint16_t lineBefore = FramePixel(205, 590);
  const auto arrows = e2e::UpArrowIconsIn(Frame(), nameX - 40, nameY - 6, nameX, nameY + 20);
  ASSERT_FALSE(arrows.empty()) << "the channel list's button";
  Click(arrows.back().first, arrows.back().second);
  Wait(5);
  Shot("065-channels");
  {
    const uint16_t body = FramePixel(205, 440);
    EXPECT_EQ(FramePixel(205, 560), body) << "the pop-up's body down to its bottom";
    EXPECT_NE(FramePixel(205, 400), body) << "its top edge on the screen";
    EXPECT_EQ(FramePixel(205, 590), lineBefore) << "the chat line stays visible below it";
  }
  int allX = 0, allY = 0;
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "千里传音", 0, 0, 800, nameY - 4, allX, allY))
      << "the all channel's entry";
  Click(allX + 16, allY + 7);
  Wait(5);
  ASSERT_TRUE(TourChannelName("千里传音", nameX, nameY)) << "the all channel's name on the channel button";
  Click(nameX + e2e::ScreenText::Width("千里传音") + 60, nameY + 7);
  TypeUtf8("今天练武");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSawAnyWith(plat::Utf8ToGbk("今天练武")); })) << "the second channel's line";
  Shot("07-chat2");
  EXPECT_FALSE(ServerSawBytes(4, plat::Utf8ToGbk("今天练武"))) << "the all channel's request is not the nearby one";

  // ---- the inn and back out: a walk up to the yard's wall, a click on the gate leads into the inn; a walk
  // into the inn's door (in its top wall) leads back to the town
  ASSERT_GT(Share(Grass), 0.5) << "the town";
  Click(700, 415);  // a place on the ground: north of the wall, east of the gate (on the road above the HUD's message box)
  Wait(200);  // 4 s on the game clock
  Shot("08-atwall");
  ASSERT_GT(Share(Grass), 0.5) << "still in the town";
  // The view follows the man: the yard's wall stands below him with its gate, the gap where the road runs
  // through it, which is walked to.
  int gateX = 0, gateY = 0;
  ASSERT_TRUE(TourGateInWall(gateX, gateY)) << "the gate in the yard's wall";
  Click(gateX, gateY);
  ASSERT_TRUE(RunUntil([&] { return WalkSeen([](int x, int y) { return x / 48 == 20 && y / 48 == 12; }); }))
      << "a walk request towards the gate";
  ASSERT_TRUE(RunUntil([&] { return Share(InnFloor) > 0.5 && Share(Grass) < 0.05; })) << "the inn's floor";
  Shot("09-inn");
  {
    // The town's ground items and remains stay in the town: where the view of the inn (its origin at the
    // room's corner) would show them at their points, the inn's floor lies bare.
    auto floorShare = [&](int x0, int y0) {
      int floor = 0;
      for (int y = y0; y < y0 + 10; ++y)
        for (int x = x0; x < x0 + 10; ++x) floor += InnFloor(FramePixel(x, y));
      return floor;
    };
    EXPECT_GE(floorShare(284, 184), 80) << "no item on the inn's floor at (300, 200)";
    EXPECT_GE(floorShare(422, 282), 80) << "no item on the inn's floor at (420, 280)";
    EXPECT_GE(floorShare(440, 300), 80) << "no remains on the inn's floor at (500, 320)";
  }
  {
    // The door in the top wall, in view from where he stands and clear of the HUD: a dark block at the
    // screen's top.
    int doorX = 0, doorY = 0;
    ASSERT_TRUE(FindDoor(doorX, doorY)) << "the inn's door on the screen";
    Click(doorX, doorY);
  }
  ASSERT_TRUE(RunUntil([&] { return WalkSeen([](int x, int y) { return x >= 560 && x < 640 && y < 40; }); }, 300))
      << "a walk request into the door";
  ASSERT_TRUE(RunUntil([&] { return Share(Grass) > 0.5; })) << "back in the town";
  Shot("11-outofinn");
  ASSERT_TRUE(HudShown()) << "the HUD stayed all along";

  // ---- leaving the game: the login window
  ASSERT_NO_FATAL_FAILURE(TourPress("系统"));
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(TourPress("离开游戏"));
  MoveTo(10, 300);  // the pointer off the question's buttons: their words whole
  ASSERT_NO_FATAL_FAILURE(TourPress("确定"));  // yes on the question
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string(1, '\x05')); })) << "the leave-game request";
  ASSERT_TRUE(RunUntil([&] { return FramePixel(105 + 40, 170 + 70) == plat::Rgb565(70, 60, 90); }))
      << "the login window";
  Shot("99-login");
}

// A hunter catches the player and starts its fight: on the NPC map the man walks east by clicks towards the
// bandit (column 30, row 10); the bandit asks to chase him, runs him down and asks for its fight, and the
// server's fight start puts him on the battlefield with his command bar.
TEST_F(E2eTourTest, AHunterCatchesThePlayerAndStartsItsFight) {
  LogIn("npc1");
  ASSERT_TRUE(RunUntil([&] { return HudShown() && Share(Grass) > 0.5; }, 5000)) << "the NPC map's field";
  Shot("h1-field");
  auto caught = [&] {
    for (const std::string& m : Seen(0x30))
      if (m.size() > 10 && m[10] == 3) return true;
    return false;
  };
  for (int walk = 0; walk < 8 && !caught(); ++walk) {
    // A step east: open ground right of the man, who stands in the view's middle.
    int gx = 0, gy = 0;
    ASSERT_TRUE(e2e::PlayOpenGroundIn(Frame(), 640, 300, 520, 0, 800, 600, gx, gy)) << "open ground east of the man";
    Click(gx, gy);
    RunUntil([&] { return caught(); }, 100);
  }
  Shot("h2-chase");
  EXPECT_TRUE(ServerSawKind(0x82)) << "the bandit's request to chase the man";
  ASSERT_TRUE(caught()) << "the bandit's fight request (fight kind 3)";
  // The fight's screen: the system buttons give way to the command bar, whose move button (the sample
  // bar's brown disc) stands at (270, 56) once the own gauge is full.
  const uint16_t disc = plat::Rgb565(150, 110, 40);
  const bool bar = RunUntil([&] { return !HudShown() && FramePixel(270 + 24, 56 + 14) == disc; }, 1000);
  Shot("h3-fight");
  EXPECT_TRUE(bar) << "the fight's command bar";
}

// A flee: in a fight on the sample battlefield the player asks to escape by Ctrl+E once his command bar
// shows; the server grants it, hears the result report and moves him back to the town.
TEST_F(E2eTourTest, AGrantedFleeLeadsBackToTheWorld) {
  LogIn("fightesc1");
  const uint16_t disc = plat::Rgb565(150, 110, 40);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(270 + 24, 56 + 14) == disc; }, 5000)) << "the fight's command bar";
  Shot("f1-fight");
  CtrlKey(plat::Key::E);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(249); })) << "the escape request";
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229); })) << "the escape's result report";
  ASSERT_TRUE(RunUntil([&] { return HudShown() && Share(Grass) > 0.5; }, 5000)) << "the town and its HUD";
  EXPECT_NE(FramePixel(270 + 24, 56 + 14), disc) << "no command bar";
  Shot("f2-town");
}


// The town's men are told apart: on one frame the own man and the neighbours walking about him show as men of
// a man's height, each in a robe of his own colour (the own man blue, the others green, rose and teal).
TEST_F(E2eTourTest, TheTownsMenWearRobesOfTheirOwn) {
  LogIn("hero1");
  ASSERT_TRUE(RunUntil([&] { return HudShown(); }, 5000)) << "the town's HUD";
  Noon();  // the figures show their own colours
  // A man's robe in the town (three quarters of his size) is about 47 pixels high and 25 wide.
  const auto robesShown = [&] {
    int robes = 0;
    for (const int body : {1, 2, 6, 128}) {
      const auto boxes = e2e::NpcFigureBoxesOf(Frame(), sampledata::NewRoleRobeColour(body));
      robes += std::any_of(boxes.begin(), boxes.end(), [](const e2e::NpcColourBox& b) {
        return b.bottom - b.top + 1 >= 36 && b.right - b.left + 1 >= 16 && b.right - b.left + 1 <= 34;
      });
    }
    return robes;
  };
  EXPECT_TRUE(RunUntil([&] { return robesShown() >= 3; }, 200)) << "three men in robes of three colours";
}

// NPC talk: in the town the player clicks the ferryman; the server hears the event report of his question
// and the talk window opens with the ferryman as the speaker (his own figure in the portrait, where a player
// speaker shows the player's portrait). The answer 坐船过河 has him talk; the arrow on the last page closes
// the talk, and only then the crossing is asked for.
TEST_F(E2eTourTest, APlayerTalksToTheFerrymanInTown) {
  LogIn("hero1");
  ASSERT_TRUE(RunUntil([&] { return HudShown(); }, 5000)) << "the town's HUD";
  Noon();     // the figures show their own colours
  Wait(100);  // the men of the town walk off their first places
  // The ferryman wears the fifth sample figure (0x8000 | 200 * 97), as the lottery's ticket NPC further down
  // does: he is the upper of the two.
  const uint16_t ferryman = 0xCBC8;
  int fx = 0, fy = 0;
  {
    const auto boxes = e2e::NpcFigureBoxesOf(Frame(), ferryman);
    ASSERT_FALSE(boxes.empty()) << "the ferryman's figure";
    e2e::NpcFigureMiddle(*std::min_element(boxes.begin(), boxes.end(),
                                           [](const auto& a, const auto& b) { return a.top < b.top; }),
                         fx, fy);
  }
  // The talk window's portrait box (120 x 120 at the window's (50, 58)), where his figure is drawn in its own
  // colour too.
  const auto inPortrait = [&] {
    int n = 0;
    for (int y = 100 + 58; y < 100 + 178; ++y)
      for (int x = 100 + 50; x < 100 + 170; ++x) n += FramePixel(x, y) == ferryman;
    return n;
  };
  const uint16_t before = FramePixel(400, 200);
  EXPECT_EQ(inPortrait(), 0) << "no talk window yet";
  Click(fx, fy);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x6B); }, 100)) << "the talk event's report";
  {
    // Kind, byte sum, map 1001, stamp, event 10, check byte, value 1, the event's effect 3 (the question).
    const std::string m = Seen(0x6B).back();
    ASSERT_EQ(m.size(), 22u);
    EXPECT_EQ(m.substr(5, 2), std::string("\xE9\x03", 2)) << "the town";
    EXPECT_EQ(m.substr(11, 2), std::string("\x0A\x00", 2)) << "the ferryman's event";
    EXPECT_EQ(m.substr(14), std::string("\x01\x01\x00\x00\x00\x01\x03\x00", 8)) << "value 1, its effect";
  }
  ASSERT_TRUE(RunUntil([&] { return inPortrait() > 0; }, 50)) << "the ferryman in the portrait box";
  Shot("t1-talk");
  const uint16_t body = FramePixel(400, 200);
  EXPECT_NE(body, before) << "the talk window's body";
  EXPECT_EQ(FramePixel(150, 400), body) << "the talk window's body";
  EXPECT_GT(inPortrait(), 32 * 24) << "his figure (robe, sleeves, hat and shoes) stands in the portrait box";
  int answerX = 0, answerY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcTalkAnswerAt(Frame(), "坐船过河", answerX, answerY); }, 50)) << "the answer";
  Click(answerX, answerY);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x6B).size() == 2; }, 50)) << "the yes branch's report";
  Wait(20);
  EXPECT_FALSE(ServerSawKind(0x5D)) << "no crossing while he speaks";
  // The arrow on the last page, by its face.
  e2e::PictureCaption::Box arrow;
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"▶", 0, 0, 800, 600, arrow)) << "the talk window's arrow";
  Click(arrow.CentreX(), arrow.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x5D); }, 100)) << "the crossing after the talk";
  EXPECT_EQ(Seen(0x5D).back().substr(0, 3), std::string("\x5D\xE8\x03", 3)) << "to map 1000";
  EXPECT_TRUE(RunUntil([&] { return inPortrait() == 0; }, 100)) << "the talk window closes";
}

}  // namespace
