// The hunter's catch starts its map event, whose talk effect the stage runs.
#include "world/qe_hunter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/Dorn_EventPackWriter.h"
#include "testsupport/hunter_fixture.h"
#include "testsupport/npc_world_fixture.h"

namespace {

using HunterTest = testkit::BasicHunterTest<testkit::NpcWorldTest>;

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
