// The cooperation light TSOV_CooperateLight: a strip of square frames added onto the scene picture, one frame
// every 50 ms, after which the light releases itself. At most one exists, in the global CooperateLight; the
// scene draws it once per frame (DrawCooperateLight), the fight starts it, and the skill effects move it to
// the point of the page they draw.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/qe_timer.h"

class Tqe_Mem8bit;

class TSOV_CooperateLight {
 public:
  TSOV_CooperateLight();
  ~TSOV_CooperateLight();
  TSOV_CooperateLight(const TSOV_CooperateLight&) = delete;
  TSOV_CooperateLight& operator=(const TSOV_CooperateLight&) = delete;

  // Kind 0: "383" of "pic\KongFu6.mrg", 17 frames of 180 x 180; kind 1: "399" of "pic\KongFu7.mrg", 8 frames
  // of 80 x 80. Any other kind is kind 0. The frame counter is kept: a light started again continues.
  void Start(uint8_t kind);
  void Advance();
  // Draws the current frame when active; the run's last draw ends it and releases the global light (freed
  // at the next draw or start, so the object stays valid until this call returns). True when it ended.
  bool Draw();
  // The name other callers use for Start.
  void LoadPicture(uint8_t kind) { Start(kind); }

  static int32_t FrameSize(uint8_t kind) { return kind == 1 ? 80 : 180; }
  static int32_t EndFrame(uint8_t kind) { return kind == 1 ? 8 : 17; }

  std::unique_ptr<Tqe_Mem8bit> Picture;
  std::unique_ptr<ZqwTime> Watch;
  uint8_t Frame = 0;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint8_t Active = 0;
  int32_t X = 0, Y = 0;
  uint8_t Kind = 0;
};

extern TSOV_CooperateLight* CooperateLight;

// Makes the global light when there is none and answers it.
TSOV_CooperateLight& EnsureCooperateLight();
// The scene's call once per drawn frame: draws the global light when there is one.
void DrawCooperateLight();
// Frees the global light and any light waiting for release.
void FreeCooperateLight();
