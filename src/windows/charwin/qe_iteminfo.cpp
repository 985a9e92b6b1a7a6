// The item tooltip: the name, price and attribute lines of the item record, the values that the entry's
// amount word and variant byte carry for several item families, the weight, the state or the uses left, the
// description and the use conditions. Texts indexed by a value the tables do not hold stay empty.
#include <algorithm>
#include <cstdio>
#include <string>

#include "windows/charwin/qe_itemform.h"
#include "foundation/qe_consts.h"
#include "martial/ZQW_KF_Unit.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_textnum.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "role/qe_rolerecords.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace {

// A text of a table by index (first..first + n - 1); empty outside.
template <typename Table>
std::string At(const Table& table, int index, int first = 0) {
  const int i = index - first;
  return i >= 0 && i < static_cast<int>(std::size(table)) && table[i] ? std::string(table[i]) : std::string();
}

const char* const kPoisonNames[] = {"物品毒", "豹胎易筋丸", "七心海棠", "三尸脑神丹", "情花", "背酥清风", "七心海棠蜡烛", "玉蜂针"};
const char* const kStatNames[] = {"臂力:", "胆识:", "悟性:", "福缘:", "定力:", "机敏:", "根骨:"};
const char* const kEffectStateTexts[] = {"效果已启用", "效果未启用"};
const char* const kSelfPracticeBonus[] = {"4%", "8%", "12%", "16%", "20%", "24%", "28%", "36%", "44%", "60%"};
const char* const kSuitStoneTexts[] = {"等级:", "效果:"};
const char* const kSuitEffectNames[] = {"攻加", "防加", "闪避加", "反击加", "爆击加"};
const char* const kAntidoteRules[] = {"可以解同级与同等级以下的毒", "只能解同级的毒", "逐量减轻同等级的毒",
                                      "可解同等级以下的毒，但只逐量减轻同等级的毒", "逐量减轻同等级与同等级以下的毒"};
const char* const kHouseKinds[] = {"村庄小房子", "村庄大房子", "城镇小房子", "城镇大房子"};

// The three-stage bonus texts by value 1..15 and stage 1..3.
const char* const kStageTexts[3][15] = {
    {"日加5", "月加5", "星加5", "日加15", "月加15", "星加15", "麻痹减10%", "流血减10%", "混乱减10%", "防加50", "冰加5",
     "冰加15", "攻加30", "", ""},
    {"日加5", "月加5", "星加5", "麻痹加10%", "流血加10%", "混乱加10%", "麻痹减50%", "流血减50%", "混乱减50%", "攻加50",
     "防加100", "冰加5", "", "", ""},
    {"日加5", "月加5", "星加5", "胆识加3", "根骨加3", "日攻加20、日防加100", "月攻加20、月防加100", "星攻加20、星防加100",
     "", "", "冰加5", "冰攻加20,冰防加100", "防加200", "", "攻加100"},
};

// The station tables of the travel tickets 38001..38006.
const char* const kStations1[] = {"京 城 站", "扬 州 站", "衡 山 站", "大 理 站", "苗族市集",
                                  "西 夏 站", "回族市集", "华 山 站", "外国市集", "京 城 站"};
const char* const kStations2[] = {"京 城 站", "外国市集", "华 山 站", "回族市集", "西 夏 站",
                                  "苗族市集", "大 理 站", "衡 山 站", "扬 州 站", "京 城 站"};
const char* const kStations3[] = {"西夏站",       "高昌迷宫站", "血刀山洞站", "大理站",     "峨嵋逍遥洞站", "梅庄山洞站",
                                  "扬州山洞站",   "扬州站",     "京城站",     "丐帮山洞站", "雁门马洞站",   "西夏站"};
const char* const kStations4[] = {"西夏站",     "雁门马洞站",   "丐帮山洞站", "京城站",     "扬州站",     "扬州山洞站",
                                  "梅庄山洞站", "峨嵋逍遥洞站", "大理站",     "血刀山洞站", "高昌迷宫站", "西夏站"};
const char* const kStations5[] = {"扬州港", "艋舯港", "扬州港"};
const char* const kStations6[] = {"扬州港", "赤嵌港", "扬州港"};

std::string Station(uint16_t ticket, int n) {
  switch (ticket) {
    case 38001: return At(kStations1, n);
    case 38002: return At(kStations2, n);
    case 38003: return At(kStations3, n);
    case 38004: return At(kStations4, n);
    case 38005: return At(kStations5, n);
    case 38006: return At(kStations6, n);
    default: return {};
  }
}

bool IteminfoIn(int c, int a, int b) { return c >= a && c <= b; }

// Items whose state line counts the uses left.
bool UsesCounted(int c) {
  static constexpr std::pair<int, int> kRanges[] = {
      {28032, 28032}, {28041, 28041}, {28062, 28062}, {28167, 28167}, {35053, 35053}, {38101, 38105},
      {40781, 40781}, {45018, 45026}, {45030, 45031}, {45307, 45307}, {48005, 48010}, {48012, 48019},
      {48021, 48022}, {48024, 48026}, {48028, 48028}, {48033, 48034}, {48036, 48037}, {48040, 48040},
      {48042, 48043}, {56001, 57966}, {57982, 57999}, {58134, 58134}, {58204, 58204}, {58414, 58414},
      {58514, 58527}, {58536, 58538}, {58636, 58636}, {63036, 63036}, {63064, 63064}, {63531, 63531},
      {63535, 63535}, {63537, 63537}, {33553, 33557}, {33624, 33635}, {33742, 33742}, {33788, 33813}};
  for (const auto& [a, b] : kRanges)
    if (IteminfoIn(c, a, b)) return true;
  return false;
}

bool CraftedWeapon(int c) {
  return IteminfoIn(c, 11180, 11184) || IteminfoIn(c, 12181, 12185) || IteminfoIn(c, 13105, 13109) || IteminfoIn(c, 14095, 14099) ||
         IteminfoIn(c, 15119, 15123) || IteminfoIn(c, 18120, 18124);
}

std::string IteminfoSkillName(int id) {
  if (KFManager) return KFManager->GetSkillName(id);
  return RoleHooks().skillName ? RoleHooks().skillName(id) : std::string();
}

void Set(Tqe_ItemInfoForm::TLine& line, const std::string& text, uint16_t colour) {
  line.Text = text;
  line.Colour = colour;
}

}  // namespace

Tqe_ItemInfoForm::Tqe_ItemInfoForm() {
  SetBounds(242, 112, 316, 288);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add014");
  NameLine = {"", 0, 148, 160, 0xFFFF, 0, true};
  PriceLine = {"", 0, 166, 160, 0x07FF, 0, true};
  RightLine1 = {"", 170, 140, 128, 0xFFE0, 0, false};
  RightLine2 = {"", 170, 158, 128, 0x07E0, 0, false};
  RightLine3 = {"", 170, 176, 128, 0x07FF, 0, false};
  BonusLine = {"", 170, 176, 128, 0x07FF, 0, false};
  UseLine1 = {"", 12, 200, 276, 0x07E0, 0, false};
  UseLine2 = {"", 12, 220, 276, 0x07E0, 0, false};
  LeftLine1 = {"", 12, 200, 276, 0x07E0, 0, false};
  LeftLine2 = {"", 12, 220, 276, 0x07E0, 0, false};
  LeftLine3 = {"", 12, 220, 276, 0x07E0, 0, false};
  WarningLine1 = {"", 12, 240, 276, 0xF800, 0x07E0, true, true};
  WarningLine2 = {"", 12, 260, 276, 0xF800, 0xFFE0, true, true};
  WeightLine = {"", 170, 220, 128, 0xFFFF, 0, false};
  StateLine = {"", 170, 220, 128, 0xFFFF, 0, false};
  StageLine1 = {"", 12, 172, 276, 0xFFFF, 0, false};
  StageLine2 = {"", 12, 192, 276, 0xFFFF, 0, false};
  StageLine3 = {"", 12, 212, 276, 0xFFFF, 0, false};
  for (TLine& b : Block) b = {"", 12, 210, 276, 0xFFE0, 0, false};
  PracticeLine = {"", 170, 170, 276, 0xF800, 0x07E0, false, true};
}

std::string Tqe_ItemInfoForm::AttributeName(int code) {
  static const std::pair<int, const char*> kNames[] = {
      {22, "精"},      {24, "气"},      {26, "神"},       {27, "内力"},     {28, "最大内力"}, {30, "臂力"},
      {31, "胆识"},    {32, "悟性"},    {33, "福缘"},     {34, "定力"},     {35, "机敏"},     {36, "根骨"},
      {40, "学点"},    {41, "武器强度"}, {42, "防具强度"}, {44, "武攻"},     {45, "暗攻"},     {47, "武器强度"},
      {48, "防具强度"}, {52, "饱食度"},  {54, "饮水度"},   {55, "杀气"},     {61, "声望"},     {171, "读书"},
      {6201, "酒醉"},  {6202, "内伤"},  {6203, "麻痹"},   {6204, "走火入魔"}, {6206, "封穴"}, {6207, "气血失调"},
      {6208, "流血"},  {6209, "昏迷"},  {6210, "混乱"},   {6211, "玉蜂毒"}, {6212, "生死符"},   {6215, "无力"},
      {6216, "赤炼毒"}, {6218, "七心海棠"}, {6220, "情花毒"}, {10007, "照明"}};
  for (const auto& [c, name] : kNames)
    if (c == code) return std::string(name) + " ";
  return {};
}

void Tqe_ItemInfoForm::SplitTicketNumbers(uint16_t value, int& a, int& b, int& c) {
  a = (value >> 10) & 63;
  b = (value >> 5) & 31;
  c = value & 31;
}

void Tqe_ItemInfoForm::PlaceRight(TLine& line) {
  line.Y = RightY;
  RightY += 18;
}

void Tqe_ItemInfoForm::PlaceLeft(TLine& line) {
  line.Y = LeftY;
  LeftY += 18;
}

void Tqe_ItemInfoForm::ShowItem(int itemCode, int amount, int variant, int x, int y, int price) {
  // Centred near the point, kept inside the screen's margins.
  int left = x - Width / 2, top = y - Height / 2;
  if (left < 20) left = 20;
  if (left > 780 - Width) left = 780 - Width;
  if (top < 20) top = 20;
  if (top > 580 - Height) top = 580 - Height;
  ItemCode = itemCode & 0xFFFF;
  Amount = amount & 0xFFFF;
  Variant = variant & 0xFF;
  Price = price;
  const uint16_t code = static_cast<uint16_t>(ItemCode);
  // A code without a record of its own shows the empty record.
  const ItemRecord& r = ItemIndexOfCode(code) != 0 ? ItemRecordOfCode(code) : ItemTable[0];
  NameLine.Text = r.Name;
  if (qe_Role && qe_Role->GameMasterFlag)
    NameLine.Text += "(" + std::to_string(ItemCode) + "-" + std::to_string(Amount) + "-" + std::to_string(Variant) + ")";
  Description = r.Description;
  RightY = 140;
  LeftY = 166;
  for (TLine* l : {&PriceLine, &RightLine1, &RightLine2, &RightLine3, &BonusLine, &UseLine1, &UseLine2, &LeftLine1,
                   &LeftLine2, &LeftLine3, &WarningLine1, &WarningLine2, &WeightLine, &StateLine, &StageLine1,
                   &StageLine2, &StageLine3, &PracticeLine})
    l->Text.clear();
  for (TLine& b : Block) b.Text.clear();
  const uint8_t kind = r.Kind;
  if (price == -1) {
    if (kind == 32) PriceLine.Text = "用毒物";
    else if (kind == 33) PriceLine.Text = "施毒物";
    else if (kind == 36) PriceLine.Text = "抹毒物";
    if (kind == 51) {
      const int64_t sale = static_cast<int64_t>(r.Price) * 70 / 100;
      const int maximum = r.FullDurability;
      PriceLine.Text = "价格 " + std::to_string(r.Price) + " 两";
      if (Variant >= 1 && Variant <= 198 && Variant < maximum)
        PriceLine.Text = "卖价 " + std::to_string(Variant * sale / std::max(1, maximum)) + " 两";
      else if (Variant == 199)
        PriceLine.Text = "卖价 " + std::to_string(sale) + " 两";
    }
    if (kind == 32 || kind == 33 || kind == 36 || kind == 51) LeftY += 18;
  } else {
    PriceLine.Text = "价格 " + std::to_string(price) + " 两";
    LeftY += 18;
  }
  TLine* lines[3] = {&RightLine1, &RightLine2, &RightLine3};
  const int32_t pairs[3][2] = {{r.Attr1, r.Value1}, {r.Attr2, r.Value2}, {r.Attr3, r.Value3}};
  for (int k = 0; k < 3; ++k) {
    const int32_t c = pairs[k][0], v = pairs[k][1];
    if (c == 0) continue;
    const std::string name = AttributeName(c);
    if (!name.empty()) {
      Set(*lines[k], v < 0 ? name + " " + std::to_string(v) : name + "+" + std::to_string(v), v < 0 ? 0x07E0 : 0xFFE0);
    } else if (c == 6205) {
      Set(*lines[k], (v < 1 ? "中毒 " : "解毒 ") + std::to_string(v), 0xFFE0);
    } else {
      continue;
    }
    PlaceRight(*lines[k]);
  }
  const int special = SpecialItemKind(code);
  if (special == 2 || special == 6) PlaceRight(PracticeLine);
  int a = Amount, v = Variant;
  if (IteminfoIn(code, 15901, 15906) || CraftedWeapon(code)) {
    WeaponLines(r, IteminfoIn(code, 15901, 15906));
  } else {
    SpecialLines(r, a, v);
    FamilyLines(r, a, v);
    StateLines(r, a, v);
    Height = std::max(LeftY, RightY) + 26;
    ShowUseConditions();
  }
  SetBounds(left, top, Width, Height);
  SetVisible(true);
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(this);
}

void Tqe_ItemInfoForm::SpecialLines(const ItemRecord& r, int& amount, int& variant) {
  const int code = ItemCode;
  if (OnlineLabaHook && OnlineLabaHook() && IteminfoIn(code, 24034, 24038)) amount = 21106 + 20 * (code - 24034);
  // Amount-coded stat bonuses.
  struct TBonus {
    int code, first, base;
    const char* stat;
    int factor;
  };
  static constexpr TBonus kBonuses[] = {
      {20029, 21001, 21000, "悟性 +", 2}, {22029, 21021, 21020, "机敏 +", 1}, {25027, 21041, 21040, "臂力 +", 1},
      {26035, 21061, 21060, "福缘 +", 1}, {27079, 21081, 21080, "定力 +", 1}, {24034, 21101, 21100, "悟性 +", 1},
      {24035, 21121, 21120, "机敏 +", 1}, {24036, 21141, 21140, "臂力 +", 1}, {24037, 21161, 21160, "福缘 +", 1},
      {24038, 21181, 21180, "定力 +", 1}};
  for (const TBonus& b : kBonuses)
    if (code == b.code && IteminfoIn(amount, b.first, b.first + 15)) {
      Set(BonusLine, b.stat + std::to_string(b.factor * (amount - b.base)), 0xFD55);
      PlaceRight(BonusLine);
    }
  if (r.Attr1 == 6214) {
    Set(RightLine1, r.Value1 < 1 ? "毒值 " + std::to_string(r.Value1) : "解毒值 " + std::to_string(r.Value1),
        r.Value1 < 1 ? 0xF800 : 0x07E0);
    PlaceRight(RightLine1);
    if (r.Value1 < 0 && r.GradeOrLimit != 0) {
      Set(RightLine2, "毒等 " + std::to_string(r.GradeOrLimit), 0x07E0);
      PlaceRight(RightLine2);
    }
  }
  if (r.Kind == 18 && r.GradeOrLimit != 0) {
    const std::string level = "解药等级：" + std::to_string(r.GradeOrLimit);
    Set(RightLine2, level, 0x07E0);
    PlaceRight(RightLine2);
    const std::string rule = At(kAntidoteRules, r.KindParam, 1);
    Set(RightLine3, "解毒：" + (rule.empty() ? level : rule), 0xFFE0);
    RightLine3.Y = RightY;
    RightY += 54;
  }
  if (IteminfoIn(code, 14901, 14908)) {
    const int loaded = (amount >> 2) & 63;
    Set(RightLine2, "已装填:" + std::to_string(loaded) + "发", 0xFFE0);
    PlaceRight(RightLine2);
    Set(RightLine3, "还能发射" + std::to_string(r.FullDurability - (amount >> 10) + loaded) + "次", 0xFFE0);
    PlaceRight(RightLine3);
    amount = 0;
  }
  if (code == 23045 || code == 23046) {
    if (amount != 0 || variant != 200) {
      Set(RightLine2, "召唤:", 0xFFE0);
      PlaceRight(RightLine2);
      const int32_t id = (variant >> 1) * 65536 + amount;
      const Tqe_Player* p = id >= 1 && qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id)) : nullptr;
      if (p) Set(RightLine3, "  " + p->name, 0xFFE0);
      else Set(RightLine3, "被召唤人不在线上", 0xF800);
      PlaceRight(RightLine3);
    } else {
      Set(RightLine2, "尚未指定召唤对象", 0xF800);
      PlaceRight(RightLine2);
    }
  }
  if (code == 40840) {
    Set(RightLine2, HouseLotNameHook ? HouseLotNameHook(amount) : std::string(), 0xFFE0);
    PlaceRight(RightLine2);
    Set(RightLine3, At(kHouseKinds, variant, 2), 0x07FF);
    PlaceRight(RightLine3);
  }
  if (r.Kind == 28 && IteminfoIn(code, 38001, 38006)) {
    const int start = (amount >> 3) & 31, end = amount >> 11, riders = (amount >> 8) & 7;
    const auto station = [this](TLine& line, const std::string& text) {
      Set(line, text, 0xFFE0);
      line.Y = RightY;
      RightY += text.size() >= 14 ? 36 : 18;
    };
    station(RightLine1, "起站： " + Station(static_cast<uint16_t>(code), start));
    station(RightLine2, "讫站： " + Station(static_cast<uint16_t>(code), end));
    Set(RightLine3, "搭乘人数： " + std::to_string(riders), 0x07E0);
    PlaceRight(RightLine3);
  }
  static constexpr std::pair<int, const char*> kStones[] = {{14909, "胆识:1"}, {14910, "胆识:3"}, {14911, "胆识:5"},
                                                            {58404, "根骨:1"}, {58405, "根骨:3"}, {58406, "根骨:5"}};
  for (const auto& [c, text] : kStones)
    if (code == c) {
      Set(RightLine1, text, 0xFFE0);
      PlaceRight(RightLine1);
    }
  if (IteminfoIn(r.Attr1, 8001, 8004)) {
    Set(RightLine1, "喂养单位值:" + std::string(r.Value1 < 1 ? "  -" : "  +") + std::to_string(r.Value1), 0xFFE0);
    PlaceRight(RightLine1);
    variant = 200;
  }
  PanelLines(code);
}

void Tqe_ItemInfoForm::FamilyLines(const ItemRecord& r, int& amount, int& variant) {
  const int code = ItemCode;
  const int special = SpecialItemKind(static_cast<uint16_t>(code));
  if (special == 1) {
    if (amount != 0) {
      if (code == 26098 || code == 26099) {
        StageLine1.Text = At(kEffectStateTexts, amount == 1000 ? 1 : 0);
      } else {
        const int statA = amount >> 12, bonusA = (amount >> 9) & 7, statB = (amount >> 5) & 15, bonusB = (amount >> 2) & 7;
        const int state = ((amount & 3) << 8) | variant;
        if (statA != 0) StageLine1.Text = At(kStatNames, statA, 1) + (bonusA != 0 ? "+" : "-") + std::to_string(bonusA);
        if (statB != 0) StageLine2.Text = At(kStatNames, statB, 1) + (bonusB != 0 ? "+" : "-") + std::to_string(bonusB);
        StageLine3.Text = At(kEffectStateTexts, state == 1000 ? 1 : 0);
        variant = r.FullDurability;
      }
    }
  } else if (special == 2) {
    if (variant == 200) {
      amount = 1000;
      variant = 1;
    }
    if (MallShownHook && MallShownHook()) {
      amount = 1000;
      variant = 3;
    }
    if (IteminfoIn(variant, 1, 10)) PracticeLine.Text = "自修熟练度 +" + At(kSelfPracticeBonus, variant, 1);
  } else if (special == 4) {
    const int32_t i = FindSuitStoneEntry(static_cast<uint16_t>(code));
    if (i < 1 || i > static_cast<int32_t>(kSuitStoneSlots)) return;
    const SuitStoneRecord& s = SuitStoneTable[static_cast<size_t>(i)];
    std::string marks;
    for (int level = 1; level <= s.MaxLevel; ++level) marks += level > amount ? "「" : "」";
    StageLine1.Text = At(kSuitStoneTexts, 0) + marks;
    if (amount != 0) {
      const int value = amount <= static_cast<int>(s.Values.size()) ? s.Values[static_cast<size_t>(amount - 1)] : 0;
      StageLine2.Text = At(kSuitStoneTexts, 1) + At(kSuitEffectNames, s.AttrKind, 1) + std::to_string(value) +
                        (IteminfoIn(s.AttrKind, 3, 5) ? "%" : "");
    } else {
      StageLine2.Text = At(kSuitStoneTexts, 1);
    }
  } else if (special == 6) {
    if (amount != 0) PracticeLine.Text = "自修熟练度额外+" + std::to_string(amount);
  } else if (r.Restriction == 11) {
    const int t3 = amount >> 12, t2 = (amount >> 8) & 15, t1 = (amount >> 4) & 15, n = (amount >> 2) & 3;
    const auto stage = [](int s, int t) { return t >= 1 && t <= 15 ? std::string(kStageTexts[s][t - 1]) : std::string(); };
    if (n >= 1) StageLine1.Text = "人: " + stage(0, t3);
    if (n >= 2) StageLine2.Text = "地: " + stage(1, t2);
    if (n >= 3) StageLine3.Text = "天: " + stage(2, t1);
  } else if (!(code == 11179 || code == 12180 || code == 13104 || code == 14094 || code == 15118 || code == 18119)) {
    // Poison put on a weapon or into food shows only to those who know poisons or medicine well enough.
    const int p = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(r.GradeOrLimit) * 10, 100));
    if (!qe_Role || (qe_Role->arts[8].level < p && qe_Role->arts[9].level < p)) return;
    const int poison = amount >> 12;
    if (IteminfoIn(r.Kind, 1, 9) && amount != 0) {
      Set(LeftLine1, "抹了" + At(kPoisonNames, poison, 1), 0xFFE0);
      PlaceLeft(LeftLine1);
      Set(LeftLine2, "剩余毒 " + std::to_string((amount >> 8) & 15) + " 次", 0xFFE0);
      PlaceLeft(LeftLine2);
      if (poison == 1) {
        Set(LeftLine3, "毒等级 " + std::to_string((amount >> 2) & 63), 0x07E0);
        PlaceLeft(LeftLine3);
      }
    } else if (IteminfoIn(r.Kind, 21, 24) && amount != 0) {
      Set(LeftLine1, "施了" + At(kPoisonNames, poison, 1), 0xFFE0);
      PlaceLeft(LeftLine1);
      if (poison == 1) {
        Set(LeftLine2, "毒等级 " + std::to_string((amount >> 2) & 63), 0x07E0);
        PlaceLeft(LeftLine2);
      }
    }
  }
}

void Tqe_ItemInfoForm::StateLines(const ItemRecord& r, int amount, int variant) {
  const int code = ItemCode;
  Set(WeightLine, "重量 " + std::to_string(r.Weight), 0xFFFF);
  PlaceRight(WeightLine);
  if (IteminfoIn(code, 56001, 56999) || IteminfoIn(code, 58523, 58525) || IteminfoIn(code, 58536, 58538) || code == 63531 || code == 63535 ||
      code == 63537)
    variant = 1;
  const int maximum = r.FullDurability;
  if (UsesCounted(code)) {
    Set(StateLine, "可使用次数 " + std::to_string(Price != -1 ? maximum : variant), 0x07E0);
  } else if (r.Kind == 51) {
    Set(StateLine, IteminfoIn(variant, 1, 198) ? "可使用次数 " + std::to_string(variant) : std::string(), 0x07E0);
  } else if (code == 40840) {
    StateLine.Text.clear();
  } else if (code == 23045 || code == 23046) {
    Set(StateLine, "状况：极佳", 0x07FF);
  } else if (SpecialItemKind(static_cast<uint16_t>(code)) == 2) {
    const uint16_t colour = amount >= 800 ? 0x07FF : amount >= 600 ? 0x07E0 : amount >= 400 ? 0xFFFF : amount >= 200 ? 0xFFE0 : 0xF800;
    Set(StateLine, std::to_string(amount) + "/1000", colour);
  } else if (variant != 0 && maximum != 0) {
    const int64_t v5 = 5LL * variant;
    const char* text;
    uint16_t colour;
    if (variant == maximum) text = "状况：极佳", colour = 0x07FF;
    else if (v5 >= 4 * maximum) text = "状况：佳", colour = 0x07FF;
    else if (v5 >= 3 * maximum) text = "状况：良好", colour = 0x07E0;
    else if (v5 >= 2 * maximum) text = "状况：普通", colour = 0xFFFF;
    else if (v5 >= maximum) text = "状况：不佳", colour = 0xFFE0;
    else text = "状况：快坏了", colour = 0xF800;
    std::string shown = text;
    if (qe_Role && qe_Role->GameMasterFlag) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%s(%d/200)", text, variant);
      shown = buffer;
    }
    Set(StateLine, shown, colour);
  } else {
    StateLine.Text.clear();
  }
  PlaceRight(StateLine);
  if (code == 40916)
    Description += "          场次：" + std::to_string(amount / 100) + "日 " + At(DoubleHourNames, amount % 100, 1) + "时";
  if (code == 41014 || code == 37180) Description += " (" + std::to_string(amount & 255) + " 级宝藏)";
  if (code == 40322) {
    int a = 0, b = 0, c = 0;
    SplitTicketNumbers(static_cast<uint16_t>(amount), a, b, c);
    Description = "第" + std::to_string(LotteryDrawHook ? LotteryDrawHook() : 0) + "戳" + Description + "       " +
                  "号码:" + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
  }
}

void Tqe_ItemInfoForm::ShowUseConditions() {
  const uint16_t code = static_cast<uint16_t>(ItemCode);
  const ItemRecord& r = ItemIndexOfCode(code) != 0 ? ItemRecordOfCode(code) : ItemTable[0];
  const int b = Height - 20;
  int h = 0, e = 0;
  bool usable = true;
  int skill = r.NeedArt, level = r.NeedArtLevel;
  if (qe_Role && skill == 3607 && !qe_Role->HasSkill(3607) && qe_Role->HasSkill(3616)) {
    skill = 3616;
    level = 60;
  }
  if (skill != 0) {
    usable = qe_Role && qe_Role->HasArtAtLevel(skill, level);
    Set(UseLine1, "使用条件 " + IteminfoSkillName(skill) + " " + std::to_string(level) + "级", 0x07E0);
    UseLine1.Y = b;
    e = 18;
  } else {
    UseLine1.Text.clear();
  }
  const int32_t c = r.NeedCode;
  const int v = r.NeedValue;
  UseLine2.Y = b + e;
  h = e + 18;
  if (c == 0) {
    UseLine2.Text.clear();
    h = e;
  } else if (c == 170) {
    Set(UseLine2, "使用条件 读书识字 " + std::to_string(v) + " 级", 0x07E0);
    if (!qe_Role || qe_Role->readingProgress < v) usable = false;
  } else if (c == 172) {
    Set(UseLine2, "使用条件 交易之道 " + std::to_string(v) + " 级", 0x07E0);
    if (!qe_Role || qe_Role->attribute172 < v) usable = false;
  } else {
    const int i = (c / 10) % 100, unit = c % 10;
    const std::string name = At(BasicSkillNames, i);
    // Basic skills outside the table and endings other than 1 and 2 make no requirement.
    if (unit == 1 || unit == 2) {
      Set(UseLine2, "使用条件 " + name + " " + std::to_string(v) + " " + (unit == 1 ? "级" : "点"), 0x07E0);
      if (!IteminfoIn(i, 0, 14)) WriteWarningLog("item " + std::to_string(code) + ": use condition names basic skill " + std::to_string(i));
      if (IteminfoIn(i, 0, 14) && qe_Role) {
        const Tqe_ArtEntry& a = qe_Role->arts[static_cast<size_t>(i)];
        if ((unit == 1 ? a.level : a.value) < v) usable = false;
      }
    } else {
      UseLine2.Text.clear();
    }
  }
  WarningLine2.Text.clear();
  if (!usable) {
    WarningLine1.Text = "无法使用此道具";
    WarningLine1.Y = b + h;
    h += 18;
  } else {
    WarningLine1.Text.clear();
  }
  if (IteminfoIn(r.Attr1, 8001, 8004)) {
    static const char* const kBeasts[4] = {"『日系』圣兽专用", "『月系』圣兽专用", "『星系』圣兽专用", "圣兽专用"};
    WarningLine1.Text = kBeasts[r.Attr1 - 8001];
    WarningLine1.Y = b + h;
    h += 18;
  }
  // The care items show when the stage's care record of their kind ends.
  if (IteminfoIn(code, 37186, 37191) && qe_RoleRecords) {
    for (const Tqe_RoleRecords::CareRecord& care : qe_RoleRecords->CareRecords)
      if (care.Kind + 37185 == code && care.EndTime > 0 && care.EndTime < 2958466.0) {  // up to the year 9999
        WarningLine1.Text = "托管结束时间" + DateTimeToEditionText(care.EndTime);
        WarningLine1.Y = b + h;
        break;
      }
  }
  Height = 288;
}

void Tqe_ItemInfoForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  UiItems().DrawIcon(UiBackSurface(), Left + 28, Top + 28, ItemCode, Amount, true);
  const bool odd = (CurrentTimeMs / 250) % 2 != 0;
  const TLine* lines[] = {&NameLine,     &PriceLine,    &RightLine1, &RightLine2, &RightLine3, &BonusLine,
                          &UseLine1,     &UseLine2,     &LeftLine1,  &LeftLine2,  &LeftLine3,  &WarningLine1,
                          &WarningLine2, &WeightLine,   &StateLine,  &StageLine1, &StageLine2, &StageLine3,
                          &PracticeLine, &Block[1],     &Block[2],   &Block[3],   &Block[4],   &Block[5],
                          &Block[6],     &Block[7]};
  for (const TLine* l : lines) {
    if (l->Text.empty()) continue;
    int x = Left + l->X;
    if (l->Centred) x += std::max(0, (l->Width - 8 * static_cast<int>(l->Text.size())) / 2);
    const bool swap = l->Blink && odd;
    const uint16_t text = swap ? l->Back : l->Colour, back = swap ? l->Colour : l->Back;
    UiText().DrawText(UiBackSurface(), 0, x, Top + l->Y, back == 0, l->Text, 15, std::max(l->Width, 8), back, text, 0);
  }
  if (!Description.empty())
    UiText().DrawText(UiBackSurface(), 0, Left + 159, Top + 34, true, Description, 16, 128, 0, 0xFFFF, 0);
}

void Tqe_ItemInfoForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  UpdateChildren(manager);
}
