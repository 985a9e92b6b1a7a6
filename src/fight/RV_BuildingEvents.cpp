#include "fight/RV_BuildingEvents.h"

#include <algorithm>

#include "map/Dorn_KBuilding.h"
#include "fight/RV_EventBody.h"
#include "fight/RV_Fight.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_SceneObjects.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_npcdb.h"

namespace {

int BuildingIndex(int32_t id) {
  const int i = (id % 200000000) / 100000;
  if (i < 0 || i > 1500) throw TEventBodyError("building index out of range");
  return i;
}

int SceneObjectIndex(int32_t id) {
  const int i = (id % 200000000) / 100000;
  if (i < 0 || i > 255) throw TEventBodyError("scene object index out of range");
  return i;
}

// The damaged pictures of the main structures by their life.
void ApplyLifeState(int index, int code, int life) {
  if (In(code, 45023, 45028)) {
    if (In(life, 1, 12)) qe_HqLayout.SetObjectState(index, 4);
    else if (In(life, 13, 25)) qe_HqLayout.SetObjectState(index, 3);
  } else if (code == 45029 && In(life, 1, 15)) {
    qe_HqLayout.SetObjectState(index, 3);
  }
}

void Fell(TRV_Fight& f, int index) {
  f.GroundItems[index].State = 2;
  OpenGroundItemCells(f, index);
  qe_HqLayout.SetObjectState(index, 2);
}

}  // namespace

void HandleBuildingLayout(TRV_Fight& f, const std::string& payload) {
  if (!In(f.SceneId, 9601, 9613) && !In(f.SceneId, 9701, 9705)) return;
  RunFightEvent(240, payload, [&](const TEventBody& b) {
    qe_HqLayout.LoadLayoutSlot((f.SceneId % 100) * 2);
    f.GroundItemCount = std::clamp<int32_t>(qe_HqLayout.ObjectCount, 0, 1500);
    for (int i = 0; i < f.GroundItemCount; ++i) {
      const TDornPlacedObject& e = qe_HqLayout.Objects[static_cast<size_t>(i)];
      GroundItem& g = f.GroundItems[i];
      g.InUse = 1;
      g.ObjectCode = e.Code;
      g.Serial = e.Serial;
      g.Id = 200000000 + i * 100000 + g.Serial;
      g.NpcRecordIndex = NpcRecordIndexOfCode(g.ObjectCode);
      g.State = e.State;
      g.Life = 35;
      g.SetByte = b.Byte(0);
      if (IsGuardedBuildingCode(g.ObjectCode)) BindGuardNpc(f, i);
    }
    // Whole groups only: they start after the side byte.
    const size_t groups = b.Size() > 0 ? (b.Size() - 1) / 5 : 0;
    for (size_t k = 0; k < groups; ++k) {
      const size_t o = 1 + k * 5;
      const int32_t id = b.Long(o);
      const int i = BuildingIndex(id);
      const uint8_t life = b.Byte(o + 4);
      GroundItem& g = f.GroundItems[i];
      if (g.Id != id) continue;
      g.Life = life;
      ApplyLifeState(i, g.ObjectCode, life);
      if (life == 0) Fell(f, i);
    }
    f.GridDirty = 1;
  });
}

void HandleBuildingOwner(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(241, payload, [&](const TEventBody& b) {
    f.BuildingOwnerNumber = b.Word(0);
    f.MessageArrived = 0;
  });
}

void HandleBuildingLife(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(242, payload, [&](const TEventBody& b) {
    for (size_t k = 0; k < b.Size() / 5; ++k) {
      const int32_t id = b.Long(k * 5);
      const int i = BuildingIndex(id);
      const uint8_t life = b.Byte(k * 5 + 4);
      GroundItem& g = f.GroundItems[i];
      if (!g.InUse || g.Id != id) continue;
      g.Life = life;
      const bool trap = IsTrapCode(g.ObjectCode);
      if (trap) {
        g.AnimPhase = 0;
        qe_HqDraw.AnimCounter = 0;
        g.Mark1 = 2;
      }
      ApplyLifeState(i, g.ObjectCode, life);
      if (life != 0 || trap) continue;
      if (IsTowerCode(g.ObjectCode) && f.StructuresLeft > 0) --f.StructuresLeft;
      Fell(f, i);
      f.GridDirty = 1;
    }
  });
}

void HandleBuildingMarks(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(243, payload, [&](const TEventBody& b) {
    GroundItem& g = f.GroundItems[BuildingIndex(b.Long(0))];
    if (!g.InUse) return;
    g.Mark1 = b.Byte(4);
    g.Mark2 = b.Byte(5);
    g.Mark3 = b.Byte(6);
  });
}

void HandleSceneObjectSetUp(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(250, payload, [&](const TEventBody& b) {
    for (size_t k = 0; k < b.Size() / 6; ++k) {
      SceneObject& o = f.SceneObjects[SceneObjectIndex(b.Long(k * 6))];
      o.InUse = 1;
      o.Extra = b.Byte(k * 6 + 4);
      o.Life = b.Byte(k * 6 + 5);
      o.Look = o.Life >= 1 ? 0 : 2;
    }
    f.GridDirty = 1;
  });
}

void HandleSceneObjectLife(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(251, payload, [&](const TEventBody& b) {
    for (size_t k = 0; k < b.Size() / 5; ++k) {
      const int32_t id = b.Long(k * 5);
      const int i = SceneObjectIndex(id);
      const uint8_t life = b.Byte(k * 5 + 4);
      SceneObject& o = f.SceneObjects[i];
      if (!o.InUse || o.Id != id) continue;
      const int32_t ri = o.NpcRecordIndex;
      const int32_t maxLife = ri >= 0 && ri < static_cast<int32_t>(kNpcSlots) ? NpcTable[static_cast<size_t>(ri)].Long37 : 0;
      if (maxLife / 2 >= life) o.Look = 1;
      o.Life = life;
      if (life != 0) continue;
      o.Look = 2;
      if (o.Kind == 107) f.KeyObjectDestroyed = 1;
      if (o.Kind != 107 && !In(o.Kind, 100, 199)) OpenSceneObjectCells(f, i);
    }
  });
}
