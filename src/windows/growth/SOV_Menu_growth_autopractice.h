// The auto-practice arts window of a reborn character: among the arts mastered far enough, at most one of
// each of three kinds ("绝学", "绝内", "格档武功") is chosen to be practised automatically. Confirm sends the
// three ids (0x31 0x5B, three u16) and keeps them in the command bar; closing, with or without a choice,
// opens the ordinary practice window in mode 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;

// One art id of a kind's table with the level from which it is listed.
struct TAutoPracticeArt {
  uint16_t ArtId;
  uint16_t MinimumLevel;
};

// A kind's label, columns (name from, level right edge, row end), maximum level and its arts.
struct TAutoPracticeKind {
  const char* Label;
  int NameX, LevelEdge, RowEnd;
  uint16_t MaximumLevel;
  const char* MaximumLabel;
  std::vector<TAutoPracticeArt> Arts;
};
const std::array<TAutoPracticeKind, 3>& AutoPracticeKinds();

class TSov_ThreeTurnRoleWugon : public Tqe_Form {
 public:
  static constexpr uint8_t kNone = 250;

  TSov_ThreeTurnRoleWugon();
  ~TSov_ThreeTurnRoleWugon() override;

  struct TKindList {
    std::vector<std::string> Names;
    std::vector<uint16_t> ArtIds;
    std::vector<uint16_t> Levels;
    uint8_t Selection = kNone;
  };
  std::array<TKindList, 3> Kinds;
  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* ConfirmButton = nullptr;

  // The command opener: creates (and fills) and registers the window when none exists, then Show.
  static void Open();
  void Show();
  // Lists the role's qualifying arts per kind; the command bar's stored choice preselects.
  void Fill();
  // The kind (0..2) and row under the screen point; false when none.
  bool RowAt(int x, int y, int& kind, int& row) const;
  void Confirm();
  void Close();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern TSov_ThreeTurnRoleWugon* qe_SovThreeTurnRoleWugon;
