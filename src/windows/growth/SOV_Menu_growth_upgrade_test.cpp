#include "windows/growth/SOV_Menu_growth_upgrade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "windows/growth/SOV_Menu_growth_beast.h"
#include "windows/growth/SOV_Menu_growth_testfixture.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/ui_widgets_fakes.h"
#include "ui/qe_button.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_well.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

using growthtest::UpgradeWindows;

TEST(UpgradeTables, MapBoundNecklaceAndStone) {
  struct Case {
    int map;
    uint16_t necklace, stone;
  };
  for (const Case& c : {Case{9601, 24034, 44037}, Case{9606, 24034, 44037}, Case{9607, 24035, 44038},
                        Case{9608, 24036, 44039}, Case{9609, 24037, 44040}, Case{9611, 24038, 44041},
                        Case{9613, 24038, 44041}, Case{9600, 0, 0}, Case{9614, 0, 0}, Case{1001, 0, 0}}) {
    EXPECT_EQ(MapUpgradeItems(c.map).Necklace, c.necklace) << c.map;
    EXPECT_EQ(MapUpgradeItems(c.map).Stone, c.stone) << c.map;
  }
}

TEST_F(UpgradeWindows, FillListsOnlyTheMapsNecklaceAndStone) {
  Carry(2, {{24035, 1}, {24034, 1}, {1234, 1}, {24034, 2}});
  Carry(4, {{44037, 3}, {44041, 1}});
  Tsov_ZoneCompound* w = OpenUpgrade();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Codes(w->BagGrid, 2), (std::vector<int>{24034, 24034}));
  EXPECT_EQ(Codes(w->BagGrid, 4), (std::vector<int>{44037}));
  EXPECT_EQ(w->BagGrid->Pages[0].size(), 1u);
  EXPECT_EQ(w->BagGrid->Pages[1].size(), 4u);
  EXPECT_EQ(w->BagGrid->Pages[3].size(), 2u);
  EXPECT_EQ(int{w->BagGrid->Pages[1][0].Value}, 1);
  EXPECT_EQ(int{w->BagGrid->Pages[1][1].Value}, 2);
  EXPECT_EQ(qe_MenuHandler->ModalWindow, w);
  w->Close();

  men.MyRole->NowMap = 9611;
  Carry(2, {{24038, 1}});
  Carry(4, {{44041, 1}});
  w = OpenUpgrade();
  EXPECT_EQ(Codes(w->BagGrid, 2), (std::vector<int>{24038}));
  EXPECT_EQ(Codes(w->BagGrid, 4), (std::vector<int>{44041}));
  w->Close();

  men.MyRole->NowMap = 1001;
  w = OpenUpgrade();
  ASSERT_NE(w, nullptr) << "off the headquarters the window opens with an empty grid";
  for (int p = 1; p <= 4; ++p) {
    for (int code : Codes(w->BagGrid, p)) EXPECT_NE(code, 24038);
  }
}

TEST_F(UpgradeWindows, SlotsTakeOnlyTheirItemsAndConfirmSendsBoth) {
  Tsov_ZoneCompound* w = OpenUpgrade();
  EXPECT_FALSE(w->AcceptNecklace(44037, 1, 5));
  EXPECT_FALSE(w->AcceptStone(24034, 1, 5));
  EXPECT_EQ(notices, (std::vector<std::string>{"属性不合", "属性不合"}));
  EXPECT_TRUE(w->AcceptNecklace(24034, 1, 5));
  EXPECT_TRUE(w->AcceptNecklace(24036, 2, 7));  // a second necklace replaces the first
  EXPECT_EQ(w->Selection.NecklaceCode, 24036);
  EXPECT_EQ(w->Selection.NecklaceAmount, 2);
  // Only the stone: nothing is sent, the window closes.
  EXPECT_TRUE(w->ItemReturned(24036, 2, 7));
  EXPECT_EQ(w->Selection.NecklaceCode, 0);
  EXPECT_TRUE(w->AcceptStone(44040, 3, 9));
  w->Confirm();
  EXPECT_TRUE(hooks.sends.sent.empty());
  EXPECT_EQ(qe_SovZoneCompound, nullptr);
  qe_MenuHandler->ProcessQueues();

  w = OpenUpgrade();
  EXPECT_TRUE(w->AcceptNecklace(24034, 0x0102, 5));
  EXPECT_TRUE(w->AcceptStone(44037, 3, 200));
  w->Confirm();
  ASSERT_EQ(hooks.sends.sent.size(), 1u);
  EXPECT_EQ(hooks.sends.sent[0], std::string("\x96\xC8\xE2\x5D\x02\x01\x05\x05\xAC\x03\x00\xC8", 12));
  EXPECT_EQ(qe_MenuHandler->ModalWindow, nullptr);
}

TEST_F(UpgradeWindows, ItemsMoveBetweenTheBagGridAndTheSlots) {
  Carry(2, {{24034, 1}});
  Carry(4, {{44037, 4}});
  Tsov_ZoneCompound* w = OpenUpgrade();
  auto image = [](TVor_Grid* g) { return g->Images[0][0]; };
  w->BagGrid->Id = 1;  // the necklace page
  env.Frame();
  w->BagGrid->CellDropped(image(w->BagGrid), image(w->NecklaceSlot));
  EXPECT_EQ(w->Selection.NecklaceCode, 24034);
  EXPECT_EQ(int{w->NecklaceSlot->Cell(0, 0)->ItemCode}, 24034);
  // The stone page's item does not fit the necklace slot.
  w->BagGrid->Id = 3;
  env.Frame();
  w->BagGrid->CellDropped(image(w->BagGrid), image(w->StoneSlot));
  EXPECT_EQ(w->Selection.StoneCode, 44037);
  EXPECT_EQ(w->Selection.StoneAmount, 4);
  // Back to the bag: the selection forgets the necklace.
  env.Frame();
  w->NecklaceSlot->CellDropped(image(w->NecklaceSlot), image(w->BagGrid));
  EXPECT_EQ(w->Selection.NecklaceCode, 0);
  EXPECT_EQ(int{w->NecklaceSlot->Cell(0, 0)->ItemCode}, 0);
}

// The window's picture shows no slots: each slot's label stands over a sunken well that shows where the item
// goes, unlike the window's ground beside it; a necklace laid in its slot shows in the well.
TEST_F(UpgradeWindows, EachSlotIsAWellUnderItsLabel) {
  constexpr uint16_t kGround = 0x4228;
  env.pictures.Add("psn001", 383, 483, kGround);
  Carry(2, {{24034, 1}});
  Tsov_ZoneCompound* w = OpenUpgrade();
  env.Frame();
  const auto at = [&](int x, int y) { return env.back.GetPixel(x, y); };
  for (const char* label : {"项链", "属性石"}) {
    SCOPED_TRACE(label);
    const testkit::UiFakeText::Call* c = env.text.Find(label);
    ASSERT_NE(c, nullptr);
    // Down the label's middle from just below it: the ground, then the well's shadow edge, then its face.
    const int x = c->x + testkit::UiFakeText::CellWidth(0, 0) * static_cast<int>(std::string(label).size()) / 2;
    int y = c->y + 16;
    while (y < c->y + 40 && at(x, y) == kGround) ++y;
    ASSERT_LT(y, c->y + 40) << "no well under the label";
    const int top = y;
    while (y < top + 60 && at(x, y) != kWellFace) ++y;
    ASSERT_LT(y, top + 4) << "the well's edge is thin";
    int bottom = y;
    while (bottom < y + 60 && at(x, bottom) == kWellFace) ++bottom;
    EXPECT_GE(bottom - y, 30) << "a slot's height of face";
    EXPECT_NE(at(x, bottom + 1), kGround) << "the lit lower edge";
    EXPECT_EQ(at(x, bottom + 4), kGround) << "the ground again below";
    // Beside the well, at its middle row, the ground.
    EXPECT_EQ(at(x - 30, (top + bottom) / 2), kGround);
  }
  // The necklace dragged into its slot is drawn there, inside the well.
  w->BagGrid->Id = 1;
  env.Frame();
  w->BagGrid->CellDropped(w->BagGrid->Images[0][0], w->NecklaceSlot->Images[0][0]);
  env.items.icons.clear();
  env.Frame();
  const plat::Rect slot = w->NecklaceSlot->ScreenRect();
  bool shown = false;
  for (const auto& icon : env.items.icons)
    shown = shown || (icon.code == 24034 && slot.Contains(icon.x + 1, icon.y + 1));
  EXPECT_TRUE(shown);
}

TEST_F(UpgradeWindows, ButtonsBelowTheWindowStayClickable) {
  env.pictures.Add("famark24", 70, 30, 0x07E0);
  Tsov_ZoneCompound* w = OpenUpgrade();
  const plat::Rect r = w->ConfirmButton->ScreenRect();
  EXPECT_EQ(r.top, 24 + 385);
  EXPECT_GT(r.top, w->GetBounds().bottom);
  env.HoverAt(r.left + 5, r.top + 5);
  EXPECT_EQ(qe_MenuHandler->Hover, w->ConfirmButton);
}

TEST_F(UpgradeWindows, WorkshopEntriesDoWhatTheyNameAndCloseWhereTheyShould) {
  struct Case {
    int index;
    int rank;
    int map;
    bool stays;
    const char* sent;
    const char* notice;
  };
  int crafted = 0, raised = 0;
  GrowthLinks().openCraftChooser = [&](uint16_t kind) { crafted = kind; };
  GrowthLinks().openWeaponPowerAdd = [&] { ++raised; };
  for (const Case& c : {Case{-1, 0, 9606, false, "", ""}, Case{0, 0, 9606, false, "", ""},
                        Case{2, 0, 9606, false, "", "您不是帮主,无法使用此指令"}, Case{3, 0, 1001, true, "", ""},
                        Case{4, 0, 9606, false, "", ""}}) {
    notices.clear();
    hooks.sends.sent.clear();
    men.MyRole->NowMap = static_cast<uint16_t>(c.map);
    ASSERT_TRUE(OpenHeadquartersWorkshop(160));
    RunHeadquartersMenuChoice(qe_SovZoneCompoundPop, c.index);
    EXPECT_EQ(qe_SovZoneCompoundPop != nullptr, c.stays) << c.index;
    EXPECT_EQ(hooks.sends.sent.empty() ? "" : hooks.sends.sent[0], std::string(c.sent)) << c.index;
    EXPECT_EQ(notices.empty() ? "" : notices[0], std::string(c.notice)) << c.index;
    delete qe_SovZoneCompoundPop;
    qe_MenuHandler->ProcessQueues();
  }
  EXPECT_EQ(crafted, 160);
  EXPECT_EQ(raised, 1);

  // The organisation's leader asks for the star line and the pop-up stays.
  Tqe_OrgManager orgs;
  qe_OrgManager = &orgs;
  role.ownId = 501;
  role.SetOrganizationId(7);
  orgs.Get(orgs.AddOrganization(7))->members[0] = {501, 1};
  hooks.sends.sent.clear();
  ASSERT_TRUE(OpenHeadquartersWorkshop(93));
  RunHeadquartersMenuChoice(qe_SovZoneCompoundPop, 2);
  EXPECT_EQ(hooks.sends.sent, std::vector<std::string>{std::string("\x9B\x1F\x03", 3)});
  EXPECT_NE(qe_SovZoneCompoundPop, nullptr);
  qe_OrgManager = nullptr;
}

TEST_F(UpgradeWindows, WorkshopOpensOnlyForItsObjectsAndOnlyOnce) {
  for (int kind : {92, 98, 159, 163}) EXPECT_FALSE(OpenHeadquartersWorkshop(static_cast<uint16_t>(kind))) << kind;
  EXPECT_TRUE(OpenHeadquartersWorkshop(93));
  EXPECT_FALSE(OpenHeadquartersWorkshop(97)) << "one workshop pop-up at a time";
  EXPECT_EQ(qe_SovZoneCompoundPop->ObjectKind, 93);
  delete qe_SovZoneCompoundPop;
  qe_SovHolyGrowItem = new Tsov_HolyGrowItem();
  EXPECT_FALSE(OpenHeadquartersWorkshop(162)) << "not while the feeding window exists";
  delete qe_SovHolyGrowItem;
}

TEST_F(UpgradeWindows, PopUpEntriesAreHitByTheirRows) {
  // Entry i's press row runs from y 42 + 25 i to 61 + 25 i: a press at y 64 lies between entries 0 and 1.
  EXPECT_EQ(PopEntryAt(Tsov_ZoneCompound_Pop::Entries, 5, 30, 50), 0);
  EXPECT_EQ(PopEntryAt(Tsov_ZoneCompound_Pop::Entries, 5, 30, 64), -1);
  EXPECT_EQ(PopEntryAt(Tsov_ZoneCompound_Pop::Entries, 5, 30, 67), 1);
  EXPECT_EQ(PopEntryAt(Tsov_ZoneCompound_Pop::Entries, 5, 30, 150), 4);
  EXPECT_EQ(PopEntryAt(Tsov_ZoneCompound_Pop::Entries, 5, 10, 50), -1);

  OpenProfessionWindow();
  ASSERT_NE(qe_SovSelectJobPop, nullptr);
  qe_SovSelectJobPop->MouseDown(0, 300 + 30, 200 + 64);
  EXPECT_NE(qe_SovSelectJobPop, nullptr) << "a press between entries leaves the profession pop-up open";
  ASSERT_TRUE(OpenHeadquartersWorkshop(94));
  qe_SovZoneCompoundPop->MouseDown(0, 300 + 30, 200 + 64);
  EXPECT_EQ(qe_SovZoneCompoundPop, nullptr) << "and closes the workshop pop-up";
}

TEST_F(UpgradeWindows, UpgradeLineListSendsTheLine) {
  ASSERT_TRUE(OpenHeadquartersWorkshop(96));
  qe_SovZoneCompoundPop->ListMode = 1;
  qe_SovZoneCompoundPop->MouseDown(0, 300 + 30, 200 + 100);
  ASSERT_EQ(hooks.sends.sent.size(), 1u);
  EXPECT_EQ(hooks.sends.sent[0], std::string("\x9B\x1F\x03", 3));
  EXPECT_EQ(qe_SovZoneCompoundPop, nullptr);
}

}  // namespace
