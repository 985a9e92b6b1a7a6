// The motion phase of a skill effect's run: the point list laid out from the caster (the anchor) towards the
// target by the definition's motion kind, and the drawing of the pages at those points. The path arithmetic
// is single precision without contraction (see src/CMakeLists.txt), so the points come out the same on every
// build.
#include <cmath>

#include "martial/SOV_SkillEffect.h"
#include "martial/ZQW_KF_Unit.h"

namespace {

bool IsStraight(int k) { return k == 1 || k == 2 || k == 9; }
bool IsFourWay(int k) { return k == 3 || k == 4 || k == 5 || k == 10; }

void StraightStep(int32_t& px, int32_t& py, int32_t tx, int32_t ty, float& distance, int32_t& n) {
  const float dx = static_cast<float>(tx) - static_cast<float>(px);
  const float dy = static_cast<float>(ty) - static_cast<float>(py);
  distance = std::sqrt(dx * dx + dy * dy);
  if (distance == 0.0f) distance = 1.0f;
  n = static_cast<int32_t>(distance) / 70;
  const float ux = dx / distance;
  const float uy = dy / distance;
  px = static_cast<int32_t>(70.0 * static_cast<double>(ux) + px);
  py = static_cast<int32_t>(70.0 * static_cast<double>(uy) + py);
}

}  // namespace

void ZQW_KFHandle::StepPath(int32_t& px, int32_t& py, int32_t tx, int32_t ty) {
  const int k = Def.MotionKind;
  if (IsStraight(k)) {
    StraightStep(px, py, tx, ty, Distance, StepCount);
    return;
  }
  if (!IsFourWay(k)) return;
  switch (MirrorPhase) {
    case 0: {
      px = -px;
      if (px > tx) tx = -tx;
      if (py < ty) ty = -ty;
      StraightStep(px, py, tx, ty, Distance, StepCount);
      StepCount = (static_cast<int32_t>(Distance) / 70) * 4;
      if (StepCount == 0) StepCount = 4;
      break;
    }
    case 1: py = -py; break;
    case 2: px = -px; break;
    default: py = -py; break;
  }
  MirrorPhase = (MirrorPhase + 1) % 4;
}

void ZQW_KFHandle::AddSidePoints() {
  const size_t l = PointX.size();
  if (l / 2 == 0) return;  // too short a path to space side points on
  const size_t q = l / 4;
  const size_t sides = q > 0 ? q : 1;
  UpX.assign(sides, 0);
  UpY.assign(sides, 0);
  DownX.assign(sides, 0);
  DownY.assign(sides, 0);
  const int32_t step = (DistanceInt + 150) / static_cast<int32_t>(l / 2);
  for (size_t i = 0; i < q; ++i) {
    UpY[i] = -step * static_cast<int32_t>(i + 1);
    DownY[i] = step * static_cast<int32_t>(i + 1);
  }
  std::vector<int32_t> nx, ny;
  nx.reserve(l + 2 * q);
  ny.reserve(l + 2 * q);
  size_t from = 0;
  for (size_t k = 0; k < q; ++k) {
    for (int j = 0; j < 4 && from < l; ++j, ++from) {
      nx.push_back(PointX[from]);
      ny.push_back(PointY[from]);
    }
    nx.push_back(UpX[k]);
    ny.push_back(UpY[k]);
    nx.push_back(DownX[k]);
    ny.push_back(DownY[k]);
  }
  for (; from < l; ++from) {
    nx.push_back(PointX[from]);
    ny.push_back(PointY[from]);
  }
  PointX = std::move(nx);
  PointY = std::move(ny);
}

void ZQW_KFHandle::BuildPath(int32_t x, int32_t y, int32_t targetX, int32_t targetY, bool keyed) {
  const int k = Def.MotionKind;
  if (k == 0 || k == 6 || (keyed && k == 8)) return;
  StepX = StepY = 0;
  PathIndex = 0;
  const int32_t tx = targetX - x;
  const int32_t ty = targetY - y;
  StepPath(StepX, StepY, tx, ty);
  DistanceInt = static_cast<int32_t>(Distance);
  auto store = [&](size_t entries, size_t points) {
    PointX.assign(entries, 0);
    PointY.assign(entries, 0);
    for (size_t i = 0; i < points && i < entries; ++i) {
      PointX[i] = StepX;
      PointY[i] = StepY;
      StepPath(StepX, StepY, tx, ty);
    }
  };
  const int32_t n = StepCount;
  switch (k) {
    case 1: {
      const int32_t m = n == 0 ? 1 : n;
      const size_t entries = static_cast<size_t>(m > 1 ? m + 2 : m + 1);
      store(entries, entries);
      break;
    }
    case 2:
    case 3:
    case 4:
      if (n > 4) store(static_cast<size_t>(n) + 4, static_cast<size_t>(n) + 4);
      else store(static_cast<size_t>(n > 1 ? n : 1), static_cast<size_t>(n > 0 ? n : 0));
      break;
    case 5:
    case 9:
    case 10: {
      int32_t m = n;
      const size_t entries = static_cast<size_t>(m > 1 ? m : 1);
      if (SkillEffectFightExists()) {
        const int32_t art = OwnFightActionSkill() / 100;
        if (art >= 5523 && art <= 5526) m = 0;
      }
      store(entries, static_cast<size_t>(m > 0 ? m : 0));
      AddSidePoints();
      break;
    }
    default:
      PointX.clear();
      PointY.clear();
      break;
  }
}

bool ZQW_KFHandle::DrawPoint(size_t i, int32_t x, int32_t y, int32_t targetX, int32_t targetY, bool keyed) {
  const int32_t px = x + PointX[i];
  const int32_t py = y + PointY[i];
  return keyed ? DrawPageKeyed(px, py) : DrawPage(px, py, targetX, targetY);
}

bool ZQW_KFHandle::MotionPhase(int32_t x, int32_t y, int32_t targetX, int32_t targetY, bool keyed) {
  InLeadIn = 0;
  AnchorX = x;
  AnchorY = y;
  if (NeedPath) BuildPath(x, y, targetX, targetY, keyed);
  NeedPath = 0;
  const int k = Def.MotionKind;
  const bool withPath = k != 0 && k != 6 && k != 7 && k != 8 && k != 11 && k < 12;
  auto ended = [&] {
    NeedPath = 1;
    InLeadIn = 1;
    if (withPath) MirrorPhase = 0;
    return true;
  };
  const size_t len = PointX.size();
  switch (k) {
    case 0:
    case 8:
      if (keyed ? DrawPageKeyed(x, y) : DrawPage(x, y, targetX, targetY)) return ended();
      return false;
    case 6:
    case 11:
      if (keyed ? DrawPageKeyed(targetX, targetY) : DrawPage(targetX, targetY, targetX, targetY)) return ended();
      return false;
    case 1: {
      const size_t i = static_cast<size_t>(PathIndex);
      if (i >= len) return ended();
      if (DrawPoint(i, x, y, targetX, targetY, keyed)) {
        ++PathIndex;
        if (static_cast<size_t>(PathIndex) + 1 >= len) return ended();
      }
      return false;
    }
    case 2:
    case 4:
      for (size_t i = 0; i < len; ++i)
        if (DrawPoint(i, x, y, targetX, targetY, keyed)) return ended();
      return false;
    case 3:
    case 5:
    case 9:
    case 10: {
      const int per = k == 3 ? 4 : 6;
      const int group = k == 3 ? 4 : (keyed || len > 4 ? 6 : 4);
      if (static_cast<size_t>(PathIndex) * per >= len) return ended();
      for (int s = 0; s < group; ++s) {
        const size_t i = static_cast<size_t>(PathIndex) * per + static_cast<size_t>(s);
        if (i >= len) continue;
        if (DrawPoint(i, x, y, targetX, targetY, keyed)) {
          ++PathIndex;
          if (static_cast<size_t>(PathIndex) * per + static_cast<size_t>(s) + 1 >= len) return ended();
        }
      }
      return false;
    }
    default:
      return false;  // 7, and 12 and above: nothing is drawn and the run does not end here
  }
}
