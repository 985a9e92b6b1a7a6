// The scene mini-games: one registry row per scene mode (its game object, whether a running object is kept,
// the busy notice, the 10-second throttle, the coordinates and buttons its presses come in, how its
// outcome is granted and the winning value), the map-event effects that start them, and the games built so
// far. The app installs the registry into the scene (InstallMiniGames).
//
// The effects that start a game (effect kinds 18 and 26): the command is the scene mode; parameter 1 the
// sect the player must belong to (0 any), parameter 2 a martial art he must have learned (0 none) and
// parameter 3 that art's lowest level. Kind 26 runs the event's success or failure branch with the outcome;
// kind 18 sends the outcome as a proficiency request. A requirement not met ends the effect with a notice.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "stage/qe_scene_hosting.h"

class TMiniGameRegistry {
 public:
  // Sets the rules of the modes. needsObject: the mode is a game of its own, refused until its create is set.
  void Set(std::initializer_list<int32_t> modes, const TMiniGameRow& row, bool needsObject = true);
  // The game object of the modes (the rest of the row stays).
  void SetGame(std::initializer_list<int32_t> modes, std::function<TSceneGame*(int32_t mode)> create);
  // What a repeated entry does to the running object of the modes (it is then kept).
  void SetReenter(std::initializer_list<int32_t> modes, std::function<void(TSceneGame&)> reenter);
  // What runs after the object of the modes is made, and after it is freed (null: nothing).
  void SetHooks(std::initializer_list<int32_t> modes, std::function<void(int32_t)> entered,
                std::function<void(int32_t)> left);
  // The row of a mode; nullptr for a mode not known, or whose game is not built (refused with a warning).
  const TMiniGameRow* Row(int32_t mode) const;
  bool Known(int32_t mode) const { return rows_.count(mode) != 0; }
  void Clear() { rows_.clear(); }

 private:
  struct TEntry {
    TMiniGameRow row;
    bool needsObject = true;
  };
  std::map<int32_t, TEntry> rows_;
};
TMiniGameRegistry& MiniGameRegistry();

// Fills the registry (every mode's rules and the games built here) and registers the effects 18 and 26.
void RegisterMiniGamesFeature();
// The registry and the proficiency request go into the scene; Uninstall takes them out again.
void InstallMiniGames();
void UninstallMiniGames();

// The notice of a requirement not met, and of a proficiency request sent.
inline constexpr const char* kMiniGameRefused = "你目前还不能参加这个游戏";
inline constexpr const char* kMiniGameGranted = "游戏成绩已经送出";
