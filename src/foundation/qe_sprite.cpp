#include "foundation/qe_sprite.h"

#include <algorithm>

#include "foundation/qe_figrules.h"
#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/textcase.h"

Tmainrole* mainrole = nullptr;

namespace {

// Palette files in loading order; the first three are required.
const char* const kPaletteFiles[] = {
    "role\\girl.pal",   "role\\girl2.pal",  "role\\girl3.pal",  "role\\girl04.pal", "role\\girl05.pal",
    "role\\girl06.pal", "role\\girl07.pal", "role\\girl08.pal", "role\\boy01.pal",  "role\\boy02.pal",
    "role\\boy03.pal",  "role\\boy04.pal",  "role\\boy05.pal",  "role\\boy06.pal",  "role\\boy07.pal",
    "role\\boy08.pal",  "role\\boy09.pal",  "role\\boy10.pal",  "role\\boy11.pal",  "role\\boy12.pal",
    "role\\boy13.pal",  "role\\boy14.pal",  "role\\boy15.pal",  "role\\girl09.pal", "role\\girl10.pal",
    "role\\girl11.pal", "role\\girl12.pal", "role\\girl13.pal", "role\\girl14.pal",
};
bool PaletteFileRequired(std::string_view name) {
  return name == "role\\girl.pal" || name == "role\\boy01.pal" || name == "role\\boy02.pal";
}

// The NPC archives in field order.
const char* const kNpcArchiveNames[35] = {
    "role\\NPC.mrg",   "role\\NPC02.mrg", "role\\NPC03.mrg", "role\\NPC04.mrg", "role\\NPC05.mrg",
    "role\\NPC06.mrg", "role\\npc07.mrg", "role\\NPC08.mrg", "role\\npc09.mrg", "role\\npc10.mrg",
    "role\\npc11.mrg", "role\\npc12.mrg", "role\\npc13.mrg", "pic\\npc14.mrg",  "role\\npc15.mrg",
    "role\\npc16.mrg", "role\\npc17.mrg", "role\\npc18.mrg", "role\\npc19.mrg", "role\\npc20.mrg",
    "role\\npc21.mrg", "role\\npc22.mrg", "role\\npc101.mrg", "role\\npc102.mrg", "role\\npc23.mrg",
    "role\\npc24.mrg", "role\\npc25.mrg", "role\\npc26.mrg", "role\\npc27.mrg", "role\\npc28.mrg",
    "role\\npc29.mrg", "role\\npc30.mrg", "role\\npc31.mrg", "role\\npc32.mrg", "role\\npc33.mrg",
};

struct Budgets {
  int32_t body, gear, npc;
};
constexpr Budgets kBudgetsByMemoryLevel[4] = {
    {4194304, 4194304, 4194304},
    {5242880, 5242880, 4194304},
    {6291456, 5242880, 5242880},
    {10485760, 10485760, 10485760},
};

// An archive of the store: created empty when missing; one that cannot be opened or read is replaced by
// an empty one (its figures are then not found) and reported in the warning log.
std::unique_ptr<Tqe_MrgFile> OpenStoreArchive(const char* name) {
  try {
    return std::make_unique<Tqe_MrgFile>(name, MrgMissing::Create);
  } catch (const EMrgError& e) {
    WriteWarningLog(std::string("figure archive unusable: ") + name + ": " + e.what());
    return std::make_unique<Tqe_MrgFile>(name, MrgMissing::Empty);
  }
}

void StoreCode(std::string_view code, std::array<char, 6>& out, uint8_t& length) {
  std::string up = plat::AsciiUpper(code.substr(0, std::min<size_t>(code.size(), 6)));
  std::copy(up.begin(), up.end(), out.begin());
  length = static_cast<uint8_t>(up.size());
}

}  // namespace

int32_t ParseGearPaletteFile(std::span<const uint8_t> file, std::span<GearPalette> out) {
  const size_t whole = file.size() / kGearPaletteRecordBytes;
  const size_t count = std::min(whole, out.size());
  plat::ByteReader in(file);
  for (size_t i = 0; i < count; ++i) {
    GearPalette& p = out[i];
    p.name = in.ShortString(6);
    for (auto& palette : p.colors)
      for (uint16_t& c : palette) c = in.U16();
  }
  return static_cast<int32_t>(count);
}

Tmainrole::Tmainrole()
    : BodyCache(kBodySlots), GearCache(kGearSlots), NpcCache(kNpcSlots), GearPalettes(kGearPaletteRoom),
      ItemGearCodes(65536) {
  // The tint tables and the frame expander (capacity 700 x 700) come first.
  InitFigureDrawing();
  LoadPalettes();
  for (GearPalette& p : GearPalettes) p.name = plat::AsciiUpper(p.name.substr(0, std::min<size_t>(p.name.size(), 6)));
  LoadItemGearCodes();
  OpenArchives();
}

Tmainrole::~Tmainrole() = default;

void Tmainrole::SetBudgetsByMemoryLevel(int32_t memoryLevel) {
  const Budgets& b = kBudgetsByMemoryLevel[std::clamp(memoryLevel, 0, 3)];
  BodyBudget = b.body;
  GearBudget = b.gear;
  NpcBudget = b.npc;
}

void Tmainrole::LoadPalettes() {
  PaletteCount = 0;
  bool full = false;
  for (const char* name : kPaletteFiles) {
    auto path = plat::ResolveExisting(qe_ShareRoot, name);
    std::string bytes;
    if (!path || !plat::ReadWholeFile(*path, bytes)) {
      if (PaletteFileRequired(name)) throw ESpriteFileError(std::string("cannot open ") + qe_ShareRoot + name);
      continue;
    }
    if (full) continue;
    std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::span<GearPalette> room(GearPalettes.data() + PaletteCount, GearPalettes.size() - PaletteCount);
    int32_t read = ParseGearPaletteFile(data, room);
    PaletteCount += read;
    if (static_cast<size_t>(read) < data.size() / kGearPaletteRecordBytes) {
      WriteWarningLog(std::string("gear palettes beyond room refused from ") + name);
      full = true;
    }
  }
}

void Tmainrole::OpenArchives() {
  auto numbered = [](const char* stem, int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "role\\%s%02d.mrg", stem, i);
    return std::string(buf);
  };
  for (int i = 0; i < 8; ++i)
    GirlArchives[i] = OpenStoreArchive(i == 0 ? "role\\girl.mrg" : numbered("girl", i + 1).c_str());
  for (int i = 0; i < 15; ++i) BoyArchives[i] = OpenStoreArchive(numbered("boy", i + 1).c_str());
  for (int i = 8; i < 14; ++i) GirlArchives[i] = OpenStoreArchive(numbered("girl", i + 1).c_str());
  for (int i = 0; i < 35; ++i) NpcArchives[i] = OpenStoreArchive(kNpcArchiveNames[i]);
  HorseArchive = OpenStoreArchive("role\\Horse.mrg");
}

void Tmainrole::SetItemGearCode(uint16_t itemCode, std::string_view female, std::string_view male) {
  ItemGearCode& g = ItemGearCodes[itemCode];
  StoreCode(female, g.female, g.femaleLength);
  StoreCode(male, g.male, g.maleLength);
}

void Tmainrole::LoadItemGearCodes() {
  const char* const itemFile = "dat\\item3.dat";
  if (!plat::ResolveExisting(qe_ShareRoot, itemFile)) {
    plat::ShowMessageBox(qe_ShareRoot + itemFile + " not found!");
    return;
  }
  for (size_t i = 1; i <= ItemCount && i < ItemTable.size(); ++i) {
    const ItemRecord& r = ItemTable[i];
    if (r.Code != 0) SetItemGearCode(r.Code, r.FemaleGear, r.MaleGear);
  }
  SetItemGearCode(65535, "ma0101", "ma0101");
}

void Tmainrole::GetGearCode(uint16_t itemCode, int32_t bodyKind, std::string& artCode,
                            int32_t& paletteVariant) const {
  artCode.clear();
  paletteVariant = 0;
  const bool male = (bodyKind >= 1 && bodyKind <= 9) || (bodyKind >= 20 && bodyKind <= 25);
  const bool female = (bodyKind >= 128 && bodyKind <= 135) || (bodyKind >= 146 && bodyKind <= 151);
  if (!male && !female) return;
  const ItemGearCode& g = ItemGearCodes[itemCode];
  std::string code(male ? g.Male() : g.Female());
  const bool fallback = bodyKind == 5 || bodyKind == 131 || (bodyKind >= 20 && bodyKind <= 25) ||
                        (bodyKind >= 146 && bodyKind <= 151);
  if (fallback) code = FallbackGearCode(code);
  if (code.empty()) code = std::string(male ? g.Female() : g.Male());
  artCode = code.substr(0, std::min<size_t>(code.size(), 4));
  if (code.size() >= 6) {
    const char a = code[4], b = code[5];
    if (a >= '0' && a <= '9' && b >= '0' && b <= '9')
      paletteVariant = (a - '0') * 10 + (b - '0');
    else
      paletteVariant = -1;
  } else if (code.size() == 5) {
    paletteVariant = (code[4] >= '0' && code[4] <= '9') ? code[4] - '0' : -1;
  }
}

void Tmainrole::FindGearPalette(int32_t slot, std::string_view name) {
  if (slot < 0 || slot >= kGearSlots) return;
  int32_t found = 0;
  for (int32_t i = 0; i < PaletteCount; ++i)
    if (GearPalettes[i].name == name) {
      found = i;
      break;
    }
  GearCache[slot].paletteIndex = found;
}

void Tmainrole::TransformFigureId(int32_t& bodyKind) { bodyKind = TransformFigureIdOf(bodyKind); }
