// Skill effects: the definitions of the ten effect archives ("dat\KKF.dat", "dat\KKF2.dat" .. "dat\KKF10.dat")
// and the effect player ZQW_KFHandle that holds one definition, resolves its pictures in the nine picture
// archives and plays it: a lead-in at the caster (or the target, for self-created arts), then a motion phase
// whose points are laid out from the caster towards the target by the definition's motion kind. The
// manager's slot table (ZQW_KFManager::StartSkillEffect and the drawing calls) pairs each key with a player.
//
// A definition entry (little-endian): three reserved bytes, LeadInLast, MotionKind, last page index P, then
// P + 1 page blocks (u8 F, u8 E, E extra records of 77 bytes, F frame records of 75 bytes), then Pace (i16),
// two sounds (length byte + 60 bytes each), the two sound pages (i16 each) and two reserved bytes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "martial/SOV_EffectPic.h"
#include "foundation/qe_timer.h"

class ZQW_KFManager;
class Tqe_MrgFile;

struct EffectFrameRecord {
  static constexpr size_t kSize = 75;
  static constexpr size_t kNameBytes = 50;
  int16_t OffsetX = 0;
  int16_t OffsetY = 0;
  uint8_t HasPicture = 0;
  std::string PictureName;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint16_t PictureIndex = 0;  // into the player's picture table once resolved
  uint8_t Reserved = 0;
  bool Resolved = false;      // PictureIndex names an entry of the picture table
};

struct EffectExtraRecord {
  static constexpr size_t kSize = 77;
  uint16_t A = 0, B = 0;
  uint8_t C = 0;
  std::string Text;  // length byte + 60 bytes
  uint16_t D = 0;
  uint8_t E = 0;
  uint32_t F = 0, G = 0;
};

struct TPageData {
  std::vector<EffectFrameRecord> Frames;
  std::vector<EffectExtraRecord> Extras;
  uint8_t FrameCount = 0;
  uint8_t ExtraCount = 0;
};

struct TFileType {
  static constexpr size_t kSoundBytes = 60;
  uint8_t LastPage = 0;
  std::vector<TPageData> Pages;
  int16_t Pace = -1;
  uint8_t MotionKind = 0;
  std::string Sound1, Sound2;
  int16_t Sound1Page = -1, Sound2Page = -1;
  std::array<uint8_t, 2> Reserved{};
  uint8_t LeadInLast = 0;
};

// One picture of a player's picture table: where the cache finds it and its width.
struct EffectPictureRecord {
  CachedPictureRef Ref;  // Ref.Key is the picture number, 0 = missing
  int32_t Width = 0;
  int32_t Number() const { return Ref.Key; }
};

// Parses one definition entry. False (out left as the empty one-page definition) when the entry is shorter
// than its pages and trailer need.
bool ParseSkillEffectEntry(std::span<const uint8_t> entry, TFileType& out, std::array<uint8_t, 3>& reserved);
// The decimal value of a picture name; false for an empty or non-decimal name or one above int32.
bool PictureNumberOf(std::string_view name, int32_t& number);

class ZQW_KFHandle {
 public:
  static constexpr int kPageLimit = 79;
  static constexpr int kMapEntries = 100;

  explicit ZQW_KFHandle(ZQW_KFManager* owner = nullptr);
  ~ZQW_KFHandle();
  ZQW_KFHandle(const ZQW_KFHandle&) = delete;
  ZQW_KFHandle& operator=(const ZQW_KFHandle&) = delete;

  // ---- definition
  // Reads entry entryIndex of the current effect archive (KFCurrentEffectArchive), sets the always-resolve
  // flag from name and resolves the pictures. Nothing read (the empty definition) for a missing entry.
  void LoadDefinition(int32_t entryIndex, std::string_view name);
  // The same from an entry's bytes.
  void LoadDefinitionBytes(std::span<const uint8_t> entry, std::string_view name);
  // Makes the player hold the empty one-page definition with Pace and PaceDelay -1.
  void SetEmptyDefinition();
  void ResolvePictures();
  void ClearPictureMap();
  int32_t FindPictureInMap(int32_t newIndex, std::string_view name);
  static bool IsAlwaysResolved(std::string_view name);

  // ---- playback
  void Rewind();
  bool DrawStep(int32_t x, int32_t y, int32_t targetX, int32_t targetY);
  bool DrawStepKeyed(int32_t x, int32_t y, int32_t targetX, int32_t targetY);
  bool DrawPage(int32_t x, int32_t y, int32_t lightX, int32_t lightY);
  bool DrawPageKeyed(int32_t x, int32_t y);
  bool AdvanceFrame();

  // ---- motion paths
  void StepPath(int32_t& px, int32_t& py, int32_t tx, int32_t ty);
  void AddSidePoints();

  // ---- definition part
  std::array<uint8_t, 3> ReservedHeader{};
  TFileType Def;
  std::vector<EffectPictureRecord> Pictures;
  std::array<std::array<int32_t, 2>, kMapEntries> PictureMap{};  // (table index, picture number)
  int32_t MapCursor = 0;
  uint8_t AlwaysResolve = 0;
  int32_t TotalPages = 0;  // of a built definition; 0 for one read from an archive

  // ---- playback state
  int32_t CurrentPage = 0;
  ZqwTime FrameWatch;
  ZqwTime SoundWatch;
  int32_t PaceDelay = 15;
  uint8_t InLeadIn = 1;
  uint8_t NeedPath = 1;
  uint8_t OnceSound = 0;
  uint8_t SoundDone = 0;

  // ---- motion state
  int32_t AnchorX = 0, AnchorY = 0;
  int32_t StepX = 0, StepY = 0;
  int32_t StepCount = 0;
  int32_t MirrorPhase = 0;
  float Distance = 0.0f;
  int32_t DistanceInt = 0;
  int32_t PathIndex = 0;
  std::vector<int32_t> PointX, PointY;
  std::vector<int32_t> UpX, UpY, DownX, DownY;

  // Counts of pictures drawn by the last page call (tests).
  int32_t LastPageDrawn = 0;

 private:
  const TPageData* PageAt(int32_t page) const;
  bool MotionPhase(int32_t x, int32_t y, int32_t targetX, int32_t targetY, bool keyed);
  void BuildPath(int32_t x, int32_t y, int32_t targetX, int32_t targetY, bool keyed);
  bool DrawPoint(size_t i, int32_t x, int32_t y, int32_t targetX, int32_t targetY, bool keyed);
  void DrawFrames(const TPageData& page, int32_t x, int32_t y, bool keyed, bool& visible);
  void PageSounds(const TPageData* page, bool visible);
  ZQW_KFManager* Owner() const;

  ZQW_KFManager* owner_;
};

// One entry of the manager's key table.
struct EffectSlotKey {
  int32_t SkillId = -1;
  int32_t CasterKey = 0;
  int32_t MotionKind = -1;
  int32_t Reserved = 0;
  int32_t GroupKey = 0;
};

// The effect archive (1..10) that the next LoadDefinition reads.
extern int32_t KFCurrentEffectArchive;

// The 120 sound names of self-created arts, sound number 1..120 at index 0..119.
extern const std::array<const char*, 120> SelfArtSoundNames;

// The sound player and the random source of the effects. Owned by the martial floor and filled by it
// (ResetSkillEffectServices: PlaySoundEffect with no repeat; the random source of the "990"/"991" pictures,
// 0 .. n - 1); the effect tests replace both to record the sounds and fix the draws.
struct TSkillEffectServices {
  std::function<void(std::string_view name)> PlaySound;
  std::function<int32_t(int32_t n)> Random;
};
extern TSkillEffectServices qe_SkillEffectServices;
// Puts the default services back.
void ResetSkillEffectServices();

// The full-effects switch (option 71 of the game settings; all effects when there are none).
bool FullSkillEffects();
// A fight exists (the fight link is set), and the skill id and level of the player's current fight action
// (the own combatant's; 0 outside a fight).
bool SkillEffectFightExists();
int32_t OwnFightActionSkill();
int32_t OwnFightActionLevel();

// One frame of a combatant's action effect in a fight (owner: player i, NPC 1000 + i, ground item 2000 + i),
// drawn from the figure towards the target; true when the effect has ended. The fight screen's effect hook.
// The own man's effect in a real-time fight, while his turn is open, ends after its first frame.
struct TFightPoint;
// The effect a combatant's action plays: effect 801001 for skills of attack class 10, 801401 for class 15;
// for a player (owner 0..249) 801001 in poses 171..173 and 801401 in pose 4; else the action's skill.
int32_t FightFigureEffect(int32_t actionSkill, int32_t owner, uint8_t pose);
bool PlayFightSkillEffect(int32_t effect, int32_t owner, TFightPoint figure, TFightPoint target);
// One frame of the cooperation skill shown over player owner (0..249) at a point (the figure and the target
// alike), with the speed the last action left; true when its run has ended. The fight screen's hook.
bool PlayShownSkillEffect(int32_t skill, int32_t owner, TFightPoint point);
// Start-up: installs the fight's hooks (the end of the ability show with the fight object, the fight screen's
// action effects).
void InstallSkillEffectHooks();
// Shut-down and tests: frees the ability show, the cooperation light and every effect player.
void FreeSkillEffectGlobals();
// The world's timed skill effect on a character: one step of the effect at the character's screen point
// (source and target alike), additive or keyed as the character's record says; caster key 0, group 0, speed
// factor 10. True when a run ended.
bool DrawWorldSkillEffect(int32_t effectId, int32_t x, int32_t y, bool keyed);
