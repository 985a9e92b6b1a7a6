// The confession board: a menu in the shared list window (the map event 208) with four functions — the
// ranking of confessions by popularity with a details pop-up, publishing one's own confession through the
// mail compose window, cheering a confession on, and deleting one's own. The server sends the board's
// tables in kind 189, sub-code 63 (1: the confession records, 2: the confessor list); every change is the
// server's decision.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_popform.h"

class TVor_Form;

// One confession record (563 bytes on the wire); texts are clamped to their fields.
struct TConfessionRecord {
  int32_t Popularity = 0, Id = 0;
  std::string Confessor, Content, Target, Reply, Title;
};
// One entry of the confessor list (28 bytes on the wire).
struct TConfessionListEntry {
  int32_t Id = 0;
  std::string Confessor, Target;
  uint16_t Cheers = 0;
};

struct TConfessionBoard {
  static constexpr size_t kRecordSize = 563, kEntrySize = 28, kRecords = 100, kEntries = 1000;
  std::vector<TConfessionRecord> Records;     // at most 100
  std::vector<TConfessionListEntry> Entries;  // at most 1000
  int ConfessionCount = 0, ConfessionListCount = 0;
};
TConfessionBoard& ConfessionBoard();

TConfessionRecord ReadConfessionRecord(const std::string& bytes);      // 563 bytes
TConfessionListEntry ReadConfessionEntry(const std::string& bytes);    // 28 bytes
// Kind 189: true for sub-code 63 (taken; a body without its table number ends with the range error).
bool HandleConfessionMessage(const std::string& body);

// Cuts a text into lines of 25 bytes (26 when a two-byte character ends there); a character is never split.
std::vector<std::string> CutConfessionText(const std::string& text);
// The ranking and cheering list line: confessor padded to 12 bytes, target to 11, then the number.
std::string ConfessionLine(const std::string& confessor, const std::string& target, int number);

// The map event's board menu in the shared list window; both counts go back to 0.
void OpenConfessionMenu(TVor_Form& w);
void ConfessionMenuClick(TVor_Form& w, int row);
void ShowConfessionDetails(TVor_Form& w, int line);
void CheerClick(TVor_Form& w, int row);

// The details pop-up of the ranking list.
class TValentNotePop : public TVor_PopForm {
 public:
  TValentNotePop();
  std::vector<std::string> Lines;
  void CreateParts() override;
  void Update(Tqe_MenuHandler& manager) override;
};
extern TValentNotePop* qe_ValentNotePop;

// Opens the mail compose window for a confession: receiver empty and editable, the title preset and
// locked. Set by the application (the mail window belongs to the social feature); absent: nothing opens.
extern void (*OpenConfessionMail)(const std::string& title);

// Drops the pop-up (the game is left).
void FreeConfessionWindows();
