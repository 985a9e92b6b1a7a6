#include "features/minigames/qe_games_poison_to_spot.h"

#include "features/minigames/CBee.h"
#include "features/minigames/CFruit.h"
#include "features/minigames/TBelto_FindError.h"
#include "features/minigames/TBigEagle.h"
#include "features/minigames/TDorn_Hos.h"
#include "features/minigames/TPoison.h"
#include "features/minigames/TVor_Jigsaw.h"
#include "features/minigames/ZQW_CatchFishHandle.h"
#include "features/minigames/qe_minigames.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "ui/qe_uiservices.h"

namespace {

constexpr int kJigsawOverlayOrder = 74;

// The fishing game's counts while it is the running game (a special character's flag keeps the result).
const ZQW_CatchFishHandle* RunningFishing() {
  if (qe_Role && qe_Role->RoleSpecialFlag) return nullptr;
  return dynamic_cast<const ZQW_CatchFishHandle*>(qe_SceneHosting.MiniGame);
}

void DrawJigsawGrid(Tqe_SceneCtrl& scene) {
  if (scene.SceneKind != Tqe_SceneCtrl::kMiniGame) return;
  const int32_t m = scene.SceneMode;
  if (m != 24 && m != 33 && m != 34 && m != 35 && m != 50) return;
  if (const auto* jigsaw = dynamic_cast<const TVor_Jigsaw*>(qe_SceneHosting.MiniGame)) jigsaw->DrawOverlay(UiBackSurface());
}

}  // namespace

void RegisterPoisonToSpotGames(TMiniGameRegistry& r) {
  r.SetGame({7, 49}, [](int32_t) {
    ShowGameCursor(kHiddenCursor);  // the game draws its own hand
    return new TPoison();
  });
  r.SetGame({24, 33, 34, 35, 50}, [](int32_t mode) {
    auto* jigsaw = new TVor_Jigsaw(TVor_Jigsaw::VariantOfMode(mode), mode);
    jigsaw->Shuffle();
    return jigsaw;
  });
  r.SetGame({8}, [](int32_t) { return new TBigEagle(); });
  r.SetGame({11, 53}, [](int32_t) { return new ZQW_CatchFishHandle(); });
  r.SetGame({16}, [](int32_t) { return new TDorn_Hos(); });
  r.SetGame({12, 54}, [](int32_t) { return new CFruit(); });
  r.SetGame({13}, [](int32_t) { return new CBee(); });
  r.SetGame({32}, [](int32_t) { return new TBelto_FindError(); });
  // The fishing modes are judged by the catch counts: 11 gains kind-1 + 3 x kind-2, 53 succeeds above 9.
  TMiniGameRow fishing;
  fishing.throttled = true;
  fishing.outcome = [](int32_t v) {
    const ZQW_CatchFishHandle* f = RunningFishing();
    return f ? f->Gain() : v;
  };
  r.Set({11}, fishing);
  fishing.winningValue = 10;
  fishing.outcome = [](int32_t v) {
    const ZQW_CatchFishHandle* f = RunningFishing();
    return (f ? f->kind1Caught + f->kind2Caught : v) > 9 ? 1 : 0;
  };
  r.Set({53}, fishing);
  RegisterScenePass(TSceneSlot::Overlays, kJigsawOverlayOrder, DrawJigsawGrid);
}
