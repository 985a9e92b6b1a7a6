#include "features/contest/qe_contest.h"

#include <utility>

#include "core/qe_dispatch.h"
#include "core/qe_notice.h"
#include "features/contest/TEminentFight_SelectNpc.h"
#include "features/contest/Tsov_FamousFight.h"
#include "features/contest/Tsov_FamousSelNpc.h"
#include "features/contest/Tsov_Pop_5.h"
#include "features/contest/Tsov_StitchQA.h"
#include "features/contest/ZQW_PrizeHunter.h"
#include "features/contest/qe_activity.h"
#include "features/contest/qe_contestrows.h"
#include "features/contest/qe_warmode.h"
#include "features/contest/qe_contestwindows.h"
#include "features/contest/qe_tablebattle.h"
#include "fight/RV_Screen.h"
#include "martial/qe_attrweapons.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "core/qe_session.h"
#include "fight/RV_Fight.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_widgethooks.h"
#include "ui/qe_windowregistry.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

constexpr uint8_t kActivityKind = 50, kBountyKind = 116, kEventsKind = 169;
constexpr uint16_t kLicenceItem = 40147;
constexpr int32_t kFamousLobbyEffect = 37, kDuelSideEffect = 38, kMarriageDuelEffect = 123;
constexpr int kQueryPopResetOrder = 20;  // after the children's reset

void Reply(uint8_t kind, uint8_t byte) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(kind, std::string(1, static_cast<char>(byte)));
}

void AnswerKind83(TMsgBody&) { Reply(0x53, 20); }
void AnswerKind18(TMsgBody&) { Reply(0x12, 242); }
void AnswerKind22(TMsgBody&) { Reply(0x16, 0); }

// The battle's kill list for the fight screen (entries 1..8: name and count; false for a free slot).
bool KillListEntry(int j, std::string& name, int32_t& count) {
  if (j < 1 || j > 8 || FamousKillList[static_cast<size_t>(j - 1)].Id == 0) return false;
  name = FamousKillList[static_cast<size_t>(j - 1)].Name;
  count = FamousKillList[static_cast<size_t>(j - 1)].Kills;
  return true;
}

int32_t SpoilsGold() { return FamousWarMoney; }

void OpenBaseWarPop(int lineCount, int kind) {
  Tsov_Pop_5& p = OpenQueryPop(static_cast<uint8_t>(lineCount), static_cast<uint8_t>(kind));
  p.BaseWarMap = ContestOwnMap();
}

std::array<std::pair<int32_t, int32_t>, 10> GuardianPairs() {
  std::array<std::pair<int32_t, int32_t>, 10> pairs{};
  if (qe_ControlPanelState)
    for (size_t i = 0; i < pairs.size(); ++i)
      pairs[i] = {static_cast<int32_t>(qe_ControlPanelState->GuardianValues[i].first),
                  static_cast<int32_t>(qe_ControlPanelState->GuardianValues[i].second)};
  return pairs;
}

}  // namespace

void RegisterServerAnswerRows() {
  SetActivityRow(26, AnswerKind83);
  SetActivityRow(27, AnswerKind18);
  SetActivityRow(29, AnswerKind22);
}

void HandleBountyLicence(const std::string& body) {
  if (body.empty()) return WriteWarningLog("bounty licence: empty body");
  switch (static_cast<uint8_t>(body[0])) {
    case 1: {
      GameNotice("您已成功领取赏金猎人执照", 0);
      uint8_t variant = 0;
      if (ItemIndexOfCode(kLicenceItem) != 0) variant = ItemRecordOfCode(kLicenceItem).FullDurability;
      if (qe_Role) qe_Role->AddBagItem(kLicenceItem, 0, 0, variant);
      break;
    }
    case 2: GameNotice("您身上已经有赏金猎人执照了", 0); break;
    case 3: GameNotice("无法领取", 0); break;
    default: break;
  }
  DestroyPrizeHunter();
}

bool HandleContestEvents(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 2) return false;
  if (qe_MessageForm) qe_MessageForm->ShowText("报名失败！");
  return true;
}

void RegisterContestActivityRows() {
  RegisterQuizRows();
  RegisterEventNpcRows();
  RegisterServerAnswerRows();
  RegisterQueryPopRows();
  RegisterFamousFightRows();
  RegisterRoleValueRows();
  RegisterWeaponAndListRows();
  RegisterFightStateRows();
  RegisterTableBattleRows();
}

void RegisterContestFeature() {
  RegisterContestActivityRows();
  RegisterWarModeFeature();
  ChainSubcodeHandler(kActivityKind, "contest-activity", HandleContestActivity);
  ChainSubcodeHandler(kEventsKind, "contest-sign-up", HandleContestEvents);
  RegisterMessageHandler(kBountyKind, [](Tqe_Session&, uint8_t, const std::string& body) { HandleBountyLicence(body); });
  // The lobby's map event of the famous-family battle, and the three that ask whether to go on with a task.
  RegisterEffectHandler(kFamousLobbyEffect, -1, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect& e) {
    RunFamousLobbyEvent(e.Record.Params[0]);
    return true;
  });
  // The story duels' role choice.
  RegisterEffectHandler(kDuelSideEffect, -1, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect& e) {
    OpenDuelChoice(static_cast<uint8_t>(e.Record.Params[0]));
    return true;
  });
  RegisterEffectHandler(kMarriageDuelEffect, -1, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    OpenMarriageDuelChoice();
    return true;
  });
  for (const auto& entry : {std::pair{52, 0}, std::pair{51, 1}, std::pair{53, 2}})
    RegisterEffectHandler(entry.first, -1, [kind = entry.second](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
      if (!qe_Pop5) OpenQueryPop(3, static_cast<uint8_t>(kind));
      return true;
    });
  // A map change closes the task questions of kinds 3 and 4.
  RegisterScenePass(TSceneSlot::MapChangeReset, kQueryPopResetOrder, [](Tqe_SceneCtrl&) {
    if (qe_Pop5 && (qe_Pop5->Kind == 3 || qe_Pop5->Kind == 4)) CloseQueryPop();
  });
  RegisterWindow(TCommandWindow::Quiz, TWindowOpener(), [] { return qe_StitchQA != nullptr; });
  RegisterWindow(
      TCommandWindow::QuizScore, [](int, const std::function<void()>&) { OpenQuizScore(); },
      [] { return qe_InquireQA != nullptr; });
}

void InstallContestServices(bool on) {
  WidgetHooks().openQueryPop = on ? std::function<void()>([] { OpenQueryPop(5, 255); }) : nullptr;
  qe_FightScreenHooks.OpenQueryPopup = on ? OpenBaseWarPop : nullptr;
  qe_FightScreenHooks.KillListEntry = on ? KillListEntry : nullptr;
  qe_FightScreenHooks.SpoilsGold = on ? SpoilsGold : nullptr;
  // The activity message's values that the role and the fight read: the bag's drop lock, the experience's
  // high part, the own attribute effects and the guardian NPCs' owner pairs.
  RoleHooks().dropLocked = on ? std::function<bool()>([] { return qe_Session && qe_Session->ItemActionsLocked == 1; }) : nullptr;
  RoleHooks().combatOverflowCount = on ? std::function<uint8_t()>([] { return qe_Session ? qe_Session->ExperienceHigh : uint8_t{0}; }) : nullptr;
  RoleHooks().fightWeaponEffectOn = on ? OwnWeaponEffectOn : nullptr;
  qe_FightServices.OwnerValues = on ? GuardianPairs : nullptr;
  InstallContestWindowServices(on);
  InstallTableBattleServices(on);
}

void FreeContestWindows() {
  FreeContestQueryWindows();
  FreeQuizWindows();
  FreeFamousFightWindows();
  FreeFamousSpendingWindows();
  FreeDuelChoiceWindow();
  FreeTableBattleWindows();
  if (qe_Pop5) {
    Tsov_Pop_5* p = qe_Pop5;
    qe_Pop5 = nullptr;
    DropWindowNow(p);
  }
  // The character's attribute weapons (the four-slot table) go with the game: the next character's fill the
  // slots afresh.
  ResetAttributeWeapons();
}
