// What the fight asks of an art's attribute record beyond the loaded tables: the option byte of the inner
// power arts and the movement factor of the lightness arts. The attribute loader (or a test) registers
// them per art; an art without an entry answers "unknown": no option allowed, no movement factor.
#pragma once

#include <cstdint>

void SetArtFightAttributes(int32_t artId, uint8_t option, float movementFactor);
void ClearArtFightAttributes();
// The option byte (bit c - 1 allows choice c); 0 for an unknown art.
uint8_t ArtOptionByte(int32_t artId);
// The movement factor rounded to the nearest whole number, halves to even; -1 for an unknown art.
int ArtMovementFactor(int32_t artId);
