// The panels the game tick draws over every window during a fight: the command bar with its hints and the
// kill board, the pop-up list of an open command, and the talk window of scripted fights.
#include <algorithm>
#include <array>
#include <string>

#include "fight/RV_Bounds.h"
#include "fight/RV_Buttons.h"
#include "fight/RV_Draw.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Pick.h"
#include "martial/qe_kf_fightattr.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_npcdb.h"
#include "platform/clock.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_uiservices.h"

namespace {

// A cell of an element's store picture onto the back surface, traced under the element's name.
void StoreCell(TMyImage* e, const char* name, int32_t row, int32_t originX, int32_t originY, int32_t w, int32_t h,
               int32_t x, int32_t y) {
  TraceFightScreen('p', x, y, name, originX, row);
  if (e) e->DrawStoreCell(row, 0, originX, originY, w, h, x, y);
}

// A whole store picture by name onto the back surface.
void StorePicture(std::string_view name, int32_t x, int32_t y) {
  TraceFightScreen('p', x, y, name, 0, 0);
  plat::Surface* back = UiBackSurfaceObject();
  if (!qe_CachePicDB || !back) return;
  const int32_t index = qe_CachePicDB->IndexOfPicture(name);
  if (index >= 0) qe_CachePicDB->DrawPicture(index, *back, x, y, true);
}

// The hint under (or, for the kill board, over) a pointed button: text on a painted background.
void DrawHint(std::string_view name, int32_t x, int32_t y, uint16_t fore, uint16_t back) {
  TraceFightScreen('t', x, y, name, fore, 2);
  const plat::SurfaceView view = UiBackSurface();
  if (qe_Chinese && view.Valid()) qe_Chinese->DrawText(x, y, 0, fore, back, 100, 15, name, view, false);
}

// The normal (pointed false) or pointed cell of button i at its place; false when the button has no cell.
void DrawButtonCell(TRV& rv, const TRV_Fight& f, int i, bool pointed, bool simplified) {
  const TableStructure& b = f.CommandButtons[i];
  const int32_t row = pointed ? 2 : 1;
  auto tableCell = [&](const char* name, int32_t s) {
    // The separate tables put their pointed row one pixel lower than the bar strip.
    StoreCell(rv.Element(name), name, row, s, pointed ? 1 : 0, 50, 48, b.X, b.Y);
  };
  switch (i) {
    case 15: tableCell("Table4", simplified ? 48 : 0); return;
    case 16: tableCell("Table4", simplified ? 144 : 96); return;
    case 17: tableCell("Table7", simplified ? 48 : 0); return;
    case 18: tableCell("Table7", simplified ? 144 : 96); return;
    case 19: tableCell("Table7", simplified ? 240 : 192); return;
    case 20: tableCell("Table8", simplified ? 48 : 0); return;
    case 21: tableCell("Table9", simplified ? 48 : 0); return;
    case 27:
      if (HasUltimateArt(f)) tableCell("Table10", simplified ? 48 : 0);
      return;
    case 22: case 23: case 24: case 25: case 26: case 28: case 29: return;
    case 30: case 31: case 32: case 33:
      if (IsSpecialCommandAvailable(f, i - 29))
        StoreCell(rv.Element("Table30s"), "Table30s", row, 44 * (i - 30), 0, 44, 48, b.X, b.Y);
      return;
    case 34: {
      const int32_t r = OwnPeaceState();
      StoreCell(rv.Element("m9_004"), "m9_004", r, pointed ? 82 : 0, 0, 82, 33, b.X, b.Y);
      return;
    }
    default: break;
  }
  int32_t column = i - 1;
  if (simplified && i == 6) column = 15;
  if (simplified && i == 8) column = 14;
  StoreCell(rv.Element("Table2"), "Table2", row, 48 * column, 0, 50, 48, b.X, b.Y);
}

void DrawKillBoardTexts(const TableStructure& b28) {
  const int32_t X = b28.X, Y = b28.Y;
  FightScreenText(2, X + 50, Y + 30, "玩家名称:", 150, 0xFC00);
  FightScreenText(2, X + 140, Y + 30, "人斩:", 150, 0xFC00);
  const TFightScreenHooks& h = qe_FightScreenHooks;
  int k = 0;
  for (int j = 1; j <= 8 && h.KillListEntry; ++j) {
    std::string name;
    int32_t count = 0;
    if (!h.KillListEntry(j, name, count) || name.empty()) continue;
    FightScreenText(2, X + 10, Y + 60 + 20 * k, name, 150, 0x0015);
    TFightLine n;
    n << int64_t{count};
    FightScreenText(2, X + 153, Y + 60 + 20 * k, n.View(), 150, 0xF800);
    ++k;
  }
  TFightLine gold;
  gold << "战利金:" << int64_t{h.SpoilsGold ? h.SpoilsGold() : 0} << "金";
  FightScreenText(2, X + 40, Y + 236, gold.View(), 150, 0xF800);
}

// The pointed button: the open list's command while the list shows, else the button under the mouse.
int PointedButton(const TRV_Fight& f) {
  if (f.PanelStage == 2) return f.PendingCommand;
  return FindCommandButtonUnderMouse(f);
}

constexpr std::array<const char*, 10> kInnerForceEntries = {"   内力逼毒   ", "   内力冲穴   ", "    传内力    ",
                                                           "   内力攻击   ", "   吸取内力   ", "   化去内力   ",
                                                           "     取消     ", "   菩提结界   ", "   大地之力   ",
                                                           "     取消     "};
constexpr std::array<const char*, 10> kMercenaryEntries = {"   主动攻击   ", "   弱点攻击   ", "   台柱攻击   ",
                                                          "   回避攻击   ", "   完全防御   ", "   保护雇主   ",
                                                          "   退后防御   ", "   走为上策   ", "   玩家控制   ",
                                                          "     取消     "};

}  // namespace

// The command list's entry text for entry i (1-based) of the 7- or 9-entry inner-force list.
static const char* InnerForceEntry(int i, bool nine) {
  if (i >= 1 && i <= 6) return kInnerForceEntries[static_cast<size_t>(i - 1)];
  if (!nine && i == 7) return kInnerForceEntries[6];
  if (nine && i >= 7 && i <= 9) return kInnerForceEntries[static_cast<size_t>(i)];
  return nullptr;
}

void DrawCommandBar(TRV& rv) {
  TRV_Fight& f = *ActiveFight;
  const Human& own = f.Players[0];
  // Once the fight is decided (its result shown) the bar is gone.
  if (f.FightKind == 19 || !f.PanelOpen || f.PanelStage != 1 || f.ContinuousAction || f.RepeatPending ||
      HumanPose(own) != 0 || f.EndCode != 0)
    return;
  const int P = PointedButton(f);
  const bool simplified = IsSimplifiedMode(false);
  const bool killMap = IsKillCountMap(f);
  const TableStructure& b28 = f.CommandButtons[28];
  TFightScreenState& s = qe_FightScreen;
  const uint32_t now = CurrentTimeMs;
  bool anyEnabled = false, hinted = false;
  for (int i = 1; i <= 34; ++i) {
    const TableStructure& b = f.CommandButtons[i];
    if (!b.Enabled) continue;
    if (killMap && !anyEnabled) {
      if (f.KillCountShown) StorePicture("cwugon29", b28.X, b28.Y + 20);
      StorePicture("KBut28", b28.X, b28.Y);
    }
    anyEnabled = true;
    if (i == P) {
      if (!s.HoverStarted[i]) {
        s.HoverStarted[i] = 1;
        s.HoverSince[i] = now;
      }
      DrawButtonCell(rv, f, i, true, simplified);
      hinted = now - s.HoverSince[i] > 500 && !f.Dragging;
    } else {
      DrawButtonCell(rv, f, i, false, simplified);
      s.HoverStarted[i] = 0;
    }
  }
  // The pointed button's hint goes over the whole bar: a hint under the first row lies on the second row's
  // buttons, which would otherwise cover it.
  if (hinted) {
    const TableStructure& b = f.CommandButtons[P];
    const std::string_view name = b.Caption.View();
    const int32_t x = b.X + 15 - 2 * static_cast<int32_t>(name.size());
    if (P == 28) DrawHint(name, x, b.Y - 15, 0xFFFF, 0x0540);
    else DrawHint(name, x, b.Y + 48, 0x0000, 0xFFE0);
  }
  if (killMap && f.KillCountShown) DrawKillBoardTexts(b28);
}

void DrawCommandMenu(TRV& rv) {
  TRV_Fight& f = *ActiveFight;
  if (!f.PanelOpen || f.PanelStage != 2 || f.ContinuousAction || f.RepeatPending || f.EndCode != 0) return;
  const int B = f.PendingCommand;
  static TIndexSite site{"command list button"};
  if (!IndexInRange(B, 1, 34, site)) return;
  const TableStructure& b = f.CommandButtons[B];
  f.ListChoice = FindChoiceEntryUnderMouse(f);
  f.ChoiceListOffsetX = 800 - b.X < 170 ? -150 : 0;
  f.ChoiceListOffsetY = 480 - b.Y < 220 ? -200 : 0;
  const int32_t L = b.X + f.ChoiceListOffsetX, T = b.Y + f.ChoiceListOffsetY;
  StoreCell(rv.Element("TalkWin2"), "TalkWin2", 0, 0, 0, 178, 227, L, T);
  const Human& own = f.Players[0];
  const bool nine = B == 17 && own.Id == OwnManIdForFight() && qe_InnerPowerTestManId != 0 &&
                    own.Id == qe_InnerPowerTestManId;
  const int count = std::min<int>(b.SkillCount, 16);
  // The inner-force arts that the art of entry 1 allows (its command mask; none for ids from 9999 on).
  uint8_t mask = 0;
  if (B == 17 && b.Skills[1].SkillId < 9999) mask = ArtOptionByte(b.Skills[1].SkillId);
  for (int i = 1; i <= count; ++i) {
    std::string text = qe_FightServices.SkillName ? qe_FightServices.SkillName(b.Skills[i].SkillId) : std::string();
    uint16_t normal = 0xFFE0, lit = 0xFFFF;
    bool usable = true;
    if (B == 17) {
      if (const char* t = InnerForceEntry(i, nine)) text = t;
      if (i <= b.SkillCount - 1 && !(i <= 8 && ((mask >> (i - 1)) & 1))) {
        normal = lit = 0x001F;
        usable = false;
      }
      if (own.StatusValues[SealedPoints] != 0 && (i == 1 || In(i, 3, 6))) normal = lit = 0x001F;
    }
    if (B == 21 && i <= 10) text = kMercenaryEntries[static_cast<size_t>(i - 1)];
    const int32_t x = L + 85 - 4 * static_cast<int32_t>(text.size());
    const int32_t y = T + 15 + 20 * (i - 1);
    if (i == f.ListChoice && usable) FightScreenText(3, x, y, text, 15, lit);
    else FightScreenText(2, x, y, text, 15, normal);
  }
}

void DrawTalkWindow() {
  TRV_Fight& f = *ActiveFight;
  if (f.FightKind != 3 && f.FightKind != 6 && f.FightKind != 9 && f.FightKind != 18 && f.FightKind != 32)
    return;
  if (!RV->FightTalkShown && !RV->DialogueShown) return;
  static TIndexSite site{"talk line"};
  const int L = f.DialogueEntry;
  if (!IndexInRange(L, 0, static_cast<int64_t>(std::size(f.Dialogue)) - 1, site)) return;
  const ::DialogueEntry& line = f.Dialogue[L];
  const uint16_t S = line.SpeakerCode;
  const int32_t N = NpcRecordIndexOfCode(S);
  const int32_t T = line.TextId;
  StorePicture("TalkWin1", 0, 460);
  const NpcRecord* npc = N > 0 && N < static_cast<int32_t>(kNpcSlots) ? &NpcTable[static_cast<size_t>(N)] : nullptr;
  const Human& own = f.Players[0];
  if (!npc || T == 50475) {
    const int sex = qe_FightScreenHooks.OwnSex ? qe_FightScreenHooks.OwnSex() : 1;
    const int head = qe_FightScreenHooks.OwnHeadKind ? qe_FightScreenHooks.OwnHeadKind() : 0;
    const int part = sex == 2 ? head - 127 : head;
    // The frame-part table holds sets 0..1 and parts 1..16: other values show no portrait.
    if (qe_CachePicDB && In(sex - 1, 0, 1) && In(part, 1, 16)) {
      const int32_t index = qe_CachePicDB->FramePartPicture(sex - 1, 3, part);
      TraceFightScreen('p', 0, 400, "portrait", part, sex);
      if (plat::Surface* back = UiBackSurfaceObject(); back && index >= 0)
        qe_CachePicDB->DrawPicture(index, *back, 0, 400, true);
    }
  } else if (S == 38520) {
    if (TRV::FigureDrawer) TRV::FigureDrawer(0, 60, 570, own.BodyLook, 2, 5, 0, 0, own);
  } else if (npc->Portrait > 0) {
    TFightLine name;
    name << "f" << int64_t{npc->Portrait};
    StorePicture(name.View(), 0, 400);
  } else if (TRV::FigureDrawer) {
    TRV::FigureDrawer(1, 60, 570, npc->Figure, 2, 5, 0, 0, own);
  }
  const std::string text = qe_FightServices.EventText ? qe_FightServices.EventText(T) : std::string();
  TShortText<21> name;
  name.Set(!npc || S == 38520 ? own.Name.View() : std::string_view(npc->Name));
  const int32_t nameBytes = name.Length;
  TFightLine shown;
  shown << name.View() << ":";
  FightScreenText(2, 220, 500, shown.View(), 22, 0xFFE0);
  FightScreenText(2, 220 + 10 * nameBytes, 500, text, 22, 0xFFE0);
}

void TRV::DrawHudAndCommands() {
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  if (IsRealTimeBattle() && !f.Players[0].ActionPermit) return;
  if (f.PanelRequest && IsOwnGaugeFull(f)) {
    CtrlHeld = 0;
    f.PanelOpen = 1;
    f.PanelStage = 1;
    f.PanelRequest = 0;
  }
  DrawCommandBar(*this);
  DrawCommandMenu(*this);
}

void TRV::DrawFightTalkPanel() {
  if (ActiveFight) DrawTalkWindow();
}
