// The small figure that wanders over a fixed graph of 16 nodes on the character sheets, the stunt-point
// window and the child menu. It only computes where the figure stands and which of its two frames shows;
// the owner draws it. The position is computed from the leg's start node and the time since, so the walk
// does not depend on the frame rate.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "ui/qe_widget.h"

class Tqe_RandomPath {
 public:
  struct Node {
    int32_t Degree = 0, X = 0, Y = 0;
    std::array<int32_t, 4> Next{};
  };
  static const std::array<Node, 16>& Graph();

  Tqe_RandomPath();

  int32_t TargetNode = 0, FromNode = 0;
  int32_t X = 0, Y = 0;
  float Speed = 0.004f;  // pixels per millisecond
  uint32_t LegStartTime = 0, FrameTime = 0;
  int32_t Frame = 0;
  // The random source (0..n-1) and the millisecond clock; the game's by default, tests set their own.
  // Owned by the windows floor and set to the game's own by the path itself (qe_randompath.cpp); tests
  // replace them.
  std::function<int(int n)> Random;
  std::function<uint32_t()> Clock;

  void Start();
  void Step();
  TPoint GetPosition() const { return {X, Y}; }
  void NextTarget();
};
