// The character windows (bag, item tooltip, timed effects, shared list window, item use, character and
// merchant sheets, wandering figure, martial-arts window): the chief header of the folder, and the hooks
// that connect them to the toolkit.
#pragma once

#include "windows/charwin/qe_effectmanager.h"
#include "windows/charwin/qe_infoform.h"
#include "windows/charwin/qe_itemimage.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse.h"
#include "windows/charwin/qe_randompath.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/charwin/qe_wugonform.h"

// Sets the toolkit hooks that make the shared list window and keep it open on its close button; the shell
// calls it before the shared windows are made.
void InstallCharWinHooks();
// The maze map (made on first use; a key or a click closes it) and the treasure-box window of the keys
// (mode 0..3, made on first use).
void OpenMazeMap();
void OpenTreasureBox(int mode);
