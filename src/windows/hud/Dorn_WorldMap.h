// The world-map tables of the map window: which page to open for a map, where a figure on a map is marked on
// the world-map mosaic (own figure, group members, sought person) and where the place names stand.
// World points are pixels of the mosaic with the origin at the top-left of "Map031".
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace worldmap {

struct TWorldPoint {
  int32_t x = 0, y = 0;
  friend bool operator==(const TWorldPoint&, const TWorldPoint&) = default;
};

// A place name on the world map, drawn in the given RGB565 colour.
struct TPlaceName {
  const char* text;
  int16_t x, y;
  uint16_t colour;
};

constexpr int32_t kRowUnchanged = 99;

// The figure at map pixels (x, y) of map m placed through the map's tile-map offset (three maps have fixed
// points instead).
TWorldPoint PositionPoint(uint16_t map, int32_t x, int32_t y);
// The own figure's mark in the given scene kind (0 tile map); nullopt when the map shows no own mark.
std::optional<TWorldPoint> OwnMarkPoint(int32_t sceneKind, uint16_t map, int32_t x, int32_t y);
// A group member's mark (from the member-position message).
std::optional<TWorldPoint> MemberMarkPoint(uint16_t map, int32_t x, int32_t y);
// The sought person's mark.
std::optional<TWorldPoint> SoughtMarkPoint(uint16_t map, int32_t x, int32_t y);
// The page for the own map: changes column and row (or only the column) when the map selects a page.
void ChoosePage(int32_t sceneKind, uint16_t map, int32_t& column, int32_t& row);
// The place names in drawing order.
std::span<const TPlaceName> PlaceNames();
// The base icons ("Map018") at these world points.
std::span<const TWorldPoint> BaseIconPoints();
// The maps abroad, where a sought person gets no mark.
bool IsOverseasMap(int map);
// The place of a farm region's map 9501..9521 (nullptr for other maps).
const char* FarmRegionPlace(int map);

}  // namespace worldmap
