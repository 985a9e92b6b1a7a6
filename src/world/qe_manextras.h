// The decorations of a man that the man drawing and the man tick ask for: the hawking sign over a man who runs
// a stall, the animation counters of glowing equipment and rank auras, the three-stage effect sequence, the
// pose, side and riding figures, the status icon, the man's three timed icon slots and the look-ups in the
// player list's marked-player lists. The state lives in the man (Tqe_Man::Extras); these functions only act on
// it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/qe_graph.h"

class Tqe_Man;

struct TManExtras {
  // ---- the hawking sign (written by the first stall family's placement into the seller's record)
  static constexpr uint8_t kStallFlag = 8;  // bit 3 of the flag byte: he runs a stall
  uint8_t Flags = 0;
  uint8_t TextsPresent = 0;
  std::array<std::string, 5> HawkTexts;  // at most 20 bytes each, empty when not set
  uint8_t HawkIndex = 0;                  // 0..4
  uint32_t HawkSwitchTime = 0;
  uint16_t HawkColour = 0xF800;
  int32_t SignX = 0, SignY = 0;  // map pixels
  // ---- look animations
  uint32_t GlowTime = 0;
  std::array<uint8_t, 2> GlowCounters{};  // 0..10, 0..28
  uint32_t AuraTime = 0;
  std::array<uint8_t, 7> AuraCounters{};  // 0..14, 0..16, 0..17, 0..13, 0..27, 0..16, 0..15
  // ---- the three-stage effect sequence
  uint8_t EffectFlag = 0;
  std::array<std::unique_ptr<Tqe_Mem8bit>, 3> EffectPictures;
  std::array<uint32_t, 3> EffectStarts{};
  std::array<uint8_t, 3> EffectCounters{};
  uint32_t EffectStepTime = 0;
  // ---- extra figures (0 = none)
  uint8_t PoseFigureKind = 0, SideFigureKind = 0, StatusIconIndex = 0;
};

// The indexes of "vendor03" and "vendor04" among the window pictures (-1 until the game stage looks them up).
extern std::array<int, 2> qe_VendorPictures;

// Draws the hawking sign of a man who runs a stall (the overlay pass, after his overhead texts).
void DrawManStallSign(Tqe_Man& man, int32_t viewX, int32_t viewY);
// The text index the sign shows after a switch: the next non-empty text up to index 4, else the first non-empty
// one from index 0 (the index itself when every text is empty).
uint8_t NextHawkIndex(const TManExtras& extras);
// Every frame for every man: steps the glow and rank-aura counters every 80 ms while they apply.
void TickManLookAnimations(Tqe_Man& man);
bool ManWearsGlowEquipment(const Tqe_Man& man);
bool ManHasRankAura(const Tqe_Man& man);
// Steps (every 200 ms) and draws the three-stage effect while the man's effect flag is set; frees its pictures
// and clears the flag at its end.
void DrawManEffectSequence(Tqe_Man& man, int32_t viewX, int32_t viewY);
void DrawManPoseFigure(Tqe_Man& man, int32_t viewX, int32_t viewY, int kind, int action);
void DrawManSideFigure(Tqe_Man& man, int32_t viewX, int32_t viewY, int kind, int action);
void DrawManStatusIcon(Tqe_Man& man, int32_t viewX, int32_t viewY, int index);
// Size 0 full, 1 small; a riding man is drawn by the mount drawing instead.
void DrawManRideFigure(Tqe_Man& man, int32_t viewX, int32_t viewY, int kind, int size, int action);
// The screen places of the side figure by the man's direction 0..7, relative to his screen point.
struct TFigurePlace {
  int32_t Dx, Dy;
};
TFigurePlace SideFigurePlace(int direction);

// The marked-player lists of the player list: A the three title holders, B the three ranked players, C the
// four companion-form holders (ranked 1..4), D the second-light list with the further ids.
bool IsInMarkedListA(int32_t id);
bool IsInMarkedListB(int32_t id);
bool IsManInMarkedListB(const Tqe_Man& man);
int MarkedListCRank(int32_t id);
bool IsInMarkedListD(int32_t id);

// The man's timed icon slots 1..3: start an icon in the first slot that is free or shows it already (false when
// all three show others), stop the slot that shows it, and the slot that shows it (slots 1 and 2 are looked at,
// slot 3 otherwise).
bool ShowManFlash(Tqe_Man& man, int32_t iconId, uint32_t value);
bool StopManFlash(Tqe_Man& man, int32_t iconId);
int FindManFlashSlot(const Tqe_Man& man, int32_t iconId);
