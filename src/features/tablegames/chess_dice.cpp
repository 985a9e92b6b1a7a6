#include "features/tablegames/chess_dice.h"

#include "core/qe_dispatch.h"
#include "features/minigames/qe_minigames.h"
#include "features/tablegames/chess_man.h"
#include "features/tablegames/dice_house.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "stage/qe_scene_effects.h"
#include "ui/qe_windowregistry.h"
#include "world/qe_manmanager.h"

namespace {

constexpr int32_t kChessMode = 37;
constexpr int32_t kDiceEffect = 25;

// Effect 25: the house table is asked for (the effect waits until the table is left); the reserved ids
// 71..400 only end the effect.
bool AskForHouseTable(Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
  const int32_t own = qe_Mans ? qe_Mans->OwnId() : 0;
  if (own >= 71 && own <= 400) return true;
  if (qe_MsgSender) qe_MsgSender->SendDiceRequest(1);
  return false;
}

}  // namespace

bool HandleChessEvent(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  const std::string rest = body.substr(1);
  if (sub == 198) {
    // A player gone from a chess table (game type 2); the other games' forwards go on down the chain.
    if (rest.empty() || static_cast<uint8_t>(rest[0]) != 2 || !qe_ChessMan) return false;
    qe_ChessMan->PlayerGone(rest);
    return true;
  }
  if (sub < 70 || sub > 78) return false;
  if (!qe_ChessMan) return true;
  qe_ChessMan->ApplyEvent(sub, rest);
  return true;
}

bool HandleDiceOpen(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t code = static_cast<uint8_t>(body[0]);
  if (code == 1) OpenHouseDiceTable();
  else if (code == 3) OpenTeamDiceTable();
  else return false;
  return true;
}

void HandleDiceResult(const std::string& body) {
  if (!qe_DiceHandle) return;
  if (!qe_DiceHandle->ApplyResult(body)) WriteWarningLog("dice: result message with a face outside 1..6; dropped");
}

void HandleTeamDice(const std::string& body) {
  if (!qe_MultiDiceHandle) return;
  if (!qe_MultiDiceHandle->ApplyMessage(body)) WriteWarningLog("team dice: message malformed; dropped");
}

void RegisterChessAndDice() {
  MiniGameRegistry().SetGame({kChessMode}, [](int32_t) -> TSceneGame* { return new Tmef_ChessMan(); });
  ChainSubcodeHandler(184, "chess-events", HandleChessEvent);
  ChainSubcodeHandler(154, "dice-tables", HandleDiceOpen);
  RegisterBaseMessageHandler(155, [](Tqe_Session&, uint8_t, const std::string& body) { HandleDiceResult(body); });
  RegisterBaseMessageHandler(171, [](Tqe_Session&, uint8_t, const std::string& body) { HandleTeamDice(body); });
  RegisterEffectHandler(kDiceEffect, -1, AskForHouseTable);
  RegisterWindow(TCommandWindow::MultiDice, [](int) {}, [] { return qe_MultiDiceHandle != nullptr; });
}

void UninstallChessAndDice() { DropDiceTables(); }
