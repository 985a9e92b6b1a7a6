// The children: route tables, the figures' walk, the kid registry's expiry, the own child's bag refill, the
// children messages of kind 191 through the dispatcher (malformed bodies dropped with a warning line) and the
// children function menu's commands.
#include "features/children/qe_children.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>

#include "core/qe_dispatch.h"
#include "features/children/qe_childmanager.h"
#include "features/children/qe_childmenu.h"
#include "features/children/qe_childroute.h"
#include "features/children/qe_kidmanager.h"
#include "features/children/qe_kidsmenu.h"
#include "features/children/qe_viewchild.h"
#include "map/qe_diamondgrid.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_itemusehooks.h"
#include "testsupport/font_renderer.h"
#include "testsupport/role_fixture.h"
#include "testsupport/fake_diamond_grid.h"
#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"
#include "text/qe_tpu_chin.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_itemgrid.h"
#include "world/qe_mapctrl.h"
#include "ui/qe_widgethooks.h"
#include "features/children/qe_costume.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_pathfind.h"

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

// The name: on the map 90 pixels above the figure's point less the view; inside a cart's interior a standing
// child's name 100 above its own point taken as the screen's, in a ferry's scrolled interior less the view.
TEST(ChildFigureTest, AJumpToItsOwnPlaceIsNothingAndAZeroLengthJumpLandsAtOnce) {
  CurrentTimeMs = 5000;
  TVor_ChildMan child;
  child.PlaceAt(100, 100, 4);
  child.JumpTo(100, 100, 100, 100);
  EXPECT_EQ(child.Action, 0);
  // From elsewhere onto the same point: no flight, the figure is at the target.
  child.JumpTo(300, 200, 300, 200);
  EXPECT_EQ(child.Action, 0);
  EXPECT_EQ(child.X, 300);
  EXPECT_EQ(child.Y, 200);
  // A real jump flies and lands on the target.
  child.JumpTo(300, 200, 400, 260);
  EXPECT_EQ(child.Action, 4);
  for (int i = 0; i < 200 && child.Action == 4; ++i) {
    CurrentTimeMs += 20;
    child.Update();
  }
  EXPECT_EQ(child.Action, 0);
  EXPECT_EQ(child.X, 400);
  EXPECT_EQ(child.Y, 260);
}

TEST(ChildFigureTest, TheNameInsideTheCartSceneSitsAboveItsInteriorPoint) {
  testkit::UiTestEnv env{false};
  testkit::TestFontRenderer font;
  qe_Chinese = font.get();
  Tqe_SceneState scene;
  qe_SceneState = &scene;
  TVor_ChildMan child;
  child.SetName("kid");
  child.X = 300;
  child.Y = 400;
  const auto inkAt = [&](int x, int y) {
    for (int py = y; py < y + 16; ++py)
      for (int px = x; px < x + 30; ++px)
        if (env.back.GetPixel(px, py) == 0xFFE0) return true;
    return false;
  };
  const auto drawn = [&](int32_t vx, int32_t vy) {
    env.back.Fill(0);
    child.DrawName(vx, vy);
  };
  drawn(100, 100);
  EXPECT_TRUE(inkAt(300 - 100 - 40, 400 - 100 - 90)) << "on the map";
  static int32_t vehicle = 0;
  Tqe_MapCtrl::CartSceneHook = [](int32_t& v, bool& scenery) {
    v = vehicle;
    scenery = false;
    return true;
  };
  struct Case {
    int32_t vehicle, cartValue;
    uint8_t state;
    int x, y;
  } cases[] = {{101, 101, 0, 300 - 40, 400 - 100},             // a cart: its own point
               {501, 501, 0, 300 - 100 - 40, 400 - 100 - 100}};  // a ferry: less the view
  for (const Case& c : cases) {
    vehicle = c.vehicle;
    child.CartValue = c.cartValue;
    child.State = c.state;
    drawn(100, 100);
    EXPECT_TRUE(inkAt(c.x, c.y)) << c.vehicle;
  }
  // A child at work in the interior keeps the map's name, which a child in a vehicle does not show.
  child.State = 7;
  drawn(100, 100);
  EXPECT_FALSE(inkAt(300 - 40, 400 - 100));
  Tqe_MapCtrl::CartSceneHook = nullptr;
  qe_SceneState = nullptr;
  qe_Chinese = nullptr;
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
    WidgetHooks().childBagList = ChildBagSlots;
    EnsureChildren();
  }
  void TearDown() override {
    FreeChildren();
    WidgetHooks().childBagList = nullptr;
    WidgetHooks().roleBagList = nullptr;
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
  // Items of the given code, bag-page kind, weight and equipment slot added to the item table.
  void AddItems(std::initializer_list<std::array<uint16_t, 4>> items) {
    uint16_t n = static_cast<uint16_t>(ItemCount + 1);
    for (const auto& i : items) {
      ItemRecord& r = ItemTable[n++];
      r = {};
      r.Code = i[0];
      r.Kind = static_cast<uint8_t>(i[1]);
      r.Weight = static_cast<uint8_t>(i[2]);
      r.EquipSlot = static_cast<uint8_t>(i[3]);
    }
    ItemCount = n - 1;
    BuildItemCodeIndex();
  }
  // The player's bag as the item grids read it.
  void ShowRoleBag() {
    WidgetHooks().roleBagList = [this](int list) {
      std::vector<TBagSlot> out;
      for (int i = 0; list >= 1 && list <= 4 && i < role->listLength[static_cast<size_t>(list - 1)]; ++i) {
        const Tqe_BagEntry& e = role->bag[static_cast<size_t>(list - 1)][static_cast<size_t>(i)];
        out.push_back({e.itemCode, e.amount, e.durability, e.state});
      }
      return out;
    };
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
  EXPECT_EQ(log.Count("is short"), 1);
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
  EXPECT_EQ(log.Count("is short"), 2) << "the ids fewer than counted, after the short record";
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

TEST_F(ChildMessageTest, FullTablesRefuseWithMinusOneAndWarnOnceAMap) {
  testkit::WarningLogInFolder log(dir.Path());
  struct Table {
    const char* warning;
    std::function<int32_t(uint32_t id)> add;
  };
  const Table tables[] = {
      {"child figures: all 2800 slots in use", [](uint32_t id) { return qe_ChildManager->CreateFigure(id); }},
      {"kid registry: all 2800 records in use", [](uint32_t id) {
         ChildInfo c;
         c.Id = id;
         return qe_KidManager->StoreInfo(c);
       }},
  };
  for (const Table& t : tables) {
    for (uint32_t id = 1; id <= 2800; ++id) ASSERT_GE(t.add(id + 500000), 0) << id;
    EXPECT_EQ(t.add(9000001), -1);
    EXPECT_EQ(t.add(9000002), -1);
    EXPECT_EQ(log.Count(t.warning), 1) << t.warning;
  }
  // A new map clears the figures (the registry keeps its records) and warns again when full once more.
  qe_ChildManager->ClearOthers();
  qe_KidManager->ResetWarning();
  EXPECT_EQ(qe_ChildManager->Count(), 0);
  EXPECT_EQ(qe_KidManager->StoreInfo([] {
              ChildInfo c;
              c.Id = 9000003;
              return c;
            }()),
            -1);
  EXPECT_EQ(log.Count(tables[1].warning), 2);
  // A shown child of a full table is not shown: its owner's list stays without it.
  for (uint32_t id = 1; id <= 2800; ++id) qe_ChildManager->CreateFigure(id + 500000);
  ChildInfo c;
  c.Id = 9000004;
  EXPECT_EQ(qe_ChildManager->ShowChild(c), -1);
  EXPECT_EQ(qe_ChildManager->Find(9000004), nullptr);
  EXPECT_EQ(log.Count(tables[0].warning), 2);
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

TEST_F(ChildMessageTest, TheMenuOpensTheStatusPageAndASecondPageOnlyClosesTheMenu) {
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

TEST_F(ChildMessageTest, OnTheHeadquartersGridTheOwnChildWalksRoundAWallWaypointByWaypoint) {
  Child(68, OwnChildRecord());
  testkit::FakeDiamondGrid grid;
  qe_HqGrid = &grid;
  CreatePathFinders();
  scene.SceneKind = 6;
  for (int r = 0; r <= 10; ++r) grid.blocked.push_back({8, r});  // x 80..89, y 0..109
  TVor_ChildMan* f = qe_ChildManager->OwnChild();
  ASSERT_NE(f, nullptr);
  f->PlaceAt(25, 25, 4);
  f->Speed = 200;
  qe_ChildManager->FollowOwnMan(125, 25, 6);
  EXPECT_EQ(qe_ChildManager->PathStep(), 1);
  EXPECT_LT(f->TargetX, 80);  // first to a waypoint on this side
  EXPECT_GT(f->TargetY, 25);  // down towards the wall's lower end
  int legs = 1, lastTarget = f->TargetX * 1000 + f->TargetY;
  for (int i = 0; i < 3000 && (qe_ChildManager->PathStep() != -1 || f->Action != 0); ++i) {
    CurrentTimeMs += 20;
    qe_ChildManager->Update();
    if (f->TargetX * 1000 + f->TargetY != lastTarget) {
      ++legs;
      lastTarget = f->TargetX * 1000 + f->TargetY;
    }
    ASSERT_FALSE(f->X >= 80 && f->X < 90 && f->Y < 110) << f->X << "," << f->Y;
  }
  EXPECT_GE(legs, 2);
  EXPECT_EQ(qe_ChildManager->PathStep(), -1);
  EXPECT_GT(f->X, 89);
  EXPECT_LE(std::abs(f->X - 125) + std::abs(f->Y - 25), 130);
  // An open way is walked straight; on a tile map the diamond waypoints are not walked on.
  grid.blocked.clear();
  f->PlaceAt(25, 25, 4);
  qe_ChildManager->FollowOwnMan(125, 25, 6);
  EXPECT_EQ(qe_ChildManager->PathStep(), -1);
  qe_HqGrid = nullptr;
  FreePathFinders();
}

// Man hooks of a shown deck: the men's deck moves counted.
struct TDeckShown : TManHooks {
  bool BoatSailing() override { return true; }
  void SendBoatMoveTarget(int32_t, int32_t) override { ++deckMoves; }
  int deckMoves = 0;
};

TEST_F(ChildMessageTest, OnTheShownDeckTheOwnChildFollowsRoundAWallThroughCellCentresAndSendsNothing) {
  Child(68, OwnChildRecord());
  ZQW_SceneHandle deck;
  deck.SetSize(60, 40);
  qe_SceneHandle = &deck;
  scene.SceneKind = 1;
  for (int32_t row = 5; row <= 20; ++row) deck.SetCellBlocked({20, row}, true);  // x 400..419, y 100..419
  TDeckShown deckHooks;
  SetManHooks(&deckHooks);
  TVor_ChildMan* f = qe_ChildManager->OwnChild();
  ASSERT_NE(f, nullptr);
  f->PlaceAt(150, 150, 4);
  // Aboard: the deck place lies within 60 pixels of the man's; the map place stays.
  qe_ChildManager->PlaceChildNear(1001, 300, 200);
  EXPECT_NE(f->BoatValue, 0);
  EXPECT_LE(std::abs(f->SceneX - 300) + std::abs(f->SceneY - 200), 120);
  f->SceneX = 300;
  f->SceneY = 200;
  f->Speed = 200;
  const size_t sentBefore = hooks.sent.size();
  // The own man's walk on the deck reaches the child through the men's hook.
  ChildrenChildWalk(0, 560, 200, 6);
  EXPECT_EQ(qe_ChildManager->PathStep(), 1);
  EXPECT_LT(f->TargetX, 400);  // first to a turning point on this side
  int turns = 0;
  for (int i = 0; i < 3000 && (qe_ChildManager->PathStep() != -1 || f->Action != 0); ++i) {
    const bool lastLeg = qe_ChildManager->PathStep() == -1;
    // The turning points are the centres of the deck's 20-pixel cells.
    if (!lastLeg) {
      ASSERT_EQ((f->TargetX - 10) % 20, 0) << f->TargetX;
      ASSERT_EQ((f->TargetY - 10) % 20, 0) << f->TargetY;
    }
    const int32_t target = f->TargetX * 1000 + f->TargetY;
    CurrentTimeMs += 20;
    qe_ChildManager->Update();
    turns += f->TargetX * 1000 + f->TargetY != target;
    if (f->SceneX > 400 && f->SceneX < 419) {
      ASSERT_TRUE(f->SceneY <= 100 || f->SceneY >= 419) << f->SceneX << "," << f->SceneY;
    }
  }
  EXPECT_GE(turns, 1);
  EXPECT_EQ(qe_ChildManager->PathStep(), -1);
  EXPECT_GT(f->SceneX, 419);
  EXPECT_LE(std::abs(f->SceneX - 560) + std::abs(f->SceneY - 200), 130);
  EXPECT_EQ(f->X, 150);  // the map place is not walked on the deck
  EXPECT_EQ(f->Y, 150);
  EXPECT_EQ(deckHooks.deckMoves, 0) << "the child's steps are not the own man's deck moves";
  EXPECT_EQ(hooks.sent.size(), sentBefore);
  // A crew man's deck move: mode 1 walks his child on the deck, mode 0 puts it at his place.
  const int32_t other = qe_ChildManager->CreateFigure(2002 + TVor_ChildManager::kIdOffset);
  TVor_ChildMan* g = qe_ChildManager->GetChild(other);
  qe_ChildManager->MoveChildOf(0, 2002, 240, 160, 4);
  EXPECT_EQ(g->SceneX, 240);
  EXPECT_EQ(g->SceneY, 160);
  qe_ChildManager->MoveChildOf(1, 2002, 100, 160, 4);
  EXPECT_EQ(g->Action, 1);
  EXPECT_LE(std::abs(g->TargetX - 100), 60);
  // Off the deck the figures walk on the map again and a deck path stops.
  SetManHooks(nullptr);
  f->SceneX = 300;
  qe_ChildManager->FollowOwnMan(300, 150, 6);
  EXPECT_EQ(f->Action, 1);
  for (int i = 0; i < 200; ++i) {
    CurrentTimeMs += 20;
    qe_ChildManager->Update();
  }
  EXPECT_NE(f->X, 150);
  EXPECT_EQ(f->SceneX, 300);
  qe_SceneHandle = nullptr;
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
  // The adults' list: flag, id and name of each; a name's own "@#@" cannot split it.
  std::vector<ChildVisitRecord> adults(3);
  adults[0] = {};
  adults[0].Id = 21;
  adults[0].Stage = 5;
  adults[0].TakeBack = 1;
  adults[0].Name = "阿大";
  adults[1].Id = 22;
  adults[1].Stage = 1;  // a minor is not listed
  adults[1].Name = "Kid";
  adults[2].Id = 23;
  adults[2].Stage = 5;
  adults[2].Name = "a@#@#@b";
  EXPECT_EQ(TVor_ViewChild::TakeBackList(adults), "@#@1@#@21@#@阿大@#@0@#@23@#@a@ @ @b");
}

}  // namespace

// ---------------------------------------------------------------- the panel's item and list pages

TEST_F(ChildMessageTest, NamesAndCountPromptsAreCutAtCharacterBoundaries) {
  // A name of 17 bytes ("a" and eight characters) keeps "a" and seven characters.
  TVor_ChildMan child;
  child.SetName("a一二三四五六七八");
  EXPECT_EQ(child.Name, "a一二三四五六七");
  child.SetName("一二三四五六七八九");
  EXPECT_EQ(child.Name, "一二三四五六七八");
  // On the storing page the count prompt of a pick taken back is cut to 94 bytes before its count: an odd
  // start moves the cut back.
  AddItems({{20790, 1, 1, 0}});
  ItemTable[ItemCount].Name = "x" + std::string("长长长长长长长长长长长长长长长长长长长长长长长长长长长长长长长长长长长长长长长");
  Child(68, OwnChildRecord());
  OpenChildPanel(5);
  ASSERT_NE(qe_ChildMenu, nullptr);
  qe_ChildMenu->Target->PutInFreeCell(1, 20790, 1, 0, 0);
  qe_ChildMenu->Target->PutInFreeCell(1, 20790, 1, 0, 0);
  qe_ChildMenu->MoveBack(20790, 1, 0, 0);
  const std::string prompt = textInput->Prompt;
  EXPECT_EQ(prompt.size(), 93u + 2u) << prompt;
  EXPECT_EQ(prompt.substr(0, 15), "请输入要取出「x");
  EXPECT_EQ(prompt.substr(93), "2)");
}

TEST_F(ChildMessageTest, EquipmentAnswersForSlotsOutside1To9AreIgnoredAndSlot5ReachesNoGrid) {
  AddItems({{20777, 1, 6, 6}});
  Child(68, OwnChildRecord());
  qe_ChildManager->AddItem(20777, 1, 0);
  OpenChildPanel(3);
  ASSERT_NE(qe_ChildMenu, nullptr);
  TVor_ChildMenu& panel = *qe_ChildMenu;
  const std::string id = Le32(1001 + TVor_ChildManager::kIdOffset);
  const auto items = [] {
    std::vector<int> v;
    for (const ChildEquipSlot& e : qe_ChildManager->Equipment) v.push_back(e.Item);
    return v;
  };
  const std::vector<int> equipment = items();
  for (uint8_t slot : {0, 10, 255}) {
    Child(71, id + Le16(20777) + Le16(1) + std::string(1, '\0') + std::string(1, static_cast<char>(slot)));
    Child(72, id + Le16(20777) + Le16(1) + std::string(1, '\0') + std::string(1, static_cast<char>(slot)));
    EXPECT_EQ(items(), equipment) << int(slot);
    EXPECT_EQ(panel.CountSourceCells(20777, 0), 1) << int(slot);
  }
  // Slot 5 is kept in the child's equipment, but no slot grid shows it.
  Child(71, id + Le16(20777) + Le16(1) + std::string("\0\x05", 2));
  EXPECT_EQ(qe_ChildManager->Equipment[5].Item, 20777);
  for (TVor_Grid* g : panel.SlotGrids)
    if (g) {
      EXPECT_EQ(g->Pages[0][0].ItemCode, 0);
    }
}

// The look item used on the child opens the child's look picker with his look and style, and the panel closes.
TEST_F(ChildMessageTest, TheLookItemOpensTheChildsLookPicker) {
  Child(68, OwnChildRecord());
  OpenChildPanel(3);
  ASSERT_NE(qe_ChildMenu, nullptr);
  const TVor_ChildMan* own = qe_ChildManager->OwnChild();
  ASSERT_NE(own, nullptr);
  std::vector<std::pair<std::string, std::vector<int>>> opened;
  const auto kept = ItemUseHooks().openWindow;
  ItemUseHooks().openWindow = [&](const std::string& call, const std::vector<int>& args) { opened.emplace_back(call, args); };
  qe_ChildMenu->UseChildItem(40759, 1, 0, 0);
  ItemUseHooks().openWindow = kept;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "TSov_FaceOffForm.Open");
  EXPECT_EQ(opened[0].second, (std::vector<int>{own->Look, own->Style}));
  EXPECT_TRUE(A4(10).empty());
}

TEST_F(ChildMessageTest, TheEquipmentPageAsksOnceIn500MsAndMovesPicturesOnTheAnswer) {
  AddItems({{20777, 1, 6, 6}, {20778, 1, 6, 6}, {20779, 1, 45, 0}});
  Child(68, OwnChildRecord());
  qe_ChildManager->AddItem(20777, 1, 0);
  qe_ChildManager->AddItem(20778, 1, 0);
  OpenChildPanel(3);
  ASSERT_NE(qe_ChildMenu, nullptr);
  TVor_ChildMenu& panel = *qe_ChildMenu;
  ASSERT_NE(panel.Source, nullptr);
  // Two right clicks on two bag items 300 ms apart: one request.
  panel.UseChildItem(20777, 1, 0, 0);
  CurrentTimeMs += 300;
  panel.UseChildItem(20778, 1, 0, 1);
  ASSERT_EQ(A4(10).size(), 1u);
  EXPECT_EQ(A4(10)[0], std::string("\xA4\x0A", 2) + Le16(20777) + Le16(1) + std::string("\0\x06", 2));
  const std::string id = Le32(1001 + TVor_ChildManager::kIdOffset);
  // The answer for slot 6 fills the fifth slot grid; the item leaves the bag grid.
  Child(71, id + Le16(20777) + Le16(1) + std::string("\0\x06", 2));
  EXPECT_EQ(panel.SlotGrids[4]->Pages[0][0].ItemCode, 20777);
  EXPECT_EQ(panel.Source->Pages[0][0].ItemCode, 0);
  // The next piece for slot 6: the previous one returns to the page the new one came from.
  CurrentTimeMs += 300;
  panel.UseChildItem(20778, 1, 0, 1);
  ASSERT_EQ(A4(10).size(), 2u);
  Child(71, id + Le16(20778) + Le16(1) + std::string("\0\x06", 2));
  EXPECT_EQ(panel.SlotGrids[4]->Pages[0][0].ItemCode, 20778);
  EXPECT_EQ(panel.CountSourceCells(20777, 0), 1);
  EXPECT_EQ(panel.CountSourceCells(20778, 0), 0);
  // Unequipping with limit 50, a load of 45 and a piece of weight 6: refused.
  qe_ChildManager->AddItem(20779, 1, 0);
  CurrentTimeMs += 600;
  panel.UnequipSlot(20778, 1, 0);
  EXPECT_EQ(notices.back().first, "负重不足");
  EXPECT_TRUE(A4(11).empty());
  // The taking-off answer puts the piece back in the bag grid.
  Child(72, id + Le16(20778) + Le16(1) + std::string("\0\x06", 2));
  EXPECT_EQ(panel.SlotGrids[4]->Pages[0][0].ItemCode, 0);
  EXPECT_EQ(panel.CountSourceCells(20778, 0), 1);
}

TEST_F(ChildMessageTest, StoringWeighsTheCountAgainstTheChildsBagsAndSendsTheEntries) {
  AddItems({{20780, 1, 20, 0}, {58415, 30, 0, 0}});
  ShowRoleBag();
  for (int i = 0; i < 3; ++i) Put(1, i, 20780, 0, 1, 50);
  Child(68, OwnChildRecord());
  OpenChildPanel(5);
  ASSERT_NE(qe_ChildMenu, nullptr);
  ASSERT_EQ(qe_ChildMenu->Page, 5);
  qe_ChildMenu->MoveToTarget(20780, 1, 50, 0);
  EXPECT_EQ(qe_ChildMenu->AllowedStore, 3);
  struct Case {
    int n;
    const char* notice;
  };
  // A wrong count, then 3 x 20 against the bare limit of 50.
  for (const Case& c : {Case{0, "请输入正确数量"}, Case{4, "请输入正确数量"}, Case{3, "负重不足"}}) {
    qe_ChildMenu->StoreCountEntered(true, c.n);
    EXPECT_EQ(notices.back().first, c.notice) << c.n;
  }
  qe_ChildMenu->StoreCountEntered(false, 3);  // a cancelled question moves nothing
  EXPECT_EQ(qe_ChildMenu->CountTargetCells(20780, 50), 0);
  qe_ChildMenu->Close();
  // With the small carrying bag the limit is 250: the three move and OK sends them.
  qe_ChildManager->AddItem(58415, 1, 200);
  OpenChildPanel(5);
  qe_ChildMenu->MoveToTarget(20780, 1, 50, 0);
  qe_ChildMenu->StoreCountEntered(true, 3);
  EXPECT_EQ(qe_ChildMenu->CountTargetCells(20780, 50), 3);
  const std::string entry = Le16(20780) + Le16(1) + std::string(1, '\x32');
  qe_ChildMenu->SendTransfer();
  EXPECT_EQ(qe_ChildMenu, nullptr);
  ASSERT_EQ(A4(8).size(), 1u);
  EXPECT_EQ(A4(8)[0], std::string("\xA4\x08", 2) + entry + entry + entry);
  // An empty transfer sends nothing.
  OpenChildPanel(6);
  qe_ChildMenu->SendTransfer();
  EXPECT_TRUE(A4(9).empty());
}

TEST_F(ChildMessageTest, TakingOutTheLastBigBagIsRefusedWhileTheRestWeighsTooMuch) {
  AddItems({{58413, 30, 0, 0}, {58415, 30, 0, 0}, {20781, 30, 160, 0}, {20782, 30, 150, 0}});
  Child(68, OwnChildRecord());
  for (auto [load, refused] : {std::pair<uint16_t, bool>{20781, true}, {20782, false}}) {
    qe_ChildManager->ClearBag();
    qe_ChildManager->AddItem(58413, 1, 200);
    qe_ChildManager->AddItem(58415, 1, 200);
    qe_ChildManager->AddItem(load, 1, 0);
    OpenChildPanel(6);
    ASSERT_NE(qe_ChildMenu, nullptr);
    notices.clear();
    qe_ChildMenu->Source->Id = TVor_ChildManager::PageOf(58413);  // the tab of the bags
    qe_ChildMenu->MoveToTarget(58413, 1, 200, 0);
    EXPECT_EQ(!notices.empty() && notices.back().first == "取出后负重将不足,请先取出其它物品", refused) << load;
    EXPECT_EQ(qe_ChildMenu->CountTargetCells(58413, 200), refused ? 0 : 1);
    // Cancel moves the picks back and leaves the panel open.
    qe_ChildMenu->CancelPicks();
    EXPECT_EQ(qe_ChildMenu->CountTargetCells(58413, 200), 0);
    EXPECT_EQ(qe_ChildMenu->CountSourceCells(58413, 200), 1);
    qe_ChildMenu->Close();
  }
}

TEST_F(ChildMessageTest, AnEmptySaleSendsNothingAndStartsNoRouteAndTown9804SellsIn7000) {
  Child(68, OwnChildRecord());
  AddItems({{20783, 1, 1, 0}});
  scene.MapId = 9804;
  qe_ChildRoute->LoadLines(LineFile({{3, 7000, 0, 100}}));  // the route of place 731
  TVor_ChildMan* own = qe_ChildManager->OwnChild();
  ASSERT_NE(own, nullptr);
  const int32_t x = own->X, y = own->Y;
  OpenChildPanel(4);
  ASSERT_NE(qe_ChildMenu, nullptr);
  qe_ChildMenu->SendSale();
  EXPECT_EQ(qe_ChildMenu, nullptr);
  EXPECT_TRUE(A4(15).empty());
  EXPECT_EQ(qe_ChildManager->RouteLegs, (std::array<uint16_t, 3>{}));
  EXPECT_EQ(own->Action, 0);
  EXPECT_EQ(own->X, x);
  EXPECT_EQ(own->Y, y);
  // A picked item goes out with the first route place and the count, and the child walks its route.
  qe_ChildManager->AddItem(20783, 4, 9);
  OpenChildPanel(4);
  qe_ChildMenu->PickForSale(20783, 4, 9, 0);
  qe_ChildMenu->SendSale();
  ASSERT_EQ(A4(15).size(), 1u);
  EXPECT_EQ(A4(15)[0], std::string("\xA4\x0F", 2) + Le16(731) + std::string(1, '\x01') + Le16(20783) + Le16(4) + "\x09");
  EXPECT_EQ(qe_ChildManager->Bag[0][0].State, 16);
  EXPECT_EQ(qe_ChildManager->RouteLegs, (std::array<uint16_t, 3>{731, 811, 861}));
  EXPECT_EQ(own->Action, 1);
  EXPECT_EQ(own->X, 100);
}

TEST_F(ChildMessageTest, TheSaleTakesAtMost255PicksForItsOneByteCount) {
  Child(68, OwnChildRecord());
  AddItems({{20783, 1, 1, 0}});
  for (int i = 0; i < 260; ++i) qe_ChildManager->AddItem(20783, 1, 0);
  OpenChildPanel(4);
  ASSERT_NE(qe_ChildMenu, nullptr);
  for (int i = 0; i < 260; ++i) qe_ChildMenu->PickForSale(20783, 1, 0, 0);
  qe_ChildMenu->SendSale();
  ASSERT_EQ(A4(15).size(), 1u);
  const std::string m = A4(15)[0];
  EXPECT_EQ(static_cast<uint8_t>(m[4]), 255);
  EXPECT_EQ(m.size(), 5u + 255u * 5u);
}

TEST_F(ChildMessageTest, TheKeepListTakesTenMarksAndSendsWoodcuttingFirst) {
  Child(68, OwnChildRecord());
  OpenChildPanel(7);
  ASSERT_NE(qe_ChildMenu, nullptr);
  TVor_ChildMenu& panel = *qe_ChildMenu;
  auto clickRow = [&](int entry) { panel.MouseDown(0, panel.Left + 100, panel.Top + 145 + 20 * entry); };
  auto clickTab = [&](int t) { panel.MouseDown(0, panel.Left + 55 + 45 * (t - 1), panel.Top + 50); };
  // Mining (tab 2): six marks; woodcutting (tab 1): four.
  clickTab(2);
  for (int r = 0; r < 6; ++r) clickRow(r);
  clickTab(1);
  for (int r = 0; r < 4; ++r) clickRow(r);
  EXPECT_EQ(panel.MarkedCount, 10);
  clickRow(5);
  EXPECT_EQ(notices.back().first, "最多只能设定10项");
  EXPECT_EQ(panel.MarkedCount, 10);
  clickRow(0);  // unmarking is always allowed
  EXPECT_EQ(panel.MarkedCount, 9);
  clickRow(0);
  panel.SendKeepList();
  const auto a4 = Sent(0xA4);
  ASSERT_GE(a4.size(), 2u);
  EXPECT_EQ(a4[a4.size() - 2], std::string("\xA4\x19\x02", 3));
  const std::string want = std::string("\xA4\x12", 2) + Le16(44151) + Le16(44152) + Le16(44153) + Le16(44154) + Le16(44001) +
                           Le16(44002) + Le16(44003) + Le16(44004) + Le16(44005) + Le16(44006);
  EXPECT_EQ(a4.back(), want);
  EXPECT_EQ(qe_ChildManager->KeepList[4], 44001);
  EXPECT_EQ(qe_ChildMenu, nullptr);
  // Reopened, the child's list shows its marks again.
  OpenChildPanel(7);
  EXPECT_EQ(qe_ChildMenu->MarkedCount, 10);
}

TEST_F(ChildMessageTest, APickCodeOutsideTheCatalogueIsShownMarkedAtTheTop) {
  Child(68, OwnChildRecord());
  qe_ChildManager->PickList = {20001, 33002};
  OpenChildPanel(8);
  ASSERT_NE(qe_ChildMenu, nullptr);
  EXPECT_EQ(qe_ChildMenu->ShownNames.size(), 91u);
  EXPECT_EQ(qe_ChildMenu->Codes[0][0], 20001);
  EXPECT_EQ(qe_ChildMenu->Marks[0][0], 1);
  EXPECT_EQ(qe_ChildMenu->Marks[0][1], 1);  // 33002, the catalogue's first
  EXPECT_EQ(qe_ChildMenu->MarkedCount, 2);
  qe_ChildMenu->ClearPickList();
  EXPECT_EQ(qe_ChildMenu->MarkedCount, 0);
  qe_ChildMenu->SendPickList();
  const auto a4 = Sent(0xA4);
  ASSERT_GE(a4.size(), 2u);
  EXPECT_EQ(a4[a4.size() - 2], std::string("\xA4\x1A\x02", 3));
  EXPECT_EQ(a4.back(), std::string("\xA4\x13", 2) + std::string(20, '\0'));
}

TEST_F(ChildMessageTest, TheOwnKeepSettingsSaveBaseFlagsAndLeaveTheHiddenExtraFlags) {
  settings.WorkFilter1.fill(0);
  settings.WorkFilter2.fill(0);
  settings.WorkFilter2[0] = 1;  // the first hidden code of woodcutting
  settings.WorkFilter1[50] = 1;  // the first mining code
  OpenChildPanel(9);
  ASSERT_NE(qe_ChildMenu, nullptr);
  TVor_ChildMenu& panel = *qe_ChildMenu;
  EXPECT_EQ(panel.Marks[1][0], 1);
  // Eleven marks in woodcutting and fishing: no limit on this page.
  for (int r = 0; r < 7; ++r) panel.ToggleRow(r);
  panel.Category = 4;
  panel.FillResourceList();
  EXPECT_EQ(panel.ShownNames.size(), 23u);
  for (int r = 0; r < 5; ++r) panel.ToggleRow(r);
  panel.SaveKeepSettings();
  EXPECT_EQ(notices.back().first, "设定技能要保留的资源 完成");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(settings.WorkFilter1[i], 1) << i;
  EXPECT_EQ(settings.WorkFilter1[7], 0);
  EXPECT_EQ(settings.WorkFilter1[50], 1);
  for (int i = 150; i < 155; ++i) EXPECT_EQ(settings.WorkFilter1[i], 1) << i;
  EXPECT_EQ(settings.WorkFilter2[0], 1);
  EXPECT_EQ(qe_ChildMenu, nullptr);
}

TEST_F(ChildMessageTest, TheCostumeListSendsTheLookForThePlayerOrTheChild) {
  // Item 48018 for a male character: the female list 7; its third entry goes out as list 6, entry 10.
  ItemUsePending().UseItemVariant = 5;
  InstallChildrenItemUseHooks();
  ItemUseHooks().openWindow("Tmef_CutBBInfoForm.Open", {200, 0});
  ItemUseHooks().openWindow = nullptr;
  ASSERT_NE(qe_CutBBInfoForm, nullptr);
  EXPECT_EQ(qe_CutBBInfoForm->ListKind, 7);
  qe_CutBBInfoForm->Confirm();  // nothing picked: nothing sent, the window stays
  EXPECT_TRUE(Sent(0x98).empty());
  ASSERT_NE(qe_CutBBInfoForm, nullptr);
  const int y = 95 + 25 * 3;
  qe_CutBBInfoForm->MouseDown(0, qe_CutBBInfoForm->Left + 85, qe_CutBBInfoForm->Top + y + 4);
  EXPECT_EQ(qe_CutBBInfoForm->Selected, 3);
  qe_CutBBInfoForm->Confirm();
  ASSERT_EQ(Sent(0x98).size(), 1u);
  EXPECT_EQ(Sent(0x98)[0], std::string("\x98\x96\x07\x0A\x05", 5));
  EXPECT_EQ(qe_CutBBInfoForm, nullptr);
  // Item 58014 used on the child's page: list 3 in the child's mode; the eleventh entry (second column).
  AddItems({{58014, 30, 0, 0}});
  Child(68, OwnChildRecord());
  qe_ChildManager->AddItem(58014, 0, 200);  // a costume carries no amount
  OpenChildPanel(3);
  qe_ChildMenu->UseChildItem(58014, 0, 200, 0);
  EXPECT_EQ(qe_ChildMenu, nullptr);
  ASSERT_NE(qe_CutBBInfoForm, nullptr);
  EXPECT_EQ(qe_CutBBInfoForm->ListKind, 3);
  EXPECT_EQ(qe_CutBBInfoForm->Mode, Tmef_CutBBInfoForm::kChildMode);
  EXPECT_EQ(qe_CutBBInfoForm->EntryAt(195, 95 + 25 * 3 + 2), 11);
  qe_CutBBInfoForm->Selected = 11;
  qe_CutBBInfoForm->Confirm();
  ASSERT_EQ(Sent(0x98).size(), 2u);
  EXPECT_EQ(Sent(0x98)[1], std::string("\x98\xB0\x04\x0B", 4) + std::string(1, '\xC8'));
  EXPECT_EQ(qe_ChildManager->CountOwnChildItem(58014, 200), 0);
}
