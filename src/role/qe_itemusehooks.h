// What the item use reaches of windows and objects that other subsystems own: the server lists, the feature
// windows, the ship and more (what lies on its own floor or below it the item use calls plainly,
// windows/charwin/qe_itemuse_hooks.cpp). Every hook may be empty: the window does not exist, and the rule then
// does nothing beyond its own checks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A guardian-god slot of the stage controller: the guardian number (0 empty) and its offering date.
struct TGuardianSlot {
  uint8_t Number = 0;
  double OfferingDate = 0;
};

// What the item use reaches of windows and objects that other subsystems own.
// Owned by the role (it opens the choice list itself), answered by the windows and features floors.
// openWindow is installed by the windows floor (InstallCharWinHooks, windows/charwin/qe_ctrl.cpp, and
// InstallGrowthWindowHooks, windows/growth/SOV_Menu_growth_god.cpp); the others wait for the list windows, the
// ship, the item NPCs, the scene rules and the crafting and advanced-skill features: nothing installs them yet.
struct TItemUseHooks {
  // The server lists (family, kind, text).
  std::function<void(int family, int kind, const std::string& text)> fillChoiceForm;
  std::function<void(int family, int kind, const std::string& text)> fillListForm;
  // A feature window's operation, by name ("TVor_Bonus.Open") with its arguments.
  std::function<void(const std::string& call, const std::vector<int>& args)> openWindow;
  // The ship: the ship manager is at sea, the role is aboard and the own man is its captain; the ship
  // control's ship kind (7 the ghost ship).
  std::function<bool()> captainAtSea;
  std::function<int()> shipKind;
  // The own man has a campfire / pumpkin / tree on the map.
  std::function<bool(int kind)> ownItemNpc;
  // The scene forbids fires and building here.
  std::function<bool()> noFireHere;
  // The teleport check of the travel items (it shows its own refusal).
  std::function<bool()> canTeleportHere;
  // The commerce level.
  std::function<int()> commerceLevel;
  // The advanced-skill tier of a skill (Tmef_HighLevelSkill.SkillTier).
  std::function<int(int skill, int group, int tier)> skillTier;
  // The little-ghost window exists and is named.
  std::function<bool()> ghostWindowNamed;
  // The little-ghost window exists with its state byte 0 (the ghost leaves when the ghost item is traded away).
  std::function<bool()> ghostWindowIdle;
  // The learned-point conversion form (opened; it reports the player's answer once, confirmed or not).
  std::function<void(std::function<void(bool confirmed)> done)> learnPointForm;
};
TItemUseHooks& ItemUseHooks();
