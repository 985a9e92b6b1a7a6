// Skill and item use in a fight: the action an own or NPC combatant is about to play (area shape, reach,
// spread), the start of an item's use from the bag or the shortcut bar, the cancel, the escape smoke and
// the personal guard, and the ties between weapons, attacks and hot keys.
#pragma once

#include <cstdint>

class TRV_Fight;

// SetUpOwnAction, CancelFightAction, OrdinaryAttackActionId, MarkOwnMoveField and CheckEscapeSmoke are
// declared with the fight rules (RV_Rules.h).

// The grade 1..8 of an action level (npcScale 1: the NPC scale).
int GradeOfLevel(int level, int npcScale);
// The action of NPC combatant n (below 250) on behalf of the NPC behaviour.
void SetUpNpcAction(TRV_Fight& fight, int npc);
void BeginFightItemUse(TRV_Fight& fight, uint16_t itemCode, uint16_t amount, uint8_t variant);
void CheckBodyguardSummon(TRV_Fight& fight, uint16_t itemCode);
// The weapon class 11..15 of an item (0 for other kinds and for the bare-hand codes 101..105).
int WeaponClassOf(uint16_t itemCode);
// The ordinary attack by an index (byIndex 1: class value + 10) or by a weapon code.
int32_t OrdinaryAttackActionIdOf(int byIndex, int32_t value);
int WeaponHotKeyRow(uint16_t weaponCode);
// Whether an ultimate art (5500..5529) suits the weapon in hand.
bool UltimateArtFitsWeapon(int32_t art, uint16_t weaponCode);
bool SectSkillFitsWeapon(int32_t shortcutCode, uint16_t weaponCode);
