// The traps of the battle grid (kind 183, sub-codes 52..55): traps laid and removed on the running fight's
// grid, and the notice of a combatant who stepped on a poison mine.
#pragma once

#include <string>

// Kind 183's trap link: true for sub-codes 52..55. A cut entry or a coordinate above 250 ends the handling
// with a warning line; the entries before it stay.
bool HandleFightTrapMessage(const std::string& body);
