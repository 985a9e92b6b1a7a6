// The rising figures of a battle: damage and healing, gains, the popup text, as text or picture digits.
#include <algorithm>

#include "fight/RV_Bounds.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_Screen.h"
#include "foundation/qe_graph.h"
#include "core/qe_gameset.h"
#include "text/qe_tpu_chin.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"

namespace {

int GameOption(int n) {
  if (qe_FightScreenHooks.GameOption) return qe_FightScreenHooks.GameOption(n);
  if (qe_GameSet && n >= 0 && n < Tqe_GameSet::kOptionCount) return qe_GameSet->Options[static_cast<size_t>(n)];
  return n == 88 ? 1 : 0;
}

// The number picture of a colour kind (1..14), or nullptr.
Tqe_Mem8bit* NumberPicture(int32_t kind) {
  if (kind < 1 || kind > 14 || !qe_ManManager || !qe_ManManager->Pictures) return nullptr;
  Tqe_Mem8bit& p = qe_ManManager->Pictures->FlashPictures[static_cast<size_t>(kind)];
  return p.Pixels() ? &p : nullptr;
}

void PictureCell(Tqe_Mem8bit* pic, int32_t x, int32_t y, int32_t top) {
  if (pic && qe_ScreenPic.Loaded()) qe_ScreenPic.DrawPartFrom(x, y, *pic, plat::Rect{0, top, 15, top + 15}, true);
}

void TextCharacter(int32_t x, int32_t y, std::string_view ch, uint16_t colour) {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextToPic(x, y, 0, colour, 0, 468, 15, ch, qe_ScreenPic, true);
}

void Decimal(TFightLine& line, int64_t v) { line << v; }

// The hit list of an entry: value j stands 3 px above value j - 1.
void DrawHits(const Human& h, int32_t X, int32_t Y, bool split) {
  if (!h.DamageShowCounter) return;
  const bool pictures = GameOption(90) != 0;
  for (int j = 0; j <= 28; ++j) {
    const int32_t v = h.DamageHistory[j];
    const int32_t y = Y - 3 * j - 65;
    TFightLine t;
    if (v > 0 && split && h.StateCodes[3] == 20) {
      const int32_t half = v / 2;
      Decimal(t, half);
      DrawDamageNumber(X - 27, y, 4, t.View(), 0);
      TFightLine rest;
      Decimal(rest, int64_t{v} - half);
      DrawDamageNumber(X - 27, Y - 3 * j - 40, 4, rest.View(), 0);
    } else if (v > 0) {
      Decimal(t, v);
      DrawDamageNumber(X - 30, y, 4, t.View(), 0);
    } else if (v < 0) {
      Decimal(t, v);
      const int32_t px = !split || pictures ? X - 30 : X - 30 - 4 * t.Size();
      DrawDamageNumber(px, y, 3, {}, 1);
      DrawDamageNumber(X - 30, y, 3, t.View(), 0);
    }
  }
}

}  // namespace

uint16_t DamageNumberColour(int32_t kind) {
  switch (kind) {
    case 3: case 9: return 0x07E0;
    case 4: case 7: case 14: return 0xF800;
    case 5: case 8: return 0xFFE0;
    case 6: case 10: return 0x001F;
    case 11: case 12: case 13: return 0xFFFF;
    default: return 0x0000;
  }
}

uint8_t TimedStateBarWidth(int32_t seconds) {
  const int64_t w = int64_t{7} * seconds + 5;
  return static_cast<uint8_t>(std::clamp<int64_t>(w, 0, 40));
}

void DrawDamageNumber(int32_t x, int32_t y, int32_t kind, std::string_view text, uint8_t mode) {
  if (GameOption(88) == 0) return;
  const uint16_t colour = DamageNumberColour(kind);
  const bool pictures = GameOption(90) != 0;
  Tqe_Mem8bit* pic = pictures ? NumberPicture(kind) : nullptr;
  if (!pictures) {
    const int32_t n = static_cast<int32_t>(text.size());
    if (mode == 0) x += (kind == 3 || kind == 9 ? 21 : 13) - 4 * (n - 1);
    else if (mode == 1) x += 26;
    else if (mode == 2) x += 4;
  }
  if (mode == 0) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    for (size_t i = 0; i < text.size(); ++i) {
      const std::string_view ch = text.substr(i, 1);
      const int32_t cx = x + (pictures ? 15 : 10) * static_cast<int32_t>(i + 1);
      TraceFightScreen('n', cx, y, ch, colour, kind);
      if (pictures) {
        const int d = ch[0] - '0';
        if (d >= 0 && d <= 9) PictureCell(pic, cx, y, 15 * d + 30);
      } else {
        TextCharacter(cx, y, ch, colour);
      }
    }
  } else if (mode == 1) {
    TraceFightScreen('n', x, y, "+", colour, kind);
    if (pictures) PictureCell(pic, x, y, 0);
    else TextCharacter(x, y, "+", colour);
  } else if (mode == 2) {
    TraceFightScreen('n', x, y, "Miss", colour, kind);
    if (pictures) {
      if (pic && qe_ScreenPic.Loaded()) qe_ScreenPic.DrawFrom(x, y, *pic, true);
    } else {
      TextCharacter(x, y, "Miss", colour);
    }
  }
}

void AdvanceRisingFigureSteps(Human& h) {
  for (int k = 2; k < 4; ++k)
    if (h.GainSteps[k] != 0 && ++h.GainSteps[k] >= 30) h.GainSteps[k] = 0;
  if (h.CounterStep != 0 && ++h.CounterStep >= 30) {
    h.CounterStep = 0;
    h.CounterHit = 0;
  }
  if (h.MountCode != 0 && h.MountLife > 0 && ++h.MountHitStep >= 30) {
    h.MountHitStep = 0;
    h.MountHit = 0;
  }
}

void UpdateResultMarks(const TRV_Fight& f) {
  const int e = f.EndCode;
  if (e == 1 || e == 11 || e == 22 || e == 101 || e == 111 || e == 222) qe_FightScreen.ShowResult = 1;
}

void DrawEarlyFigures(TRV_Fight& f, int index, int32_t, int32_t) {
  Human& h = f.MergedCombatants[index];
  if (h.Hidden || h.Down) return;
  const int32_t px = h.PixelOffsetX + f.MapOriginX, py = h.PixelOffsetY + f.MapOriginY;
  // The mount's damage rises over the figure; it ends at step 30.
  if (h.MountCode != 0 && h.MountLife > 0 && h.MountHit > 0) {
    TFightLine t;
    t << "-" << int64_t{h.MountHit};
    FightScreenText(1, px + 126, py + 60 - h.MountHitStep, t.View(), 15, 0xFFE0);
    if (h.MountHitStep >= 30) {
      h.MountHit = 0;
      h.MountHitStep = 0;
    }
  }
  // The counter-attack: its damage in green, or the word alone.
  if (h.CounterStep != 0) {
    TFightLine t;
    if (h.CounterHit >= 1) t << "-" << int64_t{h.CounterHit};
    FightScreenText(5, px + 120, py + 60 - h.CounterStep, h.CounterHit >= 1 ? t.View() : std::string_view("反击"), 15,
                    h.CounterHit >= 1 ? 0x07E0 : 0xFFFF);
    if (h.CounterStep >= 30) {
      h.CounterHit = 0;
      h.CounterStep = 0;
    }
  }
  // The popup: "Miss" as a figure, any other text plainly.
  if (h.MissLabelShown && !h.MissLabel.Text.Empty()) {
    const int32_t x = h.MissLabel.X + f.MapOriginX, y = h.MissLabel.Y + f.MapOriginY;
    if (h.MissLabel.Text.View() == "Miss") DrawDamageNumber(x, y - 20, 13, {}, 2);
    else FightScreenText(1, x, y, h.MissLabel.Text.View(), 15, 0xFFFF);
  }
}

void DrawLateFigures(TRV_Fight& f, int index, int32_t X, int32_t Y) {
  const Human& h = f.MergedCombatants[index];
  if (h.Hidden) return;
  if (h.Code == 38179 && h.Id > 100000000) {
    // A guard shows its owner's hits.
    static TIndexSite site{"guard owner"};
    if (IndexInRange(h.OwnerIndex, 0, 249, site)) DrawHits(f.MergedCombatants[h.OwnerIndex], X, Y, false);
    return;
  }
  // The four gains: 1 and 2 are the activity values of the record, 3 and 4 its gain entries. At step 28 a
  // gain ends for every player at once.
  struct TGain {
    int32_t Colour, Rise;
  };
  static constexpr TGain kGains[4] = {{5, 45}, {12, 30}, {6, 10}, {12, 10}};
  auto step = [](Human& r, int k) -> uint8_t& {
    return k == 0 ? r.ActivityCounter : k == 1 ? r.ActivityCounter2 : r.GainSteps[k];
  };
  auto value = [](Human& r, int k) -> int32_t& {
    return k == 0 ? r.ActivityValue : k == 1 ? r.ActivityValue2 : r.GainValues[k];
  };
  Human& m = f.MergedCombatants[index];
  for (int k = 0; k < 4; ++k) {
    const int32_t s = step(m, k);
    if (s == 0) continue;
    TFightLine t;
    t << int64_t{value(m, k)};
    DrawDamageNumber(X - 30, Y - 3 * s - kGains[k].Rise, kGains[k].Colour, t.View(), 0);
    if (s == 28) {
      step(m, k) = 0;
      value(m, k) = 0;
      const int n = std::min<int>(f.ScanCount, 250);
      for (int p = 0; p < n; ++p)
        if (f.Players[p].InUse) {
          step(f.Players[p], k) = 0;
          value(f.Players[p], k) = 0;
        }
    }
  }
  DrawHits(h, X, Y, true);
}
