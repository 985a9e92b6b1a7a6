// The work-zone logic as the server messages of the work zones use it: the kind of work, the open or closed
// work zones and the twenty work spots (worker, item, growth stage, timer). The recipe table, the zone
// shapes and the crafting choosers build on this object; here it keeps the state the messages give and
// answers no zone on the map (ZoneAt) until the zones are read. One global, made on first use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>

class TDorn_Work {
 public:
  static constexpr int kSpots = 20;
  static constexpr int kZoneKinds = 3;
  struct TSpot {
    int32_t Worker = 0;
    uint16_t Item = 0;
    uint8_t Stage = 0;
    uint8_t Byte = 0;
    uint32_t TimerMs = 0;     // the spot's timer (seconds x 1000)
    uint32_t StartedAt = 0;   // clock of the spot's own stage timer, 0 none
  };

  // 1 wood, 2 fishing, 3 digging, 4 farming (0 none).
  uint8_t WorkKind = 0;
  // Zone kind 1..3, index 0..255: 1 open, 0 closed.
  std::array<std::array<uint8_t, 256>, kZoneKinds> Zones{};
  std::array<TSpot, kSpots> Spots{};
  // Item codes the player hands in at once while working automatically (option 86).
  std::set<uint16_t> HandInCodes;
  // The work target: set while the own man works a zone.
  bool HasTarget = false;

  // Spot numbers are 1..20; others change nothing.
  static bool IsSpot(int spot) { return spot >= 1 && spot <= kSpots; }
  TSpot* Spot(int spot) { return IsSpot(spot) ? &Spots[static_cast<std::size_t>(spot - 1)] : nullptr; }

  // Adds the gathered items (or hands them in) and stores the skill values A and B of life skill c.
  void RecordGather(uint16_t code, uint8_t count, uint32_t a, uint8_t b, uint8_t c);
  // Zone of kind 1..3 open when the value's low 16 bits are not 0; closing resets the cursor, the role's
  // work byte and the ground's work mark. False for a kind outside 1..3 (nothing changed).
  bool SetZoneState(uint8_t kind, uint8_t index, uint32_t value);
  uint8_t ZoneState(uint8_t kind, uint8_t index) const;
  void StartSpotWork(int32_t workerId, int spot, uint16_t itemCode);
  void StartSpotTimer(int spot);
  void SetSpotStage(int spot, uint8_t stage);
  void SetSpotInfo(int spot, uint8_t byte, uint16_t itemCode, uint8_t seconds);
  void ClearTarget() { HasTarget = false; }
  // Default cursor, the role's work byte and the scene's work flag cleared, the stop request sent.
  void StopWork();
  // The work spot at the map point for a work kind: -1 while no zone shapes are known.
  int ZoneAt(int32_t x, int32_t y, uint8_t workKind) const { return -1; }
};

extern TDorn_Work* qe_DornWork;
// The work object, made on first use.
TDorn_Work& DornWork();
void FreeDornWork();
