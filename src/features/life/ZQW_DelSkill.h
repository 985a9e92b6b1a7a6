// The skill level removal window: the player ticks life skills (choosing how many levels each loses),
// advanced skills (removed whole) or martial arts, and confirms through the password window, which sends the
// removal requests from this window's selection. Opened by a map event; one at most.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class TVor_ScrollBar;
class ZQW_DelSKillForm;

// The tick list: one line per skill, a tick box and a number of levels per line.
class ZQW_DelSkillListBox : public Tqe_GrBasic {
 public:
  explicit ZQW_DelSkillListBox(ZQW_DelSKillForm& form);
  ZQW_DelSKillForm& Form;
  int32_t Selected = -1;
  int32_t TopLine = 0;
  std::vector<std::string> Lines;
  std::array<std::pair<uint8_t, uint8_t>, 240> Ticks{};  // ticked, levels to remove

  void AddLine(const std::string& text);
  void Clear();
  // The line at the screen point (its row's rectangle), -1 none.
  int LineAt(int x, int y) const;
  void Paint() override {}
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
};

// The level picker: ten choices of 10..100 levels for the selected life-skill line.
class Tmef_PickSkillPtForm : public Tqe_Form {
 public:
  explicit Tmef_PickSkillPtForm(ZQW_DelSKillForm& form);
  ZQW_DelSKillForm& Form;
  Tqe_Button* CloseButton = nullptr;
  uint8_t Picked = 0;
  // Choice 0..9 under the screen point, -1 none.
  int ChoiceAt(int x, int y) const;
  void Pick(int choice);
  void CloseClick();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class ZQW_DelSKillForm : public Tqe_Form {
 public:
  static constexpr int kLifeLines = 11;
  ZQW_DelSKillForm();
  ~ZQW_DelSKillForm() override;

  uint8_t Mode = 1;  // 1 life skills, 2 martial arts, 3 life-skill levels chosen
  std::string Selection;
  std::vector<int> AdvancedSlots;
  std::vector<std::string> AdvancedCodes;
  std::vector<uint16_t> MartialIds;
  ZQW_DelSkillListBox* List = nullptr;
  TVor_ScrollBar* ScrollBar = nullptr;  // its top line is the list's
  Tmef_PickSkillPtForm* Picker = nullptr;
  Tqe_Button *OkButton = nullptr, *LifeTab = nullptr, *MartialTab = nullptr, *CloseButton = nullptr;

  void ShowLifeSkills();
  void ShowMartialSkills();
  void LifeTabClick();
  void LineTicked(int line);
  void Confirm();
  void Refresh();
  void CloseClick();
  void PickerClosed();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void FillMartialLines();
  // The bar counts the list's lines; a new list starts at its top.
  void LinesChanged(bool toTop);
};

extern ZQW_DelSKillForm* qe_DelSkillForm;

// The map event's opening: made, listed, shown and modal.
void OpenSkillRemoval();
void FreeSkillRemoval();
// The password window's reads of the selection (mode and body of the level removal, the advanced-removal
// codes) and its freeing of the window; the kind-122 reply's refresh.
void InstallSkillRemovalHooks(bool on);
void SkillRemovalDone();
