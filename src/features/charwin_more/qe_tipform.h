// The tip window: the text of a tip chosen in the command bar's tip list, on the "add014" background with a
// close box. One at a time: showing a tip closes the one open; an empty text only closes it.
#pragma once

#include <string>

#include "ui/qe_widget.h"

class Tqe_CloseButton;

class TTipForm : public Tqe_Form {
 public:
  explicit TTipForm(std::string text);
  ~TTipForm() override;
  std::string Text;
  Tqe_CloseButton* CloseBox = nullptr;

  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TTipForm* TipForm;
// The command bar's tip-list row (ShowTipHook).
void ShowTipText(const std::string& text);
