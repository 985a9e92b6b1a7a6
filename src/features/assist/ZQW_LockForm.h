// The game master's window of locked accounts: one line per locked account (id, reason, value), filled by
// the server's lock lists. Created on the first list and freed with the game windows.
#pragma once

#include "features/assist/ZQW_ListFrame.h"

class ZQW_LockForm : public ZQW_ListFrame {
 public:
  ZQW_LockForm();
  ~ZQW_LockForm() override;

  // Shows the list with the focus, modal.
  void Show() { ShowList(); }

 protected:
  void PaintTitle() override;
};

extern ZQW_LockForm* qe_LockForm;
// The lock list, created and registered with the window manager on first use.
ZQW_LockForm& LockForm();
