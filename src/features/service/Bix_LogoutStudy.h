// The offline self-study window (`TBix_LogoutStudy`, "离线练功"): the learned arts with level and proficiency;
// a pick is kept only when the art may be self-studied; confirming uses up the self-study item and tells the
// server the chosen art.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class TBix_Scroll;
class Tqe_Button;

class TBix_LogoutStudy : public Tqe_Form {
 public:
  TBix_LogoutStudy();
  ~TBix_LogoutStudy() override;

  std::vector<std::string> Names;
  std::vector<uint16_t> ArtIds;
  std::vector<uint16_t> Levels;
  std::vector<int32_t> Proficiencies;
  int32_t Selected = -1;
  std::unique_ptr<TBix_Scroll> Scroller;
  Tqe_Button* ConfirmButton = nullptr;

  // Creates the window when absent, then fills it.
  static void OpenAndFill();
  void FillArts();
  static void Close();
  void Confirm();
  bool CanStudy(uint16_t artId, uint16_t level);
  bool CheckOwnSect(uint16_t artId);
  bool CheckAttributes(int type, uint16_t artId);
  bool CheckLevelCap(uint16_t artId, uint16_t level);
  // The sect number (1..16) of a sect id, 0 for none.
  static int SectNumber(int sectId);
  int32_t FirstRow() const;
  // The list index of the row under a screen point, -1 for none.
  int32_t RowAt(int x, int y) const;

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TBix_LogoutStudy* qe_BixLogoutStudy;

// The server's answer to the choice (kind 189 sub-code 61): 1 set, 2 refused.
bool HandleLogoutStudyAnswer(const std::string& body);
