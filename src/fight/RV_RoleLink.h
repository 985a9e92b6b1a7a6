// The one door through which the fight engine reads and changes the own character and the windows around it
// (the bag, jing and shen, masteries, the fight arts and the weapon, status words, the control panel's lock
// flag, the command bar's peace state and the stage controller's slow state). Each value lives with its
// owner; with the owner absent the answer is 0 ("unknown").
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
// The ammunition byte of the firearm in hand: the variant byte of the weapon slot (compared with 1 and 2).
uint8_t OwnAmmoByte();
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
// The events message's peace state (sub-code 189: the first body byte) for the command bar; registered with
// the fight's handlers.
void RegisterFightRoleHandlers();
// The slow state of the heavy load (Tqe_StageCtrl.SlowStateOn) and the full move range kept while it halves
// the own range.
bool OwnHeavyLoad();
void SetOwnFullMoveRange(uint8_t range);
// The stage controller's two building flags (n = 1, 2: objects 44005 and 44007 grow at lay-out) and its
// trade-result flag (the NPC turns wait while it is set); 0 without a stage controller.
bool StageBuildingFlag(int n);
bool StageTradeResultFlag();
// The code of the character's first timed state (the own man's state slot 1).
uint16_t OwnTimedStateCode();
// Keeps the sent gauge speed aside while the speed boost holds the own speed at 1.
void SetOwnSpeedBoostSavedSpeed(int32_t speed);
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
// Tqe_Role.CheckItemCount (op 0: the character holds at least n of the item), through the TFightServices
// hook when one is set; false without a character.
bool OwnCheckItemCount(uint16_t code, int op, int n);
// Presses system button n (0..5) at a screen point (through the main-screen windows' link, fight/RV_HudLink.h);
// the scripted event pack ends its wait for the fight result (through its TFightServices hook when one is
// set).
void PressFightSystemButton(int n, int x, int y);
void ClearFightEventWait();
