// Ships at war over real TCP on the sample data (account "siege1", the captain of 破浪号 on the sea map
// 9801, voyage started, at the first mast and the first gun deck): the ship panel replaces the control
// panel at the bottom and sends the captain's duties; F3 sets the sails; C loads and the server's grant
// shows the reload bar; once it is full, Space aims and a click on the water fires; F5 opens the crew
// window, whose OK sends the duty list.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "platform/bytes.h"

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
  bool CrewWindowShown() const { return FramePixel(230 + 10, 25 + 300) == Rgb(70, 60, 45); }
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
  Click(400, 150);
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
  Click(230 + 80 + 32, 25 + 387 + 14);
  EXPECT_TRUE(RunUntil([&] {
    int n = 0;
    for (const std::string& m : Seen(0x9C)) n += m.size() >= 2 && m[1] == 15;
    return n == 2 && !CrewWindowShown();
  }));
}

}  // namespace
