// The shipyard: the dock's model and mouse rules, the sea menus, the new-ship and ship choice windows, the
// building panel's scrolling and the part-making window's requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/ClrLearnPt.h"
#include "features/sea/Vor_BuildShip.h"
#include "features/sea/Vor_BuildStock.h"
#include "features/sea/Vor_DoNewBoat.h"
#include "features/sea/Vor_DoShipItem.h"
#include "features/sea/Vor_MainSelForm.h"
#include "features/sea/Vor_SelReBuildShip.h"
#include "features/sea/qe_sea.h"
#include "net/qe_netcommon.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "testsupport/byte_text.h"
#include "testsupport/role_fixture.h"
#include "testsupport/short_body.h"
#include "testsupport/temp_dir.h"
#include "windows/hud/qe_hud.h"

namespace {

// A part record of the table: id, name, listed durability, class, materials and skills.
TShipPartRecord YardPart(uint8_t id, const char* name, uint8_t cls) {
  TShipPartRecord p;
  p.Id = id;
  p.Name = name;
  p.Listed = 30;
  p.PartClass = cls;
  return p;
}

// The own man 1001 is the captain of dock 4, a class-3 ship "Wave"; 2002 is a hired builder.
class ShipyardTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    testkit::RoleFixture::SetUp();
    for (const auto& [id, name] : {std::pair{1001, "Hero"}, std::pair{2002, "Smith"}})
      players.GetPlayer(players.AddPlayer(id))->SetName(name);
    SeaHooks().isValidName = [](const std::string& n) { return n.find('!') == std::string::npos; };
  }
  void TearDown() override {
    FreeSeaFeature();
    SeaHooks() = {};
    testkit::RoleFixture::TearDown();
  }
  // A short body ends the handler with the range error (the dispatcher's warning line): its sub-code is kept.
  void Sea(uint8_t sub, const std::string& rest) {
    if (testkit::ShortBody([&] { HandleSeaMessage(std::string(1, static_cast<char>(sub)) + rest); })) shortSubs.push_back(sub);
  }
  std::vector<uint8_t> shortSubs;
  TVor_BuildShip& Dock(uint8_t cls = 3) {
    TVor_BuildShip& m = EnsureBuildShip();
    m.PartTable = {YardPart(11, "铁锚", 6), YardPart(13, "船桨", 6), YardPart(15, "船帆", 6), YardPart(21, "火炮", 6),
                   YardPart(31, "船舵", 1), YardPart(99, "舰长室", 6)};
    m.CaptainId = 1001;
    Sea(4, plat::ByteWriter().U8(4).U8(cls).U8(4).Take() + "Wave" + plat::ByteWriter().U8(1).U8(31).U8(40).Take());
    return m;
  }
  std::vector<std::string> Yard() const {
    std::vector<std::string> out;
    for (const std::string& m : Sent(0x9C)) out.push_back(testkit::HexBytes(m));
    return out;
  }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }
  testkit::TempDir dir;
};

TEST_F(ShipyardTest, EnteringTheDockEnablesTheClassSlotsAndFillsTheHull) {
  TVor_BuildShip& m = Dock(3);
  EXPECT_EQ(m.DockNumber, 4);
  EXPECT_EQ(m.ShipName, "Wave");
  EXPECT_EQ(m.Hull[1].Id, 31);
  EXPECT_EQ(m.Hull[1].Name, "船舵");
  EXPECT_EQ(m.Hull[1].Picture, "B031");
  EXPECT_EQ(m.Hull[13].Id, 99);
  EXPECT_EQ(m.Hull[13].Picture, "B070");
  for (int s : {1, 4, 6, 9, 10, 11, 12, 13, 14, 19, 28, 33}) EXPECT_EQ(m.Hull[static_cast<size_t>(s)].Present, 1) << s;
  for (int s : {2, 3, 5, 7, 8, 20, 27, 34}) EXPECT_EQ(m.Hull[static_cast<size_t>(s)].Present, 0) << s;
  EXPECT_EQ(m.Hull[9].SlotOrClass, 4);
  EXPECT_EQ(m.Hull[30].SlotOrClass, 6);
  ASSERT_NE(qe_BuildStock, nullptr);
  // 12 and 13 come only after the dock exists; a short body changes nothing.
  Sea(11, std::string(2, '\x01'));
  EXPECT_EQ(shortSubs, std::vector<uint8_t>{11});
  EXPECT_EQ(m.Hull[1].Id, 31);
}

TEST_F(ShipyardTest, StockEntriesAreSortedAsTextsAndCutIntoGroupsByTens) {
  TVor_BuildShip& m = Dock();
  Sea(6, std::string{21, 9, 15, 2, 13, 5});
  EXPECT_EQ(m.Stock[1][1].Id, 13);
  EXPECT_EQ(m.Stock[1][2].Id, 15);
  EXPECT_EQ(m.Stock[1][3].Id, 0);
  EXPECT_EQ(m.Stock[2][1].Id, 21);
  EXPECT_EQ(m.Stock[2][1].Durability, 9);
  EXPECT_EQ(m.Stock[3][1].Id, 0);
  EXPECT_EQ(m.StockRoom, 1);
  // Exactly 50 parts leave no room; a shorter list leaves the flag as it was.
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += std::string{static_cast<char>(11 + i / 10 * 10), static_cast<char>(i)};
  Sea(6, fifty);
  EXPECT_EQ(m.StockRoom, 0);
  Sea(6, std::string{13, 5});
  EXPECT_EQ(m.StockRoom, 0);
  EXPECT_FALSE(m.StockHasRoom());
}

TEST_F(ShipyardTest, RemovingTheOnlyPartOfAGroupClearsItsHighlight) {
  TVor_BuildShip& m = Dock();
  Sea(6, std::string{13, 5, 15, 2, 21, 9});
  m.Highlighted = 2;
  m.RemoveStockEntry(2, 1);
  EXPECT_EQ(m.Stock[2][1].Id, 0);
  EXPECT_EQ(m.Highlighted, 0);
  m.Highlighted = 1;
  m.RemoveStockEntry(1, 1);
  EXPECT_EQ(m.Stock[1][1].Id, 15);
  EXPECT_EQ(m.Stock[1][2].Id, 0);
  EXPECT_EQ(m.Highlighted, 1);
}

TEST_F(ShipyardTest, FittingADraggedStockPartAsksTheServerAndTheOldPartReturnsOnlyOnItsAnswer) {
  TVor_BuildShip& m = Dock();
  Sea(6, std::string{13, 5, 15, 2});
  m.Hull[14] = m.MakeRecord(11, 7);
  // Drag stock column 1 (group 1, entry 1: part 13) onto band-1 position 2 (slot 14).
  m.MouseDown(77 + 10, 529 + 10);
  EXPECT_EQ(m.DragState, 1);
  m.MouseUp(241 + 10, 367 + 10);
  ASSERT_EQ(Yard(), std::vector<std::string>{"9C 06 04 0E 0D 05"});
  EXPECT_EQ(m.HeldPending, 1);
  EXPECT_EQ(m.Stock[2][1].Id, 0);  // part 11 still on the hull
  Sea(11, std::string{14, 13, 5});
  EXPECT_EQ(m.Hull[14].Id, 13);
  EXPECT_EQ(m.Stock[1][1].Id, 15);
  EXPECT_EQ(m.Stock[1][2].Id, 11);  // same tens as 15: back into group 1
  EXPECT_EQ(m.HeldPending, 0);
  EXPECT_EQ(m.DragState, 0);
}

TEST_F(ShipyardTest, MouseRulesForTheFixedSlotTheWrongClassTheBinAndStrangers) {
  TVor_BuildShip& m = Dock();
  Sea(6, std::string{13, 5, 31, 2});
  // The fixed slot 13 resets the drag without a request.
  m.MouseDown(87, 539);
  m.MouseUp(172, 377);
  EXPECT_EQ(m.DragState, 0);
  // A class-1 part does not fit the class-6 slot 14.
  m.MouseDown(77 + 83 + 10, 539);
  EXPECT_EQ(m.DragState, 2);
  m.MouseUp(251, 377);
  EXPECT_TRUE(Noticed("装错位置"));
  EXPECT_EQ(m.DragState, 0);
  // Hull rectangle 13 cannot be picked; the fitted slot 1 can and goes to the bin.
  m.MouseDown(172, 377);
  EXPECT_EQ(m.DragState, 0);
  m.MouseDown(153, 106);
  EXPECT_EQ(m.DragState, 101);
  m.MouseUp(340, 200);  // a hull part dropped on the hull (slot 5) stays picked
  EXPECT_EQ(m.DragState, 101);
  m.MouseUp(730, 560);
  EXPECT_EQ(Yard(), std::vector<std::string>{"9C 05 04 01 1F 28"});
  EXPECT_EQ(m.DragState, 0);
  // Someone who is not the captain is refused.
  m.CaptainId = 2002;
  m.MouseDown(153, 106);
  EXPECT_TRUE(Noticed("你不是船长，无法使用"));
  EXPECT_EQ(m.DragState, 0);
}

TEST_F(ShipyardTest, BandsFollowAFittedSlotAndBuildersStepThroughTheirStages) {
  TVor_BuildShip& m = Dock(6);
  m.Band1First = 20;
  Sea(11, std::string{26, 13, 5});
  EXPECT_EQ(m.Band1First, 23);
  EXPECT_EQ(m.SlotOfRect(16), 26);
  Sea(11, std::string{40, 13, 5});
  EXPECT_EQ(m.Band2First, 39);
  CurrentTimeMs = 50000;
  Sea(5, plat::ByteWriter().U8(2).U32(2002).U8(21).Take());
  m.Tick();
  EXPECT_EQ(m.Stage[2], 1);
  EXPECT_EQ(m.WorkPicture[2], "P003");
  CurrentTimeMs += 10001;
  m.Tick();
  EXPECT_EQ(m.Stage[2], 2);
  EXPECT_EQ(m.WorkPicture[2], "P001");
  CurrentTimeMs += 10001;
  m.Tick();
  EXPECT_EQ(m.Stage[2], 3);
  EXPECT_EQ(m.WorkPicture[2], "P002");
  const uint8_t frame = m.Frame[2];
  CurrentTimeMs += 61;
  m.Tick();
  EXPECT_EQ(m.Frame[2], (frame + 1) % 8);
}

TEST_F(ShipyardTest, PayingTheClassTakesMoneyAndMaterialsOnlyWhenTheMoneySuffices) {
  ItemRecord& r = ItemTable[static_cast<size_t>(ItemCount + 1)];
  r.Code = 44155;
  r.Kind = 2;
  r.Name = "木材";
  r.FullDurability = 100;
  ++ItemCount;
  BuildItemCodeIndex();
  const int list = Tqe_Role::ListOfKind(2);
  for (int i = 0; i < 12; ++i) Put(list, i, 44155, 0, 0, 200);
  TVor_BuildShip& m = EnsureBuildShip();
  role->money = 49999;
  m.PayShipClass(1);
  EXPECT_EQ(role->money, 49999u);
  EXPECT_EQ(role->CountBagEntries(44155), 12);
  role->money = 60000;
  m.PayShipClass(1);
  EXPECT_EQ(role->money, 10000u);
  EXPECT_EQ(role->CountBagEntries(44155), 2);
}

TEST_F(ShipyardTest, RefundsStopBelowSixMillionAndAThrownStockPartIsRemoved) {
  TVor_BuildShip& m = Dock();
  Sea(6, std::string{13, 5, 15, 2});
  role->money = 5999000;
  Sea(10, plat::ByteWriter().U32(1000).U8(0).U8(13).U8(5).Take());
  EXPECT_EQ(role->money, 5999000u);
  EXPECT_EQ(m.Stock[1][1].Id, 15);
  EXPECT_TRUE(Noticed("船长已成功丢弃船桨"));
  Sea(10, plat::ByteWriter().U32(999).U8(1).U8(31).U8(40).Take());
  EXPECT_EQ(role->money, 5999999u);
  EXPECT_EQ(m.Hull[1].Id, 0);
  EXPECT_EQ(m.Hull[1].Present, 1);
}

TEST_F(ShipyardTest, TheHireOfferIsAnsweredWithTheMissingSkill) {
  TVor_BuildShip& m = EnsureBuildShip();
  TShipPartRecord p = YardPart(21, "火炮", 6);
  p.SkillNumber[0] = 7;
  p.SkillLevel[0] = 20;
  m.PartTable = {p};
  Sea(2, plat::ByteWriter().U32(2002).U8(21).U32(500).U8(3).U8(2).Take());
  EXPECT_EQ(m.CaptainId, 2002);
  m.HireAnswer(true, 21);
  EXPECT_TRUE(Noticed("打铁技能不足"));
  EXPECT_EQ(Yard(), std::vector<std::string>{"9C 03 D2 07 00 00 03 03 02"});
  EXPECT_EQ(m.CaptainId, -1);
}

TEST_F(ShipyardTest, TheBuildEndsWithItsNoticeAndFreesTheDock) {
  Dock();
  Sea(13, std::string(1, '\x01'));
  EXPECT_EQ(qe_BuildShip, nullptr);
  EXPECT_TRUE(Noticed("恭喜你建造「Wave」号，大功告成"));
}

TEST_F(ShipyardTest, ThePartMakingWindowSendsTheOwnMakeRequest) {
  TVor_BuildShip& m = Dock();
  m.MouseDown(740, 87);  // a free builder slot
  ASSERT_NE(qe_DoShipItem, nullptr);
  EXPECT_EQ(m.ItemWindowOpen, 1);
  TVor_DoShipItem& w = *qe_DoShipItem;
  ASSERT_EQ(w.Parts.size(), 6u);
  w.MouseDown(0, w.Left + 56, w.Top + 80 + 22 * 3 + 2);
  ASSERT_EQ(w.Chosen, 3);
  w.MakeClick();
  EXPECT_EQ(Yard(), std::vector<std::string>{"9C 02 E9 03 00 00 04 15 00 00 00 00"});
  EXPECT_EQ(m.ItemWindowOpen, 0);
}

TEST_F(ShipyardTest, TheMarketKeepsEachLinesShipAndEndsAtABadRecord) {
  auto entry = [](uint8_t number, uint8_t cls, uint32_t price, const std::string& name) {
    return plat::ByteWriter().U8(number).U8(cls).U32(price).U8(static_cast<uint8_t>(name.size())).Take() + name;
  };
  Sea(104, entry(1, 3, 5000, "Alpha") + entry(2, 1, 700, "Beta") + entry(3, 9, 1, "Bad") + entry(4, 1, 1, "Gone"));
  ASSERT_NE(qe_MainSelForm, nullptr);
  TVor_MainSelForm& f = *qe_MainSelForm;
  ASSERT_EQ(f.Lines.size(), 2u);
  EXPECT_EQ(f.Lines[0], "Alpha             虎级战船        5000");
  Sea(105, entry(5, 2, 80, "Gamma"));
  Sea(106, std::string(1, '\x09'));
  EXPECT_EQ(f.Lines.size(), 3u);
  Sea(106, std::string());  // a removal without its number (ignored without a line before)
  EXPECT_EQ(shortSubs, std::vector<uint8_t>{106});
  EXPECT_EQ(f.Lines.size(), 3u);
  Sea(106, std::string(1, '\x01'));
  ASSERT_EQ(f.Lines.size(), 2u);
  f.Choose(1);
  EXPECT_TRUE(f.OfferStands());
  f.OnBoughtShipName(true, "New");
  EXPECT_EQ(Yard(), (std::vector<std::string>{"9C 44 05", "9C 43 05 05 47 61 6D 6D 61 4E 65 77"}));
  CloseMainSelForm();
  EXPECT_EQ(Yard().back(), "9C 45");
}

TEST_F(ShipyardTest, HarbourLinesRefuseInOrderAndBuyingNeedsMoneyAndFishing) {
  OpenMainSelForm(2, 3);
  ASSERT_NE(qe_MainSelForm, nullptr);
  EXPECT_EQ(qe_MainSelForm->Lines, (std::vector<std::string>{"领船出海", "买    船", "卖    船", "补    给"}));
  role->money = 199999;
  qe_MainSelForm->Choose(1);
  EXPECT_TRUE(Noticed("钱不够"));
  role->money = 200000;
  role->lifeSkills[9].lifeLevel = 4;
  qe_MainSelForm->Choose(1);
  EXPECT_TRUE(Noticed("捕鱼技能不足"));
  qe_MainSelForm->OnShipName(true, "Sea Hawk");
  EXPECT_EQ(Yard(), std::vector<std::string>{"9C 33 53 65 61 20 48 61 77 6B"});
  EXPECT_EQ(qe_MainSelForm, nullptr);
  OpenMainSelForm(2, 3);
  men.MyRole->PetKind = 3;
  qe_MainSelForm->Choose(0);
  EXPECT_TRUE(Noticed("宠物不能带上船"));
  EXPECT_EQ(qe_MainSelForm, nullptr);
  EXPECT_EQ(Yard().size(), 1u);
}

TEST_F(ShipyardTest, NewShipLinesAreCentredAndTheOrderCarriesTheClass) {
  OpenDoNewBoat();
  ASSERT_NE(qe_DoNewBoat, nullptr);
  TVor_DoNewBoat& w = *qe_DoNewBoat;
  EXPECT_EQ(w.LineOffsets[0], 84);
  EXPECT_EQ(w.LineOffsets[5], 60);
  role->money = 49999;
  EXPECT_FALSE(w.CheckRequirements(1));
  EXPECT_TRUE(Noticed("钱不够"));
  w.ChosenClass = 3;
  w.OnShipName(true, "bad!");
  EXPECT_TRUE(Noticed("请输入适当的文字"));
  w.OnShipName(true, "Wave");
  EXPECT_EQ(Yard(), std::vector<std::string>{"9C 01 03 57 61 76 65"});
  EXPECT_NE(qe_BuildShip, nullptr);
}

TEST_F(ShipyardTest, ShipChoiceModesSendLineOrShipNumbersAndCheckTheirRules) {
  const std::string rebuild = plat::ByteWriter().U8(7).U8(1).Take() + "G" + std::string(1, '\0') +
                              plat::ByteWriter().U8(3).U8(1).Take() + "T" + std::string(1, '\0');
  Sea(14, rebuild);
  ASSERT_NE(qe_SelReBuildShip, nullptr);
  ASSERT_EQ(qe_SelReBuildShip->Lines.size(), 2u);
  qe_SelReBuildShip->Choose(0);
  EXPECT_TRUE(Noticed("幽灵船不能改造"));
  ASSERT_NE(qe_SelReBuildShip, nullptr);
  role->money = 10000;
  qe_SelReBuildShip->Choose(1);
  EXPECT_EQ(Yard(), std::vector<std::string>{"9C 0A 02"});
  EXPECT_EQ(qe_SelReBuildShip, nullptr);
  // Set sail sends the ship number; consigning refuses class 4 and prices above 12,000,000.
  Sea(15, plat::ByteWriter().U8(9).U8(3).U8(1).Take() + "S");
  qe_SelReBuildShip->Choose(0);
  EXPECT_EQ(Yard().back(), "9C 0C 09");
  auto consign = [](uint8_t cls) { return plat::ByteWriter().U8(8).U8(cls).U8(1).Take() + "C" + plat::ByteWriter().U32(900).Take(); };
  OpenSelReBuildShip(7, consign(4) + consign(3));
  ASSERT_EQ(qe_SelReBuildShip->Lines.size(), 2u);
  EXPECT_EQ(qe_SelReBuildShip->Lines[1].ValueText, "价值:900 两");
  qe_SelReBuildShip->Choose(0);
  EXPECT_TRUE(Noticed("此等级的船不能寄卖"));
  qe_SelReBuildShip->Choose(1);
  qe_SelReBuildShip->OnConsignPrice(true, 12000001);
  EXPECT_TRUE(Noticed("金额不正确"));
  qe_SelReBuildShip->OnConsignPrice(true, 12000000);
  EXPECT_EQ(Yard().back(), "9C 41 02 00 1B B7 00");
  // A value of 2^31 ends the list; a record cut short drops the whole list (the lines before it too).
  EXPECT_EQ(TVor_SelReBuildShip::ParseList(4, plat::ByteWriter().U8(1).U8(2).U8(1).Take() + "X" + plat::ByteWriter().U32(0x80000000u).Take()).size(), 0u);
  for (const std::string& cut : {std::string{1, 2, 5, 'a'}, std::string{1, 2, 1, 'a', 2, 3, 5, 'b'}, std::string{1, 2, 1, 'a', 2}}) {
    EXPECT_THROW(TVor_SelReBuildShip::ParseList(2, cut), TNetRangeError) << cut.size() << " bytes";
  }
  EXPECT_EQ(TVor_SelReBuildShip::ParseList(2, std::string{1, 2, 1, 'a'}).size(), 1u);
}

TEST_F(ShipyardTest, PanelScrollingStopsAtTheEndsAndTheFinishButtonIsTheCaptains) {
  TVor_BuildShip& m = Dock(3);
  ASSERT_NE(qe_BuildStock, nullptr);
  TVor_BuildStock& p = *qe_BuildStock;
  p.ScrollListALeft();
  EXPECT_EQ(m.Band1First, 13);
  EXPECT_FALSE(p.Buttons[TVor_BuildStock::kRowABack]->Visible);
  p.ScrollListARight();  // slot 18 is enabled for class 3
  EXPECT_EQ(m.Band1First, 14);
  p.ScrollListARight();  // slot 19
  p.ScrollListARight();  // slot 20 is not
  EXPECT_EQ(m.Band1First, 15);
  EXPECT_FALSE(p.Buttons[TVor_BuildStock::kRowAOn]->Visible);
  p.FinishClick();
  EXPECT_EQ(Yard(), std::vector<std::string>{"9C 07 04"});
  m.CaptainId = 2002;
  p.FinishClick();
  EXPECT_EQ(Yard().size(), 1u);
  EXPECT_EQ(p.TipLines(41, "盾", 9), (std::vector<std::string>{"盾", "耐久度：9", "防御：迅雷弹"}));
}

TEST_F(ShipyardTest, LearnedPointConversionNeedsAnItemAndSendsOnlyOnOk) {
  bool reported = true;
  TClrLearnPt::Open([&](bool ok) { reported = ok; });
  TClrLearnPt::Close();
  EXPECT_TRUE(Noticed("未持有该道具"));
  EXPECT_FALSE(reported);
  TClrLearnPt::Answered(false, {});
  EXPECT_TRUE(Noticed("取消转换"));
  EXPECT_TRUE(Sent(0xA5).empty());
  TClrLearnPt::Answered(true, [&](bool ok) { reported = ok; });
  EXPECT_TRUE(Noticed("开始转换"));
  EXPECT_EQ(Sent(0xA5), std::vector<std::string>{std::string("\xA5\x01", 2)});
  EXPECT_TRUE(reported);
}

}  // namespace

TEST(ShipyardPreview, ThePreviewPictureNameHoldsTheWholeNumber) {
  EXPECT_EQ(TVor_BuildShip::PreviewPictureName(7), "m007");
  EXPECT_EQ(TVor_BuildShip::PreviewPictureName(123), "m123");
  EXPECT_EQ(TVor_BuildShip::PreviewPictureName(1234567), "m1234567");  // not m123456, another picture
  EXPECT_EQ(TVor_BuildShip::PreviewPictureName(2147483647), "m2147483647");
}
