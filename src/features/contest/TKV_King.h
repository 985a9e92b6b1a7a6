// The champion contest's sign-up window and prize box. The sign-up window lists the 20 team places and offers
// founding a team (as a party leader, optionally with a password), joining one by its number or by the
// captain's name, leaving it and showing one's own team; the prize box lists the won prizes, taken out by
// quantity. The lists come with the events message; a place's password arrives only as a has-password mark
// (its bytes are never kept).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;
class Tqe_ScrollButton;

struct TChampionPlace {
  bool HasPassword = false;
  std::array<std::string, 10> Members;  // member 1 the captain; empty = none
  bool Free() const { return Members[0].empty(); }
  int MemberCount() const;
  bool Lists(const std::string& name) const;
};
struct TChampionPrize {
  uint16_t Code = 0;
  uint16_t Count = 0;
  std::string Name;  // at most 20 bytes
};

// Places 1..20 at [0..19]; prizes numbered from 1 at [0..].
extern std::array<TChampionPlace, 20> ChampionTeamTable;
extern std::vector<TChampionPrize> ChampionPrizeList;

// One place as the message carries it (179 bytes: the password's short string of 8, ten names of 16).
TChampionPlace ReadChampionPlace(std::string_view bytes);

// The vertical scroll of both windows: rows visible V, count C, thumb travel min..max.
struct TKingScroll {
  int Visible = 14, Min = 42, Max = 345;
  int Offset = 0;
  void Up() { if (Offset > 0) --Offset; }
  void Down(int count) { if (Offset < count - Visible) ++Offset; }
  int ThumbPos(int count) const { return count > Visible ? Min + (Max - Min) * Offset / (count - Visible) : Min; }
  void FromThumb(int count, int pos) {
    if (count > Visible && Max > Min) Offset = (count - Visible) * (pos - Min) / (Max - Min);
  }
};

class TKV_KingForm : public Tqe_Form {
 public:
  TKV_KingForm();
  ~TKV_KingForm() override;

  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;
  int TeamCount = 0;
  int RowsShown = 14;
  TKingScroll Scroll{14, 42, 345};
  int ClickedRow = -1;
  int CaptainCount = 0;

  void Close();
  void ListArrived();
  void FoundTeam();
  void JoinTeam(int team);
  void LeaveTeam();
  void ShowMyTeam();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  void PlaceThumb();
  void FoundWithPassword(bool ok, const std::string& typed);
  void JoinWithPassword(int team, bool ok, const std::string& typed);
};

class TKV_KingBox : public Tqe_Form {
 public:
  TKV_KingBox();
  ~TKV_KingBox() override;

  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;
  int EntryCount = 0;
  int RowsShown = 10;
  TKingScroll Scroll{10, 42, 264};
  int ClickedRow = -1;

  void Close();
  void ListArrived(int n);
  // The quantity answer for the item code asked about.
  void QuantityAnswer(uint16_t askedCode, bool ok, int quantity);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  void PlaceThumb();
};

extern TKV_KingForm* qe_KingForm;
extern TKV_KingBox* qe_KingBox;

// The events message's champion sub-codes (taken off): 170, 171, 172, 175, 176.
void HandleChampionMessage(uint8_t subCode, std::string_view data);
void FreeChampionWindows();
