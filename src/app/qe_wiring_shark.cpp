#include "app/qe_wiring_shark.h"

#include <functional>

#include "app/qe_wiring_mapfeatures.h"
#include "features/companions/qe_sharkarena.h"
#include "features/tablegames/bix_shark_race.h"
#include "windows/chat/qe_chathooks.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "windows/hud/qe_hud.h"

void InstallSharkWiring(bool on) {
  InstallSharkGames(on);
  ShortcutHooks().sharkRaceShown = on ? std::function<bool()>(SharkRaceShown) : nullptr;
  ChatHooks().sharkRaceOpen = on ? std::function<bool()>(SharkRaceShown) : nullptr;
  // The system buttons of tags up to 3 are refused while the arena is up (after any refusal set before).
  static std::function<bool()> earlierBlocked;
  static std::function<void(int32_t, int32_t)> earlierMapStep;
  static bool chained = false;
  if (on == chained) return;
  chained = on;
  if (on) {
    earlierBlocked = Tqe_SysButton::BlockedHook;
    Tqe_SysButton::BlockedHook = [] { return (earlierBlocked && earlierBlocked()) || SharkArenaShown(); };
    earlierMapStep = MapFeatureSteps().beforeOwnMapChange;
    MapFeatureSteps().beforeOwnMapChange = [](int32_t oldMap, int32_t newMap) {
      if (earlierMapStep) earlierMapStep(oldMap, newMap);
      SharkArenaMapChange(oldMap, newMap);
    };
  } else {
    Tqe_SysButton::BlockedHook = earlierBlocked;
    MapFeatureSteps().beforeOwnMapChange = earlierMapStep;
    earlierBlocked = nullptr;
    earlierMapStep = nullptr;
  }
}
