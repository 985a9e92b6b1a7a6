// Item family: items whose use starts with a choice (the server lists, the owl, the job kinds, the
// doubling materials) and the items that act on the equipped weapon.
#include <algorithm>

#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_uiservices.h"

namespace {

using namespace itemuse;
using F = TFamilyResult;

F Refused(const char* text) {
  Notice(text);
  return F::Done;
}

F ServerList(const TItemUseCall& u) {
  const uint16_t c = u.Code;
  const bool fight = InFight();
  if (c >= 28299 && c <= 28305) ChoiceList(0, 37 + (c - 28299), std::to_string(c));
  else if (c == 37136 || c == 37137) ChoiceList(0, c == 37136 ? 27 : 28, std::to_string(u.Index));
  else if (c == 37509) {
    if (qe_Role) qe_Role->ChestKeyCode = 37509;
    ChoiceList(0, 44, std::string());
    Window("TWOT_Laba.BagIndex", {u.Index});
  } else if (c == 58521) {
    if (fight) return Refused("战斗中不能使用此物品");
    ChoiceList(0, 2, std::to_string(u.Index));
  } else if (c >= 37122 && c <= 37124) {
    if (fight) return Refused("战斗中不能使用此物品");
    ChoiceList(0, 25, std::to_string(c));
  } else if (c == 63011) ChoiceList(0, 10, std::string());
  else if (c == 63036) ChoiceList(0, 11, std::to_string(u.Variant) + "@" + std::to_string(u.Index));
  else if (c == 63534) {
    if (fight) return Refused("战斗中不能使用此物品");
    if (InTeam()) return Refused("组队状态下不可使用此物品");
    ChoiceList(0, 17, std::string());
  } else if (c == 58276) {
    if (fight) return Refused("战斗中不能使用此物品");
    if (qe_Role && (qe_Role->MapId == 1744 || qe_Role->MapId == 1755)) return Refused("特殊场景不能使用此物品");
    ListForm(255, 121, std::string());
  } else if (c == 58414) {
    if (fight) return F::KindRule;
    ListForm(255, 110, std::string());
    Use(u, 3);
  } else if (c == 58099) {
    const int sect = OwnSect();
    if (sect != 19 && sect >= 1 && sect <= 99) {
      Notice("你不是恒山派");
    } else if (qe_Role && qe_Role->arts[9].level > 79) {
      ListForm(255, 102, std::string());
    } else {
      Notice("基本医术必须80级以上");
    }
  } else {
    return F::GoOn;
  }
  HideBag();
  return F::Done;
}

// ---- weapon items: equipment slot 6 is the weapon
bool AncientEquipped(int last) {
  if (!qe_Role) return false;
  const Tqe_EquipSlot& w = qe_Role->EquipSlot(6);
  for (int i = 1; i <= last; ++i) {
    uint16_t code = 0, amount = 0;
    if (AncientWeapon(i, code, amount) && code == w.Code() && amount == static_cast<uint16_t>(w.amount))
      return true;
  }
  return false;
}

F Ancient(const TItemUseCall& u) {
  if (InFight() && u.Code != 37114 && u.Code != 37116) return F::Done;
  if (!AncientEquipped(20)) return Refused("请先装备上古武器");
  if (u.Code == 37114) {
    // Yes uses the doll, while its bag place still holds it.
    const TItemUseCall asked = u;
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(u.Index, "确定使用还原娃娃?", [asked](bool ok, int) {
        if (ok && Tqe_ItemForm::TakeEntry(asked.List, asked.Index).Code == asked.Code) Use(asked, 3);
      });
  } else if (u.Code == 37116) {
    ChoiceList(0, 24, std::string());
  } else {
    Use(u, 3);
  }
  return F::Done;
}

F Attribute(const TItemUseCall& u) {
  if (!qe_Role) return F::Done;
  const Tqe_EquipSlot& w = qe_Role->EquipSlot(6);
  if (u.Code == 44087) {
    Use(u, 4);
    return F::Done;
  }
  if (u.Code == 44069) {
    if (w.Code() < 15901 || w.Code() > 15906) return Refused("需装备养成武器");
    Use(u, 4);
    HideBag();
    return F::Done;
  }
  if (InFight()) return F::Done;
  for (int i = 1; i <= 2; ++i) {
    uint16_t amount = 0;
    if (AttributeWeapon(i, amount) &&
        amount == static_cast<uint16_t>(w.amount)) {
      Use(u, 4);
      return F::Done;
    }
  }
  return Refused("请先装备属性武器");
}

F AncientAttributes(const TItemUseCall&) {
  if (!qe_Role) return F::Done;
  if (!OpenAncientWeaponAttributes()) return Refused("尚未装备上古武器");
  return F::Done;
}

// ---- choosers filled here
void ItemuseListsChooser(TVor_Form& w, const std::string& title) {
  if (w.IsOpen) w.Close();  // a list left open would keep its lines
  w.SetBounds(280, 140, 295, 326);
  w.PictureName = "cwugon2";
  w.Title = title;
  w.TitleColour = 0x0841;
  w.TitleY = 42;
  w.LineColour = 31;
}

F DoubleList(const TItemUseCall&) {
  if (InFight()) return Refused("战斗中不能使用此物品");
  if (!Vor_Form || !qe_Role) return F::Done;
  TVor_Form& w = *Vor_Form;
  ItemuseListsChooser(w, "请选择加倍原料");
  w.OnChoose = {[](void* data, int row) { AskDoubleMaterial(*static_cast<TVor_Form*>(data), row); }, &w};
  w.ItemCodes.fill(0);
  int n = 0;
  const int len = std::min(qe_Role->listLength[3], Tqe_Role::kListSize);
  for (int i = 0; i < len && n < 200; ++i) {
    const uint16_t code = qe_Role->Entry(4, i).Code();
    const ItemRecord* r = Record(code);
    if (!r || r->Kind != 34) continue;
    if (std::find(w.ItemCodes.begin(), w.ItemCodes.begin() + n, code) != w.ItemCodes.begin() + n) continue;
    w.ItemCodes[static_cast<size_t>(n++)] = code;
    w.AddLine(r->Name);
  }
  w.Open(2);
  w.SetRowHeight(20);
  w.SetTextTop(58);
  HideBag();
  return F::Done;
}

F JobKinds(const TItemUseCall& u) {
  if (!Vor_Form) return F::Done;
  TVor_Form& w = *Vor_Form;
  ItemuseListsChooser(w, "职业种类");
  w.OnChoose = {[](void*, int row) { Window("JobKindAnswer", {row}); }, nullptr};
  for (const char* job : {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿", "炼铁", "铸剑", "农夫", "捕鱼", "厨师"})
    w.AddLine(job);
  w.Context3 = u.Index;
  w.Open(2);
  w.SetRowHeight(20);
  w.SetTextTop(58);
  HideBag();
  return F::Done;
}

F Owl(const TItemUseCall&) {
  if (!Vor_Form) return F::Done;
  TVor_Form& w = *Vor_Form;
  if (w.IsOpen) w.Close();  // a list left open would keep its lines
  w.SetBounds(300, 200, 194, 195);
  w.PictureName = "add001";
  w.Title = "寻找资源";
  w.TitleColour = 1397;
  w.TitleY = 22;
  w.BigTitle = true;
  w.LineColour = 31;
  w.OnChoose = {[](void*, int row) { OnOwlChoose(row); }, nullptr};
  for (const char* line : {"1. 雄黄", "2. 中华彩晶", "3. 暴风石", "4. 召回"}) w.AddLine(line);
  w.Open(1);
  w.TextLeft = 15;
  w.SetRowHeight(26);
  w.SetTextTop(58);
  return F::Done;
}

// A row of the special-item list: its tooltip row; a value word of 1000 sends nothing.
void KindTwoItemClick(const TVor_Form& w, int row) {
  if (row < 1 || row > TVor_Form::kTooltipRows || !qe_MsgSender) return;
  const ListItemRow e = w.ItemRows[static_cast<size_t>(TVor_Form::kTooltipRowBase + row - 1)];
  if (e.ItemCode == 0 || e.Value == 1000) return;
  qe_MsgSender->SendQueued(std::string{static_cast<char>(0x9F), 0x36} +
                           Tqe_MsgSender::PackWord(static_cast<uint16_t>(e.ItemCode)) + Tqe_MsgSender::PackWord(e.Value) +
                           std::string(1, static_cast<char>(e.Quality)));
}

// 37300: the special items of list 1 in the special layout; the lines' rows are the tooltip rows. The bag
// window stays open.
F SpecialItems(const TItemUseCall&) {
  if (InFight() || !Vor_Form || !qe_Role) return F::Done;
  TVor_Form& w = *Vor_Form;
  if (w.IsOpen) w.Close();  // a list left open would keep its lines
  w.SetBounds(302, 228, 254, 300);
  w.PictureName = "add007";
  w.Title = ItemName(37300);
  w.TitleColour = 1397;
  w.BigTitle = true;
  w.LineColour = 31;
  w.TooltipMode = true;
  w.OnChoose = {[](void* d, int row) { KindTwoItemClick(*static_cast<TVor_Form*>(d), row); }, &w};
  w.OnHover = {[](void* d, int line) { static_cast<TVor_Form*>(d)->ArmTooltip(line); }, &w};
  for (int i = 0; i < TVor_Form::kTooltipRows; ++i) w.ItemRows[static_cast<size_t>(TVor_Form::kTooltipRowBase + i)] = {};
  const int len = std::min(qe_Role->listLength[0], Tqe_Role::kListSize);
  int n = 0;
  for (int i = 0; i < len && n < TVor_Form::kTooltipRows; ++i) {
    const Tqe_BagEntry& e = qe_Role->Entry(1, i);
    if (e.Code() == 0 || SpecialItemKind(e.Code()) != 2) continue;
    w.AddLine(ItemName(e.Code()));
    w.ItemRows[static_cast<size_t>(TVor_Form::kTooltipRowBase + n++)] = {e.itemCode, static_cast<uint16_t>(e.amount),
                                                                       e.durability};
  }
  w.Open(2);
  w.SetRowHeight(20);
  w.SetTextTop(18);
  return F::Done;
}

// Equipment choosers: the bag entries of lists 1 and 2 that qualify, their rows into the equipment rows.
F EquipChooser(const TItemUseCall& u) {
  if (!Vor_Form || !qe_Role) return F::Done;
  TVor_Form& w = *Vor_Form;
  const uint16_t c = u.Code;
  if ((c >= 37407 && c <= 37417) || c == 37419 || (c >= 37512 && c <= 37515)) {
    OpenEquipChoice(w, c);
    HideBag();
    return F::Done;
  }
  const bool stone = c == 37402, tool = c == 58513;
  ItemuseListsChooser(w, stone || tool ? "请选择要加洞装备" : "请选择武器装备");
  w.Context = UiPictures().IndexOfPicture("add004");
  if (stone) w.OnChoose = {[](void* d, int row) { AddHoleByStone(*static_cast<TVor_Form*>(d), row); }, &w};
  else if (tool) w.OnChoose = {[](void* d, int row) { AddHoleByTool(*static_cast<TVor_Form*>(d), row); }, &w};
  if (stone || tool) w.OnHover = {[](void* d, int line) { ShowHoleCount(*static_cast<TVor_Form*>(d), line); }, &w};
  else w.OnChoose = {[](void* d, int row) { ExchangeEquip(*static_cast<TVor_Form*>(d), row); }, &w};
  int n = 0;
  for (int list = 1; list <= 2; ++list) {
    const int len = std::min(qe_Role->listLength[static_cast<size_t>(list - 1)], Tqe_Role::kListSize);
    for (int i = 0; i < len && n < TVor_Form::kEquipRows; ++i) {
      const Tqe_BagEntry& e = qe_Role->Entry(list, i);
      const ItemRecord* r = Record(e.Code());
      if (!r) continue;
      const int kind = RefineItemKind(e.Code());
      const bool listed = stone ? kind != 0 : tool ? (r->EquipSlot != 0 && r->GradeOrLimit != 0) : kind == c - 37394;
      if (!listed) continue;
      w.AddLine(r->Name);
      w.EquipRows[static_cast<size_t>(n++)] = {e.itemCode, static_cast<uint16_t>(e.amount), e.durability};
      w.RowTexts.push_back(r->Name);
      w.RowValues.push_back(e.itemCode);
      w.RowValues2.push_back(static_cast<uint16_t>(e.amount));
      w.RowValues3.push_back(e.durability);
    }
  }
  w.Open(2);
  w.SetRowHeight(20);
  w.SetTextTop(58);
  HideBag();
  return F::Done;
}

// The upgrade stones list the weapons and armour whose upgrade value of the stone's kind is not 0.
bool UpgradeCode(int list, uint16_t c) {
  if (list == 1) {
    for (int base = 34361; base <= 34461; base += 20)
      if (c >= base && c <= base + 2) return true;
    return false;
  }
  for (int base = 34481; base <= 34881; base += 20)
    if (c >= base && c <= base + 7) return true;
  return false;
}

F Upgrade(const TItemUseCall& u) {
  if (!Vor_Form || !qe_Role) return F::Done;
  TVor_Form& w = *Vor_Form;
  const int m = u.Code - 37159;
  if (w.IsOpen) w.Close();  // a list left open would keep its lines
  w.PictureName = "child02";
  w.SetBounds(280, 120, 290, 340);
  w.Title = "请选择武器装备";
  w.TitleColour = 31;
  w.LineColour = 0x0841;
  w.TextLeft = 50;
  w.Context = u.Code;
  w.OnChoose = {[](void* d, int row) { Window("UpgradeAnswer", {static_cast<TVor_Form*>(d)->Context, row}); }, &w};
  w.OnHover = {[](void* d, int line) { ShowRowItemInfo(*static_cast<TVor_Form*>(d), line); }, &w};
  int n = 0;
  for (int list = 1; list <= 2; ++list) {
    const int len = std::min(qe_Role->listLength[static_cast<size_t>(list - 1)], Tqe_Role::kListSize);
    for (int i = 0; i < len && n < TVor_Form::kEquipRows; ++i) {
      const Tqe_BagEntry& e = qe_Role->Entry(list, i);
      const ItemRecord* r = Record(e.Code());
      if (!r) continue;
      if (!UpgradeCode(list, e.Code()) && !(r->EquipSlot != 0 && r->GradeOrLimit != 0)) continue;
      const uint16_t a = static_cast<uint16_t>(e.amount);
      const int value = m == 0 ? (a >> 4) & 15 : m == 1 ? (a >> 8) & 15 : a >> 12;
      if (value == 0) continue;
      w.AddLine(r->Name);
      w.EquipRows[static_cast<size_t>(n++)] = {e.itemCode, a, e.durability};
    }
  }
  w.Open(2);
  HideBag();
  return F::Done;
}

constexpr TItemUseFamilyRow kItemuseListsRows[] = {
    {37159, 37161, 3, Upgrade},
    {37395, 37402, 3, EquipChooser}, {58513, 58513, 3, EquipChooser}, {37407, 37417, 3, EquipChooser},
    {37419, 37419, 3, EquipChooser}, {37512, 37515, 3, EquipChooser},
    {28299, 28305, 1, ServerList}, {37136, 37137, 1, ServerList}, {37509, 37509, 1, ServerList},
    {58521, 58521, 3, ServerList}, {37122, 37124, 3, ServerList}, {63011, 63011, 3, ServerList},
    {63036, 63036, 3, ServerList}, {63534, 63534, 2, ServerList}, {58276, 58276, 3, ServerList},
    {58414, 58414, 3, ServerList}, {58099, 58099, 3, ServerList},
    {37111, 37112, 3, Ancient},    {37114, 37116, 3, Ancient},
    {44048, 44050, 3, Attribute},  {44087, 44087, 3, Attribute},  {44069, 44069, 2, Attribute},
    {44097, 44097, 3, AncientAttributes},
    {58535, 58535, 3, DoubleList}, {48033, 48033, 3, JobKinds},   {58384, 58384, 3, Owl},
    {37300, 37300, 2, SpecialItems},
};

}  // namespace

std::span<const TItemUseFamilyRow> ItemUseListRows() { return kItemuseListsRows; }

namespace itemuse {

bool OpenAncientWeaponAttributes() {
  if (!qe_Role) return false;
  const Tqe_EquipSlot& weapon = qe_Role->EquipSlot(6);
  const uint16_t c = weapon.Code();
  static constexpr std::pair<uint16_t, uint16_t> kRuns[] = {{11180, 11184}, {12181, 12185}, {13105, 13109},
                                                            {14095, 14099}, {15119, 15123}, {18120, 18124}};
  bool ancient = false;
  for (const auto& [a, b] : kRuns) ancient = ancient || (c >= a && c <= b);
  if (!ancient) return false;
  if (!Vor_Form) return true;
  TVor_Form& w = *Vor_Form;
  if (w.IsOpen) w.Close();  // a list left open would keep its lines
  w.SetBounds(280, 120, 238, 130);
  w.PictureName = "add005";
  w.Title = "上古武器属性";
  w.TitleColour = 0x0841;
  w.TitleY = 30;
  w.LineColour = 31;
  w.Context = UiPictures().IndexOfPicture("add004");
  w.OnChoose = {[](void*, int row) { Window("WeaponAttributeAnswer", {row}); }, nullptr};
  const auto serial = static_cast<uint16_t>(weapon.amount);
  for (int i = 1; i <= 40; ++i) {
    uint16_t code = 0, amount = 0;
    if (AncientWeapon(i, code, amount) && code == c && amount == serial) {
      w.AddLine(WeaponAttributeLine(i, 1));
      w.AddLine(WeaponAttributeLine(i, 2));
      break;
    }
  }
  w.Open(1);
  w.CloseOnChoose = false;
  w.TextLeft = 25;
  w.SetRowHeight(39);
  w.SetTextTop(76);
  return true;
}

}  // namespace itemuse
