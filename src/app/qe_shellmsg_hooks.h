// Hooks of the shell's server messages into objects of later subsystems (the second message pane, the
// player list, the feature windows and managers). Each is absent until the subsystem that owns the object
// sets it; while absent the handler leaves that step out, as for a missing object.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// What the work-state save reads of the practice window, the cursor, the advanced-skill object, the own
// man and the player list. The defaults mean "nothing under way".
struct TWorkStateView {
  bool PracticeWindow = false;
  bool PracticeAutoRefill = false;
  bool Practising = false;
  bool OwnKnown = false;        // the player list knows the own man's id
  uint8_t OwnStatus = 0;        // the own man's first status byte
  uint32_t CursorWorkItem = 0;
  uint16_t CursorTarget = 0;
  uint8_t CursorWorkState = 0;
  uint32_t SkillWorkClock = 0;  // the advanced-skill object's work clock (0: no work)
  uint8_t SkillWorkMode = 0;
  uint16_t RecipeWord = 0;
  uint8_t MaterialByte = 0;
  uint8_t CountByte = 0;
  uint16_t PendingCommand = 0;  // the command form's pending command
  uint32_t GoldStoveItem = 0;
  uint32_t GoldStoveValue2 = 0;
  bool GoldStoveBurns = false;
  bool AutoGathering = false;
  uint8_t AutoGatherMode = 0;
  struct TEntry {
    uint16_t First = 0, Second = 0;
    uint8_t Third = 0;
  };
  std::array<TEntry, 3> GatherEntries{};
  uint8_t OwlValue = 0;
};

// Owned by the app, answered by the lower floors and the features. skillName is installed by InstallGameHooks
// (app/qe_gamehooks.cpp), the others by the app's wiring.
struct TShellMsgHooks {
  // The second message pane's line (text, kind 21..28).
  std::function<void(const std::string& text, int kind)> addSecondPaneLine;
  // The own man follows no path any more (the man manager's path step := -1).
  std::function<void()> stopOwnPath;
  // The role's perishable items age by the step.
  std::function<void(uint32_t step)> agePerishables;
  // The daily-login calendar (created, registered with the window manager and shown).
  std::function<void()> showDailyLogin;
  // The shared list window filler (family byte, list kind, body).
  std::function<void(int family, int listKind, const std::string& body)> fillListForm;
  // The small map window places its markers again from the area map's list.
  std::function<void()> updateSmallMapMarkers;
  // The player list: true and the name when the player is known.
  std::function<bool(int32_t id, std::string& name)> playerName;
  // Kind 26: the escort object (true when one existed and was freed), the post office object, the mail
  // button, the NPC shop model's second flag, the role's automatic use in mode 1 (stopped quietly), the
  // fight's item flag, the second crafting chooser's busy flag.
  std::function<bool()> closeEscort;
  std::function<void()> freePostOffice;
  std::function<void()> mailButtonNoNewMail;
  std::function<void()> shopSetSecondFlag;
  std::function<void()> stopAutoUseMode1;
  std::function<void()> setFightItemFlag;
  std::function<void()> clearComposeChooserBusy;
  // Kind 93: the martial-art name of an id (empty: unknown), the mall window, the duel answer, the fight
  // screen's mock-duel countdown.
  std::function<std::string(uint32_t artId)> skillName;
  std::function<void()> openMall;
  std::function<void(bool ok, int32_t inviterId)> answerDuelInvite;
  std::function<void(uint8_t mode, uint32_t seconds)> setDuelCountdown;
  // Kind 185: the cart manager (whole body), the scene's special map object (sub-code, rest), the
  // remembered-point messages (sub-code, rest).
  std::function<void(const std::string& body)> cartMessage;
  std::function<void(uint8_t subCode, const std::string& rest)> setSpecialObject;
  // The work-state save's sources and the practice window's automatic refill.
  std::function<void(TWorkStateView& view)> readWorkState;
  std::function<void()> setPracticeAutoRefill;
  // The letter to the whole sect: the compose window for a group letter (created, registered, focused).
  std::function<void()> openSectMail;
  // The poke game board closes (its leave request queued): the own character's verdict, a dropped connection.
  std::function<void()> closePokeGame;
};

TShellMsgHooks& ShellMsgHooks();
void ResetShellMsgHooks();

// Registers the handlers of this group with the dispatcher (kinds 20, 26, 57, 93, 94, 115, 121, 137, 142,
// 144, 146, 148, 149, 156, 157, 185, 255 and the fight forwards) and fills the resume test.
void RegisterShellMessageHandlers();
