// The sample fight: the battle scene that the test server's fight scenario starts (scene id 4200, start
// zones of both sides), the field battle's scene 9605 with its ground and the figure its players wear, and
// the NPC it puts on side 2 (code 517).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/qe_figcache.h"
#include "map/qe_mapfile.h"
#include "sampledata.h"
#include "sampledata_fight.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/figure_builder.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_fight {

uint16_t FieldRgb(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// One ground tile of the field battle, kFieldGroundTile square: grass shaded in broad diamonds with darker
// tufts, and two patches of trodden earth. The pattern repeats with the tile (the diamonds' period divides its
// side, the patches lie inside it), so the tiles laid side by side join without a seam.
std::string FieldGroundTile() {
  constexpr int n = kFieldGroundTile;
  std::vector<uint16_t> px(static_cast<size_t>(n) * n);
  struct Patch {
    int cx, cy, rx, ry;
  };
  constexpr Patch kPatches[] = {{150, 130, 90, 40}, {340, 350, 70, 34}};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const bool dark = ((((x + 2 * y) / 120) + ((x - 2 * y + 4 * n) / 120)) & 1) != 0;
      const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
      const int speck = static_cast<int>((h >> 7) % 23);
      uint16_t c = dark ? FieldRgb(72, 122, 52) : FieldRgb(84, 136, 60);
      if (speck == 0) c = FieldRgb(52, 96, 36);  // a tuft
      for (const Patch& p : kPatches) {
        const int dx = x - p.cx, dy = y - p.cy;
        const int v = dx * dx * p.ry * p.ry + dy * dy * p.rx * p.rx, edge = p.rx * p.rx * p.ry * p.ry;
        if (v <= edge) c = speck < 3 ? FieldRgb(120, 96, 64) : FieldRgb(150, 118, 80);
        else if (v <= edge + edge / 6) c = FieldRgb(112, 124, 62);  // the worn grass round it
      }
      px[static_cast<size_t>(y) * n + x] = c;
    }
  return testkit::PlainPicEntryBytes(n, n, px);
}

// The field battle's scene map "map\9605.scn": the ground tile laid over the whole map as flat elements
// (drawn under the figures), every cell free.
void AddFieldBattleScene(SampleFolder& f) {
  f.Archive("map/scene.mrg").Add(kFieldGroundPicture, FieldGroundTile());
  TSceneMapFile map;
  map.Width = kFieldSceneWidth;
  map.Height = kFieldSceneHeight;
  for (int y = 0; y < map.Height; y += kFieldGroundTile)
    for (int x = 0; x < map.Width; x += kFieldGroundTile)
      map.Elements.push_back({2, kFieldGroundPicture, 0, x, y, kFieldGroundTile, kFieldGroundTile});
  map.Columns = map.Width / 20;
  map.Rows = map.Height / 20;
  map.Blocked.assign(static_cast<size_t>(map.Columns) * map.Rows, 0);
  f.shareFiles["map/" + std::to_string(testkit::kSiegeBattleSceneId) + ".scn"] = WriteSceneMapFile(map);
}

// A frame of the field battle's figure (frame k): a man 32 x 64 in the field robe, hair over a face,
// a belt, arms and legs that swing from frame to frame, dark trousers and shoes. The frame is placed as the
// war mode's heroes are (68 pixels above the point it is drawn at, the feet 17 pixels below it).
testkit::FigureFrame FieldManFrame(int k) {
  constexpr int kW = 32, kH = 64;
  enum : uint8_t { kRobe = 5, kBelt = 6, kSkin = 7, kHair = 8, kTrousers = 9, kShoe = 10 };
  testkit::FigureFrame frame = testkit::FigureFrame::Solid(kW, kH, 0, -kW / 2, 68 + 17 - kH);
  auto fill = [&frame](int x0, int y0, int x1, int y1, uint8_t index) {
    for (int y = std::max(y0, 0); y <= std::min(y1, kH - 1); ++y)
      for (int x = std::max(x0, 0); x <= std::min(x1, kW - 1); ++x) frame.indices[static_cast<size_t>(y) * kW + x] = index;
  };
  const int swing = (k % 2 == 0 ? 1 : -1) * (k >= 2 ? 2 : 1);
  fill(12, 2, 19, 15, kSkin);   // the face
  fill(11, 1, 20, 5, kHair);    // the hair and its knot
  fill(14, 0, 17, 1, kHair);
  fill(11, 6, 11, 10, kHair);
  fill(20, 6, 20, 10, kHair);
  fill(14, 9, 14, 10, kHair);   // the eyes
  fill(17, 9, 17, 10, kHair);
  fill(14, 16, 17, 17, kSkin);  // the neck
  fill(9, 18, 22, 43, kRobe);   // the robe, wider at its hem
  fill(8, 36, 23, 43, kRobe);
  fill(9, 30, 22, 31, kBelt);
  fill(5, 19 + swing, 8, 37 + swing, kRobe);  // the sleeves and hands
  fill(5, 38 + swing, 8, 40 + swing, kSkin);
  fill(23, 19 - swing, 26, 37 - swing, kRobe);
  fill(23, 38 - swing, 26, 40 - swing, kSkin);
  for (int y = 44; y < 60; ++y) {  // the legs, swinging at the foot
    const int d = (y - 44) * swing / 8;
    fill(11 + d, y, 14 + d, y, kTrousers);
    fill(17 - d, y, 20 - d, y, kTrousers);
  }
  fill(10 + 2 * swing, 60, 14 + 2 * swing, 63, kShoe);
  fill(17 - 2 * swing, 60, 21 - 2 * swing, 63, kShoe);
  return frame;
}

void AddFieldManFigure(SampleFolder& f) {
  for (int action = 1; action <= 3; ++action) {
    testkit::FigureFileBuilder b;
    b.Colour(5, kSampleFieldBattleBody).Colour(6, 0xFEA0).Colour(7, kSampleFieldBattleSkin).Colour(8, 0x2104);
    b.Colour(9, 0x3186).Colour(10, 0x5140);
    b.Directions(kSampleFigureFrames, [](int, int k) { return FieldManFrame(k); });
    f.Archive("role/NPC.mrg").Add(NpcEntryName(kSampleFieldBattleFigure, action), b.Build());
  }
}

void AddFight(SampleFolder& f) {
  f.shareFiles[testkit::kSampleBattleSceneFile] = testkit::BattleSceneBytes();
  // The field battle of the "fightsiege" account.
  f.shareFiles[testkit::kSiegeBattleSceneFile] = testkit::BattleSceneBytes(testkit::SiegeBattleSceneLayout());
  // The headquarters war of the "hqf" accounts, on the war map's grounds (their scene "9606" is the ground).
  f.shareFiles[testkit::kHqWarBattleSceneFile] = testkit::BattleSceneBytes(testkit::HqWarBattleSceneLayout());
  AddFieldBattleScene(f);
  AddFieldManFigure(f);  // every player's figure there
  NpcRecord wolf;
  wolf.Id = 517;
  wolf.Name = "山狼";
  wolf.Figure = 1;
  wolf.Long29 = 500;  // life
  wolf.Long37 = 500;  // maximum life
  f.npcs.push_back(wolf);
  // The beasts that join the fights of "fightwar" and "fightform".
  NpcRecord grey = wolf;
  grey.Id = 518;
  grey.Name = kSampleGreyWolfName;
  grey.Figure = 2;
  f.npcs.push_back(grey);
  NpcRecord hound = wolf;
  hound.Id = 43010;
  hound.Name = kSampleHoundName;
  hound.Figure = 3;
  f.npcs.push_back(hound);
}

const TSampleRegistration registration("fight", AddFight);

}  // namespace sampledata_fight
}  // namespace sampledata
