// Skill practice: practice books for the advanced slots, the basic life skills and the third-tier skills,
// practice without a book, the repeat step while practice runs, the server's practice result (kind 189
// sub-code 19) and the practice chooser (`TB_PracticeSKillForm`) that hands a crafting grade to the
// crafting chooser. The advanced-skill record (`Tmef_HighLevelSkill`) keeps the practice state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/qe_widget.h"

// An advanced practice book's skill number (1..11), grade (0..3) and tier (1..10); false for other codes.
struct TPracticeBook {
  uint8_t Skill = 0, Grade = 0, Tier = 0;
};
bool AdvancedPracticeBook(uint16_t code, TPracticeBook& book);
// A third-tier book's skill number (1..11) and digit (0..9); false outside 63182..63511.
bool ThirdTierPracticeBook(uint16_t code, uint8_t& skill, uint8_t& digit);

// The practice steps (each refusal shows its notice and leaves the practice time 0).
void PracticeWithBook(uint16_t bookCode);
void PracticeLifeSkill(uint16_t bookCode);
bool CheckBasicBook(uint16_t bookCode);
void PracticeThirdTierBook(uint16_t bookCode);
bool CanPracticeThirdTierBook(uint16_t bookCode);
void PracticeWithoutBook();
// The repeat of a running practice at time `now` (called every frame).
void PracticeRepeat(uint32_t now);
// Kind 189 sub-code 19 (after the sub-code); a body too short ends with the range error. Always true.
bool ReadPracticeResult(std::string_view body);
// The crafting chooser runs a practice (its result clears the flag).
bool& CraftPracticeFlag();

class TB_PracticeSKillForm : public Tqe_Form {
 public:
  explicit TB_PracticeSKillForm(uint8_t category);
  ~TB_PracticeSKillForm() override;
  struct TEntry {
    std::string Name;
    int X = 0, Y = 0, W = 0, H = 0;
  };
  uint8_t Category = 0;
  std::array<TEntry, 3> Entries{};

  static void Open(uint8_t category);
  void BringToFront();
  static void Close();
  static void ChooseSkill(const std::string& name);
  // The entry under a screen point (-1 none).
  int EntryAt(int x, int y) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  int mouseX_ = -1, mouseY_ = -1;
};

extern TB_PracticeSKillForm* qe_PracticeSkillForm;

// The item use's book calls (and the crystal furnace's opening), the repeat step, the practice result and
// the repair messages; called once by the life feature.
void RegisterPracticeFeature();
// The practice chooser, the crystal furnace, the weapon upgrade and the repair window go when the game is left.
void FreePracticeWindows();
