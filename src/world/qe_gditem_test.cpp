#include "world/qe_gditem.h"

#include "foundation/qe_itemdb.h"
#include "world/qe_groundtest_env.h"

namespace {

using groundtest::WorldFixture;

class GroundItemTest : public WorldFixture {};

TEST_F(GroundItemTest, RemovalsKeepTheTopOverHolesAndLowerItOverTrailingOnes) {
  for (int i = 0; i < 10; ++i) items_.AddItem(static_cast<uint16_t>(100 + i), 2, 10, 10, 0);
  items_.RemoveAt(5);
  EXPECT_EQ(items_.Top(), 10);
  EXPECT_EQ(items_.Count(), 9);
  EXPECT_EQ(items_.AddItem(500, 2, 1, 1, 0), 5);  // the hole is filled first
  for (int s : {9, 8, 6, 5, 7}) items_.RemoveAt(s);
  EXPECT_EQ(items_.Top(), 5);
  items_.RemoveAt(1);
  items_.RemoveAt(4);
  EXPECT_EQ(items_.Top(), 4);
  // An own drop withdrawn lowers the top like every removal.
  const int32_t s = items_.AddOwnedItem(77, 3, 5, 5, 1, -1, 0);
  EXPECT_EQ(items_.GetItem(s)->State, Tqe_GroundItem::kOwnDrop);
  items_.RemoveOwnDrop(77, 3, 1);
  EXPECT_EQ(items_.Top(), 4);
  EXPECT_EQ(items_.Count(), 3);
}

TEST_F(GroundItemTest, AFullTableAddsNothingAndUnmatchedAnswersChangeNothing) {
  for (int i = 0; i < Tqe_GdItemManager::kMaxItems; ++i) ASSERT_EQ(items_.AddItem(1, 2, 3, 4, 0), i);
  EXPECT_EQ(items_.AddItem(1, 2, 3, 4, 0), -1);
  EXPECT_EQ(items_.AddOwnedItem(1, 2, 3, 4, 0, 55, 21), -1);
  items_.ItemDropped(99, 1, 2, 3, 4, 0);
  EXPECT_EQ(items_.Count(), Tqe_GdItemManager::kMaxItems);
  items_.PickedUp(1, 2, 3, 4, 0);  // nothing pending
  EXPECT_EQ(items_.Count(), Tqe_GdItemManager::kMaxItems);
  items_.ClearForList();
  EXPECT_EQ(items_.Count(), 0);
  EXPECT_EQ(items_.Top(), 0);
}

TEST_F(GroundItemTest, DragOntoOwnFigureQueuesThePickUpAndMarksItPending) {
  ItemTable[0].Weight = 5;
  const int32_t s = items_.AddItem(1234, 7, 300, 200, 9);
  Tqe_GroundItem& item = *items_.GetItem(s);
  item.MouseDown();
  EXPECT_EQ(cursor_.CarriedObject, &item);
  EXPECT_EQ(item.Dragged, 1);
  qe_HoverTarget = &Own();
  item.MouseUp();
  EXPECT_EQ(cursor_.Dragging, 0);
  const std::string sent = TakeSent().at(0);
  EXPECT_EQ(sent.substr(0, 29), "0F 2C 01 C8 00 09 D2 04 07 00");
  EXPECT_EQ(item.State, Tqe_GroundItem::kPickUpPending);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"arrive 1234 7 9 0"}));
  // A pending item is not entered in the draw list.
  items_.AddToDrawList(0, 0);
  EXPECT_EQ(map_.DrawCount, 0);
  // The refusal lays it again.
  items_.PickUpRefused(1234, 7, 300, 200, 9);
  EXPECT_EQ(item.State, Tqe_GroundItem::kLying);
  items_.AddToDrawList(0, 0);
  EXPECT_EQ(map_.DrawCount, 1);
  ItemTable[0].Weight = 0;
}

TEST_F(GroundItemTest, OverweightPickUpsAndDropsElsewhereSendNothing) {
  ItemTable[0].Weight = 5;
  hooks_.load = 996;
  hooks_.capacity = 1000;
  Tqe_GroundItem& item = *items_.GetItem(items_.AddItem(1234, 7, 300, 200, 9));
  item.DropOn(&Own());
  EXPECT_EQ(notices_, (std::vector<std::string>{"负重不足"}));
  Tqe_Man* other = Add(5, 10, 10);
  item.DropOn(other);
  item.DropOn(nullptr);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(item.State, Tqe_GroundItem::kLying);
  hooks_.load = 995;  // exactly the capacity
  item.DropOn(&Own());
  EXPECT_EQ(TakeSent().size(), 1u);
  ItemTable[0].Weight = 0;
}

// A release over nothing while the carried icon covers the own man's figure drops on him; a release over
// another man, or with the icon clear of him, stays where the frame's hover puts it.
TEST_F(GroundItemTest, TheCarriedIconLaidOverTheOwnFigureDropsOnHim) {
  map_.OriginX = 100;
  map_.OriginY = 150;  // the own man's foot point (400, 400) shows at (300, 250)
  Tqe_GroundItem& item = *items_.GetItem(items_.AddItem(1234, 7, 300, 200, 9));
  Tqe_Man* other = Add(5, 430, 400);
  struct Case {
    int32_t x, y;
    const void* hover;
    bool own;
  };
  const Case cases[] = {{300, 230, &Own(), true},      {286, 240, nullptr, true},   {318, 262, nullptr, true},
                        {300, 175, nullptr, true},     {300, 268, &item, true},     {320, 240, other, false},
                        {260, 240, nullptr, false},    {300, 140, nullptr, false},  {300, 275, nullptr, false}};
  for (const Case& c : cases) {
    const void* target = CarriedDropTarget(c.hover, &item, c.x, c.y);
    EXPECT_EQ(target == &Own(), c.own) << c.x << "," << c.y;
    if (!c.own) {
      EXPECT_EQ(target, c.hover) << c.x << "," << c.y;
    }
  }
  // In a scene map the full-size figure reaches higher.
  scene_.SceneKind = 1;
  EXPECT_EQ(CarriedDropTarget(nullptr, &item, 300, 150), &Own());
  EXPECT_EQ(CarriedDropTarget(nullptr, &item, 300, 140), nullptr);
}

TEST_F(GroundItemTest, AnItemTakenWhileDraggedEndsTheDragWithANotice) {
  Tqe_GroundItem& item = *items_.GetItem(items_.AddItem(50, 2, 10, 20, 0));
  item.MouseDown();
  EXPECT_TRUE(items_.ItemGone(50, 2, 10, 20, 0));
  EXPECT_EQ(cursor_.CarriedObject, nullptr);
  EXPECT_EQ(cursor_.Dragging, 0);
  EXPECT_EQ(notices_, (std::vector<std::string>{"物品已被别人捡走"}));
  // A full list frees a dragged item too, without the notice.
  Tqe_GroundItem& second = *items_.GetItem(items_.AddItem(51, 2, 10, 20, 0));
  second.MouseDown();
  items_.ClearForList();
  EXPECT_EQ(cursor_.CarriedObject, nullptr);
  EXPECT_EQ(notices_.size(), 1u);
}

TEST_F(GroundItemTest, AFullListWithdrawsPendingPickUpsAndReturnsPendingDropsButKeepsStallGoods) {
  Tqe_GroundItem& pending = *items_.GetItem(items_.AddItem(60, 2, 1, 1, 3));
  items_.MarkPickUpRequested(pending);
  items_.AddOwnedItem(61, 4, 2, 2, 5, -1, 0);
  items_.AddOwnedItem(62, 0, 3, 3, 0, 777, 23);
  hooks_.calls.clear();
  hooks_.stallKept = true;
  items_.ClearForList();
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"withdraw 60 2 3 0", "drop 61 4 5 0"}));
  EXPECT_EQ(items_.Count(), 1);
  EXPECT_EQ(items_.Top(), 3);
  EXPECT_EQ(items_.FindByOwner(777, 3), 2);
  hooks_.stallKept = false;
  items_.ClearForList();
  EXPECT_EQ(items_.Top(), 0);
}

TEST_F(GroundItemTest, OwnDropsAreConfirmedAndRemovalsTakeLyingItemsBeforePendingOnes) {
  items_.AddOwnedItem(70, 5, 40, 40, 1, -1, 0);
  items_.ItemDropped(kOwnId, 70, 5, 40, 40, 1);
  EXPECT_EQ(items_.Count(), 1);
  EXPECT_EQ(items_.GetItem(0)->State, Tqe_GroundItem::kLying);
  items_.ItemDropped(42, 70, 5, 40, 40, 1);  // another man's drop adds a second item
  EXPECT_EQ(items_.Count(), 2);
  items_.MarkPickUpRequested(*items_.GetItem(0));
  hooks_.calls.clear();
  items_.ItemGone(70, 5, 40, 40, 1);  // the lying one (slot 1) goes first
  EXPECT_EQ(items_.GetItem(1), nullptr);
  EXPECT_TRUE(hooks_.calls.empty());
  items_.ItemGone(70, 5, 40, 40, 1);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"withdraw 70 5 1 0"}));
  EXPECT_EQ(items_.Count(), 0);
}

TEST_F(GroundItemTest, StallGoodsOpenTheStallAndOwnersLoseTheirGoods) {
  Tqe_GroundItem& goods = *items_.GetItem(items_.AddOwnedItem(80, 0, 5, 5, 0, 0x01020304, 22));
  goods.MouseDown();
  EXPECT_EQ(cursor_.CarriedObject, nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{"A0 2F 04 03 02 01 02"}));
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"stall 16909060 2 0 0"}));
  items_.AddOwnedItem(81, 0, 5, 5, 0, 0x01020304, 21);
  items_.AddItem(82, 2, 5, 5, 0);
  items_.RemoveItems(0x01020304, -1);
  EXPECT_EQ(items_.Count(), 1);
  EXPECT_EQ(items_.Top(), 3);
  items_.RemoveAt(2);
  EXPECT_EQ(items_.Top(), 0);
}

TEST_F(GroundItemTest, TheDrawListTakesItemsInsideTheViewRectangleOfTheSceneKind) {
  items_.AddItem(1, 2, 100 - 14, 100, 0);        // left edge, inside on tile maps
  items_.AddItem(1, 2, 100 + 814, 100, 0);       // right edge, outside
  items_.AddItem(1, 2, 100 + 817, 100 + 557, 0);  // inside only on scene maps
  items_.AddToDrawList(100, 100);
  EXPECT_EQ(map_.DrawCount, 1);
  map_.ClearDrawList();
  scene_.SceneKind = 1;
  items_.AddToDrawList(100, 100);
  EXPECT_EQ(map_.DrawCount, 3);
  map_.ClearDrawList();
  scene_.SceneKind = 2;
  items_.AddToDrawList(100, 100);
  EXPECT_EQ(map_.DrawCount, 0);
}

// ---- remains ----

class RemainsTest : public WorldFixture {};

TEST_F(RemainsTest, RemainsAreNamedAfterTheirOwner) {
  players_.Ensure(55)->SetName("张三");
  bodies_.AddBody(55, 40, 1, 10, 10);
  bodies_.AddBody(66, 41, 1, 10, 10);
  bodies_.AddBody(0, 42, 1, 10, 10);
  EXPECT_EQ(bodies_.GetBody(0)->Name, "张三的骸骨");
  EXPECT_EQ(bodies_.GetBody(1)->Name, "某人的骸骨");
  EXPECT_EQ(bodies_.GetBody(2)->Name, "无名骸骨");
}

TEST_F(RemainsTest, LootingSendsThePickUpAndARefusalLaysThemAgain) {
  Tqe_Body& own = *bodies_.GetBody(bodies_.AddBody(kOwnId, 43, 7, 500, 300));
  Tqe_Body& other = *bodies_.GetBody(bodies_.AddBody(77, 44, 8, 600, 300));
  own.MouseDown();
  EXPECT_EQ(cursor_.CarriedObject, &own);
  qe_HoverTarget = &Own();
  own.MouseUp();
  const std::string sent = TakeSent().at(0);
  EXPECT_EQ(sent.substr(0, 29), "0F F4 01 2C 01 00 2B 00 07 00");
  EXPECT_EQ(own.State, 1);
  other.DropOn(&Own());
  bodies_.LootRefused(43, 7);
  bodies_.LootRefused(44, 8);
  bodies_.LootRefused(45, 8);  // none matches
  EXPECT_EQ(notices_, (std::vector<std::string>{"负重不足无法捡取", "你无权捡取此尸体"}));
  EXPECT_EQ(own.State, 0);
  EXPECT_EQ(other.State, 0);
}

TEST_F(RemainsTest, RemovalsFreeADraggedBodyAndAFullTableAddsNothing) {
  Tqe_Body& b = *bodies_.GetBody(bodies_.AddBody(1, 40, 1, 5, 5));
  b.MouseDown();
  bodies_.RemoveBody(40, 1, 5, 5);
  EXPECT_EQ(cursor_.CarriedObject, nullptr);
  EXPECT_EQ(notices_, (std::vector<std::string>{"物品已被别人捡走"}));
  EXPECT_EQ(bodies_.Top(), 0);
  for (int i = 0; i < Tqe_BodyManager::kMaxBodies; ++i) ASSERT_EQ(bodies_.AddBody(0, 40, 1, 5, 5), i);
  EXPECT_EQ(bodies_.AddBody(0, 40, 1, 5, 5), -1);
  bodies_.GetBody(3)->MouseDown();
  bodies_.Clear();
  EXPECT_EQ(cursor_.CarriedObject, nullptr);
  EXPECT_EQ(bodies_.Count(), 0);
}

}  // namespace

#include "world/qe_worldobjects.h"

namespace {

class WorldObjectTest : public groundtest::WorldFixture {};

TEST_F(WorldObjectTest, TheRouterFindsTheKindsAndActsOnlyOnLiveObjects) {
  Tqe_GroundItem* item = items_.GetItem(items_.AddItem(5, 2, 10, 10, 0));
  Tqe_Body* body = bodies_.GetBody(bodies_.AddBody(0, 40, 1, 10, 10));
  Own().AttachCart(47037);
  ManHooks().CreateMount(Own(), 1);
  EXPECT_EQ(WorldObjectKind(item), THoverKind::GroundItem);
  EXPECT_EQ(WorldObjectKind(body), THoverKind::Body);
  EXPECT_EQ(WorldObjectKind(Own().Cart1), THoverKind::Car);
  EXPECT_EQ(WorldObjectKind(Own().Horse), THoverKind::Horse);
  EXPECT_EQ(WorldObjectKind(&Own()), THoverKind::None);
  WorldObjectAction(body, THoverKind::Body, TWorldAction::Click);
  EXPECT_EQ(cursor_.CarriedObject, body);
  qe_HoverTarget = &Own();
  WorldObjectAction(body, THoverKind::Body, TWorldAction::Drop);
  EXPECT_EQ(body->State, 1);
  EXPECT_EQ(TakeSent().size(), 1u);
  items_.RemoveAt(0);
  WorldObjectAction(item, THoverKind::GroundItem, TWorldAction::Click);  // freed: nothing happens
  EXPECT_EQ(cursor_.CarriedObject, nullptr);
  // The draw list takes the remains and the followers; the remains pass and the main pass draw them.
  body->State = 0;
  AddGroundObjectsToDrawList(0, 0);
  ManHooks().AddFollowersToDrawList(Own());
  EXPECT_EQ(map_.DrawCount, 3);
  for (int32_t i = 0; i < map_.DrawCount; ++i)
    EXPECT_TRUE(DrawGroundObjectEntry(map_.DrawList[static_cast<size_t>(i)], 0, 0, false));
}

}  // namespace
