// Sample content of the sea: the sea map 9801 (open water around an island, its sea bits clear on the water),
// the two decks 9902 and 9903 (scene maps), the boat figures 20601..20609 (the pirates' class a pirate ship)
// with the sunk hulls 41094/41095,
// the effect strips of "pic\VorShip.mrg" (muzzle flash, splash, ground hit), the shot and NPC-marker
// pictures, the deck view's vehicle button, and both ship tables: "dat\ShipItem.dat" (three parts) and "dat\SerShip.Dat" (one pirate ship).
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/qe_figcache.h"
#include "map/qe_mapfile.h"
#include "platform/bytes.h"
#include "platform/surface.h"
#include "sample_figures.h"
#include "sample_faces.h"
#include "sample_pictures.h"
#include "sample_shapes.h"
#include "sampledata.h"
#include "sampledata_people.h"
#include "sampledata_sea.h"
#include "testsupport/figure_builder.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_sea {

uint16_t Rgb(int r, int g, int b) {
  const uint16_t c = plat::Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return c == 0 ? 0x0841 : c;
}

std::string Solid(int w, int h, uint16_t body, uint16_t edge) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, body);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) px[static_cast<size_t>(y) * w + x] = edge;
  return testkit::PlainPicEntryBytes(w, h, px);
}

// Water with small waves, and sand.
std::string WaterTile() {
  std::vector<uint16_t> px(48 * 48, kSeaWaterColour);
  for (int y = 6; y < 48; y += 12)
    for (int x = (y / 12 % 2) * 12; x < 48; x += 24)
      for (int i = 0; i < 8; ++i) px[static_cast<size_t>(y) * 48 + x + i] = Rgb(60, 110, 200);
  return testkit::PlainPicEntryBytes(48, 48, px);
}

// The sea map: 60 x 45 tiles of water, an island of sand at tiles (8..14, 6..11).
TTileMapFile SeaMap() {
  TTileMapFile m;
  m.Columns = 60;
  m.Rows = 45;
  m.StartColumn = 25;
  m.StartRow = 18;
  m.Ground.assign(60 * 45, kSeaWaterTile);
  m.Blocked.assign(static_cast<size_t>(180 * 135), 0);
  m.SeaBits.assign(kSeaBitmapBytes, 0xFF);
  auto setSea = [&](int tc, int tr, bool blocked) {
    uint8_t& b = m.SeaBits[static_cast<size_t>(480 * (tc / 8) + tr)];
    if (blocked) b = static_cast<uint8_t>(b | 1 << (tc % 8));
    else b = static_cast<uint8_t>(b & ~(1 << (tc % 8)));
  };
  for (int r = 0; r < 45; ++r)
    for (int c = 0; c < 60; ++c) {
      const bool island = c >= kSeaIslandLeft && c <= kSeaIslandRight && r >= kSeaIslandTop && r <= kSeaIslandBottom;
      setSea(c, r, island);
      if (island) m.Ground[static_cast<size_t>(r * 60 + c)] = kSeaSandTile;
    }
  return m;
}

// A deck: planks with a rail, 1,000 x 700.
TSceneMapFile Deck() {
  TSceneMapFile s;
  s.Width = 1000;
  s.Height = 700;
  s.Blocked.assign(static_cast<size_t>(50 * 35), 0);
  for (int x = 0; x < 50; ++x) s.Blocked[static_cast<size_t>(x)] = s.Blocked[static_cast<size_t>(34 * 50 + x)] = 1;
  return s;
}

std::string DeckFloor() {
  std::vector<uint16_t> px(1000 * 700, kSeaDeckColour);
  for (int y = 0; y < 700; y += 35)
    for (int x = 0; x < 1000; ++x) px[static_cast<size_t>(y) * 1000 + x] = Rgb(90, 60, 30);
  return testkit::PlainPicEntryBytes(1000, 700, px);
}

// A boat of the figure: a hull of the given colour and a white sail; the hull's middle row lies on the
// figure's point where the map draws it whole.
std::string BoatFigure(int32_t figure, uint16_t hull, bool sunk) {
  testkit::FigureFileBuilder b;
  b.Colour(1, hull).Colour(2, 0xE71C).Colour(3, 0x0841);
  b.Directions(4, [&](int, int k) {
    testkit::FigureFrame f;
    f.width = 120;
    f.height = sunk ? 30 : 90;
    f.offsetX = -60;
    f.offsetY = static_cast<int16_t>(15 - f.height - WholeFigureFrameBase(figure));
    f.indices.assign(static_cast<size_t>(f.width) * f.height, 0);
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        uint8_t v = 0;
        if (y >= f.height - 30 && x >= 10 + (y - (f.height - 30)) / 2 && x < 110 - (y - (f.height - 30)) / 2) v = 1;  // hull
        else if (!sunk && y >= 8 + k % 2 && y < f.height - 32 && x >= 40 && x < 80) v = 2;                      // sail
        else if (!sunk && y < f.height - 30 && x >= 58 && x < 62) v = 3;                                      // mast
        f.indices[static_cast<size_t>(y) * f.width + x] = v;
      }
    return f;
  });
  return b.Build();
}

// The pirate ship (the class of the sample's pirate): the boats' hull in the pirates' dark wood with a red
// rail and a row of gun ports, two masts with black sails, and on the mainmast's top the pirates' black flag
// with a white skull over crossed bones, flying out from frame to frame; as the boats, 120 x 90 with the hull's
// middle row on the figure's point.
std::string PirateShipFigure(int32_t figure) {
  constexpr int w = 120, h = 90, hullTop = h - 30;
  const uint16_t wood = kSeaPirateHullColour, rail = Rgb(170, 30, 30), port = Rgb(20, 16, 12), sail = Rgb(50, 50, 56),
                 sailRim = Rgb(20, 20, 22), mast = Rgb(90, 60, 30), flag = Rgb(16, 16, 16), bone = Rgb(245, 245, 235);
  testkit::FigureFileBuilder b;
  ShapeFramePalette palette;
  std::vector<testkit::FigureFrame> frames;
  for (int k = 0; k < 4; ++k) {
    SamplePicture p = FacePicture(w, h, 0);
    // The hull: the boats' shape, its rail and gun ports.
    for (int y = hullTop; y < h; ++y)
      for (int x = 10 + (y - hullTop) / 2; x < 110 - (y - hullTop) / 2; ++x) PutShape(p, x, y, wood);
    FillFaceRect(p, 10, hullTop, 110, hullTop + 3, rail);
    for (int x = 24; x <= 92; x += 12) FillFaceRect(p, x, hullTop + 8, x + 5, hullTop + 13, port);
    // The foremast and the mainmast, each with two square sails one over the other, billowing by the frame.
    for (const auto& [mx, top, half] : {std::array{32, 24, 13}, std::array{72, 16, 17}}) {
      FillFaceRect(p, mx - 2, top - 6, mx + 2, hullTop, mast);
      for (const int row : {0, 1}) {
        const int y0 = top + row * 19, y1 = y0 + 15, bulge = (k % 2) + 1;
        const int narrow = row == 0 ? 2 : 0;
        for (int y = y0; y < y1; ++y) {
          const int grow = (y - y0) / 5 + (y - y0 > 3 && y - y0 < 11 ? bulge : 0);
          FillFaceRect(p, mx - half + narrow - grow, y, mx + half - narrow + grow + 1, y + 1,
                       y == y0 || y == y1 - 1 ? sailRim : sail);
        }
        FillFaceRect(p, mx - half + narrow - 3, y0 - 1, mx + half - narrow + 4, y0 + 1, mast);  // the yard
      }
    }
    // The flag on the mainmast's top, flying out to the right, its tail waving by the frame.
    FillFaceRect(p, 72, 0, 74, 16, mast);
    for (int x = 74; x < 98; ++x) {
      const int wave = static_cast<int>(std::lround(std::sin((x - 74) * 0.35 + k * 1.6) * 1.5 * (x - 74) / 24.0));
      FillFaceRect(p, x, 0 + wave + 1, x + 1, 15 + wave, flag);
    }
    FillFaceDisc(p, 85, 6, 3, bone);  // the skull
    PutShape(p, 84, 6, flag);
    PutShape(p, 86, 6, flag);
    DrawFaceLine(p, 80, 9, 90, 13, 1, bone);  // the crossed bones
    DrawFaceLine(p, 80, 13, 90, 9, 1, bone);
    frames.push_back(palette.Frame(p, -60, 15 - h - WholeFigureFrameBase(figure)));
  }
  palette.Apply(b);
  for (int d = 0; d < 8; ++d)
    for (const testkit::FigureFrame& f : frames) b.Frame(f);
  return b.Build();
}

// An effect strip: frames of a ring of the colour, one under the other, on the key colour 0.
std::string Strip(int w, int h, int frames, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h * frames, 0);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int dx = x - w / 2, dy = y - h / 2, r = std::min(w, h) / 2 - 2;
        if (dx * dx + dy * dy <= r * r) px[static_cast<size_t>(f * h + y) * w + x] = colour;
      }
  return testkit::PlainPicEntryBytes(w, h * frames, px);
}

std::string ShipParts() {
  plat::ByteWriter w;
  const char* names[3] = {"船帆", "船舵", "火炮"};
  w.U32(3);
  for (int i = 0; i < 3; ++i) {
    std::string rec(54, '\0');
    rec[0] = static_cast<char>(i + 1);
    const std::string n = names[i];
    rec[1] = static_cast<char>(n.size());
    rec.replace(2, n.size(), n);
    rec[22] = 30;  // made with durability 30 (and listed)
    rec[24] = static_cast<char>(44155 & 0xFF);
    rec[25] = static_cast<char>(44155 >> 8);  // two of the shipyard's bamboo, item 44155
    rec[26] = 2;
    rec[50] = static_cast<char>(10 * (i + 1));
    rec[51] = static_cast<char>(i + 1);
    w.Bytes(rec);
  }
  return w.Take();
}

std::string NpcShips() {
  std::string rec(31, '\0');
  plat::ByteWriter id;
  id.U32(kSeaPirateId);
  rec.replace(0, 4, id.Take());
  const std::string name = "海盗船";
  rec[4] = static_cast<char>(name.size());
  rec.replace(5, name.size(), name);
  plat::ByteWriter home;
  home.U16(kSeaPirateX).U16(kSeaPirateY);
  rec.replace(27, 4, home.Take());
  return rec;
}

// The ship panel and the crew window: a framed band, strips of frames, gauges in "seaf45" (power green in
// rows 126..131, durability red in rows 132..137, the reload bar yellow in rows 138..144, ammunition icons
// in the top rows), buttons as framed squares.
// "dat\snowlen.dat": one record per bearing, the lengths of strengths 15..45 rising from 120 by 12 pixels.
std::string SnowLengths() {
  std::string out;
  for (int bearing = 0; bearing < 360; ++bearing) {
    std::string text;
    for (int j = 0; j < 31; ++j) {
      std::string v = std::to_string(120 + 12 * j);
      text += std::string(3 - v.size(), ' ') + v + (j < 30 ? "," : "");
    }
    out += std::string(1, static_cast<char>(text.size())) + text;
  }
  return out;
}

SamplePicture ShipGauges() {
  SamplePicture p = FramedPanelPicture(170, 240, Rgb(90, 90, 100), Rgb(140, 140, 150), Rgb(40, 40, 50));
  auto fill = [&](int left, int top, int right, int bottom, uint16_t c) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) p.pixels[static_cast<size_t>(y) * 170 + x] = c;
  };
  fill(70, 0, 169, 52, Rgb(230, 140, 40));
  fill(74, 126, 143, 132, Rgb(40, 230, 60));
  fill(74, 132, 143, 138, Rgb(230, 40, 40));
  fill(74, 138, 143, 145, Rgb(250, 240, 40));
  return p;
}

// "seaf64": the shots in flight, seven bands of 17 rows (one shot kind each) of four 21-pixel frames, each an
// iron ball in a ring of fire on the key colour, so that a shot shows over the dark water; below them, at
// rows 119..135 of the first column, the shadow a shot casts on the water.
SamplePicture ShotSheet() {
  SamplePicture p{84, 136, std::vector<uint16_t>(84 * 136, 0)};
  for (int band = 0; band < 7; ++band)
    for (int frame = 0; frame < 4; ++frame)
      for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 21; ++x) {
          const int dx = x - 10, dy = y - 8, d2 = dx * dx + dy * dy;
          if (d2 > 49) continue;
          p.pixels[static_cast<size_t>(band * 17 + y) * 84 + frame * 21 + x] = d2 <= 16 ? Rgb(60, 60, 70) : kSeaShotColour;
        }
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 21; ++x)
      if ((x - 10) * (x - 10) + 4 * (y - 8) * (y - 8) <= 64) p.pixels[static_cast<size_t>(119 + y) * 84 + x] = Rgb(10, 20, 40);
  return p;
}

// "snowball": four 21 x 17 frames of a white ball with a grey shade on its lower right, on the key colour.
SamplePicture SnowballStrip() {
  SamplePicture p{84, 17, std::vector<uint16_t>(84 * 17, 0)};
  for (int frame = 0; frame < 4; ++frame)
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 21; ++x) {
        const int dx = x - 10, dy = y - 8;
        if (dx * dx + dy * dy > 49) continue;
        p.pixels[static_cast<size_t>(y) * 84 + frame * 21 + x] = dx + dy > 5 ? 0xC618 : 0xFFFF;
      }
  return p;
}

// "seaf43": the gun's muzzle flash, four 86 x 83 frames drawn in turn over the sea by the panel's gun: a burst
// of flame (a bright heart, an orange rim and short rays) that grows over three frames and dies down in the
// fourth, on the key colour, so that the sea shows around it.
SamplePicture MuzzleFlashStrip() {
  SamplePicture p{344, 83, std::vector<uint16_t>(344 * 83, 0)};
  constexpr int kRadius[4] = {12, 22, 32, 18};
  for (int frame = 0; frame < 4; ++frame) {
    const int r = kRadius[frame], cx = 43, cy = 45;
    for (int y = 0; y < 83; ++y)
      for (int x = 0; x < 86; ++x) {
        const int dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
        // Eight rays reach half a radius past the rim along the axes and diagonals.
        const bool ray = (dx == 0 || dy == 0 || dx == dy || dx == -dy) && d2 <= (r * 3 / 2) * (r * 3 / 2);
        uint16_t c = 0;
        if (d2 <= r * r / 4) c = kSeaFlashColour;
        else if (d2 <= r * r) c = kSeaFlashRimColour;
        else if (ray) c = kSeaFlashRayColour;
        if (c != 0) p.pixels[static_cast<size_t>(y) * 344 + frame * 86 + x] = c;
      }
  }
  return p;
}
static_assert(plat::Rgb565(250, 150, 30) == kSeaFlashRimColour && plat::Rgb565(250, 200, 60) == kSeaFlashRayColour);

// "seaf37": the ship panel's band with the ship's gun at its upper left, its barrel raised so that its muzzle
// stands on the band's top edge right under where the panel's muzzle flash bursts (the flash's frames are
// drawn at (120, 377) of the screen and the band at (0, 442): the muzzle at (163, 0) of the band).
SamplePicture ShipPanelBackground() {
  SamplePicture p = FramedPanelPicture(800, 158, Rgb(20, 50, 80), Rgb(80, 120, 160), Rgb(10, 20, 40));
  const auto put = [&](int x, int y, uint16_t c) { p.pixels[static_cast<size_t>(y) * 800 + x] = c; };
  // The barrel, from its muzzle on the top edge down to its breech, a lighter line along its left.
  for (int y = 0; y < 22; ++y)
    for (int x = kSeaPanelMuzzleX - 6; x <= kSeaPanelMuzzleX + 6; ++x) put(x, y, x == kSeaPanelMuzzleX - 4 ? Rgb(120, 120, 130) : kSeaPanelGunColour);
  // The carriage: a wooden block with two wheels.
  for (int y = 20; y < 30; ++y)
    for (int x = kSeaPanelMuzzleX - 16; x <= kSeaPanelMuzzleX + 16; ++x) put(x, y, Rgb(120, 80, 40));
  for (int wheel : {kSeaPanelMuzzleX - 11, kSeaPanelMuzzleX + 11})
    for (int y = 26; y < 34; ++y)
      for (int x = wheel - 4; x <= wheel + 4; ++x)
        if ((x - wheel) * (x - wheel) + (y - 30) * (y - 30) <= 16) put(x, y, Rgb(40, 30, 20));
  return p;
}

void AddShipPanelPictures(std::map<std::string, SamplePicture>& menu) {
  auto add = [&](const char* name, SamplePicture picture) {
    if (!menu.count(name)) menu[name] = std::move(picture);
  };
  add("seaf37", ShipPanelBackground());
  add("seaf45", ShipGauges());
  for (const char* strip : {"seaf38", "seaf39", "seaf40", "seaf41"}) add(strip, FramedPanelPicture(608, 152, Rgb(200, 190, 150), Rgb(240, 230, 200), Rgb(90, 80, 60)));
  add("seaf42", FramedPanelPicture(304, 684, Rgb(150, 200, 230), Rgb(200, 230, 250), Rgb(60, 90, 120)));
  add("seaf43", MuzzleFlashStrip());
  add("seaf44", FramedPanelPicture(102, 78, Rgb(60, 80, 110), Rgb(110, 130, 160), Rgb(30, 40, 60)));
  add("seaf56", FramedPanelPicture(176, 46, Rgb(230, 230, 230), Rgb(255, 255, 255), Rgb(120, 120, 120)));
  add("seaf63", FramedPanelPicture(18, 72, Rgb(180, 150, 90), Rgb(220, 190, 130), Rgb(90, 70, 40)));
  add("seaf69", FramedPanelPicture(18, 18, Rgb(180, 150, 90), Rgb(220, 190, 130), Rgb(90, 70, 40)));
  add("seaf55", FramedPanelPicture(435, 130, Rgb(40, 40, 60), Rgb(90, 90, 120), Rgb(10, 10, 20)));
  add("seaf74", FramedPanelPicture(40, 26, Rgb(200, 180, 120), Rgb(240, 220, 170), Rgb(100, 80, 40)));
  add("btn001", FramedPanelPicture(20, 20, Rgb(90, 120, 150), Rgb(160, 190, 220), Rgb(30, 50, 70)));
  add("seaf77", FramedPanelPicture(30, 30, Rgb(120, 100, 60), Rgb(170, 150, 100), Rgb(60, 50, 30)));
  for (const char* button : {"seaf57", "seaf58", "seaf59", "seaf60", "seaf61", "seaf62"})
    add(button, FramedPanelPicture(36, 36, Rgb(110, 80, 40), Rgb(200, 170, 110), Rgb(50, 30, 10)));
  for (const char* button : {"seaf70", "seaf73"}) add(button, FramedPanelPicture(25, 25, Rgb(110, 80, 40), Rgb(200, 170, 110), Rgb(50, 30, 10)));
  for (const char* button : {"seaf50", "seaf51", "seaf52", "seaf54", "seaf71"})
    add(button, FramedPanelPicture(19, 19, Rgb(70, 110, 70), Rgb(140, 200, 140), Rgb(20, 50, 20)));
  add("seaf53", FramedPanelPicture(19, 19, Rgb(230, 230, 90), Rgb(255, 255, 180), Rgb(120, 120, 20)));
  for (const char* button : {"seaf47", "seaf47s", "seaf76"}) add(button, FramedPanelPicture(17, 35, Rgb(130, 60, 60), Rgb(210, 130, 130), Rgb(60, 20, 20)));
  for (const char* button : {"seaf48", "seaf49"}) add(button, FramedPanelPicture(17, 20, Rgb(130, 60, 60), Rgb(210, 130, 130), Rgb(60, 20, 20)));
  add("seaf07", FramedPanelPicture(330, 489, kSeaCrewWindowColour, Rgb(250, 240, 220), Rgb(90, 80, 60)));
  for (const char* button : {"seaf11", "seaf12"}) add(button, FramedPanelPicture(64, 28, Rgb(160, 120, 60), Rgb(220, 190, 130), Rgb(70, 50, 20)));
  add("seaf08", FramedPanelPicture(23, 23, Rgb(160, 50, 50), Rgb(230, 120, 120), Rgb(70, 20, 20)));
}

void AddSea(SampleFolder& f) {
  f.Archive("map/tiles.mrg").Add("g" + std::to_string(kSeaWaterTile), WaterTile());
  f.Archive("map/tiles.mrg").Add("g" + std::to_string(kSeaSandTile), Solid(48, 48, Rgb(220, 200, 140), Rgb(210, 190, 130)));
  f.shareFiles["map/9801.map"] = WriteTileMapFile(SeaMap());
  f.Archive("map/scene.mrg").Add("s9902", DeckFloor()).Add("s9903", DeckFloor());
  f.shareFiles["map/9902.scn"] = WriteSceneMapFile(Deck());
  f.shareFiles["map/9903.scn"] = WriteSceneMapFile(Deck());
  testkit::MrgBuilder& npc = f.Archive("role/NPC.mrg");
  for (int32_t figure = 20601; figure <= 20609; ++figure) {
    const uint16_t colour = figure >= 20607 ? kSeaDamagedHullColour : kSeaHullColour;
    for (int action : {1, 2})
      npc.Add(NpcEntryName(figure, action),
              figure == kSeaPirateFigure ? PirateShipFigure(figure) : BoatFigure(figure, colour, false));
  }
  for (int32_t figure : {41094, 41095})
    for (int action : {1, 2}) npc.Add(NpcEntryName(figure, action), BoatFigure(figure, kSeaDamagedHullColour, true));
  testkit::MrgBuilder& ship = f.Archive("pic/VorShip.mrg");
  ship.Add("Ammu01", Strip(70, 50, 9, Rgb(250, 200, 60)));
  ship.Add("Ammu02", Strip(230, 210, 15, kSeaSplashColour));
  ship.Add("BigW", Strip(78, 105, 6, Rgb(150, 110, 60)));
  f.Archive("pic/VorShip01.mrg").Add("bfire5", Strip(110, 110, 11, Rgb(250, 120, 20)));
  // The hit numbers' digit strip: digits 0..9 in 15 x 15 cells from row 30, on the key colour, each drawn red
  // in seven two-pixel segments (top, upper right, lower right, bottom, lower left, upper left, middle), so
  // the number reads.
  std::vector<uint16_t> digits(15 * 195, 0);
  static constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  for (int d = 0; d < 10; ++d) {
    const int top = 30 + 15 * d;
    const auto fill = [&](int x0, int y0, int x1, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) digits[static_cast<size_t>(top + y) * 15 + x] = 0xF800;
    };
    const uint8_t on = kSegments[d];
    if (on & 0x01) fill(3, 1, 12, 3);
    if (on & 0x02) fill(10, 1, 12, 8);
    if (on & 0x04) fill(10, 7, 12, 14);
    if (on & 0x08) fill(3, 12, 12, 14);
    if (on & 0x10) fill(3, 7, 5, 14);
    if (on & 0x20) fill(3, 1, 5, 8);
    if (on & 0x40) fill(3, 7, 12, 9);
  }
  f.Archive("pic/FlashPic02.mrg").Add("613", testkit::PlainPicEntryBytes(15, 195, digits));
  auto& menu = f.pictures["pic/menu.mrg"];
  if (!menu.count("seaf64")) menu["seaf64"] = ShotSheet();
  if (!menu.count("seaf78")) menu["seaf78"] = FramedPanelPicture(28, 28, Rgb(200, 30, 30), 0xFFFF, 0x2104);
  AddShipPanelPictures(menu);
  // The deck view's vehicle button "切换内外" is the carts' "ctg006" (sampledata_transport.cpp).
  f.shareFiles["dat/ShipItem.dat"] = ShipParts();
  f.shareFiles["dat/SerShip.Dat"] = NpcShips();
  // The snowballs: the throw lengths, the ball and its splash and hit on a man.
  f.shareFiles["dat/snowlen.dat"] = SnowLengths();
  if (!menu.count("snowball")) menu["snowball"] = SnowballStrip();
  f.Archive("pic/ItemNpc1.mrg").Add("sdrop", Strip(100, 100, 7, kSeaSnowColour)).Add("sdman", Strip(60, 60, 4, kSeaSnowColour));
}

const TSampleRegistration kSea("sea", AddSea);

}  // namespace sampledata_sea
}  // namespace sampledata
