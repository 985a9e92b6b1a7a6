// The man manager (`Tqe_ManManager`, global `qe_Mans`): every man of the current map in 2,800 fixed slots
// found by id (slot 0 the own man, `MyRole`), with holes left by removals and a high-water mark
// (`UsedCount`); the own man's carried state across a map change; the own man's path and walking on every
// map kind with the step reports; the per-frame update of all men; the reach test between men, the nearby
// men and the men of the frame's draw list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/qe_cell.h"
#include "world/qe_man.h"

class Tqe_FindPath;
struct TManPictures;
class Tqe_MapCtrl;

class Tqe_ManManager {
 public:
  static constexpr int32_t kMaxMen = 2800;
  static constexpr int32_t kMaxNearby = 251;
  // The reach test's window.
  static constexpr int32_t kReachColumns = 45;
  static constexpr int32_t kReachRows = 34;

  Tqe_ManManager();
  ~Tqe_ManManager();
  Tqe_ManManager(const Tqe_ManManager&) = delete;
  Tqe_ManManager& operator=(const Tqe_ManManager&) = delete;

  // ---- the own man's carried state and path
  int32_t KeptSpeed = 0;
  int32_t PathStep = 0;  // next way point of the own man's path; below 1 when none is followed
  int32_t PathTargetX = 0, PathTargetY = 0;
  int32_t PathOriginColumn = 0, PathOriginRow = 0;
  // The own character's horse race runs (the request sender clears it); until then the race map takes no
  // walk on its tiles.
  bool RaceRunning = false;
  // The fast walk (Alt+J) is on: the ground clicks ask for the running walk.
  bool RunFlag = false;
  int32_t KeptAuraKind = 0;
  uint32_t KeptAuraStart = 0, KeptAuraDuration = 0;
  int32_t KeptCart1Kind = 0;
  struct TSkillEffect {
    int32_t dx = 0, dy = 0, word = 0;
    uint8_t variant = 0;
    int32_t id = 0;
    uint32_t start = 0, duration = 0;
  } KeptSkillEffect;
  int32_t KeptCart2Kind = 0;
  int32_t KeptPetKind = 0;
  int32_t ManCount = 0;
  // Window-picture indexes of the shared effect pictures (entries 2801..2805 and 2810..2812 of the slot table
  // in the old layout): "fgt001", "anm001", "anm014", "anm008", "anm012", "anm021", "seaf68", "anm022".
  std::array<int32_t, 8> EffectPictures{};
  int32_t OrgFirstPicture = -1;
  // The shared pictures of the men's drawing (LoadPictures; empty until then).
  std::unique_ptr<TManPictures> Pictures;
  // Loads the shared pictures and the effect picture indexes (the world set-up calls it).
  void LoadPictures();
  // Shared animation frames and their clocks.
  int32_t FrameA = 0, FrameB = 5, FrameC = 5, FrameD = 5, FrameE = 1, FrameF = 0;
  uint32_t FrameAClock = 0, FrameBClock = 0, FrameCClock = 0, FrameDClock = 0, FrameEClock = 0, FrameFClock = 0;
  // The mount kept across a map change (filled with MountKept by the map-change handlers).
  uint8_t KeptMountKind = 0;
  std::string KeptMountName;
  uint32_t KeptMountValue = 0;
  uint16_t KeptMountWord = 0;
  uint8_t KeptRoleMountByte = 0;
  uint8_t MountKept = 0;
  uint8_t KeptRiding = 0;
  uint8_t LeapArmed = 0;
  uint8_t LeapRadius = 0;
  // ---- the own man across an own map change: his id and looks, and his mount (KeepOwnMount fills the kept
  // mount fields before ClearMen; RestoreOwnMan gives them back)
  int32_t KeptOwnId = 0;
  uint8_t KeptHeadKind = 0, KeptBodyKind = 0, KeptStatusByte3 = 0, KeptTitleIndex = 0;
  int32_t KeptGoodEvil = 0, KeptKillerMark = 0;
  void KeepOwnMount();
  Tqe_Man* MyRole = nullptr;
  int32_t UsedCount = 0;
  int32_t MarkerStyle = 0;
  // Ids that walk at speed 1000 when added (a test setting; empty by default).
  std::vector<int32_t> FastTestIds;
  // The ranking union's rank (animates FrameE while above 0).
  int32_t RankUnionRank = 0;

  // ---- slots
  int32_t IndexOfId(int32_t id) const;
  Tqe_Man* GetMan(int32_t slot) const;
  // slot := the first empty slot (true) or the slot of the man with the id (false), whichever comes first in
  // 0..UsedCount; -1 (false) when every slot is taken.
  bool FindSlot(int32_t id, int32_t& slot) const;
  // The slot of the man with the id, created when needed; -1 when all 2,800 slots hold other men.
  int32_t AddMan(int32_t id);
  void RemoveMan(int32_t id);
  void ClearMen();
  // The own man after ClearMen at (x, y) with what he kept; the role's id and look codes (0: none) win over
  // the kept ones.
  void RestoreOwnMan(int32_t x, int32_t y, int32_t roleId = 0, uint8_t roleHead = 0, uint8_t roleBody = 0);
  int32_t GetOwnWalkDirection() const;
  // The names of a sect (the sect list) and an organisation (the organisation list); empty when unknown.
  static std::string GetFactionName(int32_t sectId);
  static std::string GetOrgName(int32_t orgId);
  static std::string FilterName(const std::string& text);
  // The cached sect and organisation names of every man's and every listed player's record, each id looked up
  // once (the lists hold hundreds of ids, the player list thousands of records). The organisation names come
  // from `nameOf` when given, else from the player list's lookup.
  void RefreshFactionNames();
  void RefreshOrgNames(const std::function<std::string(uint16_t orgId)>& nameOf = {});

  // Forwarders kept for the callers that knew the own man by these names.
  Tqe_Man& OwnMan() { return *MyRole; }
  const Tqe_Man& OwnMan() const { return *MyRole; }
  int32_t OwnId() const { return MyRole ? MyRole->Id : 0; }

  // Hands a freed man's references (hover target, cursor target) to their owners so none is left dangling.
  using TManFreedHook = void (*)(const Tqe_Man* man);
  static void AddManFreedHook(TManFreedHook hook);

  // ---- the own man's walking
  void WalkOnTileMap(int32_t x, int32_t y);
  void WalkOnSceneMap(int32_t x, int32_t y);
  void SailOnSceneGrid(int32_t x, int32_t y);
  void WalkOnTileMapCentred(int32_t x, int32_t y);
  void WalkOnSceneMapCentred(int32_t x, int32_t y);
  void WalkOnDiamondGrid(int32_t x, int32_t y);
  void WalkOnDiamondGridOrdered(int32_t x, int32_t y) { WalkOnDiamondGrid(x, y); }
  bool IsItemNpcBlocked(TCell cell) const;
  void UpdateMen();
  // The heart ride of a man ended on its arrival (own man at ride speed 100: the server is told).
  void EndHeartRide(Tqe_Man& man, bool atRideSpeed100);

  // ---- reach test, nearby men, draw list
  bool CanReachMan(int32_t id);
  bool CanReachManObj(const Tqe_Man* man);
  void GetNearbyManIds(uint8_t& count, std::vector<int32_t>& ids) const;
  void AddMenToDrawList(int32_t vx, int32_t vy);
  void AddCartMenToDrawList(int32_t vx, int32_t vy);
  void AddDeckMenToDrawList(int32_t vx, int32_t vy);

  // ---- timed effects, the marker and the heart ride of men
  void StartEffect1(int32_t slot);
  void StartEffect16(int32_t slot);
  void ShowMarker(int32_t id);
  void ClearMarker(int32_t slot);
  void PlaceRidePoints(int32_t slot, int32_t x, int32_t y);
  void StartHeartAction(int32_t slot);
  void LinkHeartPair(int32_t idA, int32_t idB);
  void EndHeartPair(int32_t idA, int32_t idB);
  void ClearHeartAction(int32_t slot);
  // The own man's ride length in seconds (from the role's attributes 26 or 22 div 50); a hook of the role,
  // absent by default (10,000 like any other man); and the end of a cancelled ride of the own man.
  static int32_t (*OwnRideSecondsHook)(bool female);
  static void (*OwnRideCancelledHook)(bool female);

 private:
  enum class TMove { Step, Ordered, Sail };
  struct TGridWalk {
    int32_t size;
    Tqe_FindPath* finder;
    int sceneKind;
    bool itemNpc;
    TMove move;
  };
  void FreeSlot(int32_t slot);
  void MoveTo(TMove move, int32_t x, int32_t y, bool diamond);
  void ReportStep(int32_t x, int32_t y);
  void GridWalk(const TGridWalk& k, TCell origin, TCell own, TCell target, int32_t x, int32_t y);
  void BuildDiamondWaypoints(int sceneKind, TCell origin, int32_t x, int32_t y);
  void StraightDiamondWaypoint(int sceneKind, int32_t x, int32_t y);
  bool LineClear(int sceneKind, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  bool ReachSearch(int kind, TCell a, TCell b, int32_t shift);
  bool CanReach(const Tqe_Man* man, int32_t shift);

  std::array<std::unique_ptr<Tqe_Man>, kMaxMen> slots_;
  // The finder and cell size of the path being followed (a boat path keeps the one that found it).
  Tqe_FindPath* pathFinder_ = nullptr;
  int32_t pathCellSize_ = 16;
  bool pathSails_ = false;
  bool pathDiamond_ = false;
  std::array<uint8_t, kReachColumns * kReachRows> reach_{};
};

// The man manager; created with the world, nullptr outside the game. `qe_ManManager` is the older name.
extern Tqe_ManManager* qe_Mans;
inline Tqe_ManManager*& qe_ManManager = qe_Mans;
