// The contest windows' registration: the events message's link (kind 169) for the tournament replies and the
// registration result, the prize offer, the champion lists and the team roster; the map events that open the
// query windows and the bounty hunter; the map change's closing of the champion prize box.
#pragma once

#include <string>

void RegisterContestWindows();
// Installs (on) or takes down (off) what other units call: the tournament window of the query pop-up.
void InstallContestWindowServices(bool on);
// Drops the contest windows and the bounty hunter (leaving the game).
void FreeContestQueryWindows();
// Kind 169's sub-codes 1, 5..9, 14..22, 170..172, 175 and 176; the others go on.
bool HandleContestWindowEvents(const std::string& body);
