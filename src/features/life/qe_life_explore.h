// Exploring for a resource area: the list window offers as many resource names as the tier of the slot of
// the skill and grade (woodcutting, mining and farming by grade, fishing in any grade); the list window's
// explore handler sends the choice. Restoring advanced gear: the list of the bag's pieces that the restore
// tool's grade takes and the player's smithing or weaving slot is good for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The first `count` names (at most 30) of the explore table of a skill and grade; empty for other skills.
std::vector<std::string> ExploreNames(uint8_t skillNumber, uint8_t grade, int count);
// Tmef_HighLevelSkill.OpenExplore: "此进阶技能等级不足 无法探勘" without a usable slot, else the list.
void OpenExplore(uint8_t skillNumber, uint8_t grade);

// Tmef_HighLevelSkill.OpenRestoreItem: the restore candidates into the advanced-skill record and the list
// window ("根据你的等级目前无适合物品可还原" when there are none).
void OpenRestoreItem(uint16_t toolCode, uint16_t amount, uint8_t variant);
// The logistics centre's confirmed deposit of `amount` of the own list's row 1..100: the request when the
// role has more than 9,999 money, else "金钱不够 交易失败". False for a row or amount out of range.
bool LogisticsDeposit(int row, int amount);
