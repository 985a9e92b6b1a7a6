// Small helpers of the shell's login-road windows: picture look-up with the simplified-mode suffix, the
// shared message box, the cursor kind and editor set-up.
#pragma once

#include <functional>
#include <string>

class Tqe_Editor;
class Tqe_GrBasic;

// The window picture's index; with `suffixed`, the simplified-mode name (name + "s") in simplified mode.
int ShellPicture(const std::string& name, bool suffixed = false);
// Shows a text in the shared message box; its closing runs `then` (when set). Without a message box the
// text goes to the plain log and `then` runs at once.
void ShowShellMessage(const std::string& text, std::function<void()> then = nullptr);
// Sets the cursor kind when the cursor exists; the road's wait (11) is held until the road sets another.
void SetShellCursorKind(int kind);
// The common settings of the login-road editors: place, byte limit, font type, caret "crt007", text
// colour 0xFFE0 on back colour 0.
void SetupShellEditor(Tqe_Editor* editor, int left, int top, int width, int height, int maxLength, int fontType);
// ANSI upper case: single-byte letters only; double-byte characters stay unchanged.
std::string UpperCaseText(const std::string& text);
// True for a non-empty text without blanks or control bytes (the second byte of a double-byte character
// is not looked at).
bool HasNoBlankOrControl(const std::string& text);
// Focuses a widget through the window manager (nothing without one).
void FocusShellWidget(Tqe_GrBasic* widget);
