#include "windows/charwin/qe_itemimage.h"

#include <gtest/gtest.h>

#include "windows/charwin/qe_itemform.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_editor.h"

namespace {

// A bag window over a role with a small item table, a capturing sender and a chat line.
class BagSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ItemTable;
    savedCount_ = ItemCount;
    ItemTable.fill({});
    uint16_t n = 1;
    auto add = [&](uint16_t code, uint8_t kind, uint8_t slot = 0) -> ItemRecord& {
      ItemRecord& r = ItemTable[n++];
      r.Code = code;
      r.Kind = kind;
      r.EquipSlot = slot;
      r.FullDurability = 100;
      r.Name = "物";
      return r;
    };
    add(11001, 1, 6);
    add(16013, 12);  // list 2
    add(20001, 21);
    add(37187, 21);
    add(40943, 30);
    add(30001, 44);
    ItemRecord& lottery = add(30002, 30);
    lottery.UseAction = 1;
    lottery.EffectId = 3;
    ItemCount = n - 1;
    BuildItemCodeIndex();
    qe_MsgSender = &sender_;
    qe_GameSet = &settings_;
    role_ = std::make_unique<Tqe_Role>(7, "Hero");
    qe_Role = role_.get();
    RoleHooks() = {};
    panel_ = std::make_unique<Tqe_ControlForm>();
    editor_ = new Tqe_Editor(panel_.get());
    editor_->SetVisible(true);
    editor_->SetMaxLength(84);
    panel_->ChatEditor = editor_;
    qe_ControlForm = panel_.get();
  }
  void TearDown() override {
    qe_ControlForm = nullptr;
    panel_.reset();
    qe_Role = nullptr;
    role_.reset();
    qe_MsgSender = nullptr;
    qe_GameSet = nullptr;
    ItemTable = saved_;
    ItemCount = savedCount_;
    BuildItemCodeIndex();
  }
  std::vector<std::string> Sent(uint8_t kind) const {
    std::vector<std::string> out;
    for (const auto& m : hooks_.sent)
      if (!m.empty() && static_cast<uint8_t>(m[0]) == kind) out.push_back(m);
    return out;
  }

  testkit::UiTestEnv env_{false};
  testkit::FakeSendHooks hooks_;
  Tqe_MsgSender sender_;
  Tqe_GameSet settings_;
  std::unique_ptr<Tqe_Role> role_;
  std::unique_ptr<Tqe_ControlForm> panel_;
  Tqe_Editor* editor_ = nullptr;
  decltype(ItemTable) saved_;
  uint16_t savedCount_ = 0;
};

TEST_F(BagSlotTest, ShortcutBarRefusesLotteryKindAndListedItems) {
  struct Case {
    uint16_t code;
    bool allowed;
  } cases[] = {{16013, true}, {30001, false}, {30002, false}, {23045, false}, {28290, false}, {37368, false}};
  for (const Case& c : cases) EXPECT_EQ(CanPutOnShortcutBar(c.code), c.allowed) << c.code;
}

TEST_F(BagSlotTest, CtrlClickLinksTheItemUnlessItCannotBeLinked) {
  Tqe_ItemForm bag;
  role_->AddBagItem(20001, 3, 0, 40);
  role_->AddBagItem(37187, 1, 0, 1);
  bag.Tab = 3;
  bag.ItemImages[1]->MouseDown(4, 0, 0);  // Ctrl: the refused item
  EXPECT_TRUE(editor_->RawText.empty());
  bag.ItemImages[0]->MouseDown(0, 0, 0);  // no Ctrl: no link
  EXPECT_TRUE(editor_->RawText.empty());
  bag.ItemImages[0]->MouseDown(4, 0, 0);
  EXPECT_EQ(editor_->RawText, testkit::ItemLink(20001, 3, 40));
}

TEST_F(BagSlotTest, EquipmentAndBeltSlotsTakeTheirItemBack) {
  Tqe_ItemForm bag;
  role_->EquipSlot(6) = {11001, 1, 90, 0};
  ASSERT_NE(bag.EquipImages[6], nullptr);
  EXPECT_EQ(bag.EquipImages[5], nullptr);  // slot 5 has no image
  bag.EquipImages[6]->DblClick();
  ASSERT_EQ(Sent(0x16).size(), 1u);  // the unequip request
  EXPECT_EQ(role_->EquipSlot(6).itemCode, 0);
  role_->beltSlots[2] = {16013, 1, 50, 0, 2};
  bag.PocketImages[2]->DblClick();
  EXPECT_EQ(role_->beltSlots[2].itemCode, 0);
  EXPECT_EQ(role_->CountBagEntries(16013), 1);
  // Belt rows are placed only in the extended layout.
  EXPECT_EQ(bag.PocketImages[0]->Width, 0);
  bag.SwitchToExtended();
  EXPECT_EQ(bag.PocketImages[3]->Left, 119 + 40 * 3);
}

TEST_F(BagSlotTest, DropsGoToEquipmentShortcutsOrTheGround) {
  Tqe_ItemForm bag;
  role_->AddBagItem(11001, 1, 0, 90);
  role_->AddBagItem(16013, 2, 0, 50);
  // Onto an equipment slot: the equip request.
  bag.Tab = 1;
  bag.OnItemDragDrop(bag.ItemImages[0], bag.EquipImages[6]);
  EXPECT_EQ(Sent(0x15).size(), 1u);
  // Onto a shortcut slot: the bar's slot follows the entry.
  Tqe_ShortCutImage shortcut(nullptr);
  shortcut.Tag = 3;
  bag.Tab = 2;
  bag.OnItemDragDrop(bag.ItemImages[0], &shortcut);
  EXPECT_EQ(role_->shortcutSlots[3].itemCode, 16013);
  // Over the world: dropped on the ground with its request; a riding role refuses.
  role_->shortcutSlots = {};
  role_->Entry(2, 0).state = 0;
  role_->vehicleCode = 1201;
  bag.OnItemDragDrop(bag.ItemImages[0], nullptr);
  EXPECT_TRUE(Sent(0x0D).empty());
  role_->vehicleCode = 0;
  bag.OnItemDragDrop(bag.ItemImages[0], nullptr);
  EXPECT_EQ(Sent(0x0D).size(), 1u);
  EXPECT_EQ(role_->Entry(2, 0).State(), 19);
}

TEST_F(BagSlotTest, ItemMenuCountPutsThatManyFreeEntriesOnTheBar) {
  Tqe_ItemForm bag;
  for (int i = 0; i < 3; ++i) role_->AddBagItem(16013, 1, 0, 50);
  role_->Entry(2, 1).state = 17;  // busy: skipped
  bag.SelectedCode = 16013;
  bag.SelectedCount = 5;
  bag.PutSelectedOnShortcuts(false, 2);
  EXPECT_EQ(role_->Entry(2, 0).State(), 0);
  bag.PutSelectedOnShortcuts(true, 2);
  EXPECT_EQ(role_->Entry(2, 0).State(), 20);
  EXPECT_EQ(role_->Entry(2, 1).State(), 17);
  EXPECT_EQ(role_->Entry(2, 2).State(), 20);
}

}  // namespace
