// What the events message's units share: player names, the own map, and the answer handlers of their
// questions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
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

// The fight events' own tables: the score tables of the contested NPCs 60720..60723 (seven (key, points)
// entries and the leader key each), the war-god group table (entries 1..3 the own group's members, 4 the own
// entry) and the war-god leader id.
struct TFightEventState {
  struct TScore {
    int32_t key = 0, points = 0;
  };
  struct TContested {
    std::array<TScore, 7> scores{};
    int32_t leader = 0;
  };
  std::array<TContested, 4> contested{};
  struct TGroupEntry {
    int32_t id = 0;
    std::string name;
    uint16_t value = 0;
  };
  std::array<TGroupEntry, 4> group{};
  int32_t leaderId = 0;
};
TFightEventState& EventFightState();

// The character and figure values the owners keep no field for: the official rank and knowledge points of
// the character sheet, the accumulated kill value of fight kind 26, the panel byte, the art ids of the
// three martial-art slots of fight kind 26, the known players' group tags with the own tag, and the hidden
// faction ids (at most 200).
struct TFigureValueState {
  uint8_t officialRank = 0;
  int32_t knowledgePoints = 0;
  uint16_t killValue = 0;
  uint8_t panelByte = 0;
  std::array<int32_t, 3> slotArts{};
  std::vector<std::pair<int32_t, std::string>> tags;
  std::string ownTag;
  std::vector<int32_t> hiddenFactions;
};
TFigureValueState& EventFigureValues();
// The faction list gives no name to a listed id.
bool IsInStageIdList(int32_t id);

// The roaming spot table of the two roaming NPCs 60234 and 60235 (sub-code 112): 104 spots (map, x, y),
// searched in order for a reported x and y. The test server's scripts use the same table.
struct TRoamingSpot {
  int32_t map = 0, x = 0, y = 0;
};
const std::array<TRoamingSpot, 104>& RoamingSpots();
