// The fight's server-message handlers and its answers to the lower layers' hooks.
#include <string>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Messages.h"
#include "fight/RV_NpcEvents.h"
#include "fight/RV_Screen.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_comm.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "scene/qe_scene.h"
#include "shell/qe_dispatch.h"
#include "shell/qe_game.h"
#include "shell/qe_shellmsg_hooks.h"
#include "ui/qe_uiservices.h"

namespace {

bool FightExists() { return ActiveFight != nullptr; }

void ForwardFightStart(Tqe_StageCtrl&, uint8_t, const std::string& body) { HandleFightStart(body); }


}  // namespace

void HandleFightStart(const std::string& body) {
  if (body.size() < 24) {
    WriteWarningLog("fight start of " + std::to_string(body.size()) + " bytes dropped");
    return;
  }
  plat::ByteReader r(body);
  TFightStartRecord rec;
  rec.FightNumber = r.U16();
  rec.FightValue = r.U32();
  rec.SideFlag = r.U8();
  rec.ByteA = r.U8();
  rec.ByteB = r.U8();
  rec.FightKind = r.U8();
  rec.ByteC = r.U8();
  rec.ParticipantMode = r.U8();
  rec.SceneId = r.I32();
  rec.FightValue2 = r.U32();
  rec.EventObjectIndex = r.U16();
  rec.FightWord = r.U16();
  if (!RV) return;
  RV->FightNumber = rec.FightNumber;
  RV->FightKind = rec.FightKind;
  if (qe_Role) {
    const uint8_t k = rec.FightKind;
    qe_Role->RealTimeBattle =
        (k == 3 && rec.SceneId >= 5609 && rec.SceneId <= 5708) || k == 15 || k == 5 || k == 19 ? 1 : 0;
  }
  if (!RV->EnterFight()) return;
  if (qe_SceneCtrl) {
    qe_SceneCtrl->SetUpServerFight(rec);
    qe_SceneCtrl->SceneKind = Tqe_SceneCtrl::kFight;
  }
  RV->FightEntered = 1;
  RV->PictureFlag = 0;
}

void RegisterFightHandlers() {
  RegisterMessageHandler(209, ForwardFightStart);
  // The shell forwards the fight kinds (198, 210..251, 253) to the fight object.
  ShellMsgHooks().fightMessage = [](uint8_t kind, const std::string& body) { HandleFightMessage(kind, body); };
  LoadFightTestSettings(qe_DizivRoot);
  LoadNpcTraceSettings(qe_DizivRoot);
  LoadFightScreenSettings(qe_DizivRoot);
  qe_RealTimeBattleShown = [] { return ActiveFight != nullptr && IsRealTimeBattle(); };
  qe_NetHooks.FightRunning = FightExists;
  UiHooks().isFightHeld = FightExists;
}
