#include "features/life/qe_life.h"

#include <string_view>
#include <vector>

#include "core/qe_dispatch.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_itemusehooks.h"
#include "stage/qe_scene.h"
#include "features/life/qe_life_explore.h"
#include "windows/hud/qe_hud.h"

namespace {

constexpr uint8_t kLifeSkillKind = 189;
constexpr uint8_t kAltarKind = 194;
constexpr int kTickOrder = 60;  // after the men's and the item-NPCs' steps

void Warn(uint8_t kind, uint8_t subCode, const char* what) {
  WriteWarningLog("kind " + std::to_string(kind) + " sub-code " + std::to_string(subCode) + ": " + what +
                  ", message dropped");
}

}  // namespace

bool HandleLifeSkillMessage(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t subCode = static_cast<uint8_t>(body[0]);
  const std::string_view rest = std::string_view(body).substr(1);
  Tmef_HighLevelSkill* skill = qe_HighLevelSkill;
  switch (subCode) {
    case 4:
      if (skill && !skill->ReadSlots(rest)) Warn(kLifeSkillKind, subCode, "part of an advanced slot");
      return true;
    case 6:
      if (skill && !skill->ReadWorkResult(rest)) Warn(kLifeSkillKind, subCode, "short work result");
      return true;
    case 37:
      if (skill && !skill->ReadThirdTier(rest)) Warn(kLifeSkillKind, subCode, "part of a third-tier record");
      return true;
    default:
      return false;
  }
}

bool HandleAltarMessage(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 6) return false;
  if (qe_HighLevelSkill && !qe_HighLevelSkill->SetAltarBonuses(std::string_view(body).substr(1)))
    Warn(kAltarKind, 6, "unpaired altar byte");
  return true;
}

void RegisterLifeFeature() {
  ChainSubcodeHandler(kLifeSkillKind, "life-skills", HandleLifeSkillMessage);
  ChainSubcodeHandler(kAltarKind, "life-altar", HandleAltarMessage);
  RegisterScenePass(TSceneSlot::Frame, kTickOrder, [](Tqe_SceneCtrl&) {
    if (qe_HighLevelSkill) qe_HighLevelSkill->Tick(CurrentTimeMs);
  });
}

void InstallLifeHooks(bool on) {
  // The item use's calls of the advanced-skill record and of the command window's planting, in front of the
  // hook set before (chained once: the item-use hooks live as long as the program).
  static bool chained = false;
  if (on && !chained) {
    chained = true;
    auto previous = ItemUseHooks().openWindow;
    ItemUseHooks().openWindow = [previous](const std::string& call, const std::vector<int>& args) {
      if (call == "Tmef_HighLevelSkill.SetWorkState" && args.size() == 1) {
        if (qe_HighLevelSkill && args[0] >= 0 && args[0] <= 255)
          qe_HighLevelSkill->SetWorkState(static_cast<uint8_t>(args[0]));
        return;
      }
      if (call == "Tmef_HighLevelSkill.OpenExplore" && args.size() == 2) {
        if (args[0] >= 0 && args[0] <= 255 && args[1] >= 0 && args[1] <= 255)
          OpenExplore(static_cast<uint8_t>(args[0]), static_cast<uint8_t>(args[1]));
        return;
      }
      if ((call == "Tqe_CommandForm.PlantPumpkin" || call == "Tqe_CommandForm.PlantTree") && args.size() == 2) {
        if (!qe_CommandForm) return;
        if (call == "Tqe_CommandForm.PlantPumpkin") qe_CommandForm->PlantPumpkin(args[0], args[1]);
        else qe_CommandForm->PlantTree(args[0], args[1]);
        return;
      }
      if (previous) previous(call, args);
    };
  }
  if (!on) {
    ItemUseHooks().skillTier = nullptr;
    Tqe_SysButton::AdvancedSkillBusyHook = nullptr;
    return;
  }
  // The sowing check: the seed's tier against the farming slot of its grade.
  ItemUseHooks().skillTier = [](int requiredTier, int skill, int grade) {
    return qe_HighLevelSkill && requiredTier >= 0 && skill >= 0 && skill <= 255 && grade >= 0 && grade <= 255 &&
                   qe_HighLevelSkill->SkillTier(static_cast<uint16_t>(requiredTier), static_cast<uint8_t>(skill),
                                                static_cast<uint8_t>(grade))
               ? 1
               : 0;
  };
  // The system button refuses while advanced work runs.
  Tqe_SysButton::AdvancedSkillBusyHook = [] { return qe_HighLevelSkill && qe_HighLevelSkill->WorkState == 0 ? 1 : 0; };
}
