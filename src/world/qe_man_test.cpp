#include "world/qe_man.h"

#include <gtest/gtest.h>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "world/qe_manmanager.h"

namespace {

std::string LookRecord(uint16_t x, uint16_t y, uint8_t dir, uint16_t cart1, uint8_t aura, uint8_t speedLevel) {
  plat::ByteWriter w;
  w.U16(x).U16(y).U8(dir);
  w.U16(101).U16(102).U16(103).U16(2000 + 15).U8(2).U8(3).U8(4).U8(5).U8(6);
  w.U16(cart1).U8(aura).U16(0).ShortString("", 10).U16(0).ShortString("", 10).U8(speedLevel);
  return w.Take();
}

class ManTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 100000;
    qe_PlayerManager = &players_;
  }
  void TearDown() override {
    qe_PlayerManager = nullptr;
    qe_SceneState = nullptr;
    qe_DornDraw = nullptr;
  }
  Tqe_PlayerManager players_;
};

TEST_F(ManTest, LookRecordFillsTheFiguresFieldsAndShortBodiesAreRefused) {
  Tqe_Man m;
  m.SetId(55);
  std::string body = LookRecord(300, 400, 6, 0, 3, 21) + "tail";
  ASSERT_EQ(body.size(), Tqe_Man::kLookBytes + 4);
  ASSERT_TRUE(m.ReadLook(body));
  EXPECT_EQ(body, "tail");
  EXPECT_EQ(m.X, 300);
  EXPECT_EQ(m.Y, 400);
  EXPECT_EQ(m.Direction, 6);
  EXPECT_EQ(m.StateSlots[2].Code, 103);
  EXPECT_EQ(m.GoodEvil, 15);
  EXPECT_EQ(m.KillerMark, 2);
  EXPECT_EQ(m.TitleIndex, 6);
  EXPECT_EQ(m.AuraKind, 4);  // aura code 3
  EXPECT_EQ(m.Speed, 274);
  std::string shortBody = LookRecord(1, 2, 3, 0, 0, 1).substr(0, 47);
  EXPECT_FALSE(m.ReadLook(shortBody));
  EXPECT_EQ(shortBody.size(), 47u);
  EXPECT_EQ(m.X, 300);
}

TEST_F(ManTest, AppearanceAndIdentityRecords) {
  Tqe_Man m;
  m.SetId(56);
  plat::ByteWriter w;
  w.U16(10).U16(20).U8(2).ShortString("li si", 16).ShortString("nick", 16).U16(7).U16(8).U16(9).U8(11).U8(12);
  std::string body = w.Take() + LookRecord(0, 0, 0, 0, 0, 20).substr(5);
  ASSERT_EQ(body.size(), Tqe_Man::kAppearanceBytes);
  ASSERT_TRUE(m.ReadAppearance(body));
  EXPECT_TRUE(body.empty());
  EXPECT_EQ(m.GetName(), "li$si");  // a space in a name is filtered
  EXPECT_EQ(m.GetNickName(), "nick");
  EXPECT_EQ(m.GetHeadKind(), 11);
  EXPECT_EQ(m.GetBodyKind(), 12);
  EXPECT_EQ(m.GetPlayer()->partyId, 9);
  EXPECT_EQ(m.X, 10);
  EXPECT_EQ(m.Direction, 2);
  EXPECT_EQ(m.Speed, 260);
  EXPECT_EQ(players_.IndexOfId(56), 0);

  plat::ByteWriter id;
  id.U32(56).ShortString("Hero", 16).ShortString("", 16).U32(3345).U32(0x10000 + 500).U32(600);
  std::string ident = id.Take();
  ASSERT_EQ(ident.size(), Tqe_Man::kIdentityBytes);
  EXPECT_FALSE(m.ReadIdentity(ident.substr(0, 49)));
  EXPECT_EQ(m.GetName(), "li$si");
  ASSERT_TRUE(m.ReadIdentity(ident));
  EXPECT_EQ(m.GetName(), "Hero");
  EXPECT_EQ(m.X, 500);
  EXPECT_EQ(m.NowMap, 3345);
  EXPECT_EQ(m.SpecialLook, 1);
  EXPECT_EQ(m.SpecialLookFigure, 10102);
  EXPECT_EQ(m.Direction, 4);
}

TEST_F(ManTest, DisplayNameMarksBlankEnds) {
  Tqe_Man m;
  m.SetId(1);
  m.SetName(" ab");
  EXPECT_EQ(m.GetDisplayName(), "\nab");
  m.SetName("ab\xA1\x40");
  EXPECT_EQ(m.GetDisplayName(), "ab\xA1\xB7");
  m.SetName("a\xA1\x40" "b");
  EXPECT_EQ(m.GetDisplayName(), "a\xA1\x40" "b");
  m.SetName("ab\xA1");
  EXPECT_EQ(m.GetDisplayName(), "");
}

TEST_F(ManTest, SpeedLevelsAndDirections) {
  Tqe_Man m;
  const int levels[][3] = {{0, 20, 100}, {2, 20, 100}, {20, 260, 100}, {21, 274, 94}, {200, 2780, 9}};
  for (const auto& l : levels) {
    m.SetSpeed(static_cast<uint8_t>(l[0]));
    EXPECT_EQ(m.Speed, l[1]) << l[0];
    EXPECT_EQ(m.WalkFrameInterval, static_cast<uint32_t>(l[2])) << l[0];
  }
  EXPECT_EQ(Tqe_Man::DirectionTo(0, 0, 0, -10), 0);
  EXPECT_EQ(Tqe_Man::DirectionTo(0, 0, 10, 0), 6);
  EXPECT_EQ(Tqe_Man::DirectionTo(0, 0, 0, 0), 4);
  EXPECT_EQ(Tqe_Man::DirectionTo(0, 0, -10, 10), 3);
  EXPECT_EQ(Tqe_Man::DirectionTo(0, 0, 10, -10), 7);
}

TEST_F(ManTest, WalkingAlongAStep) {
  Tqe_Man m;
  m.SetId(2);
  m.PlaceAt(0, 0, 4);
  m.WalkTo(130, 0);
  EXPECT_EQ(m.Action, 1);
  EXPECT_EQ(m.Direction, 6);
  CurrentTimeMs += 500;
  m.Tick();
  EXPECT_EQ(m.X, 66);  // 65 pixels along, made even
  EXPECT_EQ(m.Action, 1);
  CurrentTimeMs += 500;
  m.Tick();
  EXPECT_EQ(m.X, 130);
  EXPECT_EQ(m.Action, 0);

  m.PlaceAt(0, 0, 4);
  m.WalkTo(3, 0);
  CurrentTimeMs += 1000;
  m.Tick();
  EXPECT_EQ(m.X, 3);  // the clamp comes after the parity fix

  m.PlaceAt(0, 0, 4);
  m.WalkTo(3000, 0);  // not animated: on the target at once
  m.Tick();
  EXPECT_EQ(m.X, 3000);
  EXPECT_EQ(m.Action, 0);
  m.PlaceAt(0, 0, 4);
  m.WalkTo(2999, 0);
  m.Tick();
  EXPECT_EQ(m.X, 0);
  EXPECT_EQ(m.Action, 1);

  m.X = 80;
  m.Y = 100;
  m.StartWalk(100, 100, 200, 100);
  EXPECT_EQ(m.X, 90);
  EXPECT_EQ(m.StartX, 90);
}

TEST_F(ManTest, SyncWalkClockCarriesTheUnshownFraction) {
  Tqe_Man m;
  m.PlaceAt(0, 0, 4);
  m.WalkTo(1000, 0);
  const uint32_t start = CurrentTimeMs;
  CurrentTimeMs += 509;
  m.Tick();
  ASSERT_EQ(m.X, 66);
  m.SyncWalkClock();
  EXPECT_EQ(m.WalkClock, start + 507);
  EXPECT_EQ(m.StartX, 66);
  m.PlaceAt(0, 0, 4);
  m.WalkTo(1000, 0);
  CurrentTimeMs += 505;
  m.Tick();
  ASSERT_EQ(m.X, 66);
  m.SyncWalkClock();
  EXPECT_EQ(m.WalkClock, CurrentTimeMs);
}

TEST_F(ManTest, FramesBubbleAndAnotherManMeetingAWall) {
  Tqe_Man m;
  m.FrameTime = CurrentTimeMs;
  CurrentTimeMs += 150;
  m.Tick();
  EXPECT_EQ(m.Frame, 0);
  CurrentTimeMs += 1;
  m.Tick();
  EXPECT_EQ(m.Frame, 1);

  m.BubbleShown = 1;
  m.BubbleText = "hi";
  m.BubbleStart = CurrentTimeMs;
  CurrentTimeMs += 2000;
  m.Tick();
  EXPECT_EQ(m.BubbleShown, 1);
  CurrentTimeMs += 1;
  m.Tick();
  EXPECT_EQ(m.BubbleShown, 0);
  EXPECT_TRUE(m.BubbleText.empty());

  Tqe_SceneState scene;
  scene.SceneKind = 0;
  qe_SceneState = &scene;
  TDorn_Draw ground;
  ground.SetSize(100, 100);
  qe_DornDraw = &ground;
  for (int c = 10; c < 20; ++c) ground.SetCellBlocked({c, 5}, true);  // a wall across x 160..319 at y 80..95
  m.PlaceAt(100, 88, 4);
  m.WalkTo(200, 88);  // ends inside the wall
  CurrentTimeMs += 600;
  m.Tick();
  EXPECT_EQ(m.X, 100);  // back where the frame began
  EXPECT_EQ(m.Action, 0);
}

}  // namespace

namespace {

class AuraHooks : public TManHooks {
 public:
  bool charm = false;
  int ended = 0;
  double walked = 0;
  bool CarriesAuraCharm() override { return charm; }
  void OwnAuraEnded() override { ++ended; }
  void AddWalkedDistance(double d) override { walked += d; }
};

TEST_F(ManTest, TheOwnMansAuraEndsUnlessHeCarriesTheCharm) {
  AuraHooks hooks;
  SetManHooks(&hooks);
  Tqe_ManManager men;
  qe_Mans = &men;
  Tqe_Man& own = *men.GetMan(men.AddMan(1));
  men.MyRole = &own;
  own.SetAuraByItem(37005);
  EXPECT_EQ(own.AuraKind, 2);
  CurrentTimeMs += 900000;
  own.Tick();
  EXPECT_EQ(own.AuraKind, 2);
  CurrentTimeMs += 1;
  hooks.charm = true;
  own.Tick();
  EXPECT_EQ(own.AuraKind, 2);  // renewed
  EXPECT_EQ(own.AuraStart, CurrentTimeMs);
  hooks.charm = false;
  CurrentTimeMs += 900001;
  own.Tick();
  EXPECT_EQ(own.AuraKind, 0);
  EXPECT_EQ(hooks.ended, 1);
  Tqe_Man& other = *men.GetMan(men.AddMan(2));
  other.SetAura(1);
  CurrentTimeMs += 2000000;
  other.Tick();
  EXPECT_EQ(other.AuraKind, 1);  // only the server ends another man's aura

  // The own man's walked distance grows with his steps, by 1000 for a jump.
  own.PlaceAt(0, 0, 4);
  own.WalkTo(100, 0);
  CurrentTimeMs += 5000;
  own.Tick();
  EXPECT_DOUBLE_EQ(hooks.walked, 100.0);
  own.WalkTo(5000, 0);
  own.Tick();
  EXPECT_DOUBLE_EQ(hooks.walked, 1100.0);
  // At sea (aboard ship 5) the sea position moves.
  own.AtSea = 5;
  own.SeaX = 0;
  own.SeaY = 0;
  own.SailTo(20, 0);
  CurrentTimeMs += 1000;
  own.TickAtSea();
  EXPECT_EQ(own.SeaX, 20);
  EXPECT_EQ(own.Action, 0);
  // On the deck map (carried by no boat) his own map point moves, the sea position stays.
  own.AtSea = 0;
  own.PlaceAt(500, 350, 4);
  own.WalkTo(480, 350);
  CurrentTimeMs += 1000;
  own.TickAtSea();
  EXPECT_EQ(own.X, 480);
  EXPECT_EQ(own.SeaX, 20);
  EXPECT_EQ(own.Action, 0);
  qe_Mans = nullptr;
  SetManHooks(nullptr);
}

}  // namespace

namespace {

class ToolHooks : public TManHooks {
 public:
  int32_t tool = 0;
  std::vector<std::string> log;
  int32_t WorkToolCode() override { return tool; }
  void AttachCart(Tqe_Man& m, int which, int32_t kind, const std::string& name) override {
    log.push_back("cart" + std::to_string(which) + " " + std::to_string(kind) + " " + name);
  }
  void HaltMount(Tqe_Man&) override { log.push_back("halt"); }
  void FreeMount(Tqe_Man&) override { log.push_back("free-mount"); }
};

TEST_F(ManTest, RangeTestsFollowTheToolOrItemCode) {
  ToolHooks hooks;
  SetManHooks(&hooks);
  Tqe_Man m;
  m.PlaceAt(100, 100, 4);
  hooks.tool = 44211;  // limit 3600: 60 pixels
  EXPECT_TRUE(m.IsInWorkToolRange(160, 100));
  EXPECT_FALSE(m.IsInWorkToolRange(161, 100));
  hooks.tool = 45002;  // 32400: 180 pixels
  EXPECT_TRUE(m.IsInWorkToolRange(280, 100));
  hooks.tool = 12345;
  EXPECT_FALSE(m.IsInWorkToolRange(100, 100));
  EXPECT_TRUE(m.IsInItemRange(41265, 260, 100));
  EXPECT_FALSE(m.IsInItemRange(41269, 100, 100));
  EXPECT_FALSE(m.IsInToolRange2(100, 100));  // no second tool

  // A look record with cart kinds 0 keeps the followers; a kind attaches a new one.
  std::string body = LookRecord(1, 2, 0, 51019, 0, 20);
  ASSERT_TRUE(m.ReadLook(body));
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"cart1 51019 "}));
  EXPECT_EQ(m.Cart1Kind, 51019);
  body = LookRecord(1, 2, 0, 0, 0, 20);
  ASSERT_TRUE(m.ReadLook(body));
  EXPECT_EQ(hooks.log.size(), 1u);
  EXPECT_EQ(m.Cart1Kind, 51019);

  // Getting off the mount walks at level 20 whatever the speed was.
  m.Speed = 900;
  m.Dismount();
  EXPECT_EQ(m.Speed, 260);
  SetManHooks(nullptr);
}

}  // namespace

namespace {

TEST_F(ManTest, HeartRideClimbsLegByLegToItsCapThenFliesAtSpeed100) {
  Tqe_SceneState scene;
  scene.SceneKind = 0;
  qe_SceneState = &scene;
  Tqe_Man m;
  m.PlaceAt(400, 400, 4);
  for (int i = 0; i < 8; ++i)
    m.RidePoints[static_cast<size_t>(i)] = {static_cast<uint16_t>(400 + (i % 2) * 40), static_cast<uint16_t>(400 + (i / 2) * 10)};
  m.Action = 6;
  m.RideTogether = 1;
  m.RideSpeed = 255;
  m.RideHeight = 0;
  int legs = 0;
  uint8_t point = m.RidePoint;
  for (int frame = 0; frame < 20000 && legs < 40; ++frame) {
    CurrentTimeMs += 20;
    m.Tick();
    if (m.RidePoint != point) {
      point = m.RidePoint;
      ++legs;
      if (legs == 35) {
        EXPECT_EQ(m.RideHeight, 70);
        EXPECT_EQ(m.RideSpeed, 100);
      }
      if (legs < 35) {
        EXPECT_LT(m.RideHeight, 70);
      }
    }
  }
  EXPECT_EQ(legs, 40);
  EXPECT_EQ(m.RideHeight, 70);
  EXPECT_EQ(m.Action, 6);
}

}  // namespace
