#include "app/qe_wiring.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "app/qe_forms.h"
#include "app/qe_gamehooks.h"
#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "foundation/qe_consts.h"
#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "platform/end_signals.h"
#include "features/stall/Tmef_ApplyStrongBox.h"
#include "role/Mef_HighLevelSkill.h"
#include "ui/qe_dialogs.h"
#include "app/qe_stage_life.h"
#include "app/qe_wiring_lists.h"
#include "app/qe_wiring_mapfeatures.h"
#include "app/qe_wiring_shark.h"
#include "app/qe_wiring_martial.h"
#include "app/qe_wiring_children.h"
#include "app/qe_wiring_sea.h"
#include "app/qe_wiring_trade.h"
#include "app/qe_wiring_transport.h"
#include "app/qe_wiring_warmode.h"
#include "app/qe_wiring_cross.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "core/qe_testsettings.h"
#include "features/minigames/qe_minigames.h"
#include "features/tablegames/bix_chessmj.h"
#include "features/tablegames/chess_dice.h"
#include "features/tablegames/Vor_Casino.h"
#include "features/tablegames/qe_boardgames.h"
#include "features/transport/qe_cartmanager.h"
#include "features/stall/ZQW_BodyGaurd.h"
#include "features/stall/ZQW_PostOffice.h"
#include "features/assist/ZQW_GMForm.h"
#include "features/assist/qe_assistform.h"
#include "features/assist/qe_assistpanel.h"
#include "features/life/Dorn_ComPos.h"
#include "features/life/Mef_GoldStove.h"
#include "app/qe_game.h"
#include "role/qe_role.h"
#include "windows/account/qe_form4.h"
#include "features/charwin_more/qe_charwin_more.h"
#include "features/charwin_more/qe_rarechoices.h"
#include "features/charwin_more/qe_confession.h"
#include "features/charwin_more/qe_tipform.h"
#include "features/companions/qe_companions.h"
#include "features/contest/qe_contest.h"
#include "features/contest/qe_contestsupport.h"
#include "features/contest/qe_eventnpcs.h"
#include "features/contest/Tsov_SelectNpcRole.h"
#include "features/lottery/qe_family181.h"
#include "features/events/qe_event_battle.h"
#include "features/events/qe_events.h"
#include "features/events/qe_event_collect.h"
#include "features/service/Card_System.h"
#include "features/stall/TVor_NpcTalk.h"
#include "features/stall/qe_stall_windows.h"
#include "features/trade/ZQW_Sells.h"
#include "core/qe_eventshooks.h"
#include "features/lottery/qe_lottery.h"
#include "features/lottery/qe_poke.h"
#include "features/lottery/qe_ticketslot.h"
#include "features/lottery/qe_zodiac.h"
#include "features/martial_study/TVor_DrillWugon.h"
#include "features/service/qe_service.h"
#include "features/misc/qe_misc.h"
#include "features/service/Bix_store.h"
#include "windows/account/qe_accountforms.h"
#include "features/martial_study/qe_martial_study.h"
#include "features/social/Dorn_EditMail.h"
#include "features/social/Zu_TextInput.h"
#include "features/social/qe_social.h"
#include "features/social/qe_team.h"
#include "features/social/Zu_AirLight.h"
#include "features/social/Zu_GiveFlower.h"
#include "features/companions/qe_jailform.h"
#include "features/companions/qe_mercenaryform.h"
#include "fight/RV_Buttons.h"
#include "fight/RV_EntrySteps.h"
#include "fight/RV_Figures.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Time.h"
#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_itempic.h"
#include "foundation/qe_npcdb.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_scenestate.h"
#include "net/qe_sendhooks.h"
#include "martial/ZQW_KF_Unit.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"
#include "windows/account/qe_form4.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_infoform.h"
#include "windows/charwin/qe_cmdlists.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_wugonform.h"
#include "windows/chat/qe_chathooks.h"
#include "features/org/qe_orgfeature.h"
#include "windows/chat/qe_noteform.h"
#include "features/housing/mef_home_att.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/qe_housing.h"
#include "features/housing/hq_scene.h"
#include "features/housing/sov_homescene.h"
#include "world/qe_mapctrl.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_group.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

// The martial-art picture archive of a name ("pic\KongFu.mrg", "pic\KongFu2.mrg" .. "pic\KongFu9.mrg"), as
// the martial-skill database opened it; nullptr for any other name or while it is not open.
Tqe_MrgFile* ArtPictureArchive(std::string_view name) {
  std::string n;
  for (char c : name) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  constexpr std::string_view prefix = "pic\\kongfu", suffix = ".mrg";
  if (n.size() < prefix.size() + suffix.size() || n.compare(0, prefix.size(), prefix) != 0 ||
      n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0)
    return nullptr;
  const std::string number = n.substr(prefix.size(), n.size() - prefix.size() - suffix.size());
  size_t index = 0;
  if (!number.empty()) {
    if (number.size() != 1 || number[0] < '2' || number[0] > '9') return nullptr;
    index = static_cast<size_t>(number[0] - '1');
  }
  if (index >= KFPictureArchives.size()) return nullptr;
  return KFPictureArchives[index].get();
}

void QueueShown(Tqe_GrBasic* w) {
  if (!w) return;
  if (qe_MenuHandler) qe_MenuHandler->QueueShow(w);
  else w->SetVisible(true);
}

void InstallShellMessageServices() {
  TShellMsgHooks& h = ShellMsgHooks();
  // Mail: the result "no new mail" puts the bird's light out; the sect's mass mail opens its compose window.
  h.mailButtonNoNewMail = SocialMailLightOff;
  h.openSectMail = OpenSectMail;
  // The service result "wrong place" drops the post office's job.
  h.freePostOffice = FreePostOffice;
  h.closePokeGame = [] { TSov_HappyPoke::Close(); };  // a verdict or a drop ends the poke board
  h.showDailyLogin = OpenDayLoginCalendar;  // the login calendar, once per entry
  h.updateSmallMapMarkers = RefreshRegionMapMembers;  // the region map pages' member marks
  h.openMall = OpenMallFromCatalogue;  // the catalogue's arrival opens the mall
  h.closeEscort = [] {
    if (!qe_BodyGaurdHandle) return false;
    CloseEscortAgency();
    return true;
  };
  // The broadcast notices of kinds 21..28 go to the second message pane.
  h.addSecondPaneLine = [](const std::string& text, int kind) {
    if (qe_NoteForm2) qe_NoteForm2->AddLine(text, static_cast<uint8_t>(kind), -1);
  };
  // The server saves the game: the own man stops following his path.
  h.stopOwnPath = [] {
    if (qe_Mans) qe_Mans->PathStep = -1;
  };
  h.agePerishables = [](uint32_t step) {
    if (qe_Role) qe_Role->AgeItems(static_cast<int>(step));
  };
  h.playerName = [](int32_t id, std::string& name) { return KnownPlayerName(id, name); };
  h.answerDuelInvite = AnswerDuelInvite;  // the sparring challenge's answer
  // A full bag ends the automatic use of mode 1 (it goes on by itself when the bag still allows it).
  h.stopAutoUseMode1 = [] {
    if (qe_Role && qe_Role->autoUseMode == 1) qe_Role->StopAutoUse(1);
  };
  // The fight's escort flag, read with the robber's token item.
  h.setFightItemFlag = [] {
    if (ActiveFight) ActiveFight->EscortFight = 1;
  };
  h.skillName = [](uint32_t artId) {
    return KFManager ? KFManager->GetSkillName(static_cast<int32_t>(artId)) : std::string();
  };
  h.setDuelCountdown = [](uint8_t mode, uint32_t seconds) {
    StartFightCountdown(mode, static_cast<int32_t>(std::min<uint32_t>(seconds, 0x7FFFFFFF)));
  };
  h.setSpecialObject = [](uint8_t subCode, const std::string& rest) {
    if (qe_EventPack) qe_EventPack->SetSpecialObject(subCode, rest);
  };
}

void InstallChatServices() {
  Tqe_ChatHooks& h = ChatHooks();
  h.teamMemberCount = OwnTeamMemberCount;  // the team channel's partners
  h.onlinePlayerName = [](int32_t id) -> std::optional<std::string> {
    std::string name;
    if (KnownPlayerName(id, name)) return name;
    return std::nullopt;
  };
  h.isActionForbidden = [](int action) { return qe_SceneCtrl && qe_SceneCtrl->IsActionForbidden(action); };
  // A spar asked from a chat line while in a team goes the command bar's named-spar way (team spar).
  h.showDuelInviteByName = [](const std::string& name) { OnSparNameEntered(true, name); };
}

void InstallFightServices() {
  qe_FightServices.SkillName = [](int32_t skillId) {
    return KFManager ? KFManager->GetSkillName(skillId) : std::string();
  };
  qe_FightArtArchive = ArtPictureArchive;
  // The control panel's place caption, which a few fights replace with the name of another scene for
  // their duration.
  qe_FightServices.GetPlaceCaption = [] { return qe_ControlForm ? qe_ControlForm->mapName : std::string(); };
  qe_FightServices.SetPlaceCaption = [](const std::string& caption) {
    if (qe_ControlForm) qe_ControlForm->mapName = caption;
  };
  qe_FightServices.SceneName = [](int32_t scene) { return SceneInfoOf(scene).Name; };
  // A man of the map under his home server's name (the names of cross-server fights).
  qe_FightServices.ManServerName = [](int32_t slot) {
    const Tqe_Man* m = qe_Mans ? qe_Mans->GetMan(slot) : nullptr;
    return m ? m->HomeTag : std::string();
  };
  // The seven status flags the man-state list keeps on a man of the map (the fight's statuses 21..27).
  qe_FightServices.ManStatusBytes = [](int32_t slot, uint8_t (&statuses)[7]) {
    const Tqe_Man* m = qe_Mans ? qe_Mans->GetMan(slot) : nullptr;
    if (!m) return false;
    for (size_t i = 0; i < 7; ++i) statuses[i] = m->StatusFlags[i];
    return true;
  };
  // Leaving a fight: the main screen's six system buttons and the control panel (which the war mode's HUD
  // replaced) are queued to be shown again.
  // The fight's marks and objects of the scene's map (the own man's map while there is no scene).
  qe_FightFigureHooks.SceneMapNumber = []() -> int32_t {
    if (qe_SceneCtrl) return qe_SceneCtrl->MapId;
    return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->NowMap : 0;
  };
  // The stage scenes mark their escape cells on the battle grid.
  qe_FightFigureHooks.StageMarkCell = [](int32_t scene, int y, int x) {
    return ActiveFight && ActiveFight->SceneId == scene && IsEscapeCell(*ActiveFight, y, x);
  };
  // The fight screen's test overlays follow the main window's debug overlay switch (the game masters' F9).
  qe_FightScreenHooks.DebugOverlayOn = [] { return Form1 && Form1->DebugOverlay != 0; };
  // An NPC combatant's sect is the school byte of its NPC record (0 none, 10..37 the NPC sects).
  qe_FightScreenHooks.NpcSectByte = [](int32_t npcIndex) -> uint8_t {
    return npcIndex >= 0 && npcIndex < static_cast<int32_t>(NpcTable.size()) ? NpcTable[static_cast<size_t>(npcIndex)].Bytes79[3]
                                                                              : uint8_t{0};
  };
  qe_FightEntryHooks.ShowHudWindows = [] {
    if (!qe_StageCtrl || qe_StageCtrl->Stage != 3) return;
    for (Tqe_SysButton* b : qe_SysButtons) QueueShown(b);
    QueueShown(qe_ControlForm);
  };
}

void InstallWidgetServices() {
  Tqe_WidgetHooks& w = WidgetHooks();
  w.drawBigItemPicture = [](int x, int y, int itemCode) {
    if (qe_DXSurItemDB) qe_DXSurItemDB->DrawBigPicture(x, y, static_cast<uint16_t>(itemCode));
  };
  // The item tooltip of every list and grid is the game stage's tooltip window while it exists.
  w.showItemInfo = [](int code, int amount, int variant, int x, int y, int price) {
    if (qe_ItemInfoForm) qe_ItemInfoForm->ShowItem(code, amount, variant, x, y, price);
  };
  w.hideItemInfo = [] {
    if (qe_ItemInfoForm) qe_ItemInfoForm->SetVisible(false);
  };
  // The player-name input's suggestions.
  w.friendNames = SocialFriendNames;
  w.nearbyPlayerNames = SocialNearbyPlayerNames;
  // The logistics centre's authorisation: the pending action (1 grant, 2 withdraw) and the listed names.
  w.workerAction = [] { return qe_HighLevelSkill ? static_cast<int>(qe_HighLevelSkill->LogisticsListMode) : 0; };
  w.workerNames = [] {
    std::vector<std::string> names;
    if (qe_HighLevelSkill) names.assign(qe_HighLevelSkill->PermitNames.begin(), qe_HighLevelSkill->PermitNames.end());
    return names;
  };
  // The control panel's two fight settings and the maze pieces found.
  w.reinforceSetting = [] { return qe_ControlForm ? qe_ControlForm->ReinforcementSetting : uint8_t{0}; };
  w.setReinforceSetting = [](uint8_t v) {
    if (qe_ControlForm) qe_ControlForm->ReinforcementSetting = v;
  };
  w.actionSetting = [] { return qe_ControlForm ? qe_ControlForm->ActionStateSetting : uint8_t{0}; };
  w.setActionSetting = [](uint8_t v) {
    if (qe_ControlForm) qe_ControlForm->ActionStateSetting = v;
  };
  w.mazePieceFound = [](int piece) {
    return qe_ControlForm && piece >= 1 && piece <= static_cast<int>(qe_ControlForm->MazeFlags.size()) &&
           qe_ControlForm->MazeFlags[static_cast<size_t>(piece - 1)] != 0;
  };
  // The program-wide notice line and the strip's step reach the chat window while it exists.
  Tqe_UiHooks& u = UiHooks();
  u.createNameInputWindow = CreateNameInputForm;  // the player-name input, made with the shared dialogs
  u.addNotice = [](const std::string& text, int colour) {
    if (qe_NoteForm) qe_NoteForm->AddNotice(text, colour);
  };
  u.tickNotices = [] {
    if (qe_NoteForm) qe_NoteForm->TickNotices();
  };
  u.isMiniGameScene = [] { return qe_SceneCtrl && qe_SceneCtrl->isMiniGameScene(); };
  // The modal switch's practice-window rule compares the shared yes/no dialog's request number with the
  // command window's pending request.
  u.commandPendingRequest = [](int& pending) {
    if (!qe_CommandForm) return false;
    pending = qe_CommandForm->PendingRequest;
    return true;
  };
}

void InstallWindowServices() {
  // The martial-arts window during a fight: the own weapon's class for the hot-key hints, and its close
  // button cancels the fight action being set up.
  Tqe_WugonForm::WeaponCategoryHook = [] {
    return ActiveFight ? WeaponClassOfItem(*ActiveFight, OwnFightWeaponWord()) : -1;
  };
  Tqe_WugonForm::CancelFightActionHook = [] {
    if (ActiveFight) CancelFightAction(*ActiveFight);
  };
  qe_FightServices.RoleItemCheck = [](int32_t code, int op, int32_t n) {
    return qe_Role && qe_Role->CheckItemCount(static_cast<uint16_t>(code), op, n);
  };
  // The shortcut bar does nothing while the own combatant is held (its hold entry, the one that also hides
  // the fight's command bar, is not 0).
  ShortcutHooks().fightHold = [] { return ActiveFight && ActiveFight->Players[0].StatusValues[Confusion] != 0; };
  // The equipment and book choosers' classifications of the item data: the hole items' class and hole limit,
  // the socket stones, and the manuals that cannot be bound.
  TChoiceHooks& c = ChoiceHooks();
  c.refineItemKind = [](uint16_t code, int* limit) {
    int32_t l = 0;
    const int32_t kind = ItemGradeAndLimit(code, l);
    if (limit) *limit = l;
    return static_cast<int>(kind);
  };
  c.socketStoneKind = [](uint16_t code) { return static_cast<int>(SpecialItemNumber(code)); };
  c.isUnbindableManual = [](uint16_t code) { return IsUnbindableManual(code); };
  // The manual a compendium or scroll is bound with: the item data's book-to-manual pairs.
  c.compendiumManual = [](uint16_t code) { return ManualOfBook(code); };
  // The own character is a trainee of a self-founded sect (the sect messages keep the flag).
  c.isTrainee = [] { return OrgState().IsApprentice == 1; };
  // The prize confirmation's second list is for the three ranked players the team message names.
  c.ownManListed = [] {
    return qe_Role && IsInMarkedListB(qe_Role->ownId);
  };
  // The other man of the own walking group: its leader, or its first member when the own man leads.
  c.teamPartnerId = []() -> uint32_t {
    const Tqe_Group* g = qe_GroupManager ? qe_GroupManager->OwnGroup : nullptr;
    if (!g || !qe_Role) return 0;
    if (g->LeaderId != qe_Role->ownId) return static_cast<uint32_t>(g->LeaderId);
    for (const Tqe_Man* m : g->Members)
      if (m) return static_cast<uint32_t>(m->Id);
    return 0;
  };
  ShowTipHook = &ShowTipText;  // the command bar's tip list shows a tip in the tip window
  // The confession board publishes through the mail compose window: the title preset and locked.
  OpenConfessionMail = &OpenConfessionCompose;
}

}  // namespace

// The assist panel: the enter state's permission (a game master's client also takes the GM mode from it),
// the panel's tick before the batch top-up step, and the GM window's monitoring period.
static void InstallAssistServices(bool on) {
  if (!on) {
    RoleHooks().assistPermission = nullptr;
    Tqe_StageCtrl::AssistTickHook = nullptr;
    qe_GmTimerSettings = nullptr;
    TForm3::RecipeHook = nullptr;
    return;
  }
  TForm3::RecipeHook = [](uint16_t product, uint16_t& rankLimit) -> uint16_t {
    const TDorn_ComPos& table = DornComPos();
    const uint16_t recipe = table.FindRecipe(product);
    rankLimit = recipe ? table.Record(recipe).RankLimit : 0;
    return recipe;
  };
  RoleHooks().assistPermission = [](int32_t permission) {
    AssistPermissionGranted(permission);
    GmMode = qe_Role && qe_Role->GameMasterFlag ? 1 : 0;
  };
  Tqe_StageCtrl::AssistTickHook = [] {
    AssistTick();
    if (Form4) Form4->Step();
  };
  qe_GmTimerSettings = [](int32_t& minutes, int32_t& targetId) { return GmTimerSettings(minutes, targetId); };
}

void InstallGameServices() {
  // The role's, the world's and the fight's questions to the objects above them (their answers check that the
  // objects exist at the time of the call), and the network floor's.
  InstallGameHooks();
  InstallGameSendHooks();
  InstallShellMessageServices();
  InstallChatServices();
  InstallFightServices();
  InstallWidgetServices();
  InstallWindowServices();
  // The list fillers and the feature handlers' routines (before the trade's fight-window closer chains).
  InstallListServices(true);
  // The one map-feature object the features below share (they chain their steps into it).
  InstallClientMapFeatures();
  InstallLifeServices(true);
  InstallTradeServices();
  InstallMartialStudyServices();
  InstallOrgHooks(true);  // the organisation rank and title editor
  InstallCommandHooks();  // the organisation lookups of the name menus and rank lists, before the command bar opens
  Tqe_ItemInfoForm::HouseLotNameHook = HouseLotNameOfMap;  // the house key's lot in its tooltip
  Tqe_SceneCtrl::HouseBuiltHook = IsHouseBuiltMap;  // no map change into a house not built
  Tqe_SceneCtrl::DoorPlateHook = SetDoorPlate;  // the hovered door's plate
  Tqe_MapCtrl::HomeGroundHook = DrawHomeGround;  // the house interior and its furniture
  Tqe_MapCtrl::HqGroundHook = DrawHqGround;  // the headquarters grounds and their placed objects
  Tqe_SysButton::ZoneWorkFormHook = HqZoneWorkFormOpen;
  InstallHqFightHooks(true);  // the fight screen draws the headquarters' placed objects
  Tmef_homeHandle::FurnitureKindHook = DecorObjectKind;
  // Building on an own empty lot: the mercenary window's house styles for the clicked lot's kind.
  Tmef_homeHandle::HouseCatalogueHook = [](int kind, const THomeRect& part) {
    OpenHouseCatalogue(kind, {part.Left, part.Top, part.Right, part.Bottom}, HomeHandle().ClickedLotNo);
  };
  Tqe_CommandWorld::HouseInfoHook = CurrentHouseResidents;  // the house status command's resident test
  InstallChildrenServices(true);
  InstallCompanionsHooks(true);
  InstallSharkWiring(true);  // the shark games, the arena's refusals and its map-change step
  InstallContestServices(true);  // the query pop-up's openers
  // The contests' stop of the current activities closes the alchemy furnace, the stall's price and stock
  // windows (and the buyer window while the hawking window exists), hides the flower, jail rescue, mercenary
  // and sky-lantern windows and closes the auction house (marked as interrupted), after any step set before.
  CancelActivitiesHook = [before = CancelActivitiesHook] {
    if (before) before();
    CloseGoldStoveForActivities();
    for (size_t f = 0; f < 2; ++f) {
      CloseStallForm(qe_StallPriceForms[f]);
      CloseStallForm(qe_StallStockForms[f]);
      if (qe_StallHawkForms[f]) CloseStallForm(qe_StallBuyerForms[f]);
    }
    for (Tqe_Form* w : std::initializer_list<Tqe_Form*>{qe_GiveFlowerForm, qe_JailListForm, qe_MercenaryForm, qe_AirLightForm})
      if (w && w->Visible && qe_MenuHandler) qe_MenuHandler->QueueHide(w);
    if (AuctionHouseOpen()) CloseAuctionForFight();
  };
  // Arriving on map 66 closes the alchemy furnace (with its cursor) and the first stall family's stock and
  // price windows. The ship panel and boat manager, the kid manager and the champion box take their own map
  // steps (the scene's map passes).
  MapFeatureSteps().afterOwnMapChange = [](int32_t, int32_t newMap) {
    if (newMap != 66) return;
    CloseGoldStoveForActivities();
    CloseStallForm(qe_StallStockForms[0]);
    CloseStallForm(qe_StallPriceForms[0]);
  };
  InstallEventBattleServices(true);  // the hero picks, role table, kill values and bomb cells of the battles
  InstallWarModeWiring(true);     // the war-mode HUD, its keys and its map steps
  InstallCrossServerWiring(true);  // the cross server's switch order
  InstallTransportServices(true);
  InstallLotteryHooks(true);  // the tooltips' lottery draw number and online slot game
  Family181Hooks().nameAccepted = [](const std::string& n) { return qe_StageCtrl && qe_StageCtrl->IsValidName(n); };
  Family181Hooks().closePractice = [] { if (qe_DrillWugon) qe_DrillWugon->Close(); };
  InstallServiceHooks(true);  // the mall shown, for the tooltip
  AccountHooks().openShop = [] { TBix_store::OpenMall(); };  // the first money button opens the game-point mall
  // The server migration's confirmation sends the address chosen in the shared list window's server list,
  // which it then forgets.
  AccountHooks().sharedListChoice = [] { return MigrationTarget(); };
  AccountHooks().clearSharedList = [] { MigrationTarget().clear(); };
  InstallSeaServices(true);
  // The events message's slot-machine prize and zodiac draw go to the lottery's windows.
  EventsWindowHooks().showSlotPrize = [](uint16_t code) { if (qe_TicketLaba) qe_TicketLaba->ShowPrize(code); };
  EventsWindowHooks().startZodiacDraw = [](uint8_t sign) { TBix_BallForm::StartDraw(sign); };
  EventsWindowHooks().markZodiacWinner = [] { ZodiacWinFlag = true; };
  EventsWindowHooks().practiceOrNpcTalkOpen = [] { return (qe_DrillWugon && qe_DrillWugon->Visible) || (qe_VorNpcTalk && qe_VorNpcTalk->Visible); };
  ChoiceHooks().apprenticeName = ApprenticeName;  // the events message's apprentice list
  // The safe box's list lines answer the withdrawal choices; the advanced skills keep the rented-box flag.
  ChoiceHooks().hasSafeBox = [] { return qe_HighLevelSkill && qe_HighLevelSkill->SafeBoxFlag != 0; };
  ChoiceHooks().safeBoxEntry = [](int i, std::string& name, int& amount) {
    const TSafeBoxEntry* e = SafeBoxEntryOfLine(i);
    if (!e) return false;
    name = e->Name;
    amount = e->Count;
    return true;
  };
  ChoiceHooks().safeBoxValue = [](int i, uint16_t& value, uint8_t& variant) {
    const TSafeBoxEntry* e = SafeBoxEntryOfLine(i);
    if (!e) return false;
    value = e->Amount;
    variant = e->Variant;
    return true;
  };
  // The rent falling due: the shared question, answered by the stage controller.
  RegisterFamily185Handler(39, [](uint8_t, const std::string& rest) {
    const int32_t rent = TMsgBody(rest).I32();
    if (!qe_OKCancelForm) return;
    qe_OKCancelForm->Ask(rent, "保险箱的月租费将到期 你是否要续缴月租费" + std::to_string(rent) + "元",
                         [](bool yes, int value) {
                           if (qe_StageCtrl) qe_StageCtrl->AnswerSafeRent(yes, value);
                         });
  });
  // The events message's special-fight marks for the fight screen's cell test, and its card flags for the
  // card window.
  qe_FightFigureHooks.ControlFormMarkedCell = ControlPanelMarkedCell;
  TCardFlagHooks::cardFlag = [](int n) { return EventCollection().IsCardFlagSet(n); };
  TCardFlagHooks::rewardFlag = [](int n) { return EventCollection().IsCardRewardFlagSet(n); };
  Tqe_InfoForm::Sources().playerMasterName = PlayerMasterName;
  Tqe_InfoForm::Sources().officialRank = OfficialRank;  // the events message's rank and knowledge (150)
  Tqe_InfoForm::Sources().knowledgePoints = KnowledgePoints;
  InstallAssistServices(true);
  InstallMiniGames();  // the scene modes' games and rules
  PanelDialogHooks::wrongGuess = TakePendingGuessLook;  // the guessing game's wrong guess shows the pending look
  InstallBoardGames(true);  // the board-game lobby; its practice-window and cart links
  BoardGameHooks().hidePracticeWindow = [] { if (qe_DrillWugon) qe_DrillWugon->SetVisible(false); };
  BoardGameHooks().practiceCursorWanted = [] { return qe_DrillWugon && qe_DrillWugon->Visible && !qe_DrillWugon->Ready; };
  CartHooks().CasinoOpen = [] { return qe_VorCasino != nullptr; };
}

void UninstallGameServices() {
  UninstallChessAndDice();  // an open dice table goes with the client
  UninstallBixTables();  // the shared controls of the four-seat tables
  InstallBoardGames(false);
  CartHooks().CasinoOpen = nullptr;
  UninstallMiniGames();
  PanelDialogHooks::wrongGuess = nullptr;
  InstallAssistServices(false);
  InstallSeaServices(false);
  ResetEventsWindowHooks();
  ChoiceHooks().apprenticeName = nullptr;
  ChoiceHooks().hasSafeBox = nullptr;
  ChoiceHooks().safeBoxEntry = nullptr;
  ChoiceHooks().safeBoxValue = nullptr;
  qe_FightFigureHooks.ControlFormMarkedCell = nullptr;
  TCardFlagHooks::cardFlag = nullptr;
  TCardFlagHooks::rewardFlag = nullptr;
  Tqe_InfoForm::Sources().playerMasterName = nullptr;
  Tqe_InfoForm::Sources().officialRank = nullptr;
  Tqe_InfoForm::Sources().knowledgePoints = nullptr;
  InstallChildrenServices(false);
  InstallSharkWiring(false);  // before the life step it chained after
  InstallLifeServices(false);
  InstallCompanionsHooks(false);
  InstallContestServices(false);
  CancelActivitiesHook = nullptr;
  InstallEventBattleServices(false);
  InstallWarModeWiring(false);
  InstallCrossServerWiring(false);
  InstallTransportServices(false);
  InstallLotteryHooks(false);
  Family181Hooks() = TFamily181Hooks{};
  InstallServiceHooks(false);
  AccountHooks().openShop = nullptr;
  AccountHooks().sharedListChoice = nullptr;
  AccountHooks().clearSharedList = nullptr;
  UninstallTradeServices();
  UninstallMartialStudyServices();
  InstallOrgHooks(false);
  Tqe_ItemInfoForm::HouseLotNameHook = nullptr;
  Tqe_SceneCtrl::HouseBuiltHook = nullptr;
  Tqe_SceneCtrl::DoorPlateHook = nullptr;
  Tqe_MapCtrl::HomeGroundHook = nullptr;
  Tqe_MapCtrl::HqGroundHook = nullptr;
  Tqe_SysButton::ZoneWorkFormHook = nullptr;
  InstallHqFightHooks(false);
  Tmef_homeHandle::FurnitureKindHook = nullptr;
  Tmef_homeHandle::HouseCatalogueHook = nullptr;
  Tqe_CommandWorld::HouseInfoHook = nullptr;
  UninstallClientMapFeatures();
  ResetShellMsgHooks();
  ResetChatHooks();
  qe_FightServices.SkillName = nullptr;
  qe_FightArtArchive = nullptr;
  qe_FightServices.ManServerName = nullptr;
  qe_FightServices.ManStatusBytes = nullptr;
  qe_FightServices.GetPlaceCaption = nullptr;
  qe_FightServices.SetPlaceCaption = nullptr;
  qe_FightServices.SceneName = nullptr;
  qe_FightEntryHooks.ShowHudWindows = nullptr;
  qe_FightScreenHooks.DebugOverlayOn = nullptr;
  qe_FightScreenHooks.NpcSectByte = nullptr;
  qe_FightFigureHooks.SceneMapNumber = nullptr;
  qe_FightFigureHooks.StageMarkCell = nullptr;
  ResetWidgetHooks();
  UiHooks().addNotice = nullptr;
  UiHooks().createNameInputWindow = nullptr;
  UiHooks().tickNotices = nullptr;
  UiHooks().isMiniGameScene = nullptr;
  UiHooks().commandPendingRequest = nullptr;
  Tqe_WugonForm::WeaponCategoryHook = nullptr;
  Tqe_WugonForm::CancelFightActionHook = nullptr;
  qe_FightServices.RoleItemCheck = nullptr;
  ShortcutHooks().fightHold = nullptr;
  ChoiceHooks().refineItemKind = nullptr;
  ChoiceHooks().socketStoneKind = nullptr;
  ChoiceHooks().isUnbindableManual = nullptr;
  ChoiceHooks().compendiumManual = nullptr;
  ShowTipHook = nullptr;
  OpenConfessionMail = nullptr;
  InstallListServices(false);
  UninstallMartialStudyHooks();
  qe_SendHooks = nullptr;
}

std::unique_ptr<TForm1> WireGameClient(const TGameClientOutside& outside) {
  // From here on SIGTERM and SIGINT end the program through the normal shutdown (the display's End event).
  plat::InstallEndSignals();
  SetupFolderRootsFrom(outside.programFolder.string());
  MigrateDizivFolders();
  ReadChineseType();
  LoadTestSettings();
  InitMainUnit();
  InstallGameServices();
  TForm1Options fo;
  fo.programFolder = outside.programFolder;
  fo.params = outside.params;
  fo.display = outside.display;
  fo.osCode = outside.osCode;
  auto form = std::make_unique<TForm1>(std::move(fo));
  form->FormCreate();
  if (!Form2) Form2 = new TForm2();
  if (!Form3) Form3 = new TForm3();
  if (!Form4) Form4 = new TForm4();
  form->AppActivate();  // the window is shown and active
  return form;
}

void UnwireGameClient(std::unique_ptr<TForm1>& form) {
  if (form) form->FormDestroy();
  form.reset();
  UninstallGameServices();
  // The item use's window openers chain onto each other at each start: the next start builds the chain anew
  // (chained over the old one, a call that no one takes would go round both for ever).
  ItemUseHooks().openWindow = nullptr;
  // The tables read from this start's data folder: the next start reads its own.
  ForgetSceneTable();
  ForgetNpcRaceRoles();
  ResetEventPlaces();
  FinishMainUnit();
  plat::RestoreEndSignals();
}
