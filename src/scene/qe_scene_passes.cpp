// The world's figures that the map controller's draw list holds besides the men and map objects: NPCs and
// hunters, ground items, remains and the men's followers. Their scopes give the drawing; this unit puts them
// into the draw list's adders and per-kind passes once for the program.
#include "scene/qe_scene.h"

#include "foundation/qe_graph.h"
#include "scene/Bix_GushItem.h"
#include "scene/mef_WishLight.h"
#include "shell/qe_gameset.h"
#include "ui/qe_menu.h"
#include "world/qe_airlight.h"
#include "world/qe_hunter.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npcmanager.h"
#include "world/qe_worldobjects.h"

void RegisterWorldDrawPasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Tqe_MapCtrl::RegisterListAdder(20, [](int32_t vx, int32_t vy, int32_t) {
    if (qe_NPCManager) qe_NPCManager->AddToDrawList(vx, vy);
  });
  Tqe_MapCtrl::RegisterListAdder(30, [](int32_t vx, int32_t vy, int32_t) {
    if (qe_HunterManager) qe_HunterManager->AddToDrawList(vx, vy);
  });
  Tqe_MapCtrl::RegisterListAdder(40, [](int32_t vx, int32_t vy, int32_t) { AddGroundObjectsToDrawList(vx, vy); });
  // The sky lanterns rise in every drawn frame; their ground lights lie under the figures.
  Tqe_MapCtrl::RegisterListAdder(90, [](int32_t vx, int32_t vy, int32_t) {
    if (!qe_AirLightManager) return;
    qe_AirLightManager->StepAll(vx, vy);
    if (qe_GameSet && qe_GameSet->Options[72]) qe_AirLightManager->DrawAllGroundLights(vx, vy);
  });
  Tqe_MapCtrl::TKindPasses npc;
  npc.Draw = [](const TDrawEntry& e, int32_t vx, int32_t vy) { DrawNpcOrHunterEntry(e, vx, vy, qe_ScreenPic); };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Npc, npc);
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Hunter, npc);
  Tqe_MapCtrl::TKindPasses ground;
  ground.Draw = [](const TDrawEntry& e, int32_t vx, int32_t vy) { DrawGroundObjectEntry(e, vx, vy, false); };
  for (TDrawKind kind : {TDrawKind::GroundItem, TDrawKind::Body, TDrawKind::Figure})
    Tqe_MapCtrl::SetKindPasses(kind, ground);
  // The springing items come in after the ground items and share the figures' draw kind under their tag.
  Tqe_MapCtrl::RegisterListAdder(45, [](int32_t vx, int32_t vy, int32_t) {
    if (qe_GushItemMrg) qe_GushItemMrg->AddToDrawList(vx, vy);
  });
  Tqe_MapCtrl::RegisterListAdder(88, [](int32_t vx, int32_t vy, int32_t) {
    if (qe_WhishLightHandler) qe_WhishLightHandler->AddToDrawList(vx, vy);
  });
  Tqe_MapCtrl::TKindPasses figures;
  figures.Draw = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (e.Index == kDrawTagGushItem) static_cast<const TBix_GushItem*>(e.Object)->Draw(vx, vy);
    else if (e.Index == kDrawTagWishLight) static_cast<const Tmef_WishLight*>(e.Object)->Draw(vx, vy, qe_MenuHandler);
    else DrawGroundObjectEntry(e, vx, vy, false);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Figure, figures);
}
