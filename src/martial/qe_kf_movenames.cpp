// The move names of the 30 special arts 5500..5529: skill id art x 100 + form. Forms 1..15 run through the
// art's moves in cycles of five (three for 5508 and 5518, forms 1..9 only); 5506 names forms 1, 6 and 11;
// 5523..5528 give their fourth move to forms 4, 5, 9, 10, 14 and 15; 5521 alone names forms 16 and 17.
#include "martial/ZQW_KF_Unit.h"

namespace {

enum class Cycle : uint8_t { Five, Three, Single, Four };

struct SpecialArtMoves {
  Cycle cycle;
  std::array<const char*, 5> names;
};

const std::array<SpecialArtMoves, 30> kMoves = {{
    {Cycle::Five, {"降龙十八掌之亢龙有悔", "降龙十八掌之神龙摆尾", "降龙十八掌之潜龙勿用", "降龙十八掌之飞龙在天", "降龙十八掌之或跃在渊"}},
    {Cycle::Five, {"独孤九剑奥义之破剑式", "独孤九剑奥义之破刀式", "独孤九剑奥义之总诀式", "独孤九剑奥义之破鞭式", "独孤九剑奥义之破掌式"}},
    {Cycle::Five, {"六脉神剑之少商剑", "六脉神剑之商阳剑", "六脉神剑之关冲剑", "六脉神剑之少冲剑", "六脉神剑之少泽剑"}},
    {Cycle::Five, {"真·辟邪剑法之扫荡群魔", "真·辟邪剑法之群邪辟易", "真·辟邪剑法之钟馗抉目", "真·辟邪剑法之飞燕穿柳", "真·辟邪剑法之指打奸邪"}},
    {Cycle::Five, {"黯然销魂掌之杞人忧天", "黯然销魂掌之心惊肉跳", "黯然销魂掌之行尸走肉", "黯然销魂掌之拖泥带水", "黯然销魂掌之魂不守舍"}},
    {Cycle::Five, {"金蛇剑法之金蛇吐信式", "金蛇剑法之金蛇游身式", "金蛇剑法之金蛇盘身式", "金蛇剑法之金蛇升天式", "金蛇剑法之金蛇缠丝式"}},
    {Cycle::Single, {"大金刚掌", nullptr, nullptr, nullptr, nullptr}},
    {Cycle::Five, {"胡家刀法之八方藏刀式", "胡家刀法之穿手藏刀式", "胡家刀法之进步连环刀", "胡家刀法之缠身摘心刀", "胡家刀法之闭门铁扇刀"}},
    {Cycle::Three, {"野球拳之剪刀", "野球拳之石头", "野球拳之布", nullptr, nullptr}},
    {Cycle::Five, {"金刚伏魔鞭法之行气如虹", "金刚伏魔鞭法之韦陟朵云", "金刚伏魔鞭法之浮云蔽日", "金刚伏魔鞭法之地网天罗", "金刚伏魔鞭法之千屡意飞"}},
    {Cycle::Five, {"打狗棒法之棒打双犬", "打狗棒法之拨狗朝天", "打狗棒法之獒口夺仗", "打狗棒法之压扁狗背", "打狗棒法之天下无狗"}},
    {Cycle::Five, {"亢龙有悔", "神龙摆尾", "潜龙勿用", "飞龙在天", "或跃在渊"}},
    {Cycle::Five, {"荡剑式", "破剑式", "离剑式", "撩剑式", "弹剑式"}},
    {Cycle::Five, {"少商剑", "商阳剑", "关冲剑", "少冲剑", "少泽剑"}},
    {Cycle::Five, {"扫荡群魔", "群邪辟易", "钟馗抉目", "飞燕穿柳", "指打奸邪"}},
    {Cycle::Five, {"杞人忧天", "心惊肉跳", "行尸走肉", "拖泥带水", "魂不守舍"}},
    {Cycle::Five, {"金蛇吐信式", "金蛇游身式", "金蛇盘身式", "金蛇升天式", "金蛇缠丝式"}},
    {Cycle::Five, {"八方藏刀式", "穿手藏刀式", "进步连环刀", "缠身摘心刀", "闭门铁扇刀"}},
    {Cycle::Three, {"剪刀", "石头", "布", nullptr, nullptr}},
    {Cycle::Five, {"行气如虹", "韦陟朵云", "浮云蔽日", "地网天罗", "千屡意飞"}},
    {Cycle::Five, {"棒打双犬", "拨狗朝天", "獒口夺仗", "压扁狗背", "天下无狗"}},
    {Cycle::Five, {"西毒杖法之蛇盘青竹", "西毒杖法之蛇口蜂针", "西毒杖法之封豕长蛇", "西毒杖法之常山蛇势", "西毒杖法之蛇行鼠窜"}},
    {Cycle::Five, {"杨家霸王枪之霸王解甲", "杨家霸王枪之回马枪", "杨家霸王枪之追魂枪", "杨家霸王枪之收枪式", "杨家霸王枪之旋风劈把"}},
    {Cycle::Four, {"冰蚕神掌之天凝地闭", "冰蚕神掌之滴水成冰", "冰蚕神掌之雪窖冰天", "冰蚕神掌之天寒地坼", nullptr}},
    {Cycle::Four, {"大金刚掌之礼敬如来", "大金刚掌之玄印悟佛", "大金刚掌之一拍两散", "大金刚掌之万佛朝宗", nullptr}},
    {Cycle::Four, {"火焰刀法之干柴烈火", "火焰刀法之趁火打劫", "火焰刀法之刀山火海", "火焰刀法之扇风点火", nullptr}},
    {Cycle::Four, {"正两仪剑法之金针渡劫", "正两仪剑法之峭壁断云", "正两仪剑法之无声无色", "正两仪剑法之四象八卦", nullptr}},
    {Cycle::Four, {"太极拳奥义之揽雀尾", "太极拳奥义之如封似闭", "太极拳奥义之双风贯耳", "太极拳奥义之手挥琵琶", nullptr}},
    {Cycle::Four, {"白蟒鞭法之水送浮萍", "白蟒鞭法之风吹柳絮", "白蟒鞭法之如鬼似魅", "白蟒鞭法之笔走龙蛇", nullptr}},
    {Cycle::Five, {"逍遥御风诀之乘正天地", "逍遥御风诀之御辩六气", "逍遥御风诀之圣人无名", "逍遥御风诀之至人无己", "逍遥御风诀之神人无功"}},
}};

const char* MoveName(int32_t art, int32_t form) {
  if (art < 5500 || art > 5529) return nullptr;
  if (art == 5521 && form == 16) return "西毒杖法之龙蛇飞动";
  if (art == 5521 && form == 17) return "西毒杖法之万蛇汹涌";
  if (form < 1 || form > 15) return nullptr;
  const SpecialArtMoves& m = kMoves[static_cast<size_t>(art - 5500)];
  const int step = (form - 1) % 5;
  switch (m.cycle) {
    case Cycle::Five: return m.names[static_cast<size_t>(step)];
    case Cycle::Three: return form <= 9 ? m.names[static_cast<size_t>((form - 1) % 3)] : nullptr;
    case Cycle::Single: return step == 0 ? m.names[0] : nullptr;
    case Cycle::Four: return m.names[static_cast<size_t>(std::min(step, 3))];
  }
  return nullptr;
}

}  // namespace

void ZQW_KFManager::GetSpecialMoveName(int32_t skillId, std::string& name) {
  name.clear();
  if (skillId < 0) return;
  if (const char* n = MoveName(skillId / 100, skillId % 100)) name = n;
}
