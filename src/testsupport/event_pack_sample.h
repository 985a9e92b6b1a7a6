// The sample map-event file of the event tests: a gate object, an NPC who shouts and talks, a hunter, a
// question that leads through the door to map 1001, a locked event and both text packs.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "map/Dorn_EventPack.h"
#include "map/Dorn_EventPackWriter.h"

namespace testkit {

inline std::span<const uint8_t> Span(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

inline TMapEventFileSpec SampleSpec() {
  TMapEventFileSpec s;
  s.MapId = 1000;
  s.Objects = {{5, "城门", 100, 200}, {3199, "井", 1, 2}, {3200, "bad", 0, 0}};
  s.Npcs = {{.Number = 5, .Code = 20001, .Name = "郎中", .Column = 10, .Row = 3, .ShoutTextId = 100}};
  s.Hunters = {{.Number = 6, .Code = 20002, .Name = "山贼", .Column = 20, .Row = 20}};
  s.Effects = {{.Id = 1, .Kind = 3, .Command = 200, .Params = {-1, 0, 0}},
               {.Id = 2, .Kind = 1, .Command = 201},
               {.Id = 3, .Kind = 4, .Command = 0, .Params = {1001, 480, 480}},
               {.Id = 4, .Kind = 2, .Command = 202, .Params = {203, 204, 0}},
               {.Id = 5, .Kind = 99, .Command = 1}};
  TDorn_Event talk;
  talk.Id = 10;
  talk.Object = 5;
  talk.Effects = {1, 2};
  TDorn_Event question;
  question.Id = 11;
  question.Object = 7;
  question.Yes = 12;
  question.No = -1;
  question.Effects = {4};
  TDorn_Event door;
  door.Id = 12;
  door.Object = 8;
  door.Effects = {3};
  TDorn_Event locked;
  locked.Id = 13;
  locked.Object = 9;
  locked.Conditions = {{1, 0, 50}};
  s.Events = {talk, question, door, locked};
  s.Texts1 = {{100, "first"}, {200, "说话"}, {201, "对话"}, {202, "去吗?"}, {203, "去"}, {204, "不去"}};
  s.Texts2 = {{100, "second"}};
  return s;
}

}  // namespace testkit
