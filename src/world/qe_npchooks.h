// What the NPCs, the hunters and the map-event effects ask of the control form, the command bar, the
// player list, the role, the stage controller's records and the feature windows. Those subsystems install
// an implementation; while none is installed every answer is the one for a missing object (flags clear,
// counts 0, no window) and every action does nothing.
#pragma once

#include <cstdint>
#include <string>

class Tqe_NPC;

struct TNpcPlacement {
  int16_t Code = 0;
  int32_t Map = 0, X = 0, Y = 0;
};

struct TRankingUnion {
  uint8_t Side = 0;
  int32_t Id = 0;
  std::string OrgText, Name;
};

class TNpcHooks {
 public:
  virtual ~TNpcHooks() = default;
  // ---- control form (event state)
  virtual bool EventOn() { return false; }
  virtual int32_t EventKind() { return 0; }
  virtual int32_t EventStage() { return 0; }
  virtual int32_t EventMap() { return 0; }
  virtual int32_t EventSide() { return 0; }
  virtual int32_t DrawMode() { return 0; }
  virtual bool IsOnEventSideMap() { return false; }
  virtual bool IsInRaceMaps() { return false; }
  virtual int32_t TrainingSpotCount(int32_t spot) { return 0; }
  virtual bool EventSlotShown(int32_t slot) { return false; }
  virtual void SetPendingRaceRequest(const std::string& request) {}
  // ---- command bar: NPC display flags 1..6
  virtual uint8_t NpcDisplayFlag(int32_t n) { return 0; }
  // ---- player list: placement tables (table 0: 19 entries, table 1: 2 entries) and the six flags
  virtual TNpcPlacement Placement(int32_t table, int32_t entry) { return {}; }
  virtual uint8_t PlacementFlag(int32_t n) { return 0; }
  // ---- role
  virtual int32_t CartId() { return 0; }
  virtual bool RoleEventFlag() { return false; }
  // The bag holds at least one item of the code.
  virtual bool HoldsItem(int32_t code) { return false; }
  virtual bool GmDisplayFlag() { return false; }
  virtual bool AboardBoatType7() { return false; }
  virtual bool BattleSmokeRunning() { return false; }
  virtual bool IsSpecialTestMan() { return false; }
  // ---- stage controller records
  virtual uint8_t ChampionSide(int32_t record) { return 0; }
  virtual std::string ChampionHolder(int32_t record) { return {}; }
  virtual int32_t StateByte2885() { return -1; }
  virtual TRankingUnion RankingUnion() { return {}; }
  virtual void SetUnionStatue(int32_t x, int32_t y, int32_t figure) {}
  virtual int32_t UnionStatueFigure() { return 0; }
  virtual std::string SchoolName(int32_t index) { return {}; }
  // ---- windows and features
  virtual void OpenFightTalkPanel(int32_t npcCode) {}
  virtual void StartEventNpcFight(int32_t code, int32_t x, int32_t mode, int32_t y) {}
  virtual void MarkStatueFootprint(int32_t figure, int32_t x, int32_t y) {}
  virtual void OpenCraftChooser(int32_t code) {}
  virtual void FillChoiceForm22() {}
  virtual void ShowStatueItemPage(int32_t page) {}
  // ---- map-event effects
  // Effect 47: NPC talk modes 3 and 4, spoken by the NPC whose map event runs (its code, 0 none).
  virtual void OpenNpcTalk(int32_t mode, int32_t npcCode) {}
  virtual bool OpenStuntPointWindow() { return true; }  // effect 130; true when the effect ends at once
};

void SetNpcHooks(TNpcHooks* hooks);
TNpcHooks& NpcHooks();

