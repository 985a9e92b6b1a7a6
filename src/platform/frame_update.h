// Showing a frame on a window's own framebuffer: what changed since the frame shown before (bands of changed
// rows, each narrowed to its changed columns), where the 800x600 picture sits in a window of another size
// (scaled to fit, centred, black bars beside), and the writing of a part of the frame into a 16- or 32-bit
// framebuffer there (nearest pixel). Free of SDL: the SDL display uses these, the tests drive them directly.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/surface.h"

namespace plat {

// Whether an OpenGL renderer's name (its GL_RENDERER string) is one of the rasterisers that run on the
// processor (llvmpipe, softpipe, swrast, ...): no acceleration, whatever the renderer's flags say.
bool SoftwareGlRenderer(std::string_view name);

// Appends to `out` rectangles that together cover every pixel where `now` differs from `before` (both of the
// same size): the changed rows in bands, rows of no change between two changed rows joined into one band when
// there are at most `joinGap` of them, each band as wide as the columns that changed in it; at most `maxRects`
// (the nearest bands are joined when there would be more). Nothing is appended for equal frames.
void FindChangedRects(const Surface& now, const Surface& before, std::vector<Rect>& out, int joinGap = 8,
                      int maxRects = 16);

// Where a picture of pictureW x pictureH shows in a window of windowW x windowH: as large as fits with its
// shape kept, in the middle. The whole window for a window of the picture's size; empty for an empty window.
Rect PictureArea(int windowW, int windowH, int pictureW, int pictureH);

// The picture's point under window point (x, y) when the picture shows in `area` (clamped to the picture).
void WindowToPicture(const Rect& area, int pictureW, int pictureH, int x, int y, int& px, int& py);

// A framebuffer's layout: 32 bits a pixel with 8-bit channels at the given shifts (and the alpha bits set),
// or 16 bits a pixel in the frame's own 5-6-5 layout.
struct FramebufferFormat {
  int bytesPerPixel = 4;
  int redShift = 16, greenShift = 8, blueShift = 0;
  uint32_t alphaMask = 0;
};

struct FramebufferView {
  void* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // bytes per row
  FramebufferFormat format;
};

// Writes the part `part` of the frame into the framebuffer where the frame shows in `area` (nearest pixel,
// the 5- and 6-bit channels widened by repeating their high bits); answers the framebuffer rectangle written
// (empty when the part shows nowhere).
Rect WriteFramePart(const Surface& frame, const Rect& part, const FramebufferView& fb, const Rect& area);

// Brings the framebuffer, which shows the frame `before` in `area`, to show `now` (of the same size), writing
// only where the frames differ, and appends to `sent` rectangles of the framebuffer that together cover every
// pixel it changed (what is to be sent to the window; nothing for equal frames). Where the picture shows at
// its own size, the frames are compared a piece of 16 pixels of a row at a time and each piece that differs is
// written at once; the rectangles are runs of changed 16 x 16 tiles, at most `maxRuns` a band of 16 rows
// (nearer runs joined first). Scaled, the changed bands (FindChangedRects) are written whole.
void WriteChangedFrame(const Surface& now, const Surface& before, const FramebufferView& fb, const Rect& area,
                       std::vector<Rect>& sent, int maxRuns = 8);

// Fills the framebuffer black outside `area` (the bars beside a scaled picture).
void ClearOutside(const FramebufferView& fb, const Rect& area);

}  // namespace plat
