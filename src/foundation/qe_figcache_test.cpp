#include "foundation/qe_figcache.h"

#include <gtest/gtest.h>

#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_sprite.h"
#include "testsupport/figure_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/temp_dir.h"

namespace {

using testkit::FigureFileBuilder;
using testkit::FigureFrame;

// A data folder with the required palette files and the item file marker; archives are added per test.
class SpriteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ItemCount = 0; }

  std::unique_ptr<Tmainrole> MakeStore() {
    auto store = std::make_unique<Tmainrole>();
    store->BodyBudget = store->GearBudget = store->NpcBudget = 1 << 24;
    return store;
  }

  testkit::SpriteDataFolder data_{testkit::GearPaletteRecord("M1MA01") + testkit::GearPaletteRecord("g1ma01", 0x2000),
                                  testkit::GearPaletteRecord("M4MB03", 0x3000)};
  const testkit::TempDir& dir_ = data_.Dir();
};

// Frames of direction d, frame k: (d + 1) x (k + 1) pixels of index 16 * d + k + 1, offset (-d, -k).
FigureFileBuilder Numbered(int n) {
  FigureFileBuilder b;
  b.Directions(n, [](int d, int k) {
    return FigureFrame::Solid(static_cast<uint16_t>(d + 1), static_cast<uint16_t>(k + 1),
                              static_cast<uint8_t>(16 * d + k + 1), static_cast<int16_t>(-d), static_cast<int16_t>(-k));
  });
  return b;
}

TEST(FigureFrameFile, DecodesOnlyTheAskedDirection) {
  std::string entry = Numbered(2).Build();  // F = 16
  FigureFrameHead head;
  FrameSet<kBodyFramesPerDirection> set;
  ASSERT_TRUE(DecodeFigureEntry(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(entry.data()), entry.size()),
                                2, head, set));
  EXPECT_EQ(head.recordCount, 16);
  ASSERT_EQ(set.frameCount, 2);
  EXPECT_EQ(set.records[0].width, 3);
  EXPECT_EQ(set.records[1].height, 2);
  EXPECT_EQ(set.records[1].offsetY, -1);
  EXPECT_EQ(set.Frame(0)[0], 33);
  EXPECT_EQ(set.Frame(1)[5], 34);
  EXPECT_EQ(set.bytes, 3 + 6);
  EXPECT_EQ(set.Frame(2), nullptr);  // beyond the frames held
}

TEST(FigureFrameFile, RefusesDamagedEntries) {
  std::string good = Numbered(2).Build();
  auto decode = [](const std::string& e, int dir = 0) {
    FigureFrameHead head;
    FrameSet<kBodyFramesPerDirection> set;
    bool ok = DecodeFigureEntry(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(e.data()), e.size()), dir,
                                head, set);
    EXPECT_EQ(ok, set.pixels != nullptr);
    return ok;
  };
  EXPECT_TRUE(decode(good));
  std::string bad = good;
  bad[0] = 7;  // F below 8
  EXPECT_FALSE(decode(bad));
  bad = good;
  bad[0] = static_cast<char>(202 & 0xFF);  // F above 201
  EXPECT_FALSE(decode(bad));
  EXPECT_FALSE(decode(good.substr(0, good.size() - 1), 7));  // the last frame's bytes cut
  EXPECT_TRUE(decode(good.substr(0, good.size() - 1), 0));
  bad = good;
  bad[516 + 12 * 1 + 8] = 0;  // end of record 1 before record 0's end
  EXPECT_FALSE(decode(bad));
  EXPECT_FALSE(decode(Numbered(16).Build()));  // 16 frames a direction
  bad = good;
  bad[516 + 4] = static_cast<char>(0xFF);  // width 0x00FF with the same packed bytes: unpacks short
  EXPECT_FALSE(decode(bad));
  bad[516 + 5] = static_cast<char>(0xFF);
  bad[516 + 7] = static_cast<char>(0xFF);  // 65535 x 65281: beyond the expander's capacity
  EXPECT_FALSE(decode(bad));
}

TEST(FigureFrameFile, Names) {
  EXPECT_EQ(ZeroPad4(7), "0007");
  EXPECT_EQ(ZeroPad4(305), "0305");
  EXPECT_EQ(ZeroPad4(1234), "1234");
  EXPECT_EQ(ZeroPad4(12345), "12345");
  EXPECT_EQ(BodyEntryName(1, 0, 3), "role\\m10000.cp3");
  EXPECT_EQ(BodyEntryName(151, 0, 2), "role\\f70000.cp2");
  EXPECT_EQ(BodyEntryName(151, 1, 2), "role\\b100s.cp2");
  EXPECT_EQ(BodyEntryName(9, 1, 4), "role\\b90s.cp4");
  EXPECT_EQ(BodyEntryName(25, 0, 1), "role\\b60000.cp1");
  EXPECT_EQ(BodyEntryName(133, 1, 1), "role\\g60s.cp1");
  EXPECT_EQ(BodyEntryName(10, 0, 1), "");
  EXPECT_EQ(BodyEntryName(136, 0, 1), "");
  EXPECT_EQ(GearEntryName(1, "MA01", 3), "role\\m1MA01.cp3");
  EXPECT_EQ(GearEntryName(22, "PA02", 1), "role\\B3PA02.cp1");
  EXPECT_EQ(GearPaletteTag(151), "F7");
  EXPECT_EQ(GearPaletteTag(130), "G3");
  EXPECT_EQ(NpcEntryName(12, 1), "role\\0012w.cp");
  EXPECT_EQ(NpcEntryName(12, 4), "role\\0012.cp");
  EXPECT_EQ(NpcEntryName(1234, 6), "role\\1234s-s.cp");
}

TEST_F(SpriteStoreTest, CreationPalettesAndGearCodes) {
  dir_.Write("role/girl2.pal", testkit::GearPaletteRecord("X") + testkit::GearPaletteRecord("Y") + "partial");
  auto store = MakeStore();
  EXPECT_EQ(store->PaletteCount, 5);
  EXPECT_EQ(store->GearPalettes[1].name, "G1MA01");  // upper-cased
  EXPECT_EQ(store->GearPalettes[2].name, "X");       // girl2 follows girl
  EXPECT_EQ(store->GearPalettes[4].name, "M4MB03");  // then boy01
  EXPECT_EQ(store->GearPalettes[1].colors[5][3], 0x2000 + 5 * 256 + 3);

  store->FindGearPalette(7, "M4MB03");
  EXPECT_EQ(store->GearCache[7].paletteIndex, 4);
  store->FindGearPalette(7, "m4mb03");  // exact comparison
  EXPECT_EQ(store->GearCache[7].paletteIndex, 0);

  std::string art;
  int32_t variant = -9;
  for (int kind : {1, 2, 3, 4, 6, 9, 128, 130, 132, 135}) {
    store->GetGearCode(65535, kind, art, variant);
    EXPECT_EQ(art, "MA01") << kind;
    EXPECT_EQ(variant, 1) << kind;
  }
  for (int kind : {5, 20, 25, 131, 146, 151}) {
    store->GetGearCode(65535, kind, art, variant);
    EXPECT_EQ(art, "MA01") << kind;
    EXPECT_EQ(variant, 0) << kind;
  }
  store->GetGearCode(65535, 10, art, variant);
  EXPECT_EQ(art, "");
  store->SetItemGearCode(100, "", "mb0304");
  store->GetGearCode(100, 129, art, variant);  // female body, only a male code
  EXPECT_EQ(art, "MB03");
  EXPECT_EQ(variant, 4);
  store->GetGearCode(100, 5, art, variant);
  EXPECT_EQ(art, "MA01");
  EXPECT_EQ(variant, 0);
  store->GetGearCode(100, 6, art, variant);
  EXPECT_EQ(art, "MB03");
  store->SetItemGearCode(101, "", "XY0102");
  store->GetGearCode(101, 20, art, variant);
  EXPECT_EQ(art, "XY01");
  EXPECT_EQ(variant, 2);
  store->SetItemGearCode(102, "", "MA01X2");
  store->GetGearCode(102, 1, art, variant);
  EXPECT_EQ(variant, -1);
}

TEST_F(SpriteStoreTest, PaletteRecordsBeyondTheRoomAreRefused) {
  const std::string record = testkit::GearPaletteRecord("");
  std::string many;
  for (int i = 0; i < kGearPaletteRoom; ++i) {
    std::string name = "R" + std::to_string(i), r = record;
    r[0] = static_cast<char>(name.size());
    r.replace(1, name.size(), name);
    many += r;
  }
  data_.Write("role/girl2.pal", many);
  auto store = MakeStore();
  EXPECT_EQ(store->PaletteCount, kGearPaletteRoom);
  EXPECT_EQ(store->GearPalettes[2].name, "R0");
  EXPECT_EQ(store->GearPalettes[kGearPaletteRoom - 1].name, "R558");
}

TEST_F(SpriteStoreTest, MissingRequiredPaletteStopsCreation) {
  std::filesystem::remove(dir_.Path() / "role/boy02.pal");
  EXPECT_THROW(Tmainrole store, ESpriteFileError);
}

TEST_F(SpriteStoreTest, ItemGearCodesFromTheItemTable) {
  ItemCount = 2;
  ItemTable[1] = ItemRecord{};
  ItemTable[1].Code = 500;
  ItemTable[1].FemaleGear = "pb0203";
  ItemTable[1].MaleGear = "wc1202";
  ItemTable[2] = ItemRecord{};
  auto store = MakeStore();
  EXPECT_EQ(store->ItemGearCodes[500].Female(), "PB0203");
  EXPECT_EQ(store->ItemGearCodes[500].Male(), "WC1202");
  ItemCount = 0;
  ItemTable[1] = ItemRecord{};
}

TEST_F(SpriteStoreTest, BodyLoaderFindsArchivesAndKeepsSlots) {
  testkit::MrgBuilder boy3, horse, boy6;
  boy3.Add("role\\m30000.cp3", Numbered(2).Build());
  boy3.WriteTo(dir_.Path() / "role/boy03.mrg");
  horse.Add("role\\m30000.cp8", Numbered(1).Build());
  horse.WriteTo(dir_.Path() / "role/Horse.mrg");
  boy6.Add("role\\m60000.cp8", Numbered(3).Build());
  boy6.WriteTo(dir_.Path() / "role/boy06.mrg");
  auto store = MakeStore();

  int32_t slot = -2;
  store->LoadBodyFrames(3, 3, 2, 0, slot);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(store->BodyCache[0].set.frameCount, 2);
  EXPECT_EQ(store->BodyCache[0].set.Frame(1)[0], 34);
  EXPECT_EQ(store->BodyCache[0].palette[34], 34 * 257);
  EXPECT_EQ(store->BodyBytes, 9);
  int32_t again = -2;
  store->LoadBodyFrames(3, 3, 2, 0, again);
  EXPECT_EQ(again, 0);
  EXPECT_EQ(store->BodyNext, 0);

  store->LoadBodyFrames(3, 8, 0, 0, slot);  // mounted: the horse archive
  EXPECT_EQ(slot, 1);
  store->LoadBodyFrames(6, 8, 0, 0, slot);  // kind 6 keeps its own archive
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(store->BodyCache[2].set.frameCount, 3);
  store->LoadBodyFrames(3, 3, 2, 1, slot);  // no shadow entry
  EXPECT_EQ(slot, -1);
  store->LoadBodyFrames(10, 3, 2, 0, slot);  // no archive
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(store->BodyBytes, 9 + 1 + 6);
}

TEST_F(SpriteStoreTest, GearLoaderSwapsActionsAndPicksPalette) {
  testkit::MrgBuilder boy4;
  boy4.Add("role\\m4MB03.cp3", Numbered(1).Build());
  boy4.WriteTo(dir_.Path() / "role/boy04.mrg");
  auto store = MakeStore();
  store->SetItemGearCode(77, "", "MB0304");
  int32_t slot = -2, variant = -2;
  store->LoadGearFrames(4, 2, 5, 77, slot, variant);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(variant, 4);
  EXPECT_EQ(store->GearCache[0].action, 3);
  EXPECT_EQ(store->GearCache[0].artCode, "MB03");
  EXPECT_EQ(store->GearCache[0].paletteIndex, 2);  // "M4MB03", the record after girl.pal's two
  store->LoadGearFrames(4, 0, 5, 0, slot, variant);  // item 0 has no art
  EXPECT_EQ(slot, -1);
}

TEST_F(SpriteStoreTest, NpcArchivesAreSearchedInOrder) {
  testkit::MrgBuilder a33, a11, a02;
  a33.Add("role\\0012.cp", Numbered(1).Build());
  a33.Add("role\\1234w.cp", Numbered(1).Build());
  a33.WriteTo(dir_.Path() / "role/npc33.mrg");
  a11.Add("role\\0012.cp", Numbered(2).Build());
  a11.WriteTo(dir_.Path() / "role/npc11.mrg");
  auto store = MakeStore();
  int32_t slot = -2;
  store->LoadNpcFrames(12, 4, 3, slot);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(store->NpcCache[0].set.frameCount, 2);  // npc11 is searched first
  store->LoadNpcFrames(1234, 1, 0, slot);
  EXPECT_EQ(slot, 1);
  store->LoadNpcFrames(1234, 7, 0, slot);
  EXPECT_EQ(slot, -1);
  store->LoadNpcFrames(0, 1, 0, slot);
  EXPECT_EQ(slot, -1);
}

TEST_F(SpriteStoreTest, FullCacheReplacesRoundRobinAndMissesAdvanceTheCursor) {
  testkit::MrgBuilder npc;
  const std::string entry = Numbered(1).Build();
  for (int f = 1; f <= 305; ++f) npc.Add("role\\" + ZeroPad4(f) + "w.cp", entry);
  npc.WriteTo(dir_.Path() / "role/NPC.mrg");
  auto store = MakeStore();
  int32_t slot = -2;
  for (int f = 1; f <= 300; ++f) store->LoadNpcFrames(f, 1, 0, slot);
  EXPECT_EQ(slot, 299);
  EXPECT_EQ(store->NpcNext, 299);
  store->LoadNpcFrames(301, 1, 0, slot);  // a miss in a full cache replaces slot 0
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(store->NpcCache[0].figureId, 301);
  store->LoadNpcFrames(999, 1, 0, slot);  // a missing entry still advances the cursor
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(store->NpcNext, 1);
  EXPECT_EQ(store->NpcCache[1].figureId, 2);
  store->LoadNpcFrames(302, 1, 0, slot);
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(store->NpcBytes, 300);
}

TEST_F(SpriteStoreTest, TrimEvictsOldestAndKeepsAPrefix) {
  auto store = MakeStore();
  // Slots hold 10 bytes each: fill 8 of them, cursor at 5.
  auto fill = [&](int n, int cursor) {
    for (int i = 0; i < Tmainrole::kNpcSlots; ++i) store->NpcCache[i] = NpcSlot{};
    store->NpcBytes = 0;
    for (int i = 0; i < n; ++i) {
      store->NpcCache[i].figureId = 100 + i;
      store->NpcCache[i].set.bytes = 10;
      store->NpcBytes += 10;
    }
    store->NpcNext = cursor;
  };
  auto ids = [&](int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(store->NpcCache[i].figureId);
    return v;
  };
  fill(8, 5);
  store->NpcBudget = 70;  // freeing slot 6 suffices
  store->TrimNpcCache();
  EXPECT_EQ(ids(8), (std::vector<int>{100, 101, 102, 103, 104, 105, 107, 0}));
  EXPECT_EQ(store->NpcNext, 5);
  EXPECT_EQ(store->NpcBytes, 70);

  fill(8, 5);
  store->NpcBudget = 40;  // slots 6, 7 and then 0, 1 go
  store->TrimNpcCache();
  EXPECT_EQ(ids(6), (std::vector<int>{102, 103, 104, 105, 0, 0}));
  EXPECT_EQ(store->NpcNext, 3);
  EXPECT_EQ(store->NpcBytes, 40);

  fill(8, 5);
  store->NpcBudget = 5;  // the new slot alone is over the budget
  store->TrimNpcCache();
  EXPECT_EQ(ids(3), (std::vector<int>{105, 0, 0}));
  EXPECT_EQ(store->NpcNext, 0);
  EXPECT_EQ(store->NpcBytes, 10);
}

}  // namespace
