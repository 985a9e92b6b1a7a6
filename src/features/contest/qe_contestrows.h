// The activity-message rows of the contest feature, each group registered by its own function.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The server part of a cross-server chat line's speaker (his home server's short name); the chat line
// leaves it empty while unset or while the speaker is not in view.
extern std::function<std::string(int32_t speakerId)> ChatServerNameHook;

void RegisterQuizRows();      // 12..17, 45, 125
void RegisterEventNpcRows();  // 18..21, 90, 92
void RegisterServerAnswerRows();  // 26, 27, 29
void RegisterFamousFightRows();   // 31..42, 46
void RegisterRoleValueRows();     // 22, 24, 25, 28, 62, 70, 71, 82, 93, 109..111, 117, 118, 121, 123, 130
void RegisterWeaponAndListRows(); // 72, 74, 75, 77, 78, 83, 88, 91, 94, 95, 100, 105..108, 114
void RegisterFightStateRows();    // 79, 81, 84, 85, 87
// One of the own combatant's attribute effects 1..4 is on in the running fight.
bool OwnWeaponEffectOn();
// Every group above, the query pop-up's row and the table battles' rows.
void RegisterContestActivityRows();
