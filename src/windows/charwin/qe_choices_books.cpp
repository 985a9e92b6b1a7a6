// Book binding and compendium choices: the book-kind list, the binding lists of manuals and compendiums,
// the compendium exchange and the book restoring list that the item use fills.
#include <array>
#include <utility>

#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"

namespace {

void ChoicesBooksNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}
std::string W16(uint32_t v) { return Tqe_MsgSender::PackWord(v); }

using TRun = std::pair<uint16_t, uint16_t>;
constexpr TRun kManualRuns[] = {
    {57001, 57001}, {57004, 57004}, {57007, 57018}, {57021, 57026}, {57040, 57040}, {57043, 57043}, {57045, 57046},
    {57048, 57049}, {57051, 57053}, {57062, 57062}, {57065, 57066}, {57068, 57069}, {57071, 57071}, {57074, 57074},
    {57169, 57169}, {57075, 57082}, {57084, 57086}, {57094, 57095}, {57097, 57102}, {57104, 57108}, {57111, 57112},
    {57114, 57117}, {57119, 57121}, {57123, 57123}, {57170, 57172}, {57124, 57128}, {57131, 57134}, {57136, 57136},
    {57138, 57138}, {57140, 57141}, {57143, 57148}, {57150, 57150}, {57152, 57156}, {57158, 57158}, {57161, 57162},
    {57164, 57165}, {57168, 57168}, {57002, 57002}, {57005, 57006}, {57019, 57020}, {57028, 57030}, {57033, 57033},
    {57036, 57036}, {57041, 57042}, {57044, 57044}, {57047, 57047}, {57050, 57050}, {57064, 57064}, {57067, 57067},
    {57070, 57070}, {57072, 57073}, {57090, 57091}, {57173, 57173}, {57096, 57096}, {57103, 57103}, {57109, 57110},
    {57174, 57178}, {57129, 57129}, {57139, 57139}, {57142, 57142}, {57149, 57149}, {57179, 57193}, {57151, 57151},
    {57157, 57157}, {57054, 57054}, {57194, 57196}, {57198, 57280},
};
constexpr TRun kCompendiumRuns[] = {{57701, 57860}, {57862, 57900}, {33553, 33557}, {33624, 33635}, {33742, 33742},
                                    {33788, 33813}};

template <size_t N>
std::vector<uint16_t> Expand(const TRun (&runs)[N]) {
  std::vector<uint16_t> out;
  for (const auto& [a, b] : runs)
    for (uint32_t c = a; c <= b; ++c) out.push_back(static_cast<uint16_t>(c));
  return out;
}

// The book table behind the binding rows and the binding kind.
struct TBookTable {
  std::array<uint16_t, 245> codes{};
  uint8_t kind = 0;
};
TBookTable& Books() {
  static TBookTable t;
  return t;
}

uint16_t BookOfRow(int row) {
  return row >= 1 && row <= 245 ? Books().codes[static_cast<size_t>(row - 1)] : 0;
}

int CountList3(bool (*match)(uint16_t code, uint16_t want), uint16_t want) {
  if (!qe_Role) return 0;
  int n = 0;
  const int len = std::min(qe_Role->listLength[2], Tqe_Role::kListSize);
  for (int i = 0; i < len; ++i)
    if (match(qe_Role->Entry(3, i).Code(), want)) ++n;
  return n;
}
bool Fragment(uint16_t code, uint16_t) { return code / 1000 == 56; }
bool Same(uint16_t code, uint16_t want) { return code == want; }

uint16_t CompendiumManual(uint16_t code) {
  return ChoiceHooks().compendiumManual ? ChoiceHooks().compendiumManual(code) : 0;
}

void Chooser(TVor_Form& w, const std::string& title) {
  w.PictureName = "cwugon2";
  if (w.IsOpen) w.Close();  // a list left open would keep its lines
  w.SetBounds(280, 140, 295, 326);
  w.Title = title;
  w.TitleColour = 0x0841;
  w.TitleY = 42;
  w.LineColour = 31;
}

}  // namespace

const std::vector<uint16_t>& ManualBindingList() {
  static const std::vector<uint16_t> list = Expand(kManualRuns);
  return list;
}

const std::vector<uint16_t>& CompendiumBindingList() {
  static const std::vector<uint16_t> list = Expand(kCompendiumRuns);
  return list;
}

void OnBookKindChoose(TVor_Form& w, int kind) {
  Books() = {};
  Books().kind = static_cast<uint8_t>(kind);
  if (kind != 1 && kind != 2) return;
  Chooser(w, kind == 1 ? "选 择 欲 合 定 的 秘 本" : "选 择 欲 合 定 的 宝 典");
  w.OnChoose = {[](void* d, int row) { OnBindBookChoose(*static_cast<TVor_Form*>(d), row); }, &w};
  const auto& list = kind == 1 ? ManualBindingList() : CompendiumBindingList();
  for (size_t i = 0; i < list.size() && i < Books().codes.size(); ++i) {
    w.AddLine(itemuse::ItemName(list[i]));
    Books().codes[i] = list[i];
  }
  w.Open(2);
  w.SetRowHeight(20);
  w.SetTextTop(58);
}

void OnBindBookChoose(TVor_Form&, int row) {
  const uint16_t code = BookOfRow(row);
  if (code == 0) return;
  int mode = 0;
  if (Books().kind == 1) {
    if (ChoiceHooks().isUnbindableManual && ChoiceHooks().isUnbindableManual(code)) return;
    if (CountList3(Fragment, 0) < 20) return ChoicesBooksNotice("你身上要有20本以上的残章才能换秘本");
    mode = 1;
  } else if (Books().kind == 2) {
    const uint16_t manual = CompendiumManual(code);
    if (manual == 0) return ChoicesBooksNotice("无法合成此宝典");
    if (CountList3(Fragment, 0) < 15) return ChoicesBooksNotice("你身上要有15本以上的残章加相关秘本5本");
    if (CountList3(Same, manual) <= 4) return ChoicesBooksNotice("需要5本以上的[" + itemuse::ItemName(manual) + "],才可以制作!");
    mode = 2;
  } else {
    return;
  }
  if (qe_MsgSender) qe_MsgSender->SendKindA3(19, std::string(1, static_cast<char>(mode)) + Tqe_MsgSender::PackLong(code));
}

void OnCompendiumChoose(int row) {
  const uint16_t code = BookOfRow(row);
  if (code == 0) return;
  if (CompendiumManual(code) == 0) return ChoicesBooksNotice("无法合成此宝典");
  const TItemUsePending& p = ItemUsePending();
  if (qe_MsgSender)
    qe_MsgSender->SendKind9E(83, W16(code) + W16(p.UseItemCode) + W16(p.UseItemValue) +
                                     std::string(1, static_cast<char>(p.UseItemVariant)));
}

void OpenCompendiumList(TVor_Form& w) {
  Books() = {};
  Chooser(w, "选 择 欲 合 定 的 宝 典");
  w.OnChoose = {[](void*, int row) { OnCompendiumChoose(row); }, nullptr};
  const auto& list = CompendiumBindingList();
  for (size_t i = 0; i < list.size() && i < Books().codes.size(); ++i) {
    w.AddLine(itemuse::ItemName(list[i]));
    Books().codes[i] = list[i];
  }
  w.Open(2);
  w.SetRowHeight(20);
  w.SetTextTop(58);
}

void OpenRestoreBookList(TVor_Form& w) {
  Chooser(w, "选择欲还原的宝典或秘本");
  w.OnChoose = {[](void* d, int row) { RestoreBookChoose(*static_cast<TVor_Form*>(d), row); }, &w};
  w.ItemCodes.fill(0);
  int n = 0;
  if (qe_Role) {
    const int len = std::min(qe_Role->listLength[2], Tqe_Role::kListSize);
    for (int i = 0; i < len && n < TVor_Form::kItemCodeRows; ++i) {
      const Tqe_BagEntry& e = qe_Role->Entry(3, i);
      const uint16_t c = e.Code();
      const bool compendium = (c >= 33553 && c <= 33557) || (c >= 33624 && c <= 33635) || (c >= 33788 && c <= 33813) ||
                              (c >= 57701 && c <= 57900);
      const bool manual = c >= 57001 && c <= 57499;
      if (!((compendium && e.durability >= 5) || (manual && e.durability >= 3))) continue;
      w.AddLine(itemuse::ItemName(c));
      w.ItemCodes[static_cast<size_t>(n++)] = c;
    }
  }
  w.Open(2);
  w.SetRowHeight(20);
  w.SetTextTop(58);
}
