// The hit numbers of the sea-zone siege (`TMVB_HitNumJump`): a number of up to six digits that pops up over
// a water gate, a battery or the headquarters mark, its digits jumping one after the other (the leading
// digit first), and vanishes two seconds after its first frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class Tqe_PlainPic;

class TMVB_SingleNumJump {
 public:
  static constexpr std::array<uint8_t, 22> JumpHeights{0, 0, 0, 0, 0, 5, 15, 25, 35, 45, 50, 45, 35, 25, 15, 5, 10, 20, 25, 20, 10, 0};
  int32_t X = 0, Y = 0;
  uint8_t Digit = 0;
  int32_t Step = 0;
  void Place(int digit, int32_t x, int index, int32_t y);
  // Draws the digit at its point less the view origin and its jump height (from the digit strip when one is
  // given: 15 x 15 digits stacked from row 30; else as red text), then moves one step on.
  void Draw(int32_t viewX, int32_t viewY, const Tqe_PlainPic* strip = nullptr);
};

class TMVB_HitNumJump {
 public:
  int32_t Value = 0;
  uint8_t Done = 0;
  uint32_t StartMs = 0;
  uint8_t DigitCount = 0;
  std::array<TMVB_SingleNumJump, 6> Digits{};
  // The digit strip ("613" of "pic\FlashPic02.mrg"), taken at the first frame that shows picture numbers; all
  // numbers share one read of it.
  std::shared_ptr<Tqe_PlainPic> Strip;
  bool StripTried = false;

  // The value is kept within 0..999,999.
  void Start(int32_t value, int32_t x, int32_t y);
  void Layout(int32_t x, int32_t y);
  // One drawn frame (while not done).
  void Step(int32_t viewX, int32_t viewY);
};
