// The safe box's code dialog: the box code typed masked for renting (mode 0), taking one piece (1) or a
// count (2) of the chosen entry, and ending the rental (3). The code is sent with the request and wiped at
// once; it is never written to a log. The safe box's service messages (family 185 sub-codes 34, 35, 38).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_PasswdEditor;

class Tmef_ApplyStrongBox : public Tqe_Form {
 public:
  Tmef_ApplyStrongBox();
  ~Tmef_ApplyStrongBox() override;
  static constexpr int kLeft = 300, kTop = 200, kWidth = 238, kHeight = 150;
  static constexpr int64_t kRentMoney = 3000000;
  uint8_t Mode = 0;
  Tqe_PasswdEditor* CodeEditor = nullptr;
  void Open(uint8_t mode);
  void Confirm();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_ApplyStrongBox* qe_ApplyStrongBox;

void OpenApplyStrongBox(uint8_t mode);
void CloseApplyStrongBox();
// The request bytes of a mode (kind first), or an empty text when the mode cannot send (no chosen entry,
// a count outside 1..255 or above the entry's pieces).
std::string SafeBoxRequest(uint8_t mode, const std::string& code, uint16_t itemCode, uint16_t amount, uint8_t variant,
                           int count, int stock);
void RegisterSafeBoxMessages();

// The safe box's stored entries, in the order the last list (185/36) gave them; an emptied entry stays as a
// cleared record so that the list's line numbers keep their entries.
struct TSafeBoxEntry {
  uint16_t Code = 0, Amount = 0;
  uint8_t Variant = 0;
  uint16_t Count = 0;
  std::string Name;
};
constexpr size_t kSafeBoxEntries = 5000;
std::vector<TSafeBoxEntry>& SafeBoxTable();
// The entry shown on list line `line` (0-based), or null.
TSafeBoxEntry* SafeBoxEntryOfLine(int line);
// The list's line text of an entry: the name padded to 24 columns, "x " and the count.
std::string SafeBoxLine(const TSafeBoxEntry& e);
// The safe-box list (185/36) and the items taken out (185/38), body after the sub-code.
void HandleSafeBoxList(const std::string& body);
void HandleSafeBoxTaken(const std::string& body);
