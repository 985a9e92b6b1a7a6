// The character sheet: eleven pages of what the client knows of its own character, with a portrait, a
// health picture on which a small figure wanders, the official rank and the knowledge points. It only shows;
// the values are those of the last Refresh. The merchant sheet (Tqe_InfoForm2) is its short form for the
// merchant looks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "charwin/qe_randompath.h"
#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;

class Tqe_InfoForm : public Tqe_Form {
 public:
  Tqe_InfoForm();

  // The poison-resistance status texts (ordinary poison, item poison); empty while none holds. Set by the
  // poison-antidote message.
  std::string OrdinaryPoisonText;
  std::string ItemPoisonText;

  int32_t Page = 0;
  int32_t LastPage = 9;
  uint8_t AdvancedPages = 0;
  std::vector<int> StateList;
  std::array<std::string, 4> StateLines;
  Tqe_RandomPath Figure;
  Tqe_Button *LeftArrow = nullptr, *RightArrow = nullptr;
  Tqe_CloseButton* CloseButton = nullptr;
  // The texts of the current values (caption, value) of pages 0 and 1, rebuilt by Refresh.
  std::vector<std::pair<std::string, std::string>> BasicLines, AttributeLines;
  std::array<int, 9> Pictures{};  // inf007, inf001, inf002, inf003, inf008, inf004, inf005, inf006, inf009

  void Refresh();
  void PrevPage();
  void NextPage();
  void ShowPage();
  void Show();
  void Toggle();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

  // Kinds 1 killing aura, 3 PK value, 4 good/evil against the sect's limits.
  static bool IsOverSectLimit(int sectId, int kind);
  // The text of a state code of the state list (empty for codes without one).
  std::string StateText(int code) const;
  static const char* StateName(int code);
  // An advanced skill's percentage: proficiency x 100 div ((level + 4)^2 x 10), 64-bit, divisor at least 1.
  static int64_t AdvancedPercent(int level, int64_t proficiency);
  // "yyyy/m/d,hh:mm" of a date-time value.
  static std::string FormatStateTime(double oleDate);

  // ---- the labels of pages 2 (relations), 3 (partner), 5 (life skills), 8 and 9 (basic skills, reading
  //      and trading), rebuilt by Refresh (qe_infoform_pages.cpp) ----
  struct TLabel {
    std::string Text;
    int X = 0, Y = 0, Width = 0;  // relative to the window's top-left corner
    uint16_t Colour = 0xFFFF;
    uint8_t Align = 0;  // 0 left, 1 centred, 2 right
  };
  std::array<std::vector<TLabel>, 11> PageLabels;
  void FillPageLabels();
  // The sect skill's name of a sect id (empty for sects without one).
  static const char* SectSkillName(int sectId);
  static const char* const kLifeSkillNames[11];

 private:
  void BuildStateList();
};

// The merchant sheet: pages 0..3 of the sheet for the merchant looks, with the first state.
class Tqe_InfoForm2 : public Tqe_Form {
 public:
  Tqe_InfoForm2();
  int32_t Page = 0;
  int32_t LastPage = 0;  // 0 until the first refresh, then 3
  std::string FirstState;
  Tqe_RandomPath Figure;
  Tqe_Button *LeftArrow = nullptr, *RightArrow = nullptr;
  Tqe_CloseButton* CloseButton = nullptr;
  // The labels of pages 0..3 (basic data, attributes, practice points, trading skills with the state line).
  std::array<std::vector<Tqe_InfoForm::TLabel>, 4> PageLabels;
  void Refresh();
  void PrevPage();
  void NextPage();
  void ShowPage();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tqe_InfoForm* qe_InfoForm;
extern Tqe_InfoForm2* qe_InfoForm2;
