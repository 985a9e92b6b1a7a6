// The world of the map over real TCP on the headless display: the ground scenario's items and remains lie at
// their places and enter the map's draw list; a drag onto the own figure reaches the server as a pick-up
// request with its exact bytes, the refusal lays the item again and withdraws the arriving bag entry; items
// taken by someone else vanish (the dragged one with its notice); remains come and go; another man arrives
// with his cart, aura, mark and title; inside a group led by him the own man walks where the server sends him.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "foundation/qe_hover.h"
#include "net/qe_msgsend.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "map/qe_ground.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "stage/qe_scene.h"
#include "e2e_fixture.h"
#include "e2e_sample_fixture.h"
#include "testserver.h"
#include "testsupport/headless_client.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "world/qe_escort.h"
#include "world/qe_groundhooks.h"
#include "world/qe_group.h"
#include "world/qe_world.h"
#include "world/qe_worldobjects.h"

namespace fs = std::filesystem;

namespace {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }
std::string Entry(uint16_t code, uint16_t amount, uint8_t variant, uint16_t x, uint16_t y) {
  return Le16(code) + Le16(amount) + std::string(1, static_cast<char>(variant)) + Le16(x) + Le16(y);
}

class E2eGroundTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    // The scenario's items, carried in bag list 1.
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    for (uint16_t code : {30001, 30002, 30003}) {
      ItemRecord r;
      r.Code = code;
      r.Name = "item";
      options.items.push_back(r);
    }
    const fs::path prog = WriteFolder(options);
    StartClient(prog);
  }
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame());
    ASSERT_TRUE(RunUntil([&] { return qe_GdItemManager && qe_Mans && qe_Mans->MyRole; }));
  }
  std::string LastSeen(uint8_t kind) const {
    const auto seen = Seen(kind);
    return seen.empty() ? std::string() : seen.back();
  }
  size_t CountSeen(uint8_t kind) const { return Seen(kind).size(); }
  // The draw-list entry of an object, nullptr when it is not in the list.
  const TDrawEntry* InDrawList(const void* object) const {
    qe_MapCtrl->ClearDrawList();
    AddGroundObjectsToDrawList(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
    qe_Mans->AddMenToDrawList(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
    for (int32_t i = 0; i < qe_MapCtrl->DrawCount; ++i)
      if (qe_MapCtrl->DrawList[static_cast<size_t>(i)].Object == object) return &qe_MapCtrl->DrawList[static_cast<size_t>(i)];
    return nullptr;
  }
  // The press on a lying object and its release over the own figure, through the router's hooks.
  void DragOntoOwnFigure(const void* object) {
    const THoverKind kind = InputHooks().HoverKind(object);
    InputHooks().WorldAction(object, kind, TWorldAction::Click, 0, 0, 0);
    qe_HoverTarget = qe_Mans->MyRole;
    InputHooks().WorldAction(object, kind, TWorldAction::Drop, 0, 0, 0);
  }
};

TEST_F(E2eGroundTest, ItemsAndRemainsLieArePickedUpRefusedAndTakenAway) {
  EnterGame();
  ASSERT_TRUE(RunUntil([&] { return qe_GdItemManager->Count() == 3 && qe_BodyManager->Count() == 1; }));
  Tqe_GroundItem* first = qe_GdItemManager->GetItem(0);
  Tqe_GroundItem* refused = qe_GdItemManager->GetItem(2);
  ASSERT_EQ(refused->ItemCode, 30003);
  const TDrawEntry* e = InDrawList(first);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->X, 300);
  EXPECT_EQ(e->Y, 200);
  EXPECT_EQ(e->Kind, TDrawKind::GroundItem);
  Tqe_Body* body = qe_BodyManager->GetBody(0);
  EXPECT_EQ(body->Name, "无名骸骨");
  ASSERT_NE(InDrawList(body), nullptr);
  // A drawn frame lists them itself.
  Ticks(2);
  int items = 0, remains = 0;
  for (int32_t i = 0; i < qe_MapCtrl->DrawCount; ++i) {
    items += qe_MapCtrl->DrawList[static_cast<size_t>(i)].Object == first;
    remains += qe_MapCtrl->DrawList[static_cast<size_t>(i)].Object == body;
  }
  EXPECT_EQ(items, 1);
  EXPECT_EQ(remains, 1);

  // The refused item: exact request bytes, pending (not drawn, arriving in the bag), then lying again.
  const size_t pickUps = CountSeen(15);
  DragOntoOwnFigure(refused);
  EXPECT_EQ(refused->State, Tqe_GroundItem::kPickUpPending);
  EXPECT_EQ(InDrawList(refused), nullptr);
  ASSERT_EQ(qe_Role->listCount[0], 1);
  EXPECT_EQ(qe_Role->bag[0][0].State(), 3);
  ASSERT_TRUE(RunUntil([&] { return CountSeen(15) > pickUps; }));
  const std::string req = LastSeen(15);
  const std::string head = std::string(1, '\x0F') + Le16(420) + Le16(280) + std::string(1, '\x03') + Le16(30003) + Le16(6);
  ASSERT_EQ(req.size(), 11u);
  EXPECT_EQ(req.substr(0, 10), head);
  EXPECT_EQ(static_cast<uint8_t>(req[10]), Tqe_MsgSender::CheckByte(head));
  ASSERT_TRUE(RunUntil([&] { return refused->State == Tqe_GroundItem::kLying; }));
  EXPECT_EQ(qe_Role->bag[0][0].Code(), 0);  // the arriving entry withdrawn
  EXPECT_NE(InDrawList(refused), nullptr);

  // Another item is taken away by the server's kind 17 after the pick-up.
  DragOntoOwnFigure(first);
  ASSERT_TRUE(RunUntil([&] { return qe_GdItemManager->Count() == 2; }));
  EXPECT_EQ(qe_GdItemManager->IndexOf(first), -1);

  // The dragged item taken by someone else: the drag ends with the notice.
  Tqe_GroundItem* second = qe_GdItemManager->GetItem(1);
  InputHooks().WorldAction(second, THoverKind::GroundItem, TWorldAction::Click, 0, 0, 0);
  ASSERT_EQ(qe_Cursor->CarriedObject, second);
  server_->Push(17, Le32(77) + Entry(30002, 4, 0, 360, 240));
  ASSERT_TRUE(RunUntil([&] { return qe_GdItemManager->Count() == 1; }));
  EXPECT_EQ(qe_Cursor->CarriedObject, nullptr);
  EXPECT_EQ(qe_Cursor->Dragging, 0);
  ASSERT_FALSE(qe_NoteForm->Notices.empty());
  EXPECT_EQ(qe_NoteForm->Notices.back().Text, "物品已被别人捡走");

  // Remains: added (131), looted and refused (132), laid by a dying man (29), taken (17 with amount 1).
  server_->Push(131, Le32(0) + Le16(41) + Le16(2) + Le16(520) + Le16(340));
  ASSERT_TRUE(RunUntil([&] { return qe_BodyManager->Count() == 2; }));
  Tqe_Body* added = qe_BodyManager->GetBody(1);
  added->DropOn(qe_Mans->MyRole);
  EXPECT_EQ(added->State, 1);
  server_->Push(132, Le16(41) + Le16(2));
  ASSERT_TRUE(RunUntil([&] { return added->State == 0; }));
  EXPECT_EQ(qe_NoteForm->Notices.back().Text, "你无权捡取此尸体");
  DragOntoOwnFigure(body);  // the scenario takes the first remains away with kind 17
  ASSERT_TRUE(RunUntil([&] { return qe_BodyManager->Count() == 1; }));
  server_->Push(29, Le32(20001) + Le16(42) + Le16(1) + Le16(600) + Le16(300) + Le16(0) + std::string(50, '\0'));
  ASSERT_TRUE(RunUntil([&] { return qe_BodyManager->Count() == 2; }));
  EXPECT_EQ(qe_Mans->IndexOfId(20001), -1);  // the dead man left the map
}

// The same scenario on the sample data, where the items, the remains and the own man have pictures: the
// player drags what lies on the ground onto his own figure with the mouse.
class E2eGroundSampleTest : public e2e::SampleGameTest {
 protected:
  // The entry, then the server moves the own man into the sample town (map 1001) and lays its ground lists.
  void EnterTown() {
    ASSERT_TRUE(EnterGame());
    ASSERT_TRUE(RunUntil([&] { return qe_GdItemManager && qe_Mans && qe_Mans->MyRole && qe_GdItemManager->Count() == 3; }));
    server_->Push(8, Le16(1001) + Le16(400) + Le16(330) + std::string(1, '\x04'));
    ASSERT_TRUE(RunUntil([&] { return qe_SceneCtrl->MapId == 1001; }, 100));
    server_->Push(61, Entry(30001, 2, 1, 300, 200) + Entry(30002, 4, 0, 360, 240) + Entry(30003, 6, 3, 420, 280));
    server_->Push(66, Le32(0) + Le16(40) + Le16(1) + Le16(500) + Le16(320));
    ASSERT_TRUE(RunUntil([&] { return qe_GdItemManager->Count() == 3 && qe_BodyManager->Count() == 1; }, 100));
    Ticks(3);
  }
  // A press on the object lying at the map point (its picture centred there), the pointer carried to the own
  // figure's body (above his foot point) and released there.
  void DragOntoOwnFigure(const void* object, int32_t mapX, int32_t mapY) {
    const int x = mapX - qe_MapCtrl->OriginX, y = mapY - qe_MapCtrl->OriginY;
    MoveTo(x, y);
    Mouse(plat::InputType::MouseDown, x, y);
    Ticks(2);
    ASSERT_EQ(qe_Cursor->CarriedObject, object) << "the press at " << x << ", " << y;
    const int ox = qe_Mans->MyRole->X - qe_MapCtrl->OriginX, oy = qe_Mans->MyRole->Y - qe_MapCtrl->OriginY - 18;
    MoveTo(ox, oy);
    Mouse(plat::InputType::MouseUp, ox, oy);
    Ticks(2);
  }
};

// The player drags the ore onto his own figure: the pick-up request leaves with its exact bytes and the
// server's kind 17 takes the ore off the ground; the thousand-jin stone is too heavy to carry, so its drop
// only tells so and asks nothing; the remains dragged onto him are taken away too.
TEST_F(E2eGroundSampleTest, ThePlayerDragsWhatLiesOntoHisFigure) {
  EnterTown();
  Tqe_GroundItem* ore = qe_GdItemManager->GetItem(0);
  Tqe_GroundItem* stone = qe_GdItemManager->GetItem(2);
  ASSERT_EQ(stone->ItemCode, 30003);
  DragOntoOwnFigure(stone, stone->X, stone->Y);
  ASSERT_FALSE(qe_NoteForm->Notices.empty());
  EXPECT_EQ(qe_NoteForm->Notices.back().Text, "负重不足");
  Ticks(5);
  EXPECT_TRUE(Seen(15).empty());
  EXPECT_EQ(qe_GdItemManager->Count(), 3);

  DragOntoOwnFigure(ore, ore->X, ore->Y);
  ASSERT_TRUE(RunUntil([&] { return !Seen(15).empty(); }));
  const std::string head = std::string(1, '\x0F') + Le16(300) + Le16(200) + std::string(1, '\x01') + Le16(30001) + Le16(2);
  const std::string req = Seen(15).back();
  ASSERT_EQ(req.size(), 11u);
  EXPECT_EQ(req.substr(0, 10), head);
  EXPECT_EQ(static_cast<uint8_t>(req[10]), Tqe_MsgSender::CheckByte(head));
  ASSERT_TRUE(RunUntil([&] { return qe_GdItemManager->Count() == 2; }));
  EXPECT_EQ(qe_GdItemManager->IndexOf(ore), -1);

  Tqe_Body* body = qe_BodyManager->GetBody(0);
  DragOntoOwnFigure(body, body->X, body->Y);
  ASSERT_TRUE(RunUntil([&] { return qe_BodyManager->Count() == 0; }));
}

TEST_F(E2eGroundTest, AManArrivesWithHisCartAuraMarkAndTitleAndLeadsTheOwnMan) {
  EnterGame();
  ASSERT_TRUE(RunUntil([&] {
    Tqe_Man* m = qe_Mans->GetMan(qe_Mans->IndexOfId(20001));
    return m && m->Cart1;
  }));
  Tqe_Man* man = qe_Mans->GetMan(qe_Mans->IndexOfId(20001));
  EXPECT_EQ(man->GetName(), "Walker");
  EXPECT_EQ(man->Cart1->Name, "到大理的镖车");
  EXPECT_EQ(man->Cart1->X, 600);
  const TDrawEntry* cart = InDrawList(man->Cart1);
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->Index, kDrawTagCar);

  server_->Push(135, Le32(20001) + std::string(1, '\x05'));
  server_->Push(126, Le32(20001));
  server_->Push(167, Le32(20001) + std::string("\x02\x09", 2));
  ASSERT_TRUE(RunUntil([&] { return man->TitleIndex == 9; }));
  EXPECT_EQ(man->AuraKind, 2);
  EXPECT_EQ(man->MarkShown, 1);

  // In a group led by him, kind 28 walks the own man there, reported with kind 6 (on an open tile map that the
  // test lays on the scene's ground engine in place of the map loading).
  ASSERT_NE(qe_DornDraw, nullptr);
  qe_DornDraw->SetSize(200, 200);
  qe_GroupManager->AddGroup(20001, "walkers");
  qe_GroupManager->AddMemberTo(20001, qe_Mans->MyRole);
  const size_t walks = CountSeen(6);
  const int32_t ownX = qe_Mans->MyRole->X, ownY = qe_Mans->MyRole->Y;
  const int32_t tx = ownX + 61, ty = ownY + 40;  // an odd sum: x grows by 1
  server_->Push(28, Le16(static_cast<uint16_t>(tx)) + Le16(static_cast<uint16_t>(ty)));
  ASSERT_TRUE(RunUntil([&] { return CountSeen(6) > walks; }));
  EXPECT_EQ(qe_Mans->MyRole->Action, 1);
  const std::string walk = LastSeen(6);
  ASSERT_GE(walk.size(), 9u);
  EXPECT_EQ(walk.substr(5, 4), Le16(static_cast<uint16_t>(tx + 1)) + Le16(static_cast<uint16_t>(ty)));
}

// The party list builds the walking groups of the men in view (the equipment the server takes off the own man
// is played in the role's end-to-end cases, where the bag shows it).
TEST_F(E2eGroundTest, PartiesMakeWalkingGroups) {
  EnterGame();
  ASSERT_TRUE(RunUntil([&] { return qe_Mans->IndexOfId(20001) >= 0; }));
  // The server tells his party (7) in his arrival record again (appearance offset 43), as when he comes into view.
  std::string look = Le16(600) + Le16(300) + std::string(1, '\x04') + std::string(1, '\x06') + "Walker";
  look += std::string(43 - look.size(), '\0') + Le16(7);
  look += std::string(90 - look.size(), '\0');
  server_->Push(48, Le32(20001) + Le16(0) + look);
  server_->Push(69, Le16(7) + Le32(20001) + std::string(1, '\x04') + "band" + Le16(8) + Le32(0xFFFFFFFF));
  ASSERT_TRUE(RunUntil([&] { return qe_GroupManager && qe_GroupManager->IndexOfLeader(20001) >= 0; }));
  const Tqe_Group* g = qe_GroupManager->GetGroup(qe_GroupManager->IndexOfLeader(20001));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Name, "band");
  ASSERT_NE(qe_PartyManager, nullptr);
  EXPECT_GE(qe_PartyManager->IndexOfId(7), 0);
  EXPECT_LT(qe_PartyManager->IndexOfId(8), 0);  // the negative leader ended the list
}

}  // namespace
