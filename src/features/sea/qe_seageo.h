// Byte packing and plane geometry shared by the boats, the shots and the boat manager: little-endian
// packing of the sea requests, the eight-way direction and the compass bearing between two map points, the
// display name of a sea map, the no-hit rectangles of some sea maps and the degree table of lobbed shots.
// Sea-map points are pixels, x to the right, y downwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

std::string SeaShortToLEBytes(uint16_t value);
std::string SeaIntToLEBytes(uint32_t value);
// Characters 1 and 2 (1..4), low byte first; missing characters count as 0.
uint16_t SeaLEBytesToShort(std::string_view text);
uint32_t SeaLEBytesToInt(std::string_view text);

// Direction 0..7 from (x0, y0) to (x1, y1): 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5 down-right,
// 6 right, 7 up-right. The same point gives 4.
int SeaDirectionOf(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Whole degrees clockwise from up, the quadrant taken from the direction argument.
int SeaBearing(int direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// 1..10 for the numerals "一".."十", 0 for any other text.
int SeaNumeralIndex(std::string_view text);
// True when the point lies in the no-hit rectangle of the map (right and bottom edges outside).
bool IsInSeaNoHitZone(int32_t map, int32_t x, int32_t y);
// "第一海域".. for maps 9801..9830, the two harbour names for 9853 and 9854, else empty.
std::string SeaAreaName(int32_t map);

// Entry i: -sin(i degrees), i = 0..360; filled by FillDegreeTable.
extern std::array<double, 361> DegreeTable;
void FillDegreeTable();
