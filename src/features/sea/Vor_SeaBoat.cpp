#include "features/sea/Vor_SeaBoat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "features/sea/qe_seageo.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "net/qe_protocol.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_uiservices.h"

TVor_BoatManager* qe_BoatManager = nullptr;

int32_t SeaRound(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

TSeaRect SeaWidenedRect(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  TSeaRect r{x - dx, y - dy, x + dx, y + dy};
  if (r.Left < 0) r.Left = 0;
  if (r.Top < 0) r.Top = 0;
  if (r.Right >= kSeaWidth) r.Right = 12750;
  if (r.Bottom >= kSeaHeight) r.Bottom = 9550;
  return r;
}

namespace {

struct TBoatClass {
  uint32_t picture;
  uint16_t interval, width, height, left, top;
};
// Classes 1..8 (index 0 unused: no picture, no box).
constexpr TBoatClass kBoatClasses[9] = {{0, 0, 0, 0, 0, 0},           {20601, 400, 214, 114, 110, 55},
                                        {20602, 400, 214, 114, 110, 55}, {20603, 500, 220, 224, 110, 120},
                                        {20604, 500, 220, 224, 110, 120}, {20605, 600, 270, 224, 135, 130},
                                        {20606, 600, 270, 224, 135, 130}, {20602, 400, 214, 114, 110, 55},
                                        {20601, 500, 214, 114, 110, 55}};
const TBoatClass& ClassRow(int cls) { return kBoatClasses[cls >= 1 && cls <= 8 ? cls : 0]; }

// Bow offsets by class group (1, 2, 7, 8 / 3, 4 / 5, 6) and facing.
constexpr int8_t kBow[3][8][2] = {{{0, -34}, {-30, -25}, {-40, 0}, {-30, 25}, {0, 34}, {32, 20}, {40, 0}, {32, -20}},
                                  {{0, -50}, {-50, -43}, {-50, 0}, {-50, 43}, {0, 50}, {47, 30}, {50, 0}, {47, -30}},
                                  {{0, -66}, {-50, -48}, {-75, 0}, {-50, 48}, {0, 50}, {64, 35}, {75, 0}, {64, -35}}};
int BowGroup(int cls) { return cls == 3 || cls == 4 ? 1 : (cls == 5 || cls == 6 ? 2 : 0); }


// Elevation bands by direction: elevation i (15..44) covers [d[i - 15], d[i - 14]).
constexpr uint16_t kAim[8][31] = {
    {70, 74, 81, 82, 89, 91, 98, 100, 108, 109, 117, 123, 126, 133, 134, 190, 194, 202, 206, 210, 278, 283, 288, 289, 290, 351, 356, 357, 360, 361, 396},
    {130, 133, 136, 132, 134, 138, 139, 142, 145, 147, 148, 151, 154, 154, 153, 204, 210, 209, 214, 215, 279, 281, 278, 281, 282, 341, 338, 340, 340, 343, 441},
    {283, 284, 289, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 303, 304, 403, 405, 406, 407, 408, 500, 502, 503, 504, 505, 548, 557, 559, 561, 562, 605},
    {210, 212, 209, 217, 214, 212, 209, 208, 214, 211, 210, 207, 204, 212, 208, 283, 277, 274, 270, 276, 353, 348, 341, 348, 342, 406, 398, 392, 384, 389, 459},
    {70, 73, 69, 79, 76, 83, 82, 90, 100, 97, 94, 104, 101, 111, 109, 156, 167, 163, 173, 170, 232, 227, 239, 235, 247, 295, 289, 293, 298, 292, 307},
    {198, 204, 202, 201, 198, 204, 202, 201, 199, 196, 193, 200, 197, 196, 192, 262, 258, 254, 261, 257, 339, 334, 329, 323, 318, 377, 370, 364, 371, 364, 425},
    {304, 307, 309, 311, 310, 316, 313, 319, 316, 322, 319, 323, 322, 326, 323, 430, 427, 429, 426, 427, 527, 519, 521, 521, 515, 582, 581, 573, 570, 569, 618},
    {129, 133, 135, 137, 140, 143, 144, 147, 150, 152, 155, 157, 159, 161, 160, 217, 219, 221, 223, 224, 293, 291, 294, 296, 298, 358, 354, 359, 361, 355, 465}};

constexpr uint8_t kNextCell[13][5] = {{0, 0, 0, 0, 0},    {6, 8, 10, 11, 12}, {8, 9, 10, 11, 12}, {7, 9, 10, 11, 12}, {5, 7, 9, 10, 11},
                                      {4, 6, 8, 11, 12},  {1, 5, 7, 9, 10},   {3, 4, 6, 8, 12},   {1, 2, 5, 7, 9},    {2, 3, 4, 6, 8},
                                      {1, 2, 3, 4, 6},    {1, 2, 3, 4, 5},    {1, 2, 3, 5, 7}};

int RandomBelow(std::minstd_rand& r, int n) { return n <= 0 ? 0 : static_cast<int>(r() % static_cast<uint32_t>(n)); }

void DrawBoatName(const std::string& name, int32_t x, int32_t y, uint16_t colour) {
  if (!qe_Chinese || name.empty()) return;
  const int32_t left = x + (128 - 8 * static_cast<int32_t>(name.size())) / 2 - 64;
  qe_Chinese->DrawText(left, y - 20, 0, colour, 0, 200, 15, name, UiBackSurface(), true);
}

}  // namespace

bool IsSunkPictureId(uint32_t p) { return p == 41094 || p == 41095; }
uint32_t SailingPictureOf(int cls) { return cls == 8 ? 20601 : ClassRow(cls).picture; }
uint32_t DamagedPictureOf(int cls) { return cls <= 2 || cls == 8 ? 20609 : (cls <= 4 ? 20608 : 20607); }

// Effect kinds: frame size, last frame, strip entry and archive.
const TEffectSize* EffectSizeOf(int kind) {
  static const TEffectSize rows[] = {{0, 0, 0, nullptr, nullptr},
                                     {70, 50, 8, "Ammu01", "pic\\VorShip.mrg"},
                                     {230, 210, 14, "Ammu02", "pic\\VorShip.mrg"},
                                     {250, 210, 17, "Ammu03", "pic\\VorShip.mrg"},
                                     {78, 105, 5, "BigW", "pic\\VorShip.mrg"},
                                     {58, 85, 5, "MinW", "pic\\VorShip.mrg"},
                                     {23, 48, 5, "SmlW", "pic\\VorShip.mrg"},
                                     {248, 247, 5, "mwood", "pic\\VorShip01.mrg"},
                                     {320, 320, 7, "bwood", "pic\\VorShip01.mrg"},
                                     {120, 180, 10, "bfire3", "pic\\VorShip01.mrg"},
                                     {110, 110, 10, "bfire5", "pic\\VorShip01.mrg"},
                                     {100, 100, 6, "sdrop", "pic\\ItemNpc1.mrg"},
                                     {60, 60, 3, "sdman", "pic\\ItemNpc1.mrg"},
                                     {80, 80, 14, "year9203", "pic\\ItemNpc1.mrg"},
                                     {48, 48, 9, "torpedo1", "pic\\VorShip.mrg"},
                                     {96, 96, 9, "torpedo2", "pic\\VorShip.mrg"},
                                     {144, 144, 9, "torpedo3", "pic\\VorShip.mrg"}};
  static const TEffectSize k21 = {100, 100, 5, "950", "pic\\KongFu9.mrg"};
  if (kind >= 1 && kind <= 16) return &rows[kind];
  if (kind == 21) return &k21;
  return nullptr;  // 17..20: no strip
}

// ================================================================ player boats

TVor_Boat::TVor_Boat(int cls) : Class(static_cast<uint8_t>(cls)) {
  const TBoatClass& c = ClassRow(cls);
  Picture = c.picture;
  FrameInterval = c.interval;
  BoxWidth = c.width;
  BoxHeight = c.height;
  BoxLeft = c.left;
  BoxTop = c.top;
}

void TVor_Boat::SetState(uint8_t state) {
  if (state != State) Frame = 0;
  State = state;
}

void TVor_Boat::BowPoint(int32_t& x, int32_t& y) const {
  const int8_t* d = kBow[BowGroup(Class)][Facing & 7];
  x = X + d[0];
  y = Y + d[1];
}

void TVor_Boat::Tick(TVor_BoatManager& m) {
  const uint32_t now = CurrentTimeMs;
  const uint32_t elapsed = now - MoveStamp;
  const bool own = OwnerId != 0 && OwnerId == m.OwnBoatId;  // the boat the player is on
  if (State == 1) {
    if (ExactX == TargetX && ExactY == TargetY) {
      SetState(0);
      return;
    }
    if (elapsed >= 100) {
      ExactX = SeaRound(ExactX + Vx * kSeaSpeedUnit);
      ExactY = SeaRound(ExactY + Vy * kSeaSpeedUnit);
      MoveStamp = now - (elapsed - 100);
      X = ExactX;
      Y = ExactY;
      if (own) m.MoveOwnMan(X, Y);
    }
    if (X < 0) {
      X = ExactX = 0;
      SetState(0);
    }
    if (Y < 0) {
      Y = ExactY = 0;
      SetState(0);
    }
    int32_t bx = 0, by = 0;
    BowPoint(bx, by);
    if (bx >= 0 && bx < kSeaWidth && by >= 0 && by < kSeaHeight && (m.SeaBlocked(bx, by) || m.SeaBlocked(X, Y))) Vx = Vy = 0;
    return;
  }
  if (State == 3) return;
  if (FrameInterval > 0 && now - FrameStamp > FrameInterval) {
    if (++Frame >= FrameCount) Frame = 0;
    FrameStamp = now;
  }
  if (now - LightStamp > 150) {
    if (++LightFrame > LightFrameMax) LightFrame = 0;
    LightStamp = now;
  }
}

void TVor_Boat::SailTo(TVor_BoatManager& m, int32_t tx, int32_t ty) {
  if (Hidden) return;
  const int32_t oldX = TargetX, oldY = TargetY;
  PrevTargetX = TargetX;
  PrevTargetY = TargetY;
  SetState(1);
  const int dir = SeaDirectionOf(X, Y, tx, ty);
  if (OwnerId != m.OwnBoatId || (tx == oldX && ty == oldY)) return;
  const int b = SeaBearing(dir, X, Y, tx, ty);
  // Under way (or with an order out), an order on nearly the bearing already sailed adds nothing; a boat lying
  // still takes every order, the one on its last bearing too (else a captain could not sail on the way he
  // came, nor up and right from where a new boat lies).
  const bool underWay = OrderOut || (State == 1 && (Vx != 0 || Vy != 0));
  if (underWay && std::abs(static_cast<int>(Bearing) - b) < 3) return;
  Bearing = static_cast<uint16_t>(b);
  m.SendSea(16, SeaShortToLEBytes(static_cast<uint16_t>(b)) + SeaShortToLEBytes(static_cast<uint16_t>(tx)) +
                    SeaShortToLEBytes(static_cast<uint16_t>(ty)) + std::string(1, static_cast<char>(dir)));
  m.Sailing = 1;
  OrderOut = true;
}

void TVor_Boat::Draw(int32_t vx, int32_t vy, bool sceneBusy, bool /*night*/) const {
  if (Hidden || sceneBusy || !mainrole || !qe_ScreenPic.Loaded()) return;
  const int pose = State == 0 || State == 3 ? 2 : (State == 1 ? 1 : 0);
  mainrole->DrawFigure(X - vx, Y - vy, this, static_cast<int32_t>(Picture), pose, Facing, Frame, qe_ScreenPic, 0, 0, true,
                       false, 0, 0);
}

bool TVor_Boat::BoxHolds(int32_t x, int32_t y) const {
  const int32_t left = X - BoxLeft, top = Y - BoxTop;
  return x >= left && x < left + BoxWidth && y >= top && y < top + BoxHeight;
}

void TVor_Boat::DrawName(int32_t vx, int32_t vy) const {
  if (Hidden) return;
  DrawBoatName(Name, X - vx, Y - vy, Camp > 1 ? 0xFC00 : 0xFFFF);
}

// ================================================================ NPC boats

TVor_NpcBoat::TVor_NpcBoat(int cls) : Class(static_cast<uint8_t>(cls)) {
  if (cls >= 1 && cls <= 6) {
    const TBoatClass& c = ClassRow(cls);
    Picture = c.picture;
    FrameInterval = static_cast<int16_t>(c.interval);
    BoxWidth = c.width;
    BoxHeight = c.height;
    BoxLeft = c.left;
    BoxTop = c.top;
  }
}

void TVor_NpcBoat::SetState(uint8_t state) {
  if (state != State) Frame = 0;
  State = state;
}

void TVor_NpcBoat::BuildPatrolCells() {
  const TSeaRect& h = HomeRect;
  const int32_t w = (h.Right - h.Left) / 4, hh = (h.Bottom - h.Top) / 4;
  auto cell = [&](int col, int row) {
    TSeaRect r{h.Left + col * w, h.Top + row * hh, h.Left + (col + 1) * w, h.Top + (row + 1) * hh};
    if (r.Left < 0) r.Left = 0;
    if (r.Top < 0) r.Top = 0;
    if (r.Right > 12799) r.Right = 12750;
    if (r.Bottom > 9599) r.Bottom = 9550;
    return r;
  };
  for (int i = 0; i < 4; ++i) PatrolCells[static_cast<size_t>(1 + i)] = cell(i, 0);
  PatrolCells[5] = cell(0, 1);
  PatrolCells[6] = cell(3, 1);
  PatrolCells[7] = cell(0, 2);
  PatrolCells[8] = cell(3, 2);
  for (int i = 0; i < 4; ++i) PatrolCells[static_cast<size_t>(9 + i)] = cell(i, 3);
}

bool TVor_NpcBoat::ChooseTarget(TVor_BoatManager& m) {
  if (Chasing) {
    const TVor_Boat* b = m.BoatOf(Controller);
    if (!b) return false;
    if (std::abs(b->X - X) < 100 && std::abs(b->Y - Y) < 100) {
      TargetX = b->X >= X ? b->X + 100 : b->X - 100;
      TargetY = b->Y < Y ? b->Y - 100 : b->Y + 100;
    } else {
      TargetX = b->X;
      TargetY = b->Y;
    }
    return true;
  }
  const int k = RandomBelow(m.Random, 5);
  const uint8_t next = kNextCell[Cell >= 1 && Cell <= 12 ? Cell : 12][k];
  const TSeaRect& c = PatrolCells[next];
  // A point strictly inside the cell; a cell too narrow for one gives 0.
  auto inside = [&](int32_t lo, int32_t hi) { return hi - lo >= 2 ? lo + 1 + RandomBelow(m.Random, hi - lo - 1) : 0; };
  TargetX = inside(c.Left, c.Right);
  TargetY = inside(c.Top, c.Bottom);
  Cell = next;
  LastDecision = CurrentTimeMs;
  return true;
}

void TVor_NpcBoat::SailTo(TVor_BoatManager& m, int32_t tx, int32_t ty) {
  TargetX = tx;
  TargetY = ty;
  OrderX = X;
  OrderY = Y;
  SetState(1);
  const int dir = SeaDirectionOf(X, Y, tx, ty);
  Bearing = static_cast<uint16_t>(SeaBearing(dir, X, Y, tx, ty));
  m.SendSea(60, SeaIntToLEBytes(static_cast<uint32_t>(Id)) + SeaShortToLEBytes(Bearing) + SeaShortToLEBytes(static_cast<uint16_t>(tx)) +
                    SeaShortToLEBytes(static_cast<uint16_t>(ty)) + std::string(1, static_cast<char>(dir)));
}

int TVor_NpcBoat::FireAngle(TVor_BoatManager& m, int32_t tx, int32_t ty) {
  static const char kPattern[] = "1131112111";
  const int mode = kPattern[RandomBelow(m.Random, 10)] - '0';
  const double dx = static_cast<double>(X) - tx, dy = static_cast<double>(Y) - ty;
  const int32_t dist = SeaRound(std::sqrt(dx * dx + dy * dy));
  const int dir = SeaDirectionOf(X, Y, tx, ty);
  int found = -1;
  for (int i = 15; i <= 44; ++i)
    if (kAim[dir][i - 15] <= dist && dist < kAim[dir][i - 14]) {
      found = i;
      break;
    }
  if (found < 0) return -1;
  const int a = mode == 2 ? found - 10 : (mode == 3 ? found + 10 : found);
  return std::clamp(a, 15, 85);
}

void TVor_NpcBoat::ScanTargets(TVor_BoatManager& m) {
  const int own = m.FindBoatByOwner(Controller);
  if (own >= 0)
    for (int g = 0; g < GunCount && g < 3; ++g) {
      GunTargetX[0][g] = m.GetBoat(own)->X;
      GunTargetY[0][g] = m.GetBoat(own)->Y;
    }
  int row = 1;
  for (int s = 0; s < m.BoatHighWater && row < 3; ++s) {
    const TVor_Boat* b = m.GetBoat(s);
    if (!b || s == own || !ZoneRect.Contains(b->X, b->Y)) continue;
    for (int g = 0; g < GunCount && g < 3; ++g) {
      GunTargetX[row][g] = b->X;
      GunTargetY[row][g] = b->Y;
    }
    ++row;
  }
  CurrentGun = 1;
  VolleyDone = 0;
  LastScan = CurrentTimeMs;
}

void TVor_NpcBoat::FireVolley(TVor_BoatManager& m) {
  const int g = CurrentGun - 1;
  if (g >= 0 && g < GunCount && g < 3)
    for (int row = 0; row < 3; ++row) {
      int32_t& tx = GunTargetX[row][g];
      int32_t& ty = GunTargetY[row][g];
      if (tx == 0 && ty == 0) continue;
      const int a = FireAngle(m, tx, ty);
      if (a == -1) continue;
      m.SendSea(62, SeaIntToLEBytes(static_cast<uint32_t>(Id)) + SeaShortToLEBytes(static_cast<uint16_t>(tx)) +
                        SeaShortToLEBytes(static_cast<uint16_t>(ty)) + std::string{static_cast<char>(a), 3});
      tx = ty = 0;
    }
  if (++CurrentGun > GunCount) VolleyDone = 1;
  LastShot = CurrentTimeMs;
}

void TVor_NpcBoat::Tick(TVor_BoatManager& m) {
  const uint32_t now = CurrentTimeMs;
  const bool controlling = Controller != 0 && Controller == m.OwnManId();
  if (State == 1) {
    const uint32_t elapsed = now - MoveStamp;
    if (elapsed >= 100) {
      X = SeaRound(X + Vx * kSeaSpeedUnit);
      Y = SeaRound(Y + Vy * kSeaSpeedUnit);
      MoveStamp = now - (elapsed - 100);
    }
    if (X < 0) {
      X = 0;
      SetState(0);
    }
    if (Y < 0) {
      Y = 0;
      SetState(0);
    }
    const int8_t* d = kBow[BowGroup(Class)][Facing & 7];
    const int32_t bx = X + d[0], by = Y + d[1];
    bool blocked = false;
    if (bx >= 0 && bx < kSeaWidth && by >= 0 && by < kSeaHeight && (m.SeaBlocked(bx, by) || m.SeaBlocked(X, Y))) {
      Vx = Vy = 0;
      blocked = true;
    }
    if (now - LastDecision > 4000 && controlling) {
      if (blocked) {
        const int r = m.FindNpcShipRecord(static_cast<uint32_t>(Id));
        if (r >= 0) {
          const TNpcShipRecord& rec = m.NpcShips[static_cast<size_t>(r)];
          if (TargetX != rec.HomeX && TargetY != rec.HomeY) {
            SailTo(m, rec.HomeX, rec.HomeY);
            LastDecision = now;
          }
        }
      } else if (!(IsInHomeRect(X, Y) && (Vx != 0 || Vy != 0))) {
        if (ChooseTarget(m)) {
          SailTo(m, TargetX, TargetY);
          LastDecision = now;
        } else {
          SetState(0);
        }
      }
    }
  }
  if (State == 3) return;
  if (FrameInterval > 0 && now - FrameStamp > static_cast<uint32_t>(FrameInterval)) {
    if (++Frame >= FrameCount) Frame = 0;
    FrameStamp = now;
  }
  if (controlling) {
    if (now - LastScan > 8000) ScanTargets(m);
    if (!VolleyDone && now - LastShot > 1000) FireVolley(m);
  }
  if (now - LightStamp > 150) {
    if (++LightFrame > LightFrameMax) LightFrame = 0;
    LightStamp = now;
  }
}

void TVor_NpcBoat::Draw(int32_t vx, int32_t vy, bool sceneBusy) {
  if (State == 3 && CurrentTimeMs - SunkStamp > 4000) {
    RemoveMe = 1;
    return;
  }
  if (sceneBusy || !mainrole || !qe_ScreenPic.Loaded()) return;
  const int pose = State == 0 || State == 3 ? 2 : (State == 1 ? 1 : 0);
  mainrole->DrawFigure(X - vx, Y - vy, this, static_cast<int32_t>(Picture), pose, Facing, Frame, qe_ScreenPic, 0, 0, true,
                       false, 0, 0);
}

void TVor_NpcBoat::DrawName(int32_t vx, int32_t vy) const {
  if (plat::Surface* back = UiBackSurfaceObject()) {
    const int marker = UiPictures().IndexOfPicture("seaf78");
    if (marker >= 0) UiPictures().DrawPicture(marker, *back, X - vx - 14, Y - vy - 120, true);
  }
  DrawBoatName(Name, X - vx, Y - vy, 0xFFFF);
}
