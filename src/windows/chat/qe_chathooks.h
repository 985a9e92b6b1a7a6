// What the chat window, its name pop-up and the channel controls reach in subsystems that are not built
// here: the online player list, the scene's action rules, the team, the ship and team-war windows and the
// shark-race table. Every member may be empty; an empty hook means the object it reaches does not exist
// (no player is online, no action is forbidden, no team, no such window).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct Tqe_ChatHooks {
  // The online player list: the name of the online player with this id, nothing when he is not online.
  // Owned by the windows floor, answered by the player list, the scene, the team and the ship, war and
  // shark-race features; the app installs them.
  std::function<std::optional<std::string>(int32_t id)> onlinePlayerName;
  // The scene forbids an action (0..7) on the current map; the scene posts its own notice when it does.
  std::function<bool(int action)> isActionForbidden;
  // The shark-race table window or its small menu is open.
  std::function<bool()> sharkRaceOpen;
  // The number of members of the own team.
  std::function<int()> teamMemberCount;
  // The command window's team duel invitation by name.
  std::function<void(const std::string& name)> showDuelInviteByName;
  // The ship control window (while visible) and the team-war window (while visible and the control panel
  // is not) take the private-talk target; true when one took it.
  std::function<bool(int32_t playerId)> shipTalkTarget;
  std::function<bool(int32_t playerId)> warTalkTarget;
  // The whisper-target prompt's answer (ok, typed name): first the ship-building panel (while it exists) or
  // the ship control window (while visible), then the team-war window, as above; true when one took it.
  std::function<bool(bool ok, const std::string& name)> shipTalkTargetByName;
  std::function<bool(bool ok, const std::string& name)> warTalkTargetByName;
  // The team-war window takes the channel choice and the focus while it exists and the control panel is
  // hidden; true when it took them.
  std::function<bool(int channel)> warSelectChannel;
  std::function<bool()> warFocusChatEditor;
};

Tqe_ChatHooks& ChatHooks();
void ResetChatHooks();
