// Sky lanterns: each lantern announced by the server rises from the point where it was sent, hovers for ten
// seconds and rises again until its lifetime is over, with a light on the ground below it, a glow in the
// light map and, above it, the wish and the sender's name. Shown only on the map it was sent on and while
// option 72 is on; lanterns keep rising and ageing while the option is off.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/qe_graph.h"

class Tzu_AirLight {
 public:
  bool Alive = false;
  int32_t X = 0, Y = 0;
  uint16_t MapId = 0;
  int32_t Figure = 0;
  uint8_t Stage = 1;  // 1 rising, 2 hovering, 3 rising again
  int32_t Rise = 0;
  int32_t RiseLimit = 250;
  uint32_t HoverStart = 0, HoverTime = 10000;
  uint32_t StartTime = 0, Lifetime = 60000;
  uint8_t Frame = 0;
  uint32_t FrameMark = 0, FrameInterval = 80;
  uint8_t Pose = 1, Direction = 0;
  int32_t GroundLightFigure = 66002;
  int32_t GroundLightOffset = 90;
  uint8_t MaskSet = 1;
  int32_t FigureX = 0, FigureY = 0, GlowX = 0, GlowY = 0, GroundX = 0, GroundY = 0;
  std::string Wish;
  uint16_t WishColour = 0xF800;
  std::string Sender;
  uint16_t NameColour = 0xFFE0;

  Tzu_AirLight() { Reset(); }
  void Reset();
  void Setup(int32_t itemCode, uint16_t mapId, uint32_t startTime, int32_t x, int32_t y, const std::string& wish,
             uint16_t wishColour, const std::string& sender, uint16_t nameColour);
  void Step(int32_t vx, int32_t vy);
  void DrawFigure() const;
  void DrawGlow(uint8_t maskSet, int32_t gx, int32_t gy) const;
  void DrawGroundLight(int32_t vx, int32_t vy);
  void DrawTexts() const;
  // The lantern's figure by the item code sent (0 outside the table).
  static int32_t FigureOfItem(int32_t itemCode);
  // The two text points: the wish's and the name's (screen).
  void TextPoints(int32_t& wishX, int32_t& wishY, int32_t& nameX, int32_t& nameY) const;
};

class Tzu_AirLightManager {
 public:
  static constexpr int32_t kSlots = 2000;
  int32_t Count = 0;  // high-water mark: slots 0..Count are walked
  std::array<std::unique_ptr<Tzu_AirLight>, kSlots> Lanterns;
  Tzu_AirLightManager() = default;
  ~Tzu_AirLightManager();  // the lanterns leave the draw list and the hover target
  Tzu_AirLightManager(const Tzu_AirLightManager&) = delete;
  Tzu_AirLightManager& operator=(const Tzu_AirLightManager&) = delete;

  // Returns the slot taken.
  int32_t Add(const std::string& sender, int32_t itemCode, uint16_t mapId, uint32_t startTime, int32_t x, int32_t y,
              const std::string& wish);
  void StepAll(int32_t vx, int32_t vy);
  void DrawAllGroundLights(int32_t vx, int32_t vy);
  void DrawAllTexts();
  int32_t Alive() const;
};

// What the lanterns draw their figures with (the sprite store by default; tests record the calls).
class TAirLightHooks {
 public:
  virtual ~TAirLightHooks() = default;
  virtual void DrawFigure(bool small, int32_t x, int32_t y, int32_t figure, int32_t frame, const void* tag);
};
void SetAirLightHooks(TAirLightHooks* hooks);

// The lanterns of the game stage (made with the world; nullptr outside the game).
extern Tzu_AirLightManager* qe_AirLightManager;

// The light pictures of aura kinds 1..4, two frames each (16-bit light values, made with the world).
extern std::array<std::array<Tqe_PlainPic, 2>, 4> qe_AuraLightPictures;
void MakeAuraLightPictures();
