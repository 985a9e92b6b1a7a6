// The daily login reward calendar: one reward a day along an unbroken series of login days, read from the
// day-login table; today's step is highlighted and its reward claimed once (the server grants it). The window
// keeps no state: every paint reads the character's login word and date afresh.
#pragma once

#include <cstdint>

#include "ui/qe_widget.h"

class Tqe_OrderImage;

// Today's day number: whole days from 30 December 1899 to the local date.
int32_t DayLoginToday();

// The streak day and claimed flag shown for the stored login word and date, today and the table's last day.
struct TDayLoginStep {
  uint8_t Day = 0;
  uint8_t Claimed = 0;
};
TDayLoginStep DayLoginShownStep(uint16_t word, int32_t storedDate, int32_t today, int32_t maxDay);
// The first day number the reward list starts at (16 rows at most).
int32_t DayLoginFirstListed(int32_t maxDay, int32_t shownDay);

class TDay_Login : public Tqe_Form {
 public:
  TDay_Login();
  ~TDay_Login() override;
  static constexpr int kLeft = 160, kTop = 35, kWidth = 500, kHeight = 450;
  static constexpr uint16_t kRewardPictures[3] = {37435, 37473, 37474};

  // Creates and registers the window when absent, then shows it (a second opening focuses the open one).
  static void Open();
  void Show();
  static void Close();
  // The claim label's click: the local checks, then the claim request.
  void Claim();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  void PaintRewardList();
};

extern TDay_Login* qe_DayLogin;
