#include "sampledata_people.h"

#include <algorithm>
#include <cstdlib>

#include "sample_faces.h"

namespace sampledata {

void DrawFaceLine(SamplePicture& p, int x0, int y0, int x1, int y1, int thickness, uint16_t colour) {
  const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
  const int r = std::max(thickness / 2, 0);
  for (int i = 0; i <= steps; ++i) {
    const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
    if (r == 0) FillFaceRect(p, x, y, x + 1, y + 1, colour);
    else FillFaceDisc(p, x, y, r, colour);
  }
}

int FaceShoulderY(const FaceFigure& f) { return f.top + f.height * 23 / 100; }
int FaceShoulderX(const FaceFigure& f, int side) { return f.cx + side * f.height * 11 / 100; }

void DrawFaceFigure(SamplePicture& p, const FaceFigure& f) {
  const int h = f.height, r = std::max(h / 11, 3);
  const int headX = f.cx + f.headTilt, headY = f.top + r;
  const int shoulderY = FaceShoulderY(f), hipY = f.top + h * 58 / 100;
  const int limb = std::max(h / 16, 2);
  // Legs first, the robe over their tops.
  if (!f.seated)
    for (int side : {-1, 1}) {
      const int hipX = f.cx + side * h / 14;
      DrawFaceLine(p, hipX, hipY, hipX + side * f.legSpread, f.top + h - limb / 2, limb + 1, f.legs);
      FillFaceRect(p, hipX + side * f.legSpread - limb, f.top + h - limb / 2, hipX + side * f.legSpread + limb,
                   f.top + h + 1, 0x2104);  // shoes
    }
  // The robe: shoulders down to below the hips, a little wider at the hem.
  const int halfTop = h * 12 / 100, halfHem = h * 15 / 100;
  const int hemY = f.seated ? f.top + h : f.top + h * 66 / 100;
  for (int y = shoulderY; y < hemY; ++y) {
    const int half = halfTop + (halfHem - halfTop) * (y - shoulderY) / std::max(hemY - shoulderY, 1);
    FillFaceRect(p, f.cx - half, y, f.cx + half, y + 1, f.robe);
  }
  FillFaceRect(p, f.cx - halfTop, hipY - limb / 2, f.cx + halfTop, hipY + limb / 2, f.hair);  // the belt
  // Arms: from the shoulders to the hands, the hands in skin.
  for (int side : {-1, 1}) {
    const int hx = side < 0 ? f.leftHandX : f.rightHandX, hy = side < 0 ? f.leftHandY : f.rightHandY;
    DrawFaceLine(p, FaceShoulderX(f, side), shoulderY + limb / 2, hx, hy, limb, f.robe);
    FillFaceDisc(p, hx, hy, std::max(limb * 2 / 3, 2), f.skin);
  }
  // The neck and the head: hair on top, two eyes, a mouth.
  FillFaceRect(p, f.cx - r / 3, headY + r - 2, f.cx + r / 3 + 1, shoulderY + 1, f.skin);
  FillFaceDisc(p, headX, headY, r, f.skin);
  for (int y = headY - r; y < headY - r / 3; ++y)
    for (int x = headX - r; x <= headX + r; ++x) {
      const int dx = x - headX, dy = y - headY;
      if (dx * dx + dy * dy <= r * r) FillFaceRect(p, x, y, x + 1, y + 1, f.hair);
    }
  const int eye = std::max(r / 5, 1), eyeY = headY - r / 8, shift = f.look * r / 3;
  for (int side : {-1, 1})
    FillFaceRect(p, headX + shift + side * r * 2 / 5 - eye / 2, eyeY, headX + shift + side * r * 2 / 5 + eye / 2 + 1,
                 eyeY + eye + 1, 0x2104);
  const int mouthY = headY + r / 2;
  if (f.smile) {
    DrawFaceLine(p, headX + shift - r / 3, mouthY - 1, headX + shift, mouthY + 1, 1, 0x8000);
    DrawFaceLine(p, headX + shift, mouthY + 1, headX + shift + r / 3, mouthY - 1, 1, 0x8000);
  } else {
    FillFaceRect(p, headX + shift - r / 4, mouthY, headX + shift + r / 4 + 1, mouthY + 1, 0x8000);
  }
}

}  // namespace sampledata
