#include "stage/B_Weather.h"

#include <algorithm>

#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "map/qe_worldrandom.h"

TB_WeatherManager* qe_WeatherManager = nullptr;

TB_WeatherManager& WeatherManager() {
  if (!qe_WeatherManager) qe_WeatherManager = new TB_WeatherManager();
  return *qe_WeatherManager;
}

void FreeWeatherManager() {
  delete qe_WeatherManager;
  qe_WeatherManager = nullptr;
}

bool MapHasWeather(int32_t mapId) { return mapId > 0 && SceneInfoOf(mapId).Weather != 0; }

void UpdateMapWeather(int32_t mapId) {
  const bool outdoor = MapHasWeather(mapId);
  if (!qe_WeatherManager && !outdoor) return;
  TB_WeatherManager& w = WeatherManager();
  w.Active = outdoor;
  if (outdoor && qe_SceneCtrl && qe_SceneCtrl->WeatherOn && w.Type == 0)
    w.SetWeather(SceneInfoOf(mapId).Weather, 2);
}

namespace {

struct TLook {
  int16_t dx, dy;     // base step per 20 ms (1/16 pixel)
  uint16_t colour;
  uint8_t length;     // streak length in pixels (1: a dot)
};

TLook LookOf(uint8_t type) {
  switch (type) {
    case 1: case 4: return {4, 24, 0xFFFF, 1};
    case 2: return {-6, 160, 0xBDF7, 6};
    case 3: case 7: return {-10, 220, 0x9CF3, 9};
    case 5: case 9: return {90, 10, 0xCD0A, 1};
    case 6: return {8, 30, 0xFC60, 2};
    case 8: return {10, 40, 0xFFFF, 2};
    default: return {0, 40, 0xFFE0, 1};
  }
}

}  // namespace

void TB_WeatherManager::Respawn(TElement& e, bool anywhere) {
  const TLook look = LookOf(Type);
  e.X = WorldRandom(800 * 16);
  e.Y = anywhere ? WorldRandom(600 * 16) : -WorldRandom(40 * 16);
  if (look.dx > 40 && !anywhere) {  // blown sideways: enter from the left edge
    e.X = -WorldRandom(40 * 16);
    e.Y = WorldRandom(600 * 16);
  }
  e.Dx = static_cast<int16_t>(look.dx + WorldRandom(9) - 4);
  e.Dy = static_cast<int16_t>(look.dy + WorldRandom(look.dy / 4 + 1));
  e.Shade = static_cast<uint8_t>(WorldRandom(3));
}

void TB_WeatherManager::SetWeather(uint8_t type, int32_t amount) {
  Type = amount > 0 ? type : 0;
  Amount = Type == 0 ? 0 : std::clamp(amount, 1, kMaxGroups);
  Elements.assign(static_cast<size_t>(Amount * kGroupSize), TElement{});
  LastStep = CurrentTimeMs;
  if (Type == 10) return;  // bursts start them
  for (TElement& e : Elements) Respawn(e, true);
}

void TB_WeatherManager::Burst(int32_t group, int32_t x, int32_t y) {
  if (Type != 10 || group < 0 || group >= Amount) return;
  for (int32_t i = 0; i < kGroupSize; ++i) {
    TElement& e = Elements[static_cast<size_t>(group * kGroupSize + i)];
    e.X = (x + WorldRandom(150)) * 16;
    e.Y = (y - WorldRandom(70)) * 16;
    e.Dx = static_cast<int16_t>(WorldRandom(49) - 24);
    e.Dy = static_cast<int16_t>(-WorldRandom(60));
    e.Start = CurrentTimeMs;
    e.Shade = static_cast<uint8_t>(1 + WorldRandom(5));
  }
}

void TB_WeatherManager::StepAndDraw() {
  if (Type == 0 || Elements.empty()) return;
  const uint32_t now = CurrentTimeMs;
  const int32_t steps = std::clamp(static_cast<int32_t>((now - LastStep) / 20), 0, 10);
  LastStep += static_cast<uint32_t>(steps) * 20;
  const TLook look = LookOf(Type);
  const bool draw = Active && qe_ScreenPic.Loaded();
  static constexpr uint16_t kBurstColours[6] = {0, 0xF800, 0xFFE0, 0x07E0, 0x07FF, 0xF81F};
  for (TElement& e : Elements) {
    if (Type == 10) {
      if (e.Shade == 0) continue;
      for (int32_t s = 0; s < steps; ++s) {
        e.X += e.Dx;
        e.Y += e.Dy;
        e.Dy = static_cast<int16_t>(e.Dy + 3);
      }
      if (now - e.Start > 2000) e.Shade = 0;
    } else {
      for (int32_t s = 0; s < steps; ++s) {
        e.X += e.Dx;
        e.Y += e.Dy;
        if (Type == 6) e.Dx = static_cast<int16_t>(-e.Dx);  // leaves sway
      }
      if (e.Y > 600 * 16 || e.X > 820 * 16 || e.X < -40 * 16) Respawn(e, false);
    }
    if (!draw) continue;
    const int32_t x = e.X / 16, y = e.Y / 16;
    const uint16_t colour = Type == 10 ? kBurstColours[e.Shade % 6] : look.colour;
    for (int32_t k = 0; k < look.length; ++k) {
      const int32_t px = x, py = y - k;
      if (px >= 0 && py >= 0 && px < qe_ScreenPic.Width() && py < qe_ScreenPic.Height())
        qe_ScreenPic.Pixels()[static_cast<size_t>(py) * static_cast<size_t>(qe_ScreenPic.Width()) + static_cast<size_t>(px)] = colour;
    }
  }
}
