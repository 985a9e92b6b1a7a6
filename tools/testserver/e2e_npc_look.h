// What a player sees of the map's NPCs and of the talk window in a frame: a figure found by its colour (its box
// and foot point), the talk window's pictures, pages, speaker and arrows.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_text_probe.h"
#include "platform/surface.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/npc_sample_maps.h"

namespace e2e {

// The box a colour fills on the frame (inside the given box); false when it shows nowhere there.
struct NpcColourBox {
  int left = 0, top = 0, right = -1, bottom = -1;
};
bool NpcColourBoxOf(const plat::Surface& frame, uint16_t colour, NpcColourBox& box, int left = 0, int top = 0,
                    int right = 800, int bottom = 600);
inline bool NpcColourShown(const plat::Surface& frame, uint16_t colour) {
  NpcColourBox box;
  return NpcColourBoxOf(frame, colour, box);
}
// The foot point of a sample figure of the tile map (drawn at three-quarter size, its lowest row just above the
// foot) from the box of its colour; false when it is not in view or not whole.
inline bool NpcFigureFootOf(const plat::Surface& frame, uint16_t colour, int& x, int& y) {
  NpcColourBox box;
  if (!NpcColourBoxOf(frame, colour, box)) return false;
  x = (box.left + box.right + 1) / 2;
  y = box.bottom + 1;
  return box.right - box.left + 1 == testkit::kSampleNpcWidth * 3 / 4 &&
         box.bottom - box.top + 1 == testkit::kSampleNpcHeight * 3 / 4;
}
// Every figure that shows the colour, left to right: the boxes of the colour's patches, patches less than
// `gap` pixels apart taken as one figure (the light band across a sample figure cuts its body in two).
std::vector<NpcColourBox> NpcFigureBoxesOf(const plat::Surface& frame, uint16_t colour, int gap = 6);
// Where a player clicks figure `who` of a group of eight, each drawn solid in one of two colours of its own
// (facing left or right), all of one size (the largest patch seen: a figure in the open), when a click takes
// every figure whose place it hits: a point of a plain patch of its colour (no text or window over it) outside
// the room a figure of that size needs around what shows of each other one, and a little off it; the lowest
// such point. False when the figure shows nowhere or has no such point.
bool LoneFigureClickPoint(const plat::Surface& frame, const std::array<std::array<uint16_t, 2>, 8>& colours, int who,
                          int& x, int& y);
// The middle of a figure's box, where a player clicks it.
inline void NpcFigureMiddle(const NpcColourBox& box, int& x, int& y) {
  x = (box.left + box.right + 1) / 2;
  y = (box.top + box.bottom + 1) / 2;
}

// ---- the talk window at (100, 100): the speaker's name left under the portrait, the NPC's page in the upper
// text area (the player's in the lower one), the arrow of the side that speaks.
inline constexpr uint16_t kNpcTalkWindow = 0x18C3, kNpcTalkArrow = 0x7BEF, kNpcTalkTextColour = 0xFFFF;
inline constexpr int kNpcTalkLeft = 100, kNpcTalkTop = 100;
// The window's picture and its page arrow, each in a colour of its own, for a test's menu archive; the arrow
// carries the sample data's face (a right-pointing head) so a player finds it by its look.
inline void AddNpcTalkPictures(testkit::MrgBuilder& menu) {
  menu.Add("tlk002", SolidPicture(591, 339, kNpcTalkWindow));
  menu.Add("arr202", FacedPicture("arr202", 72, 20, kNpcTalkArrow));
}
inline bool NpcTalkShown(const plat::Surface& frame) {
  return frame.GetPixel(kNpcTalkLeft + 10, kNpcTalkTop + 330) == kNpcTalkWindow &&
         frame.GetPixel(kNpcTalkLeft + 580, kNpcTalkTop + 10) == kNpcTalkWindow;
}
inline bool NpcTalkPageShows(const plat::Surface& frame, const std::string& text) {
  return ScreenText::At(frame, text, kNpcTalkLeft + 205, kNpcTalkTop + 48, kNpcTalkTextColour);
}
// The speaker's name, centred under the portrait by its length.
inline bool NpcTalkSpeakerShows(const plat::Surface& frame, const std::string& name) {
  const int x = kNpcTalkLeft + 102 - static_cast<int>(static_cast<double>(name.size()) * 3.4);
  return ScreenText::At(frame, name, x, kNpcTalkTop + 211, kNpcTalkTextColour);
}
inline bool NpcTalkArrowShown(const plat::Surface& frame) {
  return frame.GetPixel(kNpcTalkLeft + 494, kNpcTalkTop + 200) == kNpcTalkArrow;
}
inline bool PlayerTalkArrowShown(const plat::Surface& frame) {
  return frame.GetPixel(kNpcTalkLeft + 494, kNpcTalkTop + 310) == kNpcTalkArrow;
}
// The NPC's page arrow found by its look: the box of the arrow button's colour in the window's upper half (the
// player's arrow lies in the lower), with its head drawn on it in another ink. Its middle.
inline bool NpcTalkArrowHead(const plat::Surface& frame, int& x, int& y) {
  int left = frame.Width(), top = frame.Height(), right = -1, bottom = -1;
  for (int py = kNpcTalkTop; py < std::min(kNpcTalkTop + 260, frame.Height()); ++py)
    for (int px = kNpcTalkLeft; px < std::min(kNpcTalkLeft + 591, frame.Width()); ++px)
      if (frame.GetPixel(px, py) == kNpcTalkArrow) {
        left = std::min(left, px), right = std::max(right, px);
        top = std::min(top, py), bottom = std::max(bottom, py);
      }
  if (right < 0) return false;
  bool head = false;
  for (int py = top + 1; py < bottom && !head; ++py)
    for (int px = left + 1; px < right && !head; ++px) head = frame.GetPixel(px, py) != kNpcTalkArrow;
  x = (left + right + 1) / 2;
  y = (top + bottom + 1) / 2;
  return head;
}

}  // namespace e2e
