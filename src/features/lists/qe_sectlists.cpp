// The sect and child lists that kind 191 sends whole: the sect's personnel (8), its store (17), the
// pardons (24), the warning blacklist (43), the punishments (49), the pregnancy dates (63) and the
// child's guardian (64).
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "core/qe_fieldfmt.h"
#include "core/qe_msgbody.h"
#include "features/lists/qe_listframe.h"
#include "foundation/qe_bytes.h"
#include "foundation/qe_log.h"
#include "net/qe_netcommon.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_button.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_vorscroll.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"

namespace lists {
namespace {

constexpr TFrame kSectBoard{175, 85, 500, 379, "sghost01"};

void TalkToMember(TVor_Form& w, int row) { TalkToListedPlayer(w, row, true); }
void MarkOnline(TVor_Form& w, int line) { MarkOnlineMember(w, line); }

void FillPersonnel(TVor_Form& w, const std::string& data) {
  Frame(w, {285, 85, 295, 326, "cwugon2"}, "门派人员清单", 0x0841, true, 0x0841, 30);
  w.TitleY = 24;
  Caption2(w, "姓名          位阶封号", 0x001F, 64);
  w.SubtitleY = 55;
  Caption3(w, "(※见习生)", 0xFFFF, 176, 72);
  TMsgBody in(data);
  in.Skip(2);
  for (int k = 1; in.Remaining() > 0; ++k) {
    const std::string name = in.ShortString(16);
    const std::string title = in.ShortString(8);
    const bool formal = in.U8() != 0;
    std::string line = FieldLeft(name, 18) + title;
    if (!formal) line += "(“)";
    w.AddLine(line);
    if (qe_PlayerManager && !name.empty() && qe_PlayerManager->IndexOfName(name) >= 0) w.RowValues.push_back(k);
  }
  OnChoose<TalkToMember>(w);
  OnHover<MarkOnline>(w);
  w.Open(2);
}


void FillSectStore(TVor_Form& w, const std::string& data) {
  Frame(w, {340, 85, 411, 368, "get003"}, "按右键可输入数量", 0xFE04, false, 0xFFFF, 45);
  w.TitleY = 22;
  if (w.ScrollBar && !w.IsOpen) {
    w.ScrollBar->SetBounds(361, w.ScrollBar->Top, 15, w.Height - 87);
    w.MoveScrollBar(-2, -28);
  }
  w.CloseOnChoose = w.CloseOnRightChoose = false;
  if (LeadsOwnSect()) {
    OnChoose<WithdrawOneSectItem>(w);
    OnRightChoose<AskWithdrawSectItem>(w);
  }
  OnHover<ShowKeyedItemTooltip>(w);
  TMsgBody in(data);
  const uint16_t count = in.U16();
  struct TEntry {
    uint16_t code, value;
    uint8_t quality;
    uint16_t amount;
  };
  // Sorted by code, then value, quality and amount.
  std::multimap<std::string, TEntry> sorted;
  for (uint16_t i = 0; i < count && in.Remaining() >= 7; ++i) {
    TEntry e{in.U16(), in.U16(), in.U8(), in.U16()};
    sorted.emplace(FieldDigits(e.code, 5) + FieldDigits(e.value, 5) + FieldDigits(e.quality, 3) + FieldDigits(e.amount, 5), e);
  }
  for (const auto& [key, e] : sorted) {
    w.AddLine(FieldLeft(itemuse::ItemName(e.code), 20) + "X " + std::to_string(e.amount));
    w.RowTexts.push_back(std::to_string(e.code) + "@" + std::to_string(e.value) + "@" + std::to_string(e.quality));
    w.RowValues.push_back(e.amount);
  }
  w.Open(2);
}

void FillPardons(TVor_Form& w, const std::string& data) {
  Frame(w, kSectBoard, "请选择要特赦的人", 0x0841, true, 0xFFFF, 15);
  Caption2(w, "姓名           处罚项目          尚余时间", 0xFFE0, 64);
  TMsgBody in(data);
  in.Skip(2);
  std::string punishment;
  while (in.Remaining() > 0) {
    const uint32_t id = in.U32();
    const std::string name = in.ShortString(16);
    const uint8_t kind = in.U8();
    const uint8_t minutes = in.U8();
    if (kind == 1) punishment = "闽菏夯";
    else if (kind == 2) punishment = "无法学习武功";
    else if (kind == 3) punishment = "无法使用门频";
    w.AddLine(FieldLeft(name, 20) + FieldLeft(punishment, 20) + FieldLeft(std::to_string(minutes), 4) + "分");
    w.RowValues.push_back(static_cast<int32_t>(id));
  }
  w.CloseOnChoose = false;
  OnChoose<AskPardon>(w);
  w.Open(2);
}

void FillBlacklist(TVor_Form& w, const std::string& data) {
  Frame(w, kSectBoard, "门派警告黑名单", 0x0841, true, 0xFFFF, 15);
  w.TitleY = 20;
  Caption2(w, "姓名           警告函数量        同意开除票数 /", 0xFFE0, 64);
  w.SubtitleY = 50;
  Caption3(w, "      师辈们本日最高上线人数", 0xFFE0, 250, 70);
  TMsgBody in(data);
  const uint16_t masters = in.U16();
  in.Skip(2);
  while (in.Remaining() > 0) {
    const uint32_t id = in.U32();
    const std::string name = in.ShortString(16);
    const uint8_t warnings = in.U8();
    const uint16_t votes = in.U16();
    const bool mayVote = in.U8() == 1;
    w.AddLine(FieldLeft(name, 20) + "       " + FieldLeft(std::to_string(warnings), 13) +
              FieldRight(std::to_string(votes), 6) + "/" + std::to_string(masters));
    w.RowValues.push_back(static_cast<int32_t>(id));
    w.RowTexts.push_back(mayVote ? "1" : "0");
  }
  w.CloseOnChoose = false;
  OnChoose<AskExpelVote>(w);
  w.Open(2);
}

void ConfirmPunishments(TVor_Form& w, int) { ConfirmPunishList(w); }

void FillPunishments(TVor_Form& w, const std::string& data) {
  Frame(w, kSectBoard, "将被处罚的名单", 0x0841, true, 0xFFFF, 20);
  Caption2(w, "姓名            处罚项目", 0xFFE0, 68);
  w.HoverHighlight = false;
  if (w.ScrollBar && !w.IsOpen) w.ScrollBar->SetBounds(w.Width - 25, 70, 15, w.Height - 110);
  TMsgBody in(data);
  in.Skip(2);
  static constexpr const char* kBits[5] = {"PK 值", "同门相残", "不准吃荤", "杀气", "善恶值"};
  while (in.Remaining() > 0) {
    in.U32();
    const std::string name = in.ShortString(16);
    const uint8_t bits = in.U8();
    std::string text;
    for (int b = 0; b < 5; ++b)
      if (bits & (1 << b)) text += (text.empty() ? "" : ",") + std::string(kBits[b]);
    w.AddLine(FieldLeft(name, 18) + text);
  }
  w.Open(2);
  TVor_Form* form = &w;
  if (w.CloseButton) w.CloseButton->SetVisible(false);
  w.OkButton->SetBounds(170, 330, w.OkButton->Width, w.OkButton->Height);
  w.CancelButton->SetBounds(290, 330, w.CancelButton->Width, w.CancelButton->Height);
  w.OkButton->OnClick = [form] { ConfirmPunishments(*form, 0); };
  w.CancelButton->OnClick = [form] { form->Close(); };
  w.OkButton->SetVisible(true);
  w.CancelButton->SetVisible(true);
}

// "yyyy/m/d , hh:mm:ss"; empty for a date outside 1900..2100.
std::string DateText(double date) {
  // 1899-12-31 .. 2101-01-01 as day numbers; the year is checked after the conversion.
  if (!std::isfinite(date) || date < 1 || date > 73417) return {};
  const plat::LocalDateTime t = plat::FromOleDate(date);
  if (t.year < 1900 || t.year > 2100) return {};
  char s[48];
  std::snprintf(s, sizeof s, "%d/%d/%d , %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return s;
}

void FillPregnancy(TVor_Form& w, const std::string& data) {
  TMsgBody in(data);
  const double startDate = in.F64(), dueDate = in.F64();
  const std::string start = DateText(startDate);
  const std::string due = DateText(dueDate);
  if (start.empty() || due.empty()) {
    WriteWarningLog("kind 191 sub-code 63: a date outside the calendar, message dropped");
    return;
  }
  Frame(w, {300, 180, 264, 180, "cwugon7"}, std::string(), 0x001F, false, 0x001F, 15);
  w.HoverHighlight = false;
  w.AddLine("怀孕开始的时间_");
  w.AddLine(start);
  w.AddLine(std::string());
  w.AddLine("预产期_");
  w.AddLine(due);
  w.Open(1);
  w.SetTextTop(20);
}

void FillGuardianChoice(TVor_Form& w) {
  Frame(w, {290, 130, 274, 184, "cwugon1"}, "设定监护人", 0x0841, true, 0x001F, 0);
  for (const char* line : {"1.父亲", "2.母亲", "3.系统"}) w.AddLine(line);
  OnChooseRow<OnGuardianChoose>(w);
  w.Open(1);
  if (w.CloseButton) w.CloseButton->SetVisible(false);
}

}  // namespace

bool LeadsOwnSect() {
  if (!qe_Role || !qe_FactionManager) return false;
  const auto sect = static_cast<int16_t>(qe_Role->GetSectId());
  return qe_FactionManager->HasLeader(sect, qe_Role->ownId) || qe_FactionManager->IsOfficer(sect, qe_Role->ownId, 4);
}

bool FillSectList(TVor_Form& w, int kind, const std::string& data) {
  switch (kind) {
    case 8: FillPersonnel(w, data); return true;
    case 17: FillSectStore(w, data); return true;
    case 24: FillPardons(w, data); return true;
    case 43: FillBlacklist(w, data); return true;
    case 49: FillPunishments(w, data); return true;
    case 63: FillPregnancy(w, data); return true;
    case 64: FillGuardianChoice(w); return true;
    default: return false;
  }
}

}  // namespace lists
