// The item pages of the shortcut bar.
#include "role/qe_ctrl_pages.h"

#include <cstring>

#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "ui/qe_cursor.h"

namespace {

bool PagesReady() { return qe_Role && qe_GameSet; }

int CurrentPage() {
  const int page = qe_GameSet->ItemShortcutPage;
  return page >= 1 && page <= Tqe_GameSet::kShortcutPages ? page : 1;
}

void EndTurn() {
  if (qe_Cursor) qe_Cursor->ShortcutSlot = 255;
}

}  // namespace

Tqe_ShortcutEffects qe_ShortcutEffects;

TRolePillFlag::operator uint8_t() const {
  return qe_Role && which_ >= 0 && which_ < 4 ? qe_Role->TrainingPillFlags[static_cast<size_t>(which_)] : 0;
}

TRolePillFlag& TRolePillFlag::operator=(uint8_t value) {
  if (qe_Role && which_ >= 0 && which_ < 4) qe_Role->TrainingPillFlags[static_cast<size_t>(which_)] = value;
  return *this;
}

void SaveShortcutPage() {
  if (!PagesReady()) return;
  auto& page = qe_GameSet->ItemShortcutPages[static_cast<size_t>(CurrentPage() - 1)];
  for (int i = 0; i < Tqe_Role::kShortcutSlots; ++i) {
    const Tqe_ShortcutSlot& s = qe_Role->shortcutSlots[static_cast<size_t>(i)];
    uint8_t* b = page[static_cast<size_t>(i)].data();
    std::memcpy(b, &s.itemCode, 2);
    std::memcpy(b + 2, &s.amount, 2);
    b[4] = s.durability;
    b[5] = s.present;
    std::memcpy(b + 6, &s.bagIndex, 2);
    b[8] = s.linked;
    b[9] = s.page;
  }
}

void LoadShortcutPage() {
  if (!PagesReady()) return;
  const auto& page = qe_GameSet->ItemShortcutPages[static_cast<size_t>(CurrentPage() - 1)];
  for (int i = 0; i < Tqe_Role::kShortcutSlots; ++i) {
    Tqe_ShortcutSlot& s = qe_Role->shortcutSlots[static_cast<size_t>(i)];
    const uint8_t* b = page[static_cast<size_t>(i)].data();
    std::memcpy(&s.itemCode, b, 2);
    std::memcpy(&s.amount, b + 2, 2);
    s.durability = b[4];
    s.present = b[5];
    std::memcpy(&s.bagIndex, b + 6, 2);
    s.linked = b[8];
    s.page = b[9];
  }
}

void NextShortcutPage() {
  if (!PagesReady()) return;
  SaveShortcutPage();
  const int page = CurrentPage();
  qe_GameSet->ItemShortcutPage = static_cast<uint16_t>(page >= Tqe_GameSet::kShortcutPages ? 1 : page + 1);
  LoadShortcutPage();
  EndTurn();
}

void PrevShortcutPage() {
  if (!PagesReady()) return;
  SaveShortcutPage();
  const int page = CurrentPage();
  qe_GameSet->ItemShortcutPage = static_cast<uint16_t>(page <= 1 ? Tqe_GameSet::kShortcutPages : page - 1);
  LoadShortcutPage();
  EndTurn();
}

int FindUsedShortcutPage(int direction) {
  if (!qe_GameSet) return 1;
  auto used = [](int page) {
    for (const auto& record : qe_GameSet->ItemShortcutPages[static_cast<size_t>(page - 1)])
      if (record[0] != 0 || record[1] != 0) return true;  // the item code's two bytes
    return false;
  };
  if (direction == 1) {
    for (int page = 1; page <= Tqe_GameSet::kShortcutPages; ++page)
      if (used(page)) return page;
  } else {
    for (int page = Tqe_GameSet::kShortcutPages; page >= 1; --page)
      if (used(page)) return page;
  }
  return 1;
}

namespace {
void TurnTo(int page) {
  SaveShortcutPage();
  qe_GameSet->ItemShortcutPage = static_cast<uint16_t>(page);
  LoadShortcutPage();
  EndTurn();
}
}  // namespace

void HomeShortcutPage() {
  if (!PagesReady()) return;
  TurnTo(CurrentPage() == 1 ? FindUsedShortcutPage(1) : 1);
}

void EndShortcutPage() {
  if (!PagesReady()) return;
  TurnTo(CurrentPage() == Tqe_GameSet::kShortcutPages ? FindUsedShortcutPage(2) : Tqe_GameSet::kShortcutPages);
}
