#include "windows/charwin/qe_randompath.h"

#include <cmath>
#include <random>

#include "platform/clock.h"

const std::array<Tqe_RandomPath::Node, 16>& Tqe_RandomPath::Graph() {
  static const std::array<Node, 16> graph{{
      {1, 43, 15, {1, 0, 0, 0}},  {4, 43, 33, {0, 2, 3, 4}},   {2, 23, 39, {1, 6, 0, 0}},
      {4, 49, 41, {1, 4, 5, 7}},  {3, 63, 37, {1, 3, 8, 0}},   {2, 32, 47, {3, 6, 0, 0}},
      {3, 17, 57, {2, 5, 9, 0}},  {3, 44, 58, {3, 9, 10, 0}},  {3, 67, 58, {4, 10, 13, 0}},
      {4, 28, 64, {6, 7, 11, 12}}, {3, 57, 65, {7, 8, 12, 0}}, {2, 16, 73, {9, 14, 0, 0}},
      {2, 44, 70, {9, 10, 0, 0}}, {3, 71, 73, {8, 14, 15, 0}}, {3, 44, 85, {11, 13, 15, 0}},
      {2, 66, 87, {13, 14, 0, 0}},
  }};
  return graph;
}

Tqe_RandomPath::Tqe_RandomPath() {
  Random = [](int n) {
    static std::minstd_rand rng(std::random_device{}());
    return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n));
  };
  Clock = [] { return CurrentTimeMs; };
}

namespace {
int RandompathPick(const std::function<int(int)>& random, int n) {
  const int r = random ? random(n) : 0;
  return r < 0 || r >= n ? 0 : r;
}
}  // namespace

void Tqe_RandomPath::Start() {
  const auto& g = Graph();
  const int a = RandompathPick(Random, 16);
  const int k = RandompathPick(Random, g[static_cast<size_t>(a)].Degree);
  FromNode = a;
  TargetNode = g[static_cast<size_t>(a)].Next[static_cast<size_t>(k)];
  X = g[static_cast<size_t>(a)].X;
  Y = g[static_cast<size_t>(a)].Y;
  LegStartTime = FrameTime = Clock ? Clock() : CurrentTimeMs;
}

void Tqe_RandomPath::Step() {
  const auto& g = Graph();
  const uint32_t t = Clock ? Clock() : CurrentTimeMs;
  const uint32_t elapsed = t - LegStartTime;
  const Node& from = g[static_cast<size_t>(FromNode & 15)];
  const Node& to = g[static_cast<size_t>(TargetNode & 15)];
  const float dx = static_cast<float>(to.X - from.X), dy = static_cast<float>(to.Y - from.Y);
  const float dist = std::sqrt(dx * dx + dy * dy);
  const float ox = dist > 0 ? dx * Speed * static_cast<float>(elapsed) / dist : 0;
  const float oy = dist > 0 ? dy * Speed * static_cast<float>(elapsed) / dist : 0;
  const auto shortOf = [](float d, float o) { return d != 0 && (d > 0 ? o < d : o > d); };
  if (shortOf(dx, ox) || shortOf(dy, oy)) {
    X = from.X + static_cast<int32_t>(std::lround(ox));
    Y = from.Y + static_cast<int32_t>(std::lround(oy));
  } else {
    X = to.X;
    Y = to.Y;
    NextTarget();
  }
  if (t - FrameTime > 250) {
    FrameTime = t;
    Frame ^= 1;
  }
}

void Tqe_RandomPath::NextTarget() {
  const auto& g = Graph();
  LegStartTime = Clock ? Clock() : CurrentTimeMs;
  const int n = TargetNode & 15, p = FromNode;
  const Node& node = g[static_cast<size_t>(n)];
  int i = 0;
  while (i < node.Degree && node.Next[static_cast<size_t>(i)] != p) ++i;
  if (i >= node.Degree) i = 0;
  FromNode = n;
  switch (node.Degree) {
    case 1:
      TargetNode = p;
      break;
    case 2:
      TargetNode = node.Next[0] == p ? node.Next[1] : node.Next[0];
      break;
    default: {
      const int d = node.Degree;
      const int r = RandompathPick(Random, d - 1);
      TargetNode = node.Next[static_cast<size_t>((r + i + 1) % d)];
    }
  }
}
