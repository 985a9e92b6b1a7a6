// The figures of the second set of scene mini-games, drawn as people a newcomer tells apart:
// - the assassin run ("pic\VorGame4.mrg"): the swordsman in a sky-blue robe with his sword, running
//   "Killer1" (two strides), jumping "Killer2" and cutting at each kind of assassin "Killer3".."Killer5" (the
//   blade reaching the assassin's body); the three assassins coming on in four growing approach frames and
//   their attack picture (the wind-up half with the weapon raised, the blow half): the saber man in red
//   (刀 on his chest), the spearman in green (枪) and the hidden-weapon thrower in purple (暗器), each kind
//   with his weapon in hand; the thrown dart "HideW" and the blood "Blooding"; the sky, hills and road
//   "KABG" and "BGMove1".."BGMove3" ("pic\VorGB3.mrg"), the road's stones moving on from frame to frame;
// - the quick-blade duel: the opponent (left, red robe, facing right) and the player (right, blue robe, facing
//   left), each standing on guard, winding up, striking and hit, and the blood "QKBlood";
// - inner force: the six fighters in a row, each in a robe of his own with his palms pushed forward (standing
//   "IFMana1".., knocked flying "IFManb1"..), the player's master in white "IFMan" pushing his force at them
//   and the spinning force ring "IFRound", over the hall "IFBG".
// Every figure is drawn round in a dark line so that it stands out on any ground.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "sample_faces.h"
#include "sampledata.h"
#include "sampledata_minigames_b.h"
#include "sampledata_people.h"

namespace sampledata {
namespace sampledata_minigames_b_faces {

constexpr uint16_t kSkin = 0xFEB0, kHair = 0x18C3, kSteel = 0xCE7A, kHilt = 0x6180, kOutline = 0x0841,
                   kCream = 0xF79B, kInk = 0x0841;

void Put(SamplePicture& p, int x, int y, uint16_t c) {
  if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.pixels[static_cast<size_t>(y) * p.width + x] = c;
}

// Every see-through point beside a drawn one takes the outline colour.
void Outline(SamplePicture& p) {
  const std::vector<uint16_t> before = p.pixels;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (before[static_cast<size_t>(y) * p.width + x]) continue;
      for (int d = 0; d < 4; ++d) {
        const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        if (nx >= 0 && ny >= 0 && nx < p.width && ny < p.height && before[static_cast<size_t>(ny) * p.width + nx] &&
            before[static_cast<size_t>(ny) * p.width + nx] != kOutline) {
          p.pixels[static_cast<size_t>(y) * p.width + x] = kOutline;
          break;
        }
      }
    }
}

void Mirror(SamplePicture& p) {
  for (int y = 0; y < p.height; ++y) std::reverse(p.pixels.begin() + y * p.width, p.pixels.begin() + (y + 1) * p.width);
}

// A person: the head, the neck and the hip; the hands and the feet at the back (drawn behind the body) and at
// the front; the robe down from the neck over the hip, sleeves to the hands, trousers to the feet.
struct TPerson {
  int hx, hy, hr;
  int nx, ny, px, py;
  int torso;
  int bhx, bhy, fhx, fhy;
  int bfx, bfy, ffx, ffy;
  int limb;
  bool right;  // faces right
  uint16_t robe, trousers;
  uint16_t band = 0;  // a headband, 0 none
};

TPerson Scaled(TPerson f, double s, int dx, int dy) {
  const auto X = [&](int v) { return static_cast<int>(std::lround(v * s)) + dx; };
  const auto Y = [&](int v) { return static_cast<int>(std::lround(v * s)) + dy; };
  const auto L = [&](int v) { return std::max(2, static_cast<int>(std::lround(v * s))); };
  f.hx = X(f.hx), f.hy = Y(f.hy), f.hr = L(f.hr);
  f.nx = X(f.nx), f.ny = Y(f.ny), f.px = X(f.px), f.py = Y(f.py), f.torso = L(f.torso);
  f.bhx = X(f.bhx), f.bhy = Y(f.bhy), f.fhx = X(f.fhx), f.fhy = Y(f.fhy);
  f.bfx = X(f.bfx), f.bfy = Y(f.bfy), f.ffx = X(f.ffx), f.ffy = Y(f.ffy), f.limb = L(f.limb);
  return f;
}

void DrawPerson(SamplePicture& p, const TPerson& f) {
  const int sx = f.nx + (f.px - f.nx) / 6, sy = f.ny + (f.py - f.ny) / 6;  // the shoulders
  const uint16_t dark = static_cast<uint16_t>((f.robe >> 1) & 0x7BEF);
  const int foot = std::max(3, f.limb * 2 / 3);
  // The back arm and leg, in a darker shade.
  DrawFaceLine(p, sx, sy, f.bhx, f.bhy, f.limb, dark);
  FillFaceDisc(p, f.bhx, f.bhy, f.limb / 2 + 1, kSkin);
  DrawFaceLine(p, f.px, f.py, f.bfx, f.bfy, f.limb + 2, static_cast<uint16_t>((f.trousers >> 1) & 0x7BEF));
  FillFaceDisc(p, f.bfx, f.bfy, foot, kHair);
  // The robe, its skirt a little wider than the body.
  DrawFaceLine(p, f.nx, f.ny, f.px, f.py, f.torso, f.robe);
  const int skirtX = f.px + (f.px - f.nx) / 5, skirtY = f.py + (f.py - f.ny) / 5;
  DrawFaceLine(p, f.px, f.py, skirtX, skirtY, f.torso + f.limb / 2, f.robe);
  DrawFaceLine(p, f.px, f.py, f.ffx, f.ffy, f.limb + 2, f.trousers);
  FillFaceDisc(p, f.ffx, f.ffy, foot, kHair);
  // A belt across the waist.
  const int wx = f.nx + (f.px - f.nx) * 3 / 4, wy = f.ny + (f.py - f.ny) * 3 / 4;
  DrawFaceLine(p, wx - f.torso / 2, wy, wx + f.torso / 2, wy, std::max(2, f.limb / 3), kHair);
  // The head: skin, the hair on its top and back, the eye on the side he faces.
  FillFaceDisc(p, f.hx, f.hy, f.hr, kSkin);
  const int back = f.right ? -1 : 1;
  for (int y = -f.hr; y <= 0; ++y)
    for (int x = -f.hr; x <= f.hr; ++x)
      if (x * x + y * y <= f.hr * f.hr && (y < -f.hr / 3 || x * back > f.hr / 4)) Put(p, f.hx + x, f.hy + y, kHair);
  FillFaceDisc(p, f.hx + back * f.hr * 2 / 3, f.hy - f.hr, std::max(2, f.hr / 3), kHair);  // the topknot
  if (f.band) DrawFaceLine(p, f.hx - f.hr, f.hy - f.hr / 3, f.hx + f.hr, f.hy - f.hr / 3, std::max(2, f.hr / 4), f.band);
  const int eye = std::max(1, f.hr / 6);
  FillFaceRect(p, f.hx - back * f.hr / 2 - eye, f.hy - eye, f.hx - back * f.hr / 2 + eye + 1, f.hy + eye + 1, kInk);
  // The front arm last, over the body.
  DrawFaceLine(p, sx, sy, f.fhx, f.fhy, f.limb, f.robe);
  FillFaceDisc(p, f.fhx, f.fhy, f.limb / 2 + 1, kSkin);
}

// A straight sword from the hand (its hilt) to the point.
void Sword(SamplePicture& p, int hx, int hy, int tx, int ty, int width = 4) {
  DrawFaceLine(p, hx, hy, tx, ty, width, kSteel);
  const int len = std::max(1, static_cast<int>(std::hypot(tx - hx, ty - hy)));
  const int gx = hx + (tx - hx) * 10 / len, gy = hy + (ty - hy) * 10 / len;  // the guard, across the blade
  DrawFaceLine(p, gx - (ty - hy) * 8 / len, gy + (tx - hx) * 8 / len, gx + (ty - hy) * 8 / len, gy - (tx - hx) * 8 / len, 4, kHilt);
  DrawFaceLine(p, hx - (tx - hx) * 8 / len, hy - (ty - hy) * 8 / len, hx, hy, 5, kHilt);
}

// A broad saber: a curved wide blade.
void Saber(SamplePicture& p, int hx, int hy, int tx, int ty) {
  Sword(p, hx, hy, tx, ty, 8);
  const int len = std::max(1, static_cast<int>(std::hypot(tx - hx, ty - hy)));
  DrawFaceLine(p, (hx + tx) / 2 + (ty - hy) * 5 / len, (hy + ty) / 2 - (tx - hx) * 5 / len, tx, ty, 5, kSteel);
}

// A spear: a long wooden shaft, a steel head at its point and a red tassel below the head.
void Spear(SamplePicture& p, int bx, int by, int tx, int ty) {
  DrawFaceLine(p, bx, by, tx, ty, 5, 0x8A22);
  const int len = std::max(1, static_cast<int>(std::hypot(tx - bx, ty - by)));
  const int ux = (tx - bx) * 100 / len, uy = (ty - by) * 100 / len;  // the unit way, times 100
  const int baseX = tx - ux * 26 / 100, baseY = ty - uy * 26 / 100;
  FillFaceTriangle(p, tx + ux * 8 / 100, ty + uy * 8 / 100, baseX - uy * 9 / 100, baseY + ux * 9 / 100, baseX + uy * 9 / 100,
           baseY - ux * 9 / 100, kSteel);
  FillFaceDisc(p, baseX - ux * 8 / 100, baseY - uy * 8 / 100, 6, 0xE000);
}

// A dart (a small throwing knife) pointing the way (dx, dy) from its point at (x, y).
void Dart(SamplePicture& p, int x, int y, int dx, int dy, int size) {
  const int len = std::max(1, static_cast<int>(std::hypot(dx, dy)));
  const int ux = dx * 100 / len, uy = dy * 100 / len;
  const int bx = x - ux * size / 100, by = y - uy * size / 100;
  FillFaceTriangle(p, x, y, bx - uy * size / 300, by + ux * size / 300, bx + uy * size / 300, by - ux * size / 300, kSteel);
  DrawFaceLine(p, bx, by, bx - ux * size / 200, by - uy * size / 200, std::max(2, size / 6), kHilt);
  FillFaceDisc(p, bx - ux * size / 200, by - uy * size / 200, std::max(2, size / 7), 0xE000);
}

// A mark on the chest: a cream disc (or plate, for two characters) with the word.
void ChestMark(SamplePicture& p, int cx, int cy, const std::u32string& word, int scale) {
  const int w = FaceTextWidth(word) * scale, h = 16 * scale;
  if (word.size() == 1) FillFaceDisc(p, cx, cy, h * 2 / 3 + 1, kCream);
  else FillFaceRect(p, cx - w / 2 - 3, cy - h / 2 - 3, cx + w / 2 + 3, cy + h / 2 + 3, kCream);
  DrawFaceTextCentred(p, cx, cy, word, kInk, scale);
}

// ---- the assassin run ----

// The swordsman, facing right, in the running frame's coordinates (264 x 265; his body between columns 50 and
// 214, where a click makes him jump).
TPerson Swordsman(int stride) {
  TPerson f{130, 40, 18, 128, 62, 124, 150, 44, 92, 122, 176, 112, 78, 250, 182, 252, 14, true, kSwordsmanRobe, 0x3186};
  if (stride == 1) f.bhx = 102, f.bhy = 130, f.fhx = 170, f.fhy = 120, f.bfx = 112, f.bfy = 254, f.ffx = 150, f.ffy = 254;
  return f;
}

std::string RunningSheet() {
  SamplePicture p = FacePicture(528, 265);
  for (int frame = 0; frame < 2; ++frame) {
    SamplePicture cell = FacePicture(264, 265);
    const TPerson f = Swordsman(frame);
    DrawPerson(cell, f);
    Sword(cell, f.fhx, f.fhy, f.fhx + 64, f.fhy - 56);
    Outline(cell);
    for (int y = 0; y < 265; ++y)
      for (int x = 0; x < 264; ++x) p.pixels[static_cast<size_t>(y) * 528 + frame * 264 + x] = cell.pixels[static_cast<size_t>(y) * 264 + x];
  }
  return PalettedFaceEntry(p);
}

std::string JumpingPicture() {
  SamplePicture p = FacePicture(264, 265);
  // Knees drawn up, the sword held high.
  const TPerson f{132, 40, 18, 130, 62, 128, 140, 44, 94, 84, 172, 54, 98, 186, 166, 192, 14, true, kSwordsmanRobe, 0x3186};
  DrawPerson(p, f);
  Sword(p, f.fhx, f.fhy, f.fhx + 22, f.fhy - 52);
  Outline(p);
  return PalettedFaceEntry(p);
}

// An attack picture of w x h whose second half (from column w / 2) shows the swordsman cutting: `f` in that
// half's coordinates, his sword pointing from his front hand at (tx, ty), where the pale wave of the cut
// flies on to strike.
std::string CuttingPicture(int w, int h, const TPerson& f, int tx, int ty) {
  SamplePicture half = FacePicture(w / 2, h);
  DrawPerson(half, f);
  const int len = std::max(1, static_cast<int>(std::hypot(tx - f.fhx, ty - f.fhy)));
  const int sx = f.fhx + (tx - f.fhx) * 110 / len, sy = f.fhy + (ty - f.fhy) * 110 / len;
  // The wave: speed lines from the sword's point and a crescent at the mark, bowed toward the enemy.
  constexpr uint16_t kWave = 0xDFFF;
  for (int i = -1; i <= 1; ++i) DrawFaceLine(half, sx + 10, sy + 8 * i, tx - 20, ty + 12 * i, 2, kWave);
  for (int a = -50; a <= 50; a += 2) {
    const double r = a * 3.14159 / 180;
    FillFaceDisc(half, tx - 24 + static_cast<int>(28 * std::cos(r)), ty + static_cast<int>(40 * std::sin(r)),
                 a > -40 && a < 40 ? 3 : 2, kWave);
  }
  Sword(half, f.fhx, f.fhy, sx, sy, 5);
  Outline(half);
  SamplePicture p = FacePicture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w / 2; ++x) p.pixels[static_cast<size_t>(y) * w + w / 2 + x] = half.pixels[static_cast<size_t>(y) * (w / 2) + x];
  return PalettedFaceEntry(p);
}

// An assassin of kind 0..2, facing left, as the approach frames show him (in a 140 x 220 box).
TPerson ApproachingAssassin(int kind) {
  const uint16_t trousers[3] = {0x4000, 0x0200, 0x1806};
  TPerson f{70, 30, 16, 72, 50, 76, 132, 40, 96, 100, 40, 96, 102, 214, 44, 212, 12, false, AssassinApproachColour(kind),
            trousers[kind]};
  f.band = kind == 2 ? 0x0841 : 0xFFE0;
  return f;
}

void AssassinWeapon(SamplePicture& p, int kind, const TPerson& f, bool raised, double s = 1.0) {
  const auto S = [&](int v) { return static_cast<int>(std::lround(v * s)); };
  if (kind == 0) {
    if (raised) Saber(p, f.fhx, f.fhy, f.fhx - S(60), f.fhy - S(70));
    else Saber(p, f.fhx, f.fhy, f.fhx - S(110), f.fhy + S(60));
  } else if (kind == 1) {
    if (raised) Spear(p, f.fhx + S(110), f.fhy + S(70), f.fhx - S(90), f.fhy - S(110));
    else Spear(p, f.fhx + S(80), f.fhy, f.fhx - S(230), f.fhy - S(4));
  } else {
    // A fan of three darts in the throwing hand.
    for (int i = -1; i <= 1; ++i)
      Dart(p, f.fhx - S(14) + i * S(4), f.fhy - S(16) + i * S(9), -10, -3 + i * 3, std::max(8, S(26)));
  }
}

const std::u32string kAssassinMarks[3] = {U"刀", U"枪", U"暗器"};

std::string ApproachFrame(int kind, int frame) {
  const double s = 0.45 + 0.15 * (frame - 1);
  const int w = static_cast<int>(140 * s) + 40, h = static_cast<int>(222 * s) + 4;
  SamplePicture p = FacePicture(w, h);
  const TPerson f = Scaled(ApproachingAssassin(kind), s, 20, 2);
  DrawPerson(p, f);
  AssassinWeapon(p, kind, f, kind == 1, s * 0.6);
  if (frame >= 3) ChestMark(p, (f.nx + f.px) / 2, f.ny + (f.py - f.ny) / 3 + 4, kAssassinMarks[kind], 1);
  Outline(p);
  return PalettedFaceEntry(p);
}

// The attack picture of kind 0..2: two halves of w x h, the wind-up (the weapon raised) and the blow; his body
// fills the part of the picture where a cut strikes him.
std::string AttackPicture(int kind, int w, int h) {
  // Per kind: the head, neck, hip, torso width; the hands and feet of the wind-up and of the blow.
  struct Poses {
    TPerson windUp, blow;
  };
  const uint16_t robe = AssassinBodyColour(kind);
  const uint16_t trousers[3] = {0x4000, 0x0200, 0x1806};
  const uint16_t band = kind == 2 ? 0x0841 : 0xFFE0;
  Poses poses[3] = {
      {{310, 20, 18, 310, 40, 312, 150, 78, 358, 110, 260, 74, 282, 212, 344, 212, 18, false, robe, trousers[0], band},
       {280, 30, 18, 286, 50, 316, 150, 78, 352, 112, 192, 100, 260, 212, 372, 212, 18, false, robe, trousers[0], band}},
      {{302, 54, 20, 302, 78, 302, 200, 70, 344, 150, 262, 120, 270, 262, 336, 262, 18, false, robe, trousers[1], band},
       {286, 60, 20, 292, 82, 306, 200, 70, 300, 136, 232, 130, 250, 262, 356, 262, 18, false, robe, trousers[1], band}},
      {{160, 54, 20, 160, 78, 160, 200, 80, 88, 140, 246, 32, 124, 262, 196, 262, 18, false, robe, trousers[2], band},
       {150, 58, 20, 152, 80, 166, 200, 80, 232, 140, 40, 112, 112, 262, 214, 262, 18, false, robe, trousers[2], band}},
  };
  SamplePicture p = FacePicture(2 * w, h);
  for (int half = 0; half < 2; ++half) {
    SamplePicture cell = FacePicture(w, h);
    const TPerson& f = half == 0 ? poses[kind].windUp : poses[kind].blow;
    DrawPerson(cell, f);
    if (kind == 2 && half == 1) {
      // The darts leave his hand.
      for (int i = 0; i < 3; ++i) Dart(cell, f.fhx - 18 - 16 * i, f.fhy - 10 + 12 * i, -10, 1, 26);
    } else {
      AssassinWeapon(cell, kind, f, half == 0);
    }
    ChestMark(cell, (f.nx + f.px) / 2, f.ny + (f.py - f.ny) * 2 / 5, kAssassinMarks[kind], 2);
    Outline(cell);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.pixels[static_cast<size_t>(y) * 2 * w + half * w + x] = cell.pixels[static_cast<size_t>(y) * w + x];
  }
  return PalettedFaceEntry(p);
}

// The hidden weapon, two frames of 66 x 32: a dart flying left, turning.
std::string HiddenWeapon() {
  SamplePicture p = FacePicture(132, 32);
  SamplePicture a = FacePicture(66, 32), b = FacePicture(66, 32);
  Dart(a, 4, 16, -10, 0, 52);
  Dart(b, 6, 10, -10, -3, 50);
  Outline(a);
  Outline(b);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 66; ++x) {
      p.pixels[static_cast<size_t>(y) * 132 + x] = a.pixels[static_cast<size_t>(y) * 66 + x];
      p.pixels[static_cast<size_t>(y) * 132 + 66 + x] = b.pixels[static_cast<size_t>(y) * 66 + x];
    }
  return PalettedFaceEntry(p);
}

// Blood: frames of w x h side by side, a splash of red drops round the wound (fewer and smaller in each later
// frame); `wound` the size of the middle splash in pixels.
std::string BloodSheet(int w, int h, int frames, int wound) {
  SamplePicture p = FacePicture(w * frames, h);
  for (int f = 0; f < frames; ++f) {
    const int cx = f * w + w / 2, cy = h / 2;
    FillFaceDisc(p, cx, cy, std::max(3, wound / (2 + f)), 0xC000);
    for (int i = 0; i < 9 - 2 * f; ++i) {
      const double a = i * 0.7 + f * 1.3;
      const int r = w * (3 + i % 3) / 14, x = cx + static_cast<int>(std::cos(a) * r), y = cy + static_cast<int>(std::sin(a) * r * h / w);
      FillFaceDisc(p, x, y, std::max(2, wound / (5 + 2 * f) - i % 3), i % 2 ? 0xE000 : 0xA000);
    }
  }
  return PalettedFaceEntry(p);
}

// The road's backdrop (800 x 600, drawn from the window's left edge at 80): a night-blue sky over dark hills
// and dark ground, under the yellow texts.
std::string AssassinSky() {
  SamplePicture p = FacePicture(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      uint16_t c;
      const int hill = 175 + static_cast<int>(30 * std::sin(x / 70.0) + 14 * std::sin(x / 23.0 + 1));
      if (y < hill) c = static_cast<uint16_t>(((2 + y / 40) << 11) | ((6 + y / 25) << 5) | (12 + y / 30));
      else if (y < 259) c = static_cast<uint16_t>((5 << 11) | (12 << 5) | 8);
      else c = static_cast<uint16_t>((7 << 11) | (13 << 5) | 5);
      p.pixels[static_cast<size_t>(y) * 800 + x] = c;
    }
  return FaceJpeg(p, 90);
}

// The road, frame 1..3 (800 x 600 from (80, 259)): grass at its edges, the packed earth with stones and ruts
// that lie a third of their spacing further left in each next frame, so that the road runs by.
std::string AssassinRoad(int frame) {
  SamplePicture p = FacePicture(800, 600, static_cast<uint16_t>((4 << 11) | (18 << 5) | 4));
  FillFaceRect(p, 0, 0, 800, 14, static_cast<uint16_t>((3 << 11) | (12 << 5) | 3));
  FillFaceRect(p, 0, 14, 800, 232, static_cast<uint16_t>((15 << 11) | (28 << 5) | 9));
  const int shift = (frame - 1) * 40;
  for (int x = -120; x < 920; x += 120) {
    const int sx = x - shift;
    FillFaceRect(p, sx, 60, sx + 60, 64, static_cast<uint16_t>((11 << 11) | (20 << 5) | 6));
    FillFaceRect(p, sx + 50, 150, sx + 110, 154, static_cast<uint16_t>((11 << 11) | (20 << 5) | 6));
    FillFaceDisc(p, sx + 30, 110, 6, static_cast<uint16_t>((18 << 11) | (36 << 5) | 16));
    FillFaceDisc(p, sx + 90, 200, 5, static_cast<uint16_t>((18 << 11) | (36 << 5) | 16));
  }
  return FaceJpeg(p, 90);
}

void AddAssassinRun(SampleFolder& f) {
  testkit::MrgBuilder& jpg = f.Archive("pic/VorGB3.mrg");
  testkit::MrgBuilder& vor = f.Archive("pic/VorGame4.mrg");
  jpg.Add("KABG", AssassinSky());
  for (int i = 1; i <= 3; ++i) jpg.Add("BGMove" + std::to_string(i), AssassinRoad(i));
  vor.Add("Killer1", RunningSheet());
  vor.Add("Killer2", JumpingPicture());
  // The cuts, each drawn where the game places its picture: against kind 0 at (80, -33), the blade up into his
  // body; against kind 2 at (80, 137); against kind 1 at (80, 262), a low lunge.
  vor.Add("Killer3", CuttingPicture(976, 478, {130, 283, 18, 130, 305, 126, 395, 44, 96, 350, 180, 320, 92, 470, 176, 466, 14, true, kSwordsmanRobe, 0x3186}, 400, 290));
  vor.Add("Killer4", CuttingPicture(1176, 350, {130, 113, 18, 128, 135, 124, 225, 44, 92, 190, 184, 168, 80, 338, 182, 336, 14, true, kSwordsmanRobe, 0x3186}, 506, 182));
  vor.Add("Killer5", CuttingPicture(1236, 228, {150, 32, 18, 142, 52, 112, 122, 44, 92, 100, 206, 92, 40, 220, 232, 220, 14, true, kSwordsmanRobe, 0x3186}, 512, 106));
  const char* kinds[3] = {"Assa", "Assb", "Assc"};
  const int attackW[3] = {421, 404, 323}, attackH[3] = {215, 266, 264};
  for (int k = 0; k < 3; ++k) {
    for (int i = 1; i <= 4; ++i) vor.Add(kinds[k] + std::to_string(i), ApproachFrame(k, i));
    vor.Add(kinds[k] + std::string("5"), AttackPicture(k, attackW[k], attackH[k]));
  }
  vor.Add("HideW", HiddenWeapon());
  vor.Add("Blooding", BloodSheet(144, 94, 2, 46));
}

// ---- the quick-blade duel ----

// A duellist facing right in a 340 x 230 picture, by pose: 0 on guard, 1 winding up, 2 striking, 3 hit.
TPerson Duellist(int pose, uint16_t robe, uint16_t trousers) {
  switch (pose) {
    case 1: return {160, 30, 20, 160, 52, 158, 150, 46, 118, 110, 192, 26, 124, 226, 196, 226, 15, true, robe, trousers};
    case 2: return {204, 42, 20, 198, 62, 172, 150, 46, 130, 120, 262, 96, 108, 226, 262, 226, 15, true, robe, trousers};
    case 3: return {128, 44, 20, 140, 62, 160, 150, 46, 98, 82, 186, 140, 130, 226, 200, 226, 15, true, robe, trousers};
    default: return {160, 30, 20, 160, 52, 158, 150, 46, 120, 112, 206, 110, 124, 226, 196, 226, 15, true, robe, trousers};
  }
}

// The duellist's picture: the opponent as he is, the player mirrored (facing left) and 30 pixels further
// right, so that each body stands where the other's blow and his own blood are drawn.
std::string DuellistPicture(int pose, bool player) {
  const uint16_t robe = player ? 0x1A7A : 0xB0A2, trousers = player ? 0x0849 : 0x4020;
  SamplePicture p = FacePicture(player ? 370 : 340, 230);
  const TPerson f = Duellist(pose, robe, trousers);
  DrawPerson(p, f);
  // On guard the point stays below the countdown that stands between the two.
  const int tips[4][2] = {{290, 96}, {112, 2}, {336, 150}, {232, 222}};
  Sword(p, f.fhx, f.fhy, tips[pose][0], tips[pose][1]);
  Outline(p);
  if (player) Mirror(p);
  return PalettedFaceEntry(p);
}

void AddDuellists(SampleFolder& f) {
  testkit::MrgBuilder& vor = f.Archive("pic/VorGame4.mrg");
  const char* const opponent[4] = {"QKPStop", "QKPAtck1", "QKPAtck2", "QKPDefe"};
  const char* const player[4] = {"QKNStop", "QKNAtck1", "QKNAtck2", "QKNDefe"};
  for (int pose = 0; pose < 4; ++pose) {
    vor.Add(opponent[pose], DuellistPicture(pose, false));
    vor.Add(player[pose], DuellistPicture(pose, true));
  }
  vor.Add("QKBlood", BloodSheet(188, 204, 3, 30));
}

// ---- inner force ----

// A fighter (100 x 150, the top rows left free under the game's end text) facing left toward the master,
// palms pushed forward; his robe in his own colour over the part of the picture a click reaches.
TPerson ForceFighter(uint16_t robe) {
  return {56, 44, 14, 56, 60, 56, 112, 38, 64, 92, 26, 84, 36, 148, 76, 148, 12, false, robe, 0x2104, 0xFFFF};
}

std::string FighterPicture(int fighter) {
  SamplePicture p = FacePicture(100, 150);
  DrawPerson(p, ForceFighter(ForceFighterColour(fighter)));
  Outline(p);
  return PalettedFaceEntry(p);
}

// Knocked flying: the fighter lying along the picture (100 x 60).
std::string FallenFighterPicture(int fighter) {
  SamplePicture p = FacePicture(100, 60);
  const TPerson f{14, 26, 11, 28, 28, 66, 32, 24, 40, 48, 34, 8, 94, 44, 92, 20, 9, false, ForceFighterColour(fighter), 0x2104, 0xFFFF};
  DrawPerson(p, f);
  Outline(p);
  return PalettedFaceEntry(p);
}

// The master (100 x 150) in white, facing right, both palms pushed toward the fighters.
std::string MasterPicture() {
  SamplePicture p = FacePicture(100, 150);
  const TPerson f{44, 44, 15, 44, 60, 44, 112, 38, 80, 86, 90, 80, 22, 148, 66, 148, 12, true, 0xEF7D, 0x2104};
  DrawPerson(p, f);
  Outline(p);
  return PalettedFaceEntry(p);
}

// The force ring: two frames of about 63 x 63, an orange ring with a bright swirl that turns.
std::string ForceRing() {
  SamplePicture p = FacePicture(128, 63);
  for (int frame = 0; frame < 2; ++frame) {
    const int cx = frame * 63 + 31, cy = 31;
    for (int y = 0; y < 63; ++y)
      for (int x = frame * 63; x < frame * 63 + (frame ? 65 : 63); ++x) {
        const int dx = x - cx, dy = y - cy, d = dx * dx + dy * dy;
        if (d > 29 * 29 || d < 18 * 18) continue;
        const double a = std::atan2(dy, dx) + frame * 0.8;
        Put(p, x, y, std::fmod(a + 6.3, 1.6) < 0.8 ? 0xFEA0 : 0xFC00);
      }
  }
  return PalettedFaceEntry(p);
}

// The hall (800 x 600, drawn from (80, 0)): a dark wooden wall with its beams over a darker floor.
std::string ForceHall() {
  SamplePicture p = FacePicture(800, 600, static_cast<uint16_t>((9 << 11) | (12 << 5) | 4));
  for (int x = 0; x < 800; x += 90) FillFaceRect(p, x, 0, x + 12, 410, static_cast<uint16_t>((6 << 11) | (8 << 5) | 2));
  FillFaceRect(p, 0, 60, 800, 70, static_cast<uint16_t>((6 << 11) | (8 << 5) | 2));
  FillFaceRect(p, 0, 405, 800, 600, static_cast<uint16_t>((6 << 11) | (10 << 5) | 3));
  for (int y = 420; y < 600; y += 30) FillFaceRect(p, 0, y, 800, y + 2, static_cast<uint16_t>((4 << 11) | (7 << 5) | 2));
  return FaceJpeg(p, 90);
}

void AddInnerForce(SampleFolder& f) {
  testkit::MrgBuilder& jpg = f.Archive("pic/VorGB3.mrg");
  testkit::MrgBuilder& vor = f.Archive("pic/VorGame4.mrg");
  jpg.Add("IFBG", ForceHall());
  for (int i = 1; i <= 6; ++i) {
    vor.Add("IFMana" + std::to_string(i), FighterPicture(i));
    vor.Add("IFManb" + std::to_string(i), FallenFighterPicture(i));
  }
  vor.Add("IFMan", MasterPicture());
  vor.Add("IFRound", ForceRing());
}

void AddMiniGamesBFaces(SampleFolder& f) {
  AddAssassinRun(f);
  AddDuellists(f);
  AddInnerForce(f);
}

const TSampleRegistration kMiniGamesBFaces("minigames_b_faces", AddMiniGamesBFaces);

}  // namespace sampledata_minigames_b_faces
}  // namespace sampledata
