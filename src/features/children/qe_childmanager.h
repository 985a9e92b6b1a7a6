// The child figure manager (`TVor_ChildManager`): every child figure on the current map, keyed by child id
// (owner's character id + 30,000,000), and the own child's details, bag, equipment and settings. It makes
// figures from the registry or the server's records, moves them after their owners, steps them each frame,
// lists the visible ones for drawing, runs their whirl effects and removes them. The own child is the only
// figure kept over a map change.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "features/children/qe_childman.h"
#include "foundation/qe_graph.h"
#include "ui/qe_widgethooks.h"

class Tqe_FindPath;

struct ChildBagCell {
  uint16_t Item = 0; int16_t Amount = 0;
  uint8_t Variant = 0, State = 0;  // state 16: marked for a transfer, 18: marked for equipping
};

struct ChildEquipSlot {
  uint16_t Item = 0; int16_t Amount = 0;
  uint8_t Variant = 0;
};

// The own child's record details (sub-code 68).
struct OwnChildDetails {
  static constexpr size_t kSize = 1777;
  static constexpr size_t kMinimum = 1758;  // the bytes the client reads
  uint32_t ChildId = 0, MotherId = 0, FatherId = 0, GuardianId = 0;
  uint8_t Style = 0, Look = 0, FigureValue = 0;
  uint16_t X = 0, Y = 0, Map = 0;
  std::string Name, FatherName, MotherName;
  uint32_t Birthday = 0;
  std::string Raw;  // the whole record as received
};

class TVor_ChildManager {
 public:
  static constexpr int32_t kSlots = 2800;
  static constexpr size_t kBagPages = 4, kBagCells = 310, kBagEntries = 308;
  static constexpr uint32_t kIdOffset = 30000000;

  TVor_ChildManager();
  ~TVor_ChildManager();

  // ---- the figures
  int32_t Count() const { return count_; }
  int32_t IndexOfChild(uint32_t id) const;
  TVor_ChildMan* GetChild(int32_t index) const;
  TVor_ChildMan* Find(uint32_t id) const { return GetChild(IndexOfChild(id)); }
  // A new figure in the first free slot; -1 when the id exists or the table is full (one warning a map).
  int32_t CreateFigure(uint32_t id);
  // Makes and fills a figure, or updates state, style and look of an existing one; -1 when none results.
  int32_t ShowChild(const ChildInfo& info);
  void ReadChildList(std::string_view body);
  // A record shorter than the bytes read ends with the range error before anything changes.
  void ReadOwnChild(std::string_view body);
  void RemoveChild(uint32_t id);
  void ClearOthers();
  void Rename(uint32_t id, const std::string& name);
  // Starts a figure's whirl: 1 departure, 2 return, 3 leave. The whirl pictures are read on the first one.
  void StartEffect(int32_t index, uint8_t kind);
  // The whirl's two pictures: "207" (200 x 200 frames one above the other) and "wind" (120 x 120 frames).
  Tqe_Mem8bit WhirlPicture, WindPicture;
  bool EffectPicturesLoaded = false;
  int32_t ShowBesideOwner(uint32_t id, int32_t index);
  void FollowOwner(uint32_t id, int32_t x, int32_t y, int direction);
  void JumpAfterOwner(int32_t ownerId, int32_t x, int32_t y);
  // The own man starts walking to (x, y): the own child follows to a free spot beside the target, on a tile
  // map along a path round what blocks (its turning points walked one by one by Update).
  void FollowOwnMan(int32_t x, int32_t y, int direction);
  void WalkGroundPath(TVor_ChildMan& f, int32_t tx, int32_t ty);
  // On the headquarters' diamond grid: along the waypoints found round its blocked cells.
  void WalkDiamondPath(TVor_ChildMan& f, int32_t tx, int32_t ty);
  // On the own boat's deck: along a path on the deck's 20-pixel cells, in the figure's deck coordinates.
  // The child's steps tell the server nothing (the deck moves it hears of are the own man's).
  void FollowOwnManOnBoat(int32_t x, int32_t y, int direction);
  void WalkDeckPath(TVor_ChildMan& f, int32_t tx, int32_t ty);
  void StepGroundPath();
  int32_t PathStep() const { return pathStep_; }
  void SetChildSpeed(int32_t ownerId, int32_t speed);
  // The child of a man aboard: its boat value, its place on the deck near (x, y), its walk there (mode 1) or
  // its place set (other modes).
  void SetBoatMode(int32_t ownerId, int32_t value);
  void PlaceOnBoat(int32_t ownerId, int32_t x, int32_t y);
  void MoveOnBoat(int mode, int32_t ownerId, int32_t x, int32_t y, int direction);
  // A man put on the deck: his child (when shown) stands aboard near him.
  void PlaceChildNear(int32_t manId, int32_t x, int32_t y);
  void MoveChildOf(int mode, int32_t manId, int32_t x, int32_t y, int direction) { MoveOnBoat(mode, manId, x, y, direction); }
  void PlaceInCart(int32_t manIndex, int32_t value);
  // The cart value of the child that follows the man, unless the child is busy.
  void SetCartValue(int32_t ownerId, int32_t value);
  void Update();
  void AddVisibleToDrawList(int32_t vx, int32_t vy, int sceneKind);
  void AddBoatChildToDrawList(int32_t ownerId);
  // The child (state 0) of a man riding in the shown cart, at its place.
  void AddRiderChildToDrawList(int32_t ownerId);
  // The own map changed: only the own child stays, placed beside the own man.
  void AfterOwnMapChange();

  TVor_ChildMan* OwnChild() const { return ownChild_; }
  uint32_t OwnChildId() const;

  // ---- the own child's bag and work
  uint8_t WorkKind = 0;
  std::array<std::array<ChildBagCell, kBagCells>, kBagPages> Bag{};
  std::array<ChildEquipSlot, 10> Equipment{};
  std::array<uint8_t, 24> Skills{};
  std::array<uint16_t, 10> KeepList{}, PickList{};
  uint8_t KeepAll = 0, PickAll = 0;
  uint32_t QiMinimum = 0;
  int32_t PowerMinimum = 0;
  uint8_t KeepResources = 0, SecondFlag = 0, WorkFlag = 0;
  std::array<uint16_t, 3> RouteLegs{};
  uint8_t LegCounter = 0;
  OwnChildDetails Details;
  bool HasDetails = false;

  // The page (0..3) of an item, -1 when it has none.
  static int PageOf(uint16_t item);
  void AddItem(uint16_t item, int16_t amount, uint8_t variant);
  void RemoveOwnChildItem(int mode, uint16_t item, uint8_t variant, int16_t amount);
  void ClearBag();
  void FillBag(std::string_view entries);
  void RemoveMarkedList(std::string_view entries);
  void AddCountedList(std::string_view entries);
  int CountOwnChildItem(uint16_t item, uint8_t variant) const;
  int CountItem(int mode, uint16_t item, uint8_t variant, int16_t amount) const;
  void MarkOwnChildItem(uint16_t item, int16_t amount, uint8_t state, uint8_t variant);
  void SetVariant(uint16_t item, int16_t amount, uint8_t newVariant, uint8_t oldVariant);
  int32_t GetOwnChildLoad() const;
  int32_t CountOwnChildItems() const;
  void CompactOwnChildBag();
  void SetLookSlot(uint32_t id, uint16_t item, uint8_t kind, uint8_t variant, int16_t amount);
  void EquipOwn(uint32_t id, uint16_t item, uint8_t kind, uint8_t variant, int16_t amount);
  void UnequipOwn(uint32_t id, uint16_t item, uint8_t kind, uint8_t variant, int16_t amount);
  void SetSkills(std::string_view body);
  bool RefillFromBag(int attribute, int32_t current, int32_t minimum);
  int32_t ChooseTool() const;
  bool InWorkRange(int32_t x, int32_t y, int32_t item) const;
  void StartWorkAtCursor(int32_t mouseX, int32_t mouseY);

 private:
  std::vector<std::unique_ptr<TVor_ChildMan>> figures_;
  std::unordered_map<uint32_t, int32_t> slotOfId_;  // the slot of each figure's id
  int32_t count_ = 0;
  int32_t holes_ = 0;  // free slots below count
  TVor_ChildMan* ownChild_ = nullptr;
  int32_t pathStep_ = -1;
  bool pathDiamond_ = false;  // the path's points are the diamond finder's waypoints
  bool pathDeck_ = false;     // the path's turns are cells of the deck's window, walked in deck coordinates
  int32_t pathEndX_ = 0, pathEndY_ = 0, pathOriginColumn_ = 0, pathOriginRow_ = 0;
  std::unique_ptr<Tqe_FindPath> groundFinder_;  // the tile map's window of 51 x 39 cells, kept for the turns
  std::unique_ptr<Tqe_FindPath> deckFinder_;    // the deck's window of 41 x 31 cells of 20 pixels
  bool fullWarned_ = false;
};

extern TVor_ChildManager* qe_ChildManager;

// The children's notices go to the chat window's notice strip (colour 0).
void ChildNotice(const std::string& text);
// Requests of kind 0xA4.
void SendChildRequest(int subCode, const std::string& body);
// Page `list` (1..4) of the own child's bag as the item grids read it; empty outside the pages.
std::vector<TBagSlot> ChildBagSlots(int list);
// The own boat's deck is shown: figures step, walk and are drawn in their deck coordinates.
bool ChildBoatScene();
// The current map number (0 without a scene).
int32_t ChildCurrentMap();
// The own character id (0 without a role).
int32_t ChildOwnId();
