// What the shell wires of the widget sets at start-up: the selection window that the bootstrap creates, the
// name input dialog that the window manager cancels when another window takes the modal state, and the
// answers the input router asks about the open pop-up (which kind it is, its scroll parts) and its two
// click routines.
#pragma once

#include <cstdint>

#include "ui/qe_inputhooks.h"

class Tqe_GrBasic;

// Sets the bootstrap's selection-window hook and the modal switch's name-input cancel hook
// (call before CreateSharedWindows).
void InstallWidgetSetHooks();

// For the shell's input hooks.
TPopupKind WidgetSetPopupKind(const Tqe_GrBasic* popup);
bool WidgetSetIsDropDownScrollPart(const Tqe_GrBasic* popup, const Tqe_GrBasic* widget);
Tqe_GrBasic* WidgetSetDropDownThumb(const Tqe_GrBasic* popup);
void WidgetSetSelectFormClick(int button, uint8_t shift, int x, int y);
void WidgetSetContestNpcClick(int npcCode);
