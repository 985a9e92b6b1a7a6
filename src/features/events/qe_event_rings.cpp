// The own player's events outside contests: rewards (44), a life-skill master's refusal (52), the empty
// put-item request (56), ring offers and summons with their answers (90..93), the ring slot (94), the
// treasure-count list (97), the control panel's eighteen progress flags (98) and the map-15000 flag (99).
#include <array>

#include "core/qe_eventshooks.h"
#include "core/qe_notice.h"
#include "features/events/qe_event_parts.h"
#include "features/events/qe_events.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_hudstate.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"
#include "world/qe_players.h"

namespace {

constexpr uint16_t kRingA = 23045, kRingB = 23046;
constexpr int32_t kFlagMap = 15000, kFlagNpc = 40210;
uint16_t pendingRing = 0;
uint8_t ownMap15000Flag = 0;

void Rewards(uint8_t, TEventsData& data) {
  const int32_t money = data.Id(), bank = data.Id();
  GameNotice("获得奖励金: " + std::to_string(money), 0);
  if (bank != 0) GameNotice("钱庄获得奖励金: " + std::to_string(bank), 0);
  while (!data.AtEnd()) {
    const uint16_t code = data.U16();
    const uint8_t count = data.U8();
    const uint16_t index = ItemIndexOfCode(code);
    if (index > 30000 || index >= kItemSlots) throw TEventsShort("item code " + std::to_string(code) + " not in the item table");
    GameNotice("获得: " + ItemRecordOfCode(code).Name + "X" + std::to_string(count) + "个", 0);
  }
}

void MasterRefusal(uint8_t, TEventsData& data) {
  static constexpr std::array<const char*, 11> kSkills = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                                         "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};
  const uint8_t skill = data.U8();
  if (skill >= kSkills.size()) throw TEventsShort("life skill out of range");
  GameNotice(std::string("『") + kSkills[skill] + "』技能师,条件或所携物品不符", 2);
}

void EmptyPutItem(uint8_t, TEventsData&) {
  if (qe_MsgSender) qe_MsgSender->SendDropItem(0, 0, 0, 0, 0);
}

void RingOffer(uint8_t, TEventsData& data) {
  const int32_t proposer = data.Id();
  pendingRing = data.U16();
  std::string name;
  EventPlayerName(proposer, name);
  if (qe_OKCancelForm)
    qe_OKCancelForm->Ask(proposer, "『" + name + "』" + "询问你是否愿意接受他的对戒",
                         [](bool ok, int id) { AnswerRingOffer(ok, id); });
}

void RingAnswer(uint8_t, TEventsData& data) {
  const int32_t other = data.Id();
  std::string name;
  if (!EventPlayerName(other, name)) return;
  const uint8_t answer = data.U8();
  if (answer == 1) GameNotice("『" + name + "』" + "同意收下你的对戒", 2);
  else if (answer == 2) GameNotice("『" + name + "』" + "拒绝收下你的对戒", 2);
}

void SendSummonsAnswer(int32_t summoner, uint8_t answer) {
  if (!qe_MsgSender) return;
  plat::ByteWriter w;
  w.I32(summoner).U8(answer);
  qe_MsgSender->SendKind9B(0x36, w.Str());
}

void Summons(uint8_t, TEventsData& data) {
  const int32_t summoner = data.Id();
  std::string name;
  EventPlayerName(summoner, name);
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  const bool busy = (EventsWindowHooks().practiceOrNpcTalkOpen && EventsWindowHooks().practiceOrNpcTalkOpen()) ||
                    (own && (own->Group != nullptr || (own->StatusFlags[0] & 0x08) != 0));
  if (busy) return SendSummonsAnswer(summoner, 3);
  if (qe_OKCancelForm)
    qe_OKCancelForm->Ask(summoner, "是否愿意接受『" + name + "』" + "的召唤",
                         [](bool ok, int id) { AnswerSummons(ok, id); });
}

void SummonsAnswer(uint8_t, TEventsData& data) {
  const int32_t other = data.Id();
  std::string name;
  if (!EventPlayerName(other, name)) return;
  switch (data.U8()) {
    case 2: GameNotice("『" + name + "』" + "不同意被召唤", 2); break;
    case 3: GameNotice("『" + name + "』" + "忙碌中...", 2); break;
    case 4: GameNotice("场景位置不对", 0); break;
    default: break;
  }
}

void RingSlot(uint8_t, TEventsData& data) {
  const uint16_t code = data.U16();
  const int16_t value = data.I16();
  const uint8_t variant = data.U8();
  if (!qe_Role) return;
  Tqe_EquipSlot& slot = qe_Role->equipSlots[7];
  slot.itemCode = static_cast<int16_t>(code);
  slot.amount = value;
  slot.durability = variant;
}

void TreasureCounts(uint8_t, TEventsData& data) {
  if (ItemUseHooks().fillChoiceForm) ItemUseHooks().fillChoiceForm(0, 1, data.Rest());
}

void ProgressFlags(uint8_t, TEventsData& data) {
  if (!qe_ControlPanelState) return;
  auto& flags = qe_ControlPanelState->ProgressFlags;
  flags.fill(0);
  while (!data.AtEnd()) {
    const uint8_t n = data.U8();
    if (n >= 1 && n <= flags.size()) flags[n - 1] = 1;
  }
}

void Map15000Flag(uint8_t, TEventsData& data) {
  const uint8_t on = data.U8();
  if (on == 1) ownMap15000Flag = 1;
  else if (on == 2) ownMap15000Flag = 0;
  if (EventOwnMap() != kFlagMap || !qe_NPCManager) return;
  if (Tqe_NPC* npc = qe_NPCManager->GetNpc(qe_NPCManager->FindNthByCode(kFlagNpc, 1)))
    Tqe_NPCManager::SetNpcShown(*npc, ownMap15000Flag);
}

}  // namespace

bool EventPlayerName(int32_t id, std::string& name) {
  name.clear();
  const Tqe_Player* p = qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id)) : nullptr;
  if (!p) return false;
  name = p->GetName();
  return true;
}

int32_t EventOwnMap() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->NowMap : 0; }

void AnswerRingOffer(bool ok, int32_t proposerId) {
  if ((pendingRing != kRingA && pendingRing != kRingB) || !qe_MsgSender) return;
  plat::ByteWriter w;
  w.I32(proposerId).U8(ok ? 1 : 2).U16(pendingRing);
  qe_MsgSender->SendKind9B(0x34, w.Str());
}

void AnswerSummons(bool ok, int32_t summonerId) { SendSummonsAnswer(summonerId, ok ? 1 : 2); }

uint16_t PendingRingCode() { return pendingRing; }
void ForgetPendingRing() {
  pendingRing = 0;
  ownMap15000Flag = 0;
}

void RegisterEventRings() {
  BindEventsSubcode(44, Rewards);
  BindEventsSubcode(52, MasterRefusal);
  BindEventsSubcode(56, EmptyPutItem);
  BindEventsSubcode(90, RingOffer);
  BindEventsSubcode(91, RingAnswer);
  BindEventsSubcode(92, Summons);
  BindEventsSubcode(93, SummonsAnswer);
  BindEventsSubcode(94, RingSlot);
  BindEventsSubcode(97, TreasureCounts);
  BindEventsSubcode(98, ProgressFlags);
  BindEventsSubcode(99, Map15000Flag);
}
