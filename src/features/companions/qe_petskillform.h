// The pet skill table (`Tmef_PetSkillForm`): the selected pet's profession skill and the level and experience
// of its six life skills; a click on a skill row picks the errand the own pet is to run. Made on demand into
// its global and freed when it closes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Button;

class Tmef_PetSkillForm : public Tqe_Form {
 public:
  Tmef_PetSkillForm();
  ~Tmef_PetSkillForm() override;

  Tqe_Button* CloseButton = nullptr;
  int32_t ChosenRow = -1;
  int32_t FirstRow = 0, LastRow = 5, ScrollOffset = 0;
  int32_t ProfessionCode = 0;
  std::string ProfessionName;
  int32_t ProfessionExp = 0, ProfessionLevel = 0;
  std::array<int32_t, 6> SkillExp{};
  std::array<uint8_t, 6> SkillLevel{};

  void Open();
  void Close();
  // The screen row (0..5) under a point, -1 when none.
  int RowAt(int x, int y) const;
  // Picks the life skill of a row: marks the own pet's errand and closes, or tells that the pet lacks it.
  void ChooseRow(int row);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern Tmef_PetSkillForm* qe_PetSkillForm;
// Makes the table when none exists, registers it and opens it.
void OpenPetSkillTable();
void FreePetSkillTable();

// The skill choice (`Tmef_SelSkillForm`): the six life skills as lines of text; a click on one the selected
// pet has not developed yet asks the server to develop it. A map event opens it; which event number does is
// not known to this client (README, "What it does not do yet"), so no event opens it yet.
class Tmef_SelSkillForm : public Tqe_Form {
 public:
  Tmef_SelSkillForm();
  ~Tmef_SelSkillForm() override;

  Tqe_Button* OkButton = nullptr;

  void Open();
  void Close();
  // The choice line (0..5) under a point, -1 when none.
  int RowAt(int x, int y) const;
  // Asks for the skill of a line unless the pet has it already.
  void ChooseRow(int row);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern Tmef_SelSkillForm* qe_SelSkillForm;
// Makes the skill choice when none exists, registers it and opens it.
void OpenPetSkillChoice();
void FreePetSkillChoice();
