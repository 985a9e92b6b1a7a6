// The bases' war days and the peak ranking (kind 181 sub-codes 9, 11, 12 and 34): the owner's leader books the
// base's next opening time in one of five daily slots (the booking window and its time pop-up; 0x94 10), the
// opening times of all bases with their owners, and the ranking of organisations by points.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;

// The label of slot 1..5 ("00:00°01:30" ...); the day-2 codes 6..10 name the same slots. Empty outside.
std::string BaseWarSlotLabel(int slotCode);
// "yyyy/M/d" of a day number (days since 30 December 1899).
std::string BaseWarShortDate(int dayNumber);
// "yyyy/mm/dd , hh:mm:ss" of a date-time; empty for 0, NaN, infinite or out-of-range values.
std::string BaseWarTimeText(double oleDate);

// Shown as the window manager's pop-up, so that it takes clicks while the booking window is modal.
class TVor_OrgFightTimePop : public Tqe_PopForm {
 public:
  TVor_OrgFightTimePop();
  std::array<std::string, 5> Rows;
  int ChosenRow = -1;  // 1..5
  std::array<std::pair<uint8_t, uint8_t>, 8> Booked{};  // the received (slot code, base) pairs
  bool DayOne() const { return Top == 280; }
  int CodeOfRow(int row) const { return row + (DayOne() ? 1 : 6); }  // row 0..4
  // The base that booked a row's code (the last pair naming it), 0 when free.
  int BookedBy(int row) const;
  int RowAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TVor_SetOrgFightDay : public Tqe_Form {
 public:
  TVor_SetOrgFightDay();
  ~TVor_SetOrgFightDay() override;
  std::string Date1, Date2, CurrentBooking, Chosen1, Chosen2;
  std::array<std::pair<uint8_t, uint8_t>, 8> Pairs{};
  TVor_OrgFightTimePop* Pop = nullptr;
  Tqe_Button* Day2Button = nullptr;
  void Fill(const std::string& body);
  void DropDown(bool dayOne);
  void Confirm();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TVor_ViewOrgFightDay : public Tqe_Form {
 public:
  TVor_ViewOrgFightDay();
  ~TVor_ViewOrgFightDay() override;
  std::array<std::string, 8> Times;
  void Fill(const std::string& body);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TVor_IntegrationRankOrg : public Tqe_Form {
 public:
  static constexpr size_t kPositions = 700;
  TVor_IntegrationRankOrg();
  ~TVor_IntegrationRankOrg() override;
  std::vector<std::pair<uint32_t, uint32_t>> Ranks;  // (organisation id, points) by position; id 0 empty
  void Fill(const std::string& body);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_SetOrgFightDay* qe_SetOrgFightDay;
extern TVor_ViewOrgFightDay* qe_ViewOrgFightDay;
extern TVor_IntegrationRankOrg* qe_IntegrationRankOrg;

// Kind 181 sub-codes 11, 12 and 34 (false for others); the base times window of 181/9 for other players.
bool HandleBaseWarDays(const std::string& body);
void OpenBaseWarTimes(const std::string& body);
void DropBaseWarWindows();
// The organisation list's current base (1..8 name a base; 0 when there is no list).
int CurrentBase();
