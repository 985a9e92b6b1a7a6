// A window's background picture drawn within the window's box, for windows whose picture is shared with larger
// windows.
#pragma once

#include "platform/surface.h"

// A picture service that also knows the size of its pictures (the program's picture store does).
class Tqe_UiPictureSizes {
 public:
  virtual ~Tqe_UiPictureSizes() = default;
  virtual bool PictureSize(int index, int& width, int& height) = 0;  // false for -1 and unknown pictures
};

// Draws the picture at the box's top-left corner and never beyond the box: a picture larger than the box keeps
// its right and bottom `border` pixels (its frame) along the box's right and bottom edges and loses what lies
// between; a picture whose size the service cannot tell is cut at the box's edges.
void UiDrawPictureIn(int index, const plat::Rect& box, int border, bool transparent);
