// The transport lines' sample content: the station map 5000 (京城站, open ground with a ticket seller), the
// three line files (line 1 stands at 京城站 on map 5000, leaves east along its first path, which loops east,
// south, west and north again to a stop of station 10 at the path's end, ten seconds' ride; it enters map 5000
// along its second path on a row below the station, in view of a man standing at the entry point; line 5 runs
// between 扬州港 and 艋舯港), the vehicle figures, the tickets and passes and the transport windows' pictures.
#pragma once

#include <cstdint>

namespace sampledata {

constexpr uint16_t kStationMap = 5000;
constexpr int32_t kTicketSeller = 1;
constexpr int32_t kStationEntryX = 480, kStationEntryY = 624;  // where the demo account stands
constexpr int32_t kCartStandX = 672, kCartStandY = 624;       // line 1 stands at 京城站 here
constexpr int32_t kCartPathEndX = 2400;                       // line 1's first path ends on row 624 here
constexpr int32_t kCartLoopX = 2640, kCartLoopY = 1296;       // the far corner of the first path's loop
constexpr int32_t kCartPassingY = 744;                        // the row along which line 1 enters the map
constexpr uint16_t kCartColour = 0xFC00;                      // figures 42104, 42106 and 20605
constexpr uint16_t kCartTicketColour = 0x5A4B;                // "ctg001": the ticket seller's window
constexpr uint16_t kCartButtonColour = 0x9CD3;                // the ticket window's and vehicle buttons
constexpr uint16_t kCartInteriorColour = 0x9B06;              // the plank floor inside the carts ("s7", "s61")
constexpr int kCartFigureWidth = 64, kCartFigureHeight = 44;
// The bag icons of the tickets (one for every line) and of the passes: framed squares of these colours with
// the word "票" or "证".
constexpr uint16_t kCartTicketIcon = 9411, kCartPassIcon = 9412;
constexpr uint16_t kCartTicketIconColour = 0x4C9A, kCartPassIconColour = 0x8B0C;
// The ticket of line 1 from stop 1 to stop 10 for one person (its bag amount).
constexpr uint16_t kLine1TicketWord = 10 << 11 | 1 << 8 | 1 << 3;

}  // namespace sampledata
