// The life-skill feature's registration: the advanced-skill messages (kind 189: the sixteen advanced slots,
// work results, the third-tier table; kind 194: the altar bonuses), linked in front of the kinds' other
// handlers, and the advanced-skill record's per-frame duties in the scene's frame step. Called once from the
// app's registration list.
#pragma once

#include <cstdint>
#include <string>

void RegisterLifeFeature();
// The radar, the authorised-workers window and the item-NPCs go with the game when it is left.
void FreeLifeWindows();
// The feature's answers to the lower floors' hooks (item use, the system button); the app installs them
// with its wiring and takes them down with false.
void InstallLifeHooks(bool on);
// The own map change, before the old map is left: the running advanced-skill work's flag and value are
// cleared (the work itself stays active).
void LifeBeforeOwnMapChange(int32_t oldMap, int32_t newMap);
// The skill removal's reply (kind 122) refreshes the removal window when it is open.
void SkillRemovalDone();

// Kind 189 by sub-code: true for the sub-codes taken here (a malformed body is dropped with a warning
// line), false for the others, which go on to the kind's next handler.
bool HandleLifeSkillMessage(const std::string& body);
// Kind 194 sub-code 6 (altar bonuses); false for the other sub-codes.
bool HandleAltarMessage(const std::string& body);
