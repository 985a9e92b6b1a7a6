// The events message's ways into windows that other features own: each slot is filled by the feature that
// builds the window when the app wires the client; an empty slot drops the sub-code quietly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct TEventsWindowHooks {
  // Sub-code 1: the tournament registration window with the match account and its password (fixed 10-byte
  // texts), created on first use and shown modal.
  std::function<void(const std::string& account, const std::string& password)> openJoinRace;
  // A summons is answered busy while the practice window or the base NPC dialogue is open.
  std::function<bool()> practiceOrNpcTalkOpen;
};

TEventsWindowHooks& EventsWindowHooks();
void ResetEventsWindowHooks();
