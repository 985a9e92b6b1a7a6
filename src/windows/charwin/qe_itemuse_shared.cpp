// The families' row collection, the pending item, the hooks and the small helpers the families share.
#include <algorithm>
#include <array>

#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TItemUsePending& ItemUsePending() {
  static TItemUsePending pending;
  return pending;
}

std::vector<TItemUseFamilyRow> AllItemUseFamilyRows() {
  std::vector<TItemUseFamilyRow> all;
  for (auto rows : {ItemUseManualRows(), ItemUseWindowRows(), ItemUseListRows(), ItemUseToolRows(),
                    ItemUseCursorRows(), ItemUsePlainRows()})
    all.insert(all.end(), rows.begin(), rows.end());
  return all;
}

namespace {

const std::array<std::vector<TItemUseFamilyRow>, 3>& FamilyStages() {
  static const std::array<std::vector<TItemUseFamilyRow>, 3> stages = [] {
    std::array<std::vector<TItemUseFamilyRow>, 3> t;
    for (const TItemUseFamilyRow& r : AllItemUseFamilyRows())
      if (r.Stage >= 1 && r.Stage <= 3 && r.First <= r.Last && r.Fn) t[static_cast<size_t>(r.Stage - 1)].push_back(r);
    for (auto& v : t) std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.First < b.First; });
    return t;
  }();
  return stages;
}

}  // namespace

const TItemUseFamilyRow* FindItemUseFamilyRule(int stage, uint16_t code) {
  if (stage < 1 || stage > 3) return nullptr;
  const auto& v = FamilyStages()[static_cast<size_t>(stage - 1)];
  auto it = std::upper_bound(v.begin(), v.end(), code, [](uint16_t c, const TItemUseFamilyRow& r) { return c < r.First; });
  if (it == v.begin()) return nullptr;
  --it;
  return code <= it->Last ? &*it : nullptr;
}

namespace itemuse {

void SetPending(const TItemUseCall& u) {
  TItemUsePending& p = ItemUsePending();
  p.UseItemCode = u.Code;
  p.UseItemValue = u.Amount;
  p.UseItemVariant = u.Variant;
}

const ItemRecord* Record(uint16_t code) {
  if (code == 0 || ItemIndexOfCode(code) == 0) return nullptr;
  return &ItemRecordOfCode(code);
}

std::string ItemName(uint16_t code) {
  const ItemRecord* r = Record(code);
  return r ? r->Name : std::string();
}

void Window(const std::string& call, const std::vector<int>& args) {
  if (ItemUseHooks().openWindow) ItemUseHooks().openWindow(call, args);
}

void ChoiceList(int family, int kind, const std::string& text) {
  if (ItemUseHooks().fillChoiceForm) ItemUseHooks().fillChoiceForm(family, kind, text);
}

void ListForm(int family, int kind, const std::string& text) {
  if (ItemUseHooks().fillListForm) ItemUseHooks().fillListForm(family, kind, text);
}

bool Riding() { return qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->Riding != 0; }

int OwnSect() { return qe_Role ? qe_Role->GetSectId() : 0; }

bool InTeam() { return qe_GroupManager && qe_GroupManager->OwnGroup; }

int BusyReason() {
  if (Riding()) return 1;
  if (qe_ItemForm) return qe_ItemForm->GetBusyReason(1);
  if (!qe_Role) return 0;
  return qe_Role->vehicleCode != 0 ? 2 : qe_Role->boatValue != 0 ? 3 : 0;
}

void ArmCursor(const std::string& file, int kind) {
  if (!qe_ScreenCursors.LoadFile(kind, file)) WriteWarningLog("item use: cursor " + file + " not loaded");
  if (qe_Cursor) qe_Cursor->SetKind(kind);
}

}  // namespace itemuse
