// The team messages: a team made, disbanded, a member kicked or gone, an invitation, and the join and
// refusal of family 47 (with the sect switches it also carries). They keep the party list and the walking
// groups in step and tell the player on the notice strip. Malformed bodies are dropped with a warning line.
#pragma once

#include <string>

void HandleTeamCreated(const std::string& body);    // 42
void HandleTeamDisbanded(const std::string& body);  // 43
void HandleTeamKicked(const std::string& body);     // 44
void HandleTeamLeft(const std::string& body);       // 45
void HandleTeamInvite(const std::string& body);     // 46
void HandleTeamAndTitles(const std::string& body);  // 47 (sub-codes 1, 2, 6, 7)
// The party members of the own character's team (0 when none): the chat window's team channel asks.
int OwnTeamMemberCount();
