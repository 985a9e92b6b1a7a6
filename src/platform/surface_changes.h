// The surfaces whose records of changes (ChangeRecord, surface.h) see every draw into them.
//
// Surfaces whose records are kept (the display's back surfaces) are listed here; every drawing routine of
// the platform and of the pixel routines notes the rectangle it writes through NoteDrawn, whatever surface or
// raw pointer it was handed, so that a record of a listed surface sees every draw into it wherever it comes
// from. Code that writes pixels by hand (a loop over view.At or view.Row) notes what it wrote the same way.
//
// Noting costs a draw one test of a flag while no listed surface's record goes on (nothing would read what it
// noted): the draw is looked up among the listed surfaces only while one of their records goes on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/surface.h"

namespace plat {

// From now on every draw into the surface's pixels through the drawing routines is noted in its record
// (surface.Changes()); the surface stays listed until StopNotingDraws. Surfaces that trade their contents
// (the display's pair) are both listed: a record travels with its pixels.
void NoteDrawsInto(Surface* surface);
void StopNotingDraws(const Surface* surface);
// Whether draws into the surface are noted.
bool DrawsNoted(const Surface& surface);

namespace detail {
// True while the record of a listed surface goes on: only then are draws looked up.
extern bool gNoting;
void NoteDrawnSlow(const void* at, int pitch, int width, int height);
void NoteDrawnRunSlow(const void* p, size_t n);
}  // namespace detail

// A draw of width x height pixels whose top-left pixel is `at` and whose rows lie pitch bytes apart: noted
// where `at` lies in a listed surface. A draw with rows of another pitch than the surface's ends its record.
inline void NoteDrawn(const void* at, int pitch, int width, int height) {
  if (detail::gNoting && width > 0 && height > 0) detail::NoteDrawnSlow(at, pitch, width, height);
}
// The same for the rectangle r of a view.
inline void NoteDrawn(const SurfaceView& view, const Rect& r) {
  if (!detail::gNoting || !view.Valid()) return;
  const Rect c = Intersect(r, Rect{0, 0, view.width, view.height});
  if (!c.Empty()) detail::NoteDrawnSlow(view.At(c.left, c.top), view.pitch, c.Width(), c.Height());
}
// n pixels in a row from p (running on into the next rows where n is longer than what is left of a row).
inline void NoteDrawnRun(const void* p, size_t n) {
  if (detail::gNoting && n != 0) detail::NoteDrawnRunSlow(p, n);
}

}  // namespace plat
