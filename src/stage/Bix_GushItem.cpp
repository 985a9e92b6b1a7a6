#include "stage/Bix_GushItem.h"

#include <algorithm>
#include <cstdlib>

#include "core/qe_msgbody.h"
#include "foundation/qe_itempic.h"
#include "platform/clock.h"
#include "ui/qe_uiservices.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"

TBix_GushItemMrg* qe_GushItemMrg = nullptr;

TBix_GushItemMrg& GushItemMrg() {
  if (!qe_GushItemMrg) qe_GushItemMrg = new TBix_GushItemMrg();
  return *qe_GushItemMrg;
}

void FreeGushItemMrg() {
  delete qe_GushItemMrg;
  qe_GushItemMrg = nullptr;
}

// ---- one item ----

namespace {
uint32_t Elapsed(uint32_t start) { return CurrentTimeMs - start; }
}  // namespace

bool TBix_GushItem::Landed() const { return Elapsed(Start) >= kFlightMs; }

int32_t TBix_GushItem::X() const {
  if (Landed()) return ToX;
  return FromX + static_cast<int32_t>(static_cast<int64_t>(ToX - FromX) * Elapsed(Start) / kFlightMs);
}

int32_t TBix_GushItem::Y() const {
  if (Landed()) return ToY;
  return FromY + static_cast<int32_t>(static_cast<int64_t>(ToY - FromY) * Elapsed(Start) / kFlightMs);
}

int32_t TBix_GushItem::Lift() const {
  if (Landed()) return 0;
  const int64_t t = Elapsed(Start);
  return static_cast<int32_t>(4 * 80 * t * (kFlightMs - t) / (static_cast<int64_t>(kFlightMs) * kFlightMs));
}

void TBix_GushItem::Draw(int32_t vx, int32_t vy) const {
  if (!Used || !qe_DXSurItemDB) return;
  qe_DXSurItemDB->DrawGroundItemAt(X() - 18 - vx, Y() - 18 - vy - Lift(), Code);
}

// ---- the manager ----

int32_t TBix_GushItemMrg::Launch(const std::string& body) {
  TMsgBody r(body);
  const uint8_t kind = r.U8();
  const uint16_t x = r.U16(), y = r.U16();
  if (kind == 1) {
    NpcShown = true;
    NpcX = x;
    NpcY = y;
    // The springing NPC of the map shows at the point.
    const int32_t slot = qe_NPCManager ? qe_NPCManager->FindByCode(kSpringNpc, -1) : -1;
    if (Tqe_NPC* n = slot >= 0 ? qe_NPCManager->GetNpc(slot) : nullptr) {
      n->Shown = 1;
      n->X = n->HomeX = n->TargetX = x;
      n->Y = n->HomeY = n->TargetY = y;
    }
  }
  if (UiHooks().isFightHeld && UiHooks().isFightHeld()) return 0;
  int32_t started = 0;
  // Whole records only: a record cut at the end is left out.
  while (r.Remaining() >= 9) {
    TBix_GushItem item;
    item.Code = r.U16();
    item.Value = r.U16();
    item.Variant = r.U8();
    item.ToX = r.U16();
    item.ToY = r.U16();
    item.FromX = x;
    item.FromY = y;
    item.Start = CurrentTimeMs;
    item.Used = true;
    auto free = std::find_if(Items.begin(), Items.end(), [](const auto& i) { return !i->Used; });
    if (free != Items.end()) {
      **free = item;
    } else if (static_cast<int32_t>(Items.size()) < kMaxItems) {
      Items.push_back(std::make_unique<TBix_GushItem>(item));
    } else {
      break;  // all 2,000 in use: the rest is dropped
    }
    ++started;
  }
  return started;
}

void TBix_GushItemMrg::Age() {
  for (auto& i : Items)
    if (i->Used && Elapsed(i->Start) >= TBix_GushItem::kLifeMs) i->Used = false;
}

void TBix_GushItemMrg::AddToDrawList(int32_t vx, int32_t vy) {
  Age();
  if (!qe_MapCtrl) return;
  for (const auto& i : Items) {
    if (!i->Used) continue;
    const int32_t x = i->X(), y = i->Y();
    if (x < vx - 50 || x > vx + Tqe_MapCtrl::kViewWidth + 50 || y < vy - 50 || y > vy + Tqe_MapCtrl::kViewHeight + 100)
      continue;
    qe_MapCtrl->AddToDrawList(i.get(), TDrawKind::Figure, x, y, kDrawTagGushItem);
  }
}

void TBix_GushItemMrg::DrawAfter(int32_t vx, int32_t vy) {
  for (const auto& i : Items)
    if (i->Used && !i->Landed()) i->Draw(vx, vy);
}

bool TBix_GushItemMrg::RemoveItem(uint16_t code, uint16_t amount, int32_t x, int32_t y, uint8_t variant) {
  for (auto& i : Items)
    if (i->Used && i->Code == code && i->Value == amount && i->Variant == variant && std::abs(i->ToX - x) <= 1 &&
        std::abs(i->ToY - y) <= 1) {
      i->Used = false;
      return true;
    }
  return false;
}

int32_t TBix_GushItemMrg::Live() const {
  return static_cast<int32_t>(std::count_if(Items.begin(), Items.end(), [](const auto& i) { return i->Used; }));
}
