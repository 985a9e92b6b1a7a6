#include "world/qe_worldobjects.h"

#include "world/qe_escort.h"
#include "world/qe_mount.h"
#include "world/qe_world.h"

namespace {

template <class F>
bool ForEachFollower(F&& f) {
  if (!qe_Mans) return false;
  for (int32_t i = 0; i < qe_Mans->UsedCount; ++i) {
    Tqe_Man* m = qe_Mans->GetMan(i);
    if (!m) continue;
    for (Tqe_Car* c : {m->Cart1, m->Cart2, m->Cart3, m->Cart4})
      if (c && f(static_cast<void*>(c), THoverKind::Car)) return true;
    if (m->Horse && f(static_cast<void*>(m->Horse), THoverKind::Horse)) return true;
    if (m->Pet && f(static_cast<void*>(m->Pet), THoverKind::Pet)) return true;
  }
  return false;
}

}  // namespace

THoverKind WorldObjectKind(const void* object) {
  if (!object) return THoverKind::None;
  if (qe_GdItemManager && qe_GdItemManager->IndexOf(object) >= 0) return THoverKind::GroundItem;
  if (qe_BodyManager && qe_BodyManager->IndexOf(object) >= 0) return THoverKind::Body;
  THoverKind kind = THoverKind::None;
  ForEachFollower([&](void* o, THoverKind k) {
    if (o != object) return false;
    kind = k;
    return true;
  });
  return kind;
}

void WorldObjectAction(const void* object, THoverKind kind, TWorldAction action) {
  if (!object || WorldObjectKind(object) != kind) return;  // never act on a freed object
  void* o = const_cast<void*>(object);
  switch (kind) {
    case THoverKind::GroundItem:
      if (action == TWorldAction::Click) static_cast<Tqe_GroundItem*>(o)->MouseDown();
      else if (action == TWorldAction::Drop) static_cast<Tqe_GroundItem*>(o)->MouseUp();
      break;
    case THoverKind::Body:
      if (action == TWorldAction::Click) static_cast<Tqe_Body*>(o)->MouseDown();
      else if (action == TWorldAction::Drop) static_cast<Tqe_Body*>(o)->MouseUp();
      break;
    case THoverKind::Car:
      if (action == TWorldAction::Click) static_cast<Tqe_Car*>(o)->Click();
      break;
    case THoverKind::Horse:
      if (action == TWorldAction::Click) static_cast<Tqe_Horse*>(o)->Click();
      break;
    default: break;
  }
}

void WorldObjectDblClick(const void* object) {
  const THoverKind kind = WorldObjectKind(object);
  void* o = const_cast<void*>(object);
  if (kind == THoverKind::Car) static_cast<Tqe_Car*>(o)->OpenMercenaryWindow();
  else if (kind == THoverKind::Horse) static_cast<Tqe_Horse*>(o)->OpenMenu();
}

void AddGroundObjectsToDrawList(int32_t vx, int32_t vy) {
  if (qe_GdItemManager) qe_GdItemManager->AddToDrawList(vx, vy);
  if (qe_BodyManager) qe_BodyManager->AddToDrawList(vx, vy);
}

void DrawRemainsPass(int32_t vx, int32_t vy) {
  if (!qe_MapCtrl) return;
  for (int32_t i = 0; i < qe_MapCtrl->DrawCount; ++i) {
    const TDrawEntry& e = qe_MapCtrl->DrawList[static_cast<size_t>(i)];
    if (e.Kind == TDrawKind::Body) DrawBodyRemainsEntry(e.Object, vx, vy);
  }
}

bool DrawGroundObjectEntry(const TDrawEntry& e, int32_t vx, int32_t vy, bool remainsIconsLast, bool ctrlHeld) {
  switch (e.Kind) {
    case TDrawKind::GroundItem: DrawGroundItemEntry(e.Object, vx, vy, ctrlHeld); return true;
    case TDrawKind::Body:
      if (!remainsIconsLast) DrawBodyEntry(e.Object, vx, vy);
      return true;
    case TDrawKind::Figure:
      if (e.Index != kDrawTagCar && e.Index != kDrawTagHorse) return false;
      DrawFollowerEntry(e, vx, vy);
      return true;
    default: return false;
  }
}

void DrawRemainsIconsLast(int32_t vx, int32_t vy) {
  if (!qe_MapCtrl) return;
  for (int32_t i = 0; i < qe_MapCtrl->DrawCount; ++i) {
    const TDrawEntry& e = qe_MapCtrl->DrawList[static_cast<size_t>(i)];
    if (e.Kind == TDrawKind::Body) DrawBodyEntry(e.Object, vx, vy);
  }
}

bool DrawGroundObjectLabel(const void* hovered, int32_t vx, int32_t vy, bool ctrlHeld) {
  void* o = const_cast<void*>(hovered);
  switch (WorldObjectKind(hovered)) {
    case THoverKind::GroundItem:
      if (!ctrlHeld) static_cast<Tqe_GroundItem*>(o)->DrawLabel(vx, vy);
      return true;
    case THoverKind::Body: static_cast<Tqe_Body*>(o)->DrawName(vx, vy); return true;
    case THoverKind::Car: static_cast<Tqe_Car*>(o)->DrawLabel(vx, vy); return true;
    case THoverKind::Horse: static_cast<Tqe_Horse*>(o)->DrawLabel(vx, vy); return true;
    default: return false;
  }
}
