// The character windows' later lists: the registration of the feature and the choice-list filler the app
// installs as the item uses' and messages' way to open a list of the shared list window.
#pragma once

#include <string>
#include <vector>

// Called once from the app's registration list: forgets what an earlier session chose.
void RegisterCharwinMoreFeature();
// Fills and opens the shared list window with list `kind` (flag 0 only; other flags and kinds not kept by
// this feature do nothing). False when nothing was opened.
bool FillCharwinChoiceForm(int flag, int kind, const std::string& data);
// Puts the god lists of the piety and level items and the ancient-weapon attribute rows in front of the
// item use's window calls (once the shared windows exist).
void InstallCharwinMoreWindowHooks();
// Drops the feature's windows (the game is left).
void FreeCharwinMoreWindows();
