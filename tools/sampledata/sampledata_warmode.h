// The war mode's sample colours, shared with the tests that look for them on the screen.
#pragma once

#include <cstdint>

namespace sampledata {

struct SampleFolder;

constexpr uint16_t kWarHudColour = 0x2945;      // "war19_01": the war-mode HUD's background
constexpr uint16_t kWarLifeBarColour = 0xF800;  // "war19_04": the life bar
constexpr uint16_t kWarButtonColour = 0x6B4D;   // the command buttons
constexpr uint16_t kWarSkillColour = 0x05F5;    // the skill icons "Dota1".."Dota48"
constexpr uint16_t kWarReadyFrameColour = 0x07E0;  // "Dota116": the rim round a skill that is ready
constexpr uint16_t kWarGoodsItem = 28055;       // the first goods of the shop's table
// The goods' icons ("bm09611", "bm09612"), each in a colour of its own, so that a player sees what is for sale.
constexpr uint16_t kWarGoodsIcon = 9611, kWarGoodsIconColour = 0x45DF;
constexpr uint16_t kWarGoods2Icon = 9612, kWarGoods2IconColour = 0xDDC4;
// The battlefield's heroes: the body colour of hero 5's figure (look 10694, the own hero of the war
// accounts) and of hero 9's (扫地僧, look 10693, the rival 敌手).
constexpr uint16_t kWarOwnHeroColour = 0x03FF;
constexpr uint16_t kWarRivalHeroColour = 0xF81F;
// The HUD's chat field (right of its channel button): a light inset the chat line is typed into.
constexpr uint16_t kWarChatFieldColour = 0xCE59;

// The war battle's effect strips ("pic\twelve2.mrg"): kWarEffectFrames frames side by side, each of the size the
// battle cuts: "twelve_9" the own hero's level-up, "twelve_8" the screen's one-shot animation, each drawn in
// its colour (and a light yellow).
constexpr int kWarEffectFrames = 20;
constexpr int kWarLevelUpWidth = 250, kWarLevelUpHeight = 390;
constexpr int kWarBlastWidth = 640, kWarBlastHeight = 480;
constexpr uint16_t kWarLevelUpColour = 0xFE60, kWarBlastColour = 0xF980;

// A hero's figure of the look (walking, standing, striking): a body of the colour with a light band.
void AddHeroFigure(SampleFolder& f, int32_t look, uint16_t colour);

}  // namespace sampledata
