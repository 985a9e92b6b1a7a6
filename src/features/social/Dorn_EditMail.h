// The mail compose window and the chat colour window, as far as the chat window and the mail bird use
// them: the compose window's receiver and title editors and body, and its close that lets the bird take
// clicks again; the colour window opened modally from the chat name pop-up.
#pragma once

#include <functional>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Editor;

class TDorn_EditMailForm : public Tqe_Form {
 public:
  TDorn_EditMailForm();
  Tqe_Editor* ReceiverEditor = nullptr;
  Tqe_Editor* TitleEditor = nullptr;
  std::string Body;
  // Called when the window closes (the mail bird resets its state from 3 to 0).
  // Set by the mail bird (features/social/qe_social.cpp).
  std::function<void()> OnClosed;
  // Empties the receiver and title editors and the body; the receiver is editable again.
  void ClearFields();
  // Hides the window and tells OnClosed.
  void Close();
};

class TVor_SetNoteColor : public Tqe_Form {
 public:
  TVor_SetNoteColor();
  void Close();
};

extern TDorn_EditMailForm* qe_DornEditMailForm;
extern TVor_SetNoteColor* qe_VorSetNoteColor;
