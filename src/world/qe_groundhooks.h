// What the ground items, remains, mounts, escort figures and the world server messages ask of the own
// character and of the neighbouring subsystems that are built apart (the item-NPC stalls, the advanced-skill
// object, the mercenary and mount windows). Those install an implementation with SetGroundHooks; while none
// is installed every call does nothing and every question has the answer for a missing object (no load, no
// stall flag, no mercenary, no goods in the bag).
#pragma once

#include <cstdint>
#include <string>

class TGroundHooks {
 public:
  virtual ~TGroundHooks() = default;
  // The own character's id: the role's while it exists (the role's hooks answer it); here the own man's id,
  // 0 without him.
  virtual int32_t OwnCharacterId();
  // ---- the role's bag
  // A bag entry in state 3 for an item being picked up.
  virtual void AddArrivingItem(uint16_t code, uint16_t amount, uint8_t variant) {}
  // Removes the bag entry in state 3 of the item.
  virtual void RemoveItemInState3(uint16_t code, uint16_t amount, bool fromPending, uint8_t variant) {}
  // Confirmed: removes the entry in state 19 (else one in state 0); not confirmed: the state-19 entry is
  // carried again.
  virtual void FinishDrop(uint16_t code, uint16_t amount, bool confirmed, uint8_t variant) {}
  // The total weight carried and the carrying capacity (while no role answers, nothing is too heavy).
  virtual int32_t GetCurrentLoad() { return 0; }
  virtual int32_t GetMaxLoad() { return 0x3FFFFFFF; }
  // Empties the five bag lists, the shortcut bar and the equipment; then reads a u16 count and count 5-byte
  // entries (code, amount, variant) into the bag, state 0.
  virtual void ClearBag() {}
  virtual void ReadItemList(const std::string& body) {}
  // The worn entry of an equipment slot 1..9 is carried again; the equipment codes 10..29 of kind 24.
  virtual void ReleaseWornItem(int slot) {}
  virtual void ClearEquipment(int code) {}
  // 0, 1 or 2 by the wear of the carried goods of that code; -1 when the bag holds none.
  virtual int GetItemWearGrade(int32_t code) { return -1; }
  // ---- the role's mount values: kind 1..6 (0 none), attack value, progress value
  virtual int MountKind() { return 0; }
  virtual int MountAttack() { return 0; }
  virtual int32_t MountProgress() { return 0; }
  // ---- the role's mercenary: the selected slot (0 none) and its values
  virtual int SelectedMercenary() { return 0; }
  struct TMercenary {
    int32_t Code = 0;
    std::string Name;
    int16_t Level = 0;
    int32_t Experience = 0, Qi = 0, QiMax = 0;
    uint8_t Mode = 0;
  };
  virtual TMercenary Mercenary() { return {}; }
  // The mercenary window (created when missing) gets the one entry and opens; in a fight its action list.
  virtual void OpenMercenaryWindow(const TMercenary& entry, bool inFight) {}
  // The mount menu window of the own mount (rename, discard).
  virtual void OpenMountMenu() {}
  // ---- the stall being viewed (owner id and slot), remembered by the role before the goods are asked for
  virtual void SetStallViewed(int32_t ownerId, uint8_t slot) {}
  // The item-NPC manager exists and its stall flag is set: stall goods survive a full ground list.
  virtual bool StallGoodsKept() { return false; }
  // The springing-item manager takes an item off its flight; false when it has none (or does not exist).
  virtual bool RemoveSpringingItem(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant) {
    return false;
  }
  // The advanced-skill object's element defence of a carried-item code (58396 sun, 58397 moon, 58398 star,
  // 37147 ice) changes by delta.
  virtual void AdjustElementDefence(uint16_t code, int delta) {}
  // The bag window switches to its extended layout (before an item 40943 is picked up).
  virtual void ExtendBagWindow() {}
  // Whether a fight exists (the mercenary window then opens its action list).
  virtual bool FightExists() { return false; }
  // The game calendar: month index 0..11 and day index 0..29.
  virtual void GameDate(int& month, int& day) {
    month = 0;
    day = 0;
  }
  // The party list: the party slot, its leader's id and its name; false when the party is unknown.
  virtual bool PartyOf(uint16_t partyId, int32_t& slot, int32_t& leaderId, std::string& name) { return false; }
  // The scene controller's small-figure flag.
  virtual bool SmallFigures() { return false; }
};

void SetGroundHooks(TGroundHooks* hooks);
TGroundHooks& GroundHooks();

// Uniform integer 0..n-1 from the program's random source (0 for n below 1).
int GroundRandom(int n);
// A notice on the chat window's strip in colour 0 (nothing while there is none).
void GroundNotice(const std::string& text);
