#include "foundation/qe_figcache.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/qe_figrules.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "foundation/qe_lzss.h"
#include "foundation/qe_sprite.h"

// ---------------------------------------------------------------------------------------------------------
// Figure frame files.

bool ParseFigureFrameHead(plat::ByteReader& in, FigureFrameHead& head) {
  head.recordCount = 0;
  int32_t f = in.I32();
  if (in.Failed() || f < kFigureMinRecords || f > kFigureMaxRecords) return false;
  for (uint16_t& c : head.palette) c = in.U16();
  for (int32_t i = 0; i < f; ++i) {
    FrameRecord& r = head.records[i];
    r.offsetX = in.I16();
    r.offsetY = in.I16();
    r.width = in.U16();
    r.height = in.U16();
    r.end = in.I32();
  }
  if (in.Failed()) return false;
  head.recordCount = f;
  return true;
}

bool FigureDirectionOf(const FigureFrameHead& head, int32_t direction, int32_t maxFrames, int64_t packedSize,
                       FigureDirectionRange& range) {
  range = {};
  if (direction < 0 || direction > 7) return false;
  const int32_t n = head.recordCount / 8;
  if (n < 1 || n > maxFrames) return false;
  const int32_t first = direction * n;
  const int32_t start = first == 0 ? 0 : head.records[first - 1].end;
  if (start < 0 || start > packedSize) return false;
  int32_t prev = start;
  int64_t total = 0;
  for (int32_t k = 0; k < n; ++k) {
    const FrameRecord& r = head.records[first + k];
    if (r.end < prev || r.end > packedSize) return false;
    const int64_t pixels = int64_t{r.width} * r.height;
    if (pixels > kFigureMaxFramePixels) return false;
    total += pixels;
    prev = r.end;
  }
  range.first = first;
  range.count = n;
  range.start = start;
  range.size = prev - start;
  range.total = static_cast<int32_t>(total);
  return true;
}

namespace {

// One count for sets of every size, so that no two sets ever share a number.
uint64_t NextSetSerial() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

template <int MaxFrames>
bool DecodeFigureDirection(const FigureFrameHead& head, const FigureDirectionRange& range,
                           std::span<const uint8_t> packed, FrameSet<MaxFrames>& set) {
  set = FrameSet<MaxFrames>{};
  if (range.count < 1 || range.count > MaxFrames || packed.size() < static_cast<size_t>(range.size)) return false;
  auto pixels = std::make_unique<uint8_t[]>(static_cast<size_t>(range.total) + 1);
  int32_t in = 0;
  uint32_t out = 0;
  int32_t prevEnd = range.start;
  for (int32_t k = 0; k < range.count; ++k) {
    const FrameRecord& r = head.records[range.first + k];
    const int32_t len = r.end - prevEnd;
    const int32_t want = int32_t{r.width} * r.height;
    int32_t got = LzssDecode(len, packed.data() + in, pixels.get() + out, want);
    if (got != want) return false;
    set.records[k] = r;
    set.starts[k] = out;
    out += static_cast<uint32_t>(want);
    in += len;
    prevEnd = r.end;
  }
  set.pixels = std::move(pixels);
  set.frameCount = range.count;
  set.bytes = range.total;
  set.serial = NextSetSerial();
  return true;
}

template <int MaxFrames>
bool DecodeFigureEntry(std::span<const uint8_t> entry, int32_t direction, FigureFrameHead& head,
                       FrameSet<MaxFrames>& set) {
  set = FrameSet<MaxFrames>{};
  plat::ByteReader in(entry);
  if (!ParseFigureFrameHead(in, head)) return false;
  std::span<const uint8_t> packedArea = in.Rest();
  FigureDirectionRange range;
  if (!FigureDirectionOf(head, direction, MaxFrames, static_cast<int64_t>(packedArea.size()), range)) return false;
  return DecodeFigureDirection(head, range, packedArea.subspan(static_cast<size_t>(range.start)), set);
}

template bool DecodeFigureDirection<kBodyFramesPerDirection>(const FigureFrameHead&, const FigureDirectionRange&,
                                                             std::span<const uint8_t>,
                                                             FrameSet<kBodyFramesPerDirection>&);
template bool DecodeFigureDirection<kNpcFramesPerDirection>(const FigureFrameHead&, const FigureDirectionRange&,
                                                            std::span<const uint8_t>,
                                                            FrameSet<kNpcFramesPerDirection>&);
template bool DecodeFigureEntry<kBodyFramesPerDirection>(std::span<const uint8_t>, int32_t, FigureFrameHead&,
                                                         FrameSet<kBodyFramesPerDirection>&);
template bool DecodeFigureEntry<kNpcFramesPerDirection>(std::span<const uint8_t>, int32_t, FigureFrameHead&,
                                                        FrameSet<kNpcFramesPerDirection>&);

// ---------------------------------------------------------------------------------------------------------
// Entry names.

namespace {

// One family of body kinds: its archives, entry names and gear palette tag. The digit of a kind is its
// place in the family (digitBase + kind - lo).
struct BodyFamily {
  int32_t lo, hi;
  bool boys;            // BoyArchives, else GirlArchives
  int32_t archiveBase;  // archive index of kind lo
  bool horseWhenMounted;
  const char* body;     // printf pattern with the digit
  const char* shadow;   // printf pattern with the digit (or a fixed name)
  const char* gear;     // gear prefix pattern
  const char* tag;      // gear palette tag pattern
  int32_t digitBase;
};

constexpr BodyFamily kBodyFamilies[] = {
    {1, 5, true, 0, true, "role\\m%d0000.cp", "role\\b%d0s.cp", "role\\m%d", "M%d", 1},
    {6, 9, true, 5, false, "role\\m%d0000.cp", "role\\b%d0s.cp", "role\\m%d", "M%d", 6},
    {20, 25, true, 9, false, "role\\b%d0000.cp", "role\\b100s.cp", "role\\B%d", "B%d", 1},
    {128, 131, false, 0, true, "role\\g%d0000.cp", "role\\g%d0s.cp", "role\\g%d", "G%d", 1},
    {132, 135, false, 4, false, "role\\g%d0000.cp", "role\\g%d0s.cp", "role\\g%d", "G%d", 5},
    {146, 150, false, 8, false, "role\\f%d0000.cp", "role\\b100s.cp", "role\\F%d", "F%d", 1},
    {151, 151, false, 13, false, "role\\f%d0000.cp", "role\\b100s.cp", "role\\F%d", "F%d", 7},
};

const BodyFamily* FamilyOf(int32_t kind) {
  for (const BodyFamily& f : kBodyFamilies)
    if (kind >= f.lo && kind <= f.hi) return &f;
  return nullptr;
}

std::string Format(const char* pattern, int32_t digit) {
  char buf[40];
  std::snprintf(buf, sizeof buf, pattern, digit);
  return buf;
}

int32_t DigitOf(const BodyFamily& f, int32_t kind) { return f.digitBase + kind - f.lo; }

}  // namespace

const std::array<const char*, 7> NpcActionSuffix = {"", "w", "s", "a", "", "w-s", "s-s"};

// NpcArchives field order: 0 NPC, 1..5 NPC02..06, 6 npc07, 7 NPC08, 8..12 npc09..13, 13 pic\npc14,
// 14..21 npc15..22, 22 npc101, 23 npc102, 24..34 npc23..33.
const std::array<uint8_t, 35> NpcArchiveSearchOrder = {10, 7,  5,  8,  6,  4,  3,  2,  1,  0,  11, 9,
                                                       12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                                       24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};

std::string ZeroPad4(int32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", n);
  return buf;
}

std::string BodyEntryName(int32_t bodyKind, int32_t variant, int32_t action) {
  const BodyFamily* f = FamilyOf(bodyKind);
  if (!f) return {};
  return Format(variant == 1 ? f->shadow : f->body, DigitOf(*f, bodyKind)) + std::to_string(action);
}

std::string GearEntryName(int32_t bodyKind, std::string_view artCode, int32_t action) {
  const BodyFamily* f = FamilyOf(bodyKind);
  if (!f) return {};
  return Format(f->gear, DigitOf(*f, bodyKind)) + std::string(artCode) + ".cp" + std::to_string(action);
}

std::string NpcEntryName(int32_t figureId, int32_t action) {
  const char* suffix = (action >= 1 && action <= 6) ? NpcActionSuffix[action] : "";
  return "role\\" + ZeroPad4(figureId) + suffix + ".cp";
}

std::string GearPaletteTag(int32_t bodyKind) {
  const BodyFamily* f = FamilyOf(bodyKind);
  return f ? Format(f->tag, DigitOf(*f, bodyKind)) : std::string();
}

Tqe_MrgFile* Tmainrole::BodyArchive(int32_t bodyKind, int32_t action) const {
  const BodyFamily* f = FamilyOf(bodyKind);
  if (!f) return nullptr;
  if (f->horseWhenMounted && (action == 8 || action == 9)) return HorseArchive.get();
  int32_t i = f->archiveBase + bodyKind - f->lo;
  return f->boys ? BoyArchives[i].get() : GirlArchives[i].get();
}

// ---------------------------------------------------------------------------------------------------------
// The caches.

namespace {

// The part every cache shares: slots, cursor, byte counter, budget.
template <typename Slot>
struct CacheRef {
  std::vector<Slot>& slots;
  int32_t used;
  int32_t& cursor;
  int32_t& bytes;
  int32_t budget;

  void Free(int32_t i) {
    Slot& s = slots[i];
    if (s.Empty()) return;
    bytes -= s.set.bytes;
    s = Slot{};
  }

  // Evicts the oldest slots until the counter is within the budget (round-robin age order: the slots after
  // the cursor are the oldest); the survivors keep their order and the used slots stay a prefix.
  void Trim() {
    const int32_t c = cursor;
    const int32_t n = used;
    for (int32_t i = c + 1; i < n; ++i) {
      Free(i);
      if (bytes <= budget) {
        std::move(slots.begin() + i + 1, slots.begin() + n, slots.begin() + c + 1);
        for (int32_t k = n - (i - c); k < n; ++k) slots[k] = Slot{};
        return;
      }
    }
    for (int32_t k = 0; k < c; ++k) {
      Free(k);
      if (bytes <= budget) {
        std::move(slots.begin() + k + 1, slots.begin() + c + 1, slots.begin());
        for (int32_t j = c - k; j <= c; ++j) slots[j] = Slot{};
        cursor = c - k - 1;
        return;
      }
    }
    if (c != 0) {
      slots[0] = std::move(slots[c]);
      slots[c] = Slot{};
    }
    cursor = 0;
  }

  // Steps 1-2 of a load: a slot with the keys is the answer; otherwise the cursor moves to the first empty
  // slot or one step round-robin. Returns the hit, or -1 with the cursor moved.
  template <typename Match>
  int32_t FindOrAdvance(Match match) {
    for (int32_t i = 0; i < used; ++i) {
      if (slots[i].Empty()) {
        cursor = i;
        return -1;
      }
      if (match(slots[i])) return i;
    }
    cursor = (cursor + 1) % used;
    return -1;
  }

  // Steps 4 and 11: the decoded set replaces the slot at the cursor, then the cache is trimmed.
  int32_t Store(Slot&& fresh) {
    Free(cursor);
    bytes += fresh.set.bytes;
    slots[cursor] = std::move(fresh);
    if (bytes > budget) Trim();
    return cursor;
  }
};

// Reads and decodes one direction of an entry. False on a damaged entry (nothing is kept).
template <int M>
bool DecodeDirection(Tqe_MrgFile& archive, int32_t index, int32_t direction, FigureFrameHead& head,
                     FrameSet<M>& set) {
  const int32_t size = archive.EntrySize(index);
  if (size < kFigureHeadBytes + kFigureMinRecords * kFrameRecordBytes) return false;
  uint8_t f4[4];
  archive.Seek(index, 0);
  if (archive.ReadNext(index, f4, 4) != 4) return false;
  plat::ByteReader fr(std::span<const uint8_t>(f4, 4));
  int32_t f = fr.I32();
  if (f < kFigureMinRecords || f > kFigureMaxRecords) return false;
  const int32_t headBytes = kFigureHeadBytes + kFrameRecordBytes * f;
  if (headBytes > size) return false;
  std::vector<uint8_t> headBuf(static_cast<size_t>(headBytes));
  if (archive.ReadAt(index, headBuf.data(), headBytes, 0) != headBytes) return false;
  plat::ByteReader in(headBuf);
  if (!ParseFigureFrameHead(in, head)) return false;
  FigureDirectionRange range;
  if (!FigureDirectionOf(head, direction, M, size - headBytes, range)) return false;
  std::vector<uint8_t> packed(static_cast<size_t>(range.size));
  if (range.size > 0 && archive.ReadAt(index, packed.data(), range.size, headBytes + range.start) != range.size)
    return false;
  return DecodeFigureDirection(head, range, packed, set);
}

// Step 3 of a load: one direction of entry `name` (at `index`) decoded; a damaged entry is warned of by name.
template <int M>
bool ReadDirection(Tqe_MrgFile& archive, int32_t index, const std::string& name, int32_t direction, FigureFrameHead& head,
                   FrameSet<M>& set) {
  if (DecodeDirection(archive, index, direction, head, set)) return true;
  WriteWarningLog("figure entry damaged: " + name + " in " + archive.FileName());
  return false;
}

}  // namespace

void Tmainrole::FreeBodySlot(int32_t slot) {
  if (slot >= 0 && slot < kBodySlots) CacheRef<BodySlot>{BodyCache, kBodyUsed, BodyNext, BodyBytes, BodyBudget}.Free(slot);
}
void Tmainrole::FreeGearSlot(int32_t slot) {
  if (slot >= 0 && slot < kGearSlots) CacheRef<GearSlot>{GearCache, kGearUsed, GearNext, GearBytes, GearBudget}.Free(slot);
}
void Tmainrole::FreeNpcSlot(int32_t slot) {
  if (slot >= 0 && slot < kNpcSlots) CacheRef<NpcSlot>{NpcCache, kNpcUsed, NpcNext, NpcBytes, NpcBudget}.Free(slot);
}
void Tmainrole::TrimBodyCache() { CacheRef<BodySlot>{BodyCache, kBodyUsed, BodyNext, BodyBytes, BodyBudget}.Trim(); }
void Tmainrole::TrimGearCache() { CacheRef<GearSlot>{GearCache, kGearUsed, GearNext, GearBytes, GearBudget}.Trim(); }
void Tmainrole::TrimNpcCache() { CacheRef<NpcSlot>{NpcCache, kNpcUsed, NpcNext, NpcBytes, NpcBudget}.Trim(); }

void Tmainrole::LoadBodyFrames(int32_t bodyKind, int32_t action, int32_t direction, int32_t variant,
                               int32_t& slot) {
  slot = -1;
  Tqe_MrgFile* archive = BodyArchive(bodyKind, action);
  if (!archive || action < 0 || action > 255 || direction < 0 || direction > 7 || variant < 0 || variant > 1)
    return;
  CacheRef<BodySlot> cache{BodyCache, kBodyUsed, BodyNext, BodyBytes, BodyBudget};
  slot = cache.FindOrAdvance([&](const BodySlot& s) {
    return s.bodyKind == bodyKind && s.action == action && s.direction == direction && s.variant == variant;
  });
  if (slot >= 0) return;
  const uint64_t absent = uint64_t{1} << 56 | static_cast<uint64_t>(bodyKind) << 16 |
                          static_cast<uint64_t>(action) << 8 | static_cast<uint64_t>(variant);
  if (AbsentEntries.count(absent) != 0) return;
  const std::string name = BodyEntryName(bodyKind, variant, action);
  const int32_t index = archive->IndexOf(name);
  if (index < 0) {
    AbsentEntries.insert(absent);
    return;
  }
  BodySlot fresh;
  if (!ReadDirection(*archive, index, name, direction, FrameTable, fresh.set)) return;
  fresh.bodyKind = static_cast<uint8_t>(bodyKind);
  fresh.action = static_cast<uint8_t>(action);
  fresh.direction = static_cast<uint8_t>(direction);
  fresh.variant = static_cast<uint8_t>(variant);
  fresh.palette = FrameTable.palette;
  slot = cache.Store(std::move(fresh));
}

void Tmainrole::LoadGearFrames(int32_t bodyKind, int32_t action, int32_t direction, uint16_t itemCode,
                               int32_t& slot, int32_t& paletteVariant) {
  slot = -1;
  std::string art;
  GetGearCode(itemCode, bodyKind, art, paletteVariant);
  if (art.empty()) return;
  Tqe_MrgFile* archive = BodyArchive(bodyKind, action);
  if (!archive || action < 0 || action > 255 || direction < 0 || direction > 7) return;
  if (bodyKind == 4 && art.find("MB") != std::string::npos) {
    if (action == 2)
      action = 3;
    else if (action == 3)
      action = 2;
  }
  CacheRef<GearSlot> cache{GearCache, kGearUsed, GearNext, GearBytes, GearBudget};
  slot = cache.FindOrAdvance([&](const GearSlot& s) {
    return s.bodyKind == bodyKind && s.action == action && s.direction == direction && s.artCode == art;
  });
  if (slot >= 0) return;
  // An art code has at most 4 characters: its bytes and length go into the key (0: not remembered).
  uint64_t absent = 0;
  if (art.size() <= 4) {
    absent = uint64_t{2} << 56 | static_cast<uint64_t>(art.size()) << 48 | static_cast<uint64_t>(bodyKind) << 40 |
             static_cast<uint64_t>(action) << 32;
    for (size_t k = 0; k < art.size(); ++k) absent |= static_cast<uint64_t>(static_cast<uint8_t>(art[k])) << (8 * k);
  }
  if (absent != 0 && AbsentEntries.count(absent) != 0) return;
  const std::string name = GearEntryName(bodyKind, art, action);
  const int32_t index = archive->IndexOf(name);
  if (index < 0) {
    if (absent != 0) AbsentEntries.insert(absent);
    return;
  }
  GearSlot fresh;
  if (!ReadDirection(*archive, index, name, direction, FrameTable, fresh.set)) return;
  fresh.bodyKind = static_cast<uint8_t>(bodyKind);
  fresh.action = static_cast<uint8_t>(action);
  fresh.direction = static_cast<uint8_t>(direction);
  fresh.artCode = art;
  slot = cache.Store(std::move(fresh));
  FindGearPalette(slot, GearPaletteTag(bodyKind) + art);
}

void Tmainrole::LoadNpcFrames(int32_t figureId, int32_t action, int32_t direction, int32_t& slot) {
  slot = -1;
  if (figureId == 0 || action < 1 || action > 6 || direction < 0 || direction > 7) return;
  CacheRef<NpcSlot> cache{NpcCache, kNpcUsed, NpcNext, NpcBytes, NpcBudget};
  slot = cache.FindOrAdvance([&](const NpcSlot& s) {
    return s.figureId == figureId && s.action == action && s.direction == direction;
  });
  if (slot >= 0) return;
  const uint64_t absent = uint64_t{3} << 56 | static_cast<uint64_t>(static_cast<uint32_t>(figureId)) << 8 |
                          static_cast<uint64_t>(action);
  if (AbsentEntries.count(absent) != 0) return;
  const std::string name = NpcEntryName(figureId, action);
  Tqe_MrgFile* archive = nullptr;
  int32_t index = -1;
  for (uint8_t a : NpcArchiveSearchOrder) {
    Tqe_MrgFile* candidate = NpcArchives[a].get();
    if (!candidate) continue;
    index = candidate->IndexOf(name);
    if (index >= 0) {
      archive = candidate;
      break;
    }
  }
  if (!archive) {
    AbsentEntries.insert(absent);
    return;
  }
  NpcSlot fresh;
  if (!ReadDirection(*archive, index, name, direction, FrameTable, fresh.set)) return;
  fresh.figureId = figureId;
  fresh.action = static_cast<uint8_t>(action);
  fresh.direction = static_cast<uint8_t>(direction);
  fresh.palette = FrameTable.palette;
  slot = cache.Store(std::move(fresh));
}
