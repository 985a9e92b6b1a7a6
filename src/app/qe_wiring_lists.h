// The feature handlers' routines the running client installs: the list fillers, the feature windows a
// fight or a scene change closes, the server-list check at game entry, the union statue and the state
// items' effects.
#pragma once

void InstallListServices(bool on);
// Hides or closes the feature windows of a scene change (kind 209 and the fight's entry).
void CloseWindowsOnSceneChange();
// Opens "server.ini" of the program folder and closes it again; a missing file is logged, the game goes on.
void CheckServerList();
