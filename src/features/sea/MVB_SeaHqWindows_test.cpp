// The sea headquarters' windows and messages: the beast's gauge, feeding and reward amount, the depot list,
// kind 194's depot and beast links, and the sea fortress battle's sub-codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/MVB_FeedStBeast.h"
#include "features/sea/MVB_InquireDepot.h"
#include "features/sea/MVB_SeaFortress.h"
#include "features/sea/MVB_SeaZoneEdit.h"
#include "features/sea/Vor_AmmuManager.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_sea.h"
#include "features/sea/qe_seahq.h"
#include "platform/bytes.h"
#include "testsupport/role_fixture.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "features/sea/Vor_MainSelForm.h"
#include "role/qe_itemusehooks.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"

namespace {

class SeaHqWindowsTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    qe_TextInputForm = &input;
  }
  void TearDown() override {
    FreeSeaFeature();
    qe_TextInputForm = nullptr;
    RoleFixture::TearDown();
  }
  std::string LastNotice() const { return notices.empty() ? std::string() : notices.back().first; }
  Tqe_TextInputForm input;
};

TEST(SeaBeastRulesTest, GaugeRewardAndFoodFollowTheirTables) {
  struct TGauge {
    int level;
    int32_t feeding;
    int width;
  };
  for (const TGauge& c : {TGauge{0, 250, 115}, TGauge{0, 500, 230}, TGauge{0, 560, 230}, TGauge{0, 100000000, 230},
                          TGauge{0, -1, 0}, TGauge{3, 75000, 230}, TGauge{4, 3750, 2}, TGauge{5, 999, 0}, TGauge{6, 10, 0}})
    EXPECT_EQ(seabeast::GaugeWidth(c.level, c.feeding), c.width) << c.level << " " << c.feeding;
  struct TAmount {
    const char* text;
    int32_t value;
  };
  for (const TAmount& c : {TAmount{"10000", 10000}, TAmount{"10001", -2}, TAmount{"0", 0}, TAmount{"12a", -1}, TAmount{"", -1},
                           TAmount{"99999", -2}, TAmount{"7", 7}})
    EXPECT_EQ(seabeast::RewardAmountOf(c.text), c.value) << c.text;
  EXPECT_TRUE(seabeast::IsFeedItem(59001));
  EXPECT_TRUE(seabeast::IsFeedItem(61130));
  EXPECT_FALSE(seabeast::IsFeedItem(59097));
}

TEST_F(SeaHqWindowsTest, TheBeastStatusGoesToTheOpenWindowOrOnlyToTheStage) {
  const std::string status = plat::ByteWriter().U8(2).U32(3750).U32(77).Take();
  EXPECT_TRUE(HandleHeadquarters("\x04" + status));
  EXPECT_EQ(qe_FeedStBeast, nullptr) << "no window opens";
  EXPECT_EQ(SeaHeadquarters().BeastLevel, 2);
  EXPECT_EQ(SeaHeadquarters().BeastValue, 77);
  OpenFeedStBeast();
  ASSERT_NE(qe_FeedStBeast, nullptr);
  EXPECT_FALSE(qe_FeedStBeast->Visible);
  EXPECT_TRUE(HandleHeadquarters("\x04" + plat::ByteWriter().U8(4).U32(3750).U32(9).Take()));
  EXPECT_TRUE(qe_FeedStBeast->Visible);
  EXPECT_EQ(qe_FeedStBeast->Gauge, 2);
  EXPECT_EQ(qe_FeedStBeast->Left, 180) << "levels 4 and 5 have the larger layout";
  EXPECT_EQ(SeaHeadquarters().BeastValue, 9);
}

TEST_F(SeaHqWindowsTest, FeedingAsksTheQuantityAndSendsItemAndCount) {
  ItemRecord& food = ItemTable[++ItemCount];
  food.Code = 59001;
  food.Kind = 2;
  food.Name = "鱼饵";
  BuildItemCodeIndex();
  const int list = Tqe_Role::ListOfItem(59001);
  ASSERT_GT(list, 0);
  Put(list, 0, 59001, 0, 10);
  Put(list, 1, 59001, 0, 3);
  qe_FeedStBeastForm = new TMVB_FeedStBeastForm();
  TMVB_FeedStBeastForm& f = *qe_FeedStBeastForm;
  f.ItemChosen(59001);
  EXPECT_EQ(f.Largest, 2) << "bag entries, not amounts";
  f.QuantityEntered(false, -1);
  EXPECT_EQ(LastNotice(), "请输入正确数量");
  f.QuantityEntered(true, 3);
  EXPECT_EQ(LastNotice(), "请输入正确数量");
  EXPECT_TRUE(Sent(0xA6).empty());
  f.QuantityEntered(true, 2);
  ASSERT_EQ(Sent(0xA6).size(), 1u);
  EXPECT_EQ(Sent(0xA6)[0], std::string("\xA6\x05", 2) + plat::ByteWriter().U16(59001).U16(2).Take());
}

TEST_F(SeaHqWindowsTest, TheRewardAmountIsSentUpToTenThousand) {
  OpenRewardFeedForm();
  ASSERT_NE(qe_RewardFeedForm, nullptr);
  qe_RewardFeedForm->Amount->SetText("10001");
  qe_RewardFeedForm->Confirm();
  EXPECT_EQ(notices.back(), (std::pair<std::string, int>{"喂养单位值不可大于 1 万", 2}));
  EXPECT_TRUE(qe_RewardFeedForm->Amount->RawText.empty());
  qe_RewardFeedForm->Amount->SetText("10000");
  qe_RewardFeedForm->Confirm();
  ASSERT_EQ(Sent(0xA6).size(), 1u);
  EXPECT_EQ(Sent(0xA6)[0], std::string("\xA6\x07", 2) + plat::ByteWriter().U32(10000).Take());
}

TEST_F(SeaHqWindowsTest, TheDepotCountsPlacedPiecesAndStockAndOtherwiseTheBuildWindowTakesTheData) {
  plat::ByteWriter layout;
  layout.U16(4).U8(30).U16(1).U16(1).U32(5000).U8(50).U16(1).U16(1).U32(100).U8(50).U16(1).U16(1).U32(100).U8(10).U16(1).U16(1).U32(0);
  HandleHeadquarters("\x01" + layout.Take());
  const std::string devices = plat::ByteWriter().U16(49053).U16(0).U8(0).U16(3).U16(49000).U16(0).U8(0).U16(9).U16(49056).U16(0).U8(0).U16(2).Take();
  HandleHeadquarters("\x02" + devices);
  ASSERT_NE(qe_SeaBuild, nullptr) << "without the depot window the build window takes the stocks";
  EXPECT_EQ(qe_SeaBuild->Stocks[0], 3);
  OpenInquireDepot();
  ASSERT_NE(qe_InquireDepotForm, nullptr);
  HandleHeadquarters("\x02" + devices);
  const TMVB_InquireDepotForm& d = *qe_InquireDepotForm;
  EXPECT_TRUE(d.Visible);
  EXPECT_EQ(d.Rows[0], "炮塔碉堡            4             3             ");
  EXPECT_EQ(d.Rows[3], "大水雷              4             2             ");
  EXPECT_EQ(d.Rows[1], "炮台") << "nothing placed nor in stock: the bare name";
  EXPECT_EQ(d.Rows[4], "小水雷");
  EXPECT_TRUE(d.Rows[10].empty());
}

// ---- the sea fortress battle (kind 188, 82..90)
class SeaFortressTest : public SeaHqWindowsTest {
 protected:
  void SetUp() override {
    SeaHqWindowsTest::SetUp();
    qe_BoatManager = new TVor_BoatManager();
    qe_BoatManager->OwnManId = [] { return 1001; };
    qe_BoatManager->PlaySound = [this](std::string_view s) { sounds.emplace_back(s); };
    // 1: a cannon at (1000, 800), 2: a blockhouse, 3: a gun fort.
    plat::ByteWriter w;
    w.U16(3).U8(40).U16(1000).U16(800).U32(0).U8(20).U16(5344).U16(5584).U32(0).U8(30).U16(3000).U16(3000).U32(0);
    HandleHeadquarters("\x01" + w.Take());
  }
  static const TVor_AmmuFire* LastOf(const std::array<std::unique_ptr<TVor_AmmuFire>, TVor_AmmuManager::kSlots>& bank) {
    const TVor_AmmuFire* last = nullptr;
    for (const auto& e : bank)
      if (e) last = e.get();
    return last;
  }
  std::vector<std::string> sounds;
};

TEST_F(SeaFortressTest, ShotsAndBlastsStartAtTheirPoints) {
  ASSERT_TRUE(HandleSeaFortressMessage(82, plat::ByteWriter().U16(1).U16(1200).U16(900).Take()));
  THqFacility& cannon = SeaHeadquarters().Facilities[0];
  ASSERT_TRUE(cannon.Ammu);
  const TVor_Ammunition* shot = cannon.Ammu->ShotSlot[0].get();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->StartX, 1000);
  EXPECT_EQ(shot->StartY, 700);
  EXPECT_EQ(shot->TargetX, 1200);
  EXPECT_EQ(shot->State, 4) << "a battery's ball flies straight with an arc";
  ASSERT_TRUE(cannon.Effects[0]);
  EXPECT_EQ(cannon.Effects[0]->X, 985);
  EXPECT_EQ(cannon.Effects[0]->Y, 690);
  EXPECT_EQ(cannon.TargetX, 1200);
  EXPECT_EQ(sounds, std::vector<std::string>{"Ammu09"});
  // A second order keeps only the newest muzzle flash and target.
  HandleSeaFortressMessage(82, plat::ByteWriter().U16(1).U16(1300).U16(950).Take());
  EXPECT_EQ(cannon.Ammu->ShotMark, 2);
  EXPECT_EQ(cannon.TargetX, 1300);
  // A gun fort does not shoot; the fortress itself does, through the global projectile manager.
  HandleSeaFortressMessage(82, plat::ByteWriter().U16(3).U16(1).U16(1).Take());
  EXPECT_FALSE(SeaHeadquarters().Facilities[2].Ammu);
  HandleSeaFortressMessage(82, plat::ByteWriter().U16(10000).U16(7000).U16(4000).Take());
  ASSERT_NE(qe_AmmuManager, nullptr);
  EXPECT_EQ(qe_AmmuManager->ShotMark, 1);
  struct TBlast {
    uint8_t size;
    int32_t x, y;
    int kind;
  };
  for (const TBlast& c : {TBlast{2, 1170, 795, 2}, TBlast{3, 1270, 885, 15}}) {
    HandleSeaFortressMessage(83, plat::ByteWriter().U16(1).U16(5).U16(5).U8(c.size).Take());
    ASSERT_TRUE(cannon.Effects[1]);
    EXPECT_EQ(cannon.Effects[1]->Kind, c.kind);
    EXPECT_EQ(cannon.Effects[1]->X, c.x);
    EXPECT_EQ(cannon.Effects[1]->Y, c.y);
  }
  HandleSeaFortressMessage(89, plat::ByteWriter().U16(500).U16(600).Take());
  EXPECT_EQ(LastOf(qe_AmmuManager->EffectSlot)->X, 440);
  EXPECT_EQ(LastOf(qe_AmmuManager->EffectSlot)->Kind, 16);
}

TEST_F(SeaFortressTest, HitPointsSetPicturesAndBoatStatesFollowTheirOwners) {
  THqFacility& gate = SeaHeadquarters().Facilities[1];
  HandleSeaFortressMessage(84, plat::ByteWriter().U16(2).U32(7000).Take());
  EXPECT_EQ(gate.Figure, 41195);
  EXPECT_EQ(gate.HitNum.Value, 7000);
  HandleSeaFortressMessage(84, plat::ByteWriter().U16(2).U32(0).Take());
  EXPECT_EQ(gate.Figure, 41199);
  EXPECT_EQ(gate.Removed, 1);
  HandleSeaFortressMessage(85, plat::ByteWriter().U16(3).Take());
  EXPECT_EQ(SeaHeadquarters().Facilities[2].Figure, 41203);
  HandleSeaFortressMessage(84, plat::ByteWriter().U16(1).U32(0).Take());
  EXPECT_EQ(SeaHeadquarters().Facilities[0].Figure, 0) << "a cannon at 0 is no longer drawn";
  qe_BoatManager->AddBoat(2002, 3, "Other", 100, 100, 50, 50);
  HandleSeaFortressMessage(86, plat::ByteWriter().U32(2002).U8(2).U32(9999).U8(1).Take());
  HandleSeaFortressMessage(88, plat::ByteWriter().U32(2002).U8(1).Take());
  EXPECT_EQ(qe_BoatManager->BoatOf(2002)->Camp, 2);
  EXPECT_EQ(qe_BoatManager->BoatOf(2002)->InFort, 1);
  HandleSeaFortressMessage(88, plat::ByteWriter().U32(0x80000000u).U8(2).U32(2002).U8(2).Take());
  EXPECT_EQ(qe_BoatManager->BoatOf(2002)->InFort, 1) << "a negative id ends the message";
  SeaHeadquarters().RequestedFort = 1;
  HandleSeaFortressMessage(87, std::string(1, '\x01'));
  EXPECT_EQ(SeaHeadquarters().RequestedFort, 1);
  HandleSeaFortressMessage(87, std::string(1, '\x02'));
  EXPECT_EQ(LastNotice(), "距离太远或碉堡空间已满无法进入");
  EXPECT_EQ(SeaHeadquarters().RequestedFort, 0);
  HandleSeaFortressMessage(90, plat::ByteWriter().U32(321).Take());
  EXPECT_EQ(SeaHeadquarters().Mark.HitNum.Value, 321);
  EXPECT_FALSE(HandleSeaFortressMessage(91, ""));
}

}  // namespace

// ---- the ship market's buy through the shared list window (sea sub-code 107)
namespace {

class SeaMarketBuyTest : public SeaHqWindowsTest {
 protected:
  void SetUp() override {
    SeaHqWindowsTest::SetUp();
    kept = Vor_Form;
    Vor_Form = &list;
    ItemUseHooks().openWindow = [](const std::string& call, const std::vector<int>& args) { SeaOpenWindow(call, args); };
    ChoiceHooks().shipOfferStands = SeaMarketOfferStands;
    SeaHooks().isValidName = [](const std::string&) { return true; };
  }
  void TearDown() override {
    if (list.IsOpen) list.Close();
    Vor_Form = kept;
    ItemUseHooks().openWindow = nullptr;
    ChoiceHooks().shipOfferStands = nullptr;
    SeaHooks() = {};
    SeaHqWindowsTest::TearDown();
  }
  static std::string MarketEntry(uint8_t number, const std::string& name) {
    return plat::ByteWriter().U8(number).U8(3).U32(5000).U8(static_cast<uint8_t>(name.size())).Take() + name;
  }
  TVor_Form list;
  TVor_Form* kept = nullptr;
};

TEST_F(SeaMarketBuyTest, TheListsBuyAsksTheNameAndSendsItOrSaysTheShipIsSold) {
  HandleSeaMessage(std::string(1, '\x68') + MarketEntry(1, "Alpha") + MarketEntry(2, "Beta"));
  ASSERT_NE(qe_MainSelForm, nullptr);
  qe_MainSelForm->PartTable = {TShipPartRecord{}};
  qe_MainSelForm->PartTable[0].Id = 7;
  qe_MainSelForm->PartTable[0].Name = "船帆";
  qe_MainSelForm->Choose(1);
  HandleSeaMessage(std::string(1, '\x6B') + plat::ByteWriter().U8(3).U8(4).Take() + "Beta" + plat::ByteWriter().U8(0).U8(7).U8(30).U8(1).Take());
  ASSERT_TRUE(list.IsOpen);
  ASSERT_EQ(list.Lines.size(), 1u) << "a record cut short ends the list";
  EXPECT_EQ(list.Lines[0], "船帆                       30");
  list.OkButton->OnClick();
  ASSERT_TRUE(input.TextHandler);
  input.TextHandler(true, "New");
  const auto sent = Sent(0x9C);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), std::string("\x9C\x43\x02\x04", 4) + "BetaNew");
  // The market line changed under the list: the ship is sold, the list closes and nothing is asked.
  HandleSeaMessage(std::string(1, '\x6A') + std::string(1, '\x02'));
  input.TextHandler = nullptr;
  list.OkButton->OnClick();
  EXPECT_FALSE(list.IsOpen);
  EXPECT_FALSE(input.TextHandler);
}

}  // namespace
