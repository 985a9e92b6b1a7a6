#include "windows/charwin/qe_cmdlists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "windows/charwin/qe_effectmanager.h"
#include "windows/charwin/qe_vorform.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "net/qe_prize.h"
#include "windows/chat/qe_noteform.h"
#include "foundation/qe_timer.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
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
  if (ShowTipHook) ShowTipHook(tips[static_cast<size_t>(row - 1)].Text);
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

namespace {

void PrizeNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

}  // namespace

void OpenTrainingPointPrizes() {
  if (!Vor_Form) return;
  TVor_Form& w = *Vor_Form;
  if (w.IsOpen) w.Close();
  w.Reset();
  w.PictureName = "lote02";
  w.SetBounds(250, 80, 263, 312);
  w.TitleColour = 0x0575;
  w.BigTitle = true;
  w.TitleY = 18;
  const std::string header = "奖品" + std::string(12, ' ') + "所需点数";
  w.Subtitle = header;
  w.SubtitleColour = 0x001F;
  w.SubtitleX = 32;
  w.LineColour = 0x001F;
  w.TextLeft = 32;
  w.CloseOnChoose = true;
  w.Title = "娱乐币兑换";
  w.OnChoose = {[](void*, int row) { ExchangePrizeClick(row); }, nullptr};
  for (const PrizeEntry& p : ExchangePrizes) {
    const std::string name = ItemRecordOfCode(p.Code).Name;
    const std::string cost = std::to_string(p.Cost);
    const size_t used = name.size() + cost.size();
    w.AddLine(name + std::string(used < header.size() ? header.size() - used : 0, ' ') + cost);
  }
  w.Open(2);
  w.SetRowHeight(21);
}

void ExchangePrizeClick(int row) {
  if (ExchangePrizes.empty() || !qe_Role || row < 1 || static_cast<size_t>(row) > ExchangePrizes.size()) return;
  const PrizeEntry& p = ExchangePrizes[static_cast<size_t>(row - 1)];
  const int64_t points = qe_Role->Points;
  // A prize of no cost is a damaged table entry (it would divide by zero below).
  if (p.Cost == 0) return PrizeNotice("物品信息有误");
  if (points < p.Cost) return PrizeNotice("兑换点数不足");
  int64_t n = points / p.Cost;
  const int64_t free = 400 - qe_Role->CountOccupiedEntries(false);
  if (free <= 0) return PrizeNotice("空间或负重不足");
  n = std::min(n, free);
  const uint8_t weight = ItemRecordOfCode(p.Code).Weight;
  if (weight != 0) {
    const int64_t spare = (static_cast<int64_t>(qe_Role->GetMaxLoad()) - qe_Role->GetCurrentLoad()) / weight;
    if (spare <= 0) return PrizeNotice("空间或负重不足");
    n = std::min(n, spare);
  }
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskNumberValued(row, "请输入要兑换的数量1.." + std::to_string(n), 0, static_cast<int>(n),
                                    [](bool ok, int amount, int32_t asked) { ExchangePrizeAnswer(ok, amount, asked); });
}

void ExchangePrizeAnswer(bool ok, int amount, int row) {
  if (!ok || ExchangePrizes.empty() || !qe_Role) return;
  if (amount <= 0 || row < 1 || static_cast<size_t>(row) > ExchangePrizes.size()) return PrizeNotice("物品信息有误");
  const PrizeEntry& p = ExchangePrizes[static_cast<size_t>(row - 1)];
  if (static_cast<int64_t>(amount) * p.Cost > static_cast<int64_t>(qe_Role->Points)) return PrizeNotice("兑换点数不足");
  if (ItemIndexOfCode(p.Code) == 0) return PrizeNotice("物品信息有误");
  if (!qe_MsgSender) return;
  plat::ByteWriter m;
  m.U8(0x31).U8(0xC5).U16(static_cast<uint16_t>(row)).U16(static_cast<uint16_t>(amount));
  qe_MsgSender->SendQueued(m.Take());
}
