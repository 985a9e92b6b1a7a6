// The companion tables (mercenaries, pets, apprentices) and the values derived from them and from the
// skill and work-skill tables.
#include <cmath>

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
  return (p->strength + p->stamina) / 6;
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
