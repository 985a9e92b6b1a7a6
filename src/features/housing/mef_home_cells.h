// The town view's plot pictures: while a village or town area is shown as a scene map, each plot's house,
// closed door and signboard are elements of the scene whose pictures follow the plot list (kind 188
// sub-codes 16 and 34).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// By plot number (from 1): the elements of the plot's house, closed door and signboard, and the base number of
// its house picture (0: the town's plot 13, whose pictures are fixed).
struct TPlotCells {
  int32_t house, door, sign;
  uint32_t base;
};

inline constexpr std::array<TPlotCells, 23> kVillageCells{{
    {0, 3, 8, 2100200},    {1, 4, 6, 2100200},    {7, 11, 12, 2100300},  {13, 14, 19, 2100000}, {20, 21, 27, 2100000},
    {33, 34, 37, 2100000}, {25, 26, 22, 2100000}, {32, 35, 31, 2100000}, {50, 51, 49, 2100000}, {57, 58, 56, 2100000},
    {64, 66, 62, 2100000}, {67, 69, 65, 2100000}, {72, 73, 71, 2100000}, {77, 78, 75, 2100000}, {84, 87, 81, 2100000},
    {89, 94, 88, 2100000}, {85, 86, 83, 2100000}, {91, 92, 90, 2100000}, {17, 18, 15, 2100000}, {29, 30, 28, 2100000},
    {38, 40, 36, 2100000}, {45, 48, 46, 2100000}, {54, 55, 52, 2100300},
}};
inline constexpr std::array<TPlotCells, 22> kTownCells{{
    {0, 3, 6, 2200700},    {7, 10, 13, 2200000},  {12, 18, 20, 2200000}, {22, 24, 26, 2200000}, {27, 29, 32, 2200000},
    {35, 36, 38, 2200000}, {41, 43, 47, 2200000}, {31, 37, 34, 2200000}, {39, 42, 40, 2200000}, {48, 51, 46, 2200000},
    {71, 76, 79, 2200000}, {77, 82, 84, 2200000}, {1, 4, 2, 0},          {8, 11, 9, 2200000},   {15, 17, 16, 2200700},
    {45, 49, 50, 2200000}, {52, 54, 53, 2200000}, {57, 59, 58, 2200000}, {61, 64, 62, 2200000}, {67, 70, 69, 2200700},
    {65, 68, 66, 2200000}, {73, 75, 74, 2200000},
}};
// One value per element of the area's scene map (100 for a village, 87 for a town): 2 the element's own
// picture, a value above 21001 and below 2200807 the picture of that name, 5 and the rest hidden.
std::vector<uint32_t>& TownPlotCells();

// The plot number of the house the own map belongs to: the decimal map number's 4th and 5th characters as m,
// then (m + 1) div 2.
int32_t OwnPlotNumber(int32_t mapNo);

// Sets the three elements (house, closed door, signboard) of one 30-byte plot entry in the values of a village
// (`village`) or a town; a plot number outside the layout sets nothing.
void SetTownPlotCells(bool village, std::string_view entry, std::vector<uint32_t>& cells);

// Sub-code 16 (after the plot table): rebuilds the values from the list (area id, then 30-byte entries) and
// hands them to the scene, in scene kind 1 only.
void HandleHomePlotCells(std::string_view body);
// Sub-code 34 (after the plot table): one plot's elements in the existing values (scene kind 1), or the upper
// floor's door of the own house (scene kind 8). Both read the body with the message body reader: a body
// shorter than its area id (and, for 34, its entry) ends them with the range error.
void HandleHomePlotCellsUpdate(std::string_view body);
