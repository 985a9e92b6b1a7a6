// Scene objects of siege scenes (gates, towers, the key object) read from the scene's elements, the large
// NPC figures on their fixed cells, the scattered fixed battlefield objects and the start-cell rule.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TRV_Fight;

// One element of the battle scene as the fight's scene access gives it: its name, its position relative to
// the fight view and its picture size.
struct TFightSceneElement {
  std::string Name;
  int32_t X = 0, Y = 0;
  int32_t Width = 0, Height = 0;
};
// The fight screen's access to the battle scene's elements; absent: the elements of the scene handler's map
// while it is the battle's scene (none otherwise).
// Owned by the fight; unset in the running client (the scene handler's elements apply); tests replace it.
extern std::function<std::vector<TFightSceneElement>()> qe_FightSceneElements;

// PlaceSceneObjects, PlaceBossNpc, PlaceFixedObjects, IsStartCellAllowed are declared with the rules.
void PlaceSceneObject(TRV_Fight& fight, int index, int y, int x, int cols, int rows);
int ChooseNpcObjectTarget(TRV_Fight& fight, int npc, int& distance);
void ChooseBossMove(TRV_Fight& fight, int npc, int& y, int& x);
void PlaceFixedObject(TRV_Fight& fight, int kind, int value, int y, int x);
// Opens (Terrain 1) every grid cell a scene object covers.
void OpenSceneObjectCells(TRV_Fight& fight, int index);
