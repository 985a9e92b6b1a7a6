// The list fillers of the shared list window: the choice lists keyed by a choice kind and the server and
// menu lists keyed by a family and a kind, the kind-191 lists of sects and children, and the
// registration of the feature.
#pragma once

#include <string>

// Called once from the app's registration list: the sub-codes of kind 191 that carry a list.
void RegisterListsFeature();
// Fills and opens the shared list window with choice list `kind` (flag 0 only). A list of another kind
// while the window is open closes the shown one first; the same list appends its lines.
void FillChoiceForm(int flag, int kind, const std::string& data);
// The same for a server or menu list of `family` (115, 121, 144, 185, 191, 255) and `kind`.
void FillListForm(int family, int kind, const std::string& data);
// Installs (on) or removes the fillers as the item uses', the shell messages' and the account windows'
// way to open a list.
void InstallListsHooks(bool on);
// What the last fill showed (tests and the fight's window closing): 0 when nothing.
int ShownListKey();
// Closes the shared list window when a list of this feature is open (the game is left, a fight starts).
void CloseListWindow();
