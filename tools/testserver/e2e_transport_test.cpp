// The horse carts over real TCP on the sample data: the account "cart1" stands on the station map 5000
// (京城站) with a ticket of line 1. The ticket seller's map event opens the ticket window, which sends the
// purchase. The cart standing at the station is drawn with its hover block; a click opens the destination
// window whose OK sends the ride request; seated, the cart departs and, well into its ride, a click on the
// moving cart shows the inside view's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_hud_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "e2e_warhq_look.h"
#include "sampledata_transport.h"

namespace {

class E2eCartTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }  // the lists' words are read
  void EnterStation() {
    ASSERT_TRUE(EnterGame("cart1"));
    server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));  // noon: the colours as they are
  }
  // A pixel of a cart's body on the screen (its colour there and 4 pixels down and right): the first in
  // reading order, moved in by those 4 pixels.
  bool CartShown(int& x, int& y, int left = 0, int top = 0, int right = 800, int bottom = 600) const {
    for (int py = std::max(top, 0); py + 4 < std::min(bottom, 600); ++py)
      for (int px = std::max(left, 0); px + 4 < std::min(right, 800); ++px)
        if (FramePixel(px, py) == sampledata::kCartColour && FramePixel(px + 4, py + 4) == sampledata::kCartColour) {
          x = px + 4;
          y = py + 4;
          return true;
        }
    return false;
  }
  // The drop-down arrows of a window whose body shows `body` left of each, in reading order.
  std::vector<std::pair<int, int>> CartDropArrows(uint16_t body) const {
    std::vector<std::pair<int, int>> arrows;
    for (const auto& a : e2e::DownArrowIconsIn(Frame(), 0, 0, 800, 600))
      if (FramePixel(a.first - 16, a.second) == body) arrows.push_back(a);
    return arrows;
  }
  // Clicks the words where the client writes them (a list's line), the pointer first off them.
  void CartClickWords(const std::string& words) {
    ASSERT_NO_FATAL_FAILURE(PlayClickWords(words));
    Ticks(3);
  }
  // The ticket seller's figure (sample NPC figure 9003, standing) in its body colour.
  static constexpr uint16_t kSellerColour = 0x8000 | (120 * 97);
};

TEST_F(E2eCartTest, TicketSellerAndACartRide) {
  ASSERT_NO_FATAL_FAILURE(EnterStation());
  // The ticket seller's map event opens the ticket window: line, destination and ticket type, then buy.
  int sx = 0, sy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourCentre(Frame(), kSellerColour, sx, sy); })) << "the ticket seller";
  Wait(10);
  ASSERT_TRUE(e2e::WorldColourCentre(Frame(), kSellerColour, sx, sy));
  Click(sx, sy);
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return FramePixel(35 + 20, 80 + 20) == sampledata::kCartTicketColour; })) << "the ticket window";
  // Its three drop-downs (line, destination, ticket type) by their arrow heads; each list's line by its words.
  Ticks(2);
  const auto arrows = CartDropArrows(sampledata::kCartTicketColour);
  ASSERT_EQ(arrows.size(), 3u) << "the ticket window's drop-downs";
  // Each drop-down's caption names its choice, over the field left of its arrow.
  const char32_t* const captions[3] = {U"路线", U"目的地", U"票种"};
  for (size_t k = 0; k < 3; ++k) {
    e2e::PictureCaption::Box caption;
    EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), captions[k], arrows[k].first - 160, arrows[k].second - 45,
                                                arrows[k].first, arrows[k].second, caption))
        << "the caption of drop-down " << k;
  }
  const auto pick = [&](size_t drop, const std::string& line) {
    Click(arrows[drop].first, arrows[drop].second);
    Ticks(3);
    ASSERT_NO_FATAL_FAILURE(CartClickWords(line));
  };
  ASSERT_NO_FATAL_FAILURE(pick(0, "京华上行线"));
  // The destination list scrolls: its track runs down its right edge with the thumb at the top.
  Click(arrows[1].first, arrows[1].second);
  EXPECT_TRUE(RunUntil([&] { return FramePixel(327 + 129 - 9, 253 + 60) == 0xBDF7; })) << "the track";
  EXPECT_EQ(FramePixel(327 + 129 - 14, 253 + 21), 0xFFFF) << "the thumb";
  ASSERT_NO_FATAL_FAILURE(CartClickWords("大 理 站"));
  ASSERT_NO_FATAL_FAILURE(pick(2, "七人团体票"));
  ASSERT_NO_FATAL_FAILURE(CartClickWords("购买"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x99\x05\x01\x01\x04\x07", 6)); })) << "the purchase";
  // The cart at the station.
  ASSERT_TRUE(RunUntil([&] { return CartShown(x, y, sx + 100, sy - 100, 800, sy + 150); })) << "the cart stands";
  // It stands right of the seller, as on the map (at x 672 and 288), its body's left edge inside.
  EXPECT_NEAR(x, sx + (sampledata::kCartStandX - 288), 50);
  // The hover block: the line's name in yellow over the top of the cart's body.
  MoveTo(x, y);
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(x - 40, y - 50, 220, 45, 0xFFE0); })) << "the hover block";
  Click(x, y);
  // The destination window: its list by its arrow head, the first stop by its words, OK by its word.
  MoveTo(790, 440);
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "确定", ok); }, 20)) << "the destination window";
  // The window's one drop-down: the arrow head nearest above its OK (its field lies on the window's picture).
  std::vector<std::pair<int, int>> drop;
  for (const auto& a : e2e::DownArrowIconsIn(Frame(), 0, 0, 800, 600))
    if (a.second < ok.y && ok.y - a.second < 120 && std::abs(a.first - ok.CentreX()) < 150) drop.push_back(a);
  ASSERT_EQ(drop.size(), 1u) << "the destination list's arrow";
  Click(drop[0].first, drop[0].second);
  Ticks(3);
  ASSERT_NO_FATAL_FAILURE(CartClickWords("扬 州 站"));
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x99))
      if (m.rfind(std::string("\x99\x01\x65\x00\x01\x71\x94\x08\x51", 9), 0) == 0) return true;
    return false;
  })) << "the ride request";
  // Seated, the cart's block counts down to its departure: the clock moves on to a few seconds before it.
  MoveTo(x, y);
  int countdown = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayDepartureCountdown(Frame(), y, countdown); }, 100)) << "the countdown";
  if (countdown > 3) ClockForward(1000 * (countdown - 3));
  MoveTo(790, 440);
  // Seated and departed, the view rides with the cart; the ride lasts long enough for a player's click: more
  // than six seconds on, a click on the running cart shows the inside view's buttons (at a station it would
  // ask whether to get off).
  ASSERT_TRUE(RunUntil([&] {
    int nx = 0, ny = 0;
    return !e2e::WorldColourCentre(Frame(), kSellerColour, nx, ny) || nx < sx - 100;
  })) << "the cart runs: the station passes left";
  // All along the ride, whose loop runs near the map's right edge, the view shows the map's ground: no black
  // band beyond its edge (a column of the view's right part, clear of the side buttons, looked at).
  int black = 0;
  RunUntil([&] {
    bool all = true;
    for (int y = 150; y < 430; y += 20) all = all && FramePixel(700, y) == 0;
    black += all ? 1 : 0;
    return false;
  }, 325);
  EXPECT_EQ(black, 0) << "frames showing a black band past the map's right edge";
  // The ridden cart is the one the view follows, in the middle of the screen's height and, where the view
  // stops at the map's right edge, right of its middle (the next run may pass above).
  ASSERT_TRUE(RunUntil([&] { return CartShown(x, y, 300, 200, 740, 400); }, 5)) << "the ridden cart";
  Click(x, y);
  e2e::PictureCaption::Box vehicle;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "内外", vehicle); })) << "the inside buttons";
  // Inside, the interior (its plank floor) stands in for the street: the cart's body is gone from the screen;
  // "切换内外" brings the street and the cart back.
  auto cartOnScreen = [&] {
    int cx = 0, cy = 0;
    return CartShown(cx, cy);
  };
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(0, 0, 800, 460, sampledata::kCartInteriorColour); }, 10)) << "the cart's floor";
  EXPECT_FALSE(cartOnScreen()) << "the inside view";
  Click(vehicle.CentreX(), vehicle.CentreY());
  EXPECT_TRUE(RunUntil(cartOnScreen)) << "back outside";
}

// Seated on a ferry, the passenger panel stands in for the control panel: its band at the foot of the screen,
// the log pop-up after a rest on the log icon, and a line typed into its chat line goes out as chat.
TEST_F(E2eCartTest, AFerrySeatShowsThePassengerPanelWhoseChatLineTalks) {
  LogIn("ferry1");
  const uint16_t band = Rgb(20, 50, 80), logBody = Rgb(40, 40, 60);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(60, 470) == band && FramePixel(60, 590) == band; })) << "the ferry panel";
  // When its countdown of 30 seconds is over the ferry casts off: the view, which keeps the own ferry in its
  // middle, moves over the map.
  std::vector<uint16_t> before;
  for (int y = 0; y < 440; y += 4)
    for (int x = 0; x < 800; x += 4) before.push_back(FramePixel(x, y));
  EXPECT_TRUE(RunUntil([&] {
    size_t k = 0;
    int changed = 0;
    for (int y = 0; y < 440; y += 4)
      for (int x = 0; x < 800; x += 4) changed += FramePixel(x, y) != before[k++] ? 1 : 0;
    return changed > 2000;
  }, 2000)) << "the ferry sails";
  e2e::PictureCaption::Box log;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "志", log); }, 50)) << "the log icon";
  MoveTo(log.CentreX(), log.CentreY());
  ASSERT_TRUE(RunUntil([&] { return FramePixel(600, 460) == logBody; })) << "the log pop-up";
  // A click elsewhere, where nothing is drawn over the map, closes the pop-up.
  int px = 0, py = 0;
  ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 700, 300, px, py)) << "a plain spot of the map";
  Click(px, py);
  // The chat line works while the ferry sails, also once it waits at the map's edge (the wait cursor).
  Wait(1000);
  // The panel's chat line, right of its channel button's name.
  int lx = 0, ly = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::HudChatLinePoint(Frame(), lx, ly); }, 50)) << "the channel button's name";
  Click(lx, ly);
  Wait(105);  // the chat pace (2 s on the game clock)
  Type("ahoy");
  client_.InjectKey(plat::Key::Return);
  const std::string said = std::string(1, '\0') + "ahoy";
  EXPECT_TRUE(RunUntil([&] {
    for (const std::string& m : server_->Seen())
      if (m.rfind("\x04", 0) == 0 && m.size() >= said.size() && m.compare(m.size() - said.size(), said.size(), said) == 0) return true;
    return false;
  })) << "the chat line";
}

}  // namespace
