// The hunter's catch starts its map event, whose talk effect the stage runs.
#include "world/qe_hunter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/Dorn_EventPackWriter.h"
#include "testsupport/npc_world_fixture.h"

namespace {

using testkit::NpcWorldTest;

class HunterTest : public NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    // Map object 30 starts event 1 (a talk effect), so the hunter's trigger test holds.
    pack.EffectTable[1] = TDorn_Effect{.Id = 1, .Kind = 7};
    TDorn_Event e;
    e.Id = 1;
    e.Object = 30;
    e.Effects = {1};
    pack.Events.push_back(e);
  }
  Tqe_Hunter& Add(int32_t x, int32_t y) {
    const int32_t slot = hunters.AddHunter(hunters.UsedCount, 30, 20001);
    Tqe_Hunter& h = *hunters.GetHunter(slot);
    h.X = h.HomeX = h.WalkStartX = h.TargetX = x;
    h.Y = h.HomeY = h.WalkStartY = h.TargetY = y;
    h.Window[3] = 255;
    h.ApplyHourWindow();
    h.ChaseCooldownStart = 0;
    return h;
  }
  size_t Count(uint8_t kind) const { return Sent(kind).size(); }
};

TEST_F(HunterTest, CatchAtFiftyNineStartsTheEventSixtyDoesNot) {
  Tqe_Hunter& h = Add(2000, 2000);
  Tqe_Hunter& other = Add(2500, 2000);
  own->PlaceAt(2060, 2000, 4);
  h.SetState(1, 1000);
  other.SetState(1, 1000);
  EXPECT_EQ(h.State, 4);
  h.TargetX = h.WalkStartX = h.X;  // no leg: the step plans and ends
  h.Tick();
  EXPECT_EQ(h.State, 4);
  EXPECT_EQ(Count(0x6B), 0u);
  own->PlaceAt(2059, 2000, 4);
  h.Tick();
  EXPECT_EQ(h.State, 5);
  EXPECT_EQ(hunters.CurrentHunterId, h.Id);
  EXPECT_EQ(Count(0x6B), 1u);  // the event ran
  // The other chaser of the own man went home and reported with its own id.
  EXPECT_EQ(other.State, 1);
  EXPECT_EQ(other.X, 2500);
  EXPECT_EQ(Sent(0x83), std::vector<std::string>{std::string("\x83\x01\x00", 3)});
}


}  // namespace
