// The item-use dispatcher of the bag: a right click on an item slot runs the common refusals, then the rule
// of the item's code (found in sorted code-range tables built from one source table of rows, so that every
// item family adds its rows there) and finally the rule of the item's kind. Every refusal is a notice and
// sends nothing; the server decides every effect.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

// The rules a code range can have. Families add ids here and rows to the source table.
enum class TItemUseRule : uint8_t {
  Nothing,           // silent: the item does nothing on a right click
  NoFight,           // in a fight "战斗中不能使用此物品", else the kind rule
  FightOnly,         // outside a fight "非战斗中,无法使用", else the kind rule
  EatCounter,        // 28219-28221: two of each, the A6 09 request
  HideThenKind,      // hide the bag, then the kind rule
  TrainingPill,      // 28203: only on the training maps
  FightOrUse,        // 28199, 28200, 48023, 48029: use(3) outside a fight; hide
};

// One row of the source table: an inclusive code range, the stage (1..3 for A..C) and the rule.
struct TItemUseRow {
  uint16_t First = 0, Last = 0;
  uint8_t Stage = 0;
  TItemUseRule Rule = TItemUseRule::Nothing;
};

// The source table and the rule of a code in a stage (nullptr: none, the code goes on).
std::span<const TItemUseRow> ItemUseSourceRows();
const TItemUseRow* FindItemUseRule(int stage, uint16_t code);

// The right click on the entry (list 1..4, index) of the bag.
void DispatchItemUse(int list, int index);
// The record's satiety, art, requirement checks.
bool CheckItemUseConditions(uint16_t itemCode);
// The limits of packs and other limited items (kind 30); refusals show their notice.
bool CheckItemUseLimits(uint16_t itemCode, uint16_t amount, uint8_t variant);

// What the dispatcher reaches of windows and skills not built here (absent: the duel pick arms no click,
// the tool's skill check passes): the command window's challenge pick of the duel item, and whether the
// advanced skills own the skill of a tool (lifeTool: the life-skill tools 45401..45440).
inline std::function<void(int x, int y)> DuelPickHook;
inline std::function<bool(uint16_t toolCode, bool lifeTool)> ToolSkillHook;
