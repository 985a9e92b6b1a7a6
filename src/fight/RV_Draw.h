// Small drawing operations and decisions of the fight screen: the fight text in five styles, the segmented
// bar, the blinking and side colours, and the figure action and colour transform of a combatant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Human;
class TRV_Fight;

// Style 1 small text into the scene picture, 2 and 3 small text onto the back surface (3 on red), 4 large
// white text and 5 large text into the scene picture; any other style draws nothing. A colour outside
// 0..65535 draws nothing.
void DrawFightText(int style, int32_t x, int32_t y, std::string_view text, int32_t lineHeight, int32_t colour);
// Bar of at most 35 segments anchored at a foot point: kind 0 and 1 strips of "Chip2", other kinds "Bar1".
void DrawFightBar(int32_t maximum, int32_t kind, int32_t x, int32_t y, int32_t value);
// Segments the bar shows (0..35).
int32_t FightBarSegments(int32_t maximum, int32_t value);

// Red, white, yellow, white by the fight's 75 ms step counter.
uint16_t FightCycleColour();
uint16_t FightSideColour(uint8_t side);
std::string BoolText(uint8_t flag);

// The figure action of a pose: players and NPCs (frame may change).
void PlayerPoseAction(const Human& h, int32_t& action, int32_t& frame);
void NpcPoseAction(const Human& h, int32_t& action, int32_t& frame);
// The adjusted action and the colour transform of merged combatant index (0..499); out-of-range: unchanged / 0.
int32_t FigureAction(int32_t action, int32_t index);
int32_t FigureTint(int mode, int32_t index);

// The record's values under the names the drawing uses.
uint8_t HumanPose(const Human& h);
uint8_t HumanCondition(const Human& h);
