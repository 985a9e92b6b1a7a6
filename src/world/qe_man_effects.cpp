// The teleport effect of the travel arts, transformed and companion figures, and the aura pictures of a man.
#include <cmath>
#include <numbers>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_sound.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_groundhooks.h"
#include "world/qe_manmanager.h"
#include "world/qe_travelstate.h"

TTravelEffect::TTravelEffect() = default;
TTravelEffect::~TTravelEffect() = default;
TAuraSlots::TAuraSlots() = default;
TAuraSlots::~TAuraSlots() = default;

TManFigureDrawer qe_ManFigureDrawer;

namespace {

constexpr TTravelKind kTravelKinds[4] = {
    {"九门诀", "242", "pic\\KongFu4.mrg", 16, 180, 50},
    {"乾坤诀", "002", "pic\\KongFu.mrg", 12, 150, 50},
    {"挪动时空仪", "242", "pic\\KongFu4.mrg", 16, 180, 100},
    {"凌波微步", "002", "pic\\KongFu.mrg", 12, 150, 80},
};
constexpr int32_t kRingSize = 150;
constexpr int64_t kSoundDistance2 = 800000;

// Loads the named entry of an archive into a new picture; false when the archive file is missing (the
// picture then stays empty, as it does for a missing entry).
bool LoadPicture(const char* archive, const char* entry, std::unique_ptr<Tqe_Mem8bit>& out) {
  out.reset();
  if (!ResolveDataFile(archive)) return false;
  Tqe_MrgFile mrg(archive, MrgMissing::Empty);
  const int32_t e = mrg.IndexOf(entry);
  if (e >= 0) {
    out = std::make_unique<Tqe_Mem8bit>();
    mrg.Seek(e, 0);
    out->LoadFromMrg(mrg, e);
    out->SetUseKey(true);
  }
  return true;
}

// "No Kongfu4.mrg" for "pic\KongFu4.mrg".
std::string MissingArchiveText(const char* archive) {
  std::string name = archive;
  const size_t slash = name.rfind('\\');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  for (size_t i = 1; i < name.size(); ++i)
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  return "No " + name;
}

bool NearOwnMan(const Tqe_Man& man) {
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (!own) return false;
  const int64_t dx = static_cast<int64_t>(man.GetX()) - own->GetX();
  const int64_t dy = static_cast<int64_t>(man.GetY()) - own->GetY();
  return dx * dx + dy * dy < kSoundDistance2;
}

void LockInput(bool on) {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(on, nullptr);
}

void AddFrame(Tqe_Mem8bit* pic, int32_t x, int32_t y, int32_t size, int32_t frame) {
  if (!pic || !pic->Loaded() || !ScreenPicture.Loaded()) return;
  ScreenPicture.DrawPartAdditive(x, y, *pic, plat::Rect{0, frame * size, size, frame * size + size}, true);
}

void DrawFigureOf(const Tqe_Man& man, bool isFigure, int32_t code, bool small, int32_t x, int32_t y,
                  int32_t action) {
  if (qe_ManFigureDrawer) {
    qe_ManFigureDrawer(man, isFigure, code, small, x, y, action);
    return;
  }
  if (!mainrole || !ScreenPicture.Loaded()) return;
  if (isFigure) {
    if (small) mainrole->DrawFigureSmall(x, y, &man, code, action, man.Direction, man.Frame, ScreenPicture, 0, 0, true, true, 0, 0);
    else mainrole->DrawFigure(x, y, &man, code, action, man.Direction, man.Frame, ScreenPicture, 0, 0, true, true, 0, 0);
  } else {
    int16_t worn[3] = {man.StateSlots[0].Code, man.StateSlots[1].Code, man.StateSlots[2].Code};
    if (small)
      mainrole->DrawManSmall(x, y, &man, code, action, man.Direction, man.Frame, worn, ScreenPicture, 0, false, true, true, 0, 0, 0);
    else
      mainrole->DrawMan(x, y, &man, code, action, man.Direction, man.Frame, worn, ScreenPicture, 0, false, true, true, 0, 0, 0);
  }
}

}  // namespace

const TTravelKind* TravelKindOf(uint8_t kind) { return kind < 4 ? &kTravelKinds[kind] : nullptr; }

void Tqe_Man::EndTravelEffect() {
  Travel.On = 0;
  Travel.SecondPending = 0;
  Travel.Ring.reset();
  Travel.Second.reset();
  if (Action == 5) Action = 0;
  if (IsOwnMan()) LockInput(false);
}

void Tqe_Man::StartTravelEffect(uint8_t on, uint8_t kind) {
  if (on != 0 && !TravelKindOf(kind)) return;  // unknown kinds do not start
  Travel.On = on != 0 ? 1 : 0;
  Travel.SoundPlayed = 0;
  if (!Travel.On) {
    EndTravelEffect();
    return;
  }
  const TTravelKind& k = *TravelKindOf(kind);
  Travel.Kind = kind;
  Travel.DrawnY = Y;
  if (IsOwnMan()) qe_TravelState.TravelFinished = 0;
  Travel.Ring.reset();
  Travel.Second.reset();
  Travel.StartTime = CurrentTimeMs;
  Travel.BaseY = Y;
  Travel.RingFrame = 0;
  Travel.SecondFrame = 0;
  // A missing archive is reported, and the effect still runs on time without its pictures.
  if (!LoadPicture("pic\\KongFu3.mrg", "179", Travel.Ring)) plat::ShowMessageBox("No Kongfu3.mrg");
  if (!LoadPicture(k.Archive, k.Picture, Travel.Second)) plat::ShowMessageBox(MissingArchiveText(k.Archive));
  Travel.SecondPending = 1;
  Action = 5;
  Travel.Elapsed = 0;
  if (NearOwnMan(*this)) PlaySoundEffect("120402b", true);
}

void Tqe_Man::SetCastState(uint8_t serverKind) {
  static constexpr uint8_t kEffectOfServerKind[4] = {3, 0, 1, 2};
  if (serverKind > 3 || Travel.On) return;
  StartTravelEffect(1, kEffectOfServerKind[serverKind]);
  if (Travel.On && IsOwnMan()) LockInput(true);
}

void Tqe_Man::UpdateTravelEffect() {
  if (!Travel.On || static_cast<int32_t>(CurrentTimeMs - Travel.StartTime) < 0) return;
  if (GroundHooks().FightExists()) {
    EndTravelEffect();
    return;
  }
  const bool own = IsOwnMan();
  Travel.Elapsed = CurrentTimeMs - Travel.StartTime;
  const uint32_t e = Travel.Elapsed;
  uint32_t ring = e / 65;
  if (ring > 255) ring = 0;
  while (ring >= 15) ring -= 12;
  Travel.RingFrame = static_cast<uint8_t>(ring);
  if (e <= 1000) return;
  if (e <= 2000) {
    const double lift = std::sin(static_cast<double>(e) / 3000.0 * std::numbers::pi / 2.0) * 100.0;
    Travel.DrawnY = Travel.BaseY - static_cast<int32_t>(std::lround(lift));
    return;
  }
  const TTravelKind& k = *TravelKindOf(Travel.Kind);
  if (Travel.SecondPending) {
    if (!Travel.SoundPlayed) {
      Travel.SoundPlayed = 1;
      if (NearOwnMan(*this)) PlaySoundEffect(k.Frames == 12 ? "391801a" : "391308b", true);
    }
    uint32_t f = (e - 2000) / 100;
    if (f > 255) f = 0;
    Travel.SecondFrame = static_cast<uint8_t>(f);
    if (static_cast<int32_t>(f) >= k.Frames) {
      if (own && !qe_TravelState.TravelFinished) {
        if (qe_MsgSender) {
          if (Travel.Kind == 1 || Travel.Kind == 3) qe_MsgSender->SendKind99(33, 0);
          else qe_MsgSender->SendKind99(30, qe_TravelState.TravelPlace);
        }
        qe_TravelState.TravelFinished = 1;
        // The travel item used from a shortcut slot leaves the bar.
        const uint8_t slot = qe_Cursor ? qe_Cursor->ShortcutSlot : uint8_t{255};
        if (slot != 255) InputHooks().RemoveShortcut(slot);
      }
      Travel.SecondPending = 0;
      Travel.Second.reset();
    }
  }
  if (e > 9999 && (own ? qe_TravelState.TravelFinished != 0 : !Travel.SecondPending)) {
    if (own) {
      qe_TravelState.TravelFinished = 0;
      Y = Travel.BaseY;
    }
    // Another figure's ring would repeat for ever: it ends at the same time, without report or lock change.
    EndTravelEffect();
  }
}

void Tqe_Man::DrawTravel(int32_t cameraX, int32_t cameraY, uint8_t action, bool small) {
  if (Action != 5 || !Travel.On) return;
  const TTravelKind& k = *TravelKindOf(Travel.Kind);
  const int32_t sx = X - cameraX;
  const int32_t baseY = Travel.BaseY - cameraY;
  const int32_t drawnY = Travel.DrawnY - cameraY;
  AddFrame(Travel.Ring.get(), sx - kRingSize / 2, baseY - kRingSize / 2, kRingSize, Travel.RingFrame);
  const int32_t lastShown = k.Frames == 16 ? 8 : 7;
  if (Travel.SecondFrame <= lastShown) {
    if (Transformed && ShownFigure > 0) DrawFigureOf(*this, ShownFigure > 10000, ShownFigure, small, sx, drawnY, action);
    else DrawFigureOf(*this, false, GetBodyKind(), small, sx, drawnY, action);
    if (qe_Chinese && ScreenPicture.Loaded()) {
      const int32_t left = sx - (Travel.Kind == 2 ? 35 : 20);
      qe_Chinese->DrawTextToPic(left, drawnY - 50, 0, 0xFFE0, 0, k.CaptionWidth, 16, k.Art, ScreenPicture, true);
    }
  }
  if (Travel.Second && Travel.Elapsed > 2000 && Travel.SecondFrame < k.Frames)
    AddFrame(Travel.Second.get(), sx - k.FrameSize / 2, drawnY - k.FrameSize + 20, k.FrameSize, Travel.SecondFrame);
}

void Tqe_Man::DrawTravelEffect(int32_t cameraX, int32_t cameraY, uint8_t action) {
  DrawTravel(cameraX, cameraY, action, false);
}

void Tqe_Man::DrawTravelEffectSmall(int32_t cameraX, int32_t cameraY, uint8_t action) {
  DrawTravel(cameraX, cameraY, action, true);
}

void Tqe_Man::DrawTransformedAt(int32_t cameraX, int32_t cameraY, uint8_t action, bool small) {
  const int32_t sx = X - cameraX, sy = Y - cameraY;
  const int32_t code = ShownFigure;
  if (action == 1 && (code / 1000 == 41 || code / 1000 == 43)) {
    DrawFigureOf(*this, false, GetBodyKind(), small, sx, sy, 1);
    return;
  }
  if (action == 8 || action == 9) {
    DrawFigureOf(*this, false, GetBodyKind(), small, sx, sy, action);
    return;
  }
  const uint8_t a = action == 7 && code > 10000 ? 2 : action;
  if (Travel.On && Action == 5) {
    DrawTravel(cameraX, cameraY, a, small);
    return;
  }
  if (code == 41107 || code == 41109 || code == 41111) {
    int32_t shown = code;
    if (CurrentTimeMs - BlinkTime > 200) {
      shown = code + 1;
      BlinkTime = CurrentTimeMs;
    }
    DrawFigureOf(*this, true, shown, small, sx, sy, a);
    return;
  }
  DrawFigureOf(*this, code > 10000, code, small, sx, sy, a);
}

void Tqe_Man::DrawTransformed(int32_t cameraX, int32_t cameraY, uint8_t action) {
  DrawTransformedAt(cameraX, cameraY, action, false);
}

void Tqe_Man::DrawTransformedSmall(int32_t cameraX, int32_t cameraY, uint8_t action) {
  DrawTransformedAt(cameraX, cameraY, action, true);
}

void Tqe_Man::DrawCompanionFigure(int32_t cameraX, int32_t cameraY, uint8_t action) {
  DrawFigureOf(*this, true, 20507, false, X - cameraX - 50, Y - cameraY - 25, action == 7 ? 2 : action);
}

void Tqe_Man::LoadAuraEffect() {
  static constexpr const char* kArchives[3] = {"pic\\KongFu3.mrg", "pic\\KongFu3.mrg", "pic\\KongFu.mrg"};
  static constexpr const char* kEntries[3] = {"217", "218", "117"};
  for (size_t i = 0; i < 3; ++i) {
    // A second load replaces the pictures; a missing entry leaves its slot empty.
    Tqe_MrgFile mrg(kArchives[i], MrgMissing::Empty);
    Auras.Pictures[i] = std::make_unique<Tqe_Mem8bit>();
    const int32_t e = mrg.IndexOf(kEntries[i]);
    if (e >= 0) {
      mrg.Seek(e, 0);
      Auras.Pictures[i]->LoadFromMrg(mrg, e);
    }
  }
  Auras.Times[2] = CurrentTimeMs;
}
