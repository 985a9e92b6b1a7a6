// The item-NPCs: the objects the server places on the current map that are neither people, NPCs nor ground
// items (campfires with their grills, the wish tree, sandcastles, the resource areas of the gathering skills
// and players' vendor stalls). One manager holds them in 2,500 fixed slots, owns their pictures (loaded group
// by group on first need), answers lookups and footprint tests, enters the visible ones into the map's draw
// list and runs their animation. It lives from the first item-NPC message of a map to the map change.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/surface.h"
#include "ui/qe_inputhooks.h"

class Tqe_Mem8bit;

enum ItemNpcKind : uint8_t { kCampfire = 1, kWishTree = 3, kSandcastle = 6, kResourceArea = 21, kStall = 22 };

struct TCellPair {
  int16_t X = 0, Y = 0;
  bool Set = false;  // only set pairs are part of a footprint
};

class TVor_ItemNpc {
 public:
  explicit TVor_ItemNpc(uint8_t kind);

  int32_t Id = 0;
  int32_t X = 0, Y = 0;
  int32_t AnchorX = 0, AnchorY = 0;
  int32_t SignX = 0, SignY = 0;
  uint32_t FrameTime = 0;
  uint32_t SecondTime = 0;
  uint8_t FloatStep = 0;
  uint16_t Frame = 0;
  uint16_t Frame2 = 0;
  uint8_t FrameCount = 0;
  uint8_t Frame2Count = 0;
  uint16_t FrameInterval = 0;
  uint8_t Kind = 0;
  uint8_t Variant = 0;
  uint8_t State = 0;
  uint8_t Stage = 0;
  plat::Rect MainRect{};
  plat::Rect SecondRect{};
  uint8_t Finishing = 0;
  std::string Name;
  int16_t Counter = 0;
  uint16_t ResourceCode = 0;
  std::array<TCellPair, 3> Cells{};
  uint8_t LayoutIndex = 0;
  std::array<std::string, 5> Lines{};
  uint8_t LineCount = 0;
  uint8_t CurrentLine = 0;
  uint32_t LineTime = 0;
  uint16_t LineColour = 0;
  std::string OwnerName;
  int32_t OwnerId = 0;
  std::array<int32_t, 4> Workers{};
  bool Ended = false;  // a finished sandcastle effect: the manager removes the object

  // One animation step check (the manager calls it every frame).
  void Update(uint32_t now);
  // Drawn in the world's depth order (camera at camX, camY) with the mouse at (mouseX, mouseY) for the pick.
  void Draw(int32_t camX, int32_t camY, int32_t mouseX, int32_t mouseY) const;
  // The second pass over the drawn objects, onto the back surface: the wish tree's lights, a sandcastle's
  // rising progress number and its finishing effect.
  void DrawOverlay(int32_t camX, int32_t camY) const;
  // The label while the mouse rests on the object.
  void DrawHoverLabel(int32_t camX, int32_t camY) const;
  // A stall's speech bubble (camera at camX, camY): with showOwner the owner's name over the carpet, then the
  // current hawking line, turned every 3 s (now) to the next line that holds text.
  void DrawStallBubble(int32_t camX, int32_t camY, int32_t sceneKind, uint32_t now, bool showOwner);
  void TurnStallLine(uint32_t now);
  // A left click on the hovered object (the mouse at screen mouseX, mouseY).
  void Click(int32_t camX, int32_t camY, int32_t mouseX, int32_t mouseY);
  // The rack-placing cursor's click on a campfire.
  void PlaceRack();
};

class TVor_ItemNpcManager {
 public:
  static constexpr int kSlots = 2500;
  struct TLayout {
    int16_t Dx1, Dy1, Dx2, Dy2;
  };
  static constexpr std::array<TLayout, 6> kLayouts = {
      TLayout{-40, -25, 50, -30}, {-40, -25, 40, 30}, {-40, 25, 40, 30}, {-40, 25, 50, -30}, {-50, 0, 50, 0}, {0, -40, 0, 40}};

  TVor_ItemNpcManager();
  ~TVor_ItemNpcManager();
  TVor_ItemNpcManager(const TVor_ItemNpcManager&) = delete;
  TVor_ItemNpcManager& operator=(const TVor_ItemNpcManager&) = delete;

  std::array<std::unique_ptr<TVor_ItemNpc>, kSlots> Slots;
  int32_t Count = 0;
  int32_t HighWater = 0;

  // ---- pictures by group (1 campfire, 3 wish tree, 6 sandcastle, 21 resource areas, 22 stalls)
  bool GroupLoaded(uint8_t group) const;
  void LoadPictureGroup(uint8_t group);
  void EnsureGroup(uint8_t group) {
    if (!GroupLoaded(group)) LoadPictureGroup(group);
  }
  // The picture of an entry name of a loaded group (nullptr when none).
  const Tqe_Mem8bit* Picture(std::string_view name) const;

  void Clear();
  TVor_ItemNpc* GetItemNpc(int32_t slot) const;
  int32_t FindFreeSlot() const;
  int32_t FindItemNpc(int32_t id, uint8_t kind) const;
  int32_t AddItemNpc(int32_t id, uint8_t kind, int32_t x, int32_t y, uint8_t variant, uint8_t state);
  void RemoveItemNpc(int32_t id, uint8_t kind);
  // World pixels: on a sandcastle's, a mining area's or (as a stall placed here would overlap it) a stall's
  // footprint.
  // kind: only objects of that kind (0 any).
  bool IsOnItemNpcFootprint(int32_t x, int32_t y, uint8_t kind = 0) const;
  // Grid cells: on the set cell pairs (5 x 2 cells each) of a resource area or a stall.
  bool IsOnResourceAreaCells(int32_t cellX, int32_t cellY) const;
  void AddVisibleToDrawList(int32_t camX, int32_t camY, int32_t sceneKind) const;
  void UpdateAll(uint32_t now);

  // ---- the feature messages' operations
  void SetGrill(int32_t id, uint8_t content);
  void SetFireState(int32_t id, uint8_t state);
  static bool IsRoastable(uint16_t itemCode);
  static void RequestRoast(int32_t campfireId, uint16_t itemCode, uint16_t amount, uint8_t variant);
  // 13-byte resource-area entries (only whole entries apply); false when a part entry was left over.
  bool UpdateResourceAreas(std::string_view entries);
  // Sandcastles (kind 184 sub-codes 90..95); false when the body is short (nothing applied).
  bool HandleSandcastleMessage(uint8_t subCode, std::string_view body);
  void AddItemNpcList(uint8_t kind, std::string_view entries);
  void UpdateProgress(uint8_t kind, int32_t id, int threshold, uint8_t value);
  void SetSandcastleStage(int32_t slot, uint8_t progress);
  // The wish tree (8-byte record: map number, x, y, seconds since the last wish) and a wish (u32 wisher, text).
  bool AddWishTree(std::string_view record);
  bool ShowChristmasWish(std::string_view body);
  void StartTreeLights();
  void StepTreeLightChase();
  std::vector<std::string> TreeLights;
  // Offsets of the wish tree's 39 lights from its top-left corner (index 0 is light 1), set with its pictures.
  std::array<uint16_t, 39> LightX{}, LightY{};
  uint8_t ChaseRunning = 0, ChaseDirection = 0;
  // Stalls: the goods (3-byte entries: owner-kind value, item code; the first ten go on the ground at the
  // look's layout) and the stall object. The template's lines, colour and owner name go into objects made by
  // AddStallObject (the stall list fills it before each AddTemplateStall).
  struct TStallTemplate {
    std::array<std::string, 5> Lines{};
    uint8_t LineCount = 0, CurrentLine = 0;
    uint32_t LineTime = 0;
    uint16_t LineColour = 0;
    std::string OwnerName;
  } StallTemplate;
  void AddStall(int32_t ownerId, int32_t manX, int32_t manY, uint8_t look, uint8_t state, std::string_view goods);
  void AddTemplateStall(int32_t ownerId, int32_t x, int32_t y, uint8_t look, uint8_t state, std::string_view goods);
  int32_t AddStallObject(int32_t ownerId, uint8_t kind, int32_t x, int32_t y, uint8_t look, uint8_t state);
  void RemoveStall(int32_t ownerId);
  bool HasStalls() const;
  // The speech bubbles of every stall, over the figures.
  void DrawStallBubbles(int32_t camX, int32_t camY, int32_t sceneKind, uint32_t now, bool showOwner);
  // Category (1..4) and picture variant of a resource code.
  static void ResourceKindOf(uint16_t code, uint8_t& category, uint8_t& variant);

 private:
  static uint64_t IndexKey(int32_t id, uint8_t kind) {
    return (static_cast<uint64_t>(kind) << 32) | static_cast<uint32_t>(id);
  }
  // Slots by (kind, id), each list in rising slot order (a server may send one id twice), and the lowest slot
  // that may be free (every slot below it is taken): lookups and additions stay cheap with thousands placed.
  std::unordered_map<uint64_t, std::vector<int32_t>> index_;
  int32_t firstFree_ = 0;
  std::array<bool, 23> loaded_{};
  std::vector<std::pair<std::string, std::unique_ptr<Tqe_Mem8bit>>> pictures_;
};

extern TVor_ItemNpcManager* qe_ItemNpcManager;

// The manager, made on first need.
TVor_ItemNpcManager& ItemNpcManager();
void FreeItemNpcManager();
// The object a hover target points at, when it is one of the manager's (nullptr otherwise).
TVor_ItemNpc* ItemNpcOf(const void* object);
// The world actions of the pointer on an item-NPC (screen x, y): a click, and the rack cursor's click in range.
void ItemNpcAction(const void* object, TWorldAction action, int x, int y);
// The campfire whose grill answered last (the barbecue's fire); 0 none.
extern int32_t qe_PendingCampfire;

// Kind 184 sub-codes 20..25 (campfires); kind 189 sub-code 2 (resource areas). True for the sub-codes taken
// (a malformed body is dropped with a warning line).
bool HandleCampfireMessage(const std::string& body);
bool HandleResourceAreaMessage(const std::string& body);
