#include "fight/RV_Use.h"

#include <algorithm>
#include <initializer_list>

#include "martial/ZQW_KF_Unit.h"
#include "fight/RV_Commands.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Path.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_WarMode.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_itemdb.h"
#include "role/qe_role.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "core/qe_notice.h"

namespace {

bool UseIsFirearm(int code) { return In(code, 14901, 14911); }

int32_t EffectKindOf(int32_t actionId, int32_t casterKey) {
  int32_t shape = 0;
  if (KFManager) KFManager->StartSkillEffect(actionId, shape, casterKey, 0);
  return shape;
}

// The weapon class with the special weapons 15901..15906 read as classes 0, 11, 14, 12, 15, 13.
int FitClass(uint16_t weapon) {
  static constexpr int kSpecial[6] = {0, 11, 14, 12, 15, 13};
  if (In(weapon, 15901, 15906)) return kSpecial[weapon - 15901];
  return WeaponClassOf(weapon);
}

bool OwnFirearmShot(const TRV_Fight& f) {
  const Human& own = f.Players[0];
  return own.Id == OwnManIdForFight() && UseIsFirearm(own.WeaponCode) && f.PressedCommand == 3;
}

void UseClearMarks(TRV_Fight& f) {
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) {
      BattleCell& c = f.Cell(y, x);
      c.AttackMark = 0;
      c.AreaMark = 0;
    }
}

}  // namespace

int GradeOfLevel(int level, int npcScale) {
  static constexpr int kOwn[7] = {2, 4, 8, 16, 32, 64, 128};
  static constexpr int kNpc[7] = {0, 69, 99, 129, 159, 169, 179};
  const int* top = npcScale ? kNpc : kOwn;
  for (int g = 0; g < 7; ++g)
    if (level <= top[g]) return g + 1;
  return 8;
}

int WeaponClassOf(uint16_t code) {
  if (code == 0 || In(code, 101, 105)) return 0;
  const int kind = ItemRecordOfCode(code).Kind;
  return In(kind, 1, 5) ? 11 + (kind - 1) : 0;
}

int32_t OrdinaryAttackActionIdOf(int byIndex, int32_t value) {
  const int c = byIndex == 1 ? (value == 0 ? 0 : value + 10) : WeaponClassOf(static_cast<uint16_t>(value));
  switch (c) {
    case 11: return 800101;
    case 12: return 800301;
    case 13: return 800501;
    case 14: return 800201;
    case 15: return 800401;
    case 16: return 800701;
    default: return 801201;
  }
}

int32_t OrdinaryAttackActionId(TRV_Fight&, uint16_t weapon) { return OrdinaryAttackActionIdOf(0, weapon); }

int WeaponHotKeyRow(uint16_t weapon) {
  static constexpr int kSpecial[6] = {11, 0, 1, 2, 3, 4};
  if (In(weapon, 15901, 15906)) return kSpecial[weapon - 15901];
  switch (WeaponClassOf(weapon)) {
    case 11: return 0;
    case 12: return 2;
    case 13: return 4;
    case 14: return 1;
    case 15: return 3;
    case 16: return 6;
    default: return 11;
  }
}

bool UltimateArtFitsWeapon(int32_t art, uint16_t weapon) {
  if (!In(art, 5500, 5529) || art == 5506) return false;
  const int c = FitClass(weapon);
  if (OneOf(art, {5500, 5502, 5504, 5508, 5511, 5513, 5515, 5518, 5523, 5524, 5525, 5527, 5529})) return !In(c, 11, 15);
  if (OneOf(art, {5501, 5503, 5505, 5512, 5514, 5516, 5526})) return c == 12;
  if (art == 5507 || art == 5517) return c == 11;
  if (OneOf(art, {5509, 5519, 5528})) return c == 15;
  if (OneOf(art, {5510, 5520, 5521})) return c == 13;
  return art == 5522 && c == 14;
}

bool SectSkillFitsWeapon(int32_t code, uint16_t weapon) {
  const int c = FitClass(weapon);
  if (In(code, 58603, 58611) || In(code, 58630, 58632)) return !In(c, 11, 15);
  if (In(code, 58612, 58620)) return c == 12;
  if (In(code, 58621, 58623)) return c == 11;
  if (In(code, 58624, 58629)) return c == 13;
  if (In(code, 58633, 58635)) return c == 15;
  return false;
}

void SetUpOwnAction(TRV_Fight& f) {
  Human& own = f.Players[0];
  const bool shot = OwnFirearmShot(f);
  if (shot) {
    static constexpr int32_t kShot[11] = {397401, 397501, 397601, 397701, 397801, 397901,
                                          398001, 398101, 401301, 401401, 401501};
    own.ActionLevel = 1;
    own.ActionId = kShot[own.WeaponCode - 14901];
  }
  const bool figure = In(f.ActiveFigureCode, 58603, 58635);
  if (figure) {
    static constexpr int32_t kFigure[11] = {550001, 550801, 550401, 550101, 550301, 550501,
                                            550701, 551001, 552101, 550201, 550901};
    f.SavedActionId = own.ActionId;
    f.SavedActionLevel = own.ActionLevel;
    f.SavedWeaponKind = EffectKindOf(own.ActionId, own.Id);
    const int n = f.ActiveFigureCode - 58603;
    own.ActionId = kFigure[n / 3];
    own.ActionLevel = static_cast<uint16_t>(200 + 50 * (n % 3));
  }
  own.AreaShape = EffectKindOf(own.ActionId, own.Id);
  int g = GradeOfLevel(own.ActionLevel, 0);
  if (figure) {
    own.AreaShape = 0;
    g = 8;
  }
  if (own.ActionId == 398001) {
    own.AreaShape = 8;
    own.ActionLevel = 10;
  }
  const int hero = own.HeroRole;
  if (f.FightKind == 11) {
    own.AreaShape = In(hero, 1, 24) ? 10 : (hero == 30 || hero == 33) ? 0 : 4;
    own.ActionLevel = 100;
    own.Reach = (hero == 30 || In(hero, 33, 36)) ? 5 : 7;
  } else if (f.FightKind == 13) {
    own.AreaShape = (In(hero, 1, 9) || In(hero, 13, 19) || hero == 22 || hero == 23) ? 10 : 4;
    own.ActionLevel = 100;
    // The reach byte of the contest hero table comes with the contest tables; the grade stands in.
    own.Reach = static_cast<uint8_t>(g);
  } else if (f.FightKind == 19) {
    own.AreaShape = 8;
  } else {
    own.Reach = static_cast<uint8_t>(g);
  }
  own.Spread = 0;
  bool skipDouble = false;
  if (own.PendingItemCode == 0) {
    const int32_t art = own.ActionId / 100;
    const int cmd = f.PendingCommand;
    if (OneOf(own.ActionId, {101901, 111301, 121201, 190701, 212301, 223301, 230601, 261501, 361101})) {
      own.AreaShape = 5;
      own.Reach = static_cast<uint8_t>(own.Reach * 2 > 11 ? 10 : own.Reach * 2);
      own.Spread = 4;
    } else if (art == 1322 || art == 1905 || art == 1906) {
      // The own man's free state (19) or the activity flag widen these arts by their level.
      const Tqe_Man* man = qe_ManManager ? qe_ManManager->MyRole : nullptr;
      const bool widened = (man && (man->StatusByte1 & 0x3F) == 19) || (qe_Role && qe_Role->SpecialArtsUnlocked == 1);
      const int level = own.ActionLevel;
      if (widened) {
        own.Spread = static_cast<uint8_t>(level <= 9 ? 0 : level <= 39 ? 1 : level <= 79 ? 2 : level <= 119 ? 3 : 4);
      } else if (level < 61 || art == 1905) {
        own.Reach = own.Spread = 0;
      } else {
        own.Spread = 1;
      }
    } else {
      const int h = g / 2 + 1;
      if (cmd == 19) {
        own.Reach = static_cast<uint8_t>(h);
        own.Spread = 0;
      } else if (cmd == 17) {
        own.Reach = static_cast<uint8_t>(h);
        own.Spread = 0;
        if ((f.CommandChoice == 1 &&
             OneOf(art, {1000, 1101, 2202, 2300, 2600, 2702, 2801, 3004, 3200, 3402, 3900, 3909})) ||
            (f.CommandChoice == 2 && OneOf(art, {1200, 1500, 1900, 1905, 2202, 2300, 2500, 2702, 2801, 2802, 3004,
                                                  3402, 3910, 3921})))
          own.Reach = 0;
      } else if ((cmd == 3 || cmd == 27) && (In(own.AreaShape, 0, 3) || own.AreaShape == 6 ||
                                             own.AreaShape == 7 || own.AreaShape == 9)) {
        own.Spread = own.Reach;
        skipDouble = true;
      } else if (cmd == 20) {
        own.Spread = 0;
      } else if (!(own.ActionLevel < 9 || cmd == 4)) {
        own.Spread = 1;
      }
    }
  }
  const int32_t art = own.ActionId / 100;
  if (!skipDouble && (art == 2613 || art == 3306) && own.ActionLevel > 8 && f.FightKind != 11 &&
      f.FightKind != 13 && f.FightKind != 15) {
    own.Spread = 1;
    own.Reach = static_cast<uint8_t>(own.Reach * 2 > 9 ? 8 : own.Reach * 2);
  }
  if (shot) {
    const int w = own.WeaponCode;
    own.Reach = (w == 14901 || w == 14907) ? 2 : (w == 14902 || w == 14905) ? 5 : w == 14903 ? 8
                : (w == 14906 || w == 14908) ? 12 : 11;
  }
  if ((f.FightKind == 11 || f.FightKind == 13) && OneOf(art, {2107, 2509, 2613, 2930, 3306, 3827, 3833, 3926, 3957})) {
    own.Spread = 1;
    own.Reach = std::min<uint8_t>(own.Reach, 8);
  }
  if (f.FightKind == 15) {
    own.AreaShape = 5;
    own.ActionId = 800901;
    own.ActionLevel = 300;
    own.Reach = 1;
    own.Spread = 0;
  }
  if (f.FightKind == 5 && (own.HqWarRole == 1 || own.HqWarRole == 2)) {
    own.ActionId = 100601;
    own.AreaShape = 1;
    const bool one = own.HqWarRole == 1;
    own.Reach = one ? 2 : 8;
    own.Spread = one ? 2 : 8;
    own.ActionLevel = one ? 10 : 300;
  }
  SetUpWarModeAction(f);
}

void SetUpNpcAction(TRV_Fight& f, int n) {
  if (n < 0 || n >= 250) return;
  Human& h = f.Npcs[n];
  if (h.Code == 44008) {
    h.ActionId = 380601;
    h.ActionLevel = 1;
    h.Name.Clear();
    h.ActionLabel.Clear();
  }
  h.AreaShape = EffectKindOf(h.ActionId, h.Id);
  int g = GradeOfLevel(h.ActionLevel, 1);
  if ((In(h.Code, 44003, 44999) && h.Code != 44008) || In(h.Code, 41391, 41399)) g = 17;
  if (h.Code == 38520) {
    g = GradeOfLevel(h.ActionLevel, 0);
    f.AiBlocks[n].Bytes[0] = static_cast<uint8_t>(g);
  }
  h.Reach = static_cast<uint8_t>(g);
  h.Spread = 0;
  if (h.PendingItemCode != 0) return;
  if (h.ActionState == 4) h.Spread = 1;
  else if (h.ActionState == 3 && (In(h.AreaShape, 0, 3) || h.AreaShape == 6 || h.AreaShape == 7)) h.Spread = h.Reach;
  else if (h.ActionLevel >= 60 || (h.Code == 38179 && h.OwnerIndex != -1)) h.Spread = 1;
}

void MarkOwnMoveField(TRV_Fight& f) {
  const Human& own = f.Players[0];
  if (f.PendingCommand == 1) {
    MarkGridAreaAround(f, own.CellY, own.CellX, own.Side, own.MoveRange, 0);
    MarkReachForMode(f, 1);
  } else if (f.PendingCommand == 18) {
    MarkGridAreaAround(f, own.CellY, own.CellX, own.Side, own.LightnessRange, 1);
    MarkReachForMode(f, 8);
  }
}

void BeginFightItemUse(TRV_Fight& f, uint16_t code, uint16_t amount, uint8_t variant) {
  if (!IsOwnGaugeFull(f)) return;
  Human& own = f.Players[0];
  f.ContinuousArmed = 0;
  UseClearMarks(f);
  uint16_t index = 0;
  const ItemRecord& rec = ItemRecordOfCode(code, index);
  own.PendingItemCode = code;
  own.PendingItemAmount = amount;
  own.PendingItemVariant = variant;
  own.PendingItemIndex = index;
  own.PendingItemKind = rec.Kind;
  own.PendingItemCount = 1;
  if (In(code, 58027, 58031) || code == 58179) {
    f.PlacedItemCode = code;
    f.PendingCommand = 5;
  }
  if (rec.Kind == 6) f.PendingCommand = 4;
  else if (In(rec.Kind, 18, 20)) f.PendingCommand = 6;
  else if (rec.Kind == 32) f.PendingCommand = 5;
  f.PanelOpen = 0;
  if (f.PendingCommand == 4) {
    own.ActionId = 801401;
    own.ActionLevel = OwnHiddenWeaponMastery();
  } else if (f.PendingCommand == 5) {
    own.ActionId = 800901;
    own.ActionLevel = OwnPoisonMastery();
  } else if (f.PendingCommand == 6) {
    own.ActionId = 801001;
    own.ActionLevel = OwnMedicineMastery();
  }
  if (OneOf(code, {28267, 28268, 28271, 28272, 28331, 30004})) {
    f.PressedCommand = 3;
    own.ActionId = 801001;
    ExecuteFightCommand(f, 1);
    return;
  }
  SetUpOwnAction(f);
  if (f.PendingCommand == 4) own.Reach = std::max<uint8_t>(own.Reach, 3);
  if (f.PendingCommand == 5 || f.PendingCommand == 6) own.Reach = std::max<uint8_t>(own.Reach, 2);
  own.Spread = rec.FightValue;
  MarkRangeField(f, own.CellY, own.CellX, own.Side, own.Reach, own.AreaShape);
  MarkReachForMode(f, 2);
  MarkReachForMode(f, 5);
  UpdateTargetHighlights(f);
}

void CheckBodyguardSummon(TRV_Fight& f, uint16_t code) {
  if (code == 48007) {
    if (f.EscapeFrame == 0) f.EscapeFrame = 1;
  } else if (code == 48005) {
    if (f.GuardSummoned) GameNotice("贴身护卫己经被召唤", 0);
    else f.GuardSummoned = 1;
  }
}

void CheckEscapeSmoke(TRV_Fight& f) {
  if (f.EscapeFrame <= 7) return;
  f.EndCode = 6;
  f.ResultCode = 6;
  f.DecideRequested = 1;
  DecideFightOutcome(f);
  f.EscapeFrame = 0;
}

void CancelFightAction(TRV_Fight& f) {
  if (!f.IsSpectatorMode()) f.PanelRequest = 1;
  f.PendingCommand = 0;
  f.PanelStage = 0;
  MarkReachForMode(f, 3);
  f.PlacedItemCode = 0;
  if (qe_Role) qe_Role->FightPracticePill = 0;
}
