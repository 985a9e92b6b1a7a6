// The work zones and farm spots: which zone a map point is in, the start of work by tool and zone, the
// repeated gathering request's timing, the own spot's harvest, the other spots' growth and the discard of
// unwanted gathered items.
#include "features/life/qe_workzone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/life/Dorn_Work.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "testsupport/role_fixture.h"
#include "ui/qe_cursor.h"

namespace workzone_test {

std::string Wz(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string WzU16(int v) { return Wz({v & 0xFF, (v >> 8) & 0xFF}); }

constexpr uint16_t kAxe = 45010, kPick = 45007, kSeed = 44201, kHoe = 45014;

TEST(WorkZoneTable, ZonesOfTheMapsRuns) {
  struct Case {
    int32_t map;
    int kind, x, y, zone;
  };
  const Case cases[] = {
      {9123, 3, 200, 200, 60},     // ore zone 60 alone (59 holds the point too but is not in the run)
      {9123, 3, 300, 500, -1},     // ore zone 41's rectangle, not on this map
      {9123, 1, 500, 500, 41},     // trees 41..45
      {9123, 1, 103, 24, 41},      // left and top edges belong to the zone
      {9123, 1, 1332, 500, -1},    // the right edge does not
      {9122, 1, 600, 700, 57},     // trees zone 57 alone
      {9122, 1, 500, 500, -1},
      {9141, 1, 600, 700, -1},     // the run 58.. lies beyond the trees table
      {9141, 3, 300, 400, 58},
      {9351, 2, 12100, 100, 50},   // ten indices 50..59
      {11000, 1, 50000, 4000, 53}, // trees 53 keeps its right edge of 90244
      {1000, 1, 7600, 3000, 1},
      {999, 1, 7600, 3000, -1},    // maps below 1000 have no zones
      {9000, 1, 500, 500, -1},     // map 9000 starts at 42
  };
  for (const Case& c : cases)
    EXPECT_EQ(TDorn_Work::ZoneAtOnMap(c.x, c.y, c.kind, c.map), c.zone)
        << c.map << " kind " << c.kind << " at " << c.x << "," << c.y;
}

TEST(WorkZoneTable, ToolKinds) {
  const std::pair<uint16_t, int> cases[] = {{45010, 1}, {45423, 1}, {45425, 2}, {45421, 3}, {44231, 4}, {59630, 4},
                                            {59631, 0}, {16126, 0}, {45428, 5}, {45251, 0}, {0, 0}};
  for (const auto& [code, kind] : cases) EXPECT_EQ(TDorn_Work::ToolKind(code), kind) << code;
}

class WorkZoneTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    scene.MapId = 9123;
    qe_SceneState = &scene;
    qe_DornDraw = &ground;
    qe_Cursor = &cursor;
    role->SetAttributeLocal(22, 200);  // energy
  }
  void TearDown() override {
    qe_SceneState = nullptr;
    qe_DornDraw = nullptr;
    qe_Cursor = nullptr;
    FreeDornWork();
    RoleFixture::TearDown();
  }
  // The bytes behind the stamp of the work requests (0x5A, 0x5C) sent so far.
  std::vector<std::string> Requests(uint8_t kind) const {
    std::vector<std::string> out;
    for (const std::string& m : Sent(kind)) out.push_back(m.substr(5));
    return out;
  }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }

  Tqe_SceneState scene;
  TDorn_Draw ground;
  Tqe_Cursor cursor;
};

TEST_F(WorkZoneTest, StartWorkByToolAndZone) {
  struct Case {
    const char* name;
    int32_t map;
    int groundKind, spot;
    uint16_t tool;
    int x, y;
    bool starts;
    uint8_t sentKind;
    std::string sentTail;  // after the kind (and the stamp where the request has one), before the check byte
    const char* notice;
  };
  const Case cases[] = {
      {"axe in trees 41", 9123, 1, 0, kAxe, 500, 500, true, 0x5A, Wz({1, 1, 41}) + WzU16(kAxe) + WzU16(1) + Wz({60}),
       "砍树..."},
      {"pick in ore 60", 9123, 3, 0, kPick, 200, 200, true, 0x5A, Wz({1, 3, 60}) + WzU16(kPick) + WzU16(1) + Wz({60}),
       "挖矿..."},
      {"axe over ore", 9123, 3, 0, kAxe, 200, 200, false, 0, "", nullptr},
      {"nothing under the mouse", 9123, -1, 0, kAxe, 500, 500, false, 0, "", nullptr},
      {"axe outside every zone", 9123, 1, 0, kAxe, 5000, 5000, false, 0, "", nullptr},
      {"no zones below map 1000", 999, 1, 0, kAxe, 7600, 3000, false, 0, "", nullptr},
      {"trees 56 without a master", 12000, 1, 0, kAxe, 5300, 8600, false, 0, "", "等级不足 无法在此工作区工作"},
      {"seed on spot 3", 9501, 4, 3, kSeed, 10, 10, true, 0x5B, Wz({3}) + WzU16(kSeed), "播种..."},
      {"seed outside a field", 9501, 1, 3, kSeed, 10, 10, false, 0, "", nullptr},
      {"hoe on an empty spot", 9501, 4, 4, kHoe, 10, 10, false, 0, "", nullptr},
      {"hoe on the sown spot 5", 9501, 4, 5, kHoe, 10, 10, true, 0x5C, Wz({5, 1}) + WzU16(kHoe) + WzU16(1) + Wz({60}),
       "耕种..."},
  };
  for (const Case& c : cases) {
    FreeDornWork();
    DornWork().Spot(5)->Item = kSeed;
    hooks.sent.clear();
    notices.clear();
    scene.MapId = c.map;
    ground.WorkZoneKind = c.groundKind;
    ground.ZoneIndex = c.spot;
    EXPECT_EQ(DornWork().StartWork(c.x, c.y, c.tool, 1, 60), c.starts) << c.name;
    if (c.sentKind == 0) {
      EXPECT_TRUE(hooks.sent.empty()) << c.name;
    } else {
      ASSERT_EQ(hooks.sent.size(), 1u) << c.name;
      const std::string& m = hooks.sent[0];
      EXPECT_EQ(static_cast<uint8_t>(m[0]), c.sentKind) << c.name;
      const std::string body = c.sentKind == 0x5B ? m.substr(1) : m.substr(5, m.size() - 6);
      EXPECT_EQ(body, c.sentTail) << c.name;
    }
    if (c.notice) {
      EXPECT_TRUE(Noticed(c.notice)) << c.name;
    }
  }
  // With a woodcutting master slot the level rule of trees zone 56 passes.
  FreeDornWork();
  scene.MapId = 12000;
  ground.WorkZoneKind = 1;
  role->workSkills[3] = {1, 1, 100, 0};
  EXPECT_TRUE(DornWork().StartWork(5300, 8600, kAxe, 1, 60));
  // Without energy: the tired notice and nothing sent.
  role->SetAttributeLocal(22, 0);
  hooks.sent.clear();
  EXPECT_FALSE(DornWork().StartWork(5300, 8600, kAxe, 1, 60));
  EXPECT_TRUE(hooks.sent.empty());
  EXPECT_TRUE(Noticed("(精力不足)好..累..喔...."));
}

TEST_F(WorkZoneTest, TheGatheringRequestRepeatsEvery8000MsCarryingAtMost2000) {
  ground.WorkZoneKind = 1;
  TDorn_Work& work = DornWork();
  ASSERT_TRUE(work.StartWork(500, 500, kAxe, 1, 60));
  cursor.SetKind(22);
  struct Step {
    uint32_t after;  // ms since the step before
    bool repeats;
  };
  const Step steps[] = {{0, false},    {8000, false}, {1, true},      // first after more than 8,000 ms
                        {9499, true},  {6500, false}, {1, true},      // 9,500 ms: carry 1,500
                        {20000, true}, {6000, false}, {1, true}};     // carry at most 2,000
  for (size_t i = 0; i < std::size(steps); ++i) {
    CurrentTimeMs += steps[i].after;
    hooks.sent.clear();
    work.WorkTick(kAxe, 1, 60);
    const auto sent = Requests(0x5A);
    ASSERT_EQ(sent.size(), steps[i].repeats ? 1u : 0u) << "step " << i;
    if (steps[i].repeats) {
      EXPECT_EQ(sent[0].substr(0, 3), Wz({2, 1, 41})) << "step " << i;
    }
  }
  EXPECT_EQ(work.WorkKind, 1);
  // The cursor left the working kind: the work stops with the stop request.
  cursor.SetKind(0);
  hooks.sent.clear();
  work.WorkTick(kAxe, 1, 60);
  ASSERT_EQ(Requests(0x5A).size(), 1u);
  EXPECT_EQ(Requests(0x5A)[0].substr(0, 8), Wz({3, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(work.WorkKind, 0);
}

TEST_F(WorkZoneTest, TheOwnSpotIsHarvestedAtStage5After1000Ms) {
  scene.MapId = 9501;
  TDorn_Work& work = DornWork();
  work.StartSpotWork(1001, 2, kSeed);
  EXPECT_EQ(work.CurrentZone, 2);
  ground.WorkZoneKind = 4;
  ground.ZoneIndex = 2;
  ASSERT_TRUE(work.StartWork(10, 10, kHoe, 1, 60));
  cursor.SetKind(22);
  work.WorkTick(kHoe, 1, 60);  // the timer starts
  // A seed in hand does not tend the spot.
  CurrentTimeMs += 4000;
  work.WorkTick(kSeed, 1, 60);
  EXPECT_EQ(work.Spot(2)->Stage, 1);
  for (int stage = 2; stage <= 5; ++stage) {
    work.WorkTick(kHoe, 1, 60);
    EXPECT_EQ(work.Spot(2)->Stage, stage);
    CurrentTimeMs += stage == 5 ? 1000 : 4000;
  }
  hooks.sent.clear();
  work.WorkTick(kHoe, 1, 60);  // stage 5 + 1,000 ms: not yet
  EXPECT_TRUE(Requests(0x5C).empty());
  CurrentTimeMs += 1;
  work.WorkTick(kHoe, 1, 60);
  ASSERT_EQ(Requests(0x5C).size(), 1u);
  EXPECT_EQ(Requests(0x5C)[0].substr(0, 2), Wz({2, 2}));
  EXPECT_EQ(work.Spot(2)->Item, 0);
  EXPECT_EQ(work.CurrentZone, 0);
  EXPECT_EQ(cursor.Kind, 0);
}

TEST_F(WorkZoneTest, OtherSpotsGrowAlikeOnceTheirTimerRuns) {
  TDorn_Work& work = DornWork();
  work.StartSpotWork(7, 1, kSeed);  // sown, timer not started
  work.StartSpotWork(8, 2, kSeed);
  work.StartSpotWork(9, 3, kSeed);
  work.StartSpotTimer(2);
  work.StartSpotTimer(3);
  work.UpdateSpots();
  for (int i = 0; i < 4; ++i) {
    CurrentTimeMs += 3000;
    work.UpdateSpots();
  }
  EXPECT_EQ(work.Spot(1)->Stage, 1);
  EXPECT_EQ(work.Spot(2)->Stage, 4);  // 12,000 ms: three stages
  EXPECT_EQ(work.Spot(3)->Stage, 4);
  EXPECT_EQ(work.Spot(2)->Elapsed, work.Spot(3)->Elapsed);
  CurrentTimeMs += 4000;
  work.UpdateSpots();
  EXPECT_EQ(work.Spot(2)->Stage, 5);
  CurrentTimeMs += 1001;
  work.UpdateSpots();
  EXPECT_EQ(work.Spot(2)->Stage, 0);
  EXPECT_EQ(work.Spot(3)->Stage, 0);
  work.StartSpotTimer(1);
  CurrentTimeMs += 4000;
  work.UpdateSpots();
  EXPECT_EQ(work.Spot(1)->Stage, 2);
}

TEST_F(WorkZoneTest, UnwantedGatheredItemsAreDiscardedDuringAutomaticWork) {
  TDorn_Work& work = DornWork();
  work.HandInCodes = {45010};
  struct Case {
    bool option, automatic, listed;
    bool discarded;
  };
  const Case cases[] = {{true, true, true, true}, {false, true, true, false}, {true, false, true, false},
                        {true, true, false, false}};
  for (const Case& c : cases) {
    settings.Options[86] = c.option ? 1 : 0;
    role->autoUseMode = c.automatic ? 2 : 0;
    const uint16_t code = c.listed ? 45010 : 45003;
    hooks.sent.clear();
    const int before = role->CountBagEntries(code);
    work.GatherResult(code, 2, 3, 9, 1234);
    EXPECT_EQ(Sent(0x99).size(), c.discarded ? 1u : 0u);
    if (c.discarded) {
      EXPECT_EQ(Sent(0x99)[0].substr(1), Wz({0x23}) + WzU16(45010) + WzU16(0) + Wz({100}) + WzU16(2));
    }
    EXPECT_EQ(role->CountBagEntries(code) - before, c.discarded ? 0 : 2);
  }
  int64_t level = 0, experience = 0;
  ASSERT_TRUE(role->AttributeValue(196, level));
  ASSERT_TRUE(role->AttributeValue(197, experience));
  EXPECT_EQ(level, 9);
  EXPECT_EQ(experience, 1234);
}

}  // namespace workzone_test
