// The state of the scene that the floors below the scene controller read and set: the scene kind and map of
// the current scene, the scene table, the game clock, the request and pending flags, the effect queue of the
// map events and the prepared fight request. The scene controller (stage/qe_scene.h) is one; while it lives
// qe_SceneState points at it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "map/Dorn_EventPack.h"

// One record of the scene table ("dat\\scene.tab", see qe_mapfile.h).
struct TSceneInfo {
  uint16_t MapId = 0;
  uint8_t Kind = 0;
  std::string Name;
  uint8_t Music = 1;
  uint8_t SmallFigures = 0;
  uint8_t Weather = 0;
  uint8_t Forbidden = 0;
};

// The scene table, read once on first use (a missing or damaged table logs a warning and is empty).
// Maps not in it: 9600..9799 are headquarters (kind 6), maps with a scene-map file are scene maps (1), the
// others tile maps (0).
TSceneInfo SceneInfoOf(int32_t mapId);
void SetSceneTable(std::vector<TSceneInfo> table);  // tests and the sample data
void ForgetSceneTable();

// The light level (64 = unchanged) of the light map by the game's double hour 0..11.
extern const std::array<uint8_t, 12> kLightByDoubleHour;
// The names of the actions 0..7 a scene may forbid (after "此场景无法").
extern const std::array<const char*, 8> kForbiddenActionNames;

// The fight start record of kind 209.
struct TFightStartRecord {
  uint16_t FightNumber = 0;
  uint32_t FightValue = 0;
  uint8_t SideFlag = 0;
  uint8_t ByteA = 0, ByteB = 0;
  uint8_t FightKind = 0;
  uint8_t ByteC = 0;
  uint8_t ParticipantMode = 0;
  int32_t SceneId = 0;
  uint32_t FightValue2 = 0;
  uint16_t EventObjectIndex = 0;
  uint16_t FightWord = 0;
};

struct Tqe_SceneState {
  // Scene kinds: 0 tile map, 1 scene map, 2 fight, 3 mini-game, 4 dice game, 6 headquarters, 7 headquarters
  // decoration editing, 8 home, 11 an editor, 12 sea headquarters editor.
  static constexpr int32_t kTileMap = 0;
  static constexpr int32_t kSceneMap = 1;
  static constexpr int32_t kFight = 2;
  static constexpr int32_t kMiniGame = 3;

  Tqe_SceneState() = default;
  Tqe_SceneState(const Tqe_SceneState&) = delete;
  Tqe_SceneState& operator=(const Tqe_SceneState&) = delete;

  int32_t SceneKind = kTileMap;
  int32_t SavedSceneKind = kTileMap;
  int32_t SceneMode = 0;
  int32_t MapId = 0;
  // The city the child's purchases are sent from: 0 until a purchase sets it from the current map.
  int32_t CityNumber = 0;
  bool TownArea = false;  // the map is a town area (21000-22999); set by ChangeMap
  bool OnBoat = false;
  bool GmSceneTest = false;
  bool ChangingMap = false;
  bool Loading = false;
  bool EventRunning = false;
  bool Waiting = false;
  bool TimedAction = false;
  uint32_t TimedActionStart = 0;
  // Added to the own position by the screenshot record.
  int32_t OffsetX = 0, OffsetY = 0;
  bool TargetPick = false;
  uint32_t TargetPickStart = 0;
  // The shading level the stage applies to the drawn frame (0: none).
  uint8_t ShadeLevel = 0;
  uint32_t FrameCount = 0;

  struct TSceneEffect {
    int32_t Effect = 0;
    int32_t Source = 0;
    // The effect record, its event, the source object and the value it was started with.
    TDorn_Effect Record{};
    int32_t EventId = 0;
    const void* SourceObject = nullptr;
    int32_t Value = 0;
  };
  std::deque<TSceneEffect> Effects;

  // ---- the scene of the current map
  std::string MapName;
  uint8_t SmallFigures = 0;   // figures on scene, headquarters and home maps at three-quarter size
  uint8_t Forbidden = 0;      // bit n: action n is forbidden here
  int32_t MusicKind = 1;      // 1 "BAK001", 2 "SCENE1", 3 "sea", 4 "SCENE2"
  uint8_t WeatherCode = 0;
  bool WeatherOn = false;
  uint8_t SavedWeather = 0;   // 1: the switch was on, 2: it was off

  // ---- the game clock: the game time t counts quarter hours from a base the server sets
  int32_t GameTimeBase = 0;
  uint32_t GameClockStart = 0;
  static constexpr uint32_t kQuarterMs = 75000;
  uint8_t DoubleHour = 0;  // 0..11
  uint8_t Quarter = 0;     // 0..7
  uint8_t MonthIndex = 0;  // 0..11
  uint8_t DayIndex = 0;    // 0..29
  int32_t YearIndex = 0;   // whole game years since the clock's base
  uint8_t GameTimeByte = 0;  // the double hour; below 3 changes the look of item 27068
  int32_t GameTime() const;

  // ---- request and pending flags
  bool AwaitingFight = false;  // set by every sender of a fight request
  bool& FightPending = AwaitingFight;
  bool& FightRequested = AwaitingFight;
  bool SceneChangePending = false;
  uint32_t SceneChangeTime = 0;
  uint32_t ActionClock = 0;
  uint32_t RestClock = 0;
  std::string LastTargetName;
  bool ListRequest = false;
  struct TLocated {
    uint32_t Time = 0;
    uint16_t MapId = 0;
    int32_t X = 0, Y = 0;  // -2000 when overseas
  } Located;
  uint8_t DiceMode = 0;
  int32_t TimedActionCursor = 0;

  // True, after posting "此场景无法" + the action's name, when the current map forbids the action (0..7).
  bool IsActionForbidden(int action);

  // ---- the fight scene
  uint8_t FightWeather = 0;  // pending for the end of the fight: 1 on, 2 off, 0 none
  // The game double hour 0..11 and quarter 0..7 (the scene controller's SetGameClock sets them).
  int32_t GameDoubleHour = 0, GameQuarter = 0;
  // The parameters of the next fight request, filled by PrepareFight.
  struct TFightPrep {
    uint32_t Target = 0;
    std::array<uint8_t, 6> Setup{};
    uint32_t ValueA = 0, ValueB = 0;
    uint16_t WordA = 0, WordB = 0;
  } NextFight;
  // Puts an effect of a map event at the end of the effect queue.
  void QueueEffect(const TDorn_Effect& effect, int32_t eventId, int32_t source, const void* sourceObject,
                   int32_t value);
  void PrepareFight(uint32_t target, uint8_t b1, uint8_t fightKind, uint8_t b2, uint8_t flag, uint8_t b3);
  void PrepareFightScene(int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5);
  // Sends the prepared fight request with the map word of the NPC or object (0 for players).
  void SendPreparedFight(int32_t mapWord);

  uint32_t LastMiniGameLeave = 0;

  // ---- organisations: the name last typed for a rank change or an expulsion of a player who is not in the
  //      player list (the replies that name him only by id use it)
  std::string OrgTargetName;
};

// The scene controller's state (absent outside the game): set by the controller's constructor, cleared by
// its destructor.
extern Tqe_SceneState* qe_SceneState;

// The fight screen copies the prepared parameters into its setup (absent: nothing). Owned here; the app
// installs it at start-up (app/qe_shellhooks_npc.cpp).
extern void (*qe_FightPreparedHook)(const Tqe_SceneState::TFightPrep& prep);
