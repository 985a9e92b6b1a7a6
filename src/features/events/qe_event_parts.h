// What the events message's units share: player names, the own map, and the answer handlers of their
// questions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The listed player's name; false (and an empty name) when he is not in the player list.
bool EventPlayerName(int32_t id, std::string& name);
// The own figure's map (0 without one).
int32_t EventOwnMap();

// The answer to a ring offer (only for the two ring codes) and to a summons.
void AnswerRingOffer(bool ok, int32_t proposerId);
void AnswerSummons(bool ok, int32_t summonerId);
// The ring code of the offer last asked about (0 after the game is left).
uint16_t PendingRingCode();
void ForgetPendingRing();

// The own race values the role does not keep: the own speed (shown beside the own horse) and the sprint flag.
struct TEventRaceValues {
  uint8_t ownSpeed = 0;
  uint8_t sprint = 0;
};
TEventRaceValues& EventRaceValues();
// A server date-time (days since 30 December 1899) that may be shown: finite, within 1900..2100.
bool EventDateShown(double when);
// The name of a hero table entry (1..3) for the race's computer riders; empty while no table is kept.
std::string EventHeroName(int entry);

// The master-and-apprentice records the role does not keep: the pending partner (who asked to become an
// apprentice or offered to be a master), the offer view's flag, the player master's name, the apprentices'
// names (the role keeps their ids), the learning restrictions and levels and the master's sect features
// ("毒", "医", "刀", "剑", "拳掌", "鞭", "棍", "刺术", "暗器", "枪").
struct TMasterState {
  int32_t partnerId = 0;
  std::string partnerName;
  uint8_t offerView = 0;
  std::string masterName;
  std::array<std::string, 100> apprenticeNames{};
  struct TRestriction {
    uint16_t artId = 0;
    std::array<int32_t, 26> values{};
  };
  std::array<TRestriction, 16> restrictions{};
  struct TLearnLevel {
    uint16_t artId = 0;
    uint8_t level = 0;
  };
  std::array<TLearnLevel, 16> learnLevels{};
  uint8_t sectFeaturesReceived = 0;
  std::array<int16_t, 10> sectFeatures{};
};
TMasterState& EventMasterState();

// The storage box shown last: its mode (0 small, 1 large, 2 extra large), its entries sorted by item code,
// the selected line (1-based, 0 none) and the stored-kinds count of its footnote.
struct TStorageBoxState {
  struct TEntry {
    uint16_t code = 0, amount = 0;
    uint8_t variant = 0;
    uint16_t count = 0;
    std::string name;
  };
  uint8_t mode = 0;
  std::vector<TEntry> entries;
  int selected = 0;
  int kinds = 0;
};
TStorageBoxState& EventStorageBox();

// The town event's values the control panel does not keep: running and kind bytes (1 thieves, 2 monsters,
// 3 golden pigs, 4 ghosts), the remaining count, the event flag, the staged event's 22 progress flags, the
// three mini-game values and the six event switches.
struct TTownEventState {
  uint8_t running = 0, kind = 0, flag = 0;
  uint16_t remaining = 0;
  std::array<uint8_t, 22> progress{};
  std::array<uint16_t, 3> miniGame{};
  std::array<uint8_t, 6> switches{};
};
TTownEventState& EventTownState();
