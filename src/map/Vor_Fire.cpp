#include "map/Vor_Fire.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "foundation/qe_graph.h"
#include "foundation/qe_pixel.h"
#include "platform/clock.h"
#include "platform/blit_inside.h"
#include "platform/surface_changes.h"
#include "platform/surface.h"
#include "map/qe_worldrandom.h"
#include "ui/qe_uiservices.h"

namespace {

constexpr int32_t kFrameSize = 16;
static_assert(TVor_Fire::kFrameOffset == kFrameSize / 2);
constexpr int32_t kStepMs = 30;
constexpr std::array<int32_t, 5> kPatternSpeed = {40, 60, 30, 50, 70};
constexpr std::array<uint8_t, 5> kPatternMotion = {0, 0, 1, 2, 2};

void Dot(const plat::SurfaceView& dst, int32_t x, int32_t y, int32_t size, uint16_t colour) {
  plat::FillRect(dst, plat::MakeRect(x, y, size, size), colour);
}

}  // namespace

// ---- TVor_Fire ----

namespace {

// What std::lround gives (halves away from 0) for the small distances of a particle, without the library
// call: thousands of particles are placed every frame. The fraction v - trunc(v) is exact in doubles.
int32_t RoundHalfAway(double v) {
  const int64_t whole = static_cast<int64_t>(v);
  const double rest = v - static_cast<double>(whole);
  // Without a branch: which way a particle's place rounds is a coin toss, so a branch would miss half the time.
  return static_cast<int32_t>(whole + static_cast<int64_t>(rest >= 0.5) - static_cast<int64_t>(rest <= -0.5));
}

int16_t ClampedOffset(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

// What a step adds, by the step's number, for each motion kind: the out speed's share max(floor, 1 - steps /
// span) and the willow's sink steps / 30, worked out once with the same operations as for each step.
constexpr int32_t kKnownSteps = 128;
}  // namespace

struct TVor_Fire::TStepShares {
  std::array<double, kKnownSteps> Round{}, Willow{}, Ring{}, Sink{};
};

namespace {
using TStepShares = TVor_Fire::TStepShares;
double RoundShare(int32_t steps) { return std::max(0.1, 1.0 - steps / 40.0); }
double WillowShare(int32_t steps) { return std::max(0.0, 1.0 - steps / 25.0); }
double RingShare(int32_t steps) { return std::max(0.05, 1.0 - steps / 30.0); }
double SinkOf(int32_t steps) { return steps / 30.0; }
const TStepShares& StepShares() {
  static const TStepShares shares = [] {
    TStepShares t;
    for (int32_t k = 0; k < kKnownSteps; ++k) {
      const auto i = static_cast<size_t>(k);
      t.Round[i] = RoundShare(k);
      t.Willow[i] = WillowShare(k);
      t.Ring[i] = RingShare(k);
      t.Sink[i] = SinkOf(k);
    }
    return t;
  }();
  return shares;
}

}  // namespace

inline __attribute__((always_inline)) void TVor_Fire::PlaceOut() {
  outX_ = ClampedOffset(RoundHalfAway(dirX_ * travel_ / 10.0));
  outY_ = ClampedOffset(RoundHalfAway(dirY_ * travel_ / 10.0 + sink_));
}

static_assert(sizeof(TVor_Fire) == 64, "a particle fills one cache line");

int32_t TVor_Fire::X() const { return LaunchX + outX_; }
int32_t TVor_Fire::Y() const { return LaunchY - Rise + outY_; }

TVor_Fire::TVor_Fire(uint8_t kind, uint8_t pattern, int32_t worldX, int32_t worldY)
    : LaunchX(worldX), LaunchY(worldY), Kind(kind >= 1 && kind <= 5 ? kind : 1),
      Pattern(pattern >= 1 && pattern <= 5 ? pattern : 1) {
  const size_t p = static_cast<size_t>(Pattern - 1);
  MotionKind = kPatternMotion[p];
  Speed = kPatternSpeed[p];
  SpeedBonus = static_cast<int16_t>(MotionKind == 2 ? 0 : WorldRandom(Speed / 4 + 1));
  Rise = 20;
  const double angle = WorldRandom(3600) * (3.14159265358979 / 1800.0);
  dirX_ = std::cos(angle);
  dirY_ = std::sin(angle);
  PlaceOut();
  LastStep = CurrentTimeMs;
}

bool TVor_Fire::StepDue(uint32_t lastStep) { return CurrentTimeMs - lastStep > static_cast<uint32_t>(kStepMs); }

void TVor_Fire::Step(int32_t age) {
  if (!StepDue(LastStep)) return;
  Advance(age);
}

void TVor_Fire::Advance(int32_t age) {
  uint32_t random = WorldRandomState();
  AdvanceWith(age, CurrentTimeMs, random, StepShares());
  SetWorldRandomState(random);
}

// The step of Advance with the clock, the random source's state and the shares at hand, so that a loop over
// many particles takes them once (the one step of the particles of a show, every other frame).
inline __attribute__((always_inline)) void TVor_Fire::AdvanceWith(int32_t age, uint32_t now, uint32_t& random,
                                                                  const TStepShares& shares) {
  LastStep = now;
  // WorldRandom(17), then WorldRandom(15) when the first leaves it to chance, with the divisors known here:
  // both numbers are worked out at once and the one that counts chosen without a branch (near the end of a
  // firework which way it goes is a coin toss).
  const uint32_t first = WorldRandomStep(random), second = WorldRandomSecondStep(random);
  const bool late = age + static_cast<int32_t>(first % 17u) > 90;
  random = late ? first : second;
  Frame = static_cast<int8_t>(late ? 15u : second % 15u);
  ++Steps;
  const bool known = Steps >= 0 && Steps < kKnownSteps;
  const auto i = static_cast<size_t>(known ? Steps : 0);
  switch (MotionKind) {
    case 0: travel_ += Speed * (known ? shares.Round[i] : RoundShare(Steps)); break;
    case 1:
      travel_ += Speed * (known ? shares.Willow[i] : WillowShare(Steps));
      sink_ += known ? shares.Sink[i] : SinkOf(Steps);
      break;
    default: travel_ += Speed * (known ? shares.Ring[i] : RingShare(Steps)); break;
  }
  PlaceOut();
}

void TVor_Fire::StepAll(TVor_Fire* first, size_t n, int32_t age, TSpot* spots) {
  const uint32_t now = CurrentTimeMs;
  const TStepShares& shares = StepShares();
  uint32_t random = WorldRandomState();
  for (size_t k = 0; k < n; ++k) {
    TVor_Fire& p = first[k];
    if (now - p.LastStep > static_cast<uint32_t>(kStepMs)) p.AdvanceWith(age, now, random, shares);
    spots[k] = p.Spot();
  }
  SetWorldRandomState(random);
}

void TVor_Fire::Draw(int32_t vx, int32_t vy, int32_t picture) const {
  if (picture < 0) return;
  const int32_t f = std::clamp<int32_t>(Frame, 0, 15);
  UiDrawPicturePart(picture, X() - vx - kFrameSize / 2, Y() - vy - kFrameSize / 2,
                    plat::MakeRect(f * kFrameSize, 0, kFrameSize, kFrameSize), true);
}

bool TVor_Fire::CaptureFramePixels(int32_t picture, TFramePixels& out) {
  out = TFramePixels{};
  if (picture < 0) return false;
  // A pixel is opaque where the draws over the two backgrounds agree (a transparent one shows each background).
  plat::Surface over0(kFrameSize, kFrameSize), over1(kFrameSize, kFrameSize);
  for (int32_t f = 0; f < kFrames; ++f) {
    over0.Fill(0x0000);
    over1.Fill(0xFFFF);
    const plat::Rect frame = plat::MakeRect(f * kFrameSize, 0, kFrameSize, kFrameSize);
    UiPictures().DrawPicturePart(picture, over0, 0, 0, frame, true);
    UiPictures().DrawPicturePart(picture, over1, 0, 0, frame, true);
    out.FirstRun[static_cast<size_t>(f)] = static_cast<uint32_t>(out.Runs.size());
    for (int32_t y = 0; y < kFrameSize; ++y)
      for (int32_t x = 0; x < kFrameSize;) {
        if (over0.GetPixel(x, y) != over1.GetPixel(x, y)) {
          ++x;
          continue;
        }
        TFramePixels::TRun run;
        run.Row = static_cast<int16_t>(y);
        run.Left = static_cast<int16_t>(x);
        run.First = static_cast<uint32_t>(out.Colours.size());
        for (; x < kFrameSize && over0.GetPixel(x, y) == over1.GetPixel(x, y); ++x) out.Colours.push_back(over0.GetPixel(x, y));
        run.Length = static_cast<int16_t>(x - run.Left);
        out.Runs.push_back(run);
      }
  }
  out.FirstRun[kFrames] = static_cast<uint32_t>(out.Runs.size());
  for (int32_t f = 0; f < kFrames; ++f) {
    TFramePixels::TBlock& b = out.Blocks[static_cast<size_t>(f)];
    b.Top = kFrameSize;
    for (uint32_t i = out.FirstRun[static_cast<size_t>(f)]; i < out.FirstRun[static_cast<size_t>(f) + 1]; ++i) {
      b.Top = std::min<uint8_t>(b.Top, static_cast<uint8_t>(out.Runs[i].Row));
      b.Bottom = std::max<uint8_t>(b.Bottom, static_cast<uint8_t>(out.Runs[i].Row + 1));
    }
    if (b.Top > b.Bottom) b.Top = b.Bottom;
    b.First = static_cast<uint32_t>(out.BlockColours.size());
    out.BlockColours.resize(out.BlockColours.size() + static_cast<size_t>(b.Bottom - b.Top) * kFrameSize, 0);
    out.BlockMasks.resize(out.BlockColours.size(), 0);
    for (uint32_t i = out.FirstRun[static_cast<size_t>(f)]; i < out.FirstRun[static_cast<size_t>(f) + 1]; ++i) {
      const TFramePixels::TRun& run = out.Runs[i];
      for (int32_t k = 0; k < run.Length; ++k) {
        const size_t at = b.First + static_cast<size_t>((run.Row - b.Top) * kFrameSize + run.Left + k);
        out.BlockColours[at] = out.Colours[run.First + static_cast<uint32_t>(k)];
        out.BlockMasks[at] = 0xFFFF;
      }
    }
  }
  out.HasBlocks = true;
  if (out.Runs.empty()) {
    out = TFramePixels{};
    return false;
  }
  return true;
}

void TVor_Fire::DrawCaptured(int32_t vx, int32_t vy, const TFramePixels& frames) const {
  const plat::SurfaceView back = UiBackSurface();
  if (!back.Valid()) return;
  DrawCaptured(back, plat::Intersect(back.clip, plat::Rect{0, 0, back.width, back.height}), vx, vy, frames);
}

void TVor_Fire::DrawCaptured(const plat::SurfaceView& back, const plat::Rect& clip, int32_t vx, int32_t vy,
                             const TFramePixels& frames) const {
  DrawCapturedAt(back, clip, X() - vx - kFrameOffset, Y() - vy - kFrameOffset, DrawnFrame(), frames);
}

void TVor_Fire::DrawCapturedAt(const plat::SurfaceView& back, const plat::Rect& clip, int32_t x0, int32_t y0,
                               size_t f, const TFramePixels& frames) {
  if (x0 >= clip.right || y0 >= clip.bottom || x0 + kFrameSize <= clip.left || y0 + kFrameSize <= clip.top) return;
  if (x0 >= clip.left && y0 >= clip.top && x0 + kFrameSize <= clip.right && y0 + kFrameSize <= clip.bottom &&
      frames.HasBlocks && f < frames.Blocks.size()) {
    // The whole frame lies inside the clip: its block, row by row.
    const TFramePixels::TBlock& b = frames.Blocks[f];
    if (b.Top < b.Bottom)
      PutMaskedBlock16(back.At(x0, y0 + b.Top), back.pitch, frames.BlockColours.data() + b.First,
                       frames.BlockMasks.data() + b.First, 0, b.Bottom - b.Top);
    return;
  }
  for (uint32_t i = frames.FirstRun[f]; i < frames.FirstRun[f + 1]; ++i) {
    const TFramePixels::TRun& run = frames.Runs[i];
    const int32_t y = y0 + run.Row;
    if (y < clip.top || y >= clip.bottom) continue;
    const int32_t left = std::max(x0 + run.Left, clip.left), right = std::min(x0 + run.Left + run.Length, clip.right);
    if (left >= right) continue;
    plat::CopyPixels(back.At(left, y), frames.Colours.data() + run.First + (left - x0 - run.Left), right - left);
  }
}

void TVor_Fire::DrawCapturedSpots(const plat::SurfaceView& back, const plat::Rect& clip, int32_t vx, int32_t vy,
                                  const TSpot* spots, size_t n, const TFramePixels& frames) {
  // The blocks of frames that lie inside the clip go down through the block routine chosen once, each noted
  // as PutMaskedBlock16 notes it; the others as DrawCapturedAt draws them. When the back surface is the
  // display's, whose draws are noted in its own record (or not at all), that record is found once for all.
  const TMaskedBlock16Put put = UnnotedMaskedBlock16();
  const bool blocks = frames.HasBlocks;
  plat::Surface* owner = UiBackSurfaceObject();
  const bool ownerKnown = owner != nullptr && std::as_const(*owner).Pixels() == back.pixels &&
                          owner->Width() == back.width && owner->Height() == back.height && owner->Pitch() == back.pitch;
  plat::ChangeRecord* record = ownerKnown && plat::DrawsNoted(*owner) ? &owner->Changes() : nullptr;
  for (const TSpot* s = spots; s != spots + n; ++s) {
    const int32_t x0 = s->X - vx - kFrameOffset, y0 = s->Y - vy - kFrameOffset;
    const size_t f = static_cast<size_t>(s->Frame);
    if (!blocks || x0 < clip.left || y0 < clip.top || x0 + kFrameSize > clip.right || y0 + kFrameSize > clip.bottom) {
      DrawCapturedAt(back, clip, x0, y0, f, frames);
      continue;
    }
    const TFramePixels::TBlock& b = frames.Blocks[f];
    if (b.Top >= b.Bottom) continue;
    if (record != nullptr) record->Note(plat::MakeRect(x0, y0 + b.Top, kFrameSize, b.Bottom - b.Top));
    else if (!ownerKnown) plat::NoteDrawn(back.At(x0, y0 + b.Top), back.pitch, kFrameSize, b.Bottom - b.Top);
    put(back.At(x0, y0 + b.Top), back.pitch, frames.BlockColours.data() + b.First, frames.BlockMasks.data() + b.First, 0,
        b.Bottom - b.Top);
  }
}

const char* TVor_Fire::PictureName(uint8_t kind) {
  static constexpr std::array<const char*, 5> kNames = {"fre012", "fre013", "fre015", "fre014", "fre011"};
  return kNames[kind >= 1 && kind <= 5 ? kind - 1 : 0];
}

// ---- TParticleSystem ----

namespace {
TParticleSystem* particles = nullptr;
constexpr uint32_t kSparkLifeMs = 1500;
constexpr std::array<uint16_t, 6> kSparkColours = {0xF800, 0xFFE0, 0x07E0, 0x07FF, 0xF81F, 0xFFFF};
}  // namespace

TParticleSystem& ParticleSystem() {
  if (!particles) particles = new TParticleSystem();
  return *particles;
}

void FreeParticleSystem() {
  delete particles;
  particles = nullptr;
}

void TParticleSystem::Burst(int32_t x, int32_t y, int32_t area, int32_t count) {
  const int32_t w = area == 1 ? 800 : 400, h = area == 1 ? 400 : 150;
  count = std::clamp(count, 0, kMaxSparks);
  for (int32_t i = 0; i < count && static_cast<int32_t>(sparks_.size()) < kMaxSparks; ++i) {
    TSpark s;
    s.X = x - w / 2 + WorldRandom(w);
    s.Y = y - h / 2 + WorldRandom(h);
    s.Start = CurrentTimeMs;
    s.Colour = kSparkColours[static_cast<size_t>(WorldRandom(6))];
    s.DriftX = static_cast<int8_t>(WorldRandom(21) - 10);
    sparks_.push_back(s);
  }
}

void TParticleSystem::StepAndDraw(int32_t vx, int32_t vy) {
  std::erase_if(sparks_, [](const TSpark& s) { return CurrentTimeMs - s.Start >= kSparkLifeMs; });
  const plat::SurfaceView dst = UiBackSurface();
  if (!dst.Valid()) return;
  for (const TSpark& s : sparks_) {
    const int32_t t = static_cast<int32_t>(CurrentTimeMs - s.Start);
    const int32_t size = t < 1000 ? 3 : 2;
    Dot(dst, s.X - vx + s.DriftX * t / 1000, s.Y - vy - t / 20, size, s.Colour);
  }
}

// ---- TVor_LetCharFire ----

uint16_t TVor_LetCharFire::ColourOf(int32_t colour) {
  return colour >= 1 && colour <= 6 ? kSparkColours[static_cast<size_t>(colour - 1)] : uint16_t{0xFFE0};
}

void TVor_LetCharFire::Setup(int32_t size, int32_t x, int32_t y) {
  size_ = size == 2 ? 2 : 1;
  x_ = x;
  y_ = y;
  left_ = size_ == 2 ? x - 370 : x - 185;
  top_ = size_ == 2 ? y - 300 : y - 260;
}

void TVor_LetCharFire::SetText(int32_t colour, int32_t size, const std::string& text) {
  if (size == 1 || size == 2) size_ = size;
  colour_ = ColourOf(colour);
  start_ = CurrentTimeMs;
  targets_.clear();
  const std::string shown = text.substr(0, 64);
  const int32_t width = static_cast<int32_t>(shown.size()) * 12 + 12;
  Tqe_PlainPic work(width, 26);
  UiText().DrawText(work.View(), 2, 0, 0, true, shown, 24, width, 0, 0xFFFF, 0);
  for (int32_t y = 0; y < work.Height(); y += 2)
    for (int32_t x = 0; x < work.Width() && static_cast<int32_t>(targets_.size()) < kMaxSparks; x += 2)
      if (work.PixelAt(x, y) != 0)
        targets_.emplace_back(static_cast<int16_t>(x * size_), static_cast<int16_t>(y * size_));
  if (targets_.empty())  // no text renderer: a block of sparks per character cell
    for (size_t i = 0; i < shown.size() && static_cast<int32_t>(targets_.size()) < kMaxSparks; ++i)
      for (int16_t k = 0; k < 16; ++k)
        targets_.emplace_back(static_cast<int16_t>((static_cast<int32_t>(i) * 6 + k % 4 * 2) * size_),
                              static_cast<int16_t>((8 + k / 4 * 3) * size_));
}

bool TVor_LetCharFire::StepAndDraw(int32_t vx, int32_t vy) {
  const uint32_t t = CurrentTimeMs - start_;
  if (t >= kLifeMs) return false;
  const plat::SurfaceView dst = UiBackSurface();
  if (!dst.Valid()) return true;
  const int32_t dot = size_ == 2 ? 3 : 2;
  for (const auto& [ox, oy] : targets_) {
    int32_t px = left_ + ox - vx, py = top_ + oy - vy;
    if (t < 800) {  // flying out of the launch point
      px = (x_ - vx) + (px - (x_ - vx)) * static_cast<int32_t>(t) / 800;
      py = (y_ - vy) + (py - (y_ - vy)) * static_cast<int32_t>(t) / 800;
    } else if (t >= 4000) {  // sinking
      py += static_cast<int32_t>(t - 4000) / 25;
      if ((ox + oy + static_cast<int32_t>(t) / 100) % 3 == 0) continue;
    }
    Dot(dst, px, py, dot, colour_);
  }
  return true;
}

// ---- the ten slots ----

TTextFireSlots qe_TextFires;

int32_t TTextFireSlots::FirstFree() const {
  for (int32_t i = 0; i < 10; ++i)
    if (!Fires[static_cast<size_t>(i)]) return i;
  return -1;
}

TVor_LetCharFire* TTextFireSlots::Start(int32_t size, int32_t x, int32_t y, int32_t colour, const std::string& text) {
  const int32_t i = FirstFree();
  if (i < 0) return nullptr;
  auto fire = std::make_unique<TVor_LetCharFire>();
  fire->SlotNumber = static_cast<uint8_t>(i + 1);
  Lengths[static_cast<size_t>(i)] = static_cast<int32_t>(text.size());
  fire->Setup(size, x, y);
  fire->SetText(colour, size, text);
  Fires[static_cast<size_t>(i)] = std::move(fire);
  InUse = 1;
  return Fires[static_cast<size_t>(i)].get();
}

void TTextFireSlots::StepAndDraw(int32_t vx, int32_t vy) {
  if (!InUse) return;
  bool any = false;
  for (size_t i = 0; i < Fires.size(); ++i) {
    if (!Fires[i]) continue;
    if (Fires[i]->StepAndDraw(vx, vy)) {
      any = true;
      continue;
    }
    Fires[i].reset();
    Lengths[i] = 0;
  }
  if (!any) InUse = 0;
}

void TTextFireSlots::Clear() {
  for (auto& f : Fires) f.reset();
  Lengths.fill(0);
  InUse = 0;
}

bool ShowFireworkText(int32_t x, int32_t y, const std::string& text) {
  if (qe_TextFires.FirstFree() < 0) return false;
  ParticleSystem().Burst(x, y, 0, 8);
  qe_TextFires.Start(1, x, y, 1 + WorldRandom(6), text);
  return true;
}
