// The two sample maps with NPCs, a hunter and doors (the sample-data maker writes them; the end-to-end
// tests write the same files): map 1000 holds the innkeeper (a speech bubble and a question: a room for the
// night or a meal), the smith (a fighter who wanders and shouts), the gate keeper (a door to map 1001) and a
// bandit hunter whose catch starts an event fight; map 1001 holds the ferryman (he asks whether to cross, and
// a yes ferries the man back to map 1000). Both are tile maps; the NPC records and the generated figures
// ("role\<figure><pose>.cp") come with them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/qe_npcdb.h"
#include "map/Dorn_EventPackWriter.h"
#include "map/qe_mapfile.h"
#include "testsupport/figure_builder.h"

namespace testkit {

// A sample NPC's figure: its body colour (the palette index `Colour`, whose colour every finder of the figure
// looks for) and its own trim colour and hat.
enum class TNpcHat : uint8_t { Cap, Headband, Helmet, Conical, Straw };
struct TNpcSampleFigure {
  uint16_t Figure;
  uint8_t Colour;
  uint16_t Trim;
  TNpcHat Hat;
};

inline NpcRecord SampleNpcRecord(uint16_t id, const char* name, uint16_t figure, uint8_t school) {
  NpcRecord r;
  r.Id = id;
  r.Name = name;
  r.Figure = figure;
  r.Bytes79[3] = school;
  return r;
}

// NPC table records 20001..20005.
inline std::vector<NpcRecord> SampleNpcRecords() {
  return {SampleNpcRecord(20001, "客栈老板", 9001, 0), SampleNpcRecord(20002, "铁匠", 9002, 15),
          SampleNpcRecord(20003, "守门人", 9003, 0), SampleNpcRecord(20004, "山贼", 9004, 20),
          SampleNpcRecord(20005, "渡船老翁", 9005, 0)};
}

// One frame of a sample NPC, 40 x 88 (frame k of direction d), drawn on a 32 x 64 plan and scaled up: at the
// tile map's three-quarter size he stands 66 pixels tall, his name plate just over his head. A man in a long
// robe of the body colour, his hat, the hood round his face, his sleeves and his shoes of it too, so that the
// body colour spans the whole frame (a figure is found by the box its colour fills); his face and hands in
// skin, a collar, a belt and an apron edge in his trim, dark trousers between the robe's hem and the shoes, the
// legs stepping while he walks. His eyes look to the side he faces. The lowest row stands on the foot point
// where the tile map draws him.
inline constexpr int kSampleNpcWidth = 40, kSampleNpcHeight = 88;
inline FigureFrame SampleNpcFrame(const TNpcSampleFigure& f, bool walking, int d, int k) {
  constexpr int kW = 32, kH = 64;  // the plan
  const uint8_t body = f.Colour, light = static_cast<uint8_t>(f.Colour + 1), skin = static_cast<uint8_t>(f.Colour + 2),
                trim = static_cast<uint8_t>(f.Colour + 3), dark = static_cast<uint8_t>(f.Colour + 4);
  std::vector<uint8_t> plan(static_cast<size_t>(kW * kH), 0);
  auto fill = [&plan](int x0, int y0, int x1, int y1, uint8_t index) {
    for (int y = y0 < 0 ? 0 : y0; y <= y1 && y < kH; ++y)
      for (int x = x0 < 0 ? 0 : x0; x <= x1 && x < kW; ++x) plan[static_cast<size_t>(y * kW + x)] = index;
  };
  switch (f.Hat) {
    case TNpcHat::Cap:  // a square scholar's cap with its ribbons
      fill(9, 0, 22, 9, body);
      fill(0, 8, 31, 10, body);
      break;
    case TNpcHat::Headband:  // a topknot over a headband tied at the side
      fill(13, 0, 18, 4, body);
      fill(9, 5, 22, 9, body);
      fill(0, 8, 31, 10, body);
      fill(9, 7, 22, 7, trim);
      break;
    case TNpcHat::Helmet:  // a pointed helmet with cheek guards
      fill(14, 0, 17, 3, body);
      fill(10, 3, 21, 9, body);
      fill(0, 8, 31, 10, body);
      fill(10, 4, 21, 4, trim);
      break;
    case TNpcHat::Conical:  // a conical bamboo hat
      for (int y = 0; y <= 10; ++y) fill(14 - y * 3 / 2, y, 17 + y * 3 / 2, y, body);
      fill(0, 8, 31, 10, body);
      break;
    case TNpcHat::Straw:  // a wide straw hat, a low crown on a broad brim
      fill(10, 0, 21, 7, body);
      fill(0, 7, 31, 10, body);
      fill(10, 6, 21, 6, trim);
      break;
  }
  fill(9, 11, 22, 22, body);  // the hood round the face
  fill(11, 11, 20, 21, skin);  // the face: eyes toward the side he faces, a mouth
  const int look = d >= 1 && d <= 3 ? 1 : d >= 5 && d <= 7 ? -1 : 0;
  fill(13 + look, 14, 13 + look, 15, dark);
  fill(18 + look, 14, 18 + look, 15, dark);
  fill(14 + look, 18, 17 + look, 18, dark);
  fill(6, 23, 25, 55, body);  // the robe, wider toward its hem
  fill(5, 44, 26, 55, body);
  fill(12, 23, 19, 25, light);  // the collar
  fill(6, 36, 25, 38, trim);  // the belt and the apron's edge
  fill(12, 39, 19, 39, trim);
  const int swing = walking ? (k % 4 < 2 ? 2 : -2) : 0;
  fill(0, 24 + swing, 5, 42 + swing, body);  // the sleeves and the hands
  fill(26, 24 - swing, 31, 42 - swing, body);
  fill(1, 43 + swing, 4, 46 + swing, skin);
  fill(27, 43 - swing, 30, 46 - swing, skin);
  fill(9 + swing, 56, 13 + swing, 59, dark);  // the trousers and the shoes
  fill(18 - swing, 56, 22 - swing, 59, dark);
  fill(7 + swing, 60, 14 + swing, 63, body);
  fill(17 - swing, 60, 24 - swing, 63, body);
  FigureFrame fr = FigureFrame::Solid(kSampleNpcWidth, kSampleNpcHeight, 0, -kSampleNpcWidth / 2,
                                      TileMapFootOffsetY(kSampleNpcHeight, kTileMapNpcPlacedFrom));
  for (int y = 0; y < kSampleNpcHeight; ++y)
    for (int x = 0; x < kSampleNpcWidth; ++x)
      fr.indices[static_cast<size_t>(y * kSampleNpcWidth + x)] =
          plan[static_cast<size_t>(y * kH / kSampleNpcHeight * kW + x * kW / kSampleNpcWidth)];
  return fr;
}

// The figure entries (name, bytes): a standing ("s") and a walking ("w") pose, 8 frames a direction, each NPC
// in his body colour, his trim and his hat.
inline std::vector<std::pair<std::string, std::string>> SampleNpcFigures() {
  std::vector<std::pair<std::string, std::string>> out;
  const TNpcSampleFigure figures[] = {{9001, 40, 0xDDA7, TNpcHat::Cap},       // the innkeeper, gold trim
                                      {9002, 80, 0x6A25, TNpcHat::Headband},  // the smith, leather
                                      {9003, 120, 0xA945, TNpcHat::Helmet},   // the gate keeper, red
                                      {9004, 160, 0x18E3, TNpcHat::Conical},  // the bandit, black
                                      {9005, 200, 0x2B59, TNpcHat::Straw}};   // the ferryman, river blue
  for (const auto& f : figures)
    for (const char* pose : {"s", "w"}) {
      FigureFileBuilder b;
      b.Colour(f.Colour, static_cast<uint16_t>(0x8000 | f.Colour * 97));
      b.Colour(static_cast<uint8_t>(f.Colour + 1), 0xFFFF);
      b.Colour(static_cast<uint8_t>(f.Colour + 2), 0xEDF2);
      b.Colour(static_cast<uint8_t>(f.Colour + 3), f.Trim);
      b.Colour(static_cast<uint8_t>(f.Colour + 4), 0x2945);
      const bool walking = pose[0] == 'w';
      b.Directions(8, [&](int d, int k) { return SampleNpcFrame(f, walking, d, k); });
      out.emplace_back("role\\" + std::to_string(f.Figure) + pose + ".cp", b.Build());
    }
  return out;
}

// The innkeeper's branch for a room: its effect report is what the server answers with the night's price.
inline constexpr int16_t kSampleInnRoomEvent = 14;

inline TMapEventFileSpec SampleMap1000() {
  TMapEventFileSpec s;
  s.MapId = 1000;
  s.Objects = {{1, "客栈老板", 480, 480}, {2, "守门人", 672, 480}, {3, "山贼", 1440, 480}, {4, "铁匠", 576, 672}};
  s.Npcs = {{.Number = 1, .Code = 20001, .Name = "客栈老板", .Column = 10, .Row = 10, .Direction = 4},
            {.Number = 2, .Code = 20003, .Name = "守门人", .Column = 14, .Row = 10, .Direction = 2},
            {.Number = 4, .Code = 20002, .Name = "铁匠", .Column = 12, .Row = 14, .Direction = 4, .MoveKind = 2,
             .ShoutTextId = 300}};
  s.Hunters = {{.Number = 3, .Code = 20004, .Name = "山贼", .Column = 30, .Row = 10, .Direction = 2}};
  // The innkeeper greets the man in a bubble and asks what he wants: 住店 reports the room's effect (the
  // server answers with the price of the night), 打尖 gets a word about the meal.
  s.Effects = {{.Id = 1, .Kind = 3, .Command = 100, .Params = {-1, 0, 0}},
               {.Id = 2, .Kind = 2, .Command = 101, .Params = {102, 103, 0}},
               {.Id = 3, .Kind = 4, .Command = 0, .Params = {1001, 480, 480}},
               {.Id = 4, .Kind = 7},
               {.Id = 5, .Kind = 7},
               {.Id = 6, .Kind = 1, .Command = 104}};
  TDorn_Event inn;
  inn.Id = 10;
  inn.Object = 1;
  inn.Effects = {1, 2};
  inn.Yes = kSampleInnRoomEvent;
  inn.No = 15;
  TDorn_Event room;
  room.Id = kSampleInnRoomEvent;
  room.Effects = {5};
  TDorn_Event meal;
  meal.Id = 15;
  meal.Effects = {6};
  TDorn_Event door;
  door.Id = 11;
  door.Object = 2;
  door.Effects = {4, 3};
  TDorn_Event bandit;
  bandit.Id = 12;
  bandit.Object = 3;
  bandit.FightCode = 501;
  TDorn_Event smith;
  smith.Id = 13;
  smith.Object = 4;
  smith.Effects = {4};
  s.Events = {inn, door, bandit, smith, room, meal};
  s.Texts1 = {{100, "客官里边请！"}, {101, "小店有上好的酒菜，客官要住店还是打尖？"}, {102, "住店"},
              {103, "打尖"}, {104, "好嘞，酒菜马上就来！"}, {300, "打铁喽！"}, {301, "上好的兵器！"}};
  s.Texts2 = {{301, "刀枪剑戟，样样都有！"}};
  return s;
}

inline TMapEventFileSpec SampleMap1001() {
  TMapEventFileSpec s;
  s.MapId = 1001;
  s.Objects = {{1, "渡船老翁", 480, 480}};
  s.Npcs = {{.Number = 1, .Code = 20005, .Name = "渡船老翁", .Column = 12, .Row = 10, .Direction = 4}};
  // The ferryman asks whether the man wants to cross; on a yes he says his line in the talk window and the
  // crossing waits until the talk is closed; on a no nothing happens.
  s.Effects = {{.Id = 1, .Kind = 1, .Command = 100, .Params = {-1, 0, 0}},
               {.Id = 2, .Kind = 4, .Command = 0, .Params = {1000, 624, 480}},
               {.Id = 3, .Kind = 2, .Command = 101, .Params = {102, 103, 0}}};
  TDorn_Event ask;
  ask.Id = 10;
  ask.Object = 1;
  ask.Effects = {3};
  ask.Yes = 20;
  TDorn_Event back;
  back.Id = 20;
  back.Effects = {1, 2};
  s.Events = {ask, back};
  s.Texts1 = {{100, "坐稳了，回城喽！"}, {101, "客官要坐船过河吗？"}, {102, "坐船过河"}, {103, "不坐了"}};
  return s;
}

// The ground of map 1000: an open 60 x 40 tile field (grass tiles "g1", nothing blocked), so that the
// NPCs wander and the hunter chases freely.
inline std::string SampleMap1000Ground() {
  TTileMapFile map;
  map.Columns = 60;
  map.Rows = 40;
  map.StartColumn = 10;
  map.StartRow = 13;
  map.Ground.assign(static_cast<size_t>(map.Columns) * static_cast<size_t>(map.Rows), 1);
  map.Blocked.assign(static_cast<size_t>(map.Columns) * 3 * static_cast<size_t>(map.Rows) * 3, 0);
  return WriteTileMapFile(map);
}

}  // namespace testkit
