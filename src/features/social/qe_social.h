// The social feature's registration: the mail windows and the mail messages (inbox list, new mail, read
// mail, organisation mail, service-centre chat), the chat colour window and the channel settings window,
// opened by the control panel, the chat window and the system menu through the window registry. Called
// once from the app's registration list.
#pragma once

#include <string>
#include <vector>

void RegisterSocialFeature();

// The answers the app installs for the messages it handles itself: the result "no new mail" puts the mail
// bird's light out; the sect window's mass-mail question answered yes opens the sect's compose window.
void SocialMailLightOff();
void OpenSectMail();
// Frees the mail windows and models (the game's end).
void FreeMailWindows();
// Frees the chat channel and colour windows and the wedding windows (the game's end).
void FreeSocialWindows();

// The player-name input's suggestions: the friends of the friend list file, and the players on the map
// (the own character left out).
std::vector<std::string> SocialFriendNames();
std::vector<std::string> SocialNearbyPlayerNames();
