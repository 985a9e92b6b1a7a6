// Masters and apprentices (kind 185, sub-codes 13..30): the answers to the own requests and offers, the
// apprenticeship question, expelling and warning letters, the learning restrictions and levels, the master
// record, the apprentice list, the master's sect features, the figures' status flags and the study result.
#include <cmath>

#include "core/qe_dispatch.h"
#include "core/qe_notice.h"
#include "features/events/qe_event_parts.h"
#include "features/martial_study/TVor_StudyWugon.h"
#include "features/events/qe_events.h"
#include "foundation/qe_log.h"
#include "martial/qe_kf_rules.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "windows/charwin/qe_choices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

TMasterState masters;

void Notice(const char* text) { GameNotice(text, 0); }

void AnswerNotice(TEventsData& data, std::initializer_list<const char*> texts) {
  const uint8_t answer = data.U8();
  if (answer >= 1 && answer <= texts.size()) Notice(texts.begin()[answer - 1]);
}

bool OwnIsTrainee() { return ChoiceHooks().isTrainee && ChoiceHooks().isTrainee(); }

void ApprenticeAsk(TEventsData& data) {
  const int32_t asker = data.Id();
  std::string name;
  if (!EventPlayerName(asker, name)) return;  // an unknown asker is neither stored nor asked
  masters.partnerId = asker;
  masters.partnerName = name;
  if (qe_OKCancelForm)
    qe_OKCancelForm->Ask(asker, name + "要拜你为师", [](bool ok, int id) {
      if (!qe_MsgSender) return;
      plat::ByteWriter w;
      w.I32(id).U8(ok ? 1 : 2);
      qe_MsgSender->SendKind9910(w.Str());
    });
}

void MasterOffer(TEventsData& data) {
  const int32_t master = data.Id();
  masters.offerView = 1;
  masters.partnerId = master;
  std::string name;
  if (EventPlayerName(master, name)) masters.partnerName = name;
}

void Expelled() {
  Notice("你的师父已经把你开除了");
  masters.masterName.clear();
  if (!qe_Role) return;
  qe_Role->playerMasterId = 0;
  if (qe_Role->GetSectId() == 0 || OwnIsTrainee()) return;
  auto cut = [](uint16_t v) { return static_cast<uint16_t>(std::nearbyint(v * 0.8)); };
  for (auto& a : qe_Role->arts) a.level = cut(a.level);
  for (auto& s : qe_Role->skills) s.level = cut(s.level);
}

void Restriction(TEventsData& data) {
  const uint16_t art = data.U16();
  size_t current = 0;
  for (size_t i = 0; i < masters.restrictions.size(); ++i)
    if (masters.restrictions[i].artId == 0) {
      masters.restrictions[i].artId = art;
      current = i;
      break;
    }
  while (!data.AtEnd()) {
    const uint8_t index = data.U8();
    const int32_t value = data.Id();
    if (index >= masters.restrictions[current].values.size()) throw TEventsShort("restriction index above 25");
    masters.restrictions[current].values[index] = value;
  }
}

void MasterRecord(TEventsData& data) {
  const int32_t id = data.I32();
  masters.masterName = CutGbkText(data.Rest(), 16);
  if (!qe_Role) return;
  qe_Role->attribute66 = 0;
  qe_Role->playerMasterId = id;
}

void ApprenticeList(TEventsData& data) {
  masters.apprenticeNames.fill({});
  if (qe_Role) qe_Role->apprentices.fill(0);
  for (size_t k = 0; !data.AtEnd(); ++k) {
    const int32_t id = data.Id();
    const uint8_t length = data.U8();
    const std::string name = data.Text(length);
    if (k >= masters.apprenticeNames.size()) throw TEventsShort("more than 100 apprentices");
    masters.apprenticeNames[k] = CutGbkText(name, 16);
    if (qe_Role) qe_Role->apprentices[k] = id;
  }
}

void LearnLevels(TEventsData& data) {
  for (size_t k = 0; !data.AtEnd(); ++k) {
    const uint16_t art = data.U16();
    const uint8_t level = data.U8();
    if (k >= masters.learnLevels.size()) throw TEventsShort("more than 16 learning levels");
    masters.learnLevels[k] = {art, level};
  }
}

void SectFeatures(TEventsData& data) {
  if (data.Remaining() > masters.sectFeatures.size()) throw TEventsShort("more than 10 sect features");
  masters.sectFeaturesReceived = 1;
  for (size_t k = 0; !data.AtEnd(); ++k) masters.sectFeatures[k] = static_cast<int16_t>(data.U8() - 100);
}

void FigureStatus(TEventsData& data) {
  while (!data.AtEnd()) {
    const int32_t id = data.I32();
    const uint8_t kind = data.U8(), on = data.U8();
    Tqe_Man* m = qe_Mans ? qe_Mans->GetMan(qe_Mans->IndexOfId(id)) : nullptr;
    if (!m) continue;
    const bool own = qe_Mans->MyRole == m;
    const uint8_t flag = on == 1 ? 1 : 0;
    if (kind == 1) {
      m->ForceIcon21 = flag;
    } else if (kind == 2) {
      m->ForceIcon22 = flag;
    } else if (kind == 3) {
      if (!own) m->HideFigure = flag;
      SetFighterFlag(id, on);
    } else if (kind >= 4 && kind <= 10) {
      m->StatusFlags[static_cast<size_t>(kind - 4)] = flag;
      if (!own) SetFighterState(id, on, static_cast<uint8_t>(kind + 17));
    }
  }
}

// The study result goes to the study window while it is open: the five numbers, each followed by '@'.
void StudyResult(TEventsData& data) {
  const uint16_t art = data.U16(), level = data.U16();
  const int32_t experience = data.I32();
  const uint16_t a = data.U16(), b = data.U16();
  if (!qe_StudyWugon) return;
  std::string text;
  for (int64_t v : {int64_t{art}, int64_t{level}, int64_t{experience}, int64_t{a}, int64_t{b}}) text += std::to_string(v) + "@";
  qe_StudyWugon->ApplyStudyResult(text);
}

void Family185(uint8_t subCode, const std::string& rest) {
  TEventsData data(rest);
  try {
    switch (subCode) {
      case 13:
        return AnswerNotice(data, {"对方愿意收你为徒", "对方不愿意收你为徒", "对方师徒关系未打开 不能收徒", "对方尚未达到收徒资格",
                                   "对方已经达到收徒上限"});
      case 14:
        return AnswerNotice(data, {"对方愿意拜你为师", "对方不愿意拜你为师", "对方师徒关系未打开 不能拜师", "对方已经有门派或师承",
                                   "你已经达到收徒上限"});
      case 16: return ApprenticeAsk(data);
      case 17: return MasterOffer(data);
      case 18: return AnswerNotice(data, {"开除徒弟成功", "寄给该徒弟的警告函未达3封,开除徒弟失败"});
      case 19: return Expelled();
      case 20:
        return AnswerNotice(data, {"寄发警告函成功", "你今天已经寄过警告函给该徒弟了,寄发警告函失败", "你今天已经寄过3封警告函了,寄发警告函失败",
                                   "你已经寄过3封警告函给该徒弟 寄发警告函失败", "对方物品已满 寄发警告函失败"});
      case 21: return GameNotice("你的师父寄警告函给你  目前你已经收到" + std::to_string(data.U8()) + "封警告函了", 0);
      case 22: return Notice("取消警告函成功");
      case 23: return Notice("你的师父寄取消警告函给你");
      case 24: return Restriction(data);
      case 25: return MasterRecord(data);
      case 26: return ApprenticeList(data);
      case 27: return LearnLevels(data);
      case 28: return SectFeatures(data);
      case 29: return FigureStatus(data);
      case 30: return StudyResult(data);
      default: return;
    }
  } catch (const TEventsShort& e) {
    WriteWarningLog("kind 185 sub-code " + std::to_string(subCode) + ": " + e.what() + ", rest of the message dropped");
  }
}

}  // namespace

TMasterState& EventMasterState() { return masters; }

void RegisterEventMasters() {
  // 12 and 15 (the teaching lists and introductions) are the study feature's; so are 17, 24, 27 and 28,
  // which it registers after this feature.
  for (uint8_t s = 13; s <= 30; ++s)
    if (s != 15) RegisterFamily185Handler(s, Family185);
}
