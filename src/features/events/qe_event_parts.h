// What the events message's units share: player names, the own map, and the answer handlers of their
// questions.
#pragma once

#include <cstdint>
#include <string>

// The listed player's name; false (and an empty name) when he is not in the player list.
bool EventPlayerName(int32_t id, std::string& name);
// The own figure's map (0 without one).
int32_t EventOwnMap();

// The answer to a ring offer (only for the two ring codes) and to a summons.
void AnswerRingOffer(bool ok, int32_t proposerId);
void AnswerSummons(bool ok, int32_t summonerId);
// The ring code of the offer last asked about (0 after the game is left).
uint16_t PendingRingCode();
void ForgetPendingRing();
