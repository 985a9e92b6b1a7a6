// Everything that moves on a sea map: the players' boats (`TVor_Boat`), the server's NPC boats
// (`TVor_NpcBoat`), the shots in flight (`TVor_Ammunition`), the short animated effects (`TVor_AmmuFire`) and
// their one owner, the boat manager (`TVor_BoatManager`, global `qe_BoatManager`, nil while the player is off
// the sea maps). The server drives the manager through the sea message (kind 186); the scene ticks it every
// frame and the map control draws its boats in depth order.
//
// The manager reaches the rest of the client through a few members the feature fills from the running client
// (the own man's id, the current map, the sea bits, the request sender); tests fill them with their own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qe_graph.h"

class TVor_BoatManager;
class TVor_BoatFire;
class TVor_SeaRain;

struct TSeaRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

// Sea-map size in pixels.
inline constexpr int32_t kSeaWidth = 12800, kSeaHeight = 9600;
// The motion unit: a velocity of 1 moves a boat 0.1259 pixels in 100 ms.
inline constexpr double kSeaSpeedUnit = 0.1259;
// NPC boat ids lie above this; their last decimal digit is their class.
inline constexpr int64_t kNpcBoatIdBase = 100000000;

// Rounds half to even.
int32_t SeaRound(double v);
// The point widened by dx and dy, kept on the sea map (left and top at least 0, a right edge at or past
// 12,800 becomes 12,750, a bottom edge at or past 9,600 becomes 9,550).
TSeaRect SeaWidenedRect(int32_t x, int32_t y, int32_t dx, int32_t dy);
// The boat pictures by class: sunk (41094, 41095), sailing and damaged.
bool IsSunkPictureId(uint32_t picture);
uint32_t SailingPictureOf(int cls);
uint32_t DamagedPictureOf(int cls);

// ---- player boats
class TVor_Boat {
 public:
  explicit TVor_Boat(int cls);

  int32_t OwnerId = 0;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t PrevTargetX = 0, PrevTargetY = 0;
  uint32_t MoveStamp = 0, FrameStamp = 0, LightStamp = 0;
  uint8_t State = 0;  // 0 idle, 1 sailing, 3 sunk
  uint8_t Facing = 7;
  uint8_t Frame = 0, LightFrame = 0;
  uint8_t FrameCount = 4;
  uint16_t FrameInterval = 0;
  uint32_t Picture = 0;
  uint8_t Class = 0;
  uint8_t LightFrameMax = 1;
  uint16_t BoxWidth = 0, BoxHeight = 0, BoxLeft = 0, BoxTop = 0;
  std::string Name;
  int16_t Hull = 0, MaxHull = 0;
  uint16_t Bearing = 45;
  int32_t Vx = 0, Vy = 0;
  uint8_t Hidden = 0, ContactReported = 0;
  uint8_t Camp = 0;  // the sea-zone siege side: 2 attacking, 0 and 1 defending
  int32_t ExactX = 0, ExactY = 0;
  uint8_t InFort = 0;  // the boat's crew sits in a battery fort
  // The own boat's sailing order has gone out and the server's motion for it has not come yet.
  bool OrderOut = false;

  void Tick(TVor_BoatManager& m);
  void SailTo(TVor_BoatManager& m, int32_t x, int32_t y);
  void SetState(uint8_t state);
  void BowPoint(int32_t& x, int32_t& y) const;
  void Draw(int32_t vx, int32_t vy, bool sceneBusy, bool night) const;
  void DrawName(int32_t vx, int32_t vy) const;
  // The picture's box on the map: (x - boxLeft, y - boxTop) with the box's width and height.
  bool BoxHolds(int32_t x, int32_t y) const;
  // A click on the boat's figure: the own boat's deck view, unless the boat or the player may not go there.
  void OnClicked();
};

// ---- NPC boats
class TVor_NpcBoat {
 public:
  explicit TVor_NpcBoat(int cls);

  int32_t Id = 0;
  int32_t X = 0, Y = 0;
  int32_t OrderX = 0, OrderY = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t GunTargetX[3][3]{}, GunTargetY[3][3]{};
  uint32_t MoveStamp = 0, FrameStamp = 0, LightStamp = 0;
  uint8_t State = 0;
  uint8_t Facing = 7, Frame = 0, LightFrame = 0, FrameCount = 4;
  int16_t FrameInterval = 0;
  uint32_t Picture = 0;
  uint8_t Class = 0;
  uint8_t LightFrameMax = 1;
  uint16_t BoxWidth = 0, BoxHeight = 0, BoxLeft = 0, BoxTop = 0;
  std::string Name;
  int16_t Hull = 0, MaxHull = 0;
  uint16_t Bearing = 45;
  int32_t Vx = 0, Vy = 0;
  int32_t Controller = 0;
  TSeaRect HomeRect, ZoneRect;
  uint32_t LastShot = 0;
  std::array<TSeaRect, 13> PatrolCells{};  // 1..12 used
  uint32_t LastScan = 0;
  uint8_t Chasing = 0;
  uint32_t LastDecision = 0;
  uint8_t Cell = 12;
  uint32_t SunkStamp = 0;
  uint8_t RemoveMe = 0;
  uint8_t GunCount = 0;
  uint8_t CurrentGun = 1;
  uint8_t VolleyDone = 0;

  void Tick(TVor_BoatManager& m);
  void BuildPatrolCells();
  bool ChooseTarget(TVor_BoatManager& m);
  // The elevation 15..85 for a shot at the point, -1 when the distance lies in no band.
  int FireAngle(TVor_BoatManager& m, int32_t tx, int32_t ty);
  void ScanTargets(TVor_BoatManager& m);
  void FireVolley(TVor_BoatManager& m);
  void SailTo(TVor_BoatManager& m, int32_t x, int32_t y);
  void SetState(uint8_t state);
  bool IsInHomeRect(int32_t x, int32_t y) const { return HomeRect.Contains(x, y); }
  // Also marks a boat sunk more than 4,000 ms ago for removal (then draws nothing).
  void Draw(int32_t vx, int32_t vy, bool sceneBusy);
  void DrawName(int32_t vx, int32_t vy) const;
};

// ---- shots
class TVor_Ammunition {
 public:
  TVor_Ammunition(int kind, int angle, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int launchClass);

  int32_t Id = 0;
  int32_t X = 0, Y = 0;
  int32_t StartX = 0, StartY = 0, TargetX = 0, TargetY = 0;
  int32_t GroundStartX = 0, GroundStartY = 0, GroundTargetX = 0, GroundTargetY = 0;
  uint32_t StartStamp = 0, FrameStamp = 0;
  int32_t Speed = 0;
  uint8_t State = 1;  // 1 ballistic, 0 landed
  uint8_t Direction = 0;
  uint8_t Frame = 0, FrameCount = 4;
  uint16_t FrameInterval = 100;
  uint8_t Kind = 0;
  double Vx = 0, Vy = 0, V = 0;
  float Height = 0, Gravity = 0;
  int32_t LandingY = 0;
  uint8_t CameBack = 0;
  int8_t TargetSide = 0;
  uint8_t ImpactDone = 0;
  int32_t ShadowX = 0, ShadowY = 0;
  uint16_t RowTop = 0, RowBottom = 0;
  uint8_t Report = 0, FromNpc = 0;
  // The projectile manager's shots: the launcher (4 thrown, 5 straight with an arc), the heavy-impact and
  // own-throw flags, and the arc of flight mode 4 (State 4).
  uint8_t Launcher = 0, HeavyImpact = 0, OwnerFlag = 0;
  int32_t ArcHeight = 0;
  double LobDistance = 0;
  uint16_t LobPeak = 0;

  int8_t SideOfLine(int32_t px, int32_t py) const;
  // One frame of flight and of the frame animation; true in the frame the shot lands.
  bool Move();
  // One frame of flight; true in the frame the shot lands (the boat manager's shots report their impact).
  bool Update(TVor_BoatManager& m);
  // Flight mode 4: the arc between start and target.
  void StartArc();
  void Draw(int32_t vx, int32_t vy) const;

 private:
  void SetLaunch(int angle, int launchClass);
};

// ---- effects
// Frame size, last frame, strip entry and archive of an effect kind; nullptr for kinds without a strip.
struct TEffectSize {
  uint16_t width, height;
  uint8_t last;
  const char* entry;
  const char* archive;
};
const TEffectSize* EffectSizeOf(int kind);
class TVor_AmmuFire {
 public:
  explicit TVor_AmmuFire(int kind);

  uint8_t Kind = 0;
  int32_t Id = 0;
  int32_t X = 0, Y = 0;
  uint16_t FrameWidth = 0, FrameHeight = 0;
  uint32_t FrameStamp = 0;
  uint8_t Frame = 0, LastFrame = 0;
  uint8_t Finished = 0;
  int32_t AttachSlot = -1;
  int32_t AttachDx = 0, AttachDy = 0;
  uint8_t AttachedToNpc = 0;
  uint8_t Fresh = 0;  // started inside a draw pass: drawn from the next one

  void Tick(TVor_BoatManager& m);
  void Draw(TVor_BoatManager& m, int32_t vx, int32_t vy);
  // The frame step alone (100 ms for kinds 1..10, 60 ms for the others); true when the effect just ended.
  bool StepFrame();
  // Adds the current frame of the strip onto the scene picture at the point less the camera.
  void DrawFrame(const Tqe_PlainPic* strip, int32_t vx, int32_t vy) const;
};
// An effect's frame strip loaded from its archive; nullptr when the kind has none or it is missing.
std::unique_ptr<Tqe_PlainPic> LoadEffectStrip(int kind);

// ---- tables read from the data folder
struct TShipPartRecord {
  uint8_t Id = 0;
  std::string Name;
  uint8_t Listed = 0;
  std::array<uint16_t, 5> MaterialCode{};
  std::array<uint8_t, 5> MaterialCount{};
  std::array<uint8_t, 3> SkillNumber{}, SkillLevel{};
  uint8_t PanelValue = 0;
  uint8_t PartClass = 0;
  uint8_t Load = 0;  // the capacity a store room adds
};
struct TNpcShipRecord {
  uint32_t Id = 0;
  std::string Name;
  uint16_t HomeX = 0, HomeY = 0;
};
// "ShipItem.dat": a u32 count then 54-byte records; the count is clamped to what the file holds.
std::vector<TShipPartRecord> ParseShipParts(std::string_view bytes);
// A file of the data folder read whole; false when missing.
bool SeaReadDataFile(std::string_view name, std::string& out);
// "SerShip.Dat": 31-byte records, at most 500.
std::vector<TNpcShipRecord> ParseNpcShips(std::string_view bytes);

// ---- the manager
class TVor_BoatManager {
 public:
  static constexpr int kBoatSlots = 2400, kNpcSlots = 50, kShotSlots = 1000, kEffectSlots = 1000;
  static constexpr size_t kNpcShipRecords = 500;

  TVor_BoatManager();
  ~TVor_BoatManager();
  TVor_BoatManager(const TVor_BoatManager&) = delete;
  TVor_BoatManager& operator=(const TVor_BoatManager&) = delete;

  // ---- what the manager reads of the running client (the feature fills these)
  std::function<int32_t()> OwnManId = [] { return 0; };
  std::function<int32_t()> CurrentMap = [] { return 0; };
  std::function<bool(int32_t x, int32_t y)> SeaBlocked = [](int32_t, int32_t) { return false; };
  std::function<void(int subCode, const std::string& body)> SendSea = [](int, const std::string&) {};
  std::function<void(int32_t x, int32_t y)> MoveOwnMan = [](int32_t, int32_t) {};
  std::function<void(std::string_view sound)> PlaySound = [](std::string_view) {};
  std::function<void(int32_t& x, int32_t& y)> Camera = [](int32_t& x, int32_t& y) { x = y = 0; };
  std::function<void(int32_t dx, int32_t dy)> ShiftCamera = [](int32_t, int32_t) {};
  std::minstd_rand Random{0x5EA};

  int32_t OwnBoatId = 0;
  uint8_t OnDeck = 0;
  int32_t BoatCount = 0, EffectCount = 0, ShotCount = 0, NpcCount = 0;
  int32_t NpcHighWater = 0, BoatHighWater = 0, EffectHighWater = 0, ShotHighWater = 0;
  std::array<std::unique_ptr<TVor_Boat>, kBoatSlots> Boats;
  std::array<std::unique_ptr<TVor_NpcBoat>, kNpcSlots> NpcBoats;
  std::array<std::unique_ptr<TVor_Ammunition>, kShotSlots> Shots;
  std::array<std::unique_ptr<TVor_AmmuFire>, kEffectSlots> Effects;
  std::vector<TNpcShipRecord> NpcShips;
  std::vector<TShipPartRecord> PartTable;
  uint8_t EffectsPresent = 0;
  uint8_t AtSea = 0;
  uint8_t OwnDamaged = 0, DeckFiresMade = 0;
  uint8_t Shaking = 0, ShakeCount = 0;
  uint32_t ShakeStamp = 0;
  uint32_t ZoneCheckStamp = 0;
  std::string SeaAreaText;
  TVor_Boat* OwnBoat = nullptr;
  std::string CaptainName;
  double VoyageDistance = 0;
  int32_t LastClickX = 0, LastClickY = 0;
  uint8_t Riding = 0;   // the player rides another's boat
  uint8_t Sailing = 0;  // the ship panel's sailing mark
  uint8_t HitMark = 0;
  // The fires of a burning own ship on its deck (while OwnDamaged) and the rain around the own boat.
  static constexpr int kDeckFireSlots = 28, kRainPieces = 15;
  std::array<std::unique_ptr<TVor_BoatFire>, kDeckFireSlots> DeckFires;
  std::array<std::unique_ptr<TVor_SeaRain>, kRainPieces> RainPieces;
  uint8_t Raining = 0;
  TSeaRect RainRect;
  std::array<std::unique_ptr<Tqe_PlainPic>, 2> FireLights;  // "AFire1", "AFire2"

  // Rain around the own boat (1,000 pixels every way): fifteen tiles at x 0, 300, 600 and y 0..400. Nothing
  // starts it yet: its scene event is not known (README, "What it does not do yet").
  void StartRain();
  void StopRain();
  // The deck fires of the own boat's class (one per slot; a full list skips the rest); all freed.
  void MakeDeckFires(int cls);
  void FreeDeckFires();
  void DrawDeckFires(int32_t camX, int32_t camY);
  void DrawRain();

  // Reads the two tables from the data folder (missing files: empty tables).
  void LoadTables();

  TVor_Boat* GetBoat(int slot) const;
  int FindBoatByOwner(int32_t ownerId) const;
  int FindNpcBoat(int32_t id) const;
  TVor_Boat* BoatOf(int32_t ownerId) const;
  TVor_NpcBoat* NpcBoatOf(int32_t id) const;
  int FindShipPart(uint8_t partId) const;
  int FindNpcShipRecord(uint32_t id) const;
  bool IsOwnBoatMoving() const;
  bool IsNearView(int32_t x, int32_t y) const;
  bool IsCaptain() const { return OwnBoatId != 0 && OwnBoatId == OwnManId(); }

  int AddBoat(int32_t ownerId, int cls, const std::string& name, int32_t x, int32_t y, int16_t hull, int16_t maxHull);
  int AddNpcBoat(uint32_t id, int16_t hull, int32_t x, int32_t y, int32_t controller);
  int AddNpcBoatAtHome(uint32_t id);
  void UpdateMotion(int32_t id, int32_t vx, int32_t vy, int32_t x, int32_t y, int32_t tx, int32_t ty, uint8_t facing);
  void SetSailing(int32_t id, bool on);
  void SetHull(int32_t id, int16_t hull);
  void SetPictureByHull(TVor_Boat& b, int hull, int maxHull);
  void SetNpcPictureByHull(TVor_NpcBoat& b, int hull, int maxHull);
  void SetNpcController(int32_t npcId, int32_t controllerId);
  void SinkBoat(int32_t id, int32_t x, int32_t y);
  void RemoveBoat(int32_t id);
  void FireCannon(int32_t boatId, int32_t tx, int32_t ty, int32_t shotId, int kind, int angle, bool report, int launchClass);
  void MuzzleOffset(int cls, int facing, int dir, int32_t& dx, int32_t& dy) const;
  int AddShot(int32_t id, int kind, int angle, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool report, bool fromNpc, int launchClass);
  int AddEffect(int32_t id, int kind, int32_t x, int32_t y, int32_t attachId);
  void ShowImpact(int32_t shotId, int cls, int32_t x, int32_t y, int32_t boatId, int hitKind);
  void RemoveShot(int32_t id);
  // The impact lists of a landed shot: for a player's shot the other players' boats then the NPC boats,
  // for an NPC's shot every player boat, in the 1,000 x 800 box around the point.
  std::vector<uint32_t> BoatsNearImpact(int32_t x, int32_t y) const;
  std::vector<uint32_t> PlayerBoatsNearImpact(int32_t x, int32_t y) const;
  void ReleaseNpcTarget(int32_t boatId);
  void CheckNpcZones();
  void MarkNpcTargetsInZone();

  // The captain's click on the sea; the deck move requests.
  void OnSeaClicked(int32_t x, int32_t y);
  void SendMoveTarget(int32_t x, int32_t y);
  // The ship panel's way onto the own boat's deck (classes 1..6).
  void EnterDeck();
  // Empties the lists but the boat the role is aboard (a scene change within the sea maps).
  void ClearOtherBoats(int32_t aboardId);

  void Tick();
  // The figures in the view rectangle go to the draw list through the adder.
  void AddToDrawList(int32_t vx, int32_t vy, bool sceneBusy, const std::function<void(const void*, bool npc, int32_t x, int32_t y)>& add) const;
  void DrawShots(int32_t vx, int32_t vy) const;
  void DrawEffects(int32_t vx, int32_t vy);
  void DrawOverlay(int32_t vx, int32_t vy);

  // An effect's strip (loaded on first use, kept while the manager lives); nullptr when missing.
  const Tqe_PlainPic* EffectStrip(int kind);

 private:
  void TrimBoats();
  void TrimNpcBoats();
  void TrimShots();
  void TrimEffects();
  std::map<int, std::unique_ptr<Tqe_PlainPic>> strips_;
  bool drawingEffects_ = false;
};

extern TVor_BoatManager* qe_BoatManager;
