// Sample maps: the town 1001 (a 40 x 30 tile map: grass, a road, a walled yard with its gate at tile
// (20, 12), houses and trees), the inn 1101 (a scene map with tables and a counter), the scene table, and
// the standing and walking figures of body kind 1 that the men are drawn with and of body kind 133, the look a
// transformed man takes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "sampledata.h"
#include "sampledata_children.h"
#include "map/qe_mapfile.h"
#include "testsupport/figure_builder.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_scene {

uint16_t C(int r, int g, int b) {
  const uint16_t c = plat::Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return c == 0 ? 0x0841 : c;
}

struct Canvas {
  int w, h;
  std::vector<uint16_t> px;
  Canvas(int width, int height, uint16_t fill = 0) : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
  void Set(int x, int y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
  void Fill(int x, int y, int fw, int fh, uint16_t c) {
    for (int j = y; j < y + fh; ++j)
      for (int i = x; i < x + fw; ++i) Set(i, j, c);
  }
  std::string Bytes() const { return testkit::PlainPicEntryBytes(w, h, px); }
};

// A 48 x 48 ground tile with a little noise so the ground does not look flat.
std::string Tile(int r, int g, int b, int seed) {
  Canvas c(48, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const int n = ((x * 7 + y * 13 + seed * 31) * 2654435761u >> 28) & 15;
      c.Set(x, y, C(r + n, g + n, b + n / 2));
    }
  return c.Bytes();
}

std::string House() {
  Canvas c(96, 96);
  c.Fill(8, 40, 80, 56, C(180, 150, 110));    // walls
  for (int j = 0; j < 40; ++j) c.Fill(48 - j - 8, j + 4, 2 * (j + 8), 1, C(150, 40, 30));  // roof
  c.Fill(40, 66, 16, 30, C(90, 60, 30));      // door
  return c.Bytes();
}

std::string Tree() {
  Canvas c(48, 80);
  c.Fill(20, 50, 8, 30, C(100, 70, 30));
  for (int j = -22; j <= 22; ++j)
    for (int i = -22; i <= 22; ++i)
      if (i * i + j * j <= 22 * 22) c.Set(24 + i, 28 + j, C(30, 120 + (i + j) % 20, 40));
  return c.Bytes();
}

std::string Wall() {
  Canvas c(48, 64);
  c.Fill(0, 16, 48, 48, C(130, 130, 130));
  for (int y = 20; y < 64; y += 10) c.Fill(0, y, 48, 1, C(90, 90, 90));
  return c.Bytes();
}

TTileMapFile Town() {
  TTileMapFile m;
  m.Columns = 40;
  m.Rows = 30;
  m.StartColumn = 10;
  m.StartRow = 8;
  m.Ground.assign(40 * 30, 1);
  for (int x = 0; x < 40; ++x) m.Ground[static_cast<size_t>(10 * 40 + x)] = 2;  // the road
  for (int y = 0; y < 30; ++y) m.Ground[static_cast<size_t>(y * 40 + 20)] = 2;
  m.Blocked.assign(static_cast<size_t>(120 * 90), 0);
  auto block = [&](int tc, int tr) {
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) m.Blocked[static_cast<size_t>((tr * 3 + j) * 120 + tc * 3 + i)] = 1;
  };
  // The yard's wall: rows 12 and 18, columns 15..25, with the gate open at the road.
  for (int x = 15; x <= 25; ++x) {
    if (x == 20) continue;
    m.Layers[1].push_back({3, static_cast<uint16_t>(x), 12});
    block(x, 12);
  }
  // Houses and trees.
  const int houses[][2] = {{5, 6}, {30, 6}, {6, 16}, {32, 20}};
  for (auto [x, y] : houses) {
    m.Layers[1].push_back({1, static_cast<uint16_t>(x), static_cast<uint16_t>(y)});
    block(x, y);
    block(x + 1, y);
  }
  const int trees[][2] = {{3, 3}, {14, 4}, {26, 3}, {36, 12}, {2, 24}, {12, 26}, {28, 27}};
  for (auto [x, y] : trees) {
    m.Layers[1].push_back({2, static_cast<uint16_t>(x), static_cast<uint16_t>(y)});
    block(x, y);
  }
  m.SeaBits.assign(kSeaBitmapBytes, 0xFF);
  return m;
}

TSceneMapFile Inn() {
  TSceneMapFile s;
  s.Width = 1000;
  s.Height = 700;
  s.Elements = {{3, "table", 0, 300, 300, 80, 50}, {3, "table", 0, 520, 360, 80, 50}, {3, "counter", 0, 120, 120, 200, 60},
                {4, "lamp", 0, 460, 40, 40, 60}};
  s.Blocked.assign(static_cast<size_t>(50 * 35), 0);
  for (const auto& e : s.Elements) {
    if (e.Layer != 3) continue;
    for (int y = e.Y + e.Height / 2; y < e.Y + e.Height; y += 20)
      for (int x = e.X; x < e.X + e.Width; x += 20) s.Blocked[static_cast<size_t>((y / 20) * 50 + x / 20)] = 1;
  }
  for (int x = 0; x < 50; ++x) s.Blocked[static_cast<size_t>(x)] = s.Blocked[static_cast<size_t>(34 * 50 + x)] = 1;
  // The door: a gap in the top wall (x 560..639); the test server leads a walk into it back to the town. It
  // lies in the top wall, which the view shows at the screen's top: the bottom wall is drawn behind the HUD.
  for (int x = 28; x < 32; ++x) s.Blocked[static_cast<size_t>(x)] = 0;
  return s;
}

std::string InnFloor() {
  Canvas c(1000, 700);
  for (int y = 0; y < 700; ++y)
    for (int x = 0; x < 1000; ++x) c.Set(x, y, ((x / 40 + y / 40) & 1) ? C(150, 110, 70) : C(140, 100, 60));
  c.Fill(0, 0, 1000, 30, C(90, 60, 40));
  c.Fill(0, 680, 1000, 20, C(90, 60, 40));
  c.Fill(560, 0, 80, 30, C(40, 25, 15));  // the door
  return c.Bytes();
}

std::string Block(int w, int h, uint16_t body, uint16_t edge) {
  Canvas c(w, h, body);
  c.Fill(0, 0, w, 3, edge);
  c.Fill(0, h - 3, w, 3, edge);
  return c.Bytes();
}

// A man's figure: a robed man in the given robe, eight directions of eight frames, standing (7) and walking (1);
// w x h pixels at full size (a grown man kManFigureWidth x kManFigureHeight, a child smaller).
std::string Figure(bool walking, uint16_t robe, int w = kManFigureWidth, int h = kManFigureHeight) {
  testkit::FigureFileBuilder b;
  b.Colour(1, robe).Colour(2, C(230, 190, 150)).Colour(3, C(30, 30, 30));
  b.Directions(8, [walking, w, h](int d, int k) {
    testkit::FigureFrame f;
    f.width = w;
    f.height = h;
    f.offsetX = -w / 2;
    // A layered man's frames are placed from 56 pixels above his foot point: the frame's bottom row
    // stands on the point (a figure taller than 56 pixels starts above the place).
    f.offsetY = 56 - h;
    f.indices.assign(static_cast<size_t>(w) * h, 0);
    const int swing = walking ? (k % 4 < 2 ? 2 : -2) : 0;
    // The head a fifth of the height, the robe down to the knees, the sleeves at its sides.
    const int c = w / 2, head = h / 5, r = std::min(w / 4, head / 2), legs = h * 11 / 14, gap = w / 12, leg = w / 6;
    const int sleeve = std::max(2, w / 10), robeLeft = w / 6 + sleeve / 2, robeRight = w - w / 6 - sleeve / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t v = 0;
        if (y < head && (x - c) * (x - c) + (y - head / 2) * (y - head / 2) <= r * r) v = 2;  // head
        else if (y >= head && y < legs && x >= robeLeft && x < robeRight) v = 1;              // robe
        else if (y >= head + 2 && y < head + (legs - head) * 3 / 5 &&
                 ((x >= robeLeft - sleeve - 1 && x < robeLeft - 1) || (x >= robeRight + 1 && x < robeRight + sleeve + 1)))
          v = 1;  // sleeves
        else if (y >= legs && ((x >= c - gap - leg + swing && x < c - gap + swing) ||
                               (x >= c + gap - swing && x < c + gap + leg - swing)))
          v = 3;  // legs
        if (v == 2 && y == head / 2 - 1 && (x == c - 2 - r / 4 + d % 2 || x == c + 2 + r / 4 + d % 2)) v = 3;  // eyes
        f.indices[static_cast<size_t>(y) * w + x] = v;
      }
    return f;
  });
  return b.Build();
}

void AddScene(SampleFolder& f) {
  testkit::MrgBuilder& tiles = f.Archive("map/tiles.mrg");
  tiles.Add("g1", Tile(60, 140, 50, 1)).Add("g2", Tile(170, 150, 110, 2));
  tiles.Add("o1", House()).Add("o2", Tree()).Add("o3", Wall());
  f.shareFiles["map/1001.map"] = WriteTileMapFile(Town());
  testkit::MrgBuilder& scene = f.Archive("map/scene.mrg");
  scene.Add("s1101", InnFloor());
  scene.Add("table", Block(80, 50, C(120, 70, 30), C(80, 40, 20)));
  scene.Add("counter", Block(200, 60, C(100, 60, 30), C(70, 40, 20)));
  scene.Add("lamp", Block(40, 60, C(230, 60, 40), C(250, 220, 80)));
  f.shareFiles["map/1101.scn"] = WriteSceneMapFile(Inn());
  f.shareFiles["dat/scene.tab"] = WriteSceneTableFile({{1001, 0, "洛阳城", 1, 0, 0, 0}, {1101, 1, "悦来客栈", 2, 0, 0, 0x04},
                                                             {21000, 1, "百花村", 1, 0, 0, 0},
                                                             {9801, 0, "第一海域", 3, 0, 0, 0}, {9902, 1, "甲板", 3, 0, 0, 0}, {9903, 1, "甲板", 3, 0, 0, 0},
                                                             {23005, 8, "王家大院", 1, 0, 0, 0},
                                                             {9606, 6, "破军", 1, 0, 0, 0}});
  testkit::MrgBuilder& boy = f.Archive("role/boy01.mrg");
  boy.Add("role\\m10000.cp7", Figure(false, C(60, 60, 160))).Add("role\\m10000.cp1", Figure(true, C(60, 60, 160)));
  // The children's body kinds 20 (the first boys' archive) and 146 (the first girls'): a child's figure,
  // a head shorter and narrower than a grown man's.
  f.Archive("role/boy10.mrg")
      .Add("role\\b10000.cp7", Figure(false, kChildBoyRobeColour, kChildFigureWidth, kChildFigureHeight))
      .Add("role\\b10000.cp1", Figure(true, kChildBoyRobeColour, kChildFigureWidth, kChildFigureHeight));
  f.Archive("role/girl09.mrg")
      .Add("role\\f10000.cp7", Figure(false, kChildGirlRobeColour, kChildFigureWidth, kChildFigureHeight))
      .Add("role\\f10000.cp1", Figure(true, kChildGirlRobeColour, kChildFigureWidth, kChildFigureHeight));
  // Body kind 133 (the sixth girls' archive), the transformed look.
  testkit::MrgBuilder& girl = f.Archive("role/girl06.mrg");
  girl.Add("role\\g60000.cp7", Figure(false, kTransformedRobeColour))
      .Add("role\\g60000.cp1", Figure(true, kTransformedRobeColour));
}

const TSampleRegistration kScene("scene", AddScene);

}  // namespace sampledata_scene
}  // namespace sampledata
