// What the combatants of a war battle do, as the war-mode message reports it: life changes, moves, skill
// actions, attacks, placements, misses and the skill key. Each writes the combatant records of the fight
// object, whose frames then animate them; an id that names no combatant changes nothing, and cells outside
// the grid skip their entry.
#pragma once

class TMsgBody;
class TRV_Fight;

void WarLifeChanges(TRV_Fight& fight, TMsgBody& body);  // list of 8-byte entries
void WarMoves(TRV_Fight& fight, TMsgBody& body);        // list of 12-byte entries
void WarSkillAction(TRV_Fight& fight, TMsgBody& body);
void WarAttack(TRV_Fight& fight, TMsgBody& body);
void WarPlacement(TRV_Fight& fight, TMsgBody& body);
void WarMiss(TRV_Fight& fight, TMsgBody& body);
void WarSkillKey(TMsgBody& body);
