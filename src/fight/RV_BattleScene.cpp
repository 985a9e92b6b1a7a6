#include "fight/RV_BattleScene.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include "fight/RV_EntryAnswers.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "map/qe_ground.h"
#include "map/qe_mapfile.h"

namespace {

std::unique_ptr<ZQW_SceneHandle> g_scene;
// The standing elements listed this frame (element indexes); capacity kept from the load on.
std::vector<int32_t> g_listed;

}  // namespace

bool LoadBattleScenePictures(const std::string& sceneName) {
  FreeBattleScenePictures();
  std::string_view digits = sceneName;
  if (!digits.empty() && digits.front() == 'g') digits.remove_prefix(1);
  int32_t number = -1;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || r.ec != std::errc{} || r.ptr != digits.data() + digits.size() || number < 0) {
    WriteWarningLog("battle scene pictures: no number in the scene name");
    return false;
  }
  const std::string file = "map\\" + std::to_string(number) + ".scn";
  std::vector<uint8_t> bytes;
  std::string error;
  TSceneMapFile map;
  if (!ReadDataFileLimited(file, bytes, kMaxMapFileBytes, error) || !ReadSceneMapFile(bytes, map, error)) {
    WriteWarningLog("battle scene pictures " + file + ": " + error);
    return false;
  }
  g_scene = std::make_unique<ZQW_SceneHandle>();
  g_scene->SetScene(number, map);
  g_listed.reserve(g_scene->Elements.size());
  return true;
}

void FreeBattleScenePictures() {
  g_scene.reset();
  g_listed.clear();
}

ZQW_SceneHandle* BattleSceneHandle() { return g_scene.get(); }

int32_t DrawBattleSceneGround(int32_t viewX, int32_t viewY, TFightPoint* objects, int32_t capacity) {
  if (!g_scene) return -1;
  g_scene->DrawGroundAndListObjects(viewX, viewY, g_listed);
  const int32_t offsetX = RV ? RV->SceneOffsetX : 0;
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(g_listed.size()), std::max(capacity, 0));
  for (int32_t i = 0; i < n; ++i) {
    const ZQW_SceneHandle::TElement& e = g_scene->Elements[static_cast<size_t>(g_listed[static_cast<size_t>(i)])];
    objects[i] = {e.X + offsetX, e.Y + e.Height};
  }
  return n;
}

plat::Rect BattleSceneGroundCover(int32_t viewX, int32_t viewY) {
  if (!g_scene) return {};
  const Tqe_PlainPic* ground = g_scene->GroundPicture();
  if (!ground || !ground->Loaded()) return {};
  return plat::MakeRect(-viewX, -viewY, ground->Width(), ground->Height());
}

void DrawBattleSceneTop(int32_t viewX, int32_t viewY) {
  if (g_scene) g_scene->DrawTopElements(viewX, viewY);
}

int32_t BattleSceneListElement(int32_t listIndex) {
  if (listIndex < 0 || static_cast<size_t>(listIndex) >= g_listed.size()) return listIndex;
  return g_listed[static_cast<size_t>(listIndex)];
}

void DrawBattleSceneElement(int32_t viewX, int32_t viewY, int32_t transform, int32_t state, int32_t listIndex) {
  if (g_scene) g_scene->DrawElement(viewX, viewY, transform, state, BattleSceneListElement(listIndex));
}

int32_t BattleSceneElementNumber(int32_t element) {
  if (!g_scene || element < 0 || static_cast<size_t>(element) >= g_scene->Elements.size()) return 0;
  return SceneElementNumber(g_scene->Elements[static_cast<size_t>(element)].Name);
}

bool GetBattleSceneElementInfo(int32_t index, int32_t& a, int32_t& b, int32_t& number, int32_t& c) {
  a = b = number = c = 0;
  if (!g_scene || index < 0 || static_cast<size_t>(index) >= g_scene->Elements.size()) return false;
  const int32_t vx = RV ? -RV->SceneOffsetX : 0, vy = RV ? -RV->SceneOffsetY : 0;
  const int32_t ox = ActiveFight ? ActiveFight->MapOriginX : 0, oy = ActiveFight ? ActiveFight->MapOriginY : 0;
  const std::string name = g_scene->GetElementInfo(vx - ox, vy - oy, a, b, index);
  number = SceneElementNumber(name);
  return true;
}
