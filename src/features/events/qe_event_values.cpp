// Single values of the own character, the figures on the map and the panels: the companions that follow a
// man (109, 187, 188), the feeding item's values (110, 111), the scene's finished effect (113), the three
// arts chosen after the third rebirth (116), the panel byte (117), the own character taking off its third
// equipment slot (120), prestige, official rank and knowledge (150), the accumulated kill value (192), the
// players' group tags (193), the martial-art slots of fight kind 26 (194), the restricted-server flag (195)
// and the hidden faction ids (208); and the boss notices of the special fights (142..148, 181, 182).
#include <algorithm>
#include <array>

#include "core/qe_notice.h"
#include "features/events/qe_event_parts.h"
#include "features/events/qe_events.h"
#include "martial/ZQW_KF_Unit.h"
#include "net/qe_comm.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

constexpr size_t kHiddenFactions = 200;

TFigureValueState values;

void BossNotice(uint8_t subCode, TEventsData&) {
  static constexpr std::array<const char*, 7> kBeasts = {"玄武施展气疗术", "朱雀施展重生术", "白虎施展狂怒吼", "青龙施展金钟铁甲",
                                                        "麒麟施展定身术", "风怪无敌开始",   "风怪无敌时间结束"};
  if (subCode >= 142 && subCode <= 148) GameNotice(kBeasts[subCode - 142u], 1);
  else if (subCode == 181) GameNotice("成昆无敌开始", 1);
  else if (subCode == 182) GameNotice("成昆无敌时间结束", 1);
}

void TakeOffThirdSlot(uint8_t, TEventsData&) {
  if (qe_Role) qe_Role->Unequip(3);
}

void RestrictedServer(uint8_t, TEventsData&) {
  if (qe_Commute) qe_Commute->EventSwitch195 = 1;
}

// 109 companion A, 187 B (the guardian god that follows the man), 188 C.
void Companions(uint8_t subCode, TEventsData& data) {
  while (!data.AtEnd()) {
    const int32_t id = static_cast<int32_t>(data.U32());
    const uint8_t v = data.U8();
    Tqe_Man* m = qe_Mans ? qe_Mans->GetMan(qe_Mans->IndexOfId(id)) : nullptr;
    if (!m) continue;
    (subCode == 109 ? m->CompanionLook1 : subCode == 187 ? m->CompanionLook2 : m->CompanionLook3) = v;
  }
}

void FeedingFlags(TEventsData& data) {
  const uint8_t f1 = data.U8(), f2 = data.U8();
  if (!qe_ControlForm) return;
  qe_ControlForm->EventOption1 = f1 == 1 ? 1 : 0;
  qe_ControlForm->EventOption2 = f2 == 1 ? 1 : 0;
}

void FeedingValues(uint8_t subCode, TEventsData& data) {
  if (subCode == 110) {
    const int32_t wound = data.Id();
    if (qe_ControlForm) qe_ControlForm->GuardianDamage = wound;
    const int32_t maximum = data.Id();
    if (qe_ControlForm) qe_ControlForm->GuardianDamageMax = qe_ControlForm->EventValueB = maximum;
    const int32_t attribute = data.Id();
    if (qe_ControlForm) qe_ControlForm->GuardianAttribute = attribute;
    const uint8_t state = data.U8();
    if (qe_ControlForm) qe_ControlForm->GuardianState = state;
  }
  FeedingFlags(data);
}

void EffectDone(uint8_t, TEventsData&) {
  if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
}

void ChosenArts(uint8_t, TEventsData& data) {
  const uint16_t a = data.U16(), b = data.U16(), c = data.U16();
  if (qe_CommandForm) qe_CommandForm->AutoPracticeArts = {a, b, c};
}

void PanelByte(uint8_t, TEventsData& data) { values.panelByte = data.U8(); }

void Standing(uint8_t, TEventsData& data) {
  const int32_t prestige = data.Id();
  if (qe_Role) qe_Role->fame = static_cast<uint32_t>(prestige);
  values.officialRank = data.U8();
  values.knowledgePoints = data.Id();
}

void AccumulatedKillValue(uint8_t, TEventsData& data) { values.killValue = data.U16(); }

void GroupTags(uint8_t, TEventsData& data) {
  while (!data.AtEnd()) {
    const int32_t id = static_cast<int32_t>(data.U32());
    const std::string area = data.Text(16);
    std::string name;
    if (!EventPlayerName(id, name)) continue;
    const size_t length = std::min<size_t>(static_cast<uint8_t>(area[0]), 15);
    const std::string tag = area.substr(1, length);
    auto it = std::find_if(values.tags.begin(), values.tags.end(), [id](const auto& t) { return t.first == id; });
    if (it != values.tags.end()) it->second = tag;
    else values.tags.emplace_back(id, tag);
    values.ownTag = tag;
  }
}

void ArtSlots(uint8_t, TEventsData& data) {
  while (!data.AtEnd()) {
    const int32_t art = data.I32();
    const uint16_t level = data.U16();
    const int32_t proficiency = data.I32();
    if (!qe_ControlForm) continue;
    size_t slot = values.slotArts.size();
    for (size_t k = 0; k < values.slotArts.size() && slot == values.slotArts.size(); ++k)
      if (values.slotArts[k] == art) slot = k;
    for (size_t k = 0; k < values.slotArts.size() && slot == values.slotArts.size(); ++k)
      if (values.slotArts[k] == 0) slot = k;
    if (slot == values.slotArts.size()) continue;
    values.slotArts[slot] = art;
    Tqe_ControlForm::TSkillLine& line = qe_ControlForm->skillLines[slot];
    line.count = art != 0 ? 1 : 0;
    line.skillLineLevel = level;
    line.skillLineMastery = static_cast<uint32_t>(proficiency);
    line.skillLineName = KFManager ? KFManager->GetSkillName(art, 0) : std::string();
  }
}

void HiddenFactions(uint8_t, TEventsData& data) {
  while (!data.AtEnd()) {
    const int32_t id = static_cast<int32_t>(data.U32());
    if (values.hiddenFactions.size() >= kHiddenFactions) throw TEventsShort("a 201st hidden faction id");
    values.hiddenFactions.push_back(id);
  }
}

}  // namespace

TFigureValueState& EventFigureValues() { return values; }

bool IsInStageIdList(int32_t id) {
  return std::find(values.hiddenFactions.begin(), values.hiddenFactions.end(), id) != values.hiddenFactions.end();
}

void RegisterEventValues() {
  values = {};
  for (uint8_t s = 142; s <= 148; ++s) BindEventsSubcode(s, BossNotice);
  for (uint8_t s : {181, 182}) BindEventsSubcode(s, BossNotice);
  BindEventsSubcode(120, TakeOffThirdSlot);
  BindEventsSubcode(195, RestrictedServer);
  for (uint8_t s : {109, 187, 188}) BindEventsSubcode(s, Companions);
  for (uint8_t s : {110, 111}) BindEventsSubcode(s, FeedingValues);
  BindEventsSubcode(113, EffectDone);
  BindEventsSubcode(116, ChosenArts);
  BindEventsSubcode(117, PanelByte);
  BindEventsSubcode(150, Standing);
  BindEventsSubcode(192, AccumulatedKillValue);
  BindEventsSubcode(193, GroupTags);
  BindEventsSubcode(194, ArtSlots);
  BindEventsSubcode(208, HiddenFactions);
}
