// The fight screen's own state that lives for one fight and that the fight object does not keep (hot-key
// flags, the watched id, the leave prompt's values, the cell effects, the hover timers of the command bar),
// the hooks through which it reaches windows and tables owned elsewhere (absent: the rule for a missing
// window), and the drawing trace that tests and tracing listen to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TRV_Fight;
struct Human;

struct TFightScreenState {
  uint8_t SkillKeyFlags[2] = {};  // [0] a Ctrl hot key chose an art, [1] an Alt hot key chose a special art
  uint8_t RangeShown = 0;
  int32_t TargetIdState = 0;      // 0 none, 1 the id is being typed, else the watched combatant id
  uint8_t StateBlock = 0;         // hot keys refused in this state
  uint8_t TestPause = 0;
  uint8_t EndFlag = 0, EndReady = 0, EndDecided = 0;
  uint16_t EndCheck = 0;
  uint8_t MoveConfirmStep = 0;    // 1..3 while the own move is being confirmed
  uint8_t ClosingCountdown = 0, BeastDestroyed = 0, BattleTitle = 0;
  int32_t StudyPointsAtStart = 0;
  uint64_t ExperienceAtStart = 0;
  uint8_t SeeStealth = 0, RevealConcealed = 0, ShowResult = 0;
  int32_t RedGuardian = 0, GreenGuardian = 0, Side1EmblemCode = 0;
  uint8_t TokenCellX = 0, TokenCellY = 0;
  uint8_t GuardianCells[2][2] = {};  // (x, y) of the two guardian cells of fight kind 11
  // The command bar's hover: the pointer arrived on button i at HoverSince[i] while HoverStarted[i].
  uint8_t HoverStarted[35] = {};
  uint32_t HoverSince[35] = {};
  // Cell effects (y, x): kind, running flag, frame counter.
  struct TCellEffect {
    uint8_t Kind = 0, Running = 0, Counter = 0;
  };
  TCellEffect CellEffects[251][251] = {};
  // Rows y of CellEffects that may hold a running effect (set by StartFightCellEffect, cleared once a frame
  // finds none running in the row): a frame passes over the other rows.
  uint8_t RowsWithEffects[251] = {};
  // The gain text over a player (the code's combatant), rising by a step each frame after 200 ms.
  struct TGainText {
    uint8_t Running = 0, Step = 0;
    int32_t Code = 0;
    uint32_t StartedAt = 0;
    char Text[12] = {};
  } GainText;
};
extern TFightScreenState qe_FightScreen;
// Called when a fight is entered: everything back to its start values.
void ResetFightScreenState();
// Starts the gain text over the player of a code (the server's gain message): the value in decimal,
// rising from step 0.
void StartFightGainText(int32_t code, uint16_t value, uint32_t now);
// Starts a cell effect on cell (y, x) of a kind; a cell outside the grid is dropped with a warning line.
void StartFightCellEffect(int y, int x, uint8_t kind);

// Settings of the test and statistics displays ([FightTest] of "setting\Setting.ini": TestAccounts, a list of
// man ids, and StatisticsManId); empty and 0 by default, so no account gets them.
struct TFightScreenSettings {
  std::vector<int32_t> TestAccountIds;
  int32_t StatisticsManId = 0;
};
extern TFightScreenSettings qe_FightScreenSettings;
void LoadFightScreenSettings(const std::string& programFolder);
bool IsFightTestAccount(int32_t id);

// The answers of the owners that exist: the role's study points, combat experience and item check, the
// shared text input dialog for the typed target id, the own man's portrait sex and head kind.
namespace FightScreenOwners {
int32_t StudyPoints();
uint64_t CombatExperience();
bool HoldsItem(uint16_t code);
std::string TargetIdText();
void SetTargetIdText(const std::string& text);
void AskTargetId(const std::string& question);
int OwnSex();
int OwnHeadKind();
}  // namespace FightScreenOwners

// Windows, tables and features owned elsewhere; absent until their owner sets them (those whose owner
// exists answer through it by default).
struct TFightScreenHooks {
  // The martial-art window's hot-key table: the art of entry (row, column); 0 none.
  int32_t (*WugonHotKey)(int row, int column) = nullptr;
  // The hot-key row of the weapon in hand; absent: the fight rules' row by weapon class.
  int (*WeaponHotKeyRow)(uint16_t weapon) = nullptr;
  // The special art of a hot-key slot: 0 none, -1 the weapon in hand does not fit.
  int32_t (*FightHotKeySkill)(int slot) = nullptr;
  // A per-character option byte of the game settings (88 figures shown, 90 picture digits); absent: the
  // settings object, else 0 for 90 and 1 for 88.
  int (*GameOption)(int n) = nullptr;
  // The war-mode window of fight kind 19 takes a key.
  void (*WarModeKey)(uint16_t key) = nullptr;
  // The shared text input dialog: its text (read and written back) and the question.
  std::string (*TargetIdText)() = &FightScreenOwners::TargetIdText;
  void (*SetTargetIdText)(const std::string& text) = &FightScreenOwners::SetTargetIdText;
  void (*AskTargetId)(const std::string& question) = &FightScreenOwners::AskTargetId;
  // The mercenary window's list (double click on the own mercenary).
  bool (*OpenMercenaryList)() = nullptr;
  // The query pop-up of the headquarters answers: Open(source, kind).
  void (*OpenQueryPopup)(int source, int kind) = nullptr;
  // The role's item check (at least one of the code held).
  bool (*HoldsItem)(uint16_t code) = &FightScreenOwners::HoldsItem;
  // The role's study points and combat experience (the gains shown after a won fight).
  int32_t (*StudyPoints)() = &FightScreenOwners::StudyPoints;
  uint64_t (*CombatExperience)() = &FightScreenOwners::CombatExperience;
  // The role's kill list (entries 1..8: name and count), spoils gold and kill tallies 1..3.
  bool (*KillListEntry)(int j, std::string& name, int32_t& count) = nullptr;
  int32_t (*SpoilsGold)() = nullptr;
  int32_t (*KillTally)(int n) = nullptr;
  // A cell kind of the role's cell table (the effect kind a cell event starts).
  uint8_t (*CellKind)(int y, int x) = nullptr;
  // The sect byte of an NPC table record (0..10000); absent: none.
  uint8_t (*NpcSectByte)(int32_t npcIndex) = nullptr;
  // The role's portrait (sex 1 or 2, head kind) and the portrait store pictures by name.
  int (*OwnSex)() = &FightScreenOwners::OwnSex;
  int (*OwnHeadKind)() = &FightScreenOwners::OwnHeadKind;
  // The role's debug overlay flag (the test displays need it on).
  bool (*DebugOverlayOn)() = nullptr;
  // The random numbers of the battle entry answers (tests fix them); absent: RandInt.
  int32_t (*Random)(int32_t n) = nullptr;
};
extern TFightScreenHooks qe_FightScreenHooks;

// What the fight screen drew, for tests and tracing: a text or a picture (element or store name, cell) at a
// screen point. Absent by default; the drawing never allocates for it when absent.
struct TFightScreenMark {
  char Kind;                // 't' text, 'p' picture cell, 'n' number character, 'b' bar
  int32_t X, Y;
  std::string_view Text;    // the text, or the picture's name
  int32_t Colour;           // text colour, or the picture column
  int32_t Extra;            // text style, or the picture row
};
extern void (*qe_FightScreenTrace)(const TFightScreenMark& mark);
inline void TraceFightScreen(char kind, int32_t x, int32_t y, std::string_view text, int32_t colour,
                             int32_t extra) {
  if (qe_FightScreenTrace) qe_FightScreenTrace(TFightScreenMark{kind, x, y, text, colour, extra});
}
// DrawFightText with the trace.
void FightScreenText(int style, int32_t x, int32_t y, std::string_view text, int32_t lineHeight, int32_t colour);
// A text with up to 64 bytes built without the heap.
struct TFightLine {
  char Bytes[96];
  int Length = 0;
  TFightLine& operator<<(std::string_view s);
  TFightLine& operator<<(int64_t v);
  std::string_view View() const { return {Bytes, static_cast<size_t>(Length)}; }
  int Size() const { return Length; }
};
