// The pointed battle cell (its frame and the item lying on it) and the fight's notices on the top bar: the
// mock-contest countdown, the leave prompt with the result countdown and the gains of a won fight, the
// spectator's prompt, the closing countdown of scheduled battles and the test statistics.
#include <algorithm>
#include <string>

#include "fight/RV_Bounds.h"
#include "fight/RV_Draw.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Time.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_itemdb.h"

namespace {

void Text(int32_t x, int32_t y, std::string_view text, uint16_t colour) { FightScreenText(1, x, y, text, 15, colour); }

void ChipCell(TRV& rv, const char* name, int32_t column, int32_t ox, int32_t oy, int32_t w, int32_t h, int32_t x,
              int32_t y) {
  TraceFightScreen('p', x, y, name, column, 0);
  if (TMyImage* e = rv.Element(name)) e->DrawCell(0, column, ox, oy, w, h, x, y, 1, 0);
}

std::string_view NoticeItemName(uint16_t code) {
  uint16_t index = 0;
  const ItemRecord& r = ItemRecordOfCode(code, index);
  return index ? std::string_view(r.Name) : std::string_view{};
}

bool Blink(TRV& rv) {
  const TMyImage* chip = rv.Element("Chip2");
  return !chip || chip->Frame % 9 <= 5;
}

bool BarPointed(const TRV_Fight& f, int32_t low = 301, int32_t high = 499) {
  return InWide(f.MouseX, low, high) && InWide(f.MouseY, 6, 21);
}

void BarHighlight(TRV& rv) { ChipCell(rv, "Table5a", 0, 0, 0, 226, 22, 290, 1); }

// The own combatant's charge gauge while a charged art builds up, the charged art's picture once it is done,
// and the burst picture. The pictures are "Twelve<n>" elements.
void DrawChargeAndBurst(TRV& rv, const Human& own) {
  auto twelve = [&](int n, int32_t column, int32_t w, int32_t h, int32_t x, int32_t y) {
    TFightLine name;
    name << "Twelve" << int64_t{n};
    TraceFightScreen('p', x, y, name.View(), column, 0);
    if (TMyImage* e = rv.Element(name.View())) e->DrawCell(0, column, 0, 0, w, h, x, y, 1, 0);
  };
  auto frameOf = [&](const char* name) {
    const TMyImage* e = rv.Element(name);
    return e ? e->Frame : 0;
  };
  static TIndexSite levelSite{"charge level"}, artSite{"charged art"};
  if (own.ChargeArt != 0 && own.ChargeDone == 0) {
    twelve(12, 0, 96, 30, 670, 140);
    if (IndexInRange(own.ChargeLevel, 0, 4, levelSite)) twelve(25 - own.ChargeLevel, 0, 20, 30, 770, 140);
  }
  if (own.ChargeArt != 0 && own.ChargeDone == 1) {
    const int32_t a = own.ChargeArt / 100;
    if (IndexInRange(a, 4127, 4130, artSite)) twelve(13 + (a - 4127), frameOf("Twelve13"), 240, 120, 560, 100);
  }
  if (InWide(own.BurstEffect, 1, 4)) twelve(16 + own.BurstEffect, frameOf("Twelve14"), 240, 120, 610, 100);
}

constexpr const char* kTitles[6] = {"光明顶总坛战再过 ", "总坛攻防战再过 ",      "武林大会擂台战再过 ",
                                    " 门派竞技再过 ",    "Qarvel玩家大对决再过 ", "跨伺服器擂台战再过 "};

}  // namespace

void TRV::DrawPointedCell() {
  TRV_Fight& f = *ActiveFight;
  const int x = f.CursorCellX, y = f.CursorCellY;
  if (x > kGridMax || y > kGridMax) return;
  const BattleCell& c = f.Cell(y, x);
  const int32_t X = c.BaseX + f.MapOriginX, Y = c.BaseY + f.MapOriginY;
  const Human& own = f.Players[0];
  const uint8_t step = qe_FightScreen.MoveConfirmStep;
  if (InWide(step, 1, 3) && own.CellX == x && own.CellY == y) ChipCell(*this, "Chip2", step + 4, 0, 49, 96, 33, X, Y);
  if (step != 0 || !f.StartZones[y][x].InField || f.Dragging) return;
  ChipCell(*this, "Chip2", 5, 0, 0, 96, 38, X, Y);
  auto itemName = [&](uint16_t code) {
    const std::string_view name = NoticeItemName(code);
    if (!name.empty()) FightScreenText(1, X + 48 - 4 * static_cast<int32_t>(name.size()), Y - 15, name, 15, 0xFFE0);
  };
  if (c.GroundItemCode != 0 && c.OnScreen) itemName(c.GroundItemCode);
  if (f.FightKind == 14 && f.SceneId == 1736603 && c.OnScreen) {
    const int m = FindFightCellMark(f, 2, x, y);
    if (m >= 0 && f.CellMarks2[m].InUse) itemName(static_cast<uint16_t>(f.CellMarks2[m].Value));
  }
}

void TRV::DrawFightInfo() {
  TRV_Fight& f = *ActiveFight;
  TFightScreenState& s = qe_FightScreen;
  const Human& own = f.Players[0];
  const TFightScreenHooks& h = qe_FightScreenHooks;
  DrawChargeAndBurst(*this, own);
  const bool debugOn = h.DebugOverlayOn && h.DebugOverlayOn();
  if (InWide(f.FightKind, 13, 15) && debugOn && own.Id != 0 && own.Id == qe_FightScreenSettings.StatisticsManId) {
    auto line = [&](int32_t y, std::string_view label, int64_t a, const int64_t* b, uint16_t colour) {
      TFightLine t;
      t << label << a;
      if (b) t << "," << *b;
      Text(20, y, t.View(), colour);
    };
    const int64_t my = f.MouseY, cx = f.CursorCellX, vy = f.MapOriginY;
    line(30, "总人数:", f.ScanCount, nullptr, 0xFFFF);
    line(50, "(mx,my):", f.MouseX, &my, 0xF800);
    line(70, "(j,i):", f.CursorCellY, &cx, 0xFFE0);
    TFightLine thinker;
    thinker << "思考人:" << BoolText(ThinkerFlag);
    Text(20, 90, thinker.View(), 0xFFFF);
    line(110, "玩家数:", f.PlayerCount, nullptr, 0xFFFF);
    line(130, "Npc 计:", f.NpcCount, nullptr, 0xFFFF);
    line(150, "阵营数:", f.HighestSide, nullptr, 0xFFFF);
    line(170, "(gx,gy):", f.MapOriginX, &vy, 0xFFFF);
  }
  if (f.CountdownText && f.CountdownText->IsShowing() && f.CountdownText->Kind == 1) {
    std::string text;
    f.CountdownText->Text(text);
    if (!text.empty()) {
      if (BarPointed(f)) BarHighlight(*this);
      if (Blink(*this)) Text(300, 5, text, 0xFFFF);
    }
  }
  const int end = f.EndCode;
  const uint32_t e = f.EndTimer ? f.EndTimer->ElapsedMs() : 0;
  if (f.ParticipantMode != 6 || end != 0) {
    if (InWide(end, 1, 5) || InWide(end, 7, 32) || InWide(end, 34, 999)) {
      const char* prefix = "   ";
      TFightLine suffix;
      if (end % 100 == 11 || end % 100 == 22) {
        int64_t c = (int64_t{15000} - e) / 1000;
        if (c < 0) {
          s.EndDecided = 1;
          f.DecideRequested = 1;
          DecideFightOutcome(f);
          c = 0;
        }
        suffix << c << " 秒";
        prefix = "";
      }
      if (end % 100 == 22 && e >= 1001 && f.FightKind != 11 && f.FightKind != 13 && f.FightKind != 15 &&
          f.FightKind != 17) {
        // The plate keeps clear of the fighters and the marks over them (see GainsPlateShift).
        const int32_t dy = GainsPlateShift(f);
        ChipCell(*this, "Table6a", 0, 0, 0, 188, 74, 306, 206 + dy);
        ChipCell(*this, "Table6a", 0, 0, 38, 188, 70, 306, 280 + dy);
        const int64_t points = h.StudyPoints ? h.StudyPoints() : 0;
        const uint64_t exp = h.CombatExperience ? h.CombatExperience() : 0;
        TFightLine a, b, c;
        a << "得到学点: " << points - s.StudyPointsAtStart;
        b << "累积学点: " << points;
        c << "得到实战经验: " << static_cast<int64_t>(static_cast<uint32_t>(exp - s.ExperienceAtStart));
        Text(335, 230 + dy, a.View(), 0xFFE0);
        Text(335, 250 + dy, b.View(), 0xFFE0);
        Text(335, 270 + dy, c.View(), 0xFFE0);
      }
      if (e >= 1001) {
        const bool pointed = BarPointed(f);
        if (pointed) BarHighlight(*this);
        if (Blink(*this)) {
          TFightLine t;
          t << prefix << (pointed ? "点选滑鼠左键离开战场 " : "按键盘任何键离开战场 ") << suffix.View();
          Text(300, 5, t.View(), pointed ? 0x001F : 0xFFFF);
        }
      }
    } else if (s.ClosingCountdown) {
      const bool longer = f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15;
      const int64_t c = std::max<int64_t>(0, ((longer ? int64_t{15000} : int64_t{12000}) - e) / 1000);
      if (Blink(*this)) {
        TFightLine t;
        static TIndexSite site{"battle title"};
        if (s.BeastDestroyed) t << "圣兽毁灭,总坛攻防战结束 " << c << " 秒";
        else if (IndexInRange(s.BattleTitle, 0, 5, site)) t << kTitles[s.BattleTitle] << c << " 秒即将结束";
        if (t.Size()) Text(300, 5, t.View(), 0xFFFF);
      }
    }
  }
  if (f.ParticipantMode == 6 && end == 0) {
    if (InWide(OwnMapNumber(), 17011, 17090)) {
      Text(300, 5, "观战", 0xFFFF);
    } else if (BarPointed(f, 316, 452)) {
      BarHighlight(*this);
      Text(300, 5, " 点选滑鼠左键离开战场", 0x001F);
    } else {
      Text(300, 5, "  按<F11> 键结束观战 ", 0xFFFF);
    }
  }
}
