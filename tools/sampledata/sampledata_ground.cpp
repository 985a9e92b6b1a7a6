// Sample content of the map's ground: generated figures of the escort carts and caravans (42101, 42102) and
// of the six mounts (20581..20586, and the +6 figures of the riders that show the mount in their own
// figure: horses with head, mane, tail and four legs), walking and standing in the eight directions, and the three items the test server's ground
// scenario lays (30001..30003) and the picture of the remains (item 40193).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/qe_figcache.h"
#include "sample_faces.h"
#include "sample_shapes.h"
#include "sampledata.h"
#include "sampledata_itemicons.h"
#include "sampledata_people.h"
#include "testsupport/figure_builder.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_ground {

// A figure's frame: a filled body of palette index 1 with an outline of index 2, its foot point at the
// bottom centre where the tile map places its frames from `placedFrom` pixels above the point; the walking
// frames bob by one pixel and stretch the legs (index 3) by the frame number.
testkit::FigureFrame Frame(int w, int h, int legs, int frame, bool walking, int placedFrom) {
  testkit::FigureFrame f;
  f.width = static_cast<uint16_t>(w);
  f.height = static_cast<uint16_t>(h);
  f.offsetX = static_cast<int16_t>(-w / 2);
  f.offsetY = testkit::TileMapFootOffsetY(h, placedFrom);
  f.indices.assign(static_cast<size_t>(w) * h, 0);
  const int lift = walking ? frame % 2 : 0;
  const int stride = walking ? frame % 4 : 0;
  for (int y = 0; y < h - legs - lift; ++y)
    for (int x = 0; x < w; ++x) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - legs - lift - 1;
      f.indices[static_cast<size_t>(y) * w + x] = edge ? 2 : 1;
    }
  for (int y = h - legs; y < h; ++y)
    for (int leg : {w / 5, w - w / 5 - 2})
      for (int x = leg + stride - 1; x < leg + stride + 1; ++x)
        if (x >= 0 && x < w) f.indices[static_cast<size_t>(y) * w + x] = 3;
  return f;
}

std::string Figure(int w, int h, int legs, uint16_t body, bool walking, int placedFrom) {
  testkit::FigureFileBuilder b;
  b.Colour(1, body).Colour(2, 0x0841).Colour(3, 0x4208);
  b.Directions(8, [&](int, int k) { return Frame(w, h, legs, k, walking, placedFrom); });
  return b.Build();
}

// A horse's frame of 60 x 46 for direction d (0 north .. 7 north-east), its hooves on the bottom rows: seen
// from the side it turns to (body, chest and rump, the neck up to a long head with an ear and an eye, the mane
// along the neck, the tail falling from the rump, four legs, the far pair darker), or from the front (a long
// face with a blaze between the front legs) or from behind (the rump with the tail down its middle and the
// ears over it). Walking, the legs swing back and forth by the frame and the body rises a pixel by turns.
SamplePicture HorsePicture(uint16_t body, int d, int frame, bool walking) {
  constexpr int w = 60, h = 46, ground = 44;
  SamplePicture p = FacePicture(w, h, 0);
  const bool pale = (body >> 11) > 24 && ((body >> 5) & 63) > 48;
  const uint16_t mane = body == 0x4208 ? uint16_t{0x18C3} : pale ? uint16_t{0x8C71} : ShapeTone(body, 0.55, false);
  const uint16_t far = ShapeTone(body, 0.3, false), hoof = 0x2124, eye = 0x0841, blaze = 0xF7BE;
  const uint16_t lit = ShapeTone(body, 0.3, true);
  static constexpr int kSide[8] = {0, -1, -1, -1, 0, 1, 1, 1};
  const int side = kSide[d & 7];
  const int lift = walking && frame % 2 ? 1 : 0;
  const double phase = walking ? frame * 3.14159265 / 4 : 0.0;
  const int swing = static_cast<int>(std::lround(std::sin(phase) * 4));
  // x of a point drawn for a horse facing right, turned to the side it faces.
  const auto X = [&](int x) { return side < 0 ? w - 1 - x : x; };
  const auto leg = [&](int hipX, int hipY, int footX, uint16_t colour) {
    DrawFaceLine(p, X(hipX), hipY, X((hipX + footX) / 2), (hipY + ground) / 2 + 1, 3, colour);
    DrawFaceLine(p, X((hipX + footX) / 2), (hipY + ground) / 2 + 1, X(footX), ground - 2, 3, colour);
    FillFaceRect(p, std::min(X(footX - 1), X(footX + 2)), ground - 1, std::max(X(footX - 1), X(footX + 2)) + 1, ground + 1, hoof);
  };
  if (side != 0) {
    const int by = 21 - lift;
    // The far legs first, the tail, the body, the near legs over it.
    leg(20, by + 4, 20 + swing, far);
    leg(38, by + 4, 38 - swing, far);
    DrawFaceLine(p, X(14), by - 4, X(7), by + 2, 4, mane);
    DrawFaceLine(p, X(7), by + 2, X(4), by + 14, 4, mane);
    FillShapeEllipse(p, X(28), by, 15, 8, body);
    FillFaceDisc(p, X(16), by - 1, 8, body);
    FillFaceDisc(p, X(40), by, 8, body);
    ShadeShapeEllipse(p, X(26), by - 5, 11, 2, lit);
    leg(14, by + 5, 13 - swing, body);
    leg(44, by + 5, 45 + swing, body);
    // The neck, the head with its ear and eye, the mane down the neck.
    DrawFaceLine(p, X(41), by - 2, X(48), by - 14, 9, body);
    DrawFaceLine(p, X(48), by - 15, X(55), by - 8, 7, body);
    FillFaceTriangle(p, X(45), by - 17, X(48), by - 22, X(49), by - 16, body);
    FillFaceRect(p, std::min(X(50), X(51)), by - 15, std::max(X(50), X(51)) + 1, by - 13, eye);
    PutShape(p, X(56), by - 7, eye);  // the nostril
    DrawFaceLine(p, X(45), by - 18, X(37), by - 6, 3, mane);
  } else {
    const bool front = d == 4;
    const int by = 20 - lift;
    // The far legs between the near ones, then the body seen end on.
    leg(25, by + 6, 25, far);
    leg(34, by + 6, 34, far);
    FillShapeEllipse(p, 29, by, 12, 10, body);
    if (front) {
      // The long face over the chest: ears, eyes, the blaze down its middle, the nostrils.
      FillFaceTriangle(p, 24, by - 17, 27, by - 22, 28, by - 15, body);
      FillFaceTriangle(p, 31, by - 15, 32, by - 22, 35, by - 17, body);
      FillShapeEllipse(p, 29, by - 8, 6, 10, body);
      DrawFaceLine(p, 29, by - 17, 26, by - 11, 3, mane);  // the forelock
      FillFaceRect(p, 28, by - 10, 31, by - 1, blaze);
      for (const int ex : {25, 33}) FillFaceRect(p, ex, by - 12, ex + 2, by - 10, eye);
      for (const int nx : {27, 31}) PutShape(p, nx, by + 1, eye);
    } else {
      // From behind: the ears and the mane over the rump, the tail down its middle.
      FillFaceTriangle(p, 25, by - 13, 27, by - 19, 29, by - 12, body);
      FillFaceTriangle(p, 30, by - 12, 32, by - 19, 34, by - 13, body);
      FillShapeEllipse(p, 29, by - 10, 5, 4, body);
      FillFaceRect(p, 27, by - 11, 32, by - 6, mane);
      ShadeShapeEllipse(p, 29, by - 6, 10, 3, lit);
      DrawFaceLine(p, 29, by - 4, 29, by + 16, 5, mane);
    }
    leg(19, by + 6, 19 + swing / 2, body);
    leg(40, by + 6, 40 - swing / 2, body);
  }
  OutlineShape(p, 0x0841);
  return p;
}

// A mount's figure: the horse in the body colour, eight frames to each direction, standing or walking.
std::string HorseFigure(uint16_t body, bool walking, int placedFrom) {
  testkit::FigureFileBuilder b;
  ShapeFramePalette palette;
  std::vector<testkit::FigureFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < 8; ++k)
      frames.push_back(palette.Frame(HorsePicture(body, d, k, walking), -30, testkit::TileMapFootOffsetY(46, placedFrom)));
  palette.Apply(b);
  for (const testkit::FigureFrame& f : frames) b.Frame(f);
  return b.Build();
}

// A 36 x 36 item picture: the colour with a two-pixel dark frame.
std::string Square(uint16_t colour) {
  std::vector<uint16_t> px(36 * 36, colour);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x)
      if (x < 2 || y < 2 || x > 33 || y > 33) px[static_cast<size_t>(y * 36 + x)] = 0x2104;
  return testkit::PlainPicEntryBytes(36, 36, px);
}

// The 36 x 36 picture of the remains as they lie over the dead man's figure: a skull over two crossed bones in
// the colour, outlined dark, with dark eye holes, nose and teeth, on the see-through key so that the figure
// under them shows round them.
std::string BonesPicture(uint16_t colour) {
  constexpr int kSize = 36;
  std::vector<uint16_t> px(kSize * kSize, 0);
  const auto put = [&](int x, int y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) px[static_cast<size_t>(y * kSize + x)] = c;
  };
  // The bones: two thick strokes corner to corner under the skull, a knob at each end.
  for (int t = 0; t <= 24; ++t)
    for (int w = -1; w <= 1; ++w) {
      put(6 + t, 22 + t / 2 + w, colour);
      put(30 - t, 22 + t / 2 + w, colour);
    }
  for (const int bx : {5, 31})
    for (const int by : {21, 34})
      for (int dy = -2; dy <= 1; ++dy)
        for (int dx = -2; dx <= 1; ++dx) put(bx + dx, by + dy, colour);
  // The skull: a round head (its middle at 18, 12) and a narrower jaw under it.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int dx = x - 18, dy = y - 12;
      if (dx * dx + dy * dy <= 81 || (y >= 18 && y <= 24 && x >= 13 && x <= 23)) put(x, y, colour);
    }
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (dx * dx + dy * dy <= 5) {
        put(14 + dx, 11 + dy, 0x2104);
        put(22 + dx, 11 + dy, 0x2104);
      }
  put(18, 14, 0x2104);
  put(17, 15, 0x2104);
  put(19, 15, 0x2104);
  for (int x = 14; x <= 22; x += 2) put(x, 23, 0x2104);
  // A dark outline round every drawn pixel.
  std::vector<uint16_t> out = px;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (px[static_cast<size_t>(y * kSize + x)] != 0) continue;
      for (int k = 0; k < 4; ++k) {
        const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
        if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && px[static_cast<size_t>(ny * kSize + nx)] == colour)
          out[static_cast<size_t>(y * kSize + x)] = 0x0841;
      }
    }
  return testkit::PlainPicEntryBytes(kSize, kSize, out);
}

void AddGround(SampleFolder& folder) {
  testkit::MrgBuilder& npc = folder.Archive("role/NPC.mrg");
  struct Kind {
    int32_t figure;
    int w, h, legs;
    uint16_t colour;
  };
  const Kind kinds[] = {
      {42101, 56, 40, 8, kEscortCartColour},  // escort cart: a brown box on wheels
      {42102, 64, 44, 8, 0x6B4D},  // escort caravan
      {20581, 60, 46, 16, 0xC000}, {20582, 60, 46, 16, 0xFFFF}, {20583, 60, 46, 16, 0x4208},
      {20584, 60, 46, 16, 0xFE60}, {20585, 60, 46, 16, 0x8010}, {20586, 60, 46, 16, 0xA145},
      {20587, 60, 46, 16, 0xC000}, {20588, 60, 46, 16, 0xFFFF}, {20589, 60, 46, 16, 0x4208},
      {20590, 60, 46, 16, 0xFE60}, {20591, 60, 46, 16, 0x8010}, {20592, 60, 46, 16, 0xA145},
  };
  for (const Kind& k : kinds) {
    // The carts are placed as the NPCs are; the mounts and the riders' figures as mounts.
    const int placedFrom = k.figure >= 42101 ? testkit::kTileMapNpcPlacedFrom : testkit::kTileMapMountPlacedFrom;
    const bool horse = k.figure < 42101;
    npc.Add(NpcEntryName(k.figure, 1),
            horse ? HorseFigure(k.colour, true, placedFrom) : Figure(k.w, k.h, k.legs, k.colour, true, placedFrom));
    npc.Add(NpcEntryName(k.figure, 2),
            horse ? HorseFigure(k.colour, false, placedFrom) : Figure(k.w, k.h, k.legs, k.colour, false, placedFrom));
  }
  // Each lies on the ground as its picture (entry "gd<n>" of "pic/add.mrg") and shows in the bag as its icon
  // ("bm<number>"): a square of its colour with a dark frame. Its big picture ("jg<number>", a 120 x 120 JPEG
  // that the shop and stall windows show) is a field of its colour with its name written large.
  const struct {
    uint16_t code;
    const char* name;
    std::u32string word;
    const char* ground;
    uint16_t icon, colour;
  } items[] = {{30001, "铁矿石", U"铁矿石", "gd001", 9301, kGroundOreColour},
               {30002, "止血草", U"止血草", "gd002", 9302, kGroundHerbColour},
               {30003, "千斤石", U"千斤石", "gd003", 9303, kGroundStoneColour},
               {40193, "骸骨", U"骸骨", "gd040", 9304, kGroundRemainsColour}};  // the picture of every remains
  testkit::MrgBuilder& add = folder.Archive("pic/add.mrg");
  for (const auto& it : items) {
    ItemRecord r;
    r.Name = it.name;
    r.Code = it.code;
    r.Kind = 1;
    r.Price = 10;
    r.Weight = it.code == 30003 ? 200 : 1;
    r.SmallPicture = it.ground;
    r.BigPicture = it.icon;
    folder.items.push_back(r);
    char icon[16];
    std::snprintf(icon, sizeof icon, "bm%05d", it.icon);
    // The remains lie as bones over their figure; the items as their squares, with the characters of their
    // names across the lower half as on their bag icons, so that each says what it is before the pointer
    // names it.
    std::string ground = BonesPicture(it.colour);
    if (it.code != 40193) {
      SamplePicture face = FacePicture(36, 36, it.colour);
      FrameFaceRect(face, 0, 0, 36, 36, 0x2104, 2);
      WriteItemIconWord(face, ItemIconWord(it.name));
      ground = testkit::PlainPicEntryBytes(36, 36, face.pixels);
    }
    add.Add(it.ground, ground).Add(icon, Square(it.colour));
    SamplePicture big = FacePicture(120, 120, it.colour);
    FrameFaceRect(big, 0, 0, 120, 120, 0x0841, 3);
    DrawFaceTextCentred(big, 60, 60, it.word, 0xFFFF, 2);
    std::snprintf(icon, sizeof icon, "jg%05d", it.icon);
    add.Add(icon, FaceJpeg(big));
  }
}

const TSampleRegistration kGround("ground", AddGround);

}  // namespace sampledata_ground
}  // namespace sampledata
