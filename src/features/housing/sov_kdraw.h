// The home decoration engine: the furniture catalogue (the part index and the definitions, the 22 furniture
// categories and the current selection), the diamond placement grid of a house interior with its blocking
// bitmap, the layouts (one slot per house floor, the editing layout and its backup), the draw layers of the
// placed parts and the editing rules (placement test, stall limits, stock, delete, pick-up, undo, save).
// One instance, HomeDecor(), exists while the game world does; it is the home grid of the world model.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/housing/decor_grid.h"
#include "map/qe_ground.h"

// ---- the catalogue files ----

// The fixed values the five masked fields of a definition are exclusive-or'ed with (shared with the tool
// that writes the files).
namespace decor_mask {
constexpr uint8_t kClass = 0x5A;
constexpr uint32_t kValueA = 0x3C7A19E5u;
constexpr uint32_t kValueB = 0x71B2C4D8u;
constexpr uint8_t kWidth = 0xA3;
constexpr uint8_t kDepth = 0x6E;
}  // namespace decor_mask

constexpr size_t kDecorIndexEntryBytes = 9;
constexpr size_t kDecorMaxIndexEntries = 2001;
constexpr int32_t kDecorMaxDefinitions = 1001;
constexpr int32_t kDecorMaxParts = 51;
constexpr size_t kDecorPartBytes = 11;
constexpr size_t kDecorDefinitionHeader = 33;

struct TDecorationIndexEntry {
  uint16_t PictureId = 0;
  uint8_t Anchor = 0;
  uint8_t Frames = 0;
  uint8_t Lift = 0;
};

struct TDecorationPart {
  int16_t PictureId = 0;
  int32_t Column = 0;
  int32_t Row = 0;
};

struct TDecorationDefinition {
  uint8_t Class = 0;
  uint8_t Width = 0;
  uint8_t Depth = 0;
  std::vector<TDecorationPart> Parts;
};

struct TDecorationCategory {
  int16_t FirstKind = 0;
  int16_t Variants = 0;
  int16_t Available = 0;
};

// The two catalogue files read into memory. A definition file beyond the format's limits (more than 1001
// definitions, sizes outside the file, more than 51 parts or parts outside their definition) gives no parts.
class TDecorCatalogue {
 public:
  void LoadIndex(std::string_view bytes, bool homeLifts);
  void LoadDefinitions(std::string_view bytes);
  // The definition of a kind (an empty one for kinds the file does not hold); 443 and 444 are exchanged
  // when `swapDoors`.
  TDecorationDefinition Definition(int32_t kind, bool swapDoors) const;
  // The index entry of a picture id (entry 0 for ids no entry names; a zero entry when the index is empty).
  const TDecorationIndexEntry& EntryOf(uint16_t pictureId) const;
  size_t IndexCount() const { return entries_.size(); }
  int32_t DefinitionCount() const { return static_cast<int32_t>(offsets_.size()); }

 private:
  std::vector<TDecorationIndexEntry> entries_;
  std::vector<uint16_t> lookup_ = std::vector<uint16_t>(65536, 0);
  std::string definitions_;
  std::vector<std::pair<size_t, size_t>> offsets_;  // start and size of each definition
};

// ---- layouts ----

struct TPlacedObjectRecord {
  int16_t ItemCode = 0;
  int16_t Kind = 0;
  int16_t Column = 0;
  int16_t Row = 0;
  uint8_t Layer = 0;
  uint8_t State = 0;
  int32_t Width = 0;
  int32_t Depth = 0;
  int32_t SizeClass = 0;
};

constexpr int32_t kHomeObjects = 120;
constexpr int32_t kHomeSlots = 120;

struct THomeLayout {
  std::array<TPlacedObjectRecord, kHomeObjects> Records{};
  int32_t Count = 0;
};

// A pick target: one per record index of the current slot; active ones are hover owners of their parts.
struct TSOV_NPCModule {
  int16_t Index = 0;
  uint8_t Active = 0;
};

struct TDecorationLayerEntry {
  uint16_t PictureId = 0;
  int32_t Column = 0, Row = 0;
  int32_t SortX = 0, SortY = 0;
  int16_t ObjectIndex = 0;
};

constexpr int32_t kLayerEntries = 2500;

// Orders a layer whose entries before `count - 1` are in (sort y, sort x) order and whose last entry is new:
// the same result as the full exchange passes (ties included), in one walk.
void SortLayerAfterAppend(TDecorationLayerEntry* entries, int32_t count);
// Orders a layer whose entries before `firstNew` are in order and whose entries from `firstNew` on were
// appended: the same order as SortLayerAfterAppend after each append, in one pass.
void SortLayerAfterAppends(TDecorationLayerEntry* entries, int32_t firstNew, int32_t count);
// The full exchange passes: by sort y, then each run of equal sort y by sort x.
void SortLayerByExchange(TDecorationLayerEntry* entries, int32_t count);

using TDecorationLayers = std::array<std::array<TDecorationLayerEntry, kLayerEntries>, 3>;

// Runs `append` (which adds parts to the layers) with the per-part ordering held back (`defer` set), then
// orders each layer once from the entries it held before: the same order as ordering after each part. Inside
// an enclosing batch the enclosing one orders.
template <typename Append>
void AppendThenOrderLayers(TDecorationLayers& layers, const std::array<int32_t, 3>& counts, bool& defer, Append append) {
  const std::array<int32_t, 3> before = counts;
  const bool enclosing = defer;
  const auto finish = [&] {  // also when `append` throws, so that the layers stay ordered
    defer = enclosing;
    if (enclosing) return;
    for (size_t l = 0; l < layers.size(); ++l)
      if (counts[l] > before[l]) SortLayerAfterAppends(layers[l].data(), before[l], counts[l]);
  };
  defer = true;
  try {
    append();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}
// Appends a part to a layer (nothing when the layer is full): its cell, its sort point from the cell's
// centre on `grid`, the part's index entry and its picture `width`; then the layer is ordered when `sort`.
void AppendLayerEntry(TDecorationLayerEntry* layer, int32_t& count, const TDecorGrid& grid, const TDecorCatalogue& catalogue,
                      uint16_t pictureId, int32_t col, int32_t row, int16_t objectIndex, int32_t width, bool sort);
// Empties the three layers.
void ClearLayerEntries(TDecorationLayers& layers, std::array<int32_t, 3>& counts);

// ---- the editing tool ----

// The tool of an editing run acts on the cell under screen point (sx, sy): 0 places the selected object,
// 1 deletes, 2 picks up, 3 sets the carried object down (only on a press after the one that picked it up).
template <class TEngine>
void ApplyToolAt(TEngine& d, int32_t sx, int32_t sy) {
  int32_t col = 0, row = 0;
  d.ScreenToCell(sx, sy, col, row);
  switch (d.ToolMode) {
    case 0: d.PlaceSelectedAt(col, row); break;
    case 1: d.DeleteAt(col, row); break;
    case 2: d.PickUpAt(col, row); break;
    case 3:
      if (d.Released) {
        d.PlaceSelectedAt(col, row);
        d.SelectObjectKind(0);
      }
      break;
    default: break;
  }
  d.Released = false;
}

// ---- the engine ----

class TSOV_KDraw : public TDecorGrid {
 public:
  TSOV_KDraw();
  ~TSOV_KDraw() override;

  // ---- catalogue
  TDecorCatalogue Catalogue;
  std::array<TDecorationCategory, 22> Categories{};
  int16_t SelectedKind = 0, SelectedCategory = 0;
  uint8_t VariantIndex = 0;
  TDecorationDefinition Selected;
  // Reads "pic\Sov_Kbjs.pkb" and "pic\Sov_Kcbs.pkb" from the data folder (nothing when the index is missing).
  void LoadCatalogue();
  void InitCategories();
  void SelectObjectKind(int16_t kind);
  void ReadDefinition(int32_t kind);
  static int16_t CategoryStart(int32_t kind);
  int16_t FindCategoryOfKind(int32_t kind) const;
  int16_t CategoryStartOf(int32_t kind) const;
  int16_t VariantCount(int16_t firstKind) const;
  void RotateVariant();
  // The category number 1..22 of a first kind (0 none) and the name of a category of a kind.
  static std::string CategoryNameOfKind(int32_t kind);

  // ---- grid (the cells, extents, view and bitmap are TDecorGrid's)
  uint8_t InteriorStyle = 1;
  int32_t FloorLeft = 0, FloorTop = 0, FloorRight = -1, FloorBottom = -1;
  uint8_t UpperDoor = 0;
  int32_t MapNo = 0;         // the house map the grid was last set up for
  // The interior of a house map: style from the lot's house kind, door state, floor rectangle and scene,
  // extents from the scene; then the slot is reloaded. `houseKind` 0 keeps the style.
  void UpdateHomeSceneBounds(int32_t map, uint8_t houseKind, uint8_t upperDoor);
  // The interior scene's name for a house map (0 off house maps) and the floor rectangle, by style.
  static int32_t InteriorSceneOf(int32_t map, uint8_t style, int32_t rect[4]);
  void SetExtents(int32_t pixelWidth, int32_t pixelHeight);
  void RebuildBlockGrid();
  void RebuildEditGrid();
  void OpenWalkCells();
  void MarkEditCells();
  static bool IsHouseMap(int32_t map) { return map / 1000 == 23 || map / 1000 == 24; }
  static bool IsFirstFloor(int32_t map) { return (map % 100) % 2 != 0; }
  static int32_t StyleOfHouseKind(uint8_t kind, uint8_t current);
  ZQW_SceneHandle Interior;

  // ---- layouts
  std::array<THomeLayout, kHomeSlots> Slots{};
  int32_t CurrentSlot = 0;
  THomeLayout Editing, Backup;
  std::array<TSOV_NPCModule, kHomeObjects> PickTargets{};
  int32_t PlacedSinceClear = 0;
  // While set, parts are appended to the layers unordered; the layout message and the reloads order each
  // layer once (AppendThenOrderLayers).
  bool DeferLayerSort = false;
  static int32_t SlotOfMap(int32_t map);
  THomeLayout& HouseSlot() { return Slots[static_cast<size_t>(CurrentSlot)]; }
  void PlaceHomeObjectAt(int16_t kind, int32_t col, int32_t row);
  void PlaceSelectedIntoSlot(int32_t col, int32_t row);
  void AddSelectedParts(int32_t col, int32_t row, int16_t objectIndex);
  void ClearLayout();
  void BindLayoutSlot() { HouseSlot().Count = PlacedSinceClear; }
  void RefreshObjectFlags();
  void CountPlacedPerCategory();
  void ReloadFromSlot();
  void ReloadFromCurrent();
  void CopyHomeLayout() { Backup = Editing; }
  void CommitLayout();
  // The server's layout of the house the player stands in (triples of kind, column, row).
  void ApplyLayoutMessage(int32_t map, std::string_view triples);
  // A map change into a house map: the slot is re-placed (compacted).
  void EnterHouseMap(int32_t map);

  // ---- layers
  TDecorationLayers Layers{};
  std::array<int32_t, 3> LayerCounts{};
  void AddPartToLayer(uint16_t pictureId, int32_t col, int32_t row, int16_t objectIndex, int layer);
  void ClearLayers();
  // The picture width of an id (0 when the picture is missing); set by the picture cache when present.
  std::function<int32_t(uint16_t pictureId)> PictureWidth;

  // ---- editing
  uint8_t ToolMode = 0;  // 0 place, 1 delete, 2 move, 3 carrying
  bool ToolActive = false, ButtonHeld = false, Released = true, GridOverlay = false, LastCanPlace = false;
  // A press that no frame has handed to the tool yet: a click whose release comes before the next frame
  // still acts once there.
  bool PressPending = false;
  int32_t BuyingStalls = 0, SellingStalls = 0;
  struct TFilled {
    int16_t Kind;
    int32_t Column, Row;
  };
  std::vector<TFilled> Filled;
  std::array<int16_t, 22> Stock{};  // the server's stock of each category in this run
  uint8_t LotHouseKind = 0;  // the current lot's house kind (stairs and doors)
  bool Editing_ = false;     // an editing run is open

  bool CanPlaceAt(int32_t col, int32_t row);
  bool HitsPlacedObject(int32_t col, int32_t row) const;
  bool PlaceSelectedAt(int32_t col, int32_t row);
  void DeleteAt(int32_t col, int32_t row);
  void PickUpAt(int32_t col, int32_t row);
  void UndoLayout();
  std::vector<int32_t> ObjectsAtCell(int32_t col, int32_t row) const;
  bool TakeFromStock(int16_t kind);
  void ReturnToStock(int16_t firstKind);
  void AddStock(int32_t category, int32_t count);
  bool IsEmptyFurniture(int16_t kind, int32_t col, int32_t row) const;
  void AddFilledFurniture(int16_t kind, int32_t col, int32_t row);
  // Opens an editing run from the slot (stock and filled furniture already given).
  void StartEditing();
  // The save request's body (after 0x9D 0x02).
  std::string SaveBody() const;
  // The tool acts on the cell under the screen point (the held button's frame step).
  void ToolAt(int32_t sx, int32_t sy);
  // Called whenever a category's available count changes (the tool window's list).
  std::function<void()> OnStockChanged;

 private:
  void ReloadLayers(const THomeLayout& layout);
  void RemoveFromCurrent(int32_t index);
  void BlockFootprints(const THomeLayout& layout);
};

// The engine while the game world exists (created on first use; FreeHomeDecor drops it).
TSOV_KDraw& HomeDecor();
TSOV_KDraw* HomeDecorIfAny();
void FreeHomeDecor();
// The notice the engine shows (the housing notices).
void DecorNotice(const std::string& text);
