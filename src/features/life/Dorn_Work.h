// The gathering and farming work: the work zones of the tile maps (trees, water, ore; fixed rectangles in
// map pixels, a run of indices per map), the twenty farm spots of the farm maps (9500..9599), the start of
// work from a tool click, the repeated gathering request while the player keeps working, the growth of the
// spots between the server's reports, and what the work messages (kinds 100..109) pass in. The server
// decides every outcome. One global, made on first use; the scene drives it every frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>

class TDorn_Work {
 public:
  static constexpr int kSpots = 20;
  static constexpr int kZoneKinds = 3;
  static constexpr int kTreeZones = 57, kWaterZones = 53, kOreZones = 60;
  static constexpr uint32_t kRepeatMs = 8000, kCarryLimitMs = 2000, kStageMs = 4000, kRipeMs = 1000;
  static constexpr uint32_t kChildIdBase = 30000000;  // a child figure's id is its owner's id + this

  struct TZoneRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Holds(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  };
  struct TSpot {
    uint32_t Worker = 0;   // a character id, or a child figure's id
    uint16_t Item = 0;     // the seed sown; 0 empty
    uint8_t Stage = 0;     // 0 empty or harvested, 1 sown, 2..5 growing
    uint32_t Elapsed = 0;  // ms within the stage; 0 while the growth timer has not started
  };
  // The zone indices of one kind on one map: First .. First + Count - 1 (those beyond the table skipped).
  struct TZoneRun {
    int First = 0, Count = 0;
  };

  // ---- the own work's and the other spots' timers
  uint32_t OwnLastMs = 0, OwnCarryMs = 0;
  uint32_t SpotsLastMs = 0, SpotsCarryMs = 0;
  // The zone kind under the mouse when the work started (1 trees, 2 water, 3 ore, 4 field; -1 none) and the
  // zone index of the running work, or the own farm spot (1..20).
  int32_t ZoneKind = -1;
  int32_t CurrentZone = -1;
  // 1 trees, 2 water, 3 ore, 4 field (0 none): the work the failure texts are chosen by.
  uint8_t WorkKind = 0;
  // Zone states by kind 1..3 and index 1..size: 1 workable, 0 exhausted.
  std::array<std::array<uint8_t, kOreZones + 1>, kZoneKinds> States{};
  std::array<TSpot, kSpots> Spots{};
  // Set after a reconnection restored an interrupted ore work: ore zone 59's level rule is not applied.
  uint8_t OreExempt = 0;
  // Item codes the player discards at once while working automatically (option 86).
  std::set<uint16_t> HandInCodes;
  // The work target: set while the own man works a zone.
  bool HasTarget = false;

  // Whether the own man stands on the deck of the ship he is aboard (absent: not on deck).
  static inline std::function<bool()> OnShipDeckHook;

  static bool IsSpot(int spot) { return spot >= 1 && spot <= kSpots; }
  TSpot* Spot(int spot) { return IsSpot(spot) ? &Spots[static_cast<std::size_t>(spot - 1)] : nullptr; }
  // The fixed rectangle of a zone (an empty one outside the table).
  static TZoneRect ZoneRect(int kind, int index);
  static int ZoneCount(int kind);
  static TZoneRun ZoneRun(int32_t map, int kind);
  // 1 axe, 2 rod, 3 pick, 4 seed, 5 hoe; 0 no tool.
  static int ToolKind(uint16_t itemCode);

  // The zone of kind 1..3 holding the map point on a map (-1 none); kind 4: the farm spot (see ZoneAt).
  static int ZoneAtOnMap(int32_t x, int32_t y, int kind, int32_t map);
  // The same on the own man's map; kind 4 is the automatic farming's spot or the farm object under the mouse.
  int ZoneAt(int32_t x, int32_t y, int kind) const;
  bool HasEnergy() const;
  // Starts work at the map point with the tool; true when a request left.
  bool StartWork(int32_t x, int32_t y, uint16_t itemCode, uint16_t amount, uint8_t variant);
  // Once a frame while the player works.
  void WorkTick(uint16_t itemCode, uint16_t amount, uint8_t variant);
  void UpdateOwnSpot(uint16_t itemCode, uint16_t amount, uint8_t variant);
  void FinishOwnSpot(uint16_t itemCode, uint16_t amount, uint8_t variant);
  // Once a frame on the farm maps: the other spots grow.
  void UpdateSpots();
  // Default cursor, work mode and highlight off, the stop request sent, the own timer cleared.
  void StopWork();
  void ResetWork();
  void ClearTarget() { HasTarget = false; }

  // ---- what the work messages pass in
  // Zone of kind 1..3 and index within its table: 1 when the value is not 0; a 0 also ends the cursor's work.
  // False for a kind outside 1..3 or an index outside the table (nothing changed).
  bool SetZoneState(uint8_t kind, uint8_t index, uint32_t value);
  uint8_t ZoneState(uint8_t kind, uint8_t index) const;
  void StartSpotWork(uint32_t workerId, int spot, uint16_t itemCode);
  void StartSpotTimer(int spot);
  void SetSpotStage(int spot, uint8_t stage);
  void SetSpot(int spot, uint8_t stage, uint16_t itemCode, uint8_t seconds);
  // The gathered items go to the bag (or are discarded) and the life skill's level and experience are set.
  void GatherResult(uint16_t itemCode, uint8_t count, uint8_t skill, uint8_t level, uint32_t experience);

 private:
  void SendWork(uint8_t subCode, int tool, uint16_t itemCode, uint16_t amount, uint8_t variant) const;
};

extern TDorn_Work* qe_DornWork;
// The work object, made on first use.
TDorn_Work& DornWork();
void FreeDornWork();
