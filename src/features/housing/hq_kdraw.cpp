#include "features/housing/hq_kdraw.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <type_traits>

#include "core/qe_msgbody.h"
#include "fight/RV_Fight.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "map/Dorn_KBuilding.h"
#include "map/qe_mapfile.h"

namespace {

TDorn_HqDecor* gHqHq = nullptr;

constexpr THqCategoryRow kHqDefenceRows[11] = {
    {1, 1, 0, "石墙"},   {2, 1, 0, "木墙"},     {12, 1, 0, "木制箭塔"}, {13, 1, 0, "石制箭塔"},
    {76, 1, 0, "木制城门"}, {78, 1, 0, "石制城门"}, {42, 2, 0, "幡"},       {36, 2, 0, "武器架"},
    {79, 1, 0, "木箭坑"}, {85, 1, 0, "火龙阵"},   {87, 1, 0, "落石海"}};

constexpr THqCategoryRow kHqHallRows[34] = {
    {4, 2, 0, "万岳字画"},   {29, 2, 0, "苍松字画"},   {31, 2, 0, "枫红字画"},   {26, 1, 0, "万花朝宗毯"},
    {27, 1, 0, "格子地毯"},  {28, 1, 0, "龙凤呈祥毯"}, {14, 4, 0, "虎皮地毯"},   {18, 4, 0, "棕熊皮地毯"},
    {22, 4, 0, "黑熊皮地毯"}, {38, 2, 0, "长形屏风"},   {40, 2, 0, "横形屏风"},   {33, 2, 0, "单人床"},
    {3, 2, 0, "双人床"},     {65, 1, 0, "矮几"},       {91, 1, 0, "茶几"},       {68, 2, 0, "长桌"},
    {70, 2, 0, "大理石长桌"}, {66, 1, 0, "圆桌"},       {91, 1, 0, "方桌"},       {67, 1, 0, "竹制方桌"},
    {50, 1, 0, "蛾慈"},      {51, 4, 0, "方椅"},       {59, 2, 0, "石制长椅"},   {61, 2, 0, "木制长椅"},
    {55, 4, 0, "太师椅"},    {63, 2, 0, "龙椅"},       {73, 2, 0, "无锁柜子"},   {72, 2, 0, "有锁柜子"},
    {42, 2, 0, "幡"},        {44, 2, 0, "旗帜"},       {92, 1, 0, "落地花瓶"},   {8, 1, 0, "落地烛"},
    {46, 2, 0, "威风八面"},  {48, 2, 0, "气震山河"}};

constexpr THqCategoryRow kHqWarRows[9] = {{98, 2, 0, "石墙"},   {99, 2, 0, "木柱"},   {100, 1, 0, "箭塔"},
                                        {101, 1, 0, "火箭塔"}, {102, 1, 0, "冰箭塔"}, {103, 1, 0, "毒气柱"},
                                        {104, 1, 0, "喷火柱"}, {78, 1, 0, "石门"},   {1, 1, 0, "石柱"}};

bool Hq_IsStructureKind(int32_t k) { return (k >= 93 && k <= 97) || (k >= 160 && k <= 162); }

std::string Hq_ReadData(const std::string& name, bool& found) {
  std::vector<uint8_t> bytes;
  std::string error;
  found = ReadDataFileLimited(name, bytes, 4 * 1024 * 1024, error);
  return found ? std::string(bytes.begin(), bytes.end()) : std::string();
}

bool Hq_InGrid(int32_t c, int32_t r) { return c >= 0 && r >= 0 && c < TDorn_HqDecor::kGridCells && r < TDorn_HqDecor::kGridCells; }

bool Hq_Overlaps(int32_t c1, int32_t r1, int32_t w1, int32_t d1, const TPlacedObjectRecord& r) {
  const int32_t aL = c1 - w1 + 1, aT = r1 - d1 + 1, bL = r.Column - r.Width + 1, bT = r.Row - r.Depth + 1;
  return aL <= r.Column && bL <= c1 && aT <= r.Row && bT <= r1;
}

bool Hq_Holds(const TPlacedObjectRecord& r, int32_t col, int32_t row) {
  return col <= r.Column && col >= r.Column - r.Width + 1 && row <= r.Row && row >= r.Row - r.Depth + 1;
}

}  // namespace

TDorn_HqDecor::TDorn_HqDecor()
    : TDecorGrid(kGridCells, kGridCells),
      Slots(std::make_unique<std::array<THqLayout, kHqSlots>>()),
      WallPieces(new THqWallPiece[kWallPieceCount]()) {
  InitCategories();
  for (int k : {3, 33, 34, 35, 72, 73, 74, 80, 93, 94, 95, 96, 97, 160, 161, 162}) {
    PickTargets[static_cast<size_t>(k)].Kind = static_cast<int16_t>(k);
    HasPickTarget[static_cast<size_t>(k)] = true;
  }
  Selection.reserve(101);
}

TDorn_HqDecor::~TDorn_HqDecor() = default;

// ---- fight and map ----

bool TDorn_HqDecor::FightRunning() const {
  uint8_t kind = 0;
  int32_t scene = 0;
  if (RunningFight) return RunningFight(kind, scene);
  return ActiveFight != nullptr;
}

TDorn_HqDecor::TStructureRecord* TDorn_HqDecor::StructureOfKind(int32_t kind) {
  static constexpr int16_t kOrder[8] = {93, 94, 95, 97, 96, 160, 161, 162};
  for (size_t i = 0; i < 8; ++i)
    if (kOrder[i] == kind) return &Structures[i];
  return nullptr;
}

bool TDorn_HqDecor::HqFightRunning(int32_t* sceneId) const {
  uint8_t kind = 0;
  int32_t scene = 0;
  bool running = false;
  if (RunningFight) running = RunningFight(kind, scene);
  else if (ActiveFight) {
    running = true;
    kind = ActiveFight->FightKind;
    scene = ActiveFight->SceneId;
  }
  if (!running) return false;
  const bool hq = kind == 11 || kind == 13 || kind == 15 || (kind == 12 && scene >= 9601 && scene <= 9603);
  if (hq && sceneId) *sceneId = scene;
  return hq;
}

// ---- catalogue and categories ----

void TDorn_HqDecor::LoadCatalogue() {
  bool found = false;
  const std::string index = Hq_ReadData("pic\\dorn_Kbjs.pkb", found);
  if (!found) return;
  LoadCatalogueBytes(index, Hq_ReadData("pic\\dorn_Kcbs.pkb", found));
}

void TDorn_HqDecor::LoadCatalogueBytes(std::string_view index, std::string_view definitions) {
  Catalogue.LoadIndex(index, false);
  Catalogue.LoadDefinitions(definitions);
}

void TDorn_HqDecor::InitCategories() {
  std::copy(std::begin(kHqDefenceRows), std::end(kHqDefenceRows), Defences.begin());
  Hall.fill({});
  std::copy(std::begin(kHqHallRows), std::end(kHqHallRows), Hall.begin());
  std::copy(std::begin(kHqWarRows), std::end(kHqWarRows), WarPieces.begin());
}

THqTable TDorn_HqDecor::ActiveTable() const {
  if (HqFightRunning()) return THqTable::Defences;
  const int32_t m = Map();
  if (m / 100 == 96) return m <= 9605 ? THqTable::Defences : THqTable::WarPieces;
  if (m / 100 == 97) return THqTable::Hall;
  return THqTable::None;
}

THqCategoryRow* TDorn_HqDecor::ActiveRows(int32_t& count) {
  switch (ActiveTable()) {
    case THqTable::Defences: count = 11; return Defences.data();
    case THqTable::Hall: count = 42; return Hall.data();
    case THqTable::WarPieces: count = 9; return WarPieces.data();
    default: count = 0; return nullptr;
  }
}

TDecorationDefinition TDorn_HqDecor::DefinitionOf(int32_t kind) const {
  TDecorationDefinition d = kind >= 0 && kind < Catalogue.DefinitionCount() ? Catalogue.Definition(kind, false) : TDecorationDefinition{};
  if (kind >= 98 && kind <= 104) d.Class = 1;
  else if (kind >= 105 && kind <= 108) d.Class = 7;
  else if (kind >= 109 && kind <= 159) d.Class = 1;
  return d;
}

void TDorn_HqDecor::SelectObjectKind(int16_t kind) {
  SelectedKind = kind;
  FindCategoryOfKind(kind);
  Selected = DefinitionOf(kind);
}

int16_t TDorn_HqDecor::BaseKindOf(int32_t kind) const {
  const THqTable t = ActiveTable();
  const int32_t k = kind;
  // The pairs whose rows overlap their neighbours' ranges (the war-map wall's row also spans kind 99, the
  // pillar's kind 100) are fixed before the search.
  if (t == THqTable::Defences || t == THqTable::Hall) {
    if (k == 3 || k == 35) return 3;
    if (k == 72 || k == 80) return 72;
  } else if (t == THqTable::WarPieces) {
    if (k == 98 || k == 155) return 98;
    if (k == 99 || k == 156) return 99;
    if (k == 100) return 100;
  }
  auto search = [k](const THqCategoryRow* rows, int n) -> int16_t {
    for (int i = 0; i < n; ++i)
      if (rows[i].Variants > 0 && k >= rows[i].FirstKind && k < rows[i].FirstKind + rows[i].Variants) return rows[i].FirstKind;
    return 0;
  };
  switch (t) {
    case THqTable::Defences: return search(Defences.data(), 11);
    case THqTable::Hall: return search(Hall.data(), 42);
    case THqTable::WarPieces: return search(WarPieces.data(), 9);
    default: return 0;
  }
}

int16_t TDorn_HqDecor::VariantCount(int16_t firstKind) {
  int32_t n = 0;
  const THqCategoryRow* rows = ActiveRows(n);
  for (int32_t i = 0; i < n; ++i)
    if (rows[i].FirstKind == firstKind && firstKind != 0) return rows[i].Variants;
  return 0;
}

void TDorn_HqDecor::RotateVariant() {
  const int16_t n = VariantCount(CurrentCategory);
  if (n == 0) return;
  const int16_t k = SelectedKind;
  if (k == 3) VariantIndex = 32;
  else if (k == 35 || k == 80) VariantIndex = 0;
  else if (k == 72) VariantIndex = 8;
  else if (k == 98 || k == 99) VariantIndex = 57;
  else VariantIndex = static_cast<uint8_t>((VariantIndex + 1) % n);
  SelectObjectKind(static_cast<int16_t>(CurrentCategory + VariantIndex));
}

void TDorn_HqDecor::SelectCategoryRow(int32_t row) {
  int32_t n = 0;
  THqCategoryRow* rows = ActiveRows(n);
  if (!rows || row < 0 || row >= n) return;
  const THqCategoryRow& c = rows[row];
  if (c.FirstKind == CurrentCategory) return;
  if (c.Stock == 0) {
    SelectObjectKind(0);
    return;
  }
  ToolActive = true;
  SelectObjectKind(c.FirstKind);
  VariantIndex = 0;
}

bool TDorn_HqDecor::TakeFromStock(int16_t firstKind) {
  int32_t n = 0;
  THqCategoryRow* rows = ActiveRows(n);
  for (int32_t i = 0; i < n; ++i) {
    if (rows[i].FirstKind != firstKind || firstKind == 0) continue;
    if (rows[i].Stock <= 0) return false;
    --rows[i].Stock;
    if (OnStockChanged) OnStockChanged();
    return true;
  }
  return false;
}

void TDorn_HqDecor::ReturnToStock(int16_t firstKind) {
  int32_t n = 0;
  THqCategoryRow* rows = ActiveRows(n);
  for (int32_t i = 0; i < n; ++i)
    if (rows[i].FirstKind == firstKind && firstKind != 0) {
      if (rows[i].Stock < 32767) ++rows[i].Stock;
      if (OnStockChanged) OnStockChanged();
      return;
    }
}

void TDorn_HqDecor::SetStock(int32_t kind, int32_t stock) {
  if (kind == 75) kind = 76;
  if (kind == 77) kind = 78;
  const int16_t s = static_cast<int16_t>(std::clamp(stock, 0, 32767));
  for (auto* rows : {Defences.data(), Hall.data(), WarPieces.data()}) {
    const int n = rows == Defences.data() ? 11 : rows == Hall.data() ? 42 : 9;
    for (int i = 0; i < n; ++i)
      if (rows[i].FirstKind == kind && kind != 0) rows[i].Stock = s;
  }
  if (OnStockChanged) OnStockChanged();
}

std::string TDorn_HqDecor::ObjectName(int32_t kind) {
  if (kind == 75) kind = 76;
  if (kind == 77) kind = 78;
  if (kind == 0) return {};
  for (const THqCategoryRow& r : kHqWarRows)
    if (r.FirstKind == kind) return r.Name;
  for (const THqCategoryRow& r : kHqDefenceRows)
    if (r.FirstKind == kind) return r.Name;
  for (const THqCategoryRow& r : kHqHallRows)
    if (r.FirstKind == kind) return r.Name;
  return {};
}

// ---- grid ----

int32_t TDorn_HqDecor::SceneOfMap(int32_t map, std::array<int32_t, 4>& place, std::array<int32_t, 4>& walk) const {
  place = {21, 45, 86, 84};
  walk = {20, 45, 93, 84};
  if (HqFightRunning()) return 1234;
  if (map >= 9601 && map <= 9605) return 1234;
  if (IsWarMap(map)) return map;
  if (map / 100 == 97) {
    place = {62, 60, 77, 81};
    walk = {62, 60, 79, 81};
    return 1235;
  }
  return 0;
}

void TDorn_HqDecor::SetExtentsFromScene(int32_t widthPixels, int32_t heightPixels) {
  Cols = 2 * (widthPixels / 96);
  Rows = 2 * (heightPixels / 32);
  // The scene's bounds span its whole picture here.
  W = widthPixels + 100;
  H = heightPixels + 100;
}

void TDorn_HqDecor::SetSceneBounds(int32_t map) {
  MapNo = map;
  const int32_t scene = SceneOfMap(map, PlaceRect, WalkRect);
  if (scene != 0 && (Interior.MapId != scene || Interior.WidthPixels() == 0)) Interior.LoadScene(scene);
  SetExtentsFromScene(scene != 0 ? Interior.WidthPixels() : 0, scene != 0 ? Interior.HeightPixels() : 0);
  ReloadFromSlot();
}

namespace {

void Hq_OpenRun(TDorn_HqDecor& d, int32_t row, int32_t first, int32_t last) {
  for (int32_t c = first; c <= last; ++c) d.SetCellBlocked(c, row, false);
}

void Hq_BlockBox(TDorn_HqDecor& d, int32_t c0, int32_t c1, int32_t r0, int32_t r1, bool blocked = true) {
  for (int32_t c = c0; c <= c1; ++c)
    for (int32_t r = r0; r <= r1; ++r) d.SetCellBlocked(c, r, blocked);
}

// Rows r0..r1 from column `start`: the run's end grows by one per row from `end0` on row r0 to 166 on rows
// 105 and 106, then shrinks by one per row.
void Hq_Ramp(TDorn_HqDecor& d, int32_t start, int32_t r0, int32_t end0, int32_t r1) {
  for (int32_t r = r0; r <= r1; ++r) Hq_OpenRun(d, r, start, r <= 105 ? std::min(166, end0 + (r - r0)) : 166 - std::max(0, r - 106));
}

}  // namespace

void TDorn_HqDecor::OpenWalkCells() {
  TDorn_HqDecor& d = *this;
  switch (MapNo) {
    case 9606:
      Hq_Ramp(d, 74, 87, 148, 118);
      Hq_OpenRun(d, 119, 105, 153);
      Hq_OpenRun(d, 120, 107, 152);
      Hq_OpenRun(d, 121, 109, 151);
      Hq_OpenRun(d, 122, 110, 150);
      Hq_BlockBox(d, 81, 88, 100, 106);
      Hq_BlockBox(d, 77, 78, 98, 99);
      Hq_BlockBox(d, 77, 78, 106, 107);
      for (int c : {92, 94, 96}) SetCellBlocked(c, 92, true);
      break;
    case 9607:
      Hq_OpenRun(d, 89, 75, 85);
      Hq_OpenRun(d, 90, 75, 112);
      Hq_OpenRun(d, 91, 75, 124);
      Hq_OpenRun(d, 92, 75, 124);
      Hq_OpenRun(d, 93, 75, 140);
      Hq_OpenRun(d, 94, 75, 141);
      Hq_OpenRun(d, 95, 75, 142);
      Hq_Ramp(d, 75, 96, 157, 120);
      Hq_BlockBox(d, 75, 108, 119, 119);
      Hq_BlockBox(d, 75, 132, 120, 120);
      Hq_BlockBox(d, 82, 88, 99, 107);
      break;
    case 9608:
    case 9612:
      Hq_Ramp(d, 77, 92, 153, 122);
      Hq_OpenRun(d, 88, 86, 94);
      Hq_OpenRun(d, 89, 85, 95);
      Hq_OpenRun(d, 90, 85, 96);
      Hq_OpenRun(d, 91, 85, 97);
      Hq_OpenRun(d, 123, 89, 111);
      Hq_OpenRun(d, 124, 91, 110);
      Hq_OpenRun(d, 125, 96, 109);
      Hq_BlockBox(d, 86, 94, 104, 113);
      SetCellBlocked(88, 93, true);
      SetCellBlocked(119, 93, true);
      break;
    case 9609:
    case 9613: {
      const int ends[7] = {84, 94, 98, 100, 151, 153, 156};
      for (int i = 0; i < 7; ++i) Hq_OpenRun(d, 89 + i, 77, ends[i]);
      Hq_Ramp(d, 77, 96, 157, 116);
      Hq_BlockBox(d, 81, 88, 99, 106);
      Hq_BlockBox(d, 85, 88, 97, 98);
      Hq_BlockBox(d, 86, 88, 107, 109);
      Hq_BlockBox(d, 86, 87, 110, 111);
      Hq_BlockBox(d, 105, 109, 115, 115);
      Hq_BlockBox(d, 105, 110, 116, 116);
      break;
    }
    case 9610:
    case 9611: {
      const int ends[10] = {83, 86, 95, 128, 129, 133, 141, 157, 158, 158};
      for (int i = 0; i < 10; ++i) Hq_OpenRun(d, 89 + i, 74, ends[i]);
      Hq_Ramp(d, 74, 99, 160, 116);
      Hq_BlockBox(d, 82, 88, 100, 108);
      break;
    }
    default: break;
  }
}

void TDorn_HqDecor::OpenGateCells() {
  TDorn_HqDecor& d = *this;
  switch (MapNo) {
    case 9606:
      Hq_BlockBox(d, 68, 73, 99, 101, false);
      Hq_BlockBox(d, 71, 73, 102, 102, false);
      Hq_BlockBox(d, 68, 69, 101, 101);
      break;
    case 9607:
      Hq_BlockBox(d, 68, 74, 100, 103, false);
      Hq_BlockBox(d, 71, 74, 104, 104, false);
      Hq_BlockBox(d, 68, 70, 103, 103);
      break;
    case 9608:
    case 9612: {
      struct TColumnRun {
        int c, r0, r1;
      };
      static constexpr TColumnRun kRuns[] = {{76, 99, 102}, {75, 99, 102}, {74, 99, 101}, {73, 99, 101}, {72, 98, 100},
                                             {71, 98, 100}, {70, 97, 99},  {69, 97, 99},  {68, 97, 98},  {67, 96, 97},
                                             {66, 96, 97},  {65, 95, 97},  {64, 94, 96}};
      for (const TColumnRun& r : kRuns) Hq_BlockBox(d, r.c, r.c, r.r0, r.r1, false);
      break;
    }
    case 9609:
    case 9613: Hq_BlockBox(d, 67, 76, 101, 106, false); break;
    case 9610:
    case 9611:
      Hq_BlockBox(d, 70, 73, 101, 104, false);
      Hq_BlockBox(d, 69, 69, 100, 103, false);
      break;
    default: break;
  }
}

void TDorn_HqDecor::BlockFootprints(const THqLayout& layout) {
  for (const TPlacedObjectRecord& r : layout.Records) {
    if (r.Kind == 0 || r.Layer != 1) continue;
    for (int32_t c = r.Column - r.Width + 1; c <= r.Column; ++c)
      for (int32_t w = r.Row - r.Depth + 1; w <= r.Row; ++w) SetCellBlocked(c, w, true);
    if (r.Kind == 76) SetCellBlocked(r.Column, r.Row - 2, false);
    if (r.Kind == 78)
      for (int32_t c = r.Column - 3; c <= r.Column; ++c) SetCellBlocked(c, r.Row - 2, false);
  }
}

void TDorn_HqDecor::RebuildBlockGrid() {
  std::fill(Bitmap.begin(), Bitmap.end(), 0xFF);
  if (!IsWarMap(MapNo)) Hq_BlockBox(*this, WalkRect[0], WalkRect[2], WalkRect[1], WalkRect[3], false);
  OpenWalkCells();
  if (!FightRunning()) OpenGateCells();
  if (Slot() >= 0) BlockFootprints(CurrentSlotLayout());
}

void TDorn_HqDecor::RebuildEditGrid() {
  std::fill(Bitmap.begin(), Bitmap.end(), 0xFF);
  if (!IsWarMap(MapNo)) Hq_BlockBox(*this, WalkRect[0], WalkRect[2], WalkRect[1], WalkRect[3], false);
  if (MapNo == 9603 || MapNo == 9604) Hq_BlockBox(*this, 30, 33, 62, 65);
  OpenWalkCells();
  BlockFootprints(Editing);
}

// ---- layouts ----

int32_t TDorn_HqDecor::SlotOfMap(int32_t map) {
  const int32_t n = map % 100;
  if (map / 100 == 96) return n * 2;
  if (map / 100 == 97) return n * 2 + 1;
  return 0;
}

int32_t TDorn_HqDecor::Slot() const {
  int32_t scene = 0;
  const int32_t s = HqFightRunning(&scene) ? (scene % 100) * 2 : SlotOfMap(Map());
  return s >= 0 && s < kHqSlots ? s : -1;
}

int16_t TDorn_HqDecor::ItemCodeOfKind(int32_t k) {
  struct TRange {
    int16_t from, to;
    int32_t code;
  };
  static constexpr TRange kCodes[] = {
      {1, 1, 45001},     {2, 2, 45002},     {3, 3, 45004},     {35, 35, 45004},   {4, 5, 45005},     {29, 30, 45005},
      {46, 49, 45005},   {6, 8, 45012},     {50, 58, 45012},   {12, 12, 45006},   {31, 32, 45006},   {13, 13, 45007},
      {14, 25, 45008},   {26, 28, 45009},   {33, 34, 45003},   {36, 37, 45015},   {38, 39, 45012},   {40, 41, 45016},
      {42, 43, 45010},   {44, 45, 45011},   {59, 62, 45013},   {63, 64, 45014},   {65, 65, 45015},   {67, 67, 45015},
      {66, 66, 45016},   {68, 71, 45016},   {72, 72, 45017},   {73, 74, 45018},   {75, 76, 45019},   {77, 78, 45020},
      {79, 79, 46001},   {80, 80, 45017},   {85, 85, 46002},   {87, 87, 46003},   {91, 91, 45012},   {92, 92, 45015},
      {98, 98, 45028},   {155, 155, 45028}, {99, 99, 45029},   {156, 156, 45029}, {100, 100, 45025}, {101, 101, 45026},
      {102, 102, 45027}, {103, 103, 45023}, {104, 104, 45024}, {160, 160, 41391}, {161, 161, 41392}, {162, 162, 41393}};
  if (k >= 93 && k <= 97) return static_cast<int16_t>(44003 + (k - 93));
  for (const TRange& r : kCodes)
    if (k >= r.from && k <= r.to) return static_cast<int16_t>(r.code);
  return 0;
}

int32_t TDorn_HqDecor::SizeClassOfKind(int32_t k) {
  if (k == 1 || k == 2) return 6;
  if (k == 12) return 9;
  if (k == 13) return 12;
  if (k == 36 || k == 37 || k == 42 || k == 43) return 5;
  if (k == 75 || k == 76) return 11;
  if (k == 77 || k == 78) return 15;
  if (k >= 79 && k <= 86) return 1;
  if (k == 93 || k == 95 || k == 97 || k == 161 || k == 162) return 7;
  if (k == 94 || k == 96 || k == 160) return 8;
  return 0;
}

int32_t TDorn_HqDecor::AddToSlot(int16_t kind, int32_t col, int32_t row, uint8_t layer, int32_t width, int32_t depth) {
  const int32_t s = Slot();
  if (s < 0) return -1;
  THqLayout& slot = SlotLayout(s);
  THqLayout& mirror = SlotLayout(0);
  for (int32_t i = 0; i < kHqRecords; ++i) {
    TPlacedObjectRecord& r = slot.Records[static_cast<size_t>(i)];
    if (r.Kind != 0) continue;
    r = {ItemCodeOfKind(kind), kind, static_cast<int16_t>(col), static_cast<int16_t>(row), layer, 0, width, depth, SizeClassOfKind(kind)};
    if (kind == 93 || kind == 95 || kind == 97 || kind == 161 || kind == 162) r.Width = 3, r.Depth = 2;
    if (kind == 96 || kind == 160) r.Width = 2, r.Depth = 2;
    ++slot.Count;
    if (s != 0) {
      mirror.Records[static_cast<size_t>(i)] = r;
      ++mirror.Count;
    }
    if (kind == 94) mirror.Records[static_cast<size_t>(i)].Width = mirror.Records[static_cast<size_t>(i)].Depth = 1;
    return i;
  }
  return -1;
}

int32_t TDorn_HqDecor::AddToCurrent(int16_t kind, int32_t col, int32_t row, uint8_t layer, int32_t width, int32_t depth) {
  for (int32_t i = 0; i < kHqEditRecords; ++i) {
    TPlacedObjectRecord& r = Editing.Records[static_cast<size_t>(i)];
    if (r.Kind != 0) continue;
    r = {ItemCodeOfKind(kind), kind, static_cast<int16_t>(col), static_cast<int16_t>(row), layer, 0, width, depth, 0};
    ++Editing.Count;
    return i;
  }
  if (Notice) Notice("布置物不能超过1400个物品");
  return -1;
}

void TDorn_HqDecor::RemoveFromCurrent(int32_t index) {
  if (index < 0 || index >= kHqRecords) return;
  TPlacedObjectRecord& r = Editing.Records[static_cast<size_t>(index)];
  const int16_t base = BaseKindOf(r.Kind);
  r.Kind = 0;
  if (base != 0) ReturnToStock(base);
}

int32_t TDorn_HqDecor::KindAt(int32_t index) {
  const int32_t s = Slot();
  if (s < 0 || index < 0 || index >= kHqRecords) return 0;
  return SlotLayout(s).Records[static_cast<size_t>(index)].Kind;
}

void TDorn_HqDecor::SetObjectState(int32_t index, uint8_t state) {
  const int32_t s = Slot();
  if (index < 0 || index >= kHqRecords) return;
  SlotLayout(0).Records[static_cast<size_t>(index)].State = state;
  if (s >= 0) SlotLayout(s).Records[static_cast<size_t>(index)].State = state;
}

void TDorn_HqDecor::LoadLayoutSlot(int32_t slot) {
  if (slot < 0 || slot >= kHqSlots) return;
  SlotLayout(0).Records = SlotLayout(slot).Records;
}

void TDorn_HqDecor::ClearLayers() {
  ClearLayerEntries(Layers, LayerCounts);
  // Three layers of 300 x 300 pieces, cleared on every reload: one pass over their bytes (all zero is the
  // empty piece) rather than a copy per piece.
  static_assert(std::is_trivially_copyable_v<THqWallPiece>);
  std::memset(WallPieces.get(), 0, kWallPieceCount * sizeof(THqWallPiece));
}

void TDorn_HqDecor::ClearLayout() {
  ClearLayers();
  std::fill(Bitmap.begin(), Bitmap.end(), 0);
  for (THqLayout& l : *Slots) l.Count = 0;
  const int32_t s = Slot();
  for (int32_t slot : {s, 0})
    if (slot >= 0)
      for (TPlacedObjectRecord& r : SlotLayout(slot).Records) r.Kind = 0;
}

void TDorn_HqDecor::ReloadFromSlot() {
  ClearLayers();
  std::fill(Bitmap.begin(), Bitmap.end(), 0);
  for (THqLayout& l : *Slots) l.Count = 0;
  const int32_t s = Slot();
  if (s < 0) return;
  THqLayout& slot = SlotLayout(s);
  AppendThenOrderLayers(Layers, LayerCounts, DeferLayerSort, [&] {
    bool hasStructure = false;
    for (int32_t i = 0; i < kHqRecords; ++i) {
      const TPlacedObjectRecord r = slot.Records[static_cast<size_t>(i)];
      if (r.Kind == 0) continue;
      hasStructure = hasStructure || Hq_IsStructureKind(r.Kind);
      SelectObjectKind(r.Kind);
      AddSelectedParts(r.Column, r.Row, i, 1);
      ++slot.Count;
      if (s != 0) ++SlotLayout(0).Count;
    }
    // The fixed structures stand in every slot once: a slot that holds a structure already has them.
    if (slot.Count == 0 || !hasStructure) PlaceFixedStructures();
  });
  RebuildBlockGrid();
  PublishToFight();
}

void TDorn_HqDecor::ReloadLayers(const THqLayout& layout) {
  AppendThenOrderLayers(Layers, LayerCounts, DeferLayerSort, [&] {
    for (int32_t i = 0; i < kHqRecords; ++i) {
      const TPlacedObjectRecord& r = layout.Records[static_cast<size_t>(i)];
      if (r.Kind == 0) continue;
      SelectObjectKind(r.Kind);
      AddSelectedParts(r.Column, r.Row, i, 3);
    }
  });
}

void TDorn_HqDecor::ReloadFromCurrent() {
  ClearLayers();
  std::fill(Bitmap.begin(), Bitmap.end(), 0);
  Editing.Count = 0;
  for (const TPlacedObjectRecord& r : Editing.Records) Editing.Count += r.Kind != 0;
  ReloadLayers(Editing);
  RebuildEditGrid();
}

void TDorn_HqDecor::CopySlotToCurrent() {
  Editing = THqLayout{};
  const int32_t s = Slot();
  if (s >= 0) {
    const THqLayout slot = SlotLayout(s);
    for (const TPlacedObjectRecord& r : slot.Records) {
      if (r.Kind == 0) continue;
      if (r.Kind > 255 || r.Column < 0 || r.Column > 255 || r.Row < 0 || r.Row > 255) continue;
      PlaceIntoCurrentAt(r.Kind, r.Column, r.Row);
    }
  }
  ReloadFromCurrent();
}

void TDorn_HqDecor::PlaceObjectAt(int16_t kind, int32_t col, int32_t row) {
  if (kind != SelectedKind) SelectObjectKind(kind);
  PlaceSelectedIntoSlot(col, row);
}

void TDorn_HqDecor::PlaceIntoCurrentAt(int16_t kind, int32_t col, int32_t row) {
  if (kind != SelectedKind) SelectObjectKind(kind);
  PlaceSelectedIntoCurrent(col, row);
}

void TDorn_HqDecor::UndoLayout() {
  // What each category holds in the layout now shown and in the one coming back: the difference goes back
  // to (or comes from) the stock, so undoing never gives more than the organisation owns.
  std::map<int16_t, int32_t> delta;
  for (const TPlacedObjectRecord& r : Editing.Records)
    if (r.Kind != 0) ++delta[BaseKindOf(r.Kind)];
  for (const TPlacedObjectRecord& r : Backup.Records)
    if (r.Kind != 0) --delta[BaseKindOf(r.Kind)];
  std::swap(Editing, Backup);
  int32_t n = 0;
  THqCategoryRow* rows = ActiveRows(n);
  for (int32_t i = 0; i < n; ++i) {
    const auto it = delta.find(rows[i].FirstKind);
    if (it != delta.end() && rows[i].FirstKind != 0)
      rows[i].Stock = static_cast<int16_t>(std::clamp<int32_t>(rows[i].Stock + it->second, 0, 32767));
  }
  if (OnStockChanged) OnStockChanged();
  ReloadFromCurrent();
  if (GridOverlay) RebuildEditGrid();
}

void TDorn_HqDecor::PlaceFixedStructures() {
  const int32_t s = Slot();
  if (s < 0) return;
  if (!HqFightRunning() && s % 2 == 0) {
    int32_t col = 90, first = 45, last = 80;
    switch (s) {
      case 12: col = 148, first = 87, last = 122; break;
      case 14: col = 152, first = 96, last = 116; break;
      case 16: case 24: col = 150, first = 92, last = 122; break;
      case 18: case 26: col = 151, first = 93, last = 113; break;
      case 20: case 22: col = 146, first = 96, last = 116; break;
      default: break;
    }
    SelectObjectKind(42);
    for (int32_t r = first; r <= last; r += 5) PlaceSelectedIntoSlot(col, r);
  }
  struct TFixed {
    int16_t kind;
    int16_t col, row;
  };
  static const std::vector<TFixed> k9606{{126, 81, 100}, {93, 83, 102}, {122, 110, 123}, {123, 89, 120}, {124, 78, 106}, {125, 77, 98}};
  static const std::vector<TFixed> k9607{{127, 82, 101}, {153, 83, 104}, {94, 83, 101}, {128, 146, 121}, {129, 128, 122}, {130, 107, 121}, {131, 86, 121}};
  static const std::vector<TFixed> k9608{{95, 88, 106}, {133, 117, 125}, {134, 104, 128}, {135, 95, 128}, {136, 84, 123}};
  static const std::vector<TFixed> k9609{{97, 83, 101}, {137, 143, 118}, {138, 130, 117}, {139, 111, 117}, {140, 92, 117}, {141, 86, 107}, {142, 86, 97}};
  static const std::vector<TFixed> k9610{{96, 83, 101},  {144, 150, 118}, {145, 140, 118}, {147, 129, 117}, {148, 99, 118},
                                         {149, 92, 117}, {150, 76, 118},  {151, 88, 100},  {152, 114, 119}, {154, 84, 108}};
  std::vector<TFixed> fixed;
  const int32_t m = Map();
  switch (m) {
    case 9601: fixed = {{93, 32, 64}}; break;
    case 9602: fixed = {{94, 32, 64}}; break;
    case 9603: fixed = {{95, 32, 64}}; break;
    case 9604: fixed = {{97, 32, 64}}; break;
    case 9605: fixed = {{96, 32, 64}}; break;
    case 9606: fixed = k9606; break;
    case 9607: fixed = k9607; break;
    case 9608: fixed = k9608; break;
    case 9609: fixed = k9609; break;
    case 9610: fixed = k9610; break;
    case 9611:
      fixed = {{160, 83, 101}};
      fixed.insert(fixed.end(), k9610.begin() + 1, k9610.end());
      break;
    case 9612: fixed = {{161, 88, 106}, {133, 117, 125}, {134, 104, 128}, {135, 161, 128}, {136, 84, 123}}; break;
    case 9613:
      fixed = {{162, 83, 101}};
      fixed.insert(fixed.end(), k9609.begin() + 1, k9609.end());
      break;
    default: break;
  }
  for (const TFixed& f : fixed) {
    SelectObjectKind(f.kind);
    PlaceSelectedIntoSlot(f.col, f.row);
  }
  SlotLayout(s).Count = SlotLayout(0).Count;
}

void TDorn_HqDecor::ApplyLayoutMessage(std::string_view triples) {
  ClearLayout();
  // Every part is appended first and each layer ordered once, as if it had been ordered after each part.
  AppendThenOrderLayers(Layers, LayerCounts, DeferLayerSort, [&] {
    for (TMsgBody in(triples); in.Remaining() >= 3;) {  // a cut triple at the end is not placed
      const uint8_t kind = in.U8(), column = in.U8();
      PlaceObjectAt(kind, column, in.U8());
    }
    PlaceFixedStructures();
  });
  RebuildBlockGrid();
  PublishToFight();
}

// The fight reads each record through its own names for the same fields, in the record's order: its "anchor
// row" and "rows" are the record's column and width, its "anchor column" and "columns" the record's row and
// depth. So a battle cell (y, x) is the grounds' cell (column y, row x), the cell both draw at one point.
void TDorn_HqDecor::PublishToFight() {
  auto convert = [](const THqLayout& l) {
    int32_t last = -1;
    for (int32_t i = 0; i < kHqRecords; ++i)
      if (l.Records[static_cast<size_t>(i)].Kind != 0) last = i;
    std::vector<TDornPlacedObject> out(static_cast<size_t>(last + 1));
    for (int32_t i = 0; i <= last; ++i) {
      const TPlacedObjectRecord& r = l.Records[static_cast<size_t>(i)];
      if (r.Kind == 0) continue;
      out[static_cast<size_t>(i)] = {static_cast<uint16_t>(r.ItemCode), static_cast<uint16_t>(r.Kind), static_cast<uint16_t>(r.Column),
                                     static_cast<uint16_t>(r.Row), r.Layer, r.State, r.Width, r.Depth};
    }
    return out;
  };
  const int32_t s = Slot();
  if (s < 0) return;
  qe_HqLayout.StoreLayoutSlot(s, convert(SlotLayout(s)));
  if (s != 0) qe_HqLayout.StoreLayoutSlot(0, convert(SlotLayout(0)));
  qe_HqLayout.LoadLayoutSlot(0);
  qe_HqLayout.CurrentSlot = s;
}

// ---- layers and wall pieces ----

THqWallPiece& TDorn_HqDecor::WallPieceAt(int32_t col, int32_t row, int layer) {
  return WallPieces[(static_cast<size_t>(layer) * kGridCells + static_cast<size_t>(row)) * kGridCells + static_cast<size_t>(col)];
}

uint16_t TDorn_HqDecor::WallPiece(int32_t col, int32_t row, int layer) const {
  if (!Hq_InGrid(col, row) || layer < 0 || layer > 2) return 0;
  return WallPieces[(static_cast<size_t>(layer) * kGridCells + static_cast<size_t>(row)) * kGridCells + static_cast<size_t>(col)].Piece;
}

void TDorn_HqDecor::AddPartToLayer(uint16_t pictureId, int32_t col, int32_t row, int16_t objectIndex, int layer, bool sort) {
  if (layer < 0 || layer > 2) return;
  int32_t& count = LayerCounts[static_cast<size_t>(layer)];
  if (count >= kLayerEntries) return;
  const int32_t width = PictureWidth ? PictureWidth(pictureId) : 0;
  AppendLayerEntry(Layers[static_cast<size_t>(layer)].data(), count, *this, Catalogue, pictureId, col, row, objectIndex, width, sort);
}

void TDorn_HqDecor::AddParts(int16_t kind, const TDecorationDefinition& def, int32_t col, int32_t row, int32_t index, int, bool sort) {
  const int layer = LayerOfClass(def.Class);
  const int16_t object = static_cast<int16_t>(index);
  if (kind == 1 || kind == 2) {
    if (!Hq_InGrid(col, row)) return;
    const int32_t variant = RandomPiece ? std::clamp(RandomPiece(), 0, 2) : 0;
    const uint16_t piece = static_cast<uint16_t>((kind == 1 ? 1 : 4) + variant);
    WallPieceAt(col, row, layer) = {piece, index};
    AddPartToLayer(piece, col, row, object, layer, sort);
    return;
  }
  if (kind >= 160 && kind <= 162) {
    // Every path sets the figure at (column, row + 1).
    if (Hq_InGrid(col, row + 1)) AddPartToLayer(static_cast<uint16_t>(1006 + (kind - 160)), col, row + 1, object, 1, sort);
    return;
  }
  for (const TDecorationPart& p : def.Parts) {
    const int32_t c = col + p.Column, r = row + p.Row;
    if (Hq_InGrid(c, r)) AddPartToLayer(static_cast<uint16_t>(p.PictureId), c, r, object, layer, sort);
  }
}

void TDorn_HqDecor::AddSelectedParts(int32_t col, int32_t row, int32_t index, int path) {
  AddParts(SelectedKind, Selected, col, row, index, path, !DeferLayerSort);
}

void TDorn_HqDecor::PlaceSelectedIntoSlot(int32_t col, int32_t row) {
  const int32_t i = AddToSlot(SelectedKind, col, row, LayerOfClass(Selected.Class), Selected.Width, Selected.Depth);
  if (i >= 0) AddParts(SelectedKind, Selected, col, row, i, 2, !DeferLayerSort);
}

void TDorn_HqDecor::PlaceSelectedIntoCurrent(int32_t col, int32_t row) {
  const int32_t i = AddToCurrent(SelectedKind, col, row, LayerOfClass(Selected.Class), Selected.Width, Selected.Depth);
  if (i >= 0) AddParts(SelectedKind, Selected, col, row, i, 3, !DeferLayerSort);
}

// ---- placement ----

bool TDorn_HqDecor::HitsPlacedObject(int32_t col, int32_t row, uint8_t cls) const {
  const int32_t w = std::max<int32_t>(1, Selected.Width), d = std::max<int32_t>(1, Selected.Depth);
  bool guarded = false;
  for (const TPlacedObjectRecord& r : Editing.Records) {
    if (r.Kind == 0) continue;
    if (r.Kind == 95 || r.Kind == 97 || r.Kind == 161 || r.Kind == 162) guarded = true;
    const bool candidate = cls == 7 ? r.Layer == 0 : r.Layer != 0;
    if (candidate && Hq_Overlaps(col, row, w, d, r)) return true;
  }
  if (guarded && cls != 7) {
    const TPlacedObjectRecord square{0, 1, 33, 65, 1, 0, 4, 4, 0};
    if (Hq_Overlaps(col, row, w, d, square)) return true;
  }
  return false;
}

bool TDorn_HqDecor::CanPlaceAt(int32_t col, int32_t row) {
  const int32_t m = Map();
  const uint8_t cls = Selected.Class;
  const int32_t w = std::max<int32_t>(1, Selected.Width), d = std::max<int32_t>(1, Selected.Depth);
  if (m < 9606) {
    if (cls == 2 || cls == 3) return false;
    if (col - w + 1 < PlaceRect[0] || col > PlaceRect[2] || row - d + 1 < PlaceRect[1] || row > PlaceRect[3]) return false;
    return !HitsPlacedObject(col, row, cls);
  }
  switch (m) {
    case 9606: if (col >= 149) return false; break;
    case 9607: if (col >= 153) return false; break;
    case 9608: case 9612: if (col >= 151) return false; break;
    case 9609: case 9613: if (col >= 152) return false; break;
    case 9610: case 9611: if (col > 146) return false; break;
    default: break;
  }
  for (int32_t c = col - w + 1; c <= col; ++c)
    for (int32_t r = row - d + 1; r <= row; ++r)
      if (IsCellBlocked(c, r)) return false;
  return !HitsPlacedObject(col, row, cls);
}

int32_t TDorn_HqDecor::CountKinds(std::initializer_list<int> kinds) const {
  int32_t n = 0;
  for (const TPlacedObjectRecord& r : Editing.Records)
    for (int k : kinds) n += r.Kind == k;
  return n;
}

void TDorn_HqDecor::PlaceSelectedAt(int32_t col, int32_t row) {
  if (!Hq_InGrid(col, row) || !CanPlaceAt(col, row)) return;
  struct TLimit {
    int16_t kind;
    std::initializer_list<int> counted;
    int32_t limit;
    const char* name;
  };
  const TLimit limits[] = {{1, {1}, 50, "石柱"},          {77, {77}, 50, "石门"},       {78, {78}, 50, "石门"},
                           {98, {98, 155}, 50, "石墙"},   {155, {98, 155}, 50, "石墙"}, {99, {99, 156}, 80, "木柱"},
                           {156, {99, 156}, 80, "木柱"},  {100, {100}, 30, "箭塔"},     {101, {101}, 20, "火箭塔"},
                           {102, {102}, 20, "冰箭塔"},    {103, {103}, 15, "毒气柱"},   {104, {104}, 15, "喷火柱"}};
  for (const TLimit& l : limits)
    if (l.kind == SelectedKind && CountKinds(l.counted) >= l.limit) {
      if (Notice) Notice(std::string(l.name) + "布置数量已达上限");
      return;
    }
  const int16_t category = CurrentCategory;
  if (!TakeFromStock(category)) {
    SelectObjectKind(0);
    return;
  }
  const int32_t index = AddToCurrent(SelectedKind, col, row, LayerOfClass(Selected.Class), Selected.Width, Selected.Depth);
  if (index < 0) {
    ReturnToStock(category);
    return;
  }
  AddParts(SelectedKind, Selected, col, row, index, 0, true);
  if (GridOverlay) RebuildEditGrid();
}

void TDorn_HqDecor::PickEditObjectsAt(int32_t col, int32_t row) {
  Selection.clear();
  for (int32_t i = 0; i < kHqRecords && Selection.size() < 101; ++i) {
    const TPlacedObjectRecord& r = Editing.Records[static_cast<size_t>(i)];
    if (r.Kind == 0 || r.Kind == 72 || r.Kind == 73 || r.Kind == 74 || r.Kind == 80 || Hq_IsStructureKind(r.Kind)) continue;
    if (Hq_Holds(r, col, row)) Selection.push_back(i);
  }
}

void TDorn_HqDecor::PickCurrentObjectsAt(int32_t col, int32_t row) {
  Selection.clear();
  const THqLayout& mirror = (*Slots)[0];
  for (int32_t i = 0; i < kHqRecords && Selection.size() < 101; ++i) {
    const TPlacedObjectRecord& r = mirror.Records[static_cast<size_t>(i)];
    if (r.Kind != 0 && Hq_Holds(r, col, row)) Selection.push_back(i);
  }
}

void TDorn_HqDecor::DeleteAt(int32_t col, int32_t row) {
  PickEditObjectsAt(col, row);
  if (!Selection.empty()) {
    RemoveFromCurrent(Selection.front());
    ReloadFromCurrent();
  }
  if (GridOverlay) RebuildEditGrid();
}

void TDorn_HqDecor::PickUpAt(int32_t col, int32_t row) {
  PickEditObjectsAt(col, row);
  if (!Selection.empty()) {
    ToolMode = 3;
    const int16_t kind = Editing.Records[static_cast<size_t>(Selection.front())].Kind;
    RemoveFromCurrent(Selection.front());
    ReloadFromCurrent();
    SelectObjectKind(kind);
  }
  if (GridOverlay) RebuildEditGrid();
}

void TDorn_HqDecor::ToolTick() {
  if (!PendingPress && !PressUnhandled) return;
  PressUnhandled = false;
  ApplyToolAt(*this, MouseX, MouseY);
}

void TDorn_HqDecor::ClampView() {
  ViewX = std::max(0, std::min(ViewX, W - 800));
  ViewY = std::max(0, std::min(ViewY, H - 512));
}

void TDorn_HqDecor::ScrollView(int direction) {
  ScrollByDirection(direction, ViewX, ViewY);
  ClampView();
}

// ---- the instance ----

TDorn_HqDecor& HqDecor() {
  if (!gHqHq) {
    gHqHq = new TDorn_HqDecor();
    gHqHq->LoadCatalogue();
    qe_HqGrid = gHqHq;
  }
  return *gHqHq;
}

TDorn_HqDecor* HqDecorIfAny() { return gHqHq; }

void FreeHqDecor() {
  if (qe_HqGrid == gHqHq) qe_HqGrid = nullptr;
  delete gHqHq;
  gHqHq = nullptr;
}
