// Storage choices: the medicine box's menu and withdrawal list and the sect store's withdrawal list. A left
// click takes one piece, a right click asks how many; the line is rewritten with the new count or removed.
#include <charconv>

#include "charwin/qe_choices.h"
#include "charwin/qe_itemuse_family.h"
#include "charwin/qe_vorform.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "shell/qe_noteform.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_vorscroll.h"

namespace {

void Notice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}
std::string W16(uint32_t v) { return Tqe_MsgSender::PackWord(v); }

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

void Remodal(TVor_Form& w) {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, &w);
  w.HoverHighlight = true;
}

void SendMedicine(uint16_t code, int n) {
  if (qe_MsgSender) qe_MsgSender->SendKind98(153, W16(code) + W16(static_cast<uint32_t>(n)));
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
    if (BoxEmpty()) Notice("药箱是空的");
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
        Remodal(*form);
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
    qe_MsgSender->SendKindA1(18, W16(r.code) + W16(r.value) + std::string(1, static_cast<char>(r.variant)) +
                                     W16(static_cast<uint32_t>(n)));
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
        Remodal(*form);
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
  if (!ok || n <= 0) return Remodal(w);
  if (n > amount) {
    Notice("您没有那么多 " + name + " 请重新输入");
    return Remodal(w);
  }
  SafeBoxStoreRow = row;
  itemuse::Window("Tmef_ApplyStrongBox.Open", {2});
}

void OnPorterMethodChoose(int row) {
  if (row == 2 && !(ChoiceHooks().hasSafeBox && ChoiceHooks().hasSafeBox())) return Notice("你没有保险箱");
  if (row == 1 || row == 2) itemuse::Window("Tmef_HighLevelSkill.PorterTarget", {row});
  itemuse::Window("Tmef_SaveStuffForm.Open", {1});
}
