// NPC-talk answers that take the player into a battle map and ask the server for a fight, and small
// services of the fight screen: the mercenary's stance during a fight and the number of a scene element.
#pragma once

#include <cstdint>
#include <string_view>

// A random start point on the battle map m for a point kind 0..2 (pixels, in steps of 48).
void RandomBattlePoint(int32_t m, int kind, uint16_t& first, uint16_t& second);
// The headquarters answers for the pending map m (9601..9613; others do nothing) and the two answers of
// battle 611100. Each asks for the scene change and the fight and marks the fight as pending.
void EnterMapBattleA(int32_t m);
void EnterMapBattleB(int32_t m);
void EnterMapBattleC(int32_t m);
void EnterBattleScene6111();
void EnterBattleScene6111Alt();
// The own mercenary (the first NPC in use owned by the own combatant) takes the stance; nothing outside a fight.
void SetMercenaryStance(uint8_t stance);
// A scene element's name read as a decimal number modulo 1000 (0 when the name is not a number).
int32_t SceneElementNumber(std::string_view name);
