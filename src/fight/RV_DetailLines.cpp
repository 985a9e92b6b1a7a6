// The detail lines over a combatant (sect, organisation, states, life) and the name tables they and the
// overlays use. Names the tables leave open are empty texts: role 13 of the kind-11 table, role 6 of the
// kind-13 table (the same figure) and sect 30.
#include <array>
#include <string>

#include "fight/RV_Bounds.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Figures.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Pick.h"
#include "world/qe_players.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

struct TSect {
  int16_t Id;
  const char* Name;
};
constexpr TSect kSects[] = {
    {10, "少林派"}, {11, "武当派"},   {12, "峨嵋派"},   {13, "逍遥派"},   {14, "昆仑派"},   {15, "华山派"},
    {16, "衡山派"}, {17, "嵩山派"},   {18, "泰山派"},   {19, "恒山派"},   {20, "崆峒派"},   {21, "桃花岛"},
    {22, "明教"},   {23, "全真教"},   {24, "青城派"},   {25, "古墓派"},   {26, "丐帮"},     {27, "大理段氏"},
    {28, "白驼山庄"}, {29, "姑苏慕容"}, {30, ""},       {31, "红花会"},   {32, "血刀门"},   {33, "星宿派"},
    {34, "大轮寺"}, {35, "雪山派"},   {36, "灵鹫宫"},   {37, "神龙教"},   {52, "天地会"},   {53, "朝廷"},
    {54, "五毒教"}, {55, "江湖武学"}};

constexpr std::array<const char*, 28> kStateNames = {
    "",         "醉",       "内伤",   "麻痹",     "走火入魔", "中毒",   "封穴",     "气血失调", "流血",     "昏迷",
    "混乱",     "玉蜂毒",   "生死符", "毒量",     "毒等级",   "无力",   "赤炼毒",   "豹胎易筋丸", "七心海棠毒",
    "寒冰毒",   "情花毒",   "冻伤",   "烧伤",     "重创",     "呕血",   "血流不止", "毒气攻心", "寒毒"};

constexpr std::array<const char*, 37> kRoleTable1 = {
    "",       "乔峰",   "郭靖",   "杨过",   "令狐冲", "虚竹",   "段誉",   "夏雪宜", "林平之", "谢逊",
    "金轮法王", "胡斐", "鸠摩智", "",       "张无忌", "一灯大师", "空见大师", "黄蓉", "周伯通", "石破天",
    "狄云",   "游坦之", "慕容复", "鳌拜",   "陈家洛", "东方不败", "黄药师", "丁春秋", "小龙女", "李莫愁",
    "袁承志", "程灵素", "蓝凤凰", "韦小宝", "胡青牛", "平一指", "薛慕华"};
constexpr std::array<const char*, 24> kRoleTable2 = {
    "",       "王重阳", "郭靖",   "杨过",   "谢逊",   "金轮法王", "",     "一灯大师", "黄蓉",   "周伯通", "黄药师",
    "胡青牛", "平一指", "欧阳锋", "张三丰", "小石头", "左冷禅", "岳不群", "郭襄",   "风清扬", "小龙女", "李莫愁",
    "郭靖",   "完颜康"};

struct TMartialTitle {
  int32_t Key;
  const char* Title;
};
constexpr TMartialTitle kMartialTitles[] = {
    {2316, "先天一阳指"}, {2606, "降龙十八掌"}, {2106, "落英神剑掌"}, {2812, "蛤蟆吞天式"}, {2708, "一阳指"},
    {3867, "黯然销魂掌"}, {2709, "六脉神剑"},   {3869, "独孤九剑"},   {3967, "葵花翻云手"}, {3865, "打狗棒法"},
    {2508, "银索金铃索法"}, {3831, "赤炼神掌"}, {3607, "天山六阳掌"}, {3800, "空明拳"},     {3606, "天山折梅手"},
    {2901, "慕容剑法"},   {3202, "血刀刀法"},   {1107, "太极拳"},     {3913, "野球拳"},     {2205, "胡青牛医术"}};

void Centred(int32_t x, int32_t y, std::string_view text, uint16_t colour) {
  if (text.empty()) return;
  FightScreenText(1, x - 4 * static_cast<int32_t>(text.size()), y, text, 15, colour);
}

// The player record of a man on the map (nullptr when none).
const Tqe_Player* PlayerOf(int32_t id) {
  if (!qe_ManManager) return nullptr;
  const int32_t slot = qe_ManManager->IndexOfId(id);
  const Tqe_Man* m = slot >= 0 ? qe_ManManager->GetMan(slot) : nullptr;
  return m ? m->GetPlayer() : nullptr;
}

bool CampKind(const TRV_Fight& f) {
  return f.FightKind == 5 || f.FightKind == 11 || f.FightKind == 13 ||
         (f.FightKind == 12 && InWide(f.SceneId, 9601, 9603));
}

}  // namespace

std::string_view GetSectNameById(int32_t id) {
  for (const TSect& s : kSects)
    if (s.Id == id) return s.Name;
  return {};
}

std::string_view FightStateName(int slot) {
  return slot >= 1 && slot <= 27 ? kStateNames[static_cast<size_t>(slot)] : std::string_view{};
}

std::string_view FightInjuryText(int32_t v) {
  if (InWide(v, 1, 50)) return "重创「轻伤」";
  if (InWide(v, 51, 150)) return "重创「重伤」";
  if (InWide(v, 151, 250)) return "重创「骨折」";
  return {};
}

std::string_view FightRoleTitle(int table, int index) {
  if (table == 1 && InWide(index, 1, 36)) return kRoleTable1[static_cast<size_t>(index)];
  if (table == 2 && InWide(index, 1, 23)) return kRoleTable2[static_cast<size_t>(index)];
  return {};
}

std::string_view MartialTitleOf(int32_t key) {
  for (const TMartialTitle& t : kMartialTitles)
    if (t.Key == key) return t.Title;
  return {};
}

void DrawSectName(const TRV_Fight& f, int index, int32_t x, int32_t y) {
  if (f.FightKind == 13 || f.FightKind == 19 || f.FightKind == 26) return;
  const Human& h = f.MergedCombatants[index];
  std::string_view name;
  std::string cached;
  if (h.Id >= 100000000) {
    static TIndexSite site{"npc record of a sect"};
    if (IndexInRange(h.NpcRecordIndex, 0, 10000, site) && qe_FightScreenHooks.NpcSectByte)
      name = GetSectNameById(qe_FightScreenHooks.NpcSectByte(h.NpcRecordIndex));
  } else if (const Tqe_Player* p = PlayerOf(h.Id)) {
    name = GetSectNameById(p->sectId);
    if (name.empty()) {
      cached = p->GetSectName();
      name = cached;
    }
  }
  Centred(x, y - 147, name, 0x07E0);
}

void DrawOrganizationName(const TRV_Fight& f, int index, int32_t x, int32_t y) {
  if (f.FightKind == 19 || f.FightKind == 26) return;
  const Human& h = f.MergedCombatants[index];
  if (h.Id >= 100000000) return;
  const Tqe_Player* p = PlayerOf(h.Id);
  if (!p || p->orgId == 0) return;
  Centred(x, y - 108, p->orgName, 0xF81F);
}

void DrawStateLines(const TRV_Fight& f, int index, int32_t x, int32_t y) {
  const Human& h = f.MergedCombatants[index];
  const int32_t b = f.FightKind == 5 || f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15 ||
                            (f.FightKind == 12 && InWide(f.SceneId, 9601, 9603))
                        ? y - 30
                        : y - 38;
  int j = 0;
  for (int k = 1; k <= 27; ++k) {
    const int16_t v = h.StatusValues[k];
    if (v == 0) continue;
    const int32_t ly = b + 17 * j;
    if (k == 13 || k == 14) {
      // The own character's poison values are not kept by the character yet: shown as 0.
      TFightLine t;
      if (k == 13) t << "中物品毒" << int64_t{0} << "等";
      else t << "中毒程度" << int64_t{0};
      FightScreenText(1, x - 40, ly, t.View(), 15, 0x07E0);
    } else if (k == 23) {
      Centred(x, ly, FightInjuryText(v), 0x07E0);
    } else {
      Centred(x, ly, FightStateName(k), 0x07E0);
    }
    if (++j > 4) return;
  }
}

void DrawLifeText(const TRV_Fight& f, int index, int32_t x, int32_t y) {
  const Human& h = f.MergedCombatants[index];
  if (h.Side == 1 && (f.FightKind == 5 || f.FightKind == 11 || f.FightKind == 13 ||
                      (f.FightKind == 12 && InWide(f.SceneId, 9601, 9603))))
    y += 10;
  if (InWide(h.Code, 38699, 38701) && h.Id >= 100000000) return;
  TFightLine t;
  if ((h.Code == 60236 || h.Code == 60237) && h.OwnerId > 0)
    t << int64_t{h.MaxLife} - h.Life << "/" << int64_t{h.MaxLife};
  else if (InWide(h.Code, 44009, 44013) || InWide(h.Code, 44019, 44021))
    t << "生命值/最大生命值";
  else
    t << int64_t{h.Life} << "/" << int64_t{h.MaxLife};
  if (h.Id >= 100000000 && InWide(h.Code, 60328, 60332))
    FightScreenText(1, x - 4 * t.Size() - 48, y - 75, t.View(), 15, 0xF800);
  else
    Centred(x, y - 55, t.View(), 0xF800);
}

void DrawLinkedLifeText(const TRV_Fight& f, int index, int linked, int32_t x, int32_t y) {
  TFightLine t;
  t << int64_t{f.MergedCombatants[index].Life} << "/" << int64_t{f.MergedCombatants[linked].MaxLife};
  Centred(x, y - 55, t.View(), 0xF800);
}

bool IsWarModeFlagHolder(const TRV_Fight& f, int index, uint16_t code) {
  // The war mode's teams belong to the contests: their held items come through the figures' hook.
  if (index < 0 || index >= 500 || !qe_FightFigureHooks.WarTeamSlot) return false;
  const uint8_t team = f.MergedCombatants[index].WarTeam;
  static TIndexSite teamSite{"war team"};
  if (team == 0 || !IndexInRange(team, 1, 14, teamSite)) return false;
  for (int slot = 0; slot < 12; ++slot) {
    uint8_t held = 0;
    uint16_t item = 0;
    if (qe_FightFigureHooks.WarTeamSlot(team, slot, held, item) && held == 1 && item == code) return true;
  }
  return false;
}

// Used by the overlay pass for the camp-battle rule of the organisation line.
bool OverlayCampKind(const TRV_Fight& f) { return CampKind(f); }
