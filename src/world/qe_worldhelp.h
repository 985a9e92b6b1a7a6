// Small routines of the world model that callers all over the client use: little-endian packing, the item
// kind tests that choose one of the role's five bag lists, byte tests, the fixed view projection between the
// ground plane and the screen with the eight points around a point, the free spot beside a figure, the
// direction of a step, the area code of the current map and the expansion of chat item links.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "map/qe_cell.h"

std::string PackWord(int16_t value);
std::string PackLong(int32_t value);
// The four bytes at a 1-based position, lowest first, as a signed value. A position whose four bytes are not
// all inside the text throws std::out_of_range.
int32_t ReadLongAt(std::string_view text, size_t position);

bool IsBagList1Kind(uint8_t kind);
bool IsBagList2Kind(uint8_t kind);
bool IsBagList3Kind(uint8_t kind);
bool IsBagList4Kind(uint8_t kind);
bool IsBagList5Kind(uint8_t kind);
bool IsKind42(uint8_t kind);
uint8_t GradeOf100(uint8_t value);
bool IsOne(uint8_t value);
// Mode 1: byte1 is 0 or a space; mode 2: (byte1, byte2) is one of the 60 codes no name may hold.
bool IsNameFilterChar(int mode, uint8_t byte1, uint8_t byte2);

// The view projection: a ground vector (x, y, z) to the screen (x', y', depth).
void ProjectIsoVector(const std::array<float, 3>& in, std::array<float, 3>& out);
// The inverse for height 0: (x', y') to (x', 2 y', 0).
void UnprojectIsoVector(const std::array<float, 2>& in, std::array<float, 3>& out);
// The screen point of a ground point, each coordinate truncated toward zero.
void ProjectGroundPoint(int32_t gx, int32_t gy, int32_t& sx, int32_t& sy);
// The eight screen points around (x, y) at ground distance c, point i in direction i.
void PointsAroundIso(int32_t x, int32_t y, int32_t c, std::array<int32_t, 8>& xs, std::array<int32_t, 8>& ys);
// A free point beside a figure at (x, y) facing `direction`; false (outs unwritten) when none is free.
bool FindFreeSpotNear(int32_t x, int32_t y, int32_t c, int32_t& outX, int32_t& outY, int direction);
// The preference order of FindFreeSpotNear for a facing.
extern const uint8_t kFreeSpotOrder[8][8];
int DirectionOfStep(int32_t x, int32_t y, int32_t tx, int32_t ty);
// The area code of the current map (the children's lists compare it with a child's location div 100).
int32_t GetMapAreaCode();
int32_t MapAreaCodeOf(int32_t mapId);
// Writes out the chat item links (a NUL byte and 5 bytes: code u16, amount u16, variant u8) of a text as
// "【name】" (only links the chat window holds as attached items when `check` is set; others vanish). A link
// cut at the end of the text stops the expansion and is dropped.
std::string ExpandItemLinks(std::string text, bool check);

// The pixel size of a walk cell by scene kind: 16 on tile maps (0), 20 on scene maps (1), 0 otherwise.
int32_t WalkCellSize(int sceneKind);
// The current scene kind: -1 without a scene controller.
int CurrentSceneKind();
// Whether the walk cell of a map point is blocked on the current tile or scene map (always blocked when the
// map is not loaded).
bool IsWalkCellBlocked(int sceneKind, TCell cell);
// Whether the walk grid of a tile (0) or scene (1) map is loaded.
bool WalkGridLoaded(int sceneKind);
