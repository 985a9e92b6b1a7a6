// The server's messages that fill the master's teaching data and open the study windows by a list: the
// master's teaching list, introduction, learning conditions and self-created art powers (family 185), the
// recorded-arts list (184/5) and the recorded-arts copy (190/1).
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_npcdb.h"
#include "features/martial_study/TVor_RecordWugon.h"
#include "features/martial_study/TVor_StudyWugon.h"
#include "features/martial_study/Tmef_WuGonTrain.h"
#include "features/martial_study/Tmef_WuGonTrainInfo.h"
#include "features/martial_study/qe_martial_study.h"
#include "features/martial_study/qe_teaching.h"
#include "foundation/qe_log.h"
#include "martial/ZQW_KF_Unit.h"
#include "role/qe_role.h"
#include "ui/qe_vorscroll.h"
#include "windows/charwin/qe_choices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"
#include "world/qe_players.h"

namespace martial_study {

namespace {

constexpr uint8_t kRecordsKind = 184, kRecordsSub = 5;
constexpr uint8_t kCopyKind = 190, kCopySub = 1;
constexpr uint8_t kTeachingList = 12, kIntroduction = 15, kOffer = 17, kConditions = 24, kSelfArtPowers = 27,
                  kSectFeatures = 28;

// The player browses a master's offer or a master offered to take him: the introduction window's turn.
bool ViewingMaster() { return QueriedId != 0 || Teaching().OfferPending != 0; }

std::string MasterMessagesArtName(uint16_t id) { return KFManager ? KFManager->GetSkillName(id, 0) : std::string(); }

// The name of the man of the map with that id (empty when none is in view).
std::string ManName(uint32_t id) {
  if (!qe_Mans || id == 0) return {};
  const int32_t slot = qe_Mans->IndexOfId(static_cast<int32_t>(id));
  const Tqe_Man* m = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
  return m ? m->GetName() : std::string();
}

bool OnRecordList(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != kRecordsSub) return false;
  TVor_RecordWugon::ShowRecordList(body.substr(1));
  return true;
}

bool OnCopyList(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != kCopySub) return false;
  if (qe_StudyWugon) return true;
  if (body.size() % 2 == 0) WriteWarningLog("copy study list: an odd byte at the end is ignored");
  std::vector<TStudyOffer> offers;
  for (TMsgBody in(body, 1); in.Remaining() >= 2;) {
    const uint16_t id = in.U16();
    offers.push_back({id, 100, MasterMessagesArtName(id)});
  }
  TVor_StudyWugon::OpenFor(2, 0, MasterNpcName(), offers);
  return true;
}

void OnTeachingList(uint8_t, const std::string& rest) {
  TMsgBody in(rest);
  std::vector<std::pair<uint16_t, uint16_t>> pairs;
  while (in.Remaining() >= 4) {
    const uint16_t id = in.U16();
    pairs.emplace_back(id, in.U16());
  }
  if (LearnPending) {
    // The master's answer to a study request: his teaching table becomes the study window's offer.
    LearnPending = 0;
    // A sect trainee does not see the sect arts (ids above 9999) whose power in the second learning table
    // is above 31.
    const bool trainee = qe_Role && qe_Role->GetSectId() != 0 && ChoiceHooks().isTrainee && ChoiceHooks().isTrainee();
    auto held = [](uint16_t id) {
      for (const auto& [art, power] : Teaching().SelfArtPower)
        if (art == id) return power > 31;
      return false;
    };
    std::vector<TStudyOffer> offers;
    for (const auto& [id, level] : pairs)
      if (!(trainee && id > 9999 && held(id))) offers.push_back({id, level, {}});
    TVor_StudyWugon::OpenFor(1, static_cast<int32_t>(LearnTargetId), ManName(LearnTargetId), offers);
    return;
  }
  TTeachingData& d = Teaching();
  if (ViewingMaster()) {
    // The viewed master's arts; the player's own teaching table stays as it is.
    size_t n = 0;
    for (const auto& [id, level] : pairs) {
      if (n >= d.MasterArts.size()) break;
      TTeachingEntry& e = d.MasterArts[n++];
      e = {};
      e.Id = id;
      e.Level = level;
      e.Name = CutText(MasterMessagesArtName(id), TTeachingData::kNameBytes);
    }
    if (n < d.MasterArts.size()) d.MasterArts[n] = {};
    Tmef_WuGonTrainInfo::Ensure();
    return;
  }
  int n = 0;
  for (const auto& [id, level] : pairs) {
    if (n >= TTeachingData::kEntries) {
      WriteWarningLog("teaching list: entries past " + std::to_string(TTeachingData::kEntries) + " dropped");
      break;
    }
    TTeachingEntry& e = d.Entries[static_cast<size_t>(n++)];
    const std::string name = CutText(MasterMessagesArtName(id), TTeachingData::kNameBytes);
    e = {id, level, name, 0, 0, id, level, name};
  }
  d.Count = static_cast<uint8_t>(n);
  d.Loaded = 1;
  if (qe_WuGonTrain) qe_WuGonTrain->RightBar->SetLineCount(d.Count);
}

void OnIntroduction(uint8_t, const std::string& rest) {
  if (LearnPending) return;
  if (ViewingMaster()) return Tmef_WuGonTrainInfo::Ensure().Open(rest);
  TTeachingData& d = Teaching();
  d.Introduction = CutText(rest, TTeachingData::kIntroductionBytes);
  d.Loaded = 1;
}

void OnOffer(uint8_t, const std::string& rest) {
  TMsgBody in(rest);
  const uint32_t id = in.U32();
  TTeachingData& d = Teaching();
  d.OfferPending = 1;
  d.OfferingMasterId = id;
  if (qe_PlayerManager) {
    const int32_t i = qe_PlayerManager->IndexOfId(static_cast<int32_t>(id));
    if (const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr) d.OfferingMasterName = p->GetName();
  }
}

void OnSectFeatures(uint8_t, const std::string& rest) {
  TTeachingData& d = Teaching();
  d.SectFeaturesShown = 1;
  for (size_t i = 0; i < d.SectFeatures.size() && i < rest.size(); ++i)
    d.SectFeatures[i] = static_cast<int16_t>(static_cast<uint8_t>(rest[i]) - 100);
}

void OnConditions(uint8_t, const std::string& rest) {
  TMsgBody in(rest);
  const uint16_t art = in.U16();
  TTeachingData& d = Teaching();
  int record = -1;
  for (size_t i = 0; i < d.Conditions.size() && record < 0; ++i)
    if (d.Conditions[i].ArtId == 0) record = static_cast<int>(i);
  if (record < 0) return WriteWarningLog("learning conditions of art " + std::to_string(art) + ": no record free");
  TConditionRecord& r = d.Conditions[static_cast<size_t>(record)];
  r.ArtId = art;
  while (in.Remaining() >= 5) {
    const uint8_t k = in.U8();
    const int32_t v = in.I32();
    if (k >= r.Values.size()) {
      WriteWarningLog("learning conditions: condition " + std::to_string(k) + " out of range");
      continue;
    }
    r.Values[k] = v;
  }
}

void OnSelfArtPowers(uint8_t, const std::string& rest) {
  TMsgBody in(rest);
  TTeachingData& d = Teaching();
  for (size_t i = 0; i < d.SelfArtPower.size() && in.Remaining() >= 3; ++i) {
    const uint16_t id = in.U16();
    d.SelfArtPower[i] = {id, in.U8()};
  }
}

}  // namespace

std::string MasterNpcName() {
  // The role's master NPC (attribute 66), named by the NPC table.
  const int32_t id = qe_Role ? qe_Role->attribute66 : 0;
  if (id <= 0 || id > 65535) return {};
  const uint16_t index = NpcIdIndex[static_cast<size_t>(id)];
  return index != 0 && index < NpcTable.size() ? NpcTable[index].Name : std::string();
}

void RegisterMasterMessages() {
  ChainSubcodeHandler(kRecordsKind, "martial-records", OnRecordList);
  ChainSubcodeHandler(kCopyKind, "martial-copy-study", OnCopyList);
  RegisterFamily185Handler(kTeachingList, OnTeachingList);
  RegisterFamily185Handler(kIntroduction, OnIntroduction);
  RegisterFamily185Handler(kConditions, OnConditions);
  RegisterFamily185Handler(kSelfArtPowers, OnSelfArtPowers);
  RegisterFamily185Handler(kOffer, OnOffer);
  RegisterFamily185Handler(kSectFeatures, OnSectFeatures);
}

}  // namespace martial_study
