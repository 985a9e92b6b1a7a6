// What the toolkit's input router reaches of the shell: the stage controller (its existence, stage, the
// closing program, leaving the opening picture, the Alt+F4 mark). Installed with the stage controller.
#pragma once

// Installs the shell's input hooks, the NPCs' hooks and the main-screen windows' links of the role, the fight
// and the scene controller (and removes them with false).
void InstallShellInputHooks(bool on);

// The NPCs' hooks and the fight's share of the map objects and the event pack (qe_shellhooks_npc.cpp);
// InstallShellInputHooks calls it.
void InstallShellNpcHooks(bool on);

// The scene controller's share of the windows (the timed item effects' count-down) and the fight's reload of
// the map's ground (qe_shellhooks_scene.cpp); InstallShellInputHooks calls it.
void InstallShellSceneHooks(bool on);
