// The headquarters decoration engine: the scenes and walking grids of the headquarters maps, the layout
// slots (one per grounds and hall map, slot 0 the mirror the fight reads), the editing layout and its undo
// copy, the three category tables with their stock, the placement test and the interactive placement, and
// the fixed structures of every map. One instance, HqDecor(), exists while the game world does; it is the
// headquarters grid of the world model and writes its mirror into the map floor's `qe_HqLayout`.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/housing/sov_kdraw.h"
#include "features/housing/decor_grid.h"
#include "map/qe_ground.h"

constexpr int32_t kHqRecords = 1500;
constexpr int32_t kHqEditRecords = 1400;
constexpr int32_t kHqSlots = 28;
constexpr int32_t kHqKinds = 163;

struct THqLayout {
  std::array<TPlacedObjectRecord, kHqRecords> Records{};
  int32_t Count = 0;
};

// A pick target: the kind of the object a hovered part belongs to.
struct TDorn_NPCModule {
  int16_t Kind = 0;
};

struct THqCategoryRow {
  int16_t FirstKind = 0;
  int16_t Variants = 0;
  int16_t Stock = 0;
  const char* Name = "";
};

enum class THqTable : uint8_t { None, Defences, Hall, WarPieces };

// One wall piece of the wall-piece grid: the piece number (1..3 stone, 4..6 wood) and its wall's record.
// Trivial (no member initialisers): the grid's pieces start and are cleared as zero bytes in one pass.
struct THqWallPiece {
  uint16_t Piece;
  int32_t Record;
};

class TDorn_HqDecor : public TDecorGrid {
 public:
  TDorn_HqDecor();
  ~TDorn_HqDecor() override;

  // ---- the fight and the map (overridable for tests: by default the running fight and the own man's map)
  std::function<int32_t()> CurrentMap;
  std::function<bool(uint8_t& kind, int32_t& sceneId)> RunningFight;
  int32_t Map() const { return CurrentMap ? CurrentMap() : 0; }
  bool FightRunning() const;
  // A fight of kind 11, 13, 15 (or 12 on fight scenes 9601..9603) on a headquarters' grounds.
  bool HqFightRunning(int32_t* sceneId = nullptr) const;
  static bool IsWarMap(int32_t map) { return map >= 9606 && map <= 9613; }
  static bool IsHqMap(int32_t map) { return map / 100 == 96 || map / 100 == 97; }

  // ---- catalogue and categories
  TDecorCatalogue Catalogue;
  std::array<THqCategoryRow, 11> Defences{};
  std::array<THqCategoryRow, 42> Hall{};
  std::array<THqCategoryRow, 9> WarPieces{};
  int16_t SelectedKind = 0, CurrentCategory = 0;
  uint8_t VariantIndex = 0;
  TDecorationDefinition Selected;
  // Reads "pic\dorn_Kbjs.pkb" and "pic\dorn_Kcbs.pkb" (nothing when the index is missing).
  void LoadCatalogue();
  void LoadCatalogueBytes(std::string_view index, std::string_view definitions);
  void InitCategories();
  THqTable ActiveTable() const;
  THqCategoryRow* ActiveRows(int32_t& count);
  void SelectObjectKind(int16_t kind);
  TDecorationDefinition DefinitionOf(int32_t kind) const;
  int16_t BaseKindOf(int32_t kind) const;
  void FindCategoryOfKind(int32_t kind) { CurrentCategory = BaseKindOf(kind); }
  int16_t VariantCount(int16_t firstKind);
  void RotateVariant();
  void SelectCategoryRow(int32_t row);
  bool TakeFromStock(int16_t firstKind);
  void ReturnToStock(int16_t firstKind);
  void SetStock(int32_t kind, int32_t stock);
  static std::string ObjectName(int32_t kind);
  std::function<void()> OnStockChanged;
  std::function<void(const std::string&)> Notice;

  // ---- grid (the cells, extents, view and bitmap are TDecorGrid's)
  int32_t MapNo = 0;
  std::array<int32_t, 4> PlaceRect{21, 45, 86, 84}, WalkRect{20, 45, 93, 84};
  ZQW_SceneHandle Interior;
  // The scene of a map ("1234", "1235", the war map's number; 0 none) with its two rectangles.
  int32_t SceneOfMap(int32_t map, std::array<int32_t, 4>& place, std::array<int32_t, 4>& walk) const;
  void SetSceneBounds(int32_t map);
  // Extents from a scene of the given pixel size (its bounds span the whole scene).
  void SetExtentsFromScene(int32_t widthPixels, int32_t heightPixels);
  void RebuildBlockGrid();
  void RebuildEditGrid();
  void OpenWalkCells();
  void OpenGateCells();

  // ---- layouts
  std::unique_ptr<std::array<THqLayout, kHqSlots>> Slots;
  THqLayout Editing, Backup;
  std::array<TDorn_NPCModule, kHqKinds> PickTargets{};
  std::array<bool, kHqKinds> HasPickTarget{};
  int32_t HoverKind = 0;
  int32_t LabelX = 0, LabelY = 0;
  // The structure records, one per structure kind in the order 93, 94, 95, 97, 96, 160, 161, 162: side code
  // (0 none, 1..3), level (1..5) and figure id (0: the structure's own picture is drawn).
  struct TStructureRecord {
    uint8_t Side = 0, Level = 0;
    int32_t Figure = 0;
  };
  std::array<TStructureRecord, 8> Structures{};
  // The record of a structure kind (nullptr for any other kind).
  TStructureRecord* StructureOfKind(int32_t kind);
  static int32_t SlotOfMap(int32_t map);
  int32_t Slot() const;
  THqLayout& SlotLayout(int32_t slot) { return (*Slots)[static_cast<size_t>(slot)]; }
  THqLayout& CurrentSlotLayout() { return SlotLayout(Slot()); }
  static int16_t ItemCodeOfKind(int32_t kind);
  static int32_t SizeClassOfKind(int32_t kind);
  static uint8_t LayerOfClass(uint8_t cls) { return cls < 4 ? 1 : cls <= 5 ? 2 : 0; }
  // Record index written, 0 when the slot is full (and nothing written).
  int32_t AddToSlot(int16_t kind, int32_t col, int32_t row, uint8_t layer, int32_t width, int32_t depth);
  int32_t AddToCurrent(int16_t kind, int32_t col, int32_t row, uint8_t layer, int32_t width, int32_t depth);
  void RemoveFromCurrent(int32_t index);
  int32_t KindAt(int32_t index);
  void SetObjectState(int32_t index, uint8_t state);
  void LoadLayoutSlot(int32_t slot);
  void ClearLayout();
  void ReloadFromSlot();
  void ReloadFromCurrent();
  void CopySlotToCurrent();
  void PlaceObjectAt(int16_t kind, int32_t col, int32_t row);
  void PlaceIntoCurrentAt(int16_t kind, int32_t col, int32_t row);
  void BackupLayout() { Backup = Editing; }
  void UndoLayout();
  void PlaceFixedStructures();
  // The server's layout of the headquarters map the player stands on (triples of kind, column, row).
  void ApplyLayoutMessage(std::string_view triples);
  // Writes the mirror (slot 0) and the slot into the map floor's layout the fight reads.
  void PublishToFight();

  // ---- layers and wall pieces
  TDecorationLayers Layers{};
  std::array<int32_t, 3> LayerCounts{};
  static constexpr size_t kWallPieceCount = static_cast<size_t>(kGridCells) * kGridCells * 3;
  std::unique_ptr<THqWallPiece[]> WallPieces;  // 300 x 300 x 3, zero bytes when made
  THqWallPiece& WallPieceAt(int32_t col, int32_t row, int layer);
  uint16_t WallPiece(int32_t col, int32_t row, int layer) const;
  void ClearLayers();
  void AddPartToLayer(uint16_t pictureId, int32_t col, int32_t row, int16_t objectIndex, int layer, bool sort);
  std::function<int32_t(uint16_t pictureId)> PictureWidth;
  std::function<int32_t()> RandomPiece;  // 0..2, the wall piece's variant
  // While set, parts are appended to the layers unordered; the layout message and the reloads order each
  // layer once (AppendThenOrderLayers).
  bool DeferLayerSort = false;

  // ---- placement and editing
  uint8_t ToolMode = 0;
  bool ToolActive = false, PendingPress = false, Released = false, CanPlace = false, GridOverlay = false;
  // A press that no tick has handed to the tool yet: a click whose release comes before the next tick still
  // acts once there.
  bool PressUnhandled = false;
  bool CabinetLock = false;
  int32_t MouseX = 0, MouseY = 0, FrameCounter = 0;
  std::vector<int32_t> Selection;
  bool CanPlaceAt(int32_t col, int32_t row);
  bool HitsPlacedObject(int32_t col, int32_t row, uint8_t cls) const;
  void PlaceSelectedAt(int32_t col, int32_t row);
  void AddSelectedParts(int32_t col, int32_t row, int32_t index, int path);
  void PlaceSelectedIntoSlot(int32_t col, int32_t row);
  void PlaceSelectedIntoCurrent(int32_t col, int32_t row);
  void PickEditObjectsAt(int32_t col, int32_t row);
  void PickCurrentObjectsAt(int32_t col, int32_t row);
  void DeleteAt(int32_t col, int32_t row);
  void PickUpAt(int32_t col, int32_t row);
  // The editing view's tick while a press is pending: the tool acts on the cell under the mouse.
  void ToolTick();
  void ScrollView(int direction);
  void ClampView();

 private:
  void AddParts(int16_t kind, const TDecorationDefinition& def, int32_t col, int32_t row, int32_t index, int path, bool sort);
  void BlockFootprints(const THqLayout& layout);
  void ReloadLayers(const THqLayout& layout);
  int32_t CountKinds(std::initializer_list<int> kinds) const;
};

TDorn_HqDecor& HqDecor();
TDorn_HqDecor* HqDecorIfAny();
void FreeHqDecor();
