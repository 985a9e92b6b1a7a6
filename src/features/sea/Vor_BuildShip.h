// The shipyard dock (`TVor_BuildShip`, global `qe_BuildShip`): the client's copy of a ship under construction
// (builders, the 42 hull slots, the part stock of 12 groups of 50), the shipyard sub-codes of the sea message,
// the captain's requests, and the dock's screen: its pictures, drawing (scene kind 5), work animation and
// the mouse rules by which the captain fits, returns and throws away parts. The server decides everything.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/sea/Vor_SeaBoat.h"
#include "foundation/qe_graph.h"
#include "platform/surface.h"

class Tqe_MrgFile;

struct TShipyardPart {
  uint16_t Id = 0;       // 0 empty
  int32_t SlotOrClass = 0;  // builders: the builder slot; otherwise the part's class
  std::string Name;
  std::string Picture;
  uint8_t Durability = 0;
  int32_t Count = 0;
  uint8_t Present = 0;  // builders and stock: a part is there; hull slots: the slot is enabled
  std::string PlayerName;
};

struct TShipClassCost {
  uint32_t Price;
  std::array<std::pair<uint16_t, uint8_t>, 3> Materials;  // (item, count); item 0 none
};

class TVor_BuildShip {
 public:
  static constexpr int kHullSlots = 42, kGroups = 12, kEntries = 50, kBuilders = 4;
  static const std::array<TShipClassCost, 7> kClassCosts;             // 1..6
  static const std::array<std::array<uint8_t, 15>, 7> kEnabledSlots;  // 1..6
  static const std::array<const char*, 11> kSkillShortNames;

  TVor_BuildShip();
  ~TVor_BuildShip();
  TVor_BuildShip(const TVor_BuildShip&) = delete;
  TVor_BuildShip& operator=(const TVor_BuildShip&) = delete;

  // ---- model
  std::vector<TShipPartRecord> PartTable;
  std::array<TShipyardPart, kBuilders + 1> Builders{};
  std::array<TShipyardPart, kHullSlots + 1> Hull{};
  std::array<std::array<TShipyardPart, kEntries + 1>, kGroups + 1> Stock{};
  std::array<uint8_t, kGroups + 1> Selected{};
  uint8_t Band1First = 13, Band2First = 28;
  uint8_t FirstGroup = 1;
  uint8_t DockNumber = 0, OfferedSlot = 0;
  int32_t CaptainId = -1;
  std::string ShipName;
  uint8_t ShipClass = 1;
  uint8_t ItemWindowOpen = 0, Active = 0;
  int32_t DragState = 0;
  std::array<uint32_t, kBuilders + 1> StageTime{}, FrameTime{};
  std::array<uint8_t, kBuilders + 1> Stage{}, Frame{};
  TShipyardPart Held;
  uint8_t HeldPending = 0;
  uint8_t Highlighted = 0, CaptainSlot = 0, StockRoom = 1;
  // The scene kind the dock was entered from, given back when the dock is left (a town may be a tile map).
  int32_t ReturnSceneKind = 1;

  void HandleMessage(std::string_view body);
  void EnterShipyard();
  void Reset();
  void LoadPartTable();
  int FindPart(int id) const;
  std::string PartName(int id) const;
  uint8_t PartClass(int id) const;
  const TShipPartRecord* PartRecord(int id) const;
  void EnableSlotsForClass();
  static uint8_t SlotClass(int slot);
  void PayShipClass(int cls);
  void RemoveItems(int count, uint16_t itemCode);
  void ConsumeMaterials(int partId);
  bool CheckMaterialsAndSkills(int partId);
  void MakePart();
  int FirstFreeEntry(int group) const;
  bool StockHasRoom() const;
  bool FindStockEntry(uint8_t durability, int partId, int& group, int& entry) const;
  void RemoveStockEntry(int group, int entry);
  void AddToStock(const TShipyardPart& record);
  void AddFinishedPart(int builderSlot, uint8_t durability);
  void ReturnHeldPart();
  void HoldPart(int slot);
  bool PlacePart(int group, int slot);
  void HireAnswer(bool accepted, int partId);
  void FillStock(std::string_view entries);
  TShipyardPart MakeRecord(int id, uint8_t durability) const;
  bool IsCaptain() const;
  // The stock part of the group's selected entry (nullptr when none).
  const TShipyardPart* SelectedPart(int group) const;

  // ---- screen
  std::unique_ptr<Tqe_MrgFile> Archive;
  // The work picture of each builder ("P001".."P004").
  std::array<std::string, kBuilders + 1> WorkPicture{};
  std::array<plat::Rect, kBuilders + 1> BuilderRects{};
  std::array<plat::Rect, 8> ColumnRects{};
  std::array<plat::Rect, 22> HullRects{};
  plat::Rect WasteRect{};
  int PreviewNumber = -1;

  void SetupRects();
  void LoadPictures();
  void FreePictures();
  bool LoadPicture(Tqe_Mem8bit& target, std::string_view name);
  void LoadBuilderPictures();
  void LoadColumnPictures();
  void ShowColumns(int first);
  void ShowBand1(int first);
  void ShowBand2(int first);
  void BringSlotIntoView(int slot);
  void ShowItemPicture(int number);
  // The slot a hull rectangle 1..21 shows.
  int SlotOfRect(int r) const;
  static int HitTest(const plat::Rect* rects, int last, int x, int y);
  // The part preview's entry name: "m" and the number in at least three digits.
  static std::string PreviewPictureName(int number);
  void Draw();
  void Tick();
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void MouseMove(int x, int y);
  void PickPart(int x, int y);

 private:
  void DrawPart(const TShipyardPart& part, int x, int y);
  // The dock's pictures by entry name, loaded on first use (an entry that cannot be loaded stays empty).
  const Tqe_Mem8bit* PictureOf(const std::string& name);
  std::map<std::string, std::unique_ptr<Tqe_Mem8bit>> cache_;
  void Leave();
  void LeaveAsBuilder();
};

extern TVor_BuildShip* qe_BuildShip;

// The item table's name of an item code (empty when the code is not in the table).
std::string SeaItemName(uint16_t code);

TVor_BuildShip& EnsureBuildShip();
void FreeBuildShip();
// The building scene's input and frame (scene kind 5).
void BuildShipDraw();
void BuildShipTick();
bool BuildShipActive();
