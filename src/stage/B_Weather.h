// The weather of the scene (`TB_WeatherManager`, one global, made on demand): groups of 100 falling or
// drifting elements drawn over the world, and the burst groups of type 10.
//
// Looks (ours): elements are drawn procedurally into the scene picture; types 1 and 4 snow (white dots
// drifting down), 2 and 3 rain (short blue-grey streaks, 3 heavier), 5 sand (ochre dots blown sideways),
// 6 falling leaves (orange dots swaying), 7..9 the war weathers (7 rain, 8 snow, 9 sand, each heavier),
// 10 firework particles that burst from a point (Burst) and fall. The amount is the number of groups of
// 100 elements (at most 6). The weather has no lightning.
//
// Which maps show weather: the scene table's weather byte (non-zero) marks an outdoor map.
#pragma once

#include <cstdint>
#include <vector>

class TB_WeatherManager {
 public:
  static constexpr int32_t kGroupSize = 100;
  static constexpr int32_t kMaxGroups = 6;
  struct TElement {
    int32_t X = 0, Y = 0;       // screen point, in 1/16 pixel
    int16_t Dx = 0, Dy = 0;     // step per 20 ms, in 1/16 pixel
    uint32_t Start = 0;         // type 10: the burst's time
    uint8_t Shade = 0;
  };
  uint8_t Type = 0;      // 0 none
  int32_t Amount = 0;    // groups
  bool Active = true;    // the current map shows weather
  uint32_t LastStep = 0;
  std::vector<TElement> Elements;

  // Starts the weather of a type with an amount of groups (type 0 or amount 0: no weather).
  void SetWeather(uint8_t type, int32_t amount);
  // The scene's switch form: on with a code, or off.
  void SetWeatherOn(bool on, uint8_t code) { SetWeather(on ? code : uint8_t{0}, on ? 2 : 0); }
  // Type 10: restarts the group's 100 elements at x + random 0..149, y - random 0..69.
  void Burst(int32_t group, int32_t x, int32_t y);
  // Moves the elements by the time passed and draws them into the scene picture.
  void StepAndDraw();
  int32_t Count() const { return static_cast<int32_t>(Elements.size()); }

 private:
  void Respawn(TElement& e, bool anywhere);
};

// The weather manager (nullptr until made).
extern TB_WeatherManager* qe_WeatherManager;
TB_WeatherManager& WeatherManager();  // made on first use
void FreeWeatherManager();
// True for the maps that show weather.
bool MapHasWeather(int32_t mapId);
// After a map change: the manager's active flag follows the map; the map's own weather starts when the
// scene's weather switch is on.
void UpdateMapWeather(int32_t mapId);
