// Ships at war over real TCP on the sample data (account "siege1", the captain of 破浪号 on the sea map
// 9801, voyage started, at the first mast and the first gun deck): the ship panel replaces the control
// panel at the bottom and sends the captain's duties; F3 sets the sails; C loads and the server's grant
// shows the reload bar; once it is full, Space aims and a click on the water fires; F5 opens the crew
// window, whose OK sends the duty list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "platform/bytes.h"
#include "sampledata_sea.h"

namespace {

class E2eSiegeTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(true); }
  bool Saw(const std::string& bytes) const { return ServerSaw(bytes); }
  static std::string Id(uint32_t id) { return plat::ByteWriter().U32(id).Take(); }
  // The panel's band (its body colour in its top rows, which no control covers).
  bool PanelShown() const { return FramePixel(650, 442 + 12) == Rgb(20, 50, 80); }
  // The full durability gauge (red) and the reload bar (yellow) of the gauge picture.
  bool DurabilityFull() const { return FramePixel(712 + 40, 442 + 143) == Rgb(230, 40, 40); }
  bool ReloadShown(int dx) const { return FramePixel(19 + dx, 442 + 143) == Rgb(250, 240, 40); }
  bool CrewWindowShown() const { return FramePixel(230 + 10, 25 + 300) == sampledata::kSeaCrewWindowColour; }
};

TEST_F(E2eSiegeTest, ThePanelSailsLoadsAimsFiresAndAssignsTheCrew) {
  ASSERT_TRUE(EnterGame("siege1"));
  ASSERT_TRUE(RunUntil([&] { return PanelShown(); }));
  // The second message pane lies over the panel's right part, its gauge included: Esc folds it away.
  Key(plat::Key::Escape);
  ASSERT_TRUE(RunUntil([&] { return DurabilityFull(); }));
  // The captain's duties went out at the voyage's start: the first mast and the first gun deck.
  std::string duties;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x9C))
      if (m.size() >= 2 && m[1] == 15) duties = m;
    return !duties.empty();
  }));
  const std::string ownId = duties.substr(2, 4);
  EXPECT_EQ(duties, std::string("\x9C\x0F", 2) + ownId + '\x01' + ownId + '\x0A');
  Key(plat::Key::F3);
  EXPECT_TRUE(RunUntil([&] { return Saw(std::string("\x9C\x29\x01", 3)); }));
  // C loads gun deck 1 with the first shot kind; the grant shows the bar, which fills in two seconds.
  Key(plat::Key::C);
  EXPECT_TRUE(RunUntil([&] { return Saw(std::string("\x9C\x1E", 2) + ownId + '\x01' + '\x01'); }));
  ASSERT_TRUE(RunUntil([&] { return ReloadShown(1); }));
  ASSERT_TRUE(RunUntil([&] { return ReloadShown(68); }, 200));
  Key(plat::Key::Space);
  Click(400, 150);  // the aim: a point on the water, no control
  std::string shot;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x9C))
      if (m.size() >= 2 && m[1] == 31) shot = m;
    return !shot.empty();
  }));
  ASSERT_EQ(shot.size(), 13u);
  EXPECT_EQ(shot.substr(2, 5), ownId + '\x01');
  EXPECT_EQ(shot.substr(11), std::string("\x2D\x03", 2));  // elevation 45, the heavy gun's shot kind
  // F5: the crew window; OK sends the duty list with the mate on standby (the captain's entries only).
  Key(plat::Key::F5);
  ASSERT_TRUE(RunUntil([&] { return CrewWindowShown(); }));
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "确定", ok); }, 50)) << "the crew window's OK";
  Click(ok.CentreX(), ok.CentreY());
  EXPECT_TRUE(RunUntil([&] {
    int n = 0;
    for (const std::string& m : Seen(0x9C)) n += m.size() >= 2 && m[1] == 15;
    return n == 2 && !CrewWindowShown();
  }));
}

// The demo's "siege1" played as its row in ACCOUNTS.md tells, by what the screen shows: the captain folds away the
// message pane that lies over the panel's right part, sets the sails, loads, aims once the reload bar is full
// and fires at the water (the shot flies and splashes where it falls), then gives the mate a station in the
// crew window's drop-down.
class E2eSiegePlayTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  static std::string Id(uint32_t id) { return plat::ByteWriter().U32(id).Take(); }
  bool Caption(const std::string& text, e2e::PictureCaption::Box& box) const {
    return e2e::PlayCaptionShown(Frame(), text, box);
  }
  void ClickCaption(const std::string& text) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return Caption(text, box); }, 200)) << text;
    Click(box.CentreX(), box.CentreY());
  }
  // The longest run of a colour on one row of the panel's band (the gauges and bars at its bottom), in its
  // left part (the gunner's side) or over its width.
  int LongestRun(uint16_t colour, int right = 800) const {
    int best = 0;
    for (int y = 442; y < 600; ++y)
      for (int x = 0, run = 0; x < right; ++x) {
        run = FramePixel(x, y) == colour ? run + 1 : 0;
        best = std::max(best, run);
      }
    return best;
  }
  // Pixels of the sea above the panel that a shot's fire ring, or a splash added onto the water, shows.
  int ShotPixels() const { return Count([](uint16_t p) { return p == sampledata::kSeaShotColour; }); }
  int SplashPixels() const {
    return Count([](uint16_t p) { return (p >> 11) <= 8 && ((p >> 5) & 63) >= 50 && (p & 31) == 31; });
  }
  template <class F>
  int Count(F is) const {
    int n = 0;
    for (int y = 0; y < 442; ++y)
      for (int x = 0; x < 750; ++x) n += is(FramePixel(x, y)) ? 1 : 0;
    return n;
  }
  // A drop-down arrow (a head pointing down: rows of one ink around one middle, each as wide as the one above
  // or up to two pixels narrower, down to a point) whose top row lies in the rectangle.
  bool DownArrowIn(int left, int top, int right, int bottom, int& x, int& y) const {
    for (int py = top; py < bottom; ++py)
      for (int px = left; px < right; ++px) {
        const uint16_t ink = FramePixel(px, py);
        if (FramePixel(px - 1, py) == ink) continue;
        int w = 0;
        while (px + w < right && FramePixel(px + w, py) == ink) ++w;
        if (w < 7 || w > 15 || w % 2 == 0) continue;
        const int mid = px + w / 2;
        int rows = 1, width = w;
        while (width > 1) {
          const int yy = py + rows;
          if (FramePixel(mid, yy) != ink) break;
          int l = mid, r = mid;
          while (l - 1 > px - 1 && FramePixel(l - 1, yy) == ink) --l;
          while (r + 1 < px + w && FramePixel(r + 1, yy) == ink) ++r;
          const int next = r - l + 1;
          if (next > width || next < width - 2 || mid - l != r - mid || FramePixel(px - 1, yy) == ink) break;
          width = next;
          ++rows;
        }
        if (width == 1 && rows >= 4) {
          x = mid;
          y = py + rows / 2;
          return true;
        }
      }
    return false;
  }
  // The captain's panel up, the message pane over its right part folded away (Esc), and the gun's elevation
  // (45 at the start) found in its left part.
  void OpenThePanelsRightPart() {
    ASSERT_TRUE(EnterGame("siege1"));
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return Caption("肉搏", box) && Caption("扬帆", box); }, 3000)) << "the ship panel";
    Ticks(5);
    Key(plat::Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return Caption("分配", box); }, 50)) << "the panel's right part";
    ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "45", 0, 442, 200, 600, elevationX_, elevationY_))
        << "the elevation";
  }
  // The elevation reads the value within a few frames.
  bool ElevationReads(const char* value) {
    int x = 0, y = 0;
    return RunUntil([&] {
      return e2e::ScreenText::FindAnyColourIn(Frame(), value, elevationX_ - 4, elevationY_ - 4, elevationX_ + 30,
                                              elevationY_ + 20, x, y);
    }, 20);
  }
  // The text shows anywhere in the panel's band (its chat line among it).
  bool TypedInPanel(const char* text) const {
    int x = 0, y = 0;
    return e2e::ScreenText::FindAnyColourIn(Frame(), text, 0, 442, 800, 600, x, y);
  }
  int elevationX_ = 0, elevationY_ = 0;
  std::string LastDuties() const {
    std::string last;
    for (const std::string& m : Seen(0x9C))
      if (m.size() >= 2 && m[1] == 15) last = m;
    return last;
  }
};

TEST_F(E2eSiegePlayTest, TheCaptainFiresAShotThatSplashesAndGivesTheMateAStation) {
  ASSERT_TRUE(EnterGame("siege1"));
  Noon();
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return Caption("肉搏", box) && Caption("扬帆", box); }, 3000)) << "the ship panel";
  // The message pane lies over the panel's right part (the crew command 分配 under it); Esc folds it away.
  Ticks(5);
  EXPECT_FALSE(Caption("分配", box));
  Key(plat::Key::Escape);
  ASSERT_TRUE(RunUntil([&] { return Caption("分配", box); }, 50)) << "the panel's right part";
  std::string ownId;
  ASSERT_TRUE(RunUntil([&] { return !(ownId = LastDuties()).empty(); }));
  ownId = ownId.substr(2, 4);
  // The sails.
  ClickCaption("扬帆");
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9C\x29\x01", 3)); }));
  // Loading: the reload bar grows until it is as long as the full durability gauge beside it.
  ClickCaption("装");
  const int full = LongestRun(Rgb(230, 40, 40));
  ASSERT_GT(full, 30) << "the durability gauge";
  ASSERT_TRUE(RunUntil([&] { return LongestRun(Rgb(250, 240, 40), 400) > 0; }, 200)) << "the reload bar";
  ASSERT_TRUE(RunUntil([&] { return LongestRun(Rgb(250, 240, 40), 400) >= full; }, 300)) << "the bar fills";
  // The gun's elevation down to its lowest, 15 (S steps it), for a short shot; aim, and a click on the open
  // water left of the ship fires: the shot flies, the server's impact splashes where it falls.
  int ex = 0, ey = 0;
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "45", 0, 442, 200, 600, ex, ey)) << "the elevation";
  for (int i = 0; i < 30; ++i) Key(plat::Key::S);
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColourIn(Frame(), "15", ex - 4, ey - 4, ex + 30, ey + 20, ex, ey); }, 20));
  const int shotBefore = ShotPixels(), splashBefore = SplashPixels();
  ClickCaption("瞄");
  Ticks(3);
  Click(250, 290);  // the aim: a point on the water left of the ship
  // The gun's flash bursts over the sea, the water showing around its flame (no block of colour), right over
  // the muzzle of the ship's gun on the panel's band.
  int flash = 0, flashBox = 0, l = 800, t = 600, r = -1, b = -1;
  const auto flashShown = [&] {
    l = 800, t = 600, r = -1, b = -1;
    flash = 0;
    for (int y = 0; y < 442; ++y)
      for (int x = 0; x < 750; ++x) {
        const uint16_t p = FramePixel(x, y);
        if (p != sampledata::kSeaFlashColour && p != sampledata::kSeaFlashRimColour && p != sampledata::kSeaFlashRayColour)
          continue;
        ++flash;
        l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
      }
    flashBox = flash > 0 ? (r - l + 1) * (b - t + 1) : 0;
    return flash > 200;
  };
  ASSERT_TRUE(RunUntil(flashShown, 50)) << "the gun's flash";
  EXPECT_LT(flash * 10, flashBox * 7) << "a block where the flash bursts";
  int gunLeft = 800, gunRight = -1, gunTop = 600;
  for (int y = 442; y < 500; ++y)
    for (int x = 0; x < 400; ++x)
      if (FramePixel(x, y) == sampledata::kSeaPanelGunColour) {
        gunLeft = std::min(gunLeft, x), gunRight = std::max(gunRight, x), gunTop = std::min(gunTop, y);
      }
  ASSERT_GE(gunRight, 0) << "the ship's gun on the panel";
  EXPECT_NEAR((l + r) / 2, (gunLeft + gunRight) / 2, 12) << "the flash over the gun's muzzle";
  EXPECT_GT(gunTop, (t + b) / 2) << "the flash above the muzzle";
  EXPECT_LT(gunTop - (t + b) / 2, 60);
  EXPECT_TRUE(RunUntil([&] { return ShotPixels() >= shotBefore + 40; }, 200)) << "the shot in flight";
  EXPECT_TRUE(RunUntil([&] { return SplashPixels() >= splashBefore + 300; }, 300)) << "the splash where it fell";
  // The crew window: the mate's row by his name, its drop-down lists the stations; the second mast for him,
  // and OK sends the duties with the captain's own.
  ClickCaption("分配");
  int nx = 0, ny = 0, ax = 0, ay = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "海生", nx, ny); }, 100)) << "the mate's row";
  ASSERT_TRUE(DownArrowIn(nx + 40, ny - 15, 700, ny + 20, ax, ay)) << "the row's drop-down";
  Click(ax, ay);
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColourIn(Frame(), "待命", ax - 150, ay, ax + 200, ay + 220, nx, ny); }, 50))
      << "the drop-down's stations";
  int sx = 0, sy = 0;
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "第二桅杆", ax - 150, ay, ax + 200, ay + 220, sx, sy));
  Click(sx + e2e::ScreenText::Width("第二桅杆") / 2, sy + 7);  // the station's line, on its words
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "第二桅杆", 0xFFE0); }, 50)) << "the row's choice";
  ClickCaption("确定");
  EXPECT_TRUE(RunUntil([&] {
    return LastDuties() == std::string("\x9C\x0F", 2) + Id(30005) + '\x02' + ownId + '\x01' + ownId + '\x0A';
  }));
  EXPECT_TRUE(RunUntil([&] { return !e2e::ScreenText::FindAnyColour(Frame(), "海生", nx, ny); }, 50)) << "the window closes";
}

// Where a shot falls follows the click's direction, and the elevation its distance: shots aimed up and down
// from the ship fall above and below her, not far beyond; at the lowest elevation a shot aimed at 飞鱼号 falls
// on her, and the server's answer is a hit.
TEST_F(E2eSiegePlayTest, AShotFallsTheWayItIsAimedAndTheLowestElevationHitsTheRival) {
  ASSERT_TRUE(EnterGame("siege1"));
  Noon();
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return Caption("肉搏", box) && Caption("扬帆", box); }, 3000)) << "the ship panel";
  Ticks(5);
  Key(plat::Key::Escape);
  ASSERT_TRUE(RunUntil([&] { return Caption("分配", box); }, 50)) << "the panel's right part";
  // The two hulls on the water: the own ship's in the middle of the view, 飞鱼号's right of her.
  const auto hullCentre = [&](int left, int right, int& cx, int& cy) {
    int n = 0, sx = 0, sy = 0;
    for (int y = 0; y < 442; ++y)
      for (int x = left; x < right; ++x)
        if (FramePixel(x, y) == sampledata::kSeaHullColour) ++n, sx += x, sy += y;
    if (n == 0) return false;
    cx = sx / n, cy = sy / n;
    return true;
  };
  int ownX = 0, ownY = 0, rivalX = 0, rivalY = 0;
  ASSERT_TRUE(hullCentre(300, 500, ownX, ownY)) << "the own ship";
  ASSERT_TRUE(hullCentre(ownX + 120, 800, rivalX, rivalY)) << "飞鱼号";
  // One shot: load, aim once the bar is full, click; the landing the captain reports, and where the click lay
  // on the map (the fire request names it), give the fall against the ship.
  const auto fire = [&](int x, int y, int& fallDx, int& fallDy) {
    const size_t before = Seen(0x9C).size();
    ClickCaption("装");
    ASSERT_TRUE(RunUntil([&] { return LongestRun(Rgb(250, 240, 40), 400) >= LongestRun(Rgb(230, 40, 40)); }, 300)) << "loaded";
    ClickCaption("瞄");
    Ticks(3);
    Click(x, y);
    std::string aim, report;
    ASSERT_TRUE(RunUntil([&] {
      const std::vector<std::string> seen = Seen(0x9C);
      for (size_t i = before; i < seen.size(); ++i) {
        if (seen[i].size() >= 11 && seen[i][1] == 31) aim = seen[i];
        if (seen[i].size() >= 9 && seen[i][1] == 32) report = seen[i];
      }
      return !aim.empty() && !report.empty();
    }, 400)) << "the shot fired and reported";
    plat::ByteReader a(std::string_view(aim).substr(7)), r(std::string_view(report).substr(4));
    const int aimX = a.U16(), aimY = a.U16();
    const int rx = r.U16(), ry = r.U16(), c = r.U8();
    // The ship on the map is where the click was, moved by the ship's offset from the click on the view.
    fallDx = (rx - c) - (aimX + ownX - x);
    fallDy = (ry - c) - (aimY + ownY - y);
    Ticks(30);
  };
  int dx = 0, dy = 0;
  ASSERT_NO_FATAL_FAILURE(fire(ownX, ownY - 200, dx, dy));
  EXPECT_LT(dy, -40) << "a shot aimed up falls above the ship";
  EXPECT_GT(dy, -400) << "and not far beyond";
  ASSERT_NO_FATAL_FAILURE(fire(ownX, std::min(ownY + 120, 430), dx, dy));
  EXPECT_GT(dy, 40) << "a shot aimed down falls below the ship";
  EXPECT_LT(dy, 400) << "and not far beyond";
  ASSERT_NO_FATAL_FAILURE(fire(ownX - 250, ownY, dx, dy));
  EXPECT_LT(dx, -150) << "a shot aimed left falls left";
  // The lowest elevation, 15, and a shot at 飞鱼号: it falls on her.
  for (int i = 0; i < 30; ++i) Key(plat::Key::S);
  ASSERT_NO_FATAL_FAILURE(fire(rivalX, rivalY, dx, dy));
  const int rdx = dx - (rivalX - ownX), rdy = dy - (rivalY - ownY);
  EXPECT_LT(rdx * rdx + rdy * rdy, 80 * 80) << "the shot falls on 飞鱼号: " << rdx << ", " << rdy;
}

// W and S are the ship panel's keys: they step the gun's elevation and type nothing into the panel's chat line.
// Once the player has the chat line (its channel button hands it the keyboard), W and S are typed there and
// leave the elevation alone; Return on the emptied line gives the keys back to the panel.
TEST_F(E2eSiegePlayTest, WAndSStepTheElevationAndTypeNothingUnlessTheChatLineHasTheKeys) {
  ASSERT_NO_FATAL_FAILURE(OpenThePanelsRightPart());
  Key(plat::Key::W);
  Key(plat::Key::W);
  Key(plat::Key::S);
  EXPECT_TRUE(ElevationReads("46")) << "W, W, S: 45 + 1 + 1 - 1";
  EXPECT_FALSE(TypedInPanel("wws")) << "W and S typed into the chat line";
  EXPECT_FALSE(TypedInPanel("ws")) << "W and S typed into the chat line";
  // The chat line's channel button (its caption names the channel) hands the keyboard to the line.
  int cx = 0, cy = 0;
  bool channel = false;
  for (const char* name : {"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈", "队伍交谈", "好友交谈", "客服中心", "天外飞仙",
                           "桌频交谈", "点人密频"})
    if (!channel && e2e::ScreenText::FindAnyColourIn(Frame(), name, 0, 442, 800, 600, cx, cy)) {
      channel = true;
      Click(cx + e2e::ScreenText::Width(name) / 2, cy + 7);
    }
  ASSERT_TRUE(channel) << "the chat line's channel button";
  Type("ws");
  EXPECT_TRUE(RunUntil([&] { return TypedInPanel("ws"); }, 20)) << "the chat line takes the typed keys";
  EXPECT_TRUE(ElevationReads("46")) << "the elevation stays while the chat line has the keys";
  Key(plat::Key::Back);
  Key(plat::Key::Back);
  EXPECT_TRUE(RunUntil([&] { return !TypedInPanel("ws"); }, 20)) << "the line emptied";
  Key(plat::Key::Return);  // the empty line gives the keyboard back
  Key(plat::Key::W);
  Key(plat::Key::W);
  Key(plat::Key::S);
  EXPECT_TRUE(ElevationReads("47")) << "W, W, S step the elevation again";
  EXPECT_FALSE(TypedInPanel("wws")) << "W and S typed into the chat line";
  EXPECT_FALSE(TypedInPanel("ws")) << "W and S typed into the chat line";
}

// A letter the ship panel has no use for starts a line in the panel's chat line: it and the letters after it
// (W and S too) are typed there and leave the elevation alone; Return sends the line on the chat channel and
// gives the keys back to the panel, whose W and S step the elevation again and type nothing.
TEST_F(E2eSiegePlayTest, ALetterThePanelDoesNotUseStartsAChatLineThatReturnSends) {
  ASSERT_NO_FATAL_FAILURE(OpenThePanelsRightPart());
  Ticks(100);  // the chat's pace: no line goes out within 2 s of the last (or of the start)
  Type("hiws");
  EXPECT_TRUE(RunUntil([&] { return TypedInPanel("hiws"); }, 20)) << "the letters typed into the panel's chat line";
  EXPECT_TRUE(ElevationReads("45")) << "W and S typed, not stepping the elevation";
  Key(plat::Key::Return);
  std::string line;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : server_->Seen())
      if (m.size() > 4 && m.compare(m.size() - 4, 4, "hiws") == 0) line = m;
    return !line.empty();
  }, 200)) << "the chat line goes out";
  EXPECT_TRUE(RunUntil([&] { return !TypedInPanel("hiws"); }, 20)) << "the sent line is cleared";
  Key(plat::Key::W);
  Key(plat::Key::S);
  Key(plat::Key::W);
  EXPECT_TRUE(ElevationReads("46")) << "after Return, W, S, W step the elevation again";
  EXPECT_FALSE(TypedInPanel("wsw")) << "W and S typed into the chat line after Return";
}

// Aboard at sea the pointer is the plain one: the sea's entry sets the wait cursor in passing, and over the
// water it is not left standing as an hourglass.
TEST_F(E2eSiegePlayTest, ThePointerOverTheSeaIsNoHourglass) {
  ASSERT_TRUE(EnterGame("siege1"));
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return Caption("肉搏", box) && Caption("扬帆", box); }, 3000)) << "the ship panel";
  const uint16_t sand = Rgb(230, 190, 80);  // the sample hourglass's sand
  for (const auto& [x, y] : {std::pair{200, 300}, std::pair{600, 150}}) {
    MoveTo(x, y);
    Ticks(5);
    EXPECT_FALSE(AnyPixel(x - 16, y - 16, 32, 32, sand)) << "an hourglass at " << x << "," << y;
  }
}

}  // namespace
