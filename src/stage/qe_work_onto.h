// Composing the work picture (qe_ScreenPic) straight onto the display's back surface, for the frames that
// nothing reads back from the work picture before they are shown.
#pragma once

#include "foundation/qe_graph.h"
#include "platform/surface.h"

// Whether a frame can be composed straight onto dst: a surface of the work picture's size and rows, drawn whole.
inline bool WorkPictureGoesStraightOnto(const plat::SurfaceView& dst) {
  return dst.Valid() && dst.width == qe_ScreenPic.Width() && dst.height == qe_ScreenPic.Height() &&
         dst.pitch == qe_ScreenPic.Pitch() && dst.clip == plat::MakeRect(0, 0, dst.width, dst.height);
}

// For its life, every drawing into the work picture goes to the given surface (whose record of changes then
// serves the picture's kept ground from frame to frame).
class TWorkPictureOnto {
 public:
  explicit TWorkPictureOnto(plat::Surface& onto) { qe_ScreenPic.RedirectPixels(onto); }
  ~TWorkPictureOnto() { qe_ScreenPic.RestoreOwnPixels(); }
  TWorkPictureOnto(const TWorkPictureOnto&) = delete;
  TWorkPictureOnto& operator=(const TWorkPictureOnto&) = delete;
};
