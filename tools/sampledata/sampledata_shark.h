// The shark content's colours that the end-to-end tests look for.
#pragma once

#include <cstdint>

namespace sampledata {

// The shark items 54101..54106: list-3 goods with icons "bm09581".."bm09586", each of its own colour.
constexpr uint16_t kSharkItemFirst = 54101;
constexpr int kSharkItemIconBase = 9581;
constexpr uint16_t SharkItemColour(int i) { return static_cast<uint16_t>(0x0A1F + 0x2800 * i); }
// The shark menu's blue body.
constexpr uint16_t kSharkMenuColour = 0x2B5F;

}  // namespace sampledata
