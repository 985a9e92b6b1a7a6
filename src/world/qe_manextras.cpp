#include "world/qe_manextras.h"

#include <algorithm>

#include "foundation/qe_sprite.h"
#include "platform/clock.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"
#include "world/qe_mount.h"
#include "world/qe_players.h"
#include "world/qe_specialequip.h"
#include "world/qe_worldhelp.h"

std::array<int, 2> qe_VendorPictures{-1, -1};

namespace {

constexpr uint32_t kHawkSwitchMs = 3000;
constexpr uint32_t kLookStepMs = 80;
constexpr uint32_t kEffectStepMs = 200;

void DrawFixedFigure(Tqe_Man& man, int32_t x, int32_t y, int32_t figure, int action, bool small) {
  if (!mainrole || !qe_ScreenPic.Loaded()) return;
  if (action == 7) action = 2;
  if (small)
    mainrole->DrawFigureSmall(x, y, &man, figure, action, man.Direction, man.Frame, qe_ScreenPic, 0, 0, true, true, 0, 0);
  else
    mainrole->DrawFigure(x, y, &man, figure, action, man.Direction, man.Frame, qe_ScreenPic, 0, 0, true, true, 0, 0);
}

// One frame of a picture whose square frames are stacked downwards.
void DrawStackedFrame(const Tqe_Mem8bit* pic, int frame, int32_t size, int32_t x, int32_t y) {
  if (!pic || !pic->Pixels() || !qe_ScreenPic.Loaded()) return;
  qe_ScreenPic.DrawPartFrom(x, y, *pic, plat::MakeRect(0, frame * size, size, size), true);
}

bool Contains(const auto& ids, int32_t id) {
  return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

uint8_t NextHawkIndex(const TManExtras& e) {
  const int next = e.HawkIndex >= 4 ? 0 : e.HawkIndex + 1;
  if (!e.HawkTexts[static_cast<size_t>(next)].empty()) return static_cast<uint8_t>(next);
  for (int i = next + 1; i <= 4; ++i)
    if (!e.HawkTexts[static_cast<size_t>(i)].empty()) return static_cast<uint8_t>(i);
  for (int i = 0; i <= 4; ++i)
    if (!e.HawkTexts[static_cast<size_t>(i)].empty()) return static_cast<uint8_t>(i);
  return e.HawkIndex;
}

void DrawManStallSign(Tqe_Man& man, int32_t viewX, int32_t viewY) {
  TManExtras& e = man.Extras;
  if (!(e.Flags & TManExtras::kStallFlag) || !e.TextsPresent) return;
  const int32_t sx = e.SignX - viewX, sy = e.SignY - viewY;
  if (sx < -200 || sx > 1000 || sy < -120 || sy > 720) return;
  const int kind = CurrentSceneKind();
  const int32_t top = kind == 0 ? sy - 140 : kind == 1 ? sy - 155 : sy;
  int32_t textX;
  if (sx < 400) {
    UiDrawPicture(qe_VendorPictures[1], sx + 15, top, true);
    textX = sx + 37;
  } else {
    UiDrawPicture(qe_VendorPictures[0], sx - 135, top, true);
    textX = sx - 125;
  }
  const uint32_t now = CurrentTimeMs;
  if (now - e.HawkSwitchTime >= kHawkSwitchMs) {
    e.HawkSwitchTime = now;
    e.HawkIndex = NextHawkIndex(e);
  }
  const std::string& text = e.HawkTexts[std::min<size_t>(e.HawkIndex, 4)];
  plat::SurfaceView view = UiBackSurface();
  if (!text.empty() && view.pixels) UiText().DrawText(view, 0, textX, top + 15, true, text, 25, 100, 0, e.HawkColour, 0);
}

bool ManWearsGlowEquipment(const Tqe_Man& man) {
  for (const auto& slot : man.StateSlots)
    if (slot.Code > 0 && IsGlowEquipment(static_cast<uint16_t>(slot.Code))) return true;
  return false;
}

bool ManHasRankAura(const Tqe_Man& man) {
  const Tqe_Player* p = man.GetPlayer();
  return p && p->rankByte >= 4 && p->rankByte <= 10;
}

void TickManLookAnimations(Tqe_Man& man) {
  TManExtras& e = man.Extras;
  const uint32_t now = CurrentTimeMs;
  if (ManWearsGlowEquipment(man) && now - e.GlowTime > kLookStepMs) {
    static constexpr uint8_t kGlowEnds[2] = {11, 29};
    for (size_t i = 0; i < 2; ++i)
      if (++e.GlowCounters[i] >= kGlowEnds[i]) e.GlowCounters[i] = 0;
    e.GlowTime = now;
  }
  if (ManHasRankAura(man) && now - e.AuraTime > kLookStepMs) {
    static constexpr uint8_t kAuraEnds[7] = {15, 17, 18, 14, 28, 17, 16};
    for (size_t i = 0; i < 7; ++i)
      if (++e.AuraCounters[i] >= kAuraEnds[i]) e.AuraCounters[i] = 0;
    e.AuraTime = now;
  }
}

void DrawManEffectSequence(Tqe_Man& man, int32_t viewX, int32_t viewY) {
  TManExtras& e = man.Extras;
  if (!e.EffectFlag) return;
  const uint32_t now = CurrentTimeMs;
  if (now - e.EffectStepTime > kEffectStepMs) {
    e.EffectStepTime = now;
    if (++e.EffectCounters[0] >= 5 && ++e.EffectCounters[1] >= 22) ++e.EffectCounters[2];
  }
  if (e.EffectCounters[2] >= 25) {
    e.EffectFlag = 0;
    e.EffectCounters = {};
    for (auto& pic : e.EffectPictures) pic.reset();
    return;
  }
  const int32_t px = man.X - viewX, py = man.Y - viewY;
  const auto& c = e.EffectCounters;
  if (c[0] < 29) DrawStackedFrame(e.EffectPictures[0].get(), c[0], 200, px - 100, py - 150);
  if (c[1] > 0 && c[1] < 22) DrawStackedFrame(e.EffectPictures[1].get(), c[1], 200, px - 100, py - 150);
  if (c[2] > 0 && c[2] < 25) DrawStackedFrame(e.EffectPictures[2].get(), c[2], 240, px - 125, py - 150);
}

void DrawManPoseFigure(Tqe_Man& man, int32_t viewX, int32_t viewY, int kind, int action) {
  const int32_t px = man.X - viewX, py = man.Y - viewY;
  switch (kind) {
    case 1: return DrawFixedFigure(man, px - 50, py - 25, 10697, action, false);
    case 2: return DrawFixedFigure(man, px - 50, py - 25, 10696, action, false);
    case 13: return DrawFixedFigure(man, px, py, 10692, action, false);
    case 14: return DrawFixedFigure(man, px, py, 10694, action, false);
    case 15: return DrawFixedFigure(man, px, py, 10695, action, false);
    default: return;
  }
}

TFigurePlace SideFigurePlace(int direction) {
  static constexpr TFigurePlace kPlaces[8] = {{-50, -25}, {65, 25}, {60, 0}, {60, -25},
                                              {50, -25},  {-50, -25}, {-50, 0}, {-65, 25}};
  return kPlaces[static_cast<size_t>(direction & 7)];
}

void DrawManSideFigure(Tqe_Man& man, int32_t viewX, int32_t viewY, int kind, int action) {
  static constexpr int32_t kFigures[6] = {10786, 10789, 10792, 10787, 10785, 10793};
  if (kind < 1 || kind > 6) return;
  const TFigurePlace at = SideFigurePlace(man.Direction);
  DrawFixedFigure(man, man.X - viewX + at.Dx, man.Y - viewY + at.Dy, kFigures[kind - 1], action, false);
}

void DrawManStatusIcon(Tqe_Man& man, int32_t viewX, int32_t viewY, int index) {
  if (index < 1 || index > 6 || !qe_Mans || !qe_Mans->Pictures || !qe_ScreenPic.Loaded()) return;
  const Tqe_Mem8bit& strip = qe_Mans->Pictures->GodPictures[static_cast<size_t>(index)];
  if (!strip.Pixels()) return;
  const int32_t f = qe_Mans->FrameF;
  qe_ScreenPic.DrawPartFrom(man.X - viewX - 13, man.Y - viewY - 145, strip, plat::MakeRect(32 * f, 0, 32, 32), true);
}

void DrawManRideFigure(Tqe_Man& man, int32_t viewX, int32_t viewY, int kind, int size, int action) {
  const int32_t px = man.X - viewX, py = man.Y - viewY;
  if (man.Riding) {
    // The mount drawing shows a riding man and his mount.
    if (man.Horse) man.Horse->DrawFigure(viewX, viewY);
    return;
  }
  if (size != 0 && size != 1) return;
  const bool tall = man.GetHeadKind() >= 100;
  int32_t figure;
  if (kind == 1) figure = tall ? 10774 : 10772;
  else if (kind >= 2 && kind <= 4) figure = tall ? 10775 : 10773;
  else return;
  DrawFixedFigure(man, px, py, figure, action, size == 1);
}

bool IsInMarkedListA(int32_t id) { return qe_PlayerManager && Contains(qe_PlayerManager->TitleHolderIds, id); }

bool IsInMarkedListB(int32_t id) { return qe_PlayerManager && Contains(qe_PlayerManager->RankedPlayerIds, id); }

bool IsManInMarkedListB(const Tqe_Man& man) { return IsInMarkedListB(man.Id); }

int MarkedListCRank(int32_t id) {
  if (!qe_PlayerManager || id == 0) return 0;
  const auto& ids = qe_PlayerManager->CompanionFormIds;
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == id) return static_cast<int>(i) + 1;
  return 0;
}

bool IsInMarkedListD(int32_t id) {
  return qe_PlayerManager &&
         (Contains(qe_PlayerManager->SecondLightIds, id) || Contains(qe_PlayerManager->FurtherMarkedIds, id));
}

bool ShowManFlash(Tqe_Man& man, int32_t iconId, uint32_t value) { return man.AddTimedIcon(iconId, value); }

bool StopManFlash(Tqe_Man& man, int32_t iconId) { return man.RemoveTimedIcon(iconId); }

int FindManFlashSlot(const Tqe_Man& man, int32_t iconId) {
  for (int slot = 1; slot <= 2; ++slot) {
    const auto& s = man.IconSlots[static_cast<size_t>(slot - 1)];
    if (s && s->Kind == iconId) return slot;
  }
  return 3;
}
