// The little ghost's window (`TB_DevilForm`): its name, stage, hunger bar, attack and skill, HP and
// experience, its animated figure and the foods of its stage that the player carries (a right click feeds
// one); it names, renames and discards the ghost. The companion message's sub-codes 50 and 51 feed it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class TB_DevilForm;
class TVor_ScrollBar;

class TB_DevilFoodCell : public Tqe_GrBasic {
 public:
  TB_DevilFoodCell(TB_DevilForm* form, int column, int row);
  TB_DevilForm* Form = nullptr;
  int Column = 0, Row = 0;
  void Update(Tqe_MenuHandler& manager) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
};

class TB_DevilForm : public Tqe_Form {
 public:
  struct TFood {
    uint16_t Code = 0;
    int16_t Amount = 0;
    uint8_t Variant = 0;
  };
  static constexpr int kBarWidth = 167;

  TB_DevilForm();
  ~TB_DevilForm() override;

  bool Unnamed = true, NameSent = false;
  std::string Name;
  int32_t MaxHp = 0, Hp = 0, Experience = 0;
  uint8_t Hunger = 0;
  uint16_t Figure = 10550;
  uint8_t Frame = 0;
  uint32_t FrameTime = 0;
  uint8_t Stage = 0, Skill = 0;
  std::string StageText = "魂胎期", AttackText = "特殊攻击:无", SkillText = "特殊技能:无";
  std::vector<TFood> Foods;
  int TopRow = 0;  // the bar's top line
  TVor_ScrollBar* FoodBar = nullptr;

  static TB_DevilForm& EnsureCreated();
  static void Release();
  void Open();
  void FillFoodGrid();
  // The bar's line count (food rows of 5), its position kept while still in range.
  void CountFoodRows();
  void SetGrowth(uint16_t growth);
  void SetHp(int32_t hp);
  void SetMaxHp(int32_t hp);
  void SetHunger(uint8_t hunger);
  void SetSkill(uint8_t skill);
  void SetExperience(int32_t value);
  void SetName(const std::string& name);
  void AskName();
  void OnNameEntered(bool ok, const std::string& text);
  void AskDiscard();
  void Feed(int index);
  // The hunger bar's width in pixels (at most the bar).
  int HungerWidth() const;
  uint16_t FoodCode() const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TB_DevilForm* qe_DevilForm;

// Kind 183 sub-codes 50 and 51.
bool HandleGhostMessage(const std::string& body);
// The item use's calls of the window ("TB_DevilForm.Open", ".FillFoodGrid", ".OnNameEntered"), chained once.
void RegisterGhostWindow();
// The item use's named test (off with false).
void InstallGhostHooks(bool on);
