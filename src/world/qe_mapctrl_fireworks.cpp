// The map fireworks and the wedding birds of the map controller: up to 100 fireworks of up to 40 particles
// each, launched at world points; the firework show launches at five fixed screen points; the birds fly
// pairs across the screen and end in the wedding text firework.
#include <algorithm>

#include "platform/clock.h"
#include "platform/surface.h"
#include "map/qe_worldrandom.h"
#include "ui/qe_uiservices.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npchooks.h"

namespace {

constexpr std::array<uint16_t, 5> kParticlesByKind = {30, 30, 30, 40, 30};
static_assert(*std::max_element(kParticlesByKind.begin(), kParticlesByKind.end()) <= Tqe_MapCtrl::kFireworkParticles);
constexpr std::array<int32_t, 5> kSpreadByPattern = {10, 20, 5, 1, 1};
constexpr int32_t kBirdWidth = Tqe_MapCtrl::kViewWidth, kBirdHeight = Tqe_MapCtrl::kViewHeight;

}  // namespace

Tqe_MapCtrl::Tqe_MapCtrl() {
  LastShowStep = CurrentTimeMs;
  ResetWeddingBirds();
}

Tqe_MapCtrl::~Tqe_MapCtrl() = default;

void Tqe_MapCtrl::LaunchFirework(int32_t sx, int32_t sy, uint8_t kind, uint8_t pattern) {
  if (kind < 1 || kind > 5 || pattern < 1 || pattern > 5) return;
  auto it = std::find_if(Fireworks.begin(), Fireworks.end(), [](const TFireworkSlot& s) { return s.Kind == 0; });
  if (it == Fireworks.end()) return;
  TFireworkSlot& slot = *it;
  const size_t index = static_cast<size_t>(it - Fireworks.begin());
  if (FireParticles.empty()) {
    FireParticles.resize(static_cast<size_t>(kFireworkSlots) * kFireworkParticles);
    FireSpots.resize(FireParticles.size());
  }
  slot.Kind = kind;
  slot.Count = kParticlesByKind[kind - 1];
  slot.LastStep = CurrentTimeMs;
  const int32_t spread = kSpreadByPattern[pattern - 1];
  slot.Particles = {FireParticles.data() + index * kFireworkParticles, slot.Count};
  TFireSpot* spot = FireSpots.data() + index * kFireworkParticles;
  for (TVor_Fire& p : slot.Particles) {
    p = TVor_Fire(kind, pattern, OriginX + sx, OriginY + sy);
    p.Speed += p.SpeedBonus;
    p.Rise = static_cast<int16_t>(p.Rise + WorldRandom(spread) - (p.MotionKind != 0 ? 10 : 0));
    *spot++ = p.Spot();
  }
  FireworkAges[index] = 1;
}

void Tqe_MapCtrl::AgeFireworks() {
  if (!ShowOn || ShowCounter < 1) return;
  int32_t idle = 0;
  for (size_t i = 0; i < Fireworks.size(); ++i) {
    int16_t& age = FireworkAges[i];
    TFireworkSlot& slot = Fireworks[i];
    if (age <= 0) {
      ++idle;
    } else if (age < 100) {
      // The slot's particles step together, so the time is looked at once for all of them.
      if (slot.Kind != 0 && TVor_Fire::StepDue(slot.LastStep)) {
        slot.LastStep = CurrentTimeMs;
        TVor_Fire::StepAll(slot.Particles.First, slot.Count, age, FireSpots.data() + i * kFireworkParticles);
      }
      ++age;
    } else {
      if (slot.Kind != 0) {
        slot.Kind = 0;
        slot.Particles = {};
      }
      age = 0;
    }
  }
  if (idle == kFireworkSlots) ShowOn = false;
}

void Tqe_MapCtrl::DrawFireworks() {
  // Each kind's picture and its captured frames are looked up once a frame; while a picture shows nothing
  // to capture its particles are drawn through the picture service, frame by frame.
  std::array<int32_t, 5> pictures{};
  std::array<const TVor_Fire::TFramePixels*, 5> captured{};
  std::array<bool, 5> looked{};
  const void* service = &UiPictures();
  const plat::SurfaceView back = UiBackSurface();
  const plat::Rect clip = plat::Intersect(back.clip, plat::Rect{0, 0, back.width, back.height});
  for (size_t i = 0; i < Fireworks.size(); ++i) {
    const TFireworkSlot& slot = Fireworks[i];
    if (FireworkAges[i] < 1 || FireworkAges[i] > 99 || slot.Kind == 0) continue;
    const size_t k = static_cast<size_t>(slot.Kind - 1);
    if (!looked[k]) {
      looked[k] = true;
      pictures[k] = UiPictures().IndexOfPicture(TVor_Fire::PictureName(slot.Kind));
      TFireFrames& known = FireFrames[k];
      if (known.Pictures != service || known.Picture != pictures[k]) {
        known.Pictures = nullptr;
        if (TVor_Fire::CaptureFramePixels(pictures[k], known.Frames)) {
          known.Pictures = service;
          known.Picture = pictures[k];
        }
      }
      if (known.Pictures == service) captured[k] = &known.Frames;
    }
    if (!captured[k]) {
      for (const TVor_Fire& p : slot.Particles) p.Draw(OriginX, OriginY, pictures[k]);
    } else if (back.Valid()) {
      TVor_Fire::DrawCapturedSpots(back, clip, OriginX, OriginY, FireSpots.data() + i * kFireworkParticles, slot.Count,
                                   *captured[k]);
    }
  }
}

void Tqe_MapCtrl::LaunchShowFirework() {
  if (BigBurstPending) {
    LaunchFirework(kShowPoints[0][0], kShowPoints[0][1], 5, 2);
    BigBurstPending = false;
    return;
  }
  const uint8_t r = static_cast<uint8_t>(1 + WorldRandom(5));
  const size_t i = static_cast<size_t>(ShowCounter % 5 + 5) % 5;
  static constexpr std::array<uint8_t, 5> kKinds = {5, 2, 3, 1, 4};
  LaunchFirework(kShowPoints[i][0], kShowPoints[i][1], kKinds[i], i == 0 ? 2 : r);
}

void Tqe_MapCtrl::LaunchStyledFirework(uint8_t style) {
  static constexpr std::array<std::array<uint8_t, 2>, 3> kStyleKinds = {{{2, 3}, {4, 5}, {1, 4}}};
  if (style < 1 || style > 3) return;
  const size_t i = static_cast<size_t>(ShowCounter % 5 + 5) % 5;
  LaunchFirework(kShowPoints[i][0], kShowPoints[i][1], kStyleKinds[style - 1][i < 3 ? 0 : 1], 2);
}

void Tqe_MapCtrl::StartShow(int16_t counter, uint8_t style) {
  ShowCounter = counter;
  ShowStyle = style;
  ShowOn = true;
}

void Tqe_MapCtrl::ShowStep() {
  if (ShowOn && ShowCounter < 75) {
    if (ShowStyle >= 1 && ShowStyle <= 3) LaunchStyledFirework(ShowStyle);
    else LaunchShowFirework();
    if (CurrentTimeMs - LastShowStep > 300) {
      ++ShowCounter;
      LastShowStep = CurrentTimeMs;
    }
  }
  if (ShowOn) DrawFireworks();
  if (!WeddingBirdsOn) {
    SecondPhase = ThirdPhase = false;
    ResetWeddingBirds();
  } else {
    DrawWeddingBirds();
  }
}

int32_t Tqe_MapCtrl::LiveFireworks() const {
  return static_cast<int32_t>(std::count_if(Fireworks.begin(), Fireworks.end(), [](const TFireworkSlot& s) { return s.Kind != 0; }));
}

void Tqe_MapCtrl::FreeFireworks() {
  for (auto& s : Fireworks) {
    s.Kind = 0;
    s.Particles = {};
  }
  FireworkAges.fill(0);
  ShowOn = false;
}

// ---- the wedding birds ----

void Tqe_MapCtrl::StartWedding(bool birds) {
  ShowCounter = 0;
  BigBurstPending = true;
  ShowOn = true;
  if (!birds) return;
  SecondPhase = ThirdPhase = false;
  ResetWeddingBirds();
  WeddingBirdsOn = true;
}

void Tqe_MapCtrl::ResetWeddingBirds() {
  const int32_t w = kBirdWidth, h = kBirdHeight;
  LeadPair = {{0, 100}, {w - 50, 100}};
  for (auto& p : FirstPhase) p = {{0, h}, {w - 50, h}};
  for (auto& p : ThirdPhasePairs) p = {{w / 2 - 18, h - 100}, {w / 2 - 18, h - 100}};
}

void Tqe_MapCtrl::AdvanceBirdFrame() {
  birdWatch_.Start();
  if (!birdWatch_.Expired(100)) return;
  BirdSource = plat::MakeRect(36 * BirdFrame, 0, 36, 36);
  BirdFrame = BirdFrame >= 4 ? 0 : BirdFrame + 1;
}

void Tqe_MapCtrl::StepBirdPair(TBirdPair& pair, int32_t dx, int32_t dy, bool startsSecondPhase) {
  AdvanceBirdFrame();
  pair.Left.X += dx;
  pair.Right.X -= dx;
  pair.Left.Y -= dy;
  pair.Right.Y -= dy;
  if (startsSecondPhase && (pair.Left.X > kBirdWidth || pair.Left.Y < 0)) SecondPhase = true;
}

void Tqe_MapCtrl::StepLeadBirds() {
  AdvanceBirdFrame();
  constexpr int32_t m = kBirdWidth / 2;
  auto dip = [](TBird& b) {
    if (b.X > m - 150 && b.X < m) b.Y += 2;
    else if (b.X > m && b.X < m + 150) b.Y -= 2;
  };
  dip(LeadPair.Left);
  dip(LeadPair.Right);
  LeadPair.Left.X += 7;
  LeadPair.Right.X -= 7;
}

void Tqe_MapCtrl::DrawWeddingBirds() {
  const int32_t leftPic = UiPictures().IndexOfPicture("qebd002");
  const int32_t rightPic = UiPictures().IndexOfPicture("qebd001");
  auto left = [&](int32_t x, int32_t y) { UiDrawPicturePart(leftPic, x, y, BirdSource, true); };
  auto right = [&](int32_t x, int32_t y) { UiDrawPicturePart(rightPic, x, y, BirdSource, true); };
  for (const auto& p : FirstPhase) {
    left(p.Left.X, p.Left.Y);
    right(p.Right.X, p.Right.Y);
  }
  static constexpr std::array<std::array<int32_t, 2>, 5> kFirstSteps = {{{2, 10}, {4, 8}, {6, 6}, {8, 4}, {10, 2}}};
  for (size_t i = 0; i < FirstPhase.size(); ++i) StepBirdPair(FirstPhase[i], kFirstSteps[i][0], kFirstSteps[i][1], i == 4);
  if (SecondPhase) {
    const TBirdPair& l = LeadPair;
    left(l.Left.X, l.Left.Y);
    right(l.Right.X, l.Right.Y);
    for (int32_t gap : {60, 120}) {
      if (l.Left.X > gap) left(l.Left.X - gap, l.Left.Y);
      if (l.Right.X < kBirdWidth - gap) right(l.Right.X + gap, l.Right.Y);
    }
    StepLeadBirds();
    if (LeadPair.Left.X > 120 && LeadPair.Left.X < 127) LaunchWeddingText();
    if (LeadPair.Left.X > 600) ThirdPhase = true;
  }
  if (ThirdPhase) {
    for (const auto& p : ThirdPhasePairs) {
      left(p.Left.X, p.Left.Y);
      right(p.Right.X, p.Right.Y);
    }
    const int32_t y3 = ThirdPhasePairs[2].Left.Y;
    if (y3 < 0) {
      static constexpr std::array<std::array<int32_t, 3>, 3> kOffsets = {{{-500, 506, 792}, {-286, 290, 648}, {-70, 84, 504}}};
      for (int32_t times : {1, 2}) {
        if (times == 2 && y3 >= -500) break;
        for (size_t i = 0; i < 3; ++i) {
          const TBirdPair& p = ThirdPhasePairs[i];
          left(p.Left.X + times * kOffsets[i][0], p.Left.Y + times * kOffsets[i][2]);
          right(p.Right.X + times * kOffsets[i][1], p.Right.Y + times * kOffsets[i][2]);
        }
      }
    }
    static constexpr std::array<std::array<int32_t, 2>, 3> kThirdSteps = {{{7, 11}, {4, 9}, {1, 7}}};
    for (size_t i = 0; i < 3; ++i) StepBirdPair(ThirdPhasePairs[i], kThirdSteps[i][0], kThirdSteps[i][1], true);
    // Every bird has left the screen: the flight is over, so that the next wedding flies again.
    auto gone = [](const TBirdPair& p) {
      return p.Left.Y < -40 - 2 * 792 || p.Left.X > kBirdWidth + 2 * 506 || p.Right.X < -2 * 500 - 36;
    };
    if (std::all_of(ThirdPhasePairs.begin(), ThirdPhasePairs.end(), gone) && LeadPair.Left.X > kBirdWidth + 120 &&
        LeadPair.Right.X < -120 - 36)
      WeddingBirdsOn = false;
  }
}

void Tqe_MapCtrl::LaunchWeddingText() {
  if (qe_TextFires.FirstFree() < 0) return;
  ParticleSystem().Burst(OriginX + 450, OriginY + 450, 0, 7);
  qe_TextFires.Start(1, OriginX + 400, OriginY + 400, 1 + WorldRandom(6), "荣谐伉俪百年好合");
  ++WeddingTextsLaunched;
}
