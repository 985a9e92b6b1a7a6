#include "features/life/Dorn_ComPos_Lists.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "features/life/Dorn_ComPos.h"

namespace {

using TRange = std::pair<uint16_t, uint16_t>;  // inclusive

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool InAny(int v, std::initializer_list<TRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [v](const TRange& r) { return In(v, r.first, r.second); });
}

std::string Cursor(int n) {
  std::string s = "cursor\\cur";
  s += static_cast<char>('0' + n / 10);
  s += static_cast<char>('0' + n % 10);
  return s + "_02.ani";
}

// The advanced tools: their product range (exclusive bounds on P - family x 1000), family and cursor.
struct TAdvancedTool {
  std::array<uint16_t, 3> tools;
  int low, high, family, cursor;
};
constexpr TAdvancedTool kAdvancedTools[] = {
    {{45205, 45260, 45312}, 100, 131, 59, 9},  {{45209, 45264, 45316}, 400, 431, 59, 3},
    {{45212, 45267, 45319}, 566, 597, 59, 2},  {{45213, 45268, 45320}, 533, 564, 59, 2},
    {{45215, 45270, 45322}, 166, 200, 61, 2},  {{45216, 45271, 45323}, 133, 164, 61, 2},
    {{45217, 45272, 45324}, 230, 261, 61, 2},  {{45218, 45273, 45325}, 900, 932, 59, 4},
    {{45219, 45274, 45326}, 933, 965, 59, 4},  {{45220, 45275, 45327}, 966, 998, 59, 4},
    {{45224, 45279, 45331}, 200, 232, 59, 10}, {{45225, 45280, 45332}, 233, 265, 59, 10},
    {{45226, 45281, 45333}, 266, 298, 59, 10}, {{45239, 45294, 45346}, 800, 831, 59, 4},
    {{45240, 45295, 45347}, 833, 864, 59, 4},  {{45241, 45296, 45348}, 866, 897, 59, 4},
    {{45242, 45297, 45349}, 600, 634, 31, 15}, {{45243, 45298, 45350}, 500, 537, 31, 15},
    {{45244, 45244, 45244}, 200, 362, 45, 10}, {{45252, 45303, 45355}, 133, 164, 59, 9},
    {{45253, 45304, 45356}, 166, 197, 59, 9},  {{45254, 45305, 45357}, 433, 464, 59, 3},
    {{45255, 45306, 45358}, 466, 497, 59, 3},
};

// The tools that list one product range.
struct TRangeTool {
  uint16_t a, b, first, last;
  int cursor, shownSkill;
};
constexpr TRangeTool kRangeTools[] = {
    {45402, 45422, 16171, 16175, 9, -1},  {45404, 45424, 16111, 16115, 3, -1}, {45406, 45426, 16221, 16225, 2, -1},
    {45407, 45427, 16211, 16215, 2, -1},  {45409, 45429, 16261, 16265, 2, -1}, {45410, 45430, 16241, 16245, 2, -1},
    {45411, 45431, 16271, 16275, 3, 5},   {45412, 45432, 16151, 16155, 4, -1}, {45413, 45433, 16141, 16145, 4, -1},
    {45414, 45434, 16181, 16185, 10, -1}, {45418, 45438, 31701, 31708, 15, -1}, {45419, 45439, 45401, 45440, 10, -1},
};

// The advanced equipment kinds 101..113: product range, three single products, cursor.
struct TAdvancedKind {
  uint16_t first, last;
  std::array<uint16_t, 3> singles;
  int cursor;
};
constexpr TAdvancedKind kAdvancedKinds[13] = {
    {34101, 34110, {34361, 34362, 34363}, 11}, {34121, 34130, {34381, 34382, 34383}, 11},
    {34141, 34150, {34401, 34402, 34403}, 11}, {34161, 34170, {34421, 34422, 34423}, 11},
    {34181, 34190, {34441, 34442, 34443}, 11}, {34201, 34210, {34461, 34462, 34463}, 11},
    {34301, 34310, {34721, 34741, 34761}, 4},  {34341, 34350, {34841, 34861, 34881}, 4},
    {34221, 34230, {34481, 34501, 34521}, 4},  {34241, 34250, {34541, 34561, 34581}, 4},
    {34321, 34330, {34781, 34801, 34821}, 4},  {34261, 34270, {34601, 34621, 34641}, 4},
    {34281, 34290, {34661, 34681, 34701}, 4},
};

struct TFixed {
  uint16_t product;
  const char* name;
};
constexpr TFixed kThreads[] = {{44314, "麻线线轴"}, {44315, "棉线线轴"},       {44316, "羊毛线线轴"},
                               {44334, "五行草纤维线轴"}, {49510, "格纹地毯"}, {49511, "熊皮地毯"}};
constexpr TFixed kCloths[] = {{44329, "棉布"}, {44330, "麻布"}, {44331, "羊毛布"}, {44335, "五行天丝绸缎"}};
constexpr TFixed kCharcoals[] = {{44157, "木炭"}, {44158, "焦炭"}, {44159, "黑炭"},          {44160, "无烟炭"},
                                 {44161, "白炭"}, {44168, "赤炭"}, {44170, "千年桃花木炭"}};
constexpr TFixed kLeathers[] = {{44317, "兔皮皮革"}, {44318, "鹿皮皮革"},     {44319, "貂皮皮革"},
                                {44320, "鳄鱼皮皮革"}, {44321, "蛇皮皮革"},   {44322, "狼皮皮革"},
                                {44323, "豹皮皮革"}, {44324, "虎皮皮革"},     {44325, "熊皮皮革"},
                                {44326, "狐皮皮革"}, {44327, "羊皮皮革"},     {44328, "牛皮皮革"},
                                {44333, "千年蛇皮皮革"}};
constexpr TFixed kOres[] = {{44008, "玄铁矿"}, {44009, "乌金矿"}, {44010, "白金矿"}, {44011, "红石矿"},
                            {44012, "紫石矿"}, {44013, "绿石矿"}, {44014, "青铜矿"}, {44024, "玄冰离火矿"}};

// The event-mode lists: (code, mode) -> product ranges.
struct TEventList {
  uint16_t code;
  uint8_t mode;
  std::initializer_list<TRange> products;
};
const TEventList kEventLists[] = {
    {41262, 2, {{63860, 63862}, {63864, 63865}, {63867, 63868}, {63872, 63872}, {63879, 63880}, {63883, 63883},
                {63885, 63885}, {63888, 63888}, {63906, 63906}}},
    {41262, 4, {{63602, 63602}, {63644, 63645}}},
    {41262, 7, {{41126, 41147}, {41192, 41200}, {41180, 41180}, {41182, 41183}, {41186, 41186}, {41188, 41188},
                {41190, 41190}}},
    {41263, 1, {{63757, 63757}}},
    {41263, 2, {{63858, 63858}, {63908, 63908}}},
    {41263, 3, {{41064, 41065}, {41068, 41068}, {63977, 63978}, {63980, 63981}, {63983, 63983}, {63985, 63985}}},
    {41263, 4, {{63621, 63622}}},
    {41263, 5, {{63797, 63797}, {63815, 63815}, {63827, 63827}, {63837, 63837}}},
    {41264, 1, {{63735, 63735}, {63737, 63737}, {63739, 63739}, {63741, 63741}, {63746, 63746}, {63758, 63760},
                {63762, 63764}, {63771, 63772}, {63776, 63776}, {63779, 63779}, {63787, 63787}}},
    {41264, 2, {{63881, 63881}}},
    {41264, 3, {{41054, 41059}, {41061, 41062}, {41067, 41067}, {63951, 63952}, {63954, 63954}, {63956, 63956},
                {63958, 63959}, {63963, 63964}, {63966, 63967}, {63970, 63971}, {63974, 63975}}},
    {41264, 4, {{63617, 63617}, {63619, 63619}, {63646, 63648}}},
    {41264, 5, {{63846, 63849}}},
    {41264, 6, {{63670, 63671}, {63681, 63681}}},
    {41264, 7, {{41107, 41107}, {41109, 41109}, {41111, 41112}, {41114, 41115}, {41117, 41117}, {41119, 41119},
                {41122, 41122}, {41124, 41124}}},
    {41265, 3, {{41063, 41063}, {41066, 41066}, {41069, 41069}, {63990, 63991}, {63993, 63993}, {63995, 63995},
                {63998, 63998}}},
    {41265, 4, {{63610, 63610}, {63614, 63614}}},
    {41265, 5, {{63838, 63841}}},
    {41265, 6, {{63653, 63653}, {63657, 63657}, {63667, 63667}, {63669, 63669}, {63674, 63674}, {63677, 63677}}},
    {41265, 7, {{41096, 41099}, {41125, 41125}}},
    {41266, 1, {{63761, 63761}, {63765, 63766}, {63768, 63770}, {63778, 63778}, {63785, 63785}, {63790, 63790}}},
    {41266, 3, {{41051, 41053}, {41060, 41060}, {63996, 63997}, {63999, 64000}}},
    {41266, 4, {{63611, 63612}, {63615, 63615}}},
    {41266, 5, {{63791, 63796}, {63798, 63814}, {63816, 63826}, {63842, 63845}}},
    {41266, 6, {{63661, 63661}, {63663, 63663}, {63665, 63666}, {63668, 63668}, {63672, 63673}, {63675, 63676}}},
    {41266, 7, {{41100, 41106}, {41121, 41121}, {41123, 41123}}},
    {41267, 1, {{63714, 63733}}},
    {41267, 2, {{63930, 63949}}},
    {41267, 3, {{41070, 41089}}},
    {41267, 4, {{63624, 63643}}},
    {41267, 5, {{63910, 63929}}},
    {41267, 6, {{63694, 63713}}},
    {41267, 7, {{41201, 41220}}},
};

struct TPractice {
  uint16_t code;
  uint8_t category, kind;
};
constexpr TPractice kPractice[] = {{61262, 1, 8}, {61292, 2, 8}, {61322, 3, 8}, {61352, 1, 4}, {61382, 2, 4},
                                   {61412, 3, 4}, {61442, 1, 2}, {61472, 2, 2}, {61502, 3, 2}, {61544, 1, 7},
                                   {61574, 2, 7}, {61604, 3, 7}, {61634, 1, 3}, {61664, 2, 3}, {61694, 3, 3}};

class TLister {
 public:
  TLister(const TDorn_ComPos& table, const TRecipeListContext& context, TRecipeList& out)
      : table_(table), ctx_(context), out_(out) {}

  void Add(uint16_t product, const char* name = "") {
    if (out_.lines.size() < TRecipeList::kMaxLines) out_.lines.emplace_back(product, name);
  }
  // Records 1..16,999 in order; the accepted ones add their product.
  template <class Rule>
  void Scan(Rule accept) {
    const int last = std::min(table_.Count(), TDorn_ComPos::kSlots - 1);
    for (int n = 1; n <= last && out_.lines.size() < TRecipeList::kMaxLines; ++n) {
      const CraftRecipeRecord& r = table_.Record(n);
      if (accept(r, n)) Add(r.Product);
    }
  }
  bool SkillCheck(const CraftRecipeRecord& r) const {
    const int32_t s1 = r.Skills[0].Id;
    return ctx_.hasAdvancedSkill &&
           ctx_.hasAdvancedSkill(static_cast<uint8_t>(s1 / 10000), static_cast<uint8_t>((s1 % 1000) / 10 + 1),
                                 r.Skills[0].Level);
  }
  void Fixed(const TFixed* items, size_t n) {
    for (size_t i = 0; i < n; ++i) Add(items[i].product, items[i].name);
  }

 private:
  const TDorn_ComPos& table_;
  const TRecipeListContext& ctx_;
  TRecipeList& out_;
};

bool Plain(const CraftRecipeRecord& r) { return r.HasMaterials() && r.RecipeGroup == 0; }

// Tools that count as the base tool of their tier.
uint16_t BaseTool(uint16_t tool) {
  if (In(tool, 45285, 45287)) return static_cast<uint16_t>(tool - 55);
  if (In(tool, 45337, 45339)) return static_cast<uint16_t>(tool - 107);
  if (In(tool, 45291, 45293)) return static_cast<uint16_t>(tool - 55);
  if (In(tool, 45343, 45345)) return static_cast<uint16_t>(tool - 107);
  if (In(tool, 45299, 45301)) return static_cast<uint16_t>(tool - 54);
  if (In(tool, 45351, 45353)) return static_cast<uint16_t>(tool - 106);
  return tool;
}

void ListEquipmentKind(TLister& l, const TDorn_ComPos& table, int kind, const TRecipeListContext& ctx,
                       TRecipeList& out) {
  const uint16_t tool = BaseTool(ctx.tool);
  if (kind == 23 || kind == 24) {
    out.cursor = Cursor(11);
    if (!In(tool, 45245, 45247)) return;
    const int t = tool - 45245;
    l.Scan([&](const CraftRecipeRecord& r, int) {
      const int p = r.Product, d = p - kind * 1000;
      return l.SkillCheck(r) && ((p / 1000 == kind && 500 + 100 * t < d && d < 600 + 100 * t) ||
                                 (In(p, 23047, 23050) && Plain(r)));
    });
    return;
  }
  out.cursor = Cursor(kind <= 18 ? 11 : 4);
  if (In(tool, 45230, 45232)) {
    const int t = tool - 45230;
    l.Scan([&](const CraftRecipeRecord& r, int) {
      const int p = r.Product, d = p - kind * 1000;
      return p / 1000 == kind && ((500 + 100 * t < d && d < 600 + 100 * t) || d > 800) && Plain(r) &&
             l.SkillCheck(r);
    });
    out.cursor = Cursor(4);
  } else if (In(tool, 45236, 45238)) {
    const int t = tool - 45236;
    l.Scan([&](const CraftRecipeRecord& r, int) {
      const int p = r.Product, d = p - kind * 1000;
      if (!l.SkillCheck(r)) return false;
      return (p / 1000 == kind && ((500 + 100 * t < d && d < 601 + 100 * t) || d > 800)) ||
             (200 + 100 * t < d && d <= 300 + 100 * t && r.HasMaterials() &&
              (r.RecipeGroup == 0 || r.RecipeGroup == 24000));
    });
    out.cursor = Cursor(11);
  } else {
    l.Scan([&](const CraftRecipeRecord& r, int n) {
      return RecipeFitsTool(table, static_cast<uint16_t>(kind), n, ctx) && r.Product / 1000 == kind &&
             r.Skills[0].Id != 190011;
    });
  }
}

void ListSkillMaster(TLister& l, int code, const TRecipeListContext& ctx) {
  int c = code;
  if (code == 96 || code == 160) c = 97;
  else if (code == 97 || code == 162) c = 96;
  else if (code == 161) c = 95;
  l.Scan([&](const CraftRecipeRecord& r, int) {
    return r.RecipeGroup == 25000 + (c - 92) && r.HasMaterials() && r.Skills[0].Id <= 200000;
  });
  int i = ctx.mapNumber % 9600;
  if (i > 5) i -= 5;
  if (i < 1 || i > 8 || !ctx.skillMaster) return;
  const auto [x, y] = ctx.skillMaster(i);
  if (x == 0) return;
  const int b = 25000 + 100 * y + 10 * x + (c - 92);
  const int n = (b - 25000) / 100;
  l.Scan([&](const CraftRecipeRecord& r, int) {
    if (!r.HasMaterials()) return false;
    for (int k = 1; k <= n; ++k)
      if (r.RecipeGroup == b - 100 * n + 100 * k) return true;
    return false;
  });
}

}  // namespace

bool KindMatchesCode(uint16_t code, int thousand) {
  switch (code) {
    case 11: case 12: case 13: case 14: case 15: case 18: case 20: case 22: case 25: case 26: case 27:
      return thousand == code;
    case 45011: case 45024:
      return thousand == 23 || thousand == 24;
    default:
      return false;
  }
}

bool RecipeFitsTool(const TDorn_ComPos& table, uint16_t code, int recordNo, const TRecipeListContext& ctx) {
  const CraftRecipeRecord& r = table.Record(recordNo);
  const int tier = table.RecipeTier(recordNo);
  const int kindIndex = (r.Skills[0].Id % 1000) / 10;
  int allowed = 1;
  if (code == 41001) {
    if (kindIndex != 6) return false;
    allowed = 2;
  } else if ((code == 45011 || code == 45024) && kindIndex != 1) {
    return false;
  }
  if (tier > allowed) return false;
  if (ctx.isGearItem && ctx.isGearItem(r.Product) && KindMatchesCode(code, r.Product / 1000)) return true;
  return Plain(r);
}

std::pair<uint8_t, uint8_t> PracticeSkillOf(uint16_t product) {
  for (const TPractice& p : kPractice)
    if (In(product, p.code, p.code + 29)) return {p.category, p.kind};
  return {0, 0};
}

TRecipeList FillRecipeList(const TDorn_ComPos& table, uint16_t code, const TRecipeListContext& ctx) {
  TRecipeList out;
  TLister l(table, ctx, out);
  const TAdvancedTool* advanced = nullptr;
  for (const TAdvancedTool& t : kAdvancedTools)
    if (std::find(t.tools.begin(), t.tools.end(), code) != t.tools.end()) advanced = &t;
  if (advanced) out.cursor = Cursor(advanced->cursor);
  const TRangeTool* ranged = nullptr;
  for (const TRangeTool& t : kRangeTools)
    if (code == t.a || code == t.b) ranged = &t;
  if (ranged) out.cursor = Cursor(ranged->cursor);

  if ((In(code, 11, 15) || code == 18 || code == 20 || code == 22 || In(code, 23, 27))) {
    ListEquipmentKind(l, table, code, ctx, out);
  } else if (In(code, 101, 113)) {
    const TAdvancedKind& k = kAdvancedKinds[code - 101];
    out.cursor = Cursor(k.cursor);
    l.Scan([&](const CraftRecipeRecord& r, int) {
      return In(r.Product, k.first, k.last) || std::find(k.singles.begin(), k.singles.end(), r.Product) != k.singles.end();
    });
  } else if (In(code, 93, 97) || In(code, 160, 162)) {
    ListSkillMaster(l, code, ctx);
  } else if (code == 99) {
    out.free = true;
    l.Scan([](const CraftRecipeRecord& r, int) { return In(r.Product, 49053, 49063) && Plain(r); });
  } else if (code == 201) {
    l.Scan([](const CraftRecipeRecord& r, int) {
      return r.RecipeGroup == 27001 && r.HasMaterials() && r.Skills[0].Id <= 200000;
    });
  } else if (code == 58098) {
    out.cursor = Cursor(51);
    l.Scan([](const CraftRecipeRecord& r, int) {
      return InAny(r.Product, {{28005, 28005}, {28007, 28007}, {28027, 28027}, {28048, 28048}, {28144, 28154},
                               {28256, 28256}, {58032, 58097}});
    });
  } else if (code == 40145) {
    out.cursor = Cursor(51);
    l.Scan([](const CraftRecipeRecord& r, int) {
      const int f = r.Product / 1000;
      return InAny(r.Product, {{28045, 28051}, {28100, 28142}}) || f == 42 || f == 46 || (f == 43 && Plain(r));
    });
  } else if (code == 41001) {
    out.cursor = Cursor(10);
    l.Scan([&](const CraftRecipeRecord& r, int n) {
      return RecipeFitsTool(table, code, n, ctx) && !(ctx.excludedFromRecycle && ctx.excludedFromRecycle(r.Product));
    });
  } else if (code == 41003 || code == 41006 || code == 41027) {
    l.Fixed(kThreads, std::size(kThreads));
    out.cursor = Cursor(4);
    out.shownSkill = 3;
  } else if (code == 41010 || code == 41055) {
    for (int f : {31, 32})
      l.Scan([f](const CraftRecipeRecord& r, int) {
        return r.Product / 1000 == f && Plain(r) && r.Skills[0].Id <= 200000;
      });
    const uint16_t t = ctx.tool;
    if (t == 45003 || t == 45019) out.cursor = Cursor(15);
    else if (t == 45004) out.cursor = Cursor(16);
    else if (t == 45009 || t == 45022) out.cursor = Cursor(4);
    else if (t == 45012) out.cursor = Cursor(2);
  } else if (code == 41011) {
    l.Fixed(kCloths, std::size(kCloths));
    out.cursor = Cursor(4);
    out.shownSkill = 3;
  } else if (code == 41037) {
    out.free = true;
    out.cursor = Cursor(10);
    l.Scan([](const CraftRecipeRecord& r, int) {
      return In(r.Product, 49000, 49499) && Plain(r) && !InAny(r.Product, {{49001, 49006}, {49008, 49008}, {49053, 49063}});
    });
  } else if (In(code, 41262, 41267)) {
    for (const TEventList& e : kEventLists)
      if (e.code == code && e.mode == ctx.eventMode)
        l.Scan([&](const CraftRecipeRecord& r, int) { return InAny(r.Product, e.products); });
  } else if (code == 42001) {
    l.Fixed(kCharcoals, std::size(kCharcoals));
    out.cursor = Cursor(3);
    out.shownSkill = 1;
  } else if (code == 42002) {
    l.Fixed(kLeathers, std::size(kLeathers));
    out.cursor = Cursor(3);
    out.shownSkill = 5;
  } else if (code == 42003) {
    l.Fixed(kOres, std::size(kOres));
    out.cursor = Cursor(9);
    out.shownSkill = 6;
  } else if (code == 42115 || code == 42116) {
    const int base = code == 42115 ? 59001 : 59301;
    for (int group : {0, 33, 66})
      for (int i = 0; i < 7; ++i) l.Add(static_cast<uint16_t>(base + group + i));
    out.cursor = Cursor(code == 42115 ? 9 : 3);
    out.shownSkill = code == 42115 ? 6 : 1;
  } else if (code == 45011 || code == 45024) {
    out.cursor = Cursor(2);
    l.Scan([&](const CraftRecipeRecord& r, int n) {
      return RecipeFitsTool(table, code, n, ctx) && r.Product != 48024 &&
             !(ctx.excludedFromRecycle && ctx.excludedFromRecycle(r.Product)) &&
             ((ctx.itemKind ? ctx.itemKind(r.Product) : 0) != 39 || r.Product > 49499);
    });
  } else if (code == 45017) {
    out.cursor = Cursor(51);
    l.Scan([](const CraftRecipeRecord& r, int) { return InAny(r.Product, {{28063, 28098}, {29008, 29016}}); });
  } else if (code == 45031) {
    out.cursor = Cursor(51);
    l.Scan([](const CraftRecipeRecord& r, int) { return In(r.Product, 58027, 58031); });
  } else if (advanced && advanced->family == 45) {
    l.Scan([&](const CraftRecipeRecord& r, int) {
      const int p = r.Product, d = p - 45000;
      return l.SkillCheck(r) && ((p / 1000 == 45 && advanced->low < d && d < advanced->high && Plain(r)) ||
                                 InAny(p, {{58214, 58214}, {58535, 58538}, {45033, 45040}}));
    });
  } else if (advanced && advanced->family == 31) {
    l.Scan([&](const CraftRecipeRecord& r, int) {
      const int p = r.Product, d = p - 31000;
      return p / 1000 == 31 && ((advanced->low < d && d < advanced->high) || p > 31900) && Plain(r) &&
             l.SkillCheck(r);
    });
  } else if (advanced) {
    const int family = advanced->family;
    l.Scan([&](const CraftRecipeRecord& r, int) {
      const int p = r.Product, d = p - family * 1000;
      return p / 1000 == family && advanced->low < d && d < advanced->high && Plain(r) && l.SkillCheck(r);
    });
  } else if (ranged) {
    if (ranged->shownSkill >= 0) out.shownSkill = ranged->shownSkill;
    l.Scan([&](const CraftRecipeRecord& r, int) { return In(r.Product, ranged->first, ranged->last); });
  } else {
    for (const TPractice& p : kPractice) {
      if (p.code != code) continue;
      const uint16_t value = ctx.skillValue ? ctx.skillValue(p.category, p.kind) : 0;
      for (int o = 0; o < 30; ++o) {
        const auto product = static_cast<uint16_t>(code + o);
        const uint16_t n = table.FindRecipe(product);
        if (n != 0 && table.Record(n).Skills[0].Level <= value) l.Add(product);
      }
    }
  }
  return out;
}
