#include "foundation/qe_itemdb.h"

#include <algorithm>
#include <cstring>

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/files.h"

std::array<ItemRecord, kItemSlots> ItemTable;
uint16_t ItemCount = 0;
std::array<uint16_t, 65536> ItemCodeIndex{};
const std::array<const char*, 2> ItemTableFiles{"Dat\\Item3.dat", "Dat\\Item4.dat"};

std::array<SuitStoneRecord, kSuitStoneSlots + 1> SuitStoneTable;
uint16_t SuitStoneCount = 0;
std::array<InlayRecord, kInlaySlots + 1> InlayTable;
uint16_t InlayCount = 0;

namespace {

template <size_t N>
void ReadArray(plat::ByteReader& in, std::array<uint8_t, N>& a) {
  in.Bytes(a.data(), N);
}
template <size_t N>
void WriteArray(plat::ByteWriter& out, const std::array<uint8_t, N>& a) {
  out.Bytes(std::span<const uint8_t>(a.data(), N));
}

ItemRecord BuiltInRecord(const char* name, uint16_t code, uint8_t kind, uint8_t slot, uint8_t byte172,
                         uint8_t durability, uint8_t restriction, int32_t price, uint8_t weight, uint16_t big,
                         const char* description, const char* smallPicture) {
  ItemRecord r;
  r.Name = name;
  r.Code = code;
  r.Kind = kind;
  r.EquipSlot = slot;
  r.Durability172 = byte172;
  r.FullDurability = durability;
  r.Restriction = restriction;
  r.Price = price;
  r.Weight = weight;
  r.BigPicture = big;
  r.Description = description;
  r.SmallPicture = smallPicture;
  return r;
}

// A length byte and a fixed area of capacity bytes, read into an existing text (its storage is reused).
void ReadShortText(plat::ByteReader& in, std::string& text, size_t capacity) {
  size_t n = in.U8();
  if (n > capacity) n = capacity;
  const auto rest = in.Rest();
  if (n > rest.size()) n = rest.size();
  text.assign(reinterpret_cast<const char*>(rest.data()), n);
  in.Skip(capacity);
}

// The code whose record always reads restriction class 4, whatever the file holds.
constexpr uint16_t kAlwaysRestrictedCode = 58276;

}  // namespace

ItemRecord ItemRecord::FromBytes(plat::ByteReader& in) {
  ItemRecord r;
  r.ReadFrom(in);
  return r;
}

void ItemRecord::ReadFrom(plat::ByteReader& in) {
  ItemRecord& r = *this;
  ReadShortText(in, r.Name, 64);
  ReadArray(in, r.Unread65);
  r.Code = in.U16();
  r.SubKind = in.U8();
  r.Kind = in.U8();
  r.Attr1 = in.I32();
  r.Value1 = in.I32();
  r.Attr2 = in.I32();
  r.Value2 = in.I32();
  r.Attr3 = in.I32();
  r.Value3 = in.I32();
  r.NeedArt = in.U16();
  r.NeedArtLevel = in.U16();
  r.EquipSlot = in.U8();
  r.FightValue = in.U8();
  r.Unread164 = in.U8();
  r.School = in.U8();
  r.NeedCode = in.I32();
  r.NeedValue = in.U16();
  r.Durability172 = in.U8();
  r.FullDurability = in.U8();
  r.KindParam = in.U16();
  r.Restriction = in.U8();
  ReadArray(in, r.Unread177);
  r.Price = in.I32();
  r.Weight = in.U8();
  r.BigPicture = in.U16();
  ReadShortText(in, r.FemaleGear, 6);
  ReadShortText(in, r.Description, 255);
  r.Unread449 = in.U8();
  ReadShortText(in, r.SmallPicture, 5);
  r.GradeOrLimit = in.I32();
  ReadShortText(in, r.MaleGear, 6);
  r.UseAction = in.U8();
  r.EffectId = in.I32();
  for (auto& c : r.ContentCodes) c = in.U16();
  ReadArray(in, r.ContentCounts);
  ReadArray(in, r.Unread517);
}

void ItemRecord::ToBytes(plat::ByteWriter& out) const {
  out.ShortString(Name, 64);
  WriteArray(out, Unread65);
  out.U16(Code).U8(SubKind).U8(Kind);
  out.I32(Attr1).I32(Value1).I32(Attr2).I32(Value2).I32(Attr3).I32(Value3);
  out.U16(NeedArt).U16(NeedArtLevel).U8(EquipSlot).U8(FightValue).U8(Unread164).U8(School);
  out.I32(NeedCode).U16(NeedValue).U8(Durability172).U8(FullDurability).U16(KindParam).U8(Restriction);
  WriteArray(out, Unread177);
  out.I32(Price).U8(Weight).U16(BigPicture);
  out.ShortString(FemaleGear, 6);
  out.ShortString(Description, 255);
  out.U8(Unread449);
  out.ShortString(SmallPicture, 5);
  out.I32(GradeOrLimit);
  out.ShortString(MaleGear, 6);
  out.U8(UseAction).I32(EffectId);
  for (uint16_t c : ContentCodes) out.U16(c);
  WriteArray(out, ContentCounts);
  WriteArray(out, Unread517);
}

bool ReadTableFile(const std::filesystem::path& path, std::string& out) {
  // Record files are a few megabytes; a folder, a device or anything far larger is not a record file.
  constexpr uintmax_t kMaxTableFile = 256 * 1024 * 1024;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxTableFile) return false;
  return plat::ReadWholeFile(path, out);
}

bool ReadTableFileOrWarn(const std::filesystem::path& path, std::string_view shownName, std::string& out) {
  if (ReadTableFile(path, out)) return true;
  WriteWarningLog("cannot read " + std::string(shownName));
  return false;
}

std::optional<std::filesystem::path> ResolveDataFile(std::string_view name) {
  if (!qe_ShareRoot.empty() && name.substr(0, qe_ShareRoot.size()) == qe_ShareRoot)
    name.remove_prefix(qe_ShareRoot.size());
  return plat::ResolveExisting(DataRootPath(), name);
}

std::filesystem::path DataRootPath() {
  return qe_ShareRoot.empty() ? std::filesystem::path(".") : std::filesystem::path(qe_ShareRoot);
}

void ScrambleItemRecordBytes(std::span<uint8_t, ItemRecord::kSize> bytes) {
  using namespace ItemFileFormat;
  ApplyByteOrder(bytes.data() + kNameTextOffset, kNameOrder, true);
  ApplyByteOrder(bytes.data() + kDescriptionTextOffset, kDescriptionOrder, true);
  for (const auto& f : kMaskedFields) XorMaskedField(bytes, f);
}

void UnscrambleItemRecordBytes(std::span<uint8_t, ItemRecord::kSize> bytes) {
  using namespace ItemFileFormat;
  for (const auto& f : kMaskedFields) XorMaskedField(bytes, f);
  ApplyByteOrder(bytes.data() + kNameTextOffset, kNameOrder, false);
  ApplyByteOrder(bytes.data() + kDescriptionTextOffset, kDescriptionOrder, false);
}

SuitStoneRecord SuitStoneRecord::FromBytes(plat::ByteReader& in) {
  SuitStoneRecord r;
  r.Code = in.U16();
  r.Position = in.U8();
  r.AttrKind = in.U8();
  r.MaxLevel = in.U8();
  for (auto& v : r.Values) v = in.I32();
  return r;
}

void SuitStoneRecord::ToBytes(plat::ByteWriter& out) const {
  out.U16(Code).U8(Position).U8(AttrKind).U8(MaxLevel);
  for (int32_t v : Values) out.I32(v);
}

InlayRecord InlayRecord::FromBytes(plat::ByteReader& in) {
  InlayRecord r;
  r.Key = in.U16();
  ReadArray(in, r.Data);
  return r;
}

void InlayRecord::ToBytes(plat::ByteWriter& out) const {
  out.U16(Key);
  WriteArray(out, Data);
}

void LoadItemTable() { LoadItemTableFrom(DataRootPath()); }

namespace {
// Slots 0..this-1 may hold records of an earlier load; the slots above it are still empty.
size_t g_itemSlotsInUse = kItemSlots;
}  // namespace

void LoadItemTableFrom(const std::filesystem::path& root) {
  std::string files[2];
  for (size_t f = 0; f < 2; ++f) {
    auto path = plat::ResolveExisting(root, ItemTableFiles[f]);
    if (!path) continue;  // a missing item file is skipped silently
    ReadTableFileOrWarn(*path, ItemTableFiles[f], files[f]);
  }
  std::string suitStone;
  if (auto path = plat::ResolveExisting(root, "Dat\\SuitStone.dat")) {
    ReadTableFileOrWarn(*path, "Dat\\SuitStone.dat", suitStone);
  }
  LoadItemTableFromData(files[0], files[1], suitStone);
}

void LoadItemTableFromData(std::string_view item3, std::string_view item4, std::string_view suitStone) {
  ItemCount = 0;

  // The file records take slots 0..29997 at most, so the three built-in records still fit below 30,001.
  constexpr size_t kFileSlots = kItemSlots - kItemBuiltIns;
  size_t filled = 0;
  std::array<uint8_t, ItemRecord::kSize> raw{};
  const std::string_view files[2] = {item3, item4};
  for (size_t f = 0; f < 2; ++f) {
    const std::string_view data = files[f];
    const char* name = ItemTableFiles[f];
    size_t records = data.size() / ItemRecord::kSize;
    if (data.size() % ItemRecord::kSize != 0)
      WriteWarningLog(std::string(name) + ": ends inside a record; the partial record is ignored");
    if (filled + records > kFileSlots) {
      WriteWarningLog(std::string(name) + ": more item records than the table holds; the rest are ignored");
      records = kFileSlots - filled;
    }
    plat::ByteReader in(data);
    for (size_t i = 0; i < records; ++i) {
      in.Bytes(raw.data(), raw.size());
      size_t slot = filled + i;
      if (slot != 0) UnscrambleItemRecordBytes(raw);  // slot 0 is left as read
      plat::ByteReader rec(std::span<const uint8_t>(raw.data(), raw.size()));
      ItemTable[slot].ReadFrom(rec);  // every field is overwritten; the texts keep their storage
    }
    filled += records;
  }
  // Slots that held records of an earlier load become empty again (slot 0 too when nothing was read).
  for (size_t n = filled; n < g_itemSlotsInUse; ++n) ItemTable[n] = ItemRecord{};
  // From here on ItemCount is the number of the last record read; with no record at all slot 0 stays the
  // zero no-item record.
  ItemCount = static_cast<uint16_t>(filled > 0 ? filled - 1 : 0);

  for (size_t n = 1; n <= ItemCount; ++n)
    if (ItemTable[n].Code == kAlwaysRestrictedCode) ItemTable[n].Restriction = 4;

  const ItemRecord builtIns[kItemBuiltIns] = {
      BuiltInRecord("江湖追杀令", 48036, 38, 0, 0, 30, 10, 1, 1, 40006,
                    "使用後可以直接飞到所欲追杀对象之身边(限定场景)", "gd071"),
      BuiltInRecord("幸运宝戒", 23052, 13, 8, 200, 200, 1, 1, 1, 23018, "装备後进行打宝，得到的宝物会得到2倍",
                    "g1743"),
      BuiltInRecord("Qarvel代币", 63057, 46, 0, 200, 200, 4, 0, 1, 36003, "Qarvel代币", ""),
  };
  for (const auto& r : builtIns) ItemTable[++ItemCount] = r;
  g_itemSlotsInUse = static_cast<size_t>(ItemCount) + 1;

  LoadSuitStoneTableFromData(suitStone);
}

void BuildItemCodeIndex() {
  ItemCodeIndex.fill(0);
  for (size_t n = 1; n <= ItemCount; ++n) {
    uint16_t c = ItemTable[n].Code;
    if (ItemCodeIndex[c] == 0 || !ItemTable[n].Name.empty()) ItemCodeIndex[c] = static_cast<uint16_t>(n);
  }
}

uint16_t ItemIndexOfCode(uint16_t code) { return ItemCodeIndex[code]; }

ItemRecord& ItemRecordOfCode(uint16_t code, uint16_t& index) {
  index = ItemCodeIndex[code];
  return ItemTable.at(index);
}

ItemRecord& ItemRecordOfCode(uint16_t code) {
  uint16_t index;
  return ItemRecordOfCode(code, index);
}

uint16_t ItemIndexOfName(std::string_view name) {
  for (size_t n = ItemCount; n >= 1; --n)
    if (ItemTable[n].Name == name) return static_cast<uint16_t>(n);
  return 0;
}

void LoadSuitStoneTable() { LoadSuitStoneTableFrom(DataRootPath()); }

void LoadSuitStoneTableFrom(const std::filesystem::path& root) {
  std::string data;
  if (auto path = plat::ResolveExisting(root, "Dat\\SuitStone.dat")) {
    ReadTableFileOrWarn(*path, "Dat\\SuitStone.dat", data);
  }
  LoadSuitStoneTableFromData(data);
}

void LoadSuitStoneTableFromData(std::string_view data) {
  SuitStoneCount = 0;
  for (auto& r : SuitStoneTable) r = SuitStoneRecord{};
  InlayCount = 0;
  for (auto& r : InlayTable) r = InlayRecord{};

  plat::ByteReader in(data);
  // Up to 100 records; a zero stone code ends the table, and so does the end of the file.
  while (SuitStoneCount < kSuitStoneSlots && in.Remaining() >= SuitStoneRecord::kSize) {
    SuitStoneRecord r = SuitStoneRecord::FromBytes(in);
    if (r.Code == 0) return;
    SuitStoneTable[++SuitStoneCount] = r;
  }
  if (SuitStoneCount < kSuitStoneSlots && !in.AtEnd())
    WriteWarningLog("Dat\\SuitStone.dat: ends inside a record; the partial record is ignored");
}

int32_t FindSuitStoneEntry(uint16_t code) {
  for (int32_t i = 1; i <= SuitStoneCount; ++i)
    if (SuitStoneTable[i].Code == code) return i;
  return -1;
}

int32_t FindInlayEntry(uint16_t code) {
  for (int32_t i = 1; i <= InlayCount; ++i)
    if (InlayTable[i].Key == code) return i;
  return -1;
}

bool StoreInlayRecord(const InlayRecord& record) {
  int32_t at = FindInlayEntry(record.Key);
  if (at > 0) {
    InlayTable[at] = record;
    return true;
  }
  if (InlayCount >= kInlaySlots) {
    WriteWarningLog("inlay table full; entry " + std::to_string(record.Key) + " refused");
    return false;
  }
  InlayTable[++InlayCount] = record;
  return true;
}

int32_t SpecialItemKind(uint16_t code) {
  static constexpr uint16_t group1[] = {11178, 12179, 13103, 14093, 15117, 18118,
                                        23053, 24045, 24086, 26098, 26099};
  static constexpr uint16_t group2[] = {11186, 12187, 13111, 14101, 15125, 18126};
  static constexpr uint16_t group3Starts[] = {11180, 12181, 13105, 14095, 15119, 18120};  // five codes each
  static constexpr uint16_t group4[] = {61811, 61812, 61831, 61832, 61851, 61852, 61853, 61854, 61855};
  static constexpr uint16_t group6[] = {22097, 25086, 26103, 27176};
  auto in = [code](const auto& list) { return std::find(std::begin(list), std::end(list), code) != std::end(list); };
  if (in(group1)) return 1;
  if (in(group2)) return 2;
  for (uint16_t s : group3Starts)
    if (code >= s && code <= s + 4) return 3;
  if (in(group4)) return 4;
  if (code >= 44119 && code <= 44121) return 5;
  if (in(group6)) return 6;
  return -1;
}

bool IsReservedSpecialItem(uint16_t code, int32_t& value) {
  value = 0;
  return false;
}

bool IsReservedSpecialItemCode(uint16_t code) { return false; }

int32_t ItemGradeAndLimit(uint16_t code, int32_t& limit) {
  struct Range {
    uint16_t first, last;
  };
  struct Grade {
    int32_t grade, limit;
    Range ranges[6];
  };
  static constexpr Grade grades[] = {
      {1, 1, {{34481, 34488}, {34501, 34508}, {34521, 34528}, {34908, 34913}}},
      {2, 1, {{34541, 34548}, {34561, 34568}, {34581, 34588}, {34914, 34919}}},
      {3, 1, {{34601, 34608}, {34621, 34628}, {34641, 34648}, {34920, 34925}}},
      {4, 2, {{34661, 34668}, {34681, 34688}, {34701, 34708}, {34926, 34931}}},
      {5, 2, {{34721, 34728}, {34741, 34748}, {34761, 34768}, {34932, 34937}}},
      {6, 2, {{34781, 34788}, {34801, 34808}, {34821, 34828}, {34938, 34943}}},
      {7, 3, {{34841, 34848}, {34861, 34868}, {34881, 34888}, {34944, 34949}}},
      {8, 3, {{34361, 34363}, {34381, 34383}, {34401, 34403}, {34421, 34423}, {34441, 34443}, {34461, 34463}}},
  };
  for (const auto& g : grades)
    for (const auto& r : g.ranges)
      if (r.first != 0 && code >= r.first && code <= r.last) {
        limit = g.limit;
        return g.grade;
      }
  limit = 0;
  return 0;
}

bool IsUnbindableManual(uint16_t code) {
  static constexpr uint16_t kSingles[] = {57003, 57027, 57031, 57032, 57034, 57035, 57087, 57088, 57089, 57092,
                                          57093, 57113, 57122, 57130, 57137, 57159, 57160, 57163};
  if ((code >= 57037 && code <= 57039) || (code >= 57055 && code <= 57060)) return true;
  for (uint16_t c : kSingles)
    if (c == code) return true;
  return false;
}

uint8_t SpecialItemNumber(uint16_t code) {
  switch (code) {
    case 25086: return 1;
    case 26103: return 2;
    case 22097: return 3;
    case 27176: return 4;
    default: return 0;
  }
}
