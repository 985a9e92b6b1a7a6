// The sea: packing and geometry, the boat manager's rules, and the sea message's handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_sea.h"
#include "features/sea/qe_seageo.h"
#include "net/qe_netcommon.h"
#include "net/qe_protocol.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "features/sea/Vor_CtrlBoat.h"
#include "stage/qe_scene.h"
#include "testsupport/byte_text.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/short_body.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"

namespace {

TEST(SeaGeometryTest, BearingsDirectionsAndNames) {
  struct Case {
    int x1, y1, bearing;
  };
  for (const Case& c : {Case{500, 0, 0}, Case{500, 1000, 180}, Case{1000, 500, 90}, Case{0, 500, 270}, Case{1500, 501, 90}}) {
    const int dir = SeaDirectionOf(500, 500, c.x1, c.y1);
    EXPECT_EQ(SeaBearing(dir, 500, 500, c.x1, c.y1), c.bearing) << c.x1 << "," << c.y1;
  }
  EXPECT_EQ(SeaDirectionOf(10, 10, 10, 10), 4);
  EXPECT_EQ(SeaDirectionOf(10, 10, 10, 0), 0);
  EXPECT_EQ(SeaDirectionOf(10, 10, 0, 10), 2);
  EXPECT_EQ(SeaDirectionOf(10, 10, 20, 20), 5);
  struct Name {
    int map;
    const char* text;
  };
  for (const Name& n : {Name{9801, "第一海域"}, Name{9810, "第十海域"}, Name{9811, "第一一海域"}, Name{9815, "第一五海域"},
                        Name{9820, "第二十海域"}, Name{9830, "第三十海域"}, Name{9831, ""}, Name{9853, "艋舯港"}, Name{9854, "赤嵌港"}})
    EXPECT_EQ(SeaAreaName(n.map), n.text) << n.map;
  EXPECT_TRUE(IsInSeaNoHitZone(9801, 10320, 1776));
  EXPECT_FALSE(IsInSeaNoHitZone(9801, 10512, 1800));
  EXPECT_FALSE(IsInSeaNoHitZone(9801, 10400, 2016));
  EXPECT_FALSE(IsInSeaNoHitZone(9802, 10400, 1800));
  EXPECT_EQ(SeaLEBytesToShort(std::string("\x34\x12", 2)), 0x1234);
  EXPECT_EQ(SeaIntToLEBytes(1), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(SeaNumeralIndex("七"), 7);
  EXPECT_EQ(SeaNumeralIndex("x"), 0);
  FillDegreeTable();
  EXPECT_DOUBLE_EQ(DegreeTable[90], -1.0);
}

// A manager on open sea with a captured request list; the own man is 7 and sails boat 7.
class BoatManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 10000;
    m.OwnManId = [] { return 7; };
    m.SendSea = [this](int sub, const std::string& body) { sent.push_back(std::string(1, static_cast<char>(sub)) + body); };
    m.OwnBoatId = 7;
  }
  TVor_BoatManager m;
  std::vector<std::string> sent;
};

TEST_F(BoatManagerTest, ThreeTicksFortyMsApartMakeOneStepAndCarryTheRest) {
  m.AddBoat(7, 3, "Own", 1000, 1000, 100, 100);
  m.UpdateMotion(7, 100, 0, 1000, 1000, 5000, 1000, 6);
  TVor_Boat& b = *m.OwnBoat;
  for (int i = 0; i < 3; ++i) {
    CurrentTimeMs += 40;
    m.Tick();
  }
  EXPECT_EQ(b.X, 1013);  // 100 x 0.1259 = 12.59 -> 13, once
  EXPECT_EQ(b.MoveStamp, CurrentTimeMs - 20);
  // A boat whose exact position is its target stops before moving.
  m.UpdateMotion(7, 100, 0, 2000, 1000, 2000, 1000, 6);
  CurrentTimeMs += 200;
  m.Tick();
  EXPECT_EQ(b.State, 0);
  EXPECT_EQ(b.X, 2000);
}

TEST_F(BoatManagerTest, ABowOnLandStopsTheBoatButOneOffTheMapDoesNot) {
  m.SeaBlocked = [](int32_t x, int32_t) { return x >= 3000; };
  m.AddBoat(7, 1, "Own", 2965, 500, 10, 10);
  m.UpdateMotion(7, 50, 0, 2965, 500, 4000, 500, 6);
  CurrentTimeMs += 100;
  m.Tick();
  EXPECT_EQ(m.OwnBoat->Vx, 0);
  m.AddBoat(8, 1, "Edge", 12790, 500, 10, 10);
  m.UpdateMotion(8, 50, 0, 12790, 500, 12799, 500, 6);
  m.SeaBlocked = [](int32_t, int32_t) { return false; };
  CurrentTimeMs += 100;
  m.Tick();
  EXPECT_EQ(m.BoatOf(8)->Vx, 50);
}

TEST_F(BoatManagerTest, TheCaptainsSailingOrderGoesOutOnceAndAddsUpTheVoyage) {
  m.AddBoat(7, 3, "Own", 1000, 1000, 100, 100);
  m.LastClickX = 1000;
  m.LastClickY = 1000;
  m.OnSeaClicked(1300, 1000);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(testkit::HexBytes(sent[0]), "10 5A 00 14 05 E8 03 06");  // bearing 90, (1300, 1000), direction 6
  EXPECT_DOUBLE_EQ(m.VoyageDistance, 300);
  m.OnSeaClicked(1300, 1000);  // the same point: nothing
  m.UpdateMotion(7, 100, 0, 1000, 1000, 1300, 1000, 6);  // under way, bearing 90
  m.OnSeaClicked(1301, 1000);  // a bearing within 2 degrees: nothing
  EXPECT_EQ(sent.size(), 1u);
  // Lying still at the point, the boat takes an order on the bearing it came by.
  m.UpdateMotion(7, 0, 0, 1300, 1000, 1300, 1000, 6);
  m.Tick();
  m.OnSeaClicked(1600, 1000);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(testkit::HexBytes(sent[1]), "10 5A 00 40 06 E8 03 06");  // bearing 90, (1600, 1000), direction 6
  for (int i = 0; i < 5; ++i) m.OnSeaClicked(1300 + 500 * (i % 2), 2000 + 500 * (i % 2));
  EXPECT_DOUBLE_EQ(m.VoyageDistance, 800);
}

TEST_F(BoatManagerTest, NpcBoatsTakeTheirClassFromTheIdAndAimByTheBandTable) {
  ASSERT_GE(m.AddNpcBoat(100000013, 1500, 3000, 3000, 0), 0);
  TVor_NpcBoat& n = *m.NpcBoatOf(100000013);
  EXPECT_EQ(n.Class, 3);
  EXPECT_EQ(n.MaxHull, 1500);
  EXPECT_EQ(n.GunCount, 2);
  EXPECT_EQ(n.State, 0);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(n.FireAngle(m, 3000, 3000 - 69), -1);
    const int a = n.FireAngle(m, 3000, 3000 - 70);
    EXPECT_TRUE(a == 15 || a == 25) << a;
  }
  // An id ending in 0 or 7..9 has no class: no hull, no gun.
  m.AddNpcBoat(100000018, 10, 100, 100, 5);
  EXPECT_EQ(m.NpcBoatOf(100000018)->MaxHull, 0);
  EXPECT_EQ(m.NpcBoatOf(100000018)->GunCount, 0);
  EXPECT_EQ(m.NpcBoatOf(100000018)->State, 1);
  // The patrol never picks the cell it is in.
  n.Cell = 1;
  for (int i = 0; i < 30; ++i) {
    n.Cell = 1;
    n.ChooseTarget(m);
    EXPECT_TRUE(n.Cell == 6 || n.Cell == 8 || n.Cell == 10 || n.Cell == 11 || n.Cell == 12);
  }
}

TEST_F(BoatManagerTest, ListsKeepTheirMarksAndSinkingReleasesTheFirstChaser) {
  m.AddBoat(7, 1, "A", 100, 100, 10, 10);
  m.AddBoat(8, 1, "B", 200, 100, 10, 10);
  m.AddBoat(9, 1, "C", 300, 100, 10, 10);
  m.AddBoat(8, 1, "B", 900, 900, 1, 10);  // an owner's second boat is not added and does not move
  EXPECT_EQ(m.BoatOf(8)->X, 200);
  m.RemoveBoat(8);
  EXPECT_EQ(m.BoatHighWater, 3);
  m.RemoveBoat(9);
  EXPECT_EQ(m.BoatHighWater, 1);
  m.AddBoat(9, 5, "C", 300, 100, 10, 10);
  m.AddNpcBoat(100000011, 500, 150, 100, 9);
  m.AddNpcBoat(100000021, 500, 150, 100, 9);
  m.SinkBoat(9, 300, 100);
  EXPECT_EQ(m.BoatOf(9)->State, 3);
  EXPECT_EQ(m.BoatOf(9)->Picture, 41094u);
  EXPECT_EQ(m.BoatOf(9)->Y, 170);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(testkit::HexBytes(sent[0]), "3F " + testkit::HexBytes(SeaIntToLEBytes(100000011)) + " 02");
  EXPECT_EQ(m.NpcBoatOf(100000011)->Controller, 0);
  EXPECT_EQ(m.NpcBoatOf(100000021)->Controller, 9);
  // A sunk boat ignores motion updates.
  m.UpdateMotion(9, 10, 10, 5, 5, 6, 6, 0);
  EXPECT_EQ(m.BoatOf(9)->X, 300);
}

TEST_F(BoatManagerTest, ClassSevenKeepsItsPictureAndClassEightShowsItsDamage) {
  m.AddBoat(20, 7, "Seven", 0, 0, 2, 10);
  m.AddBoat(21, 8, "Eight", 0, 0, 2, 10);
  EXPECT_EQ(m.BoatOf(20)->Picture, 20602u);
  EXPECT_EQ(m.BoatOf(21)->Picture, 20609u);
}

TEST_F(BoatManagerTest, ALandedPlayersShotReportsTheBoatsAroundItOutsideTheNoHitZone) {
  m.CurrentMap = [] { return 9801; };
  m.AddBoat(7, 1, "Own", 2000, 2000, 10, 10);
  m.AddBoat(8, 1, "Near", 2100, 2000, 10, 10);
  m.AddBoat(9, 1, "Far", 5000, 2000, 10, 10);
  // Ground start and target equal (a straight-up shot has no range to correct): it lands in its first update.
  m.AddShot(77, 1, 90, 2100, 2000, 2100, 2000, true, false, 1);
  CurrentTimeMs += 20;
  m.Tick();
  ASSERT_EQ(sent.size(), 1u);
  const uint8_t c = kSeaImpactCheck;
  plat::ByteWriter w;
  w.U8(32).U16(77).U16(static_cast<uint16_t>(2100 + c)).U16(static_cast<uint16_t>(2000 + c)).U8(c).U32(8);
  EXPECT_EQ(testkit::HexBytes(sent[0]), testkit::HexBytes(w.Take()));
  EXPECT_EQ(m.ShotCount, 0);
  sent.clear();
  m.AddShot(78, 1, 90, 10400, 1800, 10400, 1800, true, false, 1);
  CurrentTimeMs += 20;
  m.Tick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 8u);  // no boat ids in the no-hit rectangle
}

TEST(SeaTablesTest, ShipPartsClampTheirCountAndNpcShipsStopAtFiveHundred) {
  std::string parts = SeaIntToLEBytes(3) + std::string(54 * 2 + 10, '\0');
  parts[4] = 5;
  parts[4 + 54] = 5;
  parts[4 + 54 + 1] = 2;
  parts[4 + 54 + 2] = 'A';
  parts[4 + 54 + 3] = 'B';
  const auto p = ParseShipParts(parts);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].Name, "AB");
  TVor_BoatManager m;
  m.PartTable = p;
  EXPECT_EQ(m.FindShipPart(5), 1);
  EXPECT_EQ(m.FindShipPart(6), -1);
  EXPECT_TRUE(ParseShipParts("abc").empty());
  EXPECT_EQ(ParseNpcShips(std::string(31 * 500, '\0')).size(), 500u);
  EXPECT_EQ(ParseNpcShips(std::string(31 * 501 + 7, '\0')).size(), 500u);
  EXPECT_EQ(ParseNpcShips(std::string(30, '\0')).size(), 0u);
}

// ---- the sea message in a small client
class SeaMessageTest : public testkit::RoleFixture {
 protected:
  void TearDown() override {
    FreeSeaFeature();
    testkit::RoleFixture::TearDown();
  }
  // A short body ends the handler with the range error (the dispatcher's warning line): its sub-code is kept.
  void Sea(uint8_t sub, const std::string& rest) {
    if (testkit::ShortBody([&] { HandleSeaMessage(std::string(1, static_cast<char>(sub)) + rest); })) shortSubs.push_back(sub);
  }
  std::vector<uint8_t> shortSubs;
  static std::string Boat(uint32_t id, uint8_t cls, const std::string& name, uint16_t maxHull, uint16_t hull, uint16_t x, uint16_t y) {
    return plat::ByteWriter().U32(id).U8(cls).U8(static_cast<uint8_t>(name.size())).Take() + name +
           plat::ByteWriter().U16(maxHull).U16(hull).U16(x).U16(y).Take();
  }
  testkit::TempDir dir;
};

TEST_F(SeaMessageTest, BoardingAndTheBoatListPlaceTheBoatsAndShortRecordsAreDropped) {
  testkit::WarningLogInFolder log(dir.Path());
  qe_Mans->MyRole->X = 640;
  qe_Mans->MyRole->Y = 480;
  Sea(30, plat::ByteWriter().U32(1001).U8(3).U8(3).Take() + "Own");
  ASSERT_NE(qe_BoatManager, nullptr);
  ASSERT_NE(qe_BoatManager->OwnBoat, nullptr);
  EXPECT_EQ(qe_BoatManager->OwnBoat->X, 640);
  EXPECT_EQ(qe_Mans->MyRole->Aboard, 1);
  Sea(60, Boat(2002, 1, "Other", 100, 100, 900, 500) + Boat(3003, 1, "Cut", 100, 100, 1, 2).substr(0, 10));
  ASSERT_NE(qe_BoatManager->BoatOf(2002), nullptr);
  EXPECT_EQ(qe_BoatManager->BoatOf(3003), nullptr);
  EXPECT_EQ(shortSubs, std::vector<uint8_t>{60});
  // Negative ids and short bodies change nothing (a short one leaves no line of its own).
  struct Case {
    uint8_t sub;
    std::string rest;
    const char* line;  // nullptr: a short body
  };
  const Case cases[] = {{30, plat::ByteWriter().U32(0x80000001u).U8(1).U8(0).Take(), "sub-code 30: negative id"},
                        {75, plat::ByteWriter().U32(0x80000001u).U8(1).Take(), "sub-code 75: negative id"},
                        {52, std::string(6, '\0'), nullptr},
                        {51, std::string(13, '\0'), nullptr},
                        {27, std::string(18, '\0'), nullptr},
                        {46, plat::ByteWriter().U32(0xFFFFFFFFu).U8(1).Take(), "sub-code 46: negative money"}};
  for (const Case& c : cases) {
    shortSubs.clear();
    Sea(c.sub, c.rest);
    if (c.line) {
      EXPECT_NE(log.Text().find(c.line), std::string::npos) << c.line;
    }
    EXPECT_EQ(shortSubs, c.line ? std::vector<uint8_t>{} : std::vector<uint8_t>{c.sub}) << int{c.sub};
  }
  EXPECT_EQ(qe_BoatManager->OwnBoatId, 1001);
  // Motion, then the other boat sinks.
  Sea(27, plat::ByteWriter().U32(2002).U16(30100).U16(30000).U16(0).U16(900).U16(500).U16(1900).U16(500).U8(6).Take());
  EXPECT_EQ(qe_BoatManager->BoatOf(2002)->Vx, 100);
  Sea(77, plat::ByteWriter().U32(2002).U8(0).U8(1).Take() + "O" + plat::ByteWriter().U16(950).U16(500).U8(0).Take());
  EXPECT_EQ(qe_BoatManager->BoatOf(2002)->State, 3);
}

TEST_F(SeaMessageTest, AnImpactWithoutATargetSplashesOnWaterAndHitsTheGroundOnLand) {
  Sea(30, plat::ByteWriter().U32(1001).U8(3).U8(1).Take() + "O");
  ASSERT_NE(qe_BoatManager, nullptr);
  std::vector<std::string> sounds;
  qe_BoatManager->PlaySound = [&](std::string_view s) { sounds.emplace_back(s); };
  qe_BoatManager->SeaBlocked = [](int32_t x, int32_t) { return x >= 500; };
  struct Case {
    uint16_t x;
    const char* sound;
    int kind;
  };
  for (const Case& c : {Case{100, "Ammu01", 2}, Case{600, "Ammu02", 4}}) {
    sounds.clear();
    Sea(52, plat::ByteWriter().U16(9).U16(static_cast<uint16_t>(c.x + 30000)).U16(30100).U32(0).U8(0).U8(0).Take());
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], c.sound);
    const TVor_AmmuFire* e = qe_BoatManager->Effects[static_cast<size_t>(qe_BoatManager->EffectHighWater - 1)].get();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Kind, c.kind);
  }
  // Far from the view: nothing.
  sounds.clear();
  Sea(52, plat::ByteWriter().U16(9).U16(30000 + 5000).U16(30000 + 5000).U32(0).U8(0).U8(0).Take());
  EXPECT_TRUE(sounds.empty());
}

TEST_F(SeaMessageTest, AnInvitationDuringAFightIsDeclinedWithoutADialog) {
  RoleHooks().fightExists = [] { return true; };
  Sea(17, plat::ByteWriter().U32(0x0A0B0C0D).Take() + "Ship");
  ASSERT_EQ(Sent(0x9C).size(), 1u);
  EXPECT_EQ(testkit::HexBytes(Sent(0x9C)[0]), "9C 0E 0D 0C 0B 0A 02");
  RoleHooks().fightExists = nullptr;
}

TEST_F(SeaMessageTest, InvitationsProbeAndMoneyAnswers) {
  Sea(108, "");
  ASSERT_EQ(Sent(0x66).size(), 1u);
  EXPECT_EQ(Sent(0x66)[0], std::string(1, '\x66') + SeaIntToLEBytes(kSeaProbeAnswer));
  AnswerShipInvitation(true, 0x01020304);
  ASSERT_EQ(Sent(0x9C).size(), 1u);
  EXPECT_EQ(testkit::HexBytes(Sent(0x9C)[0]), "9C 0E 04 03 02 01 01");
  role->money = 1000;
  Sea(42, plat::ByteWriter().U32(400).Take());
  EXPECT_EQ(role->money, 400u);
  int32_t x = 0, y = 0, map = 9854;
  DockPosition(x, y, map);
  EXPECT_EQ(x - 403, 19);
  EXPECT_EQ(y - 246, 554);
  EXPECT_EQ(map, 9854);
  map = 10400;
  DockPosition(x, y, map);
  EXPECT_EQ(map, 9801);
}

}  // namespace

namespace {
TEST_F(BoatManagerTest, AHitOnDeckShakesTheViewElevenTimes) {
  int jolts = 0;
  m.ShiftCamera = [&](int32_t dx, int32_t dy) {
    EXPECT_TRUE(dx >= -50 && dx < 50 && dy >= -50 && dy < 50);
    ++jolts;
  };
  m.Shaking = 1;
  for (int i = 0; i < 30; ++i) {
    CurrentTimeMs += 101;
    m.Tick();
  }
  EXPECT_EQ(jolts, 11);
  EXPECT_EQ(m.Shaking, 0);
}
}  // namespace

namespace {
TEST_F(BoatManagerTest, AWreckEndsWithEightSplashesDrawnFromTheNextPass) {
  ASSERT_GE(m.AddEffect(0, 7, 100, 100, 0), 0);
  for (int i = 0; i < 6; ++i) {  // frames 1..5, then past the last
    CurrentTimeMs += 100;
    m.DrawEffects(0, 0);
  }
  EXPECT_EQ(m.EffectCount, 9);  // the wreck (finished) and its eight splashes
  int fresh = 0;
  for (int i = 0; i < m.EffectHighWater; ++i)
    if (m.Effects[static_cast<size_t>(i)] && m.Effects[static_cast<size_t>(i)]->Kind == 6) fresh += m.Effects[static_cast<size_t>(i)]->Frame == 0;
  EXPECT_EQ(fresh, 8);
  m.Tick();
  EXPECT_EQ(m.EffectCount, 8);
}
}  // namespace

namespace {

// A click on a boat figure: only the own boat at sea leads onto the deck, and a crew man at his post stays.
// The deck view's steps need the scene controller.
class SeaDeckTest : public SeaMessageTest {
 protected:
  void SetUp() override {
    SeaMessageTest::SetUp();
    qe_SceneCtrl = &scene;
  }
  void TearDown() override {
    qe_SceneCtrl = nullptr;
    SeaMessageTest::TearDown();
  }
  Tqe_SceneCtrl scene;
};

TEST_F(SeaDeckTest, ABoatClickLeadsOnlyTheStandingByOntoTheOwnDeck) {
  struct Case {
    const char* what;
    uint32_t ship;      // the boat the role boards (1001: his own)
    uint8_t cls;
    bool atSea;
    bool clickOther;    // the click falls on another player's boat
    uint8_t ownDuty;    // his duty in the ship panel's crew (riding only)
    bool deck;
    bool notice;
  };
  for (const Case& c : {Case{"own boat", 1001, 3, true, false, 0, true, false},
                        Case{"own small boat", 1001, 1, true, false, 0, true, false},
                        Case{"class 7", 1001, 7, true, false, 0, true, false},
                        Case{"class 8", 1001, 8, true, false, 0, false, false},
                        Case{"in harbour", 1001, 3, false, false, 0, false, false},
                        Case{"another boat", 1001, 3, true, true, 0, false, false},
                        Case{"rider standing by", 2002, 3, true, false, 0, true, false},
                        Case{"rider at a gun", 2002, 3, true, false, 10, false, true},
                        Case{"rider at a mast", 2002, 5, true, false, 1, false, true}}) {
    testkit::NoticeCapture notices;
    Sea(30, plat::ByteWriter().U32(c.ship).U8(c.cls).U8(3).Take() + "Own");
    Sea(60, Boat(3003, 1, "Other", 100, 100, 900, 500));
    ASSERT_NE(qe_BoatManager, nullptr) << c.what;
    ASSERT_NE(qe_CtrlBoat, nullptr) << c.what;
    qe_BoatManager->AtSea = c.atSea ? 1 : 0;
    if (c.ship != 1001) qe_CtrlBoat->Crew[2] = {1001, "Hero", c.ownDuty};
    TVor_Boat* target = c.clickOther ? qe_BoatManager->BoatOf(3003) : qe_BoatManager->OwnBoat;
    ASSERT_NE(target, nullptr) << c.what;
    target->OnClicked();
    EXPECT_EQ(qe_BoatManager->OnDeck != 0, c.deck) << c.what;
    EXPECT_EQ(!notices.Notices.empty() && notices.Notices[0].Text == "你不是待命人员，无法到甲板上", c.notice) << c.what;
    EXPECT_EQ(notices.Notices.size(), c.notice ? 1u : 0u) << c.what;
    FreeSeaFeature();
    qe_Mans->MyRole->AtSea = 0;
    qe_Mans->MyRole->Aboard = 0;
  }
}

// The ship panel's deck call takes only classes 1..6.
TEST_F(SeaDeckTest, TheShipPanelsDeckCallLeavesClassesSevenAndEightAtSea) {
  for (uint8_t cls : {1, 6, 7, 8}) {
    Sea(30, plat::ByteWriter().U32(1001).U8(cls).U8(3).Take() + "Own");
    ASSERT_NE(qe_BoatManager, nullptr);
    qe_BoatManager->EnterDeck();
    EXPECT_EQ(qe_BoatManager->OnDeck != 0, cls <= 6) << int(cls);
    FreeSeaFeature();
  }
}

// A click on a boat's figure (the object under the pointer, inside its picture box) goes to the boat; the water
// inside the box, where no figure lies under the pointer, and anything outside the box does not.
TEST_F(SeaMessageTest, ABoatsFigureTakesTheClick) {
  Sea(30, plat::ByteWriter().U32(1001).U8(3).U8(3).Take() + "Own");
  ASSERT_NE(qe_BoatManager, nullptr);
  const TVor_Boat& b = *qe_BoatManager->OwnBoat;
  // Class 3: 220 x 224 from (x - 110, y - 120).
  EXPECT_TRUE(b.BoxHolds(b.X - 110, b.Y - 120));
  EXPECT_TRUE(b.BoxHolds(b.X + 109, b.Y + 103));
  EXPECT_FALSE(b.BoxHolds(b.X + 110, b.Y));
  EXPECT_FALSE(b.BoxHolds(b.X, b.Y + 104));
  EXPECT_FALSE(b.BoxHolds(b.X - 111, b.Y));
  Tqe_MenuHandler menu;
  qe_MenuHandler = &menu;
  EXPECT_FALSE(SeaClickBoatAt(b.X, b.Y - 100)) << "the water over the hull, inside the box";
  menu.Hover = &b;
  EXPECT_TRUE(SeaClickBoatAt(b.X, b.Y));
  EXPECT_FALSE(SeaClickBoatAt(b.X + 300, b.Y));
  menu.HoverIsWidget = true;
  EXPECT_FALSE(SeaClickBoatAt(b.X, b.Y)) << "a window under the pointer";
  qe_MenuHandler = nullptr;
}

}  // namespace
