// The children: route tables, the figures' walk, the kid registry's expiry, the own child's bag refill, the
// children messages of kind 191 through the dispatcher (malformed bodies dropped with a warning line) and the
// children function menu's commands.
#include "features/children/qe_children.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/children/qe_childmanager.h"
#include "features/children/qe_childmenu.h"
#include "features/children/qe_childroute.h"
#include "features/children/qe_kidmanager.h"
#include "features/children/qe_kidsmenu.h"
#include "features/children/qe_viewchild.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_itemusehooks.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }

// A route file of the given lines: (route number, town key, tour code, first x); point i is (x + 20 i, 100).
std::string LineFile(std::initializer_list<std::array<uint16_t, 4>> lines, size_t cut = 0) {
  plat::ByteWriter w;
  w.U16(static_cast<uint16_t>(lines.size()));
  for (const auto& l : lines) {
    w.U8(static_cast<uint8_t>(l[0])).U16(l[1]).U16(l[2]);
    for (uint16_t i = 0; i < 20; ++i) w.U16(static_cast<uint16_t>(l[3] + 20 * i)).U16(100);
    w.U8(7);
  }
  std::string s = w.Str();
  return s.substr(0, s.size() - cut);
}

// A tour file of one town (list 0) with the given points.
std::string TourFile(std::initializer_list<CityChildEntry> points) {
  plat::ByteWriter w;
  w.U16(1);
  size_t n = 0;
  for (const auto& p : points) {
    w.U32(p.Map).U16(p.X).U16(p.Y);
    ++n;
  }
  for (; n < 100; ++n) w.U32(0).U16(0).U16(0);
  return w.Str();
}

TEST(ChildRouteTest, PlaceCodesGiveTheirLineForwardsOrBackwards) {
  TChild_Route r;
  r.LoadLines(LineFile({{2, 1000, 1300, 0}, {5, 9852, 0, 500}}));
  const ChildRoute f = r.GetRoute(121), b = r.GetRoute(122), s = r.GetRoute(9852), none = r.GetRoute(131);
  EXPECT_EQ(f.Direction, 1);
  EXPECT_EQ(f.Points[0][0], 0);
  EXPECT_EQ(f.Points[19][0], 380);
  EXPECT_EQ(f.TourCode, 1300);
  EXPECT_EQ(b.Direction, 2);
  EXPECT_EQ(b.Points[0][0], 380);
  EXPECT_EQ(b.Points[19][0], 0);
  EXPECT_EQ(s.TownKey, 9852);
  EXPECT_EQ(s.Direction, 2);
  EXPECT_EQ(s.Points[0][0], 880);
  EXPECT_EQ(none.TownKey, 0);
  EXPECT_EQ(none.Points[5][0], 0);
  uint16_t c1 = 1, c2 = 1, c3 = 77;
  TChild_Route::CityRoutes(9999, c1, c2, c3);
  EXPECT_EQ(c1, 0);
  EXPECT_EQ(c2, 0);
  EXPECT_EQ(c3, 77);
  int x = 0, y = 0;
  EXPECT_TRUE(r.CityEntryPoint(1000, x, y));  // 121 is the first route of town 1000
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 100);
  EXPECT_FALSE(r.CityEntryPoint(2000, x, y));
}

TEST(ChildRouteTest, ProgressCountsWalkedPixelsAndAShortFileKeepsWholeRecords) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  TChild_Route r;
  r.LoadLines(LineFile({{2, 1000, 0, 0}, {3, 1000, 0, 0}}, 10));
  EXPECT_EQ(r.LineCount(), 1u);
  EXPECT_NE(log.Text().find("ChildLine.dat is short"), std::string::npos);
  int index = -1;
  EXPECT_TRUE(r.RouteProgress(121, 0, index));  // no time walked: the start
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(r.RouteProgress(131, 5, index));
  // 20 px a step: more than two seconds' walk (260 px) lies behind point 13; the whole route is 380 px.
  EXPECT_TRUE(r.RouteProgress(121, 1, index));
  EXPECT_EQ(index, 13);
  EXPECT_TRUE(r.RouteProgress(121, 2, index));
  EXPECT_EQ(index, 19);
  // A change of map adds no distance.
  r.LoadTours(TourFile({{1001, 10, 10}, {1001, 200, 10}, {1002, 900, 900}, {1002, 1040, 900}}));
  EXPECT_TRUE(r.CityTourProgress(0, 0, index));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(r.CityTourProgress(0, 1, index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(r.CityTourProgress(1, 0, index));
}

TEST(ChildFigureTest, AWalkTakesEvenPositionsAndArrivesOnTime) {
  for (uint32_t t = 0; t <= 39; ++t) {
    int32_t x = 0, y = 0;
    ChildWalkStep(0, 0, 5, 0, 260, t, x, y);
    EXPECT_LE(x, 5);
    if (x != 5) {
      EXPECT_EQ(x % 2, 0) << t;
    }
    if (t == 39) {
      EXPECT_EQ(x, 5);
    }
  }
}

TEST(CurrentTownCodeTest, MapsGiveTheirTown) {
  for (auto [map, town] : std::initializer_list<std::pair<int32_t, int32_t>>{
           {1301, 13}, {10702, 107}, {3000, 3}, {9852, 98}, {9804, 7}, {1802, -1}, {0, -1}})
    EXPECT_EQ(CurrentTownCode(map), town) << map;
}

class ChildMessageTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterMessageHandler(191, [this](Tqe_Session&, uint8_t, const std::string& body) { passedOn.push_back(body); });
    RegisterChildrenFeature();
    scene.MapId = 1001;
    qe_SceneState = &scene;
    textInput = std::make_unique<Tqe_TextInputForm>();
    qe_TextInputForm = textInput.get();
    ChildrenHooks().isValidName = [](const std::string& n) { return n != "bad"; };
    EnsureChildren();
  }
  void TearDown() override {
    FreeChildren();
    ChildrenHooks() = {};
    qe_TextInputForm = nullptr;
    textInput.reset();
    qe_SceneState = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Child(uint8_t sub, const std::string& rest) { DispatchMessage(session, 191, std::string(1, static_cast<char>(sub)) + rest); }
  std::string OwnChildRecord(size_t size = OwnChildDetails::kSize) {
    std::string r(size, '\0');
    plat::ByteWriter w;
    w.U32(1001 + TVor_ChildManager::kIdOffset);
    r.replace(11, 4, w.Str());
    r[28] = 3;
    r.replace(38, 6, Le16(300) + Le16(200) + Le16(1001));
    r[44] = 4;
    r.replace(45, 4, "Kidd");
    return r;
  }
  std::vector<std::string> A4(uint8_t sub) const {
    std::vector<std::string> out;
    for (const std::string& m : Sent(0xA4))
      if (m.size() >= 2 && static_cast<uint8_t>(m[1]) == sub) out.push_back(m);
    return out;
  }

  Tqe_SceneState scene;
  std::unique_ptr<Tqe_TextInputForm> textInput;
  testkit::TTestSession session;
  std::vector<std::string> passedOn;
  testkit::TempDir dir;
};

TEST_F(ChildMessageTest, NoticeSubCodesPostTheirTextsAndOthersPassOn) {
  Child(61, std::string(1, '\x02'));
  Child(103, std::string(1, '\x03'));
  Child(103, std::string(1, '\x01'));
  Child(97, "");
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0].first, "恭喜你生了一个漂亮的女儿");
  EXPECT_EQ(notices[1].first, "设定资源放置钱庄 完成");
  EXPECT_EQ(notices[2].first, "小孩空间或负重不足");
  Child(12, "x");  // a sect sub-code
  ASSERT_EQ(passedOn.size(), 1u);
}

TEST_F(ChildMessageTest, TheNamingQuestionSendsAValidNameAndAsksAgainOtherwise) {
  Child(85, Le16(0x0203));
  ASSERT_TRUE(qe_TextInputForm->TextHandler);
  EXPECT_FALSE(qe_TextInputForm->CancelButton && qe_TextInputForm->CancelButton->Visible);
  OnChildNameEntered(true, "bad");
  EXPECT_EQ(notices.back().first, "请输入适当的名字");
  EXPECT_TRUE(A4(23).empty());
  EXPECT_FALSE(qe_TextInputForm->CancelButton && qe_TextInputForm->CancelButton->Visible);
  OnChildNameEntered(true, "Bao");
  ASSERT_EQ(A4(23).size(), 1u);
  EXPECT_EQ(A4(23)[0], std::string("\xA4\x17\x03\x02", 4) + "Bao");
}

TEST_F(ChildMessageTest, TheOwnChildRecordMakesOneFigureAndAShortOneIsDropped) {
  testkit::WarningLogInFolder log(dir.Path());
  Child(68, OwnChildRecord(OwnChildDetails::kMinimum - 1));
  EXPECT_EQ(qe_ChildManager->OwnChild(), nullptr);
  EXPECT_NE(log.Text().find("kind 191 sub-code 68"), std::string::npos);
  Child(68, OwnChildRecord());
  Child(68, OwnChildRecord());
  ASSERT_NE(qe_ChildManager->OwnChild(), nullptr);
  EXPECT_EQ(qe_ChildManager->Count(), 1);
  EXPECT_EQ(qe_ChildManager->OwnChild()->Name, "Kidd");
  EXPECT_EQ(qe_ChildManager->OwnChild()->Style, 3);
  // Sub-code 78 takes it off the map and empties its bag.
  Child(78, Le32(1001 + TVor_ChildManager::kIdOffset));
  EXPECT_EQ(qe_ChildManager->OwnChild(), nullptr);
  // Short and out-of-range bodies end the message.
  Child(76, Le32(0x80000000u) + std::string(1, '\x05'));
  Child(99, Le16(3) + Le32(1001));
  EXPECT_NE(log.Text().find("kind 191 sub-code 76: value out of range"), std::string::npos);
  EXPECT_NE(log.Text().find("kind 191 sub-code 99: fewer ids"), std::string::npos);
}

TEST_F(ChildMessageTest, AnotherPlayersChildListIsShownAndErrandEntriesAreSkipped) {
  auto entry = [](uint32_t owner, uint8_t state) {
    plat::ByteWriter w;
    w.U32(owner + TVor_ChildManager::kIdOffset).U8(2).U8(0x80).U16(0).U16(0).U16(0).ShortString("Mei", 16);
    w.U8(state).U16(0).U8(0).U16(400).U16(300).U16(0);
    return w.Str();
  };
  Child(82, Le16(2) + entry(2002, 0) + entry(2003, 5) + "xyz");
  EXPECT_EQ(qe_ChildManager->Count(), 1);
  const TVor_ChildMan* f = qe_ChildManager->Find(2002 + TVor_ChildManager::kIdOffset);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Name, "Mei");
  EXPECT_TRUE(f->IsGirl());
  EXPECT_GE(qe_KidManager->IndexOf(2002 + TVor_ChildManager::kIdOffset), 0);
}

TEST_F(ChildMessageTest, SlotsAreReusedAndTheCountDropsOverFreeSlotsAtTheEnd) {
  TVor_ChildManager& m = *qe_ChildManager;
  EXPECT_EQ(m.CreateFigure(5), 0);
  EXPECT_EQ(m.CreateFigure(6), 1);
  EXPECT_EQ(m.CreateFigure(7), 2);
  EXPECT_EQ(m.CreateFigure(6), -1);
  m.RemoveChild(6);
  EXPECT_EQ(m.Count(), 3);
  EXPECT_EQ(m.CreateFigure(8), 1);
  m.RemoveChild(8);
  m.RemoveChild(7);
  EXPECT_EQ(m.Count(), 1);
  EXPECT_EQ(m.IndexOfChild(5), 0);
  TVor_KidManager& k = *qe_KidManager;
  ChildTourEntry e;
  for (uint32_t id : {11u, 12u, 13u}) {
    e.Id = id;
    k.AddTourEntry(e);
  }
  e.Id = 12;
  EXPECT_EQ(k.AddTourEntry(e), 1);  // the same id overwrites its record
  EXPECT_EQ(k.Count(), 3);
  k.Remove(12);
  EXPECT_EQ(k.Count(), 3);
  k.Remove(13);
  EXPECT_EQ(k.Count(), 1);
  e.Id = 0;
  EXPECT_EQ(k.AddTourEntry(e), -1);
}

TEST_F(ChildMessageTest, TheWorkChoiceWithoutToolOrSeedsNoticesAndSendsNothing) {
  const auto kept = ItemUseHooks().openWindow;
  InstallChildrenItemUseHooks();
  Child(68, OwnChildRecord());
  struct Case {
    int kind;
    const char* notice;
  };
  for (const Case c : {Case{1, "小孩身上没有此技能的工具"}, Case{4, "小孩身上没有此技能的工具"}}) {
    ItemUseHooks().openWindow("TVor_ChildManager.OnSkillTargetClick", {c.kind, 10, 10});
    EXPECT_EQ(notices.back().first, c.notice) << c.kind;
    EXPECT_EQ(qe_ChildManager->WorkKind, 0);
  }
  ItemUseHooks().openWindow("TVor_ChildManager.PowerMinimum", {350});
  EXPECT_EQ(qe_ChildManager->PowerMinimum, 350);
  EXPECT_TRUE(A4(16).empty());
  ItemUseHooks().openWindow = kept;
}

TEST_F(ChildMessageTest, ItemsMoveBetweenThePlayersAndTheChildsBag) {
  Put(Tqe_Role::ListOfItem(16013), 0, 16013, 0, 5, 50);
  const std::string entry = Le16(16013) + Le16(5) + std::string(1, '\x32');
  Child(69, "");
  EXPECT_TRUE(notices.empty());
  Child(69, entry + "\x01");  // a cut entry is not read
  EXPECT_EQ(notices.back().first, "放置物品成功");
  EXPECT_EQ(qe_ChildManager->CountOwnChildItem(16013, 50), 1);
  EXPECT_EQ(role->CountBagEntries(16013), 0);
  Child(70, entry);
  EXPECT_EQ(notices.back().first, "取出物品成功");
  EXPECT_EQ(qe_ChildManager->CountOwnChildItem(16013, 50), 0);
  EXPECT_EQ(role->CountBagEntries(16013), 1);
}

TEST_F(ChildMessageTest, AnErrandRecordExpiresAfterItsTime) {
  ChildTourEntry e;
  e.Id = 2002 + TVor_ChildManager::kIdOffset;
  e.State = 5;
  e.PlaceCode = 121;
  qe_KidManager->AddTourEntry(e);
  CurrentTimeMs += 155000;
  qe_KidManager->ExpireTours();
  EXPECT_GE(qe_KidManager->IndexOf(e.Id), 0);
  CurrentTimeMs += 1;
  qe_KidManager->ExpireTours();
  EXPECT_EQ(qe_KidManager->IndexOf(e.Id), -1);
  EXPECT_EQ(qe_KidManager->Count(), 0);
}

TEST_F(ChildMessageTest, TheRefillUsesARestoringItemFromTheBag) {
  ItemRecord& r = ItemTable[ItemCount + 1];
  r.Code = 16100;
  r.Kind = 20;  // bag page 3
  r.Attr1 = 27;
  r.Value1 = 30;
  ++ItemCount;
  BuildItemCodeIndex();
  qe_ChildManager->AddItem(16100, 3, 9);
  EXPECT_TRUE(qe_ChildManager->RefillFromBag(27, 50, 100));
  ASSERT_EQ(A4(27).size(), 1u);
  EXPECT_EQ(A4(27)[0], std::string("\xA4\x1B", 2) + Le16(16100) + Le16(3) + std::string(1, '\x09'));
  EXPECT_EQ(qe_ChildManager->CountOwnChildItem(16100, 9), 0);
  EXPECT_FALSE(qe_ChildManager->RefillFromBag(27, 50, 100));
}

TEST_F(ChildMessageTest, TheMenuRefusesPanelCommandsOnMap1802ButListsSkills) {
  Child(68, OwnChildRecord());
  scene.MapId = 1802;
  OpenKidsMenu();
  ASSERT_TRUE(KidsMenuOpen());
  // Command 10 (column 2, row 4), then command 7 (column 2, row 1).
  qe_KidsMenu->MouseDown(0, TVor_KidsMenu::kLeft + 180, TVor_KidsMenu::kTop + 80 + 150 + 5);
  EXPECT_EQ(notices.back().first, "目前状态，无法使用此指令");
  EXPECT_FALSE(KidsMenuOpen());
  OpenKidsMenu();
  qe_KidsMenu->MouseDown(0, TVor_KidsMenu::kLeft + 180, TVor_KidsMenu::kTop + 85);
  EXPECT_FALSE(KidsMenuOpen());
  ASSERT_EQ(A4(13).size(), 1u);
  EXPECT_EQ(A4(13)[0], std::string("\xA4\x0D", 2));
}

TEST_F(ChildMessageTest, TheStatusPageShowsTheGuardianAndTheLoadByTheCarryingBags) {
  // Item 58413 and 58415 (the carrying bags) and a stone of weight 37, all on the first bag page.
  uint16_t n = static_cast<uint16_t>(ItemCount + 1);
  for (auto [code, weight] : {std::pair<uint16_t, uint8_t>{58413, 0}, {58415, 0}, {20777, 37}}) {
    ItemRecord& r = ItemTable[n++];
    r.Code = code;
    r.Kind = 1;
    r.Weight = weight;
  }
  ItemCount = n - 1;
  BuildItemCodeIndex();
  std::string record = OwnChildRecord();
  record.replace(15, 12, Le32(7) + Le32(8) + Le32(7));  // mother 7, father 8, guardian 7
  record[29] = static_cast<char>(130);                   // a girl
  record[61] = 3;
  record.replace(62, 3, "Dad");
  record[78] = 3;
  record.replace(79, 3, "Mum");
  Child(68, record);
  struct Case {
    std::vector<std::pair<uint16_t, uint8_t>> bags;
    const char* load;
  };
  const Case cases[] = {{{{58415, 200}}, "37/200"},
                        {{{58415, 200}, {58413, 200}}, "37/300"},
                        {{{58413, 9}}, "37/50"}};
  for (const Case& c : cases) {
    qe_ChildManager->ClearBag();
    qe_ChildManager->AddItem(20777, 1, 0);
    for (auto [code, variant] : c.bags) qe_ChildManager->AddItem(code, 1, variant);
    OpenChildPanel(1);
    ASSERT_NE(qe_ChildMenu, nullptr);
    EXPECT_EQ(qe_ChildMenu->LoadText, c.load);
    EXPECT_EQ(qe_ChildMenu->CountText, std::to_string(1 + c.bags.size()));
    EXPECT_EQ(qe_ChildMenu->GuardianText, "Mum");
    EXPECT_EQ(qe_ChildMenu->SexText, "女");
    qe_ChildMenu->Close();
    EXPECT_EQ(qe_ChildMenu, nullptr);
  }
  // A guardian who is neither parent leaves the guardian empty.
  qe_ChildManager->Details.GuardianId = 99;
  OpenChildPanel(1);
  EXPECT_EQ(qe_ChildMenu->GuardianText, "");
}

TEST_F(ChildMessageTest, TheSkillBlockOpensTheSecondPageOnceAndItsArrowsStopAtTheEnds) {
  Child(68, OwnChildRecord());
  Child(73, std::string(24, '\x01'));
  ASSERT_NE(qe_ChildMenu, nullptr);
  TVor_ChildMenu* panel = qe_ChildMenu;
  EXPECT_EQ(panel->Page, 2);
  EXPECT_EQ(panel->SubPage, 1);
  EXPECT_FALSE(panel->LeftArrow->Visible);
  EXPECT_TRUE(panel->RightArrow->Visible);
  Child(73, std::string(24, '\x02'));  // the block is stored, no second panel
  EXPECT_EQ(qe_ChildMenu, panel);
  EXPECT_EQ(qe_ChildManager->Skills[1], 2);
  const std::pair<bool, std::array<int, 3>> steps[] = {
      {true, {2, 1, 1}}, {true, {3, 1, 0}}, {true, {3, 1, 0}}, {false, {2, 1, 1}}, {false, {1, 0, 1}}, {false, {1, 0, 1}}};
  for (const auto& [next, want] : steps) {
    if (next) panel->NextSubPage();
    else panel->PreviousSubPage();
    EXPECT_EQ(panel->SubPage, want[0]);
    EXPECT_EQ(bool(panel->LeftArrow->Visible), bool(want[1]));
    EXPECT_EQ(bool(panel->RightArrow->Visible), bool(want[2]));
  }
}

TEST_F(ChildMessageTest, TheMenuOpensTheStatusPageAndLogsThePagesNotBuilt) {
  Child(68, OwnChildRecord());
  OpenKidsMenu();
  qe_KidsMenu->MouseDown(0, TVor_KidsMenu::kLeft + 50, TVor_KidsMenu::kTop + 85);  // command 1
  EXPECT_FALSE(KidsMenuOpen());
  ASSERT_NE(qe_ChildMenu, nullptr);
  EXPECT_EQ(qe_ChildMenu->Page, 1);
  // A second page while the panel is open only closes the menu.
  OpenKidsMenu();
  qe_KidsMenu->MouseDown(0, TVor_KidsMenu::kLeft + 180, TVor_KidsMenu::kTop + 80 + 150 + 5);  // command 10
  EXPECT_FALSE(KidsMenuOpen());
  EXPECT_EQ(qe_ChildMenu->Page, 1);
}

TEST_F(ChildMessageTest, TheOwnChildFollowsTheManRoundAWallOnTheTileMap) {
  Child(68, OwnChildRecord());
  TDorn_Draw ground;
  ground.SetSize(60, 60);
  qe_DornDraw = &ground;
  scene.SceneKind = 0;
  for (int32_t row = 5; row <= 20; ++row) ground.SetCellBlocked({22, row}, true);  // x 352..367, y 80..335
  TVor_ChildMan* f = qe_ChildManager->OwnChild();
  ASSERT_NE(f, nullptr);
  f->PlaceAt(300, 200, 4);
  f->Speed = 200;
  qe_ChildManager->FollowOwnMan(500, 200, 6);
  EXPECT_EQ(qe_ChildManager->PathStep(), 1);
  EXPECT_LT(f->TargetX, 352);  // first to a turning point on this side
  for (int i = 0; i < 3000 && (qe_ChildManager->PathStep() != -1 || f->Action != 0); ++i) {
    CurrentTimeMs += 20;
    qe_ChildManager->Update();
    // Beside the wall only above or below it (its corners may be brushed between two turning points).
    if (f->X > 352 && f->X < 367) {
      ASSERT_TRUE(f->Y <= 80 || f->Y >= 335) << f->X << "," << f->Y;
    }
  }
  EXPECT_EQ(qe_ChildManager->PathStep(), -1);
  EXPECT_GT(f->X, 367);
  EXPECT_LE(std::abs(f->X - 500) + std::abs(f->Y - 200), 130);
  // An open way is walked straight.
  ground.SetSize(60, 60);
  f->PlaceAt(300, 200, 4);
  qe_ChildManager->FollowOwnMan(500, 200, 6);
  EXPECT_EQ(qe_ChildManager->PathStep(), -1);
  EXPECT_GT(f->TargetX, 400);
  qe_DornDraw = nullptr;
}

TEST_F(ChildMessageTest, TheNannyCursorAsksOnlyTheSpouseWithin150Pixels) {
  struct AllMen : Tqe_InputHooks {
    THoverKind HoverKind(const void*) override { return THoverKind::Man; }
  } hooks;
  SetInputHooks(&hooks);
  Tqe_MenuHandler menu;
  qe_MenuHandler = &menu;
  Tqe_Man* own = men.MyRole;
  own->X = 1000;
  own->Y = 1000;
  Tqe_Man* other = men.GetMan(men.AddMan(2002));
  role->spouseId = 2002;
  struct Case {
    int32_t id, dx;
    const char* notice;
    bool asked;
  } cases[] = {{2002, 151, "距离太远", false}, {2002, 150, nullptr, true}, {3003, 10, "对方不是你的配偶", false}};
  for (const Case& c : cases) {
    other->Id = c.id;
    other->X = own->X + c.dx;
    other->Y = own->Y;
    notices.clear();
    const size_t before = A4(22).size();
    menu.Hover = other;
    TVor_KidsMenu::NannyPicked();
    EXPECT_EQ(A4(22).size(), before + (c.asked ? 1 : 0)) << c.dx;
    if (c.notice) {
      ASSERT_FALSE(notices.empty());
      EXPECT_EQ(notices.back().first, c.notice);
    }
  }
  EXPECT_EQ(A4(22).back(), std::string("\xA4\x16", 2) + Le32(2002));
  qe_MenuHandler = nullptr;
  SetInputHooks(nullptr);
}

// A record of the child visit list.
std::string VisitRecord(uint16_t id, uint8_t stage, uint8_t sex, uint8_t fatherIntimacy, uint8_t motherIntimacy,
                        uint8_t takeBack = 0) {
  plat::ByteWriter w;
  w.U16(id).U8(1).U8(sex).U8(stage).U8(takeBack).U32(0);
  w.ShortString("Kid" + std::to_string(id), 16).ShortString("Dad", 16).ShortString("Mum", 16);
  w.U8(fatherIntimacy).U8(motherIntimacy);
  return w.Str();
}

TEST_F(ChildMessageTest, TheVisitWindowListsMinorsAndAdultsWithLittleIntimacy) {
  std::string body = std::string(1, 3) + VisitRecord(11, 5, 1, 16, 16) + VisitRecord(12, 5, 2, 16, 15) +
                     VisitRecord(13, 1, 1, 1, 2);
  ASSERT_EQ(body.size(), 1 + 3 * ChildVisitRecord::kSize);
  Child(67, body);
  ASSERT_NE(qe_ViewChild, nullptr);
  TVor_ViewChild& w = *qe_ViewChild;
  ASSERT_EQ(w.Children.size(), 2u);  // the adult with both intimacies at 16 is left out
  EXPECT_EQ(w.Children[0].Id, 12);
  EXPECT_EQ(w.Children[0].Stage, 4);
  EXPECT_EQ(w.Figure, 10596);  // a girl of stage 4
  EXPECT_EQ(w.GuardianText, "Mum");
  EXPECT_EQ(w.MotherIntimacyText, "94 %");
  EXPECT_FALSE(w.PreviousButton->Visible);
  EXPECT_TRUE(w.NextButton->Visible);
  w.NextChild();
  EXPECT_EQ(w.Figure, 10590);  // the baby
  EXPECT_EQ(w.FatherIntimacyText, "6 %");
  EXPECT_EQ(w.MotherIntimacyText, "12 %");
  EXPECT_TRUE(w.PreviousButton->Visible);
  EXPECT_FALSE(w.NextButton->Visible);
  // The visit times: never for the father, a date for the mother; an unknown child changes nothing.
  plat::ByteWriter t;
  t.U8(2).I16(99).F64(40000.0).F64(40000.0).I16(12).F64(0.0).F64(45000.5);
  Child(84, t.Str());
  EXPECT_EQ(w.FatherVisitText, "没有探视过");
  EXPECT_EQ(w.MotherVisitText, "2023/3/15,12:00");
  EXPECT_EQ(w.GetVisitTime(1, 13, "kept"), "kept");
}

TEST_F(ChildMessageTest, TheVisitWindowClosesOnAnEmptyOrShortListAndTakesAdultsBackThroughTheList) {
  testkit::WarningLogInFolder log(dir.Path());
  Child(67, std::string(1, 2) + VisitRecord(1, 1, 1, 0, 0));  // two announced, one sent
  EXPECT_EQ(qe_ViewChild, nullptr);
  EXPECT_NE(log.Text().find("child visit list cut short"), std::string::npos);
  Child(67, std::string(1, 1) + VisitRecord(1, 5, 1, 16, 16));
  EXPECT_EQ(qe_ViewChild, nullptr);
  EXPECT_EQ(notices.back().first, "目前没有未成年小孩可以探视");
  EXPECT_EQ(TVor_ViewChild::IntimacyText(16), "100 %");
  // Take-back mode hands the adults over and never shows.
  TVor_ViewChild* w = new TVor_ViewChild();
  qe_ViewChild = w;
  EXPECT_FALSE(w->Open(2, std::string(1, 1) + VisitRecord(7, 1, 1, 0, 0)));
  EXPECT_EQ(notices.back().first, "目前没有成年小孩可以领回");
  EXPECT_EQ(qe_ViewChild, nullptr);
}

}  // namespace
