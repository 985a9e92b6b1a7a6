// The travel arts: the refusal check shared by the travel items, the choice of a destination by name, the
// remembering of places and the role values the teleport effect reads and writes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "world/qe_travelstate.h"

// The 75 travel places, numbered 1..75 ("光明顶" stands at 59 and at 73).
extern const std::array<const char*, 75> TravelPlaceNames;
// The number of the first place whose name equals name exactly, 0 when none.
int32_t IndexOfTravelPlace(const std::string& name);

// The refusal check of the travel items: shows its notice and answers false, or answers true.
bool CanUseTravelItem();
// The handlers of the destination question (items 58117 and 48022) and of the remembered-point questions.
void TravelPlaceChosen1(bool ok, const std::string& name);
void TravelPlaceChosen3(bool ok, const std::string& name);
void RememberedPointAnswered(bool ok, int32_t value);

// The role's travel values and the questions the travel code asks of the role, the own man, the cursor and
// the scene (each answers as for a missing object while that object is absent).
struct TTravelRoleAccess {
  // The own man's teleport keeps them (world/qe_travelstate.h).
  uint8_t& TravelPlace = qe_TravelState.TravelPlace;        // 1..75, 0 none
  uint8_t& TravelFinished = qe_TravelState.TravelFinished;  // the own arrival was reported
  bool HasEscortGoods() const;
  bool RidesCarriage() const;
  bool AboardBoat() const;
  // The role carries an item whose code lies in first..last.
  bool CarriesCodeIn(uint16_t first, uint16_t last) const;
  bool IsActionForbidden(int32_t action) const;  // shows its own notice
  uint8_t ItemShortcutSlot() const;              // the cursor's slot of the item in use, 255 none
  void RemoveShortcut(uint8_t slot) const;
  std::string MapName(uint16_t map) const;       // the scene's name of a map, empty when none
  // The remembered slot (1..10, 0 none): the role's pending list choice.
  uint8_t RememberedSlot() const;
  void SetRememberedSlot(uint8_t slot);
};
extern TTravelRoleAccess qe_TravelRole;
// Forgets the role values.
void ResetTravelRoleAccess();

// The travel messages of family 185: sub-code 31 (the result of remembering a place: byte 1 or 2), 32 (the
// remembered point: u16 map, u16 x, u16 y; asks whether to go there) and 33 (u32 figure id, u8 kind: the
// figure's teleport effect starts; the own man's input is locked until it ends).
void HandleTravelMessage(uint8_t subCode, const std::string& rest);
void RegisterTravelHandlers();
