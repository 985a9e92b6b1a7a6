#include "features/life/qe_life.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_gameset.h"
#include "features/life/Mef_GearBonus.h"
#include "features/life/Mef_GoldStove.h"
#include "features/life/Mef_GunBulletLoaded.h"
#include "features/life/Mef_Practice.h"
#include "fight/RV_Main.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "features/life/Dorn_ComChooseForm.h"
#include "features/life/Dorn_ComPos.h"
#include "features/life/Mef_Repair.h"
#include "features/life/Mef_PermitWorkerForm.h"
#include "features/life/ZQW_DelSkill.h"
#include "stage/qe_scene_effects.h"
#include "features/life/Mef_Radar.h"
#include "features/life/Vor_Barbecue.h"
#include "features/life/Vor_ItemNpc.h"
#include "features/life/Dorn_Work.h"
#include "features/life/qe_workzone.h"
#include "features/life/qe_life_explore.h"
#include "role/qe_role_hooks.h"
#include "ui/qe_menu.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_worldhelp.h"
#include "windows/hud/qe_hud.h"
#include "windows/charwin/qe_infoform.h"

namespace {

constexpr uint8_t kLifeSkillKind = 189;
constexpr uint8_t kAltarKind = 194;
constexpr uint8_t kCampfireKind = 184;
constexpr int kItemNpcOrder = 55;
constexpr int kItemNpcListOrder = 80;
constexpr int kTickOrder = 58;  // after the men's and the item-NPCs' steps (60 is the carts' frame step)

// A fight closes the crafting choosers, then the windows closed before.
void (*gEarlierCloseWindows)() = nullptr;
void CloseChoosersForFight() {
  if (gEarlierCloseWindows) gEarlierCloseWindows();
  if (qe_ComChooseForm1) qe_ComChooseForm1->CancelClick();
  if (qe_ComChooseForm2) qe_ComChooseForm2->CloseClick();
}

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
    case 1:
      HandleRadarFound(rest);
      return true;
    case 2:
      return HandleResourceAreaMessage(body);
    case 5:
      HandleRadarLevel(rest);
      return true;
    case 9:
      if (!HandleWorkerList(rest)) Warn(kLifeSkillKind, subCode, "malformed worker list");
      return true;
    case 4:
      if (skill && !skill->ReadSlots(rest)) Warn(kLifeSkillKind, subCode, "part of an advanced slot");
      return true;
    case 6:
      if (skill) skill->ReadWorkResult(rest);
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
  RegisterPracticeFeature();
  RegisterWorkZonePasses();
  RegisterGoldStove();
  ChainSubcodeHandler(kLifeSkillKind, "life-skills", HandleLifeSkillMessage);
  ChainSubcodeHandler(kAltarKind, "life-altar", HandleAltarMessage);
  ChainSubcodeHandler(kCampfireKind, "life-campfires", HandleCampfireMessage);
  ChainSubcodeHandler(kCampfireKind, "life-barbecue", HandleBarbecueMessage);
  // The map event that opens the skill level removal.
  RegisterEffectHandler(19, 17, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    OpenSkillRemoval();
    return true;
  });
  RegisterScenePass(TSceneSlot::Frame, kTickOrder, [](Tqe_SceneCtrl&) {
    if (qe_HighLevelSkill) qe_HighLevelSkill->Tick(CurrentTimeMs);
  });
  // The item-NPCs: their animation after the men's step, their place in the draw list, the label of the one
  // under the mouse, and a fresh start on every map.
  RegisterScenePass(TSceneSlot::Frame, kItemNpcOrder, [](Tqe_SceneCtrl&) {
    if (qe_ItemNpcManager) qe_ItemNpcManager->UpdateAll(CurrentTimeMs);
  });
  Tqe_MapCtrl::RegisterListAdder(kItemNpcListOrder, [](int32_t vx, int32_t vy, int32_t sceneKind) {
    if (qe_ItemNpcManager) qe_ItemNpcManager->AddVisibleToDrawList(vx, vy, sceneKind);
  });
  Tqe_MapCtrl::TKindPasses passes;
  passes.Draw = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (const TVor_ItemNpc* o = ItemNpcOf(e.Object))
      o->Draw(vx, vy, qe_MenuHandler ? qe_MenuHandler->MouseX : -1, qe_MenuHandler ? qe_MenuHandler->MouseY : -1);
  };
  passes.Overlay = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (const TVor_ItemNpc* o = ItemNpcOf(e.Object)) o->DrawOverlay(vx, vy);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::ItemNpc, passes);
  RegisterScenePass(TSceneSlot::Overlays, kItemNpcOrder, [](Tqe_SceneCtrl&) {
    if (!qe_MapCtrl) return;
    // The stalls' bubbles; the owners' names while option 64 is on or Ctrl is held.
    if (qe_ItemNpcManager) {
      const bool owners = (qe_GameSet && qe_GameSet->Options[64] == 1) || (qe_ControlForm && qe_ControlForm->CtrlDown);
      qe_ItemNpcManager->DrawStallBubbles(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY, CurrentSceneKind(), CurrentTimeMs,
                                          owners);
    }
    // The label of the item-NPC the mouse rested on when the last frame ended (as the scene's other labels:
    // the hover target of this frame is still being found while the world draws).
    const void* hover = qe_MenuHandler && !qe_MenuHandler->PrevHoverIsWidget ? qe_MenuHandler->PrevHover : nullptr;
    if (const TVor_ItemNpc* o = ItemNpcOf(hover)) o->DrawHoverLabel(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
  });
  RegisterScenePass(TSceneSlot::MapChangeReset, kItemNpcOrder, [](Tqe_SceneCtrl&) {
    if (qe_Barbecue) qe_Barbecue->Close();
    FreeItemNpcManager();
  });
}

void FreeLifeWindows() {
  FreePracticeWindows();
  FreeGunBulletWindow();
  FreeGoldStoveWindows();
  FreeCraftChoosers();
  FreeSkillRemoval();
  FreeBarbecue();
  FreeRadar();
  FreePermitWorkerForm();
  FreeItemNpcManager();
  FreeDornWork();
}

void LifeBeforeOwnMapChange(int32_t, int32_t newMap) {
  GoldStoveMapChange(newMap);
  if (!qe_HighLevelSkill || !qe_HighLevelSkill->Active) return;
  qe_HighLevelSkill->Flag = 0;
  qe_HighLevelSkill->Value = 0;
}

void InstallLifeHooks(bool on) {
  InstallAdvancedGearHooks(on);
  // The gear repair reads the head of the item's composition recipe: its first bytes hold the product, the
  // crystal grade, the first requirement code and its level.
  Tmef_HighLevelSkillRepair::RecipeHook = nullptr;
  if (on)
    Tmef_HighLevelSkillRepair::RecipeHook = [](uint16_t code, TRepairRecipe& recipe) {
      const uint16_t index = DornComPos().FindRecipe(code);
      if (index == 0) return false;
      const auto* bytes = reinterpret_cast<const uint8_t*>(&DornComPos().Record(index));
      std::memcpy(&recipe.ProductCode, bytes, 2);
      std::memcpy(&recipe.CrystalGrade, bytes + 2, 2);
      std::memcpy(&recipe.FirstNeedCode, bytes + 4, 4);
      std::memcpy(&recipe.FirstNeedLevel, bytes + 8, 2);
      recipe.RecipeIndex = index;
      return true;
    };
  // The item use's calls of the advanced-skill record and of the command window's planting, in front of the
  // hook set before (chained once a game start: the app clears the chain when the client is unwired).
  static bool chained = false;
  if (!on) chained = false;
  if (on && !chained) {
    chained = true;
    auto previous = ItemUseHooks().openWindow;
    ItemUseHooks().openWindow = [previous](const std::string& call, const std::vector<int>& args) {
      if (call == "Tmef_HighLevelSkill.SetWorkState" && args.size() == 1) {
        if (qe_HighLevelSkill && args[0] >= 0 && args[0] <= 255)
          qe_HighLevelSkill->SetWorkState(static_cast<uint8_t>(args[0]));
        return;
      }
      if ((call == "TDorn_ComChooseForm1.FillKinds" || call == "TDorn_ComChooseForm2.Open") && args.size() == 1) {
        if (args[0] < 0 || args[0] > 65535) return;
        if (call == "TDorn_ComChooseForm1.FillKinds") OpenCraftKinds(static_cast<uint16_t>(args[0]));
        else OpenCraftRecipes(static_cast<uint16_t>(args[0]));
        return;
      }
      if (call == "InviteWorkerOnClick" && args.size() == 2) {
        InviteWorkerOnClick(args[0], args[1]);
        return;
      }
      if (call == "Tmef_HighLevelSkill.PorterTarget" && args.size() == 1) {
        if (qe_HighLevelSkill && (args[0] == 1 || args[0] == 2)) qe_HighLevelSkill->PorterDestination = static_cast<uint8_t>(args[0]);
        return;
      }
      if (call == "Tmef_HighLevelSkill.DepositCount" && args.size() == 2) {
        LogisticsDeposit(args[0], args[1]);
        return;
      }
      if (call == "Tmef_HighLevelSkill.OpenRestoreItem" && args.size() == 3) {
        if (args[0] >= 0 && args[0] <= 65535 && args[1] >= 0 && args[1] <= 65535 && args[2] >= 0 && args[2] <= 255)
          OpenRestoreItem(static_cast<uint16_t>(args[0]), static_cast<uint16_t>(args[1]), static_cast<uint8_t>(args[2]));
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
  InstallChooserHooks(on);
  InstallWorkZoneHooks(on);
  InstallSkillRemovalHooks(on);
  InstallGunBulletHooks(on);
  InstallGoldStoveHooks(on);
  // The character sheet's alchemy row (trade skill 2) from the role's alchemy fields.
  Tqe_InfoForm::Sources().tradeSkill = nullptr;
  if (on)
    Tqe_InfoForm::Sources().tradeSkill = [](int skill, int& level, int32_t& proficiency) {
      if (skill != 2 || !qe_Role) return false;
      level = qe_Role->alchemyLevel;
      proficiency = qe_Role->alchemyExperience;
      return true;
    };
  if (on && TRV::CloseWindowsHook != CloseChoosersForFight) {
    gEarlierCloseWindows = TRV::CloseWindowsHook;
    TRV::CloseWindowsHook = CloseChoosersForFight;
  } else if (!on && TRV::CloseWindowsHook == CloseChoosersForFight) {
    TRV::CloseWindowsHook = gEarlierCloseWindows;
    gEarlierCloseWindows = nullptr;
  }
  Tqe_Role::Links().openCraftKinds = on ? [](int code) {
    if (code >= 0 && code <= 65535) OpenCraftKinds(static_cast<uint16_t>(code));
  } : std::function<void(int)>();
  Tqe_Role::Links().openCraftBench = on ? [](int code) {
    if (code >= 0 && code <= 65535) OpenCraftRecipes(static_cast<uint16_t>(code));
  } : std::function<void(int)>();
  if (!on) {
    ItemUseHooks().skillTier = nullptr;
    ItemUseHooks().ownItemNpc = nullptr;
    Tqe_SysButton::AdvancedSkillBusyHook = nullptr;
    Tqe_CommandForm::ItemNpcFootprintHook = nullptr;
    Tqe_RoleManHooks::ItemNpcBlockedHook = nullptr;
    ShortcutHooks().inviteWorkerClick = nullptr;
    ShortcutHooks().runningLamp = nullptr;
    ShortcutHooks().isItemNpc = nullptr;
    ShortcutHooks().giveToItemNpc = nullptr;
    return;
  }
  // The item-NPCs' answers: an own campfire (or other object of a kind) exists; a place on a footprint of a
  // kind (0 any); a walk cell on a resource area's or stall's cells.
  ItemUseHooks().ownItemNpc = [](int kind) {
    return qe_ItemNpcManager && qe_Mans && qe_Mans->MyRole && kind >= 0 && kind <= 255 &&
           qe_ItemNpcManager->FindItemNpc(qe_Mans->MyRole->Id, static_cast<uint8_t>(kind)) >= 0;
  };
  Tqe_CommandForm::ItemNpcFootprintHook = [](int x, int y, int kind) {
    return qe_ItemNpcManager && kind >= 0 && kind <= 255 &&
           qe_ItemNpcManager->IsOnItemNpcFootprint(x, y, static_cast<uint8_t>(kind));
  };
  Tqe_RoleManHooks::ItemNpcBlockedHook = [](TCell cell) {
    return qe_ItemNpcManager && (qe_ItemNpcManager->GroupLoaded(21) || qe_ItemNpcManager->GroupLoaded(22)) &&
           qe_ItemNpcManager->IsOnResourceAreaCells(cell.Column, cell.Row);
  };
  ShortcutHooks().inviteWorkerClick = [](int x, int y) { InviteWorkerOnClick(x, y); };
  ShortcutHooks().isItemNpc = [](const void* object) { return ItemNpcOf(object) != nullptr; };
  ShortcutHooks().giveToItemNpc = [](const void* object, uint16_t code, uint8_t durability, int16_t amount) {
    if (const TVor_ItemNpc* o = ItemNpcOf(object))
      TVor_ItemNpcManager::RequestRoast(o->Id, code, static_cast<uint16_t>(amount), durability);
  };
  // The lamp in use, which a second lamp from the bar asks about.
  ShortcutHooks().runningLamp = [] { return qe_HighLevelSkill ? qe_HighLevelSkill->RunningInUse() : std::string(); };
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
