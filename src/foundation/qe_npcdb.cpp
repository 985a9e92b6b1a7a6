#include "foundation/qe_npcdb.h"

#include <cstring>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_textnum.h"
#include "platform/files.h"

std::array<NpcRecord, kNpcSlots> NpcTable;
uint16_t NpcCount = 0;
std::array<NpcRecord, kNpcSlots> NpcTable4;
uint16_t NpcCount4 = 0;
std::array<uint16_t, 65536> NpcIdIndex{};

namespace {

void ShowNpcMessage(const std::string& text) { ShowEditionMessage(text); }

void ShowMessage(const std::string& text) {
  if (qe_NpcMessageHook) qe_NpcMessageHook(text);
}

}  // namespace

void (*qe_NpcMessageHook)(const std::string& text) = ShowNpcMessage;

NpcRecord NpcRecord::FromBytes(plat::ByteReader& in) {
  NpcRecord r;
  r.Id = in.U16();
  r.Name = in.ShortString(20);
  r.Portrait = in.U16();
  r.Figure = in.U16();
  r.Word27 = in.U16();
  r.Long29 = in.I32();
  r.Word33 = in.U16();
  r.Word35 = in.U16();
  r.Long37 = in.I32();
  r.Word41 = in.U16();
  r.Long43 = in.I32();
  in.Bytes(r.Bytes47.data(), r.Bytes47.size());
  r.Word55 = in.U16();
  for (auto& v : r.Longs57) v = in.I32();
  r.Word77 = in.U16();
  in.Bytes(r.Bytes79.data(), r.Bytes79.size());
  r.Word83 = in.U16();
  r.Long85 = in.I32();
  r.Word89 = in.U16();
  r.Word91 = in.U16();
  for (auto& v : r.Words93) v = in.U16();
  for (auto& a : r.Arts) {
    a.Art = in.U16();
    a.Level = in.U16();
  }
  for (auto& e : r.Entries) {
    e.Value = in.I32();
    e.Flag = in.U8();
  }
  return r;
}

void NpcRecord::ToBytes(plat::ByteWriter& out) const {
  out.U16(Id).ShortString(Name, 20).U16(Portrait).U16(Figure).U16(Word27).I32(Long29).U16(Word33);
  out.U16(Word35).I32(Long37).U16(Word41).I32(Long43);
  out.Bytes(std::span<const uint8_t>(Bytes47.data(), Bytes47.size()));
  out.U16(Word55);
  for (int32_t v : Longs57) out.I32(v);
  out.U16(Word77);
  out.Bytes(std::span<const uint8_t>(Bytes79.data(), Bytes79.size()));
  out.U16(Word83).I32(Long85).U16(Word89).U16(Word91);
  for (uint16_t v : Words93) out.U16(v);
  for (const auto& a : Arts) out.U16(a.Art).U16(a.Level);
  for (const auto& e : Entries) out.I32(e.Value).U8(e.Flag);
}

void ScrambleNpcRecordBytes(std::span<uint8_t, NpcRecord::kSize> bytes) {
  using namespace NpcFileFormat;
  ApplyByteOrder(bytes.data() + kNameTextOffset, kNameOrder, true);
  for (const auto& f : kMaskedFields) XorMaskedField(bytes, f);
}

void UnscrambleNpcRecordBytes(std::span<uint8_t, NpcRecord::kSize> bytes) {
  using namespace NpcFileFormat;
  for (const auto& f : kMaskedFields) XorMaskedField(bytes, f);
  ApplyByteOrder(bytes.data() + kNameTextOffset, kNameOrder, false);
}

void LoadNpcTable(uint8_t mode) { LoadNpcTableFrom(DataRootPath(), mode); }

void LoadNpcTableFrom(const std::filesystem::path& root, uint8_t mode) {
  const std::string digit = mode == 2 ? "4" : "3";
  // Only the data root is searched: a file of the same name in the current folder is never read.
  auto path = plat::ResolveExisting(root, "Dat\\Npc" + digit + ".Dat");
  std::string data;
  if (!path) {
    LoadNpcRecords(mode, std::nullopt);
  } else {
    if (!ReadTableFile(*path, data)) data.clear();  // reported as a read error below
    LoadNpcRecords(mode, data);
  }
  if (mode == 0) {
    LoadNpcTableFrom(root, 2);
    MergeNpcTables();
  }
}

void LoadNpcRecords(uint8_t mode, std::optional<std::string_view> data) {
  const std::string digit = mode == 2 ? "4" : "3";
  auto& table = mode == 2 ? NpcTable4 : NpcTable;
  uint16_t& count = mode == 2 ? NpcCount4 : NpcCount;

  if (!data) {
    ShowMessage("Npc" + digit + ".Dat档不存在");
  } else {
    size_t records = data->size() / NpcRecord::kSize;
    if (records == 0) {
      // An unreadable file, or one without a whole record, leaves the table as it was.
      ShowMessage("Npc" + digit + ".Dat读档错误");
    } else {
      if (data->size() % NpcRecord::kSize != 0)
        WriteWarningLog("Npc" + digit + ".Dat: ends inside a record; the partial record is ignored");
      if (records > kNpcSlots) {
        WriteWarningLog("Npc" + digit + ".Dat: more records than the table holds; the rest are ignored");
        records = kNpcSlots;
      }
      plat::ByteReader in(*data);
      std::array<uint8_t, NpcRecord::kSize> raw{};
      for (size_t i = 0; i < records; ++i) {
        in.Bytes(raw.data(), raw.size());
        if (i != 0) UnscrambleNpcRecordBytes(raw);
        plat::ByteReader rec(std::span<const uint8_t>(raw.data(), raw.size()));
        table[i] = NpcRecord::FromBytes(rec);
      }
      count = static_cast<uint16_t>(records - 1);
    }
  }
  if (mode == 2) {
    for (size_t n = 1; n <= NpcCount4; ++n)
      if (!NpcTable4[n].Name.empty()) NpcTable4[n].Name.erase(0, 1);
  }
}

void MergeNpcTables() {
  for (size_t k = 1; k <= NpcCount4; ++k) {
    const NpcRecord& r = NpcTable4[k];
    bool placed = false;
    for (size_t a = 1; a < kNpcSlots && !placed; ++a) {
      if (a > NpcCount) {
        // Past the last record the slot is free, whatever it still holds: append.
        NpcTable[a] = r;
        NpcCount = static_cast<uint16_t>(a);
        placed = true;
      } else if (NpcTable[a].Id == r.Id) {
        NpcTable[a] = r;
        placed = true;
      } else if (NpcTable[a].Id > r.Id) {
        if (NpcCount + 1u >= kNpcSlots) break;
        ++NpcCount;
        for (size_t m = NpcCount; m > a; --m) NpcTable[m] = std::move(NpcTable[m - 1]);
        NpcTable[a] = r;
        placed = true;
      }
    }
    if (!placed) WriteWarningLog("Npc4.Dat: the NPC table is full; NPC " + std::to_string(r.Id) + " not added");
  }
}

void BuildNpcIdIndex() {
  NpcIdIndex.fill(0);
  for (size_t n = 1; n <= NpcCount; ++n) NpcIdIndex[NpcTable[n].Id] = static_cast<uint16_t>(n);
}

uint16_t FindNpcRecord(uint16_t id) {
  int32_t low = 0;
  int32_t high = NpcCount;
  for (int32_t rounds = 0; rounds <= NpcCount && high - low >= 14; ++rounds) {
    int32_t mid = low + (high - low) / 2;
    uint16_t at = NpcTable[mid].Id;
    if (at < id) {
      low = mid + 1;
    } else if (at > id) {
      high = mid - 1;
    } else {
      return static_cast<uint16_t>(mid);
    }
  }
  for (int32_t i = low; i <= high; ++i)
    if (NpcTable[i].Id == id) return static_cast<uint16_t>(i);
  return 0;
}

Tqe_NPCRole::Tqe_NPCRole() {
  for (auto& e : Entries) e.Picture = std::make_unique<Tqe_Mem8bit>();
}

Tqe_NPCRole::~Tqe_NPCRole() = default;

Tqe_NPCRole qe_NpcRole;
