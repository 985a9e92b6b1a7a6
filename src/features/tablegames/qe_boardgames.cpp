#include "features/tablegames/qe_boardgames.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>

#include "core/qe_dispatch.h"
#include "core/qe_notice.h"
#include "features/minigames/qe_minigames.h"
#include "features/tablegames/B_GoBang.h"
#include "features/tablegames/B_GoGame.h"
#include "features/tablegames/Vor_Casino.h"
#include "foundation/qe_log.h"
#include "core/qe_msgbody.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_hosting.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_windowregistry.h"
#include "world/qe_manmanager.h"

namespace {

int32_t gTableGameValue = 0;


// Sub-code 38 after the lobby: an opponent at the own running table left, so the game ends.
void ForcedLeave(int32_t leaver) {
  Tqe_SceneCtrl* scene = qe_SceneCtrl;
  const auto& seats = qe_SceneHosting.TableSeats;
  if (!scene || scene->SceneKind != Tqe_SceneState::kMiniGame || seats.empty()) return;
  const int32_t own = qe_Mans ? qe_Mans->OwnId() : 0;
  if (leaver == own || std::find(seats.begin(), seats.end(), leaver) == seats.end()) return;
  const int32_t mode = scene->SceneMode;
  if (!((mode >= 36 && mode <= 39) || mode == 55)) return;
  scene->LeaveMiniGame();
  GameNotice("对方已离开此局", 0);
}

void LobbyMessage(int subCode, std::string_view rest) {
  TVor_Casino* lobby = qe_VorCasino;
  switch (subCode) {
    case 32: return TVor_Casino::Open()->LoadTableList(rest);
    case 33: {
      TMsgBody in(rest, 2);
      const int32_t opener = in.I32();
      if (in.U8() != 1) {
        GameNotice("此桌已经有人开局", 0);
        if (lobby) lobby->FreeToChoose = 1;
      } else if (lobby && qe_Mans && opener == qe_Mans->OwnId()) {
        TVor_CasinoMenu::Open(2);
      }
      return;
    }
    case 35:
      if (TMsgBody(rest).PeekU8() != 1) {
        GameNotice("开桌失败", 0);
        if (lobby) lobby->FreeToChoose = 1;
      } else if (lobby) {
        lobby->TableOpened(rest.substr(1));
      }
      return;
    case 36:
      if (TMsgBody(rest).PeekU8() != 0) {
        GameNotice("加入成功", 0);
        if (lobby) lobby->JoinPossible = 0;
      } else {
        GameNotice("加入失败", 0);
        if (lobby) {
          lobby->FreeToChoose = 1;
          lobby->PendingTable = 0;
        }
      }
      return;
    case 37:
      if (lobby) lobby->SeatTaken(rest);
      return;
    case 38: {
      const int32_t leaver = TMsgBody(rest, 2).I32();
      if (lobby) lobby->SeatLeft(rest);
      return ForcedLeave(leaver);
    }
    case 39:
      if (lobby) lobby->StartGame(rest);
      return;
    case 40:
      if (lobby) lobby->TableClosed(rest);
      return;
    case 41:
      if (lobby) lobby->AddPlayers(rest);
      return;
    case 42:
      if (lobby) lobby->RemovePlayer(rest);
      return;
    case 43:
      // Received + 60,000; a value below the offset cannot wrap.
      gTableGameValue = static_cast<int32_t>(std::max<int64_t>(int64_t{TMsgBody(rest).I32()} - 60000, INT32_MIN));
      return;
    default: return;
  }
}

}  // namespace

int32_t& RoleTableGameValue() { return gTableGameValue; }

bool HandleBoardGameMessage(const std::string& body) {
  if (body.empty()) return false;
  const int subCode = static_cast<uint8_t>(body[0]);
  const std::string_view rest = std::string_view(body).substr(1);
  if (subCode >= 32 && subCode <= 43) {
    LobbyMessage(subCode, rest);
    return true;
  }
  if (subCode >= 100 && subCode <= 109) {
    if (qe_GoGame) qe_GoGame->OnMessage(subCode, rest);
    return true;
  }
  if (subCode >= 110 && subCode <= 119) {
    if (qe_GoBang) qe_GoBang->OnMessage(subCode, rest);
    return true;
  }
  if (subCode == 198) {
    const uint8_t game = TMsgBody(rest).PeekU8();
    if (game != 1 && game != 4) return false;  // the other games' players
    BoardPlayerGone(rest);
    return true;
  }
  return false;
}

void RegisterBoardGamesFeature() {
  ChainSubcodeHandler(184, "board-games", HandleBoardGameMessage);
  RegisterWindow(TCommandWindow::CasinoMenu, [](int mode) { TVor_CasinoMenu::Open(mode == 0 ? 1 : mode); },
                 [] { return qe_VorCasinoMenu != nullptr; });
  RegisterWindow(TCommandWindow::Casino, TWindowOpener{}, [] { return qe_VorCasino != nullptr; });
  MiniGameRegistry().SetGame({36}, [](int32_t) -> TSceneGame* { return new TB_GoGame(); });
  MiniGameRegistry().SetGame({39}, [](int32_t) -> TSceneGame* { return new TB_GoBang(); });
}

void InstallBoardGames(bool on) {
  ResetBoardGameLobby();
  gTableGameValue = 0;
  qe_SceneHosting.TableSeats.clear();
  qe_SceneHosting.TableNumber = 0;
  qe_SceneHosting.MoveSeconds = 0;
  qe_SceneHosting.TableChipsKind = 0;
  if (on) {
    UiHooks().isLobbyOrHallWindow = [](const void* w) {
      return w != nullptr && (w == static_cast<const Tqe_GrBasic*>(qe_VorCasino) ||
                              w == static_cast<const Tqe_GrBasic*>(qe_VorCasinoMenu));
    };
  } else {
    UiHooks().isLobbyOrHallWindow = nullptr;
    BoardGameHooks() = TBoardGameHooks{};
  }
}
