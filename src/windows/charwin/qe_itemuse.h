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
  HideThenKind,      // hide the bag, then the kind rule
  TrainingPill,      // 28203: only on the training maps
  FightOrUse,        // 28199, 28200, 48023, 48029: use(3) outside a fight; hide
  Consumable,        // the code rules of the pills and other consumables (qe_itemuse_pills.cpp)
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

// What the dispatcher reaches of skills not built here (absent: the tool's skill check passes): whether the
// advanced skills own the skill of a tool (lifeTool: the life-skill tools 45401..45440).
// Owned by the windows floor, answered by the advanced-skill feature; the app installs it.
inline std::function<bool(uint16_t toolCode, bool lifeTool)> ToolSkillHook;

// ---- consumables, pills and limited items (qe_itemuse_pills.cpp) ----
struct ItemRecord;
struct TItemUseCall;
enum class TFamilyResult : uint8_t;
// The pill-effect slots 0..16: the text while a slot's pill works, and the start notices of slots 0..16
// followed by their end notices (slots 15 and 16 have none).
constexpr int kPillSlots = 17;
extern const char* const kPillActiveTexts[kPillSlots];
extern const char* const kPillStartTexts[2 * kPillSlots];
bool PillSlotActive(int slot);
// A slot the client starts itself (13..16): refused with the slot's notice while it runs; otherwise it takes the
// item and its clock starts. True when started.
bool StartClientPillSlot(int slot, uint16_t code, uint16_t amount, uint8_t variant);
// The code rules of the consumables (GoOn for codes without one).
TFamilyResult RunConsumableCodeRule(const TItemUseCall& u);
// The item-kind rules of food, medicine and pills (kinds 18..24, 27, 32, 33, 38), thrown weapons (kind 6)
// and limited items (kind 30); the use-kind rule that ends them.
void ConsumableKindRule(const TItemUseCall& u, const ItemRecord& r);
void ThrownWeaponKindRule(const TItemUseCall& u, const ItemRecord& r);
void LimitedItemKindRule(const TItemUseCall& u, const ItemRecord& r);
void ItemUseKindAction(const TItemUseCall& u, const ItemRecord& r);
// The 13 uniform items (code 0: whether an equipment slot 1..9 holds one).
bool IsUniformEquipment(uint16_t itemCode);
// The connection carries the event mark of the events message (absent: it does not).
// Owned by the windows floor, answered by the events feature; the app installs it.
inline std::function<bool()> EventMarkHook;
