// Exploring for a resource area: the list window offers as many resource names as the tier of the slot of
// the skill and grade (woodcutting, mining and farming by grade, fishing in any grade); the list window's
// explore handler sends the choice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The first `count` names (at most 30) of the explore table of a skill and grade; empty for other skills.
std::vector<std::string> ExploreNames(uint8_t skillNumber, uint8_t grade, int count);
// Tmef_HighLevelSkill.OpenExplore: "此进阶技能等级不足 无法探勘" without a usable slot, else the list.
void OpenExplore(uint8_t skillNumber, uint8_t grade);
