// A minimal data folder that passes the client's start-up, for the shell's tests: <root>/diziv (the program
// folder) and <root>/share (record tables, fonts, palettes, the expansion archives at their least sizes).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/qe_itemdb.h"

namespace testkit {

struct ShellFixtureOptions {
  // Item records of "Dat\Item3.dat" (record 0 is the no-item record); empty: one sample item.
  std::vector<ItemRecord> items;
  // Sizes of the two expansion archives (0: their least sizes).
  uint64_t npc31Size = 0;
  uint64_t npc32Size = 0;
  bool effectFile = true;
  bool dayLoginFile = true;
  // The three martial-skill tables (a name, a learn rule and an attribute record for each art).
  bool martialTables = true;
  struct MartialArt {
    uint16_t id = 0;
    std::string name;
    std::array<uint8_t, 3> kinds{};  // the attribute record's basic kinds: the arts window's categories 1..15
  };
  std::vector<MartialArt> martialArts{{1001, "太祖长拳", {}}};
};

// Writes the folder; returns the program folder (<root>/diziv).
std::filesystem::path WriteShellFixture(const std::filesystem::path& root, const ShellFixtureOptions& options = {});

// The launcher switches that pass the start-up's command-line check.
std::vector<std::string> LauncherParams();

}  // namespace testkit
