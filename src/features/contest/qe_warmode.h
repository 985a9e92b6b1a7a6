// The war-mode message (kind 252): one sub-code byte, then its fields. It keeps the seat table (WarSeats),
// turns seats into combatants of the fight object at a battle's start and when players join, and takes them
// out again. Short or malformed bodies are dropped with a warning line; list entries are read whole while
// bytes remain and a cut-off last entry is dropped.
#pragma once

#include <cstdint>
#include <string>

struct Tqe_Session;

// Handles one body (the sub-code first).
void HandleWarModeMessage(Tqe_Session& session, const std::string& body);
// Whether the own character has chosen his hero in the hero-selection room (sub-code 2 sets it, a battle
// start of mode 1 clears it).
bool WarHeroChosen();
// Registers kind 252 with the dispatcher.
void RegisterWarModeFeature();
