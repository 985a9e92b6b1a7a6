// The running client's one object behind MapFeatureHooks(): several features share it. Each slot the object
// takes is a step that the features' wiring chains (the earlier step kept and run first, as the other shared
// hooks are chained); a slot without a step keeps the interface's own answer. A slot that a feature needs
// and the object does not take yet gets its step here and its override in the object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct TMapFeatureSteps {
  // Before the own map change leaves the old map (the fight left, the men of the old map freed).
  std::function<void(int32_t oldMap, int32_t newMap)> beforeOwnMapChange;
  // After the new map is shown.
  std::function<void(int32_t oldMap, int32_t newMap)> afterOwnMapChange;
  // A fight start of a kind other than 9.
  std::function<void(int32_t sceneKind)> closeMartialArtWindow;
  // Leaving a vehicle (true when the cart ride took it) and the get-off button.
  std::function<bool()> leaveCart;
  std::function<void()> getOffCart;
  // The war maps' window: shown on a war map, dropped elsewhere; the war battle's HUD at a fight start.
  std::function<void(int32_t map)> showWarWindow;
  std::function<void()> dropWarWindow;
  std::function<void()> showWarHud;
  // A chat line on a war map: true when the war window showed it under its fighter's name.
  std::function<bool(int32_t map, uint8_t channel, int32_t sender, const std::string& text)> warChatLine;
  // A boarding fight (fight kind 8) stopped the own ship.
  std::function<void()> endSailing;
};
TMapFeatureSteps& MapFeatureSteps();

// Puts the object in place (SetMapFeatureHooks), once; the features' wiring chains its steps afterwards.
// The uninstall clears the steps and gives back the interface's own answers.
void InstallClientMapFeatures();
void UninstallClientMapFeatures();
// True while the object is the installed one.
bool ClientMapFeaturesInstalled();
