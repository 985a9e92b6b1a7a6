// The martial-arts window: the learned arts grouped by category (17 categories), one category shown at a
// time as at most five rows with name and level; the art in use is marked and a row click sends the choice
// (kind 'a'). The server's message 110 stores the choice in the role and refreshes the window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CardButton;
class Tqe_CloseButton;
class Tqe_WugonLabel;

class Tqe_WugonForm : public Tqe_Form {
 public:
  static constexpr int kCategories = 17;
  static constexpr int kListMax = 50;
  static constexpr int kButtons = 10;
  static constexpr int kRows = 5;

  Tqe_WugonForm();

  std::array<std::vector<uint16_t>, kCategories> Lists;
  int32_t CategoryCount = 0;
  std::vector<int> Listed;  // the categories with arts, ascending
  int32_t SelectedCategory = 0;
  int32_t CategoryOffset = 0;
  std::array<int32_t, kCategories> SkillOffset{};
  std::array<int32_t, kCategories> SelectedRow{};
  std::array<uint16_t, kCategories> EquippedCodes{};
  std::vector<uint16_t> UltimateMarks;
  std::vector<std::string> SkillTexts;

  std::array<Tqe_CardButton*, kButtons> CategoryButtons{};
  Tqe_Button *ColumnUp = nullptr, *ColumnDown = nullptr, *PrevButton = nullptr, *NextButton = nullptr;
  Tqe_Button *RowsUp = nullptr, *RowsDown = nullptr;
  std::array<Tqe_WugonLabel*, kRows> RowLabels{};
  Tqe_CloseButton* CloseButton = nullptr;
  // The category (0..16) of the own weapon during a fight, for the rows' Ctrl+F hints; absent: no hints.
  // Owned by the windows floor; the app installs it with the fight's answer.
  static inline std::function<int()> WeaponCategoryHook;
  // The fight's action cancel (the close button during a fight); absent until the fight owns it (no cancel).
  // Owned by the windows floor, answered by the fight.
  static inline std::function<void()> CancelFightActionHook;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void Refresh();
  // Shows the window and refreshes it (the martial-arts system button).
  void Show();
  void Toggle();

  void SelectCategoryButton(int i);
  void PrevCategory();
  void NextCategory();
  void ScrollCategoriesUp();
  void ScrollCategoriesDown();
  void ScrollSkillsUp();
  void ScrollSkillsDown();
  void OnSkillRowClick(int row);
  static uint8_t GetUltimateSlot(uint16_t code);

  // The category shown (-1 when none is listed).
  int SelectedCategoryNumber() const;
  static const char* CategoryName(int category);

 private:
  void ShowCategoryButtons();
  void HoldShownCategoryButton();
  void UpdateCategoryArrows();
  void UpdateSkillArrows();
  void MarkEquippedUltimates();
  void FindEquippedRows();
  void BuildSkillTexts();
  void ShowSkillRows();
  void SetBackground();
  void AfterSelection();
};

extern Tqe_WugonForm* qe_WugonForm;
