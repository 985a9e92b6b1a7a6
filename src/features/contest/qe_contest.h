// The contest feature's registration: the activity message's link of kind 50 (the challenge questions and
// the rows of the quiz contest, the event NPCs, the tournament pages and the fixed server answers), the
// bounty-hunter licence (kind 116), the events message's sign-up refusal (kind 169, sub-code 2), the quiz
// windows of the command bar and the query pop-up's openers.
#pragma once

#include <string>

void RegisterContestFeature();
// Installs (on) or takes down (off) the openers other floors call: the query pop-up of the command button and
// of the fight screen's base-war entry, and the quiz windows of the window registry.
void InstallContestServices(bool on);
// Drops the contest windows (leaving the game).
void FreeContestWindows();
// Kind 116: the bounty-hunter licence's result.
void HandleBountyLicence(const std::string& body);
// Kind 169's sub-code 2 ("报名失败！"); the other sub-codes go on.
bool HandleContestEvents(const std::string& body);
