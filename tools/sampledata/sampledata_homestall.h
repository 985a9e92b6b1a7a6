// The home stalls' and cabinets' sample pictures: the stall and cabinet windows and the quantity dialog, each a framed panel of its own
// colour, so that a frame shows which window is open.
#pragma once

#include <cstdint>

namespace sampledata {
constexpr uint16_t kStallBuyingColour = 0x4A2C;   // "home10": the buying stall
constexpr uint16_t kStallMasterColour = 0x3A4D;   // "home11": the selling stall, its master's window
constexpr uint16_t kStallVisitorColour = 0x52AE;  // "home12": the selling stall, a visitor's window
constexpr uint16_t kStallDialogColour = 0x6B0C;   // "home13", "home13s": the quantity dialog
constexpr uint16_t kStallFieldColour = 0x0841;    // its two fields, under "收购数量" and "收购金额"
constexpr uint16_t kStallListColour = 0x2124;     // "home19", "home20": the list and basket panels
constexpr uint16_t kStallButtonColour = 0x7C62;   // "pad015", "pad016": Buy and Cancel
constexpr uint16_t kCabinetColour = 0x5A8B;       // "home15": the item cabinet's window
constexpr uint16_t kBookCaseColour = 0x628A;      // "home14": the book case's window
}  // namespace sampledata
