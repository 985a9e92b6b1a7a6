// The world's figures that the map controller's draw list holds besides the men and map objects: NPCs and
// hunters, ground items, remains and the men's followers (escort figures and mounts). Their scopes give the
// drawing; this unit puts them into the draw list's adders and per-kind passes. Registering again replaces
// what was there, so a test that cleared the passes gets them back with the next world set-up.
#include "stage/qe_scene.h"

#include "foundation/qe_graph.h"
#include "world/qe_body.h"
#include "world/qe_escort.h"
#include "world/qe_gditem.h"
#include "stage/Bix_GushItem.h"
#include "stage/mef_WishLight.h"
#include "core/qe_gameset.h"
#include "ui/qe_menu.h"
#include "world/qe_airlight.h"
#include "world/qe_hunter.h"
#include "world/qe_mapctrl.h"
#include "world/qe_mount.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"

namespace {

Tqe_NPC* NpcOf(const TDrawEntry& e) {
  return e.Kind == TDrawKind::Npc ? const_cast<Tqe_NPC*>(static_cast<const Tqe_NPC*>(e.Object)) : nullptr;
}
Tqe_Hunter* HunterOf(const TDrawEntry& e) {
  return e.Kind == TDrawKind::Hunter ? const_cast<Tqe_Hunter*>(static_cast<const Tqe_Hunter*>(e.Object)) : nullptr;
}
Tqe_Car* CarOf(const TDrawEntry& e) {
  return e.Kind == TDrawKind::Figure && e.Index == kDrawTagCar ? const_cast<Tqe_Car*>(static_cast<const Tqe_Car*>(e.Object))
                                                                  : nullptr;
}
const Tqe_Horse* HorseOf(const TDrawEntry& e) {
  return e.Kind == TDrawKind::Figure && e.Index == kDrawTagHorse ? static_cast<const Tqe_Horse*>(e.Object) : nullptr;
}

}  // namespace

void RegisterWorldDrawPasses() {
  // Entries after the men: NPCs, hunters, ground items, remains (the men add their own followers).
  Tqe_MapCtrl::RegisterListAdder(20, [](int32_t vx, int32_t vy, int32_t) {
    if (qe_NPCManager) qe_NPCManager->AddToDrawList(vx, vy);
  });
  Tqe_MapCtrl::RegisterListAdder(30, [](int32_t vx, int32_t vy, int32_t) {
    if (qe_HunterManager) qe_HunterManager->AddToDrawList(vx, vy);
  });
  Tqe_MapCtrl::RegisterListAdder(40, [](int32_t vx, int32_t vy, int32_t) {
    if (qe_GdItemManager) qe_GdItemManager->AddToDrawList(vx, vy);
  });
  Tqe_MapCtrl::RegisterListAdder(50, [](int32_t vx, int32_t vy, int32_t) {
    if (qe_BodyManager) qe_BodyManager->AddToDrawList(vx, vy);
  });
  // The sky lanterns rise in every drawn frame; their ground lights lie under the figures.
  Tqe_MapCtrl::RegisterListAdder(90, [](int32_t vx, int32_t vy, int32_t) {
    if (!qe_AirLightManager) return;
    qe_AirLightManager->StepAll(vx, vy);
    if (qe_GameSet && qe_GameSet->Options[72]) qe_AirLightManager->DrawAllGroundLights(vx, vy);
  });

  Tqe_MapCtrl::TKindPasses npc;
  npc.Draw = [](const TDrawEntry& e, int32_t vx, int32_t vy) { DrawNpcOrHunterEntry(e, vx, vy, qe_ScreenPic); };
  npc.Overlay = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (Tqe_NPC* n = NpcOf(e)) {
      n->DrawBubble(vx, vy);
      n->DrawShoutAndCount(vx, vy);
    }
  };
  npc.Plate = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (Tqe_NPC* n = NpcOf(e)) n->DrawNamePlate(vx, vy);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Npc, npc);

  Tqe_MapCtrl::TKindPasses hunter;
  hunter.Draw = npc.Draw;
  hunter.Marker = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (Tqe_Hunter* h = HunterOf(e)) h->DrawFightSign(vx, vy);
  };
  hunter.Plate = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (Tqe_Hunter* h = HunterOf(e)) h->DrawNamePlate(vx, vy);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Hunter, hunter);

  Tqe_MapCtrl::TKindPasses item;
  item.Draw = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    DrawGroundItemEntry(e.Object, vx, vy, qe_MapCtrl && qe_MapCtrl->CtrlHeld);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::GroundItem, item);

  Tqe_MapCtrl::TKindPasses body;
  body.Under = [](const TDrawEntry& e, int32_t vx, int32_t vy) { DrawBodyRemainsEntry(e.Object, vx, vy); };
  body.Draw = [](const TDrawEntry& e, int32_t vx, int32_t vy) { DrawBodyEntry(e.Object, vx, vy); };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Body, body);

  Tqe_MapCtrl::TKindPasses follower;
  // The followers share the figures' draw kind with the springing items and the wish lanterns (by tag).
  follower.Draw = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (e.Index == kDrawTagGushItem) static_cast<const TBix_GushItem*>(e.Object)->Draw(vx, vy);
    else if (e.Index == kDrawTagWishLight) static_cast<const Tmef_WishLight*>(e.Object)->Draw(vx, vy, qe_MenuHandler);
    else DrawFollowerEntry(e, vx, vy);
  };
  follower.Overlay = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (const Tqe_Car* c = CarOf(e)) c->DrawBubble(vx, vy);
  };
  follower.Plate = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (const Tqe_Horse* h = HorseOf(e)) h->DrawLabel(vx, vy);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Figure, follower);
  // The springing items come in after the ground items and share the figures' draw kind under their tag.
  Tqe_MapCtrl::RegisterListAdder(45, [](int32_t vx, int32_t vy, int32_t) {
    if (qe_GushItemMrg) qe_GushItemMrg->AddToDrawList(vx, vy);
  });
  Tqe_MapCtrl::RegisterListAdder(88, [](int32_t vx, int32_t vy, int32_t) {
    if (qe_WhishLightHandler) qe_WhishLightHandler->AddToDrawList(vx, vy);
  });
}
