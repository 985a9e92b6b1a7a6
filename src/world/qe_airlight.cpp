#include "world/qe_airlight.h"

#include <algorithm>
#include <cmath>

#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"
#include "core/qe_gameset.h"
#include "ui/qe_uiservices.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_worldhelp.h"

Tzu_AirLightManager* qe_AirLightManager = nullptr;

namespace {

TAirLightHooks defaultHooks;
TAirLightHooks* hooks = &defaultHooks;

bool LanternsShown() { return qe_GameSet && qe_GameSet->Options[72] != 0; }

bool OnOwnMap(uint16_t map) {
  return qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->NowMap == map;
}

bool FigureKind(int kind) { return kind == 0 || kind == 1 || kind == 6 || kind == 8; }

}  // namespace

void TAirLightHooks::DrawFigure(bool small, int32_t x, int32_t y, int32_t figure, int32_t frame, const void* tag) {
  if (!mainrole || !qe_ScreenPic.Loaded()) return;
  if (small) mainrole->DrawFigureSmall(x, y, tag, figure, 1, 0, frame, qe_ScreenPic, 0, 0, true, false, 0, 0);
  else mainrole->DrawFigure(x, y, tag, figure, 1, 0, frame, qe_ScreenPic, 0, 0, true, false, 0, 0);
}

void SetAirLightHooks(TAirLightHooks* h) { hooks = h ? h : &defaultHooks; }

// ---- one lantern ----

int32_t Tzu_AirLight::FigureOfItem(int32_t itemCode) {
  switch (itemCode) {
    case 40497: return 42006;
    case 40498: return 42005;
    case 40499: return 42004;
    default: return 0;
  }
}

void Tzu_AirLight::Reset() {
  Alive = false;
  Wish.clear();
  Stage = 1;
  Pose = 1;
  Direction = 0;
  Frame = 0;
  StartTime = HoverStart = FrameMark = 0;
  FrameInterval = 80;
  Lifetime = 60000;
  HoverTime = 10000;
  Figure = 0;
  FigureX = FigureY = 0;
  RiseLimit = 250;
}

void Tzu_AirLight::Setup(int32_t itemCode, uint16_t mapId, uint32_t startTime, int32_t x, int32_t y,
                         const std::string& wish, uint16_t wishColour, const std::string& sender, uint16_t nameColour) {
  X = x;
  Y = y;
  Alive = true;
  Wish = wish;
  WishColour = wishColour;
  Sender = sender;
  NameColour = nameColour;
  Stage = 1;
  Pose = 1;
  Direction = 0;
  Frame = 0;
  StartTime = startTime;
  FrameMark = CurrentTimeMs;
  HoverStart = 0;
  HoverTime = 10000;
  const int kind = CurrentSceneKind();
  Lifetime = kind == 0 ? 50000 : 60000;
  FrameInterval = FigureKind(kind) ? 160 : 80;
  Figure = FigureOfItem(itemCode);
  MapId = mapId;
  GroundLightOffset = 90;
  RiseLimit = 250;
  MaskSet = 1;
}

void Tzu_AirLight::Step(int32_t vx, int32_t vy) {
  if (!Alive) return;
  const uint32_t now = CurrentTimeMs;
  switch (Stage) {
    case 1:
      if (++Rise > RiseLimit) {
        Stage = 2;
        HoverStart = now;
      }
      break;
    case 2:
      if (now - HoverStart > HoverTime) Stage = 3;
      break;
    default: ++Rise; break;
  }
  GroundLightFigure = Rise < 150 ? 66002 : Rise < 252 ? 66003 : 66004;
  FigureX = X - vx;
  FigureY = Y - vy - Rise;
  GroundX = X - vx;
  GroundY = Y - vy + GroundLightOffset;
  GlowX = FigureX;
  GlowY = FigureY - (Figure == 42005 ? 86 : 70);
  if (LanternsShown()) {
    DrawFigure();
    DrawGlow(MaskSet, GlowX, GlowY);
  }
  // A start time still ahead: the lantern neither ends nor animates until the clock reaches it.
  if (static_cast<int32_t>(now - StartTime) < 0) return;
  if (now - StartTime > Lifetime) {
    Alive = false;
    return;
  }
  if (static_cast<int32_t>(now - FrameMark) >= 0 && now - FrameMark > FrameInterval) {
    Frame = Frame >= 6 ? 0 : static_cast<uint8_t>(Frame + 1);
    FrameMark = now;
  }
}

void Tzu_AirLight::DrawFigure() const {
  if (!OnOwnMap(MapId)) return;
  const int kind = CurrentSceneKind();
  if (kind == 0) hooks->DrawFigure(true, FigureX, FigureY, Figure, Frame, this);
  else if (kind == 1 || kind == 6 || kind == 8) hooks->DrawFigure(false, FigureX, FigureY, Figure, Frame, this);
}

void Tzu_AirLight::DrawGlow(uint8_t maskSet, int32_t gx, int32_t gy) const {
  if (!OnOwnMap(MapId) || maskSet < 1 || maskSet > 4) return;
  // Only the part on the 800 x 600 screen (and inside the light map).
  MaxIntoLightMap(qe_AuraLightPictures[maskSet - 1][Frame % 2], gx, gy);
}

void Tzu_AirLight::DrawGroundLight(int32_t vx, int32_t vy) {
  GroundX = X - vx;
  GroundY = Y - vy + 90;
  if (OnOwnMap(MapId)) hooks->DrawFigure(false, GroundX, GroundY, GroundLightFigure, Frame, this);
}

void Tzu_AirLight::TextPoints(int32_t& wishX, int32_t& wishY, int32_t& nameX, int32_t& nameY) const {
  const int kind = CurrentSceneKind();
  const int32_t fx = FigureX, fy = FigureY;
  const int32_t lw = static_cast<int32_t>(std::min<size_t>(Wish.size(), 8));
  const int32_t ln = static_cast<int32_t>(std::min<size_t>(Sender.size(), 10));
  // Outside the four kinds the figure is not drawn; the texts keep the tile map's places over the figure point.
  const bool tall = kind == 1 || kind == 6 || kind == 8;
  wishX = fx - 30 + (48 - 6 * lw) / 2;
  if (tall) wishY = fy - (Figure == 42005 || Figure == 42006 ? 128 : 118);
  else wishY = fy - (Figure == 42004 ? 100 : Figure == 42005 ? 113 : 108);
  nameX = fx - 35 + (60 - 6 * ln) / 2;
  nameY = fy - (Figure == 42005 || Figure == 42006 ? 23 : 33);
}

void Tzu_AirLight::DrawTexts() const {
  if (!Alive || !OnOwnMap(MapId)) return;
  const plat::SurfaceView dst = UiBackSurface();
  if (!dst.Valid()) return;
  int32_t wx, wy, nx, ny;
  TextPoints(wx, wy, nx, ny);
  if (!Wish.empty()) UiText().DrawText(dst, 0, wx, wy, true, Wish, 18, 128, 0, WishColour, 0);
  if (!Sender.empty()) UiText().DrawText(dst, 0, nx, ny, true, Sender, 18, 128, 0, NameColour, 0);
}

// ---- the manager ----

Tzu_AirLightManager::~Tzu_AirLightManager() {
  if (!qe_MapCtrl) return;
  for (const auto& l : Lanterns)
    if (l) qe_MapCtrl->ForgetObject(l.get());
}

int32_t Tzu_AirLightManager::Add(const std::string& sender, int32_t itemCode, uint16_t mapId, uint32_t startTime,
                                 int32_t x, int32_t y, const std::string& wish) {
  int32_t slot = 0;
  bool found = false;
  for (int32_t i = 0; i <= Count && i < kSlots; ++i)
    if (!Lanterns[static_cast<size_t>(i)]) {
      slot = i;
      found = true;
      break;
    }
  if (!found) slot = 0;
  slot = std::min(slot, kSlots - 1);
  auto lantern = std::make_unique<Tzu_AirLight>();
  lantern->Setup(itemCode, mapId, startTime, x, y, wish, 0xF800, sender, 0xFFE0);
  if (Lanterns[static_cast<size_t>(slot)] && qe_MapCtrl) qe_MapCtrl->ForgetObject(Lanterns[static_cast<size_t>(slot)].get());
  Lanterns[static_cast<size_t>(slot)] = std::move(lantern);
  if (Count < kSlots - 1 && slot == Count) ++Count;
  return slot;
}

void Tzu_AirLightManager::StepAll(int32_t vx, int32_t vy) {
  for (int32_t i = 0; i <= Count && i < kSlots; ++i) {
    auto& l = Lanterns[static_cast<size_t>(i)];
    if (!l) continue;
    l->Step(vx, vy);
    if (l->Alive) continue;
    if (qe_MapCtrl) qe_MapCtrl->ForgetObject(l.get());
    l.reset();
  }
}

void Tzu_AirLightManager::DrawAllGroundLights(int32_t vx, int32_t vy) {
  for (int32_t i = 0; i <= Count && i < kSlots; ++i)
    if (auto& l = Lanterns[static_cast<size_t>(i)]) l->DrawGroundLight(vx, vy);
}

void Tzu_AirLightManager::DrawAllTexts() {
  for (int32_t i = 0; i <= Count && i < kSlots; ++i)
    if (auto& l = Lanterns[static_cast<size_t>(i)]) l->DrawTexts();
}

int32_t Tzu_AirLightManager::Alive() const {
  return static_cast<int32_t>(std::count_if(Lanterns.begin(), Lanterns.end(), [](const auto& l) { return l != nullptr; }));
}

std::array<std::array<Tqe_PlainPic, 2>, 4> qe_AuraLightPictures;

// Round lights: kind k has a radius of 24 + 12 k pixels, brightest (level 64 + 16 k) in the middle; the
// second frame is a little smaller, so the light flickers as the man's frame changes.
void MakeAuraLightPictures() {
  for (int k = 1; k <= 4; ++k)
    for (int f = 0; f < 2; ++f) {
      Tqe_PlainPic& pic = qe_AuraLightPictures[static_cast<size_t>(k - 1)][static_cast<size_t>(f)];
      if (pic.Loaded()) continue;
      const int r = 24 + 12 * k - 2 * f, size = 2 * r;
      uint16_t* px = pic.SetSize(size, size);
      const int peak = 64 + 16 * k;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const double dx = x - r + 0.5, dy = y - r + 0.5, d = std::sqrt(dx * dx + dy * dy) / r;
          px[static_cast<size_t>(y) * size + x] = d >= 1.0 ? 0 : static_cast<uint16_t>(peak * (1.0 - d * d));
        }
    }
}
