// Shots in flight and the short animated effects of the sea.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "features/sea/Vor_AmmuManager.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_seageo.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_protocol.h"
#include "platform/clock.h"
#include "ui/qe_uiservices.h"

namespace {

struct TShotLook {
  const char* picture;
  uint16_t top, bottom;
};
TShotLook ShotLook(int kind) {
  switch (kind) {
    case 1:
    case 13: return {"seaf64", 85, 102};
    case 2: return {"seaf64", 34, 51};
    case 3: return {"seaf64", 102, 119};
    case 4: return {"seaf64", 68, 85};
    case 5: return {"seaf64", 0, 17};
    case 6: return {"seaf64", 17, 34};
    case 11: return {"snowball", 0, 17};
    case 12: return {"year9201", 0, 36};
    case 21: return {"year_Thi", 0, 36};
    default: return {"seaf64", 0, 0};
  }
}

int BaseSpeed(int direction, int launchClass) {
  const int c = launchClass >= 1 && launchClass <= 4 ? launchClass - 1 : 0;
  static constexpr int k17[4] = {500, 570, 640, 740}, k4[4] = {500, 530, 600, 700}, k35[4] = {480, 540, 610, 710},
                       kOther[4] = {480, 550, 620, 720};
  if (direction == 1 || direction == 7) return k17[c];
  if (direction == 4) return k4[c];
  if (direction == 3 || direction == 5) return k35[c];
  return kOther[c];
}

// A point on the ground plane (the view's y doubled) and back.
int32_t Unproject(int32_t y) { return y * 2; }

}  // namespace

// ================================================================ shots

TVor_Ammunition::TVor_Ammunition(int kind, int angle, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int launchClass)
    : StartX(x0), StartY(y0), TargetX(x1), TargetY(y1), Kind(static_cast<uint8_t>(kind)) {
  const TShotLook look = ShotLook(kind);
  RowTop = look.top;
  RowBottom = look.bottom;
  FrameCount = kind == 12 || kind == 21 ? 5 : 4;
  Direction = static_cast<uint8_t>(SeaDirectionOf(x0, y0, x1, y1));
  Launcher = static_cast<uint8_t>(launchClass);
  if (launchClass == 4) {
    // A thrown item leaves the thrower's hand; its direction becomes the throw sector.
    AmmuMoveThrowStart(Direction, x0, y0);
    StartX = x0;
    StartY = y0;
    Direction = static_cast<uint8_t>(AmmuBearingSector(Direction, x0, y0, x1, y1));
  }
  Speed = BaseSpeed(Direction, launchClass);
  TargetSide = SideOfLine(x1, y1 - 10);
  SetLaunch(angle, launchClass);
  GroundStartX = x0;
  GroundStartY = Unproject(y0);
  const double range = Gravity > 0 ? 2.0 * Vx * Vy / Gravity : 0.0;
  if (kind >= 1 && kind <= 10 && Direction == 4) TargetY += static_cast<int32_t>(0.6 * range);
  if (kind == 11 && Direction == 6) TargetY += static_cast<int32_t>(1.1 * range);
  if (kind >= 1 && kind <= 11 && Direction == 0) TargetY -= static_cast<int32_t>(0.7 * range);
  GroundTargetX = TargetX;
  GroundTargetY = Unproject(TargetY);
  X = x0;
  Y = y0;
  StartStamp = FrameStamp = CurrentTimeMs;
  if (launchClass == 5) {
    Speed = 250;
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    LobDistance = std::sqrt(dx * dx + dy * dy);
    LobPeak = static_cast<uint16_t>(std::nearbyint(LobDistance * 2 / 3));
  }
}

void TVor_Ammunition::StartArc() { State = 4; }

void TVor_Ammunition::SetLaunch(int angle, int launchClass) {
  const int group = Direction == 0 || Direction == 4 ? 0 : (Direction == 2 || Direction == 6 ? 2 : 1);
  static constexpr int kSpeeds[3][4][3] = {{{420, 410, 450}, {440, 440, 500}, {460, 470, 550}, {480, 500, 600}},
                                           {{390, 430, 430}, {410, 450, 480}, {430, 480, 530}, {450, 510, 580}},
                                           {{370, 430, 500}, {390, 450, 550}, {420, 490, 580}, {450, 520, 600}}};
  static constexpr float kGravity[3][5] = {{900, 800, 730, 720, 680.8f}, {900, 800, 730, 720, 660.8f}, {1000, 900, 800, 750, 720}};
  if (launchClass == 4) {
    Speed = AmmuThrowSpeed(Direction, angle);
    Gravity = 1800;
    const double r = angle * M_PI / 180.0;
    Vx = Speed * std::cos(r);
    Vy = Speed * std::fabs(std::sin(r));
    V = Speed;
    return;
  }
  const int band = angle >= 15 && angle <= 29 ? 0 : angle >= 30 && angle <= 34 ? 1 : angle >= 35 && angle <= 39 ? 2 : angle >= 40 && angle <= 44 ? 3 : 4;
  if (launchClass >= 1 && launchClass <= 3 && band < 4) Speed = kSpeeds[group][band][launchClass - 1];
  Gravity = kGravity[group][band];
  const double rad = angle * M_PI / 180.0;
  Vx = Speed * std::cos(rad);
  Vy = Speed * std::fabs(std::sin(rad));
  V = Speed;
}

int8_t TVor_Ammunition::SideOfLine(int32_t px, int32_t py) const {
  const int64_t s = (static_cast<int64_t>(px) - StartX) * (static_cast<int64_t>(TargetY) - StartY) -
                    (static_cast<int64_t>(py) - StartY) * (static_cast<int64_t>(TargetX) - StartX);
  return s > 0 ? 1 : (s < 0 ? -1 : 7);
}

bool TVor_Ammunition::Move() {
  const uint32_t now = CurrentTimeMs;
  const uint32_t t = now - StartStamp;
  bool landed = false;
  if (State == 4 && t > 0) {
    const double d = static_cast<double>(static_cast<int64_t>(t) * Speed / 1000);
    if (d >= LobDistance) {
      X = TargetX;
      Y = TargetY;
      ArcHeight = 0;
      State = 0;
      landed = true;
    } else {
      const double r = d / LobDistance;
      X = StartX + static_cast<int32_t>(std::nearbyint((TargetX - StartX) * r));
      Y = StartY + static_cast<int32_t>(std::nearbyint((TargetY - StartY) * r));
      const size_t deg = static_cast<size_t>(std::clamp(std::nearbyint(r * 180), 0.0, 360.0));
      ArcHeight = static_cast<int32_t>(std::nearbyint(DegreeTable[deg] * LobPeak));
    }
  }
  if (State == 1 && t > 0) {
    const int32_t prevX = X, prevY = Y;
    const double dgx = static_cast<double>(GroundTargetX) - GroundStartX, dgy = static_cast<double>(GroundTargetY) - GroundStartY;
    if (dgx == 0 && dgy == 0) {
      landed = true;
    } else {
      const double d = std::sqrt(dgx * dgx + dgy * dgy);
      const double gx = GroundStartX + dgx * Vx * t / (d * 2000.0), gy = GroundStartY + dgy * Vy * t / (d * 2000.0);
      const double h = t * V / 2000.0;
      int32_t gX = static_cast<int32_t>(gx), gY = static_cast<int32_t>(gy);
      if ((gX + gY) % 2 != 0) gX += 1;
      const double s = t / 1000.0;
      Height = static_cast<float>(Vy * s - Gravity * s * s / 2);
      const int32_t y2 = static_cast<int32_t>(gY - Height);
      if (Height < 0 && LandingY == 0) {
        const int32_t k = std::abs(y2 - GroundStartY);
        // The threshold is a height on the view, which the shot's y is compared with: the start's y on the
        // view moved by half the ground distance (the view halves ground distances in y). Measured from the
        // ground start (twice the view's y) it would lie far below the ship, and a shot fired up or down
        // would fall there whatever the elevation.
        LandingY = GroundTargetY < GroundStartY ? StartY - k / 2 : (GroundTargetY > GroundStartY ? StartY + k / 2 : k);
        CameBack = 1;
      }
      X = gX;
      Y = static_cast<int32_t>(0.5 * y2 - 0.866 * h);
      ShadowX = X;
      const double f = TargetX != StartX ? static_cast<double>(X - StartX) / (TargetX - StartX) : static_cast<double>(X - StartX);
      ShadowY = static_cast<int32_t>((TargetY - StartY) * f + StartY);
      const bool upDown = (Kind >= 1 && Kind <= 10 && (Direction == 0 || Direction == 4)) || (Kind == 11 && (Direction == 0 || Direction == 6));
      if (upDown) {
        const int lower = Kind == 11 ? 6 : 4;
        if (TargetY >= StartY) landed = (Direction == lower && CameBack && Y >= LandingY) || (Direction != lower && Y >= TargetY);
        else if (CameBack) landed = Direction == 0 ? Y >= LandingY : Y >= TargetY;
      } else {
        const int8_t side = SideOfLine(X, Y);
        if ((TargetSide > 0 && side < 0) || (TargetSide < 0 && side > 0)) {
          landed = true;
          X = ShadowX = prevX;
          Y = ShadowY = prevY;
        }
      }
    }
    if (landed) State = 0;
  }
  if (now - FrameStamp > FrameInterval) {
    Frame = static_cast<uint8_t>((Frame + 1) % (FrameCount ? FrameCount : 1));
    FrameStamp = now;
  }
  return landed;
}

bool TVor_Ammunition::Update(TVor_BoatManager& m) {
  const bool landed = Move();
  if (landed && !ImpactDone) {
    if (Report) {
      const uint8_t c = kSeaImpactCheck;
      std::string body = SeaShortToLEBytes(static_cast<uint16_t>(Id)) + SeaShortToLEBytes(static_cast<uint16_t>(X + c)) +
                         SeaShortToLEBytes(static_cast<uint16_t>(Y + c)) + std::string(1, static_cast<char>(c));
      if (!IsInSeaNoHitZone(m.CurrentMap(), X, Y))
        for (uint32_t id : FromNpc ? m.PlayerBoatsNearImpact(X, Y) : m.BoatsNearImpact(X, Y)) body += SeaIntToLEBytes(id);
      m.SendSea(FromNpc ? 64 : 32, body);
    }
    ImpactDone = 1;
  }
  if (State == 0 && !ImpactDone) ImpactDone = 1;
  return landed;
}

void TVor_Ammunition::Draw(int32_t vx, int32_t vy) const {
  if (State == 0 || !qe_ScreenPic.Loaded() || !qe_CachePicDB) return;
  const bool ball = (Kind >= 1 && Kind <= 6) || Kind == 11 || (State == 4 && Kind == 13);
  const bool item = Kind == 12 || (State == 1 && Kind == 21);
  if ((!ball && !item) || RowBottom <= RowTop) return;
  const int32_t frames = qe_CachePicDB->IndexOfPicture(ShotLook(Kind).picture);
  // The ground mark under the shot: the shadow cell of the shot sheet, or the festival item's ground picture.
  const int32_t ground = qe_CachePicDB->IndexOfPicture(item ? "year9202" : "seaf64");
  const int32_t gx = State == 4 ? X : ShadowX, gy = State == 4 ? Y : ShadowY;
  if (ground >= 0) {
    if (item) qe_CachePicDB->DrawPictureToPic(ground, qe_ScreenPic, gx - vx, gy - vy, true);
    else qe_CachePicDB->DrawPicturePartToPic(ground, qe_ScreenPic, gx - vx, gy - vy, {0, 119, 21, 136}, true);
  }
  if (frames < 0) return;
  const int w = item ? 36 : 21;
  const plat::Rect src{Frame * w, RowTop, (Frame + 1) * w, RowBottom};
  const int32_t arc = State == 4 ? ArcHeight : 0;
  qe_CachePicDB->DrawPicturePartToPic(frames, qe_ScreenPic, X - vx, Y + arc - vy, src, true);
}

// ================================================================ effects

TVor_AmmuFire::TVor_AmmuFire(int kind) : Kind(static_cast<uint8_t>(kind)) {
  if (const TEffectSize* s = EffectSizeOf(kind)) {
    FrameWidth = s->width;
    FrameHeight = s->height;
    LastFrame = s->last;
  }
  FrameStamp = CurrentTimeMs;
}

void TVor_AmmuFire::Tick(TVor_BoatManager& m) {
  if (Finished) return;
  const uint32_t now = CurrentTimeMs;
  const uint32_t step = Kind >= 1 && Kind <= 10 ? 100 : 60;
  if (now - FrameStamp >= step) {
    FrameStamp = now;
    if (++Frame > LastFrame) {
      Finished = 1;
      Frame = LastFrame;
      if (Kind == 7 || Kind == 8) {
        for (int round = 0; round < 2; ++round) {
          auto r = [&] { return static_cast<int32_t>(m.Random() % 100); };
          int32_t a = r(), b = r(), c = r(), d = r(), e = r(), f = r(), g = r(), h = r();
          m.AddEffect(0, 6, X - a + 60, Y - b + 100, 0);
          m.AddEffect(0, 6, X + c + 200, Y + d + 240, 0);
          m.AddEffect(0, 6, X + e + 200, Y - f + 100, 0);
          m.AddEffect(0, 6, X - g + 60, Y + h + 240, 0);
        }
      }
      return;
    }
  }
  if (Kind >= 1 && Kind <= 10 && AttachSlot >= 0) {
    if (AttachedToNpc) {
      if (AttachSlot < TVor_BoatManager::kNpcSlots)
        if (const TVor_NpcBoat* n = m.NpcBoats[static_cast<size_t>(AttachSlot)].get()) {
          X = n->X - AttachDx;
          Y = n->Y - AttachDy;
        }
    } else if (const TVor_Boat* b = m.GetBoat(AttachSlot)) {
      X = b->X - AttachDx;
      Y = b->Y - AttachDy;
    }
  }
}

void TVor_AmmuFire::Draw(TVor_BoatManager& m, int32_t vx, int32_t vy) {
  Tick(m);
  if (Finished || !qe_ScreenPic.Loaded()) return;
  const Tqe_PlainPic* strip = m.EffectStrip(Kind);
  if (!strip) return;
  const plat::Rect src{0, FrameHeight * Frame, FrameWidth, FrameHeight * (Frame + 1)};
  qe_ScreenPic.DrawPartAdditive(X - vx, Y - vy, *strip, src, true);
}

bool TVor_AmmuFire::StepFrame() {
  if (Finished) return false;
  const uint32_t now = CurrentTimeMs;
  const uint32_t step = Kind >= 1 && Kind <= 10 ? 100 : 60;
  if (now - FrameStamp < step) return false;
  FrameStamp = now;
  if (++Frame <= LastFrame) return false;
  Finished = 1;
  Frame = LastFrame;
  return true;
}

void TVor_AmmuFire::DrawFrame(const Tqe_PlainPic* strip, int32_t vx, int32_t vy) const {
  if (Finished || !strip || !qe_ScreenPic.Loaded()) return;
  // Frames past the strip's height draw nothing.
  if (FrameHeight * (Frame + 1) > strip->Height()) return;
  const plat::Rect src{0, FrameHeight * Frame, FrameWidth, FrameHeight * (Frame + 1)};
  qe_ScreenPic.DrawPartAdditive(X - vx, Y - vy, *strip, src, true);
}

const Tqe_PlainPic* TVor_BoatManager::EffectStrip(int kind) {
  auto found = strips_.find(kind);
  if (found != strips_.end()) return found->second.get();
  std::unique_ptr<Tqe_PlainPic> pic = LoadEffectStrip(kind);
  const Tqe_PlainPic* out = pic.get();
  strips_[kind] = std::move(pic);
  return out;
}

std::unique_ptr<Tqe_PlainPic> LoadEffectStrip(int kind) {
  std::unique_ptr<Tqe_PlainPic> pic;
  if (const TEffectSize* s = EffectSizeOf(kind)) {
    try {
      Tqe_MrgFile archive(s->archive, MrgMissing::Empty);
      const int32_t index = archive.IndexOf(s->entry);
      if (index >= 0) {
        pic = std::make_unique<Tqe_PlainPic>();
        pic->LoadFromMrg(archive, index);
        if (!pic->Loaded()) pic.reset();
        else pic->SetUseKey(true);
      }
    } catch (const std::exception& e) {
      WriteWarningLog(std::string("sea effect strip: ") + e.what());
    }
  }
  return pic;
}
