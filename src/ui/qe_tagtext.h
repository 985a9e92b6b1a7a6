// The game clock, the character cells of the three font types, and texts with inline colour tags
// ("[[[FontColor=Red BackColor=Blue]]]").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TCommandType : uint8_t { FontColor = 0, BackColor = 1 };

// The colour names of the tags are those of TColorType (0 Black .. 22 DarkGray), which the text layer declares.

// RGB565 value of a colour (0..22); 0 for anything else.
uint16_t ColorTypeValue(int colorType);
// The colour named (without regard to ASCII letter case); nothing for an unknown name.
std::optional<int> ColorTypeByName(std::string_view name);

// Game clock. The origin is set by the main form at start-up so that the clock then reads 432,000 ms.
// The clock runs on the monotonic source; its 32-bit value wraps, and every wait compares by unsigned
// 32-bit subtraction (now - then >= n), so nothing breaks when it does.
constexpr uint32_t kGameClockStartMs = 432000;
void SetGameClockOrigin();
uint32_t ElapsedMsSinceStart();
// True when at least `ms` milliseconds have passed from `since` to `now` (wrap-safe).
inline bool MsPassed(uint32_t now, uint32_t since, uint32_t ms) { return now - since >= ms; }
inline bool MsPassedMoreThan(uint32_t now, uint32_t since, uint32_t ms) { return now - since > ms; }

// Character cells: type 0: 8 x 15, type 1: 10 x 19, type 2: 12 x 24. Other types leave the values as given.
void GetFontCellSize(int fontType, int& cellWidth, int& lineHeight);

// Draws text with colour tags on the back surface (transparent, style 0).
void DrawTaggedText(int x, int y, int width, uint16_t fontColour, uint16_t backColour, int fontType,
                    std::string_view text);
// The text without its tags.
std::string StripTextTags(std::string_view text);
