#include "features/life/qe_life_explore.h"

#include <array>
#include <string>
#include <vector>

#include "core/qe_notice.h"
#include "features/life/Dorn_ComPos.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"

namespace {

constexpr int kNames = 30;
using TNameTable = std::array<const char*, kNames>;

constexpr TNameTable kOres = {
    "日烁石", "日耀石", "日辉石", "日影石", "日彩石", "日夕石", "日雨石", "日云石", "日露石", "日雾石",
    "日冰石", "日霜石", "日雪石", "日电石", "日雷石", "珀日石", "□日石", "□日石", "瑜日石", "瑶日石",
    "玑日石", "璃日石", "璀日石", "璨日石", "璐日石", "璞日石", "珞日石", "璇日石", "玲日石", "珑日石"};
constexpr TNameTable kWoods = {
    "日杨木", "垂日木", "埠日木", "噬日硬木", "三出□日木", "白日木", "勾边黑日木", "藏日木", "日桐木",
    "九节日木", "纯白日木", "盖日榉木", "悬日无花木", "无日火刺木", "黄花岁日木", "日澈榆木", "揽日桔木",
    "接日斑点瑰木", "红日桧木", "日果变叶木", "洋日槐木", "刺日木", "盘日樟木", "皱叶日杉木", "包花□日木",
    "破日岑木", "虚日□木", "环日□木", "狩荚莠日柏木", "乌日铁木"};
constexpr TNameTable kFish = {
    "巨鳞甲鱼", "虎斑曳尾雕", "勾尾刺□", "短吻食人鱼", "细骨鳕鱼", "彩面鲶鱼", "钳嘴鱼", "披甲旗鱼",
    "七星电鳗", "泪斑吴郭鱼", "刺皮海马", "八脚鱼", "咸水河豚", "虎爪蟹", "棱星牡蛎", "毒鳌龙虾",
    "长尾硬皮鲨", "扇叶螺", "刀鳍鲽鱼", "食虎鲨", "红星狮子鱼", "红眼细尾鳟", "钜鹊蚵", "吻刺背海马",
    "石头鱼", "叩头梭鱼石", "牛角螯蟹", "散樱海星", "坚嘴马林鱼", "褐腹鲭鱼"};
constexpr TNameTable kSunSeeds = {
    "拨日草种子", "阳日草种子", "麝日香花种子", "阳紫蕨种子", "阳桐树种子", "烈日芙蓉种子", "日果茴香种子",
    "火□桂草种子", "艳日蕨种子", "缺日海棠种子", "百日揽仁种子", "日苋草种子", "红日地茯苓种子", "吊阳树种子",
    "红日羊蹄甲种子", "午日花种子", "归日杨柳种子", "三叶潮日竹荚种子", "乌日草种子", "烘日荆棘种子",
    "拜日草种子", "绝日藤种子", "枯日刺桐种子", "日见毛柿种子", "红日火种子", "噬日决明子种子",
    "千年日杨树种子", "中日榄仁种子", "盗日草种子", "捣阳山毛榉种子"};
constexpr TNameTable kMoonSeeds = {
    "拨月草种子", "阴月树种子", "麝月香花种子", "月紫蕨种子", "月桐树种子", "琴月芙蓉种子", "月果茴香种子",
    "月芽桂草种子", "月型蕨种子", "缺月海棠种子", "六月雪种子", "月苋草种子", "冷月地茯苓种子", "勾月树种子",
    "青月羊蹄甲种子", "白月花种子", "归月杨柳种子", "伞叶潮月竹荚种子", "鬼月草种子", "吞月荆棘种子",
    "圆月草种子", "绝月藤种子", "冷月刺桐种子", "月见毛柿种子", "含月杜仲种子", "噬月决明子种子",
    "千年月杨树种子", "疾月榄仁种子", "断月草种子", "映月山毛榉种子"};
constexpr TNameTable kStarSeeds = {
    "拨星草种子", "灿星花种子", "麝星香花种子", "星紫荆种子", "星桐树种子", "□星芙蓉种子", "星果茴香种子",
    "星芒桂草种子", "流星蕨种子", "缺星海棠种子", "繁星武竹种子", "星苋草种子", "坠星地茯苓种子", "魁星树种子",
    "星黄羊蹄甲种子", "淡星花种子", "归星杨柳种子", "圆叶潮星竹荚种子", "圣星草种子", "吸星荆棘种子",
    "七星草种子", "绝星藤种子", "星落刺桐种子", "星见毛柿种子", "星铁苋种子", "噬星决明子种子",
    "千年星杨树种子", "缓星榄仁种子", "抽星草种子", "星枝山毛榉种子"};

// The sun name with every whole "日" character replaced (walking GBK characters, never a byte pair that
// straddles two of them).
std::string ForGrade(const std::string& sun, uint8_t grade) {
  static const std::string kSun = "日";
  const std::string with = grade == 2 ? "月" : grade == 3 ? "星" : kSun;
  std::string out;
  for (size_t i = 0; i < sun.size();) {
    const size_t n = static_cast<uint8_t>(sun[i]) >= 0x81 && i + 1 < sun.size() ? 2 : 1;
    const std::string ch = sun.substr(i, n);
    out += ch == kSun ? with : ch;
    i += n;
  }
  return out;
}

}  // namespace

std::vector<std::string> ExploreNames(uint8_t skillNumber, uint8_t grade, int count) {
  std::vector<std::string> out;
  const TNameTable* table = nullptr;
  bool byGrade = false;
  if (skillNumber == 10) {
    table = &kFish;
  } else if (grade >= 1 && grade <= 3) {
    if (skillNumber == 1 || skillNumber == 6) {
      table = skillNumber == 1 ? &kWoods : &kOres;
      byGrade = true;
    } else if (skillNumber == 9) {
      table = grade == 1 ? &kSunSeeds : grade == 2 ? &kMoonSeeds : &kStarSeeds;
    }
  }
  if (!table) return out;
  for (int i = 0; i < count && i < kNames; ++i) {
    const std::string name = (*table)[static_cast<size_t>(i)];
    out.push_back(byGrade ? ForGrade(name, grade) : name);
  }
  return out;
}

namespace {

struct TLifeChoiceTitle {
  const char* text;
  uint16_t colour;
  bool big;
  int y;
};

// The shared list window as the advanced skills' choosers show it: a titled list of lines on "cwugon2".
void OpenLifeChoiceList(const TLifeChoiceTitle& title, const std::vector<std::string>& lines, TVorRowHandler choose) {
  if (!Vor_Form) return;
  TVor_Form& w = *Vor_Form;
  if (w.IsOpen) w.Close();
  w.PictureName = "cwugon2";
  w.SetBounds(280, 140, 295, 326);
  w.Title = title.text;
  w.TitleColour = title.colour;
  w.BigTitle = title.big;
  w.TitleY = title.y;
  w.LineColour = 0x001F;
  w.OnChoose = choose;
  for (const std::string& line : lines) w.AddLine(line);
  w.Open(2);
  w.SetRowHeight(20);
  w.SetTextTop(58);
}

}  // namespace

void OpenExplore(uint8_t skillNumber, uint8_t grade) {
  if (!qe_Role) return;
  const int slot = Tmef_HighLevelSkill::FindSlot(*qe_Role, skillNumber, grade);
  const int tier = slot < 0 ? 0 : Tmef_HighLevelSkill::TierOfLevel(qe_Role->workSkills[static_cast<size_t>(slot)].word);
  if (tier == 0) {
    GameNotice("此进阶技能等级不足 无法探勘", 0);
    return;
  }
  std::vector<std::string> names = ExploreNames(skillNumber, grade, tier);
  OpenLifeChoiceList({"请选择欲探勘的资源", 0x0575, true, 22}, names,
                     {[](void*, int row) { OnExploreResourceChoose(row); }, nullptr});
}

namespace {

// The first requirement's level of the item's recipe (the u16 behind the record's product, grade and first
// requirement code), 0 without a recipe.
uint16_t RestoreLevel(uint16_t code, uint16_t& recipe) {
  recipe = DornComPos().FindRecipe(code);
  if (recipe == 0) return 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&DornComPos().Record(recipe));
  return static_cast<uint16_t>(bytes[8] | bytes[9] << 8);
}

}  // namespace

void OpenRestoreItem(uint16_t toolCode, uint16_t amount, uint8_t variant) {
  if (!qe_HighLevelSkill || !qe_Role) return;
  Tmef_HighLevelSkill& skill = *qe_HighLevelSkill;
  skill.RestoreEntries.clear();
  skill.RestoreNotes.clear();
  skill.ChosenRestore = -1;
  TItemUsePending& pending = ItemUsePending();
  pending.UseItemCode = toolCode;
  pending.UseItemValue = amount;
  pending.UseItemVariant = variant;
  int first = 0, grade = 0;
  switch (toolCode) {
    case 45227: case 45282: case 45334: first = 501; grade = 1; break;
    case 45228: case 45283: case 45335: first = 601; grade = 2; break;
    case 45229: case 45284: case 45336: first = 701; grade = 3; break;
    default: break;
  }
  // Bag list 1: weapons and jewels by the smithing slot (skill 7); list 2: clothes by the weaving slot (3).
  struct TListRule {
    int list;
    uint8_t skill;
    bool (*family)(int group);
  };
  static const TListRule kRules[] = {
      {1, 7, [](int g) { return (g >= 11 && g <= 15) || g == 18; }},
      {2, 3, [](int g) { return g == 20 || g == 22 || g == 25 || g == 26 || g == 27; }}};
  for (const TListRule& rule : kRules) {
    if (grade == 0) break;
    const int slot = Tmef_HighLevelSkill::FindSlot(*qe_Role, rule.skill, static_cast<uint8_t>(grade));
    const int slotLevel = slot < 0 ? -1 : qe_Role->workSkills[static_cast<size_t>(slot)].word;
    const int length = qe_Role->listLength[static_cast<size_t>(rule.list - 1)];
    for (int i = 0; i < length && i < Tqe_Role::kListSize; ++i) {
      const Tqe_BagEntry& e = qe_Role->Entry(rule.list, i);
      const uint16_t code = e.Code();
      if (code == 0 || !rule.family(code / 1000) || code % 1000 < first || code % 1000 > first + 29) continue;
      uint16_t recipe = 0;
      const uint16_t level = RestoreLevel(code, recipe);
      if (slotLevel < level) continue;
      if (static_cast<int>(skill.RestoreEntries.size()) >= Tmef_HighLevelSkill::kRestoreCandidates) break;
      skill.RestoreEntries.push_back({code, static_cast<uint16_t>(e.amount), recipe, e.durability});
      skill.RestoreNotes.push_back({static_cast<uint8_t>(level > 255 ? 255 : level), ItemRecordOfCode(code).Name});
    }
  }
  if (skill.RestoreEntries.empty()) {
    GameNotice("根据你的等级目前无适合物品可还原", 0);
    return;
  }
  std::vector<std::string> names;
  for (const auto& note : skill.RestoreNotes) names.push_back(note.Name);
  OpenLifeChoiceList({"请选择要还原的物品", 0x0841, false, 42}, names,
                     {[](void*, int row) { OnRestoreItemChoose(row); }, nullptr});
}

bool LogisticsDeposit(int row, int amount) {
  if (!qe_HighLevelSkill || !qe_Role || row < 1 || row > Tmef_HighLevelSkill::kLogisticsEntries || amount < 1 ||
      amount > 65535)
    return false;
  if (qe_Role->money <= 9999) {
    GameNotice("金钱不够 交易失败", 0);
    return true;
  }
  const auto& e = qe_HighLevelSkill->DepositTable[static_cast<size_t>(row - 1)];
  if (qe_MsgSender)
    qe_MsgSender->SendKind9E29(plat::ByteWriter().U32(e.Code).U16(static_cast<uint16_t>(amount)).Take());
  return true;
}
