// The world's drawing: ground, draw list in depth order and the overlay passes of scene kinds 0 and 1.
#include <algorithm>
#include <map>
#include <vector>

#include "map/qe_ground.h"
#include "core/qe_gameset.h"
#include "world/qe_man.h"
#include "world/qe_manextras.h"
#include "world/qe_manflash.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_worldhelp.h"

namespace {

std::array<Tqe_MapCtrl::TKindPasses, 15>& KindPasses() {
  static std::array<Tqe_MapCtrl::TKindPasses, 15> passes;
  return passes;
}

std::multimap<int, std::function<void(int32_t, int32_t, int32_t)>>& Adders() {
  static std::multimap<int, std::function<void(int32_t, int32_t, int32_t)>> adders;
  return adders;
}

bool Option(int n) { return qe_GameSet && n >= 0 && n < Tqe_GameSet::kOptionCount && qe_GameSet->Options[static_cast<size_t>(n)]; }

Tqe_Man* ManOf(const TDrawEntry& e) {
  return e.Kind == TDrawKind::Man ? const_cast<Tqe_Man*>(static_cast<const Tqe_Man*>(e.Object)) : nullptr;
}

}  // namespace

void Tqe_MapCtrl::SetKindPasses(TDrawKind kind, TKindPasses passes) { KindPasses()[static_cast<size_t>(kind)] = std::move(passes); }

void Tqe_MapCtrl::RegisterListAdder(int order, std::function<void(int32_t, int32_t, int32_t)> adder) {
  Adders().erase(order);
  Adders().emplace(order, std::move(adder));
}

void Tqe_MapCtrl::ClearDrawPasses() {
  KindPasses() = {};
  Adders().clear();
}

void Tqe_MapCtrl::RunMainPass(int32_t vx, int32_t vy) {
  // The first pass: remains lie under every figure.
  for (int32_t i = 0; i < DrawCount; ++i) {
    const TDrawEntry& e = DrawList[static_cast<size_t>(i)];
    if (e.Kind == TDrawKind::Body)
      if (const auto& under = KindPasses()[static_cast<size_t>(e.Kind)].Under) under(e, vx, vy);
  }
  const bool remainsOnTop = Option(65);
  for (int32_t i = 0; i < DrawCount; ++i) {
    const TDrawEntry& e = DrawList[static_cast<size_t>(i)];
    switch (e.Kind) {
      case TDrawKind::MapObject:
        if (qe_DornDraw) qe_DornDraw->DrawMapObject(vx, vy, i, e.Index);
        break;
      case TDrawKind::SceneElement:
        if (qe_SceneHandle) qe_SceneHandle->DrawElement(vx, vy, 0, -1, e.Index);
        break;
      case TDrawKind::Man:
        if (Tqe_Man* m = ManOf(e)) m->Draw(vx, vy);
        break;
      default:
        if (e.Kind == TDrawKind::Body && remainsOnTop) break;
        if (const auto& draw = KindPasses()[static_cast<size_t>(e.Kind)].Draw) draw(e, vx, vy);
        break;
    }
  }
  // While Ctrl is held every ground item is drawn again, so none hides behind a building; with option 65
  // the remains' icons come after everything.
  const auto& item = KindPasses()[static_cast<size_t>(TDrawKind::GroundItem)].Draw;
  const auto& body = KindPasses()[static_cast<size_t>(TDrawKind::Body)].Draw;
  for (int32_t i = 0; i < DrawCount; ++i) {
    const TDrawEntry& e = DrawList[static_cast<size_t>(i)];
    if (CtrlHeld && e.Kind == TDrawKind::GroundItem && item) item(e, vx, vy);
  }
  for (int32_t i = 0; i < DrawCount; ++i) {
    const TDrawEntry& e = DrawList[static_cast<size_t>(i)];
    if (remainsOnTop && e.Kind == TDrawKind::Body && body) body(e, vx, vy);
  }
}

bool Tqe_MapCtrl::CartSceneRuns() {
  int32_t vehicle = 0;
  bool scenery = false;
  return CartSceneHook && CurrentSceneKind() == 0 && CartSceneHook(vehicle, scenery) && vehicle != 0;
}

namespace {

// The ferries' interiors scroll with the view; a cart's interior is one screen.
bool ScrollingInterior(int32_t vehicle) { return vehicle / 100 == 5 || vehicle / 100 == 6; }

// The buffer of the map objects a frame lists, kept from frame to frame so that listing them allocates nothing.
std::vector<TDorn_Draw::TListedObject> g_listedObjects;

}  // namespace

void Tqe_MapCtrl::DrawCartView(int32_t vx, int32_t vy, bool scenery) {
  if (!qe_SceneHandle) return;
  std::vector<int32_t> elements;
  qe_SceneHandle->DrawGroundAndListObjects(vx, vy, elements);
  if (qe_Mans) qe_Mans->AddCartMenToDrawList(vx, vy);
  for (int32_t index : elements) {
    const auto& el = qe_SceneHandle->Elements[static_cast<size_t>(index)];
    AddToDrawList(nullptr, TDrawKind::SceneElement, 65535, el.Y + el.Height, index);
  }
  for (int32_t i = 0; i < DrawCount; ++i) {
    const TDrawEntry& e = DrawList[static_cast<size_t>(i)];
    if (e.Kind == TDrawKind::SceneElement) {
      if (scenery) qe_SceneHandle->DrawElement(vx, vy, 0, -1, e.Index);
    } else if (Tqe_Man* m = ManOf(e)) {
      m->Draw(vx, vy);
    } else if (const auto& draw = KindPasses()[static_cast<size_t>(e.Kind)].Draw) {
      draw(e, vx, vy);
    }
  }
  if (scenery) qe_SceneHandle->DrawTopElements(vx, vy);
}

void Tqe_MapCtrl::DrawWorld() {
  DrawCount = 0;
  const int kind = CurrentSceneKind();
  const int32_t vx = OriginX, vy = OriginY;
  int32_t vehicle = 0;
  bool scenery = false;
  if (kind == 0 && CartSceneHook && CartSceneHook(vehicle, scenery) && vehicle != 0) {
    // The inside of the ridden vehicle stands in for the whole tile map (no held item either).
    const bool scrolls = ScrollingInterior(vehicle);
    DrawCartView(scrolls ? vx : 0, scrolls ? vy : 0, scenery);
    HeldGroundItem = nullptr;
    return;
  }
  if (kind == 0 && qe_DornDraw) {
    std::vector<TDorn_Draw::TListedObject> objects;
    objects.swap(g_listedObjects);
    qe_DornDraw->DrawGroundAndListObjects(vx, vy, objects, true);
    if (qe_Mans) qe_Mans->AddMenToDrawList(vx, vy);
    for (auto& [order, add] : Adders())
      if (add) add(vx, vy, kind);
    for (const auto& o : objects)
      if (o.Index <= 3599) AddToDrawList(nullptr, TDrawKind::MapObject, o.Column * 48, (o.Row + 1) * 48, o.Index);
    // A full list may have left objects out that the kept ground shows.
    if (DrawCount >= kMaxDrawEntries) qe_DornDraw->DropKeptObjects(vx, vy);
    RunMainPass(vx, vy);
    qe_DornDraw->DrawThirdLayer(vx, vy);
    qe_DornDraw->DrawFourthLayer(vx, vy);
    g_listedObjects.swap(objects);
  } else if (kind == 1 && qe_SceneHandle) {
    std::vector<int32_t> elements;
    qe_SceneHandle->DrawGroundAndListObjects(vx, vy, elements);
    if (qe_Mans) qe_Mans->AddMenToDrawList(vx, vy);
    for (auto& [order, add] : Adders())
      if (add) add(vx, vy, kind);
    // An element is drawn after the figures that stand on its row.
    for (int32_t index : elements) {
      const auto& el = qe_SceneHandle->Elements[static_cast<size_t>(index)];
      AddToDrawList(nullptr, TDrawKind::SceneElement, 65535, el.Y + el.Height, index);
    }
    RunMainPass(vx, vy);
    qe_SceneHandle->DrawTopElements(vx, vy);
  } else if ((kind == 8 && HomeGroundHook) || (kind == 6 && HqGroundHook)) {
    (kind == 8 ? HomeGroundHook : HqGroundHook)(vx, vy);
    if (qe_Mans) qe_Mans->AddMenToDrawList(vx, vy);
    for (auto& [order, add] : Adders())
      if (add) add(vx, vy, kind);
    RunMainPass(vx, vy);
  }
  // The held ground item lies over everything.
  if (HeldGroundItem) {
    if (const auto& draw = KindPasses()[static_cast<size_t>(TDrawKind::GroundItem)].Draw) {
      TDrawEntry e;
      e.Object = HeldGroundItem;
      e.Kind = TDrawKind::GroundItem;
      draw(e, vx, vy);
    }
    HeldGroundItem = nullptr;
  }
}

void Tqe_MapCtrl::DrawOverlays() {
  int32_t vehicle = 0;
  bool scenery = false;
  const bool cartScene = CurrentSceneKind() == 0 && CartSceneHook && CartSceneHook(vehicle, scenery) && vehicle != 0;
  // A cart's riders stand at screen points of its one-screen interior.
  const bool screenPoints = cartScene && !ScrollingInterior(vehicle);
  const int32_t vx = screenPoints ? 0 : OriginX, vy = screenPoints ? 0 : OriginY;
  auto each = [&](auto&& fn) {
    for (int32_t i = 0; i < DrawCount; ++i) fn(DrawList[static_cast<size_t>(i)]);
  };
  each([&](const TDrawEntry& e) {
    if (Tqe_Man* m = ManOf(e)) m->DrawStatusMarker(vx, vy);
    else if (e.Kind != TDrawKind::MapObject && e.Kind != TDrawKind::SceneElement)
      if (const auto& marker = KindPasses()[static_cast<size_t>(e.Kind)].Marker) marker(e, vx, vy);
  });
  each([&](const TDrawEntry& e) {
    if (Tqe_Man* m = ManOf(e)) m->DrawChatBubble(vx, vy);
    else if (e.Kind != TDrawKind::MapObject && e.Kind != TDrawKind::SceneElement)
      if (const auto& over = KindPasses()[static_cast<size_t>(e.Kind)].Overlay) over(e, vx, vy);
  });
  each([&](const TDrawEntry& e) {
    if (Tqe_Man* m = ManOf(e)) {
      m->DrawOverhead(vx, vy);
      DrawManStallSign(*m, vx, vy);
    }
  });
  if (Option(64))
    each([&](const TDrawEntry& e) {
      if (Tqe_Man* m = ManOf(e)) {
        if (cartScene) m->DrawCartNamePlate(vx, vy);
        else if (m->CartId == 0 && m->Aboard == 0 && m->StatusByte1 != 14) m->DrawNamePlate(vx, vy);
      } else if (e.Kind != TDrawKind::MapObject && e.Kind != TDrawKind::SceneElement) {
        if (const auto& plate = KindPasses()[static_cast<size_t>(e.Kind)].Plate) plate(e, vx, vy);
      }
    });
  DrawCtrlNames();
  ShowStep();
}

void Tqe_MapCtrl::DrawCtrlNames() {
  if (!CtrlHeld) return;
  const auto& npcPlate = KindPasses()[static_cast<size_t>(TDrawKind::Npc)].Plate;
  const auto& item = KindPasses()[static_cast<size_t>(TDrawKind::GroundItem)].Draw;
  for (int32_t i = 0; i < DrawCount; ++i) {
    const TDrawEntry& e = DrawList[static_cast<size_t>(i)];
    if (e.Kind == TDrawKind::Npc && npcPlate) npcPlate(e, OriginX, OriginY);
    if (e.Kind == TDrawKind::GroundItem && item) item(e, OriginX, OriginY);
  }
}

void Tqe_MapCtrl::DrawManTops() {
  for (int32_t i = 0; i < DrawCount; ++i)
    if (Tqe_Man* m = ManOf(DrawList[static_cast<size_t>(i)])) m->DrawMark(OriginX, OriginY);
}
