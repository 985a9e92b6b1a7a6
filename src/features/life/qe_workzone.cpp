#include "features/life/qe_workzone.h"

#include "features/life/Dorn_Work.h"
#include "map/qe_ground.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"

namespace {

constexpr int kWorkZoneOrder = 62;  // after the advanced-skill record's and the practice's steps
constexpr int kFarmFirst = 9500, kFarmLast = 9599;

bool ToolSuitsZone(int tool, int zoneKind) {
  if (tool >= 1 && tool <= 3) return tool == zoneKind;
  return (tool == 4 || tool == 5) && zoneKind == 4;
}

// While a work tool is in hand the ground picks the work object under the mouse; the selected tool's
// cursor (20) shows that it suits the point (21) and goes back when it does not.
void PickUnderMouse() {
  if (!qe_DornDraw || !qe_Cursor || !qe_Role) return;
  const int kind = qe_Cursor->Kind;
  if (kind != 20 && kind != 21 && kind != 22) return;
  if (!qe_MenuHandler || qe_MenuHandler->HoverIsWidget) {
    qe_DornDraw->WorkZoneKind = -1;
  } else {
    qe_DornDraw->PickWorkObject(qe_MenuHandler->MouseX + InputHooks().CameraX(),
                                qe_MenuHandler->MouseY + InputHooks().CameraY());
  }
  if (kind == 22) return;
  const bool suits =
      ToolSuitsZone(TDorn_Work::ToolKind(static_cast<uint16_t>(qe_Role->targetItem)), qe_DornDraw->WorkZoneKind);
  if (kind == 20 && suits) qe_Cursor->SetKind(21);
  if (kind == 21 && !suits) qe_Cursor->SetKind(20);
}

}  // namespace

void WorkZoneFrame(int32_t map, int32_t sceneKind) {
  if (sceneKind != 0) return;
  PickUnderMouse();
  if (qe_Role && qe_Role->workState == 5)
    DornWork().WorkTick(static_cast<uint16_t>(qe_Role->targetItem), static_cast<uint16_t>(qe_Role->targetAmount),
                        qe_Role->targetDurability);
  if (map >= kFarmFirst && map <= kFarmLast) DornWork().UpdateSpots();
}

void RegisterWorkZonePasses() {
  RegisterScenePass(TSceneSlot::Frame, kWorkZoneOrder,
                    [](Tqe_SceneCtrl& scene) { WorkZoneFrame(scene.MapId, scene.SceneKind); });
}

void InstallWorkZoneHooks(bool on) {
  Tqe_Role::TWorkLinks& l = Tqe_Role::Links();
  if (!on) {
    l.zoneAt = nullptr;
    l.startWork = nullptr;
    l.groundWorkByte = nullptr;
    l.groundWorkValue = nullptr;
    l.setGroundWorkByte = nullptr;
    l.workSiteKind = nullptr;
    return;
  }
  // The index of the zone (or farm spot) at the point and whether it is in use: a workable zone, a sown spot.
  l.zoneAt = [](int x, int y, int kind, bool& inUse) {
    const int zone = DornWork().ZoneAt(x, y, kind);
    inUse = false;
    if (zone < 0) return zone;
    if (kind == 4) inUse = DornWork().Spot(zone) && DornWork().Spot(zone)->Item != 0;
    else if (kind >= 1 && kind <= 3 && zone <= 255) inUse = DornWork().ZoneState(static_cast<uint8_t>(kind), static_cast<uint8_t>(zone)) != 0;
    return zone;
  };
  l.startWork = [](int x, int y, uint8_t durability, int16_t amount, uint16_t tool) {
    return DornWork().StartWork(x, y, tool, static_cast<uint16_t>(amount), durability);
  };
  // The work object the automatic work remembers: its number (the farm spot) and its zone kind.
  l.groundWorkByte = [] {
    return static_cast<uint8_t>(qe_DornDraw && qe_DornDraw->ZoneIndex >= 0 && qe_DornDraw->ZoneIndex <= 255
                                    ? qe_DornDraw->ZoneIndex
                                    : 0);
  };
  l.groundWorkValue = [] { return qe_DornDraw ? qe_DornDraw->WorkZoneKind : -1; };
  l.setGroundWorkByte = [](uint8_t b) {
    if (qe_DornDraw) qe_DornDraw->ZoneIndex = b;
  };
  // The own man's work place: the zone kind his work started on.
  l.workSiteKind = [] { return qe_DornWork ? qe_DornWork->ZoneKind : -1; };
}

int WorkZoneKindUnderMouse() { return qe_DornDraw ? qe_DornDraw->WorkZoneKind : -1; }

void SetWorkHighlight(bool on) {
  if (qe_DornDraw) qe_DornDraw->WorkMark = on ? 1 : 0;
}

void StopOwnWork() {
  if (qe_DornWork) qe_DornWork->StopWork();
}
