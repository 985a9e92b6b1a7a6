// Sample content of the transport lines (see sampledata_transport.h). Pictures another topic already made
// are kept.
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/qe_figcache.h"
#include "map/Dorn_EventPackWriter.h"
#include "map/qe_mapfile.h"
#include "platform/bytes.h"
#include "sample_faces.h"
#include "sample_figures.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_labels.h"
#include "sampledata_transport.h"
#include "testsupport/figure_builder.h"
#include "testsupport/npc_sample_maps.h"

namespace sampledata {
namespace sampledata_transport {

// A vehicle frame of the figure: a box of palette index 1 outlined with index 2 on two wheels, its wheels on
// the figure's point where the map draws it whole; moving frames lift the body by one pixel.
testkit::FigureFrame CartFrame(int32_t figure, int frame, bool moving) {
  const int w = kCartFigureWidth, h = kCartFigureHeight;
  testkit::FigureFrame f;
  f.width = static_cast<uint16_t>(w);
  f.height = static_cast<uint16_t>(h);
  f.offsetX = static_cast<int16_t>(-w / 2);
  f.offsetY = static_cast<int16_t>(-WholeFigureFrameBase(figure) - h);
  f.indices.assign(static_cast<size_t>(w) * h, 0);
  const int lift = moving ? frame % 2 : 0;
  for (int y = 0; y < h - 8 - lift; ++y)
    for (int x = 0; x < w; ++x) f.indices[static_cast<size_t>(y) * w + x] = (x == 0 || x == w - 1 || y == 0 || y == h - 9 - lift) ? 2 : 1;
  for (int wheel : {8, w - 16})
    for (int y = h - 8; y < h; ++y)
      for (int x = wheel; x < wheel + 8; ++x) f.indices[static_cast<size_t>(y) * w + x] = 2;
  return f;
}

std::string CartFigure(int32_t figure, bool moving) {
  testkit::FigureFileBuilder b;
  b.Colour(1, kCartColour).Colour(2, 0x0841);
  b.Directions(8, [&](int, int k) { return CartFrame(figure, k, moving); });
  return b.Build();
}

// The inside of a cart: a plank floor with a bench along each long side.
std::string CartInterior(int w, int h) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, kCartInteriorColour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t& p = px[static_cast<size_t>(y) * w + x];
      if (y % 30 == 0) p = 0x5A23;  // the seams between the planks
      for (int top : {60, h - 110}) {
        if (x < 100 || x >= w - 100 || y < top || y >= top + 50) continue;
        const bool edge = x == 100 || x == w - 101 || y == top || y == top + 49;
        p = edge ? 0x3186 : 0x6A84;
      }
    }
  return testkit::PlainPicEntryBytes(w, h, px);
}

std::string Count(uint32_t n) { return plat::ByteWriter().U32(n).Take(); }

void Put(std::string& record, size_t at, const std::string& bytes) { std::memcpy(&record[at], bytes.data(), bytes.size()); }

std::string Station(uint16_t id, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  std::string r(36, '\0');
  Put(r, 0, plat::ByteWriter().U16(id).Take());
  Put(r, 20, plat::ByteWriter().U16(x1).U16(y1).U16(x2).U16(y2).U16(x1 - 72).U16(y1 + 48).U16(x2 - 72).U16(y2 + 48).Take());
  return r;
}

struct TStop {
  uint16_t Station;
  int32_t Arrival, Departure;
};
struct TEntry {
  uint16_t Map, Minute, X, Y;
};
std::string Route(std::initializer_list<TStop> stops, std::initializer_list<TEntry> entries) {
  std::string r(572, '\0');
  Put(r, 26, plat::ByteWriter().U16(static_cast<uint16_t>(stops.size())).Take());
  size_t at = 28;
  for (const TStop& s : stops) {
    Put(r, at, plat::ByteWriter().U16(s.Station).U32(static_cast<uint32_t>(s.Arrival)).U32(static_cast<uint32_t>(s.Departure)).Take());
    at += 10;
  }
  Put(r, 328, Count(static_cast<uint32_t>(entries.size())));
  at = 332;
  for (const TEntry& e : entries) {
    Put(r, at, plat::ByteWriter().U16(e.Map).U16(e.Minute).U16(e.X).U16(e.Y).Take());
    at += 8;
  }
  return r;
}

std::string Path(uint8_t kind, uint8_t number, std::initializer_list<std::pair<uint16_t, uint16_t>> points) {
  std::string r(256, '\0');
  r[0] = static_cast<char>(kind);
  r[1] = static_cast<char>(number);
  r[3] = static_cast<char>(points.size());
  size_t at = 11;
  for (const auto& [x, y] : points) {
    Put(r, at + 1, plat::ByteWriter().U16(x).U16(y).Take());
    at += 5;
  }
  return r;
}

TMapEventFileSpec StationMap() {
  TMapEventFileSpec s;
  s.MapId = kStationMap;
  s.Objects = {{kTicketSeller, "售票员", 288, 576}};
  s.Npcs = {{.Number = kTicketSeller, .Code = 20003, .Name = "售票员", .Column = 6, .Row = 12, .Direction = 4}};
  // Kind 19, window 5: the ticket seller of station 1 (京城站).
  s.Effects = {{.Id = 1, .Kind = 19, .Command = 5, .Params = {1, 0, 0}}};
  TDorn_Event e;
  e.Id = 10;
  e.Object = kTicketSeller;
  e.Effects = {1};
  s.Events = {e};
  return s;
}

void AddTransportContent(SampleFolder& f) {
  f.shareFiles["map/5000.map"] = testkit::SampleMap1000Ground();
  f.shareFiles["map/5000.evt"] = WriteMapEventFile(StationMap());
  // Station 1 (京城站) on map 5000; the other stations of line 1 lie on maps the sample data has not. The ferry
  // line 5 runs from station 14 (800, 800) to station 16, where its path ends (2400, 1200), and from there
  // back to station 14 along its fifth path (the pair with which a ferry leaves its second port).
  const uint16_t y = static_cast<uint16_t>(kCartStandY), endX = static_cast<uint16_t>(kCartPathEndX);
  const uint16_t loopX = static_cast<uint16_t>(kCartLoopX), loopY = static_cast<uint16_t>(kCartLoopY);
  const uint16_t passingY = static_cast<uint16_t>(kCartPassingY);
  f.shareFiles["dat/CartSta.dat"] = Count(4) + Station(1, kCartStandX, y, kCartStandX, y + 96) + Station(10, kCartPathEndX, y, kCartPathEndX, y + 96) +
                                    Station(14, 800, 800, 900, 800) + Station(16, 2400, 1200, 2500, 1200);
  std::string routes = Route({{1, 0, 20}, {10, 100, 110}, {2, 200, 210}, {3, 300, 310}, {18, 400, 410}, {4, 500, 510},
                              {19, 600, 610}, {5, 700, 710}, {17, 800, 810}, {1, 900, 910}},
                             {{5000, 40, 48, passingY}});
  for (int kind = 2; kind <= 4; ++kind) routes += Route({}, {});
  routes += Route({{14, 0, 20}, {16, 120, 130}, {14, 240, 250}}, {});
  f.shareFiles["dat/CartRoot.dat"] = Count(5) + routes;
  f.shareFiles["dat/CartPath.dat"] =
      Count(4) +
      Path(1, 1, {{static_cast<uint16_t>(kCartStandX + 48), y}, {loopX, y}, {loopX, loopY}, {endX, loopY}, {endX, y}}) +
      Path(1, 2, {{48, passingY}, {endX, passingY}}) +
      Path(5, 1, {{800, 800}, {1600, 800}, {1600, 1200}, {2400, 1200}}) +
      Path(5, 5, {{2400, 1200}, {1600, 1200}, {1600, 800}, {800, 800}});
  // The interiors ("0007" the carts of lines 1 and 2, "61" of lines 3 and 4, "109" the ferries): open floors,
  // the carts' with their plank floor as the scene's ground picture.
  for (auto [id, w, h] : {std::tuple{7, 800, 540}, {61, 800, 540}, {109, 1555, 1023}}) {
    TSceneMapFile scene;
    scene.Width = w;
    scene.Height = h;
    scene.Blocked.assign(static_cast<size_t>((w / 20) * (h / 20)), 0);
    f.shareFiles["map/" + std::to_string(id) + ".scn"] = WriteSceneMapFile(scene);
    if (id != 109 && !f.Archive("map/scene.mrg").Has("s" + std::to_string(id)))
      f.Archive("map/scene.mrg").Add("s" + std::to_string(id), CartInterior(w, h));
  }
  testkit::MrgBuilder& npc = f.Archive("role/NPC.mrg");
  for (int32_t figure : {42104, 42106, 20605}) {
    if (npc.Has(NpcEntryName(figure, 1))) continue;
    npc.Add(NpcEntryName(figure, 1), CartFigure(figure, true));
    npc.Add(NpcEntryName(figure, 2), CartFigure(figure, false));
  }
  // The tickets (their fare 30 a stop) and the passes.
  for (uint16_t code : {38001, 38002, 38003, 38004, 38005, 38006, 38101, 38102, 38103, 38104, 38105}) {
    bool have = false;
    for (const ItemRecord& r : f.items) have |= r.Code == code;
    if (have) continue;
    ItemRecord r;
    r.Code = code;
    r.Kind = 30;
    r.Name = code < 38100 ? "车票" + std::to_string(code - 38000) : "通行证" + std::to_string(code - 38100);
    r.Price = code < 38100 ? 30 : 3000;
    r.FullDurability = 1;
    r.Durability172 = 1;
    r.Weight = 1;
    r.BigPicture = code < 38100 ? kCartTicketIcon : kCartPassIcon;
    f.items.push_back(r);
  }
  for (const auto& [icon, colour, word] : {std::tuple{kCartTicketIcon, kCartTicketIconColour, U"票"},
                                           std::tuple{kCartPassIcon, kCartPassIconColour, U"证"}}) {
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", icon);
    SamplePicture p = FramedPanelPicture(36, 36, colour, 0xFFFF, 0x2104);
    DrawFaceTextCentred(p, 18, 18, word, 0xFFFF);
    f.pictures["pic/add.mrg"][name] = p;
  }
  auto& pictures = f.pictures["pic/menu.mrg"];
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  // The ticket window names its three choices over the fields their drop-downs fill, and the price.
  SamplePicture ticket = FramedPanelPicture(738, 351, kCartTicketColour, 0xFFFF, 0x2104);
  DrawLabelText(ticket, 76, 126, U"路线", 0xFFFF, 0, 0, 738, 351);
  DrawLabelText(ticket, 300, 126, U"目的地", 0xFFFF, 0, 0, 738, 351);
  DrawLabelText(ticket, 511, 126, U"票种", 0xFFFF, 0, 0, 738, 351);
  DrawLabelText(ticket, 250, 216, U"票价", 0xFFFF, 0, 0, 738, 351);
  put("ctg001", ticket);
  put("ctg001s", ticket);
  put("Ctg002", FramedPanelPicture(129, 151, 0xDEFB, 0x0841, 0x2104));
  put("Ctg003", FramedPanelPicture(50, 25, kCartButtonColour, 0xFFFF, 0x2104));
  put("Ctg004", FramedPanelPicture(194, 30, kCartButtonColour, 0xFFFF, 0x2104));
  put("Ctg005", FramedPanelPicture(194, 30, kCartButtonColour, 0xFFFF, 0x2104));
  put("ctg006", FramedPanelPicture(72, 36, kCartButtonColour, 0xFFFF, 0x2104));
  put("ctg007", FramedPanelPicture(72, 36, kCartButtonColour, 0xFFFF, 0x2104));
}

TSampleRegistration registration("transport", AddTransportContent);

}  // namespace sampledata_transport
}  // namespace sampledata
