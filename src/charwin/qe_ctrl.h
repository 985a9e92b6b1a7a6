// The character windows (bag, item tooltip, timed effects, shared list window, item use, character and
// merchant sheets, wandering figure, martial-arts window): the chief header of the folder, and the hooks
// that connect them to the toolkit.
#pragma once

#include "charwin/qe_effectmanager.h"
#include "charwin/qe_infoform.h"
#include "charwin/qe_itemimage.h"
#include "charwin/qe_itemform.h"
#include "charwin/qe_itemuse.h"
#include "charwin/qe_randompath.h"
#include "charwin/qe_vorform.h"
#include "charwin/qe_wugonform.h"

// Sets the toolkit hooks that make the shared list window and keep it open on its close button; the shell
// calls it before the shared windows are made.
void InstallCharWinHooks();
// The maze map (made on first use; a key or a click closes it) and the treasure-box window of the keys
// (mode 0..3, made on first use).
void OpenMazeMap();
void OpenTreasureBox(int mode);
