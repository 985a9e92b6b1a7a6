// The spot-the-difference game (scene mode 32): two copies of a picture side by side, the right one with
// painted patches to be clicked. Five pictures with 3, 5, 7, 9 and 11 differences against one 99-second
// clock; the fifth wrong click loses, three hint tokens. Solving the fifth picture wins (result 1); out of
// chances or time loses (0). Window coordinates; the difference table is relative to the game area.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/TVor_Number.h"
#include "features/minigames/qe_gamepics.h"
#include "stage/qe_scene_hosting.h"

class Tqe_MrgFile;

class TBelto_FindError : public TSceneGame {
 public:
  struct Point {
    int32_t x = 0, y = 0;
  };
  TBelto_FindError();
  ~TBelto_FindError() override;
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  int32_t SlotOfDifference(int32_t number) const;
  void UseHint();
  // The difference point of the current picture's difference number (0..19).
  Point DifferenceAt(int32_t number) const;

  static const std::array<std::array<Point, 20>, 15> DifferenceTable;
  static constexpr int kMisses = 5;

  std::vector<uint8_t> chosen;
  int8_t slotCount = 0, remaining = 0, chances = 4, lastMiss = -1, hints = 2;
  std::array<bool, 20> numberUsed{};
  std::vector<bool> open;
  std::vector<uint8_t> foundOrder;
  std::array<Point, kMisses> missPoint{};
  std::array<uint16_t, kMisses> missAge{};
  uint8_t picture = 0, ended = 0;
  uint32_t startTime = 0, endTime = 0;
  int32_t secondsLeft = 99;
  Point hintPoint;
  uint32_t hintTime = 0;
  uint8_t state = 0;  // 0 intro, 1 playing, 2 out of chances, 3 solved, 4 out of time
  int8_t level = 4;
  uint8_t loadedLevel = 0;
  std::array<bool, 16> pictureUsed{};

  const Tqe_Mem8bit& Puzzle() const { return puzzle_; }
  const Tqe_Mem8bit& Patch(size_t slot) const { return *patches_[slot]; }

 private:
  void LoadPicture();
  void LoadEntry(const std::string& name, Tqe_Mem8bit& picture, bool key);

  Tqe_PlainPic background_;
  Tqe_Mem8bit puzzle_, token_, found_, wrong_;
  std::array<Tqe_Mem8bit, 5> chanceIcons_;
  std::vector<std::unique_ptr<Tqe_Mem8bit>> questions_, patches_;
  std::unique_ptr<Tqe_MrgFile> archive_;
  TVor_Number digits_;
};
