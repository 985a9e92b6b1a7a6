#include <gtest/gtest.h>

#include <algorithm>

#include "windows/charwin/qe_infoform.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemimage.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "testsupport/sender_fakes.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_vorscroll.h"
#include "role/qe_org.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "role/qe_rolerecords.h"
#include "testsupport/kf_martial_fixture.h"
#include "testsupport/ui_fakes.h"

namespace {

class SheetExtrasTest : public kftest::MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    ui_ = std::make_unique<testkit::UiTestEnv>(false);
  }
  void TearDown() override {
    Tqe_InfoForm::Sources() = {};
    ui_.reset();
    MartialTest::TearDown();
  }
  static std::string TextAt(const std::vector<Tqe_InfoForm::TLabel>& labels, int x, int y) {
    for (const auto& l : labels)
      if (l.X == x && l.Y == y) return l.Text;
    return "<none>";
  }
  std::unique_ptr<testkit::UiTestEnv> ui_;
};

TEST_F(SheetExtrasTest, OrganisationPartnerCoinsAndThePlayerMaster) {
  Tqe_InfoForm::TSheetSources& src = Tqe_InfoForm::Sources();
  // Organisation 9 of the list, the own man its member of rank 2 without a title.
  Tqe_OrgManager orgs;
  qe_OrgManager = &orgs;
  Tqe_Organization* org = orgs.Get(orgs.AddOrganization(9));
  ASSERT_NE(org, nullptr);
  org->name = "天地会";
  org->members[0] = {77, 2};
  src.partnerName = [] { return std::string("   "); };
  src.entertainmentCoins = [] { return 4000000000u; };
  src.playerMasterName = [] { return std::string("老张"); };
  role_->SetOrganizationId(9);
  Tqe_InfoForm w;
  w.Refresh();
  EXPECT_EQ(TextAt(w.PageLabels[2], 287, 238), "天地会");
  EXPECT_EQ(TextAt(w.PageLabels[2], 287, 255), "二阶");
  EXPECT_EQ(TextAt(w.PageLabels[2], 287, 272), "无");
  EXPECT_EQ(TextAt(w.PageLabels[2], 287, 153), "老张");  // no ordinary sect: the player master
  EXPECT_EQ(TextAt(w.PageLabels[3], 309, 170), "无");    // a blank partner name
  EXPECT_EQ(TextAt(w.PageLabels[3], 309, 204), "4000000000");
  orgs.RemoveOrganization(9);  // not listed any more: the lines keep their text
  w.Refresh();
  EXPECT_EQ(TextAt(w.PageLabels[2], 287, 238), "天地会");
  role_->SetOrganizationId(0);
  w.Refresh();
  EXPECT_EQ(TextAt(w.PageLabels[2], 287, 238), "无");
  qe_OrgManager = nullptr;
}

TEST_F(SheetExtrasTest, InstalledSourcesReadTheOrganisationListTheThirdLevelTableAndTheNickname) {
  Tqe_OrgManager orgs;
  qe_OrgManager = &orgs;
  Tqe_Organization* org = orgs.Get(orgs.AddOrganization(9));
  ASSERT_NE(org, nullptr);
  org->name = "天地会";
  org->members[2] = {77, 2};
  Tqe_PlayerManager players;
  Tqe_PlayerManager* const keptPlayers = qe_PlayerManager;
  qe_PlayerManager = &players;
  players.GetPlayer(players.AddPlayer(77))->SetSecondName("快刀");
  role_->SetOrganizationId(9);
  role_->SecondLifeSkills[3] = {5, 1234};
  Tqe_InfoForm w;
  w.Refresh();
  EXPECT_EQ(TextAt(w.PageLabels[2], 287, 238), "天地会");
  EXPECT_EQ(TextAt(w.PageLabels[2], 287, 255), "二阶");
  EXPECT_EQ(w.LastPage, 10);  // a third-level skill exists
  EXPECT_EQ(TextAt(w.PageLabels[0], 257, 153), "快刀");
  role_->SetOrganizationId(12);  // not listed: the lines keep their text
  w.Refresh();
  EXPECT_EQ(TextAt(w.PageLabels[2], 287, 238), "天地会");
  qe_PlayerManager = keptPlayers;
  w.Refresh();
  EXPECT_EQ(TextAt(w.PageLabels[0], 257, 153), "");  // no player record: no nickname
  qe_OrgManager = nullptr;
  ItemUseHooks() = {};
  ChoiceHooks() = {};
}

TEST_F(SheetExtrasTest, BasicAndAttributePagesAtTheirPlacesWithTheSectLimitsAndTheName) {
  role_->energy = 30;
  role_->energyMax = 40;
  role_->killingAura = 2000;
  role_->SetSectId(10);
  Tqe_InfoForm w;
  w.Refresh();
  EXPECT_EQ(TextAt(w.PageLabels[0], 247, 187), "30/40");
  EXPECT_EQ(TextAt(w.PageLabels[1], 267, 289), "2000");
  for (const auto& l : w.PageLabels[1]) {
    if (l.X == 267 && l.Y == 289) {
      EXPECT_EQ(l.Colour, 0xF800);
    }
  }
  role_->killingAura = 1999;
  w.Refresh();
  for (const auto& l : w.PageLabels[1]) {
    if (l.X == 267 && l.Y == 289) {
      EXPECT_EQ(l.Colour, 0xFFFF);
    }
  }
  w.Show();
  w.Paint();
  const auto* name = ui_->text.Find(men_->MyRole->GetName());
  if (!men_->MyRole->GetName().empty()) {
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->y, w.Top + 202);
  }
}

TEST_F(SheetExtrasTest, AdvancedAndThirdLevelPages) {
  role_->workSkills[0] = {2, 5, 6, 500};  // (月)猎人, level 6, 500: 50 %
  role_->workSkills[1] = {0, 1, 0, 80};   // level 0, 80: 50 %
  role_->workSkills[2] = {0, 2, 0, 0};    // nothing shown beside the name
  Tqe_InfoForm w;
  w.Refresh();
  EXPECT_EQ(TextAt(w.PageLabels[6], 217, 153), "(月)猎人");
  EXPECT_EQ(TextAt(w.PageLabels[6], 332, 153), "50 %");
  EXPECT_EQ(TextAt(w.PageLabels[6], 332, 170), "50 %");
  EXPECT_EQ(TextAt(w.PageLabels[6], 217, 187), "工匠");
  EXPECT_EQ(TextAt(w.PageLabels[6], 323, 187), "<none>");
  EXPECT_EQ(w.LastPage, 9);
  role_->SecondLifeSkills[3] = {2, 77};
  role_->status[1] = 1;
  w.Refresh();
  EXPECT_EQ(w.LastPage, 10);
  EXPECT_EQ(TextAt(w.PageLabels[10], 234, 204), "裁缝");
  EXPECT_EQ(TextAt(w.PageLabels[10], 332, 204), "77");
  EXPECT_EQ(w.StateLines[0], "醉");  // the state lines are filled with the third-level page too
}

TEST_F(SheetExtrasTest, PortraitArgumentsAreCheckedFirst) {
  int32_t index = 0;
  role_->sex = 0;  // before the server sets it
  EXPECT_FALSE(Tqe_InfoForm::PortraitPicture(index));
  role_->sex = 1;
  role_->headLook = 200;  // an unknown face
  EXPECT_FALSE(Tqe_InfoForm::PortraitPicture(index));
  Tqe_InfoForm w;
  w.Show();
  w.Paint();  // nothing set yet: no portrait, no failure
}

TEST_F(SheetExtrasTest, MerchantSheetTradeRowsAndPracticePoints) {
  Tqe_InfoForm::Sources().practicePoints = [] { return 70000; };  // shown as a 16-bit value
  Tqe_InfoForm::Sources().tradeSkill = [](int skill, int& level, int32_t& proficiency) {
    level = skill * 10;
    proficiency = skill * 100;
    return true;
  };
  Tqe_InfoForm2 w;
  w.Refresh();
  EXPECT_EQ(TextAt(w.PageLabels[2], 320, 136), "4464");
  EXPECT_EQ(TextAt(w.PageLabels[3], 217, 170), "经商之道");
  EXPECT_EQ(TextAt(w.PageLabels[3], 293, 170), "10");
  EXPECT_EQ(TextAt(w.PageLabels[3], 335, 187), "200");
  EXPECT_EQ(TextAt(w.PageLabels[1], 287, 256), "无");
  w.Paint();
}

TEST_F(SheetExtrasTest, StuntButtonsAskAndSendTheStunt) {
  testkit::FakeSendHooks hooks;
  Tqe_MsgSender sender;
  qe_MsgSender = &sender;
  Tqe_OKCancelForm ask;
  qe_OKCancelForm = &ask;
  Tqe_InfoForm w;
  w.Show();
  w.Page = 4;
  w.Paint();
  EXPECT_TRUE(w.StuntButtons[0]->Visible);
  w.OnStuntAddClick(2);  // no points: nothing asked
  EXPECT_FALSE(ask.Waiting());
  role_->stuntPoints[1] = 3;
  w.OnStuntAddClick(2);
  ASSERT_TRUE(ask.Waiting());
  ask.Confirm();
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.sent[0], std::string("\x31\x1D\x02", 3));
  w.Page = 3;
  w.Paint();
  EXPECT_FALSE(w.StuntButtons[0]->Visible);
  qe_OKCancelForm = nullptr;
  qe_MsgSender = nullptr;
}

TEST_F(SheetExtrasTest, StuntScrollBarShowsOnPageFourOnly) {
  Tqe_InfoForm w;
  TVor_ScrollBar* bar = w.StuntScrollBar;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Parent, &w);
  EXPECT_EQ(bar->Left, 420);
  EXPECT_EQ(bar->Top, 166);
  EXPECT_EQ(bar->Width, 25);
  EXPECT_EQ(bar->Height, 170);
  EXPECT_EQ(bar->LineCount, 5);
  EXPECT_EQ(bar->TopLine, 0);
  const auto shown = [bar] {
    return std::vector<bool>{bar->Visible != 0, bar->UpButton->Visible != 0, bar->DownButton->Visible != 0,
                             bar->Thumb->Visible != 0};
  };
  EXPECT_EQ(shown(), std::vector<bool>(4, false));
  w.Show();
  w.Page = 3;
  w.NextPage();  // page 4: the bar with its parts and the add buttons
  ASSERT_EQ(w.Page, 4);
  EXPECT_EQ(shown(), std::vector<bool>(4, true));
  EXPECT_TRUE(w.StuntButtons[4]->Visible);
  w.NextPage();  // page 5
  EXPECT_EQ(shown(), std::vector<bool>(4, false));
  EXPECT_FALSE(w.StuntButtons[0]->Visible);
  w.PrevPage();
  EXPECT_EQ(shown(), std::vector<bool>(4, true));
  // Paint keeps it with the page that another path set.
  w.Page = 0;
  w.Paint();
  EXPECT_EQ(shown(), std::vector<bool>(4, false));
}

TEST_F(SheetExtrasTest, AncientWeaponLinesAndItsAttributeList) {
  std::vector<std::string> asked;
  ItemUseHooks().fillChoiceForm = [&asked](int family, int kind, const std::string& text) {
    asked.push_back(std::to_string(family) + " " + std::to_string(kind) + " " + text);
  };
  Tqe_RoleRecords records;
  Tqe_RoleRecords* const keptRecords = qe_RoleRecords;
  qe_RoleRecords = &records;
  auto& record = records.CustomWeaponRecords[3];  // the weapon's record is the third of the four
  record.Id = 321;
  record.Proficiency = 900;
  Tqe_InfoForm w;
  w.Show();
  w.Page = 3;
  w.Paint();
  EXPECT_FALSE(w.PartnerButton->Visible);  // no ancient weapon in hand
  Tqe_EquipSlot& weapon = role_->EquipSlot(6);
  weapon.itemCode = 15903;
  weapon.amount = 321;
  w.Paint();
  EXPECT_NE(ui_->text.Find("熟练值"), nullptr);
  EXPECT_FALSE(w.PartnerButton->Visible);  // no points to spend
  record.AttributePoints = 2;
  w.Paint();
  ASSERT_TRUE(w.PartnerButton->Visible);
  EXPECT_EQ(w.PartnerButton->Top, 307);  // no sect: the lines and the button sit 17 lower
  w.OnPartnerAddClick();
  EXPECT_EQ(asked, std::vector<std::string>{"0 6 321"});
  w.Page = 2;
  w.Paint();
  EXPECT_FALSE(w.PartnerButton->Visible);
  ItemUseHooks().fillChoiceForm = nullptr;
  qe_RoleRecords = keptRecords;
}

TEST_F(SheetExtrasTest, HundredBagButtonFollowsTheBagAndRefusesOnContestMaps) {
  std::vector<std::string> asked;
  ItemUseHooks().fillListForm = [&asked](int family, int kind, const std::string&) {
    asked.push_back(std::to_string(family) + " " + std::to_string(kind));
  };
  const ItemRecord kept = ItemTable[4];
  const uint16_t keptCount = ItemCount;
  ItemTable[4] = {};
  ItemTable[4].Code = Tqe_ItemForm::kHundredBagCode;
  for (int k = 255; k >= 0; --k)  // a kind the role keeps in list 3
    if (Tqe_Role::ListOfKind(static_cast<uint8_t>(k)) == 3) ItemTable[4].Kind = static_cast<uint8_t>(k);
  ItemCount = 4;
  BuildItemCodeIndex();
  Tqe_ItemForm bag;
  bag.Paint();
  EXPECT_FALSE(bag.HundredBagButton->Visible);
  role_->SetBagEntry(3, Tqe_ItemForm::kHundredBagCode, 0, 1, 1);
  role_->Entry(3, 0).state = 0;  // settled
  bag.Paint();
  EXPECT_TRUE(bag.HundredBagButton->Visible);
  EXPECT_EQ(bag.HundredBagButton->Left, 260);
  role_->MapId = 1755;
  bag.OnHundredBagClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"特殊场景不能使用此物品"});
  role_->MapId = 100;
  bag.OnHundredBagClick();
  EXPECT_EQ(asked, std::vector<std::string>{"255 121"});
  ItemUseHooks().fillListForm = nullptr;

  bag.Tab = 3;
  const Tqe_ItemForm::TSlotEntry e = Tqe_ItemForm::GetSlotEntry(bag.ItemImages[0]);
  EXPECT_EQ(e.Code, Tqe_ItemForm::kHundredBagCode);
  EXPECT_EQ(Tqe_ItemForm::GetSlotEntry(bag.ItemImages[7]).Code, 0);  // past the list
  EXPECT_EQ(Tqe_ItemForm::GetSlotEntry(nullptr).Code, 0);
  ItemTable[4] = kept;
  ItemCount = keptCount;
  BuildItemCodeIndex();
}

}  // namespace
