// The healing game (scene mode 16): four patients lose life steadily and angels come down to fetch them.
// The player carries the medicine jar (adds life) or the needle (drives an angel back, kills a patient it
// touches); the right button switches. Keeping one patient alive for 60 s wins (result 1); all four dead
// loses (0). Window coordinates for the mouse; patients and angels are drawn at x + 74.
#pragma once

#include <array>
#include <cstdint>

#include "features/minigames/qe_gamepics.h"
#include "stage/qe_scene_hosting.h"

struct HosPatient {
  int32_t kind = 0, life = 200, frame = 0, stamp = 0, x = 0, y = 0;
};

struct HosAngel {
  int32_t x = 0, y = -200, frame = 0, state = 2, bed = 0;
};

class TDorn_Hos : public TSceneGame {
 public:
  TDorn_Hos();
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void End();

  static constexpr int32_t kDescending = 0, kWaiting = 2;
  std::array<HosPatient, 4> patients{};
  std::array<HosAngel, 20> angels{};
  int32_t tool = 1;  // 1 the jar, 0 the needle
  int32_t toolFrame = 0, level = 1, activeAngels = 0;
  bool over = false, lost = false;
  uint32_t startTime = 0, endTime = 0, lastStep = 0;
  bool stepped = false;

 private:
  int32_t PatientWidth(int kind) const;
  bool left_ = false;  // LeaveMiniGame was called: the call that ran it returns at once

  Tqe_PlainPic background_;
  std::array<Tqe_Mem8bit, 3> patientPics_, deadPics_;
  Tqe_Mem8bit ghost_, angel_, jar_, needle_, lifeBar_;
  TGameBorder border_;
};
