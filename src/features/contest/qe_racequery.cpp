#include "features/contest/qe_racequery.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/contest/Tsov_Pop_5.h"
#include "features/contest/qe_contestdraw.h"
#include "foundation/qe_log.h"
#include "foundation/qe_textnum.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/oledate.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "world/qe_emotes.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

Tqe_WugonRaceForm* qe_WugonRaceForm = nullptr;
Tqe_WugonHistoryForm* qe_WugonHistoryForm = nullptr;
Tqe_FactionRaceForm* qe_FactionRaceForm = nullptr;
Tqe_FactionHistoryForm* qe_FactionHistoryForm = nullptr;
Tsov_NpcRaceForm* qe_NpcRaceForm = nullptr;

namespace {

constexpr const char* kPickItem = "请点选查询项目";
constexpr const char* kNoContest = "目前未办比赛或报名结束";
constexpr const char* kNoSchedule = "已无赛程";
constexpr const char* kSectNoSchedule = "比赛正在进行或已无赛程";
const std::vector<std::string> kMartialItems = {"本身赛程预定时间", "玩家下一场比赛对手及时间", "玩家比赛成绩", "晋级前八强名单"};
const std::vector<std::string> kHistoryItems = {"查询历届成绩"};
const std::vector<std::string> kTeamItems = {"查询自己团队的比赛成员", "查询其他团队的比赛成员"};

// The reply fields: a name is a length byte and that many bytes (what is there when cut short); a time is
// 8 bytes of an IEEE double (none when fewer are left; one outside the calendar is taken as 0).
std::string ReplyName(TMsgBody& in) {
  if (in.AtEnd()) return {};
  const size_t n = in.U8();
  return in.Text(std::min(n, in.Remaining()));
}
bool ReplyTime(TMsgBody& in, double& t) {
  if (in.Remaining() < 8) return false;
  t = in.F64();
  if (!plat::IsCalendarOleDate(t)) {
    WriteWarningLog("race reply: a match time outside the calendar; taken as none");
    t = 0;
  }
  return true;
}
std::vector<std::string> ReplyNames(TMsgBody& in) {
  std::vector<std::string> out;
  while (!in.AtEnd()) out.push_back(ReplyName(in));
  return out;
}

std::string TimeText(double t) { return "  " + DateTimeToEditionText(t); }
std::string WinLoss(uint8_t w, uint8_t l) { return "  " + std::to_string(w) + " 胜 " + std::to_string(l) + " 负"; }

// The results reply: the caption with the player's or team's name, then the first round's wins and losses and,
// when the reply carries them, the final's.
void ResultLines(std::vector<std::string>& lines, const std::string& nameCaption, std::string_view data) {
  TMsgBody in(data);
  lines = {"比赛成绩", nameCaption + ReplyName(in)};
  const size_t after = in.Remaining();
  if (after < 2) return;
  const uint8_t w = in.U8(), l = in.U8();
  lines.insert(lines.end(), {"初赛", WinLoss(w, l)});
  if (after == 4) {
    const uint8_t w2 = in.U8(), l2 = in.U8();
    lines.insert(lines.end(), {"决赛", WinLoss(w2, l2)});
  }
}

void TopEightLines(std::vector<std::string>& lines, std::string_view data) {
  TMsgBody in(data);
  lines = {"前八强名单"};
  for (const std::string& n : ReplyNames(in)) lines.push_back("  " + n);
}

void Ask9B(int sub, const std::string& payload) {
  if (qe_MsgSender) qe_MsgSender->SendKind9B(sub, payload);
}

template <class W>
W& MakeWindow(W*& global) {
  if (!global) {
    global = new W();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(global);
  }
  return *global;
}

template <class W>
void DropRaceWindow(W*& global) {
  if (global) DropGlobalWindow(global);
}

// The editions dialog's answer: 1..65,535 go out; other numbers send nothing.
bool EditionOk(bool ok, int number) { return ok && number >= 1 && number <= 65535; }

}  // namespace

std::string SectNameOf(uint16_t sectId) {
  if (sectId < 10 || sectId > 41) return {};
  return kBuiltInSectNames[static_cast<size_t>(sectId - 10)];
}

int RaceLineRows(const std::string& line) { return (static_cast<int>(line.size()) + 25) / 26; }

// ---- the common window

TRaceQueryForm::TRaceQueryForm(TQueryKind kind) : QueryKind(kind) {
  SetBounds(250, 80, 300, 400);
  Picture = UiPictures().IndexOfPicture("ash004");
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 264, 16, 16, 16, "cls002");
  Visible = 0;
  Enabled = 1;
}

TRaceQueryForm::~TRaceQueryForm() {
  if (qe_WugonRaceForm == this) qe_WugonRaceForm = nullptr;
  if (qe_WugonHistoryForm == this) qe_WugonHistoryForm = nullptr;
  if (qe_FactionRaceForm == this) qe_FactionRaceForm = nullptr;
  if (qe_FactionHistoryForm == this) qe_FactionHistoryForm = nullptr;
  if (qe_NpcRaceForm == this) qe_NpcRaceForm = nullptr;
}

std::vector<std::string> TRaceQueryForm::MenuItems() const {
  switch (QueryKind) {
    case TQueryKind::Martial: return kMartialItems;
    case TQueryKind::Sect: return {kMartialItems[0], kMartialItems[1], kMartialItems[2]};
    case TQueryKind::Team: return kTeamItems;
    default: return kHistoryItems;
  }
}

int TRaceQueryForm::MenuRowY(int index) const {
  const bool sect = QueryKind == TQueryKind::Sect || QueryKind == TQueryKind::SectHistory;
  return (sect ? 110 : 80) + 20 * index;
}

int TRaceQueryForm::FirstLineY() const {
  return QueryKind == TQueryKind::Sect || QueryKind == TQueryKind::SectHistory ? 200 : 170;
}

int TRaceQueryForm::MenuItemAt(int x, int y) const {
  const std::vector<std::string> items = MenuItems();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const int top = MenuRowY(i);
    if (x >= 60 && x < 62 + 8 * static_cast<int>(items[static_cast<size_t>(i)].size()) && y >= top && y < top + 16)
      return i;
  }
  return -1;
}

void TRaceQueryForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  using contestdraw::Large;
  switch (QueryKind) {
    case TQueryKind::Sect:
    case TQueryKind::SectHistory:
      Large(Left + 40, Top + 40, SectName + (QueryKind == TQueryKind::Sect ? "门派竞技" : "英雄榜"), 0xF800, 192);
      Large(Left + 40, Top + 70, kPickItem, 0xF800, 192);
      break;
    case TQueryKind::Team: Large(Left + 50, Top + 40, kPickItem, 0xF800, 192); break;
    default: Large(Left + 40, Top + 40, kPickItem, 0xF800, 192); break;
  }
  const int over = qe_MenuHandler ? MenuItemAt(qe_MenuHandler->MouseX - Left, qe_MenuHandler->MouseY - Top) : -1;
  const std::vector<std::string> items = MenuItems();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const std::string& s = items[static_cast<size_t>(i)];
    const int wrap = 8 * static_cast<int>(s.size()) + 2;
    if (i == over) contestdraw::Text(Left + 60, Top + MenuRowY(i), s, 0x001F, 0x07E0, wrap);
    else contestdraw::Text(Left + 60, Top + MenuRowY(i), s, 0x0841, -1, wrap);
  }
  int y = FirstLineY();
  for (const std::string& line : Lines) {
    contestdraw::Text(Left + 60, Top + y, line, 0x001F, -1, 256);
    y += 18 * RaceLineRows(line);
  }
}

void TRaceQueryForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (UiPictures().IsPictureOpaqueAt(Picture, manager.MouseX - Left, manager.MouseY - Top)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TRaceQueryForm::MouseDown(uint8_t, int x, int y) {
  const int i = MenuItemAt(x - Left, y - Top);
  if (i >= 0) RunQuery(i);
}

void TRaceQueryForm::Focus() {
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
  else Visible = 1;
}

// ---- the martial tournament

void Tqe_WugonRaceForm::Open(uint8_t division) {
  Division = division;
  Lines.clear();
  Focus();
}

void Tqe_WugonRaceForm::RunQuery(int index) {
  const std::string head{static_cast<char>(Division)};
  if (index == 0) return Ask9B(3, head + '\x01');
  if (index == 3) return Ask9B(3, head + '\x03');
  if ((index != 1 && index != 2) || !qe_TextInputForm) return;
  const char selector = index == 1 ? '\x02' : '\x04';
  qe_TextInputForm->AskText("请输入玩家姓名", [head, selector](bool ok, const std::string& name) {
    if (ok && !name.empty()) Ask9B(3, head + selector + name);
  });
}

void Tqe_WugonRaceForm::ShowOwnSchedule(std::string_view data) {
  TMsgBody in(data);
  Lines = {"个人预定赛程", "对手 " + ReplyName(in)};
  double t = 0;
  while (ReplyTime(in, t)) {
    if (t != 0) {
      Lines.push_back("预计比赛时间");
      Lines.push_back(TimeText(t));
    } else {
      Lines.push_back(kNoSchedule);
    }
  }
}

void Tqe_WugonRaceForm::ShowPlayerSchedule(std::string_view data) {
  TMsgBody in(data);
  Lines = {"玩家赛程", "选手 " + ReplyName(in)};
  double t = 0;
  if (!ReplyTime(in, t)) return;
  const std::string opponent = in.Rest();
  if (t != 0) Lines.insert(Lines.end(), {"对手 " + opponent, "预计比赛时间", TimeText(t)});
  else Lines.push_back(kNoSchedule);
}

void Tqe_WugonRaceForm::ShowResults(std::string_view data) { ResultLines(Lines, "选手 ", data); }

void Tqe_WugonRaceForm::ShowTopEight(std::string_view data) { TopEightLines(Lines, data); }

// ---- the martial history

void Tqe_WugonHistoryForm::Open(uint16_t total, uint16_t edition, const std::vector<std::string>& names) {
  Lines = {"比赛已举办 " + std::to_string(total) + " 届", " 第 " + std::to_string(edition) + " 届 比赛成绩"};
  for (size_t k = 0; k < names.size(); ++k) Lines.push_back("   " + std::to_string(k + 1) + " " + names[k]);
  Focus();
}

void Tqe_WugonHistoryForm::RunQuery(int index) {
  if (index != 0 || !qe_TextInputForm) return;
  qe_TextInputForm->AskNumber("请输入查询届数", 0, [](bool ok, int number) {
    if (!EditionOk(ok, number)) return;
    std::string payload = plat::ByteWriter().U16(static_cast<uint16_t>(number)).Take();
    if (TournamentBracket != 0) payload += static_cast<char>(TournamentBracket);
    Ask9B(4, payload);
  });
}

// ---- the sect contest

void Tqe_FactionRaceForm::Open(uint16_t sectId) {
  SectId = sectId;
  SectName = SectNameOf(sectId);
  Lines.clear();
  Focus();
}

void Tqe_FactionRaceForm::RunQuery(int index) {
  const std::string head = plat::ByteWriter().U16(SectId).Take();
  if (index == 0) {
    if (!qe_Role || qe_Role->GetSectId() != SectId) return GameNotice("门派不符合", 0);
    return Ask9B(7, head + '\x01');
  }
  if ((index != 1 && index != 2) || !qe_TextInputForm) return;
  const char selector = index == 1 ? '\x02' : '\x03';
  qe_TextInputForm->AskText("请输入玩家姓名", [head, selector](bool ok, const std::string& name) {
    if (ok && !name.empty()) Ask9B(7, head + selector + name);
  });
}

void Tqe_FactionRaceForm::ShowOwnSchedule(std::string_view data) {
  TMsgBody in(data);
  Lines = {"个人预定赛程", "对手 " + ReplyName(in)};
  double t = 0;
  while (ReplyTime(in, t)) {
    if (t > 0) {
      Lines.push_back("预计比赛时间");
      Lines.push_back(TimeText(t));
    } else {
      Lines.push_back(kSectNoSchedule);
    }
  }
}

void Tqe_FactionRaceForm::ShowPlayerSchedule(std::string_view data) {
  TMsgBody in(data);
  Lines = {"玩家赛程", "选手 " + ReplyName(in)};
  double t = 0;
  if (!ReplyTime(in, t)) return;
  const std::string opponent = in.Rest();
  if (t > 0) Lines.insert(Lines.end(), {"对手 " + opponent, "预计比赛时间", TimeText(t)});
  else Lines.push_back(kSectNoSchedule);
}

void Tqe_FactionRaceForm::ShowResults(std::string_view data) {
  TMsgBody in(data);
  Lines = {"比赛成绩", "选手 " + ReplyName(in)};
  const size_t after = in.Remaining();
  if (after < 2) return;
  int w = in.U8(), l = in.U8();
  if (after == 4) {
    w += in.U8();
    l += in.U8();
  }
  Lines.push_back("  " + std::to_string(w) + " 胜 " + std::to_string(l) + " 负");
}

// ---- the sect history

void Tqe_FactionHistoryForm::Open(uint16_t sectId, uint16_t total, const std::vector<std::string>& names,
                                  uint16_t edition) {
  SectId = sectId;
  SectName = SectNameOf(sectId);
  Lines = {"比赛已举办 " + std::to_string(total) + " 届", " 第 " + std::to_string(edition) + " 届 比赛成绩"};
  const size_t shown = sectId == 23 ? 7 : 1;
  for (size_t k = 0; k < names.size() && k < shown; ++k)
    Lines.push_back("   " + std::to_string(k + 1) + " " + names[k]);
  Focus();
}

void Tqe_FactionHistoryForm::RunQuery(int index) {
  if (index != 0 || !qe_TextInputForm) return;
  const uint16_t sect = SectId;
  qe_TextInputForm->AskNumber("请输入查询届数", 0, [sect](bool ok, int number) {
    if (EditionOk(ok, number)) Ask9B(8, plat::ByteWriter().U16(sect).U16(static_cast<uint16_t>(number)).Take());
  });
}

// ---- the team contest

void Tsov_NpcRaceForm::Open() {
  Lines.clear();
  if (qe_ManManager && qe_ManManager->MyRole) qe_ManManager->MyRole->StopWalking();
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, this);
  Focus();
}

void Tsov_NpcRaceForm::RunQuery(int index) {
  if (index == 0) return Ask9B(13, "\x05");
  if (index != 1 || !qe_TextInputForm) return;
  qe_TextInputForm->AskText("请输入玩家姓名", [](bool ok, const std::string& name) {
    if (qe_ManManager && qe_ManManager->MyRole) qe_ManManager->MyRole->StopWalking();
    if (ok && !name.empty()) Ask9B(13, "\x06" + name);
  });
}

namespace {
void TeamSchedule(std::vector<std::string>& lines, const char* first, std::string_view data, bool extraBlank) {
  TMsgBody in(data);
  lines = {first, "比赛队伍" + ReplyName(in)};
  double t = 0;
  if (ReplyTime(in, t)) {
    if (t != 0) {
      lines.push_back("预计比赛时间");
      lines.push_back(TimeText(t));
      if (extraBlank) lines.push_back(" ");
    } else {
      lines.push_back(kNoSchedule);
    }
  } else {
    in.Rest();  // fewer than 8 bytes: no time and no members
  }
  for (const std::string& n : ReplyNames(in)) lines.push_back("队员: " + n);
}
}  // namespace

void Tsov_NpcRaceForm::ShowOwnSchedule(std::string_view data) { TeamSchedule(Lines, "个人预定赛程", data, false); }
void Tsov_NpcRaceForm::ShowOtherSchedule(std::string_view data) { TeamSchedule(Lines, "其他玩家赛程", data, true); }

void Tsov_NpcRaceForm::ShowResults(std::string_view data) { ResultLines(Lines, "队伍名称", data); }

void Tsov_NpcRaceForm::ShowTopEight(std::string_view data) { TopEightLines(Lines, data); }

void Tsov_NpcRaceForm::ShowMembers(std::string_view data) {
  TMsgBody in(data);
  Lines = {"团队的成员"};
  for (const std::string& n : ReplyNames(in)) Lines.push_back("队员: " + n);
}

void Tsov_NpcRaceForm::ShowTeamMembers(std::string_view data) {
  TMsgBody in(data);
  Lines = {"队伍名称"};
  for (const std::string& n : ReplyNames(in)) Lines.push_back("队员: " + n);
}

void Tsov_NpcRaceForm::ShowSummary(std::string_view data) {
  TMsgBody in(data);
  const uint16_t first = in.U16(), second = in.U16();
  Lines = {"已经办 " + std::to_string(first) + "几届", "  第" + std::to_string(second) + "几届"};
  if (in.AtEnd()) return;
  Lines.push_back("前八强名单");
  for (const std::string& n : ReplyNames(in)) Lines.push_back("队员: " + n);
}

Tqe_WugonRaceForm& WugonRaceForm() { return MakeWindow(qe_WugonRaceForm); }
Tqe_WugonHistoryForm& WugonHistoryForm() { return MakeWindow(qe_WugonHistoryForm); }
Tqe_FactionRaceForm& FactionRaceForm() { return MakeWindow(qe_FactionRaceForm); }
Tqe_FactionHistoryForm& FactionHistoryForm() { return MakeWindow(qe_FactionHistoryForm); }
Tsov_NpcRaceForm& NpcRaceForm() { return MakeWindow(qe_NpcRaceForm); }

// ---- the replies

void HandleRaceQueryReply(uint8_t subCode, std::string_view data) {
  TMsgBody in(data);
  switch (subCode) {
    case 5: {
      in.U8();
      const uint8_t result = in.U8();
      const std::string_view rest = data.substr(2);
      if (result == 0) return GameNotice(kNoContest, 0);
      if (!qe_WugonRaceForm) return;  // a reply for a closed window is ignored
      if (result == 1) qe_WugonRaceForm->ShowOwnSchedule(rest);
      else if (result == 2) qe_WugonRaceForm->ShowPlayerSchedule(rest);
      else if (result == 3) qe_WugonRaceForm->ShowTopEight(rest);
      else if (result == 4) qe_WugonRaceForm->ShowResults(rest);
      return;
    }
    case 6:
    case 9: {
      const uint16_t sect = subCode == 9 ? in.U16() : 0;
      const uint16_t total = in.U16(), edition = in.U16();
      if (total == 0) return GameNotice(kNoContest, 0);
      if (total < edition) return GameNotice("欲查询届数尚未举办", 0);
      const std::vector<std::string> names = ReplyNames(in);
      if (subCode == 6) WugonHistoryForm().Open(total, edition, names);
      else FactionHistoryForm().Open(sect, total, names, edition);
      return;
    }
    case 8: {
      const uint16_t sect = in.U16();
      const uint8_t result = in.U8();
      if (result == 0) return GameNotice("未有比赛或查无此人", 0);
      if (!qe_FactionRaceForm || qe_FactionRaceForm->SectId != sect) return;
      const std::string_view rest = data.substr(3);
      if (result == 1) qe_FactionRaceForm->ShowOwnSchedule(rest);
      else if (result == 2) qe_FactionRaceForm->ShowPlayerSchedule(rest);
      else if (result == 3) qe_FactionRaceForm->ShowResults(rest);
      return;
    }
    default: break;
  }
  if (subCode < 14 || subCode > 20 || !qe_NpcRaceForm) return;
  Tsov_NpcRaceForm& w = *qe_NpcRaceForm;
  switch (subCode) {
    case 14: return w.ShowOwnSchedule(data);
    case 15: return w.ShowOtherSchedule(data);
    case 16: return w.ShowTopEight(data);
    case 17: return w.ShowResults(data);
    case 18: return w.ShowMembers(data);
    case 19: return w.ShowTeamMembers(data);
    default: return w.ShowSummary(data);
  }
}

void FreeRaceQueryWindows() {
  DropRaceWindow(qe_WugonRaceForm);
  DropRaceWindow(qe_WugonHistoryForm);
  DropRaceWindow(qe_FactionRaceForm);
  DropRaceWindow(qe_FactionHistoryForm);
  DropRaceWindow(qe_NpcRaceForm);
}
