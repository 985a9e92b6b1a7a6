// Midwife, child-work, guardian and resource-target choices.
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "windows/account/qe_accountforms.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

void ChoicesChildNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}
void A4(int sub, const std::string& body = std::string()) {
  if (qe_MsgSender) qe_MsgSender->SendKindA4(sub, body);
}
bool Pregnant() { return qe_Role && qe_Role->pregnancyStart != 0; }
uint32_t OwnId() { return qe_Mans && qe_Mans->MyRole ? static_cast<uint32_t>(qe_Mans->MyRole->Id) : 0; }

// The female-and-pregnant checks of three midwife rows; true when refused.
bool NotPregnantFemale() {
  if (!qe_Role || qe_Role->sex != 2) return ChoicesChildNotice("别闹了！"), true;
  if (!Pregnant()) return ChoicesChildNotice("目前没有怀孕"), true;
  return false;
}

}  // namespace

void ChooseMidwifeService(int row) {
  switch (row) {
    case 1: {
      if (NotPregnantFemale()) return;
      if (qe_Role->money < 500000) return ChoicesChildNotice("生育教养费用不足");
      const int team = choices::TeamSize();
      if (team > 2) return ChoicesChildNotice("太多人陪产");
      const uint32_t partner = ChoiceHooks().teamPartnerId ? ChoiceHooks().teamPartnerId() : 0;
      if (team > 0 && partner != 0 && partner == static_cast<uint32_t>(qe_Role->spouseId)) return A4(1);
      return ChoicesChildNotice("必须跟老公一起组队陪产");
    }
    case 2: return itemuse::ListForm(255, 116, std::string());
    case 3:
      if (NotPregnantFemale() || !qe_OKCancelForm) return;
      qe_OKCancelForm->Ask(0, "确定取消怀孕状态？", [](bool ok, int) {
        if (ok) A4(2);
      });
      return;
    case 4:
      if (NotPregnantFemale()) return;
      return A4(3);
    case 5: {
      if (!ChoiceHooks().childWithPlayer || !ChoiceHooks().childWithPlayer()) return ChoicesChildNotice("小孩必须带在身边");
      const uint32_t guardian = ChoiceHooks().childGuardianId ? ChoiceHooks().childGuardianId() : 0;
      if (guardian == 0 || guardian != OwnId()) return ChoicesChildNotice("你不是监护人");
      if (!qe_OKCancelForm) return;
      qe_OKCancelForm->Ask(0, "把小孩送给系统会扣小孩父母的名声、金钱和善恶值，确定不要小孩了吗？", [](bool ok, int) {
        if (ok) itemuse::Window("Tqe_DeleteRoleForm.Open", {7});
      });
      return;
    }
    default: return;
  }
}

void OnChildSkillChoose(int row) {
  if (row == 5) return A4(17);
  if (row < 1 || row > 4) return;
  // Without a child walking along the rows do nothing; a busy child (state 1..6) neither.
  if (!ChoiceHooks().childWithPlayer || !ChoiceHooks().childWithPlayer()) return;
  const int state = ChoiceHooks().childState ? ChoiceHooks().childState() : 0;
  if (state >= 1 && state <= 6) return;
  static const char* const kFiles[4][2] = {{"cursor\\Cur01_02.cur", "cursor\\Cur01_04.ani"},
                                           {"cursor\\Cur08_02.cur", "cursor\\Cur08_04.ani"},
                                           {"cursor\\Cur45_01.ani", "cursor\\Cur44_01.ani"},
                                           {"cursor\\Cur14_04.ani", "cursor\\Cur14_03.ani"}};
  static constexpr int kSkill[4] = {1, 3, 4, 2};
  qe_ScreenCursors.LoadFile(67, kFiles[row - 1][1]);
  itemuse::ArmCursor(kFiles[row - 1][0], 64);
  if (qe_Cursor) {
    qe_Cursor->CursorMode = 1;
    const int skill = kSkill[row - 1];
    qe_Cursor->SetClickCallback([skill](int x, int y) { itemuse::Window("TVor_ChildManager.OnSkillTargetClick", {skill, x, y}); });
  }
  itemuse::Window("TVor_ChildManager.WorkSkill", {kSkill[row - 1]});
}

void OnGuardianChoose(int row) { A4(4, std::string(1, static_cast<char>(row))); }

void OnResourceTargetChoose(int row) {
  if (row < 1 || row > 3) return;
  if (row == 3 && !(ChoiceHooks().hasSafeBox && ChoiceHooks().hasSafeBox())) return ChoicesChildNotice("你没有保险箱");
  A4(30, std::string(1, static_cast<char>(row - 1)));
}

// ---- the child's shopping list

namespace {

int CountOfLine(const std::string& line) {
  int n = 0;
  for (size_t i = 20; i < line.size() && i < 30; ++i)
    if (line[i] >= '0' && line[i] <= '9' && n < 100000000) n = n * 10 + (line[i] - '0');
  return n;
}

std::string Head20(const std::string& line) {
  std::string h = line.substr(0, std::min<size_t>(20, line.size()));
  h.resize(20, ' ');
  return h;
}

std::string WithCount(const std::string& line, int n) {
  char field[16];
  std::snprintf(field, sizeof field, "%10d", n);
  return Head20(line) + field;
}

int WeightOf(int32_t code) {
  const uint16_t c = static_cast<uint16_t>(code);
  return c != 0 && ItemIndexOfCode(c) != 0 ? ItemRecordOfCode(c).Weight : 0;
}

}  // namespace

int ChildCapacity() {
  const auto carried = [](uint16_t code) { return ChoiceHooks().childCarried && ChoiceHooks().childCarried(code, 200) > 0; };
  return carried(58413) ? 300 : carried(58415) ? 200 : 50;
}

void AskChildPurchase(TVor_Form& w, int row) {
  if (row < 1 || row > static_cast<int>(w.Lines.size()) || !qe_TextInputForm) return;
  w.HoverHighlight = false;
  std::string name = CutGbkText(w.Lines[static_cast<size_t>(row - 1)], 20);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  TVor_Form* form = &w;
  const int32_t code = row <= static_cast<int>(w.RowValues.size()) ? w.RowValues[static_cast<size_t>(row - 1)] : 0;
  qe_TextInputForm->AskNumber("请输入购买「" + name + "」物品的数量", ChildCapacity(), [form, row, code](bool ok, int n) {
    const bool same = row <= static_cast<int>(form->RowValues.size()) && form->RowValues[static_cast<size_t>(row - 1)] == code;
    if (ok && same) SetChildPurchaseCount(*form, row, n);
    form->HoverHighlight = true;
    if (qe_MenuHandler) qe_MenuHandler->SetModal(true, form);
  });
}

void SetChildPurchaseCount(TVor_Form& w, int row, int n) {
  if (row < 1 || row > static_cast<int>(w.Lines.size())) return;
  const int capacity = ChildCapacity();
  if (n < 0 || n > capacity) return ChoicesChildNotice("数量过多");
  int64_t others = 0, weight = 0;
  for (size_t i = 0; i < w.Lines.size(); ++i) {
    if (static_cast<int>(i) == row - 1) continue;
    const int c = CountOfLine(w.Lines[i]);
    others += c;
    weight += static_cast<int64_t>(c) * WeightOf(i < w.RowValues.size() ? w.RowValues[i] : 0);
  }
  const int32_t code = row <= static_cast<int>(w.RowValues.size()) ? w.RowValues[static_cast<size_t>(row - 1)] : 0;
  if (capacity < weight + static_cast<int64_t>(n) * WeightOf(code) + w.Context || capacity < others + w.Context2 + n)
    return ChoicesChildNotice("空间或负重不足");
  w.Lines[static_cast<size_t>(row - 1)] = WithCount(w.Lines[static_cast<size_t>(row - 1)], n);
}

void SendChildPurchases(TVor_Form& w) {
  std::vector<std::string> records;
  for (size_t i = 0; i < w.Lines.size() && i < w.RowValues.size(); ++i) {
    const int c = CountOfLine(w.Lines[i]);
    if (c == 0) continue;
    records.push_back(Tqe_MsgSender::PackWord(static_cast<uint16_t>(w.RowValues[i])) +
                      Tqe_MsgSender::PackWord(static_cast<uint16_t>(c)));
  }
  if (!records.empty()) {
    int map = 0, x = 0, y = 0;
    int city = ChoiceHooks().sceneCity ? ChoiceHooks().sceneCity() : 0;
    if (city == 9804) city = 7000;
    if (ChoiceHooks().childCityEntry && ChoiceHooks().childCityEntry(city, map, x, y)) {
      itemuse::Window("TVor_ChildManager.WalkTo", {map, x, y});
      // One request carries at most 255 records (its count is a byte); the rest follow in further requests.
      for (size_t first = 0; first < records.size(); first += 255) {
        const size_t n = std::min<size_t>(255, records.size() - first);
        std::string body = Tqe_MsgSender::PackWord(static_cast<uint16_t>(map)) + std::string(1, static_cast<char>(n));
        for (size_t k = 0; k < n; ++k) body += records[first + k];
        A4(14, body);
      }
    }
  }
  w.Close();
}

void ClearChildPurchases(TVor_Form& w) {
  for (std::string& line : w.Lines) line = Head20(line) + "         0";
}

// ---- child settings, nursery and taking a child back
void ChooseChildSetting(int row) {
  if (row == 1) return itemuse::Window("TVor_ChildMenu.Open", {8});
  // Row 2 (the qi refill value) has no action.
  if (row != 3 || !qe_TextInputForm || !qe_Role) return;
  const int maximum = static_cast<int>(qe_Role->innerPowerMax);
  qe_TextInputForm->AskNumber("设定补内力的最低值", maximum, [maximum](bool ok, int n) {
    if (!ok || n == 0) return;
    if (n < 0 || n > maximum) return ChoicesChildNotice("数量过多");
    A4(21, Tqe_MsgSender::PackLong(static_cast<uint32_t>(n)));
    itemuse::Window("TVor_ChildManager.PowerMinimum", {n});
  });
}

void ChooseNurseryAction(TVor_Form& w, int row) {
  const bool child = ChoiceHooks().childWithPlayer && ChoiceHooks().childWithPlayer();
  if (row == 1 || row == 2) {
    if (child && row == 2) return ChoicesChildNotice("一次只能带一个");
    w.Context = row;
    return A4(6);
  }
  if (row == 3) {
    if (child) A4(24);
    else ChoicesChildNotice("小孩必须带在身边");
  }
}

void TakeChildBack(TVor_Form& w, int row) {
  const size_t i = static_cast<size_t>(row - 1);
  if (row < 1 || i >= w.Lines.size()) return;
  if (i < w.RowTexts.size() && w.RowTexts[i] == "1") {
    w.Lines[i] += "已被接回";
    return;
  }
  if (i < w.RowValues.size()) A4(7, Tqe_MsgSender::PackWord(static_cast<uint16_t>(w.RowValues[i])));
}
