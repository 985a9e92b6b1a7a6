// The stage controller's work-zone messages through its dispatch: their notices, the bag, the work-zone
// object and the edge cases of their bodies.
#include "app/qe_stage_life.h"

#include <gtest/gtest.h>

#include <string>

#include "features/life/Dorn_Work.h"
#include "features/stall/ZQW_BodyGaurd.h"
#include "foundation/qe_itemdb.h"
#include "role/Mef_HighLevelSkill.h"
#include "testsupport/stage_fixture.h"
#include "ui/qe_cursor.h"

namespace stage_life_test {

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string U16(int v) { return B({v & 0xFF, (v >> 8) & 0xFF}); }
std::string U32(uint32_t v) { return B({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)}); }

class StageLifeTest : public testkit::GameStageTest {
 protected:
  void SetUp() override {
    ItemTable.fill({});
    uint16_t n = 1;
    auto add = [&](uint16_t code, uint8_t kind, const char* name, const char* text = "") {
      ItemRecord& r = ItemTable[n++];
      r.Code = code;
      r.Kind = kind;
      r.Name = name;
      r.Description = text;
      r.FullDurability = 100;
      r.Weight = 1;
    };
    add(59301, 30, "日杨木");
    add(44201, 30, "南瓜种子");
    add(45251, 35, "日斧");
    add(45003, 35, "铁锤");
    add(48036, 35, "鱼饵");
    add(40100, 30, "木牌", "一块木牌");
    ItemCount = n - 1;
    BuildItemCodeIndex();
    GameStageTest::SetUp();
    BindOwnMan();
    if (!qe_HighLevelSkill) {
      qe_HighLevelSkill = &skill_;
      ownSkill_ = true;
    }
    if (!qe_Cursor) {
      cursor_ = std::make_unique<Tqe_Cursor>();
      qe_Cursor = cursor_.get();
    }
  }
  void TearDown() override {
    if (ownSkill_) qe_HighLevelSkill = nullptr;
    if (cursor_) qe_Cursor = nullptr;
    FreeDornWork();
    GameStageTest::TearDown();
    ItemTable.fill({});
    ItemCount = 0;
    BuildItemCodeIndex();
  }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    if (qe_NoteForm)
      for (const auto& n : qe_NoteForm->Notices) out.push_back(n.Text);
    return out;
  }
  void ClearNotices() {
    if (qe_NoteForm) qe_NoteForm->Notices.clear();
  }

  Tmef_HighLevelSkill skill_;
  bool ownSkill_ = false;
  std::unique_ptr<Tqe_Cursor> cursor_;
};

TEST_F(StageLifeTest, GatherResults) {
  DornWork().WorkKind = 2;
  struct Case {
    std::string body;
    std::vector<std::string> notices;
    int woodAdded;
  };
  const Case cases[] = {
      {U16(11181) + B({3, 0, 0}) + U32(0), {}, 0},                                  // ignored code
      {U16(59301) + B({0, 1, 7}) + U32(900), {"鱼都不吃饵,等到快睡着..."}, 0},        // failure while fishing
      {U16(59301) + B({2, 1, 7}) + U32(900), {"得到 日杨木"}, 2},                    // two gathered
      {U16(59301) + B({2, 1, 7}) + U16(1), {}, 0},                                   // short: dropped
  };
  for (const Case& c : cases) {
    ClearNotices();
    const int before = qe_Role->CountBagEntries(59301);
    Send(100, c.body);
    EXPECT_EQ(NoticeTexts(), c.notices) << testing::PrintToString(c.body);
    EXPECT_EQ(qe_Role->CountBagEntries(59301) - before, c.woodAdded);
  }
}

TEST_F(StageLifeTest, ZoneStatesCloseZonesAndStopAtTooLargeValues) {
  TDorn_Work& work = DornWork();
  Send(101, B({1, 3}) + U32(5) + B({2, 4}) + U32(70000) + B({3, 5}) + U32(1));
  EXPECT_EQ(work.ZoneState(1, 3), 1);
  EXPECT_EQ(work.ZoneState(2, 4), 0);
  EXPECT_EQ(work.ZoneState(3, 5), 0);  // behind the value above 65,535: not applied
  qe_Role->workState = 2;
  Send(101, B({1, 3}) + U32(0) + B({9, 1}) + U32(1));
  EXPECT_EQ(work.ZoneState(1, 3), 0);
  EXPECT_EQ(qe_Role->workState, 0);
  Send(109, B({1, 2, 8, 1, 9, 1, 2, 1, 10}));  // a group cut short: its pairs are not applied
  EXPECT_EQ(work.ZoneState(1, 8), 1);
  EXPECT_EQ(work.ZoneState(1, 9), 1);
  EXPECT_EQ(work.ZoneState(2, 10), 0);
}

TEST_F(StageLifeTest, SowingSpotsAndTheSpotList) {
  TDorn_Work& work = DornWork();
  Send(102, U32(testkit::kStageOwnId) + B({4}) + U16(44201) + B({1}));
  EXPECT_EQ(work.Spots[3].Item, 44201);
  EXPECT_EQ(NoticeTexts().back(), "种下南瓜种子");
  Send(102, U32(5) + B({25}) + U16(44201) + B({1}));  // spot outside 1..20: nothing
  Send(102, U32(5) + B({4}) + U16(44201) + B({2}));
  EXPECT_EQ(NoticeTexts().back(), "播种失败!");
  Send(103, B({4, 3, 30, 2}));
  EXPECT_EQ(work.Spots[3].Stage, 3);
  std::string list;
  for (int i = 0; i < 256; ++i) list += B({1}) + U16(59301) + B({i == 255 ? 99 : 2});
  Send(108, list);
  EXPECT_EQ(work.Spots[0].Elapsed, 2000u);
  EXPECT_EQ(work.Spots[19].Item, 59301);
}

TEST_F(StageLifeTest, ToolWearAndBrokenTools) {
  qe_Role->AddBagItem(45003, 1, 0, 9);
  Send(105, U16(45003) + U16(1) + B({9, 8}));
  EXPECT_EQ(qe_Role->CountBagEntries(45003), 1);
  ClearNotices();
  Send(105, U16(45003) + U16(1) + B({8, 0}));
  EXPECT_EQ(qe_Role->CountBagEntries(45003), 0);
  EXPECT_EQ(NoticeTexts().front(), "铁锤 坏掉了!");
  // The consumed tool leaves without a notice.
  qe_Role->AddBagItem(48036, 1, 0, 5);
  ClearNotices();
  Send(105, U16(48036) + U16(1) + B({5, 0}));
  EXPECT_EQ(qe_Role->CountBagEntries(48036), 0);
  EXPECT_TRUE(NoticeTexts().empty());
  // A broken advanced axe with a spare in the bag: the work starts again with the spare.
  qe_Role->AddBagItem(45251, 1, 0, 3);
  qe_Role->AddBagItem(45251, 1, 0, 90);
  qe_HighLevelSkill->WorkCategory = 1;
  qe_HighLevelSkill->AreaId = 7;
  hooks_.sent.clear();
  Send(105, U16(45251) + U16(1) + B({3, 0}));
  ASSERT_FALSE(hooks_.sent.empty());
  const std::string& start = hooks_.sent.back();
  EXPECT_EQ(start.substr(0, 2), B({0xA0, 0x04}));
  EXPECT_EQ(start.substr(6, 9), B({1, 1, 7, 0}) + U16(45251) + U16(1) + B({90}));
  EXPECT_EQ(qe_Cursor->Kind, 63);
  Send(106, U16(1) + U16(2) + B({0, 2}));
  EXPECT_EQ(NoticeTexts().back(), "使用工具失败");
}

TEST_F(StageLifeTest, ItemsEarnedByWork) {
  Send(71, U16(40100) + U16(0) + B({1}));
  EXPECT_EQ(qe_Role->CountBagEntries(40100), 1);
  EXPECT_EQ(NoticeTexts().back(), "获得打工物品一块木牌");
  // The escort agency's odd job is done: its open job goes with the pay.
  AskEscortReceiveList();
  ASSERT_NE(qe_BodyGaurdHandle, nullptr);
  Send(76, U16(40100) + U16(0) + B({1}) + U32(777));
  EXPECT_EQ(qe_Role->money, 777u);
  EXPECT_EQ(qe_BodyGaurdHandle, nullptr);
  Send(76, U16(40100) + U16(0) + B({1}) + U16(1));  // no money: dropped
  EXPECT_EQ(qe_Role->CountBagEntries(40100), 2);
}

}  // namespace stage_life_test
