// Storage choices: the medicine box's menu and withdrawal list and the sect store's withdrawal list. A left
// click takes one piece, a right click asks how many; the line is rewritten with the new count or removed.
#include <charconv>

#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_vorform.h"
#include "role/Mef_HighLevelSkill.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_vorscroll.h"

namespace {

void ChoicesStorageNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}
std::string ChoicesStorageW16(uint32_t v) { return Tqe_MsgSender::PackWord(v); }

std::string Padded(const std::string& name, size_t width) {
  return name.size() >= width ? name : name + std::string(width - name.size(), ' ');
}

// The medicine box entry of a code (nullptr: none).
Tqe_ItemCounter* MedicineEntry(uint16_t code) {
  if (!qe_Role || code == 0) return nullptr;
  for (Tqe_ItemCounter& c : qe_Role->counters)
    if (c.itemCode == code) return &c;
  return nullptr;
}

bool BoxEmpty() {
  if (!qe_Role) return true;
  for (const Tqe_ItemCounter& c : qe_Role->counters)
    if (c.itemCode != 0) return false;
  return true;
}

int RowCode(const TVor_Form& w, int row) {
  return row >= 1 && row <= static_cast<int>(w.RowValues.size()) ? w.RowValues[static_cast<size_t>(row - 1)] : 0;
}

void ChoicesStorageRemodal(TVor_Form& w) {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, &w);
  w.HoverHighlight = true;
}

void SendMedicine(uint16_t code, int n) {
  if (qe_MsgSender) qe_MsgSender->SendKind98(153, ChoicesStorageW16(code) + ChoicesStorageW16(static_cast<uint32_t>(n)));
}

// Takes n of the medicine on row `row` (count c): the row goes at c = n, else its line shows c - n.
void TakeMedicine(TVor_Form& w, int row, uint16_t code, int c, int n, const char* mark) {
  // A row the window does not show (its lines and row values out of step) takes nothing.
  if (row < 1 || static_cast<size_t>(row - 1) >= w.Lines.size()) return;
  if (n >= c) RemoveListRow(w, row);
  else w.Lines[static_cast<size_t>(row - 1)] = Padded(itemuse::ItemName(code), 12) + mark + std::to_string(c - n);
  SendMedicine(code, n);
}

}  // namespace

void RemoveListRow(TVor_Form& w, int row) {
  const size_t i = static_cast<size_t>(row - 1);
  if (row < 1 || i >= w.Lines.size()) return;
  w.Lines.erase(w.Lines.begin() + static_cast<std::ptrdiff_t>(i));
  if (i < w.RowValues.size()) w.RowValues.erase(w.RowValues.begin() + static_cast<std::ptrdiff_t>(i));
  if (i < w.RowTexts.size()) w.RowTexts.erase(w.RowTexts.begin() + static_cast<std::ptrdiff_t>(i));
  if (i < w.LineObjects.size()) w.LineObjects.erase(w.LineObjects.begin() + static_cast<std::ptrdiff_t>(i));
  if (w.ScrollBar) {
    if (w.ScrollBar->TopLine > 0) --w.ScrollBar->TopLine;
    w.ScrollBar->SetLineCount(static_cast<int32_t>(w.Lines.size()));
  }
}

void OnMedicineBoxMenu(int row) {
  if (row == 1) itemuse::Window("TVor_ItemForm.Open", {3});
  else if (row == 2) {
    if (BoxEmpty()) ChoicesStorageNotice("药箱是空的");
    else itemuse::ListForm(255, 103, std::string());
  }
}

void WithdrawOneMedicine(TVor_Form& w, int row) {
  const uint16_t code = static_cast<uint16_t>(RowCode(w, row));
  const Tqe_ItemCounter* e = MedicineEntry(code);
  if (!e || e->count == 0) return;
  TakeMedicine(w, row, code, e->count, 1, "x ");
}

void AskWithdrawMedicine(TVor_Form& w, int row) {
  const uint16_t code = static_cast<uint16_t>(RowCode(w, row));
  const Tqe_ItemCounter* e = MedicineEntry(code);
  if (!e || !qe_TextInputForm) return;
  w.HoverHighlight = false;
  w.ChosenRow = row;
  TVor_Form* form = &w;
  qe_TextInputForm->AskNumber(
      "请输入要提领「" + itemuse::ItemName(code) + "」的数量" + "(1.." + std::to_string(e->count) + ")", e->count,
      [form, row, code](bool ok, int n) {
        // The answer holds only for the row and code taken when it asked.
        if (ok && RowCode(*form, row) == code) {
          const Tqe_ItemCounter* now = MedicineEntry(code);
          if (now && now->count > 0) {
            n = std::min(n, static_cast<int>(now->count));
            if (n > 0) TakeMedicine(*form, row, code, now->count, n, "X");
          }
        }
        ChoicesStorageRemodal(*form);
      });
}

bool ParseSectKey(const std::string& key, uint16_t& code, uint16_t& value, uint8_t& variant) {
  unsigned parts[3] = {};
  const char* p = key.data();
  const char* end = key.data() + key.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, ec] = std::from_chars(p, end, parts[i]);
    if (ec != std::errc() || next == p) return false;
    p = next;
    if (i < 2) {
      if (p == end || *p != '@') return false;
      ++p;
    }
  }
  if (p != end || parts[0] > 0xFFFF || parts[1] > 0xFFFF || parts[2] > 0xFF) return false;
  code = static_cast<uint16_t>(parts[0]);
  value = static_cast<uint16_t>(parts[1]);
  variant = static_cast<uint8_t>(parts[2]);
  return true;
}

namespace {

struct TSectRow {
  uint16_t code = 0, value = 0;
  uint8_t variant = 0;
  int count = 0;
};

bool SectRow(const TVor_Form& w, int row, TSectRow& out) {
  const size_t i = static_cast<size_t>(row - 1);
  if (row < 1 || i >= w.RowTexts.size() || i >= w.RowValues.size() || i >= w.Lines.size()) return false;
  if (!ParseSectKey(w.RowTexts[i], out.code, out.value, out.variant)) return false;
  out.count = w.RowValues[i];
  return out.count > 0;
}

void TakeSectItem(TVor_Form& w, int row, const TSectRow& r, int n, const char* mark) {
  if (n >= r.count) {
    RemoveListRow(w, row);
  } else {
    w.Lines[static_cast<size_t>(row - 1)] = Padded(itemuse::ItemName(r.code), 20) + mark + std::to_string(r.count - n);
    w.RowValues[static_cast<size_t>(row - 1)] = r.count - n;
  }
  if (qe_MsgSender)
    qe_MsgSender->SendKindA1(18, ChoicesStorageW16(r.code) + ChoicesStorageW16(r.value) + std::string(1, static_cast<char>(r.variant)) +
                                     ChoicesStorageW16(static_cast<uint32_t>(n)));
}

}  // namespace

void WithdrawOneSectItem(TVor_Form& w, int row) {
  TSectRow r;
  if (SectRow(w, row, r)) TakeSectItem(w, row, r, 1, "x ");
}

void AskWithdrawSectItem(TVor_Form& w, int row) {
  TSectRow r;
  if (!SectRow(w, row, r) || !qe_TextInputForm) return;
  w.HoverHighlight = false;
  w.ChosenRow = row;
  TVor_Form* form = &w;
  const std::string key = w.RowTexts[static_cast<size_t>(row - 1)];
  qe_TextInputForm->AskNumber(
      "请输入要提领「" + itemuse::ItemName(r.code) + "」的数量" + "(1.." + std::to_string(r.count) + ")", r.count,
      [form, row, key](bool ok, int n) {
        TSectRow now;
        if (ok && n > 0 && SectRow(*form, row, now) && form->RowTexts[static_cast<size_t>(row - 1)] == key)
          TakeSectItem(*form, row, now, std::min(n, now.count), "X");
        ChoicesStorageRemodal(*form);
      });
}

// ---- the hundred-pocket bag, the rented safe box and the porter
int32_t SafeBoxStoreRow = 0, SafeBoxStoreAmount = 0;

void ChooseHundredBagAction(TVor_Form& w, int row) {
  w.Context = row == 1 ? 1 : 2;
  if (qe_MsgSender) qe_MsgSender->SendKind98(175, std::string());
}

void OpenSafeBoxWithdraw(TVor_Form& w, int row) {
  itemuse::Window("Tmef_ApplyStrongBox.Open", {1});
  SafeBoxStoreRow = row;
  w.HoverHighlight = false;
}

void AskSafeBoxCount(TVor_Form& w, int row) {
  std::string name;
  int amount = 0;
  if (row < 1 || row > 5000 || !ChoiceHooks().safeBoxEntry || !ChoiceHooks().safeBoxEntry(row - 1, name, amount) ||
      !qe_TextInputForm)
    return;
  SafeBoxStoreRow = row;
  w.HoverHighlight = false;
  TVor_Form* form = &w;
  qe_TextInputForm->AskNumber("您将提领" + name + "  请输入数量 1.." + std::to_string(amount), amount,
                              [form, row, name, amount](bool ok, int n) { OnSafeBoxCountEntered(*form, row, name, amount, ok, n); });
}

void OnSafeBoxCountEntered(TVor_Form& w, int row, const std::string& name, int amount, bool ok, int n) {
  SafeBoxStoreAmount = n;
  if (!ok || n <= 0) return ChoicesStorageRemodal(w);
  if (n > amount) {
    ChoicesStorageNotice("您没有那么多 " + name + " 请重新输入");
    return ChoicesStorageRemodal(w);
  }
  SafeBoxStoreRow = row;
  itemuse::Window("Tmef_ApplyStrongBox.Open", {2});
}

void OnPorterMethodChoose(int row) {
  if (row == 2 && !(ChoiceHooks().hasSafeBox && ChoiceHooks().hasSafeBox())) return ChoicesStorageNotice("你没有保险箱");
  if (row == 1 || row == 2) itemuse::Window("Tmef_HighLevelSkill.PorterTarget", {row});
  itemuse::Window("Tmef_SaveStuffForm.Open", {1});
}

// ---- the advanced-skill logistics store: the count asked for a row of its two tables, then the yes/no
//      question of the store
namespace {

void OnLogisticsCount(TVor_Form& w, bool second, int row, uint32_t code, const std::string& name, int count, bool ok,
                      int n) {
  SafeBoxStoreAmount = n;
  if (!ok || n <= 0) return ChoicesStorageRemodal(w);
  if (n > count) {
    ChoicesStorageNotice("您没有那么多 " + name + " 请重新输入");
    return ChoicesStorageRemodal(w);
  }
  SafeBoxStoreRow = row;
  if (!qe_OKCancelForm) return ChoicesStorageRemodal(w);
  TVor_Form* form = &w;
  qe_OKCancelForm->Ask(n, name + "请问您愿意储存吗", [form, second, row, code, n](bool yes, int) {
    // The answer acts on the entry the question named: a table that changed since sends nothing.
    if (yes && qe_HighLevelSkill && row >= 1 && row <= Tmef_HighLevelSkill::kLogisticsEntries) {
      const auto& table = second ? qe_HighLevelSkill->SecondTable : qe_HighLevelSkill->DepositTable;
      const auto& e = table[static_cast<size_t>(row - 1)];
      if (e.Code == code && e.Count >= n) itemuse::Window(second ? "Tmef_HighLevelSkill.StoreCount" : "Tmef_HighLevelSkill.DepositCount", {row, n});
    }
    ChoicesStorageRemodal(*form);
  });
}

void AskLogistics(TVor_Form& w, int row, bool second) {
  if (!qe_HighLevelSkill || row < 1 || row > Tmef_HighLevelSkill::kLogisticsEntries || !qe_TextInputForm) return;
  const auto& table = second ? qe_HighLevelSkill->SecondTable : qe_HighLevelSkill->DepositTable;
  const Tmef_HighLevelSkill::TLogisticsEntry e = table[static_cast<size_t>(row - 1)];
  if (!second && e.Code <= 0xFFFF) {
    const ItemRecord* r = itemuse::Record(static_cast<uint16_t>(e.Code));
    if (r && (r->Restriction == 9 || r->Restriction == 12)) return ChoicesStorageNotice("此物品不能放入物流中心");
  }
  SafeBoxStoreRow = row;
  w.HoverHighlight = false;
  TVor_Form* form = &w;
  qe_TextInputForm->AskNumber("您将存入" + e.Name + "  请输入数量 1.." + std::to_string(e.Count), e.Count,
                              [form, second, row, e](bool ok, int n) {
                                OnLogisticsCount(*form, second, row, e.Code, e.Name, e.Count, ok, n);
                              });
}

// The item tooltip of a hovered line, unless it already shows that line.
bool TooltipShowsLine(const TVor_Form& w, int line) {
  return qe_ItemInfoForm && qe_ItemInfoForm->Visible && line == w.HoverLine;
}

uint8_t FullQuality(uint16_t code) {
  const ItemRecord* r = itemuse::Record(code);
  return r ? r->FullDurability : 0;
}

}  // namespace

void AskLogisticsDeposit(TVor_Form& w, int row) { AskLogistics(w, row, false); }
void AskLogisticsStore(TVor_Form& w, int row) { AskLogistics(w, row, true); }

void ShowMedicineTooltip(TVor_Form& w, int line) {
  if (!qe_ItemInfoForm || line < 0 || line >= static_cast<int>(w.RowValues.size()) || TooltipShowsLine(w, line)) return;
  const uint16_t code = static_cast<uint16_t>(w.RowValues[static_cast<size_t>(line)]);
  qe_ItemInfoForm->ShowItem(code, 0, FullQuality(code), w.Left + 440, w.Top + 200, -1);
}

void ShowKeyedItemTooltip(TVor_Form& w, int line) {
  if (!qe_ItemInfoForm || line < 0 || line >= static_cast<int>(w.RowTexts.size()) || TooltipShowsLine(w, line)) return;
  uint16_t code = 0, value = 0;
  uint8_t variant = 0;
  if (!ParseSectKey(w.RowTexts[static_cast<size_t>(line)], code, value, variant)) return;
  qe_ItemInfoForm->ShowItem(code, value, variant, 210, 80, -1);
}

void ShowStoredItemTooltip(TVor_Form& w, int line) {
  if (!qe_ItemInfoForm || line < 0 || line >= static_cast<int>(w.RowValues.size()) || TooltipShowsLine(w, line)) return;
  const uint16_t code = static_cast<uint16_t>(w.RowValues[static_cast<size_t>(line)]);
  if (w.Title == "物流中心所有物品" || w.Title == "请选择欲存放物品" || w.Title == "请选择欲提领物品") {
    qe_ItemInfoForm->ShowItem(code, 0, FullQuality(code), w.Left - 100, w.Top, -1);
    return;
  }
  uint16_t value = 0;
  uint8_t variant = 0;
  if (line >= 5000 || !ChoiceHooks().safeBoxValue || !ChoiceHooks().safeBoxValue(line, value, variant)) return;
  qe_ItemInfoForm->ShowItem(code, value, variant, w.Left - 100, w.Top, -1);
}
