// The home decoration's sample content: the house map of lot 3 of 百花村 and the colours of its pictures.
#pragma once

#include <cstdint>

namespace sampledata {
constexpr uint16_t kDecorHouseMap = 23005;        // lot 3 of 百花村, first floor (interior "23001")
constexpr uint16_t kDecorFirstPicture = 1000;     // kind k is drawn from picture 1000 + k
// A piece of furniture that may not stand where it is carried is drawn with its red raised a third: the sample
// pieces hold little red (a dark brown front, a light sky-blue top), so that the raised red turns the front plain
// red and the top lavender, not one near-white into another.
constexpr uint16_t kDecorFurnitureColour = 0x6208;  // (99, 65, 66); category c adds 0x0841 x (c mod 8)
constexpr uint16_t kDecorFurnitureTopColour = 0x5D59;  // (90, 170, 200): the light top of every piece of furniture
constexpr uint16_t kDecorRugColour = 0xC618;
constexpr uint16_t kDecorFloorColour = 0x7A85;     // "deco_floor": the interior's boards
constexpr uint16_t kDecorBlockedMarkColour = 0xFFE0;
constexpr uint16_t kDecorToolButtonColour = 0x4A69;   // "Mef002".."Mef006s": the tool window's buttons
// The colour of a furniture kind's part picture.
constexpr uint16_t DecorKindColour(int firstKindOfCategory) {
  return static_cast<uint16_t>(kDecorFurnitureColour + 0x0841 * (firstKindOfCategory % 8));
}
}  // namespace sampledata
