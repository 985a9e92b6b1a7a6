#include "features/martial_study/qe_martial_study.h"

#include <array>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/martial_study/TVor_DrillWugon.h"
#include "features/martial_study/TVor_StudyWugon.h"
#include "features/martial_study/TVor_UseForce.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Rules.h"
#include "martial/ZQW_KF_Unit.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_windowregistry.h"
#include "windows/charwin/qe_wugonform.h"
#include "windows/hud/qe_hud.h"

namespace martial_study {
namespace {

constexpr int kStudyCursor = 15;
constexpr int kPracticeCursor = 45;
constexpr const char* kStudyCursorFile = "cursor\\cur29_02.ani";
constexpr const char* kReadingCursorFile = "cursor\\cur36_02.ani";
constexpr const char* kForceCursorFile = "cursor\\cur33_02.ani";

const std::array<const char*, 9> kVerdictTexts = {
    " 简直就是不堪一击!",         " 这种对手",
    " 要往哪里跑?",               " 看起来好像很好欺负的样子",
    " 看起来比你弱小一些",         " 看起来跟你旗鼓相当",
    "你需要些运气才能打败这样的敌人...", "看来你可能需要很多的运气跟一些超级装备!",
    "你为什么不干脆先帮自己挖好坟墓呢?"};

void MartialStudySay(const std::string& text) { GameNotice(text, 0); }

// A 32-bit value that must lie in 0..2,147,483,647; a larger one is malformed and ends the handler.
int32_t NonNegative32(TMsgBody& in, const char* field) {
  const uint32_t v = in.U32();
  if (v > 0x7FFFFFFFu) throw TNetRangeError(std::string("malformed ") + field + " " + std::to_string(v));
  return static_cast<int32_t>(v);
}

// The action cursor of a timed action: the cursor file under its kind, selected, target mode on, and the
// scene's action timer started and armed.
void ActionCursor(int kind, const char* file) {
  if (!qe_Cursor) return;
  qe_Cursor->LoadAndUse(2, kind, file);
  StudyCursorShown = true;
}

std::string SkillName(int id) {
  std::string name = KFManager ? KFManager->GetSkillName(id) : std::string();
  if (name.empty() && RoleHooks().skillName) name = RoleHooks().skillName(id);
  return name;
}

const TMessageKind kKinds[] = {
    {104, "StudyResult", HandleStudyResult},
    {110, "ArtSlotSet", HandleArtSlotSet},
    {111, "InnerPower", HandleInnerPower},
    {112, "TrainingLevel", HandleTrainingLevel},
    {117, "OpponentAssessment", HandleOpponentAssessment},
    {143, "RecoverResult", HandleRecoverResult},
};

}  // namespace

std::string StudyResultText(uint16_t skillId, uint16_t level, uint32_t experience, uint16_t studyPoints,
                            uint16_t essence) {
  return std::to_string(skillId) + "@" + std::to_string(level) + "@" + std::to_string(experience) + "@" +
         std::to_string(studyPoints) + "@" + std::to_string(essence) + "@";
}

void HandleStudyResult(const std::string& body) {
  TMsgBody in(body);
  const uint16_t id = in.U16();
  const uint16_t level = in.U16();
  const uint32_t experience = in.U32();
  const uint16_t points = in.U16();
  const uint16_t essence = in.U16();
  const std::string text = StudyResultText(id, level, experience, points, essence);
  if (qe_StudyWugon) {
    qe_StudyWugon->ApplyStudyResult(text);
    return;
  }
  if (!qe_Role) return;
  qe_Role->ReadStudyResult(text, 0);
  ActionCursor(kStudyCursor, id == 1007 ? kReadingCursorFile : kStudyCursorFile);
}

void HandleArtSlotSet(const std::string& body) {
  TMsgBody in(body);
  const uint8_t slot = in.U8();
  if (slot > 14) throw TNetRangeError("malformed art slot " + std::to_string(slot));
  const uint16_t art = in.U16();
  if (!qe_Role) return;
  int16_t& held = qe_Role->status[static_cast<size_t>(31 + slot)];
  if (static_cast<uint16_t>(held) == art) MartialStudySay("武功切换失败, 请稍候再试");
  held = static_cast<int16_t>(art);
  if (qe_WugonForm) qe_WugonForm->Refresh();
  if (ActiveFight) RecountFightCommandSkills(*ActiveFight);
}

void HandleInnerPower(const std::string& body) {
  TMsgBody in(body);
  if (!qe_Role) return;
  Tqe_Role& role = *qe_Role;
  role.qi = NonNegative32(in, "qi");
  role.innerPower = NonNegative32(in, "inner power");
  role.innerPowerMax = NonNegative32(in, "maximum inner power");
  if (in.Remaining() >= 2) role.status[4] = static_cast<int16_t>(in.U16());
  MartialStudySay("内力:" + std::to_string(role.innerPower));
  ActionCursor(kStudyCursor, kForceCursorFile);
}

void HandleTrainingLevel(const std::string& body) {
  TMsgBody in(body);
  if (!qe_Role) return;
  Tqe_Role& role = *qe_Role;
  role.studyPoints = in.U16();
  role.energy = in.U16();
  const uint16_t id = in.U16();
  const uint16_t level = in.U16();
  const int32_t experience = NonNegative32(in, "experience");
  if (qe_DrillWugon) {
    qe_DrillWugon->UpdateRow(id, level, static_cast<uint32_t>(experience));
    if (role.NeedsEssenceRefill(role.energy) && role.PracticeByte == 1) role.RefillEssenceFromShortcuts();
  }
  if (id >= 8001 && id <= 8015) {
    role.arts[static_cast<size_t>(id - 8001)].level = level;
    role.arts[static_cast<size_t>(id - 8001)].value = experience;
  } else {
    for (Tqe_SkillEntry& e : role.skills)
      if (e.skillId == id && id != 0) {
        e.level = level;
        e.value = experience;
        break;
      }
  }
  if (id == 2501) {
    MartialStudySay("修练玉女心经等级：" + std::to_string(level) + "，熟练度：" + std::to_string(experience));
    return;
  }
  if (!qe_DrillWugon) return;
  if (qe_DrillWugon->Ready == 0 && qe_Cursor && qe_Cursor->CursorMode != 1) {
    qe_ScreenCursors.LoadFile(kPracticeCursor, kReadingCursorFile);
    qe_Cursor->SetKind(kPracticeCursor);
    qe_Cursor->SetTargetMode(true);
  }
  InputHooks().SetTimedActionStart(CurrentTimeMs);
  InputHooks().SetTimedActionFlag(true);
}

void HandleOpponentAssessment(const std::string& body) {
  TMsgBody in(body);
  const uint8_t verdict = in.U8();
  if (verdict < 1 || verdict > 9) throw TNetRangeError("malformed verdict " + std::to_string(verdict));
  const std::string name = qe_CommandForm ? qe_CommandForm->AppraisedName : std::string();
  const std::string table = kVerdictTexts[static_cast<size_t>(verdict - 1)];
  std::string text;
  if (verdict >= 7) text = table;
  else if (verdict == 2) text = "你赤手空拳就可以打败 " + name + table;
  else if (verdict == 3) text = "嘿嘿! 这下看 " + name + table;
  else text = name + table;
  MartialStudySay(text);
}

void HandleRecoverResult(const std::string& body) {
  TMsgBody in(body);
  if (!qe_Role) return;
  Tqe_Role& role = *qe_Role;
  const uint16_t essence = in.U16();
  const int32_t qi = NonNegative32(in, "qi");
  const uint16_t spirit = in.U16();
  role.innerPower = NonNegative32(in, "inner power");
  if (essence != role.energy) MartialStudySay("施展结果  精回复到" + std::to_string(essence));
  if (qi != role.qi) MartialStudySay("施展结果  气回复到" + std::to_string(qi));
  if (spirit != role.spirit) MartialStudySay("施展结果  神回复到" + std::to_string(spirit));
  role.energy = essence;
  role.qi = qi;
  role.spirit = spirit;
  const int32_t experience = NonNegative32(in, "experience");
  const uint16_t level = in.U16();
  const auto art = static_cast<uint16_t>(role.status[31 + 5]);
  for (Tqe_SkillEntry& e : role.skills)
    if (e.skillId == art && art != 0) {
      e.value = experience;
      e.level = level;
      MartialStudySay(SkillName(art) + "等级" + std::to_string(level) + "熟练度" + std::to_string(experience));
      return;
    }
}

void RegisterMessageKinds(std::span<const TMessageKind> kinds) {
  for (const TMessageKind& k : kinds) {
    void (*handler)(const std::string&) = k.Handler;
    RegisterMessageHandler(k.Kind, [handler](Tqe_Session&, uint8_t, const std::string& body) { handler(body); });
  }
}

std::span<const TMessageKind> MessageKinds() { return kKinds; }

}  // namespace martial_study

void RegisterMartialStudyFeature() {
  martial_study::RegisterMessageKinds(martial_study::MessageKinds());
  martial_study::RegisterMasterMessages();
  RegisterWindow(
      TCommandWindow::DrillWugon, [](int) { TVor_DrillWugon::OpenWindow(); }, [] { return qe_DrillWugon != nullptr; });
  RegisterWindow(
      TCommandWindow::UseForce, [](int) { TVor_UseForce::OpenWindow(); }, [] { return qe_UseForce != nullptr; });
  RegisterWindow(
      TCommandWindow::StudyWugon,
      [](int mode) {
        if (mode == -1 && qe_StudyWugon) qe_StudyWugon->Close(true);
      },
      [] { return qe_StudyWugon != nullptr; });
}
