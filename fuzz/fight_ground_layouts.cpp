// Random headquarters layouts: the first bytes pick the fight kind, scene, participation mode and grid size,
// then 14-byte placed objects follow; the layout is laid out as ground objects and the object rules (towers,
// traps, reach flags, key object, zones, NPC targets) run over it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "map/Dorn_KBuilding.h"
#include "fight/RV_Fight.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_Main.h"
#include "fight/RV_NpcAi.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fuzz_files.h"
#include "net/qe_comm.h"
#include "platform/bytes.h"
#include "platform/socket.h"
#include "role/qe_role.h"
#include "world/qe_world.h"

namespace fuzz_fight_ground_layouts {

struct World {
  World() {
    RV = new TRV();
    RV->BasePath = fuzzkit::ProcessFolder("fight_ground_layouts").string();
    qe_ManManager = new Tqe_ManManager();
    qe_ManManager->MyRole = qe_ManManager->GetMan(qe_ManManager->AddMan(10001));
    qe_Role = new Tqe_Role(10001, "Hero");
    qe_Commute = new Tqe_Commute(plat::MakeNullClientSocket(), plat::MakeNullClientSocket());
    qe_Commute->Connected = true;
  }
};

}  // namespace fuzz_fight_ground_layouts

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_fight_ground_layouts;
  static World world;
  if (size < 4) return 0;
  static constexpr uint8_t kKinds[] = {5, 11, 12, 13, 15};
  static constexpr int32_t kScenes[] = {9601, 9605, 9606, 9608, 9610, 100};
  plat::ByteReader r(std::string_view(reinterpret_cast<const char*>(data), size));
  const uint8_t kind = kKinds[r.U8() % 5];
  const int32_t scene = kScenes[r.U8() % 6];
  const uint8_t mode = r.U8() % 8;
  const uint8_t rows = r.U8();
  std::vector<TDornPlacedObject> objects;
  while (r.Remaining() >= 14 && objects.size() < 1600) {
    TDornPlacedObject o;
    o.Code = r.U16();
    o.Serial = r.U16();
    o.AnchorRow = r.U16();
    o.AnchorCol = r.U16();
    o.Extra = r.U8();
    o.State = r.U8();
    o.Rows = static_cast<int8_t>(r.U8());
    o.Cols = static_cast<int8_t>(r.U8());
    objects.push_back(o);
  }
  qe_HqLayout.Clear();
  qe_HqLayout.StoreLayoutSlot(0, objects);
  qe_HqLayout.LoadLayoutSlot(0);
  RV->LeaveFight();
  RV->FightKind = kind;
  RV->EnterFight();
  TRV_Fight& f = *ActiveFight;
  f.FightKind = kind;
  f.SceneId = scene;
  f.ParticipantMode = mode;
  f.WarFlag = 1;
  f.MapPixelWidth = 1600 + rows * 16;
  f.MapPixelHeight = 400 + rows * 16;
  LayOutCellPixels(f);
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x].InField = 1;
  Human& own = f.Players[0];
  own.InUse = 1;
  own.Id = 10001;
  own.Side = 2;
  own.CellY = own.CellX = 40;
  Human& n = f.Npcs[0];
  n.InUse = 1;
  n.Code = 44001;
  n.Id = 100044001;
  n.Side = 2;
  n.CellY = n.CellX = 30;
  n.MaxLife = n.Life = 70;
  n.OwnerIndex = rows;
  f.BuildingOwnerNumber = rows;
  InitCombatantAi(f, 0);
  n.AiBlockCopy = f.AiBlocks[0];
  CountCombatants(f);
  BuildMergedCombatantList(f);
  LayOutGroundItems(f);
  FireTowers(f);
  FlagObjectsNearKeyObject(f);
  FlagObjectUnderCursor(f);
  RefreshObjectReachFlags(f);
  TriggerTrapsAt(f, 30, 30, 1);
  int d = 0;
  ChooseNpcStructureTarget(f, 0, d);
  SyncStructureLife(f, 0, rows);
  n.Code = 44005;
  SyncStructureLife(f, 0, 0);
  HasOwnStructureAt(f, 30, 30, 1);
  return 0;
}
