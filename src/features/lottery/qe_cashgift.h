// Cash gifts on the map: the server names the items and the points where they land; each gift falls (or
// flies and bounces) onto its point with the program clock and then lies there as a ground item. One
// launch at a time; the own map change drops the gifts still in flight.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TVor_CashGift {
 public:
  explicit TVor_CashGift(uint8_t kind);
  int32_t Slot = 0;
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0, FinalX = 0, FinalY = 0;
  int32_t OriginX = 0, OriginY = 0;
  int Picture = -1;
  int32_t Speed = 0;
  uint32_t FlightStart = 0, FrameTime = 0, BounceStart = 0;
  uint8_t Frame = 0, FrameCount = 5;
  uint16_t FrameInterval = 60;
  uint8_t State = 0;  // 0 flying, 1 landed, 2 bouncing
  uint8_t Kind = 1;
  int16_t ItemCode = 0;
  int FrameW = 0, FrameH = 0;
  double Dx = 0, Dy = 0;
  double Rise = 0.05;

  void AimBounce(int32_t x, int32_t y);
  void Update(uint32_t now);
  void Draw(int viewLeft, int viewTop) const;
};

class TVor_LetCashGift {
 public:
  static constexpr size_t kMaxGifts = 60;
  std::vector<std::unique_ptr<TVor_CashGift>> Gifts;
  bool Finished = false;

  // style: 1 falling kinds 1..3 in turn, 2 flying and bouncing kinds 4..6, 3 kind 7; others count as 1.
  void Launch(uint8_t style, const std::string& entries, uint32_t now);
  void Update(uint32_t now);
  void Draw(int viewLeft, int viewTop);
  void FreeAll();
};

extern std::unique_ptr<TVor_LetCashGift> qe_LetCashGift;

// Kind 184 sub-code 4 (the body starts with 4): true when taken.
bool HandleCashGiftLaunch(const std::string& body);
void RegisterCashGifts();
