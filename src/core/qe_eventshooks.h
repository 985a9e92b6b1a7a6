// The events message's ways into windows that other features own: each slot is filled by the feature that
// builds the window when the app wires the client; an empty slot drops the sub-code quietly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct TEventsWindowHooks {
  // A summons is answered busy while the practice window or the base NPC dialogue is open.
  std::function<bool()> practiceOrNpcTalkOpen;
  // Sub-code 184: the slot machine's prize, when its window exists.
  std::function<void(uint16_t itemCode)> showSlotPrize;
  // Sub-code 210: the inlay window's strengthening result, when the window exists.
  std::function<void(uint8_t result, uint8_t level)> showInlayResult;
  // Sub-code 212: the zodiac ball window (made and registered when missing) draws and ends on zodiac 1..12;
  // the own man is marked as a winner of the guessing (the ball window announces the prize when its draw
  // ends and clears the mark).
  std::function<void(uint8_t zodiac)> startZodiacDraw;
  std::function<void()> markZodiacWinner;
};

TEventsWindowHooks& EventsWindowHooks();
void ResetEventsWindowHooks();
