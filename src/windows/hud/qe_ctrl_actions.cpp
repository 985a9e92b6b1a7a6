// The second steps of the commands: the pick handlers that read the object under the cursor at the click,
// and the answers of the name, number and yes/no dialogs (parties, appraisal, trade, sect skills on NPCs,
// bonds, emotes, organisation relations, sect members, nicknames).
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/textcase.h"
#include "role/qe_org.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "role/qe_rolerecords.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_escort.h"
#include "world/qe_hunter.h"
#include "world/qe_manmanager.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"

namespace {

void CtrlActionsSend(const std::string& m) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}

std::string WithId(std::initializer_list<uint8_t> head, int32_t id) {
  plat::ByteWriter w;
  for (uint8_t b : head) w.U8(b);
  w.I32(id);
  return w.Take();
}

Tqe_Player* PlayerByName(const std::string& name) {
  return qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfName(name)) : nullptr;
}

Tqe_Player* PlayerById(int32_t id) {
  return qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id)) : nullptr;
}

int32_t CtrlActionsOwnId() { return qe_Role ? qe_Role->ownId : 0; }
uint16_t CtrlActionsOwnSect() { return qe_Role ? qe_Role->GetSectId() : 0; }

std::string CutName(const std::string& name) { return CutGbkText(name, 16); }

// Printable: not empty, double-byte characters and printable single bytes above the blank only.
bool IsPrintableName(const std::string& text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(text[i]);
    if (plat::IsGbkLeadByte(c) && i + 1 < text.size()) {
      ++i;
      continue;
    }
    if (c <= 0x20 || c >= 0x7F) return false;
  }
  return true;
}

const Tqe_NPC* ListedNpc(const void* object) {
  if (!object || !qe_NPCManager) return nullptr;
  for (int32_t i = 0; i < qe_NPCManager->UsedCount; ++i)
    if (qe_NPCManager->GetNpc(i) == object) return qe_NPCManager->GetNpc(i);
  return nullptr;
}

bool IsHunter(const void* object) {
  if (!object || !qe_HunterManager) return false;
  for (int32_t i = 0; i < qe_HunterManager->UsedCount; ++i)
    if (qe_HunterManager->GetHunter(i) == object) return true;
  return false;
}

}  // namespace

Tqe_CommandForm::TPickTarget Tqe_CommandForm::Hovered() {
  if (HoverHook) return HoverHook();
  TPickTarget t;
  if (!qe_MenuHandler || !qe_MenuHandler->Hover || qe_MenuHandler->HoverIsWidget) return t;
  const void* object = qe_MenuHandler->Hover;
  t.object = object;
  switch (InputHooks().HoverKind(object)) {
    case THoverKind::Man: {
      const auto* man = static_cast<const Tqe_Man*>(object);
      t.kind = TPickTarget::Man;
      t.own = InputHooks().IsOwnMan(object);
      t.id = man->Id;
      t.attackTarget = man->GetAttackTargetId();
      t.tradeTarget = man->GetInteractTargetId();
      t.joinTarget = man->GetStatus2TargetId();
      t.headKind = man->GetHeadKind();
      t.bodyKind = man->GetBodyKind();
      t.x = man->X;
      t.y = man->Y;
      t.inParty = man->Group != nullptr;
      t.partyLeader = man->GroupLeaderId;
      t.riding = man->Riding != 0;
      t.aboard = man->Aboard != 0;
      t.ridesCart = man->CartId != 0;
      t.escortsCart = man->Cart1 && man->Cart1->IsValuableEscort();
      t.name = man->GetName();
      return t;
    }
    case THoverKind::Npc: {
      t.kind = TPickTarget::Npc;
      t.npcNumber = InputHooks().NpcCode(object);
      if (const Tqe_NPC* npc = ListedNpc(object)) {
        t.npcWord = npc->Number;
        t.npcSect = npc->School();
      }
      return t;
    }
    case THoverKind::Car: {
      const auto* car = static_cast<const Tqe_Car*>(object);
      t.kind = TPickTarget::Car;
      t.attackTarget = car->GetOwnerTargetId();
      t.escortsCart = car->IsValuableEscort();
      return t;
    }
    case THoverKind::None:
      if (IsHunter(object)) t.kind = TPickTarget::Hunter;
      return t;
    default: t.kind = TPickTarget::Other; return t;
  }
}

// ---------------------------------------------------------------- picks

void Tqe_CommandForm::AppraisePick(const TPickTarget& t) {
  if (t.kind == TPickTarget::Man && !t.own) {
    if (const Tqe_Player* p = PlayerById(t.id)) AppraisedName = p->GetName();
    CtrlActionsSend(WithId({0x66}, t.id));
  } else if (t.kind == TPickTarget::Npc) {
    AppraisedName = t.name;
    CtrlActionsSend(WithId({0x66}, t.npcNumber + 100000000));
  }
}

void Tqe_CommandForm::OnPartyNameEntered(bool ok, const std::string& text) {
  if (!ok || (qe_Role && qe_Role->vehicleCode != 0)) return;
  CtrlActionsSend(std::string(1, '\x26') + text);
}

void Tqe_CommandForm::InviteToPartyPick(const TPickTarget& t) {
  if (t.kind != TPickTarget::Man) return;
  if (t.id >= 100 && t.id <= 400) return;
  if (t.own || t.inParty || !t.reachable) return CommandWorld().Notice("所选对象无法加入队伍");
  CtrlActionsSend(WithId({0x2C}, t.id));
}

void Tqe_CommandForm::ExpelFromPartyPick(const TPickTarget& t) {
  if (t.kind != TPickTarget::Man) return;
  const int32_t ownLeader = CommandWorld().PartyLeader() ? CtrlActionsOwnId() : -1;
  if (t.own || !t.inParty || t.partyLeader != ownLeader) return CommandWorld().Notice("所选对象无法加入队伍");
  CtrlActionsSend(WithId({0x28}, t.id));
}

void Tqe_CommandForm::IntimidateNpcPick(const TPickTarget& t) {
  if (t.kind != TPickTarget::Npc) return;
  PendingValue = t.npcNumber;
  PendingNpcWord = t.npcWord;
  if (t.npcNumber < 40001) CtrlActionsSend(WithId({0x68}, t.npcNumber));
}

void Tqe_CommandForm::BegFromNpcPick(const TPickTarget& t) {
  if (t.kind == TPickTarget::Npc && t.npcNumber < 40001) CtrlActionsSend(WithId({0x8F}, t.npcNumber));
}

void Tqe_CommandForm::AlmsFromNpcPick(const TPickTarget& t) {
  if (t.kind != TPickTarget::Npc) return;
  if (t.npcSect >= 10 && t.npcSect <= 37) return CommandWorld().Notice("你找错对象了");
  if (t.npcNumber < 40001) CtrlActionsSend(WithId({0x9A}, t.npcNumber));
}

void Tqe_CommandForm::BondPick(const TPickTarget& t) {
  if (t.kind == TPickTarget::Man && t.tradeTarget != -1) CtrlActionsSend(WithId({0x90, 1}, t.tradeTarget));
}

void Tqe_CommandForm::OnCancelBondAnswer(bool ok, int) {
  if (ok) CtrlActionsSend(std::string("\x90\x04", 2));
}

void Tqe_CommandForm::PlayEmoteOnTarget(const TPickTarget& t) {
  Tqe_CommandWorld& w = CommandWorld();
  const int32_t target = t.kind == TPickTarget::Man ? t.id : 0;
  const int cx = w.CameraX(), cy = w.CameraY();
  const std::vector<int32_t> ids = w.NearbyIds(cx, cy, cx + 800, cy + 600);
  if (!(t.kind == TPickTarget::Man && t.own) && qe_Mans && qe_Mans->OwnId() != 0)
    qe_Mans->OwnMan().PlayEmote(EmoteIndex, target);
  if (!qe_MsgSender) return;
  std::vector<uint32_t> list(ids.begin(), ids.end());
  qe_MsgSender->SendCommandToNearby(static_cast<uint32_t>(target), EmoteIndex, list);
}

void Tqe_CommandForm::SafeTradePick(const TPickTarget& t) {
  if (t.kind == TPickTarget::Man && t.tradeTarget != -1) CtrlActionsSend(WithId({0x1C, 1, 1}, t.tradeTarget));
}

// ---------------------------------------------------------------- organisation relations

namespace {

// War, aid and peace: the trimmed name must not be empty nor the own organisation's.
bool RelationText(const std::string& text, const char* selfText) {
  const std::string trimmed = TrimOrgName(text);
  if (trimmed.empty()) {
    CommandWorld().Notice("组织名字不能空白");
    return false;
  }
  if (qe_OrgManager && !qe_OrgManager->OwnOrgName().empty() && trimmed == qe_OrgManager->OwnOrgName()) {
    CommandWorld().Notice(selfText);
    return false;
  }
  return true;
}

void SendRelation(uint8_t sub, const std::string& text) { CtrlActionsSend(std::string{'\x88', static_cast<char>(sub)} + text); }

}  // namespace

void Tqe_CommandForm::OnDeclareWarEntered(bool ok, const std::string& text) {
  if (!ok || !RelationText(text, "不能跟自己宣战")) return;
  SendRelation(1, text);
  DeclarationMarker = 1;
}

void Tqe_CommandForm::OnAskAidEntered(bool ok, const std::string& text) {
  if (!ok || !RelationText(text, "不能跟自己求援")) return;
  SendRelation(2, text);
  DeclarationMarker = 1;
}

void Tqe_CommandForm::OnPeaceEntered(bool ok, const std::string& text) {
  if (!ok || !RelationText(text, "不能跟自己谈和")) return;
  SendRelation(3, text);
  DeclarationMarker = 1;
}

void Tqe_CommandForm::OnAllianceEntered(bool ok, const std::string& text) {
  if (!ok) return;
  if (text.empty()) return CommandWorld().Notice("组织名字不能空白");
  if (qe_OrgManager && !qe_OrgManager->OwnOrgName().empty() && text == qe_OrgManager->OwnOrgName())
    return CommandWorld().Notice("不能跟自己挡幅");
  SendRelation(4, text);
}

void Tqe_CommandForm::OnEndAllianceEntered(bool ok, const std::string& text) {
  if (!ok) return;
  const std::string trimmed = TrimOrgName(text);
  if (trimmed.empty()) return CommandWorld().Notice("组织名字不能空白");
  if (qe_OrgManager && !qe_OrgManager->OwnOrgName().empty() && trimmed == qe_OrgManager->OwnOrgName()) return;
  SendRelation(5, text);
}

void Tqe_CommandForm::OnMailAllMembersAnswer(bool ok, int) {
  if (!ok) return;
  cmdlink::SetMailAllMode();
  CtrlActionsSend(std::string(1, '\x54'));
}

void Tqe_CommandForm::OnDeposeLeaderAnswer(bool ok, int) {
  if (ok) CtrlActionsSend(std::string("\x52\x01", 2));
}

void Tqe_CommandForm::OnOrgRelationAnswer(bool ok, int type) {
  if (type < 1 || type > 4) return;
  CtrlActionsSend(std::string{'\x89', static_cast<char>(type), static_cast<char>(ok ? 1 : 2)} + PendingOrgName);
}

void Tqe_CommandForm::OnCorpsePermitEntered(bool ok, const std::string& text) {
  if (!ok) return;
  if (TrimOrgName(text).empty()) return CommandWorld().Notice("姓名不能空白");
  const Tqe_Player* p = PlayerByName(text);
  if (!p) return CommandWorld().Notice("此人目前不在线上");
  CtrlActionsSend(WithId({0x25}, p->id == CtrlActionsOwnId() ? 0 : p->id));
}

void Tqe_CommandForm::OnPartyInviteAnswer(bool ok, int32_t leaderId) {
  // The leader is the id bound to the question when it was asked.
  plat::ByteWriter m;
  if (!ok || CommandWorld().Riding()) {
    if (ok) CommandWorld().Notice("骑马不可组队");
    m.U8(0x2D).U8(0).I32(leaderId);
    return CtrlActionsSend(m.Take());
  }
  if (qe_Mans) {
    const int32_t slot = qe_Mans->IndexOfId(leaderId);
    if (const Tqe_Man* leader = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr; leader && leader->CartId != 0) return;
  }
  m.U8(0x2D).U8(1).I32(leaderId);
  CtrlActionsSend(m.Take());
  if (CommandWorld().Exists(TCommandWindow::StudyWugon)) {
    CommandWorld().Open(TCommandWindow::StudyWugon, -1);  // mode -1 closes it
    InputHooks().PopSceneEffect();
  }
}

// ---------------------------------------------------------------- sect members

void Tqe_CommandForm::OnTitleMemberEntered(bool ok, const std::string& text) {
  if (!ok) return;
  const Tqe_Player* p = PlayerByName(text);
  if (!p) return CommandWorld().Notice("此人不在线上");
  if (p->sectId != CtrlActionsOwnSect()) return CommandWorld().Notice("此人非本门派");
  TargetId = p->id;
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请输入要给门派弟子的封号", [form = this](bool k, const std::string& t) {
          if (qe_CommandForm == form) form->OnTitleEntered(k, t);
        });
  qe_TextInputForm->Editor->SetMaxLength(8);
}

void Tqe_CommandForm::OnTitleEntered(bool ok, const std::string& text) {
  if (qe_TextInputForm) qe_TextInputForm->Editor->SetMaxLength(16);
  if (!ok || text.empty()) return;
  plat::ByteWriter m;
  m.U8(0xA1).U8(13).I32(TargetId).Bytes(text);
  CtrlActionsSend(m.Take());
}

void Tqe_CommandForm::OnWarnMemberEntered(bool ok, const std::string& text) {
  if (!ok) return;
  const std::string name = CutName(text);
  const Tqe_Player* p = PlayerByName(name);
  if (p) {
    if (p->sectId != CtrlActionsOwnSect()) return CommandWorld().Notice("此人非本门派");
    if (p->id == CtrlActionsOwnId()) return CommandWorld().Notice("掌门不能警告自己");
    // The own player-master (a master NPC is never a player of the list).
    if (p->id != 0 && qe_Role && p->id == qe_Role->playerMasterId) return CommandWorld().Notice("不能警告自己的师父");
  }
  CtrlActionsSend(std::string{'\xA1', 26} + name);
}

void Tqe_CommandForm::OnUnwarnMemberEntered(bool ok, const std::string& text) {
  if (ok) CtrlActionsSend(std::string{'\xA1', 30} + CutName(text));
}

void Tqe_CommandForm::OnSuccessorEntered(bool ok, const std::string& text) {
  if (!ok) return;
  const std::string name = CutName(text);
  const Tqe_Player* p = PlayerByName(name);
  if (!p) return CommandWorld().Notice("此人不在线上");
  if (p->sectId != CtrlActionsOwnSect()) return CommandWorld().Notice("此人非本门派");
  TargetId = p->id;
  if (qe_OKCancelForm)
    qe_OKCancelForm->Ask(0, "确定要把掌门的位置让给" + name + "(会扣名声喔)",
                         [form = this](bool k, int v) {
          if (qe_CommandForm == form) form->OnHandOverAnswer(k, v);
        });
}

void Tqe_CommandForm::OnHandOverAnswer(bool ok, int) {
  if (ok) CtrlActionsSend(WithId({0xA1, 6}, TargetId));
}

void Tqe_CommandForm::OnCastrationAnswer(bool ok, int) {
  if (ok) RunCommand(3011);
}

void Tqe_CommandForm::OnNicknameEntered(bool ok, const std::string& text) {
  if (!ok) return;
  if ((qe_RoleRecords && qe_RoleRecords->HasDirtyWord(text)) || !IsPrintableName(text))
    return CommandWorld().Notice("不正确的新外号");
  CtrlActionsSend(std::string(1, '\x13') + text);
}
