// The advanced gear repair (`Tmef_HighLevelSkillRepair`): the owner puts the damaged item into the item cell,
// the repair crystals into the crystal grid and items for the repairer into the given-items grid, and sets a
// fee; either side starts or cancels. The repair messages (kind 189, sub-codes 11..17) drive both sides.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/qe_widget.h"

class TVor_Grid;
class Tqe_Button;
class Tqe_Editor;

// What the repair reads of an item's composition recipe.
struct TRepairRecipe {
  uint16_t ProductCode = 0;
  uint16_t CrystalGrade = 0;  // 1..5
  int32_t FirstNeedCode = 0;  // div 10000: 21 sun, 22 moon, 23 star, 25 ice crystals
  uint16_t FirstNeedLevel = 0;
  uint16_t RecipeIndex = 0;
};

// The code whose recipe an item uses (the 21 groups 34481..34488, 34501..34508, ... share their first code's).
uint16_t RepairRecipeCode(uint16_t code);
// Whether a crystal suits the recipe (classes 21..23: the grade's crystal; 25: the product's ice crystal).
bool RepairCrystalFits(const TRepairRecipe& recipe, uint16_t crystal);
// The hint under the item cell (empty for other classes).
std::string RepairHint(const TRepairRecipe& recipe);

class Tmef_HighLevelSkillRepair : public Tqe_Form {
 public:
  // The recipe table's answer for an item code (false: no recipe); installed by the recipe table's owner.
  static inline std::function<bool(uint16_t code, TRepairRecipe& recipe)> RecipeHook;

  Tmef_HighLevelSkillRepair();
  ~Tmef_HighLevelSkillRepair() override;

  Tqe_Button* StartButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Button* FeeButton = nullptr;
  TVor_Grid* BagGrid = nullptr;
  TVor_Grid* ItemCell = nullptr;
  TVor_Grid* CrystalGrid = nullptr;
  TVor_Grid* GivenGrid = nullptr;
  Tqe_Editor* FeeEditor = nullptr;
  TRepairRecipe Recipe;
  int CrystalCount = 0;

  static Tmef_HighLevelSkillRepair& EnsureCreated();
  // Closes and frees the window; the repair flags are cleared unless the repair goes on without it.
  static void CloseWindow(bool clearFlags = true);
  void Show();
  // The owner's side or the repairer's (the inviter: the grids he may not fill are locked).
  bool Inviter() const;
  bool OnItemDropped(uint16_t code, uint16_t amount, uint8_t variant);
  bool OnCrystalDropped(uint16_t code);
  // The own third-tier skill suits the item's repair (self-repair).
  bool HasRepairSkill() const;
  void PayFee();
  void StartRepair();
  void Cancel();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_HighLevelSkillRepair* qe_SkillRepair;

// Kind 189 sub-codes 11..17.
bool HandleRepairMessage(const std::string& body);

// The repairer's one-shot click with a repair tool: invites the hovered man (or the own figure) to a repair
// of the item in use. No tool of the item tables is known to arm it yet: the item-use rules name the click
// but list no repair tool that sets it on the cursor, so only a caller that knows its tool reaches it.
void InviteRepairOnClick(int x, int y);
