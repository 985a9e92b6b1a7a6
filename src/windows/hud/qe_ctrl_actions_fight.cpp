// The second steps of the fight, challenge, couple and firework actions, and the spar dialogs' handlers.
#include <random>

#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "map/Dorn_EventPack.h"
#include "stage/qe_scene.h"
#include "core/qe_session.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "world/qe_hunter.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"
#include "world/qe_eventrequests.h"

std::function<bool(const std::string&, int)> Tqe_CommandForm::TextFireworkHook = cmdlink::StartTextFirework;
std::function<void(int, int, int, int)> Tqe_CommandForm::MapFireworkHook = cmdlink::LaunchMapFirework;

namespace {

void CtrlActionsFightSend(const std::string& m) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}

std::string CtrlActionsFightWithId(std::initializer_list<uint8_t> head, int32_t id) {
  plat::ByteWriter w;
  for (uint8_t b : head) w.U8(b);
  w.I32(id);
  return w.Take();
}

bool OneOf(int v, std::initializer_list<int> list) {
  for (int x : list)
    if (x == v) return true;
  return false;
}

int Random(int n) {
  static std::minstd_rand engine(12345u);
  return static_cast<int>(engine() % static_cast<unsigned>(n));
}

bool Inn(int m) { return OneOf(m, {1309, 1310, 2822, 2823, 3309, 3310, 3320, 3321}); }

void StopOwnAndCancel() {
  InputHooks().StopWalking();
  if (qe_Cursor) qe_Cursor->Cancel();
}

void StartFight(int32_t target, uint8_t kind, uint8_t a, uint8_t b, uint8_t c, int32_t mapWord) {
  if (!qe_SceneCtrl) return;
  qe_SceneCtrl->PrepareFight(static_cast<uint32_t>(target), 1, kind, a, b, c);
  qe_SceneCtrl->SendPreparedFight(mapWord);
}

// The shared timed wait dialog of a spar: OK hidden, cancel at cancelX; its end withdraws by mode.
void AskSparWait(int mode, const std::string& text, int cancelX) {
  if (!qe_VorOKCancelForm) return;
  qe_VorOKCancelForm->ShowSeconds = 1;
  qe_VorOKCancelForm->AskTimed(mode, text, [](bool ok, int value) { OnSparWaitEnded(ok, value); }, 60);
  if (qe_VorOKCancelForm->OkButton) qe_VorOKCancelForm->OkButton->SetVisible(false);
  if (qe_VorOKCancelForm->CancelButton) qe_VorOKCancelForm->CancelButton->SetLeft(cancelX);
}

void MarkSparPending() {
  if (qe_Session) qe_Session->DuelRequestPending = true;
}

}  // namespace

// ---------------------------------------------------------------- spar dialogs

void OnSparWaitEnded(bool ok, int value) {
  if (ok || !qe_MsgSender) return;
  if (value == 0) qe_MsgSender->SendKind9B(22, "");
  else if (value == 1) qe_MsgSender->SendKind9B(25, "");
  else if (value == 2) qe_MsgSender->SendPaidServiceRequest(2, 101);
}

void OnSparModeChoice(int line) {
  if (line == 1) {
    if (!qe_Cursor || !qe_CommandForm) return;
    qe_CommandForm->ChallengeMode = 0;
    qe_Cursor->SetKind(1);
    qe_CommandForm->ArmPick(1, &Tqe_CommandForm::ChallengePick);
  } else if (line == 2) {
    if (qe_VorTextInputForm) return;
    qe_VorTextInputForm = new TVor_TextInputForm(2);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorTextInputForm);
    qe_VorTextInputForm->AskText("请输入对方姓名", [](bool ok, const std::string* name) {
      OnSparNameEntered(ok, name ? *name : std::string());
    });
  }
}

void OnSparNameEntered(bool ok, const std::string& name) {
  if (!ok) return;
  Tqe_CommandWorld& w = CommandWorld();
  if (name.empty()) return w.Notice("姓名不可为空白");
  const Tqe_Player* p = qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfName(name)) : nullptr;
  if (!p) return w.Notice("输入名称错误或玩家不在线上");
  if (qe_Role && p->id == qe_Role->ownId) return w.Notice("切磋对象不能是自己");
  if (qe_Mans) {
    const int32_t slot = qe_Mans->IndexOfId(p->id);
    if (const Tqe_Man* m = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr; m && IsMerchantLook(m->GetHeadKind()))
      return w.Notice("无法与商人进行切磋");
  }
  plat::ByteWriter id;
  id.I32(p->id);
  if (qe_CommandForm) qe_CommandForm->ChallengeMode = 0;
  if (w.InParty()) {
    if (!w.PartyLeader()) return w.Notice("你不是队长");
    if (!w.PartyHasMembers()) return w.Notice("人数不对");
    AskSparWait(1, "等待对方回应中", 100);
    if (qe_MsgSender) qe_MsgSender->SendKind9B(23, id.Str());
    return MarkSparPending();
  }
  std::string text = "等待对方回应中";
  if (w.SceneMap() == 2807) text += "，需扣除一张生死帖";
  AskSparWait(0, text, 70);
  if (qe_MsgSender) qe_MsgSender->SendKind9B(20, id.Str());
  MarkSparPending();
}

void Tqe_CommandForm::OnChallengeAnswer(bool ok, int32_t challengerId) {
  plat::ByteWriter m;
  m.U8(0x31).U8(ok ? 1 : 2).I32(challengerId);
  CtrlActionsFightSend(m.Take());
}

void Tqe_CommandForm::ChallengePick(const TPickTarget& t) {
  if (t.kind != TPickTarget::Man) return;
  const int32_t target = t.attackTarget;
  if (target == -1 || (qe_Role && target == qe_Role->ownId)) return;
  Tqe_CommandWorld& w = CommandWorld();
  if (IsMerchantLook(t.headKind)) return w.Notice("无法与商人进行切磋");
  ChallengeMode = 0;
  const int kind = qe_Cursor ? qe_Cursor->Kind : 0;
  if (kind == 105) {
    if (w.InParty()) return;
    ChallengeMode = 2;
    AskSparWait(2, "等待对方回应中，需扣除一张比武帖", 70);
    CtrlActionsFightSend(CtrlActionsFightWithId({0xC1, 7, 1}, target));
    return MarkSparPending();
  }
  plat::ByteWriter id;
  id.I32(target);
  if (w.InParty()) {
    if (!w.PartyLeader()) return w.Notice("你不是队长");
    if (!w.PartyHasMembers()) return w.Notice("人数不对");
    AskSparWait(1, "等待对方回应中", 100);
    if (qe_MsgSender) qe_MsgSender->SendKind9B(23, id.Str());
    ChallengeMode = 0;
    return MarkSparPending();
  }
  std::string text = "等待对方回应中";
  if (w.SceneMap() == 2807) {
    if (!(qe_Role && qe_Role->CheckItemCount(37840, 0, 1))) return AskSparWait(ChallengeMode, "没有生死帖，无法进行生死擂台赛", 70);
    text += "，需扣除一张生死帖";
  }
  AskSparWait(ChallengeMode, text, 70);
  if (qe_MsgSender) qe_MsgSender->SendKind9B(20, id.Str());
  MarkSparPending();
}

// ---------------------------------------------------------------- fights

void Tqe_CommandForm::PickByCursorKind(const TPickTarget& t) {
  switch (qe_Cursor ? qe_Cursor->Kind : 0) {
    case 1: return CallToFightPick(t);
    case 2: return AttackPick(t);
    case 6: return JoinFightPick(t);
    case 12: return WatchFightPick(t);
    case 31: return JoinFightPick8(t);
    default: return;
  }
}

void Tqe_CommandForm::CallToFightPick(const TPickTarget& t) {
  Tqe_CommandWorld& w = CommandWorld();
  if (t.kind == TPickTarget::None) return;
  if (w.SceneMap() == 66) return w.Notice("港口禁止战斗");
  if (t.kind != TPickTarget::Man) return;
  if (Inn(w.SceneMap())) return w.Notice("客栈内无法攻击");
  if (t.attackTarget == -1) return;
  if (IsMerchantLook(t.headKind)) return w.Notice("无法对商人进行叫战");
  StopOwnAndCancel();
  StartFight(t.attackTarget, 2, 0, 1, 1, 0);
}

void Tqe_CommandForm::JoinFightPick(const TPickTarget& t) {
  if (t.kind != TPickTarget::Man || t.joinTarget == -1) return;
  StopOwnAndCancel();
  StartFight(t.joinTarget, 5, 0, 1, 1, 0);
}

void Tqe_CommandForm::JoinFightPick8(const TPickTarget& t) {
  if (t.kind != TPickTarget::Man || t.joinTarget == -1) return;
  StopOwnAndCancel();
  StartFight(t.joinTarget, 8, 0, 1, 1, 0);
}

void Tqe_CommandForm::WatchFightPick(const TPickTarget& t) {
  if (t.kind != TPickTarget::Man || t.joinTarget == -1) return;
  StopOwnAndCancel();
  StartFight(t.joinTarget, 6, 2, 1, 0, 0);
}

void Tqe_CommandForm::AttackPick(const TPickTarget& t) {
  Tqe_CommandWorld& w = CommandWorld();
  if (t.kind == TPickTarget::None) return;
  const int map = w.SceneMap();
  if (map == 66) return w.Notice("港口禁止战斗");
  const int kind = qe_Cursor ? qe_Cursor->Kind : 0;
  const bool fewFights = qe_Role && qe_Role->combatExperience < 100000;
  auto askAttack = [this](int32_t target, const char* question) {
    StopOwnAndCancel();
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(target, question, [form = this](bool ok, int v) {
        if (qe_CommandForm == form) form->OnAttackPlayerAnswer(ok, v);
      });
  };
  switch (t.kind) {
    case TPickTarget::Man:
      if (kind != 2 || w.ActionLock()) return;
      if (t.escortsCart && fewFights) return w.Notice("实战经验不足100000,无法劫镖");
      if (Inn(map)) return w.Notice("客栈内无法攻击");
      if (OneOf(map, {1312, 1315, 2804, 2827, 3312, 3315, 8107, 8116, 8117, 8122}) || (map >= 10710 && map <= 10713))
        return w.Notice("该场景无法攻击");
      if (w.MatchFlag()) return w.Notice("比赛中无法PK其他玩家");
      if (t.attackTarget == -1) return;
      if (map == 1801) return OnAttackPlayerAnswer(true, t.attackTarget);
      return askAttack(t.attackTarget, "PK其它玩家会有严重后果，确定要攻击吗？");
    case TPickTarget::Npc: {
      if (t.npcNumber >= 60028 && t.npcNumber <= 60063) return;
      const int ownSect = qe_Role ? qe_Role->GetSectId() : 0;
      if (t.npcSect != 0 && t.npcSect == ownSect) {
        if (kind != 2) return;
        InputHooks().StopWalking();
        if (qe_OKCancelForm)
          qe_OKCancelForm->Ask(t.npcWord, "PK同门派NPC会有严重后果，确定要攻击吗？", [form = this](bool ok, int v) {
            if (qe_CommandForm == form) form->OnAttackNpcAnswer(ok, v);
          });
        return;
      }
      if (kind != 2 && kind != 10) return;
      if (!((t.npcSect >= 10 && t.npcSect <= 40) || (t.npcSect >= 56 && t.npcSect <= 64))) return;
      if (qe_Cursor) qe_Cursor->Cancel();
      if (t.npcNumber < 10000) return;
      InputHooks().StopWalking();
      return StartFight(t.npcNumber, 1, 0, 0, 1, t.npcWord);
    }
    case TPickTarget::Hunter:
      AttackHoveredHunter(t.object);
      return;
    case TPickTarget::Car:
      // Only carts that carry escort goods may be robbed (the cart's own state is not kept by the client).
      if (!t.escortsCart) return;
      if (fewFights) return w.Notice("实战经验不足100000,无法劫镖");
      if (OneOf(map, {1309, 3309, 3320})) return w.Notice("客栈内无法攻击");
      if (w.MatchFlag()) return w.Notice("比赛中无法PK其他玩家");
      if (t.attackTarget == -1) return;
      return askAttack(t.attackTarget, "是否要劫走玩家的镖?");
    default: return;
  }
}

void Tqe_CommandForm::OnAttackNpcAnswer(bool ok, int32_t mapWord) {
  if (!ok || mapWord == -1 || !qe_NPCManager) return;
  const int32_t number = qe_NPCManager->FindNumberByWord(mapWord);
  if (number == -1) return;
  if (qe_Cursor) qe_Cursor->Cancel();
  if (number < 10000) return;
  InputHooks().StopWalking();
  StartFight(number, 1, 0, 0, 1, mapWord);
}

void Tqe_CommandForm::OnDieForLoveAnswer(bool ok, int) {
  if (!ok || CommandWorld().OwnMap() != 4345 || !qe_EventPack) return;
  const Tqe_NPC* first = qe_NPCManager ? qe_NPCManager->GetNpc(0) : nullptr;
  RunEventRequests(qe_EventPack->StartEvent(17, first));
}

void Tqe_CommandForm::OnAttackPlayerAnswer(bool ok, int32_t target) {
  if (!ok || !qe_Mans) return;
  const int32_t slot = qe_Mans->IndexOfId(target);
  const Tqe_Man* m = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
  if (!m || m->CartId != 0 || m->Aboard != 0) return;
  if (IsMerchantLook(m->GetHeadKind())) return CommandWorld().Notice("无法攻击商人");
  if (qe_Role && (qe_Role->stopwatches[1].running || qe_Role->stopwatches[2].running))
    return CommandWorld().Notice("药效期间内，不得PK其他玩家");
  if (!qe_Mans->CanReachMan(target)) return;
  StopOwnAndCancel();
  StartFight(target, 1, 0, 1, 1, 0);
}

// ---------------------------------------------------------------- couple actions

void Tqe_CommandForm::EndCoupleAction() {
  cmdlink::ClearOwnCoupleState();
  CtrlActionsFightSend(std::string("\xA3\x0B", 2));
  if (qe_Cursor) qe_Cursor->Cancel();
}

void Tqe_CommandForm::StartCoupleActionCallback(const TPickTarget& t) {
  Tqe_CommandWorld& w = CommandWorld();
  if (t.kind != TPickTarget::Man) return EndCoupleAction();
  if (!qe_Role || t.id != qe_Role->spouseId) {
    w.Notice("对方必须是自己的配偶");
    return EndCoupleAction();
  }
  if (t.own) return EndCoupleAction();
  const bool ownFemale = (w.OwnBodyKind() & 0x80) != 0, otherFemale = (t.bodyKind & 0x80) != 0;
  if (ownFemale == otherFemale) {
    w.Notice("请选择适当人选");
    return EndCoupleAction();
  }
  const int64_t dx = static_cast<int64_t>(w.OwnX()) - t.x, dy = static_cast<int64_t>(w.OwnY()) - t.y;
  if (dx * dx + dy * dy >= 12101) {
    w.Notice("距离太远");
    return EndCoupleAction();
  }
  if (dx > 85 || dx < -85 || dy > 40 || dy < -40) {
    w.Notice("对方要站在圈圈内");
    return EndCoupleAction();
  }
  CtrlActionsFightSend(CtrlActionsFightWithId({0xA3, 9}, t.id));
  w.Notice("爱的讯息已送出，请耐心等候");
}

void Tqe_CommandForm::AskItemUseOnManCallback(const TPickTarget& t) {
  Tqe_CommandWorld& w = CommandWorld();
  auto cancel = [] {
    if (qe_Cursor) qe_Cursor->Cancel();
  };
  if (t.kind != TPickTarget::Man || t.own) return cancel();
  const int64_t dx = static_cast<int64_t>(w.OwnX()) - t.x, dy = static_cast<int64_t>(w.OwnY()) - t.y;
  if (dx * dx + dy * dy > 12099) {
    w.Notice("距离太远");
    return cancel();
  }
  if (qe_Role) {
    const uint16_t ring = qe_Role->EquipSlot(8).Code();
    if (ring == 23045 || ring == 23046) return cancel();
  }
  const int code = qe_Cursor ? qe_Cursor->CommandArgA : 0;
  if (code == 23045 || code == 23046) {
    plat::ByteWriter m;
    m.U8(0x9B).U8(0x33).I32(t.id).U16(static_cast<uint16_t>(code));
    CtrlActionsFightSend(m.Take());
    w.Notice("询问讯息已送出，请耐心等候");
  }
  cancel();
}

// ---------------------------------------------------------------- fireworks

bool Tqe_CommandForm::LaunchFireworkItem(uint16_t itemCode, uint16_t value, uint8_t extra) {
  if (itemCode < 37006 || itemCode > 37015) return false;
  Tqe_CommandWorld& w = CommandWorld();
  const int pattern = 1 + Random(5);
  const int kind = itemCode - 37006;
  const int32_t ox = w.OwnX(), oy = w.OwnY();
  const std::vector<int32_t> near = w.NearbyIds(ox - 500, oy - 400, ox + 500, oy + 400);
  std::vector<uint32_t> ids(near.begin(), near.end());
  const int n = static_cast<int>(ids.size());
  if (itemCode >= 37013) {
    if (MapFireworkHook) MapFireworkHook(-1, -1, itemCode - 37012, 0);
    if (qe_MsgSender)
      qe_MsgSender->SendKind8E(5, itemCode, value, extra, static_cast<uint32_t>(ox), static_cast<uint32_t>(oy), pattern,
                               itemCode - 37012, n, ids, "");
    return true;
  }
  if (itemCode == 37012) {
    const int colour = 1 + Random(6);
    // The text is drawn and sent as data; it never becomes a format.
    if (!TextFireworkHook || !TextFireworkHook(FireworkText, colour)) return false;
    if (qe_MsgSender)
      qe_MsgSender->SendKind8E(2, itemCode, value, extra, static_cast<uint32_t>(ox), static_cast<uint32_t>(oy), colour, 6,
                               n, ids, FireworkText);
    return true;
  }
  const int mx = w.MouseX(), my = w.MouseY();
  if (MapFireworkHook) MapFireworkHook(mx, my, kind, pattern);
  const int x = mx + w.CameraX(), y = my + w.CameraY();
  if (x <= 0 || y <= 0) return true;
  if (qe_MsgSender)
    qe_MsgSender->SendKind8E(1, itemCode, value, extra, static_cast<uint32_t>(x), static_cast<uint32_t>(y), pattern, kind,
                             n, ids, "");
  return true;
}
