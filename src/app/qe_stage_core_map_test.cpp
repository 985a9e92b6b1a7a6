// The own map change's screen and feature steps, the war maps' chat, the login stage's top-up verdict, the
// vehicle buttons, the fight start's item and couple steps, and the springing items' messages. The own man
// comes back from a map change with the role's id, looks and status flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "windows/charwin/qe_infoform.h"
#include "windows/charwin/qe_itemform.h"
#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "stage/Bix_GushItem.h"
#include "stage/qe_scene.h"
#include "windows/account/qe_accountforms.h"
#include "windows/chat/qe_channelpop.h"
#include "app/qe_forms.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "app/qe_stage_core.h"
#include "windows/account/qe_topupforms.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/stage_fixture.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "world/qe_npcmanager.h"
#include "world/qe_world.h"

namespace {

class FakeFeatures : public TMapFeatureHooks {
 public:
  std::vector<std::string> calls;
  bool cartActive = false;
  bool takeWarLines = true;
  void BeforeOwnMapChange(int32_t oldMap, int32_t newMap) override {
    calls.push_back("before " + std::to_string(oldMap) + ">" + std::to_string(newMap));
  }
  void ShowWarWindow(int32_t map) override { calls.push_back("war " + std::to_string(map)); }
  void DropWarWindow() override { calls.push_back("drop"); }
  void ClearRoleEventFlag() override { calls.push_back("flag"); }
  void AfterOwnMapChange(int32_t oldMap, int32_t newMap) override {
    calls.push_back("after " + std::to_string(oldMap) + ">" + std::to_string(newMap));
  }
  bool WarChatLine(int32_t map, uint8_t channel, int32_t sender, const std::string& text) override {
    calls.push_back("chat " + std::to_string(map) + " " + text);
    return takeWarLines;
  }
  bool LeaveCart() override {
    calls.push_back("cart");
    return cartActive;
  }
  void GetOffCart() override { calls.push_back("off"); }
  void ShowWarHud() override { calls.push_back("war hud"); }
  void EndSailing() override { calls.push_back("sail"); }
  void CloseMartialArtWindow(int32_t) override { calls.push_back("arts"); }
};

class StageMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCursor_ = qe_Cursor;
    qe_Cursor = &cursor_;
    savedMenu_ = qe_MenuHandler;
    qe_MenuHandler = new Tqe_MenuHandler();
    testkit::EnterTestGameStage(stage_, 7, "Me");
    qe_MessageForm = new Tqe_MessageForm();
    RegisterSceneHandlers();
    RegisterSceneMessageHandlers();
    SetMapFeatureHooks(&features_);
    ASSERT_NE(qe_SceneCtrl, nullptr);
    ASSERT_NE(qe_MenuHandler, nullptr);
    ASSERT_NE(qe_ControlForm, nullptr);
    qe_PlayerManager->Ensure(20)->SetName("Ann");
  }
  void TearDown() override {
    SetMapFeatureHooks(nullptr);
    FreeGushItemMrg();
    DropAccountWindow(qe_SaveMonthCardForm);
    delete qe_MessageForm;
    qe_MessageForm = nullptr;
    testkit::LeaveTestGameStage(stage_);
    qe_Cursor = savedCursor_;
    delete qe_MenuHandler;
    qe_MenuHandler = savedMenu_;
  }
  void Send(uint8_t kind, const std::string& body) { stage_->Dispatch(kind, body); }
  void ChangeMap(uint16_t map) {
    Send(8, plat::ByteWriter().U16(map).U16(120).U16(130).U8(3).Take());
    qe_MenuHandler->ProcessQueues();
  }
  std::vector<std::string> SentOf(uint8_t kind) const {
    std::vector<std::string> out;
    for (const auto& m : hooks_.sent)
      if (!m.empty() && static_cast<uint8_t>(m[0]) == kind) out.push_back(m);
    return out;
  }

  testkit::TestDataRoot dir_;
  testkit::TestClock clock_;
  testkit::TestGameSet gameSet_;
  testkit::FakeSendHooks hooks_;
  FakeFeatures features_;
  Tqe_Cursor cursor_;
  Tqe_Cursor* savedCursor_ = nullptr;
  Tqe_MenuHandler* savedMenu_ = nullptr;
  std::unique_ptr<Tqe_StageCtrl> stage_;
};

TEST_F(StageMapTest, TheOwnManComesBackWithTheRolesIdLooksAndStatusFlags) {
  ASSERT_NE(qe_Role, nullptr);
  qe_Role->headLook = 3;
  qe_Role->bodyLook = 4;
  qe_Role->status[5] = 1;
  ChangeMap(100);
  ASSERT_NE(qe_Mans->MyRole, nullptr);
  EXPECT_EQ(qe_Mans->MyRole->Id, 7);
  EXPECT_EQ(qe_Mans->MyRole->GetHeadKind(), 3);
  EXPECT_EQ(qe_Mans->MyRole->GetBodyKind(), 4);
  const Tqe_Player* own = qe_Mans->MyRole->GetPlayer();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->lookA & 0x01, 0x01);
}

TEST_F(StageMapTest, WarMapsSwapTheControlWindowForTheWarWindowAndFeaturesRunInOrder) {
  const int32_t oldMap = qe_SceneCtrl->MapId;
  ChangeMap(17011);
  EXPECT_EQ(features_.calls,
            (std::vector<std::string>{"before " + std::to_string(oldMap) + ">17011", "war 17011", "flag",
                                      "after " + std::to_string(oldMap) + ">17011"}));
  EXPECT_FALSE(qe_ControlForm->Visible);
  EXPECT_FALSE(qe_NoteForm2->Visible);
  EXPECT_FALSE(qe_CommandForm->Visible);
  ASSERT_NE(qe_ChannelPop, nullptr);
  EXPECT_EQ(qe_ChannelPop->Left, 510);
  // The war window takes the lines of its maps.
  const size_t lines = qe_NoteForm->Lines.size();
  Send(4, plat::ByteWriter().U8(6).U32(20).U8(0).Take() + "kill");
  EXPECT_EQ(qe_NoteForm->Lines.size(), lines);
  EXPECT_EQ(features_.calls.back(), "chat 17011 kill");

  // Map 2496: the control window is back with its map timer started; other maps clear it.
  features_.calls.clear();
  ChangeMap(2496);
  EXPECT_EQ(features_.calls[1], "drop");
  EXPECT_TRUE(qe_ControlForm->Visible);
  EXPECT_TRUE(qe_NoteForm2->Visible);
  EXPECT_EQ(qe_ChannelPop->Left, 160);
  EXPECT_EQ(qe_ControlForm->MapTimer, static_cast<int32_t>(CurrentTimeMs));
  if (qe_NPCManager) {
    EXPECT_EQ(qe_NPCManager->CycleClock, CurrentTimeMs);
  }
  Send(4, plat::ByteWriter().U8(6).U32(20).U8(0).Take() + "hello");  // not a war map: the hook is not asked
  EXPECT_EQ(features_.calls.back().rfind("after", 0), 0u);
  ChangeMap(17347);  // not a war map, but the role's event flag is cleared there
  EXPECT_EQ(qe_ControlForm->MapTimer, 0);
  EXPECT_NE(std::find(features_.calls.begin(), features_.calls.end(), "flag"), features_.calls.end());

  // The springing items of the old map go.
  GushItemMrg().Launch(plat::ByteWriter().U8(0).U16(10).U16(10).U16(16013).U16(2).U8(0).U16(20).U16(20).Take());
  ChangeMap(65);
  EXPECT_EQ(qe_GushItemMrg, nullptr);
}

TEST(SchoolTableTest, EntriesNameTheSchoolsOfTheLabelBytes) {
  EXPECT_EQ(SchoolTableName(0), "少林派");   // school byte 10
  EXPECT_EQ(SchoolTableName(15), "古墓派");  // school byte 25
  EXPECT_EQ(SchoolTableName(26), "灵鹫宫");  // school byte 36
  EXPECT_EQ(SchoolTableName(6), "");        // school byte 16: no such school
  EXPECT_EQ(SchoolTableName(28), "");       // school byte 52
  EXPECT_EQ(SchoolTableName(-1), "");
  EXPECT_EQ(SchoolTableName(31), "");
}

TEST_F(StageMapTest, VerdictThreeInTheLoginStageOpensTheTopUpWindow) {
  stage_->Stage = 1;
  stage_->WaitingForLoginReply = true;
  cursor_.SetKind(5);
  Send(5, plat::ByteWriter().U32(7).U8(3).Take());
  EXPECT_EQ(cursor_.Kind, 0);
  EXPECT_FALSE(stage_->WaitingForLoginReply);
  ASSERT_NE(qe_SaveMonthCardForm, nullptr);
  EXPECT_TRUE(qe_SaveMonthCardForm->Visible);
  EXPECT_NE(qe_MessageForm->Caption, "帐号使用期限已到，请重新储值，游戏即将结束");
  stage_->Stage = 3;
  Send(5, plat::ByteWriter().U32(7).U8(3).Take());
  EXPECT_EQ(qe_MessageForm->Caption, "帐号使用期限已到，请重新储值，游戏即将结束");
}

TEST_F(StageMapTest, VehicleButtonsLeaveTheBoatOrTheCartAndHideThemselves) {
  for (TVor_CartButton* b : qe_CartButtons) {
    ASSERT_NE(b, nullptr);
    qe_MenuHandler->SetWindowVisible(b, true);
  }
  qe_SceneCtrl->OnBoat = true;
  cursor_.SetKind(11);
  qe_CartButtons[0]->OnPress(0);
  qe_MenuHandler->ProcessQueues();
  EXPECT_FALSE(qe_SceneCtrl->OnBoat);
  EXPECT_EQ(cursor_.Kind, 0);
  for (TVor_CartButton* b : qe_CartButtons) EXPECT_FALSE(b->Visible);
  // An active cart ends its ride itself; the boat view stays.
  features_.cartActive = true;
  qe_SceneCtrl->OnBoat = true;
  VehicleButtonPressed(0);
  EXPECT_TRUE(qe_SceneCtrl->OnBoat);
  VehicleButtonPressed(1);
  EXPECT_EQ(features_.calls, (std::vector<std::string>{"cart", "cart", "off"}));
}

TEST_F(StageMapTest, FightStartReturnsThePracticeItemAndEndsTheCouplePose) {
  ASSERT_NE(qe_Role, nullptr);
  ASSERT_NE(qe_ItemForm, nullptr);
  // A practice book in the item table, chosen for use (state 17) while the practice cursor is up.
  const ItemRecord savedItem = ItemTable[5];
  const uint16_t savedCount = ItemCount;
  ItemTable[5] = {};
  ItemTable[5].Code = 16013;
  ItemTable[5].Kind = 30;
  ItemCount = std::max<uint16_t>(ItemCount, 5);
  BuildItemCodeIndex();
  const int list = Tqe_Role::ListOfItem(16013);
  ASSERT_GT(list, 0);
  qe_Role->AddBagItem(16013, 1, 17, 50);
  qe_ItemForm->SelectedCode = 16013;
  qe_ItemForm->SelectedAmount = 1;
  qe_ItemForm->SelectedVariant = 50;
  cursor_.SetKind(47);
  const std::string fight =
      plat::ByteWriter().U16(1).U32(0).U8(1).U8(0).U8(0).U8(1).U8(0).U8(0).I32(4200).U32(0).U16(0).U16(0).Take();
  Send(209, fight);
  int carried = 0;
  for (int i = 0; i < Tqe_Role::kListSize; ++i)
    carried += qe_Role->Entry(list, i).Code() == 16013 && qe_Role->Entry(list, i).State() == 0;
  EXPECT_EQ(carried, 1);
  ItemTable[5] = savedItem;
  ItemCount = savedCount;
  BuildItemCodeIndex();
  hooks_.sent.clear();
  cursor_.SetKind(61);
  Send(209, fight);
  EXPECT_EQ(SentOf(0xA3), std::vector<std::string>{std::string("\xA3\x0B", 2)});
  // Fight kind 19: the war-mode HUD takes the control form's place; kind 9 keeps the martial-art window.
  features_.calls.clear();
  std::string war = fight;
  war[9] = 19;
  Send(209, war);
  qe_MenuHandler->ProcessQueues();
  EXPECT_FALSE(qe_ControlForm->Visible);
  EXPECT_EQ(features_.calls, (std::vector<std::string>{"war hud", "arts"}));
  features_.calls.clear();
  std::string ninth = fight;
  ninth[9] = 9;
  Send(209, ninth);
  EXPECT_TRUE(features_.calls.empty());
}

TEST_F(StageMapTest, TheEndOfASceneChangeClearsTheWorkByte) {
  qe_Role->WorkByte = 2;
  Send(49, "");  // no change pending: kept
  EXPECT_EQ(qe_Role->WorkByte, 2);
  qe_SceneCtrl->SceneChangePending = true;
  Send(49, "");
  EXPECT_EQ(qe_Role->WorkByte, 0);
}

TEST_F(StageMapTest, SpringingItemsStartByMessageAndLeaveByTheGroundRemoval) {
  Send(211, plat::ByteWriter().U8(0).U16(100).U16(100).U16(16014).U16(2).U8(3).U16(140).U16(150).Take());
  ASSERT_NE(qe_GushItemMrg, nullptr);
  EXPECT_EQ(qe_GushItemMrg->Live(), 1);
  Send(211, "\x01\x02");  // a short head: dropped
  EXPECT_EQ(qe_GushItemMrg->Live(), 1);
  ASSERT_NE(qe_GdItemManager, nullptr);
  // No ground item matches: the removal takes the springing item.
  Send(53, plat::ByteWriter().U16(16014).U16(2).U8(3).U16(140).U16(150).Take());
  EXPECT_EQ(qe_GushItemMrg->Live(), 0);
}

}  // namespace
