// The second steps of marriage and couple questions, renaming, sect founding, the doll cart, the explosive
// ship and the deleted character, and the fight starters the stage handlers call.
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "core/qe_session.h"
#include "role/qe_rolerecords.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_inputhooks.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

void CtrlActionsSocialSend(const std::string& m) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}

std::string CtrlActionsSocialWithId(std::initializer_list<uint8_t> head, int32_t id) {
  plat::ByteWriter w;
  for (uint8_t b : head) w.U8(b);
  w.I32(id);
  return w.Take();
}

bool Listed(int32_t id) { return qe_PlayerManager && qe_PlayerManager->IndexOfId(id) >= 0; }

bool IsPrintable(const std::string& text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(text[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < text.size()) {
      ++i;
      continue;
    }
    if (c <= 0x20 || c >= 0x7F) return false;
  }
  return true;
}

}  // namespace

void Tqe_CommandForm::ProposeMarriageCallback(const TPickTarget& t) {
  if (t.kind != TPickTarget::Man || t.own) return;
  if (IsMerchantLook(t.bodyKind)) return CommandWorld().Notice("选择的对象无法联姻");
  if (!Listed(t.id)) return;
  CtrlActionsSocialSend(CtrlActionsSocialWithId({0x8A, 6}, t.id));
  CommandWorld().Notice("讯息已送出等待回应");
}

void Tqe_CommandForm::OnDivorceAnswer(bool ok, int) {
  if (!ok || !qe_Role) return;
  const Tqe_Player* p =
      qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfName(qe_Role->spouseName)) : nullptr;
  if (!p) return CommandWorld().Notice("此人目前不在线上");
  CtrlActionsSocialSend(CtrlActionsSocialWithId({0x8A, 11}, p->id));
}

void Tqe_CommandForm::OnPaidDivorceAnswer(bool ok, int) {
  if (ok) CtrlActionsSocialSend(std::string("\x8A\x12", 2));
}

// Both answers go back; the requester is the id bound to the question when it was asked.
void Tqe_CommandForm::OnDivorceRequestAnswer(bool ok, int32_t requesterId) {
  CtrlActionsSocialSend(CtrlActionsSocialWithId({0x8A, 12}, requesterId) + std::string(1, static_cast<char>(ok ? 1 : 2)));
}

void Tqe_CommandForm::OnPractiseTogetherAnswer(bool ok, int32_t partnerId) {
  CtrlActionsSocialSend(CtrlActionsSocialWithId({0x94, 2}, partnerId) + std::string(1, static_cast<char>(ok ? 1 : 2)));
}

void Tqe_CommandForm::EventPlayerPick(const TPickTarget& t) {
  if (t.kind == TPickTarget::Man && !t.own && Listed(t.id)) CtrlActionsSocialSend(CtrlActionsSocialWithId({0x8A, 14}, t.id));
}

void Tqe_CommandForm::OnNewNameEntered(bool ok, const std::string& text) {
  if (!ok) return;
  if ((qe_RoleRecords && qe_RoleRecords->HasDirtyWord(text)) || !IsPrintable(text))
    return CommandWorld().Notice("不正确的新名称");
  plat::ByteWriter m;
  m.U8(0x31).U8(0x3B).U16(37750).Bytes(text);
  CtrlActionsSocialSend(m.Take());
}

void Tqe_CommandForm::OnFoundingConsentTimeout(bool, int) {
  CtrlActionsSocialSend(std::string("\xA1\x21", 2));
  if (qe_VorOKCancelForm && qe_VorOKCancelForm->Visible) qe_VorOKCancelForm->SetVisible(false);
}

void Tqe_CommandForm::OnDollCartAnswer(bool ok, int) {
  if (!ok) return;
  plat::ByteWriter m;
  m.U8(0x9E).U8(0x52).U16(DollItemCode).U16(DollItemAmount).U8(DollItemDurability);
  CtrlActionsSocialSend(m.Take());
}

void Tqe_CommandForm::OnExplosiveShipAnswer(bool ok, int) {
  if (ok) CtrlActionsSocialSend(std::string("\x9E\x48", 2));
}

void Tqe_CommandForm::OnRoleDeletedClosed() {
  if (qe_Commute) qe_Commute->CloseGameSocket();
  if (qe_Session) qe_Session->EndGame();
}

void Tqe_CommandForm::StartCaptureFight() {
  if (!qe_Mans || !qe_SceneCtrl) return;
  const Tqe_Man* man = qe_Mans->GetMan(CaptureTargetIndex);
  if (!man) return;
  const int32_t target = man->GetAttackTargetId();
  if (target == -1 || !qe_Mans->CanReachMan(target)) return;
  InputHooks().StopWalking();
  if (qe_Cursor) qe_Cursor->Cancel();
  qe_SceneCtrl->PrepareFight(static_cast<uint32_t>(target), 1, 7, 0, 1, 1);
  qe_SceneCtrl->SendPreparedFight(0);
}

void Tqe_CommandForm::StartHoveredTargetFight() {
  const TPickTarget t = Hovered();
  if (t.kind != TPickTarget::Npc || t.npcNumber < 10000 || !qe_SceneCtrl) return;
  InputHooks().StopWalking();
  qe_SceneCtrl->PrepareFight(static_cast<uint32_t>(t.npcNumber), 1, 1, 0, 0, 1);
  qe_SceneCtrl->SendPreparedFight(t.npcWord);
}
