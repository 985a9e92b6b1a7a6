// People in the sample pictures: a figure drawn from a few shapes (a round head with hair and eyes, a robe, arms
// to where its hands are, legs), so that a drinker, a catcher or a falling man looks like a person.
#pragma once

#include <cstdint>

#include "sampledata.h"

namespace sampledata {

// A thick straight line from (x0, y0) to (x1, y1), round at its ends.
void DrawFaceLine(SamplePicture& p, int x0, int y0, int x1, int y1, int thickness, uint16_t colour);

struct FaceFigure {
  int cx = 0, top = 0, height = 100;  // the figure's middle, the top of its head, its height down to the feet
  uint16_t skin = 0xFE6C, hair = 0x2104, robe = 0x21B0, legs = 0x2945;
  // Where its hands are (picture points); the arms run from the shoulders to them.
  int leftHandX = 0, leftHandY = 0, rightHandX = 0, rightHandY = 0;
  int legSpread = 0;      // how far each foot stands out beside the hips
  bool seated = false;    // no legs (they are hidden behind a table)
  int headTilt = 0;       // the head's middle moved sideways (a head thrown back)
  int look = 0;           // -1 the eyes look left, 1 right, 0 ahead
  bool smile = false;
};
void DrawFaceFigure(SamplePicture& p, const FaceFigure& f);
// The shoulder points of a figure (its arms start there).
int FaceShoulderY(const FaceFigure& f);
int FaceShoulderX(const FaceFigure& f, int side);  // side -1 left, 1 right

}  // namespace sampledata
