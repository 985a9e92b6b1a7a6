// Escort and follower figures (`Tqe_Car`): the escort carts and caravans, escorted passengers, hired
// mercenaries and partner figures that walk behind a man (his cart followers 1..4). They take their formation
// spot behind the owner's walk target, show their name when hovered, and passengers and mercenaries answer a
// click with a line in a chat bubble. The man hooks of this unit also move, tick, draw and free the mount.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "world/qe_mount.h"

class Tqe_Man;
struct TDrawEntry;

class Tqe_Car : public TFollowerFigure {
 public:
  explicit Tqe_Car(Tqe_Man* owner);

  int32_t BubbleDx = 0, BubbleDy = 0;
  uint8_t BubbleShown = 0;
  uint32_t BubbleStart = 0;
  std::string BubbleText;
  uint16_t NameColour = 0;
  int32_t FollowerClass = 0;
  uint8_t Walking = 0;

  void SetKind(int32_t kind);
  bool IsValuableEscort() const;
  int32_t GetOwnerTargetId() const;
  void Follow(int32_t tx, int32_t ty);
  void Halt();
  void Tick();
  void DrawFigure(int32_t vx, int32_t vy) const;
  void DrawLabel(int32_t vx, int32_t vy);
  void DrawBubble(int32_t vx, int32_t vy) const;
  void ShowBubble(const std::string& text);
  void Click();
  void OpenMercenaryWindow();
  std::string PassengerLine() const;
  std::string CapitalPassengerLine() const;
  std::string GentryLine(int mode) const;
  std::string MercenaryLine() const;
  bool OwnedByOwnMan() const;
};

// Texts of the figures.
extern const std::array<const char*, 20> ValuableCaravanNames;
std::string EscortCartName(int index);   // 0..35
std::string EscortCartName2(int index);  // 0..23
extern const std::array<const char*, 30> PassengerLines;
extern const std::array<const char*, 16> SeasonLines;
extern const std::array<const char*, 12> FestivalLines;
extern const std::array<const char*, 4> MartialLines;

// The draw-list tags of the followers (TDrawEntry.Index of a TDrawKind::Figure entry).
inline constexpr int32_t kDrawTagCar = 1;
inline constexpr int32_t kDrawTagHorse = 2;
// Draws a follower entry of the frame's draw list (main pass); other figure entries are left alone.
void DrawFollowerEntry(const TDrawEntry& entry, int32_t vx, int32_t vy);
// The chat bubbles of every follower in view (overlay pass).
void DrawFollowerBubbles(int32_t vx, int32_t vy);
