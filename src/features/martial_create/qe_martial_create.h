// The self-created martial arts: the server's kind 182 family (the list of self-created arts, the creation
// window's steps, the self-challenge fights, the combined-art invitation, the light editing and the
// results, plus a few small values other parts read), the creation window, the light and sound chooser and
// the light-effect preview. RegisterMartialCreateFeature registers the kind and the creation window's
// opener; the app calls it once from its registration list.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TMsgBody;

namespace martial_create {

// ---- the creation values the command bar and the handler share
struct TSelfArtState {
  uint8_t Tier = 0;             // 1..3: the ordinal of the art being made (the weapon class once fighting)
  uint16_t SkillLevel = 0;      // the category's basic-skill level; in the change of light, the art's id
  int32_t PartnerCategory = 0;  // the combined art's category (0 none)
  int32_t PartnerId = 0;        // the partner who accepted
  bool InvitePending = false;   // an invitation was sent and not yet refused
  bool WaitingAnswer = false;   // the role waits for the answer to an invitation
  bool SeaZoneLock = false;     // kind 182 sub-code 20
};
TSelfArtState& State();
void ResetState();

// The random source of the offered sounds and the fight numbers (tests replace it).
extern std::function<uint32_t()> RandomHook;
uint32_t Random();

// ---- categories of step 2
struct TCategoryLine {
  const char* Label;
  uint8_t Category;    // SelfArtCategory: the basic skill 0..14
  uint8_t WeaponKind;  // the weapon kind the role must hold; 0: bare hands or a fist item (18000-18999)
};
extern const std::array<TCategoryLine, 6> kCategoryLines;
// The category a held item stands for: weapon kinds 1..5 give 0, 2, 4, 1, 3; anything else 11.
uint8_t CategoryOfWeapon(uint16_t itemCode);
// The basic-skill level a tier needs: tier 2 80, tier 3 100, otherwise 60.
int TierThreshold(int tier);
// Step 2's checks of category line `line` for the role: empty when it passes (then skillLevel holds the
// category's basic-skill level), else the notice to post.
std::string CheckCategoryLine(int line, int tier, uint16_t& skillLevel);

// ---- names
bool IsForbiddenChar(int kind, uint8_t lead, uint8_t trail);
// A dirty word (server kinds 3 and 4 excepted), a forbidden pair, a zero or blank byte, or a lead byte at
// the end makes a name bad.
bool IsBadName(const std::string& name);
// Reference arts: not excluded, not self-created, not of attribute byte 73 in {1, 4} or byte 76 = 1.
bool IsEligibleReferenceArt(int artId);

// ---- light level and choice range
int LightLevel(int skillLevel, int innerLevel, int artLevel);
void ChoiceRange(int level, int& pages, int& sounds);
// `count` distinct sound numbers 1..120 drawn from the random source, sorted as texts ("10" before "9").
std::vector<std::string> DrawSoundNumbers(int count);
extern const std::array<const char*, 120> SelfArtSoundTitles;

// ---- the preview's light sequence
struct TLightSequence {
  std::array<uint8_t, 5> FrameEnds{};  // [0] = 0, [k] = frames of strips 1..k
  int32_t Count = 0;
  uint8_t LayerA = 5, LayerB = 5;  // 0..3, 5 none
  uint8_t FrameA = 0, FrameB = 0;
  bool Ended = false;
  void Setup(const std::array<uint8_t, 4>& lights);
  // The interval between steps: 10 ms when the sequence has more than 24 frames, else 50 ms.
  uint32_t IntervalMs() const { return FrameEnds[4] > 24 ? 10 : 50; }
  // One step once the interval passed.
  void Advance();
  void Replay() { Count = 0, FrameA = 0, FrameB = 0, Ended = false; }
};
// The own qi bar's width part: 36 div (maximum div qi); 0 at qi 0 or less, 36 at the maximum or more.
int QiBarSteps(int32_t qi, int32_t qiMax);

// ---- kind 182
void HandleSelfWugon(const std::string& body);
// The name of a sub-code (the table's row), nullptr above 27.
const char* SubCodeName(uint8_t subCode);
// The answer of the combined-art invitation dialog (the inviter's id is bound when asking).
void OnCombinedInviteAnswer(bool ok, int32_t inviterId);
// Ends a creation: the creation window, the chooser, the builder and any preview go.
void EndCreation();
// Sends a kind-150 request (sub-code first).
void SendSelfWugon(uint8_t subCode, const std::string& body = {});

// ---- what the app forwards (input of scene kinds 10 and 11, the partner cursor, leaving the game)
bool LightBuilderActive();
bool DemoActive();
void LightBuilderMouseDown(int button, int x, int y);
void LightBuilderMouseUp(int button, int x, int y);
void LightBuilderMouseMove(int x, int y);
void DemoMouseDown(int button, int x, int y);
// The right click that ends the partner cursor: ask for a partner again.
void AskPartnerAgain();
void FreeWindows();

}  // namespace martial_create

// The feature's one registration: kind 182, the creation window's opener and the scene passes of scene
// kinds 10 and 11.
void RegisterMartialCreateFeature();
