// The overlay pass over the combatants: name block, token, guardian and badge marks, scores, detail lines,
// gauge and life bars, the pointer marker, the rising figures, floating texts, the martial-art title and
// the result marks; then the token cells. Texts are built in fixed buffers: nothing is allocated per frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "fight/RV_Bounds.h"
#include "fight/RV_Buttons.h"
#include "fight/RV_Draw.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Time.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_npcdb.h"
#include "platform/clock.h"
#include "text/qe_tpu_chin.h"
#include "core/qe_notice.h"

bool OverlayCampKind(const TRV_Fight& f);

namespace {

bool IsNpc(const Human& h) { return h.Id > 100000000; }
bool IsGuard(const Human& h) { return IsNpc(h) && (h.Code == 38179 || h.Code == 38520); }

void OverlayCentred(int32_t x, int32_t y, std::string_view text, uint16_t colour, int style = 1) {
  if (text.empty()) return;
  FightScreenText(style, x - 4 * static_cast<int32_t>(text.size()), y, text, 15, colour);
}

void OverlayCell(TRV& rv, const char* name, int32_t row, int32_t column, int32_t w, int32_t h, int32_t x, int32_t y,
          bool additive = false) {
  TraceFightScreen('p', x, y, name, column, row);
  TMyImage* e = rv.Element(name);
  if (!e) return;
  if (additive) e->DrawCellAdditive(row, column, 0, 0, w, h, x, y);
  else e->DrawCell(row, column, 0, 0, w, h, x, y, 1, 0);
}

// The linked (owner) entry of a guard or pet: an index into the player table, the same in the merged list.
int LinkedEntry(const TRV_Fight& f, const Human& h) {
  const int32_t i = h.OwnerIndex;
  if (i < 0 || i >= 250 || i >= f.ScanCount || !f.MergedCombatants[i].InUse) return -1;
  return i;
}

struct TPass {
  TRV& Rv;
  TRV_Fight& F;
  int32_t OwnMan;
  int32_t Tick;
  bool NarrowGm;
};

// A stealthy combatant shows only to itself, or to all while the fight sees through stealth.
bool StealthPasses(const TPass& p, const Human& h) {
  return (h.Stealth == 0 && h.Stealth2 == 0) || h.Code == p.OwnMan || qe_FightScreen.SeeStealth == 1;
}
bool Concealed(const Human& h) { return IsNpc(h) && h.Concealed == 1 && qe_FightScreen.RevealConcealed == 0; }
// Fight kind 19: a player whose war team holds one of the cloak flags.
bool Cloaked(const TPass& p, int i, const Human& h) {
  return p.F.FightKind == 19 && !IsNpc(h) &&
         (IsWarModeFlagHolder(p.F, i, 4167) || IsWarModeFlagHolder(p.F, i, 4222));
}

// Whether the combatant's man effects show: never for a fallen one, always for the own man, else unless it
// is hidden by stealth.
bool ShowsManEffects(const TPass& p, const Human& h) {
  if (h.Down) return false;
  return h.Code == p.OwnMan || h.Hidden || h.Stealth != 1;
}

// The name of the NPC table entry of a code ("" when the code has no entry).
std::string_view NpcNameOfCode(uint16_t code) {
  const uint16_t index = FindNpcRecord(code);
  if (index == 0 || index >= kNpcSlots) return {};
  return NpcTable[index].Name;
}

bool WatchPasses(const TPass& p, const Human& h) {
  const int32_t t = qe_FightScreen.TargetIdState;
  return t == 0 || t == 1 || t == h.Id;
}

// Fight kind 13: the kills still to reach over a player of side 1 or 2, with the side's badge.
void KillCount(TPass& p, const Human& h, int32_t X, int32_t Y) {
  TFightLine digits;
  digits << int64_t{h.KillsLeft};
  TFightLine t;
  t << "剩余人斩量:" << digits.View();
  const int32_t x = X - 4 * static_cast<int32_t>(digits.Size()) - 40;
  const uint16_t fore = h.Side == 1 ? 0x001F : 0xF800;
  TraceFightScreen('t', x, Y - 164, t.View(), fore, 0);
  if (qe_Chinese && qe_ScreenPic.Loaded())
    qe_Chinese->DrawTextToPic(x, Y - 164, 0, fore, 0x07E0, 468, 200, t.View(), qe_ScreenPic, true);
  OverlayCell(p.Rv, "Beast1", 0, h.Side == 1 ? 0 : 1, 36, 36, X - 18, Y - 75, true);
}

// Whether the drawn figure of merged entry j stands in front of entry i's (drawn after it: lower on the
// screen, or level with it and later in the list).
bool DrawnInFront(const TRV_Fight& f, int j, int i) {
  const Human &a = f.MergedCombatants[j], &b = f.MergedCombatants[i];
  return a.PixelOffsetY != b.PixelOffsetY ? a.PixelOffsetY > b.PixelOffsetY : j > i;
}

// Where the lines over the head of merged entry i (its name plate, `half` pixels each side of x from row y,
// and the bars under it) stand clear of the other figures: a figure before another, shorter than it or a few
// rows nearer, has its head before the other's body, and a name over that head would be written on the
// other's chest. The lines move sideways to the nearest column where the plate covers no other drawn figure
// and still stands at its own figure's head (over it, or just beside it when the figure behind is wider than
// the head before it). Where there is none and the figure stands before the ones its plate would lie on
// (figures close on both sides of its head), the plate goes farther aside to the nearest clear column; where
// that too is taken, or the figure is hidden behind the others, its name is left out until it stands clear
// (false): a name written across another fighter would read as his. Its bars keep their place over its head.
bool ClearHeadLinesPlace(const TRV_Fight& f, int i, int32_t& x, int32_t y, int32_t half) {
  constexpr int32_t kBeside = 8;  // how far off its own figure's columns a plate may stand
  constexpr int32_t kRows = 22;   // the name's rows and the bars under it
  const Human& self = f.MergedCombatants[i];
  const int32_t ownLeft = (self.DrawnTopKnown ? self.DrawnLeft : x - 16) - kBeside;
  const int32_t ownRight = (self.DrawnTopKnown ? self.DrawnRight : x + 16) + kBeside;
  const int32_t reach = ownRight - ownLeft + 2 * half;
  // How far aside the plate may go when no column at its own head is clear and it would lie on a figure behind
  // its own (figures stand close on either side of its head): off them both, to the nearest clear column.
  const int32_t far = 2 * reach;
  // The other figures drawn across the plate's rows within that: the only ones it may come to lie on.
  std::array<int16_t, 500> near{};
  size_t n = 0;
  const int count = std::min<int>(f.ScanCount, 500);
  for (int j = 0; j < count; ++j) {
    const Human& o = f.MergedCombatants[j];
    if (j == i || !o.InUse || o.Down || o.Hidden || !o.DrawnTopKnown) continue;
    if (o.DrawnTop < y + kRows && y < o.DrawnBottom && o.DrawnLeft < x + half + far && x - half - far < o.DrawnRight)
      near[n++] = static_cast<int16_t>(j);
  }
  auto on = [&](int j, int32_t cx) {
    const Human& o = f.MergedCombatants[j];
    return o.DrawnLeft < cx + half && cx - half < o.DrawnRight;
  };
  auto clear = [&](int32_t cx) {
    for (size_t k = 0; k < n; ++k)
      if (on(near[k], cx)) return false;
    return true;
  };
  if (clear(x)) return true;
  for (int32_t d = 1; d <= reach; ++d)
    for (const int32_t cx : {x - d, x + d})
      if (cx - half < ownRight && ownLeft < cx + half && clear(cx)) {
        x = cx;
        return true;
      }
  for (size_t k = 0; k < n; ++k)
    if (on(near[k], x) && !DrawnInFront(f, near[k], i)) {
      for (int32_t d = 1; d <= far; ++d)
        for (const int32_t cx : {x - d, x + d})
          if (clear(cx)) {
            x = cx;
            return true;
          }
      break;
    }
  return !self.DrawnTopKnown;
}

// Y: the anchor of the lines over the head; body: the anchor of the figure itself (they differ for a figure
// shorter than a man); nameShown: the name plate has a place clear of the other figures.
void NameBlock(TPass& p, int i, const Human& h, int32_t X, int32_t Y, int32_t body, bool nameShown) {
  TRV_Fight& f = p.F;
  if (h.Down || h.Id == 0 || h.Hidden) return;
  const int linked = LinkedEntry(f, h);
  const bool watch = WatchPasses(p, h);
  if (p.NarrowGm && watch) {
    TFightLine id;
    if (IsGuard(h) && linked >= 0) id << "ID:" << int64_t{f.MergedCombatants[linked].Id};
    else if (!IsNpc(h)) id << "ID:" << int64_t{h.Id};
    OverlayCentred(X, body - 73, id.View(), 0x07E0);
  }
  if (!watch) return;
  if ((h.Stealth == 1 || h.Stealth2 == 1) && h.Code == p.OwnMan) FightScreenText(1, X - 20, body - 35, "隐身中", 15, 0x001F);
  if (IsGuard(h)) {
    if (linked >= 0) {
      const Human& o = f.MergedCombatants[linked];
      OverlayCentred(X, Y - 131, o.Name.View(), FightSideColour(o.Side));
    }
    return;
  }
  static constexpr std::array<int32_t, 7> kPets = {44001, 44002, 44008, 40027, 40035, 38286, 45030};
  if (IsNpc(h) && linked >= 0 && std::find(kPets.begin(), kPets.end(), h.Code) != kPets.end()) {
    TShortText<22> owner;
    TFightLine t;
    t << f.MergedCombatants[linked].Name.View() << "的";
    owner.Set(t.View());
    TShortText<42> full;
    TFightLine all;
    all << owner.View() << (h.Code == 45030 ? std::string_view("小鬼") : h.Name.View());
    full.Set(all.View().substr(0, std::min<size_t>(all.View().size(), h.Code == 45030 ? 26 : 42)));
    if (nameShown) OverlayCentred(X, Y - 131, full.View(), FightSideColour(h.Side));
    return;
  }
  if (!StealthPasses(p, h)) return;
  const uint16_t side = FightSideColour(h.Side);
  static TIndexSite roleSite{"role title index"};
  const bool roleKnown = h.HeroRole == 0 || IndexInRange(h.HeroRole, 1, f.FightKind == 13 ? 23 : 36, roleSite);
  if (f.FightKind == 11 && roleKnown) {
    const std::string_view title = FightRoleTitle(1, h.HeroRole);
    const bool guardian = h.Code == qe_FightScreen.RedGuardian || h.Code == qe_FightScreen.GreenGuardian;
    OverlayCentred(X, guardian ? Y - 71 : Y - 146, title, side);
  } else if (f.FightKind == 13 && !IsNpc(h)) {
    if (roleKnown) OverlayCentred(X, Y - 146, FightRoleTitle(2, h.HeroRole), side);
    if (InWide(f.SceneId, 9601, 9613) && (h.Side == 1 || h.Side == 2)) KillCount(p, h, X, Y);
  }
  if ((h.Code == 60236 || h.Code == 60237) && h.OwnerId > 0 && linked >= 0)
    OverlayCentred(X, Y - 148, f.MergedCombatants[linked].Name.View(), side);
  const std::string_view name = h.Name.View();
  if (f.FightKind == 19 && IsNpc(h) && InWide(h.Code, 60328, 60332))
    FightScreenText(1, X - 4 * static_cast<int32_t>(name.size()) - 48, Y - 151, name, 15, side);
  else if (f.FightKind == 19 && IsNpc(h)) {
    if (!Concealed(h)) OverlayCentred(X, Y - 131, name, side);
  } else if (f.FightKind == 19) {
    if (!Cloaked(p, i, h) || h.Code == p.OwnMan) OverlayCentred(X, Y - 131, name, side);
  } else if (f.FightKind == 26 && !IsNpc(h)) {
    FightScreenText(1, X - 24, Y - 131, "蒙面人", 15, side);
  } else {
    if (nameShown) OverlayCentred(X, Y - 131, name, side);
  }
  if (h.MountCode != 0 && h.MountLife > 0) {
    const std::string_view mount = NpcNameOfCode(h.MountCode);
    if (!mount.empty()) FightScreenText(1, X - 4 * static_cast<int32_t>(mount.size()) + 10, body - 41, mount, 15, 0xFFE0);
  }
  const int32_t map = OwnMapNumber();
  if ((map == 1750 || map == 1751) && h.Side != 0)
    OverlayCell(p.Rv, "Beast1", 0, h.Side == 1 ? 0 : h.Side == 2 ? 1 : 2, 36, 36, X - 18, body - 75, true);
  TFightScreenState::TGainText& g = qe_FightScreen.GainText;
  if (g.Running && !IsNpc(h) && g.Code >= 0 && h.Code == g.Code) {
    const std::string_view text(g.Text);
    TFightLine t;
    t << "+" << text;
    FightScreenText(4, X - 4 * static_cast<int32_t>(text.size()) - 10, body - 50 - 5 * g.Step, t.View(), 15, side);
    if (CurrentTimeMs - g.StartedAt > 200) ++g.Step;
    if (g.Step >= 25) g.Running = 0;
  }
}

// The four floating text slots: colour by the slot's counter in cycles of 12.
void TextSlots(const TRV_Fight& f, const Human& h) {
  struct TSlot {
    const FloatingLabel Human::*Label;
    const uint8_t Human::*Counter;
  };
  static constexpr std::array<TSlot, 4> kSlots = {{{&Human::PowerLabel, &Human::PowerLabelShown},
                                                   {&Human::DualHandLabel, &Human::DualHandLabelShown},
                                                   {&Human::ArtLabel, &Human::ArtLabelShown},
                                                   {&Human::HitLabel, &Human::HitLabelShown}}};
  static constexpr uint16_t kFirst[4] = {0xF800, 0x0000, 0xFFFF, 0xFFE0};
  static constexpr uint16_t kFourth[4] = {0xFC00, 0x8410, 0x07E0, 0x07FF};
  uint16_t colour = 0x0000;
  for (size_t k = 0; k < kSlots.size(); ++k) {
    const FloatingLabel& l = h.*kSlots[k].Label;
    const int c = h.*kSlots[k].Counter;
    if (c == 0 || l.Text.Empty()) continue;
    const uint16_t* table = k == 3 ? kFourth : kFirst;
    if (c < 36) colour = table[(c % 12) / 3];
    else if (c == 36) colour = k == 3 ? 0x07E0 : 0xFFFF;
    const int32_t x = l.X + f.MapOriginX, y = l.Y + f.MapOriginY;
    if (k < 2) {
      FightScreenText(1, x, y, l.Text.View(), 15, colour);
    } else {
      TraceFightScreen('t', x - 30, y - 30, l.Text.View(), colour, 1);
      if (qe_Chinese && qe_ScreenPic.Loaded())
        qe_Chinese->DrawTextToPic(x - 30, y - 30, 1, colour, 0x07E0, 468, 15, l.Text.View(), qe_ScreenPic, true);
    }
  }
}

// The own man's timed-state bar: 7 px a second, full after 5 seconds.
void TimedStateBar(TRV& rv, const Human& h, int32_t X, int32_t Yb) {
  if (!InWide(h.TimedStateCode, 14901, 14911) || h.TimedStateStart == 0 || !std::isfinite(h.TimedStateStart)) return;
  const double elapsed = std::round((FightNowDays() - h.TimedStateStart) * 86400.0);
  const int32_t seconds = static_cast<int32_t>(std::clamp(elapsed, -1e6, 1e6));
  const int32_t w = TimedStateBarWidth(seconds);
  TraceFightScreen('p', X - 18, Yb - 108, "TalkWin2", w, 0);
  const TMyImage* e = rv.Element("TalkWin2");
  if (w > 5 && e && e->Picture && qe_ScreenPic.Loaded())
    qe_ScreenPic.DrawPartFrom(X - 18, Yb - 108, *e->Picture, plat::Rect{5, 0, w, 4}, true);
}

void ResultMark(const TPass& p, const Human& h, int32_t X, int32_t Y) {
  const TRV_Fight& f = p.F;
  if (!qe_FightScreen.ShowResult || p.Tick % 7 > 4) return;
  const int e = f.EndCode;
  const bool ownSide = h.Side == f.Players[0].Side;
  const bool alive = h.Life > 1;
  if (alive && !(e == 1 || e == 11 || e == 22 || e == 101 || e == 111 || e == 222)) return;
  const char* mark = nullptr;
  if (!alive) mark = "负";
  else if (e == 1 && h.Id == f.Players[0].Id) mark = "负";
  else if (e == 11 || e == 111) mark = ownSide ? "负" : "胜";
  else if (e == 22 || e == 222) mark = ownSide ? "胜" : "负";
  if (mark) FightScreenText(1, X - 8, Y - 115, mark, 15, 0xFFFF);
}

}  // namespace

int32_t OverHeadAnchor(const Human& h, int32_t y) {
  if (!h.DrawnTopKnown || h.DrawnTop <= y - kManHeadRise) return y;
  return h.DrawnTop + kManHeadRise;
}

int32_t GainsPlateShift(const TRV_Fight& f) {
  constexpr int32_t kLeft = 306, kTop = 206, kWidth = 188, kHeight = 144;
  constexpr int32_t kHighest = 24, kLowest = 460, kGap = 4;
  struct TBox {
    int32_t Left, Top, Right, Bottom;
  };
  // Each combatant on screen from its name (or result mark) down to its feet; one lying down spreads wider.
  std::array<TBox, 500> boxes{};
  size_t n = 0;
  const int count = std::min<int>(f.ScanCount, 500);
  for (int i = 0; i < count; ++i) {
    const Human& h = f.MergedCombatants[i];
    if (!h.InUse || h.Id == 0 || !IsPointNearScreen(f, h.PixelOffsetX + f.MapOriginX, h.PixelOffsetY + f.MapOriginY))
      continue;
    const TOverlayAnchor a = OverlayAnchor(f, h);
    const int32_t half = h.Down ? 64 : 32;
    boxes[n++] = {a.X - half, OverHeadAnchor(h, a.Y) - 131, a.X + half, std::max(a.Y, a.Yb) + 12};
  }
  auto clear = [&](int32_t dy) {
    const int32_t top = kTop + dy, bottom = top + kHeight;
    if (top < kHighest || bottom > kLowest) return false;
    for (size_t k = 0; k < n; ++k) {
      const TBox& b = boxes[k];
      if (b.Left < kLeft + kWidth && kLeft < b.Right && b.Top < bottom && top < b.Bottom) return false;
    }
    return true;
  };
  if (clear(0)) return 0;
  // The places just above and just below each combatant, the nearest that covers none.
  int32_t best = 0;
  bool found = false;
  for (size_t k = 0; k < n; ++k)
    for (const int32_t dy : {boxes[k].Top - kGap - kHeight - kTop, boxes[k].Bottom + kGap - kTop})
      if ((!found || std::abs(dy) < std::abs(best)) && clear(dy)) {
        best = dy;
        found = true;
      }
  return found ? best : 0;
}

TOverlayAnchor OverlayAnchor(const TRV_Fight& f, const Human& h) {
  const bool large = IsNpc(h) && InWide(h.Code, 40000, 40999) && h.Code != 40022;
  TOverlayAnchor a{};
  a.X = h.PixelOffsetX + f.MapOriginX + 130;
  a.Yb = h.PixelOffsetY + f.MapOriginY - h.LeapHeight + (large ? 120 : 100);
  a.Y = a.Yb;
  if (large) {
    const int cx = h.CellX + 1, cy = h.CellY + 1;
    const bool raised = cx <= kGridMax && cy <= kGridMax && f.Cell(cy, cx).SideOccupancy[1] >= 99;
    a.Y = raised ? a.Yb - 10 : a.Yb + 30;
  }
  return a;
}

void TRV::DrawCombatantOverlays() {
  TRV_Fight& f = *ActiveFight;
  if (HideOverlays) return;
  TPass p{*this, f, FightRoleAccess::OwnManId(), f.AnimFrameCounter, IsNarrowGmId(f.Players[0].Id)};
  const int count = std::min<int>(f.ScanCount, 500);
  const uint8_t kind = f.FightKind;
  for (int i = 0; i < count; ++i) {
    Human& h = f.MergedCombatants[i];
    if (!h.InUse || !IsPointNearScreen(f, h.PixelOffsetX + f.MapOriginX, h.PixelOffsetY + f.MapOriginY)) continue;
    const TOverlayAnchor a = OverlayAnchor(f, h);
    // The lines over the head (name, bars, pointer arrow, result mark) stand where a man's head ends; over a
    // figure drawn shorter than that they come down to just over its drawn top.
    const int32_t body = a.Y;
    const int32_t Y = OverHeadAnchor(h, a.Y);
    // They keep off the other figures drawn this frame (the name plate's width, the bars' at least).
    int32_t X = a.X;
    const int32_t half = std::max<int32_t>(4 * static_cast<int32_t>(h.Name.View().size()), 23);
    const bool nameShown = ClearHeadLinesPlace(f, i, X, Y - 131, half);
    NameBlock(p, i, h, X, Y, body, nameShown);
    if ((kind == 5 || kind == 7) && (h.TigerToken || (IsNpc(h) && h.Code == 22074)) && !h.Down) {
      if (kind == 5) {
        FightScreenText(1, X - 35, Y - 147, "虎", 15, 0x001F);
        FightScreenText(1, X + 17, Y - 147, "符", 15, 0x001F);
      }
      OverlayCell(*this, "Tiger", 0, p.Tick % 3, 29, 33, X - 16, Y - 166);
    }
    if (kind == 28 && h.Kind28Token && ShowsManEffects(p, h))
      OverlayCell(*this, "Tiger", 0, p.Tick % 3, 29, 33, X - 16, Y - 166);
    if (kind == 3 && InWide(f.SceneId, 5601, 5603) && IsNpc(h) && InWide(h.Code, 57039, 57072) && !h.Down)
      OverlayCell(*this, "Tiger", 0, p.Tick % 3, 29, 33, X - 16, Y - 166);
    if ((h.Code == 60236 || h.Code == 60237) && h.Life < 2 && !h.Down) {
      const TMyImage* smoke = Element("Status9");
      OverlayCell(*this, "Status9", 0, smoke ? smoke->Frame / 2 : 0, 80, 60, X - 32, body - 120);
    }
    if (h.TigerToken && (f.SceneId == 19002 || f.SceneId == 19003)) {
      const TMyImage* flag = Element("Twelve1");
      OverlayCell(*this, f.SceneId == 19002 ? "Twelve2" : "Twelve1", 0, flag ? flag->Frame : 0, 64, 58, X - 32, Y - 180);
    }
    if (kind == 11 && !h.Down) {
      const bool red = h.Code == qe_FightScreen.RedGuardian, green = h.Code == qe_FightScreen.GreenGuardian;
      const int32_t shift = red && green ? 20 : 0;
      if (red) {
        FightScreenText(1, X - 32 - shift, Y - 187, "守 护 神", 15, 0xF800);
        OverlayCell(*this, "Tiger", 0, p.Tick % 3, 29, 33, X - 16 - shift, Y - 166);
      }
      if (green) {
        FightScreenText(1, X - 32 + shift, Y - 187, "守 护 神", 15, 0x07E0);
        OverlayCell(*this, "Tiger", 0, p.Tick % 3, 29, 33, X - 16 + shift, Y - 166);
      }
    }
    if ((kind == 6 || kind == 10 || kind == 18 || kind == 32) && (h.Side == 1 || h.Side == 2)) {
      TFightLine score;
      score << int64_t{h.ContestScore} << " " << "分";
      const int32_t sx = h.Side == 1 ? 650 : 30;
      const uint16_t nameColour = h.Side == 1 ? 0xFFE0 : 0xFC00;
      TraceFightScreen('t', sx, 10, h.Name.View(), nameColour, 0);
      TraceFightScreen('t', sx, 22, score.View(), 0xFFFF, 0);
      if (qe_Chinese && qe_ScreenPic.Loaded()) {
        qe_Chinese->DrawTextToPic(sx, 10, 0, nameColour, 0, 600, 30, h.Name.View(), qe_ScreenPic, true);
        qe_Chinese->DrawTextToPic(sx, 22, 0, 0xFFFF, 0, 600, 30, score.View(), qe_ScreenPic, true);
      }
    }
    const int linked = LinkedEntry(f, h);
    const bool spectatorHidden = f.ParticipantMode == 6 && !p.NarrowGm;
    if (!h.Down) {
      if (CtrlHeld) {
        if (IsGuard(h) && !h.Hidden) {
          if (linked >= 0) {
            DrawSectName(f, linked, X, Y);
            DrawOrganizationName(f, linked, X, Y);
            DrawStateLines(f, linked, X, Y);
            if (h.Code == 38520) DrawLinkedLifeText(f, i, linked, X, Y);
            else if (!spectatorHidden) DrawLifeText(f, linked, X, Y);
          }
        } else if (!h.Hidden) {
          DrawSectName(f, i, X, Y);
          DrawOrganizationName(f, i, X, Y);
          DrawStateLines(f, i, X, Y);
          if (!spectatorHidden) DrawLifeText(f, i, X, Y);
        }
      } else if (OverlayCampKind(f) || kind == 15) {
        DrawOrganizationName(f, i, X, Y);
      } else if (kind == 6 || kind == 18 || kind == 32) {
        DrawSectName(f, i, X, Y);
      }
    }
    const bool watch = WatchPasses(p, h);
    const bool stealth = StealthPasses(p, h), concealed = Concealed(h);
    const bool cloaked = Cloaked(p, i, h), ownMan = h.Code == p.OwnMan;
    if (watch && !h.Hidden && stealth && !(IsNpc(h) && (h.Code == 42102 || InWide(h.Code, 60028, 60043)))) {
      if (IsNpc(h) && InWide(h.Code, 60328, 60332)) DrawFightBar(43, 0, X - 48, Y - 20, h.Gauge);
      else if (IsNpc(h) ? !concealed : (!cloaked || ownMan)) DrawFightBar(43, 0, X, Y, h.Gauge);
    }
    if (watch) {
      if (IsGuard(h) && !h.Hidden && linked >= 0) {
        const Human& o = f.MergedCombatants[linked];
        DrawFightBar(o.MaxLife, 1, X, Y, h.Code == 38179 ? o.Life : h.Life);
      } else if (IsNpc(h) && InWide(h.Code, 60328, 60332)) {
        DrawFightBar(h.MaxLife, 1, X - 48, Y - 20, h.Life);
      } else if (IsNpc(h) ? !concealed : (!h.Hidden && stealth)) {
        DrawFightBar(h.MaxLife, 1, X, Y, h.Life);
      }
    }
    if (h.Id == p.OwnMan && !h.Hidden && stealth) TimedStateBar(*this, h, X, a.Yb);
    if (!h.Hidden && !h.Down && (h.OnCursorCell || h.InAttackArea)) {
      if (!CtrlHeld) {
        if (h.Code == 38179 && IsNpc(h)) {
          if (linked >= 0) DrawSectName(f, linked, X, Y);
        } else if (kind == 5 || kind == 11 || kind == 13 || kind == 15) {
          DrawOrganizationName(f, i, X, Y);
        } else {
          DrawSectName(f, i, X, Y);
        }
      }
      const bool own = h.Side == f.Players[0].Side;
      if (!stealth || concealed || cloaked) {
        // no marker
      } else if (own && IsNpc(h) && InWide(h.Code, 60328, 60332)) {
        OverlayCell(*this, "arrow1", 0, p.Tick % 6, 28, 27, X - 63, Y - 132);
      } else {
        OverlayCell(*this, "arrow1", own ? 0 : 1, p.Tick % 6, 28, 27, X - 15, Y - 112);
      }
    }
    if (kind == 5 && h.Side == 1 && !h.Down &&
        !(IsNpc(h) && (InWide(h.Code, 41391, 41399) || InWide(h.Code, 44003, 44007) || InWide(h.Code, 44009, 44999) ||
                       h.Code == 45010 || InWide(h.Code, 45023, 45029)))) {
      int column = 0;
      switch (qe_FightScreen.Side1EmblemCode) {
        case 44003: column = 3; break;
        case 44004: column = 2; break;
        case 44005: column = 1; break;
        case 44007: column = 4; break;
        case 41391: column = 5; break;
        case 41392: column = 7; break;
        case 41393: column = 6; break;
        default: column = 0; break;
      }
      if (stealth) OverlayCell(*this, "Beast1", 0, column, 36, 36, X - 18, body - 75, true);
    }
    DrawEarlyFigures(f, i, X, body);
    if (!h.Hidden && !h.Down) {
      TextSlots(f, h);
      if (h.LabelCounter && !h.ActionLabel.Empty()) {
        const int32_t code = h.LabelActionId;
        const int32_t map = OwnMapNumber();
        if ((map == 1750 || map == 1751) && IsNpc(h)) {
          const std::string_view title = MartialTitleOf(code / 100);
          if (!title.empty()) h.ActionLabel.Set(title.substr(0, 30));
        }
        if (!(IsNpc(h) && h.Code == 44008) && !InWide(code, 800000, 900000))
          FightScreenText(1, h.LabelX + f.MapOriginX, h.LabelY + f.MapOriginY, h.ActionLabel.View(), 15,
                          FightCycleColour());
      }
    }
    DrawLateFigures(f, i, X, body);
    if (!h.Hidden && !(IsNpc(h) && h.Code == 38179)) {
      const int kindMark = h.EventMark;
      static TIndexSite markSite{"picture mark kind"};
      const bool known = kindMark == 0 || IndexInRange(kindMark, 1, 7, markSite);
      const bool shown = known && (kindMark == 6 || (InWide(kindMark, 1, 7) && h.EventCounter != 0));
      if (shown && MarkPictures[static_cast<size_t>(kindMark)]) {
        const int32_t my = body - 67 - (kindMark == 6 ? 0 : h.EventCounter);
        TraceFightScreen('p', X - 30, my, "mark", kindMark, 0);
        if (qe_ScreenPic.Loaded()) qe_ScreenPic.DrawFrom(X - 30, my, *MarkPictures[static_cast<size_t>(kindMark)], true);
      }
    }
    ResultMark(p, h, X, Y);
  }
  if (kind == 28) {
    static constexpr std::array<const char*, 7> kNames = {"", "无敌", "超狂暴", "超铁甲", "双倍", "狂暴", "铁甲"};
    for (int k = 1; k <= 6; ++k) {
      uint32_t& t = Kind28EffectTimes[static_cast<size_t>(k)];
      if (t != 0 && CurrentTimeMs - t > 30000) {
        t = 0;
        GameNotice(std::string(kNames[static_cast<size_t>(k)]) + "效果结束", 0);
      }
    }
  }
  // The token cells of the token and guardian fights.
  auto tokenCell = [&](int x, int y) {
    static TIndexSite tokenSite{"token cell"};
    if ((x == 0 && y == 0) || !IndexInRange(x, 0, kGridMax, tokenSite) || !IndexInRange(y, 0, kGridMax, tokenSite))
      return;
    const BattleCell& c = f.Cell(y, x);
    if (!f.StartZones[y][x].InField || !c.OnScreen || c.GroundItemCode == 0) return;
    OverlayCell(*this, "Tiger", 0, p.Tick % 3, 29, 33, c.BaseX + f.MapOriginX + 33, c.BaseY + f.MapOriginY - 50);
  };
  if (kind == 5 || kind == 7) tokenCell(qe_FightScreen.TokenCellX, qe_FightScreen.TokenCellY);
  if (kind == 11)
    for (const auto& g : qe_FightScreen.GuardianCells) tokenCell(g[0], g[1]);
}
