#include "role/Mef_HighLevelSkill.h"

#include <initializer_list>
#include <utility>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

Tmef_HighLevelSkill* qe_HighLevelSkill = nullptr;

namespace {

constexpr size_t kSlotBytes = 8;
constexpr size_t kThirdTierBytes = 5;
constexpr size_t kWorkResultBytes = 10;

bool In(uint16_t code, std::initializer_list<std::pair<uint16_t, uint16_t>> ranges) {
  for (const auto& r : ranges)
    if (code >= r.first && code <= r.second) return true;
  return false;
}
bool OneOf(uint16_t code, std::initializer_list<uint16_t> codes) {
  for (uint16_t c : codes)
    if (c == code) return true;
  return false;
}

// The (grade code, skill number) an advanced tool or material asks for; (0, 0) for other codes.
std::pair<uint8_t, uint8_t> RequiredSkillOfItem(uint16_t c) {
  // mining 6, woodcutting 1, fishing 10, farming 9, hunting 5, weaving 3, smithing 7, tailoring 4,
  // sword casting 8, cooking 11, craftsman 2; grade code 4 any of 1..3, 90/91 the mixed groups.
  if (OneOf(c, {45201, 45205, 45256, 45260, 45308, 45312})) return {1, 6};
  if (OneOf(c, {45202, 45252, 45257, 45303, 45309, 45355})) return {2, 6};
  if (OneOf(c, {45203, 45253, 45258, 45304, 45310, 45356})) return {3, 6};
  if (OneOf(c, {45204, 45259, 45311})) return {4, 6};
  if (OneOf(c, {45206, 45209, 45261, 45264, 45313, 45316})) return {1, 1};
  if (OneOf(c, {45207, 45254, 45262, 45305, 45314, 45357})) return {2, 1};
  if (OneOf(c, {45208, 45255, 45263, 45306, 45315, 45358})) return {3, 1};
  if (OneOf(c, {45251, 45302, 45354})) return {4, 1};
  if (In(c, {{45210, 45213}, {45265, 45268}, {45317, 45320}})) return {0, 10};
  if (OneOf(c, {45214, 45269, 45321})) return {4, 9};
  if (OneOf(c, {45221, 45276, 45328})) return {1, 9};
  if (OneOf(c, {45222, 45277, 45329})) return {2, 9};
  if (OneOf(c, {45223, 45278, 45330})) return {3, 9};
  if (In(c, {{45215, 45217}, {45270, 45272}, {45322, 45324}})) return {0, 5};
  if (OneOf(c, {45218, 45239, 45273, 45294, 45325, 45346})) return {1, 3};
  if (OneOf(c, {45219, 45240, 45274, 45295, 45326, 45347})) return {2, 3};
  if (OneOf(c, {45220, 45241, 45275, 45296, 45327, 45348})) return {3, 3};
  if (OneOf(c, {45224, 45279, 45331})) return {1, 7};
  if (OneOf(c, {45225, 45280, 45332})) return {2, 7};
  if (OneOf(c, {45226, 45281, 45333})) return {3, 7};
  if (In(c, {{45227, 45229}, {45282, 45284}, {45334, 45336}})) return {91, 0};
  if (OneOf(c, {45230, 45285, 45337})) return {1, 4};
  if (OneOf(c, {45231, 45286, 45338})) return {2, 4};
  if (OneOf(c, {45232, 45287, 45339})) return {3, 4};
  if (In(c, {{45233, 45235}, {45288, 45290}, {45340, 45342}})) return {90, 0};
  if (OneOf(c, {45236, 45291, 45343})) return {1, 8};
  if (OneOf(c, {45237, 45292, 45344})) return {2, 8};
  if (OneOf(c, {45238, 45293, 45345})) return {3, 8};
  if (OneOf(c, {45242, 45243, 45297, 45298, 45349, 45350})) return {0, 11};
  if (c == 45244) return {4, 2};
  if (OneOf(c, {45245, 45299, 45351})) return {1, 2};
  if (OneOf(c, {45246, 45300, 45352})) return {2, 2};
  if (OneOf(c, {45247, 45301, 45353})) return {3, 2};
  return {0, 0};
}

// The third-tier skill number (1..11) an item 45401..45440 asks for; 0 for the mixed item, -1 none.
int ThirdTierSkillOfItem(uint16_t c) {
  if (c < 45401 || c > 45440) return -1;
  const uint16_t k = c >= 45421 ? static_cast<uint16_t>(c - 20) : c;  // the second series mirrors the first
  if (k <= 45402) return 6;
  if (k <= 45404) return 1;
  if (k <= 45407) return 10;
  if (k == 45408) return 9;
  if (k <= 45411) return 5;
  if (k <= 45413) return 3;
  if (k == 45414) return 7;
  if (k == 45415) return 4;
  if (k == 45416) return 0;
  if (k == 45417) return 8;
  if (k == 45418) return 11;
  return 2;
}

void Notice(const std::string& text) { GameNotice(text, 0); }

void SendWork(uint8_t action, uint8_t category, uint16_t area, uint16_t tool, uint16_t amount, uint8_t variant) {
  if (qe_MsgSender) qe_MsgSender->SendKindA004(action, category, area, tool, amount, variant, 0);
}

const std::array<const char*, Tmef_HighLevelSkill::kTimedEffects> kEffectNotices = {
    "自修加倍丹药效结束", "海洋之心药效结束", "圣洁之心药效结束", "热血之心药效结束", "涌泉之心药效结束",
    "正露丸药效结束", "战斗狼烟药效结束", "朝阳无极丹药效结束", "烈阳乾坤丹药效结束", "炽阳扭转丹药效结束",
    "幸运之星药效结束", "无敌幸运之星药效结束", "自修加倍丹(大)药效结束", "无极武卷结束使用", "无极铠卷结束使用",
    "", ""};

// What ends a timed effect: its duration (0: the effect-12 date) and whether a request and a notice follow.
struct TEffectRule {
  uint32_t duration;
  bool request;
  bool notice;
};
TEffectRule EffectRule(int j) {
  switch (j) {
    case 0: case 10: return {7200000, true, true};
    case 1: case 2: case 3: case 4: return {600000, true, true};
    case 5: return {180000, true, true};
    case 6: case 7: return {1800000, true, true};
    case 8: return {900000, true, true};
    case 9: return {300000, true, true};
    case 11: return {43200000, true, true};
    case 12: return {0, false, true};
    case 13: case 14: return {600000, false, false};
    default: return {1200000, false, true};
  }
}

}  // namespace

Tmef_HighLevelSkill::Tmef_HighLevelSkill() {
  // The timed effects, blessings and doubling level start cleared with the record.
  TimedEffects.fill({});
  BlessingTimers.fill(0);
  DoubleState = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Rules

int Tmef_HighLevelSkill::TierOfLevel(int level) {
  if (level <= 0) return 0;
  if (level < 30) return level / 5 + 1;
  if (level <= 95) return (level - 30) / 3 + 7;
  if (level == 100) return 30;
  return 29;
}

int Tmef_HighLevelSkill::FindSlot(const Tqe_Role& role, uint8_t skillNumber, uint8_t grade) {
  for (size_t i = 0; i < role.workSkills.size(); ++i) {
    const Tqe_WorkSkillRecord& s = role.workSkills[i];
    if (s.key == skillNumber && s.kind == grade) return static_cast<int>(i);
  }
  return -1;
}

bool Tmef_HighLevelSkill::SkillTier(uint16_t requiredTier, uint8_t skillNumber, uint8_t grade) const {
  if (!qe_Role) return false;
  const int i = FindSlot(*qe_Role, skillNumber, grade);
  if (i < 0) return false;
  const int level = qe_Role->workSkills[static_cast<size_t>(i)].word;
  if (level == 0) return false;
  return TierOfLevel(level) >= requiredTier;
}

bool Tmef_HighLevelSkill::HasAdvSkillLevel(uint8_t gradeCode, uint8_t skillNumber, uint16_t minLevel) const {
  if (!qe_Role) return false;
  uint8_t grade = gradeCode;
  if (gradeCode >= 21 && gradeCode <= 23) grade = static_cast<uint8_t>(gradeCode - 20);
  const bool anyGrade = gradeCode == 20 || gradeCode == 24;
  for (const Tqe_WorkSkillRecord& s : qe_Role->workSkills)
    if (s.key == skillNumber && s.word >= minLevel && (anyGrade || s.kind == grade)) return true;
  return false;
}

bool Tmef_HighLevelSkill::OwnsSkillForItem(uint16_t itemCode) const {
  if (!qe_Role) return false;
  const auto [gradeCode, skill] = RequiredSkillOfItem(itemCode);
  for (const Tqe_WorkSkillRecord& s : qe_Role->workSkills) {
    const bool graded = s.kind >= 1 && s.kind <= 3;
    switch (gradeCode) {
      case 1: case 2: case 3:
        if (s.kind == gradeCode && s.key == skill) return true;
        break;
      case 4:
        if (graded && s.key == skill) return true;
        break;
      case 90:
        if (graded && (s.key == 4 || s.key == 8 || s.key == 2)) return true;
        break;
      case 91:
        if (graded && (s.key == 7 || s.key == 3)) return true;
        break;
      case 0:
        if (s.kind == 0 && s.key == skill && (skill != 0 || (s.word == 0 && s.value == 0))) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

bool Tmef_HighLevelSkill::HasLifeSkillForItem(uint16_t itemCode) const {
  if (!qe_Role) return false;
  const int skill = ThirdTierSkillOfItem(itemCode);
  if (skill < 0) return false;
  auto level = [](int n) { return qe_Role->SecondLifeSkills[static_cast<size_t>(n - 1)].Level; };
  if (skill == 0) return level(4) != 0 || level(8) != 0 || level(2) != 0;
  return level(skill) != 0;
}

int Tmef_HighLevelSkill::ElementDefenceOfItem(uint16_t code) {
  switch (code) {
    case 58396: return 0;
    case 58397: return 1;
    case 58398: return 2;
    case 37147: return 3;
    default: return -1;
  }
}

bool Tmef_HighLevelSkill::IsToolForCategory(uint16_t toolCode, uint8_t category) {
  switch (category) {
    case 1: return OneOf(toolCode, {45251, 45302, 45354});
    case 2: return OneOf(toolCode, {45211, 45266, 45318});
    case 3: return OneOf(toolCode, {45204, 45259, 45311});
    default: return false;
  }
}

bool Tmef_HighLevelSkill::IsAdvancedTool(uint16_t code) {
  return OneOf(code, {45204, 45211, 45251, 45259, 45266, 45302, 45311, 45318, 45354});
}

void Tmef_HighLevelSkill::HoldActionTool(uint16_t code, int16_t amount, uint8_t variant) {
  if (qe_Role) {
    qe_Role->targetItem = code;
    qe_Role->targetAmount = amount;
    qe_Role->targetDurability = variant;
  }
  if (qe_HighLevelSkill) {
    qe_HighLevelSkill->ToolCode = code;
    qe_HighLevelSkill->ToolAmount = static_cast<uint16_t>(amount);
    qe_HighLevelSkill->ToolVariant = variant;
  }
}

int64_t Tmef_HighLevelSkill::WorkReachOfTool(uint16_t toolCode) {
  if (OneOf(toolCode, {45204, 45251, 45259, 45302, 45311, 45354})) return 12800;
  if (OneOf(toolCode, {45211, 45266, 45318})) return 32400;
  return 32800;
}

bool Tmef_HighLevelSkill::IsInWorkRange(int32_t x, int32_t y) const {
  if (ToolCode == 0) return true;
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (!own) return false;
  const int64_t ox = qe_MapCtrl ? qe_MapCtrl->OriginX : 0, oy = qe_MapCtrl ? qe_MapCtrl->OriginY : 0;
  const int64_t dx = own->X - ox - x, dy = own->Y - oy - y;
  return dx * dx + dy * dy <= WorkReachOfTool(ToolCode);
}

bool Tmef_HighLevelSkill::FindToolInBag(uint16_t toolCode, uint16_t& amount, uint8_t& variant) {
  if (!qe_Role || toolCode == 0) return false;
  const int n = qe_Role->listLength[2];
  for (int i = 0; i < n; ++i) {
    const Tqe_BagEntry& e = qe_Role->Entry(3, i);
    if (e.Code() != toolCode) continue;
    amount = static_cast<uint16_t>(e.amount);
    variant = e.durability;
    ToolAmount = amount;
    ToolVariant = variant;
    return true;
  }
  return false;
}

bool Tmef_HighLevelSkill::HasWorkEnergy() const {
  if (!qe_Role) return false;
  const int need = 30 - (qe_Role->strength + qe_Role->constitution) / 8;
  return static_cast<int>(qe_Role->energy) >= need;
}

int Tmef_HighLevelSkill::CountBagEntriesOf(uint16_t itemCode) const {
  if (!qe_Role) return 0;
  int n = 0;
  for (int i = 0; i < qe_Role->listLength[2]; ++i) n += qe_Role->Entry(3, i).Code() == itemCode && itemCode != 0;
  return n;
}

bool Tmef_HighLevelSkill::HasEnoughFragments(uint8_t mode) const {
  if (!qe_Role || (mode != 1 && mode != 2)) return false;
  int n = 0;
  for (int i = 0; i < qe_Role->listLength[2]; ++i) n += qe_Role->Entry(3, i).Code() / 1000 == 56;
  return n >= (mode == 1 ? 15 : 20);
}

bool Tmef_HighLevelSkill::HasTwentyTokens() const {
  if (!qe_Role) return false;
  int n = 0;
  for (int i = 0; i < qe_Role->listLength[2]; ++i) n += In(qe_Role->Entry(3, i).Code(), {{57001, 57499}});
  return n >= 20;
}

uint16_t Tmef_HighLevelSkill::SkillBonusValue(uint16_t skillId) const {
  if (!qe_Role) return 0;
  const int l = qe_Role->GetSkillLevel(skillId);
  uint16_t v = 0;
  if (l >= 70 && l <= 100) v = 50;
  else if (l >= 101 && l <= 130) v = 70;
  else if (l >= 131 && l <= 160) v = 80;
  else if (l >= 161 && l <= 199) v = 90;
  else if (l == 200) v = 100;
  return skillId == 4127 || skillId == 4130 ? static_cast<uint16_t>(v * 3) : v;
}

uint16_t Tmef_HighLevelSkill::ReadWord(std::string_view text) { return plat::ByteReader(text).U16(); }
int32_t Tmef_HighLevelSkill::ReadLong(std::string_view text) { return plat::ByteReader(text).I32(); }

// ---------------------------------------------------------------------------------------------------------
// Work cycle

void Tmef_HighLevelSkill::StartWork(uint8_t category, uint16_t area, uint16_t tool, uint16_t amount,
                                    uint8_t variant) {
  WorkCategory = category;
  AreaId = area;
  if (category != 4) {
    if (qe_Role) qe_Role->workState = 2;
    Notice("工作中... 自动做进阶技能启动");
  }
  SendWork(1, category, area, tool, amount, variant);
}

void Tmef_HighLevelSkill::ContinueWork(uint8_t category, uint16_t area, uint16_t tool, uint16_t amount,
                                       uint8_t variant) {
  SendWork(2, category, area, tool, amount, variant);
}

void Tmef_HighLevelSkill::StopWork(uint8_t category, uint16_t area, uint16_t tool, uint16_t amount,
                                   uint8_t variant) {
  if (qe_Role) qe_Role->workState = 0;
  SendWork(3, category, area, tool, amount, variant);
  WorkState = 1;
  ResultSlot = 0;
  PracticeSlot = 0;
  if (qe_Cursor) {
    qe_Cursor->SetKind(0);
    qe_Cursor->Armed = 0;
  }
  InputHooks().SetTimedActionFlag(false);
  Notice("工作结束");
}

void Tmef_HighLevelSkill::EndWorkQuietly() {
  if (WorkState != 0) return;
  if (qe_Role) qe_Role->workState = 0;
  SendWork(3, WorkCategory, AreaId, ToolCode, ToolAmount, ToolVariant);
  WorkState = 1;
  ResultSlot = 0;
  PracticeSlot = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Server readers

bool Tmef_HighLevelSkill::ReadWorkResult(std::string_view body) {
  TMsgBody in(body);
  in.Need(kWorkResultBytes);
  const uint16_t code = in.U16();
  const uint8_t count = in.U8();
  const uint8_t grade = in.U8();
  const uint8_t skill = in.U8();
  const uint8_t level = in.U8();
  const int32_t experience = in.I32();
  if (count == 0) {
    switch (WorkCategory) {
      case 1: Notice("好硬的木头,手都长水泡了..."); break;
      case 2: Notice("鱼都不吃饵,等到快睡着..."); break;
      case 3: Notice("好难挖,手都长水泡了..."); break;
      default: break;
    }
  } else if (ItemIndexOfCode(code) != 0) {  // an unknown code adds nothing
    Notice("得到 " + ItemRecordOfCode(code).Name);
    if (qe_Role) qe_Role->ChangeItemCount(code, count, 0);
  }
  if (!qe_Role) return true;
  const int i = FindSlot(*qe_Role, skill, grade);
  if (i < 0) return true;
  Tqe_WorkSkillRecord& s = qe_Role->workSkills[static_cast<size_t>(i)];
  s.value = experience;
  s.word = level;
  ResultSlot = static_cast<uint8_t>(i + 1);
  ResultTime = CurrentTimeMs;
  return true;
}

bool Tmef_HighLevelSkill::ReadSlots(std::string_view body) {
  if (!qe_Role) return true;
  TMsgBody in(body);
  const size_t whole = std::min<size_t>(body.size() / kSlotBytes, qe_Role->workSkills.size());
  for (size_t i = 0; i < whole; ++i) {
    Tqe_WorkSkillRecord& s = qe_Role->workSkills[i];
    s.kind = in.U8();
    s.key = in.U8();
    s.word = in.U16();
    s.value = in.I32();
  }
  return body.size() % kSlotBytes == 0 && body.size() <= kSlotBytes * qe_Role->workSkills.size();
}

bool Tmef_HighLevelSkill::ReadThirdTier(std::string_view body) {
  if (!qe_Role) return true;
  auto& table = qe_Role->SecondLifeSkills;
  table.fill({});
  TMsgBody in(body);
  const size_t whole = std::min<size_t>(body.size() / kThirdTierBytes, table.size());
  for (size_t i = 0; i < whole; ++i) {
    table[i].Level = in.U8();
    table[i].Experience = in.U32();
  }
  return body.size() % kThirdTierBytes == 0 && body.size() <= kThirdTierBytes * table.size();
}

bool Tmef_HighLevelSkill::SetAltarBonuses(std::string_view body) {
  TMsgBody in(body);
  while (in.Remaining() >= 2) {
    const uint8_t index = in.U8();
    const uint8_t value = in.U8();
    if (index >= 1 && index <= 4) AltarBonuses[static_cast<size_t>(index - 1)] = value;
  }
  return in.AtEnd();
}

// ---------------------------------------------------------------------------------------------------------
// Per-frame duties

const char* Tmef_HighLevelSkill::TimedEffectNotice(int entry) {
  return entry >= 0 && entry < kTimedEffects ? kEffectNotices[static_cast<size_t>(entry)] : "";
}

void Tmef_HighLevelSkill::Tick(uint32_t now) {
  // 1. The porter's deliveries.
  if (PorterTime != 0 && now - PorterTime > 5000) {
    PorterTime = now;
    for (const TPorterGood& g : PorterGoods) {
      if (g.Code == 0 || !qe_Role || qe_Role->CountFreeBagEntries(g.Code) < 50) continue;
      if (qe_MsgSender) {
        if (PorterDestination == 1) {
          qe_MsgSender->SendKind22(0, g.Code, g.Amount, g.Variant, 50);
        } else {
          qe_MsgSender->SendKind99Sub37(plat::ByteWriter().U16(g.Code).U16(g.Amount).U8(g.Variant).U16(50).Take());
        }
      }
      Notice("脚夫正在帮你存放东西");
    }
  }
  // 2. A practice cursor without a running practice ends.
  if (PracticeTime == 0 && qe_Cursor && qe_Cursor->Kind == 88) {
    qe_Cursor->SetKind(0);
    qe_Cursor->SetTargetMode(false);
    if (qe_Role) qe_Role->workState = 0;
  }
  // 3. The in-use reminder.
  if (InUseTime != 0 && now - InUseTime > 600000) {
    Notice(InUseText + " 使用中");
    InUseTime = now;
  }
  // 4. Blessings over: the request goes once, then again at most every kBlessingRepeat ms until the
  //    server's answer clears the timer.
  for (size_t i = 0; i < BlessingTimers.size(); ++i) {
    if (BlessingTimers[i] == 0 || now - BlessingTimers[i] < kBlessingLength) continue;
    if (BlessingSentAt[i] != 0 && now - BlessingSentAt[i] < kBlessingRepeat) continue;
    BlessingSentAt[i] = now == 0 ? 1 : now;
    if (qe_MsgSender)
      qe_MsgSender->SendKind9E4A(plat::ByteWriter().U8(static_cast<uint8_t>(i + 1)).U8(2).Take());
  }
  // 5. Timed effects.
  for (int j = 0; j < kTimedEffects; ++j) {
    TTimedEffectEntry& e = TimedEffects[static_cast<size_t>(j)];
    if (e.start == 0) continue;
    const TEffectRule rule = EffectRule(j);
    bool over;
    if (j == 12) {
      over = Effect12End != 0 && plat::ToOleDate(plat::LocalNow()) > Effect12End;
    } else {
      over = now - e.start >= rule.duration;
    }
    if (!over) continue;
    e = {};
    if (j == 12) Effect12End = 0;
    if (rule.request && qe_MsgSender)
      qe_MsgSender->SendKind9E50(
          plat::ByteWriter().U8(static_cast<uint8_t>(j + 1)).U8(2).U16(0).U16(0).U8(0).Take());
    if (rule.notice && *TimedEffectNotice(j)) Notice(TimedEffectNotice(j));
  }
}
