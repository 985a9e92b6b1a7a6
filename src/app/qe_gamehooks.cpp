#include "app/qe_gamehooks.h"

#include "features/children/qe_children.h"
#include "features/companions/qe_companions.h"
#include "features/companions/qe_horseform.h"
#include "features/companions/qe_mercenaryform.h"
#include "features/sea/Vor_CtrlBoat.h"
#include "features/sea/qe_sea.h"
#include "features/stall/qe_stall.h"
#include "features/transport/qe_transport.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_wugonform.h"
#include "martial/SOV_SkillEffect.h"
#include "net/qe_msgsend.h"
#include "martial/qe_manleap.h"
#include "world/qe_manmanager.h"
#include "martial/qe_kf_fight.h"
#include "fight/RV_EntrySteps.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Rules.h"
#include "stage/Bix_GushItem.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "world/qe_factions.h"
#include "role/qe_org.h"
#include "world/qe_players.h"
#include "stage/qe_scene.h"
#include "app/qe_stage_core.h"
#include "role/qe_role.h"
#include "role/qe_role_hooks.h"
#include "app/qe_stage.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "platform/bytes.h"

#include <string>
#include <string_view>

namespace {

// The role's ground hooks with what only the higher objects know: the springing items in flight, the bag
// window's extended layout, the fight, the game calendar and the small figures of the scene.
class GameGroundHooks : public Tqe_RoleGroundHooks {
 public:
  // A removal that no ground item takes goes to the springing items in flight.
  bool RemoveSpringingItem(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant) override {
    return qe_GushItemMrg && qe_GushItemMrg->RemoveItem(code, amount, x, y, variant);
  }
  void ExtendBagWindow() override {
    if (qe_ItemForm) qe_ItemForm->SwitchToExtended();
  }
  bool FightExists() override { return ActiveFight != nullptr; }
  void GameDate(int& month, int& day) override {
    month = qe_SceneCtrl ? qe_SceneCtrl->MonthIndex : 0;
    day = qe_SceneCtrl ? qe_SceneCtrl->DayIndex : 0;
  }
  bool SmallFigures() override { return qe_SceneCtrl && qe_SceneCtrl->SmallFigures != 0; }
  bool StallGoodsKept() override { return ::StallGoodsKept(); }
  // The companions feature's mercenary window and horse menu.
  void OpenMercenaryWindow(const TMercenary& m, bool inFight) override {
    OpenMercenaryAttributes({m.Code, m.Name, static_cast<uint16_t>(m.Level), m.Experience, m.Qi, m.QiMax, m.Mode, 0}, inFight);
  }
  void OpenMountMenu() override { OpenHorseMenu(); }
};
GameGroundHooks g_gameGroundHooks;

// The role's man hooks with the timed skill effects the martial arts draw over a man and the end of the own
// man's aura.
class GameManHooks : public Tqe_RoleManHooks {
 public:
  bool DrawSkillEffect(int32_t effectId, int32_t x, int32_t y, bool keyed) override {
    return DrawWorldSkillEffect(effectId, x, y, keyed);
  }
  void DrawLeapRange(int32_t vx, int32_t vy) override {
    if (qe_Mans) ::DrawLeapRange(*qe_Mans, vx, vy);
  }
  // A man new on the map shows the player list's marker when his player is marked.
  void MarkNewMan(Tqe_Man& man) override {
    if (qe_PlayerManager) qe_PlayerManager->ShowMarkerIfMarked(man.Id);
  }
  // The own man's aura ran out (without the aura charm): the server hears of it.
  void OwnAuraEnded() override {
    if (qe_MsgSender) qe_MsgSender->SendStamped(1);
  }
  // The riders of the vehicle the own character rides.
  bool CartRiders(std::array<int32_t, 20>& ids, int32_t& vehicle) override { return RiddenCartRiders(ids, vehicle); }
  // On the own boat's deck the own man's way points go to the server as deck moves.
  bool BoatSailing() override { return SeaOnDeck(); }
  void SendBoatMoveTarget(int32_t x, int32_t y) override { SeaSendDeckMove(x, y); }
  bool ShipCrew(std::array<int32_t, 7>& ids) override { return ShipCrewIds(ids); }
  // The children: a man's child walks, leaps and takes his speed after him, and leaves with him.
  void ChildWalk(int32_t childId, int32_t x, int32_t y, int direction) override { ChildrenChildWalk(childId, x, y, direction); }
  void ChildLeap(int32_t childId, int32_t x, int32_t y) override { ChildrenChildLeap(childId, x, y); }
  void ChildSpeed(int32_t manId, int32_t speed) override { ChildrenChildSpeed(manId, speed); }
  void DropChild(int32_t childId) override { ChildrenDropChild(childId); }
  bool OwnChildPosition(int32_t& x, int32_t& y) override { return ChildrenOwnChildPosition(x, y); }
  void AddChildToDrawList(int32_t manId) override { ChildrenAddChildToDrawList(manId); }
  // The pet figure of the companions feature follows its man beside the built-in carts and mount.
  void AttachPet(Tqe_Man& man, int32_t kind, const std::string& name) override { AttachPetToMan(man, kind, name); }
  void FollowersWalk(Tqe_Man& man, int32_t x, int32_t y, bool ownStep) override {
    TManHooks::FollowersWalk(man, x, y, ownStep);
    PetFollowsWalk(man, x, y, ownStep);
  }
  void FollowersStop(Tqe_Man& man) override {
    TManHooks::FollowersStop(man);
    PetStops(man);
  }
  void FollowersTick(Tqe_Man& man) override {
    TManHooks::FollowersTick(man);
    PetTick(man);
  }
  void FreeFollowers(Tqe_Man& man) override {
    TManHooks::FreeFollowers(man);
    ReleaseManPet(man);
  }
  void AddFollowersToDrawList(Tqe_Man& man) override {
    TManHooks::AddFollowersToDrawList(man);
    AddPetToDrawList(man);
  }
};
GameManHooks g_gameManHooks;

// The player list of the player messages and the sect list of the faction message.
class RoleListHooks : public TCoreListHooks {
 public:
  bool ReadPlayer(int32_t id, TMsgBody& body) override {
    if (!qe_PlayerManager) return false;
    const int32_t index = qe_PlayerManager->IndexOfId(id);
    const size_t start = body.Pos();
    std::string bytes = body.Rest();
    const size_t before = bytes.size();
    if (!qe_PlayerManager->ReadPlayer(index, bytes)) return false;
    body.Seek(start + before - bytes.size());
    return true;
  }
  void RemovePlayer(int32_t id) override {
    if (qe_PlayerManager) qe_PlayerManager->RemovePlayer(id);
  }
  int32_t FactionCapacity() override { return qe_FactionManager ? Tqe_FactionManager::kSlots : 0; }
  void ReadFactions(int32_t count, std::string_view records) override {
    if (qe_FactionManager) qe_FactionManager->ReadSectList(count, records);
  }
};
RoleListHooks g_roleListHooks;

}  // namespace

void InstallGameHooks() {
  InstallRoleHooks();
  SetGroundHooks(&g_gameGroundHooks);
  SetManHooks(&g_gameManHooks);
  SetCoreListHooks(&g_roleListHooks);
  // The organisation names the player records and the men's name plates cache.
  PlayerListHooks().orgName = [](uint16_t orgId) {
    return qe_OrgManager ? qe_OrgManager->NameOf(static_cast<int16_t>(orgId)) : std::string();
  };
  // The fight, the art names and the bag window, unless a test or a later unit set them.
  Tqe_RoleHooks& h = RoleHooks();
  if (!h.fightExists) h.fightExists = [] { return ActiveFight != nullptr; };
  if (!h.fightKind) h.fightKind = [] { return ActiveFight ? static_cast<int>(ActiveFight->FightKind) : -1; };
  if (!h.fightClayValue) h.fightClayValue = [] { return qe_KFFight ? qe_KFFight->ClayFigurineSlot() : 0; };
  // A character value that changes during a fight marks the fight, whose own step then syncs life, inner
  // force and statuses.
  if (!h.setFightRefresh)
    h.setFightRefresh = [] {
      if (ActiveFight) ActiveFight->CharacterChanged = 1;
    };
  if (!h.recountFightSkills)
    h.recountFightSkills = [] {
      if (ActiveFight) RecountFightCommandSkills(*ActiveFight);
    };
  if (!h.skillName) h.skillName = [](int artId) { return KFManager ? KFManager->GetSkillName(artId) : std::string(); };
  if (!h.bagWindowFirstMode) h.bagWindowFirstMode = [] { return qe_ItemForm && qe_ItemForm->IsOpenInFirstMode(); };
  if (!h.hideAndRefreshBagWindow)
    h.hideAndRefreshBagWindow = [] {
      if (!qe_ItemForm) return;
      if (qe_MenuHandler)
        qe_MenuHandler->SetWindowVisible(qe_ItemForm, false);
      else
        qe_ItemForm->SetVisible(false);
      qe_ItemForm->RefreshScroll();
    };
  if (!h.bagWindowNormalLayout)
    h.bagWindowNormalLayout = [] {
      if (!qe_ItemForm) return;
      qe_ItemForm->BackgroundPicture = UiPictures().IndexOfPicture("frm004");
      qe_ItemForm->SetLayout(Tqe_ItemForm::kLayoutNormal);
      qe_ItemForm->Extended = false;
    };
  // The growth windows: the stunt names and the action timer of the stunt confirmation.
  InstallGrowthHooks();
  // Entering a fight refreshes the martial-arts window.
  qe_FightEntryHooks.RefreshSkillWindow = [] {
    if (qe_WugonForm) qe_WugonForm->Refresh();
  };
}
