// Fakes of the higher subsystems that the request sender reads (own man, role, windows, notices), and a
// capture of every request the sender hands to the send queue. Install one for a test; it removes itself.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/qe_sendhooks.h"

namespace testkit {

class FakeSendHooks : public TSendHooks {
 public:
  FakeSendHooks();
  ~FakeSendHooks() override;
  FakeSendHooks(const FakeSendHooks&) = delete;
  FakeSendHooks& operator=(const FakeSendHooks&) = delete;

  // Every request the sender queued, oldest first. While capture is set they stop here; otherwise they go
  // on to the connection's send queue too.
  std::vector<std::string> sent;
  bool capture = true;
  // One request as upper-case hex bytes each followed by a blank ("31 1E 03 ").
  static std::string Hex(const std::string& message);
  // Every request in hex, each ended by "| ".
  std::string SentHex() const;
  // Notices (text, colour) and chat lines shown.
  std::vector<std::pair<std::string, int>> notices;
  std::vector<std::string> chatLines;

  int32_t ownId = 0, ownX = 0, ownY = 0;
  uint16_t ownMap = 0;
  int raceRoute = 0, raceNextPoint = 0;
  bool raceRunning = false;
  bool moneyLocked = false;
  int32_t pointCount = 0;
  uint8_t pendingAction = 0;
  std::vector<int> shortcutUses;
  std::optional<std::array<uint8_t, 7>> rebirth;
  int pendingWalkClears = 0;
  bool leavingForOfflinePractice = false;
  std::string itemLinks = std::string(1, '\0');
  bool fight = false;
  std::vector<int> clearedFightSlots;
  int sceneKind = 0;
  int effectPops = 0;
  bool gmSceneTest = false;
  uint32_t gmTarget = 0, gmValue = 0;
  uint8_t gmCommand = 0, gmExtra = 0;
  std::string gmText, gmParameterText;
  int32_t gmHqScene = 0, gmHqSeconds = 0;
  uint8_t commandBarSlot = 0;
  bool hqEntryRefused = false;
  bool hqDecorToggle = false;
  bool studyWindow = false;
  uint8_t drillMode = 0;
  uint16_t drillPractice = 0;
  int drillCloses = 0;
  struct Friend {
    std::string name, mark;
  };
  std::vector<Friend> friends;
  std::map<std::string, uint32_t> online;

  bool TakeMessage(const std::string& message) override {
    sent.push_back(message);
    return capture;
  }
  int32_t OwnManId() override { return ownId; }
  int32_t OwnManX() override { return ownX; }
  int32_t OwnManY() override { return ownY; }
  uint16_t OwnManMap() override { return ownMap; }
  int RaceRoute() override { return raceRoute; }
  int RaceNextPoint() override { return raceNextPoint; }
  void SetRaceNextPoint(int point) override { raceNextPoint = point; }
  bool RaceRunning() override { return raceRunning; }
  void SetRaceRunning(bool running) override { raceRunning = running; }
  bool MoneyLocked() override { return moneyLocked; }
  int32_t PointCount() override { return pointCount; }
  uint8_t PendingActionByte() override { return pendingAction; }
  void SetPendingActionByte(uint8_t value) override { pendingAction = value; }
  void NoteShortcutUse(int id) override { shortcutUses.push_back(id); }
  std::optional<std::array<uint8_t, 7>> RebirthAttributes() override { return rebirth; }
  void ClearPendingWalk() override { ++pendingWalkClears; }
  void MarkLeavingForOfflinePractice() override { leavingForOfflinePractice = true; }
  void AddNotice(const std::string& text, int colour) override { notices.emplace_back(text, colour); }
  void AddChatLine(const std::string& text, int, int, int) override { chatLines.push_back(text); }
  std::string ChatItemLinkData() override { return itemLinks; }
  bool FightExists() override { return fight; }
  void ClearFightSlot(int slot) override { clearedFightSlots.push_back(slot); }
  int SceneKind() override { return sceneKind; }
  void PopSceneEffect() override { ++effectPops; }
  void SetGmSceneTest() override { gmSceneTest = true; }
  void RememberGmTarget(uint32_t id) override { gmTarget = id; }
  void RememberGmCommand(uint8_t command) override { gmCommand = command; }
  void RememberGmValue(uint32_t value) override { gmValue = value; }
  void RememberGmExtra(uint8_t extra) override { gmExtra = extra; }
  void RememberGmText(const std::string& text) override { gmText = text; }
  int32_t GmHqScene() override { return gmHqScene; }
  void SetGmHqScene(int32_t scene) override { gmHqScene = scene; }
  int32_t GmHqSeconds() override { return gmHqSeconds; }
  void SetGmHqSeconds(int32_t seconds) override { gmHqSeconds = seconds; }
  std::string GmParameterText() override { return gmParameterText; }
  uint8_t CommandBarItemSlot() override { return commandBarSlot; }
  bool HqEntryRefused() override { return hqEntryRefused; }
  bool HqDecorToggle() override { return hqDecorToggle; }
  bool StudyWindowExists() override { return studyWindow; }
  uint8_t DrillMode() override { return drillMode; }
  uint16_t DrillPracticeValue() override { return drillPractice; }
  void CloseDrillWindow() override { ++drillCloses; }
  int FriendCount() override { return static_cast<int>(friends.size()); }
  std::string FriendName(int index) override { return friends[static_cast<size_t>(index)].name; }
  std::string FriendGroupMark(int index) override { return friends[static_cast<size_t>(index)].mark; }
  std::optional<uint32_t> OnlinePlayerIdByName(const std::string& name) override {
    auto it = online.find(name);
    if (it == online.end()) return std::nullopt;
    return it->second;
  }

 private:
  TSendHooks* previous_;
};

}  // namespace testkit
