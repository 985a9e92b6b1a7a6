// The organisation and sect messages: each body is read with the message body reader; a body shorter than
// its fixed fields ends its handler at the first missing field, which the dispatcher logs as a warning line,
// and nothing is written outside the records it names.
#include <algorithm>
#include <string_view>

#include "core/qe_gameset.h"
#include "core/qe_msgbody.h"
#include "foundation/qe_consts.h"
#include "core/qe_notice.h"
#include "features/org/qe_orgfeature.h"
#include "features/org/qe_orgwindows.h"
#include "features/org/qe_sectwindow.h"
#include "foundation/qe_log.h"
#include "map/qe_scenestate.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "role/qe_rolerecords.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_emotes.h"
#include "world/qe_factions.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

constexpr int32_t kMaxId = 0x7FFFFFFF;
constexpr uint16_t kWarningLetter = 58137;

void Notice(const std::string& text) { GameNotice(text, 0); }
void Send(const std::string& m) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}

int32_t OwnId() { return qe_Role ? qe_Role->ownId : 0; }
uint16_t OwnOrgId() { return qe_Role ? qe_Role->GetOrganizationId() : 0; }
uint16_t OwnSectId() { return qe_Role ? qe_Role->GetSectId() : 0; }

Tqe_Player* PlayerOf(int32_t id) {
  if (!qe_PlayerManager) return nullptr;
  return qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
}
// The listed player's name; empty when he is not listed.
std::string NameOf(int32_t id) {
  const Tqe_Player* p = PlayerOf(id);
  return p ? p->GetName() : std::string();
}

std::string SectNameOf(uint16_t sectId) {
  return qe_FactionManager ? qe_FactionManager->NameOf(static_cast<int16_t>(sectId)) : std::string();
}

// ------------------------------------------------------------------------------------------ kinds 78-92

void OnRecommended(TMsgBody& in) {
  const int32_t recommender = in.I32(), recommended = in.I32();
  if (!qe_Role) return;
  if (recommender == OwnId()) {
    qe_Role->attribute251 = 0;
    return Notice("推举成功");
  }
  if (recommended == OwnId()) {
    if (qe_Role->attribute250 < 255) ++qe_Role->attribute250;
    Notice("有人推举你，目前举荐值是" + std::to_string(qe_Role->attribute250));
  }
}

void OnFounded(TMsgBody& in) {
  const int32_t founder = in.I32();
  const uint16_t orgId = in.U16();
  const std::string name = CutGbkText(in.Rest(), Tqe_Organization::kNameBytes);
  if (founder == OwnId() && qe_Role) {
    qe_Role->SetOrganizationId(orgId);
    qe_Role->attribute250 = 0;
  }
  if (Tqe_Player* p = PlayerOf(founder)) p->orgId = orgId;
  if (qe_OrgManager) {
    Tqe_Organization* org = qe_OrgManager->Find(static_cast<int16_t>(orgId));
    if (!org) org = qe_OrgManager->Get(qe_OrgManager->AddOrganization(static_cast<int16_t>(orgId)));
    if (org) {
      org->name = name;
      org->members[0] = {founder, 1};
    }
  }
  if (const Tqe_Player* p = PlayerOf(founder)) Notice(p->GetName() + "创立" + name + "组织");
}

void OnLeaderHandedOver(TMsgBody& in) {
  const int32_t oldLeader = in.I32(), newLeader = in.I32();
  const uint16_t orgId = in.U16();
  Tqe_Organization* org = qe_OrgManager ? qe_OrgManager->Find(static_cast<int16_t>(orgId)) : nullptr;
  if (!org) return;
  for (auto& m : org->members)
    if (m.characterId == newLeader) m = {};
  org->members[0].characterId = newLeader;
  Notice("「" + CutGbkText(org->name, 20) + "」" + "的" + NameOf(oldLeader) + "将帮主的位置让给" + NameOf(newLeader));
}

void OnRankChanged(TMsgBody& in) {
  const int32_t id = in.I32();
  const uint8_t rank = in.U8();
  const uint16_t orgId = in.U16();
  Tqe_Player* p = PlayerOf(id);
  if (p) p->orgId = orgId;
  if (id == OwnId() && qe_Role) qe_Role->SetOrganizationId(orgId);
  if (Tqe_Organization* org = qe_OrgManager ? qe_OrgManager->Find(static_cast<int16_t>(orgId)) : nullptr) {
    int found = 0;
    for (auto& m : org->members) {
      if (m.characterId != id) continue;
      ++found;
      if (rank == 5)
        m.characterId = 0;
      else
        m.rank = rank;
    }
    if (found == 0) {
      for (auto& m : org->members) {
        if (m.characterId != 0) continue;
        m = {id, rank};
        break;
      }
    }
  }
  if (orgId == OwnOrgId()) {
    const std::string name = p ? p->GetName() : (qe_SceneState ? qe_SceneState->OrgTargetName : std::string());
    Notice(name + "在帮里的位阶改变");
  }
}

void OnFunds(TMsgBody& in) {
  const uint32_t money = in.U32();
  const int64_t funds = in.I64();
  if (qe_Role) qe_Role->money = static_cast<int32_t>(std::min<uint32_t>(money, kMaxId));
  Notice("目前尚余：" + std::to_string(money) + " " + "组织尚余：" + std::to_string(funds));
}

void OnTitleGiven(TMsgBody& in) {
  const int32_t giver = in.I32(), receiver = in.I32();
  const std::string title = in.Rest();
  const Tqe_Player* g = PlayerOf(giver);
  const Tqe_Player* r = PlayerOf(receiver);
  if (g && r) Notice(g->GetName() + "赠与" + r->GetName() + "'" + title + "'" + "封号");
}

void OnJoinAnswer(TMsgBody& in) {
  const int32_t id = in.I32();
  const uint8_t answer = in.U8();
  const uint16_t orgId = in.U16();
  Tqe_Player* p = PlayerOf(id);
  if (answer == 0) {
    if (p) Notice(p->GetName() + "拒绝加入组织");
    return;
  }
  if (answer != 1) return;
  if (p) p->orgId = orgId;
  if (id == OwnId() && qe_Role) qe_Role->SetOrganizationId(orgId);
  if (p && orgId == OwnOrgId()) Notice(p->GetName() + "同意加入组织");
}

void OnExpelled(TMsgBody& in) {
  const int32_t expeller = in.I32(), expelled = in.I32();
  const Tqe_Player* e = PlayerOf(expeller);
  if (e && e->orgId == OwnOrgId() && OwnOrgId() != 0) {
    if (const Tqe_Player* x = PlayerOf(expelled))
      Notice(e->GetName() + "将" + x->GetName() + "逐出组织");
    else if (expeller == OwnId())
      Notice(e->GetName() + "将" + (qe_SceneState ? qe_SceneState->OrgTargetName : std::string()) + "逐出组织");
  }
  if (Tqe_Player* x = PlayerOf(expelled)) x->orgId = 0;
  if (expelled == OwnId() && qe_Role) qe_Role->SetOrganizationId(0);
}

void OnMemberLeft(TMsgBody& in) {
  const int32_t id = in.I32();
  Tqe_Player* p = PlayerOf(id);
  if (!p) return;
  if (Tqe_Organization* org = qe_OrgManager ? qe_OrgManager->Find(static_cast<int16_t>(p->orgId)) : nullptr)
    for (auto& m : org->members)
      if (m.characterId == id) m = {};
  if (p->orgId != 0 && p->orgId == OwnOrgId()) Notice(p->GetName() + "已经脱离组织");
  p->orgId = 0;
  if (id == OwnId() && qe_Role) qe_Role->SetOrganizationId(0);
}

void OnLeaderRecalled(TMsgBody& in) {
  const int32_t oldLeader = in.I32(), newLeader = in.I32();
  const uint16_t orgId = in.U16();
  Tqe_Organization* org = qe_OrgManager ? qe_OrgManager->Find(static_cast<int16_t>(orgId)) : nullptr;
  if (org) {
    for (auto& m : org->members)
      if (m.characterId == newLeader) {
        m = {};
        break;
      }
    for (auto& m : org->members)
      if (m.characterId == oldLeader) {
        m = {newLeader, 1};
        break;
      }
  }
  const Tqe_Player* o = PlayerOf(oldLeader);
  const Tqe_Player* n = PlayerOf(newLeader);
  if (o && n) Notice(o->GetName() + "的帮主位置被罢免，由" + n->GetName() + "来继任");
}

// ------------------------------------------------------------------------------------------ kind 173

// Every basic-skill and martial-art level times num / den.
void ScaleSkillLevels(Tqe_Role& role, int num, int den) {
  for (auto& a : role.arts) a.level = static_cast<uint16_t>(a.level * num / den);
  for (auto& s : role.skills)
    if (s.skillId != 0) s.level = static_cast<uint16_t>(s.level * num / den);
}

void OnMergeAsked(TMsgBody& in) {
  const uint16_t count = in.U16();
  const int32_t asker = in.I32();
  if (!qe_GameSet || qe_GameSet->Options[73] == 0) return;
  const std::string org = in.Rest();
  if (!qe_OKCancelForm) return;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_OKCancelForm) qe_MenuHandler->SetModal(false, nullptr);
  // The asker is bound here: a later request does not change whom this answer goes to.
  qe_OKCancelForm->Ask(0,
                       org + "组织" + "(" + "人数" + ":" + std::to_string(count) + "人" + ")" + "的" + "帮主" +
                           NameOf(asker) + "询问你是否愿意合并组织?(合并后你的组织会消失!!!)",
                       [asker](bool ok, int) {
                         plat::ByteWriter refuse;
                         refuse.U8(0x4F).U8(6).I32(asker);
                         if (!ok) return Send(refuse.Take());
                         AskOrgPassword("欲合并组织请输入密码", [asker, no = refuse.Take()](bool typed, std::string& password) {
                           if (!typed) return Send(no);
                           plat::ByteWriter w;
                           w.U8(0x4F).U8(5).I32(asker).Bytes(password);
                           Send(w.Take());
                         });
                       });
}

void OnMerged(TMsgBody& in) {
  const uint16_t kept = in.U16(), absorbed = in.U16();
  const std::string keptName = qe_OrgManager ? qe_OrgManager->NameOf(static_cast<int16_t>(kept)) : std::string();
  const std::string goneName = qe_OrgManager ? qe_OrgManager->NameOf(static_cast<int16_t>(absorbed)) : std::string();
  if (qe_OrgManager) qe_OrgManager->RemoveOrganization(static_cast<int16_t>(absorbed));
  if (qe_PlayerManager) qe_PlayerManager->ReplaceOrganisation(absorbed, kept);
  if (qe_Role && OwnOrgId() == absorbed) qe_Role->SetOrganizationId(kept);
  Notice(keptName + "组织" + "合并" + "了" + goneName + "组织");
}

void OnDiplomacy(uint8_t s, TMsgBody& in) {
  std::string answer;
  if ((s >= 4 && s <= 7) || s >= 18) {
    const uint8_t a = in.U8();
    answer = a == 1 ? "接受" : "不接受";
  }
  const std::string name = in.Rest();
  Tqe_CommandForm* bar = qe_CommandForm;
  if (bar) bar->PendingOrgName = name;
  const bool ownRequest = bar && bar->DeclarationMarker == 1;
  auto ask = [&name](int value, const std::string& text) {
    if (!qe_OKCancelForm) return;
    // The answer goes to the organisation of this question, whatever arrives before it is given.
    qe_OKCancelForm->Ask(value, text, [name](bool ok, int v) {
      if (v < 1 || v > 4) return;
      Send(std::string{'\x89', static_cast<char>(v), static_cast<char>(ok ? 1 : 2)} + name);
    });
  };
  switch (s) {
    case 1: ask(1, name + "向我方宣战，是否接受？"); break;
    case 2: ask(2, name + "向我方求援，是否接受？"); break;
    case 3: ask(3, name + "向我方谈和，是否接受？"); break;
    case 8: ask(4, name + "向我方要求结盟，是否接受？"); break;
    case 4: Notice(ownRequest ? name + answer + "我方宣战" : "我方" + answer + name + "宣战"); break;
    case 5: Notice(ownRequest ? name + answer + "我方求援" : "我方" + answer + name + "求援"); break;
    case 6: Notice(ownRequest ? name + answer + "我方谈和" : "我方" + answer + name + "谈和"); break;
    case 7: Notice(ownRequest ? name + answer + "和我方结盟" : "我方" + answer + name + "挡幅"); break;
    case 9: Notice(name + "与" + (qe_OrgManager ? qe_OrgManager->OwnOrgName() : std::string()) + "解除同盟"); break;
    default: break;
  }
  if (bar && bar->DeclarationMarker == 1) bar->DeclarationMarker = 2;
}

// ------------------------------------------------------------------------------------------ kind 191

void SetSectOf(int32_t id, uint16_t sectId) {
  if (Tqe_Player* p = PlayerOf(id)) {
    p->sectId = sectId;
    p->sectName = CutGbkText(SectNameOf(sectId), 8);
  }
  if (qe_ManManager) qe_ManManager->RefreshOrgNames();
}

void OnSectFounded(TMsgBody& in) {
  const int32_t founder = in.I32();
  const uint16_t sectId = in.U16();
  const uint8_t tmpl = in.U8();
  if (founder < 0) throw TNetRangeError("malformed founder id " + std::to_string(founder));
  const std::string name = CutGbkText(in.Rest(), 20);
  if (qe_FactionManager) qe_FactionManager->AddSect(founder, static_cast<int16_t>(sectId), name);
  SetSectOf(founder, sectId);
  if (founder == OwnId()) {
    if (qe_Role) {
      qe_Role->SetSectId(sectId);
      qe_Role->money = qe_Role->money < 5000000 ? 0 : qe_Role->money - 5000000;
    }
    OpenSectFeatures(tmpl);
    return;
  }
  const std::string who = NameOf(founder);
  Notice("恭贺" + who + "创立了「" + name + "」门派");
}

void OnSectLeaderChanged(TMsgBody& in) {
  const int32_t oldLeader = in.I32(), newLeader = in.I32();
  const uint16_t sectId = in.U16();
  if (newLeader < 0) throw TNetRangeError("malformed leader id " + std::to_string(newLeader));
  if (qe_FactionManager)
    if (Tqe_Faction* f = qe_FactionManager->Get(qe_FactionManager->IndexOfId(static_cast<int16_t>(sectId))))
      f->leader = newLeader;
  if (sectId == OwnSectId()) Notice(NameOf(oldLeader) + "将掌门位置让给" + NameOf(newLeader));
}

void OnSectRemoved(TMsgBody& in) {
  const uint16_t s = in.U16();
  const uint8_t r = in.U8();
  const int16_t sect = static_cast<int16_t>(s);
  if (r == 6 && qe_FactionManager && qe_PlayerManager)
    qe_PlayerManager->ClearSect(qe_FactionManager->GetLeader(sect), sect);
  if ((r == 1 || r == 6) && qe_FactionManager) qe_FactionManager->ClearLeader(sect);
  if (s == OwnSectId() && s != 0) {
    static const char* const kReasons[6] = {"", "掌门人被罢免成功", "门派被解散，因为门派缴不出钱", "门派被解散，因为门下无弟子",
                                            "门派被解散，因为门派持续现实1个月未满10人", "门派解散(server)"};
    if (r >= 1 && r <= 5) Notice(kReasons[r]);
    if (r != 1 && r != 6 && qe_Role) qe_Role->SetSectId(0);
  }
  if (r != 1 && r != 6 && qe_FactionManager) qe_FactionManager->RemoveSect(sect);
}

void OnMembersExpelled(TMsgBody& in) {
  while (!in.AtEnd()) {
    const int32_t id = in.I32();
    const uint8_t n = in.U8();
    const std::string name = in.Text(n);
    if (Tqe_Player* p = PlayerOf(id)) {
      p->sectId = 0;
      p->sectName.clear();
      p->sectTitle.clear();
    }
    if (id == OwnId() && qe_Role) qe_Role->SetSectId(0);
    Notice(name + "已经被门派开除");
  }
  if (qe_ManManager) qe_ManManager->RefreshOrgNames();
}

void OnDutyHolders(TMsgBody& in) {
  for (int k = 0; k < 8 && in.Remaining() >= 4; ++k) {
    const int32_t id = in.I32();
    if (id <= 0) continue;
    const Tqe_Player* p = PlayerOf(id);
    if (!p || !qe_FactionManager) continue;
    if (Tqe_Faction* f = qe_FactionManager->Get(qe_FactionManager->IndexOfId(static_cast<int16_t>(p->sectId))))
      f->posts[static_cast<size_t>(k)] = id;
  }
  if (!in.AtEnd()) WriteWarningLog("kind 191 sub-code 46: more than eight holders, the rest ignored");
}

void OnSectItemStored(TMsgBody& in) {
  const uint16_t code = in.U16();
  const int16_t amount = in.I16();
  const uint8_t variant = in.U8();
  const uint16_t count = in.U16();
  const int32_t money = in.I32();
  if (qe_Role) qe_Role->RemoveBagItems(code, amount, count, 0, variant);
  std::string itemName;
  UiItems().ItemNameOfCode(code, itemName);
  GameChatLine("你的" + itemName + "成功存入" + "_" + "门派尚余金钱：" + std::to_string(money), 10, true);
}

void OnSectItemTaken(TMsgBody& in) {
  const uint16_t code = in.U16();
  const int16_t amount = in.I16();
  const uint8_t variant = in.U8();
  const uint16_t count = in.U16();
  if (!qe_Role) return;
  for (int i = 0; i < std::min<int>(count, 255); ++i) qe_Role->AddBagItem(code, amount, 0, variant);
}

void OnFoundingSupportAsked(TMsgBody& in) {
  const int32_t founder = in.I32();
  if (founder < 0) throw TNetRangeError("malformed founder id " + std::to_string(founder));
  const Tqe_Player* p = PlayerOf(founder);
  if (!p || !qe_VorOKCancelForm) return;
  // The founder is bound when the question is asked.
  qe_VorOKCancelForm->AskTimed(0, p->GetName() + "要求你要不要支持创派", [founder](bool ok, int) {
    plat::ByteWriter w;
    w.U8(0xA1).U8(32).I32(founder).U8(ok ? 1 : 0);
    Send(w.Take());
  }, 60);
}

void OnFoundingVotes(TMsgBody& in) {
  const uint16_t votes = in.U16();
  if (votes < 10) return Notice("同意你的票数不足，无法创派");
  Notice("同意你的票数有" + std::to_string(votes) + "票，恭喜你可以创派了");
  AskSectName();
}

bool SectSub(uint8_t sub, TMsgBody& in) {
  switch (sub) {
    case 1: OnSectFounded(in); return true;
    case 2: {
      const uint16_t n = in.U16();
      Notice("系统已经处罚" + std::to_string(n) + "人");
      return true;
    }
    case 3: {
      const uint8_t item = in.U8(), minutes = in.U8();
      static const char* const kItems[3] = {"掌门人处罚你「关监狱」，处罚", "掌门人处罚你「无法学习武功」，处罚",
                                            "掌门人处罚你「无法使用门频」，处罚"};
      if (item < 1 || item > 3) throw TNetRangeError("malformed punishment " + std::to_string(item));
      GameChatLine(std::string("门派公告: ") + kItems[item - 1] + std::to_string(minutes) + "分", 11, true);
      return true;
    }
    case 4: OnSectLeaderChanged(in); return true;
    case 5: {
      const int32_t id = in.I32();
      const uint8_t duty = in.U8(), granted = in.U8();
      if (duty < 1 || duty > 4) throw TNetRangeError("malformed duty " + std::to_string(duty));
      if (PlayerOf(id))
        Notice(NameOf(id) + (granted == 1 ? "被授权使用指令「" : "被取消使用指令「") + SectDutyCaption(duty) + "_");
      return true;
    }
    case 6: OpenSectRules(in.Rest()); return true;
    case 7: OnSectStatus(in.Rest()); return true;
    case 10: {
      const int32_t id = in.I32();
      const uint16_t sectId = in.U16();
      SetSectOf(id, sectId);
      if (id == OwnId() && qe_Role) {
        qe_Role->SetSectId(sectId);
        OrgState().IsApprentice = sectId != 0 ? 1 : 0;
        if (sectId != 0) Notice(qe_Role->GetName() + "已经成为" + SectNameOf(sectId) + "门派");
      }
      return true;
    }
    case 11:
    case 12:
    case 42: {
      const int32_t id = in.I32();
      const std::string title = CutGbkText(in.Rest(), 8);
      if (sub == 12) return Notice(NameOf(id) + "改掉你的门派封号为" + title), true;
      Tqe_Player* p = PlayerOf(id);
      if (p) p->sectTitle = title;
      if (sub == 11 && p && p->sectId == OwnSectId() && qe_FactionManager &&
          qe_FactionManager->HasLeader(static_cast<int16_t>(OwnSectId()), OwnId()))
        Notice(p->GetName() + "的门派封号已成功改变成" + title);
      return true;
    }
    case 13: {
      const int32_t id = in.I32();
      Notice(NameOf(id) + "特赦你的门派处罚");
      return true;
    }
    case 14: {
      const uint32_t money = in.U32();
      const uint16_t letters = in.U16();
      Notice("门派尚余金钱：" + std::to_string(money) + "，成功寄发" + std::to_string(letters) + "封");
      return true;
    }
    case 15: OnSectItemStored(in); return true;
    case 16: OnSectItemTaken(in); return true;
    case 18:
    case 20: OnSectFeatureMessage(sub, in.Rest()); return true;
    case 19: {
      const uint16_t votes = in.U16();
      const uint8_t result = in.U8();
      if (result == 1) Notice("投票成功，目前掌门的罢免票数：" + std::to_string(votes));
      if (result == 2) Notice("已经投过");
      return true;
    }
    case 21: OnSectRemoved(in); return true;
    case 22: {
      const uint16_t sectId = in.U16();
      if (qe_Role) qe_Role->SetSectId(sectId);
      SetSectOf(OwnId(), sectId);
      return true;
    }
    case 23: {
      const uint8_t condition = in.U8(), minutes = in.U8();
      Notice("你被门派以违反规定处罚" + SectConditionLabel(condition) + "，尚余" + std::to_string(minutes) + "分钟");
      return true;
    }
    case 25: {
      const uint32_t money = in.U32();
      Notice("门派尚余金钱：" + std::to_string(money));
      return true;
    }
    case 26: {
      const uint8_t result = in.U8();
      if (result == 1) Notice("扣缴门派费成功");
      if (result == 2) {
        const int32_t amount = in.I32();
        Notice("目前门派经费不足扣缴，请尽快汇款" + std::to_string(amount) + "钱补足");
      }
      return true;
    }
    case 27: OpenSectNotes(in.Rest()); return true;
    case 28: {
      const uint8_t n = in.U8();
      Notice(in.Rest() + "已经收到" + std::to_string(n) + "封警告函");
      return true;
    }
    case 29: {
      in.Skip(4);
      Notice(in.Rest() + "已经被门派师辈们公投开除");
      return true;
    }
    case 30: Notice("刚刚警告" + in.Rest() + "失败，因为一天内不能同时发二封警告函给同一人"); return true;
    case 31: {
      const int32_t id = in.I32();
      const uint8_t votes = in.U8(), result = in.U8();
      Notice(result == 1 ? "推举" + NameOf(id) + "当掌门，其得票数：" + std::to_string(votes) : std::string("推举失败"));
      return true;
    }
    case 32: {
      const int32_t id = in.I32();
      const uint8_t votes = in.U8();
      if (PlayerOf(id)) Notice(NameOf(id) + "推举你当掌门，目前得票数：" + std::to_string(votes));
      return true;
    }
    case 33: {
      const uint8_t votes = in.U8();
      Notice("目前推举票数：" + std::to_string(votes));
      return true;
    }
    case 34: {
      const int32_t id = in.I32();
      const uint16_t sectId = in.U16();
      if (id < 0) throw TNetRangeError("malformed leader id " + std::to_string(id));
      if (qe_FactionManager)
        if (Tqe_Faction* f = qe_FactionManager->Get(qe_FactionManager->IndexOfId(static_cast<int16_t>(sectId))))
          f->leader = id;
      Notice("恭贺" + NameOf(id) + "接掌" + SectNameOf(sectId) + "门派");
      return true;
    }
    case 35: {
      const int32_t id = in.I32();
      const uint16_t sectId = in.U16();
      if (PlayerOf(id) && !SectNameOf(sectId).empty()) Notice(NameOf(id) + "正式加入" + SectNameOf(sectId) + "门派");
      if (id == OwnId()) OrgState().IsApprentice = 0;
      return true;
    }
    case 36: {
      const uint8_t a = in.U8(), f = in.U8(), t = in.U8(), s = in.U8();
      OrgState().IsApprentice = a;
      OrgState().HasFounded = f;
      OrgState().SectFlag3 = t;
      OrgState().DiscipleSupport = s;
      return true;
    }
    case 37: {
      const uint8_t n = in.U8();
      if (qe_Role) qe_Role->RemoveBagItems(kWarningLetter, -1, n, 0, 0);
      Notice("掌门已经取消对你的警告");
      return true;
    }
    case 38: OnFoundingSupportAsked(in); return true;
    case 39: OnFoundingVotes(in); return true;
    case 40:
    case 41: {
      const int32_t voter = in.I32();
      uint8_t middle = 1;
      if (sub == 41) middle = in.U8();
      const uint16_t votes = in.U16();
      if (!PlayerOf(voter)) return true;
      if (sub == 40) return Notice(NameOf(voter) + "目前累积票数：" + std::to_string(votes)), true;
      // A middle byte of 0 tells a vote against.
      Notice(NameOf(voter) + (middle == 0 ? "不" : "") + "同意你创派，目前累积票数：" + std::to_string(votes));
      return true;
    }
    case 44: {
      in.Skip(4);
      const uint8_t result = in.U8();
      Notice(result == 1 ? "投同意开除票成功" : "投同意开除票失败");
      return true;
    }
    case 45: OnMembersExpelled(in); return true;
    case 46: OnDutyHolders(in); return true;
    case 47: {
      const int32_t id = in.I32(), amount = in.I32();
      if (PlayerOf(id)) Notice(NameOf(id) + "捐给门派" + std::to_string(amount) + "钱两");
      return true;
    }
    case 48: OnSectMemberNames(in.Rest()); return true;
    case 50:
      if (qe_PlayerManager) qe_PlayerManager->ReadSectTitles(in.Rest());
      return true;
    case 51: {
      const uint8_t s = in.U8();
      OrgState().DiscipleSupport = s;
      return true;
    }
    // The shared list window's lists (8, 17, 24, 43, 49) are drawn by the list fillers, not built yet.
    case 8:
    case 17:
    case 24:
    case 43:
    case 49: return true;
    default: return true;  // 9 is not used
  }
}

}  // namespace

TOrgFeatureState& OrgState() {
  static TOrgFeatureState state;
  return state;
}

void ResetOrgState() { OrgState() = TOrgFeatureState{}; }

void HandleOrgMessage(uint8_t kind, const std::string& body) {
  TMsgBody in(body);
  switch (kind) {
    case 78: return OnRecommended(in);
    case 79: return OnFounded(in);
    case 80: return OnLeaderHandedOver(in);
    case 81: return OnRankChanged(in);
    case 82: return OnFunds(in);
    case 83: return OnTitleGiven(in);
    case 84: {
      const int32_t inviter = in.I32();
      return OpenJoinInvitation(inviter, in.Rest());
    }
    case 85: return OnJoinAnswer(in);
    case 86: return OnExpelled(in);
    case 87: return OnMemberLeft(in);
    case 88: return OpenRankView(body);
    case 89: return OpenOrgRuleBook(body);
    case 91: return OnLeaderRecalled(in);
    case 92: return OpenOnlineMembers(body);
    default: return;
  }
}

bool HandleOrgRecallNotice(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub != 1 && sub != 2) return false;
  const std::string own = qe_Role ? qe_Role->GetName() : std::string();
  Notice(own + (sub == 1 ? "投下罢免票" : "撤销罢免"));
  return true;
}

void HandleOrgRelations(const std::string& body) {
  TMsgBody in(body);
  const uint8_t s = in.U8();
  switch (s) {
    case 10: return OpenOrgNews(in.Rest());
    case 11: return OnMergeAsked(in);
    case 12: {
      const uint16_t count = in.U16();
      return Notice("你的组织与" + in.Rest() + "(" + "人数" + ":" + std::to_string(count) + "人" + ")" + "组织" + "合并");
    }
    case 13: return Notice("双方组织合并后的人数超过最大上限,合并失败!");
    case 14: return Notice("对方帮主不在线上,无法合并组织");
    case 15: return Notice(in.Rest() + "组织" + "拒绝与你们合并");
    case 16: return ShowOrgMemberList(in.Rest());
    case 17: return OnMerged(in);
    default: return OnDiplomacy(s, in);
  }
}

void HandleSectLeft(const std::string& body) {
  const uint8_t result = TMsgBody(body).U8();
  Tqe_Role* role = qe_Role;
  if (!role) return;
  auto removeSectItems = [role] {
    for (uint16_t code = 53818; code <= 53842; ++code)
      if (role->CountBagEntries(code) > 0) role->RemoveBagItems(code, -1, 1, 0, 0);
  };
  switch (result) {
    case 1:
    case 5:
      role->RemoveBagItems(kWarningLetter, -1, 4, 0, 0);
      Notice("你已经脱离门派");
      removeSectItems();
      if (result == 1) ScaleSkillLevels(*role, 1, 2);
      role->SetSectId(0);
      if (Tqe_Player* p = role->OwnPlayer()) p->sectName.clear();
      OrgState().IsApprentice = 0;
      break;
    case 2: Notice("无法背叛门派"); break;
    case 3:
      ScaleSkillLevels(*role, 4, 5);
      OrgState().IsApprentice = 0;
      break;
    case 4:
      ScaleSkillLevels(*role, 1, 2);
      OrgState().IsApprentice = 0;
      removeSectItems();
      Notice("你已经脱离门派");
      break;
    default: throw TNetRangeError("malformed result " + std::to_string(result));
  }
}

bool HandleSectFamily(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub < 1 || sub > 51) return false;
  TMsgBody in(body, 1);
  return SectSub(sub, in);
}

void OnMergeNameEntered(bool ok, const std::string& name) {
  if (!ok) return;
  if (qe_OrgManager && name == qe_OrgManager->OwnOrgName()) return Notice("你耍我呀,自己的组织怎么合并?!");
  Send(std::string("\x4F\x04", 2) + name);
}

std::string CheckSectName(const std::string& typed, std::string& cut) {
  if (TrimOrgName(typed).empty()) return "门派名称不能空白";
  if (qe_RoleRecords && qe_RoleRecords->HasDirtyWord(typed)) return "请输入正确名称";
  cut = CutGbkText(typed, 8);
  const std::string trimmed = TrimOrgName(cut);
  for (const char* builtIn : kBuiltInSectNames)
    if (trimmed == builtIn) return "请输入适用名称";
  // Blanks, quotes and separators of the wire texts make no sect name.
  for (char c : cut)
    if (c == ' ' || c == '\'' || c == '"' || c == '@' || c == '#' || static_cast<uint8_t>(c) < 0x20)
      return "请输入适用名称";
  return {};
}

std::string FormatGameTime(uint32_t t) {
  if (t == 0) return {};
  const uint32_t y = t % 34560;
  const uint32_t month = y / 2880 + 1, r = y % 2880, day = r / 96 + 1, h = r % 96;
  return std::to_string(month) + "月" + std::to_string(day) + "日" + DoubleHourNames[static_cast<size_t>(h / 8)] + "时" + std::to_string(h % 8) + "刻";
}
