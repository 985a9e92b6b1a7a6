#include "features/social/qe_team.h"

#include <array>
#include <string_view>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_log.h"
#include "map/qe_worldrandom.h"
#include "net/qe_msgsend.h"
#include "stage/qe_scene.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_windowregistry.h"
#include "ui/qe_dialogs.h"
#include "world/qe_factions.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

void TeamNotice(const std::string& text) { GameNotice(text, 0); }

Tqe_Player* Player(int32_t id) {
  return qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id)) : nullptr;
}

Tqe_Man* ManOnMap(int32_t id) {
  if (!qe_Mans) return nullptr;
  const int32_t slot = qe_Mans->IndexOfId(id);
  return slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
}

int32_t TeamOwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }

Tqe_Party* PartyOf(const Tqe_Player* p) {
  if (!p || !qe_PartyManager || p->partyId == 0) return nullptr;
  return qe_PartyManager->Get(qe_PartyManager->IndexOfId(static_cast<int16_t>(p->partyId)));
}

bool WindowUp(TCommandWindow id) {
  bool up = false;
  return RegisteredWindow(id, &up) && up;
}

// The martial-art study window, the NPC shop and the second crafting chooser turn an invitation away.
bool BlockingWindowOpen() {
  return WindowUp(TCommandWindow::StudyWugon) || WindowUp(TFeatureWindow::Shop) || InputHooks().ComposeChooserOpen();
}

// Kicked (44) and left (45): the member leaves the party and the walking group.
void MemberGone(int32_t id, bool left) {
  Tqe_Player* p = Player(id);
  if (Tqe_Party* party = PartyOf(p)) {
    if (left && party->leader == p) qe_PartyManager->RemoveParty(party->id);
    else party->RemoveMember(id);
  }
  if (Tqe_Man* man = ManOnMap(id); man && man->Group) man->Group->RemoveMember(id);
  if (id == TeamOwnId()) TeamNotice(left ? "你已经离开队伍" : "你已被踢出队伍");
}

// A list of ids to the end of the body (at most 256), in place of the list's old ids.
void ReadIdList(TMsgBody& in, std::vector<int32_t>& list) {
  list.clear();
  while (in.Remaining() >= 4 && list.size() < 256) list.push_back(in.I32());
}

// Ids of 4 bytes to the end of the body into the slots in order; slots without an id keep their values,
// and a first slot left at 0 becomes 1.
template <size_t N>
void ReadHolderIds(TMsgBody& in, std::array<int32_t, N>& slots) {
  for (size_t i = 0; i < N && in.Remaining() >= 4; ++i) slots[i] = in.I32();
  if (slots[0] == 0) slots[0] = 1;
}

// Family 47's special figure: state 1 saves the first title holder's body look (once) and marks him,
// state 0 gives the saved look back and clears the mark.
void SetSpecialFigure(uint8_t state) {
  Tqe_PlayerManager& players = *qe_PlayerManager;
  Tqe_Player* holder = Player(players.TitleHolderIds[0]);
  if (state == 0) {
    if (holder && players.SpecialFigureSavedLook != 0) holder->bodyLook = players.SpecialFigureSavedLook;
    players.SpecialFigureId = 0;
    players.SpecialFigureSavedLook = 0;
  } else if (state == 1) {
    if (holder && players.SpecialFigureSavedLook == 0) players.SpecialFigureSavedLook = holder->bodyLook;
    players.SpecialFigureId = players.TitleHolderIds[0];
  }
}

}  // namespace

void HandleTeamCreated(const std::string& body) {
  TMsgBody in(body);
  const int32_t leader = in.I32();
  const uint16_t partyId = in.U16();
  const std::string name = in.Rest();
  Tqe_Party* party = nullptr;
  if (qe_PartyManager) {
    const int32_t slot = qe_PartyManager->AddParty(static_cast<int16_t>(partyId));
    party = slot >= 0 ? qe_PartyManager->Get(slot) : nullptr;
    if (party) party->name = CutGbkText(name, 20);
  }
  if (Tqe_Player* p = Player(leader)) {
    if (party) party->leader = p;
    p->partyId = partyId;
  }
  if (ManOnMap(leader) && qe_GroupManager) qe_GroupManager->AddGroup(leader, name);
}

void HandleTeamDisbanded(const std::string& body) {
  const int32_t leader = TMsgBody(body).I32();
  if (Tqe_Player* p = Player(leader); p && qe_PartyManager) qe_PartyManager->RemoveParty(static_cast<int16_t>(p->partyId));
  if (ManOnMap(leader) && qe_GroupManager) qe_GroupManager->RemoveGroup(leader);
}

void HandleTeamKicked(const std::string& body) {
  MemberGone(TMsgBody(body).I32(), false);
}

void HandleTeamLeft(const std::string& body) {
  MemberGone(TMsgBody(body).I32(), true);
}

void HandleTeamInvite(const std::string& body) {
  const int32_t inviter = TMsgBody(body).I32();
  if (!qe_Mans || !qe_Mans->CanReachMan(inviter)) {
    if (qe_MsgSender) qe_MsgSender->SendPartyInviteAnswer(0, static_cast<uint32_t>(inviter));
    return;
  }
  if (qe_Mans->MyRole) {
    const uint8_t look = qe_Mans->MyRole->GetBodyKind();
    if ((look >= 11 && look <= 18) || (look >= 138 && look <= 145)) return;  // a transformed figure
  }
  Tqe_Man* man = ManOnMap(inviter);
  if (!man) return;
  if ((qe_SceneCtrl && qe_SceneCtrl->EventRunning) || BlockingWindowOpen()) {
    TeamNotice(man->GetName() + "邀你加入队伍失败");
    return;
  }
  const Tqe_Group* group = qe_GroupManager ? qe_GroupManager->FindGroup(inviter) : nullptr;
  if (!group || !qe_OKCancelForm) return;
  // The answer goes to the inviter of this question, whatever arrives before the player answers.
  qe_OKCancelForm->SetLeft(150 + WorldRandom(350));
  qe_OKCancelForm->SetTop(100 + WorldRandom(200));
  qe_OKCancelForm->Ask(inviter, group->Name + "小队队长" + man->GetName() + " 想邀你加入队伍，接受吗？",
                       [inviter](bool ok, int) {
                         if (qe_MsgSender) qe_MsgSender->SendPartyInviteAnswer(ok ? 1 : 0, static_cast<uint32_t>(inviter));
                       });
}

void HandleTeamAndTitles(const std::string& body) {
  TMsgBody in(body);
  const uint8_t sub = in.U8();
  switch (sub) {
    case 1:
    case 2: {
      const int32_t member = in.I32();
      const int32_t leader = in.I32();
      Tqe_Player* joiner = Player(member);
      if (sub == 2) {
        if (joiner && leader == TeamOwnId()) TeamNotice(joiner->GetName() + " 拒绝加入你的队伍");
        return;
      }
      Tqe_Player* head = Player(leader);
      if (joiner) {
        joiner->partyId = head ? head->partyId : 0;
        if (Tqe_Party* party = PartyOf(joiner); party && party->memberCount < 6) party->AddMember(joiner);
      }
      Tqe_Man* man = ManOnMap(member);
      Tqe_Group* group = qe_GroupManager ? qe_GroupManager->FindGroup(leader) : nullptr;
      if (man && group) {
        if (!group->HasMember(man) && group->MemberCount < Tqe_Group::kMaxMembers) group->AddMember(man);
        if (member == TeamOwnId()) TeamNotice("你已经加入队伍");
        else if (leader == TeamOwnId()) TeamNotice(man->GetName() + " 加入你方队伍");
      }
      return;
    }
    case 3: {
      const uint16_t org = in.U16();
      if (qe_PlayerManager) qe_PlayerManager->TopOrgId = org;
      return;
    }
    case 4:
      if (qe_PlayerManager) ReadHolderIds(in, qe_PlayerManager->TitleHolderIds);
      return;
    case 5: {
      const std::string rest = in.Rest();
      int32_t first = qe_PlayerManager ? qe_PlayerManager->SelfCreatedFirstId : 0;
      if (qe_FactionManager && !qe_FactionManager->ReadSectValues(rest, first))
        WriteWarningLog("sect values: list cut short; the rest dropped");
      if (qe_PlayerManager) qe_PlayerManager->SelfCreatedFirstId = first;
      return;
    }
    case 8: {
      const uint8_t state = in.U8();
      if (qe_PlayerManager) SetSpecialFigure(state);
      return;
    }
    case 9:
      if (qe_PlayerManager) ReadHolderIds(in, qe_PlayerManager->RankedPlayerIds);
      return;
    case 10:
      if (qe_PlayerManager) ReadHolderIds(in, qe_PlayerManager->CompanionFormIds);
      return;
    case 11:
      if (qe_PlayerManager) ReadIdList(in, qe_PlayerManager->SecondLightIds);
      return;
    case 12:
      if (qe_PlayerManager) ReadIdList(in, qe_PlayerManager->FurtherMarkedIds);
      return;
    case 6: {
      const uint8_t value = in.U8();
      if (qe_FactionManager) qe_FactionManager->SetListedFlag(value);
      return;
    }
    case 7: {
      const uint8_t value = in.U8();
      const uint16_t sect = in.U16();
      if (qe_FactionManager) qe_FactionManager->SetListedSwitch(sect, value);
      return;
    }
    default: return;
  }
}

int OwnTeamMemberCount() {
  const Tqe_Party* party = PartyOf(Player(TeamOwnId()));
  return party ? party->memberCount : 0;
}
