// The scene controller: created when the game is entered; its world set-up creates the world managers and
// the own character, FrameStep runs once a tick, DrawScene and DrawOverlays draw the scene around the
// windows, ChangeMap loads a map and shows it, and FreeWorld frees everything its set-up created.
//
// Objects of other parts of the game (fight screen, games, carts, boats, home and headquarters grids,
// children, pets, item NPCs, war windows...) take part through fixed-order pass slots: each registers a
// pass under a slot and an order number; an absent pass does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "foundation/qe_graph.h"

class Tqe_SceneCtrl;

// The slots, in the order a frame meets them.
enum class TSceneSlot : uint8_t {
  Frame,           // FrameStep, after the men and the camera
  WorldKind,       // DrawScene: the world of a scene kind the map controller does not draw (6, 8, 12, ...)
  Effects,         // DrawScene: the effect manager's step over the world, before the lit present
  Overlays,        // DrawOverlays, after the map controller's overlays
  MapChangeReset,  // BeginMapChange: the map-bound features reset themselves
  MapLoaded,       // ChangeMap: after the new map is up (NPCs, hunters, weather...)
  Count
};

using TScenePass = std::function<void(Tqe_SceneCtrl& scene)>;
// Registers (or, with the same slot and order, replaces) a pass; passes of one slot run by rising order.
void RegisterScenePass(TSceneSlot slot, int order, TScenePass pass);
void ClearScenePasses();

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

// The light pictures of aura kinds 1..4, two frames each (16-bit light values, made with the world).
extern std::array<std::array<Tqe_PlainPic, 2>, 4> qe_AuraLightPictures;
void MakeAuraLightPictures();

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
#include "map/Dorn_EventPack.h"

class Tqe_SceneCtrl {
 public:
  // Scene kinds: 0 tile map, 1 scene map, 2 fight, 3 mini-game, 4 dice game, 6 headquarters, 7 headquarters
  // decoration editing, 8 home, 11 an editor, 12 sea headquarters editor.
  static constexpr int32_t kTileMap = 0;
  static constexpr int32_t kSceneMap = 1;
  static constexpr int32_t kFight = 2;
  static constexpr int32_t kMiniGame = 3;

  // The own character id and name the world is set up for.
  Tqe_SceneCtrl(int32_t ownId = 0, std::string ownName = {});
  ~Tqe_SceneCtrl();
  Tqe_SceneCtrl(const Tqe_SceneCtrl&) = delete;
  Tqe_SceneCtrl& operator=(const Tqe_SceneCtrl&) = delete;

  int32_t SceneKind = kTileMap;
  int32_t SavedSceneKind = kTileMap;
  int32_t SceneMode = 0;
  int32_t MapId = 0;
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
    TDorn_Effect Record;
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
  // Timed action: duration by the cursor kind (ms; only kind 45 is known: 5,000).
  static uint32_t TimedActionDuration(int32_t cursorKind);
  int32_t TimedActionCursor = 0;
  std::function<void()> OnTimedActionEnd;

  // Creates the world managers and the own character into their globals (those already there are kept).
  void SetupWorld();
  // Frees what SetupWorld created.
  void FreeWorld();
  bool WorldReady() const { return worldMade_; }
  // The per-tick step.
  void FrameStep();
  // Per frame: the scene before the windows, the overlays after them.
  void DrawScene();
  void DrawOverlays();
  // Starts a map change: the cursor and the effect queue are reset and the map-bound features reset.
  void BeginMapChange();
  // Loads the map (the scene kind from the scene table) and shows it with the own man on it.
  void ChangeMap(int32_t mapId);
  // Loads the ground of the map into the engine of its kind and sizes the map controller.
  bool RestoreMapScene(int32_t mapId);
  // Makes the loaded map the shown scene: kind, view on the own man, music and weather.
  void ShowSceneMap(int32_t mapId);
  // The background music kind 1..4.
  int32_t GetMusicKind() const;
  // Removes the finished first scene effect and clears the waiting flags (the controller's and the pack's).
  void PopEffect();
  void ClearEffects();
  // The game clock.
  void SetGameTime(int32_t value);
  void SetGameTimeNow(int32_t value);
  int32_t GameTime() const;
  void UpdateGameClock();
  // True, after posting "此场景无法" + the action's name, when the current map forbids the action (0..7).
  bool IsActionForbidden(int action);
  // The game's scene kind is a mini-game.
  bool isMiniGameScene() const { return SceneKind == kMiniGame; }

  // ---- the fight scene
  uint8_t FightWeather = 0;  // pending for the end of the fight: 1 on, 2 off, 0 none
  // Writes the fight's start parameters into the fight object from a server fight's start record.
  void SetUpServerFight(const TFightStartRecord& record);
  // The same with the record's fields in the order the fight start hands them over.
  void SetUpServerFight(uint32_t fightValue, bool side, uint8_t byteA, uint8_t byteB, uint8_t fightKind,
                        uint8_t byteC, uint8_t participantMode, int32_t sceneId, uint32_t fightValue2,
                        uint16_t fightWord);
  // A fight that the map event object of the index defines: the record's fields, the object's index and
  // the fight code of its event.
  void SetUpEventFight(uint32_t fightValue, uint16_t zero, uint16_t eventIndex, uint32_t fightValue2,
                       uint8_t byteA, uint8_t side, int32_t sceneId, uint8_t fightKind, uint8_t byteC,
                       uint8_t participantMode, uint8_t byteB);
  // Leaves the fight scene for the map (the fight object is freed).
  void LeaveFightScene();
  // The fight scene's step of every frame.
  void FightSceneStep();
  // ---- map events, the effect queue and fight preparation (qe_scene_effects.cpp)
  // The game double hour 0..11 and quarter 0..7; SetGameClock applies the NPC show rules on a change.
  int32_t GameDoubleHour = 0, GameQuarter = 0;
  void SetGameClock(int32_t doubleHour, int32_t quarter);
  // The parameters of the next fight request, filled by PrepareFight.
  struct TFightPrep {
    uint32_t Target = 0;
    std::array<uint8_t, 6> Setup{};
    uint32_t ValueA = 0, ValueB = 0;
    uint16_t WordA = 0, WordB = 0;
  } NextFight;
  void QueueEffect(const TDorn_Effect& effect, int32_t eventId, int32_t source, const void* sourceObject,
                   int32_t value);
  void RunEffect();
  void RunEventEffects(int32_t value);
  // The talk window's answer click leaves the hiding of the window and the end of the question effect to the
  // window (fromTalkWindow); the server's answer does both here.
  void AnswerEvent(bool yes, bool fromTalkWindow = false);
  void ConfirmRest(bool ok, int32_t value);
  void ShowEventQuestion();
  void PrepareFight(uint32_t target, uint8_t b1, uint8_t fightKind, uint8_t b2, uint8_t flag, uint8_t b3);
  void PrepareFightScene(int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5);
  // Sends the prepared fight request with the map word of the NPC or object (0 for players).
  void SendPreparedFight(int32_t mapWord);
  // The event fight of a map event (fight code, object number, source).
  void StartEventFight(uint16_t fightCode, int32_t objectNumber, const void* source);
  // The world's share of the frame step: NPC and hunter ticks, then the head effect when nothing waits.
  void StepEventsAndFigures();
  // Loads the map objects and events of the map and places its NPCs and hunters (outside kinds 6 and 8).
  void LoadMapEvents(int32_t mapId);
  // The fight scene's drawing of every frame: the battle into the scene picture, then onto the back surface.
  void DrawFightScene();

  // ---- the mini-games' hand-over: EnterMiniGame starts the game of a mode in the mini-game kind (the game
  //      object comes from the mini-game factory, none by default); LeaveMiniGame puts the scene and the HUD
  //      back, reports the outcome to the map event that started the game and lets the event queue go on
  //      (qe_scene_hosting.cpp)
  void EnterMiniGame(int32_t mode);
  void LeaveMiniGame();
  uint32_t LastMiniGameLeave = 0;

  // ---- organisations: the name last typed for a rank change or an expulsion of a player who is not in the
  //      player list (the replies that name him only by id use it)
  std::string OrgTargetName;

 private:
  int32_t ownId_;
  std::string ownName_;
  bool worldMade_ = false;
  bool madeGround_ = false, madeScene_ = false;
  uint8_t lastDoubleHour_ = 255, lastQuarter_ = 255;
  bool mapShown_ = false;
};

// The scene controller (absent outside the game).
extern Tqe_SceneCtrl* qe_SceneCtrl;

// Puts the NPCs, hunters, ground items, remains and followers into the map controller's draw list and passes
// (once for the program; the world set-up calls it).
void RegisterWorldDrawPasses();
