// Free routines beside the contest windows: the game calendar (a count of quarters: 8 a two-hour period, 12
// periods a day, 30 days a month, 12 months a year) as a date and as texts; the pet-trade command's next click
// on a player; and the holy-beast menu's actions (the headquarters workshop's entries).
#pragma once

#include <cstdint>
#include <string>

class Tsov_ZoneCompound_Pop;

struct TGameDate {
  uint32_t Year = 0;  // past 255 the year keeps counting
  uint8_t Month = 1, Day = 1;
};
TGameDate GameTimeToDate(uint32_t value);
// n with one leading blank below 10.
std::string TwoDigitText(uint8_t n);
// Mode 1 month and day, 2 the year, 3 the month, 4 the day, 5 the period, 6 the quarter, any other the full
// text (month, day, period name, quarter).
std::string GameTimeText(uint32_t value, int mode);

// The pet-trade command's click: a player without a pet is asked for a pet trade (97 15 <id>), one with a
// pet gets a notice; both end the cursor command. An NPC gets a notice and the command goes on.
void PetTradeTargetClick();

// The holy-beast menu's row 0..4 (-1: none).
void RunHolyBeastMenuAction(Tsov_ZoneCompound_Pop* popup, int row);
