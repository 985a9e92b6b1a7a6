// The checks of a compose that the client makes before it asks the server: materials (with the material
// pouch), skills, rank, spirit and load; and how many composes the bag allows for automatic composing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct CraftRecipeRecord;

struct TComposeBag {
  std::function<int(uint16_t code)> count;  // bag entries of an item (the automatic compose's count)
  // The bag holds the item at least n times (the single compose's test); empty: count(code) >= n.
  std::function<bool(uint16_t code, int n)> hasAtLeast;
  std::function<int(uint16_t code)> pouchAmount;  // what the material pouch holds of it; empty: nothing
  bool hasPouch = false;                          // the bag holds the pouch item 58099
};

// Every material at least at its amount; with the pouch, the pouch's records (1064..1179, 1185..1195) pass
// when the pouch holds every material at its amount instead. A free list passes at once.
bool MaterialsPass(const CraftRecipeRecord& r, int recordNo, bool free, const TComposeBag& bag);
// The number of composes the bag (and pouch) allows: times of material 1, then the smallest of the others.
int ComposeTimes(const CraftRecipeRecord& r, int recordNo, const TComposeBag& bag);
// The organisation rank check: rank -1 = no organisation.
bool RankAllows(int rank, int limit);
// Spirit needed: the role's spirit against 30 - (s div 8), s the sum of the third and fourth attribute bytes.
bool SpiritEnough(int spirit, int attributeSum);
bool IsHeavyProduct(uint16_t product);
// Gear upgrades whose choices come from the bag (sets D and E, and A when the recipe's first skill is
// a category 21..23 advanced skill); automatic compose refuses these.
bool IsAutoRefused(uint16_t product);
// The automatic-compose question for the product's line.
std::string AutoComposeQuestion(uint16_t product, int times, const std::string& name, bool free);

// The gear an upgrade recipe consumes, chosen by the player among his bag's pieces: the bag list the choices
// come from (1 or 2; 0 when the product is no such upgrade) and the item code they hold. The weapon upgrades
// of the 551..600, 651..700 and 751..800 rows are such upgrades only when the recipe's first skill is a
// category 21..23 advanced skill (`firstSkillId` 210000..240000); they are sent as their own message.
struct TGearUpgrade {
  int list = 0;
  uint16_t key = 0;
  bool ownMessage = false;
};
TGearUpgrade GearUpgradeOf(uint16_t product, int32_t firstSkillId);
// The occupied records 1..20 of the ancient-weapon records (a weapon code at byte 6).
int CountAttributeWeapons();
