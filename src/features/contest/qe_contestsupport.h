// Routines beside the activity message that other floors call too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Stops what the player is doing before a contest takes over: the practice window closes and the stall
// request with sub-code 25 goes out; the steps of other features' objects run through the hook below while
// one is installed (nothing while none is).
void CancelActivities();
extern std::function<void()> CancelActivitiesHook;

// For code 0: whether one of the role's equipment slots 1..9 holds uniform equipment of the cross server;
// for any other code: whether that item is uniform equipment.
bool IsUniformItem(uint16_t code);
// The numbers 1..n in a random order, joined: padded 1 right-aligns each in two characters, padded 0 joins them
// as they are, any other value gives an empty text.
std::string ShuffledNumberString(uint8_t n, uint8_t padded);
extern uint32_t (*ShuffleRandom)(uint32_t below);
// Whether the role's learned arts reach the levels the third rebirth asks (groups A, B and C or D).
bool MeetsThirdRebirthArtLevels();
// The first empty shortcut slot of pages 1..50 takes the item; the bar is refreshed. Nothing when all are taken.
void AddShortcutToFreeSlot(int16_t code, int16_t amount, uint8_t variant);
// The first shortcut slot holding the code is emptied; the bar is refreshed.
void RemoveShortcutByCode(int16_t code);
