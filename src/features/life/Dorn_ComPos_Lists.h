// What the second crafting chooser lists for an opening code: an equipment kind, a tool or workstation, a
// practice code or an NPC's service code. Most codes scan the recipe table with a rule; a few list fixed
// products. The rules read the player's state through a small context so they can be checked alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TDorn_ComPos;

struct TRecipeListContext {
  uint16_t tool = 0;      // the tool the opener stored (the item in use)
  int32_t eventMode = 0;  // the control panel's event mode
  int32_t mapNumber = 0;  // the own figure's map
  // The advanced skill (category 20..24 or 1..3, kind 1-based) at least at the level.
  std::function<bool(uint8_t category, uint8_t kind, uint16_t level)> hasAdvancedSkill;
  // The advanced skill's value (practice codes).
  std::function<uint16_t(uint8_t category, uint8_t kind)> skillValue;
  // The skill-master table's record 1..8: (master kind, master level); (0, 0) none.
  std::function<std::pair<int, int>(int record)> skillMaster;
  // Item table answers about a product: its kind byte, and whether it is a piece of gear built by recipe.
  std::function<uint8_t(uint16_t product)> itemKind;
  std::function<bool(uint16_t product)> isGearItem;
  std::function<bool(uint16_t product)> excludedFromRecycle;
};

struct TRecipeList {
  static constexpr size_t kMaxLines = 256;
  // One line per product; a line's text is its fixed name, or the product's item name when empty.
  std::vector<std::pair<uint16_t, std::string>> lines;
  std::string cursor;      // the work cursor file name ("cursor\curNN_02.ani"); empty: left as it was
  int shownSkill = -1;     // the role's shown skill to set; -1: left as it was
  bool free = false;       // the material checks pass without the bag
};

TRecipeList FillRecipeList(const TDorn_ComPos& table, uint16_t code, const TRecipeListContext& context);

bool RecipeFitsTool(const TDorn_ComPos& table, uint16_t code, int recordNo, const TRecipeListContext& context);
bool KindMatchesCode(uint16_t code, int thousand);
// The practice code's (category, kind) for a practice product (61262..61531, 61544..61723); (0, 0) else.
std::pair<uint8_t, uint8_t> PracticeSkillOf(uint16_t product);
