// Sample pictures of the world map window: the mosaic pieces (land with a coast and a grid of roads), the
// sample town drawn where the map window marks a figure standing in it, the base icon, the own, member and
// sought marks and the four arrow buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "sampledata.h"

namespace sampledata {
namespace sampledata_worldmap {

uint16_t C(int r, int g, int b) {
  const uint16_t c = plat::Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return c == 0 ? 0x0841 : c;  // 0 is the transparent key
}

// A piece of the world map whose top-left stands at world point (wx, wy): land shaded by the world position,
// sea beyond x 1650 and above y -500, and a road every 200 world pixels.
SamplePicture Piece(int w, int h, int wx, int wy) {
  SamplePicture p{w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int gx = wx + x, gy = wy + y;
      uint16_t c;
      if (gx > 1650 || gy < -500) c = C(40, 80, 160);
      else if (gx % 200 == 0 || gy % 200 == 0) c = C(150, 120, 80);
      else c = C(90 + (gx + 400) % 60, 140 + (gy + 600) % 50, 70);
      p.pixels[static_cast<size_t>(y) * w + x] = c;
    }
  return p;
}

SamplePicture Solid(int w, int h, uint16_t body, uint16_t edge) {
  SamplePicture p{w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, body)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) p.pixels[static_cast<size_t>(y) * w + x] = edge;
  return p;
}

// An arrow button: 0 left, 1 right, 2 up, 3 down; only the arrow head is opaque (cream in a dark rim), so
// that a place name under the button stays readable around it and a click beside the head reaches the map.
SamplePicture Arrow(int direction) {
  SamplePicture p{25, 25, std::vector<uint16_t>(25 * 25, 0)};
  auto set = [&p, direction](int k, int j, uint16_t c) {
    int x = 0, y = 0;
    switch (direction) {
      case 0: x = 5 + k; y = 12 + j; break;
      case 1: x = 19 - k; y = 12 + j; break;
      case 2: x = 12 + j; y = 5 + k; break;
      default: x = 12 + j; y = 19 - k; break;
    }
    p.pixels[static_cast<size_t>(y) * 25 + x] = c;
  };
  for (int k = 0; k < 15; ++k)
    for (int j = -(k * 2 / 3); j <= k * 2 / 3; ++j) {
      const bool rim = k == 0 || k == 14 || j == -(k * 2 / 3) || j == k * 2 / 3;
      set(k, j, rim ? C(60, 40, 20) : C(250, 240, 200));
    }
  return p;
}

// The town (tile map 1001, 40 x 30 tiles of 48 pixels) lies in the world-wide pixel plane at no offset, so
// the map window marks a figure in it within the world rectangle of TownOnWorldMap (the mark's 12 x 12 part
// from the point on): a walled town with red roofs there, on the top-left piece.
void DrawTown(SamplePicture& piece) {
  const TownRect r = TownOnWorldMap();
  auto put = [&piece](int x, int y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < piece.width && y < piece.height) piece.pixels[static_cast<size_t>(y) * piece.width + x] = c;
  };
  const uint16_t wall = C(120, 110, 100), street = C(170, 150, 110), roof = C(180, 50, 40);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const bool edge = x < r.left + 2 || y < r.top + 2 || x >= r.right - 2 || y >= r.bottom - 2;
      const bool house = (x - r.left) % 14 >= 4 && (x - r.left) % 14 < 11 && (y - r.top) % 12 >= 4 && (y - r.top) % 12 < 9;
      put(x, y, edge ? wall : house ? roof : street);
    }
}

}  // namespace sampledata_worldmap

TownRect TownOnWorldMap() {
  // trunc(p x 0.0313) - 6 over the town's 1920 x 1440 map pixels, and the mark's 12 pixels beyond.
  return {0, 0, 56 + 12, 40 + 12};
}

namespace sampledata_worldmap {

void AddWorldMap(SampleFolder& folder) {
  auto& menu = folder.pictures["pic/menu.mrg"];
  menu["Map031"] = Piece(800, 600, 0, 0);
  DrawTown(menu["Map031"]);
  menu["Map030"] = Piece(800, 600, 800, 0);
  menu["Map027"] = Piece(400, 600, -400, 0);
  menu["Map025"] = Piece(800, 300, 0, -300);
  menu["Map026"] = Piece(800, 300, 800, -300);
  menu["Map029"] = Piece(800, 300, 800, -600);
  menu["Map028"] = Piece(800, 300, 0, 600);
  menu["Map032"] = Piece(800, 300, 800, 600);
  menu["Map024"] = Piece(400, 600, 1600, 0);
  menu["Map018"] = Solid(20, 20, C(200, 60, 40), C(250, 220, 80));
  SamplePicture sought{12, 12, std::vector<uint16_t>(144, 0)};
  for (int i = 0; i < 12; ++i) sought.pixels[static_cast<size_t>(i) * 12 + i] = sought.pixels[static_cast<size_t>(i) * 12 + 11 - i] = C(255, 255, 0);
  menu["fpoint"] = sought;
  for (int d = 0; d < 4; ++d) menu["map01" + std::to_string(d + 1)] = Arrow(d);
}

const TSampleRegistration registration("worldmap", AddWorldMap);

}  // namespace sampledata_worldmap
}  // namespace sampledata
