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

struct TNpcSampleFigure {
  uint16_t Figure;
  uint8_t Colour;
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

// The figure entries (name, bytes): a standing ("s") and a walking ("w") pose, 8 frames a direction; each
// frame a 32 x 64 body whose lowest row stands on the foot point where the tile map draws it.
inline std::vector<std::pair<std::string, std::string>> SampleNpcFigures() {
  std::vector<std::pair<std::string, std::string>> out;
  const TNpcSampleFigure figures[] = {{9001, 40}, {9002, 80}, {9003, 120}, {9004, 160}, {9005, 200}};
  for (const auto& f : figures)
    for (const char* pose : {"s", "w"}) {
      FigureFileBuilder b;
      b.Colour(f.Colour, static_cast<uint16_t>(0x8000 | f.Colour * 97));
      b.Colour(static_cast<uint8_t>(f.Colour + 1), 0xFFFF);
      b.Directions(8, [&](int d, int k) {
        FigureFrame fr = FigureFrame::Solid(32, 64, f.Colour, -16, TileMapFootOffsetY(64, kTileMapNpcPlacedFrom));
        // A light band that moves with the frame and a mark on the facing side.
        for (int x = 0; x < 32; ++x) fr.indices[static_cast<size_t>(((k * 8) % 64) * 32 + x)] = f.Colour + 1;
        fr.indices[static_cast<size_t>(8 * 32 + (d * 4) % 32)] = f.Colour + 1;
        return fr;
      });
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
