// The recipe table: every composition recipe the client knows (product, up to five materials, level, up to
// two skill requirements, group, organisation-rank limit, talisman flag), read whole from "dat\cmpnent.dat".
// One instance in a global, made by whoever needs recipes first and freed by the crafting choosers.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#pragma pack(push, 1)
struct CraftRecipeMaterial {
  int16_t Code;
  int32_t Amount;  // 0 ends the material list
};
struct CraftRecipeSkill {
  int32_t Id;
  uint16_t Level;  // 0 ends the skill list
};
// One recipe: 55 bytes, the same in the file and in memory.
struct CraftRecipeRecord {
  uint16_t Product;  // 0 = empty record
  std::array<CraftRecipeMaterial, 5> Materials;
  uint8_t Level;
  uint8_t Unused1;
  std::array<CraftRecipeSkill, 2> Skills;
  int32_t RecipeGroup;
  uint16_t RankLimit;
  uint8_t TalismanFlag;
  std::array<uint8_t, 2> Unused2;

  // Materials and skills in use: up to the first with amount (level) 0.
  int MaterialCount() const;
  int SkillCount() const;
  bool HasMaterials() const { return Materials[0].Code != 0; }
};
#pragma pack(pop)
static_assert(sizeof(CraftRecipeRecord) == 55);
static_assert(std::endian::native == std::endian::little, "the recipe file is read as it lies");

class TDorn_ComPos {
 public:
  static constexpr int kSlots = 17000;
  static constexpr int kRecordBytes = 55;

  TDorn_ComPos();

  // DataFolder + "dat\cmpnent.dat", read straight into the slots, as LoadFromBytes of its bytes; a missing
  // file shows a message box and leaves the table empty.
  void LoadFromFile();
  // Fills the slots from 1 on (a trailing partial record is not counted, records past the 17,000th are
  // dropped with a warning line) and indexes the products: the last record of a product wins.
  void LoadFromBytes(std::string_view data);

  // Record number of the product's recipe, 0 when none.
  uint16_t FindRecipe(uint16_t productCode) const { return productCode == 0 ? 0 : Index_[productCode]; }
  // Record 1..17000 (an empty record outside that range).
  const CraftRecipeRecord& Record(int recordNo) const;
  int Count() const { return Count_; }
  // The tier of skill 1 of the record: 0, 1, 2, 3, 21, 22 or 23.
  uint8_t RecipeTier(int recordNo) const;

 private:
  // With `records` slots from 1 on filled (of `fileRecords` whole records given): empties the other slots
  // and indexes the products.
  void FinishLoad(size_t records, size_t fileRecords);

  std::array<CraftRecipeRecord, kSlots + 1> Records_{};  // slot 0 stays empty
  std::array<uint16_t, 65536> Index_{};
  int Count_ = 0;
};

extern TDorn_ComPos* qe_DornComPos;
// The table, loaded on first use.
TDorn_ComPos& DornComPos();
void FreeDornComPos();

// The tier of a skill id (see RecipeTier).
uint8_t SkillIdTier(int32_t id);
// The life-skill name of kind 0..10 in tier 0 (basic), 1 (advanced) or 2 (third tier); empty otherwise.
std::string LifeSkillName(int kind, int tier);
// The name of a skill id in a requirement line with its separator (" ", "(日)", "(月)", "(星)").
std::string RecipeSkillText(int32_t id);
