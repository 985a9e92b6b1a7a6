// Firework particles of the map (`TVor_Fire`), the particle bursts (`TParticleSystem`) and the text fireworks
// (`TVor_LetCharFire`) with their ten slots.
//
// Looks and motion (ours):
// - A firework particle's picture is a strip of 16 frames of 16 x 16 pixels in the window picture store:
//   "fre012", "fre013", "fre015", "fre014", "fre011" for kinds 1..5. It flies out of the launch point in a
//   random direction. Motion kind 0 (patterns 1, 2): a round burst that slows down; kind 1 (pattern 3): a
//   willow, out and then sinking; kind 2 (patterns 4, 5): a ring, every particle at one speed, braking
//   within a second. Speeds in
//   tenths of a pixel per 30-ms step by pattern: 40, 60, 30, 50, 70; a bonus of up to a quarter of it.
// - A burst is up to 16 sparks per call (count given), scattered over its area, rising and fading in 1.5 s;
//   at most 512 sparks live at once, further ones are dropped.
// - A text firework draws its text in font 2 into a work picture and turns every other lit pixel into a spark
//   that flies from the launch point to its place in 0.8 s, shines until 4 s and sinks and fades until 5.5 s;
//   size 2 doubles the letters. At most 1,500 sparks a text. Colours 1..6: red, yellow, green, cyan,
//   magenta, white.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

// A particle fills one 64-byte cache line (the show steps thousands of them a frame, most not touched since
// the frame before): its fields are laid out so that none is padded.
class alignas(64) TVor_Fire {
 public:
  // kind 1..5, pattern 1..5 (others are taken as 1), world point of the launch.
  TVor_Fire(uint8_t kind, uint8_t pattern, int32_t worldX, int32_t worldY);
  TVor_Fire() = default;  // an unused place of a particle block

 private:
  double dirX_ = 1, dirY_ = 0;
  double travel_ = 0;  // tenths of a pixel out from the launch point
  double sink_ = 0;    // pixels the willow has sunk

 public:
  int32_t Speed = 0;  // tenths of a pixel per step
  int32_t LaunchX = 0, LaunchY = 0;
  int32_t Steps = 0;
  uint32_t LastStep = 0;

 private:
  // The particle's offset from its launch point (less the rise), as travel_ and sink_ place it: worked out when
  // they change, not for every draw.
  int16_t outX_ = 0, outY_ = 0;

 public:
  int16_t SpeedBonus = 0;  // added to Speed by the launcher
  int16_t Rise = 0;        // pixels above the launch point
  int8_t Frame = 0;        // 0..15
  uint8_t MotionKind = 0;  // 0 round, 1 willow, 2 ring
  uint8_t Kind = 1, Pattern = 1;

  // The particle's world point now.
  int32_t X() const;
  int32_t Y() const;
  // When more than 30 ms have passed since the last step: picks the frame (15 near the end) and moves.
  void Step(int32_t age);
  // Whether a particle that last stepped at lastStep steps now.
  static bool StepDue(uint32_t lastStep);
  // Draws the particle's frame of the picture (index in the window picture store; -1 draws nothing) on the
  // back surface at its world point minus the view origin.
  void Draw(int32_t vx, int32_t vy, int32_t picture) const;
  static constexpr int32_t kFrames = 16;
  // What drawing each frame of a picture changes, taken from the picture service's own draws: the runs of
  // opaque pixels of every row, with their colours.
  struct TFramePixels {
    struct TRun {
      int16_t Row = 0, Left = 0, Length = 0;  // in the frame's own coordinates
      uint32_t First = 0;                     // the run's colours at Colours[First]
    };
    std::array<uint32_t, kFrames + 1> FirstRun{};  // frame f's runs are Runs[FirstRun[f]] .. Runs[FirstRun[f + 1]]
    std::vector<TRun> Runs;
    std::vector<uint16_t> Colours;
    // The same frames as 16 x 16 blocks, for a frame that lies inside the clip: the rows Top to Bottom that
    // hold every opaque pixel, each 16 pixels of colour in BlockColours from First (and as many of mask in
    // BlockMasks): a mask of all ones where the pixel is opaque, colour and mask 0 elsewhere; put down by
    // PutMaskedBlock16. Only those rows are kept, one after another, so that the few a show draws from stay in
    // the cache; the rows' places are apart from them for the same reason.
    struct TBlock {
      uint8_t Top = 0, Bottom = 0;
      uint32_t First = 0;
    };
    std::array<TBlock, kFrames> Blocks{};
    std::vector<uint16_t> BlockColours, BlockMasks;
    bool HasBlocks = false;
  };
  // Draws every frame of the picture twice, over two different backgrounds, and keeps what both draws set.
  // False, with nothing kept, when no frame has an opaque pixel (the picture is missing or cannot be read now).
  static bool CaptureFramePixels(int32_t picture, TFramePixels& out);
  // The same as Draw, given the captured frames: the frame's runs go straight onto the back surface, clipped
  // to its clip, so the same pixels change without a picture draw for every particle.
  void DrawCaptured(int32_t vx, int32_t vy, const TFramePixels& frames) const;
  // The same onto the given view (the back surface) within clip, the view's clip cut to the view.
  void DrawCaptured(const plat::SurfaceView& back, const plat::Rect& clip, int32_t vx, int32_t vy,
                    const TFramePixels& frames) const;
  // The same for frame `frame` (0..15) with its top-left corner at (x0, y0) of the back surface.
  static void DrawCapturedAt(const plat::SurfaceView& back, const plat::Rect& clip, int32_t x0, int32_t y0,
                             size_t frame, const TFramePixels& frames);
  // Where a particle draws: its world point and frame (0..15).
  struct TSpot {
    int32_t X = 0, Y = 0, Frame = 0;
  };
  TSpot Spot() const { return TSpot{X(), Y(), static_cast<int32_t>(DrawnFrame())}; }
  // Steps the n particles from first (see Step) and writes where each then draws into spots.
  static void StepAll(TVor_Fire* first, size_t n, int32_t age, TSpot* spots);
  // DrawCaptured for n particles at their spots, one after another (view origin (vx, vy)).
  static void DrawCapturedSpots(const plat::SurfaceView& back, const plat::Rect& clip, int32_t vx, int32_t vy,
                                const TSpot* spots, size_t n, const TFramePixels& frames);
  // The frame a particle draws (Frame held to 0..15) and its top-left corner's offset from its point.
  size_t DrawnFrame() const { return static_cast<size_t>(Frame < 0 ? 0 : Frame > 15 ? 15 : Frame); }
  static constexpr int32_t kFrameOffset = 8;
  static const char* PictureName(uint8_t kind);

 private:
  void PlaceOut();
  // Step after the time check: the frame and the move.
  void Advance(int32_t age);

 public:
  struct TStepShares;  // what a step adds, by the step's number

 private:
  // Advance with the clock, the random source's state and the shares at hand.
  void AdvanceWith(int32_t age, uint32_t now, uint32_t& random, const TStepShares& shares);
};

class TParticleSystem {
 public:
  static constexpr int32_t kMaxSparks = 512;
  struct TSpark {
    int32_t X = 0, Y = 0;  // world point at the start
    uint32_t Start = 0;
    uint16_t Colour = 0;
    int8_t DriftX = 0;
  };
  // count sparks over 400 x 150 (area 0) or 800 x 400 (area 1) centred on the world point.
  void Burst(int32_t x, int32_t y, int32_t area, int32_t count);
  // Drops the sparks older than 1.5 s and draws the others on the back surface.
  void StepAndDraw(int32_t vx, int32_t vy);
  int32_t Count() const { return static_cast<int32_t>(sparks_.size()); }
  const std::vector<TSpark>& Sparks() const { return sparks_; }
  void Clear() { sparks_.clear(); }

 private:
  std::vector<TSpark> sparks_;
};
// The scene's particle system (made on first use; freed with the world).
TParticleSystem& ParticleSystem();
void FreeParticleSystem();

class TVor_LetCharFire {
 public:
  static constexpr int32_t kMaxSparks = 1500;
  static constexpr uint32_t kLifeMs = 5500;
  uint8_t SlotNumber = 0;  // 1..10, set by its creator
  // size 1 or 2; the text's top-left corner is placed at (x - 185, y - 260) (size 2: (x - 370, y - 300)).
  void Setup(int32_t size, int32_t x, int32_t y);
  // Turns the text into sparks (colour 1..6) and starts the firework now.
  void SetText(int32_t colour, int32_t size, const std::string& text);
  // Draws the sparks on the back surface; false once the firework has ended.
  bool StepAndDraw(int32_t vx, int32_t vy);
  int32_t SparkCount() const { return static_cast<int32_t>(targets_.size()); }
  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t OriginX() const { return x_; }
  int32_t OriginY() const { return y_; }
  int32_t Size() const { return size_; }
  uint16_t Colour() const { return colour_; }
  static uint16_t ColourOf(int32_t colour);

 private:
  int32_t size_ = 1, x_ = 0, y_ = 0, left_ = 0, top_ = 0;
  uint16_t colour_ = 0xFFE0;
  uint32_t start_ = 0;
  std::vector<std::pair<int16_t, int16_t>> targets_;  // offsets from (left, top)
};

// The ten text-firework slots (numbers 1..10): the in-use mark, each slot's text length and firework.
struct TTextFireSlots {
  uint8_t InUse = 0;
  std::array<int32_t, 10> Lengths{};
  std::array<std::unique_ptr<TVor_LetCharFire>, 10> Fires;
  // The index 0..9 of the first free slot, -1 when all ten are busy.
  int32_t FirstFree() const;
  // Starts a text firework in a free slot: its number and length recorded, set up at (x, y) and given the
  // text. Nullptr (nothing started) when every slot is busy.
  TVor_LetCharFire* Start(int32_t size, int32_t x, int32_t y, int32_t colour, const std::string& text);
  // Draws the running ones; an ended one frees its slot, the mark clears when all are free.
  void StepAndDraw(int32_t vx, int32_t vy);
  void Clear();
};
extern TTextFireSlots qe_TextFires;

// A particle burst of 8 at the world point with the text rising as firework letters (colour 1 + random 0..5);
// false, with nothing shown, while all ten slots are busy.
bool ShowFireworkText(int32_t x, int32_t y, const std::string& text);
