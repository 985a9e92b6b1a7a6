#include "features/minigames/qe_actiongames.h"

#include "features/minigames/TBird.h"
#include "features/minigames/TEnemyFight.h"
#include "features/minigames/TFlyStone.h"
#include "features/minigames/THitLight.h"
#include "features/minigames/TSOV_WantCake.h"
#include "features/minigames/TVor_Paper.h"
#include "features/minigames/ZQW_CatchManHandle.h"
#include "features/minigames/qe_gamepics.h"
#include "features/minigames/Tzu_CarveBee.h"
#include "features/minigames/Tzu_MagicBall.h"
#include "features/minigames/qe_minigames.h"
#include "net/qe_comm.h"
#include "stage/B_Weather.h"
#include "stage/qe_scene.h"

namespace {

constexpr int kLightJumpOverlayOrder = 75;

}  // namespace

void QueueEventGameReport(bool success) {
  if (!qe_Commute) return;
  std::string m = "1|";
  for (uint16_t v : qe_SceneHosting.EventGameParams) {
    m += static_cast<char>(v & 0xFF);
    m += static_cast<char>(v >> 8);
  }
  m += static_cast<char>(success ? 0 : 1);
  qe_Commute->QueueMessage(m);
}

void RegisterActionGames(TMiniGameRegistry& r) {
  r.SetGame({2, 18, 46}, [](int32_t mode) -> TSceneGame* {
    if (mode == 18) return new THitLight(THitLight::SingleStageLength(), 0);
    return new THitLight(0, mode == 46 ? 1 : 0);
  });
  // Needle carving: mode 19 keeps a running carving game and sends the snake, centipede and spider.
  CarveLifeKeyEnabled() = false;
  r.SetGame({9, 19}, [](int32_t mode) -> TSceneGame* {
    auto* game = new Tzu_CarveBee();
    game->InsectMode = mode == 19 ? 1 : 0;
    return game;
  });
  r.SetReenter({19}, [](TSceneGame& g) {
    if (auto* carve = dynamic_cast<Tzu_CarveBee*>(&g)) carve->InsectMode = 1;
  });
  // The magic ball duel: the player's board is the left one; the computer plays the right.
  r.SetGame({20}, [](int32_t) -> TSceneGame* {
    auto* game = new Tzu_MagicBall(0);
    game->ComputerOn = true;
    return game;
  });
  r.SetReenter({20}, [](TSceneGame& g) {
    if (auto* duel = dynamic_cast<Tzu_MagicBall*>(&g)) duel->ComputerOn = true;
  });
  r.SetGame({3}, [](int32_t) -> TSceneGame* { return new TDodgeFight(); });
  r.SetGame({4}, [](int32_t) -> TSceneGame* { return new TLightJump(); });
  RegisterScenePass(TSceneSlot::Overlays, kLightJumpOverlayOrder, [](Tqe_SceneCtrl&) { DrawLightJumpOverlay(); });
  // Bird grabbing: its three hand cursors while it runs, the arrow again after it.
  r.SetGame({5, 25, 64}, [](int32_t mode) -> TSceneGame* {
    const int32_t count = mode == 5 ? TBird::FlockOfRole() : 15;
    return new TBird(count, mode == 5 ? count / 9 : 5, mode);
  });
  r.SetHooks(
      {5, 25, 64},
      [](int32_t) {
        LoadGameCursor(16, "cursor\\Cur80_01.ani");
        LoadGameCursor(17, "cursor\\Cur80_03.ani");
        LoadGameCursor(18, "cursor\\Cur80_04.ani");
        ShowGameCursor(16);
      },
      [](int32_t) { ShowGameCursor(0); });
  r.SetGame({6, 26, 51, 63}, [](int32_t mode) -> TSceneGame* {
    return new TVor_Paper(mode == 6 ? TVor_Paper::LevelOfRole() : 1, mode);
  });
  r.SetGame({22}, [](int32_t) -> TSceneGame* { return new TSOV_WantCake(); });
  r.SetGame({14, 47, 48, 52, 60}, [](int32_t mode) -> TSceneGame* {
    const uint8_t variant = mode == 14 ? 0 : mode == 47 ? 1 : mode == 48 ? 2 : mode == 52 ? 3 : 4;
    return new ZQW_CatchManHandle(variant);
  });
  r.SetHooks({47}, nullptr, [](int32_t) { FreeWeatherManager(); });
}
