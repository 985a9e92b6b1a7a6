// What the request sender reads and changes of the subsystems above the network layer: the own man, the
// role, the stage and scene controllers, the fight, the window manager's GM memory, the command bar, the
// chat editor, the notice strip and a few feature windows. The network layer may not include them, so the
// shell fills this interface at start-up (qe_SendHooks) and tests fill it with fakes. While no hooks are
// installed, every answer is the one for a missing object: no own man (id 0 at 0,0 on map 0), no fight, no
// window, no scene, flags clear, nothing linked in the chat editor, and notices go nowhere.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class TSendHooks {
 public:
  virtual ~TSendHooks() = default;

  // Every finished request passes here before it is queued on the connection; returning true takes it (a
  // test capture, or a recorder), so it is not queued.
  virtual bool TakeMessage(const std::string& message) { return false; }

  // The own man (the world model's own figure).
  virtual int32_t OwnManId() { return 0; }
  virtual int32_t OwnManX() { return 0; }
  virtual int32_t OwnManY() { return 0; }
  virtual uint16_t OwnManMap() { return 0; }

  // The role: race state, money lock, points, pending action byte, the shortcut in use.
  virtual int RaceRoute() { return 0; }
  virtual int RaceNextPoint() { return 0; }
  virtual void SetRaceNextPoint(int point) {}
  virtual bool RaceRunning() { return false; }
  virtual void SetRaceRunning(bool running) {}
  virtual bool MoneyLocked() { return false; }
  virtual int32_t PointCount() { return 0; }
  virtual uint8_t PendingActionByte() { return 0; }
  virtual void SetPendingActionByte(uint8_t value) {}
  virtual void NoteShortcutUse(int id) {}
  // The seven attribute values of the rebirth window in its order; nothing while the window does not exist.
  virtual std::optional<std::array<uint8_t, 7>> RebirthAttributes() { return std::nullopt; }

  // The stage controller.
  virtual void ClearPendingWalk() {}
  virtual void MarkLeavingForOfflinePractice() {}

  // The notice strip and the chat pane of the chat window.
  virtual void AddNotice(const std::string& text, int colour) {}
  virtual void AddChatLine(const std::string& text, int channel, int kind, int colour) {}

  // The control panel's chat editor: its item links as a count byte and five bytes per link.
  virtual std::string ChatItemLinkData() { return std::string(1, '\0'); }

  // The fight: the fight object exists while a fight runs; the fight screen keeps eleven waiting slots.
  virtual bool FightExists() { return false; }
  virtual void ClearFightSlot(int slot) {}

  // The scene controller: its scene kind (2 = a fight is shown), its effect queue and the GM scene test.
  virtual int SceneKind() { return 0; }
  virtual void PopSceneEffect() {}
  virtual void SetGmSceneTest() {}

  // The window manager's GM memory and headquarters test values, and the GM window's parameter text.
  virtual void RememberGmTarget(uint32_t id) {}
  virtual void RememberGmCommand(uint8_t command) {}
  virtual void RememberGmValue(uint32_t value) {}
  virtual void RememberGmExtra(uint8_t extra) {}
  virtual void RememberGmText(const std::string& text) {}
  virtual int32_t GmHqScene() { return 0; }
  virtual void SetGmHqScene(int32_t scene) {}
  virtual int32_t GmHqSeconds() { return 0; }
  virtual void SetGmHqSeconds(int32_t seconds) {}
  virtual std::string GmParameterText() { return {}; }

  // The command bar: the item slot of the item in use and the headquarters-entry refusal flag.
  virtual uint8_t CommandBarItemSlot() { return 0; }
  virtual bool HqEntryRefused() { return false; }

  // The headquarters decoration engine's toggle.
  virtual bool HqDecorToggle() { return false; }

  // Martial arts: the study window and the drill window.
  virtual bool StudyWindowExists() { return false; }
  virtual uint8_t DrillMode() { return 0; }
  virtual uint16_t DrillPracticeValue() { return 0; }
  virtual void CloseDrillWindow() {}

  // The friend list of the per-character settings and the online player list.
  virtual int FriendCount() { return 0; }
  virtual std::string FriendName(int index) { return {}; }
  virtual std::string FriendGroupMark(int index) { return {}; }
  virtual std::optional<uint32_t> OnlinePlayerIdByName(const std::string& name) { return std::nullopt; }
};

// The installed hooks; nullptr (the default) means none.
extern TSendHooks* qe_SendHooks;

// The installed hooks, or an instance with the answers for missing objects.
TSendHooks& SendHooks();
