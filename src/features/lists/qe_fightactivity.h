// The fight-time sub-codes 3..10 of the activity message (kind 50): the own sect-skill points, a
// combatant's sect-skill timer, the stop of the automatic sect-skill gathering, the slow effect that holds
// the own speed at 1, and the locked real-time fight mode.
#pragma once

#include <string>

// Takes the body (sub-code byte first) when its sub-code is 3..10, else leaves it to the handlers behind
// (false). Sub-codes 3..9 change something only while a fight runs; 10 also outside one. A body too short
// for its fields changes nothing and leaves a line in the warning log.
bool HandleFightActivity(const std::string& body);
