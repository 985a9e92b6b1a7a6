// Writes map event files in the layout that TDorn_objArray::LoadMapObjects reads (see Dorn_EventPack.h):
// used by the sample-data maker, the test server's maps and the tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "map/Dorn_EventPack.h"

struct TNpcEntrySpec {
  int16_t Number = 0;
  uint16_t Code = 0;
  std::string Name{};
  int32_t Column = 0, Row = 0;
  uint8_t Direction = 4;
  uint8_t MoveKind = 0;
  int32_t SecondColumn = 0, SecondRow = 0;
  uint8_t StartHour = 0, EndHour = 0;
  int32_t ShoutTextId = 0;
};

struct THunterEntrySpec {
  int16_t Number = 0;
  uint16_t Code = 0;
  std::string Name;
  int32_t Column = 0, Row = 0;
  uint8_t Direction = 4;
  uint8_t StartHour = 255, EndHour = 0;
};

struct TMapObjectSpec {
  uint16_t Number = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
};

struct TMapEventFileSpec {
  uint16_t MapId = 0;
  std::vector<TMapObjectSpec> Objects;
  std::vector<TNpcEntrySpec> Npcs;
  std::vector<THunterEntrySpec> Hunters;
  std::vector<TDorn_Effect> Effects;
  std::vector<TDorn_Event> Events;
  std::vector<std::pair<int32_t, std::string>> Texts1, Texts2;
};

std::array<uint8_t, TDorn_EventPack::kNpcEntrySize> MakeNpcEntry(const TNpcEntrySpec& spec);
std::array<uint8_t, TDorn_EventPack::kHunterEntrySize> MakeHunterEntry(const THunterEntrySpec& spec);
std::string WriteMapEventFile(const TMapEventFileSpec& spec);
