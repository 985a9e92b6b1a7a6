// What a man's timed state item changes beyond the man himself: the speed item 27173 puts the own
// character in the slow state (a running fight halves the own move range and gives it back when the item
// ends), and the attribute weapons re-evaluate the fight's command buttons.
#pragma once

#include <cstdint>

class Tqe_Man;

void OnStateItemChanged(const Tqe_Man& man, int16_t itemCode, bool on);
// Installs (on) or removes it as the role's answer to a changed state slot.
void InstallStateItemHook(bool on);
