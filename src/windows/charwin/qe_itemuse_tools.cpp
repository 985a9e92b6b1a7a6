// Item family: the tools of the life and advanced skills (exploring, gathering, fishing, crafting,
// restoring, inviting workers, work tools, seeds), the advanced-skill and practice books, campfires and
// planting. Most of them put the entry into a tool state, open a crafting chooser or arm a target cursor.
#include "windows/charwin/qe_itemuse_family.h"
#include "net/qe_msgsend.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"

namespace {

using namespace itemuse;
using F = TFamilyResult;

F ItemuseToolsRefused(const char* text) {
  Notice(text);
  return F::Done;
}

// The role's life-skill flag j (0..10): the life skill j has a level.
bool LifeFlag(int j) { return qe_Role && j >= 0 && j < Tqe_Role::kLifeSkills && qe_Role->lifeSkills[static_cast<size_t>(j)].lifeLevel > 0; }
int LifeLevel(int j) { return qe_Role ? qe_Role->lifeSkills[static_cast<size_t>(j)].lifeLevel : 0; }

// The flag that tools 45401-45440 need (-1 none) and its notice.
int ToolFlag(uint16_t c, const char** notice) {
  *notice = "技能等级不足..";
  switch (c) {
    case 45404: case 45424: return 0;
    case 45419: case 45439: return 1;
    case 45412: case 45413: case 45432: case 45433: return 2;
    case 45409: case 45410: case 45411: case 45429: case 45430: case 45431: return 4;
    case 45402: case 45422: return 5;
    case 45414: case 45434: return 6;
    case 45406: case 45407: case 45426: case 45427: return 9;
    case 45418: case 45438: return 10;
    case 45405: case 45425: *notice = "捕鱼技能等级不足"; return 9;
    default: return -1;
  }
}

bool FlagRefused(uint16_t c) {
  const char* notice = nullptr;
  const int j = ToolFlag(c, &notice);
  if (j < 0 || LifeFlag(j)) return false;
  Notice(notice);
  return true;
}

void SetState(const TItemUseCall& u, uint8_t state) {
  if (!qe_Role) return;
  Tqe_BagEntry& e = qe_Role->Entry(u.List, u.Index);
  e.state = static_cast<uint8_t>((e.state & 0x80) | state);
}
void ToolState(const TItemUseCall& u) { SetState(u, 4); }
void BusyState(const TItemUseCall& u) { SetState(u, 0x11); }
void Release(const TItemUseCall& u) {
  if (qe_Role) qe_Role->Entry(u.List, u.Index).state = 0;
}
void ToolNotice(const TItemUseCall& u) {
  if (qe_MsgSender) qe_MsgSender->SendShortcutUse(u.Code, u.Amount, u.Variant);
}

// Chooser 1 or 2 of the crafting subsystem for a tool; with or without the tool notice.
F Crafting(const TItemUseCall& u, int chooser, uint16_t tool, bool notice) {
  ToolState(u);
  SetPending(u);
  Window(chooser == 1 ? "TDorn_ComChooseForm1.FillKinds" : "TDorn_ComChooseForm2.Open", {tool});
  HideBag();
  if (notice) ToolNotice(u);
  Release(u);
  return F::Done;
}

bool OnCart() { return qe_Role && qe_Role->vehicleCode != 0; }

F Explore(const TItemUseCall& u) {
  if (OnCart()) return ItemuseToolsRefused("在渡轮上无法探勘");
  const int k = (u.Code <= 45223 ? u.Code - 45201 : u.Code <= 45278 ? u.Code - 45256 : u.Code - 45308);
  static constexpr int kCategory[23] = {6, 6, 6, 0, 0, 1, 1, 1, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9};
  static constexpr int kGrade[23] = {1, 2, 3, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
  if (k < 0 || k >= 23 || kCategory[k] == 0) return F::GoOn;
  SetPending(u);
  Window("Tmef_HighLevelSkill.OpenExplore", {kCategory[k], kGrade[k]});
  HideBag();
  return F::Done;
}

F TargetCursor(const TItemUseCall& u) {
  const uint16_t c = u.Code;
  SetPending(u);
  Tmef_HighLevelSkill::HoldActionTool(c, static_cast<int16_t>(u.Amount), u.Variant);
  const char* file = (c == 45204 || c == 45259 || c == 45311)   ? "cursor\\cur08_03.ani"
                     : (c == 45211 || c == 45266 || c == 45318) ? "cursor\\cur14_03.ani"
                                                                : "cursor\\cur01_03.ani";
  ArmCursor(file, 63);
  if (qe_Cursor) qe_Cursor->SetTargetMode(true);
  HideBag();
  return F::Done;
}

F Restore(const TItemUseCall& u) {
  Window("Tmef_HighLevelSkill.OpenRestoreItem", {u.Code, u.Amount, u.Variant});
  HideBag();
  return F::KindRule;
}

F Crafting1(const TItemUseCall& u) {
  if (FlagRefused(u.Code)) return F::Done;
  return Crafting(u, 1, u.Code, true);
}
F Crafting2(const TItemUseCall& u) {
  if (FlagRefused(u.Code)) return F::Done;
  return Crafting(u, 2, u.Code, true);
}

F Workers(const TItemUseCall& u) {
  SetPending(u);
  if (qe_Cursor) qe_Cursor->SetKind(6);
  if (u.Code == 45416 || u.Code == 45436) ItemUsePending().WorkerFlag = 1;
  if (qe_Cursor) qe_Cursor->SetClickCallback([](int x, int y) { Window("InviteWorkerOnClick", {x, y}); });
  HideBag();
  return F::KindRule;
}

F TargetUse(const TItemUseCall& u) {
  const uint16_t c = u.Code;
  const uint16_t map = qe_Role ? qe_Role->MapId : 0;
  static constexpr uint16_t k9122[] = {45403, 45423, 45007, 45021, 45034, 45038};
  static constexpr uint16_t k9123[] = {45401, 45421, 45010, 45023, 45035, 45039};
  const auto in = [c](const auto& set) { return std::find(std::begin(set), std::end(set), c) != std::end(set); };
  if ((map == 9122 && !in(k9122)) || (map == 9123 && !in(k9123))) return F::Done;
  if (FlagRefused(c)) return F::Done;
  ToolState(u);
  if (qe_Role) qe_Role->SetTargetedItemUse(c, static_cast<int16_t>(u.Amount), u.Variant);
  HideBag();
  if (c == 45018 || c == 45021 || c == 45023 || c == 45026) ToolNotice(u);
  return F::Done;
}

F Fishing(const TItemUseCall& u) {
  const bool ok = u.Code == 45002 ? LifeLevel(9) > 30 : LifeFlag(9);
  if (!ok) return ItemuseToolsRefused("捕鱼技能等级不足");
  ToolState(u);
  if (qe_Role) qe_Role->SetTargetedItemUse(u.Code, static_cast<int16_t>(u.Amount), u.Variant);
  HideBag();
  return F::Done;
}

F TargetAction(const TItemUseCall& u) {
  ToolState(u);
  ToolNotice(u);
  if (qe_Role) qe_Role->SetTargetedAction(u.Code, static_cast<int16_t>(u.Amount), u.Variant);
  HideBag();
  return F::Done;
}

F CraftingFixed(const TItemUseCall& u) {
  switch (u.Code) {
    case 45006:
    case 45020: return Crafting(u, 1, 45006, true);
    case 45011:
    case 45024: return Crafting(u, 2, u.Code, true);
    case 45031:
      if (!qe_Role || qe_Role->arts[8].level <= 59) return ItemuseToolsRefused("基毒等级未达六十级，不能使用蛊毒钵");
      return Crafting(u, 2, u.Code, false);
    case 58098: {
      const int sect = OwnSect();
      if (sect != 19 && sect >= 1 && sect <= 99) {
        Notice("你不是恒山派");
        HideBag();
        Release(u);
        return F::Done;
      }
      return Crafting(u, 2, u.Code, false);
    }
    default: return Crafting(u, 2, u.Code, false);  // 45017, 40145
  }
}

// Work tools mark their entry busy like the kind-34 tools before the targeted use.
F WorkTool(const TItemUseCall& u) {
  BusyState(u);
  if (qe_Role) qe_Role->SetTargetedItemUse(u.Code, static_cast<int16_t>(u.Amount), u.Variant);
  HideBag();
  Window("Tmef_HighLevelSkill.SetWorkState", {1});
  return F::Done;
}

F Seed(const TItemUseCall& u) {
  if (InTeam()) return ItemuseToolsRefused("组队中 不能工作");
  const int tier = u.Code <= 59630 ? 1 : u.Code <= 59663 ? 2 : 3;
  const int base = tier == 1 ? 59600 : tier == 2 ? 59633 : 59666;
  const int level = ItemUseHooks().skillTier ? ItemUseHooks().skillTier(u.Code - base, 9, tier) : 0;
  if (level == 0) return ItemuseToolsRefused("此进阶技能等级不足 无法种植");
  BusyState(u);
  if (qe_Role) qe_Role->SetTargetedItemUse(u.Code, static_cast<int16_t>(u.Amount), u.Variant);
  HideBag();
  Window("Tmef_HighLevelSkill.SetWorkState", {2});
  return F::Done;
}

F Book(const TItemUseCall& u) {
  if (InFight()) return ItemuseToolsRefused("战斗中不能使用此物品");
  const bool practice = u.Code >= 58901;
  if (practice) {
    if (OnCart()) return ItemuseToolsRefused("目前状态不能修练");
    if (Riding()) return ItemuseToolsRefused("骑马中不能使用修练书");
  }
  SetPending(u);
  Window(practice ? "Tmef_HighLevelSkill.StartPracticeBook" : "Tmef_HighLevelSkill.StartSkillBook", {u.Code});
  HideBag();
  return F::Done;
}

bool FireRefused() {
  if (ItemUseHooks().noFireHere && ItemUseHooks().noFireHere()) return Notice("此地不能生火"), true;
  if (OnCart() || (qe_Role && qe_Role->boatValue != 0)) return Notice("目前状态无法生火"), true;
  return false;
}
bool OwnItemNpc(int kind) { return ItemUseHooks().ownItemNpc && ItemUseHooks().ownItemNpc(kind); }

F Fire(const TItemUseCall& u) {
  if (!FireRefused()) {
    if (u.Code == 45028) {
      if (OwnItemNpc(1)) {
        Notice("你已经有一个营火堆");
      } else {
        Notice("找个好地方，起个火烤肉去罗");
        ArmCursor("cursor\\Cur56_02.ani", 51);
        if (qe_Cursor) qe_Cursor->SetClickCallback([](int x, int y) { Window("Tqe_CommandForm.PlaceCampfire", {x, y}); });
      }
    } else {
      Notice("放置营火堆上即可烤肉");
      qe_ScreenCursors.LoadFile(52, "cursor\\Cur58_02.ani");
      ArmCursor("cursor\\Cur57_02.ani", 51);
      if (qe_Cursor) qe_Cursor->SetClickCallback([](int, int) {});
    }
  }
  HideBag();
  return F::Done;
}

F Plant(const TItemUseCall& u) {
  const bool pumpkin = u.Code == 44232;
  if (LifeLevel(8) <= 4) {
    Notice("农夫技能等级必须5级以上");
  } else if (!qe_Role || qe_Role->GetOrganizationId() == 0) {
    Notice("你不是组织成员");
  } else if (OwnItemNpc(pumpkin ? 2 : 5)) {
    Notice(pumpkin ? "只能同时种一株南瓜" : "只能同时种一颗和平树");
  } else {
    ArmCursor("cursor\\Cur44_01.ani", 54);
    const std::string call = pumpkin ? "Tqe_CommandForm.PlantPumpkin" : "Tqe_CommandForm.PlantTree";
    if (qe_Cursor) qe_Cursor->SetClickCallback([call](int x, int y) { Window(call, {x, y}); });
    ItemUsePending().UseItemCode = u.Code;
  }
  HideBag();
  return F::Done;
}

constexpr TItemUseFamilyRow kItemuseToolsRows[] = {
    // explore
    {45201, 45203, 3, Explore}, {45206, 45208, 3, Explore}, {45210, 45210, 3, Explore}, {45221, 45223, 3, Explore},
    {45256, 45258, 3, Explore}, {45261, 45263, 3, Explore}, {45265, 45265, 3, Explore}, {45276, 45278, 3, Explore},
    {45308, 45310, 3, Explore}, {45313, 45315, 3, Explore}, {45317, 45317, 3, Explore}, {45328, 45330, 3, Explore},
    // target cursor
    {45204, 45204, 3, TargetCursor}, {45211, 45211, 3, TargetCursor}, {45251, 45251, 3, TargetCursor},
    {45259, 45259, 3, TargetCursor}, {45266, 45266, 3, TargetCursor}, {45302, 45302, 3, TargetCursor},
    {45311, 45311, 3, TargetCursor}, {45318, 45318, 3, TargetCursor}, {45354, 45354, 3, TargetCursor},
    // restore
    {45227, 45229, 3, Restore}, {45282, 45284, 3, Restore}, {45334, 45336, 3, Restore},
    // crafting chooser 1
    {45230, 45232, 3, Crafting1}, {45236, 45238, 3, Crafting1}, {45245, 45247, 3, Crafting1},
    {45285, 45287, 3, Crafting1}, {45291, 45293, 3, Crafting1}, {45299, 45301, 3, Crafting1},
    {45337, 45339, 3, Crafting1}, {45343, 45345, 3, Crafting1}, {45351, 45353, 3, Crafting1},
    {45415, 45415, 3, Crafting1}, {45417, 45417, 3, Crafting1}, {45420, 45420, 3, Crafting1},
    {45435, 45435, 3, Crafting1}, {45437, 45437, 3, Crafting1}, {45440, 45440, 3, Crafting1},
    // workers
    {45233, 45235, 3, Workers}, {45288, 45290, 3, Workers}, {45340, 45342, 3, Workers},
    {45416, 45416, 3, Workers}, {45436, 45436, 3, Workers},
    // crafting chooser 2: the listed codes and every code of 45303-45437 without another rule
    {45205, 45205, 3, Crafting2}, {45209, 45209, 3, Crafting2}, {45212, 45213, 3, Crafting2},
    {45215, 45220, 3, Crafting2}, {45224, 45226, 3, Crafting2}, {45239, 45244, 3, Crafting2},
    {45252, 45255, 3, Crafting2}, {45260, 45260, 3, Crafting2}, {45264, 45264, 3, Crafting2},
    {45267, 45268, 3, Crafting2}, {45270, 45275, 3, Crafting2}, {45279, 45281, 3, Crafting2},
    {45294, 45298, 3, Crafting2}, {45303, 45306, 3, Crafting2}, {45312, 45312, 3, Crafting2},
    {45316, 45316, 3, Crafting2}, {45319, 45320, 3, Crafting2}, {45322, 45327, 3, Crafting2},
    {45331, 45333, 3, Crafting2}, {45346, 45350, 3, Crafting2}, {45355, 45358, 3, Crafting2},
    {45402, 45402, 3, Crafting2}, {45404, 45404, 3, Crafting2}, {45406, 45407, 3, Crafting2},
    {45409, 45414, 3, Crafting2}, {45418, 45419, 3, Crafting2}, {45422, 45422, 3, Crafting2},
    {45424, 45424, 3, Crafting2}, {45426, 45427, 3, Crafting2}, {45429, 45434, 3, Crafting2},
    {45438, 45439, 3, Crafting2},
    // the kind rule
    {45307, 45307, 3, [](const TItemUseCall&) { return F::KindRule; }},
    {45359, 45400, 3, [](const TItemUseCall&) { return F::KindRule; }},
    // targeted uses
    {45001, 45001, 3, TargetUse}, {45007, 45007, 3, TargetUse}, {45010, 45010, 3, TargetUse},
    {45014, 45014, 3, TargetUse}, {45018, 45018, 3, TargetUse}, {45021, 45021, 3, TargetUse},
    {45023, 45023, 3, TargetUse}, {45026, 45026, 3, TargetUse}, {45033, 45040, 3, TargetUse},
    {45214, 45214, 3, TargetUse}, {45269, 45269, 3, TargetUse}, {45321, 45321, 3, TargetUse},
    {45401, 45401, 3, TargetUse}, {45403, 45403, 3, TargetUse}, {45408, 45408, 3, TargetUse},
    {45421, 45421, 3, TargetUse}, {45423, 45423, 3, TargetUse}, {45428, 45428, 3, TargetUse},
    {45002, 45002, 3, Fishing},   {45405, 45405, 3, Fishing},   {45425, 45425, 3, Fishing},
    {45003, 45004, 3, TargetAction}, {45009, 45009, 3, TargetAction}, {45012, 45013, 3, TargetAction},
    {45019, 45019, 3, TargetAction}, {45022, 45022, 3, TargetAction}, {45025, 45025, 3, TargetAction},
    {45006, 45006, 3, CraftingFixed}, {45020, 45020, 3, CraftingFixed}, {45011, 45011, 3, CraftingFixed},
    {45024, 45024, 3, CraftingFixed}, {45017, 45017, 3, CraftingFixed}, {40145, 40145, 3, CraftingFixed},
    {45031, 45031, 3, CraftingFixed}, {58098, 58098, 3, CraftingFixed},
    // work tools
    {44201, 44205, 3, WorkTool}, {44211, 44211, 3, WorkTool}, {44218, 44222, 3, WorkTool},
    {44226, 44229, 3, WorkTool}, {44231, 44231, 3, WorkTool}, {55001, 55003, 3, WorkTool},
    {55028, 55048, 3, WorkTool},
    // seeds and books
    {59601, 59630, 3, Seed}, {59634, 59663, 3, Seed}, {59667, 59696, 3, Seed},
    {58679, 58900, 3, Book}, {58901, 58922, 3, Book}, {63182, 63511, 3, Book},
    // fire and planting
    {45028, 45029, 3, Fire}, {44232, 44232, 3, Plant}, {44234, 44234, 3, Plant},
};

}  // namespace

std::span<const TItemUseFamilyRow> ItemUseToolRows() { return kItemuseToolsRows; }
