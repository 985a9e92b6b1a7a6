// The map files of the scene, in our own formats (all numbers little-endian). They come from outside the
// program, so every reader takes a byte span, checks each size against its limit before allocating and
// refuses a damaged file with a reason; the loaders then log the reason and leave an empty, blocked map.
//
// Tile map "map\<id>.map" (48-pixel ground tiles, 16-pixel walk cells, three to a tile side):
//   "QTM1"; u16 columns C (1..640), u16 rows R (1..480) in tiles; u16 start column, u16 start row (tiles);
//   C x R u16 ground picture numbers, row by row (0: no tile);
//   four object layers, each a u16 count and count records of (u16 picture number, u16 tile column,
//   u16 tile row); at most 3,600 objects in all (layer 1 lies flat on the ground, layer 2 stands among the
//   figures, layers 3 and 4 lie over them);
//   the walk bits: (3C x 3R + 7) / 8 bytes, bit i (bit i mod 8 of byte i / 8) is the cell
//   (i mod 3C, i div 3C), set = blocked;
//   u8 sea flag: 1 is followed by the 38,400-byte sea bitmap (640 x 480 tiles, byte 480 x (x div 8) + y,
//   bit x mod 8, set = blocked for ships); 0 means no sea (every tile blocked for ships).
//   Ground picture n is entry "g<n>", object picture n entry "o<n>" of "map\tiles.mrg" (16-bit pictures,
//   key colour 0); an object picture stands with its bottom-left corner on the bottom-left of its tile.
//
// Scene map "map\<id>.scn" (20-pixel walk cells):
//   "QSC1"; u16 width, u16 height in pixels (1..20,000); u16 element count (at most 4,000), each element:
//   u8 layer (2..5), u8 name length (1..32) and the name, u8 state, i32 x, i32 y (top-left of its picture),
//   u16 width, u16 height (the picture's; the element stands on its bottom edge);
//   the walk bits of the ceil(width / 20) x ceil(height / 20) cells as on tile maps.
//   The ground is entry "s<id>" of "map\scene.mrg"; an element in state s is entry <name> (s = 0) or
//   <name>_<s>. Layer 2 lies flat on the ground, layer 3 stands among the figures, layers 4 and 5 lie over.
//
// Scene table "dat\scene.tab":
//   "QST1"; u16 count (at most 5,000), each record: u16 map id, u8 scene kind (0 tile map, 1 scene map,
//   6 headquarters, 8 home), u8 name length (at most 32) and the name, u8 music kind 1..4, u8 small
//   figures (1: figures at three-quarter size), u8 weather (0 none), u8 forbidden actions (bit n: action n).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr size_t kSeaBitmapBytes = 38400;
constexpr int32_t kMaxMapObjects = 3600;

struct TMapObjectRecord {
  uint16_t Picture = 0;
  uint16_t Column = 0, Row = 0;
};

struct TTileMapFile {
  int32_t Columns = 0, Rows = 0;   // tiles
  int32_t StartColumn = 0, StartRow = 0;
  std::vector<uint16_t> Ground;    // Columns x Rows
  std::array<std::vector<TMapObjectRecord>, 4> Layers;
  std::vector<uint8_t> Blocked;    // 3 Columns x 3 Rows walk cells, 1 = blocked
  std::vector<uint8_t> SeaBits;    // kSeaBitmapBytes or empty
};

struct TSceneElementRecord {
  uint8_t Layer = 2;
  std::string Name;
  uint8_t State = 0;
  int32_t X = 0, Y = 0;
  int32_t Width = 0, Height = 0;
};

struct TSceneMapFile {
  int32_t Width = 0, Height = 0;  // pixels
  std::vector<TSceneElementRecord> Elements;
  int32_t Columns = 0, Rows = 0;  // 20-pixel cells
  std::vector<uint8_t> Blocked;
};

struct TSceneTableRecord {
  uint16_t MapId = 0;
  uint8_t Kind = 0;
  std::string Name;
  uint8_t Music = 1;
  uint8_t SmallFigures = 0;
  uint8_t Weather = 0;
  uint8_t Forbidden = 0;
};

// Each returns false with a reason (and leaves `out` in an unspecified but valid state) for a damaged file.
bool ReadTileMapFile(std::span<const uint8_t> bytes, TTileMapFile& out, std::string& error);
bool ReadSceneMapFile(std::span<const uint8_t> bytes, TSceneMapFile& out, std::string& error);
bool ReadSceneTableFile(std::span<const uint8_t> bytes, std::vector<TSceneTableRecord>& out, std::string& error);

// Writers (the sample-data maker, tests and benchmarks).
std::string WriteTileMapFile(const TTileMapFile& map);
std::string WriteSceneMapFile(const TSceneMapFile& map);
std::string WriteSceneTableFile(const std::vector<TSceneTableRecord>& records);

// The largest map file a loader reads (bytes).
constexpr size_t kMaxMapFileBytes = 8u << 20;
// Reads a data-folder file ("map\21001.scn") with the size limit; false when missing or too large.
bool ReadDataFileLimited(const std::string& name, std::vector<uint8_t>& bytes, size_t limit, std::string& error);
