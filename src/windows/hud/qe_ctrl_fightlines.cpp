// The control panel's in-game date, the clock hint and the fight-event lines drawn while a fight runs.
#include <cstdio>
#include <ctime>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "foundation/qe_consts.h"
#include "windows/hud/qe_hud.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "fight/qe_fightrecords.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

std::function<std::string(int camp)> Tqe_ControlForm::CampNameHook;

namespace {

constexpr int kFont16 = 0, kFont24 = 2;
constexpr uint16_t kYellow = 0xFFE0, kOrange = 0xFC00, kRed = 0xF800;

void Line(int font, int x, int y, const std::string& text, uint16_t fore, int wrap = 400, uint16_t back = 0) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, font, x, y, true, text, font == kFont24 ? 24 : 15, wrap, back, fore, 0);
}

// The verse the score board of fight scene 211400 uncovers, eight characters a line.
constexpr const char* kVerse[] = {"天", "地", "玄", "黄", "宇", "宙", "洪", "荒", "日", "月", "盈", "昃", "辰", "宿", "列", "张",
                                  "寒", "来", "暑", "往", "秋", "收", "冬", "藏", "闰", "余", "成", "岁", "律", "吕", "调", "阳"};
constexpr int kVerseCount = static_cast<int>(sizeof kVerse / sizeof kVerse[0]);

std::string Ranked(int j, const std::string& name, int value) {
  char line[96];
  std::snprintf(line, sizeof line, "%d. %s: %d", j, name.c_str(), value);
  return line;
}

// Entry 0 of a kill table is the own value; entries 1..5 with a value are the ranked names.
void KillTable(const std::array<Tqe_KillEntry, 6>& table, int valueX, int x) {
  Line(kFont16, valueX, 14, "人斩值:" + std::to_string(table[0].value), kYellow);
  for (int j = 1; j <= 5; ++j) {
    const Tqe_KillEntry& e = table[static_cast<size_t>(j)];
    if (e.value != 0) Line(kFont16, x, 200 + 14 * j, Ranked(j, e.name, e.value), kYellow);
  }
}

uint32_t SecondsSince(uint32_t start) { return (CurrentTimeMs - start) / 1000; }

}  // namespace

std::string Tqe_ControlForm::GameDateText(int month, int day, int hour, int quarter) {
  const int m = month + 1, dd = day + 1;
  std::string text = (m < 10 ? " " : "") + std::to_string(m) + "月";
  text += (dd < 10 ? "  " : " ") + std::to_string(dd) + "日";
  text += std::string(" ") + (hour >= 0 && hour < 12 ? DoubleHourNames[static_cast<size_t>(hour)] : "") + "时";
  text += " " + std::to_string(quarter) + "刻";
  return text;
}

void Tqe_ControlForm::DrawGameDate(int d) {
  if (!qe_SceneCtrl) return;
  const Tqe_SceneCtrl& s = *qe_SceneCtrl;
  Line(kFont16, 386, 600 + d - 130, GameDateText(s.MonthIndex, s.DayIndex, s.DoubleHour, s.Quarter), 0xFFFF, 200);
}

void Tqe_ControlForm::DrawClockHint(Tqe_MenuHandler& manager) {
  const int top = chatViewMode == 0 ? PaneTop() : 600;
  const int bottom = chatViewMode == 0 ? top - 28 : top + 1;
  const int mx = manager.MouseX, my = manager.MouseY;
  if (mx < 690 || mx > 730 || my < top - 42 || my > bottom) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int year = qe_SceneCtrl ? qe_SceneCtrl->YearIndex : 0;
  const std::string text = std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
                           std::to_string(local.tm_mday) + "日" + "Qarvel" + std::to_string(year + 1) + "年";
  Line(kFont16, 580, top - 42, text, 0xFFFF, 200, 0x0841);
}

void Tqe_ControlForm::DrawFightEventLines() {
  if (!ActiveFight) return;
  const int kind = ActiveFight->FightKind;
  const int32_t scene = ActiveFight->SceneId;
  const TRV* rv = RV;
  if (kind == 5 && scene >= 9606 && scene <= 9613) {
    if (qe_Role) KillTable(qe_Role->killTable, 700, 600);
  } else if (kind == 14 && scene == 211200) {
    Line(kFont24, 460, 14, "累积击杀的NPC数量:" + std::to_string(eventKills), kOrange);
  } else if (kind == 14 && scene == 211400) {
    static constexpr int kTargets[4] = {0, 1260, 900, 540};
    const int target = eventRank <= 3 ? kTargets[eventRank] : 0;
    Line(kFont24, 460, 14, "累积分数:" + std::to_string(eventScore) + " " + "≥" + std::to_string(target), kOrange);
    // The board's row of verse characters is the picture group a new memory turn drew.
    if (scoreBoardShown && eventPictureGroup != 0)
      for (int j = 1; j <= 15; ++j) {
        const auto& b = scoreBoard[static_cast<size_t>(j - 1)];
        const int index = (eventPictureGroup - 1) * 8 + j - 1;
        if (b[0] != 0 && b[1] != 0 && b[2] == 1 && index < kVerseCount) Line(kFont24, 160 + 40 * j, 160, kVerse[index], kOrange);
      }
    if (!countdownStopped && countdownStart != 0) {
      const uint32_t seconds = SecondsSince(countdownStart);
      if (seconds <= 12) Line(kFont16, 430, 240, std::to_string(seconds), kRed);
    }
  } else if (kind == 14 && (scene == 251200 || scene == 251301)) {
    Line(kFont16, 580, 14, "击杀数量:" + std::to_string(rv ? rv->KillCounter : 0), kRed);
  } else if (kind == 14 && scene == 1713300) {
    if (!eventNotice.empty()) {
      if (CurrentTimeMs - eventNoticeStart < static_cast<uint64_t>(eventNoticeSeconds) * 1000) {
        Line(kFont24, 255, 14, eventNotice, kOrange);
      } else {
        eventNotice.clear();
        eventNoticeSeconds = 0;
        eventNoticeStart = 0;
      }
    }
    if (countdown2State == 2 && countdown2Start != 0) {
      if (CurrentTimeMs - countdown2Start > 10000) {
        countdown2Start = 0;
        countdown2State = 0;
        markListD = {};
      } else {
        Line(kFont16, 430, 240, std::to_string(SecondsSince(countdown2Start)), kRed);
      }
    }
  } else if (kind == 14 && scene == 1713400) {
    Line(kFont24, 260, 14, "成功护送:" + std::to_string(rv ? rv->EscortCounter : 0) + "位村民逃离", kOrange);
    Line(kFont16, 580, 14, "「被杀死村民数量」:" + std::to_string(rv ? rv->VillagersLost : 0), kRed);
  } else if (kind == 14 && scene == 1736404) {
    Line(kFont16, 700, 14, "蔫寄计:" + std::to_string(rv ? rv->ItemCounter : 0), kYellow);
  } else if (kind == 14 && scene == 1736603) {
    Line(kFont16, 634, 14, "目前捡取火把:" + std::to_string(rv ? rv->ItemCounter : 0) + "/30", kYellow);
  } else if (kind == 23 || kind == 31) {
    static constexpr int kX[3] = {120, 350, 580};
    static constexpr uint16_t kColours[3] = {kYellow, kOrange, 0x07FF};
    for (int c = 0; c < 3; ++c) {
      const std::string name = CampNameHook ? CampNameHook(c) : std::string();
      Line(kFont16, kX[c], 14, name + ":" + std::to_string(rv ? rv->CampScores[static_cast<size_t>(c)] : 0), kColours[c]);
    }
  } else if (kind == 25) {
    if (!qe_Role) return;
    KillTable(qe_Role->killTable2, 700, 650);
    for (int j = 1; j <= 5; ++j) {
      const Tqe_SchoolScore& s = qe_Role->schoolScores[static_cast<size_t>(j - 1)];
      if (s.score != 0) Line(kFont16, 650, 350 + 14 * j, Ranked(j, SchoolNameOfId(s.schoolId), s.score), kYellow);
    }
  } else if (kind == 26) {
    static constexpr int kX[3] = {10, 420, 10}, kY[3] = {6, 6, 22};
    for (int i = 0; i < 3; ++i) {
      const TSkillLine& l = skillLines[static_cast<size_t>(i)];
      if (l.count == 0) continue;
      Line(kFont16, kX[i], kY[i], l.skillLineName, kYellow);
      Line(kFont16, kX[i] + 146, kY[i], "等级:" + std::to_string(l.skillLineLevel), kYellow);
      Line(kFont16, kX[i] + 236, kY[i], "熟练度:" + std::to_string(l.skillLineMastery), kYellow);
    }
  } else if (kind == 28 && scene >= 1739000 && scene <= 1739600) {
    for (int j = 1; j <= 3; ++j) {
      std::string text = "第" + std::to_string(j) + "名:";
      const Tqe_FightRecords::TFightRankEntry* e =
          qe_FightRecords ? &qe_FightRecords->FightRanking[static_cast<size_t>(j - 1)] : nullptr;
      text += e && e->Used ? e->Name + "(" + std::to_string(e->Number) + ")" : std::string("从缺");
      Line(kFont16, 10, 16 * j - 11, text, kYellow);
    }
    Line(kFont16, 10, 53, "自 己:" + std::to_string(qe_FightRecords ? qe_FightRecords->FightRankOwnNumber : 0), kYellow);
  } else if (kind == 29) {
    // The toggle's top is relative to the panel's top line.
    const int toggleTop = BirdToggle ? BirdToggle->Top : -160;
    Line(kFont24, 596, toggleTop + 550, "剩余圣诞树:" + std::to_string(rv ? rv->ItemCounter : 0), kOrange);
  }
}

namespace {

bool ListHolds(const std::array<std::array<uint8_t, 3>, 15>& list, int y, int x) {
  for (const auto& e : list)
    if (e[0] == x && e[1] == y && e[2] != 0 && (e[0] != 0 || e[1] != 0)) return true;
  return false;
}

}  // namespace

bool Tqe_ControlForm::IsMarkedCell(int y, int x, uint8_t& style) const {
  style = markStyle;
  if (!ActiveFight) return false;
  switch (ActiveFight->SceneId) {
    case 211200: return ListHolds(markListC, y, x);
    case 1713300: return ListHolds(markListD, y, x);
    case 211400: {
      bool marked = eventPhaseMode == 0 && ListHolds(markListA, y, x);
      if (eventPhaseMode == 1 && (scoreBoardShown != 0 || SecondsSince(countdownStart) <= 11)) marked = ListHolds(scoreBoard, y, x);
      return marked;
    }
    default: return false;
  }
}
