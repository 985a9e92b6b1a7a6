// What the item use reaches of windows and objects that other subsystems own: the server lists, the feature
// windows, the martial-art checks, the ship, the guardian slots and more. The role owns the hooks (it asks
// the choice list itself when an equipped weapon's record wants an answer); the item windows fill them
// (InstallItemUseHooks, windows/charwin/qe_itemuse_hooks.cpp, and the windows that exist later). Every hook
// may be empty: the window does not exist, and the rule then does nothing beyond its own checks.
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
struct TItemUseHooks {
  // The server lists (family, kind, text).
  std::function<void(int family, int kind, const std::string& text)> fillChoiceForm;
  std::function<void(int family, int kind, const std::string& text)> fillListForm;
  // A feature window's operation, by name ("TVor_Bonus.Open") with its arguments.
  std::function<void(const std::string& call, const std::vector<int>& args)> openWindow;
  // A refusal check of the martial-art database (art set, special manual, skill use): the refusal text,
  // empty when allowed.
  std::function<std::string(const std::string& check, int value)> artRefusal;
  // The level a secret manual grants (0: the role may not read it).
  std::function<int(uint16_t code)> manualGrantLevel;
  // The stage controller's jade flag, the ancient-weapon table entry (1..40: code, amount word), the
  // attribute-weapon entry (1..4: its amount word).
  std::function<bool()> jadeActive;
  std::function<bool(int entry, uint16_t& code, uint16_t& amount)> ancientWeapon;
  std::function<bool(int entry, uint16_t& amount)> attributeWeapon;
  // The ship: at sea with the own man as captain; the ship kind.
  std::function<bool()> captainAtSea;
  std::function<int()> shipKind;
  // The own group exists; the own man has a campfire / pumpkin / tree on the map.
  std::function<bool()> inTeam;
  std::function<bool(int kind)> ownItemNpc;
  // The scene forbids fires and building here.
  std::function<bool()> noFireHere;
  // The teleport check of the travel items (it shows its own refusal).
  std::function<bool()> canTeleportHere;
  // A firework at the mouse and the map's screen flash (frames).
  std::function<void(int frames)> screenFlash;
  // The guardian slots 1 and 2; the commerce level.
  std::function<TGuardianSlot(int slot)> guardianSlot;
  std::function<int()> commerceLevel;
  // The advanced-skill tier of a skill (Tmef_HighLevelSkill.SkillTier) and an ancient weapon's attribute
  // text line.
  std::function<int(int skill, int group, int tier)> skillTier;
  std::function<std::string(int entry, int line)> weaponAttributeText;
  // The control panel's event value B; the little-ghost window exists and is named; the alternate socket.
  std::function<int()> eventValueB;
  std::function<bool()> ghostWindowNamed;
  std::function<bool()> usesAlternateSocket;
  // The learned-point conversion form (opened; it reports the player's answer once, confirmed or not).
  std::function<void(std::function<void(bool confirmed)> done)> learnPointForm;
};
TItemUseHooks& ItemUseHooks();
