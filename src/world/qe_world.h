// The world model of the current map: the people (`Tqe_Man` under `Tqe_ManManager`, slot 0 the own man),
// the NPCs, the items lying on the ground, and the map control with the camera. The scene controller
// creates all of them when the game is entered and frees them when it is left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One person on the map (the own figure or another player).
class Tqe_Man {
 public:
  explicit Tqe_Man(int32_t id = 0) : Id(id) {}

  int32_t Id = 0;
  uint16_t MapId = 0;
  int32_t X = 0, Y = 0;
  int32_t Direction = 0;
  std::string Name;
  bool Hidden = false;
  uint8_t BodyKind = 0;
  uint8_t HeadKind = 0;
  // The walk under way: its target, while walking.
  bool Walking = false;
  int32_t TargetX = 0, TargetY = 0;
  bool RunFlag = false;
  // A special figure replaces the look (figure 10102 on map 3345).
  bool SpecialFigure = false;
  int32_t FigureNumber = 0;
  // While non-zero, the send queue lets queued messages leave unthrottled.
  uint8_t SendFlag = 0;
  int32_t PartyNumber = 0;
  bool PartyLeader = false;
  bool InTeam = false;

  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
  void PlaceAt(int32_t x, int32_t y, int32_t direction);
  void StartWalk(int32_t x, int32_t y, int32_t targetX, int32_t targetY);
  void StopWalking();
  static uint8_t GetBodyKind(const Tqe_Man& man) { return man.BodyKind; }
  static uint8_t GetHeadKind(const Tqe_Man& man) { return man.HeadKind; }

  // ---- the own man's look as the role sets it: head and body look, and the equipment look of slots
  // 1..9 (slots 1, 3 and 6 are drawn)
  struct TStateSlot {
    uint16_t ItemCode = 0;
    uint8_t Durability = 0;
    int16_t Amount = 0;
  };
  TStateSlot StateSlots[10]{};
  void SetHeadKind(uint8_t look) { HeadKind = look; }
  void SetBodyKind(uint8_t look) { BodyKind = look; }
  // Sets (code not 0) or clears (code 0) the look of a slot; other slots are ignored.
  void SetStateSlot(int slot, uint16_t itemCode, uint8_t durability, int16_t amount) {
    if (slot >= 1 && slot <= 9) StateSlots[slot] = {itemCode, durability, amount};
  }
  void ClearStateSlot(int slot) { SetStateSlot(slot, 0, 0, 0); }
  void ClearStateSlots() {
    for (int s = 1; s <= 9; ++s) ClearStateSlot(s);
  }
};

// The map control: the camera (the view origin of the 800 x 600 view, added to screen points to get map
// points), the scroll direction the arrow keys set and the ids of the men it draws.
class Tqe_MapCtrl {
 public:
  static constexpr int32_t kViewWidth = 800;
  static constexpr int32_t kViewHeight = 600;

  int32_t ViewLeft = 0, ViewTop = 0;
  uint8_t ScrollDirection = 0;  // 0 stop, 1..4 directions
  std::vector<int32_t> DrawList;

  // Centres the view on the map point.
  void SetViewFocus(int32_t x, int32_t y);
  int32_t MapX(int32_t screenX) const { return screenX + ViewLeft; }
  int32_t MapY(int32_t screenY) const { return screenY + ViewTop; }
};

class Tqe_ManManager {
 public:
  // The number of man slots on one map.
  static constexpr int32_t kMaxMen = 1000;
  static constexpr int32_t kMaxNearby = 250;

  // Slot 0 holds the own man with the given id.
  explicit Tqe_ManManager(int32_t ownId = 0);

  int32_t OwnId = 0;
  int32_t TargetIndex = -1;

  Tqe_Man& OwnMan() { return *men_[0]; }
  const Tqe_Man& OwnMan() const { return *men_[0]; }
  int32_t Count() const { return static_cast<int32_t>(men_.size()); }
  // The slot of the man with the id, -1 when absent.
  int32_t IndexOfId(int32_t id) const;
  // The man of a slot, nullptr outside the slots.
  Tqe_Man* GetMan(int32_t index);
  // The man's slot, found or created; -1 when every slot is taken.
  int32_t AddMan(int32_t id);
  // Removes another man (the own man stays).
  void RemoveMan(int32_t id);
  // The ids of the other men near the own man: in scene kinds 2, 3 and 5 those on the own map within
  // 400 x 300 pixels of the own man (at most 250), otherwise the men of the map control's draw list.
  void GetNearbyManIds(int sceneKind, const Tqe_MapCtrl* mapCtrl, int32_t& count, std::vector<int32_t>& ids) const;

 private:
  std::vector<std::unique_ptr<Tqe_Man>> men_;
};

class Tqe_NPC {
 public:
  bool Shown = true;
  int32_t X = 0, Y = 0;
  int32_t Number = 0;
  std::string Name;
};

// The NPCs of the current map.
class Tqe_NPCManager {
 public:
  std::vector<Tqe_NPC> NPCs;
  // The NPC with the number, nullptr when none.
  Tqe_NPC* FindNumber(int32_t number);
  void Clear() { NPCs.clear(); }
};

class Tqe_GroundItem {
 public:
  int32_t Id = 0;
  uint16_t ItemCode = 0;
  int32_t X = 0, Y = 0;
};

// The items lying on the ground of the current map.
class Tqe_GdItemManager {
 public:
  std::vector<Tqe_GroundItem> Items;
  int32_t IndexOfId(int32_t id) const;
  void Clear() { Items.clear(); }
};

// The world managers: created by the scene controller's world set-up, freed by its FreeWorld; absent
// outside the game.
extern Tqe_ManManager* qe_ManManager;
extern Tqe_NPCManager* qe_NPCManager;
extern Tqe_GdItemManager* qe_GdItemManager;
extern Tqe_MapCtrl* qe_MapCtrl;
