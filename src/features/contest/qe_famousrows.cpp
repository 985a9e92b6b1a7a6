// The famous-family battle's rows of the activity message (31..42, 46): the battle list, the room's opening,
// joins, departures, battlefield and closing, and the role's kill list, war money and special arts.
#include "core/qe_msgbody.h"
#include "features/contest/Tsov_FamousFight.h"
#include "features/contest/qe_activity.h"
#include "features/contest/qe_contestrows.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

void Register(Tqe_GrBasic* w) {
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(w);
}

void BattleList(TMsgBody& in) {
  if (qe_SelFamousFight) return;
  qe_SelFamousFight = new Tsov_SelFamousFight_Num();
  Register(qe_SelFamousFight);
  qe_SelFamousFight->ShowBattleList(in.Rest());
}

Tsov_FamousFight& NewRoom(uint8_t battle, uint16_t seconds) {
  qe_FamousFight = new Tsov_FamousFight();
  Register(qe_FamousFight);
  qe_FamousFight->BattleNumber = battle;
  qe_FamousFight->CountdownTick = CurrentTimeMs;
  qe_FamousFight->SecondsLeft = seconds;
  return *qe_FamousFight;
}

void OpenResult(TMsgBody& in) {
  const uint8_t result = in.U8();
  if (result == 2) return ContestNotice("名门之战场次已满");
  if (result == 3) return ContestNotice("不合法");
  if (result != 1 || qe_FamousFight) return;
  in.Need(3);
  const uint8_t battle = in.U8();
  const uint16_t seconds = in.U16();
  ContestNotice("名门之战成功开启");
  Tsov_FamousFight& room = NewRoom(battle, seconds);
  if (qe_Mans && qe_Mans->MyRole) room.OpenerId = static_cast<uint32_t>(qe_Mans->MyRole->Id);
  room.TakeFocus();
  ClearShortcutPages();
}

void JoinRoom(TMsgBody& in) {
  if (qe_FamousFight) return;
  in.Need(3);
  const uint8_t battle = in.U8();
  const uint16_t seconds = in.U16();
  ContestNotice("请选择欲加入的阵营");
  Tsov_FamousFight& room = NewRoom(battle, seconds);
  while (in.Remaining() >= 5) {
    const uint32_t id = in.U32();
    room.AddMember(in.U8(), id);
  }
  room.TakeFocus();
}

void Joined(TMsgBody& in) {
  if (!qe_FamousFight) return;
  const uint8_t result = in.U8();
  if (result == 2) return ContestNotice("此阵营人数已满");
  if (result == 3) return ContestNotice("此场次已开战");
  if (result != 1) return;
  in.Need(5);
  const uint32_t id = in.U32();
  const uint8_t camp = in.U8();
  Tsov_FamousFight& room = *qe_FamousFight;
  const int slot = room.AddMember(camp, id);
  if (slot >= 0)
    ContestNotice(CutContestText(room.Camps[camp - 1u][static_cast<size_t>(slot)].Name + "已加入", 36));
  if (!qe_Mans || !qe_Mans->MyRole || static_cast<uint32_t>(qe_Mans->MyRole->Id) != id) return;
  for (int c = 1; c <= 3; ++c)
    if (c != camp) Tsov_FamousFight::Vanish(room.CampButtons[static_cast<size_t>(c - 1)]);
  Tsov_FamousFight::Vanish(room.JoinButton);
  ClearShortcutPages();
}

void Departed(TMsgBody& in) {
  if (!qe_FamousFight) return;
  const uint32_t id = in.U32();
  for (auto& camp : qe_FamousFight->Camps)
    for (auto& m : camp)
      if (m.Id == id) {
        ContestNotice(CutContestText(m.Name + "已离开", 36));
        m = {};
        break;
      }
}

void Battlefield(TMsgBody& in) {
  if (!qe_FamousFight) return;
  const uint16_t code = in.U16();
  if (code == 1750) {
    ContestNotice("开启人将战场变更为三叉林");
    qe_FamousFight->Battlefield = 1;
  } else if (code == 1751) {
    ContestNotice("开启人将战场变更为冰 原");
    qe_FamousFight->Battlefield = 2;
  }
}

void Closed(TMsgBody&) {
  ContestNotice("场次关闭");
  if (qe_FamousFight) qe_FamousFight->Leave();
}

void KillCounts(TMsgBody& in) {
  while (in.Remaining() >= 6) {
    const uint32_t id = in.U32();
    const uint16_t kills = in.U16();
    TKillSlot* slot = nullptr;
    for (TKillSlot& s : FamousKillList)
      if (s.Id == id && id != 0) slot = &s;
    if (!slot)
      for (TKillSlot& s : FamousKillList)
        if (s.Id == 0) {
          slot = &s;
          break;
        }
    if (!slot) continue;
    slot->Id = id;
    slot->Kills = kills;
    FamousMemberName(id, slot->Name);
  }
}

void WarMoney(TMsgBody& in) {
  FamousWarMoney = in.U16();
}

void LeftFight(TMsgBody& in) {
  in.Need(4);
  std::string name;
  if (FamousMemberName(in.U32(), name)) ContestNotice(name + "离开战斗");
}

void TooFew(TMsgBody&) { ContestNotice("人数不足，或不合理"); }

void SpecialArts(TMsgBody&) {
  if (qe_Role) qe_Role->SpecialArtsUnlocked = 1;
}

void BattleFull(TMsgBody& in) {
  const uint8_t r = in.U8();
  if (r == 1) ContestNotice("此战役上限人数已满");
  else if (r == 2) ContestNotice("此场次已开战");
}

}  // namespace

void RegisterFamousFightRows() {
  SetActivityRow(31, BattleList);
  SetActivityRow(32, OpenResult);
  SetActivityRow(33, JoinRoom);
  SetActivityRow(34, Joined);
  SetActivityRow(35, Departed);
  SetActivityRow(36, Battlefield);
  SetActivityRow(37, Closed);
  SetActivityRow(38, KillCounts);
  SetActivityRow(39, WarMoney);
  SetActivityRow(40, LeftFight);
  SetActivityRow(41, TooFew);
  SetActivityRow(42, SpecialArts);
  SetActivityRow(46, BattleFull);
}
