// The checks of the own fight commands and the hidden-weapon ammunition.
#include <initializer_list>
#include <string>

#include "martial/qe_kf_rules.h"
#include "fight/RV_Buttons.h"
#include "fight/RV_Commands.h"
#include "fight/RV_Fight.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_comm.h"
#include "core/qe_notice.h"

namespace {

bool Refuse(const std::string& text) {
  if (!text.empty()) GameNotice(text, 0);
  return false;
}

bool Sect10Scene(const TRV_Fight& f) {
  return f.FightKind == 10 && (In(f.SceneId, 1706, 1715) || f.SceneId == 1717 || f.SceneId == 1718);
}

const ItemRecord& ItemOf(uint16_t code) { return ItemTable[ItemCodeIndex[code]]; }

}  // namespace

int HeroRoleTypeKind11(int hero) {
  if (In(hero, 1, 12)) return 1;
  if (In(hero, 13, 24)) return 2;
  if (In(hero, 25, 27)) return 3;
  if (OneOf(hero, {28, 29, 31, 32})) return 4;
  if (hero == 30 || hero == 33) return 5;
  if (In(hero, 34, 36)) return 6;
  return 0;
}

bool CheckFightCommand(TRV_Fight& f) {
  const int c = f.PendingCommand;
  const Human& own = f.Players[0];
  const bool largeBattle = IsLargeBattle(f);
  // 1..4: spectators, clay figures, a decided fight, the kill-count commands.
  if (f.ParticipantMode == 6) return Refuse("观战中无法使用");
  if (f.ActiveFigureCode != 0 && OneOf(c, {4, 5, 6, 16, 17, 19, 20}))
    return Refuse("绝学泥偶效用仍在,不得使用此指令");
  if (f.SideGoals[0].GoalMode == 1 && f.EndCode != 0 && own.Life <= 1 && (In(c, 2, 9) || c == 27))
    return Refuse("胜败已定,无法使用此功能");
  const int map = OwnMapNumber();
  if ((map == 1750 || map == 1751) && (c == 28 || c == 29)) {
    if (c == 28) f.KillCountShown = f.KillCountShown ? 0 : 1;
    return false;
  }
  // 5..6: items that act at once, and the rules of the fight kinds.
  if (OneOf(own.PendingItemCode, {28267, 28268, 28271, 28272, 28331, 30004})) return true;
  std::string text;
  switch (f.FightKind) {
    case 5:
      if (own.HqWarRole == 1 || own.HqWarRole == 2) return true;
      break;
    case 19:
      return true;
    case 10:
      if (c == 4 && Sect10Scene(f)) return false;
      break;
    case 11:
    case 13: {
      int type = 0;
      if (f.FightKind == 11) type = HeroRoleTypeKind11(own.HeroRole);
      else if (qe_FightServices.ContestRoleType) type = qe_FightServices.ContestRoleType(own.HeroRole);
      if (c == 3 && In(type, 3, 6)) text = "只有攻击型,防御型角色可以使用";
      else if (c == 4 && (type == 1 || type == 2 || type == 6)) text = "只有暗器型角色可以使用";
      else if (c == 6 && In(type, 1, 5)) text = "只有医疗型角色可以使用";
      else if (In(c, 3, 6) && (f.FightKind == 11 ? own.InnerForce <= 0 : own.InnerForce < 10))
        text = "内力不足,无法使用";
      if (c == 27) text = "无法使用绝学";
      if (!text.empty()) return Refuse(text);
      break;
    }
    case 14:
      if (f.SceneId == 211400) {
        if (In(c, 2, 13) || In(c, 15, 21) || c == 27) return false;
        if (OwnLockFlag()) return false;
      }
      break;
    case 23:
    case 31:
      if (c == 4 || c == 16) return false;
      break;
    case 26:
      if (c == 34) {
        const uint8_t state = OwnPeaceState();
        const uint8_t next = state < 2 ? static_cast<uint8_t>(state + 1) : 0;
        if (qe_Commute) qe_Commute->QueueMessage(std::string("1\x97", 2) + static_cast<char>(next));
        return false;
      }
      if (c != 1 && IsInPeaceZone(f, own.CellY, own.CellX)) return false;
      break;
    default:
      break;
  }
  // 7: large battles.
  if (largeBattle) {
    if (f.HqBattleOver && (In(c, 2, 5) || c == 10 || c == 12 || In(c, 16, 20) || c == 27))
      return Refuse("总坛攻防结束,胜败已定,无法使用此功能");
    if (IsInSafeZone(f, own.CellY)) {
      if (In(c, 2, 5) || c == 19 || c == 20 || c == 27) return Refuse("安全区域中无法攻击");
      if (c == 16) return Refuse("安全区域内无法布阵");
      if (c == 17 && In(f.CommandChoice, 4, 6)) {
        f.CommandChoice = 0;
        return Refuse("安全区域中无法攻击");
      }
    }
  }
  // 8: per command.
  const TableStructure& b = f.CommandButtons[c >= 0 && c <= 34 ? c : 0];
  const int jing = OwnJing(), shen = OwnShen(), maxJing = OwnMaxJing(), maxShen = OwnMaxShen();
  switch (c) {
    case 4:
      if (Sect10Scene(f)) return false;
      break;
    case 5:
      if (jing < maxJing / 13 || shen < maxShen / 13 || jing < 20 || shen < 20) text = "精或神不足,无法使用";
      break;
    case 6:
      if (jing < maxJing / 6 || shen < maxShen / 6) text = "精或神不足,无法使用";
      break;
    case 8:
      if (largeBattle && own.TigerToken) text = "持有虎符无法闪躲";
      break;
    case 9:
      if (own.StatusValues[Bleeding]) text = "流血状态无法使用";
      break;
    case 11:
      if (f.FightKind == 5) text = "无法于总坛内使用自动功能";
      else if (f.FightKind == 11) text = "无法于NPC比武大会中使用自动功能";
      else if (f.FightKind == 13) text = "无法于此战役中使用自动功能";
      break;
    case 16: {
      const int32_t s = b.Skills[b.SkillCount <= 16 ? b.SkillCount : 16].SkillId;
      if (s * 100 + 1 == own.FormationHold) {
        text = "布阵己经完成";
      } else if (f.FormationCheckFlag && own.FormationHold == 0) {
        for (int p = 0; p < f.PlayerCount && p < 250; ++p)
          if (f.Players[p].Side == own.Side && f.Players[p].FormationHold != 0) {
            text = "此阵营己经有人布阵";
            break;
          }
      }
      break;
    }
    case 21:
      if (OwnMercenaryCount() == 0) return Refuse("你没有携带佣兵");
      break;
    case 26:
      return false;
    case 27: {
      const int k = b.SkillCount <= 16 ? b.SkillCount : 16;
      UltimateArtRefusal(b.Skills[k].SkillId, b.Skills[k].Level, text);
      break;
    }
    case 30: case 31: case 32: case 33:
      if (f.CommandEffectRunning[c - 30]) text = "功效尚未结束无法使用";
      break;
    default:
      break;
  }
  // 9: inner force and ticked skills.
  if (OneOf(c, {3, 4, 17, 18, 19}) && (OwnInnerForce() <= 0 || (c == 18 && OwnInnerForce() < 5)))
    text = "内力不足,无法使用";
  if (OneOf(c, {3, 4, 5, 6, 16, 17, 18, 19, 27}) && b.SkillCount == 0) {
    switch (c) {
      case 3: case 19: case 27: text = "尚未勾选武功或手上武器不符"; break;
      case 4: text = "尚未勾选暗器武功"; break;
      case 5: text = "尚未学会或未勾选毒术"; break;
      case 6: text = "尚未学会或未勾选医术"; break;
      case 16: text = "尚未学会或未勾选阵法"; break;
      case 17: text = "尚未学会或未勾选内功"; break;
      case 18: text = "尚未学会或未勾选轻功"; break;
      default: break;
    }
  }
  if (f.FightKind == 10 && c != 16 && !text.empty()) text += ",门派比武须用限用武功";
  // 10: waivers.
  if (OneOf(c, {3, 4, 6, 19, 27}) && (f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15)) {
    text.clear();
  } else {
    if ((c == 3 || c == 19) && In(own.WeaponCode, 14901, 14911)) text.clear();
    if (c == 27 && (!OwnHasUltimateArt() || own.HqWarRole == 1 || own.HqWarRole == 2)) text.clear();
  }
  // 11..14: states.
  if (!text.empty()) return Refuse(text);
  if (own.StatusValues[Paralysis]) text = "麻痹状态下无法使用";
  else if (own.StatusValues[Coma]) text = "昏迷状态下无法使用";
  else if (own.StatusValues[Confusion]) text = "混乱状态下无法使用";
  if (!text.empty() && (In(c, 2, 9) || In(c, 16, 20) || c == 27)) {
    if (!OwnSectAutoCharge()) GameNotice(text, 0);
    return false;
  }
  if (own.StatusValues[InternalInjury] && OneOf(c, {3, 9, 27})) text = "内伤状态无法使用";
  if (own.StatusValues[QiDeviation] && OneOf(c, {3, 9, 17, 27})) text = "走火入魔状态无法使用";
  if (own.StatusValues[SealedPoints] && (In(c, 2, 9) || OneOf(c, {16, 18, 19, 20, 27}))) text = "封穴状态下无法使用";
  if (own.StatusValues[Fracture] > 150 && OneOf(c, {2, 3, 4, 6, 16, 17, 18, 19, 27})) text = "骨折状态无法使用";
  if (!text.empty()) return Refuse(text);
  return true;
}

int FindFightAmmunition(TRV_Fight&, int32_t skill, uint16_t& code, uint16_t& amount, uint8_t& variant,
                        uint8_t& count) {
  code = amount = 0;
  variant = count = 0;
  uint16_t ammo = 0;
  if (skill == 1331 || skill == 1337) ammo = 33814;
  else if (skill == 2509) ammo = 16016;
  else if (skill == 3309) ammo = 16013;
  else if (OneOf(skill, {3607, 3613, 3616})) ammo = 16020;
  else if (skill == 3833) ammo = 16017;
  else if (skill == 3941) ammo = 16050;
  else if (skill == 3942) ammo = 16051;
  const int entries = OwnBagEntryCount();
  if (skill == 3941 || skill == 3942) {
    for (int i = 0; i < entries; ++i) {
      const TFightBagEntry e = OwnBagEntry(i);
      if (e.Code == ammo) {
        code = ammo;
        amount = e.Amount;
        variant = e.Variant;
        count = 1;
        return 0;
      }
    }
    return 1;
  }
  const int mastery = OwnHiddenWeaponMastery();
  const int throws = (OwnSkillLevel(skill) + mastery) / 10 + 1;
  if (ammo != 0) {
    OwnCompactBag();
    for (int i = 0; i < OwnBagEntryCount(); ++i) {
      const TFightBagEntry e = OwnBagEntry(i);
      if (e.Code != ammo) continue;
      const ItemRecord& r = ItemOf(e.Code);
      if (r.NeedValue > mastery) continue;
      const bool skillOk = r.NeedArt == 0 || OwnSkillLevel(r.NeedArt) >= r.NeedArtLevel ||
                           (r.NeedArt == 3607 && OwnSkillLevel(3616) >= r.NeedArtLevel);
      if (!skillOk) continue;
      code = e.Code;
      amount = e.Amount;
      variant = r.FullDurability;
      count = 1;
      return 0;
    }
    return 2;
  }
  for (int i = 0; i < entries; ++i) {
    const TFightBagEntry e = OwnBagEntry(i);
    if (!(In(e.Code, 16001, 16012) || e.Code == 16014 || e.Code == 16015 || e.Code == 16018 || e.Code == 16019 ||
          In(e.Code, 16021, 16032)))
      continue;
    const ItemRecord& r = ItemOf(e.Code);
    if (r.NeedValue > mastery) continue;
    code = e.Code;
    amount = e.Amount;
    variant = r.FullDurability;
    count = static_cast<uint8_t>(throws > 255 ? 255 : throws);
    return 0;
  }
  return 2;
}

bool LoadFightAmmunition(TRV_Fight& f, int32_t skill) {
  uint16_t code = 0, amount = 0;
  uint8_t variant = 0, count = 0;
  const int result = FindFightAmmunition(f, skill, code, amount, variant, count);
  const bool tell = skill < 8000 && skill != 3941 && skill != 3942;
  if (result == 1) return tell ? Refuse("武术搭配暗器种类不符") : false;
  if (result == 2) return tell ? Refuse("暗器数量不足") : false;
  Human& own = f.Players[0];
  own.PendingItemCode = code;
  own.PendingItemAmount = amount;
  own.PendingItemVariant = variant;
  own.PendingItemCount = count;
  own.PendingItemIndex = ItemCodeIndex[code];
  own.PendingItemKind = ItemOf(code).Kind;
  return true;
}
