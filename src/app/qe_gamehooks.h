// What the role, the world and the fight ask of the objects above them, answered here from the fight, the
// martial arts, the scene, the stage and the windows: the app installs it when it makes the game windows.
#pragma once

// Installs the role's own answers (InstallRoleHooks), then the ground hooks with the springing items, the
// bag window, the fight and the calendar; the man hooks with the skill effects; the party list of the core
// messages; the role's hooks of the fight, the art names, the bag window and the match flag; the growth
// windows' hooks, the friend notices and the martial-arts window's refresh on entering a fight.
void InstallGameHooks();

// The network floor's questions to the game (the own man, the scene, the chat window, the role's bytes),
// answered from the game's globals; installed once by the wiring (app/qe_wiring.h) and whenever the game is
// entered (app/qe_stage_game.cpp).
void InstallGameSendHooks();
