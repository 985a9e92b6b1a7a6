// The companion tables (mercenaries, pets, apprentices) and the values derived from them and from the
// skill and work-skill tables.
#include <cmath>

#include "world/qe_players.h"
#include "role/qe_petbank.h"
#include "role/qe_role.h"

Tqe_PetSlot* Tqe_Role::SelectedPet() {
  if (selectedPet < 1 || selectedPet > 5) return nullptr;
  return &pets[static_cast<size_t>(selectedPet - 1)];
}
const Tqe_PetSlot* Tqe_Role::SelectedPet() const { return const_cast<Tqe_Role*>(this)->SelectedPet(); }

int32_t Tqe_Role::GetPetKind() const {
  const Tqe_PetSlot* p = SelectedPet();
  return p ? p->kind : 0;
}

bool Tqe_Role::HasPet() const { return CountPets() > 0; }

int Tqe_Role::CountPets() const {
  int n = 0;
  for (const auto& p : pets)
    if (p.inUse) ++n;
  return n;
}

void Tqe_Role::RemoveMercenary(int slot) {
  if (slot < 1 || slot > 4) return;
  for (int s = slot; s <= 3; ++s) mercenaries[static_cast<size_t>(s - 1)] = mercenaries[static_cast<size_t>(s)];
  mercenaries[3].inUse = 0;
}

void Tqe_Role::RemovePet(int slot) {
  if (slot == 0) slot = selectedPet;
  if (slot < 1 || slot > 5) return;
  // The whole record moves up (the money, growth points and skill values too).
  for (int s = slot; s <= 4; ++s) pets[static_cast<size_t>(s - 1)] = pets[static_cast<size_t>(s)];
  pets[4].inUse = 0;
}

void Tqe_Role::SetPetMoodFromPoints(int slot, int points) {
  if (slot < 1 || slot > 5) return;
  Tqe_PetSlot& p = pets[static_cast<size_t>(slot - 1)];
  if (points < 0) return;
  if (points <= 24) p.mood = 3;
  else if (points <= 49) p.mood = 4;
  else if (points <= 75) p.mood = 0;
  else if (points <= 100) p.mood = 2;
}

bool Tqe_Role::TestPetCondition(int field, int comparison, int32_t value) const {
  const Tqe_PetSlot* p = SelectedPet();
  if (!p) return false;
  int64_t v = 0;
  switch (field) {
    case 1: v = p->tameness; break;
    case 2: v = p->growth; break;
    case 3: v = p->satiety; break;
    case 4: v = p->fatigue; break;
    case 5: v = p->learning; break;
    case 6: v = p->strength; break;
    case 7: v = p->stamina; break;
    case 8: v = p->speed; break;
    case 9: v = p->health; break;
    case 10: v = p->growthPoints; break;
    case 11: v = p->moodPoints; break;
    default: return false;
  }
  if (field == 9) {
    if (comparison >= 1 && comparison <= 3) return v == value;
    if (comparison == 4) return v != value;
    return false;
  }
  switch (comparison) {
    case 1: return v >= value;
    case 2: return v < value;
    case 3: return v == value;
    case 4: return v != value;
    default: return false;
  }
}

uint8_t Tqe_Role::GetPetProfessionLevel(int32_t exp) {
  // A negative experience gives level 0; levels stop at 255.
  if (exp <= 0) return 0;
  const double lv = std::trunc(std::sqrt(exp / 150.0)) + 1;
  return static_cast<uint8_t>(lv > 255 ? 255 : lv);
}

uint8_t Tqe_Role::PetSkillLevel(int32_t points) {
  if (points <= 0) return 0;
  if (points >= 1050) return 100;
  int prev = 0;
  for (int i = 1; i <= 20; ++i) {
    const int t = 5 * i * (i + 1) / 2;
    if (points == t) return static_cast<uint8_t>(5 * i);
    if (points < t) return static_cast<uint8_t>(5 * (i - 1) + (points - prev) / i);
    prev = t;
  }
  return 100;
}

int Tqe_Role::GetPetLoadLimit() const {
  const Tqe_PetSlot* p = SelectedPet();
  if (!p) return 0;
  // The backpack: item 58205 in the pet bank's grid, or the pet figure's own flag.
  const bool backpack = PetBankHasBackpack() || (Links().petFigureBackpack && Links().petFigureBackpack());
  return (p->strength + p->stamina) / 6 + (backpack ? 20 : 0);
}

int64_t Tqe_Role::GetCombatExperience64() const {
  const int64_t overflow = RoleHooks().combatOverflowCount ? RoleHooks().combatOverflowCount() : 0;
  return overflow * 2000000000LL + static_cast<int64_t>(combatExperience);
}

bool Tqe_Role::WearsFullGearSet(int set) const {
  static const uint16_t set1[] = {20056, 22065, 23042, 24039, 25054, 26069, 27133};
  static const uint16_t set2[] = {20083, 22092, 23044, 24041, 25081, 26096, 27170};
  const uint16_t* codes = set == 1 ? set1 : set == 2 ? set2 : nullptr;
  if (!codes) return false;
  int n = 0;
  for (const auto& s : equipSlots)
    for (int i = 0; i < 7; ++i)
      if (s.itemCode != 0 && s.Code() == codes[i]) ++n;
  return n >= 7;
}

uint16_t Tqe_Role::FindRoleSkillValue(uint8_t kind, uint8_t key) const {
  for (const auto& r : workSkills) {
    if (r.key != key) continue;
    if (kind != 0 && r.kind == kind) return r.word;
    if (kind == 0 && r.word != 0) return r.word;
  }
  return 0;
}

int Tqe_Role::SumLifeSkillLevels() const {
  int n = 0;
  for (const auto& e : lifeSkills) n += e.lifeLevel;
  return n;
}

Tqe_MercenarySlot* Tqe_Role::SelectedMercenary() {
  if (selectedMercenary < 1 || selectedMercenary > 4) return nullptr;
  return &mercenaries[static_cast<size_t>(selectedMercenary - 1)];
}
const Tqe_MercenarySlot* Tqe_Role::SelectedMercenary() const { return const_cast<Tqe_Role*>(this)->SelectedMercenary(); }

namespace {
template <class T>
void SetMercenaryField(Tqe_Role& role, T Tqe_MercenarySlot::*field, T v) {
  Tqe_MercenarySlot* m = role.SelectedMercenary();
  if (!m) return;
  m->*field = v;
  if (Tqe_Player* p = role.OwnPlayer()) p->mercenary.*field = v;
}
}  // namespace

void Tqe_Role::SetMercenaryLevel(uint16_t v) { SetMercenaryField(*this, &Tqe_MercenarySlot::level, v); }
void Tqe_Role::SetMercenaryExp(int32_t v) { SetMercenaryField(*this, &Tqe_MercenarySlot::experience, v); }
void Tqe_Role::SetMercenaryQi(int32_t v) { SetMercenaryField(*this, &Tqe_MercenarySlot::qi, v); }
void Tqe_Role::SetMercenaryQiMax(int32_t v) { SetMercenaryField(*this, &Tqe_MercenarySlot::qiMax, v); }
void Tqe_Role::SetMercenaryMode(uint8_t v) { SetMercenaryField(*this, &Tqe_MercenarySlot::mode, v); }

bool Tqe_Role::IsMercenaryTableFull() const {
  for (const auto& m : mercenaries)
    if (!m.inUse) return false;
  return true;
}

int32_t Tqe_Role::GetPetSkillExp(int skill) const {
  const Tqe_PetSlot* p = SelectedPet();
  return p && skill >= 1 && skill <= 6 ? p->skillExp[static_cast<size_t>(skill - 1)] : 0;
}

uint16_t Tqe_Role::GetPetProfession() const {
  switch (GetPetKind()) {
    case 52001: return 50057;
    case 52002: case 52007: return 50056;
    case 52003: return 50061;
    case 52004: case 52011: return 50054;
    case 52005: case 52013: return 50055;
    case 52006: return 50058;
    case 52012: return 50051;
    case 52014: return 50060;
    case 52015: return 50052;
    case 52017: return 50059;
    case 52018: case 52019: return 50053;
    default: return 0;
  }
}

std::string Tqe_Role::GetPetProfessionName(uint16_t code) {
  static const char* const names[] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿", "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};
  if (code < 50051 || code > 50061) return {};
  return names[code - 50051];
}

void Tqe_Role::SetPetKind(int32_t v) {
  if (Tqe_PetSlot* p = SelectedPet()) p->kind = v;
}
void Tqe_Role::SetPetMoney(int32_t v) {
  if (Tqe_PetSlot* p = SelectedPet()) p->money = v;
}
void Tqe_Role::SetPetName(const std::string& v) {
  if (Tqe_PetSlot* p = SelectedPet()) p->name = CutGbkText(v, 10);
}
void Tqe_Role::SetPetByte(uint8_t Tqe_PetSlot::*field, uint8_t v) {
  if (Tqe_PetSlot* p = SelectedPet()) p->*field = v;
}
void Tqe_Role::SetPetGrowth(int32_t v) {
  if (Tqe_PetSlot* p = SelectedPet()) p->growth = v;
}
void Tqe_Role::SetPetProfessionExp(int32_t v) {
  if (Tqe_PetSlot* p = SelectedPet()) p->professionExp = v;
}
void Tqe_Role::SetPetSkillExp(int skill, int32_t v) {
  Tqe_PetSlot* p = SelectedPet();
  if (p && skill >= 1 && skill <= 6) p->skillExp[static_cast<size_t>(skill - 1)] = v;
}
void Tqe_Role::SetPetHealth(int slot, uint8_t value) {
  if (slot < 1 || slot > 5 || value > 1) return;
  pets[static_cast<size_t>(slot - 1)].health = value;
}

bool Tqe_Role::IsPetTableFull() const { return CountPets() == 5; }

int Tqe_Role::CountPetsOfKind(int32_t kind) const {
  int n = 0;
  for (const auto& p : pets)
    if (p.inUse && p.kind == kind) ++n;
  return n;
}

uint16_t Tqe_Role::CountApprenticeEntries() const {
  uint16_t n = 0;
  for (int32_t id : apprentices)
    if (id != 0) ++n;
  return n;
}

bool Tqe_Role::HasSelfCreatedArt() const {
  for (const auto& s : skills)
    if (s.skillId > 9999) return true;
  return false;
}

void Tqe_Role::SetSkillProgress(int16_t skillId, uint16_t lv, int32_t exp) {
  for (auto& s : skills)
    if (s.skillId == static_cast<uint16_t>(skillId)) {
      s.level = lv;
      s.value = exp;
      return;
    }
}

int16_t Tqe_Role::CountRoleItems(int16_t itemCode) const {
  const int list = ListOfItem(static_cast<uint16_t>(itemCode));
  if (list < 1 || list > 4) return 0;
  int16_t n = 0;
  for (int i = 0; i < listLength[static_cast<size_t>(list - 1)]; ++i) {
    const Tqe_BagEntry& e = bag[static_cast<size_t>(list - 1)][static_cast<size_t>(i)];
    if (e.itemCode == itemCode && e.State() == 20) ++n;
  }
  return n;
}

bool Tqe_Role::MountBlocksMap(uint16_t m) const {
  if (mountShown == 0) return false;
  if (m % 1000 == 0 && m >= 1000 && m <= 9000) return false;
  if (m == 9151 || (m >= 9350 && m <= 9352) || (m >= 9801 && m <= 9825) || (m >= 9851 && m <= 9854)) return false;
  return true;
}
