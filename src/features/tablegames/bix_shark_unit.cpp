#include "features/tablegames/bix_shark_unit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/qe_file.h"
#include "platform/clock.h"
#include "stage/qe_scene_hosting.h"
#include "ui/qe_light.h"

namespace {

std::unique_ptr<Tqe_Mem8bit> LoadSharkPicture(const std::string& name) {
  if (name.empty()) return nullptr;
  Tqe_MrgFile mrg(kSharkArchive, MrgMissing::Empty);
  return LoadArchivePicture(mrg, name);
}

int32_t Trunc(float v) { return std::isfinite(v) ? static_cast<int32_t>(std::trunc(v)) : 0; }

// The step factor of the steering kinds (held single-precision); 0 for a distance of 0 or a value that
// is no number.
float StepFactor(double amount, int32_t dx, int32_t dy) {
  const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  if (d <= 0) return 0.0f;
  const auto f = static_cast<float>(amount / (d * 2000.0));
  return std::isfinite(f) ? f : 0.0f;
}

}  // namespace

plat::Rect SharkOwnerArea(TSharkOwner owner) {
  switch (owner) {
    case TSharkOwner::Train: return {85, 0, 715, 470};
    case TSharkOwner::Feed:
    case TSharkOwner::Race: return {97, 12, 703, 458};
    default: return {};
  }
}

void SharkMousePosition(int32_t& x, int32_t& y) {
  x = qe_SceneHosting.MouseX;
  y = qe_SceneHosting.MouseY;
}

void TBix_GameUnit::Create(const std::string& pictureName, int frameCount, TSharkOwner owner) {
  Picture = LoadSharkPicture(pictureName);
  FrameCount = static_cast<uint8_t>(frameCount >= 1 && frameCount <= 255 ? frameCount : 1);
  Frame = 0;
  Owner = owner;
  LastFrameTime = CurrentTimeMs;
  Frozen = 0;
  Kind = 0;
  FrameInterval = 300;
  HasSecondPicture = false;
}

void TBix_GameUnit::Place(int32_t x, int32_t y, int32_t w, int32_t h, int32_t speed, uint8_t kind) {
  X = x;
  Y = y;
  W = w;
  H = h;
  Clip = {0, 0, w, h};
  Cx = x + w / 2;
  Cy = y + h / 2;
  Tx = Cx;
  Ty = Cy;
  Speed = speed;
  Kind = kind;
  if (kind == 1) {
    HasSecondPicture = true;
    SecondClip = {};
  }
  Visible = 1;
}

void TBix_GameUnit::Launch(int32_t x, int32_t y, int32_t speed) {
  X = x;
  Y = y;
  Cx = x;
  Cy = y;
  const plat::Rect a = SharkOwnerArea(Owner);
  if (Owner == TSharkOwner::Train) {
    Tx = a.right - W;
  } else if (Owner == TSharkOwner::Race) {
    Cx = x + W / 2;
    Ty = Cy;
  }
  Speed = speed;
  Visible = 1;
  Frozen = 0;
}

void TBix_GameUnit::Spawn(int32_t x, int32_t y, int32_t w, int32_t h, int32_t speed, const std::string& pictureName) {
  X = x;
  Y = y;
  W = w;
  H = h;
  Cy = y;
  Cx = x;
  const plat::Rect a = SharkOwnerArea(Owner);
  if (Owner == TSharkOwner::Train || Owner == TSharkOwner::Race) Tx = a.right - w;
  else if (Owner == TSharkOwner::Feed) Ty = a.bottom - h;
  Picture = LoadSharkPicture(pictureName);
  Speed = speed;
  Visible = 1;
  Clip = {0, 0, w, h};
  Frozen = 0;
}

void TBix_GameUnit::Draw() {
  if (Visible == 1) Paint();
}

void TBix_GameUnit::Paint() {
  if (Owner == TSharkOwner::None || !Picture) return;
  Tqe_PlainPic& scene = ScenePicture();
  if (!scene.Loaded()) return;
  const int32_t shift = static_cast<int32_t>(Frame) * W;
  // The part of the frame drawn: the clip held inside the frame, then moved to the current frame.
  const auto shifted = [this, shift](const plat::Rect& r) {
    const plat::Rect c = plat::Intersect(r, plat::Rect{0, 0, W, H});
    return plat::Rect{c.left + shift, c.top, c.right + shift, c.bottom};
  };
  if (const plat::Rect c = shifted(Clip); !c.Empty()) scene.DrawPartFrom(X + (c.left - shift - Clip.left), Y + (c.top - Clip.top), *Picture, c, true);
  if (HasSecondPicture)
    if (const plat::Rect c = shifted(SecondClip); !c.Empty()) scene.DrawPartFrom(SecondX, Y, *Picture, c, true);
}

void TBix_GameUnit::Move() {
  const uint32_t now = CurrentTimeMs;
  if (!(Kind == 7 && Frame + 1 >= FrameCount) && now - LastFrameTime > FrameInterval) {
    Frame = static_cast<uint8_t>((Frame + 1) % (FrameCount ? FrameCount : 1));
    LastFrameTime = now;
  }
  if ((Kind == 6 || Kind == 8) && now - LastMoveTime < 30) return;
  if (Frozen == 1) return;
  const plat::Rect a = SharkOwnerArea(Owner);
  const bool trainOrRace = Owner == TSharkOwner::Train || Owner == TSharkOwner::Race;
  const bool trainOrFeed = Owner == TSharkOwner::Train || Owner == TSharkOwner::Feed;
  switch (Kind) {
    case 1: if (trainOrRace) MoveScroll(a); break;
    case 2: if (trainOrRace) MoveEnterLeft(a); break;
    case 3: if (trainOrFeed) MoveSteer(a); break;
    case 4: if (trainOrFeed) MoveFall(a); break;
    case 5: if (Owner == TSharkOwner::Feed) MoveFollowX(a); break;
    case 6: if (Owner == TSharkOwner::Race) MoveSwim(a); break;
    case 8: if (Owner == TSharkOwner::Race) MoveSnap(a); break;
    default: break;
  }
}

// Kind 1: the strip scrolls right and wraps; its column 0 is drawn at Tx, its last columns before it.
void TBix_GameUnit::MoveScroll(const plat::Rect& a) {
  Cx += Speed;
  Tx += Speed;
  if (Tx > a.right + 12) Tx = a.left - 12;
  if (W <= 0) return;
  const int32_t start = a.left - 12;
  int32_t offset = (Tx - start) % W;
  if (offset < 0) offset += W;
  X = start + offset;
  Clip = {0, 0, std::min(W - offset, a.right - X), H};
  SecondX = start;
  SecondClip = {W - offset, 0, W, H};
}

// Kind 2: enters through the left edge and drifts right.
void TBix_GameUnit::MoveEnterLeft(const plat::Rect& a) {
  Cx += Speed;
  Tx += Speed;
  if (Cx > a.right + W) Visible = 0;
  if (Tx > a.right) Tx = a.left;
  if (Tx >= Cx) {
    X = a.left;
    Clip = {W + a.left - Cx, 0, W, H};
  } else {
    X = Tx;
    Clip = Cx > a.right ? plat::Rect{0, 0, a.right - Tx, H} : plat::Rect{0, 0, W, H};
  }
}

bool TBix_GameUnit::StepTowardsTarget() {
  const int32_t dx = Tx - Cx, dy = Ty - Cy;
  if (dx == 0 && dy == 0) return false;
  const float f = StepFactor(static_cast<double>(Speed) * 15.0, dx, dy);
  Cx += Trunc(static_cast<float>(dx) * f);
  Cy += Trunc(static_cast<float>(dy) * f);
  return true;
}

// Kind 3: steers towards the target inside a band of the area.
void TBix_GameUnit::MoveSteer(const plat::Rect& a) {
  int32_t mx = 0, my = 0;
  SharkMousePosition(mx, my);
  if (plat::Rect{Cx - 5, Y, Cx + 5, Y + H}.Contains(mx, my)) {
    Tx = Cx;
    Ty = Cy;
    return;
  }
  StepTowardsTarget();
  Cx = std::clamp(Cx, a.left + W / 2, std::max(a.left + W / 2, a.right - W / 2));
  const int32_t top = a.top + H / 2 + 45;
  Cy = std::clamp(Cy, top, std::max(top, a.bottom - H / 2 - 70));
  X = Cx - W / 2;
  Y = Cy - H / 2;
}

// Kind 4: falls from the top edge.
void TBix_GameUnit::MoveFall(const plat::Rect& a) {
  if (Speed == 0) return;
  Cy += Speed;
  Ty += Speed;
  if (Cy > a.bottom + H) Visible = 0;
  if (Ty > a.bottom) Ty = a.top;
  if (Ty >= Cy) {
    Y = a.top;
    Clip = {0, H + a.top - Cy, W, H};
  } else {
    Y = Ty;
    Clip = Cy > a.bottom ? plat::Rect{0, 0, W, a.bottom - Ty} : plat::Rect{0, 0, W, H};
  }
}

// Kind 5: follows the mouse sideways along the bottom.
void TBix_GameUnit::MoveFollowX(const plat::Rect& a) {
  int32_t mx = 0, my = 0;
  SharkMousePosition(mx, my);
  if (std::abs(mx - Cx) < 5) {
    Tx = Cx;
    Ty = Cy;
    return;
  }
  StepTowardsTarget();
  Cx = std::clamp(Cx, a.left + W / 2, std::max(a.left + W / 2, a.right - W / 2));
  if (Cy < a.top + H / 2) Cy = a.top + H / 2;
  if (Cy > a.bottom - H / 2 - 12) Cy = a.bottom - H / 2;
  X = Cx - W / 2;
  Y = Cy - H / 2;
}

// Kind 6: swims towards the target by the pace of the race.
void TBix_GameUnit::MoveSwim(const plat::Rect& a) {
  LastMoveTime = CurrentTimeMs;
  const int32_t dx = Tx - Cx, dy = Ty - Cy;
  if (dx != 0 || dy != 0) {
    const float f = StepFactor(static_cast<double>(Pace) * PaceScale, dx, dy);
    int32_t sx = Trunc(static_cast<float>(dx) * f);
    if (std::abs(dx) < std::abs(sx)) sx = dx;
    if (Pace >= 10000 && sx == 0 && dx != 0) sx = dx > 0 ? 1 : -1;
    Cx += sx;
    int32_t sy = Trunc(static_cast<float>(dy) * f);
    if (std::abs(dy) < std::abs(sy)) sy = dy;
    Cy += sy;
  }
  Clip = {0, 0, W, H};
  if (Cx >= a.right - W / 2 && Cx < a.right + W / 2) Clip = {0, 0, W - (Cx + W / 2 - a.right - 11), H};
  X = Cx - W / 2;
  Y = Cy - H / 2;
  if (Cx < a.left + W / 2 + 12) {
    X = a.left;
    Clip = {W / 2 - (Cx - a.left), 0, W, H};
  }
  Visible = a.Contains(X, Y) ? 1 : 0;
}

// Kind 8: snaps sideways to the target.
void TBix_GameUnit::MoveSnap(const plat::Rect& a) {
  LastMoveTime = CurrentTimeMs;
  Cx = Tx;
  Clip = {0, 0, W, H};
  X = Cx - W / 2;
  if (Cx < a.left + W / 2) {
    X = a.left;
    Clip = {W / 2 - (Cx - a.left), 0, W, H};
  }
  Visible = a.Contains(X, Y) ? 1 : 0;
}
