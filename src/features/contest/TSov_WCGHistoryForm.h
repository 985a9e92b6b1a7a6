// The table battles' rankings: the ranking board (mode 0), the search page (mode 1: a server of the local
// "server.ini" and a player name give that player's record) and a plain record list (mode 2).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_Editor;
class Tqe_ScrollButton;
struct TableBattleRankRecord;

class TSov_WCGHistoryForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 280, kTop = 80, kWidth = 300, kHeight = 400;

  TSov_WCGHistoryForm();
  ~TSov_WCGHistoryForm() override;

  uint8_t Mode = 0;
  std::vector<std::string> Lines, Servers;
  std::vector<int32_t> Wins, Losses, Ranks;
  std::vector<std::string> ServerList;
  int Count = 0;
  int VisibleRows = 14;
  int ScrollOffset = 0;
  int RowsShown = 0;
  int SelectedServer = -1;
  int SearchResult = -2;
  int ThumbLow = 84, ThumbHigh = 320;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* SearchButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;
  Tqe_Editor* NameEditor = nullptr;
  int BackPicture = -1, EditorPicture = -1;

  void ShowPage(int mode, int limit);
  void ShowRecords(const std::vector<TableBattleRankRecord>& records);
  void ReadServerList();
  void SearchClick();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  void Close();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void ClearLists();
  void RestoreLayout();
  void FinishPage();
  void HideSearchParts();
};

extern TSov_WCGHistoryForm* qe_WCGHistoryForm;

// Creates the window when absent and registers it.
TSov_WCGHistoryForm& EnsureRankingsWindow();
