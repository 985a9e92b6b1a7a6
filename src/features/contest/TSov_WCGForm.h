// The cross server's table list "跨伺服器对战选单": the open tables of the table-battle state, one row each;
// the player selects a table and joins it, or creates a table under a name of his own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_ScrollButton;

class TSov_WCGForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 280, kTop = 40, kWidth = 500, kHeight = 450;
  static constexpr int kRows = 14, kThumbLow = 42, kThumbHigh = 345;

  TSov_WCGForm();
  ~TSov_WCGForm() override;

  // The list, one entry per listed table in slot order.
  std::vector<std::string> ServerTexts, PlayerNames, TableNames;
  std::vector<int> Counts, Limits;
  std::vector<uint32_t> OwnerIds;
  int TableCount = 0;
  int ScrollOffset = 0;
  int RowsShown = 0;
  int SelectedIndex = -1;
  Tqe_Button* JoinButton = nullptr;
  Tqe_Button* CreateButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;
  int BackPicture = -1, InnerPicture = -1;

  void Open();
  void Close();
  void RebuildList();
  void UpdateRowCount();
  void JoinClick();
  void CreateClick();
  void GameNameEntered(bool ok, const std::string& text);
  void GameNameConfirmed(bool ok, const std::string& text);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TSov_WCGForm* qe_WCGForm;

// The server text of a record's server name: up to its first "(", else its first 9 bytes.
std::string TableServerText(const std::string& serverName);
// Creates (when absent), registers and opens the list.
void OpenTableList();
