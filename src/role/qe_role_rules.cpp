// Whether the own character may wear an item, the equipment rules of contest maps, the escort, mercenary
// and pet tokens, the life-skill title and the work-skill records.
#include <algorithm>

#include "foundation/qe_bytes.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "world/qe_factions.h"
#include "role/qe_role.h"

namespace {
const ItemRecord* RecordOf(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  if (index > 30000) throw ERangeError("item index");
  return index == 0 ? nullptr : &ItemTable[index];
}
const uint16_t kUniformPieces[] = {11128, 12122, 13062, 14050, 15073, 18057};
bool IsUniformSect(uint16_t s) { return s == 10 || s == 15 || s == 19 || s == 23 || s == 32 || s == 36; }
int HomeMapOfSect(uint16_t s) {
  switch (s) {
    case 10: return 1710;
    case 15: return 1713;
    case 19: return 1714;
    case 23: return 1715;
    case 32: return 1718;
    case 36: return 1720;
    default: return -1;
  }
}
}  // namespace

bool Tqe_Role::MeetsItemRequirements(uint16_t itemCode) const {
  const ItemRecord* r = RecordOf(itemCode);
  if (!r) return true;
  // The record's byte at 165 is the sex requirement, 158/160 the skill and level, 166 the art requirement,
  // 170 the required value.
  if (r->School != 0 && r->School != sex) return false;
  if (r->NeedArt != 0)
    for (int i = 0; i < skillCount && i < kSkills; ++i)
      if (skills[static_cast<size_t>(i)].skillId == r->NeedArt && skills[static_cast<size_t>(i)].level < r->NeedArtLevel)
        return false;
  const int32_t req = r->NeedCode;
  if (req == 0) return true;
  // A requirement code outside the art table is a damaged item record: the item is refused, not the client.
  const int g = req < 0 ? -1 : (req / 10) % 100;
  if (g < 0 || g > 14) {
    WriteWarningLog("item " + std::to_string(itemCode) + ": art requirement " + std::to_string(req) +
                    " outside the art table, refused");
    return false;
  }
  switch (req % 10) {
    case 1: return arts[static_cast<size_t>(g)].level >= r->NeedValue;
    case 2: return arts[static_cast<size_t>(g)].value >= r->NeedValue;
    default: return true;
  }
}

bool Tqe_Role::IsSectUniform(uint16_t c) {
  static const uint16_t codes[] = {11128, 12122, 13062, 14050, 15073, 18057, 20047, 22055, 23032, 24026, 25045, 26062, 27123};
  return std::find(std::begin(codes), std::end(codes), c) != std::end(codes);
}

bool Tqe_Role::IsHeadquartersEquipment(uint16_t c) const {
  static const uint16_t fixed[] = {11023, 11176, 12176, 12177, 13017, 13101, 14091, 15115, 18070, 18071, 20048, 20085,
                                   20827, 22056, 22093, 23020, 23033, 24027, 24028, 25046, 25082, 26827, 27124, 27125, 27173};
  if (std::find(std::begin(fixed), std::end(fixed), c) != std::end(fixed)) return true;
  if ((c >= 14909 && c <= 14911) || (c >= 18112 && c <= 18116) || (c >= 58404 && c <= 58406)) return true;
  return RoleHooks().isHeadquartersListItem && RoleHooks().isHeadquartersListItem(c);
}

bool Tqe_Role::IsForeignSectEquipment(uint16_t c) const { return IsUniformSect(GetSectId()) && !IsSectUniform(c); }

void Tqe_Role::ApplyMapEquipmentRules(uint16_t map) {
  const uint16_t sect = GetSectId();
  auto send9B = [sect](int sub) {
    std::string body(2, '\0');
    body[0] = static_cast<char>(sect & 0xFF);
    body[1] = static_cast<char>(sect >> 8);
    if (qe_MsgSender) qe_MsgSender->SendKind9B(sub, body);
  };
  auto list1HasPiece = [this] {
    for (int i = 0; i < listLength[0]; ++i)
      for (uint16_t u : kUniformPieces)
        if (bag[0][static_cast<size_t>(i)].itemCode != 0 && bag[0][static_cast<size_t>(i)].Code() == u) return true;
    return false;
  };
  if (map == 64 || map == 1744) {
    bool any = false;
    for (int s = 1; s <= kEquipSlots; ++s)
      if (EquipSlot(s).itemCode != 0 && IsHeadquartersEquipment(EquipSlot(s).Code())) {
        Unequip(s);
        any = true;
      }
    if (any) Notice("进入武林大会会场，卸下总坛装备", 0);
  }
  // The contest entries: the sect list's listed sects.
  auto contestEntry = [](int entry, uint16_t& id) { return qe_FactionManager && qe_FactionManager->ListedEntry(entry, id); };
  uint16_t entrySect = 0;
  auto entryOpen = [&](int entry) { return contestEntry(entry, entrySect); };
  if (sect <= 100 || (map != 1744 && map != 2000)) {
    if (map >= 1706 && map <= 1721 && IsUniformSect(sect)) {
      if (map != HomeMapOfSect(sect)) return;
      for (int entry = 1; entry <= 11; ++entry) {
        uint16_t id = 0;
        const bool open = contestEntry(entry, id);
        if (id == sect && !open) return;
      }
      if (bagTotal > 385) Notice("身上物品太多，门派装备可能放不下", 0);
      if (!list1HasPiece()) send9B(9);
    } else if ((map == 2100 || map == 2201 || map == 2401 || map == 3100 || map == 4000 || map == 5100 || map == 5101) &&
               IsUniformSect(sect)) {
      if (list1HasPiece()) send9B(10);
    }
    return;
  }
  if (map == 1744) {
    if (entryOpen(12) && entrySect > 100) {
      if (bagTotal > 385) Notice("身上物品太多，门派装备可能放不下", 0);
      if (!list1HasPiece()) send9B(9);
    }
  } else if (map == 2000) {
    if (list1HasPiece()) send9B(10);
  }
}

void Tqe_Role::RemoveSectTools() {
  for (int i = 0; i < listLength[0]; ++i) {
    Tqe_BagEntry& e = bag[0][static_cast<size_t>(i)];
    if (e.itemCode == 0) continue;
    if (std::find(std::begin(kUniformPieces), std::end(kUniformPieces), e.Code()) == std::end(kUniformPieces)) continue;
    if (e.State() == 20) RemoveShortcutOf(e.Code(), e.amount, i, e.durability);
    e.itemCode = 0;
    e.amount = 0;
    e.durability = 0;
    e.state = 0;
    --listCount[0];
    --bagTotal;
  }
}

void Tqe_Role::RemoveSectUniforms() {
  for (int list : {2, 1})
    for (int i = 0; i < listLength[static_cast<size_t>(list - 1)]; ++i) {
      Tqe_BagEntry& e = bag[static_cast<size_t>(list - 1)][static_cast<size_t>(i)];
      if (e.itemCode == 0 || !IsSectUniform(e.Code())) continue;
      e.itemCode = 0;
      e.amount = 0;
      e.durability = 0;
      e.state = 0;
      --listCount[static_cast<size_t>(list - 1)];
      --bagTotal;
    }
  for (auto& s : equipSlots)
    if (s.itemCode != 0 && IsSectUniform(s.Code())) s = {};
}

bool Tqe_Role::IsEscortCargo3(uint16_t c) {
  return (c >= 47037 && c <= 47072) || (c >= 47085 && c <= 47090) || (c >= 47115 && c <= 47138) || (c >= 47147 && c <= 47160);
}
bool Tqe_Role::IsEscortCargo5(uint16_t c) {
  return (c >= 51019 && c <= 51054) || (c >= 51204 && c <= 51209) || (c >= 51283 && c <= 51320) || c == 51501;
}

bool Tqe_Role::HasEscortGoods() const {
  for (int i = 0; i < listLength[2]; ++i)
    if (bag[2][static_cast<size_t>(i)].itemCode != 0 && IsEscortCargo3(bag[2][static_cast<size_t>(i)].Code())) return true;
  for (int i = 0; i < listLength[4]; ++i)
    if (bag[4][static_cast<size_t>(i)].itemCode != 0 && IsEscortCargo5(bag[4][static_cast<size_t>(i)].Code())) return true;
  return false;
}

uint16_t Tqe_Role::FindEscortCargo() const {
  for (int i = 0; i < listLength[2]; ++i) {
    const Tqe_BagEntry& e = bag[2][static_cast<size_t>(i)];
    if (e.itemCode != 0 && (IsEscortCargo3(e.Code()) || e.Code() == 47161)) return e.durability ? e.Code() : 0;
  }
  for (int i = 0; i < listLength[4]; ++i) {
    const Tqe_BagEntry& e = bag[4][static_cast<size_t>(i)];
    if (e.itemCode != 0 && IsEscortCargo5(e.Code())) return e.durability ? e.Code() : 0;
  }
  return 0;
}

uint16_t Tqe_Role::FindMercenaryToken() const {
  for (int i = 0; i < listLength[2]; ++i) {
    const Tqe_BagEntry& e = bag[2][static_cast<size_t>(i)];
    if (e.itemCode != 0 && e.Code() >= 43001 && e.Code() <= 43010) return e.durability ? e.Code() : 0;
  }
  return 0;
}

uint16_t Tqe_Role::FindPetToken() const {
  for (int i = 0; i < listLength[4]; ++i) {
    const Tqe_BagEntry& e = bag[4][static_cast<size_t>(i)];
    if (e.itemCode != 0 && e.Code() >= 52001 && e.Code() <= 52019) return e.durability ? e.Code() : 0;
  }
  return 0;
}

uint8_t Tqe_Role::GetTokenMark() const {
  for (int i = 0; i < listLength[4]; ++i) {
    const Tqe_BagEntry& e = bag[4][static_cast<size_t>(i)];
    if (e.itemCode == 0) continue;
    if (e.Code() == 50060) return 1;
    if (e.Code() == 50521) return 2;
  }
  return 0;
}

uint8_t Tqe_Role::GetLifeSkillTitle() const {
  int best = 0;
  for (int i = 1; i < kLifeSkills; ++i)
    if (lifeSkills[static_cast<size_t>(i)].lifeLevel > lifeSkills[static_cast<size_t>(best)].lifeLevel) best = i;
  const int lv = lifeSkills[static_cast<size_t>(best)].lifeLevel;
  if (lv < 10) return 0;
  return static_cast<uint8_t>(std::min(lv, 100) / 10 + best * 10);
}

int32_t Tqe_Role::PetFigureOfKind(int32_t k) {
  static const int32_t figures[] = {20504, 20502, 20500, 20501, 20503, 20505, 20506, 20511, 20507, 20508,
                                    20509, 20510, 20512, 20513, 20514, 20515, 20516, 20517, 20518};
  if (k < 52001 || k > 52019) return -1;
  return figures[k - 52001];
}

int Tqe_Role::CountWorkSkillRecords() const {
  return static_cast<int>(std::count_if(workSkills.begin(), workSkills.end(), [](const auto& r) { return r.key != 0; }));
}

void Tqe_Role::DeleteWorkSkillRecord(uint8_t kind, uint8_t key) {
  for (auto& r : workSkills)
    if (r.kind == kind && r.key == key) {
      r = {};
      Notice("删除成功", 0);
      break;
    }
  std::array<Tqe_WorkSkillRecord, 16> packed{};
  size_t n = 0;
  for (const auto& r : workSkills)
    if (r.key != 0) packed[n++] = r;
  workSkills = packed;
}
