// The storage boxes (小型, 大型 and 特大型置物箱): the box's list in the shared list window sorted by item code
// (177), items taken out (178) and put in (179); choosing a line takes one item out, right-choosing asks how
// many.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/qe_notice.h"
#include "features/events/qe_event_parts.h"
#include "features/events/qe_events.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "windows/charwin/qe_vorform.h"
#include "world/qe_players.h"

namespace {

constexpr size_t kEntryBytes = 7, kMaxEntries = 100;
TStorageBoxState box;

struct TWireEntry {
  uint16_t code = 0, amount = 0;
  uint8_t variant = 0;
  uint16_t count = 0;
};

TWireEntry ReadEntry(TEventsData& data) {
  TWireEntry e;
  e.code = data.U16();
  e.amount = data.U16();
  e.variant = data.U8();
  e.count = data.U16();
  return e;
}

std::string ItemNameOf(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  if (index > 30000) throw TEventsShort("item index above 30000");
  return CutGbkText(ItemTable[index].Name, 20);
}

std::string Line(const TStorageBoxState::TEntry& e) {
  char name[64];
  std::snprintf(name, sizeof name, "%-24s", e.name.c_str());
  return std::string(name) + "x " + std::to_string(e.count);
}

void SendTake(const TStorageBoxState::TEntry& e, int count, bool typed) {
  if (!qe_MsgSender) return;
  plat::ByteWriter w;
  w.U8(0x31).U8(0x78).U8(box.mode).U16(e.code).U16(e.amount).U8(e.variant);
  if (typed) w.U16(static_cast<uint16_t>(count));
  else w.U8(1);
  qe_MsgSender->SendQueued(w.Str());
}

// The chosen line (1-based) when it still stands for an entry of the table.
const TStorageBoxState::TEntry* Chosen(int row) {
  if (row < 1 || static_cast<size_t>(row) > box.entries.size()) return nullptr;
  box.selected = row;
  return &box.entries[static_cast<size_t>(row - 1)];
}

void TakeOne(void*, int row) {
  const TStorageBoxState::TEntry* e = Chosen(row);
  if (!e || e->count == 0) return;
  if (qe_Role && !qe_Role->BagCanTake(e->code)) return;  // no room in the bag
  SendTake(*e, 1, false);
}

void AskAmount(void*, int row) {
  const TStorageBoxState::TEntry* e = Chosen(row);
  if (!e || e->count == 0 || !qe_TextInputForm) return;
  qe_TextInputForm->AskNumber("您将提领" + e->name + "  请输入数量 1.." + std::to_string(e->count), 0, [](bool ok, int n) {
    const TStorageBoxState::TEntry* chosen = Chosen(box.selected);
    if (!ok || !chosen || n < 1) return;
    if (n > chosen->count) return GameNotice("您没有那么多 " + chosen->name + " 请重新输入", 0);
    SendTake(*chosen, n, true);
  });
}

void List(uint8_t, TEventsData& data) {
  box.mode = data.AtEnd() ? 0 : data.U8();
  box.entries.clear();
  box.selected = 0;
  while (data.Remaining() >= kEntryBytes) {
    const TWireEntry w = ReadEntry(data);
    if (box.entries.size() >= kMaxEntries) throw TEventsShort("more than 100 storage-box entries");
    const TStorageBoxState::TEntry e{w.code, w.amount, w.variant, w.count, ItemNameOf(w.code)};
    const auto at = std::upper_bound(box.entries.begin(), box.entries.end(), e.code,
                                     [](uint16_t code, const TStorageBoxState::TEntry& x) { return code < x.code; });
    box.entries.insert(at, e);
  }
  static constexpr const char* kNames[] = {"小型置物箱", "大型置物箱", "特大型置物箱"};
  if (box.mode > 2) throw TEventsShort("box mode above 2");
  TVor_Form* w = Vor_Form;
  if (!w) return;
  if (w->IsOpen) w->Close();
  w->SetBounds(280, 85, 382, 324);
  w->PictureName = "get003";
  w->Title = "按右键可输入数量";
  w->TitleColour = 0x0575;
  w->Tag = box.mode;
  w->TitleY = 23;
  w->LineColour = 0xFFFF;
  w->Subtitle = kNames[box.mode];
  w->SubtitleColour = 0xFC00;
  w->SubtitleY = 23;
  w->SubtitleX = 23;
  box.kinds = static_cast<int>(box.entries.size());
  if (!box.entries.empty()) {
    w->Footnote = "目前已存放" + std::to_string(box.kinds) + "种物品";
    w->FootnoteColour = 0x07E0;
    w->FootnoteX = static_cast<uint8_t>(333);  // the byte keeps 77: the count stands inside the window
    w->FootnoteY = 240;
  }
  w->CloseOnChoose = false;
  w->OnChoose = {TakeOne, nullptr};
  w->CloseOnRightChoose = false;
  w->OnRightChoose = {AskAmount, nullptr};
  for (const auto& e : box.entries) {
    w->AddLine(Line(e));
    w->RowValues.push_back(e.code);
  }
  w->TextLeft = 45;
  w->Open(2);
}

void Taken(uint8_t, TEventsData& data) {
  data.U8();
  uint16_t lastCode = 0, lastCount = 0;
  bool any = false;
  while (data.Remaining() >= kEntryBytes) {
    const TWireEntry w = ReadEntry(data);
    for (int i = 0; i < w.count && qe_Role; ++i) {
      if (!qe_Role->BagCanTake(w.code)) break;
      qe_Role->AddBagItem(w.code, static_cast<int16_t>(w.amount), 0, w.variant);
    }
    const std::string name = box.selected >= 1 && static_cast<size_t>(box.selected) <= box.entries.size()
                                 ? box.entries[static_cast<size_t>(box.selected - 1)].name
                                 : std::string();
    GameNotice("已成功提领出:" + name + "x " + std::to_string(w.count), 0);
    lastCode = w.code;
    lastCount = w.count;
    any = true;
  }
  // Only a selected line still in the table with the received code loses the count.
  if (!any || box.selected < 1 || static_cast<size_t>(box.selected) > box.entries.size()) return;
  TStorageBoxState::TEntry& e = box.entries[static_cast<size_t>(box.selected - 1)];
  if (e.code != lastCode) return;
  e.count = static_cast<uint16_t>(e.count > lastCount ? e.count - lastCount : 0);
  TVor_Form* w = Vor_Form;
  if (w && static_cast<size_t>(box.selected - 1) < w->Lines.size()) w->Lines[static_cast<size_t>(box.selected - 1)] = Line(e);
  if (e.count == 0 && box.kinds - 1 >= 0 && box.kinds - 1 <= 99) {
    --box.kinds;
    if (w) w->Footnote = "目前已存放" + std::to_string(box.kinds) + "种物品";
  }
}

void Stored(uint8_t, TEventsData& data) {
  data.U8();
  while (data.Remaining() >= kEntryBytes) {
    const TWireEntry w = ReadEntry(data);
    if (qe_Role) qe_Role->RemoveBagItems(w.code, static_cast<int16_t>(w.amount), w.count, 0, w.variant);
  }
}

}  // namespace

TStorageBoxState& EventStorageBox() { return box; }

void RegisterEventStorage() {
  BindEventsSubcode(177, List);
  BindEventsSubcode(178, Taken);
  BindEventsSubcode(179, Stored);
}
