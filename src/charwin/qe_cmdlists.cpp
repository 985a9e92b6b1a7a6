#include "charwin/qe_cmdlists.h"

#include <cmath>
#include <cstdio>

#include "charwin/qe_effectmanager.h"
#include "charwin/qe_vorform.h"
#include "foundation/qe_timer.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "ui/qe_gbkwalk.h"
#include "ui/qe_menu.h"

std::function<void(const std::string& text)> ShowTipHook;

namespace {

// A short string at `at`: a length byte and at most `limit` bytes, cut at a character boundary.
std::string ShortString(std::string_view record, size_t at, size_t limit) {
  const size_t n = std::min<size_t>(static_cast<uint8_t>(record[at]), limit);
  std::string text(record.substr(at + 1, n));
  text.resize(static_cast<size_t>(gbkwalk::AlignDown(text, static_cast<int>(text.size()))));
  return text;
}

}  // namespace

std::vector<TipRecord> ReadTipRecords(std::string_view bytes) {
  std::vector<TipRecord> tips;
  if (bytes.size() < 4) return tips;
  const size_t count = static_cast<uint8_t>(bytes[2]) | (static_cast<size_t>(static_cast<uint8_t>(bytes[3])) << 8);
  const size_t whole = (bytes.size() - 4) / TipRecord::kSize;
  tips.reserve(std::min(count, whole));
  for (size_t i = 0; i < count && i < whole; ++i) {
    const std::string_view r = bytes.substr(4 + i * TipRecord::kSize, TipRecord::kSize);
    tips.push_back({ShortString(r, 0, 5), ShortString(r, 6, 40), ShortString(r, 47, 255)});
  }
  return tips;
}

size_t LoadTips(std::vector<TipRecord>& tips) {
  if (!tips.empty()) return tips.size();
  const auto path = plat::ResolveExisting(UiProgramFolder(), "dat\\tip.dat");
  std::string bytes;
  if (path && plat::ReadWholeFile(*path, bytes)) tips = ReadTipRecords(bytes);
  return tips.size();
}

std::string TipLine(const TipRecord& tip) {
  char line[96];
  std::snprintf(line, sizeof line, "%s.%-35s", tip.Number.c_str(), tip.Title.c_str());
  return line;
}

void ShowTip(const std::vector<TipRecord>& tips, int row) {
  if (row < 1 || static_cast<size_t>(row) > tips.size()) return;
  const std::string& text = tips[static_cast<size_t>(row - 1)].Text;
  if (text.empty() || !ShowTipHook) return;
  ShowTipHook(text);
}

void AddTimerLine(const std::string& name, int64_t remainingMs, TVor_Form& window) {
  if (name.size() > 20) return;
  std::string padded = name;
  if (padded.size() < 15) padded.append(16 - padded.size(), ' ');
  window.AddLine(padded + ZqwTime_New::FormatSpan(remainingMs));
}

void FillEffectTimers(TVor_Form& window) {
  static const char* const kPills[3] = {"杀气不减丹", "练功丹", "内力不减丹"};
  if (qe_Role) {
    const double now = plat::OleNow();
    for (size_t i = 0; i < 3; ++i) {
      const Tqe_RoleTimer& t = qe_Role->stopwatches[i];
      if (!t.running) continue;
      const double seconds = std::trunc((now - t.startDate) * 86400.0);
      if (!(seconds < t.duration)) continue;
      const int64_t elapsed = seconds < 0 ? 0 : static_cast<int64_t>(seconds);
      AddTimerLine(kPills[i], (static_cast<int64_t>(t.duration) - elapsed) * 1000, window);
    }
  }
  if (!EffectManager) return;
  for (int n = 1; n <= EffectManager->GetCount(); ++n) {
    const TEffectOperator* slot = EffectManager->GetSlot(n);
    if (!slot || slot->GetEffectId() == 0 || slot->GetRemainingMs() <= 0) continue;
    const EffectRecord* rec = slot->GetEffectRecord();
    AddTimerLine(rec ? rec->Name() : std::string(), slot->GetRemainingMs(), window);
  }
}
