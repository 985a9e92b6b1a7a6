#include "app/qe_wiring_warmode.h"

#include "app/qe_wiring_mapfeatures.h"
#include "features/contest/qe_warmode_hud.h"
#include "features/contest/qe_warmode_shop.h"

void InstallWarModeWiring(bool on) {
  TMapFeatureSteps& steps = MapFeatureSteps();
  steps.showWarWindow = on ? std::function<void(int32_t)>([](int32_t) { ShowWarModeHud(); }) : nullptr;
  steps.dropWarWindow = on ? std::function<void()>(DropWarModeHud) : nullptr;
  steps.showWarHud = on ? std::function<void()>([] {
    WarFightStarting();
    ShowWarModeHud();
  })
                        : nullptr;
  InstallWarModeServices(on);
}
