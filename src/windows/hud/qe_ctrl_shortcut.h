// Executing an item slot of the shortcut bar (a right press on its image, or Alt+1..Alt+8): the entry
// checks in their order, the rules of single item codes and code families (one table keyed by code range),
// and the handling by the item's kind that every other code falls to.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "role/qe_ctrl_pages.h"

// The effects the pills of the bar fill (Tqe_ShortcutEffects) are the role's (role/qe_ctrl_pages.h).

// What the execution reads of the fight link and the fight's command panel, the item-use checks, the role
// and the stage controller's weapon records.
namespace shortcut {
uint16_t ClayPuppet();  // the clay-puppet effect's item code (0 none)
bool MeetsRequirements(uint16_t code);  // false: "使用条件不符"
// The own gauge is full and the fight takes the own command (its command panel is open, or a chosen command
// waits for its target).
bool CommandInput();
void BeginFightItemUse(uint16_t code, int16_t amount, uint8_t durability);
int TradeSkillLevel();  // the role's trade skill (58257 needs it)
bool RefuseByFightState(int mode);  // tells its own reason when it refuses
// The equipped weapon has a record: 1 an ancient-weapon record (serial and code match), 2 an attribute-weapon
// record, 3 an ancient-weapon record (serial matches).
bool WeaponHasRecord(int kind);
bool SpecialItemUse(uint16_t code, int16_t amount, uint8_t durability);  // kind 30 first test
bool TalismanPending();  // the fight's pending-talisman byte is 1
bool CanUseSectTalisman();
bool InWarSafeZone();
}  // namespace shortcut

// What the execution asks of objects the windows floor does not reach: the hold byte, the shark race, the
// ship, the lamp and the worker invitation are absent = no such object.
// Owned by the windows floor, answered by the fight, the shark race, the ship, the lamps and the advanced
// skills; the app installs them all. sectArtStudy
// is set to the bag window's check by the bar itself (qe_ctrl_shortcut.cpp); a test replaces it to see which
// art was studied.
struct Tqe_ShortcutHooks {
  std::function<bool()> fightHold;                 // the own combatant holds (nothing happens)
  std::function<bool()> sharkRaceShown;            // the shark-race window or its pop-up is visible
  std::function<bool()> captainAboard;             // the ship is boarded and the own man is its captain
  std::function<std::string()> runningLamp;        // the name of the lamp in use ("" none)
  // The sect manual study check of the bag window (tells its own refusal; on success it takes energy and
  // spirit and arms the study cursor). Absent: the manual is not used. Default: Tqe_ItemForm's check.
  std::function<bool(uint16_t art)> sectArtStudy;
  // The advanced skills' worker invitation click (InviteWorkerOnClick). Absent: the click does nothing.
  std::function<void(int x, int y)> inviteWorkerClick;
  // A bar item dropped on the world: isItemNpc tells whether the object under the mouse is an item-NPC, and
  // giveToItemNpc hands it the item (a campfire roasts it). Absent: there is no item-NPC to drop on.
  std::function<bool(const void* object)> isItemNpc;
  std::function<void(const void* object, uint16_t code, uint8_t durability, int16_t amount)> giveToItemNpc;
};
Tqe_ShortcutHooks& ShortcutHooks();
// Puts the defaults back (for tests that replaced hooks).
void ResetShortcutHooks();

// Runs slot 0..7 of the role's shortcut slots.
void ExecuteShortcutSlot(int slot);
