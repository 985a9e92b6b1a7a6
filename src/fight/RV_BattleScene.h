// The pictures of the loaded battle scene: its scene map ("map\<number>.scn", the number of the scene's name
// without a leading "g") in a scene handler that the fight keeps for itself, so that the world's scene stays
// as it was for the return to the map. The fight screen's ground, top-element and scene-element hooks and the
// scene list of its draw list go through it; with no scene map loaded they answer as if absent (flat ground,
// no elements).
#pragma once

#include <cstdint>
#include <string>

#include "fight/RV_Geometry.h"
#include "platform/surface.h"

class ZQW_SceneHandle;

// Loads the scene map of a battle scene name ("g3004" or "1234"); false (a warning line) when it is missing
// or damaged, and the previous battle's scene is dropped in any case.
bool LoadBattleScenePictures(const std::string& sceneName);
void FreeBattleScenePictures();
// The handler of the loaded battle scene (nullptr when none is loaded).
ZQW_SceneHandle* BattleSceneHandle();

// The hooks' defaults. The ground: the scene's ground and flat elements at the view point (over the flat
// ground the fight draws first), its standing elements listed as foot points (x shifted by the scene offset,
// as the draw list expects); -1 when no scene is loaded (nothing listed).
int32_t DrawBattleSceneGround(int32_t viewX, int32_t viewY, TFightPoint* objects, int32_t capacity);
// The rectangle of the work picture that DrawBattleSceneGround paints opaque at the view point (the scene's
// ground picture, unclipped); empty when no scene or no ground picture is loaded.
plat::Rect BattleSceneGroundCover(int32_t viewX, int32_t viewY);
void DrawBattleSceneTop(int32_t viewX, int32_t viewY);
// Draws the element of list object listIndex (transform, picture state).
void DrawBattleSceneElement(int32_t viewX, int32_t viewY, int32_t transform, int32_t state, int32_t listIndex);
// The element index of list object n (n itself when the list has no such object).
int32_t BattleSceneListElement(int32_t listIndex);
// The element's name read as a decimal number, mod 1000 (0 for a name that is no number or no element).
int32_t BattleSceneElementNumber(int32_t element);
// The scene element's information at the fight's view point: its foot point relative to the view (a, b), its
// name's number mod 1000 and a third value the scene handler does not keep (0). False for a bad index
// (everything 0).
bool GetBattleSceneElementInfo(int32_t index, int32_t& a, int32_t& b, int32_t& number, int32_t& c);
