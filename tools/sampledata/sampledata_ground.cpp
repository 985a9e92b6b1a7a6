// Sample content of the map's ground: generated figures of the escort carts and caravans (42101, 42102) and
// of the six mounts (20581..20586, and the +6 figures of the riders that show the mount in their own
// figure), walking and standing in the eight directions, and the three items the test server's ground
// scenario lays (30001..30003) and the picture of the remains (item 40193).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/qe_figcache.h"
#include "sample_faces.h"
#include "sampledata.h"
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

// A 36 x 36 item picture: the colour with a two-pixel dark frame.
std::string Square(uint16_t colour) {
  std::vector<uint16_t> px(36 * 36, colour);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x)
      if (x < 2 || y < 2 || x > 33 || y > 33) px[static_cast<size_t>(y * 36 + x)] = 0x2104;
  return testkit::PlainPicEntryBytes(36, 36, px);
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
    npc.Add(NpcEntryName(k.figure, 1), Figure(k.w, k.h, k.legs, k.colour, true, placedFrom));
    npc.Add(NpcEntryName(k.figure, 2), Figure(k.w, k.h, k.legs, k.colour, false, placedFrom));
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
    add.Add(it.ground, Square(it.colour)).Add(icon, Square(it.colour));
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
