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
// The NPCs and the hunters of the map.
#include "world/qe_hunter.h"
#include "world/qe_npcmanager.h"

// The world managers: created by the scene controller's world set-up, freed by its FreeWorld; absent
// outside the game.
extern Tqe_GdItemManager* qe_GdItemManager;
// (qe_BodyManager and qe_GroupManager are declared with their classes.)
