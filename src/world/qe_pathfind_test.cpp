#include "world/qe_pathfind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <queue>
#include <random>
#include <vector>

namespace {

std::vector<TCell> PathOf(const Tqe_FindPath& f) { return {f.Path.begin(), f.Path.begin() + f.PathCount}; }

Tqe_FindPath Finder(int32_t columns, int32_t rows, int32_t capacity) {
  Tqe_FindPath f;
  f.Init(columns, rows);
  f.SetCapacity(capacity);
  return f;
}

TEST(FindPathTest, TraceLineTakesTheCellsOfTheLineAndStopsBeforeABlockOrTheEdge) {
  Tqe_FindPath f = Finder(10, 10, 50);
  f.TraceLine({0, 0}, {4, 2});
  EXPECT_EQ(PathOf(f), (std::vector<TCell>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
  f.TraceLine({3, 3}, {3, 3});
  EXPECT_EQ(PathOf(f), (std::vector<TCell>{{3, 3}}));
  f.TraceLine({1, 5}, {1, 1});  // straight up
  EXPECT_EQ(f.PathCount, 5);
  f.SetCell({4, 5}, -1);  // fourth cell of a five-cell line
  f.TraceLine({1, 5}, {5, 5});
  EXPECT_EQ(PathOf(f), (std::vector<TCell>{{1, 5}, {2, 5}, {3, 5}}));
  f.TraceLine({8, 8}, {14, 8});  // runs off the window
  EXPECT_EQ(f.PathCount, 2);
  f.TraceLine({-1, 0}, {3, 0});  // starts outside: nothing
  EXPECT_EQ(f.PathCount, 0);
}

TEST(FindPathTest, WaveSearchEdgeCases) {
  Tqe_FindPath f = Finder(8, 8, 64);
  ASSERT_TRUE(f.FindPath({2, 2}, {2, 2}));
  EXPECT_EQ(f.PathCount, 1);

  f.SetCell({2, 2}, -1);  // origin on a blocked cell next to a free destination
  ASSERT_TRUE(f.FindPath({2, 2}, {3, 2}));
  EXPECT_EQ(PathOf(f), (std::vector<TCell>{{2, 2}, {3, 2}}));

  f = Finder(8, 8, 64);
  for (int dc = -1; dc <= 1; ++dc)
    for (int dr = -1; dr <= 1; ++dr)
      if (dc || dr) f.SetCell({4 + dc, 4 + dr}, -1);
  EXPECT_FALSE(f.FindPath({0, 0}, {4, 4}));  // enclosed destination
  EXPECT_EQ(f.PathCount, 0);
  f.SetCell({6, 6}, -1);
  EXPECT_FALSE(f.FindPath({0, 0}, {6, 6}));  // blocked destination
  EXPECT_FALSE(f.FindPath({0, 0}, {8, 0}));  // outside the window

  // Two equally short ways round a wall: the back-trace takes the first neighbour in the order N W S E ...
  f = Finder(5, 5, 25);
  f.SetCell({2, 2}, -1);
  ASSERT_TRUE(f.FindPath({2, 3}, {2, 1}));
  EXPECT_EQ(PathOf(f), (std::vector<TCell>{{2, 3}, {1, 2}, {2, 1}}));
}

TEST(FindPathTest, TurnListMarksEveryChangeOfDirection) {
  Tqe_FindPath f = Finder(10, 10, 50);
  const std::vector<TCell> l = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};  // east, then south
  std::copy(l.begin(), l.end(), f.Path.begin());
  f.PathCount = 5;
  f.MakeTurnList();
  ASSERT_EQ(f.TurnCount, 2);
  EXPECT_EQ(f.Turns[0], 0);
  EXPECT_EQ(f.Turns[1], 2);
  f.TraceLine({0, 9}, {9, 9});
  f.MakeTurnList();
  EXPECT_EQ(f.TurnCount, 1);
  f.TraceLine({4, 4}, {4, 4});
  f.MakeTurnList();
  EXPECT_EQ(f.TurnCount, 0);
}

TEST(FindPathTest, TurnsPastIndex255AreKept) {
  // A 51 x 39 serpentine: long corridors make a path of more than 255 cells with turns beyond index 255.
  Tqe_FindPath f = Finder(51, 39, 360);
  for (int c = 0; c < 51; ++c)
    for (int r = 0; r < 39; ++r) {
      const bool wall = c % 2 == 1 && r != (c % 4 == 1 ? 38 : 0);
      f.SetCell({c, r}, wall ? -1 : 0);
    }
  ASSERT_TRUE(f.FindPath({0, 0}, {14, 0}));
  ASSERT_GT(f.PathCount, 256);
  f.MakeTurnList();
  ASSERT_GT(f.TurnCount, 3);
  EXPECT_GT(f.Turns[static_cast<size_t>(f.TurnCount - 1)], 255);
}

// An independent shortest-path length by breadth-first search over eight neighbours.
int ShortestLength(const std::vector<int>& grid, int w, int h, TCell a, TCell b) {
  if (grid[static_cast<size_t>(b.Row * w + b.Column)]) return 0;
  std::vector<int> dist(grid.size(), 0);
  std::queue<TCell> q;
  q.push(a);
  dist[static_cast<size_t>(a.Row * w + a.Column)] = 1;
  while (!q.empty()) {
    TCell c = q.front();
    q.pop();
    if (c == b) return dist[static_cast<size_t>(c.Row * w + c.Column)];
    for (int dc = -1; dc <= 1; ++dc)
      for (int dr = -1; dr <= 1; ++dr) {
        TCell n{c.Column + dc, c.Row + dr};
        if (n.Column < 0 || n.Row < 0 || n.Column >= w || n.Row >= h) continue;
        size_t k = static_cast<size_t>(n.Row * w + n.Column);
        if (grid[k] || dist[k]) continue;
        dist[k] = dist[static_cast<size_t>(c.Row * w + c.Column)] + 1;
        q.push(n);
      }
  }
  return 0;
}

TEST(FindPathTest, RandomGridsGiveShortestConnectedPaths) {
  std::mt19937 rng(1234);
  Tqe_FindPath f = Finder(41, 31, 288);
  int found = 0;
  for (int round = 0; round < 200; ++round) {
    std::vector<int> grid(41 * 31);
    const int percent = 10 + round % 30;
    for (int& g : grid) g = static_cast<int>(rng() % 100) < percent;
    TCell a{static_cast<int32_t>(rng() % 41), static_cast<int32_t>(rng() % 31)};
    TCell b{static_cast<int32_t>(rng() % 41), static_cast<int32_t>(rng() % 31)};
    grid[static_cast<size_t>(a.Row * 41 + a.Column)] = 0;
    for (int r = 0; r < 31; ++r)
      for (int c = 0; c < 41; ++c) f.SetCell({c, r}, grid[static_cast<size_t>(r * 41 + c)] ? -1 : 0);
    const int expected = ShortestLength(grid, 41, 31, a, b);
    const bool ok = f.FindPath(a, b);
    ASSERT_EQ(ok, expected != 0) << round;
    if (!ok) continue;
    ++found;
    ASSERT_EQ(f.PathCount, expected) << round;
    EXPECT_EQ(f.Path[0], a);
    EXPECT_EQ(f.Path[static_cast<size_t>(f.PathCount - 1)], b);
    for (int i = 1; i < f.PathCount; ++i) {
      const TCell p = f.Path[static_cast<size_t>(i - 1)], q = f.Path[static_cast<size_t>(i)];
      ASSERT_NE(StepDirection(q.Column - p.Column, q.Row - p.Row), -1);
      ASSERT_EQ(grid[static_cast<size_t>(q.Row * 41 + q.Column)], 0);
    }
  }
  EXPECT_GT(found, 100);
}

Tqe_FindDiamondPath Diamond() {
  Tqe_FindDiamondPath d;
  d.Init(28, 28);
  d.SetCapacity(224);
  d.ResetSearch();
  return d;
}

TEST(FindDiamondPathTest, EdgeCases) {
  Tqe_FindDiamondPath d = Diamond();
  EXPECT_TRUE(d.FindPath(5, 5, 5, 5));
  EXPECT_EQ(d.TurnCount, 0);
  d.ResetSearch();
  ASSERT_TRUE(d.FindPath(5, 5, 5, 6));
  ASSERT_EQ(d.TurnCount, 1);
  EXPECT_EQ(d.Turns[0].Row, 5);
  EXPECT_EQ(d.Turns[0].Column, 6);
  d.ResetSearch();
  d.SetCell(9, 9, 1);
  EXPECT_FALSE(d.FindPath(5, 5, 9, 9));  // blocked goal
  d.ResetSearch();
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc)
      if (dr || dc) d.SetCell(2 + dr, 2 + dc, 1);
  EXPECT_FALSE(d.FindPath(2, 2, 20, 20));  // enclosed start
  EXPECT_FALSE(d.FindPath(0, 0, 28, 3));   // outside
}

TEST(FindDiamondPathTest, SerpentineMazeIsSolvedAlongItsCorridors) {
  Tqe_FindDiamondPath d = Diamond();
  // Walls on every third row, with a gap alternating at the right and the left end.
  for (int r = 2; r < 28; r += 3)
    for (int c = 0; c < 28; ++c) {
      const bool gap = ((r / 3) % 2 == 0) ? c == 27 : c == 0;
      d.SetCell(r, c, gap ? 0 : 1);
    }
  ASSERT_TRUE(d.FindPath(0, 0, 27, 0));
  ASSERT_GT(d.TurnCount, 8);
  EXPECT_EQ(d.Turns[0].Row, 27);
  EXPECT_EQ(d.Turns[0].Column, 0);
  // Every turn lies on a free cell, and the walls are crossed only through the gaps.
  for (int i = 0; i < d.TurnCount; ++i) {
    const TDiamondTurn& t = d.Turns[static_cast<size_t>(i)];
    if (t.Row % 3 == 2) {
      EXPECT_TRUE(t.Column == 0 || t.Column == 27) << i;
    }
  }
}

TEST(FindDiamondPathTest, ATurnListThatWouldOverflowFailsTheSearch) {
  Tqe_FindDiamondPath d;
  d.Init(28, 28);
  d.SetCapacity(3);
  d.ResetSearch();
  for (int r = 2; r < 28; r += 3)
    for (int c = 0; c < 28; ++c) d.SetCell(r, c, ((r / 3) % 2 == 0) ? c != 27 : c != 0);
  EXPECT_FALSE(d.FindPath(0, 0, 27, 0));
  EXPECT_EQ(d.TurnCount, 0);
  EXPECT_EQ(d.Points.size(), 5u);  // capacity + 2
}

// The best-first search with its open list scanned from the first cell reached on every pick (the least
// estimate wins; the first reached among equal ones): the order the heap must keep. Answers the turn list,
// goal first, or nothing.
struct ScanFinder {
  static constexpr int32_t kSide = 28;
  struct Node {
    int32_t g = 0, f = 0, pr = -1, pc = -1;
    bool open = true, listed = false;
  };
  std::vector<uint8_t> blocked = std::vector<uint8_t>(kSide * kSide, 0);

  std::optional<std::vector<std::pair<int32_t, int32_t>>> Find(int32_t sr, int32_t sc, int32_t gr, int32_t gc) const {
    static constexpr int32_t kSteps[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    std::vector<Node> n(kSide * kSide);
    std::vector<int32_t> list;  // cells in the order first reached
    auto at = [&](int32_t r, int32_t c) -> Node& { return n[static_cast<size_t>(r * kSide + c)]; };
    auto estimate = [&](int32_t r, int32_t c) { return 10 * std::max(std::abs(gr - r), std::abs(gc - c)); };
    auto expand = [&](int32_t r, int32_t c) {
      const Node here = at(r, c);
      for (const auto& s : kSteps) {
        const int32_t nr = r + s[0], nc = c + s[1];
        if (nr < 0 || nc < 0 || nr >= kSide || nc >= kSide) continue;
        Node& m = at(nr, nc);
        if (blocked[static_cast<size_t>(nr * kSide + nc)] || !m.open) continue;
        if (m.pr == -1) {
          m.g = here.g + 10;
          m.f = m.g + estimate(nr, nc);
          m.pr = r;
          m.pc = c;
          list.push_back(nr * kSide + nc);
        } else {
          const int32_t d = (s[0] == r - here.pr && s[1] == c - here.pc) ? here.g + 10 : here.g + 11;
          if (d < m.g) {
            m.g = d;
            m.f = d + estimate(nr, nc);
            m.pr = r;
            m.pc = c;
          }
        }
      }
    };
    at(sr, sc).f = estimate(sr, sc);
    expand(sr, sc);
    at(sr, sc).open = false;
    for (;;) {
      int32_t best = -1;
      for (const int32_t k : list)
        if (n[static_cast<size_t>(k)].open && (best < 0 || n[static_cast<size_t>(k)].f < n[static_cast<size_t>(best)].f))
          best = k;
      if (best < 0) return std::nullopt;
      const int32_t br = best / kSide, bc = best % kSide;
      if (br == gr && bc == gc) break;
      expand(br, bc);
      at(br, bc).open = false;
    }
    std::vector<std::pair<int32_t, int32_t>> turns;
    int previous = -2;
    for (int32_t r = gr, c = gc; r != sr || c != sc;) {
      const Node& m = at(r, c);
      const int d = StepDirection(r - m.pr, c - m.pc);
      const int dir = d < 0 ? previous : d;
      if (dir != previous) turns.emplace_back(r, c);
      previous = dir;
      r = m.pr;
      c = m.pc;
    }
    return turns;
  }
};

TEST(FindDiamondPathTest, PathsMatchTheScannedOpenListOnOpenGroundObstaclesAndMazes) {
  struct Map {
    const char* name;
    std::function<bool(int32_t r, int32_t c)> wall;
  };
  std::mt19937 rng(11);
  std::vector<uint8_t> noise(28 * 28);
  for (auto& v : noise) v = static_cast<uint8_t>(rng() % 100);
  const Map maps[] = {
      {"open ground (ties everywhere)", [](int32_t, int32_t) { return false; }},
      {"10% obstacles", [&](int32_t r, int32_t c) { return noise[static_cast<size_t>(r * 28 + c)] < 10; }},
      {"30% obstacles", [&](int32_t r, int32_t c) { return noise[static_cast<size_t>(r * 28 + c)] < 30; }},
      {"45% obstacles", [&](int32_t r, int32_t c) { return noise[static_cast<size_t>(r * 28 + c)] < 45; }},
      {"serpentine rows", [](int32_t r, int32_t c) { return r % 3 == 2 && c != (((r / 3) % 2 == 0) ? 27 : 0); }},
      {"serpentine columns", [](int32_t r, int32_t c) { return c % 2 == 1 && r != (c % 4 == 1 ? 27 : 0); }},
      {"comb with gaps", [](int32_t r, int32_t c) { return c % 4 == 2 && r % 9 != 4; }},
      {"symmetric pillars", [](int32_t r, int32_t c) { return r % 4 == 2 && c % 4 == 2; }},
      {"diagonal wall with a hole", [](int32_t r, int32_t c) { return r + c == 27 && r != 13; }},
  };
  const std::pair<int32_t, int32_t> ends[][2] = {
      {{0, 0}, {27, 27}}, {{0, 0}, {27, 0}}, {{27, 27}, {0, 0}}, {{13, 13}, {0, 27}}, {{5, 3}, {5, 20}},
      {{0, 14}, {27, 14}}, {{20, 2}, {3, 25}}, {{1, 1}, {2, 3}},   {{27, 0}, {0, 27}}, {{10, 27}, {11, 0}}};
  int found = 0;
  for (const Map& m : maps) {
    ScanFinder ref;
    Tqe_FindDiamondPath d = Diamond();
    for (int32_t r = 0; r < 28; ++r)
      for (int32_t c = 0; c < 28; ++c) {
        ref.blocked[static_cast<size_t>(r * 28 + c)] = m.wall(r, c) ? 1 : 0;
        d.SetCell(r, c, m.wall(r, c) ? 1 : 0);
      }
    for (const auto& e : ends) {
      const auto [sr, sc] = e[0];
      const auto [gr, gc] = e[1];
      if (ref.blocked[static_cast<size_t>(sr * 28 + sc)]) continue;
      d.ResetSearch();
      const bool ok = d.FindPath(sr, sc, gr, gc);
      const auto expected = ref.Find(sr, sc, gr, gc);
      ASSERT_EQ(ok, expected.has_value()) << m.name << " " << sr << "," << sc << " -> " << gr << "," << gc;
      if (!ok) continue;
      ++found;
      std::vector<std::pair<int32_t, int32_t>> turns;
      for (int32_t i = 0; i < d.TurnCount; ++i)
        turns.emplace_back(d.Turns[static_cast<size_t>(i)].Row, d.Turns[static_cast<size_t>(i)].Column);
      EXPECT_EQ(turns, *expected) << m.name << " " << sr << "," << sc << " -> " << gr << "," << gc;
    }
  }
  EXPECT_GT(found, 40);
}

}  // namespace
