#include "features/contest/qe_contestwindows.h"

#include <string_view>

#include "core/qe_dispatch.h"
#include "features/contest/TKV_King.h"
#include "features/contest/Tsov_Pop_5.h"
#include "features/contest/Tsov_SelectNpcRole.h"
#include "features/contest/ZQW_PrizeHunter.h"
#include "features/contest/qe_joinrace.h"
#include "features/contest/qe_prizeform.h"
#include "features/contest/qe_racequery.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"
#include "text/qe_chinesetype.h"

namespace {

constexpr uint8_t kWindowEventsKind = 169;
constexpr int32_t kWindowServiceEffect = 19, kWindowContestEffect = 27;
constexpr int kPrizeBoxResetOrder = 21;

}  // namespace

bool HandleContestWindowEvents(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  const std::string_view data = std::string_view(body).substr(1);
  switch (sub) {
    case 1: HandleJoinRaceResult(data); return true;
    case 5: case 6: case 8: case 9: HandleRaceQueryReply(sub, data); return true;
    case 7: HandlePrizeOffer(data); return true;
    case 21: case 22: HandleTeamRoster(sub, data); return true;
    case 170: case 171: case 172: case 175: case 176: HandleChampionMessage(sub, data); return true;
    default: break;
  }
  if (sub >= 14 && sub <= 20) {
    HandleRaceQueryReply(sub, data);
    return true;
  }
  return false;
}

void RegisterContestWindows() {
  ChainSubcodeHandler(kWindowEventsKind, "contest-windows", HandleContestWindowEvents);
  // The bounty hunter: 19/15 posts a bounty, 19/16 applies for the permit; the effect goes on at once.
  RegisterEffectHandler(kWindowServiceEffect, 15, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    PrizeHunter().PostBounty();
    return true;
  });
  RegisterEffectHandler(kWindowServiceEffect, 16, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    PrizeHunter().ApplyForPermit();
    return true;
  });
  // The team contest's query window (none in the simplified edition).
  RegisterEffectHandler(kWindowServiceEffect, 88, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    if (!IsSimplifiedMode(false)) NpcRaceForm().Open();
    return true;
  });
  // The sect contest's query window: the own sect above 100, else 101; 27/9 the event's sect.
  RegisterEffectHandler(kWindowServiceEffect, 122, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    const uint16_t sect = qe_Role ? qe_Role->GetSectId() : 0;
    FactionRaceForm().Open(sect > 100 ? sect : 101);
    return true;
  });
  RegisterEffectHandler(kWindowContestEffect, 9, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect& e) {
    FactionRaceForm().Open(static_cast<uint16_t>(e.Record.Params[0]));
    return true;
  });
  // A map change closes the champion prize box.
  RegisterScenePass(TSceneSlot::MapChangeReset, kPrizeBoxResetOrder, [](Tqe_SceneCtrl&) {
    if (qe_KingBox) qe_KingBox->Close();
  });
}

void InstallContestWindowServices(bool on) {
  ShowTournamentBracketHook = on ? std::function<void(int)>([](int division) {
    WugonRaceForm().Open(static_cast<uint8_t>(division));
  })
                                 : nullptr;
}

void FreeContestQueryWindows() {
  FreeRaceQueryWindows();
  FreeJoinRaceWindow();
  FreePrizeForm();
  FreeChampionWindows();
  FreeSelectNpcRoleWindow();
  DestroyPrizeHunter();
}
