// The figure effects of a man on the map: the teleport effect of the travel arts (a glowing ring, the figure
// rising with the art's name over it, a second picture, then for the own man the arrival report), the three
// aura pictures, and what the figure drawing needs to draw a transformed figure or a companion figure.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class Tqe_Mem8bit;
class Tqe_Man;

struct TTravelEffect {
  TTravelEffect();
  ~TTravelEffect();
  uint8_t On = 0;
  uint8_t Kind = 0;
  uint32_t StartTime = 0;
  uint32_t Elapsed = 0;
  int32_t BaseY = 0;
  int32_t DrawnY = 0;
  uint8_t RingFrame = 0;
  uint8_t SecondFrame = 0;
  uint8_t SoundPlayed = 0;
  // The second picture's part of the run is still to come (set at the start, cleared when done), so a run
  // whose archive is missing still ends on time.
  uint8_t SecondPending = 0;
  std::unique_ptr<Tqe_Mem8bit> Ring;    // "179" of "pic\KongFu3.mrg", 15 frames of 150 x 150
  std::unique_ptr<Tqe_Mem8bit> Second;  // by kind
};

struct TAuraSlots {
  TAuraSlots();
  ~TAuraSlots();
  std::array<std::unique_ptr<Tqe_Mem8bit>, 3> Pictures;  // "217", "218" of KongFu3, "117" of KongFu
  std::array<uint32_t, 3> Times{};
};

// The travel effect kinds 0..3: art name, second picture and archive, its frame count and size, caption width.
struct TTravelKind {
  const char* Art;
  const char* Picture;
  const char* Archive;
  int32_t Frames;
  int32_t FrameSize;
  int32_t CaptionWidth;
};
const TTravelKind* TravelKindOf(uint8_t kind);

// How the effect drawings draw a figure: a player body kind (isFigure false) or an NPC-style figure id, at
// full or three-quarter size, at (x, y) of the scene picture. Absent: the sprite store draws it.
using TManFigureDrawer = std::function<void(const Tqe_Man& man, bool isFigure, int32_t code, bool small,
                                            int32_t x, int32_t y, int32_t action)>;
extern TManFigureDrawer qe_ManFigureDrawer;
