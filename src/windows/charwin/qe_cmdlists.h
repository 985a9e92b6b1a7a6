// The command bar's lists in the shared list window: the tips of "dat\tip.dat" (number, title and text of
// each 559-byte record), the timers of the running pills and item effects, and the point prizes with their
// exchange.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TVor_Form;

struct TipRecord {
  static constexpr size_t kSize = 559;
  std::string Number;  // at most 5 bytes
  std::string Title;   // at most 40 bytes
  std::string Text;    // at most 255 bytes
};

// The records of a tip file's bytes: two ignored bytes, a u16 count, then the records. A count larger than
// the bytes hold is cut to the whole records present; texts longer than their fields are cut.
std::vector<TipRecord> ReadTipRecords(std::string_view bytes);
// Loads "dat\tip.dat" of the program folder into tips when they are still empty (a missing file leaves them
// empty); the number of tips held.
size_t LoadTips(std::vector<TipRecord>& tips);
// The list line of a tip: its number, a dot and its title padded to 35 columns.
std::string TipLine(const TipRecord& tip);
// What a click on tip row 1.. shows: the open multi-purpose form closes and, for a tip with a text, shows
// that text ("" only closes). Absent until that form exists: nothing is shown.
// Owned by the windows floor, answered by the multi-purpose form; the app installs it.
extern std::function<void(const std::string& text)> ShowTipHook;
void ShowTip(const std::vector<TipRecord>& tips, int row);

// The pill and item-effect timers as lines of the list window: the three pill timers of the role that run
// ("杀气不减丹", "练功丹", "内力不减丹") and the running slots of the timed item-effect manager.
void FillEffectTimers(TVor_Form& window);
// Adds "name" padded to 16 bytes and the remaining time; names above 20 bytes add nothing.
void AddTimerLine(const std::string& name, int64_t remainingMs, TVor_Form& window);

// The point prizes (the server's prize table) as the list "娱乐币兑换": item name and cost per line; a row
// asks how many to take (bounded by the points, the free bag entries and the spare load) and sends the
// exchange 0x31 0xC5, row (u16), amount (u16).
void OpenTrainingPointPrizes();
void ExchangePrizeClick(int row);
void ExchangePrizeAnswer(bool ok, int amount, int row);
