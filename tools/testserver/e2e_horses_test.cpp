// The horse, mercenary and jail windows over real TCP on the sample data: the account "horse1" enters with
// the stable open (two horses); its collect button sends the shown horse's slot; the server's mercenary list
// opens the mercenary window, whose OK and the question's yes collect the first one; the jail list that
// follows asks on a click on its second name and sends that prisoner's rescue; the little ghost's values that the
// server sends then open the ghost window.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "sampledata_stall.h"

namespace {

class E2eHorseTest : public e2e::SampleGameTest {
 protected:
  // Yes on the shared question once it shows.
  void AnswerYes() {
    ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  }
};

TEST_F(E2eHorseTest, StableMercenaryAndJailWindowsAnswerThePlayersClicks) {
  LogIn("horse1");
  // The stable (120, 50) opens on entry; the second page, then collect.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(120 + 30, 50 + 60) == sampledata::kBidListColour; })) << "the stable";
  Click(120 + 545 + 12, 50 + 310 + 12);
  Ticks(15);
  Click(120 + 165 + 28, 50 + 350 + 15);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x06\x02", 3)); })) << "the second horse collected";

  // The mercenaries to collect: the window at the same place; OK asks, yes collects page 1.
  Ticks(20);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(120 + 30, 50 + 60) == sampledata::kBidListColour; })) << "the mercenaries";
  Click(120 + 165 + 28, 50 + 350 + 15);
  AnswerYes();
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x04\x01", 3)); })) << "the first mercenary collected";

  // The jail list (290, 85): a click on the second row asks; yes rescues prisoner 7002 (0x1B5A).
  Ticks(20);
  Click(290 + 10 + 30, 85 + 80 + 21 + 6);
  AnswerYes();
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8B\x02\x00\x00\x5A\x1B\x00\x00", 8)); })) << "the rescue";
  // The server grants it and the client asks for the list again; the little ghost's values open its window.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8B\x01\x00\x00", 4)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 10, 50 + 300) == sampledata::kStallStockColour; })) << "the ghost";
}

}  // namespace
