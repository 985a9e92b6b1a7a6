#include "features/housing/mef_home_cells.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/qe_msgbody.h"
#include "features/housing/sov_kdraw.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"

namespace {

// The elements that keep their own picture when a list arrives.
constexpr std::array<int32_t, 31> kVillageOwn{2,  5,  9,  10, 16, 23, 24, 39, 41, 42, 43, 44, 47, 53, 59, 60,
                                              61, 63, 68, 70, 74, 76, 79, 80, 82, 93, 95, 96, 97, 98, 99};
constexpr std::array<int32_t, 21> kTownOwn{5,  14, 19, 21, 23, 25, 28, 30, 33, 44, 55,
                                           56, 60, 63, 72, 78, 80, 81, 83, 85, 86};
constexpr size_t kVillageElements = 100, kTownElements = 87;
constexpr size_t kEntryBytes = 30;

bool IsVillage(uint16_t area) { return area >= 21000 && area <= 21009; }
bool IsTown(uint16_t area) { return area >= 22000 && area <= 22006; }

int32_t SceneKindNow() { return qe_SceneCtrl ? qe_SceneCtrl->SceneKind : -1; }
int32_t MapNow() { return qe_SceneCtrl ? qe_SceneCtrl->MapId : 0; }

void SetUpperDoorOfOwnPlot(std::string_view entry);

}  // namespace

// The entry's plot number is at 8, the house kind at 9, the first-floor door at 10, the signboard at 12.
void SetTownPlotCells(bool village, std::string_view entry, std::vector<uint32_t>& cells) {
  if (entry.size() < kEntryBytes) return;
  TMsgBody in(entry, 8);
  const int32_t plot = in.U8();
  const uint8_t kindByte = in.U8(), door = in.U8();
  in.Skip(1);
  const uint8_t sign = in.U8();
  if (plot < 1 || plot > (village ? 23 : 22)) return;
  const TPlotCells& c = village ? kVillageCells[static_cast<size_t>(plot - 1)] : kTownCells[static_cast<size_t>(plot - 1)];
  const uint32_t k = kindByte == 0 ? 3000000u : kindByte;
  const auto put = [&](int32_t element, uint32_t value) {
    if (static_cast<size_t>(element) < cells.size()) cells[static_cast<size_t>(element)] = value;
  };
  if (village) {
    put(c.house, c.base + k);
    put(c.door, door == 2 ? 2100600 + k : 5);
  } else if (c.base == 0) {
    put(c.house, kindByte != 0 ? 2200806 : 5200806);
    put(c.door, door == 2 ? 2200606 : 3000000 + 2200606);
  } else {
    put(c.house, c.base + k - 11);
    put(c.door, door == 2 ? 2200600 + k - 11 : 5);
  }
  put(c.sign, sign != 0 ? 21030u + sign : 5);
}

namespace {

// The entry's plot number is at 8, the upper floor's door at 11.
void SetUpperDoorOfOwnPlot(std::string_view entry) {
  TMsgBody in(entry, 8);
  const uint8_t plot = in.U8();
  in.Skip(2);
  const uint8_t door = in.U8();
  if (plot == OwnPlotNumber(MapNow())) HomeDecor().UpperDoor = door;
}

}  // namespace

std::vector<uint32_t>& TownPlotCells() {
  static std::vector<uint32_t> cells;
  return cells;
}

int32_t OwnPlotNumber(int32_t mapNo) {
  const std::string digits = std::to_string(mapNo);
  int32_t m = 0;
  for (size_t i = 3; i < 5 && i < digits.size(); ++i)
    if (digits[i] >= '0' && digits[i] <= '9') m = m * 10 + (digits[i] - '0');
  return (m + 1) / 2;
}

void HandleHomePlotCells(std::string_view body) {
  TMsgBody in(body);
  const uint16_t area = in.U16();
  if (SceneKindNow() != Tqe_SceneState::kSceneMap) return;
  std::vector<uint32_t>& cells = TownPlotCells();
  const bool village = IsVillage(area);
  if (village || IsTown(area)) {
    cells.assign(village ? kVillageElements : kTownElements, 5);
    if (village)
      for (int32_t e : kVillageOwn) cells[static_cast<size_t>(e)] = 2;
    else
      for (int32_t e : kTownOwn) cells[static_cast<size_t>(e)] = 2;
  }
  // At most 255 whole entries; a cut entry at the end is not read.
  for (int i = 0; i < 255 && in.Remaining() >= kEntryBytes; ++i) {
    const std::string entry = in.Text(kEntryBytes);
    SetUpperDoorOfOwnPlot(entry);
    if (village || IsTown(area)) SetTownPlotCells(village, entry, cells);
  }
  if (qe_SceneHandle && !cells.empty()) qe_SceneHandle->ApplyTownCells(cells, static_cast<int32_t>(cells.size()) - 1);
}

void HandleHomePlotCellsUpdate(std::string_view body) {
  TMsgBody in(body);
  const uint16_t area = in.U16();
  const std::string entry = in.Text(kEntryBytes);
  const int32_t kind = SceneKindNow();
  if (kind == Tqe_SceneState::kSceneMap && (IsVillage(area) || IsTown(area))) {
    std::vector<uint32_t>& cells = TownPlotCells();
    const size_t size = IsVillage(area) ? kVillageElements : kTownElements;
    if (cells.size() < size) cells.resize(size, 0);
    SetTownPlotCells(IsVillage(area), entry, cells);
    // Only the elements that show a named picture or are hidden change; 0, 2 and 2200807 keep theirs.
    if (qe_SceneHandle)
      for (size_t i = 0; i < size && i < qe_SceneHandle->Elements.size(); ++i) {
        const uint32_t v = cells[i];
        ZQW_SceneHandle::TElement& e = qe_SceneHandle->Elements[i];
        if (v > 21001 && v < 2200807) {
          e.Name = std::to_string(v);
          e.State = 0;
          e.Hidden = false;
        } else if (v == 5 || v > 2200807) {
          e.Hidden = true;
        }
      }
  } else if (kind == 8) {
    SetUpperDoorOfOwnPlot(entry);
  }
}
