// The transport lines' tables and files, the vehicle's movement and facing, the timetable placement, the cart
// messages (malformed bodies dropped with a warning line), the click rules, the alight request, the ticket
// seller's purchase and the ride's ticket choice.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "features/transport/qe_cartlines.h"
#include "features/transport/qe_cartmanager.h"
#include "features/transport/qe_cartschedule.h"
#include "features/transport/qe_cartwindows.h"
#include "features/transport/qe_transport.h"
#include "platform/bytes.h"
#include "stage/qe_scene.h"
#include "testsupport/byte_text.h"
#include "testsupport/role_fixture.h"
#include "testsupport/short_body.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_cursor.h"
#include "ui/qe_scroll.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_mapctrl.h"

using namespace transport;

namespace {

// A station record (36 bytes): id, then the two standing and the two alight places.
std::string StationRecord(uint16_t id, uint16_t x, uint16_t y) {
  plat::ByteWriter w;
  w.U16(id);
  std::string s = w.Take() + std::string(18, '\0');
  plat::ByteWriter p;
  p.U16(x).U16(y).U16(x + 100).U16(y).U16(x).U16(y + 60).U16(x + 100).U16(y + 60);
  return s + p.Take();
}

// A route record (572 bytes): station entries (id, arrival, departure) and map entry points.
std::string RouteRecord(std::initializer_list<std::array<int, 3>> stations, std::initializer_list<std::array<int, 4>> stops) {
  std::string r(572, '\0');
  plat::ByteWriter head;
  head.U16(static_cast<uint16_t>(stations.size()));
  std::memcpy(&r[26], head.Take().data(), 2);
  size_t at = 28;
  for (const auto& s : stations) {
    plat::ByteWriter w;
    w.U16(static_cast<uint16_t>(s[0])).U32(static_cast<uint32_t>(s[1])).U32(static_cast<uint32_t>(s[2]));
    const std::string b = w.Take();
    std::memcpy(&r[at], b.data(), b.size());
    at += 10;
  }
  plat::ByteWriter count;
  count.U32(static_cast<uint32_t>(stops.size()));
  std::memcpy(&r[328], count.Take().data(), 4);
  at = 332;
  for (const auto& m : stops) {
    plat::ByteWriter w;
    w.U16(static_cast<uint16_t>(m[0])).U16(static_cast<uint16_t>(m[1])).U16(static_cast<uint16_t>(m[2])).U16(static_cast<uint16_t>(m[3]));
    const std::string b = w.Take();
    std::memcpy(&r[at], b.data(), b.size());
    at += 8;
  }
  return r;
}

// A path record (256 bytes).
std::string PathRecord(int kind, int number, std::initializer_list<std::pair<int, int>> points) {
  std::string r(256, '\0');
  r[0] = static_cast<char>(kind);
  r[1] = static_cast<char>(number);
  r[3] = static_cast<char>(points.size());
  size_t at = 11;
  for (const auto& [x, y] : points) {
    plat::ByteWriter w;
    w.U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y));
    const std::string b = w.Take();
    std::memcpy(&r[at + 1], b.data(), 4);
    at += 5;
  }
  return r;
}

std::string File(uint32_t count, const std::string& records) {
  plat::ByteWriter w;
  w.U32(count);
  return w.Take() + records;
}

std::string U16(uint16_t v) { return plat::ByteWriter().U16(v).Take(); }
std::string I32(int32_t v) { return plat::ByteWriter().U32(static_cast<uint32_t>(v)).Take(); }
std::string B(int v) { return std::string(1, static_cast<char>(v)); }

TEST(CartLines, TablesFollowTheSegmentOrder) {
  EXPECT_EQ(PathOfPair(1, 1516), 9);
  EXPECT_EQ(PathOfPair(1, 1415), 0);
  for (int kind = 1; kind <= 6; ++kind) EXPECT_EQ(PathOfPair(kind, 102), 1) << kind;
  const TPairDirection* terminus = StationDeparture(1, 10);
  ASSERT_NE(terminus, nullptr);
  EXPECT_EQ(terminus->Pair, 102);
  EXPECT_EQ(terminus->Direction, 1);
  EXPECT_EQ(NextPair(1, 4546), 0);
  EXPECT_TRUE(IsPassPoint(1, 45));
  EXPECT_FALSE(IsPassPoint(1, 46));
  EXPECT_EQ(MapOfPath(5, 8), 9804);
  EXPECT_EQ(LineStopName(1, 4), "大 理 站");
  EXPECT_EQ(StationPosition(5, 16), 2);
}

TEST(CartLines, FilesSkipBadPathsKeepTheLaterDuplicateAndCutCounts) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  TCartLineData d;
  d.LoadPaths(File(6, PathRecord(7, 1, {{1, 1}}) + PathRecord(1, 0, {{2, 2}}) + PathRecord(1, 28, {{3, 3}}) +
                         PathRecord(1, 2, {{4, 4}}) + PathRecord(1, 2, {{5, 5}, {6, 6}}) + PathRecord(2, 1, {})));
  ASSERT_NE(d.Path(1, 2), nullptr);
  ASSERT_EQ(d.Path(1, 2)->size(), 2u);
  EXPECT_EQ((*d.Path(1, 2))[0], 5u | 5u << 16);
  EXPECT_TRUE(d.Path(2, 1)->empty());
  EXPECT_EQ(d.Path(1, 28), nullptr);
  // A count beyond the bytes: the records present are read, with one warning line.
  d.LoadStations(File(9, StationRecord(1, 500, 400) + StationRecord(10, 900, 400)));
  EXPECT_EQ(d.StationOrdinal(10), 2);
  EXPECT_EQ(d.StationOrdinal(3), -1);
  EXPECT_EQ(log.Count("CartSta.dat"), 1);
  d.LoadRoutes(File(1, RouteRecord({{1, 0, 10}, {10, 40, 50}, {2, 80, 90}, {1, 120, 130}}, {{5000, 20, 0, 0}, {7000, 60, 0, 0}})));
  // The terminus names the start only at the trip's beginning.
  EXPECT_EQ(d.RouteStopValue(1, 1, 2), 1);
  EXPECT_EQ(d.RouteStopValue(1, 1, 3), 2 * 4 - 1);
  EXPECT_EQ(d.RouteStationId(3, 1), 10);
  EXPECT_EQ(d.RouteStationId(5, 1), 1);   // station 2 has no record
  EXPECT_EQ(d.RouteStationId(61, 1), 1);  // beyond the entries
  EXPECT_EQ(d.NextMapStopIndex(1, 1, 0), 0);
  EXPECT_EQ(d.NextMapStopIndex(1, 3, 0), 1);
  EXPECT_EQ(d.NextMapStopIndex(1, 0, 4), 2);
}

TEST(Cart, DirectionsByMove) {
  struct Case {
    int dx, dy, dir;
  } cases[] = {{10, 0, 6}, {10, 10, 5}, {0, 10, 4}, {-10, 10, 3}, {-10, 0, 2}, {-10, -10, 1}, {0, -10, 0}, {10, -10, 7}, {0, 0, 4}};
  for (const Case& c : cases) EXPECT_EQ(CartDirection(100, 100, 100 + c.dx, 100 + c.dy), c.dir) << c.dx << "," << c.dy;
}

class CartTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ItemRecord& fare = ItemTable[static_cast<size_t>(++ItemCount)];
    fare.Code = 38001;
    fare.Price = 30;
    fare.Name = "车票";
    BuildItemCodeIndex();
    manager = std::make_unique<TVor_CartManager>(false);
    qe_CartManager = manager.get();
    manager->Lines.LoadStations(File(2, StationRecord(1, 1000, 1000) + StationRecord(10, 3000, 1000)));
    manager->Lines.LoadRoutes(File(1, RouteRecord({{1, 0, 10}, {10, 40, 50}, {1, 120, 130}}, {{5000, 20, 0, 0}})));
    men.MyRole->X = 1000;
    men.MyRole->Y = 1000;
  }
  void TearDown() override {
    FreeCartWindows();
    qe_CartManager = nullptr;
    manager.reset();
    for (Tqe_Man* m : {men.MyRole}) m->Group = nullptr;
    group.reset();
    RoleFixture::TearDown();
  }
  TVor_Cart& Standing(int32_t id) {
    manager->HandleCartMessage(B(1) + U16(static_cast<uint16_t>(id)) + B(1) + B(0));
    return *manager->GetCart(manager->FindCartById(id));
  }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }
  std::unique_ptr<TVor_CartManager> manager;
  std::unique_ptr<Tqe_Group> group;
};

TEST_F(CartTest, MovesFromTheSegmentStartByElapsedTime) {
  TVor_Cart c(manager.get());
  c.Kind = 1;
  c.SetLineLook(1);
  c.Moving = 1;
  c.TargetX = 700;
  c.StartTime = CurrentTimeMs;
  CurrentTimeMs += 1000;
  c.Move();
  EXPECT_EQ(c.X, 350);
  EXPECT_EQ(c.Y, 0);
  // An odd sum moves x one further.
  c.StartX = c.X = 101;
  c.StartY = c.Y = c.TargetY = 100;
  c.TargetX = 301;
  c.StartTime = CurrentTimeMs;
  c.Move();
  EXPECT_EQ(c.X, 102);
}

// The view keeps the ridden cart in its middle (400 left of it, 270 above) as far as the map's edges allow:
// near the map's right and lower edges it stops at them.
TEST_F(CartTest, TheRidersViewFollowsTheCartWithinTheMap) {
  Tqe_MapCtrl map;
  qe_MapCtrl = &map;
  map.SetMapSize(2880, 1920);
  map.CenterViewOn(1000, 1000);
  TVor_Cart& cart = Standing(101);
  manager->HandleCartMessage(B(4) + U16(101) + B(0) + I32(qe_Role->ownId) + B(1));
  struct Case {
    int32_t x, y, originX, originY;
  } cases[] = {{1200, 800, 800, 530}, {2640, 1296, 2080, 1026}, {2860, 1900, 2080, 1320}, {100, 100, 0, 0}};
  for (const Case& k : cases) {
    // A leg along which the cart (700 pixels in 2 s) is at the point 2 s after its start.
    cart.Moving = 1;
    cart.StartX = cart.X = k.x - 700;
    cart.TargetX = k.x + 700;
    cart.StartY = cart.Y = cart.TargetY = k.y;
    cart.StartTime = CurrentTimeMs;
    CurrentTimeMs += 2000;
    cart.Move();
    ASSERT_EQ(cart.X, k.x);
    EXPECT_EQ(map.OriginX, k.originX) << k.x << "," << k.y;
    EXPECT_EQ(map.OriginY, k.originY) << k.x << "," << k.y;
  }
  qe_MapCtrl = nullptr;
}

TEST_F(CartTest, ZeroLengthSegmentsEndThePathWithoutDividingByZero) {
  manager->Lines.StorePath(1, 1, {5 | 5u << 16, 5 | 5u << 16, 5 | 5u << 16});
  TVor_Cart c(manager.get());
  c.Kind = 1;
  c.SetLineLook(1);
  c.SetPair(102);
  c.X = c.StartX = c.TargetX = 5;
  c.Y = c.StartY = c.TargetY = 5;
  c.Moving = 1;
  c.Move();
  EXPECT_EQ(c.Moving, 0);
  EXPECT_EQ(c.X, 5);
}

TEST_F(CartTest, TimetablePlacesTheLegOnTheOwnMap) {
  for (auto [map, path] : {std::pair{5000, 1}, {7000, 2}, {8000, 3}, {1000, 0}})
    EXPECT_EQ(manager->LegPathOnMap(1, 2, map), path) << map;
  EXPECT_EQ(TVor_CartManager::RunOffset(4, 3), 390);
  // Ten minutes early at speed 700: 10 x 5 x 700 / 2.3 pixels left.
  manager->Lines.StorePath(1, 1, {0, 10000, 20000, 30000});
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  scene.MapId = 5000;
  const int32_t now = manager->GameMinute();
  // Path 1 ends where the line enters its next map (map entry point 1).
  manager->Lines.LoadRoutes(File(1, RouteRecord({{1, 0, 10}, {10, 400, 410}, {1, 800, 810}}, {{7000, now + 10, 0, 0}})));
  manager->HandleCartMessage(B(1) + U16(100) + B(2) + B(0));
  const TVor_Cart* c = manager->GetCart(manager->FindCartById(100));
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(10 * 5 * 700 / 2.3, 15217.4, 0.1);
  EXPECT_EQ(c->X, 20000);  // two 10,000-pixel segments from the end reach the distance
  EXPECT_EQ(c->Moving, 1);
  qe_SceneCtrl = nullptr;
}

TEST_F(CartTest, CartListMessagesKeepWhatWasDoneAndDropMalformedParts) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  manager->HandleCartMessage(B(1) + U16(101) + B(1) + B(1) + I32(77) + B(3) + U16(202) + B(1) + B(0));
  EXPECT_EQ(manager->LiveCount, 2);
  EXPECT_EQ(manager->GetSeatPassenger(manager->FindCartById(101), 3), 77);
  const TVor_Cart* c = manager->GetCart(manager->FindCartById(101));
  EXPECT_EQ(c->X, 1000);
  EXPECT_EQ(c->Moving, 0);
  // A line outside 1..6 is dropped; a negative id ends the message; a cut record ends the list.
  manager->HandleCartMessage(B(1) + U16(701) + B(1) + B(0) + U16(103) + B(1) + B(2) + I32(-5) + B(1) + U16(104) + B(1) + B(0));
  EXPECT_EQ(manager->FindCartById(701), -1);
  EXPECT_GE(manager->FindCartById(103), 0);
  EXPECT_EQ(manager->FindCartById(104), -1);
  EXPECT_TRUE(testkit::ShortBody([&] { manager->HandleCartMessage(B(1) + U16(105)); }));  // cut: the range error
  EXPECT_EQ(manager->FindCartById(105), -1);
  EXPECT_EQ(log.Count("kind 185 sub-code 1"), 2);
  // The 101st vehicle is dropped.
  for (int i = 0; i < 100; ++i) manager->HandleCartMessage(B(6) + U16(static_cast<uint16_t>(200 + i)) + B(2));
  EXPECT_EQ(manager->LiveCount, 100);
  manager->HandleCartMessage(B(11) + B(3));
  manager->HandleCartMessage(B(11) + B(1));
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_TRUE(Noticed("买票成功"));
}

TEST_F(CartTest, ArrivalOfAnUnknownVehicleStandsItWithTheCountdown) {
  manager->HandleCartMessage(B(2) + U16(105) + B(10));
  const TVor_Cart* c = manager->GetCart(manager->FindCartById(105));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->X, 3000);
  EXPECT_EQ(c->AtStation, 1);
  EXPECT_EQ(c->Countdown, 30);
}

// The listed passengers of a vehicle first seen at its arrival get off at the station's alight place with
// their children; the own character only loses his ridden-cart id (the inside view stays as it was).
TEST_F(CartTest, AnUnknownVehiclesArrivalSetsDownItsPassengers) {
  static std::vector<std::pair<int32_t, int32_t>> placed;
  placed.clear();
  CartHooks().PlaceChildBesideMan = [](int32_t man, int32_t cart) { placed.emplace_back(man, cart); };
  Tqe_Man* rider = men.GetMan(men.AddMan(2002));
  rider->NowMap = men.MyRole->NowMap;
  rider->CartId = 105;
  qe_Role->vehicleCode = 105;
  manager->InsideView = 1;
  manager->HandleCartMessage(B(2) + U16(105) + B(10) + I32(2002) + B(4) + I32(qe_Role->ownId) + B(5));
  EXPECT_EQ(rider->CartId, 0);
  EXPECT_EQ(rider->X, 3000);
  EXPECT_EQ(rider->Y, 1060);
  EXPECT_EQ(qe_Role->vehicleCode, 0);
  EXPECT_EQ(manager->InsideView, 1);
  ASSERT_FALSE(placed.empty());
  EXPECT_EQ(placed.front(), (std::pair<int32_t, int32_t>{2002, 0}));
  for (int32_t seat : manager->GetCart(manager->FindCartById(105))->Seats) EXPECT_EQ(seat, 0);
  CartHooks().PlaceChildBesideMan = nullptr;
}

TEST_F(CartTest, ClickRulesInOrder) {
  TVor_Cart& moving = Standing(101);
  moving.Moving = 1;
  moving.AtStation = 0;
  moving.X = 9000;
  manager->OnClick(moving);
  EXPECT_TRUE(Noticed("龙马公车，绝对安全"));
  TVor_Cart& cart = Standing(102);
  role->money = 1000;
  Put(1, 0, 38001, 0, static_cast<int16_t>(9 << 11 | 1 << 8 | 1 << 3));
  men.MyRole->X = cart.X + 501;
  manager->OnClick(cart);
  EXPECT_TRUE(Noticed("距离太远无法上车"));
  EXPECT_EQ(qe_CartGoal, nullptr);
  men.MyRole->X = cart.X + 500;
  manager->OnClick(cart);
  ASSERT_NE(qe_CartGoal, nullptr);
  // The destination window: the third stop on from 京城站 with the line ticket.
  EXPECT_EQ(qe_CartGoal->Names.size(), 9u);
  qe_CartGoal->Pick = 2;
  EXPECT_EQ(testkit::HexBytes(qe_CartGoal->RideBody()), "01 66 00 01 71 94 08 49 32");
  qe_CartGoal->Ride();
  EXPECT_EQ(manager->BoardingPending, 1);
  ASSERT_EQ(Sent(0x99).size(), 1u);
}

// A rider whose cart stops at the end of a path that is no station waits under the wait cursor, which takes
// every click; once the server stands the cart at a station the wait is over and clicks reach the cart again.
TEST_F(CartTest, TheRidersWaitEndsWhenTheServerStandsTheCartAtAStation) {
  Tqe_Cursor cursor;
  qe_Cursor = &cursor;
  TVor_Cart& cart = Standing(101);
  manager->HandleCartMessage(B(4) + U16(101) + B(0) + I32(qe_Role->ownId) + B(1));
  ASSERT_EQ(qe_Role->vehicleCode, 101);
  manager->Lines.StorePath(1, 1, {1000 | 1000u << 16, 3000 | 1000u << 16});
  manager->HandleCartMessage(B(3) + U16(101) + B(1));
  for (int i = 0; i < 20 && cart.Moving == 1; ++i) {
    CurrentTimeMs += 1000;
    cart.Move();
  }
  ASSERT_EQ(cart.Moving, 0);
  EXPECT_EQ(cursor.Kind, 55) << "the wait at the path's end";
  EXPECT_EQ(cursor.TargetMode, 1);
  manager->HandleCartMessage(B(2) + U16(101) + B(10));
  EXPECT_EQ(cart.AtStation, 1);
  EXPECT_EQ(cursor.Kind, 0);
  EXPECT_EQ(cursor.TargetMode, 0);
  qe_Cursor = nullptr;
}

TEST_F(CartTest, BoardingAndAlightingWithAGroup) {
  TVor_Cart& cart = Standing(101);
  Tqe_Man* member = men.GetMan(men.AddMan(2002));
  group = std::make_unique<Tqe_Group>(1001, "队");
  group->AddMember(member);
  men.MyRole->Group = group.get();
  manager->HandleCartMessage(B(4) + U16(101) + B(0) + I32(1001) + B(3) + I32(2002) + B(7));
  EXPECT_EQ(qe_Role->vehicleCode, 101);
  EXPECT_EQ(member->CartId, 101);
  manager->SendAlightRequest(manager->FindCartById(101));
  ASSERT_EQ(Sent(0x99).size(), 1u);
  EXPECT_EQ(testkit::HexBytes(Sent(0x99)[0]), "99 04 65 00 01 E9 03 00 00 03 D2 07 00 00 07");
  // Seats for the member and the leader.
  for (int s = 1; s <= 20; ++s) cart.Seats[static_cast<size_t>(s - 1)] = s <= 19 ? 500 + s : 0;
  EXPECT_FALSE(cart.HasRoomFor());
  cart.Seats[18] = 0;
  EXPECT_TRUE(cart.HasRoomFor());
  group->RemoveMember(2002);
}

// A rider's child follows him through the vehicle: placed beside him with the cart on sub-code 1, given
// the cart on boarding, placed beside him without it when he gets off or is gone; gone, his riding mode ends.
TEST_F(CartTest, ARidersChildFollowsHimInAndOutOfTheVehicle) {
  static std::vector<std::pair<int32_t, int32_t>> placed, given;
  placed.clear();
  given.clear();
  CartHooks().PlaceChildBesideMan = [](int32_t man, int32_t cart) { placed.emplace_back(man, cart); };
  CartHooks().SetChildCart = [](int32_t man, int32_t cart) { given.emplace_back(man, cart); };
  Tqe_Man* rider = men.GetMan(men.AddMan(2002));
  rider->NowMap = men.MyRole->NowMap;
  manager->HandleCartMessage(B(1) + U16(101) + B(1) + B(1) + I32(2002) + B(2));
  manager->HandleCartMessage(B(4) + U16(101) + B(0) + I32(2002) + B(2));
  rider->StatusByte1 = 14;
  manager->HandleCartMessage(B(5) + U16(101) + I32(2002));
  manager->HandleCartMessage(B(4) + U16(101) + B(0) + I32(2002) + B(4));
  manager->HandleCartMessage(B(2) + U16(101) + B(10) + I32(2002) + B(4));
  EXPECT_EQ(placed, (std::vector<std::pair<int32_t, int32_t>>{{2002, -1}, {2002, 0}, {2002, 0}}));
  EXPECT_EQ(given, (std::vector<std::pair<int32_t, int32_t>>{{2002, 101}, {2002, 101}}));
  EXPECT_EQ(rider->StatusByte1, 0);
  EXPECT_EQ(rider->CartId, 0);
  CartHooks().PlaceChildBesideMan = nullptr;
  CartHooks().SetChildCart = nullptr;
}

TEST_F(CartTest, TicketSellerPricesAndSendsThePurchase) {
  role->money = 1000;
  OpenCartTicket(1);
  ASSERT_NE(qe_CartTicket, nullptr);
  qe_CartTicket->ChooseRoute(0);
  EXPECT_EQ(qe_CartTicket->Destinations.size(), 9u);
  qe_CartTicket->PickDestination(2);
  qe_CartTicket->PickType(1);
  EXPECT_EQ(qe_CartTicket->Price, 30 * 3 * 7);
  // The destination list scrolls: six lines fit its height, the thumb follows the first shown line, a pick
  // is the line's place in the whole list and a line past the list is no pick.
  TVor_CartTicketPop2& list = *qe_CartTicket->DestinationPop;
  EXPECT_EQ(list.VisibleLines, 6);
  for (int i = 0; i < 5; ++i) list.ScrollDown();
  EXPECT_EQ(list.TopLine, 3);
  EXPECT_EQ(list.Thumb->Top, list.Thumb->MaxPos);
  list.ScrollUp();
  EXPECT_EQ(list.Thumb->Top, 20 + (151 - 31 - 20) * 2 / 3);
  list.MouseDown(0, list.Left + 30, list.Top + 10 + 5);
  EXPECT_EQ(qe_CartTicket->Destination, 2);
  list.MouseDown(0, list.Left + 30, list.Top + 10 + 20 * 6 + 5);
  EXPECT_EQ(qe_CartTicket->Destination, 2);
  // A new line fills the list from its first line again.
  qe_CartTicket->ChooseRoute(1);
  EXPECT_EQ(list.TopLine, 0);
  EXPECT_EQ(list.Thumb->Top, list.Thumb->MinPos);
  qe_CartTicket->ChooseRoute(0);
  qe_CartTicket->PickDestination(2);
  qe_CartTicket->PickType(1);
  qe_CartTicket->Buy();
  EXPECT_EQ(qe_CartTicket, nullptr);
  ASSERT_EQ(Sent(0x99).size(), 1u);
  EXPECT_EQ(testkit::HexBytes(Sent(0x99)[0]), "99 05 01 01 04 07");
  OpenCartTicket(16);
  ASSERT_EQ(qe_CartTicket->Routes, std::vector<int>{5});
  qe_CartTicket->ChooseRoute(0);
  EXPECT_EQ(qe_CartTicket->Types.size(), 1u);
  qe_CartTicket->PickDestination(0);
  qe_CartTicket->PickType(0);
  EXPECT_EQ(testkit::HexBytes(qe_CartTicket->PurchaseBody()), "05 05 02 03 01");
  // Not enough money: a notice, nothing sent, the window closes.
  role->money = 0;
  qe_CartTicket->ChooseRoute(0);
  qe_CartTicket->PickDestination(0);
  qe_CartTicket->PickType(0);
  ItemTable[static_cast<size_t>(ItemCount)].Code = 38005;
  BuildItemCodeIndex();
  qe_CartTicket->UpdatePrice();
  qe_CartTicket->Buy();
  EXPECT_TRUE(Noticed("钱不够"));
  EXPECT_EQ(Sent(0x99).size(), 1u);
  OpenCartTicket(6);
  qe_CartTicket->ChooseRoute(0);
  EXPECT_TRUE(Noticed("本站无售此路线的票"));
  EXPECT_EQ(qe_CartTicket->Line, 0);
}

TEST_F(CartTest, RideTakesTheCheapestFittingTicketElseTheHighestPass) {
  const auto word = [](int first, int last, int persons) { return static_cast<int16_t>(last << 11 | persons << 8 | first << 3); };
  Put(1, 0, 38001, 0, word(1, 9, 1));
  Put(1, 1, 38001, 0, word(3, 6, 1));
  TCartTicketChoice t = FindCartTicket(*role, 1, 3, 5, 1, false);
  EXPECT_EQ(t.Word, static_cast<uint16_t>(word(3, 6, 1)));
  EXPECT_EQ(FindCartTicket(*role, 1, 3, 7, 1, false).Word, static_cast<uint16_t>(word(1, 9, 1)));
  EXPECT_EQ(FindCartTicket(*role, 1, 3, 10, 1, false).Code, 0);
  Put(2, 0, 38101);
  Put(2, 1, 38104);
  t = FindCartTicket(*role, 1, 3, 10, 1, false);
  EXPECT_EQ(t.Code, 38104);
  EXPECT_EQ(t.PassDestination, 10);
}

TEST(CartSchedule, QueriesListTheStopsWithTheirArrivals) {
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  OpenCartSchedule(1);
  ASSERT_NE(qe_CartSchedule, nullptr);
  TVor_CartSchedule& s = *qe_CartSchedule;
  EXPECT_EQ(s.Pop->Queries.size(), 20u);
  s.Pop->NextPage();
  s.Pop->NextPage();
  EXPECT_EQ(s.Pop->Page, 1);
  s.PickQuery(0);
  ASSERT_EQ(s.RowCount, 10);
  EXPECT_EQ(s.Stops[0], "1.京 城 站");
  EXPECT_EQ(s.Times[0], "约 丑时 0 刻");
  EXPECT_EQ(s.OwnStop, 1);  // drawn in red
  EXPECT_EQ(s.Times[9], "约 卯时 1 刻");
  for (int i = 0; i < 5; ++i) s.ScrollDown();
  EXPECT_EQ(s.Scroll, 3);
  // The thumb follows the rows and the rows follow the dragged thumb (ten rows: scroll 0..3 over 158..300).
  EXPECT_EQ(s.Thumb->Top, 300);
  s.ScrollUp();
  EXPECT_EQ(s.Thumb->Top, 158 + 142 * 2 / 3);
  for (auto [top, scroll] : {std::pair{158, 0}, {205, 0}, {206, 1}, {300, 3}}) {
    s.Thumb->Top = top;
    s.ThumbMoved();
    EXPECT_EQ(s.Scroll, scroll) << top;
  }
  s.PickQuery(17);
  EXPECT_EQ(s.Thumb->Top, 158);  // a new query shows from its first row
  EXPECT_EQ(s.Times[8], "约 亥时 0 刻");
  EXPECT_EQ(s.Times[9], "约 亥时 2 刻");
  s.Close();
  // At 大理站 during 午 the west line's run started in 巳.
  scene.DoubleHour = 6;
  OpenCartSchedule(3);
  qe_CartSchedule->PickQuery(18);
  EXPECT_EQ(qe_CartSchedule->Times[4], "约 巳时 7 刻");
  EXPECT_EQ(qe_CartSchedule->Times[5], "约 午时 0 刻");
  EXPECT_EQ(qe_CartSchedule->OwnStop, 9);
  qe_CartSchedule->Close();
  // The ferries at 艋舯港.
  for (auto [period, first, second] : {std::tuple{10, "约 戌时0刻", "约 戌时3刻"}, {0, "约 丑时0,4刻", "约 丑时3,6刻"}}) {
    scene.DoubleHour = static_cast<uint8_t>(period);
    OpenCartSchedule(16);
    EXPECT_EQ(qe_CartSchedule->Times[0], first);
    EXPECT_EQ(qe_CartSchedule->Times[1], second);
    EXPECT_EQ(qe_CartSchedule->OwnStop, 2);
    qe_CartSchedule->Close();
  }
  qe_SceneCtrl = nullptr;
}

}  // namespace
