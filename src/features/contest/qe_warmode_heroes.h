// The war mode's heroes: the two hero files ("dat\Dota.dat", 51 hero records of 1,473 bytes, and
// "dat\Dota_Note.DAT", 1,020 skill notes of 101 bytes), the built-in name, room-figure and look tables, and
// the local start of a war battle (a fight-start record handed to the kind-209 handler as if the server had
// sent it).
#pragma once

#include <cstdint>
#include <string>

struct Tqe_Session;

inline constexpr int kWarHeroes = 51;
inline constexpr size_t kHeroRecordSize = 1473, kHeroFileSize = kWarHeroes * kHeroRecordSize;
inline constexpr size_t kHeroNoteSize = 101, kHeroNoteCount = 1020, kHeroNoteFileSize = kHeroNoteCount * kHeroNoteSize;

// One skill level of a hero record.
struct THeroSkillLevel {
  int32_t Code = 0;
  std::string Name;
  uint8_t UseKind = 0;
  uint16_t ForceCost = 0;
  uint8_t Carried = 0;
  uint8_t Reach = 0;
  uint16_t CooldownSeconds = 0;
  uint8_t LevelNeeded = 0;
  uint8_t ActionKind = 0;
  int32_t EffectArea = 0;
};

// The name a hero number (0..51) shows; row 0 is the random hero. Empty outside the table.
const char* HeroName(int hero);
// The room figure's NPC code and the combatant's look code of hero 1..51; 0 outside the table.
uint16_t HeroNpcCode(int hero);
uint16_t HeroLookCode(int hero);

// Reads both hero files again from the data folder. A missing hero file leaves both tables; a missing note
// file leaves the note table; a file shorter than its table keeps the previous table (a warning line).
void LoadHeroTables();
// Forgets both tables (all zero), for a new start.
void ClearHeroTables();
// The hero record's fields (hero 1..51; zeros outside).
uint8_t HeroClass(int hero);
std::string HeroRecordName(int hero);
uint8_t HeroBaseReach(int hero);
THeroSkillLevel HeroSkill(int hero, int skill, int level);  // skill 1..4, level 1..5
// The note record number (1-based) of hero h, skill k, level l, and its text ("" outside the table).
int HeroNoteRecord(int hero, int skill, int level);
std::string HeroSkillNote(int hero, int skill, int level);

// The 24-byte fight-start record of a local war battle on a scene.
std::string WarModeFightStartRecord(int32_t sceneId);
// Starts a war battle on the client: the record goes to the kind-209 handler of the dispatcher; nothing goes
// to the server. A negative scene id starts nothing.
void StartWarModeFight(Tqe_Session& session, int32_t sceneId);
