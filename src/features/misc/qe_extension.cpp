// Kind 189's base handler: the extension sub-codes no feature link took (the advanced life skills' results
// that change the role's tables, the offline practice, the bank lock, the slot-machine bonus, the podium,
// the platform-currency exchange, the inner elixir and the confession request). A body shorter than a field
// read, a negative id or an index out of range ends the message with a line in the warning log.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/qe_notice.h"
#include "core/qe_msgbody.h"
#include "features/lottery/qe_ticketslot.h"
#include "features/misc/qe_misc.h"
#include "features/service/Bix_NormalForm.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "map/qe_scenestate.h"
#include "martial/qe_kf_rules.h"
#include "martial/qe_martialrecords.h"
#include "net/qe_msgsend.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_npcmanager.h"
#include "world/qe_players.h"

namespace {

void ExtNote(const std::string& text, int colour = 0) { GameNotice(text, colour); }

void ExtFault(uint8_t sub, const std::string& what) {
  WriteWarningLog("kind 189 sub-code " + std::to_string(sub) + ": " + what + ", message dropped");
}

int32_t ExtOwnId() { return qe_Role ? qe_Role->CharacterId : 0; }

std::string ExtPlayerName(int32_t id) {
  if (!qe_PlayerManager) return {};
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
  return p ? p->GetName() : std::string();
}

std::string ExtItemName(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  if (index == 0 || index >= kItemSlots) return {};
  return ItemTable[index].Name;
}

Tqe_Man* ExtManOnMap(int32_t id) { return qe_Mans ? qe_Mans->GetMan(qe_Mans->IndexOfId(id)) : nullptr; }

void AreaPermit(std::string_view rest) {
  TMsgBody r(rest);
  const int32_t id = r.I32();
  const uint8_t result = r.U8();
  const uint16_t area = r.U16();
  switch (result) {
    case 1:
      if (id == ExtOwnId()) {
        if (qe_HighLevelSkill) qe_HighLevelSkill->AuthorisedArea = area;
        return ExtNote("你已被授权在此资源区工作");
      }
      return ExtNote(ExtPlayerName(id) + "已被授权使用此资源区");
    case 2: return ExtNote("人数已满 授权失败");
    case 3: return ExtNote("被授权人技能不足 授权失败");
    case 4: return ExtNote("对方在别的资源区已被授权 一个人只能被授权一个工作区");
    default: return;
  }
}

void DeleteAdvSkill(std::string_view rest) {
  TMsgBody r(rest);
  const uint8_t kind = r.U8(), category = r.U8();
  if (!qe_Role) return;
  auto& slots = qe_Role->workSkills;
  for (auto& s : slots) {
    if (s.kind == kind && s.key == category) {
      s = Tqe_WorkSkillRecord{};
      ExtNote("删除成功");
      break;
    }
  }
  std::stable_partition(slots.begin(), slots.end(), [](const Tqe_WorkSkillRecord& s) { return s.key != 0; });
}

void PracticeResult(std::string_view rest) {
  TMsgBody r(rest);
  const uint8_t kind = r.U8(), category = r.U8(), level = r.U8();
  const uint32_t experience = r.U32();
  const uint16_t essence = r.U16();
  if (!qe_Role) return;
  for (auto& s : qe_Role->workSkills) {
    if (s.kind == kind && s.key == category) {
      s.value = static_cast<int32_t>(experience);
      s.word = level;
      break;
    }
  }
  qe_Role->SetAttribute(22, essence);
  if (essence < 40) {
    if (qe_HighLevelSkill) qe_HighLevelSkill->PracticeTime = 0;
    ExtNote("精不足 无法修炼");
  }
  if (qe_Cursor && qe_Cursor->Kind != 0) ExtNote("进阶技能 修练中...");
}

void RestoreResult(std::string_view rest) {
  ExtNote(TMsgBody(rest).U8() == 1 ? "还原成功" : "还原失败");
  if (!qe_Role) return;
  Tmef_HighLevelSkill* skill = qe_HighLevelSkill;
  if (skill && skill->ChosenRestore >= 0 && static_cast<size_t>(skill->ChosenRestore) < skill->RestoreEntries.size()) {
    const auto& e = skill->RestoreEntries[static_cast<size_t>(skill->ChosenRestore)];
    const auto amount = static_cast<int16_t>(e.Word2);
    if (qe_Role->RemoveBagItem(e.Word0, amount, 0, e.Byte6) <= 0) qe_Role->RemoveBagItem(e.Word0, amount, 20, e.Byte6);
  }
  const std::string_view records = rest.substr(1);
  size_t at = 0;
  for (; at + 5 <= records.size(); at += 5) {
    TMsgBody r(records, at);
    const uint16_t code = r.U16();
    const int16_t amount = r.I16();
    qe_Role->AddBagItem(code, amount, 0, r.U8());
  }
  if (at != records.size()) ExtFault(10, "a cut item record at the end");
}

void ServantCompose(std::string_view rest) {
  TMsgBody r(rest);
  const uint16_t product = r.U16();
  const int16_t amount = r.I16();
  const uint8_t variant = r.U8(), count = r.U8();
  if (qe_Role)
    for (int i = 0; i < count; ++i) qe_Role->AddBagItem(product, amount, 0, variant);
  ExtNote(product != 0 ? "得到" + ExtItemName(product) : std::string("合成失败"));
}

void Podium(std::string_view rest) {
  TMsgBody(rest).Need(135);
  auto& podium = MiscMessageState().Podium;
  for (size_t k = 0; k < 3; ++k) {
    std::copy_n(rest.data() + k * 45, 45, podium[k].begin());
    if (podium[k][28] == 0) {
      static const std::string kVacant = "从缺";
      std::fill(podium[k].begin() + 29, podium[k].end(), 0);
      podium[k][29] = static_cast<uint8_t>(kVacant.size());
      std::copy(kVacant.begin(), kVacant.end(), podium[k].begin() + 30);
      std::fill(podium[k].begin() + 8, podium[k].begin() + 28, 0);
    }
  }
  // The statue NPCs of map 2800 read the records (their names whenever they are drawn).
  if (qe_SceneState && qe_SceneState->MapId == 2800 && qe_NPCManager) qe_NPCManager->UpdateChampionStatues();
}

void Exchange(std::string_view rest) {
  TMsgBody r(rest);
  const uint8_t k = r.U8();
  const int32_t id = r.I32();
  if (id < 0) return ExtFault(68, "bad exchange header");
  if (id != ExtOwnId()) return;
  if (k == 2) {
    r.U32();
    r.U16();
    const uint8_t n = r.U8();
    r.Skip(n);
    r.U32();
    r.U32();
    const uint8_t result = r.U8();
    if (result == 0) ExtNote("兑换失败！");
    else if (result == 1) ExtNote("兑换成功！");
    else if (result == 2) ExtNote(" 验证码错误！ 请至Morvik手机WAP网页进行确认。");
  } else if (k == 3) {
    TMsgBody v(rest, 5);
    v.Skip(6);
    const uint32_t amount = v.U32();
    ExtNote("获得Zelta" + std::to_string(amount));
  }
}

bool ElixirFormShown() { return qe_BixNormalForm && qe_BixNormalForm->Visible; }

// The multi-purpose form's elixir page (mode 3 or 4) redrawn from the kept record, while the form is shown.
// The record gives no gathered flag: the page takes the inner force as released.
void RefreshElixirPage(bool strengthening) {
  if (!ElixirFormShown()) return;
  const TMiscMessageState& st = MiscMessageState();
  TElixirFigures f;
  f.Element = st.ElixirElement();
  f.Level = st.ElixirLevel();
  f.Percent = st.ElixirPercent();
  f.Value = static_cast<int32_t>(st.ElixirValue());
  f.Strengthening = st.ElixirEffect();
  if (strengthening) qe_BixNormalForm->FillStrengthenPage(f);
  else qe_BixNormalForm->RefreshElixirPage(f);
}

void Elixir(std::string_view rest) {
  TMsgBody r(rest);
  const uint8_t s = r.U8();
  auto& st = MiscMessageState();
  switch (s) {
    case 1: {
      const uint8_t result = r.U8();
      if (result < 1 || result > 2) return ExtFault(69, "bad elixir choice result");
      return ExtNote(result == 1 ? "获得一颗五行内丹" : "选择失败");
    }
    case 2:
      if (r.Remaining() < 29) return ExtFault(69, "short elixir record");
      r.Bytes(st.Elixir.data(), 29);
      return RefreshElixirPage(false);
    case 3: {
      const uint16_t level = r.U16();
      st.Elixir[5] = static_cast<uint8_t>(level);
      st.Elixir[6] = static_cast<uint8_t>(level >> 8);
      if (ElixirFormShown()) st.Elixir[7] = static_cast<uint8_t>(level / 100 * 6 + 5);
      return RefreshElixirPage(false);
    }
    case 4: {
      const int32_t value = r.I32();
      if (value < 0) return ExtFault(69, "bad elixir value");
      for (int i = 0; i < 4; ++i) st.Elixir[8 + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
      return RefreshElixirPage(false);
    }
    case 5:
      while (!r.AtEnd()) {
        const int32_t id = r.I32();
        const uint8_t slot = r.U8(), on = r.U8();
        if (id < 0 || slot > 6) return ExtFault(69, "bad effect-slot record");
        if (Tqe_Man* m = ExtManOnMap(id)) m->StatusFlags[slot] = on != 0 ? 1 : 0;
      }
      return;
    case 6: {
      const uint8_t result = r.U8();
      if (result != 1) return ExtNote("转换失败");
      ExtNote("转换成功");
      if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\x31\xAF\x02", 3));
      return;
    }
    case 7:
      while (!r.AtEnd()) {
        const int32_t id = r.I32();
        if (Tqe_Man* m = ExtManOnMap(id)) m->StatusFlags[0] = 1;
      }
      return;
    case 8: {
      const uint8_t result = r.U8(), effect = r.U8();
      ExtNote(result == 1 ? "强化成功" : "强化失败");
      st.Elixir[17] = effect >= 243 ? 0 : effect;
      return RefreshElixirPage(true);
    }
    default: return;
  }
}

void Confession(std::string_view rest) {
  TMsgBody r(rest);
  const int32_t id = r.I32();
  if (id < 0) return ExtFault(73, "bad man id");
  const Tqe_Man* man = ExtManOnMap(id);
  if (!man) return;
  const int32_t units = qe_MartialRecords ? qe_MartialRecords->OnlineTimeUnits : 0;
  if (units >= 1200 && qe_OKCancelForm) {
    std::string name = ExtPlayerName(id);
    qe_OKCancelForm->Ask(id, "是否接受" + name + "告白", OnConfessionAnswered);
    return;
  }
  if (units < 1200) {
    OnConfessionAnswered(false, id);
    ExtNote("上线时数不足");
  }
}

}  // namespace

void OnConfessionAnswered(bool ok, int manId) {
  if (manId == -1 || !qe_MsgSender) return;
  const auto id = static_cast<uint32_t>(manId);
  std::string m("\x31\xB3\x02", 3);
  m += static_cast<char>(ok ? 1 : 2);
  for (int i = 0; i < 4; ++i) m += static_cast<char>(id >> (8 * i));
  qe_MsgSender->SendQueued(m);
}

void HandleExtension(const std::string& body) {
  if (body.empty()) return;
  const auto sub = static_cast<uint8_t>(body[0]);
  const std::string_view rest = std::string_view(body).substr(1);
  auto& st = MiscMessageState();
  switch (sub) {
    case 0: case 18: case 38: case 39: case 40: case 59: case 60: case 70: return;
    case 3: return AreaPermit(rest);
    case 7: return DeleteAdvSkill(rest);
    case 8: return PracticeResult(rest);
    case 10: return RestoreResult(rest);
    case 20: return ApplyCombatantEffects(rest);
    case 34: {
      TMsgBody r(rest);
      const uint8_t kind = r.U8();
      r.U16();
      r.U32();
      if (qe_HighLevelSkill) qe_HighLevelSkill->ServantHired = kind;
      return;
    }
    case 35: return;  // the furnace's timer: the furnace window is not part of this client yet
    case 36: return ServantCompose(rest);
    case 61:
      if (const uint8_t result = TMsgBody(rest).U8(); result == 1) ExtNote(std::string("离线练功") + "设定成功");
      else if (result == 2) ExtNote(std::string("离线练功") + "设定失败");
      return;
    case 62:
      st.SlotPrizePending = TMsgBody(rest).U8();
      TicketSlotClosing = st.SlotPrizePending;
      return;
    case 65: {
      TMsgBody r(rest);
      const uint32_t v = r.U32();
      st.RoleValue65 = v;
      return;
    }
    case 67: return Podium(rest);
    case 68: return Exchange(rest);
    case 69: return Elixir(rest);
    case 71:
      st.BankLock = TMsgBody(rest).U8();
      // In the ordinary white: the strip's colour 3 is black on black, which the player never sees.
      if (st.BankLock == 0) ExtNote("钱庄已开锁", 0);
      else if (st.BankLock == 1) ExtNote("钱庄已上锁", 0);
      return;
    case 72: {
      TMsgBody r(rest);
      const uint16_t code = r.U16();
      if (qe_TicketLaba) qe_TicketLaba->BonusPrize = code;
      return ExtNote("恭喜获得\"拉霸加码送\"一次机会");
    }
    case 73: return Confession(rest);
    case 74: {
      TMsgBody r(rest);
      const uint16_t v = r.U16();
      if (qe_Role) qe_Role->SetAttribute(53, v);
      return;
    }
    default:
      if (sub > 74) return;
      WriteWarningLog("kind 189 sub-code " + std::to_string(sub) + ": nothing serves it, ignored");
      return;
  }
}
