#include "features/assist/qe_gmmessages.h"
#include "core/qe_msgbody.h"
#include "world/qe_players.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_notice.h"
#include "core/qe_session.h"
#include "features/assist/ZQW_GMForm.h"
#include "features/assist/ZQW_LockForm.h"
#include "features/assist/ZQW_ShowAtrForm.h"
#include "foundation/qe_log.h"
#include "foundation/qe_textnum.h"
#include "martial/ZQW_KF_Unit.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/oledate.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace {

bool GmClient() { return qe_Role && qe_Role->GameMasterFlag != 0; }

void Drop(const char* what) { WriteWarningLog(std::string(what) + "; message dropped"); }

constexpr size_t kRecordBytes = 5678;
constexpr int kItemEntries = 400;

const char* const kAttributes[7] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨"};
const char* const kLifeSkills[11] = {"伐木", "木匠", "织布", "裁缝", "猎人", "采矿", "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
const char* const kBasicSkills[15] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                      "基本内功", "基本刺术", "基本轻功", "基本毒术", "基本医术",
                                      "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};
const char* const kJail[4] = {"要去监狱前的场景", "要去监狱前的x值", "要去监狱前的y值", "要去监狱前的队长"};

// The record's fields, read once.
struct TPlayerInfo {
  int32_t id = 0, map = 0, x = 0, y = 0;
  std::string name;
  uint8_t attributes[7]{};
  uint16_t studyPoints = 0, load = 0, maxLoad = 0;
  uint32_t combatExp = 0, fame = 0, online = 0, jianghuExp = 0;
  uint8_t water = 0, pk = 0, sex = 0, sectLevel = 0;
  int32_t killAura = 0, bounty = 0, peek = 0, master = 0;
  uint16_t sect = 0, reading = 0, trade = 0;
  uint16_t basic[15]{};
  uint8_t life[11]{};
  struct Art {
    uint16_t level = 0, id = 0;
  } arts[50];
  struct Item {
    uint16_t code = 0;
    uint8_t durability = 0;
  } items[kItemEntries];
  uint8_t advanced[16][8]{};
  double pregnancy = 0;
  int32_t jail[4]{};
};

TPlayerInfo ReadPlayerInfo(const std::string& record) {
  TMsgBody in(record);
  TPlayerInfo r;
  auto at = [&](size_t offset) -> TMsgBody& {
    in.Seek(offset);
    return in;
  };
  r.id = at(0).I32();
  const uint8_t n = at(4).U8();
  r.name = record.substr(5, std::min<size_t>(n, 33));
  r.map = at(38).I32();
  r.x = in.I32();
  r.y = in.I32();
  for (int i = 0; i < 7; ++i) r.attributes[i] = at(74 + i).U8();
  r.studyPoints = at(82).U16();
  r.combatExp = at(92).U32();
  r.load = at(116).U16();
  r.maxLoad = at(121).U16();
  r.water = at(123).U8();
  r.killAura = at(124).I32();
  r.pk = at(128).U8();
  r.bounty = at(133).I32();
  r.peek = at(137).I32();
  r.fame = at(141).U32();
  r.online = at(187).U32();
  r.sex = at(195).U8();
  r.sect = at(196).U16();
  r.master = at(198).I32();
  r.jianghuExp = at(206).U32();
  r.sectLevel = at(216).U8();
  for (int k = 0; k < 15; ++k) r.basic[k] = at(263 + 6 * k).U16();
  r.reading = at(353).U16();
  r.trade = at(359).U16();
  for (int k = 0; k < 16; ++k) {
    r.arts[k].level = at(368 + 9 * k).U16();
    r.arts[k].id = at(374 + 9 * k).U16();
  }
  for (int k = 0; k < 11; ++k) r.life[k] = at(511 + 5 * k).U8();
  for (int k = 0; k < kItemEntries; ++k) {
    r.items[k].code = at(645 + 5 * k).U16();
    r.items[k].durability = at(645 + 5 * k + 4).U8();
  }
  for (int k = 0; k < 16; ++k)
    for (int b = 0; b < 8; ++b) r.advanced[k][b] = at(3712 + 8 * k + b).U8();
  const uint64_t raw = at(3840).U64();
  std::memcpy(&r.pregnancy, &raw, 8);
  r.jail[0] = at(4446).U16();
  r.jail[1] = in.I32();
  r.jail[2] = in.I32();
  r.jail[3] = in.I32();
  for (int k = 0; k < 34; ++k) {
    r.arts[16 + k].level = at(4647 + 9 * k).U16();
    r.arts[16 + k].id = at(4653 + 9 * k).U16();
  }
  return r;
}

std::string ItemLine(const TPlayerInfo::Item& e) {
  std::string name;
  UiItems().ItemNameOfCode(e.code, name);
  return name + ":" + std::to_string(e.code) + "   保存度:" + std::to_string(e.durability);
}

std::string SkillName(uint16_t id) { return KFManager ? KFManager->GetSkillName(id) : std::string(); }

// The plain value lines of item 3 in record order, each with its label.
std::vector<std::pair<std::string, int64_t>> PlainValues(const TPlayerInfo& r, bool fullWidth) {
  const char* c = fullWidth ? "：" : ":";
  auto l = [&](const char* label) { return std::string(label) + c; };
  return {{l("学习点数"), r.studyPoints},
          {l("负重"), r.load},
          {l("最大负重"), r.maxLoad},
          {l("饮水"), r.water},
          {l("杀气"), r.killAura},
          {l("PK值"), r.pk},
          {l("悬赏累积金额"), r.bounty},
          {fullWidth ? std::string("窥_") : l("窥"), r.peek},
          {l("名声"), r.fame},
          {l("性别"), r.sex},
          {l("门派"), r.sect},
          {l("师承"), r.master},
          {l("江湖历练"), r.jianghuExp}};
}

std::string CutLine(std::string line, size_t bytes) { return CutGbkText(line, bytes); }

void WriteMonitorBlock(const TPlayerInfo& r, int itemLines) {
  const auto path = plat::ResolveForWrite(std::filesystem::current_path(), kMonitorLogName);
  if (!path) return WriteWarningLog("monitor log: no place to write it");
  plat::MakeFolders(path->parent_path());
  const bool existed = plat::FileExists(*path);
  // The log is the game master's own: created readable and writable by its owner only.
  std::FILE* f = std::fopen(path->c_str(), "ab");
  if (!f) return WriteWarningLog("monitor log: cannot be opened");
  if (!existed) ::chmod(path->c_str(), 0600);
  int32_t minutes = 0, target = 0;
  GmTimerSettings(minutes, target);
  if (minutes == 0) {
    std::fclose(f);
    f = std::fopen(path->c_str(), "wb");
    if (!f) return WriteWarningLog("monitor log: cannot be emptied");
    std::fclose(f);
    return;
  }
  std::string block;
  auto line = [&](const std::string& text) { block += text + "\r\n"; };
  const plat::LocalDateTime t = plat::LocalNow();
  line("今天是" + std::to_string(t.year) + "年" + std::to_string(t.month) + "月" + std::to_string(t.day) + "日现在是" +
       std::to_string(t.hour) + "时" + std::to_string(t.minute) + "分" + std::to_string(t.second) + "." +
       std::to_string(t.millisecond) + "秒");
  line("⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒");
  line("\r\n" + CutLine("玩家姓名：" + r.name, 26));
  line("玩家ID：" + std::to_string(r.id));
  line("所在场景编号：" + std::to_string(r.map));
  line("玩家 X 座标：" + std::to_string(r.x));
  line("玩家 Y 座标：" + std::to_string(r.y));
  line("实战经验：" + std::to_string(r.combatExp));
  line("累计上线时间：" + std::to_string(static_cast<uint64_t>(r.online) * 75));
  for (int i = 0; i < 7; ++i)
    line(std::string(kAttributes[i]) + (i == 5 ? ": " : "：") + std::to_string(r.attributes[i]));
  for (const auto& [label, value] : PlainValues(r, true)) line(label + std::to_string(value));
  line("读书识字等级：" + std::to_string(r.reading));
  line("交易之道等级：" + std::to_string(r.trade));
  line("门派技能等级：" + std::to_string(r.sectLevel));
  for (int k = 0; k < 11; ++k) line(std::string(kLifeSkills[k]) + "等级：" + std::to_string(r.life[k]));
  for (int k = 0; k < 15; ++k) line(std::string(kBasicSkills[k]) + "等级：" + std::to_string(r.basic[k]));
  static const char* const kWide[9] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
  for (int k = 1; k <= 16; ++k) {
    const std::string num = k <= 9 ? kWide[k - 1] : std::to_string(k);
    line("特殊武功" + num + "：" + std::to_string(r.arts[k - 1].id));
    line("特殊武功" + num + "等级：" + std::to_string(r.arts[k - 1].level));
  }
  for (int k = 0; k < 4; ++k) line(std::string(kJail[k]) + "：" + std::to_string(r.jail[k]));
  line("----- 物品 -----");
  for (int k = 0; k < itemLines; ++k) line(ItemLine(r.items[k]));
  line("　");
  line("　");
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  if (size >= 0 && static_cast<uint64_t>(size) + block.size() > kMonitorLogLimit) {
    std::fclose(f);
    return WriteWarningLog("monitor log full; block not written");
  }
  const bool ok = std::fwrite(block.data(), 1, block.size(), f) == block.size();
  if (std::fclose(f) != 0 || !ok) WriteWarningLog("monitor log: write failed");
}

}  // namespace

std::string FormatAdvancedSkill(const uint8_t* rec) {
  static const char* const kClass[4] = {"", "(日)", "(月)", "(星)"};
  std::string text;
  if (rec[0] >= 1 && rec[0] <= 3) text += kClass[rec[0]];
  if (rec[1] >= 1 && rec[1] <= 11) text += std::string("_") + kLifeSkills[rec[1] - 1];
  if (text.empty()) return text;
  const int64_t level = rec[2] | (rec[3] << 8);
  const int64_t exp = static_cast<int32_t>(rec[4] | (rec[5] << 8) | (rec[6] << 16) | (static_cast<uint32_t>(rec[7]) << 24));
  const int64_t need = (level + 4) * (level + 4) * 10;
  return text + " 等级:" + std::to_string(level) + "/" + std::to_string(exp * 100 / need) + "%";
}

void HandleGmQueryResult(Tqe_Session& session, const std::string& body) {
  TMsgBody in(body);
  const uint8_t sub = in.U8();
  switch (sub) {
    case 1:
      GameNotice("您已经被禁言了", 0);
      session.SpeakPermissionFlags[0] = false;
      return;
    case 2:
      GameNotice("您已经被解言了", 0);
      session.SpeakPermissionFlags[0] = true;
      session.SpeakPermissionFlags[1] = true;
      return;
    case 3:
      GameNotice("您已经被禁言了", 0);
      session.SpeakPermissionFlags[1] = false;
      return;
    case 5: {
      if (!GmClient()) return Drop("kind 140 sub-code 5 outside game-master mode");
      const size_t entries = in.Remaining() / 3;
      if (entries == 0) return Drop("kind 140 sub-code 5 without entries");
      if (entries > 6 || in.Remaining() % 3 != 0) return Drop("kind 140 sub-code 5 malformed");
      uint16_t counts[6]{};
      uint8_t values[6]{};
      int64_t total = 0;
      for (size_t i = 0; i < entries; ++i) {
        counts[i] = in.U16();
        values[i] = in.U8();
        if (counts[i] > 255) return Drop("kind 140 sub-code 5 count above 255");
        total += counts[i];
      }
      ZQW_ShowAtrForm& view = ShowAtrForm();
      view.ClearLines();
      for (int i = 0; i < 6; ++i)
        view.AddLine("获得实战:" + std::to_string(counts[i]) + " 场次" + std::to_string(values[i]));
      view.AddLine("");
      view.AddLine("获得总实战:" + std::to_string(total));
      view.LineCount = 8;
      view.Show();
      return;
    }
    default:
      return;
  }
}

void HandleIpInfo(const std::string& body) {
  if (!GmClient()) return Drop("kind 141 outside game-master mode");
  TMsgBody in(body);
  const int32_t id = in.I32();
  if (id < 0) return Drop("kind 141 malformed");
  // The address goes to the notice only, never to a log.
  GameNotice(std::to_string(id) + " IP: " + body.substr(4), 0);
}

bool HandleGameOrLockList(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 4) return false;
  if (!GmClient()) {
    Drop("kind 154 sub-code 4 outside game-master mode");
    return true;
  }
  TMsgBody in(body, 1);
  const uint8_t n = in.U8();
  if (n > 41) {
    Drop("kind 154 sub-code 4 with too many reasons");
    return true;
  }
  std::vector<std::string> reasons;
  for (int i = 0; i < n; ++i) {
    reasons.push_back(in.Text8());
  }
  std::vector<std::string> lines;
  while (in.Remaining() >= 9) {
    const int32_t id = in.I32();
    const uint8_t reason = in.U8();
    const uint32_t value = in.U32();
    if (id < 0 || reason < 1 || reason > n) {
      Drop("kind 154 sub-code 4 record malformed");
      return true;
    }
    lines.push_back(std::to_string(id) + " " + reasons[reason - 1] + " " + std::to_string(value & 0xFFFF));
  }
  ZQW_LockForm& form = LockForm();
  form.ClearLines();
  form.Lines = std::move(lines);
  form.LineCount = static_cast<int32_t>(form.Lines.size());
  form.Show();
  return true;
}

bool HandlePlayerInfoOrHorses(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 1) return false;
  if (!GmClient()) {
    Drop("kind 172 sub-code 1 outside game-master mode");
    return true;
  }
  TMsgBody(body, 1).Need(kRecordBytes);
  const TPlayerInfo r = ReadPlayerInfo(body.substr(1, kRecordBytes));
  ZQW_ShowAtrForm& view = ShowAtrForm();
  view.ClearLines();
  auto add = [&](const std::string& s) { view.AddLine(s); };
  int j = 0;
  add(CutLine("\t玩家姓名:" + r.name, 25));
  add("玩家ID:" + std::to_string(r.id));
  add("所在场景编号:" + std::to_string(r.map));
  add("玩家 X 座标:" + std::to_string(r.x));
  add("玩家 Y 座标:" + std::to_string(r.y));
  add("实战经验:" + std::to_string(r.combatExp));
  add("累计上线时间:" + std::to_string(static_cast<uint64_t>(r.online) * 75));
  for (int i = 0; i < 7; ++i) add(std::string(kAttributes[i]) + ":" + std::to_string(r.attributes[i]));
  for (const auto& [label, value] : PlainValues(r, false)) add(label + std::to_string(value));
  if (r.pregnancy != 0 && !plat::IsCalendarOleDate(r.pregnancy)) {
    WriteWarningLog("kind 172 sub-code 1: a pregnancy time outside the calendar; line left out");
  } else if (r.pregnancy != 0) {
    add("可怀孕时间:" + DateTimeToEditionText(r.pregnancy));
    ++j;
  }
  add("读书识字等级:" + std::to_string(r.reading));
  add("交易之道等级:" + std::to_string(r.trade));
  add("门派技能等级:" + std::to_string(r.sectLevel));
  for (int k = 0; k < 11; ++k) add(std::string(kLifeSkills[k]) + "等级:" + std::to_string(r.life[k]));
  for (int k = 0; k < 16; ++k) {
    const std::string s = FormatAdvancedSkill(r.advanced[k]);
    if (!s.empty()) {
      add(s);
      ++j;
    }
  }
  for (int k = 0; k < 15; ++k) add(std::string(kBasicSkills[k]) + "等级:" + std::to_string(r.basic[k]));
  for (int k = 0; k < 4; ++k) add(std::string(kJail[k]) + ":" + std::to_string(r.jail[k]));
  add("----- 武功 -----");
  int m = 0;
  for (const auto& art : r.arts) {
    if (art.id == 0) continue;
    ++m;
    add("特殊武功" + std::to_string(m) + ":" + std::to_string(art.id) + " " + SkillName(art.id));
    add("特殊武功" + std::to_string(m) + "等级:" + std::to_string(art.level));
    ++j;
  }
  add("=== 拥有武功数量累计:" + std::to_string(m));
  add("----- 物品 -----");
  int held = 0;
  for (const auto& item : r.items) {
    add(ItemLine(item));
    if (item.code != 0) ++held;
  }
  view.LineCount = 64 + j + held;
  if (qe_GMForm) HideGmWindow(qe_GMForm);
  view.Show();
  if (GmMonitorFlag()) WriteMonitorBlock(r, held);
  return true;
}

void RegisterGmMessages() {
  RegisterMessageHandler(140, [](Tqe_Session& s, uint8_t, const std::string& body) { HandleGmQueryResult(s, body); });
  RegisterMessageHandler(141, [](Tqe_Session&, uint8_t, const std::string& body) { HandleIpInfo(body); });
  ChainSubcodeHandler(154, "gm-lock-list", HandleGameOrLockList);
  ChainSubcodeHandler(172, "gm-player-info", HandlePlayerInfoOrHorses);
}
