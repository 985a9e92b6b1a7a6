// Setting up the toolkit when the drawing surfaces first exist: the cursor, the window manager and the
// dialogs every feature shares, each in its own global and registered with the window manager.
#pragma once

#include <string>

class Tqe_Form;

// Windows of later subsystems made by the bootstrap through their hooks (null while absent).
extern Tqe_Form* qe_SharedListForm;
extern Tqe_Form* qe_NameInputForm;
extern Tqe_Form* qe_SelectForm;

// The text buffer of clipboard pastes into editors.
extern std::string qe_ClipboardText;

void CreateSharedWindows();
// Frees the shared windows and the window manager (at program end, and between tests).
void DestroySharedWindows();
