// The scene controller: created when the game is entered; its world set-up creates the world managers and
// the own character, FrameStep runs once a tick, DrawScene and DrawOverlays draw the scene around the
// windows, and FreeWorld frees everything its set-up created.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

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

class Tqe_SceneCtrl {
 public:
  // Scene kinds: 0 tile map, 1 scene map, 2 fight, 3 mini-game.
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
  };
  std::deque<TSceneEffect> Effects;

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
  void BeginMapChange();
  void ChangeMap(int32_t mapId);
  // The background music kind 1..4.
  int32_t GetMusicKind() const;
  // Removes the finished first scene effect and clears the waiting flag.
  void PopEffect();

  // ---- the fight scene
  uint8_t FightWeather = 0;  // pending for the end of the fight: 1 on, 2 off, 0 none
  uint8_t WeatherOn = 0;
  // Writes the fight's start parameters into the fight object from a server fight's start record.
  void SetUpServerFight(const TFightStartRecord& record);
  // Leaves the fight scene for the map (the fight object is freed).
  void LeaveFightScene();
  // The fight scene's step of every frame.
  void FightSceneStep();
  // The fight scene's drawing of every frame: the battle into the scene picture, then onto the back surface.
  void DrawFightScene();

 private:
  int32_t ownId_;
  std::string ownName_;
  bool worldMade_ = false;
};

// The scene controller (absent outside the game).
extern Tqe_SceneCtrl* qe_SceneCtrl;
