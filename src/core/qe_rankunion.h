// The ranking-union record: the leading organisation union shown on the podium map. One object for the
// whole run, created at the end of the main window's start-up with its numbers zeroed, filled by the
// ranking message (kind 181, sub-code 35). While its rank is above 0 the ranking overlays animate.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Tqe_RankUnion {
 public:
  // The NPC codes of the two statue kinds and the NPC slot the statue takes.
  static constexpr uint16_t kStatueCode1 = 41387;
  static constexpr uint16_t kStatueCode2 = 41390;
  static constexpr int kStatueSlot = 37;

  Tqe_RankUnion() = default;

  int32_t Id = 0;          // the organisation id; 0 or less = none
  int32_t Rank = 0;        // the rank value
  uint8_t StatueKind = 0;  // 1 or 2 choose a statue figure, other values none
  std::string Name;        // the union's name, at most 16 bytes
  std::string OrgName;     // the organisation's name
  uint16_t StatueCode = 0;  // the code of the statue NPC placed for it (0 none)
  // Where the podium map shows the statue and its figure (0 none), set by the NPC list as it lays out.
  int32_t StatueX = 0, StatueY = 0, StatueFigure = 0;

  // Reads the body of the ranking message with the shared message reader and refreshes the statue.
  void Read(const std::string& body);

  // Owned by core: the organisation's name by id (the role's list; installed by InstallCommandHooks, windows),
  // and the placing (code, slot) or removal (code 0) of the statue NPC (the app's NPC list).
  static std::function<bool(int32_t id, std::string& name)> FindOrgName;
  static std::function<void(uint16_t code, int slot, uint16_t removedCode)> PlaceStatue;

 private:
  void RefreshUnionStatue();
};

extern Tqe_RankUnion* qe_RankUnion;
