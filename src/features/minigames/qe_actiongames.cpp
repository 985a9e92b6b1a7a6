#include "features/minigames/qe_actiongames.h"

#include "features/minigames/THitLight.h"
#include "features/minigames/Tzu_CarveBee.h"
#include "features/minigames/Tzu_MagicBall.h"
#include "features/minigames/qe_minigames.h"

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
}
