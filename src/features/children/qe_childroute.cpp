#include "features/children/qe_childroute.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "platform/files.h"

TChild_Route* qe_ChildRoute = nullptr;

namespace {

bool ReadDataFileBytes(const char* name, std::string& out) {
  const auto path = ResolveDataFile(name);
  return path && plat::ReadWholeFile(*path, out);
}

int32_t Step(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1) {
  const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

void TChild_Route::Create() {
  std::string bytes;
  if (ReadDataFileBytes("dat\\ChildLine.dat", bytes)) LoadLines(bytes);
  bytes.clear();
  if (ReadDataFileBytes("dat\\CityChild.dat", bytes)) LoadTours(bytes);
}

void TChild_Route::LoadLines(std::string_view bytes) {
  lines_.clear();
  plat::ByteReader in(bytes);
  const uint16_t n = in.U16();
  if (in.Failed()) return;
  const size_t whole = in.Remaining() / kLineRecordBytes;
  if (whole < n) WriteWarningLog("dat\\ChildLine.dat is short: " + std::to_string(whole) + " of " + std::to_string(n) + " routes read");
  for (size_t i = 0; i < n && i < whole; ++i) {
    Line l;
    l.RouteNumber = in.U8();
    l.TownKey = in.U16();
    l.TourCode = in.U16();
    for (auto& p : l.Points) {
      p[0] = in.U16();
      p[1] = in.U16();
    }
    l.Extra = in.U8();
    lines_.push_back(l);
  }
}

void TChild_Route::LoadTours(std::string_view bytes) {
  tourEntries_.clear();
  for (auto& list : tourLists_) list.clear();
  plat::ByteReader in(bytes);
  const uint16_t n = in.U16();
  if (in.Failed()) return;
  constexpr size_t kBlockBytes = kTourBlockEntries * 8;
  const size_t whole = in.Remaining() / kBlockBytes;
  if (whole < n) WriteWarningLog("dat\\CityChild.dat is short: " + std::to_string(whole) + " of " + std::to_string(n) + " towns read");
  tourTownCount_ = static_cast<uint16_t>(std::min<size_t>(n, whole));
  for (size_t b = 0; b < tourTownCount_; ++b)
    for (size_t e = 0; e < kTourBlockEntries; ++e) {
      CityChildEntry c;
      c.Map = in.U32();
      c.X = in.U16();
      c.Y = in.U16();
      tourEntries_.push_back(c);
      // Blocks past the fifth have no list: their entries are kept raw only.
      if (b < kTourLists && c.Map != 0 && c.X != 0) tourLists_[b].push_back(c);
    }
}

const TChild_Route::Line* TChild_Route::FindLine(uint16_t placeCode, uint8_t& direction) const {
  uint16_t key = 0;
  uint8_t route = 0;
  if (placeCode >= 9800 && placeCode <= 9899) {
    key = 9852;
    route = static_cast<uint8_t>((placeCode / 10) % 10);
  } else {
    key = static_cast<uint16_t>((placeCode / 100) * 1000);
    route = static_cast<uint8_t>((placeCode / 10) % 10);
  }
  direction = static_cast<uint8_t>(placeCode % 10);
  for (const Line& l : lines_)
    if (l.TownKey == key && l.RouteNumber == route) return &l;
  return nullptr;
}

ChildRoute TChild_Route::GetRoute(uint16_t placeCode) const {
  ChildRoute r;
  uint8_t direction = 0;
  const Line* l = FindLine(placeCode, direction);
  if (!l) return r;
  r.RouteNumber = l->RouteNumber;
  r.TownKey = l->TownKey;
  r.TourCode = l->TourCode;
  r.Extra = l->Extra;
  r.Direction = direction;
  for (size_t i = 0; i < 20; ++i) r.Points[i] = direction == 1 ? l->Points[i] : l->Points[19 - i];
  return r;
}

void TChild_Route::CityRoutes(int32_t townCode, uint16_t& c1, uint16_t& c2, uint16_t& c3) {
  auto set = [&](uint16_t a, uint16_t b, uint16_t c) {
    c1 = a;
    c2 = b;
    c3 = c;
  };
  switch (townCode) {
    case 1000: return set(121, 642, 691);
    case 2000: return set(241, 521, 551);
    case 3000: case 9351: return set(311, 312, 371);
    case 4000: return set(421, 342, 371);
    case 5000: case 9151: case 9350: case 9353: return set(531, 532, 551);
    case 6000: case 9352: case 9354: case 9355: return set(631, 632, 691);
    case 7000: return set(731, 811, 861);
    case 8000: return set(821, 822, 861);
    case 9000: return set(931, 112, 691);
    case 9852: return set(9811, 9812, 9851);
    default:
      c1 = 0;
      c2 = 0;
  }
}

int TChild_Route::TourListOfCode(uint16_t tourCode) {
  switch (tourCode) {
    case 1300: return 1;
    case 2800: return 2;
    case 3300: return 3;
    case 8100: return 4;
    case 10701: return 0;
    default: return -1;
  }
}

int TChild_Route::TourListOfTown(int32_t town) {
  switch (town) {
    case 107: return 0;
    case 13: return 1;
    case 28: return 2;
    case 33: return 3;
    case 81: return 4;
    default: return -1;
  }
}

const std::vector<CityChildEntry>& TChild_Route::TourList(int list) const {
  static const std::vector<CityChildEntry> none;
  return list >= 0 && list < static_cast<int>(kTourLists) ? tourLists_[static_cast<size_t>(list)] : none;
}

bool TChild_Route::CityTourProgress(int list, int32_t seconds, int& index) const {
  index = 0;
  if (list < 0 || list >= tourTownCount_ || list >= static_cast<int>(kTourLists)) return false;
  const auto& points = tourLists_[static_cast<size_t>(list)];
  if (points.empty()) return false;
  index = static_cast<int>(points.size()) - 1;
  if (points.size() < 2) return true;
  int64_t total = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i].Map == points[i + 1].Map) total += Step(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y);
    if (total / kSpeed > seconds) {
      index = static_cast<int>(i) + 1;
      break;
    }
  }
  return true;
}

bool TChild_Route::RouteProgress(uint16_t placeCode, int32_t seconds, int& index) const {
  index = 0;
  uint8_t direction = 0;
  // With no time walked the child stands at the start: found when the line exists.
  if (!FindLine(placeCode, direction)) return false;
  if (seconds == 0) return true;
  const ChildRoute r = GetRoute(placeCode);
  index = 19;
  int64_t total = 0;
  for (size_t i = 0; i < 19; ++i) {
    total += Step(r.Points[i][0], r.Points[i][1], r.Points[i + 1][0], r.Points[i + 1][1]);
    if (total / kSpeed > seconds) {
      index = static_cast<int>(i) + 1;
      break;
    }
  }
  return true;
}

bool TChild_Route::CityEntryPoint(int32_t townCode, int32_t& x, int32_t& y) const {
  uint16_t c1 = 0, c2 = 0, c3 = 0;
  CityRoutes(townCode, c1, c2, c3);
  uint8_t direction = 0;
  if (c1 == 0 || !FindLine(c1, direction)) return false;
  const ChildRoute r = GetRoute(c1);
  x = r.Points[0][0];
  y = r.Points[0][1];
  return true;
}
