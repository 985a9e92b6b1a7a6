#include "features/housing/sov_kdraw.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/qe_msgbody.h"
#include "foundation/qe_log.h"
#include "map/qe_mapfile.h"
#include "platform/bytes.h"

namespace {

TSOV_KDraw* gDecor = nullptr;

// The 22 furniture categories: first kind and name.
struct TCategoryName {
  int16_t first;
  int16_t variants;
  const char* name;
};
constexpr TCategoryName kCategories[22] = {
    {1, 4, "大型置物柜"}, {5, 4, "小型木柜"},   {9, 4, "大型书柜"},   {13, 4, "书架"},       {17, 4, "收购摊"},
    {21, 4, "贩卖摊"},    {25, 4, "雕花木纹床"}, {29, 4, "木板床"},     {33, 4, "桧木装饰柜"}, {37, 4, "武器装饰柜"},
    {41, 4, "锦缎屏风"},  {45, 4, "木制屏风"},   {49, 4, "红桧木桌"},   {53, 4, "杉松木桌"},   {57, 4, "红桧木椅"},
    {61, 4, "杉松木椅"},  {65, 4, "镜子"},       {69, 4, "熊皮地毯"},   {73, 2, "格纹地毯"},   {75, 1, "翠绿瓷器"},
    {76, 1, "柳树春秋"},  {77, 1, "围棋盘"}};

bool IsRug(int32_t kind) { return kind >= 69 && kind <= 74; }
bool IsBuyingStall(int32_t kind) { return kind >= 17 && kind <= 20; }
bool IsSellingStall(int32_t kind) { return kind >= 21 && kind <= 24; }

std::string ReadDataFile(const std::string& name, bool& found) {
  std::vector<uint8_t> bytes;
  std::string error;
  found = ReadDataFileLimited(name, bytes, kMaxMapFileBytes, error);
  return found ? std::string(bytes.begin(), bytes.end()) : std::string();
}

}  // namespace

// ---- layer ordering ----

void SortLayerByExchange(TDecorationLayerEntry* e, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    for (int32_t j = i + 1; j < count; ++j)
      if (e[j].SortY < e[i].SortY) std::swap(e[i], e[j]);
  for (int32_t start = 0; start < count;) {
    int32_t end = start + 1;
    while (end < count && e[end].SortY == e[start].SortY) ++end;
    for (int32_t i = start; i < end; ++i)
      for (int32_t j = i + 1; j < end; ++j)
        if (e[j].SortX < e[i].SortX) std::swap(e[i], e[j]);
    start = end;
  }
}

// With everything before the last entry in (y, x) order, the exchange passes come to this: the new entry
// goes behind every entry not larger than itself, and each later run of entries with equal (y, x) has its
// first entry moved to its end (the y pass carries the first entry of every later y run to that run's end,
// and the x pass then carries it, and the first entry of every later x run, the same way).
void SortLayerAfterAppend(TDecorationLayerEntry* e, int32_t count) {
  if (count < 2) return;
  const int32_t last = count - 1;
  auto less = [](const TDecorationLayerEntry& a, const TDecorationLayerEntry& b) {
    return a.SortY < b.SortY || (a.SortY == b.SortY && a.SortX < b.SortX);
  };
  if (!less(e[last], e[last - 1])) return;
  const TDecorationLayerEntry added = e[last];
  TDecorationLayerEntry* at = std::upper_bound(e, e + last, added, less);
  std::move_backward(at, e + last, e + count);
  *at = added;
  for (TDecorationLayerEntry* run = at + 1; run < e + count;) {
    TDecorationLayerEntry* end = run + 1;
    while (end < e + count && !less(*run, *end)) ++end;
    if (end - run > 1) std::rotate(run, run + 1, end);
    run = end;
  }
}

void SortLayerAfterAppends(TDecorationLayerEntry* e, int32_t firstNew, int32_t count) {
  if (count - firstNew <= 1) {
    if (count > firstNew) SortLayerAfterAppend(e, count);
    return;
  }
  auto less = [](const TDecorationLayerEntry& a, const TDecorationLayerEntry& b) {
    return a.SortY < b.SortY || (a.SortY == b.SortY && a.SortX < b.SortX);
  };
  // One append puts the new entry at the end of its (y, x) group and turns every larger group left by one
  // (its first entry to its end). So each group is its entries in the order they came, turned once for each
  // smaller entry appended after it began. The groups are taken from the smallest up; a tree over the append
  // times counts the smaller appends between two of a group's own.
  std::vector<int32_t> order(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return less(e[a], e[b]); });
  const int32_t appended = count - firstNew;
  std::vector<int32_t> tree(static_cast<size_t>(appended) + 1, 0);
  const auto countBefore = [&](int32_t time) {  // smaller appends at times firstNew .. time - 1
    int32_t n = 0;
    for (int32_t i = time - firstNew; i > 0; i -= i & -i) n += tree[static_cast<size_t>(i)];
    return n;
  };
  const auto mark = [&](int32_t time) {
    for (int32_t i = time - firstNew + 1; i <= appended; i += i & -i) ++tree[static_cast<size_t>(i)];
  };
  std::vector<TDecorationLayerEntry> sorted, group;
  sorted.reserve(static_cast<size_t>(count));
  const auto turn = [&](int32_t times) {
    if (group.size() > 1 && times > 0)
      std::rotate(group.begin(), group.begin() + times % static_cast<int32_t>(group.size()), group.end());
  };
  for (size_t start = 0; start < order.size();) {
    size_t end = start + 1;
    while (end < order.size() && !less(e[order[start]], e[order[end]])) ++end;
    group.clear();
    int32_t since = firstNew;
    for (size_t k = start; k < end; ++k) {
      const int32_t at = order[k];
      if (at >= firstNew) {
        turn(countBefore(at) - countBefore(since));
        since = at + 1;
      }
      group.push_back(e[at]);
    }
    turn(countBefore(count) - countBefore(since));
    sorted.insert(sorted.end(), group.begin(), group.end());
    for (size_t k = start; k < end; ++k)
      if (order[k] >= firstNew) mark(order[k]);
    start = end;
  }
  std::copy(sorted.begin(), sorted.end(), e);
}

void AppendLayerEntry(TDecorationLayerEntry* layer, int32_t& count, const TDecorGrid& grid, const TDecorCatalogue& catalogue,
                      uint16_t pictureId, int32_t col, int32_t row, int16_t objectIndex, int32_t width, bool sort) {
  if (count >= kLayerEntries) return;
  const int32_t half = width >= 97 ? width / 2 : 0;
  TDecorationLayerEntry& e = layer[count];
  e.PictureId = pictureId;
  e.Column = col;
  e.Row = row;
  e.ObjectIndex = objectIndex;
  int32_t x = 0, y = 0;
  grid.CellCentre(col, row, x, y);
  const TDecorationIndexEntry& ie = catalogue.EntryOf(pictureId);
  e.SortX = ie.Anchor == 0 ? x - half : ie.Anchor == 1 ? x - half + 48 : 0;
  e.SortY = y - ie.Lift;
  ++count;
  if (sort) SortLayerAfterAppend(layer, count);
}

void ClearLayerEntries(TDecorationLayers& layers, std::array<int32_t, 3>& counts) {
  for (size_t l = 0; l < layers.size(); ++l) {
    for (int32_t i = 0; i < counts[l]; ++i) layers[l][static_cast<size_t>(i)] = {};
    counts[l] = 0;
  }
}

// ---- catalogue ----

void TDecorCatalogue::LoadIndex(std::string_view bytes, bool homeLifts) {
  entries_.clear();
  std::fill(lookup_.begin(), lookup_.end(), 0);
  const size_t n = bytes.size() / kDecorIndexEntryBytes;
  if (n > kDecorMaxIndexEntries) {
    WriteWarningLog("decoration index: " + std::to_string(n) + " entries, more than the format holds; catalogue left empty");
    return;
  }
  plat::ByteReader in(bytes);
  for (size_t i = 0; i < n; ++i) {
    TDecorationIndexEntry e;
    e.PictureId = in.U16();
    e.Anchor = in.U8();
    e.Frames = in.U8();
    e.Lift = in.U8();
    in.U32();
    if (homeLifts) {
      static constexpr uint16_t kRaised[] = {113, 114, 201, 207, 212, 213, 219};
      if (std::find(std::begin(kRaised), std::end(kRaised), e.PictureId) != std::end(kRaised))
        e.Lift = static_cast<uint8_t>(e.Lift + 16);
    }
    lookup_[e.PictureId] = static_cast<uint16_t>(i);
    entries_.push_back(e);
  }
}

void TDecorCatalogue::LoadDefinitions(std::string_view bytes) {
  definitions_.clear();
  offsets_.clear();
  if (bytes.size() < 2) return;
  plat::ByteReader in(bytes);
  const uint16_t n = in.U16();
  const size_t table = 2 + 4 * size_t{n};
  if (n > kDecorMaxDefinitions || bytes.size() < table) {
    WriteWarningLog("decoration definitions: " + std::to_string(n) + " definitions do not fit the file; no parts");
    return;
  }
  std::vector<std::pair<size_t, size_t>> offsets;
  size_t at = table;
  for (uint16_t k = 0; k < n; ++k) {
    const int32_t size = static_cast<int32_t>(in.U32());
    if (size < 0 || static_cast<size_t>(size) > bytes.size() - at) {
      WriteWarningLog("decoration definitions: definition " + std::to_string(k) + " lies outside the file; no parts");
      return;
    }
    offsets.emplace_back(at, static_cast<size_t>(size));
    at += static_cast<size_t>(size);
  }
  definitions_.assign(bytes.data(), bytes.size());
  offsets_ = std::move(offsets);
}

TDecorationDefinition TDecorCatalogue::Definition(int32_t kind, bool swapDoors) const {
  TDecorationDefinition d;
  if (kind < 0 || kind >= DefinitionCount()) return d;
  const auto [start, size] = offsets_[static_cast<size_t>(kind)];
  if (size < kDecorDefinitionHeader) return d;
  const std::string_view def(definitions_.data() + start, size);
  d.Class = static_cast<uint8_t>(def[0] ^ decor_mask::kClass);
  d.Width = static_cast<uint8_t>(def[29] ^ decor_mask::kWidth);
  d.Depth = static_cast<uint8_t>(def[30] ^ decor_mask::kDepth);
  const uint8_t parts = static_cast<uint8_t>(def[32]);
  if (parts == 0) return d;
  if (parts > kDecorMaxParts || kDecorDefinitionHeader + parts * kDecorPartBytes > size) {
    WriteWarningLog("decoration definition " + std::to_string(kind) + ": parts beyond the definition; no parts");
    return d;
  }
  plat::ByteReader in(def.substr(kDecorDefinitionHeader));
  for (uint8_t i = 0; i < parts; ++i) {
    TDecorationPart p;
    p.PictureId = static_cast<int16_t>(in.U16());
    p.Column = static_cast<int32_t>(in.U32());
    p.Row = static_cast<int32_t>(in.U32());
    in.U8();
    if (swapDoors && p.PictureId == 443) p.PictureId = 444;
    else if (swapDoors && p.PictureId == 444) p.PictureId = 443;
    d.Parts.push_back(p);
  }
  return d;
}

const TDecorationIndexEntry& TDecorCatalogue::EntryOf(uint16_t pictureId) const {
  static const TDecorationIndexEntry kNone;
  return entries_.empty() ? kNone : entries_[lookup_[pictureId]];
}

// ---- the engine ----

TSOV_KDraw::TSOV_KDraw() : TDecorGrid(kGridByteColumns * 8, kGridRows) { InitCategories(); }
TSOV_KDraw::~TSOV_KDraw() = default;

void TSOV_KDraw::LoadCatalogue() {
  bool found = false;
  const std::string index = ReadDataFile("pic\\Sov_Kbjs.pkb", found);
  if (!found) return;
  Catalogue.LoadIndex(index, true);
  Catalogue.LoadDefinitions(ReadDataFile("pic\\Sov_Kcbs.pkb", found));
}

void TSOV_KDraw::InitCategories() {
  for (size_t i = 0; i < Categories.size(); ++i) Categories[i] = {kCategories[i].first, kCategories[i].variants, 0};
}

void TSOV_KDraw::SelectObjectKind(int16_t kind) {
  SelectedKind = kind;
  SelectedCategory = FindCategoryOfKind(kind);
  ReadDefinition(kind);
}

void TSOV_KDraw::ReadDefinition(int32_t kind) {
  TDecorationDefinition d = Catalogue.Definition(kind, true);
  if (kind >= 0 && kind < Catalogue.DefinitionCount()) Selected = std::move(d);
  else Selected = {};
}

int16_t TSOV_KDraw::CategoryStart(int32_t kind) {
  for (const TCategoryName& c : kCategories)
    if (kind >= c.first && kind < c.first + c.variants) return c.first;
  return 0;
}

int16_t TSOV_KDraw::FindCategoryOfKind(int32_t kind) const {
  for (const TDecorationCategory& c : Categories)
    if (kind >= c.FirstKind && kind < c.FirstKind + c.Variants) return c.FirstKind;
  return 0;
}

int16_t TSOV_KDraw::CategoryStartOf(int32_t kind) const { return IsHouseMap(MapNo) ? FindCategoryOfKind(kind) : 0; }

int16_t TSOV_KDraw::VariantCount(int16_t firstKind) const {
  for (const TDecorationCategory& c : Categories)
    if (c.FirstKind == firstKind) return c.Variants;
  return 0;
}

void TSOV_KDraw::RotateVariant() {
  const int16_t n = VariantCount(SelectedCategory);
  if (n == 0) return;
  VariantIndex = static_cast<uint8_t>((VariantIndex + 1) % n);
  const int16_t start = SelectedCategory;
  SelectObjectKind(static_cast<int16_t>(start + VariantIndex));
}

std::string TSOV_KDraw::CategoryNameOfKind(int32_t kind) {
  const int16_t first = CategoryStart(kind);
  for (const TCategoryName& c : kCategories)
    if (c.first == first) return c.name;
  return {};
}

// ---- grid ----

int32_t TSOV_KDraw::StyleOfHouseKind(uint8_t k, uint8_t current) {
  if (k == 1 || k == 2 || k == 7 || k == 8) return 1;
  if ((k >= 3 && k <= 6) || (k >= 9 && k <= 11)) return 4;
  if (k == 12 || k == 13 || k == 17 || k == 18) return 5;
  if ((k >= 14 && k <= 16) || k == 19 || k == 20) return 7;
  return current;
}

int32_t TSOV_KDraw::InteriorSceneOf(int32_t map, uint8_t style, int32_t r[4]) {
  if (!IsHouseMap(map)) return 0;
  const int32_t n = map % 100;
  const bool first = n % 2 != 0;
  auto set = [&](int32_t a, int32_t b, int32_t c, int32_t d) {
    r[0] = a;
    r[1] = b;
    r[2] = c;
    r[3] = d;
  };
  if (map / 1000 == 23) {
    if (n <= 36) {
      set(17, 18, 23, 25);
      return first ? (style == 4 ? 23004 : 23001) : 23002;
    }
    if (style == 4) set(17, 19, 24, 25);
    else set(16, 18, 23, 24);
    return first ? (style == 4 ? 24004 : 24001) : 24002;
  }
  if (n <= 24) {
    if (first) set(18, 19, 27, 29);
    else set(19, 19, 26, 29);
    return first ? (style == 7 ? 23007 : 23005) : 23006;
  }
  if (first) set(17, 19, 27, 28);
  else set(18, 21, 28, 28);
  return first ? (style == 7 ? 24007 : 24005) : 24006;
}

void TSOV_KDraw::SetExtents(int32_t pixelWidth, int32_t pixelHeight) {
  Cols = static_cast<uint16_t>(2 * (pixelWidth / 96));
  Rows = static_cast<uint16_t>(2 * (pixelHeight / 32));
  W = 48 * Cols;
  H = 16 * Rows;
}

void TSOV_KDraw::UpdateHomeSceneBounds(int32_t map, uint8_t houseKind, uint8_t upperDoor) {
  InteriorStyle = static_cast<uint8_t>(StyleOfHouseKind(houseKind, InteriorStyle));
  UpperDoor = upperDoor;
  if (IsHouseMap(map)) {
    MapNo = map;
    int32_t r[4] = {0, 0, -1, -1};
    const int32_t scene = InteriorSceneOf(map, InteriorStyle, r);
    FloorLeft = r[0];
    FloorTop = r[1];
    FloorRight = r[2];
    FloorBottom = r[3];
    if (Interior.MapId != scene || Interior.WidthPixels() == 0) Interior.LoadScene(scene);
  }
  SetExtents(Interior.WidthPixels(), Interior.HeightPixels());
  ReloadFromSlot();
}

void TSOV_KDraw::OpenWalkCells() {
  const int32_t n = MapNo % 100;
  const bool first = IsFirstFloor(MapNo);
  auto open = [&](std::initializer_list<std::pair<int, int>> cells, size_t count = 1000) {
    size_t i = 0;
    for (const auto& [c, r] : cells)
      if (i++ < count) SetCellBlocked(c, r, false);
  };
  if (MapNo / 1000 == 23) {
    if (n <= 36) {
      if (first) {
        open({{24, 22}});
        if (UpperDoor == 1) open({{16, 24}});
      } else {
        open({{24, 25}});
      }
    } else if (first) {
      if (InteriorStyle == 4) open({{21, 26}});
      else {
        open({{21, 25}});
        if (UpperDoor == 1) open({{22, 17}});
      }
    } else {
      open({{23, 25}});
    }
    return;
  }
  if (MapNo / 1000 != 24 || !first) return;
  if (n <= 24) {
    open({{28, 23}, {28, 24}});
    if (InteriorStyle == 7) return;
    for (const auto& [c, r] : {std::pair{18, 25}, {18, 26}, {19, 26}, {19, 27}, {20, 27}, {18, 28}, {18, 29}, {19, 29}, {20, 29}})
      SetCellBlocked(c, r, true);
    const auto stairs = {std::pair{17, 26}, {16, 25}, {15, 25}, {14, 25}, {13, 25}, {13, 24},
                         {14, 24},          {13, 23}, {12, 22}, {12, 21}, {11, 20}, {11, 19}};
    if (UpperDoor == 1) open(stairs);
    else if (UpperDoor == 2) open(stairs, 10);
    return;
  }
  open({{21, 29}, {22, 29}});
  if (InteriorStyle == 7) return;
  for (const auto& [c, r] : {std::pair{23, 19}, {24, 19}, {24, 20}, {24, 21}, {25, 21}, {26, 19}, {26, 20}, {27, 19}, {27, 20}, {27, 21}})
    SetCellBlocked(c, r, true);
  const auto stairs = {std::pair{24, 18}, {23, 17}, {23, 16}, {22, 16}, {22, 15}, {22, 14},
                       {21, 14},          {20, 14}, {19, 13}, {18, 12}, {17, 12}};
  if (UpperDoor == 1) open(stairs);
  else if (UpperDoor == 2) open(stairs, 8);
}

void TSOV_KDraw::MarkEditCells() {
  const int32_t n = MapNo % 100;
  const bool first = IsFirstFloor(MapNo);
  auto block = [&](int c0, int c1, int r0, int r1) {
    for (int c = c0; c <= c1; ++c)
      for (int r = r0; r <= r1; ++r) SetCellBlocked(c, r, true);
  };
  if (MapNo / 1000 == 23) {
    if (!first || InteriorStyle != 1) return;
    if (n <= 36) block(17, 18, 24, 25);
    else block(22, 23, 18, 19);
    return;
  }
  if (MapNo / 1000 != 24 || InteriorStyle != 5) return;
  if (n <= 24) {
    if (first) block(18, 20, 26, 29);
    else block(19, 19, 27, 29);
  } else {
    if (first) block(24, 27, 19, 21);
    else block(26, 28, 21, 21);
  }
}

void TSOV_KDraw::BlockFootprints(const THomeLayout& layout) {
  for (const TPlacedObjectRecord& r : layout.Records) {
    if (r.Kind == 0 || r.Layer != 1) continue;
    for (int32_t c = r.Column - r.Width + 1; c <= r.Column; ++c)
      for (int32_t w = r.Row - r.Depth + 1; w <= r.Row; ++w)
        if (c >= 0 && w >= 0 && c < kGridCells && w < kGridCells) SetCellBlocked(c, w, true);
  }
}

void TSOV_KDraw::RebuildBlockGrid() {
  std::fill(Bitmap.begin(), Bitmap.end(), 0xFF);
  for (int32_t c = FloorLeft; c <= FloorRight; ++c)
    for (int32_t r = FloorTop; r <= FloorBottom; ++r) SetCellBlocked(c, r, false);
  OpenWalkCells();
  BlockFootprints(HouseSlot());
}

void TSOV_KDraw::RebuildEditGrid() {
  std::fill(Bitmap.begin(), Bitmap.end(), 0xFF);
  for (int32_t c = FloorLeft; c <= FloorRight; ++c)
    for (int32_t r = FloorTop; r <= FloorBottom; ++r) SetCellBlocked(c, r, false);
  MarkEditCells();
  BlockFootprints(Editing);
}

// ---- layouts ----

int32_t TSOV_KDraw::SlotOfMap(int32_t map) {
  const int32_t n = map % 100;
  if (n < 1 || n > 59) return 0;
  if (map / 1000 == 23) return n * 2;
  if (map / 1000 == 24) return n * 2 + 1;
  return 0;
}

void TSOV_KDraw::ClearLayers() { ClearLayerEntries(Layers, LayerCounts); }

void TSOV_KDraw::AddPartToLayer(uint16_t pictureId, int32_t col, int32_t row, int16_t objectIndex, int layer) {
  if (layer < 0 || layer > 2) return;
  const int32_t width = PictureWidth ? PictureWidth(pictureId) : 0;
  AppendLayerEntry(Layers[static_cast<size_t>(layer)].data(), LayerCounts[static_cast<size_t>(layer)], *this, Catalogue, pictureId, col,
                   row, objectIndex, width, !DeferLayerSort);
}

void TSOV_KDraw::AddSelectedParts(int32_t col, int32_t row, int16_t objectIndex) {
  const int layer = IsRug(SelectedKind) ? 0 : 1;
  for (const TDecorationPart& p : Selected.Parts) {
    const int32_t c = col + p.Column, r = row + p.Row;
    if (c >= 0 && r >= 0 && c < kGridCells && r < kGridCells)
      AddPartToLayer(static_cast<uint16_t>(p.PictureId), c, r, objectIndex, layer);
  }
}

void TSOV_KDraw::PlaceHomeObjectAt(int16_t kind, int32_t col, int32_t row) {
  if (kind != SelectedKind) SelectObjectKind(kind);
  PlaceSelectedIntoSlot(col, row);
}

void TSOV_KDraw::PlaceSelectedIntoSlot(int32_t col, int32_t row) {
  if (col < 0 || row < 0 || col >= kGridCells || row >= kGridCells) return;
  THomeLayout& slot = HouseSlot();
  for (int32_t i = 0; i < kHomeObjects; ++i) {
    TPlacedObjectRecord& r = slot.Records[static_cast<size_t>(i)];
    if (r.Kind != 0) continue;
    r = {0, SelectedKind, static_cast<int16_t>(col), static_cast<int16_t>(row), static_cast<uint8_t>(IsRug(SelectedKind) ? 0 : 1),
         0, Selected.Width, Selected.Depth, 0};
    ++slot.Count;
    ++PlacedSinceClear;
    AddSelectedParts(col, row, static_cast<int16_t>(i));
    return;
  }
}

void TSOV_KDraw::ClearLayout() {
  ClearLayers();
  std::fill(Bitmap.begin(), Bitmap.end(), 0);
  THomeLayout& slot = HouseSlot();
  for (TPlacedObjectRecord& r : slot.Records) r.Kind = 0;
  slot.Count = 0;
  PlacedSinceClear = 0;
}

void TSOV_KDraw::RefreshObjectFlags() {
  const THomeLayout& slot = HouseSlot();
  for (int32_t i = 0; i < kHomeObjects; ++i) {
    const int16_t kind = slot.Records[static_cast<size_t>(i)].Kind;
    PickTargets[static_cast<size_t>(i)] = {static_cast<int16_t>(i), static_cast<uint8_t>(kind != 0 && !IsRug(kind))};
  }
}

void TSOV_KDraw::CountPlacedPerCategory() {
  for (TDecorationCategory& c : Categories) {
    c.Available = 0;
    for (const TPlacedObjectRecord& r : HouseSlot().Records)
      if (r.Kind >= 1 && r.Kind <= 77 && r.Kind >= c.FirstKind && r.Kind < c.FirstKind + c.Variants) ++c.Available;
  }
}

void TSOV_KDraw::ReloadLayers(const THomeLayout& layout) {
  ClearLayers();
  std::fill(Bitmap.begin(), Bitmap.end(), 0);
  AppendThenOrderLayers(Layers, LayerCounts, DeferLayerSort, [&] {
    for (int32_t i = 0; i < kHomeObjects; ++i) {
      const TPlacedObjectRecord& r = layout.Records[static_cast<size_t>(i)];
      if (r.Kind == 0) continue;
      SelectObjectKind(r.Kind);
      AddSelectedParts(r.Column, r.Row, static_cast<int16_t>(i));
    }
  });
}

void TSOV_KDraw::ReloadFromSlot() {
  ReloadLayers(HouseSlot());
  int32_t n = 0;
  for (const TPlacedObjectRecord& r : HouseSlot().Records) n += r.Kind != 0;
  HouseSlot().Count = n;
  RebuildBlockGrid();
}

void TSOV_KDraw::ReloadFromCurrent() {
  ReloadLayers(Editing);
  RebuildEditGrid();
}

void TSOV_KDraw::CommitLayout() {
  THomeLayout& slot = HouseSlot();
  for (TPlacedObjectRecord& r : slot.Records) r.Kind = 0;
  slot.Count = 0;
  for (size_t i = 0; i < Editing.Records.size(); ++i) {
    const TPlacedObjectRecord& e = Editing.Records[i];
    if (e.Kind == 0) continue;
    slot.Records[i].Kind = e.Kind;
    slot.Records[i].Column = e.Column;
    slot.Records[i].Row = e.Row;
    slot.Records[i].Layer = e.Layer;
    slot.Records[i].Width = e.Width;
    slot.Records[i].Depth = e.Depth;
    ++slot.Count;
  }
}

void TSOV_KDraw::ApplyLayoutMessage(int32_t map, std::string_view triples) {
  CurrentSlot = SlotOfMap(map);
  ClearLayout();
  // Every part is appended first and each layer ordered once, as if it had been ordered after each part.
  AppendThenOrderLayers(Layers, LayerCounts, DeferLayerSort, [&] {
    for (TMsgBody in(triples); in.Remaining() >= 3;) {  // a cut triple at the end is not placed
      const int16_t kind = in.U8();
      const uint8_t column = in.U8();
      PlaceHomeObjectAt(kind, column, in.U8());
    }
  });
  RefreshObjectFlags();
}

void TSOV_KDraw::EnterHouseMap(int32_t map) {
  CurrentSlot = SlotOfMap(map);
  std::vector<TPlacedObjectRecord> snapshot;
  for (const TPlacedObjectRecord& r : HouseSlot().Records)
    if (r.Kind != 0) snapshot.push_back(r);
  ClearLayout();
  for (const TPlacedObjectRecord& r : snapshot) PlaceHomeObjectAt(r.Kind, r.Column, r.Row);
  RefreshObjectFlags();
}

// ---- editing ----

bool TSOV_KDraw::HitsPlacedObject(int32_t col, int32_t row) const {
  const int32_t c0 = col - Selected.Width + 1, r0 = row - Selected.Depth + 1;
  const bool covering = Selected.Class == 7;
  for (const TPlacedObjectRecord& p : Editing.Records) {
    if (p.Kind == 0 || (covering ? p.Layer != 0 : p.Layer == 0)) continue;
    const int32_t pc0 = p.Column - p.Width + 1, pr0 = p.Row - p.Depth + 1;
    if (c0 <= p.Column && pc0 <= col && r0 <= p.Row && pr0 <= row) return true;
  }
  return false;
}

bool TSOV_KDraw::CanPlaceAt(int32_t col, int32_t row) {
  if (Selected.Class == 2 || Selected.Class == 3) {
    RotateVariant();
    if (Selected.Class == 2 || Selected.Class == 3) return false;
  }
  const int32_t c0 = col - Selected.Width + 1, r0 = row - Selected.Depth + 1;
  if (c0 < FloorLeft || col > FloorRight || r0 < FloorTop || row > FloorBottom) return false;
  if (HitsPlacedObject(col, row)) return false;
  if (IsFirstFloor(MapNo)) {
    int s[4] = {0, -1, 0, -1};
    switch (LotHouseKind) {
      case 1: case 2: s[0] = 17, s[1] = 18, s[2] = 24, s[3] = 25; break;
      case 7: case 8: s[0] = 22, s[1] = 23, s[2] = 18, s[3] = 19; break;
      case 12: case 13: s[0] = 18, s[1] = 20, s[2] = 26, s[3] = 29; break;
      case 17: case 18: s[0] = 24, s[1] = 27, s[2] = 19, s[3] = 21; break;
      default: break;
    }
    if (c0 <= s[1] && s[0] <= col && r0 <= s[3] && s[2] <= row) return false;
  }
  return true;
}

bool TSOV_KDraw::PlaceSelectedAt(int32_t col, int32_t row) {
  if (col < 0 || row < 0 || col >= kGridCells || row >= kGridCells || !CanPlaceAt(col, row)) return false;
  const int16_t kind = SelectedKind;
  const bool first = IsFirstFloor(MapNo);
  if (IsBuyingStall(kind) && (!first || BuyingStalls >= 1)) {
    DecorNotice(first ? "一楼收购摊只能布置一个" : "二楼不能布置收购摊");
    return false;
  }
  if (IsSellingStall(kind) && (!first || SellingStalls >= 1)) {
    DecorNotice(first ? "一楼贩卖摊只能布置一个" : "二楼不能布置贩卖摊");
    return false;
  }
  if (Editing.Count >= kHomeObjects) {
    DecorNotice("布置物不能超过120件物品");
    return false;
  }
  if (!TakeFromStock(kind)) return false;
  for (int32_t i = 0; i < kHomeObjects; ++i) {
    TPlacedObjectRecord& r = Editing.Records[static_cast<size_t>(i)];
    if (r.Kind != 0) continue;
    r = {0, kind, static_cast<int16_t>(col), static_cast<int16_t>(row), static_cast<uint8_t>(IsRug(kind) ? 0 : 1), 0,
         Selected.Width, Selected.Depth, 0};
    ++Editing.Count;
    if (IsBuyingStall(kind)) ++BuyingStalls;
    if (IsSellingStall(kind)) ++SellingStalls;
    AddSelectedParts(col, row, static_cast<int16_t>(i));
    break;
  }
  if (GridOverlay) RebuildEditGrid();
  // The last unit of its category is placed: nothing of it is left to follow the pointer.
  const int16_t category = CategoryStart(kind);
  for (const TDecorationCategory& c : Categories)
    if (c.FirstKind == category && category != 0 && c.Available <= 0) SelectObjectKind(0);
  return true;
}

std::vector<int32_t> TSOV_KDraw::ObjectsAtCell(int32_t col, int32_t row) const {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < kHomeObjects; ++i) {
    const TPlacedObjectRecord& p = Editing.Records[static_cast<size_t>(i)];
    if (p.Kind != 0 && col > p.Column - p.Width && col <= p.Column && row > p.Row - p.Depth && row <= p.Row) out.push_back(i);
  }
  return out;
}

void TSOV_KDraw::RemoveFromCurrent(int32_t index) {
  TPlacedObjectRecord& r = Editing.Records[static_cast<size_t>(index)];
  if (IsBuyingStall(r.Kind) && BuyingStalls > 0) --BuyingStalls;
  if (IsSellingStall(r.Kind) && SellingStalls > 0) --SellingStalls;
  ReturnToStock(CategoryStartOf(r.Kind));
  r.Kind = 0;
  --Editing.Count;
}

void TSOV_KDraw::DeleteAt(int32_t col, int32_t row) {
  for (int32_t i : ObjectsAtCell(col, row)) {
    const TPlacedObjectRecord& r = Editing.Records[static_cast<size_t>(i)];
    if (!IsEmptyFurniture(r.Kind, r.Column, r.Row)) {
      DecorNotice("此家俱内尚有物品,不能删除");
      continue;
    }
    RemoveFromCurrent(i);
    ReloadFromCurrent();
    return;
  }
}

void TSOV_KDraw::PickUpAt(int32_t col, int32_t row) {
  for (int32_t i : ObjectsAtCell(col, row)) {
    const TPlacedObjectRecord& r = Editing.Records[static_cast<size_t>(i)];
    if (!IsEmptyFurniture(r.Kind, r.Column, r.Row)) {
      DecorNotice("此家俱内尚有物品,不能编辑");
      continue;
    }
    const int16_t kind = r.Kind;
    ToolMode = 3;
    RemoveFromCurrent(i);
    ReloadFromCurrent();
    SelectObjectKind(kind);
    return;
  }
}

void TSOV_KDraw::UndoLayout() {
  std::swap(Editing, Backup);
  // The counts follow the layout now shown: what the house holds plus the stock, less what stands in the
  // editing layout; the stall counters count its stalls again.
  BuyingStalls = SellingStalls = 0;
  for (const TPlacedObjectRecord& r : Editing.Records) {
    BuyingStalls += IsBuyingStall(r.Kind);
    SellingStalls += IsSellingStall(r.Kind);
  }
  for (size_t i = 0; i < Categories.size(); ++i) {
    TDecorationCategory& c = Categories[i];
    int32_t n = Stock[i];
    for (const TPlacedObjectRecord& r : HouseSlot().Records) n += r.Kind != 0 && CategoryStart(r.Kind) == c.FirstKind;
    for (const TPlacedObjectRecord& r : Editing.Records) n -= r.Kind != 0 && CategoryStart(r.Kind) == c.FirstKind;
    c.Available = static_cast<int16_t>(std::clamp(n, 0, 32767));
  }
  if (OnStockChanged) OnStockChanged();
  ReloadFromCurrent();
}

bool TSOV_KDraw::TakeFromStock(int16_t kind) {
  const int16_t first = CategoryStart(kind);
  for (TDecorationCategory& c : Categories) {
    if (c.FirstKind != first || first == 0) continue;
    if (c.Available <= 0) break;
    --c.Available;
    if (OnStockChanged) OnStockChanged();
    return true;
  }
  SelectObjectKind(0);
  return false;
}

void TSOV_KDraw::ReturnToStock(int16_t firstKind) {
  for (TDecorationCategory& c : Categories)
    if (c.FirstKind == firstKind && firstKind != 0) {
      ++c.Available;
      if (OnStockChanged) OnStockChanged();
      return;
    }
}

void TSOV_KDraw::AddStock(int32_t category, int32_t count) {
  if (category < 1 || category > 22) return;
  Stock[static_cast<size_t>(category - 1)] = static_cast<int16_t>(std::clamp(Stock[static_cast<size_t>(category - 1)] + count, 0, 32767));
  int32_t v = Categories[static_cast<size_t>(category - 1)].Available + count;
  Categories[static_cast<size_t>(category - 1)].Available = static_cast<int16_t>(std::min(v, 32767));
  if (OnStockChanged) OnStockChanged();
}

bool TSOV_KDraw::IsEmptyFurniture(int16_t kind, int32_t col, int32_t row) const {
  for (const TFilled& f : Filled)
    if (f.Kind == kind && static_cast<int16_t>(f.Column) == static_cast<int16_t>(col) &&
        static_cast<int16_t>(f.Row) == static_cast<int16_t>(row))
      return false;
  return true;
}

void TSOV_KDraw::AddFilledFurniture(int16_t kind, int32_t col, int32_t row) {
  if (Filled.size() < kHomeObjects) Filled.push_back({kind, col, row});
}

void TSOV_KDraw::StartEditing() {
  Editing = {};
  for (const TPlacedObjectRecord& r : HouseSlot().Records) {
    if (r.Kind == 0) continue;
    if (r.Kind != SelectedKind) SelectObjectKind(r.Kind);
    PlaceSelectedAt(r.Column, r.Row);
  }
  ReloadFromCurrent();
  SelectObjectKind(0);
  CopyHomeLayout();
  Editing_ = true;
}

std::string TSOV_KDraw::SaveBody() const {
  std::string out;
  for (const TPlacedObjectRecord& r : Editing.Records) {
    if (r.Kind == 0) continue;
    out.push_back(static_cast<char>(r.Kind & 0xFF));
    out.push_back(static_cast<char>(r.Column & 0xFF));
    out.push_back(static_cast<char>(r.Row & 0xFF));
  }
  return out;
}

void TSOV_KDraw::ToolAt(int32_t sx, int32_t sy) { ApplyToolAt(*this, sx, sy); }

TSOV_KDraw& HomeDecor() {
  if (!gDecor) {
    gDecor = new TSOV_KDraw();
    gDecor->LoadCatalogue();
    qe_HomeGrid = gDecor;
  }
  return *gDecor;
}

TSOV_KDraw* HomeDecorIfAny() { return gDecor; }

void FreeHomeDecor() {
  if (qe_HomeGrid == gDecor) qe_HomeGrid = nullptr;
  delete gDecor;
  gDecor = nullptr;
}
