// The running client as the program entry builds it (WireGameClient on a headless display with a sample data
// folder) leaves unset only the hook slots listed, each with its reason, in Waiting(). The table names every
// hook slot of the game's headers (scripts/list-hook-slots prints them; the ctest check_hook_table fails when
// one is missing here).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/qe_wiring.h"
#include "features/reward/ZQW_BackHandle.h"
#include "ui/SOV_Menu.h"
#include "ui/qe_button.h"
#include "windows/chat/qe_channelpop.h"
#include "windows/chat/qe_noteform.h"
#include "windows/hud/Mef_ImportantMes.h"
#include "world/qe_manmanager.h"
#include "world/qe_world.h"
#include "features/social/Zu_AirLight.h"
#include "features/social/Zu_GiveFlower.h"
#include "features/contest/Tsov_SelectNpcRole.h"
#include "foundation/qe_file.h"
#include "foundation/qe_npcdb.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/system.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"
#include "app/qe_game.h"
#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "app/qe_stage_core.h"
#include "app/qe_wiring_mapfeatures.h"
#include "core/qe_eventshooks.h"
#include "core/qe_rankunion.h"
#include "features/assist/qe_assistform.h"
#include "features/stall/qe_stall_windows.h"
#include "features/trade/ZQW_Sells.h"
#include "features/housing/mef_home_ctrl.h"
#include "world/qe_mapctrl.h"
#include "features/children/qe_childmenu.h"
#include "features/children/qe_kidsmenu.h"
#include "features/life/Dorn_ComChooseForm.h"
#include "features/life/Dorn_Work.h"
#include "features/life/Mef_Repair.h"
#include "features/sea/Vor_AmmuManager.h"
#include "features/sea/Vor_CtrlBoat.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_sea.h"
#include "features/sea/qe_seahq.h"
#include "features/misc/qe_misc.h"
#include "features/service/Bix_store.h"
#include "features/service/Card_System.h"
#include "windows/account/qe_topupforms.h"
#include "features/transport/qe_cartmanager.h"
#include "features/contest/Tsov_Pop_5.h"
#include "features/contest/qe_contestrows.h"
#include "features/contest/qe_contestsupport.h"
#include "features/martial_create/qe_martial_create.h"
#include "features/lottery/qe_family181.h"
#include "features/martial_study/TVor_DrillWugon.h"
#include "features/martial_study/TVor_StudyWugon.h"
#include "features/tablegames/Vor_Casino.h"
#include "fight/RV_EntrySteps.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Figures.h"
#include "fight/RV_GroundTables.h"
#include "fight/RV_HudLink.h"
#include "fight/RV_Messages.h"
#include "core/qe_dispatch.h"
#include "fight/RV_SceneObjects.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Time.h"
#include "map/Dorn_EventPack.h"
#include "martial/SOV_PureShow.h"
#include "martial/SOV_SkillEffect.h"
#include "martial/qe_kf_fight.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "net/qe_sendhooks.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role_hooks.h"
#include "role/qe_hudstate.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scenehud.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"
#include "ui/Vor_Editor.h"
#include "ui/Vor_Menu.h"
#include "windows/account/qe_accountforms.h"
#include "features/charwin_more/qe_rarechoices.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_cmdlists.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_wugonform.h"
#include "windows/chat/qe_chathooks.h"
#include "windows/hud/B_SetBackMusic.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "windows/hud/qe_hud.h"
#include "testsupport/notice_capture.h"
#include "world/qe_airlight.h"
#include "world/qe_groundhooks.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_foreignsect.h"
#include "windows/hud/qe_pettrade.h"
#include "world/qe_npchooks.h"
#include "world/qe_players.h"

namespace fs = std::filesystem;

namespace {

// The function a member resolves to in an object. In the Itanium C++ ABI, which GCC and clang follow here, a
// pointer to member function is a pair: the function's address, or for a virtual member 1 + the offset of its
// entry in the virtual table; and the adjustment from the object to the class that declares the member.
template <class B, class F>
const void* Resolved(B& object, F member) {
  struct TMemberPointer {
    uintptr_t function;
    ptrdiff_t adjustment;
  } raw;
  static_assert(sizeof(F) == sizeof(TMemberPointer));
  std::memcpy(&raw, &member, sizeof raw);
  if ((raw.function & 1) == 0) return reinterpret_cast<const void*>(raw.function);
  const char* self = reinterpret_cast<const char*>(&object) + raw.adjustment;
  const char* table = *reinterpret_cast<const char* const*>(self);
  return *reinterpret_cast<const void* const*>(table + raw.function - 1);
}

// True when the installed implementation of an interface gives the member an answer of its own (it
// overrides the interface's answer for a missing owner).
template <class B, class F>
bool Overridden(B& installed, F member) {
  static B missing;
  return Resolved(installed, member) != Resolved(missing, member);
}

// The client's shared map-feature object takes a slot for every feature: the slot is set when a feature
// chained its step into it.
template <typename F>
bool MapFeatureSlotSet(F member, bool stepSet) {
  return ClientMapFeaturesInstalled() ? stepSet : Overridden(MapFeatureHooks(), member);
}

struct TSlot {
  const char* name;
  std::function<bool()> isSet;  // empty: not one global slot (a window's own, or an owner's own default)
};

// Every hook slot of the game's headers and how to see that the running client filled it.
std::vector<TSlot> HookSlots() {
  return {
    {"::qe_GmTimerSettings", [] { return bool(::qe_GmTimerSettings); }},
    {"TShellMsgHooks::addSecondPaneLine", [] { return bool(ShellMsgHooks().addSecondPaneLine); }},
    {"TShellMsgHooks::stopOwnPath", [] { return bool(ShellMsgHooks().stopOwnPath); }},
    {"TShellMsgHooks::agePerishables", [] { return bool(ShellMsgHooks().agePerishables); }},
    {"TShellMsgHooks::showDailyLogin", [] { return bool(ShellMsgHooks().showDailyLogin); }},
    {"TShellMsgHooks::fillListForm", [] { return bool(ShellMsgHooks().fillListForm); }},
    {"TShellMsgHooks::closePokeGame", [] { return bool(ShellMsgHooks().closePokeGame); }},
    {"TShellMsgHooks::updateSmallMapMarkers", [] { return bool(ShellMsgHooks().updateSmallMapMarkers); }},
    {"TShellMsgHooks::playerName", [] { return bool(ShellMsgHooks().playerName); }},
    {"TShellMsgHooks::closeEscort", [] { return bool(ShellMsgHooks().closeEscort); }},
    {"TShellMsgHooks::freePostOffice", [] { return bool(ShellMsgHooks().freePostOffice); }},
    {"TShellMsgHooks::mailButtonNoNewMail", [] { return bool(ShellMsgHooks().mailButtonNoNewMail); }},
    {"TShellMsgHooks::shopSetSecondFlag", [] { return bool(ShellMsgHooks().shopSetSecondFlag); }},
    {"TShellMsgHooks::stopAutoUseMode1", [] { return bool(ShellMsgHooks().stopAutoUseMode1); }},
    {"TShellMsgHooks::setFightItemFlag", [] { return bool(ShellMsgHooks().setFightItemFlag); }},
    {"TShellMsgHooks::clearComposeChooserBusy", [] { return bool(ShellMsgHooks().clearComposeChooserBusy); }},
    {"TShellMsgHooks::skillName", [] { return bool(ShellMsgHooks().skillName); }},
    {"TShellMsgHooks::openMall", [] { return bool(ShellMsgHooks().openMall); }},
    {"TShellMsgHooks::answerDuelInvite", [] { return bool(ShellMsgHooks().answerDuelInvite); }},
    {"TShellMsgHooks::setDuelCountdown", [] { return bool(ShellMsgHooks().setDuelCountdown); }},
    {"TShellMsgHooks::cartMessage", [] { return bool(ShellMsgHooks().cartMessage); }},
    {"TShellMsgHooks::setSpecialObject", [] { return bool(ShellMsgHooks().setSpecialObject); }},
    {"TShellMsgHooks::readWorkState", [] { return bool(ShellMsgHooks().readWorkState); }},
    {"TShellMsgHooks::setPracticeAutoRefill", [] { return bool(ShellMsgHooks().setPracticeAutoRefill); }},
    {"TShellMsgHooks::openSectMail", [] { return bool(ShellMsgHooks().openSectMail); }},
    {"Tqe_StageCtrl::GameEntrySetupHook", [] { return bool(Tqe_StageCtrl::GameEntrySetupHook); }},
    {"Tqe_StageCtrl::AssistTickHook", [] { return bool(Tqe_StageCtrl::AssistTickHook); }},
    {"TForm3::RecipeHook", [] { return bool(TForm3::RecipeHook); }},
    {"Tqe_StageCtrl::AutoGatheringOnHook", [] { return bool(Tqe_StageCtrl::AutoGatheringOnHook); }},
    {"Tqe_StageCtrl::CarriedBonusHook", [] { return bool(Tqe_StageCtrl::CarriedBonusHook); }},
    {"Tqe_StageCtrl::OpenShopWindowHook", [] { return bool(Tqe_StageCtrl::OpenShopWindowHook); }},
    {"Tqe_StageCtrl::PlaceKidHook", [] { return bool(Tqe_StageCtrl::PlaceKidHook); }},
    {"Tqe_StageCtrl::SkillDeleteDoneHook", [] { return bool(Tqe_StageCtrl::SkillDeleteDoneHook); }},
    {"Tqe_StageCtrl::ResumeWorkHook", [] { return bool(Tqe_StageCtrl::ResumeWorkHook); }},
    {"Tqe_StageCtrl::CloseFeatureWindowsHook", [] { return bool(Tqe_StageCtrl::CloseFeatureWindowsHook); }},
    {"TCoreListHooks::ReadPlayer", [] { return Overridden(CoreListHooks(), &TCoreListHooks::ReadPlayer); }},
    {"TCoreListHooks::RemovePlayer", [] { return Overridden(CoreListHooks(), &TCoreListHooks::RemovePlayer); }},
    {"TCoreListHooks::FactionCapacity", [] { return Overridden(CoreListHooks(), &TCoreListHooks::FactionCapacity); }},
    {"TCoreListHooks::ReadFactions", [] { return Overridden(CoreListHooks(), &TCoreListHooks::ReadFactions); }},
    {"TMapFeatureHooks::BeforeOwnMapChange", [] { return MapFeatureSlotSet(&TMapFeatureHooks::BeforeOwnMapChange, bool(MapFeatureSteps().beforeOwnMapChange)); }},
    {"TMapFeatureHooks::ShowWarWindow", [] { return Overridden(MapFeatureHooks(), &TMapFeatureHooks::ShowWarWindow); }},
    {"TMapFeatureHooks::DropWarWindow", [] { return Overridden(MapFeatureHooks(), &TMapFeatureHooks::DropWarWindow); }},
    {"TMapFeatureHooks::ClearRoleEventFlag", [] { return Overridden(MapFeatureHooks(), &TMapFeatureHooks::ClearRoleEventFlag); }},
    {"TMapFeatureHooks::AfterOwnMapChange", [] { return MapFeatureSlotSet(&TMapFeatureHooks::AfterOwnMapChange, bool(MapFeatureSteps().afterOwnMapChange)); }},
    {"TMapFeatureHooks::WarChatLine", [] { return MapFeatureSlotSet(&TMapFeatureHooks::WarChatLine, bool(MapFeatureSteps().warChatLine)); }},
    {"TMapFeatureHooks::LeaveCart", [] { return MapFeatureSlotSet(&TMapFeatureHooks::LeaveCart, bool(MapFeatureSteps().leaveCart)); }},
    {"TMapFeatureHooks::GetOffCart", [] { return MapFeatureSlotSet(&TMapFeatureHooks::GetOffCart, bool(MapFeatureSteps().getOffCart)); }},
    {"TMapFeatureHooks::ShowWarHud", [] { return Overridden(MapFeatureHooks(), &TMapFeatureHooks::ShowWarHud); }},
    {"TMapFeatureHooks::EndSailing", [] { return Overridden(MapFeatureHooks(), &TMapFeatureHooks::EndSailing); }},
    {"TMapFeatureHooks::CloseMartialArtWindow", [] { return MapFeatureSlotSet(&TMapFeatureHooks::CloseMartialArtWindow, bool(MapFeatureSteps().closeMartialArtWindow)); }},
    {"TFightEntryHooks::SwapShipControl", [] { return bool(qe_FightEntryHooks.SwapShipControl); }},
    {"TFightEntryHooks::ShowHudWindows", [] { return bool(qe_FightEntryHooks.ShowHudWindows); }},
    {"TFightEntryHooks::ClearSceneFightState", [] { return bool(qe_FightEntryHooks.ClearSceneFightState); }},
    {"TFightEntryHooks::RefreshSkillWindow", [] { return bool(qe_FightEntryHooks.RefreshSkillWindow); }},
    {"TFightServices::GetPlaceCaption", [] { return bool(qe_FightServices.GetPlaceCaption); }},
    {"TFightServices::SetPlaceCaption", [] { return bool(qe_FightServices.SetPlaceCaption); }},
    {"TFightServices::SceneName", [] { return bool(qe_FightServices.SceneName); }},
    {"TFightServices::RoleItemCheck", [] { return bool(qe_FightServices.RoleItemCheck); }},
    {"TFightServices::OwnerValues", [] { return bool(qe_FightServices.OwnerValues); }},
    {"TFightServices::MapObjectName", [] { return bool(qe_FightServices.MapObjectName); }},
    {"TFightServices::ManMaxLife", [] { return bool(qe_FightServices.ManMaxLife); }},
    {"TFightServices::ManServerName", [] { return bool(qe_FightServices.ManServerName); }},
    {"TFightServices::ManStatusBytes", [] { return bool(qe_FightServices.ManStatusBytes); }},
    {"TFightServices::TeamMemberIds", [] { return bool(qe_FightServices.TeamMemberIds); }},
    {"TFightServices::LargeBattleEntry", [] { return bool(qe_FightServices.LargeBattleEntry); }},
    {"TFightServices::HeroPair", [] { return bool(qe_FightServices.HeroPair); }},
    {"TFightServices::ContestRole", [] { return bool(qe_FightServices.ContestRole); }},
    {"TFightServices::BoatPanelMode", [] { return bool(qe_FightServices.BoatPanelMode); }},
    {"TFightServices::RepeatLastAction", [] { return bool(qe_FightServices.RepeatLastAction); }},
    {"TFightServices::SkillName", [] { return bool(qe_FightServices.SkillName); }},
    {"TFightServices::EventText", [] { return bool(qe_FightServices.EventText); }},
    {"TFightServices::HeroSkill", [] { return bool(qe_FightServices.HeroSkill); }},
    {"TFightServices::ContestRoleSkill", [] { return bool(qe_FightServices.ContestRoleSkill); }},
    {"TFightServices::ContestRoleType", [] { return bool(qe_FightServices.ContestRoleType); }},
    {"TFightServices::ReturnAssistItem", [] { return bool(qe_FightServices.ReturnAssistItem); }},
    {"TFightServices::SetWarHudMode", [] { return bool(qe_FightServices.SetWarHudMode); }},
    {"TFightServices::ClearEventWait", [] { return bool(qe_FightServices.ClearEventWait); }},
    {"TFightServices::RestoreMapScene", [] { return bool(qe_FightServices.RestoreMapScene); }},
    {"TFightServices::SiegeMapMarked", [] { return bool(qe_FightServices.SiegeMapMarked); }},
    {"TFightFigureHooks::CurrentArtId", [] { return bool(qe_FightFigureHooks.CurrentArtId); }},
    {"TFightFigureHooks::KingMark", [] { return bool(qe_FightFigureHooks.KingMark); }},
    {"TFightFigureHooks::ClearKingMark", [] { return bool(qe_FightFigureHooks.ClearKingMark); }},
    {"TFightFigureHooks::WarTeamSlot", [] { return bool(qe_FightFigureHooks.WarTeamSlot); }},
    {"TFightFigureHooks::SceneMapNumber", [] { return bool(qe_FightFigureHooks.SceneMapNumber); }},
    {"TFightFigureHooks::SeaEventStage", [] { return bool(qe_FightFigureHooks.SeaEventStage); }},
    {"TFightFigureHooks::PlacedObjectGroundItem", [] { return bool(qe_FightFigureHooks.PlacedObjectGroundItem); }},
    {"TFightFigureHooks::DrawPlacedObject", [] { return bool(qe_FightFigureHooks.DrawPlacedObject); }},
    {"TFightFigureHooks::StageMarkCell", [] { return bool(qe_FightFigureHooks.StageMarkCell); }},
    {"TFightFigureHooks::ControlFormMarkedCell", [] { return bool(qe_FightFigureHooks.ControlFormMarkedCell); }},
    {"TFightFigureHooks::HideWarFootprints", [] { return bool(qe_FightFigureHooks.HideWarFootprints); }},
    {"TFightFigureHooks::VisibleObjects", [] { return bool(qe_FightFigureHooks.VisibleObjects); }},
    {"TFightFigureHooks::DrawListedObject", [] { return bool(qe_FightFigureHooks.DrawListedObject); }},
    {"TFightFigureHooks::DrawObjectAtCell", [] { return bool(qe_FightFigureHooks.DrawObjectAtCell); }},
    {"TFightGroundHooks::BombCell", [] { return bool(qe_FightGroundHooks.BombCell); }},
    {"TRV_HudLink::PressSystemButton", [] { return qe_RVHudLink != nullptr; }},
    {"::qe_FightSceneElements", [] { return bool(::qe_FightSceneElements); }},
    {"TFightScreenHooks::WugonHotKey", [] { return bool(qe_FightScreenHooks.WugonHotKey); }},
    {"TFightScreenHooks::WeaponHotKeyRow", [] { return bool(qe_FightScreenHooks.WeaponHotKeyRow); }},
    {"TFightScreenHooks::FightHotKeySkill", [] { return bool(qe_FightScreenHooks.FightHotKeySkill); }},
    {"TFightScreenHooks::GameOption", [] { return bool(qe_FightScreenHooks.GameOption); }},
    {"TFightScreenHooks::WarModeKey", [] { return bool(qe_FightScreenHooks.WarModeKey); }},
    {"TFightScreenHooks::OpenMercenaryList", [] { return bool(qe_FightScreenHooks.OpenMercenaryList); }},
    {"TFightScreenHooks::OpenQueryPopup", [] { return bool(qe_FightScreenHooks.OpenQueryPopup); }},
    {"TFightScreenHooks::KillListEntry", [] { return bool(qe_FightScreenHooks.KillListEntry); }},
    {"TFightScreenHooks::SpoilsGold", [] { return bool(qe_FightScreenHooks.SpoilsGold); }},
    {"TFightScreenHooks::KillTally", [] { return bool(qe_FightScreenHooks.KillTally); }},
    {"TFightScreenHooks::CellKind", [] { return bool(qe_FightScreenHooks.CellKind); }},
    {"TFightScreenHooks::NpcSectByte", [] { return bool(qe_FightScreenHooks.NpcSectByte); }},
    {"TFightScreenHooks::DebugOverlayOn", [] { return bool(qe_FightScreenHooks.DebugOverlayOn); }},
    {"TFightScreenHooks::Random", [] { return bool(qe_FightScreenHooks.Random); }},
    {"::qe_FightArtArchive", [] { return bool(::qe_FightArtArchive); }},
    {"TEventPackHooks::RoleValue", [] { return Overridden(EventPackHooks(), &TEventPackHooks::RoleValue); }},
    {"TEventPackHooks::RoleBlocksEvents", [] { return Overridden(EventPackHooks(), &TEventPackHooks::RoleBlocksEvents); }},
    {"TEventPackHooks::SetUpEventFight", [] { return Overridden(EventPackHooks(), &TEventPackHooks::SetUpEventFight); }},
    {"::qe_PureShowCombatant", [] { return bool(::qe_PureShowCombatant); }},
    {"TSkillEffectServices::PlaySound", [] { return bool(qe_SkillEffectServices.PlaySound); }},
    {"TSkillEffectServices::Random", [] { return bool(qe_SkillEffectServices.Random); }},
    {"TKFFightLink::FightKind", [] { return qe_KFFight != nullptr; }},
    {"TKFFightLink::BattleId", [] { return qe_KFFight != nullptr; }},
    {"TKFFightLink::PlayerCount", [] { return qe_KFFight != nullptr; }},
    {"TKFFightLink::Player", [] { return qe_KFFight != nullptr; }},
    {"TKFFightLink::Npc", [] { return qe_KFFight != nullptr; }},
    {"TKFFightLink::ClayFigurineSlot", [] { return qe_KFFight != nullptr; }},
    {"TKFFightLink::SetClayFigurineSlot", [] { return qe_KFFight != nullptr; }},
    {"TKFFightLink::PendingAction", [] { return qe_KFFight != nullptr; }},
    {"TKFFightLink::ScrollFitsWeapon", [] { return qe_KFFight != nullptr; }},
    {"TKFFightLink::BeginFightItemUse", [] { return qe_KFFight != nullptr; }},
    {"TNetHooks::FightRunning", [] { return bool(qe_NetHooks.FightRunning); }},
    {"TNetHooks::OwnUnthrottled", [] { return bool(qe_NetHooks.OwnUnthrottled); }},
    {"TNetHooks::ReceiveError", [] { return bool(qe_NetHooks.ReceiveError); }},
    {"TNetHooks::ResetSender", [] { return bool(qe_NetHooks.ResetSender); }},
    {"TNetHooks::OwnIdText", [] { return bool(qe_NetHooks.OwnIdText); }},
    {"TNetHooks::Reconnect", [] { return bool(qe_NetHooks.Reconnect); }},
    {"TSendHooks::TakeMessage", [] { return Overridden(SendHooks(), &TSendHooks::TakeMessage); }},
    {"TSendHooks::OwnManId", [] { return Overridden(SendHooks(), &TSendHooks::OwnManId); }},
    {"TSendHooks::OwnManX", [] { return Overridden(SendHooks(), &TSendHooks::OwnManX); }},
    {"TSendHooks::OwnManY", [] { return Overridden(SendHooks(), &TSendHooks::OwnManY); }},
    {"TSendHooks::OwnManMap", [] { return Overridden(SendHooks(), &TSendHooks::OwnManMap); }},
    {"TSendHooks::RaceRoute", [] { return Overridden(SendHooks(), &TSendHooks::RaceRoute); }},
    {"TSendHooks::RaceNextPoint", [] { return Overridden(SendHooks(), &TSendHooks::RaceNextPoint); }},
    {"TSendHooks::SetRaceNextPoint", [] { return Overridden(SendHooks(), &TSendHooks::SetRaceNextPoint); }},
    {"TSendHooks::RaceRunning", [] { return Overridden(SendHooks(), &TSendHooks::RaceRunning); }},
    {"TSendHooks::SetRaceRunning", [] { return Overridden(SendHooks(), &TSendHooks::SetRaceRunning); }},
    {"TSendHooks::MoneyLocked", [] { return Overridden(SendHooks(), &TSendHooks::MoneyLocked); }},
    {"TSendHooks::PointCount", [] { return Overridden(SendHooks(), &TSendHooks::PointCount); }},
    {"TSendHooks::PendingActionByte", [] { return Overridden(SendHooks(), &TSendHooks::PendingActionByte); }},
    {"TSendHooks::SetPendingActionByte", [] { return Overridden(SendHooks(), &TSendHooks::SetPendingActionByte); }},
    {"TSendHooks::NoteShortcutUse", [] { return Overridden(SendHooks(), &TSendHooks::NoteShortcutUse); }},
    {"TSendHooks::RebirthAttributes", [] { return Overridden(SendHooks(), &TSendHooks::RebirthAttributes); }},
    {"TSendHooks::ClearPendingWalk", [] { return Overridden(SendHooks(), &TSendHooks::ClearPendingWalk); }},
    {"TSendHooks::MarkLeavingForOfflinePractice", [] { return Overridden(SendHooks(), &TSendHooks::MarkLeavingForOfflinePractice); }},
    {"TSendHooks::AddNotice", [] { return Overridden(SendHooks(), &TSendHooks::AddNotice); }},
    {"TSendHooks::AddChatLine", [] { return Overridden(SendHooks(), &TSendHooks::AddChatLine); }},
    {"TSendHooks::ChatItemLinkData", [] { return Overridden(SendHooks(), &TSendHooks::ChatItemLinkData); }},
    {"TSendHooks::FightExists", [] { return Overridden(SendHooks(), &TSendHooks::FightExists); }},
    {"TSendHooks::ClearFightSlot", [] { return Overridden(SendHooks(), &TSendHooks::ClearFightSlot); }},
    {"TSendHooks::SceneKind", [] { return Overridden(SendHooks(), &TSendHooks::SceneKind); }},
    {"TSendHooks::PopSceneEffect", [] { return Overridden(SendHooks(), &TSendHooks::PopSceneEffect); }},
    {"TSendHooks::SetGmSceneTest", [] { return Overridden(SendHooks(), &TSendHooks::SetGmSceneTest); }},
    {"TSendHooks::RememberGmTarget", [] { return Overridden(SendHooks(), &TSendHooks::RememberGmTarget); }},
    {"TSendHooks::RememberGmCommand", [] { return Overridden(SendHooks(), &TSendHooks::RememberGmCommand); }},
    {"TSendHooks::RememberGmValue", [] { return Overridden(SendHooks(), &TSendHooks::RememberGmValue); }},
    {"TSendHooks::RememberGmExtra", [] { return Overridden(SendHooks(), &TSendHooks::RememberGmExtra); }},
    {"TSendHooks::RememberGmText", [] { return Overridden(SendHooks(), &TSendHooks::RememberGmText); }},
    {"TSendHooks::GmHqScene", [] { return Overridden(SendHooks(), &TSendHooks::GmHqScene); }},
    {"TSendHooks::SetGmHqScene", [] { return Overridden(SendHooks(), &TSendHooks::SetGmHqScene); }},
    {"TSendHooks::GmHqSeconds", [] { return Overridden(SendHooks(), &TSendHooks::GmHqSeconds); }},
    {"TSendHooks::SetGmHqSeconds", [] { return Overridden(SendHooks(), &TSendHooks::SetGmHqSeconds); }},
    {"TSendHooks::GmParameterText", [] { return Overridden(SendHooks(), &TSendHooks::GmParameterText); }},
    {"TSendHooks::CommandBarItemSlot", [] { return Overridden(SendHooks(), &TSendHooks::CommandBarItemSlot); }},
    {"TSendHooks::HqEntryRefused", [] { return Overridden(SendHooks(), &TSendHooks::HqEntryRefused); }},
    {"TSendHooks::HqDecorToggle", [] { return Overridden(SendHooks(), &TSendHooks::HqDecorToggle); }},
    {"TSendHooks::StudyWindowExists", [] { return Overridden(SendHooks(), &TSendHooks::StudyWindowExists); }},
    {"TSendHooks::DrillMode", [] { return Overridden(SendHooks(), &TSendHooks::DrillMode); }},
    {"TSendHooks::DrillPracticeValue", [] { return Overridden(SendHooks(), &TSendHooks::DrillPracticeValue); }},
    {"TSendHooks::CloseDrillWindow", [] { return Overridden(SendHooks(), &TSendHooks::CloseDrillWindow); }},
    {"TSendHooks::FriendCount", [] { return Overridden(SendHooks(), &TSendHooks::FriendCount); }},
    {"TSendHooks::FriendName", [] { return Overridden(SendHooks(), &TSendHooks::FriendName); }},
    {"TSendHooks::FriendGroupMark", [] { return Overridden(SendHooks(), &TSendHooks::FriendGroupMark); }},
    {"TSendHooks::OnlinePlayerIdByName", [] { return Overridden(SendHooks(), &TSendHooks::OnlinePlayerIdByName); }},
    {"Tqe_RoleHudLink::ArmMarriagePick", [] { return qe_RoleHudLink != nullptr; }},
    {"TItemUseHooks::fillChoiceForm", [] { return bool(ItemUseHooks().fillChoiceForm); }},
    {"TItemUseHooks::fillListForm", [] { return bool(ItemUseHooks().fillListForm); }},
    {"TItemUseHooks::openWindow", [] { return bool(ItemUseHooks().openWindow); }},
    {"TItemUseHooks::captainAtSea", [] { return bool(ItemUseHooks().captainAtSea); }},
    {"TItemUseHooks::shipKind", [] { return bool(ItemUseHooks().shipKind); }},
    {"TItemUseHooks::ownItemNpc", [] { return bool(ItemUseHooks().ownItemNpc); }},
    {"TItemUseHooks::noFireHere", [] { return bool(ItemUseHooks().noFireHere); }},
    {"TItemUseHooks::canTeleportHere", [] { return bool(ItemUseHooks().canTeleportHere); }},
    {"TItemUseHooks::commerceLevel", [] { return bool(ItemUseHooks().commerceLevel); }},
    {"TItemUseHooks::skillTier", [] { return bool(ItemUseHooks().skillTier); }},
    {"TItemUseHooks::ghostWindowIdle", [] { return bool(ItemUseHooks().ghostWindowIdle); }},
    {"TItemUseHooks::ghostWindowNamed", [] { return bool(ItemUseHooks().ghostWindowNamed); }},
    {"TItemUseHooks::learnPointForm", [] { return bool(ItemUseHooks().learnPointForm); }},
    {"Tqe_OrgManager::OpenRankEditorHook", [] { return bool(Tqe_OrgManager::OpenRankEditorHook); }},
    {"Tqe_RoleHooks::fightExists", [] { return bool(RoleHooks().fightExists); }},
    {"Tqe_RoleHooks::fightKind", [] { return bool(RoleHooks().fightKind); }},
    {"Tqe_RoleHooks::fightWeaponEffectOn", [] { return bool(RoleHooks().fightWeaponEffectOn); }},
    {"Tqe_RoleHooks::fightClayValue", [] { return bool(RoleHooks().fightClayValue); }},
    {"Tqe_RoleHooks::setFightRefresh", [] { return bool(RoleHooks().setFightRefresh); }},
    {"Tqe_RoleHooks::recountFightSkills", [] { return bool(RoleHooks().recountFightSkills); }},
    {"Tqe_RoleHooks::isHeadquartersListItem", [] { return bool(RoleHooks().isHeadquartersListItem); }},
    {"Tqe_RoleHooks::skillName", [] { return bool(RoleHooks().skillName); }},
    {"Tqe_RoleHooks::combatOverflowCount", [] { return bool(RoleHooks().combatOverflowCount); }},
    {"Tqe_RoleHooks::bagWindowFirstMode", [] { return bool(RoleHooks().bagWindowFirstMode); }},
    {"Tqe_RoleHooks::hideAndRefreshBagWindow", [] { return bool(RoleHooks().hideAndRefreshBagWindow); }},
    {"Tqe_RoleHooks::assistPermission", [] { return bool(RoleHooks().assistPermission); }},
    {"Tqe_RoleHooks::dropLocked", [] { return bool(RoleHooks().dropLocked); }},
    {"Tqe_RoleHooks::bagWindowNormalLayout", [] { return bool(RoleHooks().bagWindowNormalLayout); }},
    {"Tqe_RoleHooks::satietyLossSuspended", [] { return bool(RoleHooks().satietyLossSuspended); }},
    {"Tqe_RoleHooks::ownChildValue", [] { return bool(RoleHooks().ownChildValue); }},
    {"Tqe_RoleHooks::tellChild", [] { return bool(RoleHooks().tellChild); }},
    {"TSceneHudLink::ShowTalk", [] { return qe_SceneHudLink != nullptr; }},
    {"TSceneHudLink::ShowQuestion", [] { return qe_SceneHudLink != nullptr; }},
    {"TSceneHudLink::HideTalk", [] { return qe_SceneHudLink != nullptr; }},
    {"TSceneHudLink::ShowGameHud", [] { return qe_SceneHudLink != nullptr; }},
    {"TSceneHudLink::FocusChatLine", [] { return qe_SceneHudLink != nullptr; }},
    {"Tqe_InputHooks::StageExists", [] { return Overridden(InputHooks(), &Tqe_InputHooks::StageExists); }},
    {"Tqe_InputHooks::StageClosing", [] { return Overridden(InputHooks(), &Tqe_InputHooks::StageClosing); }},
    {"Tqe_InputHooks::Stage", [] { return Overridden(InputHooks(), &Tqe_InputHooks::Stage); }},
    {"Tqe_InputHooks::LeaveStage", [] { return Overridden(InputHooks(), &Tqe_InputHooks::LeaveStage); }},
    {"Tqe_InputHooks::SetQuitFlag", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SetQuitFlag); }},
    {"Tqe_InputHooks::HoldFlag", [] { return Overridden(InputHooks(), &Tqe_InputHooks::HoldFlag); }},
    {"Tqe_InputHooks::SceneExists", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SceneExists); }},
    {"Tqe_InputHooks::SceneKind", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SceneKind); }},
    {"Tqe_InputHooks::SceneMap", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SceneMap); }},
    {"Tqe_InputHooks::MapBusy", [] { return Overridden(InputHooks(), &Tqe_InputHooks::MapBusy); }},
    {"Tqe_InputHooks::MapChangingOrLoading", [] { return Overridden(InputHooks(), &Tqe_InputHooks::MapChangingOrLoading); }},
    {"Tqe_InputHooks::TimedActionFlag", [] { return Overridden(InputHooks(), &Tqe_InputHooks::TimedActionFlag); }},
    {"Tqe_InputHooks::SetTimedActionFlag", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SetTimedActionFlag); }},
    {"Tqe_InputHooks::SetTimedActionStart", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SetTimedActionStart); }},
    {"Tqe_InputHooks::PopSceneEffect", [] { return Overridden(InputHooks(), &Tqe_InputHooks::PopSceneEffect); }},
    {"Tqe_InputHooks::SceneJump", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SceneJump); }},
    {"Tqe_InputHooks::EventPackNumber", [] { return Overridden(InputHooks(), &Tqe_InputHooks::EventPackNumber); }},
    {"Tqe_InputHooks::CameraX", [] { return Overridden(InputHooks(), &Tqe_InputHooks::CameraX); }},
    {"Tqe_InputHooks::CameraY", [] { return Overridden(InputHooks(), &Tqe_InputHooks::CameraY); }},
    {"Tqe_InputHooks::ViewLeft", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ViewLeft); }},
    {"Tqe_InputHooks::ViewTop", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ViewTop); }},
    {"Tqe_InputHooks::SceneOffsetX", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SceneOffsetX); }},
    {"Tqe_InputHooks::SceneOffsetY", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SceneOffsetY); }},
    {"Tqe_InputHooks::SetMapScroll", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SetMapScroll); }},
    {"Tqe_InputHooks::ToolActive", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToolActive); }},
    {"Tqe_InputHooks::ToolMouseDown", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToolMouseDown); }},
    {"Tqe_InputHooks::ToolMouseUp", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToolMouseUp); }},
    {"Tqe_InputHooks::ToolMouseMove", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToolMouseMove); }},
    {"Tqe_InputHooks::ToolKeyDown", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToolKeyDown); }},
    {"Tqe_InputHooks::ToolKeyUp", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToolKeyUp); }},
    {"Tqe_InputHooks::ToolRightClick", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToolRightClick); }},
    {"Tqe_InputHooks::ToolDragReset", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToolDragReset); }},
    {"Tqe_InputHooks::ToolPlace", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToolPlace); }},
    {"Tqe_InputHooks::ToolMove", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToolMove); }},
    {"Tqe_InputHooks::FightRunning", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightRunning); }},
    {"Tqe_InputHooks::FightDecided", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightDecided); }},
    {"Tqe_InputHooks::FightKind", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightKind); }},
    {"Tqe_InputHooks::FightWarKind", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightWarKind); }},
    {"Tqe_InputHooks::FightNumber", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightNumber); }},
    {"Tqe_InputHooks::FightHandleMouse", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightHandleMouse); }},
    {"Tqe_InputHooks::FightHandleKeyDown", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightHandleKeyDown); }},
    {"Tqe_InputHooks::FightMenuModal", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightMenuModal); }},
    {"Tqe_InputHooks::FightMouse", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightMouse); }},
    {"Tqe_InputHooks::FightKeyDown", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightKeyDown); }},
    {"Tqe_InputHooks::FightKeyUp", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightKeyUp); }},
    {"Tqe_InputHooks::FightHotKey", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightHotKey); }},
    {"Tqe_InputHooks::SelectFightSkillHotKey", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SelectFightSkillHotKey); }},
    {"Tqe_InputHooks::WarWindowEsc", [] { return Overridden(InputHooks(), &Tqe_InputHooks::WarWindowEsc); }},
    {"Tqe_InputHooks::FightRecord", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FightRecord); }},
    {"Tqe_InputHooks::MergedCombatants", [] { return Overridden(InputHooks(), &Tqe_InputHooks::MergedCombatants); }},
    {"Tqe_InputHooks::HoverKind", [] { return Overridden(InputHooks(), &Tqe_InputHooks::HoverKind); }},
    {"Tqe_InputHooks::WorldAction", [] { return Overridden(InputHooks(), &Tqe_InputHooks::WorldAction); }},
    {"Tqe_InputHooks::WorldDblClick", [] { return Overridden(InputHooks(), &Tqe_InputHooks::WorldDblClick); }},
    {"Tqe_InputHooks::NpcCode", [] { return Overridden(InputHooks(), &Tqe_InputHooks::NpcCode); }},
    {"Tqe_InputHooks::IsOwnMan", [] { return Overridden(InputHooks(), &Tqe_InputHooks::IsOwnMan); }},
    {"Tqe_InputHooks::ManId", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ManId); }},
    {"Tqe_InputHooks::CartClickAllowed", [] { return Overridden(InputHooks(), &Tqe_InputHooks::CartClickAllowed); }},
    {"Tqe_InputHooks::HomeHandlerClick", [] { return Overridden(InputHooks(), &Tqe_InputHooks::HomeHandlerClick); }},
    {"Tqe_InputHooks::RoleExists", [] { return Overridden(InputHooks(), &Tqe_InputHooks::RoleExists); }},
    {"Tqe_InputHooks::ArrowKeysScrollMap", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ArrowKeysScrollMap); }},
    {"Tqe_InputHooks::ClickChoosesTalkTarget", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ClickChoosesTalkTarget); }},
    {"Tqe_InputHooks::OwnId", [] { return Overridden(InputHooks(), &Tqe_InputHooks::OwnId); }},
    {"Tqe_InputHooks::OwnName", [] { return Overridden(InputHooks(), &Tqe_InputHooks::OwnName); }},
    {"Tqe_InputHooks::OwnX", [] { return Overridden(InputHooks(), &Tqe_InputHooks::OwnX); }},
    {"Tqe_InputHooks::OwnY", [] { return Overridden(InputHooks(), &Tqe_InputHooks::OwnY); }},
    {"Tqe_InputHooks::OwnMap", [] { return Overridden(InputHooks(), &Tqe_InputHooks::OwnMap); }},
    {"Tqe_InputHooks::OwnBodyKind", [] { return Overridden(InputHooks(), &Tqe_InputHooks::OwnBodyKind); }},
    {"Tqe_InputHooks::OwnManRequestFieldsSet", [] { return Overridden(InputHooks(), &Tqe_InputHooks::OwnManRequestFieldsSet); }},
    {"Tqe_InputHooks::OwnManBlocked", [] { return Overridden(InputHooks(), &Tqe_InputHooks::OwnManBlocked); }},
    {"Tqe_InputHooks::OwnWorkByte", [] { return Overridden(InputHooks(), &Tqe_InputHooks::OwnWorkByte); }},
    {"Tqe_InputHooks::ClearOwnWorkByte", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ClearOwnWorkByte); }},
    {"Tqe_InputHooks::StopWalking", [] { return Overridden(InputHooks(), &Tqe_InputHooks::StopWalking); }},
    {"Tqe_InputHooks::Walk", [] { return Overridden(InputHooks(), &Tqe_InputHooks::Walk); }},
    {"Tqe_InputHooks::RunFlag", [] { return Overridden(InputHooks(), &Tqe_InputHooks::RunFlag); }},
    {"Tqe_InputHooks::SetRunFlag", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SetRunFlag); }},
    {"Tqe_InputHooks::OnShip", [] { return Overridden(InputHooks(), &Tqe_InputHooks::OnShip); }},
    {"Tqe_InputHooks::SteerBoat", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SteerBoat); }},
    {"Tqe_InputHooks::ClickBoat", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ClickBoat); }},
    {"Tqe_InputHooks::GameMaster", [] { return Overridden(InputHooks(), &Tqe_InputHooks::GameMaster); }},
    {"Tqe_InputHooks::StunValue", [] { return Overridden(InputHooks(), &Tqe_InputHooks::StunValue); }},
    {"Tqe_InputHooks::Stunned", [] { return Overridden(InputHooks(), &Tqe_InputHooks::Stunned); }},
    {"Tqe_InputHooks::Paralysed", [] { return Overridden(InputHooks(), &Tqe_InputHooks::Paralysed); }},
    {"Tqe_InputHooks::Sealed", [] { return Overridden(InputHooks(), &Tqe_InputHooks::Sealed); }},
    {"Tqe_InputHooks::WaitingAnswer", [] { return Overridden(InputHooks(), &Tqe_InputHooks::WaitingAnswer); }},
    {"Tqe_InputHooks::RidingCart", [] { return Overridden(InputHooks(), &Tqe_InputHooks::RidingCart); }},
    {"Tqe_InputHooks::Riding", [] { return Overridden(InputHooks(), &Tqe_InputHooks::Riding); }},
    {"Tqe_InputHooks::RideValue", [] { return Overridden(InputHooks(), &Tqe_InputHooks::RideValue); }},
    {"Tqe_InputHooks::WorkMode", [] { return Overridden(InputHooks(), &Tqe_InputHooks::WorkMode); }},
    {"Tqe_InputHooks::ToolInHand", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToolInHand); }},
    {"Tqe_InputHooks::SecondTool", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SecondTool); }},
    {"Tqe_InputHooks::InnerPower", [] { return Overridden(InputHooks(), &Tqe_InputHooks::InnerPower); }},
    {"Tqe_InputHooks::FastWalkValue", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FastWalkValue); }},
    {"Tqe_InputHooks::Request9F02Flag", [] { return Overridden(InputHooks(), &Tqe_InputHooks::Request9F02Flag); }},
    {"Tqe_InputHooks::Map6457Flag", [] { return Overridden(InputHooks(), &Tqe_InputHooks::Map6457Flag); }},
    {"Tqe_InputHooks::ClearCommandByte", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ClearCommandByte); }},
    {"Tqe_InputHooks::ShortcutLinked", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ShortcutLinked); }},
    {"Tqe_InputHooks::ShortcutOnCurrentPage", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ShortcutOnCurrentPage); }},
    {"Tqe_InputHooks::ClearShortcutLink", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ClearShortcutLink); }},
    {"Tqe_InputHooks::RelinkShortcut", [] { return Overridden(InputHooks(), &Tqe_InputHooks::RelinkShortcut); }},
    {"Tqe_InputHooks::RemoveShortcut", [] { return Overridden(InputHooks(), &Tqe_InputHooks::RemoveShortcut); }},
    {"Tqe_InputHooks::RemoveBagItem", [] { return Overridden(InputHooks(), &Tqe_InputHooks::RemoveBagItem); }},
    {"Tqe_InputHooks::UseItemOn", [] { return Overridden(InputHooks(), &Tqe_InputHooks::UseItemOn); }},
    {"Tqe_InputHooks::HasItemOfKind", [] { return Overridden(InputHooks(), &Tqe_InputHooks::HasItemOfKind); }},
    {"Tqe_InputHooks::CancelGather", [] { return Overridden(InputHooks(), &Tqe_InputHooks::CancelGather); }},
    {"Tqe_InputHooks::CancelWorkTarget", [] { return Overridden(InputHooks(), &Tqe_InputHooks::CancelWorkTarget); }},
    {"Tqe_InputHooks::ResumeWork", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ResumeWork); }},
    {"Tqe_InputHooks::SetWorkState", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SetWorkState); }},
    {"Tqe_InputHooks::StopAutoUse", [] { return Overridden(InputHooks(), &Tqe_InputHooks::StopAutoUse); }},
    {"Tqe_InputHooks::HasWorkTargetState", [] { return Overridden(InputHooks(), &Tqe_InputHooks::HasWorkTargetState); }},
    {"Tqe_InputHooks::CheckWorkSite", [] { return Overridden(InputHooks(), &Tqe_InputHooks::CheckWorkSite); }},
    {"Tqe_InputHooks::TakeWorkValues", [] { return Overridden(InputHooks(), &Tqe_InputHooks::TakeWorkValues); }},
    {"Tqe_InputHooks::GroundWorkKind", [] { return Overridden(InputHooks(), &Tqe_InputHooks::GroundWorkKind); }},
    {"Tqe_InputHooks::ClearGroundWorkFlag", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ClearGroundWorkFlag); }},
    {"Tqe_InputHooks::SetGatheringFlag", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SetGatheringFlag); }},
    {"Tqe_InputHooks::ClearPickingFlags", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ClearPickingFlags); }},
    {"Tqe_InputHooks::StopWork", [] { return Overridden(InputHooks(), &Tqe_InputHooks::StopWork); }},
    {"Tqe_InputHooks::AdvancedSkillExists", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AdvancedSkillExists); }},
    {"Tqe_InputHooks::AdvancedSkillFirstFlag", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AdvancedSkillFirstFlag); }},
    {"Tqe_InputHooks::AdvancedSkillWorking", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AdvancedSkillWorking); }},
    {"Tqe_InputHooks::AdvancedSkillEnergy", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AdvancedSkillEnergy); }},
    {"Tqe_InputHooks::AdvancedSkillStop", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AdvancedSkillStop); }},
    {"Tqe_InputHooks::AdvancedSkillEndWork", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AdvancedSkillEndWork); }},
    {"Tqe_InputHooks::AdvancedSkillClearState", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AdvancedSkillClearState); }},
    {"Tqe_InputHooks::AdvancedSkillClearRunning", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AdvancedSkillClearRunning); }},
    {"Tqe_InputHooks::AdvancedSkillContinue", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AdvancedSkillContinue); }},
    {"Tqe_InputHooks::AdvancedSkillSetWorkState", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AdvancedSkillSetWorkState); }},
    {"Tqe_InputHooks::GoldStoveOpen", [] { return Overridden(InputHooks(), &Tqe_InputHooks::GoldStoveOpen); }},
    {"Tqe_InputHooks::GoldStoveClearRunning", [] { return Overridden(InputHooks(), &Tqe_InputHooks::GoldStoveClearRunning); }},
    {"Tqe_InputHooks::ComposeChooserOpen", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ComposeChooserOpen); }},
    {"Tqe_InputHooks::ComposeChooserClearRunning", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ComposeChooserClearRunning); }},
    {"Tqe_InputHooks::FinishCompose", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FinishCompose); }},
    {"Tqe_InputHooks::ClearChildSelection", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ClearChildSelection); }},
    {"Tqe_InputHooks::WidgetRoles", [] { return Overridden(InputHooks(), &Tqe_InputHooks::WidgetRoles); }},
    {"Tqe_InputHooks::PopupKind", [] { return Overridden(InputHooks(), &Tqe_InputHooks::PopupKind); }},
    {"Tqe_InputHooks::IsDropDownScrollPart", [] { return Overridden(InputHooks(), &Tqe_InputHooks::IsDropDownScrollPart); }},
    {"Tqe_InputHooks::DropDownThumb", [] { return Overridden(InputHooks(), &Tqe_InputHooks::DropDownThumb); }},
    {"Tqe_InputHooks::PracticeWindowOpen", [] { return Overridden(InputHooks(), &Tqe_InputHooks::PracticeWindowOpen); }},
    {"Tqe_InputHooks::PracticeWindowRunning", [] { return Overridden(InputHooks(), &Tqe_InputHooks::PracticeWindowRunning); }},
    {"Tqe_InputHooks::PracticeSetStop", [] { return Overridden(InputHooks(), &Tqe_InputHooks::PracticeSetStop); }},
    {"Tqe_InputHooks::PracticeContinue", [] { return Overridden(InputHooks(), &Tqe_InputHooks::PracticeContinue); }},
    {"Tqe_InputHooks::ContestPartyOpen", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ContestPartyOpen); }},
    {"Tqe_InputHooks::TimedDialogShown", [] { return Overridden(InputHooks(), &Tqe_InputHooks::TimedDialogShown); }},
    {"Tqe_InputHooks::ControlPanelExists", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ControlPanelExists); }},
    {"Tqe_InputHooks::ControlPanelShown", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ControlPanelShown); }},
    {"Tqe_InputHooks::ControlPanelWindow", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ControlPanelWindow); }},
    {"Tqe_InputHooks::ControlPanelChatEditor", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ControlPanelChatEditor); }},
    {"Tqe_InputHooks::SetControlPanelCtrl", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SetControlPanelCtrl); }},
    {"Tqe_InputHooks::ShortcutSlot", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ShortcutSlot); }},
    {"Tqe_InputHooks::ShortcutEntry", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ShortcutEntry); }},
    {"Tqe_InputHooks::ToggleMiniButton", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToggleMiniButton); }},
    {"Tqe_InputHooks::ToggleShortcutRows", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToggleShortcutRows); }},
    {"Tqe_InputHooks::ChatViewCounter", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ChatViewCounter); }},
    {"Tqe_InputHooks::SetChatViewCounter", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SetChatViewCounter); }},
    {"Tqe_InputHooks::CycleChatView", [] { return Overridden(InputHooks(), &Tqe_InputHooks::CycleChatView); }},
    {"Tqe_InputHooks::ShortcutPage", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ShortcutPage); }},
    {"Tqe_InputHooks::ToggleSystemButtons", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToggleSystemButtons); }},
    {"Tqe_InputHooks::SystemButton", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SystemButton); }},
    {"Tqe_InputHooks::ChatDisplayModeCycle", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ChatDisplayModeCycle); }},
    {"Tqe_InputHooks::ClearChat", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ClearChat); }},
    {"Tqe_InputHooks::SetTalkTarget", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SetTalkTarget); }},
    {"Tqe_InputHooks::BigMapWindow", [] { return Overridden(InputHooks(), &Tqe_InputHooks::BigMapWindow); }},
    {"Tqe_InputHooks::MazeMapWindow", [] { return Overridden(InputHooks(), &Tqe_InputHooks::MazeMapWindow); }},
    {"Tqe_InputHooks::ResetBigMapPage", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ResetBigMapPage); }},
    {"Tqe_InputHooks::RefreshContestModeTags", [] { return Overridden(InputHooks(), &Tqe_InputHooks::RefreshContestModeTags); }},
    {"Tqe_InputHooks::ShipControlShown", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ShipControlShown); }},
    {"Tqe_InputHooks::ShipControlWindow", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ShipControlWindow); }},
    {"Tqe_InputHooks::ShipAimingOff", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ShipAimingOff); }},
    {"Tqe_InputHooks::ShipCannonState", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ShipCannonState); }},
    {"Tqe_InputHooks::ShowShipInvitation", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ShowShipInvitation); }},
    {"Tqe_InputHooks::CreateAmmunitionManager", [] { return Overridden(InputHooks(), &Tqe_InputHooks::CreateAmmunitionManager); }},
    {"Tqe_InputHooks::CommandKind44Action", [] { return Overridden(InputHooks(), &Tqe_InputHooks::CommandKind44Action); }},
    {"Tqe_InputHooks::ArmCoupleAction", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ArmCoupleAction); }},
    {"Tqe_InputHooks::ArmItemOnPlayer", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ArmItemOnPlayer); }},
    {"Tqe_InputHooks::NoFireworkNotice", [] { return Overridden(InputHooks(), &Tqe_InputHooks::NoFireworkNotice); }},
    {"Tqe_InputHooks::NoItemKind6Notice", [] { return Overridden(InputHooks(), &Tqe_InputHooks::NoItemKind6Notice); }},
    {"Tqe_InputHooks::CommandPendingValue", [] { return Overridden(InputHooks(), &Tqe_InputHooks::CommandPendingValue); }},
    {"Tqe_InputHooks::ClearCommandPendingValue", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ClearCommandPendingValue); }},
    {"Tqe_InputHooks::SharedListPending", [] { return Overridden(InputHooks(), &Tqe_InputHooks::SharedListPending); }},
    {"Tqe_InputHooks::ClearSharedListPending", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ClearSharedListPending); }},
    {"Tqe_InputHooks::HideItemWindow", [] { return Overridden(InputHooks(), &Tqe_InputHooks::HideItemWindow); }},
    {"Tqe_InputHooks::AskPartnerCursor", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AskPartnerCursor); }},
    {"Tqe_InputHooks::AssistHotKey", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AssistHotKey); }},
    {"Tqe_InputHooks::AssistToggleShow", [] { return Overridden(InputHooks(), &Tqe_InputHooks::AssistToggleShow); }},
    {"Tqe_InputHooks::ReloadTestSettings", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ReloadTestSettings); }},
    {"Tqe_InputHooks::OpenGmWindow", [] { return Overridden(InputHooks(), &Tqe_InputHooks::OpenGmWindow); }},
    {"Tqe_InputHooks::GmWindowHasTarget", [] { return Overridden(InputHooks(), &Tqe_InputHooks::GmWindowHasTarget); }},
    {"Tqe_InputHooks::GmWindowTarget", [] { return Overridden(InputHooks(), &Tqe_InputHooks::GmWindowTarget); }},
    {"Tqe_InputHooks::ClearDebugValues", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ClearDebugValues); }},
    {"Tqe_InputHooks::FlipDebugOverlay", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FlipDebugOverlay); }},
    {"Tqe_InputHooks::ToggleDebugDrawing", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ToggleDebugDrawing); }},
    {"Tqe_InputHooks::OnAlternateServer", [] { return Overridden(InputHooks(), &Tqe_InputHooks::OnAlternateServer); }},
    {"Tqe_InputHooks::ServerAddress", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ServerAddress); }},
    {"Tqe_InputHooks::LastServerTimeText", [] { return Overridden(InputHooks(), &Tqe_InputHooks::LastServerTimeText); }},
    {"Tqe_InputHooks::ServerSaving", [] { return Overridden(InputHooks(), &Tqe_InputHooks::ServerSaving); }},
    {"Tqe_InputHooks::FrontSurface", [] { return Overridden(InputHooks(), &Tqe_InputHooks::FrontSurface); }},
    {"Tqe_InputHooks::Men", [] { return Overridden(InputHooks(), &Tqe_InputHooks::Men); }},
    {"Tqe_InputHooks::Npcs", [] { return Overridden(InputHooks(), &Tqe_InputHooks::Npcs); }},
    {"Tqe_UiHooks::createCursor", [] { return bool(UiHooks().createCursor); }},
    {"Tqe_UiHooks::cursorDragging", [] { return bool(UiHooks().cursorDragging); }},
    {"Tqe_UiHooks::setCursorDragging", [] { return bool(UiHooks().setCursorDragging); }},
    {"Tqe_UiHooks::tickNotices", [] { return bool(UiHooks().tickNotices); }},
    {"Tqe_UiHooks::addNotice", [] { return bool(UiHooks().addNotice); }},
    {"Tqe_UiHooks::isMiniGameScene", [] { return bool(UiHooks().isMiniGameScene); }},
    {"Tqe_UiHooks::isFightHeld", [] { return bool(UiHooks().isFightHeld); }},
    {"Tqe_UiHooks::localeIsChinese", [] { return bool(UiHooks().localeIsChinese); }},
    {"Tqe_UiHooks::big5ToGb", [] { return bool(UiHooks().big5ToGb); }},
    {"Tqe_UiHooks::createSharedListWindow", [] { return bool(UiHooks().createSharedListWindow); }},
    {"Tqe_UiHooks::createNameInputWindow", [] { return bool(UiHooks().createNameInputWindow); }},
    {"Tqe_UiHooks::createSelectForm", [] { return bool(UiHooks().createSelectForm); }},
    {"Tqe_UiHooks::cancelNameInput", [] { return bool(UiHooks().cancelNameInput); }},
    {"Tqe_UiHooks::commandPendingRequest", [] { return bool(UiHooks().commandPendingRequest); }},
    {"Tqe_UiHooks::isLobbyOrHallWindow", [] { return bool(UiHooks().isLobbyOrHallWindow); }},
    {"Tqe_UiHooks::closePracticeWindow", [] { return bool(UiHooks().closePracticeWindow); }},
    {"Tqe_UiHooks::isItemDragImage", [] { return bool(UiHooks().isItemDragImage); }},
    {"Tqe_UiHooks::closeButtonKeepsOpen", [] { return bool(UiHooks().closeButtonKeepsOpen); }},
    {"TPagedWindowHooks::exists", nullptr},
    {"TPagedWindowHooks::page", nullptr},
    {"TPagedWindowHooks::selectionState", nullptr},
    {"TPagedWindowHooks::setSelectionState", nullptr},
    {"TPagedWindowHooks::pickSlot", nullptr},
    {"Tqe_WidgetHooks::showItemInfo", [] { return bool(WidgetHooks().showItemInfo); }},
    {"Tqe_WidgetHooks::hideItemInfo", [] { return bool(WidgetHooks().hideItemInfo); }},
    {"Tqe_WidgetHooks::drawBigItemPicture", [] { return bool(WidgetHooks().drawBigItemPicture); }},
    {"Tqe_WidgetHooks::roleBagList", [] { return bool(WidgetHooks().roleBagList); }},
    {"Tqe_WidgetHooks::childBagList", [] { return bool(WidgetHooks().childBagList); }},
    {"Tqe_WidgetHooks::chooserExists", [] { return bool(WidgetHooks().chooserExists); }},
    {"Tqe_WidgetHooks::chooserPage", [] { return bool(WidgetHooks().chooserPage); }},
    {"Tqe_WidgetHooks::chooserProductCode", [] { return bool(WidgetHooks().chooserProductCode); }},
    {"Tqe_WidgetHooks::chooserProductKind", [] { return bool(WidgetHooks().chooserProductKind); }},
    {"Tqe_WidgetHooks::chooserCurrentCode", [] { return bool(WidgetHooks().chooserCurrentCode); }},
    {"Tqe_WidgetHooks::setChooserCurrentCode", [] { return bool(WidgetHooks().setChooserCurrentCode); }},
    {"Tqe_WidgetHooks::chooserCurrentRow", [] { return bool(WidgetHooks().chooserCurrentRow); }},
    {"Tqe_WidgetHooks::setChooserCurrentRow", [] { return bool(WidgetHooks().setChooserCurrentRow); }},
    {"Tqe_WidgetHooks::chooserShowRecipe", [] { return bool(WidgetHooks().chooserShowRecipe); }},
    {"Tqe_WidgetHooks::boxSelectMenu", [] { return bool(WidgetHooks().boxSelectMenu); }},
    {"Tqe_WidgetHooks::clearBoxSelectMenu", [] { return bool(WidgetHooks().clearBoxSelectMenu); }},
    {"Tqe_WidgetHooks::openBankItemWindow", [] { return bool(WidgetHooks().openBankItemWindow); }},
    {"Tqe_WidgetHooks::wcgWindowsExist", [] { return bool(WidgetHooks().wcgWindowsExist); }},
    {"Tqe_WidgetHooks::openWcgForm", [] { return bool(WidgetHooks().openWcgForm); }},
    {"Tqe_WidgetHooks::openQueryPop", [] { return bool(WidgetHooks().openQueryPop); }},
    {"Tqe_WidgetHooks::organisationNames", [] { return bool(WidgetHooks().organisationNames); }},
    {"Tqe_WidgetHooks::friendNames", [] { return bool(WidgetHooks().friendNames); }},
    {"Tqe_WidgetHooks::nearbyPlayerNames", [] { return bool(WidgetHooks().nearbyPlayerNames); }},
    {"Tqe_WidgetHooks::workerAction", [] { return bool(WidgetHooks().workerAction); }},
    {"Tqe_WidgetHooks::workerNames", [] { return bool(WidgetHooks().workerNames); }},
    {"Tqe_WidgetHooks::reinforceSetting", [] { return bool(WidgetHooks().reinforceSetting); }},
    {"Tqe_WidgetHooks::setReinforceSetting", [] { return bool(WidgetHooks().setReinforceSetting); }},
    {"Tqe_WidgetHooks::actionSetting", [] { return bool(WidgetHooks().actionSetting); }},
    {"Tqe_WidgetHooks::setActionSetting", [] { return bool(WidgetHooks().setActionSetting); }},
    {"Tqe_WidgetHooks::mazePieceFound", [] { return bool(WidgetHooks().mazePieceFound); }},
    {"Tqe_WidgetHooks::stuntName", [] { return bool(WidgetHooks().stuntName); }},
    {"Tqe_WidgetHooks::setSlotMachineFlag", [] { return bool(WidgetHooks().setSlotMachineFlag); }},
    {"Tqe_WidgetHooks::startScenePick", [] { return bool(WidgetHooks().startScenePick); }},
    {"TAccountHooks::chosenSkill", [] { return bool(AccountHooks().chosenSkill); }},
    {"TAccountHooks::skillLines", [] { return bool(AccountHooks().skillLines); }},
    {"TAccountHooks::freeSkillWindow", [] { return bool(AccountHooks().freeSkillWindow); }},
    {"TAccountHooks::sharedListChoice", [] { return bool(AccountHooks().sharedListChoice); }},
    {"TAccountHooks::clearSharedList", [] { return bool(AccountHooks().clearSharedList); }},
    {"TAccountHooks::fillListForm", [] { return bool(AccountHooks().fillListForm); }},
    {"TAccountHooks::openShop", [] { return bool(AccountHooks().openShop); }},
    {"TChoiceHooks::hasSafeBox", [] { return bool(ChoiceHooks().hasSafeBox); }},
    {"TChoiceHooks::teamPartnerId", [] { return bool(ChoiceHooks().teamPartnerId); }},
    {"TChoiceHooks::childWithPlayer", [] { return bool(ChoiceHooks().childWithPlayer); }},
    {"TChoiceHooks::childGuardianId", [] { return bool(ChoiceHooks().childGuardianId); }},
    {"TChoiceHooks::childState", [] { return bool(ChoiceHooks().childState); }},
    {"TChoiceHooks::isTrainee", [] { return bool(ChoiceHooks().isTrainee); }},
    {"TChoiceHooks::studyWindowOpen", [] { return bool(ChoiceHooks().studyWindowOpen); }},
    {"TChoiceHooks::refineItemKind", [] { return bool(ChoiceHooks().refineItemKind); }},
    {"TChoiceHooks::socketStoneKind", [] { return bool(ChoiceHooks().socketStoneKind); }},
    {"TChoiceHooks::cardTopUp", [] { return bool(ChoiceHooks().cardTopUp); }},
    {"TChoiceHooks::ownManListed", [] { return bool(ChoiceHooks().ownManListed); }},
    {"TChoiceHooks::childCarried", [] { return bool(ChoiceHooks().childCarried); }},
    {"TChoiceHooks::childCityEntry", [] { return bool(ChoiceHooks().childCityEntry); }},
    {"TChildrenHooks::isValidName", [] { return bool(ChildrenHooks().isValidName); }},
    {"TChoiceHooks::sceneCity", [] { return bool(ChoiceHooks().sceneCity); }},
    {"TChoiceHooks::shipOfferStands", [] { return bool(ChoiceHooks().shipOfferStands); }},
    {"TChoiceHooks::safeBoxEntry", [] { return bool(ChoiceHooks().safeBoxEntry); }},
    {"TChoiceHooks::safeBoxValue", [] { return bool(ChoiceHooks().safeBoxValue); }},
    {"TChoiceHooks::authorisedPerson", [] { return bool(ChoiceHooks().authorisedPerson); }},
    {"TChoiceHooks::isUnbindableManual", [] { return bool(ChoiceHooks().isUnbindableManual); }},
    {"TChoiceHooks::compendiumManual", [] { return bool(ChoiceHooks().compendiumManual); }},
    {"TChoiceHooks::teachingSet", [] { return bool(ChoiceHooks().teachingSet); }},
    {"TChoiceHooks::teachingList", [] { return bool(ChoiceHooks().teachingList); }},
    {"TChoiceHooks::apprenticeName", [] { return bool(ChoiceHooks().apprenticeName); }},
    {"TChoiceHooks::gunBullets", [] { return bool(ChoiceHooks().gunBullets); }},
    {"::ShowTipHook", [] { return bool(::ShowTipHook); }},
    {"Tmef_HighLevelSkillRepair::RecipeHook", [] { return bool(Tmef_HighLevelSkillRepair::RecipeHook); }},
    {"TSeaHooks::leaveVehicle", [] { return bool(SeaHooks().leaveVehicle); }},
    {"TSeaHooks::showVehicleButton", [] { return bool(SeaHooks().showVehicleButton); }},
    {"TSeaHooks::isValidName", [] { return bool(SeaHooks().isValidName); }},
    {"TSeaHooks::fillListForm", [] { return bool(SeaHooks().fillListForm); }},
    {"TSeaHooks::seaBattleAlarm", [] { return bool(SeaHooks().seaBattleAlarm); }},
    {"TSeaHooks::placeChildNear", [] { return bool(SeaHooks().placeChildNear); }},
    {"TSeaHooks::moveChildOf", [] { return bool(SeaHooks().moveChildOf); }},
    {"TCartHooks::ShowButtons", [] { return CartHooks().ShowButtons != nullptr; }},
    {"TCartHooks::SetAlightCaption", [] { return CartHooks().SetAlightCaption != nullptr; }},
    {"TCartHooks::FerryPanel", [] { return CartHooks().FerryPanel != nullptr; }},
    {"TCartHooks::CasinoOpen", [] { return CartHooks().CasinoOpen != nullptr; }},
    {"TCartHooks::PlaceChildBesideMan", [] { return CartHooks().PlaceChildBesideMan != nullptr; }},
    {"TCartHooks::SetChildCart", [] { return CartHooks().SetChildCart != nullptr; }},
    {"TBoardGameHooks::hidePracticeWindow", [] { return bool(BoardGameHooks().hidePracticeWindow); }},
    {"TBoardGameHooks::practiceCursorWanted", [] { return bool(BoardGameHooks().practiceCursorWanted); }},
    {"::ShowTournamentBracketHook", [] { return bool(::ShowTournamentBracketHook); }},
    {"::ChatServerNameHook", [] { return bool(::ChatServerNameHook); }},
    {"::CancelActivitiesHook", [] { return bool(::CancelActivitiesHook); }},
    {"::RandomHook", [] { return bool(martial_create::RandomHook); }},  // the self-created arts' random source
    {"TVor_DrillWugon::ResumeRecordHook", [] { return bool(TVor_DrillWugon::ResumeRecordHook); }},
    {"TVor_DrillWugon::ClearResumeHook", [] { return bool(TVor_DrillWugon::ClearResumeHook); }},
    {"TVor_DrillWugon::OnlineHoursHook", [] { return bool(TVor_DrillWugon::OnlineHoursHook); }},
    {"TVor_StudyWugon::MasterIdHook", [] { return bool(TVor_StudyWugon::MasterIdHook); }},
    {"Tqe_ItemForm::OpenItemMenuHook", [] { return bool(Tqe_ItemForm::OpenItemMenuHook); }},
    {"Tqe_ItemForm::DrawBagStatsHook", [] { return bool(Tqe_ItemForm::DrawBagStatsHook); }},
    {"Tqe_ItemInfoForm::OnlineLabaHook", [] { return bool(Tqe_ItemInfoForm::OnlineLabaHook); }},
    {"Tqe_ItemInfoForm::MallShownHook", [] { return bool(Tqe_ItemInfoForm::MallShownHook); }},
    {"Tqe_ItemInfoForm::HouseLotNameHook", [] { return bool(Tqe_ItemInfoForm::HouseLotNameHook); }},
    {"Tqe_SceneCtrl::HouseBuiltHook", [] { return bool(Tqe_SceneCtrl::HouseBuiltHook); }},
    {"Tqe_SceneCtrl::DoorPlateHook", [] { return bool(Tqe_SceneCtrl::DoorPlateHook); }},
    {"TDorn_Work::OnShipDeckHook", [] { return bool(TDorn_Work::OnShipDeckHook); }},
    {"TDorn_ComChooseForm2::SacredBeastLevelHook", [] { return bool(TDorn_ComChooseForm2::SacredBeastLevelHook); }},
    {"Tqe_MapCtrl::HomeGroundHook", [] { return bool(Tqe_MapCtrl::HomeGroundHook); }},
    {"Tqe_MapCtrl::HqGroundHook", [] { return bool(Tqe_MapCtrl::HqGroundHook); }},
    {"Tqe_MapCtrl::CartSceneHook", [] { return bool(Tqe_MapCtrl::CartSceneHook); }},
    {"Tmef_homeHandle::HouseCatalogueHook", [] { return bool(Tmef_homeHandle::HouseCatalogueHook); }},
    {"Tmef_homeHandle::FurnitureKindHook", [] { return bool(Tmef_homeHandle::FurnitureKindHook); }},
    {"Tqe_CommandWorld::HouseInfoHook", [] { return bool(Tqe_CommandWorld::HouseInfoHook); }},
    {"Tqe_ItemInfoForm::LotteryDrawHook", [] { return bool(Tqe_ItemInfoForm::LotteryDrawHook); }},
    {"TFamily181Hooks::nameAccepted", [] { return bool(Family181Hooks().nameAccepted); }},
    {"TFamily181Hooks::closePractice", [] { return bool(Family181Hooks().closePractice); }},
    {"TCardFlagHooks::cardFlag", [] { return bool(TCardFlagHooks::cardFlag); }},
    {"TCardFlagHooks::rewardFlag", [] { return bool(TCardFlagHooks::rewardFlag); }},
    {"Tqe_WugonForm::WeaponCategoryHook", [] { return bool(Tqe_WugonForm::WeaponCategoryHook); }},
    {"Tqe_WugonForm::CancelFightActionHook", [] { return bool(Tqe_WugonForm::CancelFightActionHook); }},
    {"Tqe_ChatHooks::onlinePlayerName", [] { return bool(ChatHooks().onlinePlayerName); }},
    {"Tqe_ChatHooks::isActionForbidden", [] { return bool(ChatHooks().isActionForbidden); }},
    {"Tqe_ChatHooks::sharkRaceOpen", [] { return bool(ChatHooks().sharkRaceOpen); }},
    {"Tqe_ChatHooks::teamMemberCount", [] { return bool(ChatHooks().teamMemberCount); }},
    {"Tqe_ChatHooks::showDuelInviteByName", [] { return bool(ChatHooks().showDuelInviteByName); }},
    {"Tqe_ChatHooks::shipTalkTarget", [] { return bool(ChatHooks().shipTalkTarget); }},
    {"Tqe_ChatHooks::warTalkTarget", [] { return bool(ChatHooks().warTalkTarget); }},
    {"Tqe_ChatHooks::shipTalkTargetByName", [] { return bool(ChatHooks().shipTalkTargetByName); }},
    {"Tqe_ChatHooks::warTalkTargetByName", [] { return bool(ChatHooks().warTalkTargetByName); }},
    {"Tqe_ChatHooks::warSelectChannel", [] { return bool(ChatHooks().warSelectChannel); }},
    {"Tqe_ChatHooks::warFocusChatEditor", [] { return bool(ChatHooks().warFocusChatEditor); }},
    {"TB_SetBackMusicForm::MusicHook", [] { return bool(TB_SetBackMusicForm::MusicHook); }},
    {"Tqe_CommandWorld::InlayHook", [] { return bool(Tqe_CommandWorld::InlayHook); }},
    {"Tqe_CommandWorld::PetAwayHook", [] { return bool(Tqe_CommandWorld::PetAwayHook); }},
    {"PanelDialogHooks::wrongGuess", [] { return bool(PanelDialogHooks::wrongGuess); }},
    {"Tqe_ShortcutHooks::fightHold", [] { return bool(ShortcutHooks().fightHold); }},
    {"Tqe_ShortcutHooks::sharkRaceShown", [] { return bool(ShortcutHooks().sharkRaceShown); }},
    {"Tqe_ShortcutHooks::captainAboard", [] { return bool(ShortcutHooks().captainAboard); }},
    {"Tqe_ShortcutHooks::runningLamp", [] { return bool(ShortcutHooks().runningLamp); }},
    {"Tqe_ShortcutHooks::sectArtStudy", [] { return bool(ShortcutHooks().sectArtStudy); }},
    {"Tqe_ShortcutHooks::inviteWorkerClick", [] { return bool(ShortcutHooks().inviteWorkerClick); }},
    {"Tqe_ShortcutHooks::isItemNpc", [] { return bool(ShortcutHooks().isItemNpc); }},
    {"Tqe_ShortcutHooks::giveToItemNpc", [] { return bool(ShortcutHooks().giveToItemNpc); }},
    {"Tqe_SysButton::BlockedHook", [] { return bool(Tqe_SysButton::BlockedHook); }},
    {"Tqe_SysButton::AdvancedSkillBusyHook", [] { return bool(Tqe_SysButton::AdvancedSkillBusyHook); }},
    {"Tqe_SysButton::ZoneWorkFormHook", [] { return bool(Tqe_SysButton::ZoneWorkFormHook); }},
    {"Tqe_CommandForm::FeatureSwitchHook", [] { return bool(Tqe_CommandForm::FeatureSwitchHook); }},
    {"Tqe_CommandForm::DispatchHook", [] { return bool(Tqe_CommandForm::DispatchHook); }},
    {"Tqe_CommandForm::HoverHook", [] { return bool(Tqe_CommandForm::HoverHook); }},
    {"Tqe_CommandForm::TextFireworkHook", [] { return bool(Tqe_CommandForm::TextFireworkHook); }},
    {"Tqe_CommandForm::MapFireworkHook", [] { return bool(Tqe_CommandForm::MapFireworkHook); }},
    {"Tqe_CommandForm::CellBlockedHook", [] { return bool(Tqe_CommandForm::CellBlockedHook); }},
    {"Tqe_CommandForm::ItemNpcFootprintHook", [] { return bool(Tqe_CommandForm::ItemNpcFootprintHook); }},
    {"Tqe_CommandForm::DissolveHook", [] { return bool(Tqe_CommandForm::DissolveHook); }},
    {"Tqe_ControlForm::CampNameHook", [] { return bool(Tqe_ControlForm::CampNameHook); }},
    {"Tqe_ControlForm::ManWaterExemptHook", [] { return bool(Tqe_ControlForm::ManWaterExemptHook); }},
    {"Tqe_ControlForm::SceneHandleNameHook", [] { return bool(Tqe_ControlForm::SceneHandleNameHook); }},
    {"Tqe_ControlForm::CartFellowPassengersHook", [] { return bool(Tqe_ControlForm::CartFellowPassengersHook); }},
    {"Tqe_ControlForm::BoatTalkTargetHook", [] { return bool(Tqe_ControlForm::BoatTalkTargetHook); }},
    {"TVor_Editor::SupplyClickHook", [] { return bool(TVor_Editor::SupplyClickHook); }},
    {"Tqe_ControlForm::FightGaugesHook", [] { return bool(Tqe_ControlForm::FightGaugesHook); }},
    {"Tqe_SpecialForm::ChildMenuExistsHook", [] { return bool(Tqe_SpecialForm::ChildMenuExistsHook); }},
    {"Tqe_SpecialForm::OpenMaterialFilterPageHook", [] { return bool(Tqe_SpecialForm::OpenMaterialFilterPageHook); }},
    {"TDorn_MapForm::RiddenCartHook", [] { return bool(TDorn_MapForm::RiddenCartHook); }},
    {"TDorn_MapForm::SmallMapHook", [] { return bool(TDorn_MapForm::SmallMapHook); }},
    {"TAirLightHooks::DrawFigure", nullptr},
    {"TGroundHooks::OwnCharacterId", [] { return Overridden(GroundHooks(), &TGroundHooks::OwnCharacterId); }},
    {"TGroundHooks::AddArrivingItem", [] { return Overridden(GroundHooks(), &TGroundHooks::AddArrivingItem); }},
    {"TGroundHooks::RemoveItemInState3", [] { return Overridden(GroundHooks(), &TGroundHooks::RemoveItemInState3); }},
    {"TGroundHooks::FinishDrop", [] { return Overridden(GroundHooks(), &TGroundHooks::FinishDrop); }},
    {"TGroundHooks::GetCurrentLoad", [] { return Overridden(GroundHooks(), &TGroundHooks::GetCurrentLoad); }},
    {"TGroundHooks::GetMaxLoad", [] { return Overridden(GroundHooks(), &TGroundHooks::GetMaxLoad); }},
    {"TGroundHooks::ClearBag", [] { return Overridden(GroundHooks(), &TGroundHooks::ClearBag); }},
    {"TGroundHooks::ReadItemList", [] { return Overridden(GroundHooks(), &TGroundHooks::ReadItemList); }},
    {"TGroundHooks::ReleaseWornItem", [] { return Overridden(GroundHooks(), &TGroundHooks::ReleaseWornItem); }},
    {"TGroundHooks::ClearEquipment", [] { return Overridden(GroundHooks(), &TGroundHooks::ClearEquipment); }},
    {"TGroundHooks::GetItemWearGrade", [] { return Overridden(GroundHooks(), &TGroundHooks::GetItemWearGrade); }},
    {"TGroundHooks::MountKind", [] { return Overridden(GroundHooks(), &TGroundHooks::MountKind); }},
    {"TGroundHooks::MountAttack", [] { return Overridden(GroundHooks(), &TGroundHooks::MountAttack); }},
    {"TGroundHooks::MountProgress", [] { return Overridden(GroundHooks(), &TGroundHooks::MountProgress); }},
    {"TGroundHooks::SelectedMercenary", [] { return Overridden(GroundHooks(), &TGroundHooks::SelectedMercenary); }},
    {"TGroundHooks::Mercenary", [] { return Overridden(GroundHooks(), &TGroundHooks::Mercenary); }},
    {"TGroundHooks::OpenMercenaryWindow", [] { return Overridden(GroundHooks(), &TGroundHooks::OpenMercenaryWindow); }},
    {"TGroundHooks::OpenMountMenu", [] { return Overridden(GroundHooks(), &TGroundHooks::OpenMountMenu); }},
    {"TGroundHooks::SetStallViewed", [] { return Overridden(GroundHooks(), &TGroundHooks::SetStallViewed); }},
    {"TGroundHooks::StallGoodsKept", [] { return Overridden(GroundHooks(), &TGroundHooks::StallGoodsKept); }},
    {"TGroundHooks::RemoveSpringingItem", [] { return Overridden(GroundHooks(), &TGroundHooks::RemoveSpringingItem); }},
    {"TGroundHooks::AdjustElementDefence", [] { return Overridden(GroundHooks(), &TGroundHooks::AdjustElementDefence); }},
    {"TGroundHooks::ExtendBagWindow", [] { return Overridden(GroundHooks(), &TGroundHooks::ExtendBagWindow); }},
    {"TGroundHooks::FightExists", [] { return Overridden(GroundHooks(), &TGroundHooks::FightExists); }},
    {"TGroundHooks::GameDate", [] { return Overridden(GroundHooks(), &TGroundHooks::GameDate); }},
    {"TGroundHooks::PartyOf", [] { return Overridden(GroundHooks(), &TGroundHooks::PartyOf); }},
    {"TGroundHooks::SmallFigures", [] { return Overridden(GroundHooks(), &TGroundHooks::SmallFigures); }},
    {"::ForeignSectNameHook", [] { return bool(ForeignSectNameHook); }},
    {"::PetTradeClickHook", [] { return bool(PetTradeClickHook); }},
    {"TManHooks::FollowersWalk", [] { return Overridden(ManHooks(), &TManHooks::FollowersWalk); }},
    {"TManHooks::FollowersStop", [] { return Overridden(ManHooks(), &TManHooks::FollowersStop); }},
    {"TManHooks::FollowersTick", [] { return Overridden(ManHooks(), &TManHooks::FollowersTick); }},
    {"TManHooks::FreeFollowers", [] { return Overridden(ManHooks(), &TManHooks::FreeFollowers); }},
    {"TManHooks::AttachCart", [] { return Overridden(ManHooks(), &TManHooks::AttachCart); }},
    {"TManHooks::AttachPet", [] { return Overridden(ManHooks(), &TManHooks::AttachPet); }},
    {"TManHooks::ChildWalk", [] { return Overridden(ManHooks(), &TManHooks::ChildWalk); }},
    {"TManHooks::ChildLeap", [] { return Overridden(ManHooks(), &TManHooks::ChildLeap); }},
    {"TManHooks::ChildSpeed", [] { return Overridden(ManHooks(), &TManHooks::ChildSpeed); }},
    {"TManHooks::DropChild", [] { return Overridden(ManHooks(), &TManHooks::DropChild); }},
    {"TManHooks::OwnChildPosition", [] { return Overridden(ManHooks(), &TManHooks::OwnChildPosition); }},
    {"TManHooks::GroupSpeed", [] { return Overridden(ManHooks(), &TManHooks::GroupSpeed); }},
    {"TManHooks::GroupStep", [] { return Overridden(ManHooks(), &TManHooks::GroupStep); }},
    {"TManHooks::GroupStop", [] { return Overridden(ManHooks(), &TManHooks::GroupStop); }},
    {"TManHooks::TeleportStep", [] { return Overridden(ManHooks(), &TManHooks::TeleportStep); }},
    {"TManHooks::OverlayFrameStep", [] { return Overridden(ManHooks(), &TManHooks::OverlayFrameStep); }},
    {"TManHooks::DrawSkillEffect", [] { return Overridden(ManHooks(), &TManHooks::DrawSkillEffect); }},
    {"TManHooks::DrawLeapRange", [] { return Overridden(ManHooks(), &TManHooks::DrawLeapRange); }},
    {"TManHooks::EquipmentChanged", [] { return Overridden(ManHooks(), &TManHooks::EquipmentChanged); }},
    {"TManHooks::AddWalkedDistance", [] { return Overridden(ManHooks(), &TManHooks::AddWalkedDistance); }},
    {"TManHooks::RaceFlag", [] { return Overridden(ManHooks(), &TManHooks::RaceFlag); }},
    {"TManHooks::IdDisplayFlag", [] { return Overridden(ManHooks(), &TManHooks::IdDisplayFlag); }},
    {"TManHooks::CarriesAuraCharm", [] { return Overridden(ManHooks(), &TManHooks::CarriesAuraCharm); }},
    {"TManHooks::OwnAuraEnded", [] { return Overridden(ManHooks(), &TManHooks::OwnAuraEnded); }},
    {"TManHooks::StepOwnTimedPills", [] { return Overridden(ManHooks(), &TManHooks::StepOwnTimedPills); }},
    {"TManHooks::IsItemNpcBlocked", [] { return Overridden(ManHooks(), &TManHooks::IsItemNpcBlocked); }},
    {"Tqe_RoleManHooks::ItemNpcBlockedHook", [] { return bool(Tqe_RoleManHooks::ItemNpcBlockedHook); }},
    {"Tqe_RoleManHooks::StateItemChangedHook", [] { return bool(Tqe_RoleManHooks::StateItemChangedHook); }},
    {"TManHooks::BoatSailing", [] { return Overridden(ManHooks(), &TManHooks::BoatSailing); }},
    {"TManHooks::SendBoatMoveTarget", [] { return Overridden(ManHooks(), &TManHooks::SendBoatMoveTarget); }},
    {"TManHooks::MarkNewMan", [] { return Overridden(ManHooks(), &TManHooks::MarkNewMan); }},
    {"TManHooks::DetachCart", [] { return Overridden(ManHooks(), &TManHooks::DetachCart); }},
    {"TManHooks::CreateMount", [] { return Overridden(ManHooks(), &TManHooks::CreateMount); }},
    {"TManHooks::RideMount", [] { return Overridden(ManHooks(), &TManHooks::RideMount); }},
    {"TManHooks::HaltMount", [] { return Overridden(ManHooks(), &TManHooks::HaltMount); }},
    {"TManHooks::FreeMount", [] { return Overridden(ManHooks(), &TManHooks::FreeMount); }},
    {"TManHooks::AddFollowersToDrawList", [] { return Overridden(ManHooks(), &TManHooks::AddFollowersToDrawList); }},
    {"TManHooks::CartRiders", [] { return Overridden(ManHooks(), &TManHooks::CartRiders); }},
    {"TManHooks::ShipCrew", [] { return Overridden(ManHooks(), &TManHooks::ShipCrew); }},
    {"TManHooks::AddChildToDrawList", [] { return Overridden(ManHooks(), &TManHooks::AddChildToDrawList); }},
    {"TManHooks::EmoteTargetId", [] { return Overridden(ManHooks(), &TManHooks::EmoteTargetId); }},
    {"TManHooks::ApproachDone", [] { return Overridden(ManHooks(), &TManHooks::ApproachDone); }},
    {"TManHooks::FireApproachEmote", [] { return Overridden(ManHooks(), &TManHooks::FireApproachEmote); }},
    {"TManHooks::WorkToolCode", [] { return Overridden(ManHooks(), &TManHooks::WorkToolCode); }},
    {"TManHooks::SecondToolCode", [] { return Overridden(ManHooks(), &TManHooks::SecondToolCode); }},
    {"TManHooks::DrawOwnRaceSteps", [] { return Overridden(ManHooks(), &TManHooks::DrawOwnRaceSteps); }},
    {"TManHooks::RacerHorseKind", [] { return Overridden(ManHooks(), &TManHooks::RacerHorseKind); }},
    {"TManHooks::OrganisationBadges", [] { return Overridden(ManHooks(), &TManHooks::OrganisationBadges); }},
    {"TNpcHooks::EventOn", [] { return Overridden(NpcHooks(), &TNpcHooks::EventOn); }},
    {"TNpcHooks::EventKind", [] { return Overridden(NpcHooks(), &TNpcHooks::EventKind); }},
    {"TNpcHooks::EventStage", [] { return Overridden(NpcHooks(), &TNpcHooks::EventStage); }},
    {"TNpcHooks::EventMap", [] { return Overridden(NpcHooks(), &TNpcHooks::EventMap); }},
    {"TNpcHooks::EventSide", [] { return Overridden(NpcHooks(), &TNpcHooks::EventSide); }},
    {"TNpcHooks::DrawMode", [] { return Overridden(NpcHooks(), &TNpcHooks::DrawMode); }},
    {"TNpcHooks::IsOnEventSideMap", [] { return Overridden(NpcHooks(), &TNpcHooks::IsOnEventSideMap); }},
    {"TNpcHooks::IsInRaceMaps", [] { return Overridden(NpcHooks(), &TNpcHooks::IsInRaceMaps); }},
    {"TNpcHooks::TrainingSpotCount", [] { return Overridden(NpcHooks(), &TNpcHooks::TrainingSpotCount); }},
    {"TNpcHooks::EventSlotShown", [] { return Overridden(NpcHooks(), &TNpcHooks::EventSlotShown); }},
    {"TNpcHooks::SetPendingRaceRequest", [] { return Overridden(NpcHooks(), &TNpcHooks::SetPendingRaceRequest); }},
    {"TNpcHooks::NpcDisplayFlag", [] { return Overridden(NpcHooks(), &TNpcHooks::NpcDisplayFlag); }},
    {"TNpcHooks::Placement", [] { return Overridden(NpcHooks(), &TNpcHooks::Placement); }},
    {"TNpcHooks::PlacementFlag", [] { return Overridden(NpcHooks(), &TNpcHooks::PlacementFlag); }},
    {"TNpcHooks::CartId", [] { return Overridden(NpcHooks(), &TNpcHooks::CartId); }},
    {"TNpcHooks::RoleEventFlag", [] { return Overridden(NpcHooks(), &TNpcHooks::RoleEventFlag); }},
    {"TNpcHooks::HoldsItem", [] { return Overridden(NpcHooks(), &TNpcHooks::HoldsItem); }},
    {"TNpcHooks::GmDisplayFlag", [] { return Overridden(NpcHooks(), &TNpcHooks::GmDisplayFlag); }},
    {"TNpcHooks::AboardBoatType7", [] { return Overridden(NpcHooks(), &TNpcHooks::AboardBoatType7); }},
    {"TNpcHooks::BattleSmokeRunning", [] { return Overridden(NpcHooks(), &TNpcHooks::BattleSmokeRunning); }},
    {"TNpcHooks::IsSpecialTestMan", [] { return Overridden(NpcHooks(), &TNpcHooks::IsSpecialTestMan); }},
    {"TNpcHooks::ChampionSide", [] { return Overridden(NpcHooks(), &TNpcHooks::ChampionSide); }},
    {"TNpcHooks::ChampionHolder", [] { return Overridden(NpcHooks(), &TNpcHooks::ChampionHolder); }},
    {"TNpcHooks::StateByte2885", [] { return Overridden(NpcHooks(), &TNpcHooks::StateByte2885); }},
    {"TNpcHooks::RankingUnion", [] { return Overridden(NpcHooks(), &TNpcHooks::RankingUnion); }},
    {"TNpcHooks::SetUnionStatue", [] { return Overridden(NpcHooks(), &TNpcHooks::SetUnionStatue); }},
    {"TNpcHooks::UnionStatueFigure", [] { return Overridden(NpcHooks(), &TNpcHooks::UnionStatueFigure); }},
    {"TNpcHooks::SchoolName", [] { return Overridden(NpcHooks(), &TNpcHooks::SchoolName); }},
    {"TNpcHooks::OpenFightTalkPanel", [] { return Overridden(NpcHooks(), &TNpcHooks::OpenFightTalkPanel); }},
    {"TNpcHooks::StartEventNpcFight", [] { return Overridden(NpcHooks(), &TNpcHooks::StartEventNpcFight); }},
    {"TNpcHooks::MarkStatueFootprint", [] { return Overridden(NpcHooks(), &TNpcHooks::MarkStatueFootprint); }},
    {"TNpcHooks::OpenCraftChooser", [] { return Overridden(NpcHooks(), &TNpcHooks::OpenCraftChooser); }},
    {"TNpcHooks::FillChoiceForm22", [] { return Overridden(NpcHooks(), &TNpcHooks::FillChoiceForm22); }},
    {"TNpcHooks::ShowStatueItemPage", [] { return Overridden(NpcHooks(), &TNpcHooks::ShowStatueItemPage); }},
    {"TNpcHooks::OpenNpcTalk", [] { return Overridden(NpcHooks(), &TNpcHooks::OpenNpcTalk); }},
    {"TNpcHooks::OpenStuntPointWindow", [] { return Overridden(NpcHooks(), &TNpcHooks::OpenStuntPointWindow); }},
    {"Tqe_PlayerListHooks::orgName", [] { return bool(PlayerListHooks().orgName); }},
    {"TEventsWindowHooks::practiceOrNpcTalkOpen", [] { return bool(EventsWindowHooks().practiceOrNpcTalkOpen); }},
    {"TEventsWindowHooks::showSlotPrize", [] { return bool(EventsWindowHooks().showSlotPrize); }},
    {"TEventsWindowHooks::showInlayResult", [] { return bool(EventsWindowHooks().showInlayResult); }},
    {"TEventsWindowHooks::startZodiacDraw", [] { return bool(EventsWindowHooks().startZodiacDraw); }},
    {"TEventsWindowHooks::markZodiacWinner", [] { return bool(EventsWindowHooks().markZodiacWinner); }},

  };
}

// The slots the running client leaves unset, by the reason: first those whose owner keeps no field, number or
// rule to answer with (each line says which), then those that are no gap at all (the owner's own answer or the
// interface's own implementation applies, or the fight attaches them while it runs). A slot that gets its
// owner leaves this list.
const std::set<std::string>& Waiting() {
  static const std::set<std::string> waiting = {
      // ---- NO NAMED FEATURE: the owner lies in a built floor but keeps nothing to answer with, or what it
      //      answers is not settled (each line says where its trail ends) (46)
      "TSendHooks::DrillMode",  // only the practice request's sender reads a practice-window mode byte (1 offline); the practice window's own field list has no such byte and no window, message or command writes one
      "TSendHooks::MarkLeavingForOfflinePractice",  // runs only in that offline mode (above), which nothing can set
      "TFightEntryHooks::ClearSceneFightState",  // leaving a fight zeroes "a flag" and two tables (800 and 80 bytes) of the scene controller and a flag and value of the role; neither owner's field list names them and nothing else reads them
      "TFightFigureHooks::CurrentArtId",  // only the fight figures read the role's current art id; the role's field lists and the martial-arts and practice windows never write one, so the fight's own answer (the own combatant's action art) stays
      "TFightFigureHooks::SeaEventStage",  // only the fight's sea scene elements read the ship panel's event stage; the ship panel's fields, its messages and the sea messages never set it
      "TFightServices::ReturnAssistItem",  // the returned item goes to the first free item slot of the assist settings on maps 1750 and 1751; the assist panel and settings describe no item slots
      "Tqe_InputHooks::FightRecord",  // the game masters' special function 17 sends the fight screen's current fight record; what that record holds is not given anywhere
      "TFightServices::HeroSkill",  // the hero tables of fight kinds 11 and 13 are named with a skill id per hero, but their contents are game data left out (only role types and counts are given)
      "TFightServices::SiegeMapMarked",  // fight kind 15's move skips cells the character's siege map marks; no siege map, its marks or a message carrying them is described anywhere
      "TNpcHooks::MarkStatueFootprint",  // the NPCs of map 2800 ask the scene handler to mark statue figures 41378..41390 as blocked; the cells each figure blocks are not given
      "Tqe_ControlForm::FightGaugesHook",  // the control panel shows the fight's gauge values A, B, C and a level table in fight kinds 11, 13, 15; the panel says they belong to the fight, whose field lists do not name them
      "Tqe_InputHooks::Map6457Flag",  // the race map's right click tests two role flags; the input rules leave which ones open and the horse-race messages name only the race flag
      "Tqe_InputHooks::RefreshContestModeTags",  // the contest window with a mode byte and three mode buttons is named by the kind-50 handler and the mouse-move rule only; no window, picture or button of it is described
      "TFightScreenHooks::FightHotKeySkill",  // the martial-arts window's per-weapon hot-key tables (50 keys a row) are read by the fight; the window's own description keeps no hot-key table and nothing fills one
      "TFightScreenHooks::WugonHotKey",  // the same hot-key tables of the martial-arts window (above)
      "TFightServices::ManMaxLife",  // another player's maximum life comes from his player record; the player record's field list has no maximum life and no message gives one (the own man's comes from the role)
      "TFightServices::RepeatLastAction",  // the fight reads a per-character repeat-last-action setting; the settings' option table, settings file and the special settings window (32 toggles) have no such option
      "TItemUseHooks::canTeleportHere",  // the travel items' check refuses on certain maps and states with a notice; the maps, states and notice texts are not listed
      "TItemUseHooks::ghostWindowIdle",  // the trade confirmation tests the little-ghost window's state byte; that window's field list (unnamed, name sent, hunger, stage, ...) has no state byte
      "TItemUseHooks::noFireHere",  // read by the campfire and sand-castle items; the scene controller's no-fire flag is named but no map effect, message or scene step sets it
      "TManHooks::ApproachDone",  // the command window's approach-done flag is cleared when the player chooses the approach command; the command window's command list has no approach command
      "TManHooks::EmoteTargetId",  // the role's emote target id is read by the men's approach emote; no command, message or window sets it
      "TManHooks::FireApproachEmote",  // the approach emote needs the approach-done flag and emote target (above), neither of which anything sets
      "TManHooks::IdDisplayFlag",  // the enter-state message's flag byte for the id display is not placed in the message's layout (README, "What it does not do yet")
      "TNetHooks::OwnUnthrottled",  // the send queue goes unthrottled while a flag byte of the own figure is set; the man's field list and the messages never name or write that byte
      "TSendHooks::ClearFightSlot",  // the sender clears one of the fight screen's eleven waiting slots; the fight screen's description never reads them after a fight starts
      "Tqe_ControlForm::ManWaterExemptHook",  // the water rule spares the own man while his water-exempt word is not 0; the man's field list has no such word and nothing writes it
      "Tqe_ControlForm::SceneHandleNameHook",  // the test display draws the scene-map handler's current name; the scene handler's description has no current name (only a display switch)
      "Tqe_InputHooks::ClearChildSelection",  // cursor 64 clears the child manager's selection value; the child manager keeps no selection and no command or item arms cursor 64
      "Tqe_InputHooks::ClearCommandByte",  // the cursor's click clears the role's command byte; the role's field lists have no command byte and nothing else reads it
      "Tqe_InputHooks::ClearSharedListPending",  // the cursor rules clear the shared list window's pending choice; that window's field list has no pending choice
      "Tqe_InputHooks::DropDownThumb",  // asked for the window above the widget sets; the widgets answer first and no window above them is described with a drop-down thumb
      "Tqe_InputHooks::HoldFlag",  // walking clicks are ignored while the stage controller's hold flag is set; the stage controller's field list has no hold flag and nothing sets one
      "Tqe_InputHooks::IsDropDownScrollPart",  // asked for the window above the widget sets; the widgets answer first and no window above them is described with a drop-down scroll part
      "Tqe_InputHooks::NoFireworkNotice",  // cursor 59 shows the command window's no-firework notice; the command window's description gives no text for it
      "Tqe_InputHooks::NoItemKind6Notice",  // cursor 102 shows the command window's no-item-of-kind-6 notice; the command window's description gives no text for it
      "Tqe_InputHooks::OwnManBlocked",  // walking is refused while the own figure is "in a blocking state"; the man's states are never listed as blocking or not
      "Tqe_InputHooks::OwnManRequestFieldsSet",  // the own-figure click tests two fields (a reference and a flag byte) of the figure's record before the dismount request; they are not named
      "Tqe_InputHooks::PopupKind",  // asked for the window above the widget sets; the widgets answer first and no window above them is described with a pop-up kind
      "Tqe_InputHooks::Request9F02Flag",  // the own-figure click sets "the role's flag for this request"; the role's field lists have no such flag and nothing reads it
      "Tqe_InputHooks::ResumeWork",  // a re-armed cursor resumes the role's work (named with CancelGather and CancelWorkTarget); what the resume changes is not given
      "Tqe_InputHooks::RideValue",  // the arrow keys read the role's ride value (0 or 500 and up scroll the map); the role's field lists have none and nothing writes one
      "Tqe_InputHooks::SharedListPending",  // the cursor rules read the shared list window's pending choice; that window's field list has no pending choice
      "Tqe_InputHooks::TakeWorkValues",  // a work start makes the role take the two work values of its work-site check; where it keeps them is not named
      "Tqe_RoleHooks::satietyLossSuspended",  // the recovery tick reads a 32-bit state value of the own man; the man's field list has none and no message writes it
      "Tqe_WidgetHooks::setSlotMachineFlag",  // the top-up dialog in mode 2 clears and later sets a flag of the slot machine window; that window keeps no such flag and nothing opens the dialog in that mode
      // ---- NOT A GAP: the owner does the work itself; nothing needs the second call (4)
      "TManHooks::OverlayFrameStep",  // the scene's frame step advances every man's flash slots after the men move
      "TEventPackHooks::SetUpEventFight",
      "TFightServices::SetWarHudMode",  // the fight rules write the HUD's mode in the form the HUD itself reads
      "TManHooks::TeleportStep",
      // ---- NOT A GAP: the owner's own answer applies while unset (a test seam) (14)
      "::qe_FightSceneElements",
      "TB_SetBackMusicForm::MusicHook",
      "TChoiceHooks::cardTopUp",
      "TFightScreenHooks::GameOption",
      "TFightScreenHooks::Random",
      "TFightScreenHooks::WeaponHotKeyRow",
      "TNetHooks::ReceiveError",
      "TSendHooks::TakeMessage",
      "Tqe_CommandForm::DispatchHook",
      "Tqe_CommandForm::FeatureSwitchHook",
      "Tqe_CommandForm::HoverHook",
      "Tqe_UiHooks::big5ToGb",
      "Tqe_UiHooks::localeIsChinese",
      "::RandomHook",
      // ---- NOT A GAP: the interface's own implementation is the behaviour (walking groups, mounts, carts) (9)
      "TManHooks::AttachCart",
      "TManHooks::CreateMount",
      "TManHooks::DetachCart",
      "TManHooks::FreeMount",
      "TManHooks::GroupSpeed",
      "TManHooks::GroupStep",
      "TManHooks::GroupStop",
      "TManHooks::HaltMount",
      "TManHooks::RideMount",
      // ---- NOT A GAP: attached by the fight while a fight runs (AttachKFFightLink) (10)
      "TKFFightLink::BattleId",
      "TKFFightLink::BeginFightItemUse",
      "TKFFightLink::ClayFigurineSlot",
      "TKFFightLink::FightKind",
      "TKFFightLink::Npc",
      "TKFFightLink::PendingAction",
      "TKFFightLink::Player",
      "TKFFightLink::PlayerCount",
      "TKFFightLink::ScrollFitsWeapon",
      "TKFFightLink::SetClayFigurineSlot",
  };
  return waiting;
}

class WiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // What other tests of this program may have left in the shared hook tables goes first.
    ResetWidgetHooks();
    ResetUiHooks();
    ResetShellMsgHooks();
    ResetChatHooks();
    plat::SetHeadless(true);
    plat::SetClockForTests(&clock_);
    oldCwd_ = fs::current_path();
    fs::current_path(dir_.Path());
  }
  void TearDown() override {
    UnwireGameClient(form_);
    GatewayAddress.clear();
    GatewayPort = 0;
    fs::current_path(oldCwd_);
    plat::SetClockForTests(nullptr);
    plat::ForgetDirectoryCache();
  }
  void Start() {
    TGameClientOutside outside;
    outside.programFolder = testkit::WriteShellFixture(dir_.Path() / "game");
    outside.params = testkit::LauncherParams();
    outside.display = &display_;
    form_ = WireGameClient(outside);
  }

  testkit::TempDir dir_;
  plat::FakeClock clock_;
  plat::HeadlessDisplay display_;
  std::unique_ptr<TForm1> form_;
  fs::path oldCwd_;
};

// A second start in the same program (as the end-to-end tests do) builds the item use's window openers
// anew: a call that no window takes comes back instead of circling the first start's chain.
TEST_F(WiringTest, ASecondStartChainsTheItemUseOpenersAnew) {
  Start();
  UnwireGameClient(form_);
  Start();
  ASSERT_TRUE(ItemUseHooks().openWindow);
  ItemUseHooks().openWindow("NoSuch.Open", {});
}

// A client started again in the same program reads the hero role table of its own data folder, not the one the
// first start read (there without the file: no names).
TEST_F(WiringTest, ASecondStartReadsTheHeroRolesOfItsOwnDataFolder) {
  Start();
  EXPECT_EQ(NpcRaceRoles()[0].Name, "");
  UnwireGameClient(form_);
  plat::ForgetDirectoryCache();
  const fs::path dat = dir_.Path() / "game" / "share" / "dat";
  fs::create_directories(dat);
  ASSERT_TRUE(plat::WriteFileAtomic(dat / "NpcRaceRole.txt", std::string("role\t1\t角色1\t特技1\n")));
  Start();
  EXPECT_EQ(NpcRaceRoles()[0].Name, "角色1");
}

TEST_F(WiringTest, TheRunningClientLeavesUnsetOnlyTheSlotsOfLaterFeatures) {
  Start();
  ASSERT_NE(qe_StageCtrl, nullptr);
  std::set<std::string> unset;
  for (const TSlot& s : HookSlots())
    if (s.isSet && !s.isSet()) unset.insert(s.name);
  std::vector<std::string> missing, extra;
  std::set_difference(unset.begin(), unset.end(), Waiting().begin(), Waiting().end(), std::back_inserter(missing));
  std::set_difference(Waiting().begin(), Waiting().end(), unset.begin(), unset.end(), std::back_inserter(extra));
  std::string report;
  for (const auto& m : missing) report += "  unset, owner exists?  " + m + "\n";
  for (const auto& m : extra) report += "  listed as waiting but set:  " + m + "\n";
  EXPECT_TRUE(missing.empty() && extra.empty()) << report;
}

// The game master's requests leave what they sent with the window manager (the special functions of Alt+Z
// send it again), Home's headquarters test keeps the values it fell back to, and the F9 switches of the main
// window reach the fight screen's overlays and the monitor.
TEST_F(WiringTest, GmRequestsAreRememberedByTheWindowManagerAndF9SwitchesTheMainWindow) {
  Start();
  ASSERT_NE(qe_MenuHandler, nullptr);
  ASSERT_NE(Form1, nullptr);
  Tqe_MsgSender sender;
  sender.SendGmCommandWord(77, 9, 300, 4);
  const auto& g = qe_MenuHandler->GmFunction;
  EXPECT_EQ(g.target, 77);
  EXPECT_EQ(g.function, 9);
  EXPECT_EQ(g.value, 300);
  EXPECT_EQ(g.byteValue, 4);
  sender.SendGmCommandText(78, 12, "hi");
  EXPECT_EQ(g.target, 78);
  EXPECT_EQ(g.function, 12);
  EXPECT_EQ(g.text, "hi");
  sender.SendGmHeadquarters();
  EXPECT_EQ(qe_MenuHandler->GmHqScene, 9602) << "a scene outside 9601..9613 falls back to 9602";
  EXPECT_EQ(qe_MenuHandler->GmHqSeconds, 300);

  ASSERT_NE(qe_FightScreenHooks.DebugOverlayOn, nullptr);
  EXPECT_FALSE(qe_FightScreenHooks.DebugOverlayOn());
  InputHooks().FlipDebugOverlay();
  EXPECT_TRUE(qe_FightScreenHooks.DebugOverlayOn());
  InputHooks().FlipDebugOverlay();
  EXPECT_FALSE(qe_FightScreenHooks.DebugOverlayOn());
  Form1->GmTimerOn = 1;
  InputHooks().ToggleDebugDrawing(1);
  EXPECT_EQ(Form1->DebugDrawing, (std::array<uint8_t, 2>{0, 1}));
  InputHooks().ToggleDebugDrawing(0);
  InputHooks().ToggleDebugDrawing(1);
  EXPECT_EQ(Form1->DebugDrawing, (std::array<uint8_t, 2>{1, 0}));
  InputHooks().ClearDebugValues();
  EXPECT_EQ(Form1->GmTimerOn, 0) << "F9 stops the monitor before the GM window opens";
  EXPECT_EQ(Form1->DebugDrawing, (std::array<uint8_t, 2>{0, 0}));
}

// The equipment choosers classify the hole items, the socket stones and the unbindable manuals through the
// item data.
TEST_F(WiringTest, TheChoosersClassifyItemsThroughTheItemData) {
  Start();
  TChoiceHooks& c = ChoiceHooks();
  ASSERT_TRUE(c.refineItemKind && c.socketStoneKind && c.isUnbindableManual);
  int limit = -1;
  EXPECT_EQ(c.refineItemKind(34949, &limit), 7);
  EXPECT_EQ(limit, 3);
  EXPECT_EQ(c.refineItemKind(1, nullptr), 0);
  EXPECT_EQ(c.socketStoneKind(26103), 2);
  EXPECT_EQ(c.socketStoneKind(11178), 0);
  EXPECT_TRUE(c.isUnbindableManual(57130));
  EXPECT_FALSE(c.isUnbindableManual(57701));
  // The manual each compendium and scroll is bound with; other codes need none.
  ASSERT_TRUE(c.compendiumManual);
  const struct {
    uint16_t book, manual;
  } books[] = {{57701, 57001}, {57702, 57004}, {57714, 57018}, {33553, 57237}, {33742, 57254}, {33813, 57280},
               {57001, 0},     {1, 0}};
  for (const auto& b : books) EXPECT_EQ(c.compendiumManual(b.book), b.manual) << b.book;
}

// The command bar's decoration command reaches the headquarters' request (outside a headquarters it only
// says where decorating is done).
TEST_F(WiringTest, TheDecorationCommandAsksTheHeadquartersForLeave) {
  Start();
  std::vector<std::string> said;
  UiHooks().addNotice = [&](const std::string& text, int) { said.push_back(text); };
  ASSERT_TRUE(OpenRegisteredWindow(TCommandWindow::HqDepot, 65));
  EXPECT_EQ(said, std::vector<std::string>{"在总坛内才能布置"});
}

// The role's event flag holds back the event NPCs' clicks until map 17347 or a war map clears it.
TEST_F(WiringTest, TheRolesEventFlagGatesTheEventNpcsAndTheMapChangeClearsIt) {
  Start();
  Tqe_Role role(500);
  Tqe_Role* keptRole = qe_Role;
  qe_Role = &role;
  EXPECT_FALSE(NpcHooks().RoleEventFlag());
  role.eventFlag = 1;
  EXPECT_TRUE(NpcHooks().RoleEventFlag());
  MapFeatureHooks().ClearRoleEventFlag();
  EXPECT_EQ(role.eventFlag, 0);
  EXPECT_FALSE(NpcHooks().RoleEventFlag());
  qe_Role = keptRole;
}

// The sacred beast of map 2885 takes its look from the beast level the headquarters message keeps.
TEST_F(WiringTest, TheBeastOfMap2885LooksAsTheSacredBeastsLevel) {
  Start();
  ResetSeaHeadquarters();
  EXPECT_EQ(NpcHooks().StateByte2885(), 0);
  ASSERT_TRUE(HandleHeadquarters(std::string("\x04\x03", 2) + std::string(8, '\0')));
  EXPECT_EQ(NpcHooks().StateByte2885(), 3);
  ResetSeaHeadquarters();
}

// The shortcut bar stops while the own combatant's hold entry is set; without a fight nothing holds it.
TEST_F(WiringTest, TheShortcutBarWaitsWhileTheOwnCombatantIsHeld) {
  Start();
  ASSERT_TRUE(ShortcutHooks().fightHold);
  EXPECT_FALSE(ShortcutHooks().fightHold()) << "no fight";
  void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
  TRV_Fight* fight = TRV_Fight::Create(block);
  TRV_Fight* kept = ActiveFight;
  ActiveFight = fight;
  EXPECT_FALSE(ShortcutHooks().fightHold()) << "a fresh fight";
  fight->Players[0].StatusValues[Confusion] = 3;
  EXPECT_TRUE(ShortcutHooks().fightHold()) << "the own combatant held";
  fight->Players[1].StatusValues[Confusion] = 1;
  fight->Players[0].StatusValues[Confusion] = 0;
  EXPECT_FALSE(ShortcutHooks().fightHold()) << "another combatant held";
  ActiveFight = kept;
  TRV_Fight::Destroy(fight);
  ::operator delete(block, std::align_val_t(alignof(TRV_Fight)));
}

// The battle grid of a stage scene marks the scene's escape cells, and only those of the scene fought in.
TEST_F(WiringTest, TheStageScenesMarkTheirEscapeCells) {
  Start();
  ASSERT_TRUE(qe_FightFigureHooks.StageMarkCell);
  EXPECT_FALSE(qe_FightFigureHooks.StageMarkCell(1711100, 50, 38)) << "no fight";
  void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
  TRV_Fight* fight = TRV_Fight::Create(block);
  TRV_Fight* kept = ActiveFight;
  ActiveFight = fight;
  const struct {
    int32_t scene;
    int y, x;
    bool marked;
  } cells[] = {{1711100, 50, 38, true}, {1711100, 50, 41, true}, {1711100, 50, 42, false}, {1711100, 51, 70, true},
               {1711400, 33, 44, false}, {1711400, 44, 33, true}, {1711700, 38, 60, true}, {1711700, 38, 45, false},
               {1711200, 50, 38, false}};
  for (const auto& c : cells) {
    fight->SceneId = c.scene;
    EXPECT_EQ(qe_FightFigureHooks.StageMarkCell(c.scene, c.y, c.x), c.marked) << c.scene << " " << c.y << "," << c.x;
  }
  fight->SceneId = 1711400;
  EXPECT_FALSE(qe_FightFigureHooks.StageMarkCell(1711100, 50, 38)) << "another scene than the one fought in";
  ActiveFight = kept;
  TRV_Fight::Destroy(fight);
  ::operator delete(block, std::align_val_t(alignof(TRV_Fight)));
}

// The man-state list keeps a man's seven status flags; a fight joined later copies them as the combatant's
// statuses 21..27.
TEST_F(WiringTest, TheManStateListsStatusFlagsReachTheFightsCombatant) {
  Start();
  Tqe_ManManager men;
  Tqe_ManManager* keptMen = qe_Mans;
  qe_Mans = &men;
  men.AddMan(4242);
  const TFamily185Handler* list = Family185Handler(29);
  ASSERT_NE(list, nullptr);
  // Entries: (man id, state code, value); codes 4..10 are the status flags 0..6.
  std::string body;
  for (auto [code, value] : {std::pair<int, int>{4, 1}, {6, 1}, {10, 1}, {6, 0}}) {
    const int32_t id = 4242;
    body.append(reinterpret_cast<const char*>(&id), 4);
    body += static_cast<char>(code);
    body += static_cast<char>(value);
  }
  (*list)(29, body);
  void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
  TRV_Fight* fight = TRV_Fight::Create(block);
  fight->Players[1].InUse = 1;
  fight->Players[1].Id = 4242;
  fight->Players[2].InUse = 1;
  fight->Players[2].Id = 999;  // not on the map: keeps its statuses
  fight->Players[2].StatusValues[21] = 1;
  CopyManStatuses(*fight, 1);
  CopyManStatuses(*fight, 2);
  std::vector<int> statuses;
  for (int k = 21; k <= 27; ++k) statuses.push_back(fight->Players[1].StatusValues[k]);
  EXPECT_EQ(statuses, std::vector<int>({1, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(fight->Players[2].StatusValues[21], 1);
  TRV_Fight::Destroy(fight);
  ::operator delete(block, std::align_val_t(alignof(TRV_Fight)));
  qe_Mans = keptMen;
}

// The fight screen names an NPC combatant's sect by the school byte of its NPC record.
TEST_F(WiringTest, AnNpcCombatantsSectIsItsRecordsSchoolByte) {
  Start();
  ASSERT_NE(qe_FightScreenHooks.NpcSectByte, nullptr);
  const NpcRecord kept = NpcTable[3];
  NpcTable[3].Bytes79[3] = 12;
  EXPECT_EQ(qe_FightScreenHooks.NpcSectByte(3), 12);
  EXPECT_EQ(qe_FightScreenHooks.NpcSectByte(-1), 0);
  EXPECT_EQ(qe_FightScreenHooks.NpcSectByte(static_cast<int32_t>(NpcTable.size())), 0);
  NpcTable[3] = kept;
}

TEST_F(WiringTest, StoppingTheActivitiesClosesTheStallWindowsAndTheAuctionHouse) {
  Start();
  OpenStallStock(TStallFamily::Rented);
  ASSERT_NE(qe_StallStockForms[1], nullptr);
  OpenAuctionHouse();
  ASSERT_TRUE(AuctionHouseOpen());
  // The flower and sky-lantern windows are hidden (a hidden one is left alone).
  auto* flower = new Tzu_GiveFlowerForm();
  auto* lantern = new Tzu_AirLightForm();
  qe_GiveFlowerForm = flower;
  qe_AirLightForm = lantern;
  qe_MenuHandler->AddWindow(flower);
  qe_MenuHandler->AddWindow(lantern);
  flower->Visible = 1;
  lantern->Visible = 0;
  CancelActivities();
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(qe_StallStockForms[1], nullptr);
  EXPECT_FALSE(AuctionHouseOpen());
  EXPECT_FALSE(flower->Visible);
  EXPECT_FALSE(lantern->Visible);
  qe_MenuHandler->QueueFree(flower);
  qe_MenuHandler->QueueFree(lantern);
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(qe_GiveFlowerForm, nullptr);
  EXPECT_EQ(qe_AirLightForm, nullptr);
}

TEST_F(WiringTest, TheSettingsWindowSeesWhetherTheChildPanelIsOpen) {
  Start();
  ASSERT_TRUE(Tqe_SpecialForm::ChildMenuExistsHook);
  EXPECT_FALSE(Tqe_SpecialForm::ChildMenuExistsHook());
  {
    TVor_ChildMenu panel(1);
    qe_ChildMenu = &panel;
    EXPECT_TRUE(Tqe_SpecialForm::ChildMenuExistsHook());
  }
  EXPECT_FALSE(Tqe_SpecialForm::ChildMenuExistsHook());
}

// The first money button of the main screen opens the game-point mall (asking the server for its contents).
TEST_F(WiringTest, TheFirstMoneyButtonOpensTheMall) {
  Start();
  ASSERT_EQ(qe_BixStore, nullptr);
  MoneyButtonClick(0);
  ASSERT_NE(qe_BixStore, nullptr);
  EXPECT_TRUE(qe_BixStore->Visible);
  EXPECT_EQ(qe_MenuHandler->ModalWindow, qe_BixStore);
}

// The server migration's password confirmation sends the server address picked in the shared list window
// and empties it.
TEST_F(WiringTest, TheMigrationConfirmationTakesTheChosenServerAddress) {
  Start();
  TAccountHooks& h = AccountHooks();
  ASSERT_TRUE(h.sharedListChoice && h.clearSharedList);
  MigrationTarget() = "10.0.0.7";
  EXPECT_EQ(h.sharedListChoice(), "10.0.0.7");
  h.clearSharedList();
  EXPECT_EQ(MigrationTarget(), "");
  EXPECT_EQ(h.sharedListChoice(), "");
}

// The guessing game's timeout gives the own figure the look the server named for a wrong guess.
TEST_F(WiringTest, AWrongGuessShowsThePendingLookOnTheOwnFigure) {
  Start();
  Tqe_ManManager* saved = qe_Mans;
  {
    Tqe_ManManager men;
    qe_Mans = &men;
    men.RestoreOwnMan(100, 100);
    ASSERT_NE(men.MyRole, nullptr);
    MiscMessageState().PendingLook = 41107;
    OnGuessTimeout();
    EXPECT_EQ(men.MyRole->SpecialLook, 1);
    EXPECT_EQ(men.MyRole->SpecialLookFigure, 41107);
    qe_Mans = saved;
  }
  MiscMessageState().PendingLook = 0;
  OnGuessTimeout();  // no own man: only the notice
}

// The name input of the logistics centre's authorisation offers the friends while granting and the listed
// names while withdrawing.
TEST_F(WiringTest, TheWorkerNameInputOffersTheNamesOfThePendingAction) {
  Start();
  Tmef_HighLevelSkill skill;
  Tmef_HighLevelSkill* saved = qe_HighLevelSkill;
  qe_HighLevelSkill = &skill;
  skill.PermitNames = {"Lan", "", "Mo", "", ""};
  TVor_TextInputForm input(6);
  skill.LogisticsListMode = 2;
  input.FillSuggestions();
  EXPECT_EQ(input.Suggestions, (std::vector<std::string>{"Lan", "Mo"}));
  skill.LogisticsListMode = 1;
  input.FillSuggestions();
  EXPECT_EQ(input.Suggestions, WidgetHooks().friendNames());
  qe_HighLevelSkill = saved;
}

// Arriving on map 66 closes the first stall family's stock window; another map leaves it open.
TEST_F(WiringTest, ArrivingOnMap66ClosesTheStallStockWindow) {
  Start();
  for (const int32_t map : {65, 66}) {
    OpenStallStock(TStallFamily::Level);
    ASSERT_NE(qe_StallStockForms[0], nullptr);
    MapFeatureHooks().AfterOwnMapChange(1, map);
    qe_MenuHandler->ProcessQueues();
    EXPECT_EQ(qe_StallStockForms[0] != nullptr, map != 66) << map;
  }
}

// The unit-price input the pricing window asked for goes with the window when map 66 closes it: nothing stays
// modal and no price is sent for it.
TEST_F(WiringTest, ArrivingOnMap66ClosesThePriceInputWithThePricingWindow) {
  Start();
  TStallModel& m = StallModel();
  const TStallModel kept = m;
  m.TradeLevel = 10;
  m.Made[0] = true;
  m.Slots[0].ItemCode = 28001;
  m.Slots[0].Amount = 1;
  m.Slots[0].Count = 3;
  OpenStallStock(TStallFamily::Level);
  ASSERT_NE(qe_StallStockForms[0], nullptr);
  qe_StallStockForms[0]->DoAction(0);
  ASSERT_NE(qe_StallPriceForms[0], nullptr);
  qe_StallPriceForms[0]->AskPrice(0);
  qe_MenuHandler->ProcessQueues();
  ASSERT_NE(qe_StallPriceInputForms[0], nullptr);
  ASSERT_EQ(qe_MenuHandler->ModalWindow, qe_StallPriceInputForms[0]);
  const auto pending = m.Pending[0].Size();
  MapFeatureHooks().AfterOwnMapChange(1, 66);
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(qe_StallPriceForms[0], nullptr);
  EXPECT_EQ(qe_StallPriceInputForms[0], nullptr);
  EXPECT_FALSE(qe_MenuHandler->Modal);
  EXPECT_EQ(m.Pending[0].Size(), pending);
  m = kept;
}

// The ship item's orders go out only for the captain of a ship at sea with the role aboard; hunters leave a
// role aboard a ghost ship alone; the repair item sees the ship panel's class; the cannon cursor makes the
// projectile manager.
TEST_F(WiringTest, TheShipRulesReadTheShipManagerAndThePanel) {
  Start();
  Tqe_Role role(500);
  Tqe_Role* keptRole = qe_Role;
  qe_Role = &role;
  struct Case {
    const char* what;
    bool manager;
    uint8_t atSea;
    int32_t boatValue, boatOwner;
    int cls;
    bool captain, ghostAboard;
  } cases[] = {
      {"captain at sea", true, 1, 500, 500, 3, true, false},
      {"no ship manager", false, 1, 500, 500, 3, false, false},
      {"the manager in port", true, 0, 500, 500, 3, false, false},
      {"the role not aboard", true, 1, 0, 500, 3, false, false},
      {"aboard another's ship", true, 1, 501, 501, 3, false, false},
      {"captain of a ghost ship", true, 1, 500, 500, 7, true, true},
      {"a passenger of a ghost ship", true, 1, 501, 501, 7, false, true},
      {"a ghost ship left", true, 1, 0, 501, 7, false, false},
  };
  for (const Case& c : cases) {
    TVor_BoatManager boats;
    boats.OwnManId = [] { return int32_t{500}; };
    boats.AtSea = c.atSea;
    boats.OwnBoatId = c.boatOwner;
    boats.AddBoat(c.boatOwner, c.cls, "boat", 100, 100, 50, 50);
    qe_BoatManager = c.manager ? &boats : nullptr;
    role.boatValue = c.boatValue;
    ASSERT_TRUE(ItemUseHooks().captainAtSea && ShortcutHooks().captainAboard);
    EXPECT_EQ(ItemUseHooks().captainAtSea(), c.captain) << c.what;
    EXPECT_EQ(ShortcutHooks().captainAboard(), c.captain) << c.what;
    EXPECT_EQ(NpcHooks().AboardBoatType7(), c.ghostAboard && c.manager) << c.what;
    qe_BoatManager = nullptr;
  }
  ASSERT_TRUE(ItemUseHooks().shipKind);
  EXPECT_EQ(ItemUseHooks().shipKind(), 0) << "no ship panel";
  CreateCtrlBoat(7);
  EXPECT_EQ(ItemUseHooks().shipKind(), 7);
  FreeAmmuManager();
  InputHooks().CreateAmmunitionManager();
  EXPECT_NE(qe_AmmuManager, nullptr);
  FreeAmmuManager();
  qe_Role = keptRole;
}

// The game stage makes its windows, buttons and hooks, places and shows them, and leaving frees all of them.
TEST_F(WiringTest, TheGameStageMakesItsWindowsAndLeavingFreesThem) {
  Start();
  ASSERT_NE(qe_StageCtrl, nullptr);
  qe_StageCtrl->RoleId = 10001;
  qe_StageCtrl->Stage = 3;  // as the stage order enters it, the quit stage next
  qe_StageCtrl->NextStage = 4;
  qe_StageCtrl->EnterGameStage();
  // The scene controller with its world, the own man, the managers of the world.
  ASSERT_NE(qe_SceneCtrl, nullptr);
  EXPECT_TRUE(qe_SceneCtrl->WorldReady());
  ASSERT_NE(qe_ManManager, nullptr);
  EXPECT_EQ(qe_ManManager->OwnId(), 10001);
  EXPECT_EQ(qe_ManManager->OwnMan().Id, 10001);
  EXPECT_NE(qe_NPCManager, nullptr);
  EXPECT_NE(qe_GdItemManager, nullptr);
  EXPECT_NE(qe_MapCtrl, nullptr);
  // The main-screen windows: the control panel and the system and money buttons shown, the rest hidden.
  ASSERT_NE(qe_ControlForm, nullptr);
  EXPECT_TRUE(qe_ControlForm->Visible);
  EXPECT_EQ(qe_ControlForm->Layout, 2);
  for (auto* b : qe_SysButtons) ASSERT_NE(b, nullptr);
  EXPECT_EQ(qe_SysButtons[4]->Width, 44);  // 44 wide, the menu button 65 high
  EXPECT_EQ(qe_SysButtons[4]->Height, 65);
  EXPECT_EQ(qe_SysButtons[5]->Left, 767);
  EXPECT_EQ(qe_MoneyButtons[1]->Left, 710);
  ASSERT_NE(qe_CommandForm, nullptr);
  EXPECT_FALSE(qe_CommandForm->Visible);
  EXPECT_NE(qe_SysForm, nullptr);
  EXPECT_NE(qe_TalkerPop, nullptr);
  EXPECT_NE(qe_DornMapForm, nullptr);
  EXPECT_NE(qe_BackHandle, nullptr);
  ASSERT_NE(qe_NoteForm, nullptr);
  ASSERT_NE(qe_NoteForm2, nullptr);
  EXPECT_TRUE(qe_NoteForm->Visible);
  EXPECT_TRUE(qe_NoteForm2->Visible);
  // The bag window and the item tooltip exist hidden; the lists' tooltip reaches the tooltip window.
  ASSERT_NE(qe_ItemForm, nullptr);
  ASSERT_NE(qe_ItemInfoForm, nullptr);
  EXPECT_FALSE(qe_ItemForm->Visible);
  EXPECT_FALSE(qe_ItemInfoForm->Visible);
  ShowItemTooltip(500, 1, 0, 30, 40, -1);
  EXPECT_TRUE(qe_ItemInfoForm->Visible);
  EXPECT_EQ(qe_ItemInfoForm->Left, 20);  // centred on the point, kept 20 pixels inside the screen
  HideItemTooltip();
  EXPECT_FALSE(qe_ItemInfoForm->Visible);
  // The vehicle buttons are registered hidden; the maze map exists off the alternate server.
  ASSERT_NE(qe_CartButtons[0], nullptr);
  ASSERT_NE(qe_CartButtons[1], nullptr);
  EXPECT_EQ(qe_CartButtons[1]->Left, 390);
  EXPECT_EQ(qe_CartButtons[0]->Caption, "切换内外");
  EXPECT_FALSE(qe_CartButtons[0]->Visible);
  EXPECT_NE(qe_SovShowMap, nullptr);
  EXPECT_EQ(InputHooks().MazeMapWindow(), qe_SovShowMap);
  ASSERT_NE(qe_ImportantMes, nullptr);
  EXPECT_TRUE(qe_ImportantMes->Visible);
  ASSERT_NE(qe_WugonForm, nullptr);
  EXPECT_FALSE(qe_WugonForm->Visible);
  ASSERT_NE(qe_ChannelPop, nullptr);
  EXPECT_FALSE(qe_ChannelPop->Visible);
  EXPECT_EQ(qe_ChannelPop->EntryCount(), 8);
  // The request builder walks from the own man's place.
  qe_ManManager->OwnMan().PlaceAt(120, 340, 4);
  EXPECT_EQ(SendHooks().OwnManX(), 120);
  EXPECT_EQ(SendHooks().OwnManY(), 340);
  EXPECT_EQ(SendHooks().OwnManId(), 10001);

  // The confirmed quit marks the session as leaving and closes the main window.
  qe_SysForm->QuitConfirmed();
  EXPECT_TRUE(qe_StageCtrl->Leaving);
  EXPECT_TRUE(form_->Closed);
  // Leaving the game frees all of it (and the request builder); the quit stage follows.
  qe_StageCtrl->LeaveStage();
  EXPECT_EQ(qe_StageCtrl->Stage, 4);
  EXPECT_EQ(qe_SceneCtrl, nullptr);
  EXPECT_EQ(qe_ManManager, nullptr);
  EXPECT_EQ(qe_NPCManager, nullptr);
  EXPECT_EQ(qe_GdItemManager, nullptr);
  EXPECT_EQ(qe_MapCtrl, nullptr);
  EXPECT_EQ(qe_Role, nullptr);
  EXPECT_EQ(qe_MsgSender, nullptr);
  EXPECT_EQ(qe_ControlForm, nullptr);
  EXPECT_EQ(qe_CommandForm, nullptr);
  EXPECT_EQ(qe_SysButtons[0], nullptr);
  EXPECT_EQ(qe_MoneyButtons[0], nullptr);
  EXPECT_EQ(qe_DornGroupPicForm, nullptr);
  EXPECT_EQ(qe_NoteForm, nullptr);
  EXPECT_EQ(qe_NoteForm2, nullptr);
  EXPECT_EQ(qe_ItemForm, nullptr);
  EXPECT_EQ(qe_ItemInfoForm, nullptr);
  EXPECT_EQ(qe_CartButtons[0], nullptr);
  EXPECT_EQ(qe_SovShowMap, nullptr);
  EXPECT_EQ(qe_BackHandle, nullptr);
  EXPECT_EQ(qe_ChannelPop, nullptr);
  EXPECT_EQ(qe_ImportantMes, nullptr);
  EXPECT_EQ(qe_WugonForm, nullptr);
  EXPECT_EQ(SendHooks().OwnManId(), 0);
}

TEST_F(WiringTest, TheTableNamesEverySlotOnce) {
  std::set<std::string> names;
  for (const TSlot& s : HookSlots()) EXPECT_TRUE(names.insert(s.name).second) << s.name;
  for (const auto& w : Waiting()) EXPECT_TRUE(names.count(w)) << "waiting but not a slot: " << w;
}

}  // namespace
