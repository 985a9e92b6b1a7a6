#include "foundation/CommonOperator.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/qe_file.h"
#include "testsupport/table_writer.h"
#include "testsupport/data_root.h"
#include "testsupport/temp_dir.h"

namespace {

std::vector<std::string> g_operatorMessages;
void CaptureOperator(const std::string& text) { g_operatorMessages.push_back(text); }

class TableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_operatorMessages.clear();
    qe_DayLoginMessageHook = CaptureOperator;
  }
  void TearDown() override { qe_DayLoginMessageHook = nullptr; }
  std::string Path(const char* name) const { return qe_ShareRoot + name; }
  testkit::DataRootDir dir;
};

EffectRecord Effect(int32_t id, std::string list1 = {}) {
  EffectRecord r;
  r.Id = id;
  r.ListTexts[0] = std::move(list1);
  return r;
}

TEST_F(TableFileTest, EffectListsAreParsedIntoKindValuePairs) {
  struct Case {
    const char* text;
    std::vector<EffectRecord::Pair> pairs;
  } cases[] = {
      {"AddMaxLife:100;AddNowLife:50", {{5, 100}, {6, 50}}},
      {"AddMaxLife:100;;AddNowLife:50", {{5, 100}}},
      {"addmaxlife:100", {{0, 100}}},
      {"AddMaxLife", {{5, 0}}},
      {"CheckPlayTimeLowTo:x1;ChangeBody:-7", {{28, 0}, {7, -7}}},
      {"nil:1;nil:2;nil:3;nil:4;nil:5;nil:6;nil:7;nil:8;nil:9;nil:10",
       {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}},
      {"", {}},
  };
  std::vector<EffectRecord> records;
  for (size_t i = 0; i < std::size(cases); ++i) {
    EffectRecord r = Effect(static_cast<int32_t>(i + 1), cases[i].text);
    r.ListTexts[1] = "AddPotentRate:3";
    r.ListTexts[3] = "JinGeTieMa:9";
    r.Counts = {77, 77, 77, 77};  // whatever the file holds, the loader writes the counts
    records.push_back(r);
  }
  dir.Write("dat/Effect.dat", testkit::EffectFileBytes(records));
  TEffectTBManager tb;
  ASSERT_TRUE(tb.LoadFromFile(Path("dat\\Effect.dat")));
  EXPECT_EQ(tb.Count, static_cast<int32_t>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const EffectRecord* r = tb.FindEffect(static_cast<int32_t>(i + 1));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->Counts[0], static_cast<int32_t>(cases[i].pairs.size())) << cases[i].text;
    for (size_t k = 0; k < cases[i].pairs.size(); ++k) {
      EXPECT_EQ(r->Lists[0][k].Kind, cases[i].pairs[k].Kind) << cases[i].text;
      EXPECT_EQ(r->Lists[0][k].Value, cases[i].pairs[k].Value) << cases[i].text;
    }
    EXPECT_EQ(r->Counts[1], 1);
    EXPECT_EQ(r->Lists[1][0].Kind, 9);
    EXPECT_EQ(r->Counts[2], 0);  // an empty list text
    EXPECT_EQ(r->Lists[3][0].Value, 9);
  }
}

TEST_F(TableFileTest, EffectRecordRoundTripsAndFindsTheFirstOfAnId) {
  EffectRecord a = Effect(12, "AddMaxLife:1");
  a.Type = 12;
  a.SetName("练功效果");
  a.Data[48 - 8] = 0x44;
  a.Unread908[4] = 1;
  a.Unread1825[0] = 2;
  EffectRecord b = Effect(12, "AddNowLife:2");
  dir.Write("dat/Effect.dat", testkit::EffectFileBytes(std::vector<EffectRecord>{a, b, Effect(-3)}));
  TEffectTBManager tb;
  ASSERT_TRUE(tb.LoadFromFile(Path("dat\\Effect.dat")));
  const EffectRecord* r = tb.FindEffect(12);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r, &tb.Records[0]);
  EXPECT_EQ(r->Name(), "练功效果");
  EXPECT_EQ(r->DataLong(48), 0x44);
  EXPECT_EQ(r->Type, 12);
  EXPECT_EQ(r->Unread908[4], 1);
  EXPECT_EQ(r->Unread1825[0], 2);
  EXPECT_NE(tb.FindEffect(-3), nullptr);
  EXPECT_EQ(tb.FindEffect(4), nullptr);
}

TEST_F(TableFileTest, CountedFilesRefuseMissingNegativeAndOverlongCounts) {
  std::vector<EffectRecord> one{Effect(1)};
  std::vector<DayLoginItemRecord> twoDays(2);
  struct Case {
    std::string effect, dayLogin;
    bool ok;
  } cases[] = {
      {testkit::EffectFileBytes(one), testkit::DayLoginFileBytes(twoDays), true},
      {testkit::EffectFileBytes({}, 0), testkit::DayLoginFileBytes({}, 0), true},
      {testkit::EffectFileBytes(one, -1), testkit::DayLoginFileBytes(twoDays, -1), false},
      {testkit::EffectFileBytes(one, 2), testkit::DayLoginFileBytes(twoDays, 3), false},
      {testkit::EffectFileBytes(one, 0x7FFFFFFF), testkit::DayLoginFileBytes(twoDays, 0x7FFFFFFF), false},
      {"\x01\x00", "\x01", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    dir.Write("dat/Effect.dat", c.effect);
    dir.Write("dat/DayLoginItem.dat", c.dayLogin);
    TEffectTBManager tb;
    TDayLoginItemTBManager days;
    EXPECT_EQ(tb.LoadFromFile(Path("dat\\Effect.dat")), c.ok);
    EXPECT_EQ(days.LoadFromFile(Path("dat\\DayLoginItem.dat")), c.ok);
  }
  EXPECT_TRUE(g_operatorMessages.empty());

  testkit::TempDir empty;
  qe_ShareRoot = empty.Path().string() + "/";
  TEffectTBManager tb;
  TDayLoginItemTBManager days;
  EXPECT_FALSE(tb.LoadFromFile(Path("dat\\Effect.dat")));
  EXPECT_FALSE(days.LoadFromFile(Path("dat\\DayLoginItem.dat")));
  EXPECT_EQ(g_operatorMessages, (std::vector<std::string>{"DayLoginItem.Dat Not Found"}));
}

TEST_F(TableFileTest, DayLoginItemsByKey) {
  std::vector<DayLoginItemRecord> records(3);
  records[0].Key = 0;
  records[0].Rewards[0] = {100, 1};
  records[1].Key = 7;
  records[1].Rewards[2] = {65535, 9};
  records[2].Key = 7;
  dir.Write("dat/DayLoginItem.dat", testkit::DayLoginFileBytes(records));
  TDayLoginItemTBManager days;
  ASSERT_TRUE(days.LoadFromFile(Path("dat\\DayLoginItem.dat")));
  EXPECT_EQ(days.FindItem(0), nullptr);
  ASSERT_EQ(days.FindItem(7), &days.Records[1]);
  EXPECT_EQ(days.FindItem(7)->Rewards[2].Code, 65535);
  EXPECT_EQ(days.FindItem(8), nullptr);
  EXPECT_EQ(days.MaxKey(), 7);

  dir.Write("dat/DayLoginItem.dat", testkit::DayLoginFileBytes({}));
  TDayLoginItemTBManager none;
  ASSERT_TRUE(none.LoadFromFile(Path("dat\\DayLoginItem.dat")));
  EXPECT_EQ(none.MaxKey(), 0);

  uint8_t low = 0, high = 0;
  TDayLoginItemTBManager::SplitWord(0x0105, low, high);
  EXPECT_EQ(low, 5);
  EXPECT_EQ(high, 1);
}

TEST(RecoverConditions, FixedContentsAddAndFind) {
  const auto& global = RecoverConditionManager;
  ASSERT_EQ(global.Records.size(), 1u);
  EXPECT_EQ(global.Records[0].Values, (std::vector<int32_t>{5, 15, 8, 2, 6, 3, 10, 26}));
  EXPECT_EQ(global.Records[0].Count, 8);

  TEffectSpecial_RecoverConditionManager m;
  m.Init();
  m.Add(1, 5);
  EXPECT_EQ(m.Records[0].Count, 8);
  EXPECT_NE(m.Find(1, 26), nullptr);
  EXPECT_EQ(m.Find(1, 7), nullptr);
  EXPECT_EQ(m.Find(1, 0), &m.Records[0]);
  EXPECT_EQ(m.Find(0, 5), nullptr);
  m.Add(0, 3);
  m.Add(-1, 3);
  EXPECT_EQ(m.Records.size(), 1u);
  m.Add(2, 40);
  EXPECT_EQ(m.Find(2, 40), &m.Records[1]);
  EXPECT_EQ(TEffectSpecial_RecoverConditionManager{}.Find(1, 5), nullptr);
}

TEST(EffectKinds, KindOfNameIsExactAndDefaultsToNil) {
  EXPECT_EQ(TEffectTBManager::KindOfName("AddMaxLife"), 5);
  EXPECT_EQ(TEffectTBManager::KindOfName("CheckPlayTimeLowTo"), 28);
  EXPECT_EQ(TEffectTBManager::KindOfName("CheckPlayTime"), 27);
  EXPECT_EQ(TEffectTBManager::KindOfName(""), 0);
  EXPECT_EQ(TEffectTBManager::KindOfName("addMaxLife"), 0);
}

}  // namespace
