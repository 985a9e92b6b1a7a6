#include "world/qe_npc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "map/Dorn_EventPackWriter.h"
#include "ui/qe_keycmd.h"
#include "testsupport/npc_world_floor_fixture.h"

namespace {

using NpcWorldTest = testkit::NpcWorldFloorTest;

class NpcTest : public NpcWorldTest {
 protected:
  void Entries(std::vector<TNpcEntrySpec> specs) {
    pack.NpcEntries.clear();
    for (const auto& s : specs) pack.NpcEntries.push_back(MakeNpcEntry(s));
  }
};

TEST_F(NpcTest, PlacementMultipliesCellsByTheSceneKindsCellSize) {
  Entries({{.Number = 5, .Code = 20001, .Name = "郎中", .Column = 10, .Row = 3, .Direction = 2, .MoveKind = 1,
            .SecondColumn = 12, .SecondRow = 4}});
  npcs.LoadMapNpcs();
  ASSERT_EQ(npcs.UsedCount, 1);
  const Tqe_NPC& n = *npcs.GetNpc(0);
  EXPECT_EQ(n.X, 480);
  EXPECT_EQ(n.Y, 144);
  EXPECT_EQ(n.HomeX, 480);
  EXPECT_EQ(n.SecondX, 576);
  EXPECT_EQ(n.SecondY, 192);
  EXPECT_EQ(n.Name, "郎中");
  EXPECT_EQ(n.Direction, 2);
  npcs.Clear();
  scene.SceneKind = 1;
  npcs.LoadMapNpcs();
  EXPECT_EQ(npcs.GetNpc(0)->X, 200);
  EXPECT_EQ(npcs.GetNpc(0)->Y, 60);
  // Headquarters and home maps place nothing.
  npcs.Clear();
  scene.SceneKind = 6;
  npcs.LoadMapNpcs();
  EXPECT_EQ(npcs.UsedCount, 0);
}

TEST_F(NpcTest, RefusedCodesLeaveNoNpcAndLaterEntriesArePlaced) {
  SetMap(8206);
  Entries({{.Number = 1, .Code = 60441}, {.Number = 2, .Code = 39003}, {.Number = 3, .Code = 39007}});
  npcs.LoadMapNpcs();
  ASSERT_EQ(npcs.UsedCount, 2);
  EXPECT_EQ(npcs.CodeOfNumber(1), -1);
  EXPECT_EQ(npcs.FindByNumber(2)->Name, "对对碰特使");
  EXPECT_EQ(npcs.FindByNumber(3)->Name, "兑换商人");
}

TEST_F(NpcTest, EventSlotsAndStatues) {
  SetMap(17220);
  Entries({{.Number = 1, .Code = 60777}, {.Number = 2, .Code = 60777}, {.Number = 3, .Code = 60780}});
  npcs.LoadMapNpcs();
  EXPECT_EQ(npcs.EventSlots[1], 60777);
  EXPECT_EQ(npcs.EventSlots[2], 60777);
  EXPECT_EQ(npcs.EventSlots[6], 60780);
  EXPECT_EQ(npcs.EventSlots[5], 0);
  EXPECT_EQ(npcs.GetNpc(0)->Shown, 0);  // the control form shows no event slot
  EXPECT_EQ(npcs.FindNthByCode(60777, 2), 1);
  npcs.Clear();
  SetMap(2800);
  Entries({{.Number = 36, .Code = 41288}, {.Number = 38, .Code = 41288}});
  npcs.LoadMapNpcs();
  const uint16_t tableFigure = npcs.GetNpc(0)->Figure();  // champion side 0 keeps the table figure
  npcs.UpdateChampionStatues();
  EXPECT_EQ(npcs.GetNpc(0)->Figure(), 41378);
  EXPECT_EQ(npcs.GetNpc(1)->Figure(), 41378);
  EXPECT_NE(tableFigure, 41378);
}

TEST_F(NpcTest, SlotsAreReusedRemovalFreesAndClearsTheHoverTarget) {
  Tqe_NPC& a = AddNpc(1, 20001, 0, 0);
  AddNpc(2, 20002, 0, 0);
  AddNpc(3, 20003, 0, 0);
  menu.Hover = &a;
  npcs.RemoveAt(0);
  EXPECT_EQ(menu.Hover, nullptr);
  EXPECT_EQ(npcs.UsedCount, 2);
  EXPECT_EQ(npcs.LiveCount, 2);
  EXPECT_EQ(npcs.GetNpc(0)->Number, 3);  // the last NPC moved into the freed slot
  npcs.RemoveAt(-1);
  npcs.RemoveAt(2);
  npcs.RemoveAt(99);
  EXPECT_EQ(npcs.UsedCount, 2);
  // A spawn after a removal takes the next slot at the end; a removal by home finds it again.
  npcs.SpawnOrRemove(20002, 300, 400, 1);
  EXPECT_EQ(npcs.UsedCount, 3);
  EXPECT_EQ(npcs.FindByCodeAt(20002, 300, 400), 2);
  EXPECT_EQ(npcs.FindNthByCode(20002, 2), 2);
  npcs.SpawnOrRemove(20002, 300, 400, 2);
  EXPECT_EQ(npcs.UsedCount, 2);
  EXPECT_EQ(npcs.SpawnCount, 0);
  // A full manager answers -1.
  while (npcs.UsedCount < Tqe_NPCManager::kSlots) npcs.AddNpc(9, 20001, {});
  EXPECT_EQ(npcs.AddNpc(9, 20001, {}), -1);
}

TEST_F(NpcTest, WindowTestAndDoubleHourSteps) {
  struct Case {
    int s, e, h;
    bool hidden;
  };
  for (const Case& c : {Case{10, 1, 10, false}, {10, 1, 11, false}, {10, 1, 0, false}, {10, 1, 1, false},
                        {10, 1, 2, true}, {10, 1, 9, true}, {3, 3, 5, false}, {2, 5, 6, true}, {2, 5, 2, false}})
    EXPECT_EQ(WindowHides(c.s, c.e, c.h), c.hidden) << c.s << ".." << c.e << " at " << c.h;
  Tqe_NPC& n = AddNpc(1, 13009, 0, 0);
  n.Window[3] = 10;
  n.Window[8] = 1;
  for (int h : {10, 11, 0, 1, 2, 9}) {
    scene.GameDoubleHour = h;
    n.ApplyShowRules();
    EXPECT_EQ(n.Shown, (h >= 10 || h <= 1) ? 1 : 0) << h;
  }
  npcs.ApplyDoubleHour(10);
  EXPECT_EQ(n.Shown, 1);
  npcs.ApplyDoubleHour(1);
  EXPECT_EQ(n.Shown, 1);
  npcs.ApplyDoubleHour(2);
  EXPECT_EQ(n.Shown, 0);
}

TEST_F(NpcTest, CycleNpcOfMap2496IsVisibleThreeSecondsOfSixtyThree) {
  SetMap(2496);
  Tqe_NPC& n = AddNpc(1, 60457, 100, 100);
  npcs.CycleClock = CurrentTimeMs;
  int visible = 0;
  for (uint32_t t = 0; t < 126000; t += 100) {
    CurrentTimeMs = 500000 + t;
    mapCtrl.ClearDrawList();
    npcs.AddToDrawList(0, 0);
    if (n.Shown) visible += 100;
  }
  EXPECT_NEAR(visible, 6000, 300);
  EXPECT_EQ(hooks.notices.size(), 2u);
  EXPECT_EQ(hooks.notices[0], "留拔...");
}

TEST_F(NpcTest, WanderingAndToAndFroMotion) {
  Tqe_NPC& n = AddNpc(1, 20001, 1000, 1000);
  n.MoveKind = 1;
  n.SecondX = 1300;
  n.SecondY = 1000;
  n.RestTime = -1;
  npcs.TickAll();  // rest over: the walk to the second point begins
  ASSERT_EQ(n.Walking, 1);
  EXPECT_EQ(n.Direction, 6);
  CurrentTimeMs += 2000;
  npcs.TickAll();
  EXPECT_EQ(n.X, 1150);
  CurrentTimeMs += 2000;
  npcs.TickAll();  // 300 pixels at speed 150 take 4 seconds
  EXPECT_EQ(n.X, 1300);
  EXPECT_EQ(n.Walking, 0);
  EXPECT_EQ(NpcWanderRadius(3, 0), 110);
  EXPECT_EQ(NpcWanderRadius(5, 1), 250);
  EXPECT_EQ(NpcWanderRadius(9, 1), 75);
  // A blocked point stops the walk where the NPC stands.
  TDorn_Draw ground;
  ground.SetSize(200, 200);
  ground.SetCellBlocked(TCell{1200 / 16, 1000 / 16}, true);
  qe_DornDraw = &ground;
  n.RestTime = -1;
  npcs.TickAll();
  for (int i = 0; i < 150; ++i) {
    CurrentTimeMs += 20;
    npcs.TickAll();
    if (n.Walking == 0) break;
  }
  EXPECT_EQ(n.Walking, 0);
  EXPECT_GE(n.X, 1216);
}

TEST_F(NpcTest, DirectionSectors) {
  EXPECT_EQ(DirectionOfDelta(0, -10), 0);
  EXPECT_EQ(DirectionOfDelta(100, -41), 6);
  EXPECT_EQ(DirectionOfDelta(100, -42), 7);
  EXPECT_EQ(DirectionOfDelta(-10, -10), 1);
  EXPECT_EQ(DirectionOfDelta(-10, 0), 2);
  EXPECT_EQ(DirectionOfDelta(-10, 10), 3);
  EXPECT_EQ(DirectionOfDelta(0, 0), 4);
  EXPECT_EQ(DirectionOfDelta(10, 10), 5);
}

TEST_F(NpcTest, ShoutsRotateThroughTheSharedIndexAndBubblesFade) {
  Tqe_NPC& n = AddNpc(1, 20001, 100, 100);
  for (int i = 0; i < 10; ++i) n.ShoutTexts[static_cast<size_t>(i)] = "shout" + std::to_string(i);
  n.ShoutTime = CurrentTimeMs;
  for (int i = 0; i < 12; ++i) {
    CurrentTimeMs += 4001;
    npcs.TickAll();
    EXPECT_EQ(n.Shout, "shout" + std::to_string(i % 10));
  }
  mapCtrl.OriginX = 0;
  n.ShowBubble("你好");
  EXPECT_EQ(n.BubbleDx, 40);
  EXPECT_EQ(n.BubbleDy, -200);
  CurrentTimeMs += 2001;
  npcs.TickAll();
  EXPECT_EQ(n.BubbleOn, 0);
  EXPECT_TRUE(n.BubbleText.empty());
}

TEST_F(NpcTest, DrawListTakesShownNpcsInsideTheViewBox) {
  AddNpc(1, 20001, 844, 100);
  AddNpc(2, 20001, 845, 100);
  Tqe_NPC& hidden = AddNpc(3, 20001, 100, 100);
  hidden.Shown = 0;
  AddNpc(4, 20001, -45, 629);
  npcs.AddToDrawList(0, 0);
  ASSERT_EQ(mapCtrl.DrawCount, 2);
  EXPECT_EQ(mapCtrl.DrawList[0].Kind, TDrawKind::Npc);
}

TEST_F(NpcTest, ClicksAreThrottledPerNpc) {
  Tqe_NPC& a = AddNpc(1, 20001, 0, 0);
  Tqe_NPC& b = AddNpc(2, 20001, 0, 0);
  a.DoSelect();
  EXPECT_EQ(a.FSelectTime, CurrentTimeMs);
  const uint32_t first = CurrentTimeMs;
  CurrentTimeMs += 799;
  a.DoSelect();
  EXPECT_EQ(a.FSelectTime, first);  // only logged
  b.DoSelect();
  EXPECT_EQ(b.FSelectTime, CurrentTimeMs);
  CurrentTimeMs += 1;
  a.DoSelect();
  EXPECT_EQ(a.FSelectTime, CurrentTimeMs);
  // Riding a cart only logs.
  hooks.cartId = 7;
  CurrentTimeMs += 1000;
  a.DoSelect();
  EXPECT_NE(a.FSelectTime, CurrentTimeMs);
}

TEST_F(NpcTest, CraftingNpcOutOfReachGivesTheNotice) {
  mapCtrl.OriginX = mapCtrl.OriginY = 1800;  // the own man stands at screen (200, 200)
  Tqe_NPC& n = AddNpc(1, 41262, 2161, 2000);
  menu.MouseX = 361;
  menu.MouseY = 200;
  n.DoSelect();
  ASSERT_EQ(hooks.notices.size(), 1u);
  EXPECT_EQ(hooks.notices[0], "距离太远，无法合成物品");
  EXPECT_TRUE(hooks.craftOpened.empty());
  CurrentTimeMs += 800;
  menu.MouseX = 360;
  n.DoSelect();
  EXPECT_EQ(hooks.craftOpened, std::vector<int32_t>{41262});
}

TEST_F(NpcTest, SceneRequestsOfTheEventMaps) {
  SetMap(17347);
  Tqe_NPC& n = AddNpc(1, 60265, 0, 0);
  n.DoSelect();
  EXPECT_EQ(Sent(0xD1), std::vector<std::string>{std::string("\xD1\x02\x04\x00", 4)});
  sendHooks.sent.clear();
  SetMap(17004);
  CurrentTimeMs += 800;
  n.DoSelect();
  EXPECT_EQ(Sent(0xD1), std::vector<std::string>{std::string("\xD1\x02\x01\x00", 4)});
}

TEST_F(NpcTest, AttackCursorOnASchoolNpcSendsTheFightRequest) {
  Tqe_NPC& n = AddNpc(7, 20001, 0, 0);
  n.Record.Bytes79[3] = 12;
  cursor.Kind = 1;
  n.DoSelect();
  const auto fights = Sent(0x30);
  ASSERT_EQ(fights.size(), 1u);
  const std::string& m = fights[0];
  ASSERT_EQ(m.size(), 1u + 4 + 6 + 8 + 4 + 4 + 1);
  // Target 0 (the NPC's map word travels), setup bytes, the map, then words 7 and 0.
  EXPECT_EQ(m.substr(1, 4), std::string(4, '\0'));
  EXPECT_EQ(m.substr(5, 6), std::string("\x01\x00\x00\x01\x00\x01", 6));
  EXPECT_EQ(m.substr(11, 4), std::string("\xE8\x03\x00\x00", 4));
  EXPECT_EQ(m.substr(19, 4), std::string("\x07\x00\x00\x00", 4));
  EXPECT_EQ(scene.NextFight.Target, 100020001u);
  // No school: no fight and no map event.
  n.Record.Bytes79[3] = 41;
  sendHooks.sent.clear();
  CurrentTimeMs += 800;
  n.DoSelect();
  EXPECT_TRUE(Sent(0x30).empty());
  EXPECT_TRUE(Sent(0x6B).empty());
}

TEST_F(NpcTest, SchoolLabelTakesTheNameTableEntryOfTheSchoolByte) {
  // Entry e of the school-name table names school byte e + 10 (bytes 10..37) and bytes 52..54 take entries
  // 28..30; other bytes show no label.
  struct RecordingHooks : testkit::WorldNpcHooks {
    std::vector<int32_t> asked;
    std::string SchoolName(int32_t index) override {
      asked.push_back(index);
      return "x";
    }
  } recording;
  SetNpcHooks(&recording);
  Tqe_NPC& n = AddNpc(7, 20001, 300, 300);
  const std::pair<uint8_t, int32_t> cases[] = {{10, 0}, {25, 15}, {37, 27}, {52, 28}, {54, 30},
                                               {9, -1}, {38, -1}, {41, -1}, {51, -1}, {55, -1}};
  for (auto [school, entry] : cases) {
    recording.asked.clear();
    n.Record.Bytes79[3] = school;
    n.DrawNamePlate(0, 0);
    EXPECT_EQ(recording.asked, entry < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{entry}) << int(school);
  }
  SetNpcHooks(&hooks);
}

TEST_F(NpcTest, ShufflesSwapPlacesAmongTheirCodesOnly) {
  using Place = std::array<int32_t, 2>;
  auto places = [&](std::initializer_list<int32_t> codes) {
    std::vector<Place> out;
    for (int32_t i = 0; i < npcs.UsedCount; ++i)
      if (const Tqe_NPC* n = npcs.GetNpc(i); std::find(codes.begin(), codes.end(), n->Code) != codes.end())
        out.push_back({n->X, n->Y});
    return out;
  };
  for (int32_t i = 0; i < 6; ++i) AddNpc(i, i % 2 ? 41074 : 41073, 100 * i, 50 * i);
  Tqe_NPC& other = AddNpc(9, 41231, 900, 900);
  const std::vector<Place> before = places({41073, 41074});
  bool moved = false;
  for (int round = 0; round < 8; ++round) {
    npcs.ShufflePositions(2);
    std::vector<Place> now = places({41073, 41074});
    moved = moved || now != before;
    // The sixth NPC is past the five the shuffle takes; every place stays one of the old ones.
    EXPECT_EQ(now[5], before[5]);
    now.resize(5);
    std::vector<Place> first(before.begin(), before.begin() + 5);
    std::sort(now.begin(), now.end());
    std::sort(first.begin(), first.end());
    EXPECT_EQ(now, first);
  }
  EXPECT_TRUE(moved);
  for (int32_t i = 0; i < 5; ++i) {
    const Tqe_NPC& n = *npcs.GetNpc(i);
    EXPECT_EQ(n.TargetX, n.X);  // standing at the new place
    EXPECT_EQ(n.HomeX, 100 * i);  // homes stay
  }
  EXPECT_EQ(other.X, 900);
  // A click on the shuffle NPC of map 15195 shuffles them; kind 1 moves NPC 41231 only.
  const std::vector<Place> clicked = places({41073, 41074});
  SetMap(15195);
  for (int round = 0; round < 8 && places({41073, 41074}) == clicked; ++round) {
    CurrentTimeMs += 800;
    npcs.GetNpc(0)->DoSelect();
  }
  EXPECT_NE(places({41073, 41074}), clicked);
  npcs.ShufflePositions(1);
  EXPECT_EQ(other.X, 900);  // alone: stays
  EXPECT_EQ(other.TargetX, 900);
}

}  // namespace
