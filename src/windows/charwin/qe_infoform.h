// The character sheet: eleven pages of what the client knows of its own character, with a portrait, a
// health picture on which a small figure wanders, the official rank and the knowledge points. It only shows;
// the values are those of the last Refresh. The merchant sheet (Tqe_InfoForm2) is its short form for the
// merchant looks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "windows/charwin/qe_randompath.h"
#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;
class TVor_ScrollBar;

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

  // ---- values that other subsystems keep and the sheets show (absent: none, the line reads "无" or 0), the
  //      organisation, the partner's and the master's names, the extra pages, the portrait, the official
  //      rank and the knowledge points (qe_infoform_extras.cpp) ----
  // Owned by the windows floor, answered by the master, marriage, entertainment, office, knowledge, practice,
  // trade and ancient-weapon features; the app installs them.
  struct TSheetSources {
    std::function<std::string()> playerMasterName;  // empty: no player master
    std::function<std::string()> partnerName;
    std::function<uint32_t()> entertainmentCoins;
    std::function<int()> officialRank;  // 1..10, 0 none
    std::function<int32_t()> knowledgePoints;
    std::function<int()> practicePoints;
    // Trade skill 1 commerce, 2 alchemy: level and proficiency.
    std::function<bool(int skill, int& level, int32_t& proficiency)> tradeSkill;
  };
  static TSheetSources& Sources();
  // Pages 2 (organisation lines), 3 (partner name, coins), 6 and 7 (advanced skills), 10 (third-level
  // skills); LastPage 10 while a third-level skill exists.
  void FillExtraLabels();
  // The organisation lines (name, rank, title) of the own organisation; kept texts when it is not listed.
  static void OrganisationTexts(std::array<std::string, 3>& texts);
  // The portrait of the own character (false: none, e.g. sex 0 before the server set it, unknown faces).
  static bool PortraitPicture(int32_t& index);
  // The health picture with the wandering figure, and the portrait, at the sheet's corner.
  static void DrawHealthAndPortrait(const std::array<int, 9>& pictures, Tqe_RandomPath& figure, int left, int top);
  std::array<std::string, 3> OrganisationLines{"无", "无", "无"};
  // Page 4: the five stunt add buttons (tags 1..5), the stunt names and values, the remaining points.
  static const char* const kStuntNames[5];
  std::array<Tqe_Button*, 5> StuntButtons{};
  void MakeStuntButtons();
  // Page 4's scroll bar (420,166, 25 x 170, five lines); shown with the stunt add buttons on page 4 only.
  TVor_ScrollBar* StuntScrollBar = nullptr;
  // Shows or hides what page 4 adds to the window: the scroll bar and the five stunt add buttons.
  void SetStuntPageVisible(bool on);
  void DrawStuntPage();
  void DrawInfoStuntPage() { DrawStuntPage(); }
  // A stunt with points asks whether to take one off; yes sends the stunt request 31 1D n.
  void OnStuntAddClick(int stunt);
  void StuntPointButton(int stunt) { OnStuntAddClick(stunt); }
  static void StuntPointConfirmed(bool ok, int stunt);
  // Page 3: an ancient weapon in hand shows its proficiency and attribute points; with points the add button
  // opens the weapon's attribute list.
  Tqe_Button* PartnerButton = nullptr;
  int PartnerWeaponId = 0;  // the weapon whose attribute list the add button opens
  void DrawPartnerPage();
  void DrawInfoPartnerPage() { DrawPartnerPage(); }
  void DrawWeaponPage() { DrawPartnerPage(); }
  void OnPartnerAddClick();
  void WeaponAttributeButton() { OnPartnerAddClick(); }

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
  std::array<int, 9> Pictures{};  // as the character sheet's
  std::array<std::string, 3> OrganisationLines{"无", "无", "无"};
  void Refresh();
  void PrevPage();
  void NextPage();
  void ShowPage();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tqe_InfoForm* qe_InfoForm;
extern Tqe_InfoForm2* qe_InfoForm2;
