// The cursor's item-on-a-man commands through the shell's input hooks: the request carries the sub-code, the
// held item's variant and the man's id; the item then leaves the bag.
#include <gtest/gtest.h>

#include <memory>

#include "app/qe_shellhooks.h"
#include "foundation/qe_itemdb.h"
#include "map/qe_ground.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_inputhooks.h"
#include "world/qe_manmanager.h"

namespace {

TEST(ShellHooksItemOnManTest, TheRequestCarriesSubVariantAndIdAndTheItemLeavesTheBag) {
  testkit::UiTestEnv env;
  testkit::FakeSendHooks sendHooks;
  Tqe_MsgSender sender;
  qe_MsgSender = &sender;
  const ItemRecord saved = ItemTable[1];
  const uint16_t savedCount = ItemCount;
  ItemTable[1] = {};
  ItemTable[1].Code = 58590;
  ItemTable[1].Kind = 30;
  ItemTable[1].FullDurability = 3;
  ItemCount = 1;
  BuildItemCodeIndex();
  TDorn_Draw ground;
  ground.SetSize(200, 200);
  qe_DornDraw = &ground;
  {
    auto role = std::make_unique<Tqe_Role>(10001, "Hero");
    qe_Role = role.get();
    const int list = Tqe_Role::ListOfItem(58590);
    ASSERT_GE(list, 1);
    Tqe_BagEntry& e = role->Entry(list, 0);
    e = {static_cast<int16_t>(58590), 1, 3, 1, 0, 0};
    role->listLength[static_cast<size_t>(list - 1)] = 1;
    role->listCount[static_cast<size_t>(list - 1)] = 1;
    Tqe_SceneCtrl scene(10001, "Hero");
    qe_SceneCtrl = &scene;
    scene.SetupWorld();
    Tqe_Man* other = qe_Mans->GetMan(qe_Mans->AddMan(1000));
    ASSERT_NE(other, nullptr);
    InstallShellInputHooks(true);
    InputHooks().UseItemOn(other, 18, 58590);
    ASSERT_EQ(sendHooks.sent.size(), 1u);
    EXPECT_EQ(sendHooks.sent[0], std::string("\x98\x96\x12\x00\x03\xE8\x03\x00\x00", 9));
    InputHooks().RemoveBagItem(58590);
    EXPECT_EQ(role->Entry(list, 0).itemCode, 0);
    // Not a man of the map: nothing is sent.
    int stranger = 0;
    InputHooks().UseItemOn(&stranger, 11, 58590);
    EXPECT_EQ(sendHooks.sent.size(), 1u);
    InstallShellInputHooks(false);
    qe_Role = nullptr;
    role.reset();
    scene.FreeWorld();
    qe_SceneCtrl = nullptr;
  }
  qe_DornDraw = nullptr;
  qe_MsgSender = nullptr;
  ItemTable[1] = saved;
  ItemCount = savedCount;
  BuildItemCodeIndex();
}

}  // namespace
