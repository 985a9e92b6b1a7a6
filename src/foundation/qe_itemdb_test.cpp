#include "foundation/qe_itemdb.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/qe_file.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"

namespace {

ItemRecord Item(uint16_t code, std::string name) {
  ItemRecord r;
  r.Code = code;
  r.Name = std::move(name);
  return r;
}

class ItemTableTest : public ::testing::Test {
 protected:
  void WriteItems(const char* file, const std::vector<ItemRecord>& records, bool plainFirst = true) {
    dir.Write(std::string("Dat/") + file, testkit::ItemFileBytes(records, plainFirst));
  }
  void Load() {
    LoadItemTableFrom(dir.Path());
    BuildItemCodeIndex();
  }
  testkit::TempDir dir;
};

TEST_F(ItemTableTest, RecordSurvivesScrambledFileWithEveryField) {
  ItemRecord r;
  r.Name = "一把很长很长的名字，超过二十个字节的部分不被打乱";
  r.Unread65[7] = 9;
  r.Code = 4321;
  r.SubKind = 2;
  r.Kind = 18;
  r.Attr1 = -8001, r.Value1 = 123456, r.Attr2 = 6205, r.Value2 = -7, r.Attr3 = 6214, r.Value3 = 0x7FFFFFFF;
  r.NeedArt = 301, r.NeedArtLevel = 5, r.EquipSlot = 4, r.FightValue = 200, r.Unread164 = 3, r.School = 25;
  r.NeedCode = 172, r.NeedValue = 40, r.Durability172 = 11, r.FullDurability = 250, r.KindParam = 3;
  r.Restriction = 9, r.Unread177 = {1, 2}, r.Price = -5, r.Weight = 77, r.BigPicture = 40006;
  r.FemaleGear = "ab0102";
  r.Description = std::string(255, 'd');
  r.Description[0] = 'D';
  r.Description[254] = 'E';
  r.Unread449 = 8, r.SmallPicture = "gd071", r.GradeOrLimit = 3, r.MaleGear = "cd0304";
  r.UseAction = 6, r.EffectId = 1201;
  r.ContentCodes[0] = 11, r.ContentCodes[14] = 65535, r.ContentCounts[0] = 2, r.ContentCounts[14] = 255;
  r.Unread517[48] = 0xEE;

  std::string bytes = testkit::ItemFileBytes(std::vector<ItemRecord>{ItemRecord{}, r});
  ASSERT_EQ(bytes.size(), 2 * ItemRecord::kSize);
  // The stored record hides the name's first bytes and the masked fields.
  EXPECT_EQ(bytes.find("一把很长"), std::string::npos);
  EXPECT_NE(static_cast<uint8_t>(bytes[ItemRecord::kSize + 130]), 4321 & 0xFF);

  dir.Write("Dat/Item3.dat", bytes);
  Load();
  const ItemRecord& got = ItemTable[1];
  plat::ByteWriter a, b;
  got.ToBytes(a);
  r.ToBytes(b);
  EXPECT_EQ(a.Str(), b.Str());
  EXPECT_EQ(got.Name, r.Name);
  EXPECT_EQ(got.Description, r.Description);
  EXPECT_EQ(got.Price, -5);
  EXPECT_EQ(got.BigPicture, 40006);
}

TEST_F(ItemTableTest, OnlySecondFileMakesItsFirstRecordTheNoItemRecord) {
  WriteItems("Item4.dat", {Item(0, "slot0"), Item(500, "first"), Item(501, "second")});
  Load();
  EXPECT_EQ(ItemTable[0].Name, "slot0");
  EXPECT_EQ(ItemTable[1].Name, "first");
  EXPECT_EQ(ItemTable[2].Name, "second");
  EXPECT_EQ(ItemCount, 2 + 3);
  EXPECT_EQ(ItemIndexOfCode(501), 2);
  EXPECT_EQ(ItemIndexOfCode(7), 0);
}

TEST_F(ItemTableTest, SecondFileContinuesAfterTheFirstAndSlotZeroStaysAsRead) {
  ItemRecord zero = Item(0x1111, "raw");  // written plain; the reader does not unscramble slot 0
  WriteItems("Item3.dat", {zero, Item(10, "a")});
  WriteItems("Item4.dat", {Item(11, "b"), Item(12, "c")}, /*plainFirst=*/false);
  Load();
  EXPECT_EQ(ItemTable[0].Code, 0x1111);
  EXPECT_EQ(ItemTable[1].Code, 10);
  EXPECT_EQ(ItemTable[2].Code, 11);
  EXPECT_EQ(ItemTable[3].Code, 12);
  EXPECT_EQ(ItemCount, 3 + 3);
  EXPECT_EQ(ItemTable[4].Code, 48036);
}

TEST_F(ItemTableTest, NoItemFileStartsWithZeroNoItemRecordAndBuiltIns) {
  Load();
  EXPECT_EQ(ItemCount, 3);
  EXPECT_EQ(ItemTable[0].Code, 0);
  EXPECT_TRUE(ItemTable[0].Name.empty());
  EXPECT_EQ(ItemIndexOfCode(48036), 1);
  EXPECT_EQ(ItemIndexOfCode(23052), 2);
  EXPECT_EQ(ItemIndexOfCode(63057), 3);
  const ItemRecord& ring = ItemRecordOfCode(23052);
  EXPECT_EQ(ring.Name, "幸运宝戒");
  EXPECT_EQ(ring.EquipSlot, 8);
  EXPECT_EQ(ring.Durability172, 200);
  EXPECT_EQ(ring.FullDurability, 200);
  EXPECT_EQ(ring.BigPicture, 23018);
  EXPECT_EQ(ring.SmallPicture, "g1743");
  EXPECT_EQ(ItemTable[1].Description, "使用後可以直接飞到所欲追杀对象之身边(限定场景)");
  EXPECT_EQ(ItemTable[3].Restriction, 4);
  EXPECT_TRUE(ItemTable[3].SmallPicture.empty());
}

TEST_F(ItemTableTest, CodeIndexRulesForSharedCodesBuiltInsAndForcedRestriction) {
  ItemRecord forced = Item(58276, "forced");
  forced.Restriction = 1;
  WriteItems("Item3.dat", {Item(0, ""), Item(100, "named"), Item(100, ""),  // nameless later: earlier stays
                           Item(200, "old"), Item(200, "new"),              // named later: later wins
                           Item(300, ""),                                   // nameless alone fills the code
                           Item(48036, "hidden"), forced});
  Load();
  EXPECT_EQ(ItemIndexOfCode(100), 1);
  EXPECT_EQ(ItemIndexOfCode(200), 4);
  EXPECT_EQ(ItemIndexOfCode(300), 5);
  EXPECT_EQ(ItemIndexOfCode(48036), 8);  // the built-in record, not file record 6
  EXPECT_EQ(ItemTable[7].Restriction, 4);
  uint16_t index = 99;
  EXPECT_EQ(&ItemRecordOfCode(200, index), &ItemTable[4]);
  EXPECT_EQ(index, 4);
}

TEST_F(ItemTableTest, IndexOfNameSearchesFromTheTopAndIsCaseSensitive) {
  WriteItems("Item3.dat", {Item(0, ""), Item(1, "Sword"), Item(2, ""), Item(3, "Sword"), Item(4, "x")});
  Load();
  EXPECT_EQ(ItemIndexOfName("Sword"), 3);
  EXPECT_EQ(ItemIndexOfName("sword"), 0);
  EXPECT_EQ(ItemIndexOfName(""), 2);
  EXPECT_EQ(ItemIndexOfName("幸运宝戒"), ItemCount - 1);
}

TEST_F(ItemTableTest, PartialTrailingRecordIsIgnored) {
  std::string bytes = testkit::ItemFileBytes(std::vector<ItemRecord>{Item(0, ""), Item(5, "five")});
  bytes += std::string(100, '\x7F');
  dir.Write("Dat/Item3.dat", bytes);
  Load();
  EXPECT_EQ(ItemCount, 1 + 3);
  EXPECT_EQ(ItemIndexOfCode(5), 1);
}

TEST_F(ItemTableTest, AFolderInPlaceOfAnItemFileIsNotRead) {
  std::filesystem::create_directories(dir.Path() / "Dat" / "Item3.dat");
  WriteItems("Item4.dat", {Item(0, ""), Item(8, "eight")});
  Load();
  EXPECT_EQ(ItemIndexOfCode(8), 1);
  std::string out = "old";
  EXPECT_FALSE(ReadTableFile(dir.Path() / "Dat" / "Item3.dat", out));
}

TEST_F(ItemTableTest, TooManyRecordsAreCappedSoTheBuiltInsStillFit) {
  std::string one = testkit::ItemFileBytes(std::vector<ItemRecord>{Item(9, "")}, false);
  std::string many;
  for (int i = 0; i < 20000; ++i) many += one;
  dir.Write("Dat/Item3.dat", many);
  many.resize(10004 * one.size());
  many += testkit::ItemFileBytes(std::vector<ItemRecord>{Item(77, "")}, false);  // beyond the table's room
  dir.Write("Dat/Item4.dat", many);
  Load();
  EXPECT_EQ(ItemCount, kItemSlots - 1);
  EXPECT_EQ(ItemTable[kItemSlots - 1].Code, 63057);
  EXPECT_EQ(ItemIndexOfCode(77), 0);
}

TEST_F(ItemTableTest, LoadUsesTheDataRoot) {
  std::string saved = qe_ShareRoot;
  qe_ShareRoot = dir.Path().string() + "/";
  WriteItems("Item3.dat", {Item(0, ""), Item(42, "answer")});
  LoadItemTable();
  BuildItemCodeIndex();
  qe_ShareRoot = saved;
  EXPECT_EQ(ItemIndexOfCode(42), 1);
}

TEST_F(ItemTableTest, SuitStoneTableEndsAtZeroRecordOrAfterHundredOrAtFileEnd) {
  auto stone = [](uint16_t code) {
    SuitStoneRecord s;
    s.Code = code;
    s.Position = 3;
    s.AttrKind = 2;
    s.MaxLevel = 15;
    s.Values[14] = -99;
    return s;
  };
  struct Case {
    std::vector<uint16_t> codes;
    bool zeroEnd;
    int extraBytes;
    uint16_t expected;
  } cases[] = {
      {{61811, 61812}, true, 0, 2},
      {{}, true, 0, 0},
      {std::vector<uint16_t>(100, 61831), false, 0, 100},
      {std::vector<uint16_t>(101, 61831), false, 0, 100},
      {{61851, 61852, 61853}, false, 30, 3},  // ends inside a record, no zero record
  };
  for (const auto& c : cases) {
    std::vector<SuitStoneRecord> records;
    for (auto code : c.codes) records.push_back(stone(code));
    dir.Write("Dat/SuitStone.dat",
              testkit::SuitStoneFileBytes(records, c.zeroEnd) + std::string(c.extraBytes, '\x01'));
    LoadSuitStoneTableFrom(dir.Path());
    EXPECT_EQ(SuitStoneCount, c.expected);
  }
  dir.Write("Dat/SuitStone.dat", testkit::SuitStoneFileBytes(std::vector<SuitStoneRecord>{stone(7), stone(8)}));
  LoadSuitStoneTableFrom(dir.Path());
  EXPECT_EQ(FindSuitStoneEntry(8), 2);
  EXPECT_EQ(SuitStoneTable[2].Values[14], -99);
  EXPECT_EQ(FindSuitStoneEntry(9), -1);

  testkit::TempDir empty;
  LoadSuitStoneTableFrom(empty.Path());
  EXPECT_EQ(SuitStoneCount, 0);
  EXPECT_EQ(FindSuitStoneEntry(7), -1);
}

TEST(InlayTable, ReplacesByKeyAppendsAndRefusesPastFiveHundred) {
  testkit::TempDir empty;
  LoadSuitStoneTableFrom(empty.Path());  // empties the inlay table too
  InlayRecord r;
  r.Key = 9;
  r.Data[10 - 2] = 1;
  EXPECT_TRUE(StoreInlayRecord(r));
  r.Data[10 - 2] = 5;
  EXPECT_TRUE(StoreInlayRecord(r));
  EXPECT_EQ(InlayCount, 1);
  EXPECT_EQ(InlayTable[FindInlayEntry(9)].ByteAt(10), 5);
  for (uint16_t k = 100; InlayCount < kInlaySlots; ++k) {
    r.Key = k;
    ASSERT_TRUE(StoreInlayRecord(r));
  }
  r.Key = 60000;
  EXPECT_FALSE(StoreInlayRecord(r));
  EXPECT_EQ(InlayCount, kInlaySlots);
  EXPECT_EQ(FindInlayEntry(60000), -1);
  r.Key = 9;
  EXPECT_TRUE(StoreInlayRecord(r));  // a known key is still replaced
}

TEST(ItemClasses, SpecialKindGradesAndNumbers) {
  struct {
    uint16_t code;
    int32_t kind;
  } kinds[] = {{11178, 1}, {26099, 1}, {11186, 2}, {18126, 2}, {11180, 3}, {11184, 3}, {18124, 3},
               {11185, -1}, {61855, 4}, {61813, -1}, {44119, 5}, {44121, 5}, {44122, -1}, {27176, 6}, {0, -1}};
  for (auto k : kinds) EXPECT_EQ(SpecialItemKind(k.code), k.kind) << k.code;

  struct {
    uint16_t code;
    int32_t grade, limit;
  } grades[] = {{34481, 1, 1}, {34488, 1, 1}, {34489, 0, 0}, {34913, 1, 1}, {34914, 2, 1},
                {34661, 4, 2}, {34949, 7, 3}, {34463, 8, 3}, {34364, 0, 0}, {1, 0, 0}};
  for (auto g : grades) {
    int32_t limit = -1;
    EXPECT_EQ(ItemGradeAndLimit(g.code, limit), g.grade) << g.code;
    EXPECT_EQ(limit, g.limit) << g.code;
  }
  EXPECT_EQ(SpecialItemNumber(25086), 1);
  EXPECT_EQ(SpecialItemNumber(27176), 4);
  EXPECT_EQ(SpecialItemNumber(11178), 0);
  int32_t value = 5;
  EXPECT_FALSE(IsReservedSpecialItem(25086, value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(IsReservedSpecialItemCode(25086));
}

TEST(ItemClasses, UnbindableManualsAreTheListedOnesAndTheirRangesOnly) {
  for (uint16_t code : {57003, 57037, 57039, 57055, 57060, 57163}) EXPECT_TRUE(IsUnbindableManual(code)) << code;
  for (uint16_t code : {57036, 57040, 57054, 57061, 57701, 0}) EXPECT_FALSE(IsUnbindableManual(code)) << code;
}

}  // namespace
