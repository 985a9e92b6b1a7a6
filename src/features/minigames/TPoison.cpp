#include "features/minigames/TPoison.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/qe_fieldfmt.h"
#include "foundation/qe_file.h"
#include "foundation/qe_sound.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"

namespace {

constexpr std::array<uint16_t, 5> kPoisonSpeeds{40, 38, 40, 42, 44};
// The top of each kind's first sprite row (the second row lies 60 below).
constexpr std::array<int32_t, 5> kPoisonRowTop{120, 0, 360, 240, 480};

int32_t Sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The holes a leg from each hole may lead to.
const std::vector<int8_t>& PoisonLinks(int hole) {
  static const std::array<std::vector<int8_t>, 6> links{
      std::vector<int8_t>{}, {2, 3}, {1, 3}, {1, 2, 4, 5}, {3, 5}, {3, 4}};
  return links[static_cast<size_t>(hole >= 1 && hole <= 5 ? hole : 0)];
}

}  // namespace

TPoison::TPoison() {
  LoadGameBackground("PoisonBG", background_);
  {
    Tqe_MrgFile mrg("pic\\VorGame.mrg", MrgMissing::Empty);
    LoadGameSprite(mrg, "Poison01", creatureSheet_);
    LoadGameSprite(mrg, "Poison02", covers_);
    LoadGameSprite(mrg, "Poison03", jarSheet_);
    LoadGameSprite(mrg, "Poison04", handSheet_);
  }
  border_.Load();
  digits_.x = 84;
  digits_.y = 14;
  const uint32_t now = CurrentTimeMs;
  for (int k = 0; k < 5; ++k) {
    PoisonCreature& c = creatures[static_cast<size_t>(k)];
    int hole = 0;
    while (hole < 1) hole = FeatureRandom().Below(6);
    c.fromHole = static_cast<int8_t>(hole);
    PlaceOnHole(c, hole);
    NextHole(c);
    c.hidden = true;
    c.rising = true;
    c.speed = kPoisonSpeeds[static_cast<size_t>(k)];
    c.legStart = c.pauseStart = now;
  }
  NewWave();
  NewWanted();
  secondStamp = walkStamp = jarStamp = handStamp = endStamp = restStamp = now;
}

void TPoison::PlaceOnHole(PoisonCreature& c, int hole) {
  const auto& h = kHoles[static_cast<size_t>(hole - 1)];
  c.holeX = h[0];
  c.holeY = h[1];
  c.x = c.startX = c.holeX - 46;
  c.y = c.drawY = c.startY = c.holeY - 30;
}

void TPoison::NextHole(PoisonCreature& c) {
  const auto& links = PoisonLinks(c.fromHole);
  if (links.empty()) return;
  c.toHole = links[static_cast<size_t>(FeatureRandom().Below(static_cast<int>(links.size())))];
  const auto& h = kHoles[static_cast<size_t>(c.toHole - 1)];
  c.targetX = h[0];
  c.targetY = h[1];
  bool left = false;
  if (c.fromHole == 2 || c.fromHole == 5) left = true;
  else if (c.fromHole == 3) left = c.toHole == 1 || c.toHole == 4;
  c.facesLeft = left;
  c.facesRight = !left;
}

void TPoison::NewWave() {
  activeSet.clear();
  activeCount = 0;
  while (activeCount < 1) activeCount = static_cast<int8_t>(FeatureRandom().Below(5));
  while (static_cast<int>(activeSet.size()) < activeCount) {
    const int k = FeatureRandom().Below(5);
    if (!InActiveSet(k)) activeSet += static_cast<char>('0' + k);
  }
  for (char ch : activeSet) {
    PoisonCreature& c = creatures[static_cast<size_t>(ch - '0')];
    c.hidden = false;
    c.legStart = CurrentTimeMs;
  }
}

void TPoison::NewWanted() {
  int8_t kind = wantedKind;
  do {
    const int p = FeatureRandom().Below(26);
    kind = static_cast<int8_t>(kWantedDigits[p <= 1 ? 0 : p - 1] - '0');
  } while (kind == wantedKind);
  wantedKind = kind;
}

void TPoison::MouseDown(int button, uint8_t, int x, int y) {
  if (button != 0) return;
  pressX = x;
  pressY = y;
  pressed = true;
}

void TPoison::MouseUp(int button, uint8_t, int x, int y) {
  if (button != 0) return;
  releaseX = x;
  releaseY = y;
  pressed = false;
}

void TPoison::Step() { StepAt(qe_SceneHosting.MouseX - kGameAreaLeft, qe_SceneHosting.MouseY - kGameAreaTop); }
// The scene draws the ground (DrawGround) before each frame.
void TPoison::Frame() { FrameOverGround(qe_SceneHosting.MouseX - kGameAreaLeft, qe_SceneHosting.MouseY - kGameAreaTop); }

void TPoison::StepAt(int32_t, int32_t) {
  const uint32_t now = CurrentTimeMs;
  if (secondsLeft < 1) {
    if (now - endStamp > 3000 && qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
    return;
  }
  for (int k = 0; k < 5; ++k) {
    if (!InActiveSet(k)) continue;
    MoveCreature(k);
    const PoisonCreature& c = creatures[static_cast<size_t>(k)];
    if (c.hidden) continue;
    if (k == 0 && secondsLeft % 4 == 0) PlaySoundEffect("sg14", true);
    if ((k == 1 || k == 2) && !c.halfwayPaused) PlaySoundEffect("sg20", true);
    if (k == 3 && secondsLeft % 6 == 0 && secondsLeft != 60) PlaySoundEffect("sg15", true);
    if (k == 4 && secondsLeft % 7 == 0 && secondsLeft != 60) PlaySoundEffect("sg10", true);
  }
  if (pressed && !carrying) {
    handState = 2;
    pressed = false;
  } else if (carrying) {
    handState = 3;
  } else {
    pressX = 0;
  }
  pressY = 0;
  releaseX = releaseY = 0;
  pickedThisStep = false;
}

bool TPoison::PassedHalfway(const PoisonCreature& c) const {
  const int32_t cx = c.x + 46, cy = c.y + 30;
  switch (c.fromHole * 10 + c.toHole) {
    case 12: return cx > 300;
    case 21: return cx < 300;
    case 13: return cx > 208 || cy > 185;
    case 31: return cx < 208 || cy < 185;
    case 32: return cx > 387 || cy <= 160;
    case 23: return cx < 387 || cy > 161;
    case 34: return cx < 208 || cy > 328;
    case 43: return cx > 208 || cy < 328;
    case 35: return cx > 448 || cy > 298;
    case 53: return cx < 448 || cy < 298;
    case 45: return cx > 350;
    case 54: return cx < 350;
    default: return false;
  }
}

void TPoison::MoveCreature(int k) {
  PoisonCreature& c = creatures[static_cast<size_t>(k)];
  if (c.hidden) return;
  const uint32_t now = CurrentTimeMs;
  const Box& box = kBoxes[static_cast<size_t>(k)];
  // A press on the creature picks it (the lowest kind under the press only).
  if (!c.picked && !c.caught && !pickedThisStep && !(pressX == 0 && pressY == 0) &&
      InBox(pressX, pressY, c.x + box.dx, c.drawY + box.dy, c.x + box.dx + box.w, c.drawY + box.dy + box.h)) {
    c.picked = pickedThisStep = carrying = true;
    carriedKind = static_cast<uint16_t>(k);
    handState = 3;
    PlaySoundEffect("sg06", true);
  }
  // A release drops it: into the jar when it is the wanted kind, else it runs off from the release point.
  if (c.picked && releaseX != 0 && releaseY != 0) {
    carriedKind = kNone;
    handState = 1;
    carrying = false;
    if (InBox(releaseX, releaseY, kJarLeft, kJarTop, kJarRight, kJarBottom) && k == wantedKind) {
      PlaySoundEffect("sg08", true);
      c.caught = true;
      c.picked = false;
      c.fromHole = c.toHole;
      PlaceOnHole(c, c.fromHole);
      c.hidden = true;
      score = static_cast<uint16_t>(score + k + 1);
      ++finishedCount;
      NewWanted();
      return;
    }
    c.picked = false;
    c.x = c.startX = releaseX - box.w / 2;
    c.y = c.drawY = c.startY = releaseY - box.h / 2;
    c.targetX = releaseX + FeatureRandom().Below(50) - 25;
    c.targetY = releaseY - FeatureRandom().Below(100) - 20;
    c.legStart = now;
  }
  if (c.picked) return;
  if (k == 0 && c.halfwayPaused) {
    if (now - c.pauseStart < 251) return;
    c.halfwayPaused = false;
    restStamp = now;
  }
  if (k == 1 || k == 2) {
    if (!c.halfwayPaused && PassedHalfway(c)) {
      c.halfwayPaused = true;
      c.pauseStart = now;
    }
    if (c.halfwayPaused && now - c.pauseStart < (k == 1 ? 300u : 150u)) {
      c.startX = c.x;
      c.startY = c.y;
      c.legStart = now;
      return;
    }
  }
  const double d = static_cast<double>(now - c.legStart) * c.speed * 0.007;
  int32_t dx = 0, dy = 0;
  if (k != 0) {
    dx = c.targetX - c.startX - 46;
    dy = c.targetY - c.startY - 30;
    const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (len > 0) {
      if (dx != 0) c.x = c.startX + Sign(dx) * static_cast<int32_t>(std::abs(dx * d) / len);
      if (dy != 0) c.y = c.startY + Sign(dy) * static_cast<int32_t>(std::abs(dy * d) / len);
    }
    c.drawY = c.y;
  } else {
    dx = c.targetX - c.x - 46;
    dy = c.targetY - c.y - 30;
    const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (len > 0) {
      if (dx != 0) c.x += Sign(dx) * static_cast<int32_t>(std::abs(dx * d) / len);
      if (dy != 0) c.y += Sign(dy) * static_cast<int32_t>(std::abs(dy * d) / len);
      if (dy != 0) {
        const double h = static_cast<double>(now - c.legStart) * hopRate * 0.007;
        const int32_t v = static_cast<int32_t>(std::abs(dy * h) / len);
        if (c.rising) {
          c.drawY -= static_cast<int32_t>(h) + v;
          if (c.y - c.drawY > 35) {
            c.rising = false;
            c.falling = true;
          }
        } else if (c.falling) {
          c.drawY += static_cast<int32_t>(h) + v;
          if (c.drawY > c.y) {
            c.rising = true;
            c.falling = false;
            c.halfwayPaused = true;
            c.pauseStart = now;
          }
        }
      }
    }
  }
  // The leg ends as soon as one axis reaches the target.
  if ((dx >= 0 && c.x + 46 >= c.targetX) || (dx <= 0 && c.x + 46 <= c.targetX) || (dy >= 0 && c.y + 30 >= c.targetY) ||
      (dy <= 0 && c.y + 30 <= c.targetY)) {
    c.fromHole = c.toHole;
    PlaceOnHole(c, c.fromHole);
    c.hidden = true;
    c.legStart = now;
    ++finishedCount;
  }
}

namespace {

// The covers over the holes (drawn over the creatures as they go into the ground) and their places.
constexpr std::array<std::array<int32_t, 2>, 5> kCoverPlaces{{{114, 69}, {210, 62}, {438, 15}, {100, 221}, {476, 221}}};

}  // namespace

// The ground holds the background and what lies over everything else the frame draws, the same in every
// frame: the covers over the holes and the game's border.
void TPoison::DrawGround() {
  DrawGamePart(74, 4, background_, plat::Rect{0, 0, 640, 480}, false);
  DrawCoversWithin(plat::Rect{0, 0, 800, 600});
  DrawBorderWithin(plat::Rect{0, 0, 800, 600});
}

namespace {

// The part of a picture's rectangle src drawn at (x, y) that falls within the window rectangle `within`, as
// the place and rectangle to draw; false when none does.
bool PartWithin(int32_t& x, int32_t& y, plat::Rect& src, const plat::Rect& within) {
  const plat::Rect at = plat::Intersect(plat::MakeRect(x, y, src.Width(), src.Height()), within);
  if (at.Empty()) return false;
  src = plat::Rect{src.left + at.left - x, src.top + at.top - y, src.left + at.right - x, src.top + at.bottom - y};
  x = at.left;
  y = at.top;
  return true;
}

}  // namespace

void TPoison::DrawCoversWithin(const plat::Rect& within) const {
  for (int i = 0; i < 5; ++i) {
    int32_t x = kCoverPlaces[static_cast<size_t>(i)][0], y = kCoverPlaces[static_cast<size_t>(i)][1];
    plat::Rect src{i * 227, 0, i * 227 + 227, 252};
    if (PartWithin(x, y, src, within)) DrawGamePart(x, y, covers_, src);
  }
}

void TPoison::DrawBorderWithin(const plat::Rect& within) const {
  struct Part {
    int32_t x, y;
    const Tqe_Mem8bit& from;
    plat::Rect src;
  };
  // As TGameBorder::Draw draws it.
  const Part parts[] = {{74, 4, border_.leftRight, plat::Rect{0, 0, 11, 480}},
                        {703, 4, border_.leftRight, plat::Rect{11, 0, 22, 480}},
                        {85, 4, border_.topBottom, plat::Rect{0, 0, 618, 11}},
                        {85, 473, border_.topBottom, plat::Rect{0, 11, 618, 22}}};
  for (const Part& part : parts) {
    int32_t x = part.x, y = part.y;
    plat::Rect src = part.src;
    if (PartWithin(x, y, src, within)) DrawGamePart(x, y, part.from, src);
  }
}

void TPoison::FrameAt(int32_t mouseX, int32_t mouseY) {
  DrawGround();
  FrameOverGround(mouseX, mouseY);
}

// Over the ground (whose covers and border lie over everything but the hand), each piece is drawn and the
// covers and the border are drawn again where it lay, as if they had been drawn after it.
void TPoison::FrameOverGround(int32_t mouseX, int32_t mouseY) {
  const uint32_t now = CurrentTimeMs;
  std::vector<plat::Rect>& under = underCovers_;
  under.clear();
  const auto piece = [&](int32_t x, int32_t y, const Tqe_Mem8bit& sheet, const plat::Rect& src) {
    DrawGamePart(x, y, sheet, src);
    under.push_back(plat::MakeRect(x, y, src.Width(), src.Height()));
  };
  digits_.Draw(secondsLeft);
  under.push_back(plat::MakeRect(digits_.x, digits_.y, 60, 60));
  piece(411, 389, jarSheet_, plat::Rect{525, 0, 605, 80});
  const int32_t wantedRow = kPoisonRowTop[static_cast<size_t>(wantedKind)];
  piece(409, 394, creatureSheet_, plat::Rect{0, wantedRow, 92, wantedRow + 60});
  if (now - secondStamp > 1000 && secondsLeft > 0) {
    --secondsLeft;
    secondStamp = now;
    if (secondsLeft == 0) endStamp = now;
  }
  if (now - walkStamp > 150) {
    walkFrame = walkFrame >= 4 ? 1 : walkFrame + 1;
    walkStamp = now;
  }
  if (secondsLeft > 0) {
    for (int k = 0; k < 5; ++k) {
      PoisonCreature& c = creatures[static_cast<size_t>(k)];
      if (c.hidden || c.caught || c.picked) continue;
      const int32_t top = kPoisonRowTop[static_cast<size_t>(k)] + (c.facesLeft ? 0 : 60);
      int32_t column = (walkFrame - 1) * 92;
      if (k == 0) {
        column = c.halfwayPaused ? 0 : now - restStamp < 100 ? 92 : c.rising ? 184 : 276;
        c.legStart = now;
      }
      int32_t x = c.x + 74, y = (k == 0 ? c.drawY : c.y) + 4;
      plat::Rect dst;
      ClipToGameArea(x, y, plat::Rect{column, top, column + 92, top + 60}, dst);
      piece(x, y, creatureSheet_, dst);
    }
  }
  if (finishedCount >= activeCount) {
    finishedCount = 0;
    NewWave();
    for (char ch : activeSet) {
      PoisonCreature& c = creatures[static_cast<size_t>(ch - '0')];
      NextHole(c);
      c.rising = true;
      c.caught = c.falling = c.halfwayPaused = c.hidden = c.picked = false;
      c.legStart = c.pauseStart = now;
    }
    restStamp = now;
  }
  piece(309, 374, jarSheet_, plat::Rect{0, 0, 105, 94});
  if (carriedKind == static_cast<uint16_t>(wantedKind) && InBox(mouseX, mouseY, kJarLeft, kJarTop, kJarRight, kJarBottom)) {
    if (now - jarStamp > 60) {
      jarFrame = jarFrame >= 4 ? 0 : jarFrame + 1;
      jarStamp = now;
    }
    piece(309, 374, jarSheet_, plat::Rect{jarFrame * 105, 0, jarFrame * 105 + 105, 94});
  }
  for (const plat::Rect& r : under) DrawCoversWithin(r);
  // The texts lie over the covers, under the border (their boxes: the wrap width by two lines of the large
  // glyphs, with room around for a glyph's overhang).
  DrawGameText(494, 424, 0, 0xFFFF, 300, 20, "获得" + std::to_string(score) + " 点");
  under.push_back(plat::MakeRect(494 - 8, 424 - 8, 300 + 16, 80 + 16));
  if (secondsLeft < 1) {
    DrawGameTextLarge(344, 204, 0, 0xFFFF, 300, 20, "Time is up!");
    under.push_back(plat::MakeRect(344 - 8, 204 - 8, 300 + 16, 80 + 16));
    qe_SceneHosting.MiniGameResult = score;
    releaseX = releaseY = 0;
  }
  for (const plat::Rect& r : under) DrawBorderWithin(r);
  const int32_t hx = mouseX + 49, hy = mouseY - 21;
  if (handState == 1) {
    DrawGamePart(hx, hy, handSheet_, plat::Rect{384, 0, 448, 64});
    return;
  }
  const int32_t first = handState == 2 ? 0 : 192;
  const uint16_t frames = handState == 2 ? 5 : 3;
  DrawGamePart(hx, hy, handSheet_, plat::Rect{first + handFrame * 64, 0, first + handFrame * 64 + 64, 64});
  if (now - handStamp > 60) {
    handStamp = now;
    if (++handFrame >= frames) {
      handState = 1;
      handFrame = 0;
    }
  }
}
