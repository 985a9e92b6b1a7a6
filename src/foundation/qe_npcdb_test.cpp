#include "foundation/qe_npcdb.h"

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "testsupport/working_folder.h"

namespace {

std::vector<std::string> g_messages;
void Capture(const std::string& text) { g_messages.push_back(text); }

NpcRecord Npc(uint16_t id, std::string name = "npc") {
  NpcRecord r;
  r.Id = id;
  r.Name = std::move(name);
  r.Figure = static_cast<uint16_t>(id + 1);
  return r;
}

std::vector<NpcRecord> Npcs(std::initializer_list<uint16_t> ids) {
  std::vector<NpcRecord> v{NpcRecord{}};
  for (auto id : ids) v.push_back(Npc(id));
  return v;
}

class NpcTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_messages.clear();
    qe_NpcMessageHook = Capture;
    NpcCount = NpcCount4 = 0;
    for (auto& r : NpcTable) r = NpcRecord{};
    for (auto& r : NpcTable4) r = NpcRecord{};
  }
  void TearDown() override { qe_NpcMessageHook = nullptr; }
  void Write(const char* file, const std::vector<NpcRecord>& records, bool npc4 = false) {
    dir.Write(std::string("Dat/") + file, testkit::NpcFileBytes(records, true, npc4));
  }
  std::vector<uint16_t> Ids() const {
    std::vector<uint16_t> ids;
    for (size_t n = 1; n <= NpcCount; ++n) ids.push_back(NpcTable[n].Id);
    return ids;
  }
  testkit::TempDir dir;
};

TEST_F(NpcTableTest, RecordSurvivesScrambledFileWithEveryField) {
  NpcRecord r = Npc(4321, "二十个字节的名字啊啊");
  r.Portrait = 17, r.Word27 = 1, r.Long29 = -2, r.Word33 = 3, r.Word35 = 4, r.Long37 = 5, r.Word41 = 6;
  r.Long43 = 7, r.Bytes47 = {1, 2, 3, 4, 5, 6, 7, 8}, r.Word55 = 9, r.Longs57 = {10, 11, 12, 13, -14};
  r.Word77 = 15, r.Bytes79 = {16, 17, 18, 19}, r.Word83 = 20, r.Long85 = 21, r.Word89 = 22, r.Word91 = 23;
  for (int k = 0; k < 15; ++k) r.Words93[k] = static_cast<uint16_t>(100 + k);
  for (int k = 0; k < 16; ++k) r.Arts[k] = {static_cast<uint16_t>(300 + k), static_cast<uint16_t>(k)};
  for (int k = 0; k < 10; ++k) r.Entries[k] = {-1000 * k, static_cast<uint8_t>(k)};
  std::string bytes = testkit::NpcFileBytes(std::vector<NpcRecord>{NpcRecord{}, r});
  EXPECT_EQ(bytes.find("二十个"), std::string::npos);
  dir.Write("Dat/Npc3.Dat", bytes);
  LoadNpcTableFrom(dir.Path(), 1);
  ASSERT_EQ(NpcCount, 1);
  plat::ByteWriter a, b;
  NpcTable[1].ToBytes(a);
  r.ToBytes(b);
  EXPECT_EQ(a.Str(), b.Str());
  EXPECT_TRUE(g_messages.empty());
}

TEST_F(NpcTableTest, MergeInsertsReplacesAndAppendsInIdOrder) {
  Write("Npc3.Dat", Npcs({10, 20, 30}));
  NpcRecord smallest = Npc(5, "Xsmall"), same = Npc(20, "Xsame"), largest = Npc(40, "");
  same.Figure = 999;
  dir.Write("Dat/Npc4.Dat", testkit::NpcFileBytes(std::vector<NpcRecord>{NpcRecord{}, smallest, same, largest}, true,
                                                  /*npc4Names=*/true));
  LoadNpcTableFrom(dir.Path(), 0);
  BuildNpcIdIndex();
  EXPECT_EQ(Ids(), (std::vector<uint16_t>{5, 10, 20, 30, 40}));
  EXPECT_EQ(NpcTable[1].Name, "Xsmall");  // the stored leading byte is gone
  EXPECT_EQ(NpcTable[3].Figure, 999);
  EXPECT_EQ(NpcTable[5].Name, "");
  EXPECT_EQ(NpcIdIndex[20], 3);
  EXPECT_EQ(FindNpcRecord(40), 5);
  EXPECT_EQ(NpcCount4, 3);
}

TEST_F(NpcTableTest, Npc4NamesLoseTheirFirstByteWhateverItIs) {
  Write("Npc4.Dat", {NpcRecord{}, Npc(1, "abc"), Npc(2, ""), Npc(3, "\xB0\xA1x")});
  LoadNpcTableFrom(dir.Path(), 2);
  EXPECT_EQ(NpcTable4[1].Name, "bc");
  EXPECT_EQ(NpcTable4[2].Name, "");
  EXPECT_EQ(NpcTable4[3].Name, "\xA1x");
}

TEST_F(NpcTableTest, MissingOrEmptyFilesShowTheirMessageAndKeepTheTable) {
  LoadNpcTableFrom(dir.Path(), 0);
  EXPECT_EQ(g_messages, (std::vector<std::string>{"Npc3.Dat档不存在", "Npc4.Dat档不存在"}));
  EXPECT_EQ(NpcCount, 0);

  Write("Npc3.Dat", Npcs({7, 8}));
  LoadNpcTableFrom(dir.Path(), 1);
  dir.Write("Dat/Npc3.Dat", "");
  g_messages.clear();
  LoadNpcTableFrom(dir.Path(), 1);
  EXPECT_EQ(g_messages, (std::vector<std::string>{"Npc3.Dat读档错误"}));
  EXPECT_EQ(Ids(), (std::vector<uint16_t>{7, 8}));
}

TEST_F(NpcTableTest, NeverReadsFromTheCurrentFolder) {
  testkit::TempDir cwd;
  cwd.Write("Npc3.Dat", testkit::NpcFileBytes(Npcs({1, 2})));
  {
    testkit::WorkingFolder inside(cwd.Path());
    LoadNpcTableFrom(dir.Path(), 1);
  }
  EXPECT_EQ(NpcCount, 0);
  EXPECT_EQ(g_messages, (std::vector<std::string>{"Npc3.Dat档不存在"}));
}

TEST_F(NpcTableTest, FindHalvesLargeRangesAndScansSmallOnes) {
  for (size_t count : {1u, 13u, 14u, 15u, 100u, 1000u}) {
    std::vector<NpcRecord> records{NpcRecord{}};
    for (size_t i = 1; i <= count; ++i) records.push_back(Npc(static_cast<uint16_t>(i * 3)));
    Write("Npc3.Dat", records);
    LoadNpcTableFrom(dir.Path(), 1);
    ASSERT_EQ(NpcCount, count);
    for (size_t i = 1; i <= count; ++i) ASSERT_EQ(FindNpcRecord(static_cast<uint16_t>(i * 3)), i) << count;
    EXPECT_EQ(FindNpcRecord(4), 0);
    EXPECT_EQ(FindNpcRecord(60000), 0);
  }
}

TEST_F(NpcTableTest, OversizedFileIsCappedAndAFullTableRefusesInserts) {
  std::vector<NpcRecord> records{NpcRecord{}};
  for (uint32_t i = 1; i <= kNpcSlots; ++i) records.push_back(Npc(static_cast<uint16_t>(i * 2)));
  Write("Npc3.Dat", records);  // 10,002 records: one more than the table
  Write("Npc4.Dat", {NpcRecord{}, Npc(1, "Xlow"), Npc(4, "Xsame"), Npc(65000, "Xhigh")}, true);
  LoadNpcTableFrom(dir.Path(), 0);
  EXPECT_EQ(NpcCount, kNpcSlots - 1);
  EXPECT_EQ(NpcTable[1].Id, 2);  // no room to insert id 1
  EXPECT_EQ(NpcTable[2].Name, "Xsame");
  EXPECT_EQ(NpcTable[kNpcSlots - 1].Id, 20000);
}

}  // namespace
