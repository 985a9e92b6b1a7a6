#include "windows/growth/SOV_Menu_growth_artpoints.h"

#include <gtest/gtest.h>

#include "windows/charwin/qe_itemuse.h"
#include "windows/growth/SOV_Menu_growth_god.h"
#include "core/qe_dispatch.h"
#include "testsupport/itemuse_fixture.h"
#include "testsupport/test_session.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "stage/qe_scene.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_editor.h"
#include "ui/qe_uiservices.h"

namespace {

class ArtPointTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    InstallGrowthWindowHooks();
    UiHooks().addNotice = [](const std::string& text, int colour) {
      if (qe_NoteForm) qe_NoteForm->AddNotice(text, colour);
    };
  }
  void TearDown() override {
    if (qe_SovDrillWugon) qe_SovDrillWugon->Close();
    menu_.ProcessQueues();
    UiHooks().addNotice = nullptr;
    FamilyTest::TearDown();
  }
  // Arts in skill slots 0.. (id, level, value).
  void Arts(std::initializer_list<std::array<int, 3>> arts) {
    size_t i = 0;
    for (const auto& a : arts)
      role_->skills[i++] = {0, static_cast<uint16_t>(a[1]), a[2], static_cast<uint16_t>(a[0])};
  }
  Tsov_DrillWugon& Opened(int type) {
    Tsov_DrillWugon::OpenForItem(type);
    EXPECT_NE(qe_SovDrillWugon, nullptr);
    return *qe_SovDrillWugon;
  }
  void Limit(Tsov_DrillWugon& w, std::initializer_list<std::array<uint32_t, 3>> limits) {
    plat::ByteWriter b;
    for (const auto& l : limits) b.U16(static_cast<uint16_t>(l[0])).U16(static_cast<uint16_t>(l[1])).U32(l[2]);
    const std::string body = b.Take();
    w.ReadLimitTable({reinterpret_cast<const uint8_t*>(body.data()), body.size()});
  }
  // Clicks list position p (visible row p - top row) and answers the number dialog.
  void Give(Tsov_DrillWugon& w, int row, bool ok, int number) {
    w.MouseDown(0, w.Left + 20, w.Top + 85 + 21 * row);
    Answer(ok, number);
  }
  // Answers the number dialog as the player would (a cancel hands -1).
  void Answer(bool ok, int number) {
    ASSERT_TRUE(input_.NumberHandler);
    input_.Editor->SetVisible(true);
    input_.Editor->SetText(std::to_string(number));
    if (ok) input_.Confirm();
    else input_.Cancel();
    input_.NumberHandler = nullptr;
  }
};

TEST_F(ArtPointTest, ItemUseOpensTheWindowOfItsType) {
  Arts({{1001, 100, 0}, {3843, 100, 0}});
  Put(3, 12, 37849);
  DispatchItemUse(3, 12);
  ASSERT_NE(qe_SovDrillWugon, nullptr);
  EXPECT_EQ(qe_SovDrillWugon->ItemType, 9);
  EXPECT_EQ(qe_SovDrillWugon->Budget, 2000000);
  EXPECT_EQ(qe_SovDrillWugon->ArtIds, std::vector<uint16_t>{3843}) << "type 9 lists only its own arts";
  EXPECT_EQ(Sent(), "31 10 | ");
  EXPECT_EQ(menu_.ModalWindow, qe_SovDrillWugon);
  EXPECT_EQ(ArtPointItemType(28287), 5);
  EXPECT_EQ(ArtPointItemType(28289), -1);
  EXPECT_EQ(ArtPointItemTypes[6].SubCode, 6 + 155);
}

// The limit table (activity sub-code 23) is the window's only while it exists: with no window the message
// goes on down the chain to whoever else waits for it.
TEST_F(ArtPointTest, LimitTableIsTakenOnlyWhileTheWindowExists) {
  testkit::TTestSession session;
  TDispatchHandler saved = DispatchTable()[50].Handler;
  int passedOn = 0;
  RegisterMessageHandler(50, [&](Tqe_Session&, uint8_t, const std::string&) { ++passedOn; });
  RegisterGrowthHandlers();
  const std::string limits = std::string("\x17", 1) + std::string("\x07\x00\x05\x00\x10\x00\x00\x00", 8);
  ASSERT_EQ(qe_SovDrillWugon, nullptr);
  DispatchMessage(session, 50, limits);
  EXPECT_EQ(passedOn, 1);
  Opened(0);
  DispatchMessage(session, 50, limits);
  EXPECT_EQ(passedOn, 1);
  DispatchTable()[50].Handler = saved;
}

TEST_F(ArtPointTest, Offers) {
  const struct {
    const char* what;
    int type, level;
    int32_t value;
    uint32_t levelLimit, maximum;
    int32_t offer;
  } cases[] = {
      {"type 0 one below at 190", 0, 190, 4210, 191, 5000, 8},
      {"type 1 one below at 190", 1, 190, 4210, 191, 5000, 791},
      {"type 8 cut to the budget", 8, 200, 0, 201, 100000, 6500},
      {"type 1 past the maximum", 1, 190, 6000, 191, 5000, 0},
      {"type 9 keeps the budget", 9, 190, 4210, 191, 5000, 2000000},
      {"below 190", 0, 150, 4210, 151, 5000, 10000},
      {"two below", 0, 190, 4210, 192, 5000, 10000},
  };
  for (const auto& c : cases) {
    Arts({{1040, c.level, c.value}});
    Tsov_DrillWugon& w = Opened(c.type);
    Limit(w, {{1040, c.levelLimit, c.maximum}});
    EXPECT_EQ(w.OfferFor(0), c.offer) << c.what;
    w.Close();
  }
}

TEST_F(ArtPointTest, GivingSharesAndConfirming) {
  Arts({{1040, 190, 4210}, {2202, 50, 0}, {3001, 20, 0}});
  Tsov_DrillWugon& w = Opened(0);
  Limit(w, {{1040, 191, 5000}, {2202, 60, 0}});
  Clear();
  w.MouseDown(0, w.Left + 20, w.Top + 85);
  EXPECT_EQ(input_.Prompt, "    请输入武技值    可输入点数:0..8");
  EXPECT_FALSE(w.Visible) << "hidden while the number dialog asks";
  Answer(true, 9);
  EXPECT_EQ(Notices(), std::vector<std::string>{"请输入正确数量"});
  EXPECT_TRUE(w.Visible);
  Give(w, 0, true, 8);
  Give(w, 1, false, -1);  // a cancelled dialog
  Give(w, 1, true, 700);
  EXPECT_EQ(w.Budget, 10000 - 708);
  Clear();
  Give(w, 0, true, 5);
  EXPECT_EQ(w.Budget, 10000 - 705) << "a share given again returns first";
  Clear();
  w.MouseDown(0, w.Left + 20, w.Top + 85 + 42);
  EXPECT_EQ(Notices(), std::vector<std::string>{"该武功等级已达上限.."}) << "art 3001 has no limit entry";
  Clear();
  EXPECT_EQ(w.BuildRequest(), std::string("\x31\x0E\x10\x04\x05\x00\x9A\x08\xBC\x02", 10)) << "4 bytes per art";

  w.Confirm();
  EXPECT_TRUE(ask_.Waiting()) << "budget left: asked";
  EXPECT_EQ(ask_.Prompt, "确定要放弃剩余武技值？");
  ask_.Cancel();
  EXPECT_EQ(Sent(), "");
  ASSERT_EQ(qe_SovDrillWugon, &w);
  EXPECT_EQ(w.Shares[0].Points, 5);
  w.Confirm();
  ask_.Confirm();
  EXPECT_EQ(Sent(), "31 0E 10 04 05 00 9A 08 BC 02 | ");
  EXPECT_EQ(Notices(), std::vector<std::string>{"使用「武技天书(满)」"});
  EXPECT_EQ(qe_SovDrillWugon, nullptr);
}

TEST_F(ArtPointTest, WholeBudgetSendsWithoutAskingAndProficiencyTakesSixBytes) {
  Arts({{1040, 10, 0}, {2202, 10, 0}});
  Tsov_DrillWugon& w = Opened(8);  // budget 6500
  Limit(w, {{1040, 20, 0}, {2202, 20, 0}});
  Give(w, 0, true, 6000);
  Give(w, 1, true, 500);
  Clear();
  w.Confirm();
  EXPECT_FALSE(ask_.Waiting());
  EXPECT_EQ(Sent(), "31 C4 10 04 70 17 00 00 9A 08 F4 01 00 00 | ");

  Arts({{1040, 10, 0}});
  Tsov_DrillWugon& again = Opened(1);
  Clear();
  again.Confirm();
  EXPECT_EQ(Sent(), "") << "no share: nothing happens";
  EXPECT_EQ(qe_SovDrillWugon, &again);
  Limit(again, {{1040, 20, 0}});
  Give(again, 0, true, 2500000);
  fight_ = true;
  Clear();
  again.Confirm();
  EXPECT_EQ(Notices(), std::vector<std::string>{"战斗中不能使用"});
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(qe_SovDrillWugon, nullptr);
}

TEST_F(ArtPointTest, Refusals) {
  Tqe_SceneCtrl scene;
  Tqe_SceneCtrl* savedScene = qe_SceneCtrl;
  qe_SceneCtrl = &scene;
  Arts({{1001, 10, 0}, {1500, 10, 0}});
  Tsov_DrillWugon& w = Opened(2);
  Limit(w, {{1001, 20, 0}, {1500, 20, 0}});
  const struct {
    const char* what;
    std::function<void()> setup;
    int row;
    const char* notice;
  } cases[] = {
      {"in a fight", [&] { scene.SceneKind = 2; }, 0, "战斗中不得执行本指令"},
      {"stunned", [&] { role_->status[9] = 31; }, 0, "昏迷中......"},
      {"castrated, barred art", [&] { role_->attribute37 = 1; }, 0, "自宫者不能再自修此武功"},
      {"castrated, other art, no budget", [&] { role_->attribute37 = 1; w.Budget = 0; }, 1, "已无剩余点数！"},
  };
  for (const auto& c : cases) {
    scene.SceneKind = 1;
    role_->status[9] = 0;
    role_->attribute37 = 0;
    w.Budget = 400000;
    Clear();
    c.setup();
    w.MouseDown(0, w.Left + 20, w.Top + 85 + 21 * c.row);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << c.what;
    EXPECT_FALSE(input_.NumberHandler) << c.what;
  }
  qe_SceneCtrl = savedScene;
}

TEST_F(ArtPointTest, RowsShowLevelValueAndShareRightAligned) {
  testkit::UiFakeText text;
  SetUiText(&text);
  Arts({{1040, 12, 3456}});
  Tsov_DrillWugon& w = Opened(9);
  Limit(w, {{1040, 20, 0}});
  Give(w, 0, true, 77);
  menu_.MouseX = menu_.MouseY = 0;
  w.Update(menu_);
  const auto* share = text.Find("77");
  const auto* value = text.Find("3456");
  const auto* title = text.Find("使用「百家武学秘本」");
  ASSERT_TRUE(share && value && title);
  EXPECT_EQ(share->x, w.Left + 342 - 16);
  EXPECT_EQ(share->back, 0x001F);
  EXPECT_EQ(value->x, w.Left + 282 - 32);
  EXPECT_EQ(value->y, w.Top + 80);
  EXPECT_EQ(title->x, w.Left + 23) << "types 8 to 10 put the title further left";
  EXPECT_EQ(title->font, 2);
  ASSERT_NE(text.Find("剩余点数:1999923"), nullptr);
  SetUiText(nullptr);
}

TEST_F(ArtPointTest, Scrolling) {
  for (int n : {12, 9}) {
    for (auto& s : role_->skills) s = {};
    for (int i = 0; i < n; ++i) role_->skills[static_cast<size_t>(i)] = {0, 1, 0, static_cast<uint16_t>(1600 + i)};
    Tsov_DrillWugon& w = Opened(0);
    EXPECT_EQ(w.VisibleRows, 9);
    for (int i = 0; i < 5; ++i) w.ScrollDown();
    EXPECT_EQ(w.TopRow, n - 9) << n;
    EXPECT_EQ(w.Thumb->Top, n > 9 ? w.Thumb->MaxPos : w.Thumb->MinPos);
    w.ScrollUp();
    EXPECT_EQ(w.TopRow, n > 9 ? 2 : 0);
    if (n > 9) {
      w.Thumb->Top = w.Thumb->MinPos + (w.Thumb->MaxPos - w.Thumb->MinPos) / 2;
      w.ThumbMoved();
      EXPECT_EQ(w.TopRow, 1);
      EXPECT_EQ(w.RowAt(w.Left + 20, w.Top + 85), 1) << "the first visible row shows position top row";
    }
    w.Close();
  }
}

}  // namespace
