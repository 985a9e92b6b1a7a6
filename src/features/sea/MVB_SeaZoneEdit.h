// The sea headquarters' arranging mode (scene kind 12 on the sea map 9857): the zone editor
// (`TMVB_SeaZoneEdit`, global `qe_SeaZoneEdit`) that holds the placed facilities, tests each placement against
// the ground engine's walk and sea bits and its own occupancy grid, draws the facilities and the placement
// preview and sends the layout; the build window beside the map (`TSea_Build`, global `qe_SeaBuild`) with the
// five facilities and their device stocks; and the water gates' passages in the sea bitmap.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "features/sea/Vor_SeaBoat.h"
#include "ui/qe_widget.h"

class Tqe_Button;
class TDorn_Draw;

// ---- the facility table
// Editor types: 2 large mine, 3 small mine, 4 turret fortress, 5 battery, 6 water gate (0 none).
namespace seazone {
inline constexpr int kElementLimit = 1000;
inline constexpr int kGridColumns = 801, kGridRows = 594;
inline constexpr std::array<const char*, 5> kFacilityNames{"炮塔碉堡", "炮台", "水闸门", "大水雷", "小水雷"};
inline constexpr std::array<uint8_t, 5> kRowTypes{4, 5, 6, 2, 3};
inline constexpr uint16_t kFirstDeviceCode = 49053;
int TypeOfKind(int kind);
int KindOfType(int type);
int32_t FullValueOfType(int type);
int FigureOfType(int type);
int FigureOfKind(int64_t durability, int kind);
// The row (0..4) of a type, -1 none.
int RowOfType(int type);
// The footprint rectangle around (x, y) rounded down to 16 pixels; type 0 the empty rectangle.
TSeaRect FootprintRect(int32_t x, int32_t y, int type);
// The footprint mask of a figure: [row][column], 1 = occupied; empty for figures of no facility.
using TFootprint = std::vector<std::vector<uint8_t>>;
const TFootprint& BuildFootprint(int figure);
// The failure notice of a reason (1..5; other: "未开放").
const char* FailReasonText(int reason);
}  // namespace seazone

// One facility as the wire and the kept layout carry it (9 bytes).
struct TSeaZoneRecord {
  uint8_t Kind = 0;
  uint16_t X = 0, Y = 0;
  uint32_t Durability = 0;
};

struct TMVB_SZ_Element {
  TSeaZoneRecord Record;
  uint16_t Figure = 0;
  uint8_t Type = 0;
  TSeaRect Rect;
  void Draw(int32_t vx, int32_t vy) const;
};

class TMVB_SeaZoneEdit {
 public:
  TMVB_SeaZoneEdit();

  uint8_t Modified = 0;
  uint8_t FailReason = 0;
  uint8_t Placing = 0;
  uint8_t SelectedType = 0;
  std::vector<TMVB_SZ_Element> Elements;  // at most 1,000, in drawing order
  std::vector<uint8_t> Grid;              // [column][row], 801 x 594
  uint8_t MouseHeld = 0;
  int32_t MouseX = 0, MouseY = 0;
  int32_t PlaceX = 0, PlaceY = 0;
  TSeaRect PlaceRect;
  uint8_t EditMode = 0;  // 0 add, 1 demolish
  int32_t SelectedIndex = -1;
  std::minstd_rand Random{0x5EA2};

  int32_t Count() const { return static_cast<int32_t>(Elements.size()); }
  bool GridCell(int32_t c, int32_t r) const;
  // Reads a u16 count and that many records (at most 1,000; a cut record ends the list).
  void LoadElements(std::string_view list);
  // 0xA6 01 with the layout and the device records, or 0xA6 03 when nothing changed.
  void SendLayout(const std::string& deviceRecords);
  static void Close();
  void ScrollUp();
  void ScrollDown();
  void ScrollLeft();
  void ScrollRight();
  void MouseMoved(int32_t x, int32_t y);
  void MapClick(int32_t x, int32_t y);
  bool CanPlace(int32_t x, int32_t y);
  void TryPlace(int32_t x, int32_t y);
  void CommitPlacement();
  void DemolishSelected();
  void AnswerWaterGate(bool ok);
  int FindWaterGate(int gate) const;
  void RemoveForRepair(int index);
  void PlaceWaterGate(int32_t x, int32_t y);
  void ShowFailReason();
  void MarkFootprint(int type, int32_t left, int32_t top, bool set);
  // Elements, then the preview or the demolish mark (scene kind 12).
  void DrawWorld(int32_t vx, int32_t vy);
  void DrawOverlay(int32_t vx, int32_t vy);
  void DrawSelectedAt(int32_t x, int32_t y);
  // The world point lies where nothing may be placed (outside the area, a forbidden rectangle, a gate area).
  static bool IsSafeArea(int32_t wx, int32_t wy);

 private:
  void InsertSorted(const TMVB_SZ_Element& e);
  void MarkMask(int figure, int32_t left, int32_t top, bool set);
  int32_t CameraX() const;
  int32_t CameraY() const;
};

// The build window.
class TSea_Build : public Tqe_Form {
 public:
  TSea_Build();
  ~TSea_Build() override;

  int32_t ChosenRow = -1;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Button* PageDownButton = nullptr;
  Tqe_Button* PageUpButton = nullptr;
  Tqe_Button* AddButton = nullptr;
  Tqe_Button* DemolishButton = nullptr;
  std::array<std::string, 20> Names{};
  int32_t Page = 0;
  std::array<int32_t, 20> Stocks{};

  void Show();
  static void Close();
  void ReadDevices(std::string_view body);
  std::string DeviceRecords() const;
  void TakeDevice(int type);
  void ReturnDevice(int type);
  void SelectRow(int index);
  void Confirm();
  void Cancel();
  void AddMode();
  void DemolishMode();
  void PageDown();
  void PageUp();
  void ShowAgain();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
  int RowAt(int x, int y) const;
};

extern TMVB_SeaZoneEdit* qe_SeaZoneEdit;
extern TSea_Build* qe_SeaBuild;

// The build window, made when missing and added to the window manager (hidden).
TSea_Build& EnsureSeaBuild();
// Kind 194 sub-code 3 with r = 1: the view on (6900, 3700), map 9857 in the ground engine, scene kind 12, the
// editor with the kept layout, the build window shown.
void StartSeaZoneEditing(std::string_view keptLayout);
// The sea-battle alarm while arranging: 0xA6 03 and editing ends.
void SeaZoneAlarm();
bool SeaZoneEditing();
// Frees the editor and the build window without a request (the game is left).
void FreeSeaZoneEditing();

// ---- the water gates' passages in the sea bitmap
// 1 at gate 1's position (5344, 5584), 2 at gate 2's (4816, 5966), else 0.
int WaterGateAt(int32_t x, int32_t y);
// Rewrites the gate's 11 x 12 tile block from the state's mask (0 destroyed, 1 closed, 2 passable).
void SetWaterGateSea(TDorn_Draw& ground, int gate, int state);
void SetWaterGateSeaAt(TDorn_Draw& ground, int state, int32_t x, int32_t y);
// Sets or clears one tile's bit; tiles outside the walk grid's bound or the 640 x 480 bitmap are left.
void SetSeaTileBlocked(TDorn_Draw& ground, int32_t tx, int32_t ty, bool blocked);
bool WaterGateMaskBlocked(int state, int row, int column);
