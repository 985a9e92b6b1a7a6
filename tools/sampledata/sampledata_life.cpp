// Sample pictures of the item-NPCs and the resource radar: the campfires (logs and flickering flames in three
// sizes, four frames each) and their five grills (a spit on two A-frames, empty or roasting its food, six
// frames), the resource areas (leafy trees, glinting lumps of ore, leaping fish, seed bags), the wish tree and
// two snowmen, the sandcastles' six stages (a heap with a first tower up to the flagged castle), the stall carpets (rugs the seller stands on) and their sign, all
// as paletted entries of "pic\ItemNpc1.mrg" and "pic\ItemNpc2.mrg"; the radar's and the barbecue's window
// pictures; the wood, the axe, a roastable food and the roasted one in the item table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "sample_faces.h"
#include "sample_pictures.h"
#include "sample_shapes.h"
#include "sampledata_people.h"
#include "sampledata.h"
#include "sampledata_life.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_life {

uint16_t C(int r, int g, int b) {
  const uint16_t c = plat::Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return c == 0 ? 0x0841 : c;
}

// A strip of `frames` frames of w x h: a shape of the main colour (an ellipse growing and shrinking with the
// frame) over the key colour, with a darker rim.
std::string Strip(int w, int h, int frames, bool vertical, uint16_t main, uint16_t rim) {
  const int W = vertical ? w : w * frames, H = vertical ? h * frames : h;
  const std::vector<uint16_t> palette{0, main, rim};
  std::vector<uint8_t> px(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
  for (int f = 0; f < frames; ++f) {
    const double grow = 0.8 + 0.2 * (f % 2);
    const double rx = w * 0.45 * grow, ry = h * 0.45 * grow;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = (x - w / 2.0) / rx, dy = (y - h / 2.0) / ry;
        const double d = dx * dx + dy * dy;
        if (d > 1.0) continue;
        const int X = vertical ? x : f * w + x, Y = vertical ? f * h + y : y;
        px[static_cast<size_t>(Y) * W + X] = d > 0.75 ? 2 : 1;
      }
  }
  return testkit::Mem8bitEntryBytes(W, H, palette, px);
}

// A lumber tree of 192 x 235 (drawn from 96 left of its point and 220 above it): a trunk with two boughs
// standing on the point, under a crown of leaf clumps in the leaves' colour, each clump shaded darker
// underneath and lit on top, flecked with leaves. Variant 2 has a taller, narrower crown.
SamplePicture TreePicture(uint16_t leaves, int variant) {
  SamplePicture p = FacePicture(192, 235, 0);
  const uint16_t bark = C(100, 66, 36), barkDark = C(66, 42, 22), barkLight = C(140, 100, 60);
  const uint16_t shade = ShapeTone(leaves, 0.35, false), light = ShapeTone(leaves, 0.3, true),
                 rim = ShapeTone(leaves, 0.6, false);
  // The trunk, wider at its roots, and the boughs it carries into the crown.
  FillShapePolygon(p, {80, 86, 88, 104, 106, 112, 118, 74}, {233, 214, 130, 130, 214, 233, 233, 233}, bark);
  DrawFaceLine(p, 92, 170, 52, 120, 9, bark);
  DrawFaceLine(p, 100, 160, 142, 114, 9, bark);
  for (int y = 136; y < 230; y += 9) DrawFaceLine(p, 91 + (y / 9) % 3, y, 93 + (y / 9) % 3, y + 5, 1, barkDark);
  FillFaceRect(p, 102, 136, 104, 230, barkDark);
  FillFaceRect(p, 88, 136, 90, 226, barkLight);
  // The crown: clumps from the back to the front.
  struct Clump {
    int x, y, r;
  };
  const std::vector<Clump> clumps =
      variant == 2 ? std::vector<Clump>{{96, 44, 40}, {64, 76, 38}, {128, 76, 38}, {96, 90, 44}, {60, 116, 34},
                                        {132, 116, 34}, {96, 132, 36}}
                   : std::vector<Clump>{{96, 52, 44}, {52, 84, 40}, {140, 84, 40}, {96, 96, 48}, {34, 120, 28},
                                        {158, 120, 28}, {70, 130, 34}, {122, 130, 34}};
  for (const Clump& c : clumps) FillShapeEllipse(p, c.x, c.y, c.r + 2, c.r + 2, rim);
  for (const Clump& c : clumps) {
    FillShapeEllipse(p, c.x, c.y, c.r, c.r, shade);
    FillShapeEllipse(p, c.x - 3, c.y - 5, c.r - 5, c.r - 7, leaves);
    ShadeShapeEllipse(p, c.x - c.r / 3, c.y - c.r / 2, c.r / 5, c.r / 7, light);
  }
  // Leaves flecked over the crown: a short dark stroke here and there.
  for (int y = 8; y < 168; y += 7)
    for (int x = 6 + (y / 7 % 2) * 5; x < 186; x += 11) {
      if (ShapeAt(p, x, y) != leaves || ShapeAt(p, x + 2, y + 1) != leaves) continue;
      PutShape(p, x, y, shade);
      PutShape(p, x + 1, y + 1, shade);
      PutShape(p, x + 2, y + 1, shade);
    }
  return p;
}

// A campfire of `frames` frames of 96 x h side by side: two logs laid across each other on the ground with
// their cut ends showing, embers glowing under them and three tongues of flame over them (red at the edge,
// orange, yellow, a pale heart) that flicker from frame to frame; `flame` is the tallest tongue's height.
SamplePicture FireStrip(int h, int frames, int flame) {
  SamplePicture p = FacePicture(96 * frames, h, 0);
  const uint16_t wood = C(120, 72, 36), woodDark = C(70, 40, 20), cut = C(205, 165, 110), ember = C(250, 90, 20);
  const uint16_t tones[4] = {C(200, 40, 20), C(250, 120, 30), C(250, 210, 60), C(255, 245, 180)};
  for (int k = 0; k < frames; ++k) {
    SamplePicture f = FacePicture(96, h, 0);
    const int ground = h - 5;
    // The flames first, the logs over their roots.
    static constexpr double kFlicker[4][3] = {{1.0, 0.62, 0.55}, {0.86, 0.5, 0.7}, {0.95, 0.7, 0.48}, {0.8, 0.56, 0.64}};
    const int tongues[3][2] = {{48, 0}, {31, 1}, {65, 2}};
    for (int layer = 0; layer < 4; ++layer)
      for (const auto& t : tongues) {
        const int height = static_cast<int>(flame * kFlicker[k % 4][t[1]]) - layer * flame / 7;
        const int half = (t[1] == 0 ? 17 : 12) - layer * 4;
        if (height <= 0 || half <= 0) continue;
        for (int i = 0; i <= height; ++i) {
          const double up = double(i) / height;
          const double sway = std::sin(up * 3.1 + k * 1.7 + t[1]) * 3.0 * up;
          const int w = static_cast<int>(half * std::pow(1.0 - up, 0.8) + 0.5);
          const int cx = t[0] + static_cast<int>(sway), y = ground - 6 - i;
          FillFaceRect(f, cx - w, y, cx + w + 1, y + 1, tones[layer]);
        }
      }
    // The embers, then the two logs crossing, their cut ends light with a dark ring.
    FillShapeEllipse(f, 48, ground - 3, 30, 4, ember);
    DrawFaceLine(f, 16, ground - 1, 80, ground - 11, 9, wood);
    DrawFaceLine(f, 16, ground - 11, 80, ground - 1, 9, wood);
    DrawFaceLine(f, 20, ground - 4, 76, ground - 13, 1, woodDark);
    DrawFaceLine(f, 20, ground - 8, 76, ground + 1, 1, woodDark);
    for (const auto& [x, y] : {std::pair{14, ground - 1}, std::pair{82, ground - 11}, std::pair{14, ground - 11},
                               std::pair{82, ground - 1}}) {
      FillFaceDisc(f, x, y, 5, woodDark);
      FillFaceDisc(f, x, y, 3, cut);
    }
    OutlineShape(f, C(40, 20, 10));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 96; ++x) PutShape(p, k * 96 + x, y, ShapeAt(f, x, y));
  }
  return p;
}

// A grill over the campfire, six frames of 144 x 144 side by side (drawn 20 left of the fire's picture and 30
// above it): two iron A-frames stand either side of the fire and carry the spit across it, turned by a crank
// at its right end; on the spit, by the grill's content, nothing (1), skewered meat and greens (2), a fish (3),
// a chicken (4) or a piglet (5), its browned side turning with the spit, and a wisp of smoke rising.
SamplePicture GrillStrip(int content) {
  constexpr int kFrames = 6;
  const uint16_t iron = C(120, 120, 120), ironDark = C(70, 70, 74), ironLight = C(175, 175, 180);
  const uint16_t smoke = C(205, 205, 210);
  SamplePicture p = FacePicture(144 * kFrames, 144, 0);
  for (int k = 0; k < kFrames; ++k) {
    SamplePicture f = FacePicture(144, 144, 0);
    const double turn = k * 3.14159265 / 3;
    const int spitY = 40;
    // The A-frames: each pair of legs meets under the spit, a cross bar holds them apart.
    for (const int apex : {16, 120}) {
      DrawFaceLine(f, apex, spitY, apex - 12, 136, 5, iron);
      DrawFaceLine(f, apex, spitY, apex + 12, 136, 5, iron);
      DrawFaceLine(f, apex - 7, 96, apex + 7, 96, 3, iron);
      FillFaceDisc(f, apex, spitY, 5, ironDark);
    }
    // The food on the spit, its browned side where the spit has turned it.
    const int sway = static_cast<int>(std::lround(std::sin(turn) * 5));
    const auto food = [&](int cx, int cy, int rx, int ry, uint16_t colour) {
      FillShapeEllipse(f, cx, cy, rx, ry, ShapeTone(colour, 0.45, false));
      FillShapeEllipse(f, cx - 1, cy - 1, rx - 2, ry - 2, colour);
      ShadeShapeEllipse(f, cx + sway, cy + ry / 2, rx - 2, ry / 2, ShapeTone(colour, 0.25, false));
      ShadeShapeEllipse(f, cx - rx / 3 - sway / 2, cy - ry / 2, rx / 3, std::max(ry / 4, 1), ShapeTone(colour, 0.4, true));
    };
    switch (content) {
      case 2:  // meat and greens on the spit, turn by turn
        for (int i = 0; i < 5; ++i) {
          const uint16_t piece[3] = {C(160, 80, 50), C(70, 150, 60), C(200, 60, 40)};
          food(44 + 12 * i, spitY + 1, 6, 8, piece[i % 3]);
        }
        break;
      case 3: {  // a fish, its tail to the left
        const uint16_t scales = C(110, 150, 190);
        FillFaceTriangle(f, 30, spitY - 11, 30, spitY + 11, 44, spitY, ShapeTone(scales, 0.3, false));
        food(70, spitY + 1, 28, 10, scales);
        FillFaceTriangle(f, 64, spitY - 9, 78, spitY - 9, 70, spitY - 16, ShapeTone(scales, 0.3, false));
        FillFaceDisc(f, 89, spitY - 2, 2, C(250, 250, 250));
        PutShape(f, 89, spitY - 2, C(20, 20, 20));
        break;
      }
      case 4: {  // a chicken, its legs up
        const uint16_t skin = C(225, 170, 80);
        for (const int side : {-1, 1}) {
          DrawFaceLine(f, 68 + side * 10, spitY - 6, 68 + side * 16, spitY - 20, 6, skin);
          FillFaceDisc(f, 68 + side * 17, spitY - 22, 3, C(245, 240, 225));
        }
        food(68, spitY + 4, 22, 16, skin);
        break;
      }
      case 5: {  // a piglet: snout to the right, ears, legs and a curly tail
        const uint16_t pink = C(230, 140, 140);
        for (const int leg : {48, 58, 78, 88}) DrawFaceLine(f, leg, spitY + 8, leg + 2, spitY + 20, 5, ShapeTone(pink, 0.2, false));
        food(66, spitY + 3, 28, 14, pink);
        FillShapeEllipse(f, 96, spitY, 11, 10, pink);
        FillShapeEllipse(f, 105, spitY + 2, 4, 4, ShapeTone(pink, 0.3, false));
        PutShape(f, 104, spitY + 1, C(60, 30, 30));
        PutShape(f, 106, spitY + 1, C(60, 30, 30));
        FillFaceTriangle(f, 90, spitY - 8, 96, spitY - 6, 90, spitY - 15, ShapeTone(pink, 0.2, false));
        FillFaceDisc(f, 99, spitY - 3, 1, C(30, 20, 20));
        DrawFaceLine(f, 38, spitY - 2, 34, spitY - 6, 1, ShapeTone(pink, 0.3, false));
        DrawFaceLine(f, 34, spitY - 6, 37, spitY - 9, 1, ShapeTone(pink, 0.3, false));
        break;
      }
      default: break;
    }
    // The spit over the food's middle and the crank at its end, turning with the frames.
    DrawFaceLine(f, 8, spitY, 128, spitY, 4, iron);
    DrawFaceLine(f, 10, spitY - 1, 126, spitY - 1, 1, ironLight);
    const int hx = 132 + static_cast<int>(std::lround(std::cos(turn) * 7)),
              hy = spitY + static_cast<int>(std::lround(std::sin(turn) * 7));
    DrawFaceLine(f, 128, spitY, hx, hy, 3, ironDark);
    FillFaceDisc(f, hx, hy, 2, C(150, 90, 40));
    // A wisp of smoke over the food rising from frame to frame.
    if (content != 1)
      for (int i = 0; i < 3; ++i) {
        const int rise = (k * 4 + i * 9) % 26;
        FillFaceDisc(f, 64 + i * 5 + static_cast<int>(std::sin(rise * 0.4) * 3), 24 - rise, 2 + rise / 10, smoke);
      }
    for (int y = 0; y < 144; ++y)
      for (int x = 0; x < 144; ++x) PutShape(p, k * 144 + x, y, ShapeAt(f, x, y));
  }
  return p;
}

// A lump of ore, five frames of 96 x 48 one above the other: a rough rock resting on the ground, its facets in
// the ore's colour (lit on top, shaded below, cut by cracks), with white glints sparkling on it at other spots
// from frame to frame.
SamplePicture OreStrip(uint16_t ore) {
  constexpr int kW = 96, kH = 48, kFrames = 5;
  const uint16_t shade = ShapeTone(ore, 0.4, false), dark = ShapeTone(ore, 0.65, false), lit = ShapeTone(ore, 0.4, true);
  const uint16_t glint = C(255, 255, 250);
  SamplePicture p = FacePicture(kW, kH * kFrames, 0);
  for (int k = 0; k < kFrames; ++k) {
    SamplePicture f = FacePicture(kW, kH, 0);
    // The rock's outline, then its upper facets in the ore's own colour and the lit faces turned to the light.
    FillShapePolygon(f, {8, 14, 30, 44, 60, 74, 86, 90, 84, 62, 34, 12}, {38, 22, 10, 6, 8, 12, 20, 34, 43, 45, 45, 43},
                     shade);
    FillShapePolygon(f, {15, 30, 44, 60, 74, 85, 72, 48, 24}, {24, 12, 8, 10, 14, 22, 29, 31, 30}, ore);
    FillShapePolygon(f, {30, 44, 57, 47, 33}, {13, 9, 12, 21, 21}, lit);
    FillShapePolygon(f, {62, 74, 81, 68}, {13, 16, 23, 23}, lit);
    // The darker facets below and the cracks between the faces.
    FillShapePolygon(f, {12, 34, 40, 20}, {41, 44, 36, 33}, dark);
    FillShapePolygon(f, {66, 84, 88, 78}, {44, 42, 34, 33}, dark);
    DrawFaceLine(f, 47, 21, 52, 42, 1, dark);
    DrawFaceLine(f, 24, 30, 31, 39, 1, dark);
    DrawFaceLine(f, 68, 23, 63, 36, 1, dark);
    // Two glints, a bright point with four short rays, at spots that change from frame to frame.
    static constexpr int kSpots[6][2] = {{38, 15}, {67, 18}, {52, 26}, {26, 27}, {77, 27}, {58, 14}};
    for (int g = 0; g < 2; ++g) {
      const int gx = kSpots[(k * 2 + g) % 6][0], gy = kSpots[(k * 2 + g) % 6][1];
      const int ray = g == 0 ? 3 : 2;
      for (int d = -ray; d <= ray; ++d) {
        PutShape(f, gx + d, gy, glint);
        PutShape(f, gx, gy + d, glint);
      }
    }
    OutlineShape(f, C(34, 28, 24));
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) PutShape(p, x, k * kH + y, ShapeAt(f, x, y));
  }
  return p;
}

// A fish leaping from the water, five frames of 48 x 96 one above the other: its head up with an eye and a mouth,
// a fin on its back and two at its belly, scales down its side and, below a narrow root, a forked tail that
// beats from side to side.
SamplePicture FishStrip(uint16_t scales) {
  constexpr int kW = 48, kH = 96, kFrames = 5;
  const uint16_t fin = ShapeTone(scales, 0.4, false), belly = ShapeTone(scales, 0.45, true),
                 rim = ShapeTone(scales, 0.6, false);
  SamplePicture p = FacePicture(kW, kH * kFrames, 0);
  for (int k = 0; k < kFrames; ++k) {
    SamplePicture f = FacePicture(kW, kH, 0);
    const int beat = static_cast<int>(std::lround(std::sin(k * 2 * 3.14159265 / kFrames) * 5));
    // The tail: a fan below the root, its fork cut out of its middle.
    FillFaceTriangle(f, 24, 70, 5 + beat, 93, 43 + beat, 93, fin);
    FillFaceTriangle(f, 14 + beat, 93, 34 + beat, 93, 24 + beat, 83, 0);
    // The fins on the back (right) and at the belly (left).
    FillFaceTriangle(f, 33, 26, 44, 34, 34, 50, fin);
    FillFaceTriangle(f, 14, 44, 4, 56, 15, 58, fin);
    FillFaceTriangle(f, 15, 60, 7, 70, 17, 69, fin);
    // The body, narrowing into the tail's root, its belly lighter, scales down its side.
    FillShapeEllipse(f, 24, 40, 12, 33, rim);
    FillShapeEllipse(f, 24, 40, 11, 32, scales);
    FillFaceRect(f, 21, 64, 28, 76, scales);
    ShadeShapeEllipse(f, 18, 44, 5, 22, belly);
    for (int y = 30; y < 64; y += 6)
      for (int x = 20 + (y / 6 % 2) * 3; x < 33; x += 6) {
        PutShape(f, x, y, rim);
        PutShape(f, x + 1, y + 1, rim);
        PutShape(f, x + 2, y, rim);
      }
    // The eye near the head, white round a black pupil, and the mouth at the top.
    FillFaceDisc(f, 20, 18, 3, C(250, 250, 250));
    FillFaceRect(f, 20, 18, 22, 20, C(16, 16, 16));
    DrawFaceLine(f, 21, 9, 26, 10, 1, rim);
    OutlineShape(f, C(24, 30, 50));
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) PutShape(p, x, k * kH + y, ShapeAt(f, x, y));
  }
  return p;
}

// A seed bag of 50 x 30: a round sack of the seed's colour tied with a cord under its open mouth, seeds spilt
// at its foot, and beside it a seed that has sprouted, a stem with two green leaves.
SamplePicture SeedBagPicture(uint16_t sack) {
  SamplePicture p = FacePicture(50, 30, 0);
  const uint16_t dark = ShapeTone(sack, 0.45, false), lit = ShapeTone(sack, 0.35, true);
  const uint16_t seed = C(120, 80, 40), stem = C(60, 140, 50), leaf = C(70, 190, 60);
  // The sack's body, its lit side and its open mouth above the tied neck.
  FillShapeEllipse(p, 18, 20, 15, 8, dark);
  FillShapeEllipse(p, 18, 20, 14, 7, sack);
  ShadeShapeEllipse(p, 13, 17, 6, 3, lit);
  FillFaceRect(p, 14, 9, 23, 14, sack);
  FillShapePolygon(p, {8, 29, 24, 13}, {2, 2, 9, 9}, lit);
  FillShapePolygon(p, {12, 25, 23, 14}, {3, 3, 6, 6}, seed);  // the seeds inside, seen through the mouth
  DrawFaceLine(p, 12, 10, 25, 10, 1, C(200, 40, 40));          // the cord
  // Seeds spilt at its foot.
  for (const auto& [x, y] : {std::pair{35, 27}, std::pair{38, 25}, std::pair{31, 28}}) FillShapeEllipse(p, x, y, 2, 1, seed);
  // The sprouted seed: a stem rising from it with two leaves.
  FillShapeEllipse(p, 42, 26, 4, 2, seed);
  DrawFaceLine(p, 42, 24, 42, 10, 1, stem);
  FillShapeEllipse(p, 37, 11, 5, 3, leaf);
  FillShapeEllipse(p, 47, 8, 4, 3, leaf);
  OutlineShape(p, C(40, 30, 20));
  return p;
}

// A sandcastle of 150 x 150 on its heap of sand at one of its six stages: the heap alone with a first tower,
// then a wall between towers, more and taller towers, a keep in the middle and, once finished, flags over them;
// every tower and wall topped with merlons, with dark windows and a gate.
SamplePicture SandcastlePicture(uint16_t sand, int stage) {
  SamplePicture p = FacePicture(150, 150, 0);
  const uint16_t shade = ShapeTone(sand, 0.3, false), lit = ShapeTone(sand, 0.3, true), hole = ShapeTone(sand, 0.7, false);
  constexpr int kBase = 132;
  // The heap the castle stands on.
  FillShapeEllipse(p, 75, kBase + 2, 68, 13, shade);
  FillShapeEllipse(p, 75, kBase, 66, 12, sand);
  // A block with merlons on its top (a tower or a wall), its right side shaded and its left lit.
  const auto block = [&](int left, int right, int top) {
    FillFaceRect(p, left, top, right, kBase, sand);
    FillFaceRect(p, right - 3, top, right, kBase, shade);
    FillFaceRect(p, left, top, left + 2, kBase, lit);
    for (int x = left; x + 4 <= right; x += 8) FillFaceRect(p, x, top - 5, x + 4, top, sand);
  };
  const auto window = [&](int cx, int top) { FillFaceRect(p, cx - 2, top, cx + 2, top + 7, hole); };
  if (stage >= 2) block(28, 122, 104);  // the wall
  struct Tower {
    int cx, half, top;
  };
  std::vector<Tower> towers;
  switch (stage) {
    case 1: towers = {{75, 13, 96}}; break;
    case 2: towers = {{36, 11, 92}, {114, 11, 92}}; break;
    case 3: towers = {{34, 12, 80}, {116, 12, 80}}; break;
    case 4: towers = {{32, 12, 72}, {75, 16, 60}, {118, 12, 72}}; break;
    default: towers = {{30, 13, 64}, {75, 18, 40}, {120, 13, 64}}; break;
  }
  for (const Tower& t : towers) {
    block(t.cx - t.half, t.cx + t.half, t.top);
    window(t.cx, t.top + 10);
  }
  if (stage >= 3) FillShapeEllipse(p, 75, kBase - 2, 8, 14, hole);  // the gate
  if (stage >= 5)
    for (const Tower& t : towers) {
      DrawFaceLine(p, t.cx, t.top - 5, t.cx, t.top - 22, 1, C(110, 80, 50));
      FillFaceTriangle(p, t.cx + 1, t.top - 22, t.cx + 1, t.top - 14, t.cx + 11, t.top - 18,
                       stage == 6 ? C(220, 40, 40) : C(60, 110, 210));
    }
  OutlineShape(p, ShapeTone(sand, 0.75, false));
  return p;
}

// A stall's carpet (280 x 150, drawn from 140 left of the seller and 10 above his feet): a rug over the stall's
// ground, its back edge at the seller's feet so that he stands on it behind his goods, with a darker rim and a
// border line inside it.
std::string CarpetPicture(uint16_t main, uint16_t rim) {
  constexpr int w = 280, h = 150, left = 15, top = 6, right = 265, bottom = 140;
  const std::vector<uint16_t> palette{0, main, rim};
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 0);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const int edge = std::min({x - left, right - 1 - x, y - top, bottom - 1 - y});
      px[static_cast<size_t>(y) * w + x] = edge < 4 || edge == 9 ? 2 : 1;
    }
  return testkit::Mem8bitEntryBytes(w, h, palette, px);
}

SamplePicture Solid(int w, int h, uint16_t colour, uint16_t edge) {
  SamplePicture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(w) * h, colour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) p.pixels[static_cast<size_t>(y) * w + x] = edge;
  return p;
}

// The recipe file: 55-byte records (product, five materials of code and amount, level, skills, group, rank
// limit, talisman flag); the salve from herbs, the strong salve from herbs and a salve, and the headquarters'
// product 49009 from herbs (the assist panel composes it).
std::string RecipeFile() {
  struct TRecipe {
    uint16_t product;
    uint16_t material1;
    int32_t amount1;
    uint16_t material2;
    int32_t amount2;
    uint8_t level;
  };
  const TRecipe recipes[] = {{28063, 44401, 1, 0, 0, 1}, {28064, 44401, 2, 28063, 1, 3},
                              {49009, 44401, 1, 0, 0, 1}};
  std::string out;
  for (const TRecipe& r : recipes) {
    std::string rec(55, '\0');
    auto put = [&rec](size_t at, uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) rec[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(0, r.product, 2);
    put(2, r.material1, 2);
    put(4, static_cast<uint32_t>(r.amount1), 4);
    put(8, r.material2, 2);
    put(10, static_cast<uint32_t>(r.amount2), 4);
    put(32, r.level, 1);
    out += rec;
  }
  return out;
}

}  // namespace sampledata_life

void AddItemWithIcon(SampleFolder& f, const TLifeItem& item, uint8_t kind, const char* name, const char* text) {
  ItemRecord r = SampleItem(item.code, kind, name, text);
  r.BigPicture = item.icon;
  f.items.push_back(r);
  char picture[16];
  std::snprintf(picture, sizeof picture, "bm%05d", item.icon);
  if (!f.Archive("pic/add.mrg").Has(picture))
    f.pictures["pic/add.mrg"][picture] = FramedPanelPicture(36, 36, item.colour, 0xFFFF, 0x2104);
}

namespace sampledata_life {

void AddLife(SampleFolder& f) {
  testkit::MrgBuilder& one = f.Archive("pic/ItemNpc1.mrg");
  one.Add("bfire", PalettedFaceEntry(FireStrip(96, 4, 80)));
  one.Add("mfire", PalettedFaceEntry(FireStrip(48, 4, 38)));
  one.Add("sfire", PalettedFaceEntry(FireStrip(48, 4, 30)));
  const char* grills[] = {"gempty", "gother", "gfish", "gchick", "gpig"};
  for (int i = 0; i < 5; ++i) one.Add(grills[i], PalettedFaceEntry(GrillStrip(i + 1)));
  const char* trees[] = {"rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"};
  const int leaves[][3] = {{190, 60, 50}, {170, 50, 40}, {200, 190, 60}, {180, 170, 50}, {60, 90, 200}, {50, 80, 180}};
  for (int i = 0; i < 6; ++i)
    one.Add(trees[i], PalettedFaceEntry(TreePicture(C(leaves[i][0], leaves[i][1], leaves[i][2]), 1 + i % 2)));
  one.Add("sun", PalettedFaceEntry(OreStrip(C(230, 200, 80))));
  one.Add("moon", PalettedFaceEntry(OreStrip(C(180, 190, 220))));
  one.Add("star", PalettedFaceEntry(OreStrip(C(160, 120, 220))));
  one.Add("yfish", PalettedFaceEntry(FishStrip(C(230, 210, 60))));
  one.Add("rfish", PalettedFaceEntry(FishStrip(C(220, 80, 60))));
  one.Add("bfish", PalettedFaceEntry(FishStrip(C(60, 120, 230))));
  one.Add("XMasTree", Strip(220, 320, 1, false, C(40, 150, 60), C(20, 80, 30)));
  one.Add("snowpm4", Strip(60, 80, 1, false, C(245, 245, 250), C(180, 180, 200)));
  one.Add("snowpm5", Strip(60, 80, 1, false, C(245, 245, 250), C(180, 180, 200)));
  testkit::MrgBuilder& two = f.Archive("pic/ItemNpc2.mrg");
  two.Add("rSeed", PalettedFaceEntry(SeedBagPicture(C(160, 90, 40))));
  two.Add("ySeed", PalettedFaceEntry(SeedBagPicture(C(180, 160, 50))));
  two.Add("bSeed", PalettedFaceEntry(SeedBagPicture(C(80, 100, 170))));
  const uint16_t sands[3] = {C(225, 195, 130), C(235, 215, 165), C(215, 170, 120)};
  for (int look = 1; look <= 3; ++look)
    for (int p = 1; p <= 6; ++p)
      two.Add("ksand" + std::to_string(look) + std::to_string(p), PalettedFaceEntry(SandcastlePicture(sands[look - 1], p)));
  for (int look = 1; look <= 10; ++look)
    two.Add((look < 10 ? "Vendor0" : "Vendor") + std::to_string(look), CarpetPicture(StallCarpetColour(look), C(90, 60, 40)));
  two.Add("Vendor22", Strip(40, 40, 1, false, C(230, 60, 60), C(120, 30, 30)));

  auto& menu = f.pictures["pic/menu.mrg"];
  auto put = [&menu](const std::string& name, const SamplePicture& p) {
    if (!menu.count(name)) menu[name] = p;
  };
  put("radar", Solid(101, 102, C(20, 60, 30), C(80, 200, 90)));
  put("radar01", Solid(41 * 9, 41, C(60, 200, 80), C(20, 60, 30)));
  put("radarR", Solid(93 * 6, 94, C(230, 40, 40), C(20, 60, 30)));
  put("radarG", Solid(93 * 6, 94, C(40, 230, 60), C(20, 60, 30)));
  put("radarY", Solid(93 * 6, 94, C(230, 220, 40), C(20, 60, 30)));
  for (const char* name : {"AppRes", "AppRes_s", "CanSer", "CanSer_s"}) put(name, Solid(80, 20, C(70, 120, 200), C(30, 50, 90)));
  put("UnApp", Solid(40, 20, C(90, 90, 90), C(50, 50, 50)));
  put("UnCan", Solid(40, 20, C(90, 90, 90), C(50, 50, 50)));
  put("merc02", Solid(599, 422, C(80, 60, 40), C(160, 120, 70)));

  // The recipe chooser's automatic-compose button (its window and its other buttons are shared, made elsewhere).
  put("ato001", Solid(48, 20, C(70, 120, 200), C(30, 50, 90)));
  put("ato001s", Solid(48, 20, C(70, 120, 200), C(30, 50, 90)));
  f.shareFiles["dat/cmpnent.dat"] = RecipeFile();
  // The items a player meets in the bag, each with an icon of its own colour.
  AddItemWithIcon(f, kLifeMortar, 21, "药钵", "调制药品用的药钵");
  AddItemWithIcon(f, kLifeHerb, 30, "草药", "可以调制药品");
  // The salves the mortar composes are medicine (kind 18): they lie with the pills on the bag's third list.
  AddItemWithIcon(f, kLifeSalve, 18, "金疮药", "治疗外伤");
  f.items.push_back(SampleItem(28064, 18, "大金疮药", "治疗重伤"));
  AddItemWithIcon(f, kLifeWood, 30, "日杨木", "伐木得来的木材");
  AddItemWithIcon(f, kLifeAxe, 21, "斧头", "伐木用的斧头");
  AddItemWithIcon(f, kLifeChickenLeg, 30, "生鸡腿", "放在营火上可以烤");
  AddItemWithIcon(f, kLifeRoastLeg, 30, "烤鸡腿", "烤得香喷喷的鸡腿");
}

const TSampleRegistration kLife("life", AddLife);

}  // namespace sampledata_life
}  // namespace sampledata
