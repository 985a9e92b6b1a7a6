// The pet over real TCP on the sample data: the account "pet1" enters the town with a pet (kind 52003, a
// magenta figure) and foods; the pet is drawn at the own man and walks after him when he walks; the command
// bar's pet command asks for the status and opens the status window,
// whose food cell feeds on a right click and whose points button opens the allocation, which sends the
// raised attributes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "sampledata_companions.h"
#include "sampledata_trade.h"

namespace {

class E2ePetTest : public e2e::SampleGameTest {
 protected:
  // The first pixel of the colour inside the rectangle (clipped to the screen), row by row.
  bool FindColour(uint16_t colour, int left, int top, int right, int bottom, int& x, int& y) const {
    for (int py = std::max(top, 0); py < std::min(bottom, 600); ++py)
      for (int px = std::max(left, 0); px < std::min(right, 800); ++px)
        if (FramePixel(px, py) == colour) {
          x = px;
          y = py;
          return true;
        }
    return false;
  }
  // The own man's foot point on the screen: the entry puts him at (504, 408) of the 1920 x 1440 town map,
  // whose view keeps him in the screen's middle while he walks there.
  static void OwnScreenPoint(int& x, int& y) {
    constexpr e2e::LookView view{504, 408, 1920, 1440};
    x = view.Sx(504);
    y = view.Sy(408);
  }
  bool PetBesideOwnMan(int& x, int& y) const {
    int mx = 0, my = 0;
    OwnScreenPoint(mx, my);
    return FindColour(sampledata::kDemoPetColour, mx - 90, my - 110, mx + 90, my + 40, x, y);
  }
};

TEST_F(E2ePetTest, PetFollowsTheManAndItsCommandOpensTheStatusWindow) {
  ASSERT_TRUE(EnterGame("pet1"));
  int x = 0, y = 0;
  // Noon: the light map leaves the colours as they are.
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));
  ASSERT_TRUE(RunUntil([&] { return PetBesideOwnMan(x, y); })) << "the pet stands at the own man";

  // The man walks 150 pixels to the right; the pet walks after him and stands beside him again.
  int mx = 0, my = 0;
  OwnScreenPoint(mx, my);
  const size_t walks = Seen(6).size();
  Click(mx + 150, my);
  ASSERT_TRUE(RunUntil([&] { return Seen(6).size() > walks; })) << "the man walks: his walk goes to the server";
  Wait(150);
  ASSERT_TRUE(RunUntil([&] { return PetBesideOwnMan(x, y); })) << "the pet walked after the man";

  // The pet command (second page, row 3, column 2) asks for the status and opens the window at (135, 58).
  PressSampleCommand(2, 1, 2);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x19", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(135 + 20, 58 + 40) == sampledata::kPetWindowColour; }))
      << "the status window";

  // A right click on the first food cell feeds it (54001 suits every pet).
  Click(135 + 58 + 18, 58 + 225 + 18, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x0D\xF1\xD2", 4)); })) << "the feeding";

  // The points button opens the allocation (250, 150): learning raised twice, then OK.
  Click(135 + 419 + 24, 58 + 372);
  Ticks(3);
  for (int i = 0; i < 2; ++i) {
    Click(250 + 106 + 7, 150 + 45 + 7);
    Ticks(15);  // a pressed button takes the next press after 250 ms
  }
  Click(250 + 70 + 24, 150 + 200 + 10);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x12\x01\x02", 4)); })) << "the allocation";
}

// "petlife1": the status window's skills button opens the skill table; its selling row opens the life-skill
// window at (130, 10) on the selling errand, where a click on the pet's sword moves it to the right grid and
// the send button sends the errand with it.
TEST_F(E2ePetTest, SkillTablePickOpensTheLifeSkillWindowWhichSendsTheErrand) {
  ASSERT_TRUE(EnterGame("petlife1"));
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));
  PressSampleCommand(2, 1, 2);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(135 + 20, 58 + 40) == sampledata::kPetWindowColour; }))
      << "the status window";
  Click(135 + 351 + 24, 58 + 364 + 10);  // skills
  Ticks(5);
  Click(290 + 60, 85 + 120 + 8);  // the selling row
  ASSERT_TRUE(RunUntil([&] { return FramePixel(130 + 20, 10 + 30) == sampledata::kPetLifeSkillColour; }))
      << "the life-skill window";
  const int rightCellX = 130 + 276 + 18, cellY = 10 + 106 + 18;
  const uint16_t emptyRight = FramePixel(rightCellX, cellY);
  Click(130 + 68 + 18, cellY);  // the sword, into the chosen grid
  ASSERT_TRUE(RunUntil([&] { return FramePixel(rightCellX, cellY) != emptyRight; })) << "the sword's icon on the right";
  Click(130 + 110 + 38, 10 + 396 + 17);  // send
  ASSERT_TRUE(RunUntil([&] {
    return ServerSaw(std::string("\x97\x1E\x01", 3) + std::string("\xF9\x2A\x01\x00\x64", 5));
  })) << "the selling errand with the sword";
  ASSERT_TRUE(RunUntil([&] { return FramePixel(130 + 20, 10 + 30) != sampledata::kPetLifeSkillColour; })) << "closed";
}

// The status window's bank button opens the pet bank at (100, 30); the first two items of the third bag tab
// go into the pet and OK sends them as one put list, which the server accepts.
TEST_F(E2ePetTest, PetBankPutsTwoItemsIntoThePetOnConfirm) {
  ASSERT_TRUE(EnterGame("pet1"));
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));
  PressSampleCommand(2, 1, 2);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(135 + 20, 58 + 40) == sampledata::kPetWindowColour; }))
      << "the status window";
  Click(135 + 172 + 24, 58 + 390 + 10);  // the bank
  ASSERT_TRUE(RunUntil([&] { return FramePixel(100 + 20, 30 + 30) == sampledata::kTradeBodyColour; })) << "the bank";
  Click(100 + 16 + 100 + 28, 30 + 187 + 10);  // tab 3
  Click(100 + 66 + 18, 30 + 210 + 18);
  Click(100 + 66 + 40 + 18, 30 + 210 + 18);
  Click(100 + 333 + 28, 30 + 342 + 15);  // OK
  // The first two entries of the sample bag's third list, one 5-byte entry each.
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& m : server_->Seen())
      if (m.size() == 12 && m.compare(0, 2, "\x97\x1C") == 0) return true;
    return false;
  })) << "the put list";
  ASSERT_TRUE(RunUntil([&] { return FramePixel(100 + 20, 30 + 30) != sampledata::kTradeBodyColour; })) << "closed";
}

}  // namespace
