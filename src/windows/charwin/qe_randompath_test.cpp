#include "windows/charwin/qe_randompath.h"

#include <gtest/gtest.h>

namespace {

struct Fixed {
  uint32_t now = 1000;
  std::vector<int> picks;
  size_t next = 0;
};

Tqe_RandomPath Make(Fixed& f) {
  Tqe_RandomPath p;
  p.Clock = [&f] { return f.now; };
  p.Random = [&f](int) { return f.next < f.picks.size() ? f.picks[f.next++] : 0; };
  p.Speed = 0.004f;
  return p;
}

TEST(RandomPathTest, LegFromTheDeadEndTakesFourAndAHalfSeconds) {
  Fixed f{1000, {0, 0}};
  Tqe_RandomPath p = Make(f);
  p.Start();
  EXPECT_EQ(p.FromNode, 0);
  EXPECT_EQ(p.TargetNode, 1);
  f.now += 2000;
  p.Step();
  EXPECT_EQ(p.GetPosition(), (TPoint{43, 23}));
  f.now += 2499;
  p.Step();
  EXPECT_EQ(p.FromNode, 0);
  f.now += 1;
  p.Step();  // arrived at node 1: a new leg from there, never back to 0
  EXPECT_EQ(p.GetPosition(), (TPoint{43, 33}));
  EXPECT_EQ(p.FromNode, 1);
  EXPECT_NE(p.TargetNode, 0);
}

TEST(RandomPathTest, DeadEndTurnsBackAndOtherNodesNeverReturn) {
  Fixed f{0, {}};
  Tqe_RandomPath p = Make(f);
  const auto& g = Tqe_RandomPath::Graph();
  for (int n = 0; n < 16; ++n)
    for (int k = 0; k < g[static_cast<size_t>(n)].Degree; ++k)
      for (int r = 0; r < 3; ++r) {
        p.FromNode = g[static_cast<size_t>(n)].Next[static_cast<size_t>(k)];
        p.TargetNode = n;
        f.picks = {r};
        f.next = 0;
        p.NextTarget();
        EXPECT_EQ(p.FromNode, n);
        const int came = g[static_cast<size_t>(n)].Next[static_cast<size_t>(k)];
        if (g[static_cast<size_t>(n)].Degree == 1) {
          EXPECT_EQ(p.TargetNode, came);
        }
        else EXPECT_NE(p.TargetNode, came) << n << " " << k << " " << r;
      }
}

TEST(RandomPathTest, FrameTogglesAfterMoreThan250Ms) {
  Fixed f{500, {3, 0}};
  Tqe_RandomPath p = Make(f);
  p.Start();
  f.now += 250;
  p.Step();
  EXPECT_EQ(p.Frame, 0);
  f.now += 1;
  p.Step();
  EXPECT_EQ(p.Frame, 1);
  f.now += 60000;  // a long pause: one node per frame
  p.Step();
  const auto& g = Tqe_RandomPath::Graph();
  EXPECT_EQ(p.X, g[static_cast<size_t>(p.FromNode)].X);
}

}  // namespace
