// The own fight commands: carrying out the pressed command and the chosen list entry.
#include "fight/RV_Commands.h"

#include <initializer_list>
#include <string>

#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_kf_fightattr.h"
#include "fight/RV_Buttons.h"
#include "fight/RV_Fight.h"
#include "fight/RV_WarMode.h"
#include "fight/RV_Mercenary.h"
#include "fight/RV_Path.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Step.h"
#include "fight/RV_Time.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_log.h"
#include "net/qe_comm.h"
#include "core/qe_notice.h"

namespace {

bool IsFirearm(int code) { return In(code, 14901, 14911); }

bool OwnIsOwnFigure(const TRV_Fight& f) { return f.Players[0].Id == OwnManIdForFight(); }

void Queue(const std::string& request) {
  if (qe_Commute) qe_Commute->QueueMessage(request);
}

int32_t ArtGradeOf(int32_t art) { return KFManager ? KFManager->ArtGrade(art) : 1; }

void CentreOnOwn(TRV_Fight& f) {
  const Human& own = f.Players[0];
  CenterFightView(f, own.PixelOffsetX, own.PixelOffsetY);
}

void RefreshAimMarks(TRV_Fight& f) {
  MarkReachForMode(f, 2);
  MarkReachForMode(f, 5);
}

// Prepares an aimed action from the art of the button's chosen entry.
void PrepareFromEntry(TRV_Fight& f, int32_t art, int level) {
  Human& own = f.Players[0];
  own.ActionId = ArtGradeOf(art) + art * 100;
  own.ActionLevel = static_cast<uint16_t>(level);
  SetUpOwnAction(f);
  MarkRangeField(f, own.CellY, own.CellX, own.Side, own.Reach, own.AreaShape);
  RefreshAimMarks(f);
}

int32_t EntrySkill(const TRV_Fight& f, int command) {
  const TableStructure& b = f.CommandButtons[command];
  return b.Skills[b.SkillCount <= 16 ? b.SkillCount : 16].SkillId;
}

void RefuseCommand(TRV_Fight& f) {
  CancelContinuousAction(f);
  f.PendingCommand = 0;
  f.RepeatPending = 0;
}

void Stance(TRV_Fight& f, int command) {
  f.Players[0].StanceCommand = static_cast<uint8_t>(command);
  SendFightAction(f, 222, 0, 0);
  FinishOwnAction(f, true);
}

// False when the firearm is not ready (the command stops).
bool PrepareFirearm(TRV_Fight& f) {
  Human& own = f.Players[0];
  if (!OwnIsOwnFigure(f) || !IsFirearm(own.WeaponCode) || own.Id >= 100000000 || !own.FirearmTimer) return true;
  KTime& t = *own.FirearmTimer;
  const double elapsedDays = FightNowDays() - t.StartedAt;
  if (elapsedDays * 86400.0 < t.Seconds) {
    GameNotice("火枪准备中", 0);
    return false;
  }
  t.Active = 1;
  if (In(own.WeaponCode, 14901, 14908) && (OwnAmmoWord() & 0xFF) / 4 == 0) {
    GameNotice("已无弹药,请装填..", 0);
    return false;
  }
  own.FirearmReady = 0;
  return true;
}

void SpecialAttack(TRV_Fight& f, int command) {
  Human& own = f.Players[0];
  if (!PrepareFirearm(f)) return;
  const int32_t s = EntrySkill(f, command);
  if (f.FightKind == 19) {
    // The war HUD's command is armed again (a repeated attack after the last one ended has lost its reach).
    SetUpWarModeAction(f);
    if (own.ActionId == 801201) {
      own.AreaShape = 8;
      own.Spread = 1;
    }
    own.ActionLevel = 200;
  } else {
    const TableStructure& b = f.CommandButtons[command];
    const int level = b.Skills[b.SkillCount <= 16 ? b.SkillCount : 16].Level;
    own.ActionId = ArtGradeOf(s) + s * 100;
    own.ActionLevel = static_cast<uint16_t>(level);
    if (command == 27) {
      const bool randomGrade = In(s, 5500, 5505) || s == 5507 || s == 5509 || s == 5510 || In(s, 5521, 5529);
      if (randomGrade) {
        const int r = RandInt(5);
        own.ActionId = s * 100 + (level >= 200 ? 6 : level >= 180 ? 11 : 1) + r;
      } else if (s == 5508) {
        const int r = RandInt(3);
        own.ActionId = s * 100 + (level >= 200 ? 4 : level >= 180 ? 7 : 1) + r;
      }
    }
    if (f.FightKind == 5 && (own.HqWarRole == 1 || own.HqWarRole == 2)) {
      own.ActionId = 100601;
      own.AreaShape = 1;
      const bool role1 = own.HqWarRole == 1;
      own.Reach = role1 ? 2 : 8;
      own.Spread = role1 ? 2 : 8;
      own.ActionLevel = role1 ? 10 : 300;
    }
    SetCommandSkill(f, s);
    SetUpOwnAction(f);
  }
  if (OneOf(own.PendingItemCode, {28267, 28268, 28271, 28272, 28331})) {
    own.ActionId = 801001;
    own.AreaShape = 8;
    own.Reach = 2;
    own.Spread = 1;
  } else if (own.PendingItemCode == 30004) {
    own.ActionId = 801001;
    own.AreaShape = 5;
    own.Reach = 8;
    own.Spread = 4;
  }
  if (f.FightKind == 19 && own.ActionId == 801201) {
    own.AreaShape = 8;
    own.Spread = 1;
    own.ActionLevel = 200;
  }
  MarkRangeField(f, own.CellY, own.CellX, own.Side, own.Reach, own.AreaShape);
  RefreshAimMarks(f);
}

void Escape(TRV_Fight& f) {
  Human& own = f.Players[0];
  if (IsEscortRobber(f)) {
    GameNotice("你太逊了吧,有没有搞错呀,劫镖者还想逃亡,休想!", 0);
    return;
  }
  const bool ownFigure = OwnIsOwnFigure(f);
  if (f.FightKind == 13 && f.SceneId != 9601 && ownFigure) {
    if ((own.CellY == 27 && own.CellX == 32) || (own.CellY == 26 && own.CellX == 20)) Queue(std::string("\x9B\x1B", 2));
    else GameNotice("此处非逃离点", 0);
  } else if (ownFigure && OneOf(f.FightKind, {23, 24, 25, 28, 29, 31})) {
    if (IsEscapeCell(f, own.CellY, own.CellX) || IsSceneEscapeCell(f, own.CellY, own.CellX, f.FightKind, 2))
      SendFightAction(f, 249, 0, 0);
    else
      GameNotice("此处非逃离点", 0);
  } else {
    const bool escapePoint = own.CellY <= kGridMax && own.CellX <= kGridMax && f.StartZones[own.CellY][own.CellX].EscapePoint == 1;
    if (escapePoint || OwnEquipCode(9) == 26029 || OwnSkillLevel(OwnFightArtSlot(7)) >= 20)
      SendFightAction(f, 249, 0, 0);
    else
      GameNotice("此处非逃离点", 0);
  }
  FinishOwnAction(f, true);
  own.StanceCommand = 0;
}

}  // namespace

int LightnessRangeFor(int k, int level) {
  static constexpr int kTable[6][10] = {{1, 1, 1, 2, 2, 2, 3, 3, 3, 3}, {1, 1, 2, 2, 2, 3, 3, 4, 4, 4},
                                        {2, 3, 3, 3, 3, 4, 4, 4, 4, 4}, {2, 3, 3, 3, 3, 4, 4, 5, 5, 5},
                                        {2, 3, 3, 3, 4, 4, 5, 5, 5, 5}, {1, 2, 2, 2, 3, 3, 4, 4, 6, 8}};
  static constexpr int kUpper[10] = {20, 25, 30, 40, 50, 60, 75, 80, 99, 600};
  if (k < 0 || k > 5 || level <= 0 || level > 600) return 0;
  int column = 0;
  while (level > kUpper[column]) ++column;
  return kTable[k][column];
}

void ComputeLightnessRange(TRV_Fight& f) {
  const int32_t s = OwnFightArtSlot(7);
  const int level = OwnSkillLevel(s);
  const int k = s > 9998 ? 1 : ArtMovementFactor(s);
  int range = LightnessRangeFor(k, level);
  if (OwnHeavyLoad() && range > 1) range /= 2;
  f.Players[0].LightnessRange = static_cast<uint8_t>(range);
}

void CancelContinuousAction(TRV_Fight& f) {
  if (!f.ContinuousAction) return;
  f.ContinuousAction = 0;
  f.ContinuousArmed = 0;
  GameNotice("取消连续动作", 0);
}

void ReturnPendingItem(TRV_Fight& f) {
  Human& own = f.Players[0];
  if (own.ActionState != 0 || own.Gauge < 43 || f.ScreenBusy) return;
  const int kind = own.PendingItemKind;
  const bool ammo = (In(kind, 18, 20) || kind == 32) && own.PendingItemCode != 16050 && own.PendingItemCode != 16051;
  if (ammo) {
    const int map = OwnMapNumber();
    for (int n = 0; n < own.PendingItemCount; ++n) {
      const bool back = map == 1750 || map == 1751
                            ? qe_FightServices.ReturnAssistItem && qe_FightServices.ReturnAssistItem(own.PendingItemCode)
                            : OwnAddBagItem(own.PendingItemCode, own.PendingItemAmount, 0, own.PendingItemVariant);
      if (!back) {
        // The server's bag update holds what the bag really has.
        WriteWarningLog("fight item not returned to the bag: " + std::to_string(own.PendingItemCode));
        break;
      }
    }
  }
  if ((In(kind, 18, 20) || kind == 32) || kind == 6) {
    own.PendingItemCode = 0;
    own.PendingItemAmount = 0;
    own.PendingItemVariant = 0;
    own.PendingItemKind = 0;
    own.PendingItemCount = 0;
  }
  if (f.PendingCommand) CancelFightAction(f);
}

void ReopenCommand(TRV_Fight& f, int k) {
  Human& own = f.Players[0];
  own.PendingItemCode = 0;
  own.PendingItemAmount = 0;
  own.PendingItemVariant = 0;
  own.PendingItemKind = 0;
  own.PendingItemCount = 0;
  own.PendingItemIndex = 0;
  f.PlacedItemCode = 0;
  f.PendingCommand = 0;
  f.PanelStage = 0;
  MarkReachForMode(f, 3, 0);
  f.PanelStage = 1;
  f.PendingCommand = static_cast<uint8_t>(k);
  f.PressedCommand = static_cast<uint8_t>(k);
  // The hot key is cleared first, so that the recount the command may run does not reopen it again.
  if (k == 3) f.SpecialAttackHotKey = 0;
  if (k == 27) f.UltimateArtHotKey = 0;
  ExecuteFightCommand(f, 1);
}

void ExecuteFightCommand(TRV_Fight& f, int variant) {
  Human& own = f.Players[0];
  const int pressed = f.PressedCommand;
  if (pressed < 1 || pressed > 34) return;
  if (IsRealTimeBattle() && !In(pressed, 12, 15) && !own.ActionPermit) return;
  if (own.SectPoints == 50) own.SectCharging = 0;
  bool firearmPass = false;
  if (OwnIsOwnFigure(f) && IsFirearm(own.WeaponCode)) {
    if (pressed == 3) {
      own.SectCharging = 0;
      firearmPass = true;
    } else if (pressed == 2) {
      GameNotice("火枪,无法用于(一般攻击)", 0);
      return;
    }
  }
  if (own.SectCharging == 1 && !firearmPass) {
    GameNotice("门技集气状态中..", 0);
    return;
  }
  if (f.FightKind == 19 && In(pressed, 12, 33)) return;
  f.PendingCommand = static_cast<uint8_t>(pressed);
  if (!CheckFightCommand(f)) {
    RefuseCommand(f);
    return;
  }
  const int c = f.PendingCommand;
  if (f.CommandButtons[c].SkillCount > 1) {
    ++f.PanelStage;
    return;
  }
  f.PanelOpen = 0;
  f.RepeatBlocked = 0;
  switch (c) {
    case 1:
      MarkGridAreaAround(f, own.CellY, own.CellX, own.Side, own.MoveRange, 0);
      MarkReachForMode(f, 1);
      break;
    case 2:
      own.ActionId = OrdinaryAttackActionId(f, OwnFightWeaponWord());
      MarkRangeField(f, own.CellY, own.CellX, own.Side, 2, 7);
      own.Reach = 2;
      own.Spread = 0;
      RefreshAimMarks(f);
      break;
    case 3:
    case 27:
      if (c == 3 && f.FightKind == 15) {
        if (IsInSafeZone(f, own.CellY)) {
          GameNotice("安全区域范围攻击无效", 0);
        } else {
          Queue(std::string("\x9B\x23", 2) + static_cast<char>(own.CellY) + static_cast<char>(own.CellX));
          ReturnPendingItem(f);
        }
        break;
      }
      SpecialAttack(f, c);
      break;
    case 4: {
      if (f.FightKind == 15) {
        Queue(std::string("\x9B\x25", 2));
        ReturnPendingItem(f);
        break;
      }
      own.PendingItemCount = 1;
      const int32_t s = EntrySkill(f, 4);
      if (!OneOf(f.FightKind, {11, 13, 15}) && !LoadFightAmmunition(f, s)) {
        RefuseCommand(f);
        return;
      }
      own.ActionId = ArtGradeOf(s) + s * 100;
      own.ActionLevel = OwnSkillLevel(s);
      SetUpOwnAction(f);
      if (OneOf(f.FightKind, {5, 11, 13, 15}) && (s == 3941 || s == 3942))
        MarkStepField(f, own.CellY, own.CellX, own.Side, own.Reach, 4);
      else
        MarkRangeField(f, own.CellY, own.CellX, own.Side, own.Reach, 4);
      RefreshAimMarks(f);
      break;
    }
    case 5:
    case 6:
    case 19: {
      if (c == 19 && In(own.WeaponCode, 14901, 14908) && own.Id < 100000000) break;
      const int32_t s = EntrySkill(f, c);
      PrepareFromEntry(f, s, OwnSkillLevel(s));
      break;
    }
    case 7:
    case 8:
      Stance(f, c);
      break;
    case 9:
      if (f.FightKind == 12 && f.ParticipantMode == 3 && f.SceneId == 100) {
        if (f.SceneId == 2807 && variant == 1) GameNotice("生死擂台无法休息", 0);
        break;
      }
      if (!OneOf(f.FightKind, {11, 13, 15})) {
        const double jing = OwnMaxJing() > 0 ? static_cast<double>(OwnJing()) / OwnMaxJing() : 0.0;
        const double shen = OwnMaxShen() > 0 ? static_cast<double>(OwnShen()) / OwnMaxShen() : 0.0;
        if (jing < 0.2 || shen < 0.2) {
          GameNotice("精或神不足无法休息", 0);
          break;
        }
      }
      Stance(f, 9);
      break;
    case 10:
      Escape(f);
      break;
    case 11:
      own.StanceCommand = 11;
      f.AutoMode = 1;
      SendFightAction(f, 222, 0, 0);
      FinishOwnAction(f, true);
      GameNotice("自动功能开启", 0);
      break;
    case 12:
      OwnCompactBag();
      PressFightSystemButton(2, f.MouseX, f.MouseY);
      f.RepeatBlocked = 1;
      break;
    case 13:
    case 14:
    case 15:
      PressFightSystemButton(c == 13 ? 0 : c == 14 ? 4 : 1, f.MouseX, f.MouseY);
      break;
    case 16:
      SendFormationRequest(f);
      break;
    case 18:
      ComputeLightnessRange(f);
      MarkGridAreaAround(f, own.CellY, own.CellX, own.Side, own.MoveRange, 1);
      MarkReachForMode(f, 8);
      break;
    case 20:
      PrepareFromEntry(f, 3899, 5);
      break;
    case 22: case 23: case 24: case 25:
      return;
    case 30: case 31: case 32: case 33: {
      own.StanceCommand = static_cast<uint8_t>(c);
      const int w = OwnFightWeaponWord();
      const char n = static_cast<char>(c - 29);
      if (In(w, 11180, 11184) || In(w, 12181, 12185) || In(w, 13105, 13109) || In(w, 14095, 14099) ||
          In(w, 15119, 15123) || In(w, 18120, 18124))
        Queue(std::string("1s") + n);
      else if (In(w, 15901, 15906))
        Queue(std::string("17") + n);
      FinishOwnAction(f, true);
      break;
    }
    default:  // 17, 21, 26, 28, 29, 34: their lists or nothing
      break;
  }
  if (OneOf(c, {2, 3, 4, 5, 6, 17, 19, 20, 27})) UpdateTargetHighlights(f);
  if (!f.RepeatPending) CentreOnOwn(f);
}

void ChooseFightCommandEntry(TRV_Fight& f) {
  Human& own = f.Players[0];
  f.CommandChoice = f.ListChoice;
  if (!CheckFightCommand(f)) {
    CancelContinuousAction(f);
    f.PanelStage = 0;
    if (f.ParticipantMode != 6) f.PanelRequest = 1;
    f.PendingCommand = 0;
    f.RepeatPending = 0;
    return;
  }
  const int c = f.PendingCommand;
  if (c < 1 || c > 34) return;
  const TableStructure& b = f.CommandButtons[c];
  if (c == 21) {
    if (f.CommandChoice >= b.SkillCount) {
      CentreOnOwn(f);
      CancelFightAction(f);
      return;
    }
    CarryOutMercenaryOrder(f, f.CommandChoice);
    FinishOwnAction(f, true);
    return;
  }
  if (c == 17) {
    if (f.CommandChoice >= b.SkillCount) {
      CentreOnOwn(f);
      CancelFightAction(f);
      return;
    }
    const int choice = f.CommandChoice;
    const int32_t art = b.Skills[1].SkillId;
    const uint8_t option = art > 9998 ? 0 : ArtOptionByte(art);
    if (choice < 1 || choice > 8 || !((option >> (choice - 1)) & 1)) return;
    if (choice == 4 && OwnMaxInnerForce() < 250) {
      GameNotice("最大内力须大于250", 0);
      return;
    }
    if ((choice == 1 || In(choice, 3, 6)) && own.StatusValues[SealedPoints]) {
      GameNotice("封穴状态下无法使用", 0);
      return;
    }
  }
  f.PanelOpen = 0;
  const int entry = c == 17 ? 1 : (f.CommandChoice >= 1 && f.CommandChoice <= 16 ? f.CommandChoice : 1);
  const int32_t s = b.Skills[entry].SkillId;
  own.ActionId = ArtGradeOf(s) + s * 100;
  own.ActionLevel = OwnSkillLevel(s);
  SetUpOwnAction(f);
  MarkRangeField(f, own.CellY, own.CellX, own.Side, own.Reach, own.AreaShape);
  RefreshAimMarks(f);
  CentreOnOwn(f);
  UpdateTargetHighlights(f);
}
