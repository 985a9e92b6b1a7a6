// The pet figure (`Tzu_Pet`, a "Q宝"): the small animal that walks beside a man on the map. The own man's pet
// copies the role's selected pet slot, runs the pet's needs clock and its absences (errands, play,
// seclusion); every man's pet follows its owner, is drawn in the depth-ordered world and answers a click
// with a speech bubble.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class Tqe_Man;

class Tzu_Pet {
 public:
  explicit Tzu_Pet(Tqe_Man* owner);

  int32_t Kind = 0;
  int32_t Money = 0;
  std::string Name;
  int32_t Picture = 0;
  Tqe_Man* Owner = nullptr;
  int32_t X = 0, Y = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint8_t Walking = 0;
  // Copies of the selected slot (own pet only).
  uint8_t Tameness = 0;
  int32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, Learning = 0, Strength = 0, Stamina = 0, Speed = 0;
  uint8_t MoodValue = 0, Mood = 0, Health = 0, GrowthPoints = 0;
  uint8_t Frame = 0, FrameCount = 8;
  int32_t FrameInterval = 120;
  uint32_t WalkStart = 0, LastFrameTime = 0;
  uint8_t BubbleShown = 0;
  uint32_t BubbleStart = 0;
  std::string BubbleText;
  int32_t BubbleDx = -53, BubbleDy = -110;
  int32_t PlaceX = 30, PlaceY = 30, Height = 0;
  uint32_t LastNeedsTick = 0;
  uint32_t NeedsInterval = 120000;
  int32_t ProfessionExp = 0;
  std::array<int32_t, 6> SkillExp{};
  uint32_t AwayWatchStart = 0;
  uint8_t Rearm = 1;
  uint8_t Direction = 0;
  std::array<uint8_t, 6> Errands{};
  uint8_t Play = 0, PlayTimer = 0;
  uint8_t GoodSpirits = 0;
  uint8_t ReturnNotice = 0;
  uint32_t ReturnTime = 0;
  int32_t FacePicture = -1;
  uint8_t Away = 0, Returning = 0, OutOfSight = 0, Seclusion = 0;
  int32_t ElapsedAway = 0;
  uint8_t Backpack = 0;
  uint8_t Variant = 0;  // 0 A, 1 B

  // Kind 52001..52019: the picture, the place offsets and the height by the scene kind and a random variant;
  // other kinds change only the kind.
  void SetKind(int32_t kind);
  void SetKindVariant(int32_t kind, uint8_t variant, int sceneKind);
  // The place beside (x, y) by the owner's facing, then a walk to it.
  void FollowTo(int32_t x, int32_t y);
  // Stands at once at its place beside the owner (as FollowTo would walk there), turned as he is.
  void StandBesideOwner();
  void WalkTo(int32_t x, int32_t y);
  void Stop();
  void Update();
  void TickNeeds();
  void Draw(int32_t vx, int32_t vy);
  void DrawOverlay(int32_t vx, int32_t vy) const;
  // One step of the wandering away toward the map point (tx, ty) on a tile (0) or scene (1) map: the path
  // finder over the view decides whether the pet walks there (always in a straight line) or is out of sight.
  void StepOnGrid(int kind, int32_t tx, int32_t ty);
  void StepOnSceneMap(int32_t x, int32_t y) { StepOnGrid(1, x, y); }
  void StepOnTileMap(int32_t x, int32_t y) { StepOnGrid(0, x, y); }
  // The light halo of growth stage 1..4 centred on the screen point (x, y), into the light map.
  void DrawHalo(int stage, int32_t x, int32_t y) const;
  void DrawHoverPlate(int32_t vx, int32_t vy) const;
  void Speak();
  std::string ChooseLine() const;
  void ShowBubble(const std::string& text);
  bool IsAwayOver(uint32_t start);
  static void SayInChat(const std::string& text, int kind);
  bool IsOwn() const;
  // The place FollowTo chooses before snapping (exposed for the rules' tests).
  void PlaceBeside(int32_t x, int32_t y, int sceneKind, int32_t& px, int32_t& py) const;
  // The errand's wait in milliseconds for a skill level and the pet's speed (2 s added).
  static uint32_t ErrandWait(int level, int speed);
  // The whole figure is drawn here only when the owner allows it (not hidden, not on a cart, ...).
  bool OwnerShowsPet() const;
};

// The figure picture and the offsets of a kind (false for kinds outside 52001..52019).
bool PetKindRow(int32_t kind, uint8_t variant, int sceneKind, int32_t& picture, int32_t& ox, int32_t& oy,
                int32_t& height);
int32_t PetPictureOfKind(int32_t kind);
// The role's selected pet's growth as a halo stage 0..4.
int PetGrowthStage(int32_t growth);
// The speech lines: group 0..6, line 0..6; the cries of kinds 52011..52019.
const char* PetLine(int group, int line);
const char* PetCry(int index);
// The time the own pet's current absence started (0: none) and its setter.
uint32_t& PetAwayStartTime();
// The own man's pet (nullptr when none).
Tzu_Pet* OwnPet();
// The held item used on another man (cursor commands 70 and 71 send sub-code 11 and 18): 0x98 0x96, the
// sub-code, 0, the item's variant byte and the man's character id.
void SendItemOnManRequest(const Tqe_Man& man, uint8_t sub, uint8_t variant);
