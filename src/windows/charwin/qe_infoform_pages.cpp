// The character sheet's pages of relations, partner values, life skills and basic skills: the labels that
// Refresh builds from the role and the world lists.
#include <algorithm>
#include <string>

#include "windows/charwin/qe_infoform.h"
#include "foundation/qe_npcdb.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"
#include "role/qe_role.h"

const char* const Tqe_InfoForm::kLifeSkillNames[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                                        "打铁", "铸剑", "农夫", "捕鱼", "厨师"};

namespace {

constexpr uint16_t kInfoformPagesCaption = 0xFFE0, kInfoformPagesValue = 0xFFFF, kInfoformPagesRed = 0xF800;

std::string InfoformPagesNum(int64_t v) { return std::to_string(v); }

std::string RankText(int32_t rank) {
  static const char* const kRanks[5] = {"", "一阶", "二阶", "三阶", "四阶"};
  return rank >= 1 && rank <= 4 ? kRanks[rank] : "无";
}

std::string NpcName(int32_t id) {
  if (id <= 0 || id > 65535) return {};
  const uint16_t index = NpcIdIndex[static_cast<size_t>(id)];
  return index != 0 && index < NpcTable.size() ? NpcTable[index].Name : std::string();
}

}  // namespace

// Page 0 (basic data) and the first rows of page 1 (attributes), the same on both sheets.
template <class Add>
void AddBasicAndAttributeRows(const Tqe_Role& r, Add add) {
  add(0, "性别", 217, 136, 32, kInfoformPagesCaption);
  add(0, r.sex == 1 ? "男" : r.sex == 2 ? "女" : "", 257, 136, 16);
  add(0, "生日", 325, 136, 32, kInfoformPagesCaption);
  add(0, InfoformPagesNum(r.birthRecord[4]) + "月" + InfoformPagesNum(r.birthRecord[5]) + "日", 365, 136, 64);
  add(0, "外号", 217, 153, 32, kInfoformPagesCaption);
  // The nickname of the own figure (its player record).
  const Tqe_Player* own = r.OwnPlayer();
  add(0, own ? own->secondName : std::string(), 257, 153, 128);
  add(0, "精/精Max", 217, 170, 64, kInfoformPagesCaption);
  add(0, InfoformPagesNum(r.energy) + "/" + InfoformPagesNum(r.energyMax), 247, 187, 176);
  add(0, "气/气Max", 217, 204, 64, kInfoformPagesCaption);
  add(0, InfoformPagesNum(r.qi) + "/" + InfoformPagesNum(r.qiMax), 247, 221, 176);
  add(0, "神/神Max", 217, 238, 64, kInfoformPagesCaption);
  add(0, InfoformPagesNum(r.spirit) + "/" + InfoformPagesNum(r.spiritMax), 247, 255, 176);
  add(0, "内力/内力Max", 217, 272, 128, kInfoformPagesCaption);
  add(0, InfoformPagesNum(r.innerPower) + "/" + InfoformPagesNum(r.innerPowerMax), 247, 289, 176);
  add(0, "负重/负重Max", 217, 306, 128, kInfoformPagesCaption);
  add(0, InfoformPagesNum(static_cast<uint16_t>(r.GetCurrentLoad())) + "/" + InfoformPagesNum(r.GetMaxLoad()), 247, 323, 176);
  struct Row {
    const char* caption;
    int64_t value;
    int cx, cy, cw, vx, vw;
    uint8_t align;
  };
  const Row rows[] = {{"饱食度", r.satiety, 217, 136, 48, 277, 32, 0},    {"饮水度", r.sustenance, 217, 153, 48, 277, 32, 0},
                      {"金钱", r.money, 217, 170, 32, 267, 80, 0},        {"臂力", r.strength, 217, 187, 32, 267, 80, 0},
                      {"胆识", r.attribute31, 217, 204, 32, 267, 80, 0},  {"悟性", r.attribute32, 217, 221, 32, 267, 80, 0},
                      {"福缘", r.attribute33, 217, 238, 32, 267, 80, 0},  {"定力", r.attribute34, 300, 187, 32, 340, 72, 1},
                      {"机敏", r.attribute35, 300, 204, 32, 340, 72, 1},  {"根骨", r.constitution, 300, 221, 32, 340, 72, 1},
                      {"名声", r.fame, 300, 238, 32, 340, 72, 2}};
  for (const Row& row : rows) {
    add(1, row.caption, row.cx, row.cy, row.cw, kInfoformPagesCaption);
    add(1, InfoformPagesNum(row.value), row.vx, row.cy, row.vw, kInfoformPagesValue, row.align);
  }
}

const char* Tqe_InfoForm::SectSkillName(int s) {
  switch (s) {
    case 10: return "佛法";
    case 11: return "侠义";
    case 12: return "断恶";
    case 13: return "博学";
    case 14: return "三圣";
    case 15: return "儒风";
    case 19: return "慈悲";
    case 21: return "奇门";
    case 22: return "教义";
    case 23: return "养生";
    case 25: return "清心";
    case 26: return "乞讨";
    case 27: return "尚武";
    case 32: return "威吓";
    case 33: return "谄媚";
    case 36: return "定性";
    default: return "";
  }
}

void Tqe_InfoForm::FillPageLabels() {
  // The sect, rank and skill name keep their text when the sect is not in the list.
  auto previous = [this](int page, size_t i) {
    const auto& v = PageLabels[static_cast<size_t>(page)];
    return i < v.size() ? v[i].Text : std::string();
  };
  const std::string oldSect = previous(2, 5), oldRank = previous(2, 7), oldSkill = previous(2, 9);
  for (auto& v : PageLabels) v.clear();
  if (!qe_Role) return;
  const Tqe_Role& r = *qe_Role;
  auto add = [this](int page, std::string text, int x, int y, int width, uint16_t colour = kInfoformPagesValue, uint8_t align = 0) {
    PageLabels[static_cast<size_t>(page)].push_back({std::move(text), x, y, width, colour, align});
  };

  // Pages 0 and 1: basic data and attributes.
  AddBasicAndAttributeRows(r, add);
  const int ownSect = r.GetSectId();
  add(1, "武器强度", 217, 255, 64, kInfoformPagesCaption);
  add(1, InfoformPagesNum(r.weaponStrength), 300, 255, 96);
  add(1, "防具强度", 217, 272, 64, kInfoformPagesCaption);
  add(1, InfoformPagesNum(r.armourStrength), 300, 272, 96);
  add(1, "杀气", 217, 289, 32, kInfoformPagesCaption);
  add(1, InfoformPagesNum(r.killingAura), 267, 289, 64, ownSect != 0 && IsOverSectLimit(ownSect, 1) ? kInfoformPagesRed : kInfoformPagesValue);
  add(1, "学习点数", 217, 306, 64, kInfoformPagesCaption);
  add(1, InfoformPagesNum(r.studyPoints), 307, 306, 80);
  add(1, "实战经验", 217, 323, 64, kInfoformPagesCaption);
  add(1, InfoformPagesNum(GetCombatExperience64()), 307, 323, 80);

  // Page 2: relations. Labels in pairs (caption, value); indexes 5, 7 and 9 are the sect, rank and skill.
  const int sect = r.GetSectId();
  const bool ordinarySect = sect >= 1 && sect <= 99;
  std::string sectName = "无", rank = "无", skill = "无";
  if (sect != 0) {
    const Tqe_Faction* f = qe_FactionManager ? qe_FactionManager->Get(qe_FactionManager->IndexOfId(static_cast<int16_t>(sect))) : nullptr;
    if (f) {
      sectName = f->name.empty() ? "无" : f->name;
      rank = RankText(f->GetMemberRank(r.CharacterId));
      if (sect > 100)
        if (const Tqe_Player* own = r.OwnPlayer()) rank = own->GetSectTitle();
      skill = SectSkillName(sect);
    } else {
      sectName = oldSect;
      rank = oldRank;
      skill = oldSkill;
    }
  }
  // An ordinary sect's master is an NPC; in a player sect (or none) the master is a player.
  std::string master = "无";
  if (ordinarySect) {
    if (r.attribute66 != 0 && !NpcName(r.attribute66).empty()) master = NpcName(r.attribute66);
  } else if (const auto& player = Tqe_InfoForm::Sources().playerMasterName; player && !player().empty()) {
    master = player();
  }
  const bool over = sect != 0;
  add(2, "配偶", 217, 136, 64, kInfoformPagesCaption);
  add(2, r.spouseId != 0 && !r.spouseName.empty() ? r.spouseName : "无", 287, 136, 128);
  add(2, "师承", 217, 153, 64, kInfoformPagesCaption);
  add(2, master, 287, 153, 128);
  add(2, "门派", 217, 170, 64, kInfoformPagesCaption);
  add(2, sectName, 287, 170, 128);
  add(2, "门派位阶", 217, 187, 64, kInfoformPagesCaption);
  add(2, rank, 287, 187, 128);
  add(2, "门派技能", 217, 204, 64, kInfoformPagesCaption);
  add(2, skill, 289, 204, 64);
  add(2, "等级", 233, 221, 64, kInfoformPagesCaption);
  add(2, InfoformPagesNum(r.sectSkill), 265, 221, 32, kInfoformPagesValue, 2);
  add(2, "熟练度", 305, 221, 64, kInfoformPagesCaption);
  add(2, InfoformPagesNum(r.level), 353, 221, 72, kInfoformPagesValue, 2);
  add(2, "PK值", 217, 289, 64, kInfoformPagesCaption);
  add(2, InfoformPagesNum(r.rankByte), 287, 289, 128, over && IsOverSectLimit(sect, 3) ? kInfoformPagesRed : kInfoformPagesValue);
  add(2, "江湖历练", 217, 306, 64, kInfoformPagesCaption);
  add(2, InfoformPagesNum(r.attribute68), 287, 306, 128);
  add(2, "善恶度", 217, 323, 64, kInfoformPagesCaption);
  add(2, InfoformPagesNum(r.attribute69), 287, 323, 128, over && IsOverSectLimit(sect, 4) ? kInfoformPagesRed : kInfoformPagesValue);

  // Page 3: partner values.
  add(3, "配合度", 217, 136, 80, kInfoformPagesCaption);
  add(3, InfoformPagesNum(r.attribute82), 309, 136, 128);
  add(3, "默契值", 217, 153, 80, kInfoformPagesCaption);
  add(3, InfoformPagesNum(r.attribute84), 309, 153, 128);
  add(3, "自宫", 217, 187, 80, kInfoformPagesCaption);
  add(3, r.attribute37 == 1 ? "有" : "无", 309, 187, 128);

  // Page 5: the eleven life skills.
  add(5, "一般技能", 217, 136, 64, kInfoformPagesCaption);
  add(5, "等级", 297, 136, 32, kInfoformPagesCaption);
  add(5, "熟练度", 363, 136, 48, kInfoformPagesCaption);
  for (int i = 1; i <= 11; ++i) {
    const Tqe_LifeSkillEntry& e = r.lifeSkills[static_cast<size_t>(i - 1)];
    const int y = 136 + 17 * i;
    add(5, kLifeSkillNames[i - 1], 233, y, 32, kInfoformPagesCaption);
    add(5, InfoformPagesNum(e.lifeLevel), 293, y, 32, kInfoformPagesValue, 2);
    add(5, InfoformPagesNum(e.lifePoints), 335, y, 88, kInfoformPagesValue, 2);
  }

  // Pages 8 and 9: the basic skills, then reading and trading above the state lines.
  static const char* const kBasic1[11] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功",
                                          "基本刺术", "基本身法", "基本毒术", "基本医术", "基本阵法"};
  add(8, "等级", 297, 136, 32, kInfoformPagesCaption);
  add(8, "熟练度", 363, 136, 48, kInfoformPagesCaption);
  const bool petBonus = r.GetPetKind() == 52008;
  for (int j = 0; j < 11; ++j) {
    const Tqe_ArtEntry& a = r.arts[static_cast<size_t>(j)];
    const int y = 153 + 17 * j;
    add(8, kBasic1[j], 217, y, 64, kInfoformPagesCaption);
    if (j == 7 && petBonus)
      add(8, InfoformPagesNum(a.level) + "+3", 293, y, 32, kInfoformPagesCaption, 2);
    else
      add(8, InfoformPagesNum(a.level), 293, y, 32, kInfoformPagesValue, 2);
    add(8, InfoformPagesNum(a.value), 335, y, 88, kInfoformPagesValue, 2);
  }
  static const char* const kBasic2[4] = {"搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};
  add(9, "等级", 297, 136, 64, kInfoformPagesCaption);
  add(9, "熟练度", 363, 136, 64, kInfoformPagesCaption);
  for (int j = 0; j < 6; ++j) {
    const int y = 153 + 17 * j;
    int64_t level = 0, value = 0;
    const char* caption = "";
    if (j < 4) {
      caption = kBasic2[j];
      level = r.arts[static_cast<size_t>(11 + j)].level;
      value = r.arts[static_cast<size_t>(11 + j)].value;
    } else if (j == 4) {
      caption = "读书识字";
      level = r.readingProgress;
      value = r.attribute171;
    } else {
      caption = "交易之道";
      level = r.attribute172;
      value = r.attribute173;
    }
    add(9, caption, 217, y, 64, kInfoformPagesCaption);
    add(9, InfoformPagesNum(level), 293, y, 32, kInfoformPagesValue, 2);
    add(9, InfoformPagesNum(value), 335, y, 88, kInfoformPagesValue, 2);
  }
}

// ---- the merchant sheet: basic data, attributes, practice points and the trading skills

void FillMerchantLabels(std::array<std::vector<Tqe_InfoForm::TLabel>, 4>& pages, const std::string& stateLine,
                        const std::array<std::string, 3>& organisation) {
  for (auto& v : pages) v.clear();
  if (!qe_Role) return;
  const Tqe_Role& r = *qe_Role;
  auto add = [&pages](int page, std::string text, int x, int y, int width, uint16_t colour = kInfoformPagesValue, uint8_t align = 0) {
    pages[static_cast<size_t>(page)].push_back({std::move(text), x, y, width, colour, align});
  };
  AddBasicAndAttributeRows(r, add);
  add(1, "江湖历练", 217, 307, 64, kInfoformPagesCaption);
  add(1, InfoformPagesNum(r.attribute68), 287, 307, 128);
  static const char* const kOrgCaptions[3] = {"组织", "组织位阶", "组织头衔"};
  for (int i = 0; i < 3; ++i) {
    add(1, kOrgCaptions[i], 217, 256 + 17 * i, 64, kInfoformPagesCaption);
    add(1, organisation[static_cast<size_t>(i)], 287, 256 + 17 * i, 128);
  }
  const Tqe_InfoForm::TSheetSources& src = Tqe_InfoForm::Sources();
  add(1, "娱乐币", 217, 324, 64, kInfoformPagesCaption);
  add(1, InfoformPagesNum(src.entertainmentCoins ? src.entertainmentCoins() : 0), 287, 324, 128);
  add(2, "修练点数", 217, 136, 64, kInfoformPagesCaption);
  add(2, InfoformPagesNum(static_cast<uint16_t>(src.practicePoints ? src.practicePoints() : 0)), 320, 136, 80);
  add(3, "等级", 297, 136, 32, kInfoformPagesCaption);
  add(3, "熟练度", 363, 136, 48, kInfoformPagesCaption);
  static const char* const kTrade[3] = {"交易之道", "经商之道", "炼金术"};
  for (int i = 0; i < 3; ++i) {
    int level = 0;
    int32_t proficiency = 0;
    if (i == 0) {
      level = r.attribute172;
      proficiency = r.attribute173;
    } else if (src.tradeSkill) {
      src.tradeSkill(i, level, proficiency);
    }
    const int y = 153 + 17 * i;
    add(3, kTrade[i], 217, y, 64, kInfoformPagesCaption);
    add(3, InfoformPagesNum(level), 293, y, 32, kInfoformPagesValue, 2);
    add(3, InfoformPagesNum(proficiency), 335, y, 88, kInfoformPagesValue, 2);
  }
  add(3, "-----------状态-----------", 217, 204, 208, kInfoformPagesCaption);
  add(3, stateLine, 217, 323, 224, kInfoformPagesCaption);
}
