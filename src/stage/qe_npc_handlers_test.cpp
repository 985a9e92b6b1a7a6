#include <gtest/gtest.h>

#include "net/qe_netcommon.h"
#include "testsupport/npc_world_fixture.h"
#include "testsupport/short_body.h"
#include "world/qe_eventrequests.h"

namespace {

using testkit::NpcWorldTest;

class NpcHandlersTest : public NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    pack.EffectTable[1] = TDorn_Effect{.Id = 1, .Kind = 7};
    pack.EffectTable[2] = TDorn_Effect{.Id = 2, .Kind = 7};
    for (uint16_t id : {1, 2, 3}) {
      TDorn_Event e;
      e.Id = id;
      e.Object = 5;
      e.WaitServer = id == 1 ? 1 : 0;
      pack.Events.push_back(e);
    }
  }
  static std::string Body(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }
};

TEST_F(NpcHandlersTest, EventAnswerRunsTheNamedEffectsOrTheRestOfTheList) {
  RunEventRequests(pack.Happen(5, nullptr));  // the first event waits for the server
  ASSERT_EQ(pack.Waiting, 1);
  HandleNpcMessage(125, Body({0, 0, 1, 0}));  // 65,536: only the wait ends
  EXPECT_EQ(pack.Waiting, 0);
  EXPECT_TRUE(Sent(0x24).empty());

  pack.Waiting = 1;
  HandleNpcMessage(125, Body({5, 0, 0, 0, 1, 0, 2, 0}));
  ASSERT_EQ(scene.Effects.size(), 2u);
  EXPECT_EQ(scene.Effects[1].Value, 5);
  EXPECT_EQ(pack.Waiting, 0);
  EXPECT_EQ(Sent(0x24), std::vector<std::string>{Body({0x24, 5, 1})});

  // No effects: the later events of the list run; none waits, so 24 05 01 goes out a second time.
  scene.ClearEffects();
  sendHooks.sent.clear();
  pack.Waiting = 1;
  HandleNpcMessage(125, Body({}));
  EXPECT_EQ(Sent(0x24).size(), 2u);
  EXPECT_EQ(Sent(0x6B).size(), 2u);  // events 2 and 3 reported
}

TEST_F(NpcHandlersTest, HunterStatesAndHeldHunters) {
  Tqe_Hunter& a = *hunters.GetHunter(hunters.AddHunter(0, 5, 20001));
  Tqe_Hunter& b = *hunters.GetHunter(hunters.AddHunter(1, 5, 20001));
  a.Window[3] = b.Window[3] = 255;
  HandleNpcMessage(161, Body({0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0xE8, 3}));  // a trailing partial record
  EXPECT_EQ(a.State, 6);
  EXPECT_EQ(b.State, 0);  // the second record was cut: nothing
  HandleNpcMessage(162, Body({1, 0}));
  EXPECT_EQ(b.State, 4);
  EXPECT_TRUE(b.ChasesOwnMan());
  HandleNpcMessage(129, Body({7}));  // other answers do nothing
}

TEST_F(NpcHandlersTest, OwnMapChangePlacesTheOwnManAndClearsTheQueue) {
  scene.QueueEffect(pack.EffectTable[1], 1, 5, nullptr, 0);
  AddNpc(1, 20001, 10, 10);
  HandleNpcMessage(8, Body({0xE9, 3, 100, 0, 200, 0, 2}));
  EXPECT_EQ(scene.MapId, 1001);
  EXPECT_EQ(own->GetX(), 100);
  EXPECT_EQ(own->GetY(), 200);
  EXPECT_TRUE(scene.Effects.empty());
  EXPECT_EQ(npcs.UsedCount, 0);  // no event file for the map: nothing placed
  // Short: refused with the range error, which the dispatcher writes as a warning line.
  EXPECT_THROW(HandleNpcMessage(8, Body({1, 2, 3})), TNetRangeError);
  EXPECT_EQ(scene.MapId, 1001);
}

TEST_F(NpcHandlersTest, ShortBodiesEndWithTheRangeErrorAndChangeNothing) {
  struct {
    uint8_t kind;
    std::string body;
    const char* what;
  } const cases[] = {
      {129, Body({}), "a yes/no answer without its byte (ignored without a warning before)"},
      {8, Body({0xE9, 3, 100, 0, 200, 0}), "a map change without the direction"},
  };
  const auto map = scene.MapId;
  for (const auto& c : cases) {
    EXPECT_TRUE(testkit::ShortBody([&] { HandleNpcMessage(c.kind, c.body); })) << c.what;
    EXPECT_EQ(scene.MapId, map) << c.what;
  }
}

TEST_F(NpcHandlersTest, NamePlateHoverBoxFollowsTheNameLength) {
  Tqe_NPC& n = AddNpc(1, 20001, 400, 400);
  n.Name = "0123456789";
  // The plate's name line: x from 360, y from 318 (the school line is 18 above).
  for (const auto& [mx, hovered] : {std::pair{360, true}, {439, true}, {440, false}, {359, false}}) {
    menu.Hover = nullptr;
    menu.MouseX = mx;
    menu.MouseY = 320;
    n.DrawNamePlate(0, 0);
    EXPECT_EQ(menu.Hover == &n, hovered) << mx;
  }
}

}  // namespace
