// The mercenary command's orders (command 21): a tactic for the mercenary the character carries and for
// the NPC combatant the own figure owns, or full automatic.
#pragma once

class TRV_Fight;

// Choices 1..8 give tactic choice - 1 to the character's mercenary record and to the own NPC combatant
// (its behaviour block is rebuilt and copied into the record), only while the character carries a
// mercenary; choice 9 puts the NPCs the own figure owns under the fight's NPC controller, which the NPC
// behaviour then leaves alone. Other choices change nothing.
void CarryOutMercenaryOrder(TRV_Fight& fight, int choice);
