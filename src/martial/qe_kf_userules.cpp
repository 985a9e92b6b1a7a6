// Item and skill use rules: what the item window, the shortcut bar and the storage and trade windows ask
// before they use, move or hand over an item. Each rule reads the fight, the role, the own man and the
// connection, and sends nothing.
#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "martial/qe_kf_fight.h"
#include "martial/qe_kf_rules.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_comm.h"
#include "role/qe_role.h"
#include "core/qe_notice.h"
#include "world/qe_world.h"

TKFFightLink* qe_KFFight = nullptr;

namespace {

struct CodeRange {
  int32_t first, last;
};
bool InAny(int32_t v, std::initializer_list<CodeRange> ranges) {
  for (const CodeRange& r : ranges)
    if (v >= r.first && v <= r.last) return true;
  return false;
}

uint16_t OwnMapId() { return qe_ManManager ? qe_ManManager->OwnMan().MapId : 0; }
uint16_t OwnSectId() { return qe_Role ? qe_Role->GetSectId() : 0; }

}  // namespace

bool ScrollFitsWeaponKind(int kind, uint16_t code) {
  if (InAny(code, {{58603, 58611}, {58630, 58632}})) return kind <= 10 || kind > 15;
  if (InAny(code, {{58612, 58620}})) return kind == 12;
  if (InAny(code, {{58621, 58623}})) return kind == 11;
  if (InAny(code, {{58624, 58629}})) return kind == 13;
  if (InAny(code, {{58633, 58635}})) return kind == 15;
  return false;
}

int FixedWeaponKind(uint16_t itemCode) {
  static constexpr int kKinds[] = {0, 11, 14, 12, 15, 13};
  return itemCode >= 15901 && itemCode <= 15906 ? kKinds[itemCode - 15901] : -1;
}

bool RefuseItemUseByFightState(uint8_t kind) {
  TKFFightLink* f = qe_KFFight;
  switch (kind) {
    case 0:
      if (f) return false;
      GameNotice("非战斗中,无法使用", 0);
      return true;
    case 1:
      if (!f) return false;
      switch (f->FightKind()) {
        case 6: GameNotice("武林大会,无法使用", 0); return true;
        case 10: GameNotice("门派比武,无法使用", 0); return true;
        case 32: GameNotice("模拟比武,无法使用", 0); return true;
        default: return false;
      }
    case 2:
      if (!f || f->FightKind() == 5) return false;
      GameNotice("非总坛战,无法使用", 0);
      return true;
    default: return false;
  }
}

bool IsBattleBannedForItems() {
  TKFFightLink* f = qe_KFFight;
  if (!f) return false;
  const uint16_t map = OwnMapId();
  if (f->FightKind() == 14 && (map == 4802 || map == 4302 || map == 4600)) return true;
  if (f->FightKind() == 10 && OwnSectId() > 100) return true;
  if (f->FightKind() == 14) {
    const int32_t b = f->BattleId();
    if (InAny(b, {{127500, 127510}, {380200, 380200}, {380300, 380300}, {380900, 380900}, {645500, 645500},
                  {645600, 645600}, {819100, 819100}}))
      return true;
  }
  return false;
}

bool IsInWarSafeZone() {
  TKFFightLink* f = qe_KFFight;
  if (!f) return false;
  int threshold = 0;
  switch (OwnMapId()) {
    case 9606: threshold = 149; break;
    case 9607: threshold = 153; break;
    case 9608: threshold = 151; break;
    case 9609: threshold = 152; break;
    case 9610: threshold = 147; break;
    case 9611: threshold = 147; break;
    case 9612: threshold = 151; break;
    case 9613: threshold = 152; break;
    default: return false;
  }
  const TKFCombatant* own = f->Own();
  return own && own->CellY >= threshold;
}

bool CanUseSectTalisman() {
  if (!qe_Role || qe_Role->GetSectId() != 36) return false;
  return qe_Role->HasArtAtLevel(3607, 50) || qe_Role->HasArtAtLevel(3616, 50);
}

bool IsExcludedFromRecycle(uint16_t code) {
  if (qe_Commute && qe_Commute->EventSwitch195 &&
      InAny(code, {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123},
                   {15901, 15906}, {18120, 18124}}))
    return false;
  if (InAny(code, {{11179, 11184}, {12180, 12185}, {13104, 13109}, {14094, 14099}, {15118, 15123},
                   {15901, 15906}, {18119, 18124}, {23054, 23063}, {33550, 33552}, {33618, 33622},
                   {33782, 33784}, {37122, 37124}, {37199, 37199}, {37254, 37255}, {41051, 41232},
                   {48027, 48027}, {57501, 57523}, {57901, 57947}, {58463, 58463}, {58494, 58495},
                   {58593, 58593}, {58679, 58900}, {63182, 63511}, {63533, 63533}, {63553, 63554},
                   {63575, 63576}, {63601, 64000}}))
    return true;
  return SpecialItemKind(code) == 2;
}

bool IsMartialDrillMap(uint16_t mapId) { return mapId == 10718; }

bool RefuseItemByFightRules(uint16_t code, bool itemWindow) {
  TKFFightLink* f = qe_KFFight;
  switch (code) {
    case 28202:
      if (!itemWindow) return false;
      [[fallthrough]];
    case 28011: return RefuseItemUseByFightState(1);
    case 28171: return RefuseItemUseByFightState(0) || RefuseItemUseByFightState(1);
    case 48017: return f ? RefuseItemUseByFightState(2) : RefuseItemUseByFightState(0);
    case 48020: return f && RefuseItemUseByFightState(1);
    case 28055: case 28056: case 28168: case 28173: case 28205: case 28267: case 28268: case 28331: case 48016: {
      const uint16_t map = OwnMapId();
      if (map == 1744 || map == 1755) {
        GameNotice("特殊场景,不能使用此物品", 0);
        return true;
      }
      if (f && IsBattleBannedForItems()) {
        GameNotice("特殊战役不能使用此物品", 0);
        return true;
      }
      const bool checkedAgain = code == 28055 || code == 28056 || code == 28267 || code == 28268 || code == 28331;
      if (!f || !checkedAgain) return false;
      if (code == 28268 && f->FightKind() == 32) {
        GameNotice("模拟比武,无法使用", 0);
        return true;
      }
      if (f->FightKind() == 10) {
        GameNotice("门派竞技中无法使用此道具", 0);
        return true;
      }
      return false;
    }
    default: return false;
  }
}

bool UseAttackItemInFight(uint16_t itemCode, uint16_t value, uint8_t slot) {
  TKFFightLink* f = qe_KFFight;
  if (!f) return false;
  const TKFCombatant* own = f->Own();
  if (!own || own->ActionGauge < TKFCombatant::kGaugeFull || f->PendingAction() != 0) return false;
  if (itemCode == 58179 && !CanUseSectTalisman()) {
    GameNotice("资格不符,无法使用", 0);
    return false;
  }
  if (f->FightKind() == 5 && IsInWarSafeZone()) {
    GameNotice(itemCode == 58179 ? "安全区内无法使用寒冰生死符" : "安全区内无法使用蛊雷", 0);
    return false;
  }
  f->BeginFightItemUse(itemCode, value, slot);
  return true;
}

bool UseCombatScroll(uint16_t itemCode) {
  TKFFightLink* f = qe_KFFight;
  if (!f) {
    GameNotice("非战斗中,无法使用", 0);
    return false;
  }
  if (f->ClayFigurineSlot() != 0) {
    GameNotice("绝学泥偶效用仍在", 0);
    return false;
  }
  std::string text;
  SkillUseRefusal(itemCode, text);
  if (!text.empty()) {
    GameNotice(text, 0);
    return false;
  }
  f->SetClayFigurineSlot(itemCode);
  return true;
}

// ---- practising alone ----

bool IsCastrationBarredArt(int32_t artId) {
  static constexpr CodeRange kBarred[] = {
      {1001, 1002}, {1008, 1008}, {1011, 1011}, {1014, 1014}, {1017, 1019}, {1027, 1029}, {1033, 1033},
      {1040, 1040}, {1046, 1046}, {1101, 1102}, {1107, 1107}, {1110, 1110}, {1112, 1112}, {1114, 1114},
      {1121, 1121}, {1201, 1201}, {1504, 1504}, {1520, 1520}, {1702, 1702}, {2202, 2202}, {2206, 2206},
      {2212, 2212}, {2300, 2308}, {2606, 2606}, {2618, 2619}, {2702, 2702}, {3008, 3008}, {3101, 3101},
      {3107, 3107}, {3402, 3402}, {3406, 3409}, {3501, 3502}, {3800, 3800}, {3827, 3827}, {3842, 3842},
      {3848, 3848}, {3858, 3858}, {3891, 3891}, {4018, 4021}, {4023, 4028}, {4031, 4031}};
  return std::any_of(std::begin(kBarred), std::end(kBarred), [artId](const CodeRange& r) { return artId >= r.first && artId <= r.last; });
}

int PracticeLevelCap(int32_t artId) {
  static constexpr uint16_t kCap200[] = {1050, 1125, 1214, 1424, 1523, 1915, 2130, 2212, 2311, 2514, 2623, 2727, 3207, 3314, 3613};
  static constexpr uint16_t kCap100[] = {1051, 1127, 1215, 1336, 1524, 1912, 2312, 2515, 2624, 3208, 3311, 3614};
  if (std::find(std::begin(kCap200), std::end(kCap200), artId) != std::end(kCap200)) return 200;
  if (std::find(std::begin(kCap100), std::end(kCap100), artId) != std::end(kCap100)) return 100;
  return 0;
}
