// The two small effects of the sea scene that the boat manager drives: the fire on a burning ship
// (`TVor_BoatFire`, an additive picture strip with a flickering light in the scene's light map) and one tile
// of the rain overlay (`TVor_SeaRain`; fifteen tiles cover the screen).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/qe_graph.h"

// A picture of an archive entry with its key colour 0 in use; nullptr when the entry is missing.
std::unique_ptr<Tqe_PlainPic> LoadSeaPicture(const char* archive, const char* entry);

class TVor_BoatFire {
 public:
  // Kind 1 ("Ammu02", 230 x 210, 12 frames, loops from 4) or 2 ("Ammu03", 250 x 210, 16 frames, loops from
  // 8); nullptr for any other kind.
  static std::unique_ptr<TVor_BoatFire> Create(int kind);

  uint8_t Kind = 0;
  int32_t Id = 0;
  int32_t X = 0, Y = 0;
  uint16_t FrameWidth = 0, FrameHeight = 0;
  uint8_t FrameCount = 0, FirstFrame = 0;
  uint8_t Frame = 0, Light = 0;
  uint32_t FrameStamp = 0, LightStamp = 0;
  std::unique_ptr<Tqe_PlainPic> Strip;

  // More than 100 ms: the next frame (past the frame count back to the loop frame); more than 250 ms: the
  // light toggles.
  void Step();
  // Step, the frame added onto the scene picture (frames past the strip draw nothing), then the light.
  void Draw(int32_t camX, int32_t camY, const std::array<const Tqe_PlainPic*, 2>& lights);
  // The light picture of the toggle max-blended into the light map at (x, y + 50) less the camera.
  void DrawLight(int32_t camX, int32_t camY, const std::array<const Tqe_PlainPic*, 2>& lights) const;
};

class TVor_SeaRain {
 public:
  TVor_SeaRain();
  int32_t X = 0, Y = 0;
  uint32_t Stamp = 0;
  uint8_t Frame = 0;
  static constexpr uint8_t kLastFrame = 4;
  std::array<std::unique_ptr<Tqe_PlainPic>, 5> Pictures;

  // More than 60 ms: the next frame, after 4 back to 0.
  void Step();
  // Step, then the frame added onto the scene picture at the tile's screen point.
  void Draw();
};
