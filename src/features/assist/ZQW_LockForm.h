// The game master's window of locked accounts: one line per locked account (id, reason, value), filled by
// the server's lock list. Created on the first list and freed with the game windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class ZQW_LockForm : public Tqe_Form {
 public:
  ZQW_LockForm();

  static constexpr int kShownLines = 20;
  std::vector<std::string> Lines;
  int32_t LineCount = 0;
  int32_t TopLine = 0;

  void ClearLines() {
    Lines.clear();
    LineCount = 0;
    TopLine = 0;
  }
  void AddLine(const std::string& line) { Lines.push_back(line); }
  // Shows the window with the focus.
  void Show();
  void Paint() override;
};

extern ZQW_LockForm* qe_LockForm;
