// One character on the current map (`Tqe_Man`): the own man (slot 0 of the man manager), every other player
// in view and the man-like figures the server places among them. It holds his identity and player record,
// his position with the walk step under way, facing, action and animation frame, speed, the state slots
// whose item codes he wears, status bytes, aura, bubble, followers and the timed icon slots; it reads the
// three man records of the server messages and moves itself each frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/qe_flashpic.h"
#include "map/qe_cell.h"
#include "world/qe_man_effects.h"
#include "world/qe_manextras.h"

class Tqe_Player;
class Tqe_Car;
class Tqe_Horse;
class Tqe_Group;
class Tzu_Pet;
class Tqe_Man;

// What a man asks of the subsystems that own his followers and children, the walking groups, the teleport
// routines and the role. Those subsystems install an implementation; while none is installed every call does
// nothing and every question has the answer for a missing object.
class TManHooks {
 public:
  virtual ~TManHooks() = default;
  // Cart followers 1..4, the pet and (unless ridden) the mount are told a new walk target; `ownStep` is set
  // for the own man's path steps (the pet then stays when told to).
  // The carts and the mount are built in (qe_escort.cpp, qe_mount.cpp): an implementation that adds the pet
  // calls these base operations for them.
  virtual void FollowersWalk(Tqe_Man& man, int32_t x, int32_t y, bool ownStep);
  virtual void FollowersStop(Tqe_Man& man);
  // The per-frame update of each follower (carts, pet, mount); each guarded by the caller.
  virtual void FollowersTick(Tqe_Man& man);
  virtual void FreeFollowers(Tqe_Man& man);
  virtual void AttachCart(Tqe_Man& man, int which, int32_t kind, const std::string& name);
  virtual void AttachPet(Tqe_Man& man, int32_t kind, const std::string& name) {}
  // The child manager: the child of a man walks, leaps, takes a speed, or is removed.
  virtual void ChildWalk(int32_t childId, int32_t x, int32_t y, int direction) {}
  virtual void ChildLeap(int32_t childId, int32_t x, int32_t y) {}
  virtual void ChildSpeed(int32_t manId, int32_t speed) {}
  virtual void DropChild(int32_t childId) {}
  // The own child figure's position; false when it does not stand on the map.
  virtual bool OwnChildPosition(int32_t& x, int32_t& y) { return false; }
  // The slowest speed among the man's group (leader and members); the man's own when none.
  // (The walking groups are built in, qe_group.cpp.)
  virtual int32_t GroupSpeed(const Tqe_Man& man, int32_t speed);
  // The own man's group takes his step (diamond: the diamond-grid step) or his stop.
  virtual void GroupStep(Tqe_Man& own, int32_t x, int32_t y, bool diamond);
  virtual void GroupStop(Tqe_Man& own);
  // The teleport step of a man in action 5, and the overlay frame step after each man's update.
  virtual void TeleportStep(Tqe_Man& man) {}
  virtual void OverlayFrameStep(Tqe_Man& man) {}
  // One step of the man's timed skill effect at his screen point (keyed: the keyed drawing); true when a run
  // ended. The martial arts' effect players draw it once the app installs its hooks.
  virtual bool DrawSkillEffect(int32_t effectId, int32_t x, int32_t y, bool keyed) { return false; }
  // The own man's leap range while leap mode is on, around the view's origin (vx, vy): the martial arts'
  // leap draws it once the app installs its hooks.
  virtual void DrawLeapRange(int32_t vx, int32_t vy) {}
  // The equipment hook of the stage procedures: an item put on or taken off in a state slot.
  virtual void EquipmentChanged(Tqe_Man& man, int kind, int16_t itemCode, bool on) {}
  // The role: walked distance, the race flag (view follows the own man), the id-display flag (other men are
  // not stopped by blocked cells), the aura charm, and the end of the own man's aura.
  virtual void AddWalkedDistance(double pixels) {}
  virtual bool RaceFlag() { return false; }
  // The enter-state's id-display flag; its byte is not known (README, "What it does not do yet").
  virtual bool IdDisplayFlag() { return false; }
  virtual bool CarriesAuraCharm() { return false; }
  virtual void OwnAuraEnded() {}
  // The role's timed pills, checked each time the own man is drawn on his map (role/qe_man_draw_pills.h).
  virtual void StepOwnTimedPills(int32_t map) {}
  // The item-NPC stalls' footprint (blocks the click walk on tile maps).
  virtual bool IsItemNpcBlocked(TCell cell) { return false; }
  // The boat scene: the own boat sails; its next way point goes to the server.
  virtual bool BoatSailing() { return false; }
  virtual void SendBoatMoveTarget(int32_t x, int32_t y) {}
  // The player list's mark of a new man.
  virtual void MarkNewMan(Tqe_Man& man) {}
  // Cart followers 1..4 removed; the mount made, ridden, halted and freed (the mount subsystem keeps it).
  virtual void DetachCart(Tqe_Man& man, int which);
  virtual void CreateMount(Tqe_Man& man, int32_t kind);
  virtual void RideMount(Tqe_Man& man);
  virtual void HaltMount(Tqe_Man& man);
  virtual void FreeMount(Tqe_Man& man);
  // The man's followers enter the frame's draw list at their own places (the ridden mount at the man's x - 1).
  virtual void AddFollowersToDrawList(Tqe_Man& man);
  // The riders of the cart or ferry the role rides (places 1..20, 0 empty) with its number; false when the
  // role rides none the cart manager knows.
  virtual bool CartRiders(std::array<int32_t, 20>& ids, int32_t& vehicleNumber) { return false; }
  // The crew of the own ship (places 1..7, 0 empty); false when the boat manager knows no own ship.
  virtual bool ShipCrew(std::array<int32_t, 7>& ids) { return false; }
  // The child manager lists the child figure of a man.
  virtual void AddChildToDrawList(int32_t manId) {}
  // The approach emote: the role's emote target id, the command window's approach-done flag, and the emote
  // fired toward the target (played, sent to the men in view, the flag set).
  virtual int32_t EmoteTargetId() { return 0; }
  virtual bool ApproachDone() { return true; }
  virtual void FireApproachEmote(Tqe_Man& target) {}
  // The role's current work tool and second tool codes (0 none).
  virtual int32_t WorkToolCode() { return 0; }
  virtual int32_t SecondToolCode() { return 0; }
  // The role's horse race (while RaceFlag is set): the own man's drawing runs the role's race drawing (track
  // marker and computer runners) relative to the view origin; a man who is one of the role's seven racers
  // gives his horse kind (0..5).
  virtual void DrawOwnRaceSteps(int32_t vx, int32_t vy) {}
  virtual bool RacerHorseKind(int32_t manId, int& horseKind) { return false; }
  // The badges an organisation wins: for each of the organisation list's nine listed slots (the holders of
  // the nine bases) the slot's badge picture when the organisation holds it, else -1.
  virtual std::array<int32_t, 9> OrganisationBadges(int32_t orgId) {
    std::array<int32_t, 9> none;
    none.fill(-1);
    return none;
  }
};

// How a man is drawn during a horse race: whether at all, the body code of the rider, the horse figure and
// the two poses (horse 1 and rider 8 walking, horse 2 and rider 9 standing). Men of the jockey looks (body
// codes 11..18, 138..145) ride figure 20581 as body 1 (128 for female figures); other men are drawn only as
// racers, on their horse kind's mount figure (horseKind -1: not a racer).
struct TRaceFigure {
  bool Drawn = false;
  uint8_t Body = 0;
  int32_t HorseFigure = 0;
  int HorsePose = 0, RiderPose = 0;
};
TRaceFigure RaceFigureOf(uint8_t body, int pose, int horseKind);

// The organisation badges over a man's name plate, whose man stands at screen point (x, y): the badges of
// listed slots 8 down to 1 take the places n, n - 1, ... 1 on the row that their count n gives, the ninth
// slot's badge the place left. The tile-map plate has eight places; the cart plate has five and draws only
// slots 1..8.
struct TPlateBadges {
  struct TBadge {
    int32_t Picture, X, Y;
  };
  std::array<TBadge, 9> Badges{};
  int Count = 0;
};
TPlateBadges NamePlateBadges(const std::array<int32_t, 9>& badges, int32_t x, int32_t y, bool cartPlate);

void SetManHooks(TManHooks* hooks);
TManHooks& ManHooks();

class Tqe_Man {
 public:
  Tqe_Man();
  ~Tqe_Man();
  Tqe_Man(const Tqe_Man&) = delete;
  Tqe_Man& operator=(const Tqe_Man&) = delete;

  static constexpr int32_t kChildIdOffset = 30000000;
  static constexpr size_t kAppearanceBytes = 90;
  static constexpr size_t kLookBytes = 48;
  static constexpr size_t kIdentityBytes = 50;

  // ---- the man on the map: identity, position, action and animation
  uint8_t StatusIcon = 0;
  uint32_t StatusIconTime = 0;
  uint32_t WalkFrameInterval = 100;
  uint8_t ReadyFlag = 1;
  int32_t BubbleDx = -83, BubbleDy = -118;
  uint8_t BubbleShown = 0;
  uint32_t BubbleStart = 0;
  std::string BubbleText;
  int32_t Id = 0;
  uint16_t NowMap = 0;
  uint16_t& MapId = NowMap;  // the older name of NowMap
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t Speed = 260;
  int32_t ToldSpeed = 0;
  uint32_t WalkClock = 0;
  uint32_t FrameTime = 0;
  uint8_t Action = 0;  // 0 standing, 1 walking, 4 leaping, 5 teleporting, 6 heart ride
  uint8_t Direction = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameInterval = 100;
  Tqe_Group* Group = nullptr;
  int32_t GroupLeaderId = 0;
  uint8_t WalksGroup = 0;
  int32_t GoodEvil = 0;
  int32_t KillerMark = 0;
  int32_t EmotePicture = 0;
  uint8_t EmoteShown = 0;
  uint32_t EmoteStart = 0;
  int32_t EmoteFrames = 0;
  uint8_t MarkShown = 0;
  uint32_t MarkStart = 0;
  int32_t MarkPicture = 0;
  uint32_t AuraStart = 0;
  uint32_t AuraDuration = 0;
  int32_t AuraKind = 0;
  int32_t SeaX = 0, SeaY = 0;
  std::array<float, 3> LeapOrigin{};
  std::array<float, 3> LeapVelocity{};
  int32_t LeapDuration = 0;
  uint8_t OneShotAction = 0;
  uint8_t TeleportKind = 0;  // 0 none; the teleport routines draw the figure otherwise
  int32_t EffectAnchorX = 0, EffectAnchorY = 0;
  uint8_t AppearHold = 0;
  uint32_t AppearHoldStart = 0;
  // State slots 1..3 (equipment slots 1, 3 and 6): the item codes the figure is drawn with.
  struct TStateSlot {
    int16_t Code = 0;
    int16_t Value = 0;
    uint8_t Flag = 0;
  };
  std::array<TStateSlot, 3> StateSlots{};
  uint8_t StatusByte1 = 0, StatusByte2 = 0, StatusByte3 = 0;
  uint8_t TitleIndex = 0;
  uint8_t SkillEffectShown = 0;
  int32_t SkillEffectDx = 0, SkillEffectDy = 0;
  uint8_t SkillEffectVariant = 0;
  int32_t SkillEffectId = 0;
  uint32_t SkillEffectStart = 0, SkillEffectDuration = 0;
  int32_t CartId = 0;
  uint32_t AtSea = 0;
  uint8_t Aboard = 0;
  // Followers, owned through the man hooks of their subsystems.
  Tqe_Car* Cart1 = nullptr;
  Tqe_Car* Cart2 = nullptr;
  Tqe_Car* Cart3 = nullptr;
  Tqe_Car* Cart4 = nullptr;
  Tzu_Pet* Pet = nullptr;
  Tqe_Horse* Horse = nullptr;  // the man's mount (the mount subsystem owns the figure)
  uint8_t Riding = 0;
  uint8_t PetStays = 0;  // the pet is told to stay (both of its stay flags)
  uint8_t FaceFlashTrigger = 0, FaceFlashShown = 0;
  uint32_t FaceFlashStart = 0;
  uint8_t SpecialLook = 0;
  uint16_t SpecialLookFigure = 0;
  uint32_t SpecialLookData = 0;
  std::array<uint8_t, 7> StatusFlags{};
  uint8_t ForceIcon21 = 0, ForceIcon22 = 0;
  uint8_t HideFigure = 0;
  uint8_t CostumeFlag = 0;
  uint8_t EffectBits = 0;
  uint8_t EffectFrame = 0, EffectKind = 0, EffectLift = 0, EffectFrameInterval = 0;
  uint32_t EffectStart = 0;
  // The heart ride.
  std::array<std::array<uint16_t, 2>, 8> RidePoints{};
  uint8_t RideFrame = 0, RidePoint = 0, RideFrameInterval = 0, RideHeight = 0, RideSpeed = 0;
  uint8_t RideShowHeart = 0;
  uint32_t RideFrameTime = 0;
  int32_t RideSeconds = 0;
  uint32_t RideStart = 0;
  uint8_t RideDescending = 0, RideTogether = 0;
  uint8_t CompanionLook1 = 0, CompanionLook2 = 0, CompanionLook3 = 0;
  // The hired owl's mark (set while an owl of the own player watches the man) and the practice aura.
  uint8_t OwlMark = 0;
  uint8_t PracticeAura = 0;
  uint8_t HasChild = 0;
  uint16_t HomeServer = 0;
  std::string HomeTag;
  // Timed icon slots 1..3, created with the man and freed with him.
  std::array<std::unique_ptr<TSingleFlashPicDraw>, 3> IconSlots;
  // The hawking sign, look animations, effect sequence and extra figures (qe_manextras.h).
  TManExtras Extras;
  // Kinds of the followers read from the records (the follower subsystems keep the figures).
  int32_t Cart1Kind = 0, Cart2Kind = 0, PetKind = 0;
  std::string Cart2Name, PetName;

  // ---- accessors
  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
  void SetX(int32_t v) { X = v; }
  void SetY(int32_t v) { Y = v; }
  int32_t GetSpeed() const { return Speed; }
  Tqe_Player* GetPlayer() const { return player_; }
  std::string GetName() const;
  std::string GetNickName() const;
  void SetName(const std::string& name);
  // Starts icon `code` for `durationMs` in the first timed icon slot that is free (or no longer shown) or
  // already holds the code; false when all three show other icons.
  bool AddTimedIcon(int32_t code, uint32_t durationMs);
  // Clears the slot holding `code`; false when none does.
  bool RemoveTimedIcon(int32_t code);
  std::string GetDisplayName() const;
  uint8_t GetHeadKind() const;
  uint8_t GetBodyKind() const;
  void SetHeadKind(uint8_t v);
  void SetBodyKind(uint8_t v);
  int GetCombatByte() const;
  // Sets the id and binds the man to the player list's record of it (added when missing).
  void SetId(int32_t id);
  // Takes over a record the player list drops while the man is still on the map, so his record stays valid.
  void KeepPlayer(std::unique_ptr<Tqe_Player> record);
  void SetNowMap(uint16_t map) { NowMap = map; }
  void SetReadyFlag(uint8_t v) { ReadyFlag = v; }
  void SetAction(uint8_t action, uint8_t frame, uint8_t frameCount, uint16_t frameInterval);
  void SetStateSlot(int kind, int16_t itemCode, uint8_t flag, int16_t value);
  void ClearStateSlot(int kind);
  void ClearStateSlots();
  // The state slot of equipment slot 1, 3 or 6 (an empty one for the other slots).
  TStateSlot StateSlotOf(int kind) const;
  void SetAura(int code);
  void SetAuraByItem(int32_t itemCode);
  void ClearAura() { AuraKind = 0; }
  // The practice aura switched on (its pictures are the man drawing's).
  void StartPracticeAura() { PracticeAura = 1; }
  void SetSkillEffect(int32_t dx, int32_t dy, int32_t effectId, uint8_t variant, uint32_t start, uint32_t duration);
  void SetSkillEffectByItem(int32_t itemCode);
  void DropChild();
  bool IsFree() const { return !(Group && !WalksGroup); }
  int32_t GetIdUnlessStatus2() const { return (StatusByte1 & 0x3F) == 2 ? -1 : Id; }
  int32_t GetInteractTargetId() const;
  int32_t GetAttackTargetId() const;
  int32_t GetStatus2TargetId() const;
  // Follower formation places.
  void GetCart1Slot(int& count, int& slot) const;
  void GetCart2Slot(int& count, int& slot) const;
  void GetCart3Slot(int& count, int& slot) const;
  void GetCart4Slot(int& count, int& slot) const;
  void GetMountSlot(int& count, int& slot) const;
  int32_t GetEffectiveSpeed();
  bool IsOwnMan() const;
  void ShowMark();
  // Cart followers (their figures belong to the escort subsystem, reached through the man hooks).
  void AttachCart(int32_t kind);
  void AttachCart2(int32_t kind, const std::string& name);
  void AttachCart3(int32_t kind);
  void AttachCart4(int32_t kind);
  void DetachCart();
  void DetachCart2();
  void DetachCart3();
  void DetachCart4();
  // The practice masters that accompany a man are partner figures: the first is cart follower 3, the second
  // (codes 59000..59999) cart follower 4; attaching replaces the one there.
  void AttachMaster(int32_t code) { AttachCart3(code); }
  void AttachMaster2(int32_t code) { AttachCart4(code); }
  void ReleaseMaster() { DetachCart3(); }
  void ReleaseMaster2() { DetachCart4(); }
  // Range tests of a screen point against the man's screen point, by the role's tools or an item code.
  bool IsInWorkToolRange(int32_t sx, int32_t sy) const;
  bool IsInToolRange2(int32_t sx, int32_t sy) const;
  bool IsInItemRange(int32_t itemCode, int32_t sx, int32_t sy) const;
  static int64_t WorkToolRangeLimit(int32_t toolCode);
  static int64_t ToolRange2Limit(int32_t toolCode);
  static int64_t ItemRangeLimit(int32_t itemCode);

  // ---- the three records of the server messages. Each checks the remaining length first: a body too short
  // gives false and leaves the man and the body unchanged.
  bool ReadAppearance(std::string& body);
  bool ReadLook(std::string& body);
  bool ReadIdentity(const std::string& body);

  // ---- walking, placement and speed
  void SetSpeed(uint8_t level);
  static int DirectionTo(int32_t x, int32_t y, int32_t tx, int32_t ty);
  void StartWalk(int32_t x, int32_t y, int32_t tx, int32_t ty);
  void WalkTo(int32_t tx, int32_t ty);
  void SailTo(int32_t tx, int32_t ty);
  void StopWalking();
  void PlaceAt(int32_t x, int32_t y, int32_t direction);
  void TurnAndPlace(int32_t x, int32_t y);
  void JumpSeaTo(int32_t x, int32_t y);
  void SyncWalkClock();
  void StartLeap(int32_t x, int32_t y, int32_t tx, int32_t ty);
  // The walk step at the present time on (px, py) with speed s; false when the step jumped to the target
  // (outside the 3000-pixel rectangle).
  bool WalkStep(int32_t& px, int32_t& py, int32_t s);
  void LeapStep();
  void Mount();
  void Dismount();
  void SetMount(int32_t kind);
  void RemoveMount();

  // ---- per-frame update
  void Tick();
  void TickAtSea();
  void StepHeartRide(uint32_t elapsed);

  // ---- the firearm and the kite the figure drawing shows (item code, amount word, variant) ----
  struct TShownGear {
    uint16_t Code = 0;
    uint16_t Amount = 0;
    uint8_t Variant = 0;
  };
  TShownGear Firearm;
  TShownGear Kite;

  // ---- drawing: the figure and what goes with it in the draw list's main pass, the texts and animations
  //      of the overlay pass (view origin vx, vy; screen point = map point - view origin)
  // The seven flash slots [1..7] (slot 1 plays once); slot n is bound to the man manager's flash sheet n.
  struct TFlashSlot {
    uint8_t Active = 0;
    int16_t Frame = 0;
    uint8_t PlayOnce = 0;
    uint32_t LastStep = 0;
  };
  std::array<TFlashSlot, 8> FlashSlots = [] {
    std::array<TFlashSlot, 8> s{};
    s[1].PlayOnce = 1;
    return s;
  }();
  int32_t EffectSteps = 0;
  uint32_t MarkerClock = 0;
  uint8_t MarkerFrame = 0;
  uint8_t GmLineRequested = 0;  // request 150/2 went out for this man while he stays in view
  // The status icon codes of the man's bits, in order (at most 16); the count.
  int StatusIconList(std::array<uint8_t, 16>& out) const;
  // The icon shown now: several codes take turns every 2,000 ms (StatusIcon, StatusIconTime).
  uint8_t ChooseStatusIcon(uint32_t now);
  // The figure pose 1 walk, 4 one-shot, 7 stand, 8/9 riding.
  int FigurePose(uint32_t now);
  // The look triple (item codes of the state slots, with the sect rules).
  void LookTriple(int16_t (&look)[3]) const;
  void Draw(int32_t vx, int32_t vy);
  void DrawBody(int32_t vx, int32_t vy);
  void DrawAtSea(int32_t vx, int32_t vy);
  void DrawAura(int32_t vx, int32_t vy);
  void DrawEffect4(int32_t vx, int32_t vy);
  void DrawHeart(int32_t vx, int32_t vy);
  void DrawStatusMarker(int32_t vx, int32_t vy);
  void DrawChatBubble(int32_t vx, int32_t vy);
  void DrawNamePlate(int32_t vx, int32_t vy);
  // The plate of a rider in the cart scene: (vx, vy) is the interior's origin ((0, 0) for a cart).
  void DrawCartNamePlate(int32_t vx, int32_t vy);
  void DrawOverhead(int32_t vx, int32_t vy);
  void DrawMark(int32_t vx, int32_t vy);
  // Starts emote 0..27 over the man and prints its line on channel 7; other numbers do nothing.
  void PlayEmote(int emote, int32_t targetId);
  // The line PlayEmote prints (empty for an emote outside 0..27).
  std::string EmoteLine(int emote, int32_t targetId) const;
  void ShowChatBubble(const std::string& text, int linkMode);
  // Name colours of the plate and of the bubble.
  uint16_t NameColour() const;
  uint16_t BubbleNameColour() const;
  // ---- figure effects: the teleport effect of the travel arts, transformed and companion figures and the
  // aura pictures (qe_man_effects.cpp) ----
  TTravelEffect Travel;
  uint8_t Transformed = 0;    // drawn as ShownFigure: a body kind up to 10000, an NPC-style figure above
  int32_t ShownFigure = 0;
  uint32_t BlinkTime = 0;
  uint8_t CompanionFlag = 0;  // carries the companion figure 20507
  TAuraSlots Auras;
  uint8_t AuraFlag = 0;
  // Starts (on = 1, kinds 0..3) or stops (on = 0) the teleport effect.
  void StartTravelEffect(uint8_t on, uint8_t kind);
  // The travel message: the server's kind byte (0 gives effect kind 3, 1 gives 0, 2 gives 1, 3 gives 2)
  // starts the effect unless it runs; the own man's input is then locked until the effect ends.
  void SetCastState(uint8_t serverKind);
  void UpdateTravelEffect();
  // Draw the figure under its effect relative to the camera, at full or three-quarter size.
  void DrawTravelEffect(int32_t cameraX, int32_t cameraY, uint8_t action);
  void DrawTravelEffectSmall(int32_t cameraX, int32_t cameraY, uint8_t action);
  void DrawTransformed(int32_t cameraX, int32_t cameraY, uint8_t action);
  void DrawTransformedSmall(int32_t cameraX, int32_t cameraY, uint8_t action);
  void DrawCompanionFigure(int32_t cameraX, int32_t cameraY, uint8_t action);
  void LoadAuraEffect();
  // ---- values the fight reads and writes: the man's life as the map shows it (the fight's life updates write
  // the own man's); the fight's "state word" is the status kind of StatusByte1 (19: skill use not blocked)
  int32_t Life = 0;
  // ---- the guardian gods of this man: the kind (1..6) of the god that follows him and of the god whose
  //      power possesses him (0 none)
  uint8_t FollowingGod = 0, PossessingGod = 0;

 private:
  void DrawTravel(int32_t cameraX, int32_t cameraY, uint8_t action, bool small);
  void DrawTransformedAt(int32_t cameraX, int32_t cameraY, uint8_t action, bool small);
  void EndTravelEffect();

 private:
  void StepFrame(bool atSea);
  void WalkTail(int32_t tx, int32_t ty, bool ownStep);

  Tqe_Player* player_ = nullptr;
  std::unique_ptr<Tqe_Player> ownPlayer_;  // the record while no player list exists
};

// The GM accounts' own-id ranges that see the GM line over men in status 2 and ask the server for it (a
// setting; empty by default), the id the fight screen keeps of the last request and the answers by man id.
extern std::vector<std::pair<int32_t, int32_t>> GmLineAccountRanges;
extern int32_t GmLineKeptId;
extern std::map<int32_t, std::string> GmLineValues;
