// What the fight screen writes over the combatants: names, titles, marks, bars, rising numbers, the detail
// lines (sect, organisation, states, life) and the result marks; and the tables these use.
#pragma once

#include <cstdint>
#include <string_view>

class TRV_Fight;
struct Human;

// One rising figure: mode 0 the decimal text (its minus dropped), 1 the plus sign, 2 "Miss". Drawn as text
// or with the picture digits of the colour kind (1..14), as the player's options say.
void DrawDamageNumber(int32_t x, int32_t y, int32_t colourKind, std::string_view text, uint8_t mode);
uint16_t DamageNumberColour(int32_t colourKind);
// 7 x seconds + 5, at most 40.
uint8_t TimedStateBarWidth(int32_t seconds);
std::string_view GetSectNameById(int32_t sectId);
std::string_view FightStateName(int slot);      // slots 1..27; "" outside
std::string_view FightInjuryText(int32_t value);  // slot 23's text; "" outside 1..250
std::string_view FightRoleTitle(int table, int index);  // table 1 (kind 11, 1..36) or 2 (kind 13, 1..23)
std::string_view MartialTitleOf(int32_t key);   // "" when the key is not in the table
// The overlay anchor of merged entry i.
struct TOverlayAnchor {
  int32_t X, Yb, Y;
};
TOverlayAnchor OverlayAnchor(const TRV_Fight& f, const Human& h);
// How far over the overlay anchor a man's head ends: the lines over a head (name, gauge and life bars, the
// pointer arrow, the result mark) stand above it.
constexpr int32_t kManHeadRise = 96;
// The anchor of the lines over the head of a combatant whose overlay anchor is y: y itself, or, for a figure
// drawn shorter than a man this frame (its top lower than y - kManHeadRise), as much lower as its top is, so
// that its name stands just over it and not over the figures behind.
int32_t OverHeadAnchor(const Human& h, int32_t y);
// How far the gains plate of a won fight (188 by 144 from (306, 206), its lines from y 230) moves down (or,
// negative, up) from its place in the middle of the screen: not at all while no combatant on screen stands
// under it with its name, bars and result mark; else to the nearest place straight above or below them where it
// covers none of them, between the leave prompt's bar at the top and the HUD (0 when there is none). The view
// centres on the own man, so the plate's place is where he stands: moved, it leaves him, the fallen and the
// marks over them whole beside it. Read after the figures of the frame are drawn.
int32_t GainsPlateShift(const TRV_Fight& f);
// Detail lines of merged entry index at the anchor (x, y).
void DrawSectName(const TRV_Fight& f, int index, int32_t x, int32_t y);
void DrawOrganizationName(const TRV_Fight& f, int index, int32_t x, int32_t y);
void DrawStateLines(const TRV_Fight& f, int index, int32_t x, int32_t y);
void DrawLifeText(const TRV_Fight& f, int index, int32_t x, int32_t y);
void DrawLinkedLifeText(const TRV_Fight& f, int index, int linked, int32_t x, int32_t y);
// The rising figures of one entry: the early ones (popup) and the late ones (guard hits, gains, hits).
void DrawEarlyFigures(TRV_Fight& f, int index, int32_t X, int32_t Y);
void DrawLateFigures(TRV_Fight& f, int index, int32_t X, int32_t Y);
// The rising figures' step counters of a player record, once per engine step: gains 3 and 4 and the
// counter-attack count up while running and stop at 30 (the counter-attack's damage cleared); the mount's
// damage rises while the mount lives, back to 0 at 30 with its damage cleared.
void AdvanceRisingFigureSteps(Human& h);
// The result marks blink once the fight's end code is a win or a loss (1, 11, 22, 101, 111, 222); the
// screen's result flag stays on until the next fight.
void UpdateResultMarks(const TRV_Fight& f);
// Players of the camp battles (fight kinds 11, 13, 15) drawn with their role's figure; false for other kinds.
class TRV;
bool DrawCampPlayerFigure(TRV& rv, int32_t index, int32_t x, int32_t y, int32_t frame, int32_t direction);
int32_t CampRoleFigure(uint8_t kind, int role);  // 0 outside the tables
// Fight kind 19: whether the entry's war team (1..14) holds an item of the code (absent team hook: false).
bool IsWarModeFlagHolder(const TRV_Fight& f, int index, uint16_t code);
