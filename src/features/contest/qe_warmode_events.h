// What the combatants of a war battle do, as the war-mode message reports it: life changes, moves, skill
// actions, attacks, placements, misses and the skill key. Each writes the combatant records of the fight
// object, whose frames then animate them; an id that names no combatant changes nothing, and cells outside
// the grid skip their entry.
#pragma once

#include "platform/bytes.h"

class TRV_Fight;

void WarLifeChanges(TRV_Fight& fight, plat::ByteReader& body);  // list of 8-byte entries
void WarMoves(TRV_Fight& fight, plat::ByteReader& body);        // list of 12-byte entries
void WarSkillAction(TRV_Fight& fight, plat::ByteReader& body);
void WarAttack(TRV_Fight& fight, plat::ByteReader& body);
void WarPlacement(TRV_Fight& fight, plat::ByteReader& body);
void WarMiss(TRV_Fight& fight, plat::ByteReader& body);
void WarSkillKey(plat::ByteReader& body);
