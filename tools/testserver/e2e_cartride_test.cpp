// A whole cart ride as a player makes it on the sample data (account "cart1", station map 5000 with a ticket of
// line 1, its icon in the bag): another cart of the line runs past below the station (a run every 15 s); a click
// on the standing cart opens the destination window, whose arrow lists the stops and whose OK sends the ride
// request; seated, the rider reads the departure countdown on his cart, which runs; the cart departs when it
// ends, runs its loop for about ten seconds and stops at the next station, where a click on it asks
// "确定要在此站下车？" (the question hides the cart's block under the pointer): yes sends the alight request, the server lets the man off, and a click on the ground walks
// him again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_caption_probe.h"
#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "e2e_text_probe.h"
#include "platform/surface.h"
#include "sampledata_transport.h"
#include "ui/qe_uiservices.h"

namespace {

class E2eCartRideTest : public e2e::LookBag<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // A pixel of a cart's body (its colour there and 4 pixels down and right), moved in by those 4 pixels: the
  // first in reading order from the row `top` down.
  bool RideCartShown(int& x, int& y, int top = 0) const {
    for (int py = top; py + 4 < 600; ++py)
      for (int px = 0; px + 4 < 800; ++px)
        if (FramePixel(px, py) == sampledata::kCartColour && FramePixel(px + 4, py + 4) == sampledata::kCartColour) {
          x = px + 4;
          y = py + 4;
          return true;
        }
    return false;
  }
  // Where a window picture's first frame (w x h from its top-left) shows whole on the screen: its face as
  // the data folder draws it, matched at every opaque point.
  bool RidePictureShown(const char* name, int w, int h, int& x, int& y) const {
    const int index = UiPictures().IndexOfPicture(name);
    if (index < 0) return false;
    plat::Surface face(w, h);
    face.Fill(0);
    UiPictures().DrawPicturePart(index, face, 0, 0, plat::MakeRect(0, 0, w, h), true);
    std::vector<std::pair<int, int>> points;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (*face.View().At(i, j) != 0) points.emplace_back(i, j);
    if (points.empty()) return false;
    for (int py = 0; py + h <= 600; ++py)
      for (int px = 0; px + w <= 800; ++px) {
        bool all = true;
        for (size_t k = 0; k < points.size() && all; ++k)
          all = FramePixel(px + points[k].first, py + points[k].second) == *face.View().At(points[k].first, points[k].second);
        if (all) {
          x = px + w / 2;
          y = py + h / 2;
          return true;
        }
      }
    return false;
  }
  bool RideCaptionShown(const char* caption, e2e::PictureCaption::Box& box) const {
    return e2e::PictureCaption::Find(Frame(), caption, box);
  }
};

TEST_F(E2eCartRideTest, TheRiderGetsOffWhereTheCartStopsAndWalksOn) {
  ASSERT_TRUE(EnterGame("cart1"));
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));  // noon: the colours as they are
  // The ticket shows in the bag (its third list) by its icon.
  int x = 0, y = 0;
  ASSERT_TRUE(LookShowBagIcon(sampledata::kCartTicketIconColour, x, y, 3, 100)) << "the ticket in the bag";
  ASSERT_NO_FATAL_FAILURE(LookCloseBag());
  ASSERT_TRUE(RunUntil([&] { return RideCartShown(x, y); })) << "the cart stands at the station";
  // Another cart of the line runs past below the station, from left to right (the next run within 15 s).
  int px = 0, py = 0, later = 0;
  ASSERT_TRUE(RunUntil([&] { return RideCartShown(px, py, y + 60); }, 800)) << "a passing cart";
  ASSERT_TRUE(RunUntil([&] { return RideCartShown(later, py, y + 60) && later > px + 100; }, 50)) << "it runs east";
  ASSERT_TRUE(RideCartShown(x, y));
  Click(x, y);
  // The destination window: its arrow lists the stops, the first is picked, OK rides.
  int ax = 0, ay = 0;
  ASSERT_TRUE(RunUntil([&] { return RidePictureShown("ivt005", 17, 20, ax, ay); }, 200)) << "the destination window's arrow";
  Click(ax, ay);
  Ticks(3);
  int sx = 0, sy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindInRows(Frame(), "扬 州 站", 0x001F, 0, 600, sx, sy); }))
      << "the stop list: the next stop first";
  Click(sx + 8, sy + 7);
  Ticks(3);
  e2e::PictureCaption::Box ok;
  MoveTo(700, 420);  // the pointer off the buttons: their captions whole
  ASSERT_TRUE(RunUntil([&] { return RideCaptionShown("确定", ok); }, 100)) << "the OK button";
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x99))
      if (m.rfind(std::string("\x99\x01\x65\x00\x01", 5), 0) == 0) return true;
    return false;
  })) << "the ride request";
  // Seated, the rider rests the pointer on his cart: its block counts the seconds to the departure down from
  // the 30 it showed at the arrival, one a second.
  ASSERT_TRUE(RideCartShown(x, y));
  MoveTo(x, y);
  int countdown = -1;
  const auto counted = [&] { return e2e::PlayDepartureCountdown(Frame(), y, countdown); };
  ASSERT_TRUE(RunUntil(counted, 100)) << "the departure countdown";
  const int first = countdown;
  ClockForward(3000);
  ASSERT_TRUE(RunUntil([&] { return counted() && countdown < first; }, 100)) << "the countdown runs";
  // The cart departs when the countdown ends (its block then tells no departure any more) and runs its loop
  // for about ten seconds, the view with it; the server stops it at station 10 (扬州), whose arrival shows.
  if (countdown > 3) ClockForward(1000 * (countdown - 3));
  ASSERT_TRUE(RunUntil([&] { return !counted(); }, 400)) << "the departure";
  MoveTo(700, 420);
  int rideTicks = 0;
  ASSERT_TRUE(RunUntil([&] {
    ++rideTicks;
    return e2e::NoticeOnStrip(Frame(), "扬州已靠站", e2e::kAnyStripColour);
  }, 1500))
      << "the arrival notice";
  EXPECT_GE(rideTicks * 20, 9000) << "the ride's length in ms";
  // The standing cart is on the screen, and a click on it asks whether to get off.
  ASSERT_TRUE(RunUntil([&] { return RideCartShown(x, y); })) << "the stopped cart";
  // The pointer on it calls up its block; the question opens over the cart and hides the block: no line of
  // it peeks out beside the question.
  MoveTo(x, y);
  const auto blockShown = [&] {
    int bx = 0, by = 0;  // its first line, the line's name in yellow, above the cart
    return e2e::ScreenText::FindInRows(Frame(), "京华上行线", 0xFFE0, std::max(0, y - 130), y, bx, by);
  };
  ASSERT_TRUE(RunUntil(blockShown, 50)) << "the cart's block under the pointer";
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return DialogSays("确定要在此站下车？"); })) << "the alight question over the cart";
  EXPECT_FALSE(blockShown()) << "the cart's block under the question";
  MoveTo(700, 420);  // the pointer off the prompt and its buttons
  ASSERT_TRUE(RunUntil([&] { return DialogSays("确定要在此站下车？"); })) << "the alight question";
  // Yes by its word.
  ASSERT_TRUE(RunUntil([&] { return RideCaptionShown("确定", ok); }, 100)) << "the question's yes";
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x99))
      if (m == std::string("\x99\x02\x65\x00\x0A\x01", 6)) return true;
    return false;
  })) << "the alight request (cart 101, station 10, seat 1)";
  // Off the cart, a click on the ground walks the man: his walk goes to the server.
  Wait(25);
  const size_t walks = Seen(6).size();
  int gx = 0, gy = 0;
  ASSERT_TRUE(e2e::PlayOpenGround(Frame(), 400 - 150, 300 + 60, gx, gy)) << "open ground beside the man";
  Click(gx, gy);
  EXPECT_TRUE(RunUntil([&] { return Seen(6).size() > walks; })) << "the man walks again";
}

}  // namespace
