// The fight screen's keyboard and mouse: martial-art hot keys (Ctrl and Alt with F1..F12), the command
// letters with Ctrl, view scrolling, leaving a watched fight, the test keys and the game masters' target
// id; clicks go to the fight engine unless a hot key has just chosen an art.
#pragma once

#include <cstdint>
#include <string_view>

// Ctrl+F1..F12: the art of the martial-art window's hot-key table for the weapon in hand.
void SelectWugonHotKey(uint16_t key);
// Alt+F1..F12 (slotKind 0) and the assist panel (slot kinds 1..3): the special art of a slot.
void SelectFightSkillHotKey(uint16_t key, int slotKind);
// A key pressed on the fight screen (shiftA 1 for Shift+A); true when the fight used it (a command, a key of the
// war battle, a key at a decided fight's end, leaving a watched fight): the key then goes nowhere else.
bool FightInputKeyDown(uint16_t key, int shiftA);
void FightInputKeyUp(uint16_t key);
// Ctrl + a letter: the command of the letter when the command bar is open and the gauge full; true when a
// command was given.
bool FightCommandHotKey(uint16_t key);
void GmTargetIdKey(uint16_t key);
// event 0 down, 1 up, 2 move, 3 double click.
void FightInputMouse(int event, int32_t x, int32_t y, int button);
// The command of a letter key with Ctrl (0 none).
int FightCommandOfKey(uint16_t key);
// A typed target id: one to nine decimal digits; false for any other text.
bool ParseFightTargetId(std::string_view text, int32_t& id);

