#include <algorithm>
#include <gtest/gtest.h>

#include <memory>

#include "foundation/qe_itemdb.h"
#include "core/qe_dispatch.h"
#include "app/qe_handlers.h"
#include "app/qe_stage.h"
#include "role/qe_role.h"
#include "world/qe_groundtest_env.h"
#include "world/qe_pathfind.h"

namespace {

std::string WorldU16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string I32(int32_t v) { return WorldU16(static_cast<uint32_t>(v) & 0xFFFF) + WorldU16(static_cast<uint32_t>(v) >> 16); }
std::string Entry(uint16_t code, uint16_t amount, uint8_t variant, uint16_t x, uint16_t y) {
  return WorldU16(code) + WorldU16(amount) + std::string(1, static_cast<char>(variant)) + WorldU16(x) + WorldU16(y);
}
std::string Dropped(int32_t id, uint16_t code, uint16_t amount, uint8_t variant, uint16_t x, uint16_t y) {
  return I32(id) + Entry(code, amount, variant, x, y);
}
std::string Remains(int32_t owner, uint16_t code, uint16_t key, uint16_t x, uint16_t y) {
  return I32(owner) + WorldU16(code) + WorldU16(key) + WorldU16(x) + WorldU16(y);
}

// Item records for the codes a test puts into the bag (list 1), taken away again at the end of the test.
class ScopedItemRecords {
 public:
  explicit ScopedItemRecords(std::initializer_list<uint16_t> codes) : count_(ItemCount) {
    for (uint16_t code : codes) {
      ItemRecord& r = ItemTable[static_cast<size_t>(++ItemCount)];
      saved_.push_back(r);
      r = ItemRecord{};
      r.Code = code;
    }
    BuildItemCodeIndex();
  }
  ~ScopedItemRecords() {
    for (size_t i = 0; i < saved_.size(); ++i) ItemTable[static_cast<size_t>(count_) + 1 + i] = saved_[i];
    ItemCount = count_;
    BuildItemCodeIndex();
  }

 private:
  decltype(ItemCount) count_;
  std::vector<ItemRecord> saved_;
};

// Puts one entry into bag list 1.
void PutInBag(Tqe_Role& role, uint16_t code, int16_t amount, uint8_t durability, uint8_t state) {
  role.bag[0][0] = Tqe_BagEntry{static_cast<int16_t>(code), amount, durability, 1, state, 0};
  role.listLength[0] = std::max(role.listLength[0], 1);
  role.listCount[0] = std::max(role.listCount[0], 1);
}

class WorldMessageTest : public groundtest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    qe_Role = &role_;
    stage_ = std::make_unique<Tqe_StageCtrl>();
    RegisterWorldHandlers();
  }
  void TearDown() override {
    qe_Role = nullptr;
    WorldFixture::TearDown();  // the globals first: the stage controller frees the ones still set
    stage_.reset();
  }
  void Send(uint8_t kind, const std::string& body) { DispatchMessage(*stage_, kind, body); }
  std::unique_ptr<Tqe_StageCtrl> stage_;
  Tqe_Role role_{kOwnId, "me"};
};

TEST_F(WorldMessageTest, TheSixteenKindsCarryTheirNames) {
  EXPECT_STREQ(MessageKindName(13), "GroundItemDropped");
  EXPECT_STREQ(MessageKindName(17), "GroundItemRemoved");
  EXPECT_STREQ(MessageKindName(24), "EquipmentCleared");
  EXPECT_STREQ(MessageKindName(29), "ManRemains");
  EXPECT_STREQ(MessageKindName(53), "GroundItemsRemoved");
  EXPECT_STREQ(MessageKindName(168), "PickUpRefused");
}

TEST_F(WorldMessageTest, AGroundListReplacesTheItemsSkippingCodeZeroAndACutRecord) {
  items_.AddItem(9, 9, 9, 9, 9);
  Send(61, Entry(100, 2, 1, 10, 20) + Entry(0, 2, 1, 10, 20) + Entry(101, 4, 0, 30, 40) + "\x01\x02\x03");
  ASSERT_EQ(items_.Count(), 2);
  EXPECT_EQ(items_.GetItem(0)->ItemCode, 100);
  EXPECT_EQ(items_.GetItem(1)->Y, 40);
  Send(61, "");
  EXPECT_EQ(items_.Count(), 0);
}

TEST_F(WorldMessageTest, DropsConfirmOwnItemsAddOthersAndLayRemains) {
  items_.AddOwnedItem(300, 5, 50, 60, 2, -1, 0);
  Send(13, Dropped(kOwnId, 300, 5, 2, 50, 60) + Dropped(77, 300, 5, 2, 50, 60) + Dropped(77, 40, 1, 0, 8, 9));
  EXPECT_EQ(items_.Count(), 2);
  EXPECT_EQ(items_.GetItem(0)->State, 0);
  EXPECT_EQ(bodies_.Count(), 1);
  EXPECT_EQ(bodies_.GetBody(0)->Amount, 1);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"drop 300 5 2 1"}));
}

TEST_F(WorldMessageTest, DroppingTheLastElementItemLowersItsDefence) {
  ScopedItemRecords records{58398};
  PutInBag(role_, 58398, 1, 0, 0);
  Send(13, Dropped(kOwnId, 58398, 2, 0, 5, 5));  // one of two dropped: one still carried
  EXPECT_TRUE(hooks_.defence.empty());
  role_.bag[0][0] = Tqe_BagEntry{};
  Send(13, Dropped(kOwnId, 58398, 2, 0, 5, 5));
  EXPECT_EQ(hooks_.defence, (std::vector<std::pair<uint16_t, int>>{{58398, -100}}));
  Send(13, Dropped(77, 58397, 2, 0, 5, 5));  // another man's drop
  EXPECT_EQ(hooks_.defence.size(), 1u);
}

TEST_F(WorldMessageTest, RemovalsTakeItemsAndRemainsAndTheDraggedOneWithANotice) {
  Tqe_GroundItem& dragged = *items_.GetItem(items_.AddItem(400, 2, 70, 80, 1));
  dragged.MouseDown();
  Send(17, Dropped(5, 400, 2, 1, 70, 80));
  EXPECT_EQ(items_.Count(), 0);
  EXPECT_EQ(notices_, (std::vector<std::string>{"物品已被别人捡走"}));
  EXPECT_EQ(cursor_.CarriedObject, nullptr);
  bodies_.AddBody(0, 41, 1, 3, 4);
  Send(17, Dropped(5, 41, 1, 0, 3, 4));
  EXPECT_EQ(bodies_.Count(), 0);
  // Kind 53: an odd amount removes remains, an even one an item (a pending one withdraws its bag entry).
  bodies_.AddBody(0, 42, 3, 3, 4);
  items_.MarkPickUpRequested(*items_.GetItem(items_.AddItem(401, 2, 70, 80, 1)));
  hooks_.calls.clear();
  Send(53, Entry(42, 3, 0, 3, 4) + Entry(401, 2, 1, 70, 80) + Entry(0, 2, 1, 70, 80) + "\x05");
  EXPECT_EQ(bodies_.Count(), 0);
  EXPECT_EQ(items_.Count(), 0);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"withdraw 401 2 1 0"}));
}

TEST_F(WorldMessageTest, ARefusedPickUpLaysTheItemAgainAndWithdrawsTheBagEntry) {
  Tqe_GroundItem& item = *items_.GetItem(items_.AddItem(500, 3, 10, 10, 4));
  items_.MarkPickUpRequested(item);
  ScopedItemRecords records{500};
  PutInBag(role_, 500, 3, 4, 3);
  Send(168, Entry(500, 3, 4, 10, 10));
  EXPECT_EQ(item.State, 0);
  EXPECT_EQ(role_.bag[0][0].Code(), 0);
  Send(168, Entry(500, 3, 4, 10, 10).substr(0, 8));  // cut: nothing
}

TEST_F(WorldMessageTest, RemainsListsAddAndRefusals) {
  players_.Ensure(55)->SetName("李四");
  bodies_.AddBody(0, 1, 1, 1, 1);
  Send(66, Remains(55, 40, 9, 10, 10) + Remains(0, 0, 9, 10, 10) + Remains(0, 43, 9, 12, 12));
  ASSERT_EQ(bodies_.Count(), 2);
  EXPECT_EQ(bodies_.GetBody(0)->Name, "李四的骸骨");
  EXPECT_EQ(bodies_.GetBody(1)->Name, "无名骸骨");
  Send(131, Remains(kOwnId, 44, 2, 20, 20) + "\x01");
  EXPECT_EQ(bodies_.Count(), 3);
  bodies_.GetBody(2)->DropOn(&Own());
  Send(132, WorldU16(44) + WorldU16(2));
  EXPECT_EQ(bodies_.GetBody(2)->State, 0);
  EXPECT_EQ(notices_, (std::vector<std::string>{"负重不足无法捡取"}));
  Send(66, "");
  EXPECT_EQ(bodies_.Count(), 0);
}

TEST_F(WorldMessageTest, ManRemainsRefillTheOwnBagOnlyWhenTheWholeBodyIsThere) {
  const std::string list = WorldU16(2) + Entry(1, 2, 3, 0, 0).substr(0, 5) + Entry(4, 5, 6, 0, 0).substr(0, 5);
  const std::string look(50, '\0');
  Send(29, Remains(kOwnId, 40, 1, 5, 5) + list + look.substr(0, 49));
  EXPECT_EQ(bodies_.Count(), 1);  // the remains are laid
  EXPECT_TRUE(hooks_.calls.empty());  // but the bag stays
  Send(29, Remains(kOwnId, 40, 1, 5, 5) + list + look + "tail");
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"clearbag"}));
  EXPECT_EQ(hooks_.itemList, list);
  Add(77, 10, 10);
  Send(29, Remains(77, 41, 1, 5, 5) + WorldU16(0) + look);
  EXPECT_EQ(men_.IndexOfId(77), -1);
  EXPECT_EQ(bodies_.Count(), 3);
}

TEST_F(WorldMessageTest, MenAddNeedsTheWholeRecord) {
  const std::string rec = I32(88) + WorldU16(1234) + std::string(90, '\0');
  Send(48, rec + rec.substr(0, 95));
  Tqe_Man* m = men_.GetMan(men_.IndexOfId(88));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->NowMap, 1234);
  Send(48, I32(89) + WorldU16(1) + std::string(89, '\0'));
  EXPECT_EQ(men_.IndexOfId(89), -1);
}

TEST_F(WorldMessageTest, EquipmentClearedOfAnotherManAndOfTheOwnMan) {
  Tqe_Man* m = Add(60, 10, 10);
  auto dress = [&] {
    m->SetStateSlot(1, 11, 0, 0);
    m->SetStateSlot(3, 33, 0, 0);
    m->SetStateSlot(6, 66, 0, 0);
  };
  dress();
  Send(24, I32(60) + "\x17");  // 23: the second slot
  EXPECT_EQ(m->StateSlots[1].Code, 0);
  EXPECT_EQ(m->StateSlots[0].Code, 11);
  Send(24, I32(60) + "\x06");
  EXPECT_EQ(m->StateSlots[2].Code, 0);
  dress();
  Send(24, I32(60) + "\x0A");
  EXPECT_EQ(m->StateSlots[0].Code + m->StateSlots[1].Code + m->StateSlots[2].Code, 0);
  Own().SetStateSlot(3, 33, 0, 0);
  Send(24, I32(kOwnId) + "\x03\x0C");
  EXPECT_EQ(Own().StateSlots[1].Code, 0);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"release 3 0 0 0", "clearequip 12 0 0 0"}));
  Send(24, I32(12345) + "\x03");  // no such man
}

TEST_F(WorldMessageTest, OwnPositionWalksTheOwnManOnlyInAGroupLedByAnother) {
  CreatePathFinders();
  Own().PlaceAt(100, 200, 4);
  Send(28, WorldU16(101) + WorldU16(200));
  EXPECT_EQ(Own().TargetX, 100);  // in no group: ignored
  Add(70, 300, 300);
  groups_.AddGroup(70, "");
  groups_.AddMemberTo(70, &Own());
  Send(28, WorldU16(101) + WorldU16(200));
  EXPECT_EQ(Own().TargetX, 102);
  EXPECT_EQ(Own().TargetY, 200);
  FreePathFinders();
}

TEST_F(WorldMessageTest, MarkCartAuraAndTitleOfAKnownMan) {
  Tqe_Man* m = Add(90, 10, 10);
  Send(126, I32(90));
  EXPECT_EQ(m->MarkShown, 1);
  EXPECT_EQ(m->MarkStart, CurrentTimeMs);
  Send(134, I32(90) + WorldU16(47037));
  ASSERT_NE(m->Cart1, nullptr);
  EXPECT_EQ(m->Cart1->Name, "到大理的镖车");
  EXPECT_EQ(m->Cart1->X, 10);
  Send(134, I32(90) + WorldU16(0));
  EXPECT_EQ(m->Cart1, nullptr);
  Send(135, I32(90) + "\x05");
  EXPECT_EQ(m->AuraKind, 2);
  EXPECT_EQ(m->AuraDuration, 1000000u);
  CurrentTimeMs += 500;
  Send(135, I32(90) + "\x06");
  EXPECT_EQ(m->AuraKind, 2);
  EXPECT_EQ(m->AuraStart, CurrentTimeMs);
  Send(135, I32(90) + std::string(1, '\0'));
  EXPECT_EQ(m->AuraKind, 0);
  Send(167, I32(90) + "\x01\x07");
  Send(167, I32(90) + "\x02\x09");
  Send(167, I32(90) + "\x03\x0B");
  EXPECT_EQ(m->StatusByte3, 7);
  EXPECT_EQ(m->TitleIndex, 9);
  Send(126, I32(91));  // no such man
  Send(134, I32(91) + WorldU16(47037));
}

}  // namespace

namespace {

TEST_F(WorldMessageTest, TheOwnLeadersSceneChangeTakesHisMembersPlaces) {
  groups_.AddGroup(kOwnId, "");
  groups_.AddMemberTo(kOwnId, Add(2, 10, 10));
  stage_->RequestSceneChange(1000, 408, 208, 4);
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 2), "08");
  EXPECT_EQ(sent[1].substr(0, 2), "2F");
  EXPECT_EQ(sent[1].substr(27), "02 00 00 00 A0 01 D0 00");
}

}  // namespace
