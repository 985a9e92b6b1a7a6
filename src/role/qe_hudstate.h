// What the role and the floors above it read and ask of the main-screen windows (windows/hud/qe_hud.h).
//
// The state: the command bar and the control panel keep these values as their base. Each window points its
// pointer here at itself when it is made and takes it down when it is freed (only when it is the one pointed
// at), so the pointer is nullptr while the window does not exist.
//
// The call: Tqe_RoleHudLink is owned here; the main-screen windows implement it (windows/hud/qe_hudlinks.h)
// and the app installs it with the stage controller (app/qe_shellhooks.cpp). Absent: no command bar.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One gun of the role's bag as the command bar lists it for bullet loading.
struct Rmef_GunInfo {
  std::string Name;
  std::string Range;  // the attack range text ("1X1" .. "12X12")
  uint16_t ItemCode = 0;
  uint16_t Amount = 0;  // the gun's amount word: shots in the gun in bits 2..7, shots loaded so far from bit 10
  uint8_t Variant = 0;
  uint8_t Capacity = 0;  // bullets the gun takes in its life
  uint8_t Loaded = 0;    // bullets in the gun
  uint8_t FreeSpace = 0; // bullets that may still be loaded
};

// The command bar's state.
struct Tqe_CommandBarState {
  Tqe_CommandBarState();
  ~Tqe_CommandBarState();
  Tqe_CommandBarState(const Tqe_CommandBarState&) = delete;
  Tqe_CommandBarState& operator=(const Tqe_CommandBarState&) = delete;
  // ---- the martial-art creation: the weapon class (item code div 1000) chosen for the new art
  int32_t ArtWeaponClass = 0;
  // ---- martial arts: set while the player learns from another player (the learning check refuses
  //      nothing then) ----
  uint8_t LearningFromPlayer = 0;
  // ---- the fight command bar: the own man's peace state 0..2 (the row of the peace button's picture and
  //      the caption of button 34); the events message sets it
  uint8_t PeaceState = 0;
  // ---- the miscellaneous feature message: the item last used (the barbecue's food, the pills, the
  //      contest items), the quick point-spending flag and the time the pick cursor was armed
  uint16_t LastUsedItemCode = 0;
  uint8_t QuickSpend = 0;
  uint32_t PickTime = 0;
  // ---- bullet loading: the role's guns as last listed and the 1-based row of the chosen one (0 none)
  std::vector<Rmef_GunInfo> GunList;
  int CurrentGun = 0;
  // ---- the date and time (OLE date) at which the role will be deleted; 0 none (activity sub-code 123)
  double RoleDeletionTime = 0;
};
extern Tqe_CommandBarState* qe_CommandBarState;

// The control panel's state.
struct Tqe_ControlPanelState {
  Tqe_ControlPanelState();
  ~Tqe_ControlPanelState();
  Tqe_ControlPanelState(const Tqe_ControlPanelState&) = delete;
  Tqe_ControlPanelState& operator=(const Tqe_ControlPanelState&) = delete;
  // ---- martial arts: the number of art slots open to the player (activity message kind 50 sub-code 70) ----
  uint16_t ArtSlotLimit = 16;
  // ---- the fight's lock: while set the fight commands refuse (a feature message sets it)
  uint8_t LockFlag = 0;
  // ---- the eighteen progress flags (numbers 1..18 at 0..17) an events message sets; a map-event condition
  //      needs them all
  std::array<uint8_t, 18> ProgressFlags{};
  // ---- the guardian NPCs' values: ten pairs (owner key, value); a guardian NPC (60236, 60237) whose owner
  //      value is a pair's key takes its value when the fight sets it up (activity message sub-code 93)
  std::array<std::pair<uint32_t, uint32_t>, 10> GuardianValues{};
};
extern Tqe_ControlPanelState* qe_ControlPanelState;

class Tqe_RoleHudLink {
 public:
  virtual ~Tqe_RoleHudLink() = default;
  // Arms the command bar's pick of a marriage partner (the bar sends the proposal for the man clicked);
  // false when there is no command bar.
  virtual bool ArmMarriagePick() = 0;
};
extern Tqe_RoleHudLink* qe_RoleHudLink;
