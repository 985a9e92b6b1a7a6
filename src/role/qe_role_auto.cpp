// What the role does on its own: refilling energy and spirit from items kept on the shortcut pages, sorting
// the bag, clearing shortcut slots, the travel-item rule and the answers of the ring and summons questions.
#include <algorithm>
#include <vector>

#include "foundation/qe_bytes.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "role/qe_ctrl_pages.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"

namespace {

const ItemRecord* RoleAutoRecordOf(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  if (index > 30000) throw ERangeError("item index");
  return index == 0 ? nullptr : &ItemTable[index];
}

int RoleAutoCurrentPage() {
  const int page = qe_GameSet ? qe_GameSet->ItemShortcutPage : 1;
  return page >= 1 && page <= Tqe_GameSet::kShortcutPages ? page : 1;
}

// The restoring amount of an item's effect of the kind among its first effects (0 none).
int64_t EffectAmount(uint16_t code, int32_t kind, int effects) {
  const ItemRecord* r = RoleAutoRecordOf(code);
  if (!r) return 0;
  const std::pair<int32_t, int32_t> e[3] = {{r->Attr1, r->Value1}, {r->Attr2, r->Value2}, {r->Attr3, r->Value3}};
  for (int i = 0; i < effects; ++i)
    if (e[i].first == kind) return e[i].second;
  return 0;
}

struct Taken {
  uint16_t code;
  int16_t amount;
  uint8_t durability;
  int count;
};

}  // namespace

bool Tqe_Role::IsEnergyLow(uint16_t value) const {
  if (energyMax >= 1 && energyMax <= 600) return value < 80;
  if (energyMax >= 601 && energyMax <= 1200) return value < 300;
  return value < 600;
}

void Tqe_Role::RemovePageShortcut(int page, int slot) {
  if (!qe_GameSet || page < 1 || page > kShortcutPageLimit || slot < 0 || slot >= kShortcutSlots)
    throw ERangeError("shortcut page slot");
  auto& b = qe_GameSet->ItemShortcutPages[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
  const auto code = static_cast<uint16_t>(b[0] | (b[1] << 8));
  const auto amount = static_cast<int16_t>(b[2] | (b[3] << 8));
  const uint8_t durability = b[4];
  lastRefillPage = b[9];
  const uint8_t linked = b[8];
  b.fill(0);
  b[8] = linked;
  if (page == RoleAutoCurrentPage())
    RemoveShortcut(slot);
  else
    ClearEntryState(code, amount, 20, durability);
}

void Tqe_Role::ResetShortcutSlot(int slot) {
  if (slot < 0 || slot >= kShortcutSlots) return;
  shortcutSlots[static_cast<size_t>(slot)] = {};
}

namespace {
bool Refill(Tqe_Role& role, int32_t effectKind, int effects, bool energyRules) {
  if (!qe_GameSet) return false;
  if (energyRules && role.attribute51 > 14) return false;
  const int64_t max = energyRules ? role.energyMax : role.spiritMax;
  const int64_t now = energyRules ? role.energy : role.spirit;
  std::vector<Taken> taken;
  int takenCount = 0;
  int64_t sum = 0;
  auto take = [&](uint16_t code, int16_t amount, uint8_t durability, int page, int slot) {
    auto same = std::find_if(taken.begin(), taken.end(),
                             [&](const Taken& t) { return t.code == code && t.durability == durability; });
    if (same != taken.end())
      ++same->count;
    else
      taken.push_back({code, amount, durability, 1});
    role.RemovePageShortcut(page, slot);
    ++takenCount;
  };
  bool stop = false;
  for (int page = 1; page <= Tqe_Role::kShortcutPageLimit && !stop; ++page)
    for (int slot = 0; slot < Tqe_Role::kShortcutSlots && !stop; ++slot) {
      const auto& b = qe_GameSet->ItemShortcutPages[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
      const auto code = static_cast<uint16_t>(b[0] | (b[1] << 8));
      if (code == 0) continue;
      const int64_t amount = EffectAmount(code, effectKind, effects);
      if (amount == 0) continue;
      const int64_t next = sum + amount;
      const auto word = static_cast<int16_t>(b[2] | (b[3] << 8));
      const uint8_t durability = b[4];
      if (max < next + now || (energyRules && role.attribute51 + takenCount > 13)) {
        if (takenCount == 0) {
          if (energyRules) role.energyChangeSkips = 1;
          take(code, word, durability, page, slot);
        }
        stop = true;
        break;
      }
      if (energyRules) ++role.energyChangeSkips;
      take(code, word, durability, page, slot);
      sum = next;
    }
  if (taken.empty()) return false;
  for (const Taken& t : taken)
    if (qe_MsgSender) qe_MsgSender->SendUseItem(t.code, t.amount, t.durability, t.count, 0);
  if (role.lastRefillPage >= 1 && role.lastRefillPage <= Tqe_Role::kShortcutPageLimit)
    qe_GameSet->ItemShortcutPage = role.lastRefillPage;
  LoadShortcutPage();
  if (role.IsShortcutBarEmpty()) NextShortcutPage();
  return true;
}
}  // namespace

bool Tqe_Role::AutoRefillEnergy() { return Refill(*this, 22, 2, true); }
bool Tqe_Role::AutoRefillSpirit() { return Refill(*this, 26, 3, false); }

void Tqe_Role::SortBag() {
  // Entries ordered by item code; empty entries and entries whose use was sent (state 17) go to the end.
  // Entries on the shortcut bar take their stored slots along.
  for (int list = 1; list <= 4; ++list) {
    const size_t l = static_cast<size_t>(list - 1);
    std::vector<std::pair<Tqe_BagEntry, int>> entries;
    entries.reserve(static_cast<size_t>(listLength[l]));
    for (int i = 0; i < listLength[l]; ++i) entries.emplace_back(bag[l][static_cast<size_t>(i)], i);
    auto last = [](const Tqe_BagEntry& e) { return e.itemCode == 0 || e.state == 17; };
    std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
      if (last(a.first) != last(b.first)) return !last(a.first);
      if (last(a.first)) return false;
      return a.first.Code() < b.first.Code();
    });
    for (int i = 0; i < listLength[l]; ++i) {
      const auto& [e, old] = entries[static_cast<size_t>(i)];
      bag[l][static_cast<size_t>(i)] = e;
      if (old != i && (list == 1 || list == 3) && e.itemCode != 0 && e.state == 20)
        RelinkShortcutSlot(e.Code(), e.amount, i, old, e.durability);
    }
  }
}

bool Tqe_Role::CanUseTravelItemHere() {
  const uint16_t m = MapId;
  const bool allowed = m == 1000 || (m >= 1300 && m <= 1306) || m == 2000 || (m >= 2800 && m <= 2803) || m == 3000 ||
                       (m >= 3300 && m <= 3305) || m == 4000 || m == 5000 || m == 6000 || (m >= 6460 && m <= 6462) ||
                       m == 7000 || m == 8000 || (m >= 8100 && m <= 8106) || m == 9000 || m == 9151 ||
                       (m >= 9350 && m <= 9352) || (m >= 10701 && m <= 10704) || m == 17108;
  if (!allowed) {
    Notice("此场景无法使用此物品", 0);
    return false;
  }
  if (vehicleCode != 0 && vehicleCode / 100 != 5 && vehicleCode / 100 != 6) {
    Notice("坐马车时无法使用此物品", 0);
    return false;
  }
  if (boatValue != 0 || (vehicleCode != 0 && (vehicleCode / 100 == 5 || vehicleCode / 100 == 6))) {
    Notice("坐船时无法使用此物品", 0);
    return false;
  }
  return true;
}

void Tqe_Role::AnswerRingOffer(bool ok, int32_t playerId) {
  if (ringOfferCode != 23045 && ringOfferCode != 23046) return;
  std::string m("\x9B" "4", 2);
  for (int i = 0; i < 4; ++i) m.push_back(static_cast<char>(static_cast<uint32_t>(playerId) >> (8 * i)));
  m.push_back(ok ? 1 : 2);
  m.push_back(static_cast<char>(ringOfferCode & 0xFF));
  m.push_back(static_cast<char>(ringOfferCode >> 8));
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}

void Tqe_Role::AnswerSummon(bool ok, int32_t playerId) {
  std::string m("\x9B" "6", 2);
  for (int i = 0; i < 4; ++i) m.push_back(static_cast<char>(static_cast<uint32_t>(playerId) >> (8 * i)));
  m.push_back(ok ? 1 : 2);
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}
