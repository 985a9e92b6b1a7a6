// The command bar's page 2: fights with other players, the party, sect skills used on others, the pet and
// the mercenary, the board-game lobby, hired servants, inlay and the house.
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "windows/hud/qe_pettrade.h"

std::function<void()> PetTradeClickHook;

namespace {

bool CtrlDispatchFightIn(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool CtrlDispatchFightOneOf(int v, std::initializer_list<int> list) {
  for (int x : list)
    if (x == v) return true;
  return false;
}

bool Arena(int m) { return m == 2700; }
bool Tournament(int m) { return CtrlDispatchFightOneOf(m, {64, 1744, 1755}); }
bool CtrlDispatchFightRestricted(int m) {
  return CtrlDispatchFightOneOf(m, {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306, 4385, 5102, 5202, 17108}) || CtrlDispatchFightIn(m, 6460, 6462);
}
bool Headquarters(int m) { return CtrlDispatchFightIn(m, 9601, 9613) || CtrlDispatchFightIn(m, 9701, 9705) || CtrlDispatchFightIn(m, 9711, 9713); }
bool CtrlDispatchFightHome(int m) { return CtrlDispatchFightIn(m, 21000, 21009) || CtrlDispatchFightIn(m, 22000, 22006) || CtrlDispatchFightIn(m, 23001, 24500); }
bool NoPrivateFight(int m) { return CtrlDispatchFightIn(m, 1706, 1721); }
// The ids that the server keeps for its own figures; refused here only, the server decides.
bool ReservedId(int32_t id) { return id >= 100 && id <= 300; }

void CtrlDispatchFightSend(const std::string& m) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}

std::string Bytes2(uint8_t a, uint8_t b) { return std::string{static_cast<char>(a), static_cast<char>(b)}; }

}  // namespace

void Tqe_CommandForm::RunCombatCommand(int32_t id) {
  Tqe_CommandWorld& w = CommandWorld();
  Tqe_Role* role = qe_Role;
  if (!role) return;
  const int map = w.SceneMap();
  const int32_t own = role->ownId;
  const bool busy = w.OwnBusy();
  switch (id) {
    case 2000: {
      if (ReservedId(own)) return;
      if (Arena(map)) return w.Notice("比武场内只能切磋");
      if (map == 1802) return w.Notice("监狱内无法战斗");
      if (Tournament(map)) return w.Notice("武林大会中无法PK");
      if (CtrlDispatchFightRestricted(map)) return w.Notice("此场景不能使用此指令");
      if (Headquarters(map) || map == 2885 || map == 9141) return w.Notice("总坛内无法战斗");
      if (CtrlDispatchFightHome(map)) return w.Notice("玩家的家内无法战斗");
      if (NoPrivateFight(map)) return w.Notice("此处不能私自战斗");
      if (w.ActionForbidden(1)) return;
      if (!w.CanAttack()) return w.Notice("目前无法攻击别人");
      if (w.GhostShip()) return w.Notice("幽灵船不能肉搏");
      static const struct {
        uint16_t item;
        uint32_t floor;
      } kForbidding[] = {{58528, 10000000u}, {37714, 300000000u}, {37715, 500000000u}};
      for (const auto& f : kForbidding)
        if (role->CheckItemCount(f.item, 0, 1) && role->combatExperience < f.floor) {
          // The item's name goes in as an argument, never as the format.
          return w.Notice("你身上有" + ItemRecordOfCode(f.item).Name + " 无法攻击别人");
        }
      return ArmPick(10, &Tqe_CommandForm::AttackPick);
    }
    case 2001: return ArmPick(6, &Tqe_CommandForm::AppraisePick);
    case 2002: {
      if (busy) return;
      if (w.SceneKind() != 2) return w.Notice("非战斗中，不得执行本指令");
      if (w.InParty()) return w.Notice("组队无法求救");
      if (static_cast<uint32_t>(CurrentTimeMs - LastHelpCallTime) <= 2000u) return;
      const int cx = w.CameraX(), cy = w.CameraY();
      const std::vector<int32_t> ids = w.NearbyIds(cx, cy, cx + 800, cy + 600);
      plat::ByteWriter m;
      m.U8('m').U8(static_cast<uint8_t>(ids.size()));
      for (int32_t v : ids) m.I32(v);
      CtrlDispatchFightSend(m.Take());
      LastHelpCallTime = CurrentTimeMs;
      return;
    }
    case 2003:
      if (ReservedId(own)) return;
      if (Arena(map)) return w.Notice("比武场内只能切磋");
      if (CtrlDispatchFightRestricted(map)) return w.Notice("此场景不能使用此指令");
      if (Tournament(map)) return w.Notice("武林大会中无法叫战");
      if (map == 1802) return w.Notice("监狱内无法战斗");
      if (Headquarters(map)) return w.Notice("总坛内无法战斗");
      if (CtrlDispatchFightHome(map)) return w.Notice("玩家的家内无法战斗");
      if (NoPrivateFight(map)) return w.Notice("此处不能私自战斗");
      if (!w.CanAttack()) return w.Notice("目前无法攻击别人");
      if (w.ActionForbidden(7)) return;
      return ArmPick(1, &Tqe_CommandForm::CallToFightPick);
    case 2004:
      if (Tournament(map)) return w.Notice("武林大会中无法切磋");
      if (CtrlDispatchFightRestricted(map)) return w.Notice("此场景不能使用此指令");
      if (w.ActionForbidden(2)) return;
      if (ReservedId(own)) return;
      return w.Open(TCommandWindow::SparChoice, 0);
    case 2005:
    case 2006:
      if (busy) return;
      if (Tournament(map)) return w.Notice(id == 2005 ? "武林大会中无法交战" : "武林大会中无法参战");
      if (Headquarters(map)) return w.Notice("总坛内无法战斗");
      if (CtrlDispatchFightHome(map)) return w.Notice("玩家的家内无法战斗");
      return ArmPick(id == 2005 ? 31 : 6, &Tqe_CommandForm::PickByCursorKind);
    case 2007:
      if (own > 400) {
        if (Headquarters(map)) return w.Notice("总坛内无法战斗");
        if (CtrlDispatchFightHome(map)) return w.Notice("玩家的家内无法战斗");
      }
      if (CtrlDispatchFightRestricted(map)) return w.Notice("此场景不能使用此指令");
      return ArmPick(12, &Tqe_CommandForm::PickByCursorKind);
    case 2008:
      if (w.Riding()) return w.Notice("骑马不可组队");
      if (CtrlDispatchFightRestricted(map)) return w.Notice("此场景不能使用此指令");
      if (CtrlDispatchFightHome(map) && w.InParty()) return w.Notice("玩家的家无法组队");
      if (w.ActionForbidden(0)) return;
      if (ReservedId(own)) return;
      if (w.InParty()) return w.Notice("无法组队");
      if (qe_TextInputForm)
        qe_TextInputForm->AskText("请输入队伍名称", [form = this](bool ok, const std::string& t) {
          if (qe_CommandForm == form) form->OnPartyNameEntered(ok, t);
        });
      return;
    case 2009:
      if (busy) return;
      if (w.Riding()) return w.Notice("骑马不可组队");
      if (CtrlDispatchFightRestricted(map)) return w.Notice("此场景不能使用此指令");
      if (!w.PartyLeader()) return w.Notice("你不是队长");
      if (w.ActionForbidden(0)) return;
      return ArmPick(6, &Tqe_CommandForm::InviteToPartyPick);
    case 2010:
      if (busy) return;
      if (w.Riding()) return w.Notice("骑马不可组队");
      if (!w.PartyLeader()) return w.Notice("你不是队长");
      return ArmPick(6, &Tqe_CommandForm::ExpelFromPartyPick);
    case 2011:
      if (busy || w.Exists(TCommandWindow::MultiDice) || !w.InParty()) return;
      return CtrlDispatchFightSend(std::string(1, w.PartyLeader() ? '\x27' : '\x29'));
    case 2012:
      if (busy || w.Exists(TCommandWindow::MultiDice)) return;
      if (w.SceneKind() == 4 || !w.PartyLeader()) return;
      return CtrlDispatchFightSend(std::string(1, '\x27'));
    case 2013:
      if (busy) return;
      if (Headquarters(map)) return w.Notice("总坛内无法威吓");
      if (CtrlDispatchFightHome(map)) return w.Notice("玩家的家内无法威吓");
      if (role->GetSectId() != 32) return w.Notice("你不具备此项技能");
      if (role->energy < role->energyMax / 5) return w.Notice("精不足");
      if (role->spirit < role->spiritMax / 5) return w.Notice("神不足");
      if (w.InParty()) return w.Notice("组队不能威吓");
      return ArmPick(6, &Tqe_CommandForm::IntimidateNpcPick);
    case 2014:
      if (ReservedId(own)) return;
      if (Arena(map)) return w.Notice("比武场内只能切磋");
      if (CtrlDispatchFightOneOf(map, {64, 1744, 17108}) || CtrlDispatchFightIn(map, 1706, 1721) || CtrlDispatchFightIn(map, 6460, 6462))
        return w.Notice("特殊场景不能使用此指令");
      if (map == 1802) return w.Notice("监狱内无法战斗");
      if (!w.CanAttack()) return w.Notice("目前无法攻击别人");
      if (w.ActionForbidden(6)) return;
      return ArmPick(10, &Tqe_CommandForm::OnCaptureTargetClick);
    case 2015:
    case 2020:
      if (busy) return;
      if (id == 2015 && role->GetSectId() != 26) return w.Notice("非丐帮");
      if (id == 2020) {
        if (role->GetSectId() != 10) return w.Notice("非少林弟子");
        if (role->energy < role->energyMax / 5) return w.Notice("精不足");
        if (role->spirit < role->spiritMax / 5) return w.Notice("神不足");
      }
      qe_ScreenCursors.LoadFile(45, "cursor\\cur48_01.ani");
      return ArmPick(45, id == 2015 ? &Tqe_CommandForm::BegFromNpcPick : &Tqe_CommandForm::AlmsFromNpcPick);
    case 2016:
      if (busy) return;
      if (!w.PartyLeader() || !w.PartyHasMembers()) return w.Notice("非队长或无队员");
      if (w.FightExists()) return w.Notice("目前无法进行康乐活动");
      return CtrlDispatchFightSend(Bytes2(0x7D, 2));
    case 2017:
      if (busy) return;
      if (!w.PetFollows()) return w.Notice("目前无Q宝跟随,无法使用此指令");
      if (w.PetAway()) return w.Notice("Q宝外出或修行去,无法使用此指令");
      if (!role->SelectedPet()) return w.Notice("目前无Q宝跟随,无法使用此指令");
      CtrlDispatchFightSend(Bytes2(0x97, 0x19));
      return w.Open(TCommandWindow::PetForm, 0);
    case 2018:
      if (busy) return;
      if (w.MatchFlag()) return w.Notice("比赛中无法使用本指令");
      if (role->GetPetMoney() != 0) return w.Notice("目前Q宝还有金钱或物品,无法进行Q宝交易");
      if (!w.PetFollows()) return w.Notice("目前无Q宝跟随,无法使用此指令");
      if (w.PetAway()) return w.Notice("Q宝外出或修行去,无法使用此指令");
      if (!w.GameOption(74)) return w.Notice("请先打开Q宝交易开关");
      if (!qe_Cursor || !PetTradeClickHook) return;
      qe_Cursor->SetKind(6);
      qe_Cursor->SetClickCallback([](int, int) {
        if (PetTradeClickHook) PetTradeClickHook();
      });
      return;
    case 2019:
      if (busy) return;
      if (!w.MercenaryFollows()) return w.Notice("目前无佣兵跟随,无法使用此指令");
      w.Open(TCommandWindow::MercenaryForm, w.FightExists() ? 1 : 0);
      return CtrlDispatchFightSend(Bytes2(0x97, 0x1A));
    case 2021:
      if (busy) return;
      if (w.InParty()) return w.Notice("组队中 无法进入小游戏");
      if (role->boatValue != 0 || role->vehicleCode != 0) return w.Notice("目前状态无法使用");
      if (qe_Cursor) {
        if (w.Exists(TCommandWindow::DrillWugon)) {
          qe_Cursor->Cancel();
          qe_Cursor->PutAsideMode = 1;
        } else if (qe_Cursor->Kind == 22 || qe_Cursor->Kind == 47 || w.Exists(TCommandWindow::GoldStove)) {
          qe_Cursor->PutAsideMode = qe_Cursor->Kind == 22 ? 2 : 3;
          qe_Cursor->ApplyScreenCursor(0);
        }
      }
      return w.Open(TCommandWindow::CasinoMenu, 1);
    case 2022: return CtrlDispatchFightSend(Bytes2(0xA3, 0x03));
    case 2023: {
      if (w.BusyReason(2) != 0) return w.Notice("请勿携带非相关者");
      if (role->vehicleCode != 0) return w.Notice("目前状态，无法使用此指令");
      if (role->sex == 1 && role->energy < 50) return w.Notice("精不足,无法使用");
      if (role->sex == 2 && role->spirit < 50) return w.Notice("神不足,无法使用");
      if (role->status[9] >= 31) return w.Notice("昏迷中......");
      const int x = w.OwnX(), y = w.OwnY();
      if (x > 149 && w.MapWidth() - x > 149 && y > 149 && w.MapHeight() - y > 149) return CtrlDispatchFightSend(Bytes2(0xA3, 0x0D));
      return w.Notice("此位置不行");
    }
    case 2024:
      if (IsMerchantLook(w.OwnBodyKind())) {
        if (w.ServantHired()) return w.Notice("已经有雇用仆人了");
        CtrlDispatchFightSend(Bytes2(0x9E, 0x34));
        w.SetServantHired(true);
        return w.Notice("已经成功雇用仆人了");
      }
      if (w.PorterHired()) return w.Notice("脚夫雇用中...");
      if (CtrlDispatchFightOneOf(map, {2885, 9134, 9140, 9141, 10200, 10201}) || CtrlDispatchFightIn(map, 9116, 9124) || CtrlDispatchFightIn(map, 9801, 9825) ||
          CtrlDispatchFightIn(map, 10100, 10109) || CtrlDispatchFightIn(map, 10300, 10311) || CtrlDispatchFightIn(map, 10400, 10404))
        return w.Notice("此处不可使用脚夫指令");
      if (!w.FightExists() && !w.InParty() && role->boatValue == 0 && role->vehicleCode == 0 && !w.Riding()) {
        w.Open(TCommandWindow::PorterChoice, 0);
        return CtrlDispatchFightSend(Bytes2(0x9E, 0x25));
      }
      return w.Notice("目前状态无法使用");
    case 2025:
      if (IsMerchantLook(w.OwnBodyKind())) {
        if (w.ServantHired()) w.Notice("脚夫功能已取消");
        w.SetServantHired(false);
        return CtrlDispatchFightSend(Bytes2(0x9E, 0x35));
      }
      if (!w.PorterHired()) return;
      w.ClearPorter();
      if (qe_MsgSender) qe_MsgSender->SendPorterCancel();
      return w.Notice("成功取消雇用脚夫");
    case 2026:
      if (role->money > 999) {
        if (role->bookBoyFlag) return w.Notice("已经有雇用书僮了");
        CtrlDispatchFightSend(std::string("\x9E\x37\x01", 3));
        role->bookBoyFlag = 1;
        return;
      }
      return w.Notice("金钱不足 无法雇用书僮");
    case 2027:
      if (!role->bookBoyFlag) return;
      CtrlDispatchFightSend(std::string("\x9E\x37\x02", 3));
      role->bookBoyFlag = 0;
      return;
    case 2028: return w.Open(TCommandWindow::InlayChoice, 0);
    case 2029: {
      const int m = w.OwnMap();
      if (!CtrlDispatchFightIn(m, 23001, 23946) && !CtrlDispatchFightIn(m, 24001, 24644))
        return w.Notice("目前你不在家里面或没有任何房子 无法使用此指令");
      int32_t tenant = 0, owner = 0;
      if (!w.HouseInfo(tenant, owner)) return;
      if (tenant != 0 && tenant != own) return w.Notice("此屋已出租...你不是租贷人 无法使用此指令");
      if (tenant == 0 && owner != own) return w.Notice("你不是屋主 无法使用此指令");
      return w.Open(TCommandWindow::HomeAttributes, 0);
    }
    case 2030: return CtrlDispatchFightSend(Bytes2(0x9E, 0x18));
    default: return;
  }
}
