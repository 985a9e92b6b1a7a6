// The one door through which the fight engine reads and changes the own character and the windows around it
// (the bag, jing and shen, masteries, the fight arts and the weapon, status words, the control panel's lock
// flag and the command bar's peace state). Values the character object already holds are read from it; the
// others live in qe_FightRoleExtras until the character and window code keep them, and the character's
// code writes them there.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Character and window values not yet held by their owners (all zero: the "unknown" answers).
struct TFightRoleExtras {
  uint8_t SectAutoCharge = 0;      // the sect-skill auto-charge flag
  uint16_t AmmoWord = 0;           // the load word of the weapon in hand
  uint16_t FightWeaponWord = 0;    // 0: the weapon slot of the equipment
  uint8_t LockFlag = 0;            // Tqe_ControlForm.LockFlag
  uint8_t PeaceState = 0;          // Tqe_CommandForm.PeaceState (0..2)
  uint8_t HeavyLoad = 0;           // the timed state of item 27173 (Tqe_StageCtrl.SlowStateOn)
  // ---- kept for the fight events
  int32_t SpeedBoostSavedSpeed = 0;  // the sent gauge speed while the speed boost holds the own speed at 1
  uint8_t FullMoveRange = 0;         // the own full move range while the heavy load halves it
  int32_t TimedStateCode = 0;        // the code of the character's first timed state
};
extern TFightRoleExtras qe_FightRoleExtras;

int32_t OwnJing();
int32_t OwnMaxJing();
int32_t OwnShen();
int32_t OwnMaxShen();
int32_t OwnInnerForce();
int32_t OwnMaxInnerForce();
// The masteries are the levels of the basic skills 基本暗器, 基本毒术 and 基本医术.
uint16_t OwnHiddenWeaponMastery();
uint16_t OwnPoisonMastery();
uint16_t OwnMedicineMastery();
// The mercenaries the character carries (the role's mercenary records in use).
int OwnMercenaryCount();
bool OwnSectAutoCharge();
// The martial art equipped in slot 0..14 (the role's status words 31..45); 0 when empty.
int32_t OwnFightArtSlot(int slot);
uint16_t OwnFightWeaponWord();
// The load word of the weapon in hand: a firearm's (low byte) div 4 is its loaded count, a special weapon's
// the item its commands take.
uint16_t OwnAmmoWord();
uint16_t OwnSkillLevel(int32_t artId);   // 0 when not learned
bool OwnHasLearnedArt(int32_t artId);
bool OwnHasUltimateArt();               // an art 5500..5529 among the learned skills
uint16_t OwnEquipCode(int slot);         // 0 when none
int32_t OwnRoleId();
uint16_t OwnSectId();
int32_t OwnManIdForFight();
uint16_t OwnMapNumber();
bool OwnLockFlag();
uint8_t OwnPeaceState();
bool OwnHeavyLoad();
bool OwnGmFlag();
// Bag: the entries holding an item, an entry by position, adding one entry and compacting.
int OwnCountBagEntries(uint16_t code);
struct TFightBagEntry {
  uint16_t Code = 0;
  uint16_t Amount = 0;
  uint8_t Variant = 0;
};
int OwnBagEntryCount();
TFightBagEntry OwnBagEntry(int index);
bool OwnAddBagItem(uint16_t code, uint16_t amount, uint8_t state, uint8_t variant);
void OwnCompactBag();
// Tqe_NoteForm.AddNotice when the notice strip exists.
void FightNotice(const std::string& text, int colour = 0);
