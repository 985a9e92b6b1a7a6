// The new-character window: first a full-screen map with four birthplaces, then the creation page with
// name and nickname, portrait and figure selectors, seven attributes raised with start points, a birthday,
// a re-roll of the base attributes and the create button.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_addbutton.h"
#include "ui/qe_button.h"
#include "ui/qe_newrolelooks.h"
#include "ui/qe_widget.h"

class Tqe_Editor;
class Tqe_ScrollButton;
class Tqe_MonthPop;
class Tqe_DatePop;

// The refused-character test of the world model's name rules (kind, lead, trail); absent: none refused.
extern bool (*qe_IsRefusedNameChar)(int kind, uint8_t lead, uint8_t trail);

// The portrait and figure selectors come from the looks base (installed as qe_NewRoleLooks while it lives).
class Tqe_NewRoleForm : public Tqe_Form, public Tqe_NewRoleLooks {
 public:
  static constexpr int kMaxAttribute = 30;

  Tqe_NewRoleForm();
  ~Tqe_NewRoleForm() override;

  uint8_t MapPage = 1;
  uint16_t Birthplace = 1305;
  int MapPicture = -1;
  std::array<int, 4> SpotPictures{};
  uint32_t PreviewTime = 0;
  uint8_t Creating = 0;
  uint8_t PreviewState = 2;
  uint8_t PreviewFrame = 0;
  int32_t Points = 0;
  std::array<int32_t, 7> Values{};
  std::array<int32_t, 7> BaseValues{};
  std::array<std::string, 8> ValueTexts;
  uint8_t RerollPending = 0;
  std::array<Tqe_AddButton*, 7> PlusButtons{};
  std::array<Tqe_AddButton*, 7> MinusButtons{};
  Tqe_Button* RerollButton = nullptr;
  Tqe_Button* MaleButton = nullptr;
  Tqe_Button* FemaleButton = nullptr;
  Tqe_Button* CreateButton = nullptr;
  Tqe_Button* MonthButton = nullptr;
  Tqe_Button* DayButton = nullptr;
  Tqe_Button* HeadPrev = nullptr;
  Tqe_Button* HeadNext = nullptr;
  Tqe_Button* LookPrev = nullptr;
  Tqe_Button* LookNext = nullptr;
  Tqe_ScrollButton* LookThumb = nullptr;
  Tqe_ScrollButton* HeadThumb = nullptr;
  Tqe_Editor* NameEditor = nullptr;
  Tqe_Editor* NicknameEditor = nullptr;

  int GetTag() override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

  void ResetAttributes();
  std::string BuildCreateRecord() const;
  void PlusClick(int row);
  void MinusClick(int row);
  void PrevLook();
  void NextLook();
  void LookThumbMoved();
  void PrevHead();
  void NextHead();
  void HeadThumbMoved();
  void MaleClick();
  void FemaleClick();
  void RerollClick();
  void CreateClick();

  static bool HasNoBlanks(const std::string& text);
  static bool IsValidNameText(const std::string& text);
  // The birthplace spot under a screen point (0..3), -1 outside every spot.
  static int SpotAt(int x, int y);
  int StartPoints() const;

 private:
  void GenderSwap();
  void PlaceThumbs();
  void RefreshArrows();
  void RenewTexts();
};

extern Tqe_NewRoleForm* qe_NewRoleForm;
extern Tqe_MonthPop* qe_MonthPop;
extern Tqe_DatePop* qe_DatePop;
// The start-points flag of the main window: 12 start points instead of 5 while it is 1.
extern uint8_t StartPointsFlag;
