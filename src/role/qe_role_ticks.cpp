// The server-driven passage of time: the wear tick, the recovery tick, the decay tick and the durability
// reports.
#include <cmath>

#include "foundation/qe_bytes.h"
#include "foundation/qe_itemdb.h"
#include "role/qe_role.h"
#include "core/qe_notice.h"
#include "world/qe_world.h"

namespace {
const ItemRecord* RoleTicksRecordOf(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  if (index > 30000) throw ERangeError("item index");
  return index == 0 ? nullptr : &ItemTable[index];
}
std::string NameOf(uint16_t code) {
  const ItemRecord* r = RoleTicksRecordOf(code);
  return r ? r->Name : std::string();
}
bool NeverWears(uint16_t c, const ItemRecord* r) {
  static const uint16_t singles[] = {11179, 12180, 13104, 14094, 15118, 18119, 33727, 33728, 33742, 35053, 40781,
                                     40840, 48040, 48042, 48043, 58134, 58204, 58527, 63531};
  for (uint16_t s : singles)
    if (s == c) return true;
  if ((c >= 33550 && c <= 33557) || (c >= 33618 && c <= 33622) || (c >= 33624 && c <= 33635) || (c >= 33782 && c <= 33813) ||
      (c >= 57001 && c <= 57999) || (c >= 58514 && c <= 58517) || (c >= 58522 && c <= 58525) || (c >= 58536 && c <= 58538) ||
      (c >= 63031 && c <= 63036))
    return true;
  if (r) {
    const uint8_t k = r->Kind;
    if (k == 18 || k == 19 || k == 20 || k == 28 || k == 35 || k == 38) return true;
  }
  return false;
}
const char* EscortJobNotice(uint16_t c) {
  if ((c >= 47001 && c <= 47036) || (c >= 47091 && c <= 47114) || c == 47163) return "代送镖局包裹失败！";
  if ((c >= 47037 && c <= 47072) || (c >= 47085 && c <= 47090) || (c >= 47115 && c <= 47138) || (c >= 47147 && c <= 47161))
    return "保镖失败！";
  if ((c >= 47073 && c <= 47084) || (c >= 47139 && c <= 47146) || c == 47162) return "代送驿站信件失败！";
  return nullptr;
}
// Round to nearest, halves to even.
int64_t RoundEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }
}  // namespace

void Tqe_Role::WearTick() {
  auto wear = [this](int list, int i, bool escortNotices) {
    Tqe_BagEntry& e = bag[static_cast<size_t>(list - 1)][static_cast<size_t>(i)];
    uint8_t s = e.State();
    if (s == 16 || s == 17) {
      e.state &= 0x80;
      s = 0;
    } else if (s == 19) {
      e.state &= 0x80;
      s = 0;
    } else if (s == 20) {
      WearShortcutCopies(e.Code(), e.amount, e.durability);
    }
    if (!(s == 0 || s == 20 || s == 21)) return;
    // A durability of 0 in a wearing state breaks like 1.
    if (e.durability > 1) {
      --e.durability;
      return;
    }
    const uint16_t code = e.Code();
    e.itemCode = 0;
    --listCount[static_cast<size_t>(list - 1)];
    --bagTotal;
    const char* job = escortNotices ? EscortJobNotice(code) : nullptr;
    Notice(job ? std::string(job) : NameOf(code) + "损坏", 2);
  };
  for (int i = 0; i < listLength[2]; ++i) {
    const Tqe_BagEntry& e = bag[2][static_cast<size_t>(i)];
    if (e.itemCode == 0 || e.durability == 200 || NeverWears(e.Code(), RoleTicksRecordOf(e.Code()))) continue;
    wear(3, i, true);
  }
  for (int i = 0; i < listLength[3]; ++i) {
    const Tqe_BagEntry& e = bag[3][static_cast<size_t>(i)];
    if (e.itemCode == 0 || e.durability == 200) continue;
    wear(4, i, false);
  }
  for (int i = 0; i < listLength[4]; ++i) {
    Tqe_BagEntry& e = bag[4][static_cast<size_t>(i)];
    if (e.itemCode == 0 || e.durability == 200) continue;
    if (e.durability > 1) {
      --e.durability;
      continue;
    }
    const uint16_t code = e.Code();
    EmptyEntry(5, i);
    if (IsEscortCargo5(code)) Notice("保护雇主失败！", 2);
    if (const ItemRecord* r = RoleTicksRecordOf(code)) {
      // The record's word at 184 is the notice mode, its text at 193 the notice.
      if (r->BigPicture == 1) Notice(r->Description, 0);
      if (r->BigPicture == 2) GameChatLine(r->Description, 11, true, -1);
    }
  }
}

void Tqe_Role::DecayTick(int amount) {
  for (int list : {4, 5})
    for (int i = 0; i < listLength[static_cast<size_t>(list - 1)]; ++i) {
      Tqe_BagEntry& e = bag[static_cast<size_t>(list - 1)][static_cast<size_t>(i)];
      if (e.itemCode == 0 || e.durability == 200) continue;
      if (amount < e.durability) {
        e.durability = static_cast<uint8_t>(e.durability - amount);
        continue;
      }
      const uint16_t code = e.Code();
      EmptyEntry(list, i);
      if (list == 4) {
        Notice(NameOf(code) + "腐坏", 2);
      } else {
        if (IsEscortCargo5(code)) Notice("保护雇主失败！", 2);
        if (const ItemRecord* r = RoleTicksRecordOf(code)) {
          if (r->BigPicture == 1) Notice(r->Description, 0);
          if (r->BigPicture == 2) GameChatLine(r->Description, 11, true, -1);
        }
      }
    }
  CompactBag();
  if (mountShown != 0 && mountStamina > 4 && mountStamina < 10000000) mountStamina -= 4;
}

void Tqe_Role::RecoveryTick() {
  if (keepSustenanceFull) sustenance = 100;
  bool canRecover = satiety > 0 && sustenance > 0;
  if (combatExperience > 100 && !(RoleHooks().satietyLossSuspended && RoleHooks().satietyLossSuspended())) {
    satiety = static_cast<uint8_t>(satiety > 4 ? satiety - 4 : 0);
    sustenance = static_cast<uint8_t>(sustenance > 4 ? sustenance - 4 : 0);
  }
  if (keepSustenanceFull) sustenance = 100;
  if (keepBothFull) satiety = sustenance = 100;
  attribute51 = 0;
  for (int w : {2, 3, 5, 8, 9})
    if (status[static_cast<size_t>(w)] != 0) canRecover = false;
  for (int w = 11; w <= 27; ++w)
    if (status[static_cast<size_t>(w)] != 0) canRecover = false;
  const int divisor = status[7] != 0 ? 20 : 10;
  const uint16_t sect = GetSectId();
  auto factor = [&](uint16_t named) { return sect == named && sectSkill >= 10 ? 1.0 + (sectSkill / 10) / 100.0 : 1.0; };
  if (canRecover) {
    auto gain16 = [&](uint16_t& v, uint16_t max, uint16_t named) {
      if (v >= max) return;
      const int64_t g = RoundEven(factor(named) * max * 3) / divisor;
      v = static_cast<uint16_t>(v + std::min<int64_t>(g, max - v));
    };
    gain16(energy, energyMax, 26);
    if (qi < qiMax) {
      const int64_t g = RoundEven(factor(12) * qiMax * 3) / divisor;
      qi = static_cast<int32_t>(qi + std::min<int64_t>(g, static_cast<int64_t>(qiMax) - qi));
    }
    gain16(spirit, spiritMax, 26);
  }
  if (status[4] == 0 && status[9] == 0 && canRecover && innerPower < innerPowerMax) {
    const int64_t g = std::max<int64_t>(1, RoundEven(factor(23) * innerPowerMax * 3) / 10);
    innerPower = static_cast<int32_t>(innerPower + std::min<int64_t>(g, static_cast<int64_t>(innerPowerMax) - innerPower));
  }
  auto lose = [this](int64_t amount) { qi = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(qi) - amount)); };
  if (status[2] != 0) lose(qiMax / 10);
  if (status[5] != 0) qi = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(qi) + status[5]));
  for (int w = 11; w <= 27; ++w)
    if (w != 13 && w != 14 && w != 17 && w != 19 && status[static_cast<size_t>(w)] != 0) lose(status[static_cast<size_t>(w)]);
  if (status[8] != 0) lose(qiMax / 10);
  if (status[9] != 0) status[9] = static_cast<int16_t>(status[9] < 20 ? 0 : status[9] - 20);
  if (status[14] != 0) {
    const int64_t d = (arts[8].level / 10) + 1 + constitution / 8;
    lose(std::max<int64_t>(1, (static_cast<int64_t>(status[14]) * -static_cast<int64_t>(status[13])) / d));
  }
  if (qe_ManManager) RefreshStatusFlags();
}

void Tqe_Role::ReportDurability(uint16_t itemCode, int16_t amount, uint8_t newDurability, uint8_t oldDurability) {
  const std::string name = NameOf(itemCode);
  if (newDurability >= 1 && newDurability <= 5) {
    Notice(name + " 快要损坏", 1);
    GameChatLine(name + " 快要损坏", 11, true, -1);
  }
  bool found = false;
  for (auto& s : equipSlots)
    if (s.itemCode != 0 && s.state != 18 && s.Code() == itemCode && s.amount == amount && s.durability == oldDurability) {
      if (newDurability != 0)
        s.durability = newDurability;
      else
        s.itemCode = 0;
      found = true;
      break;
    }
  const int list = found ? 0 : ListOfItem(itemCode);
  if (list == 1 || list == 2)
    for (int i = 0; i < listLength[static_cast<size_t>(list - 1)]; ++i) {
      Tqe_BagEntry& e = bag[static_cast<size_t>(list - 1)][static_cast<size_t>(i)];
      if (e.itemCode == 0 || e.Code() != itemCode || e.amount != amount || e.durability != oldDurability || e.State() != 2)
        continue;
      if (newDurability != 0) {
        e.durability = newDurability;
      } else {
        EmptyEntry(list, i);
        e.amount = 0;
        e.durability = 0;
        e.state = 0;
      }
      found = true;
      break;
    }
  if (found && newDurability == 0) {
    Notice("!$*!" + name + "损坏", 2);
    GameChatLine(InFight() ? name + " 在战斗中损坏" : name + "损坏", 11, true, -1);
    const int slot = EquipSlotOfItem(itemCode);
    if (slot >= 1 && slot <= kEquipSlots) ClearOwnLook(slot);
    if (slot == 6 && InFight() && RoleHooks().recountFightSkills) RoleHooks().recountFightSkills();
  }
}

void Tqe_Role::SetToolDurability(uint16_t itemCode, int16_t amount, uint8_t newDurability, uint8_t oldDurability) {
  if (static_cast<uint16_t>(targetItem) == itemCode && targetAmount == amount && targetDurability == oldDurability)
    targetDurability = newDurability;
  auto find = [&](uint8_t state) -> Tqe_BagEntry* {
    for (int i = 0; i < listLength[2]; ++i) {
      Tqe_BagEntry& e = bag[2][static_cast<size_t>(i)];
      if (e.itemCode != 0 && e.Code() == itemCode && e.amount == amount && e.durability == oldDurability && e.State() == state)
        return &e;
    }
    return nullptr;
  };
  if (Tqe_BagEntry* e = find(4)) {
    e->durability = newDurability;
    e->state &= 0x80;
  } else if (Tqe_BagEntry* e2 = find(20)) {
    e2->durability = newDurability;
    UpdateShortcutDurability(itemCode, amount, newDurability, oldDurability);
  } else if (Tqe_BagEntry* e0 = find(0)) {
    e0->durability = newDurability;
  }
}
