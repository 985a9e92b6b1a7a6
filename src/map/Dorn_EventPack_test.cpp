#include "map/Dorn_EventPack.h"

#include <gtest/gtest.h>

namespace {

TDorn_Event Event(uint16_t id, uint16_t object, std::vector<uint16_t> effects, uint16_t fightCode = 0) {
  TDorn_Event e;
  e.Id = id;
  e.Object = object;
  e.Effects = std::move(effects);
  e.FightCode = fightCode;
  return e;
}

TEST(EventPackRequestsTest, StartedEventsAnswerTheirEffectsInOrderAndTheFightThatEndsTheList) {
  TDorn_EventPack pack;
  pack.EffectTable[1] = TDorn_Effect{.Id = 1, .Kind = 3, .Command = 200};
  pack.EffectTable[2] = TDorn_Effect{.Id = 2, .Kind = 1, .Command = 201};
  pack.EffectTable[3] = TDorn_Effect{.Id = 3, .Kind = 7};
  // Object 5: a talk (with an unknown effect 9), then a fight, then an event the fight leaves unstarted.
  pack.Events = {Event(10, 5, {1, 9, 2}), Event(11, 5, {3}, 77), Event(12, 5, {1})};
  const int source = 0;
  const TDorn_EventRequests asked = pack.Happen(5, &source);
  ASSERT_EQ(asked.Effects.size(), 3u);
  EXPECT_EQ(asked.Effects[0].Effect.Id, 1);
  EXPECT_EQ(asked.Effects[1].Effect.Id, 2);
  EXPECT_EQ(asked.Effects[2].Effect.Id, 3);
  EXPECT_EQ(asked.Effects[0].EventId, 10);
  EXPECT_EQ(asked.Effects[2].EventId, 11);
  EXPECT_EQ(asked.Effects[2].Source, 5);
  EXPECT_EQ(asked.Effects[2].SourceObject, &source);
  EXPECT_EQ(asked.FightCode, 77);
  EXPECT_EQ(asked.FightObject, 5);
  EXPECT_EQ(asked.FightSource, &source);
  EXPECT_EQ(pack.CurrentIndex, 1);
  // The rest of the list goes on from the fight's event; a missing event asks for nothing.
  TDorn_EventRequests rest;
  EXPECT_FALSE(pack.ContinueList(rest));
  ASSERT_EQ(rest.Effects.size(), 1u);
  EXPECT_EQ(rest.Effects[0].EventId, 12);
  EXPECT_EQ(rest.FightCode, 0);
  EXPECT_TRUE(pack.StartEvent(99, nullptr).Effects.empty());
}

TEST(EventPackRequestsTest, GmFiguresStartNoEvents) {
  TDorn_EventPack pack;
  pack.Events = {Event(10, 5, {})};
  EXPECT_TRUE(pack.CanTrigger(5, 1000));
  EXPECT_FALSE(pack.CanTrigger(5, 100));
  EXPECT_FALSE(pack.CanTrigger(6, 1000));
}

}  // namespace
