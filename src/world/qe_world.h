// The world model of the current map: the people (`Tqe_Man` under `Tqe_ManManager`, slot 0 the own man),
// the NPCs, the items lying on the ground, and the map control with the camera. The scene controller
// creates all of them when the game is entered and frees them when it is left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/qe_body.h"
#include "world/qe_gditem.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_pathfind.h"
#include "world/qe_worldhelp.h"

class Tqe_NPC {
 public:
  bool Shown = true;
  int32_t X = 0, Y = 0;
  int32_t Number = 0;
  std::string Name;
};

// The NPCs of the current map.
class Tqe_NPCManager {
 public:
  std::vector<Tqe_NPC> NPCs;
  // The NPC with the number, nullptr when none.
  Tqe_NPC* FindNumber(int32_t number);
  void Clear() { NPCs.clear(); }
};

// The world managers: created by the scene controller's world set-up, freed by its FreeWorld; absent
// outside the game.
extern Tqe_NPCManager* qe_NPCManager;
extern Tqe_GdItemManager* qe_GdItemManager;
// (qe_BodyManager and qe_GroupManager are declared with their classes.)
