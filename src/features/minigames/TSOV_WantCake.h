// Cake grabbing (scene mode 22): 24 flickering cakes, one hides the token; five tries to click it within
// the 20 seconds after the five of the intro, as the intro says. Chance decides at each click whether the cake
// holds the token. Found: result 1; the tries used up: 0. Window coordinates and the system's millisecond
// counter throughout; the game has no step of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/qe_graph.h"
#include "platform/surface.h"
#include "stage/qe_scene_hosting.h"

class TSOV_WantCake : public TSceneGame {
 public:
  explicit TSOV_WantCake(bool loadPictures = true);
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;

  // A stopwatch on the system counter: Start marks only when idle.
  struct TWatch {
    uint32_t mark = 0;
    bool running = false;
    void Start();
    bool Ran(uint32_t ms) const;
    void Stop() { running = false; }
  };
  static plat::Rect Box(int k);  // k 1..24
  // The game's own call says "玩家需于 20 秒内找到": the five seconds of the intro, then twenty to find it.
  static constexpr int32_t kPlaySeconds = 20, kTimeLimitSeconds = 5 + kPlaySeconds;
  static constexpr uint32_t kTimeLimitMs = kTimeLimitSeconds * 1000;

  int32_t CakeKinds = 1;
  uint8_t TriesLeft = 5;
  uint8_t State = 0;  // 0 playing, 2 ended
  uint32_t StartTime = 0;
  TWatch Feedback, Intro, TokenWatch, EndHold;
  bool IntroOn = true, TokenShown = true, InputEnabled = false, FeedbackOn = false, FeedbackPicture = false,
       Found = false, EndingText = false;

 private:
  void DrawCakes();
  void DrawMiss();
  void DrawIntro();
  void DrawFound();
  void Picture(const Tqe_Mem8bit& pic, int32_t x, int32_t y) const;
  void Text(int32_t x, int32_t y, const std::string& text, uint16_t fore, int32_t wrap = 200) const;

  Tqe_PlainPic background_;
  std::array<Tqe_Mem8bit, 7> cakes_;  // 1..6
  Tqe_Mem8bit open_, miss_, start_, token_;
};
