// The map controller (`Tqe_MapCtrl`, global `qe_MapCtrl`): the camera (the view origin, the world point
// shown at the top-left corner of the 800 x 600 view) kept inside the map, the frame's draw list sorted by
// depth, and the placement searches on an occupancy grid around a point: free spots for followers, spots
// handed out one by one to a walking group, the reach test on the diamond grids and the snaps of a stopped
// figure to walkable ground.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include <memory>
#include <vector>

#include "foundation/qe_timer.h"
#include "platform/surface.h"
#include "map/Vor_Fire.h"
#include "map/qe_cell.h"

// What a draw-list entry holds: a figure or item of the world model, or a map object of the ground engine
// or the scene handler (no object, its index in `Index`).
enum class TDrawKind : uint8_t { MapObject, SceneElement, Man, Npc, Hunter, GroundItem, Body, Figure, ItemNpc, Child, Pet, Cart, Boat, Decoration, HqDecoration };

struct TDrawEntry {
  int32_t X = 0;  // foot point: second sort key
  int32_t Y = 0;  // first sort key
  const void* Object = nullptr;
  TDrawKind Kind = TDrawKind::MapObject;
  int32_t Index = 0;
};

class Tqe_MapCtrl {
 public:
  static constexpr int32_t kViewWidth = 800;
  static constexpr int32_t kViewHeight = 600;
  static constexpr int32_t kMaxDrawEntries = 2000;
  static constexpr int32_t kGridSize = 101;

  // ---- camera
  int32_t MinOriginX = 0, MinOriginY = 0;
  int32_t OriginX = 0, OriginY = 0;
  int32_t MapWidth = 0, MapHeight = 0;
  int32_t MaxOriginX = 0, MaxOriginY = 0;
  int32_t ScrollKey = 0;  // 0 none, 1 down, 2 right, 3 up, 4 left
  int32_t FocusX = 0, FocusY = 0;
  // ---- draw list
  int32_t DrawCount = 0;
  std::array<TDrawEntry, kMaxDrawEntries> DrawList{};
  const void* HeldGroundItem = nullptr;

  void SetMapSize(int32_t width, int32_t height);
  void CenterViewOn(int32_t x, int32_t y);
  // Records the focus only; the view does not move.
  void SetViewFocus(int32_t x, int32_t y);
  // The per-frame camera step for the followed figure.
  void FollowView(int32_t x, int32_t y);
  // Puts the view origin at (x, y) as far as the map's origin limits allow (the view keeping a ridden
  // vehicle in its middle shows no ground beyond the map's edges).
  void PlaceOrigin(int32_t x, int32_t y);
  // Inserts an entry in (y, x) order; a frame offering more than 2,000 entries loses the later ones.
  void AddToDrawList(const void* object, TDrawKind kind, int32_t x, int32_t y, int32_t index = 0);
  void ClearDrawList() { DrawCount = 0; }
  // Drops every entry and reference of an object that is being freed.
  void ForgetObject(const void* object);

  // Older names of the view origin.
  int32_t MapX(int32_t screenX) const { return screenX + OriginX; }
  int32_t MapY(int32_t screenY) const { return screenY + OriginY; }

  // ---- placement searches
  int32_t GridOriginColumn = 0, GridOriginRow = 0;
  // [column offset][row offset]: 0 free, -1 blocked ground, -2 a man stands there, -3 handed out.
  std::array<std::array<int16_t, kGridSize>, kGridSize> Grid{};
  int32_t FoundColumn = 0, FoundRow = 0;  // grid indexes of the cell the last ring search found
  int32_t FoundCount = 0;

  void BuildGrid(int32_t originColumn, int32_t originRow);
  void BuildGridAroundOwnMan();
  void SearchRing(int32_t centreColumn, int32_t centreRow, int32_t radius);
  // The first free cell on the rings around the point's cell, out to rounds rings (at most 50): the cell a
  // ring search on a grid built around the point would find, read straight from the walk grid and the men's
  // targets, so that the search costs the men and the cells it tries, not a whole grid. It leaves the grid,
  // its origin and the found cell of the group's searches as they are.
  bool FindFreeSpot(uint16_t& x, uint16_t& y, int32_t rounds);
  bool FindFollowerSpot(uint16_t& x, uint16_t& y, int32_t rounds) { return FindFreeSpot(x, y, rounds); }
  bool TakeFreeSpot(uint16_t& x, uint16_t& y, int32_t rounds);
  bool CanReachOnGrid(TCell a, TCell b) const;
  bool FitSpotOnGrid(uint16_t& x, uint16_t& y, int32_t ownX, int32_t ownY) const;
  // On the diamond grids: the point's cell is the man's or joins it through free cells within 5 cells each
  // way (the fit leaves such a point where it is and moves any other).
  bool IsNearReachable(uint16_t x, uint16_t y, int32_t manX, int32_t manY) const {
    uint16_t fx = x, fy = y;
    return FitSpotOnGrid(fx, fy, manX, manY) && fx == x && fy == y;
  }
  void SnapToWalkable(int32_t& x, int32_t& y) const;
  // Leaves the point unchanged (a stopped figure on the diamond grids stays where it stands).
  void SnapToFreeCell(int32_t& x, int32_t& y) const;

  // ---- world drawing: the ground, the depth-ordered draw list and the overlays of scene kinds 0 and 1.
  // Figures of other classes (NPCs, hunters, ground items, remains, followers...) are entered by list adders
  // registered in a fixed order and drawn by the passes registered for their draw kind; absent ones do
  // nothing.
  void DrawWorld();
  // The ground of the home scene (kind 8): draws the interior and whatever lies under the figures and enters
  // the standing pieces into the draw list (kind Decoration); absent, the home shows nothing.
  static inline std::function<void(int32_t vx, int32_t vy)> HomeGroundHook;
  // The ground of the headquarters scene (kind 6): the same for the headquarters' placed objects (their
  // standing parts enter the draw list as kind HqDecoration).
  static inline std::function<void(int32_t vx, int32_t vy)> HqGroundHook;
  // The cart scene: while the role rides a cart or ferry and looks into it, the tile map shows the vehicle's
  // interior instead; answers the ridden vehicle's number and whether the interior's scenery is drawn.
  // Absent or false: the plain tile map.
  static inline std::function<bool(int32_t& vehicle, bool& scenery)> CartSceneHook;
  static bool CartSceneRuns();
  // The interior of the ridden vehicle: the scene map's ground at (vx, vy), its riders and their children,
  // the elements and top elements only with the scenery.
  void DrawCartView(int32_t vx, int32_t vy, bool scenery);
  void DrawOverlays();
  void DrawManTops();
  // While Ctrl is held: the NPCs' name plates and the ground items again (their names show).
  void DrawCtrlNames();
  struct TKindPasses {  // a registry: the stage sets the passes (stage/qe_scene_passes.cpp)
    std::function<void(const TDrawEntry& entry, int32_t vx, int32_t vy)> Draw;     // main pass
    std::function<void(const TDrawEntry& entry, int32_t vx, int32_t vy)> Overlay;  // over every figure
    std::function<void(const TDrawEntry& entry, int32_t vx, int32_t vy)> Plate;    // name plates (option 64)
    std::function<void(const TDrawEntry& entry, int32_t vx, int32_t vy)> Under;    // first pass (remains)
    std::function<void(const TDrawEntry& entry, int32_t vx, int32_t vy)> Marker;   // status markers, first overlay
  };
  static void SetKindPasses(TDrawKind kind, TKindPasses passes);
  // Adders run after the men, by rising order (children 10, NPCs 20, hunters 30, ground items 40, springing
  // items 45, remains 50, carts 60, boats 70, item NPCs 80, lanterns 90), with the view and scene kind.
  static void RegisterListAdder(int order, std::function<void(int32_t vx, int32_t vy, int32_t sceneKind)> adder);
  static void ClearDrawPasses();
  // Read by the figures' drawing: the Ctrl key is held (names of items and NPCs shown).
  bool CtrlHeld = false;

  // ---- fireworks and the wedding birds (qe_mapctrl_fireworks.cpp)
  static constexpr int32_t kFireworkSlots = 100;
  static constexpr int32_t kFireworkParticles = 40;  // the most a firework has
  // A slot's particles: a run of FireParticles; Particles[i] points at the slot's particle i.
  struct TParticleRun {
    TVor_Fire* First = nullptr;
    size_t Count = 0;
    size_t size() const { return Count; }
    bool empty() const { return Count == 0; }
    TVor_Fire* operator[](size_t i) const { return First + i; }
    TVor_Fire* begin() const { return First; }
    TVor_Fire* end() const { return First + Count; }
  };
  struct TFireworkSlot {
    uint8_t Kind = 0;  // 0 free, 1..5
    uint16_t Count = 0;
    uint32_t LastStep = 0;  // the particles' own LastStep: launched together, they always step together
    TParticleRun Particles;
  };
  std::array<TFireworkSlot, kFireworkSlots> Fireworks;
  // The particles of every slot in one block, kFireworkParticles places per slot (made at the first launch):
  // a show steps and draws them in memory order, with no allocation per firework.
  std::vector<TVor_Fire> FireParticles;
  // Where each particle of FireParticles draws (same places): its world point and frame, written when it is
  // launched and when it steps, so that drawing a frame reads these few bytes rather than the particles.
  using TFireSpot = TVor_Fire::TSpot;
  std::vector<TFireSpot> FireSpots;
  std::array<int16_t, kFireworkSlots> FireworkAges{};
  // The frames of each kind's picture as they draw, captured once for the picture service and picture they
  // were taken from; the particles draw them straight onto the back surface.
  struct TFireFrames {
    const void* Pictures = nullptr;
    int32_t Picture = -1;
    TVor_Fire::TFramePixels Frames;
  };
  std::array<TFireFrames, 5> FireFrames;
  uint32_t LastShowStep = 0;
  bool ShowOn = false;
  bool BigBurstPending = false;
  int16_t ShowCounter = 0;
  uint8_t ShowStyle = 0;
  bool WeddingBirdsOn = false;
  bool SecondPhase = false, ThirdPhase = false;
  struct TBird { int32_t X = 0, Y = 0; };
  struct TBirdPair { TBird Left, Right; };
  TBirdPair LeadPair;
  std::array<TBirdPair, 5> FirstPhase;
  std::array<TBirdPair, 3> ThirdPhasePairs;
  int32_t BirdFrame = 0;
  plat::Rect BirdSource{0, 0, 36, 36};
  int32_t WeddingTextsLaunched = 0;  // text fireworks the lead pair started (counted for the tests)
  static constexpr std::array<std::array<int32_t, 2>, 5> kShowPoints = {{{100, 100}, {600, 250}, {300, 150}, {530, 380}, {350, 300}}};

  void LaunchFirework(int32_t sx, int32_t sy, uint8_t kind, uint8_t pattern);
  void AgeFireworks();
  void DrawFireworks();
  void LaunchShowFirework();
  void LaunchStyledFirework(uint8_t style);
  // The show step, the fireworks and the birds of one drawn frame (the overlay pass).
  void ShowStep();
  // Starts a show: counter 0 the whole show, 65 the last ten steps, 1000 no launches of its own.
  void StartShow(int16_t counter, uint8_t style);
  // The screen flash of an item use or a guessing win: the show's last steps in its current style.
  void StartScreenFlash() { StartShow(70, ShowStyle); }
  // The wedding's celebration: the whole show with the big burst first and, with birds, a fresh flight (the
  // birds are put back on their start points, so a second wedding flies again).
  void StartWedding(bool birds);
  void ResetWeddingBirds();
  void DrawWeddingBirds();
  void StepLeadBirds();
  void StepBirdPair(TBirdPair& pair, int32_t dx, int32_t dy, bool startsSecondPhase);
  void LaunchWeddingText();
  void FreeFireworks();
  int32_t LiveFireworks() const;
  Tqe_MapCtrl();
  ~Tqe_MapCtrl();
  Tqe_MapCtrl(const Tqe_MapCtrl&) = delete;
  Tqe_MapCtrl& operator=(const Tqe_MapCtrl&) = delete;
 private:
  void AdvanceBirdFrame();
  ZqwTime birdWatch_;
 public:

 private:
  void MarkMenAndGround(const void* skip);
  void RunMainPass(int32_t vx, int32_t vy);
  int32_t cellSize_ = 16;
  // The free-spot search's marks of the men's target cells: a cell is taken when it holds the current stamp.
  std::array<std::array<uint16_t, kGridSize>, kGridSize> menMarks_{};
  uint16_t menStamp_ = 0;
};

// The map controller; created with the world, nullptr outside the game.
extern Tqe_MapCtrl* qe_MapCtrl;
