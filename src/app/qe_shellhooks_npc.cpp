// What the NPCs, the hunters and the map-event effects read of the control panel, the command bar, the
// player list, the role and the fight screen, and what the fight reads of the map objects and the event
// pack. Installed with the shell's input hooks.
#include "app/qe_shellhooks.h"
#include "features/stall/TVor_NpcTalk.h"

#include <span>
#include <string>

#include "features/charwin_more/qe_campbattle.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Panel.h"
#include "windows/hud/qe_hud.h"
#include "windows/growth/SOV_Menu_growth_stunt.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "role/Mef_HighLevelSkill.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_scenestate.h"
#include "role/qe_itemusehooks.h"
#include "app/qe_stage_core.h"
#include "world/qe_manmanager.h"
#include "world/qe_npchooks.h"
#include "core/qe_rankunion.h"
#include "features/misc/qe_misc.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_seahq.h"
#include "features/service/Bix_NormalForm.h"

namespace {

int32_t OwnMap() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->NowMap : 0; }

class ShellNpcHooks : public TNpcHooks {
 public:
  // ---- the contest podium of map 2800 (the extension message's three records)
  uint8_t ChampionSide(int32_t record) override { return MiscMessageState().PodiumKind(record); }
  std::string ChampionHolder(int32_t record) override { return MiscMessageState().PodiumHolder(record); }
  // ---- the ranking union's podium statue
  TRankingUnion RankingUnion() override {
    if (!qe_RankUnion) return {};
    return {qe_RankUnion->StatueKind, qe_RankUnion->Id, qe_RankUnion->OrgName, qe_RankUnion->Name};
  }
  void SetUnionStatue(int32_t x, int32_t y, int32_t figure) override {
    if (!qe_RankUnion) return;
    qe_RankUnion->StatueX = x;
    qe_RankUnion->StatueY = y;
    qe_RankUnion->StatueFigure = figure;
  }
  int32_t UnionStatueFigure() override { return qe_RankUnion ? qe_RankUnion->StatueFigure : 0; }
  // Effect 47: the summit battle's talk (mode 3 while the battle is on, 4 its battlefield notice).
  void OpenNpcTalk(int32_t mode, int32_t npcCode) override { ::OpenNpcTalk(mode, {}, 0, static_cast<uint16_t>(npcCode)); }
  // The sacred beast on map 2885 looks as its level, the byte the headquarters message keeps.
  int32_t StateByte2885() override { return SeaHeadquarters().BeastLevel; }
  // The role's event flag holds back the event NPCs' scene requests.
  bool RoleEventFlag() override { return qe_Role && qe_Role->eventFlag != 0; }
  // The hunters rest shorter while the own battle smoke runs (the advanced-skill record's timed effect).
  bool BattleSmokeRunning() override { return qe_HighLevelSkill && qe_HighLevelSkill->BattleSmokeRunning(); }
  // ---- the control panel's town-event state
  bool EventOn() override { return qe_ControlForm && qe_ControlForm->eventShown != 0; }
  int32_t EventKind() override { return qe_ControlForm ? qe_ControlForm->eventMode : 0; }
  // The vehicle the own character rides (0 none).
  int32_t CartId() override { return qe_Role ? qe_Role->vehicleCode : 0; }
  // No hunter comes for a role aboard a ghost ship (the controlled boat of class 7).
  bool AboardBoatType7() override {
    return qe_Role && qe_Role->boatValue != 0 && qe_BoatManager && qe_BoatManager->OwnBoat && qe_BoatManager->OwnBoat->Class == 7;
  }
  int32_t EventStage() override { return qe_ControlForm ? qe_ControlForm->eventStage : 0; }
  int32_t EventMap() override { return qe_ControlForm ? qe_ControlForm->eventMap : 0; }
  int32_t EventSide() override { return qe_ControlForm ? qe_ControlForm->eventSide : 0; }
  int32_t DrawMode() override { return qe_ControlForm ? qe_ControlForm->eventDrawMode : 0; }
  bool IsOnEventSideMap() override { return IsOwnCampMap(); }
  // The own map belongs to the camp of the event side (camps 1..4: the towns of maps 3300, 1300, 2800, 8100
  // with their houses and outskirts).
  bool IsOwnCampMap() {
    struct Range {
      int32_t first, last;
    };
    static constexpr Range kCamp1[] = {{3300, 3305}, {3307, 3307}, {3309, 3317}, {3320, 3321}};
    static constexpr Range kCamp2[] = {{1300, 1306}, {1309, 1317}};
    static constexpr Range kCamp3[] = {{2800, 2805}, {2822, 2829}};
    static constexpr Range kCamp4[] = {{8100, 8107}, {8115, 8117}, {8120, 8124}};
    const int32_t map = OwnMap();
    auto in = [map](std::span<const Range> ranges) {
      for (const Range& r : ranges)
        if (map >= r.first && map <= r.last) return true;
      return false;
    };
    switch (EventSide()) {
      case 1: return in(kCamp1);
      case 2: return in(kCamp2);
      case 3: return in(kCamp3);
      case 4: return in(kCamp4);
      default: return false;
    }
  }
  bool IsInRaceMaps() override { return qe_ControlForm && qe_ControlForm->IsInRaceMaps(); }
  int32_t TrainingSpotCount(int32_t spot) override {
    return qe_ControlForm && spot >= 1 && spot <= 24 ? qe_ControlForm->trainingSpotCounts[static_cast<size_t>(spot)]
                                                     : 0;
  }
  bool EventSlotShown(int32_t slot) override {
    return qe_ControlForm && slot >= 1 && slot <= 8 && qe_ControlForm->eventNpcSlotShown[static_cast<size_t>(slot)];
  }
  void SetPendingRaceRequest(const std::string& request) override {
    if (qe_ControlForm) qe_ControlForm->pendingRaceRequest = request;
  }
  // ---- the command bar's NPC display flags 1..6
  uint8_t NpcDisplayFlag(int32_t n) override {
    return qe_CommandForm && n >= 1 && n <= 6 ? qe_CommandForm->NpcDisplayFlags[static_cast<size_t>(n)] : 0;
  }
  // ---- the player list's placement tables (table 0: 19 places, table 1: the two roaming NPCs) and flags
  TNpcPlacement Placement(int32_t table, int32_t entry) override {
    if (!qe_PlayerManager || entry < 0) return {};
    const Tqe_PlayerManager::TNpcPlace* p = nullptr;
    if (table == 0 && entry < 19) p = &qe_PlayerManager->NpcPlaces[static_cast<size_t>(entry)];
    if (table == 1 && entry < 2) p = &qe_PlayerManager->RoamingNpcPlaces[static_cast<size_t>(entry)];
    return p ? TNpcPlacement{p->Code, p->Map, p->X, p->Y} : TNpcPlacement{};
  }
  uint8_t PlacementFlag(int32_t n) override {
    return qe_PlayerManager && n >= 0 && n < 6 ? qe_PlayerManager->NpcPlaceFlags[static_cast<size_t>(n)] : 0;
  }
  // ---- the role
  bool HoldsItem(int32_t code) override {
    return qe_Role && code >= 0 && code <= 0xFFFF && qe_Role->CheckItemCount(static_cast<uint16_t>(code), 0, 1);
  }
  // A game master sees the NPC codes and event numbers on the name plates.
  bool GmDisplayFlag() override { return qe_Role && qe_Role->GameMasterFlag != 0; }
  // A statue of the podium map shows its suit set in the multi-purpose form.
  void ShowStatueItemPage(int32_t page) override {
    TBix_NormalForm& form = TBix_NormalForm::OpenNew(2);
    form.ShowQuestion({});
    form.ShowItemSet(page);
  }
  bool IsSpecialTestMan() override { return ::IsSpecialTestMan(0); }
  // ---- the school labels: the school byte is the school id (entry byte - 10 of the table)
  std::string SchoolName(int32_t index) override { return SchoolTableName(index); }
  // ---- windows
  void OpenFightTalkPanel(int32_t npcCode) override {
    if (RV_Menu) RV_Menu->TalkPanel.Show(static_cast<uint16_t>(npcCode));
  }
  // The first crafting chooser and the shared list window of kind 22 (both absent until their features
  // install them).
  void OpenCraftChooser(int32_t code) override {
    if (Tqe_Role::Links().openCraftKinds) Tqe_Role::Links().openCraftKinds(code);
  }
  void FillChoiceForm22() override {
    if (ItemUseHooks().fillChoiceForm) ItemUseHooks().fillChoiceForm(0, 22, {});
  }
  // A troop NPC of the camp battles: its battle on the event side.
  void StartEventNpcFight(int32_t code, int32_t x, int32_t mode, int32_t y) override {
    StartCampBattle(EventSide(), code, x, y, mode);
  }
  // Map event 130: the stunt-point window.
  bool OpenStuntPointWindow() override { return ::OpenStuntPointWindow(); }
};

ShellNpcHooks g_npcHooks;

// The fight screen keeps the participation mode of the prepared request (6: to watch).
void FightPrepared(const Tqe_SceneState::TFightPrep& prep) {
  if (RV) RV->RequestedMode = prep.Setup[5];
}

}  // namespace

void InstallShellNpcHooks(bool on) {
  if (on) {
    SetNpcHooks(&g_npcHooks);
    qe_FightPreparedHook = &FightPrepared;
    // The fight's share of the map objects and the event pack: object names, event texts and the end of
    // the wait for a fight result (kinds 229 and 230).
    qe_FightServices.MapObjectName = [](int32_t index) {
      return qe_DornObjArray ? qe_DornObjArray->NameOf(index) : std::string();
    };
    qe_FightServices.EventText = [](int32_t id) { return qe_EventPack ? qe_EventPack->GetText(id) : std::string(); };
    qe_FightServices.ClearEventWait = [] {
      if (qe_EventPack) qe_EventPack->ClearWait();
    };
    return;
  }
  if (&NpcHooks() == &g_npcHooks) SetNpcHooks(nullptr);
  if (qe_FightPreparedHook == &FightPrepared) qe_FightPreparedHook = nullptr;
  qe_FightServices.MapObjectName = nullptr;
  qe_FightServices.EventText = nullptr;
  qe_FightServices.ClearEventWait = nullptr;
}
