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

#include "map/qe_scenestate.h"
#include "platform/surface.h"

class Tqe_SceneCtrl;

// The slots, in the order a frame meets them.
enum class TSceneSlot : uint8_t {
  Frame,           // FrameStep, after the men and the camera
  DrawStart,       // DrawScene: first, in every scene kind (the timed item effects count down)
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

// The scene controller holds the scene state (map/qe_scenestate.h) and runs the scene.
class Tqe_SceneCtrl : public Tqe_SceneState {
 public:
  // The own character id and name the world is set up for.
  Tqe_SceneCtrl(int32_t ownId = 0, std::string ownName = {});
  ~Tqe_SceneCtrl();
  Tqe_SceneCtrl(const Tqe_SceneCtrl&) = delete;
  Tqe_SceneCtrl& operator=(const Tqe_SceneCtrl&) = delete;

  // Timed action: duration by the cursor kind (ms; only kind 45 is known: 5,000).
  static uint32_t TimedActionDuration(int32_t cursorKind);
  // Whether the house behind a first-floor house map is built (the housing's lots; absent: every house is).
  // A map change into an odd map of 23000..25000 whose house is not built is dropped.
  static inline std::function<bool(int32_t map)> HouseBuiltHook;
  // The housing's door plate: cleared (false) every frame, set with the map behind the hovered door.
  static inline std::function<void(bool on, int32_t map)> DoorPlateHook;
  // Owned by the stage, set by the timed action's starter; nothing sets it yet.
  std::function<void()> OnTimedActionEnd;

  // Creates the world managers and the own character into their globals (those already there are kept).
  void SetupWorld();
  // Frees what SetupWorld created.
  void FreeWorld();
  bool WorldReady() const { return worldMade_; }
  // The per-tick step.
  void FrameStep();
  // The hover test of map events: on a town area the NPC under the mouse whose event changes the map
  // shows the door plate of the house behind it.
  void HoverMapEvents();
  // Per frame: the scene before the windows, the overlays after them.
  void DrawScene();
  void DrawOverlays();
  // True when DrawScene will write every pixel of dst (its whole clip being the whole surface), so that the
  // frame need not clear dst before it.
  bool SceneCoversFrame(const plat::SurfaceView& dst) const;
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
  void UpdateGameClock();
  // The game's scene kind is a mini-game.
  bool isMiniGameScene() const { return SceneKind == kMiniGame; }

  // ---- the fight scene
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
  // SetGameClock sets the game double hour and quarter and applies the NPC show rules on a change.
  void SetGameClock(int32_t doubleHour, int32_t quarter);
  void RunEffect();
  void RunEventEffects(int32_t value);
  // The talk window's answer click leaves the hiding of the window and the end of the question effect to the
  // window (fromTalkWindow); the server's answer does both here.
  void AnswerEvent(bool yes, bool fromTalkWindow = false);
  void ConfirmRest(bool ok, int32_t value);
  void ShowEventQuestion();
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

  // ---- the team contest's roster: slots 1..10 at [0..9], each a man id and the hero role (0 none, 1..36) he
  //      chose; the events message fills it, the role choice window reads slots 1..5
  struct TTeamRosterSlot {
    int32_t ManId = 0;
    uint8_t Role = 0;
  };
  std::array<TTeamRosterSlot, 10> TeamRoster{};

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

// Clears the work picture but for `ground` (window coordinates), which a frame covers first; an empty
// ground: all of it.
void ClearWorkPictureAround(const plat::Rect& ground);

// Puts the NPCs, hunters, ground items, remains and followers into the map controller's draw list and passes
// (once for the program; the world set-up calls it).
void RegisterWorldDrawPasses();
