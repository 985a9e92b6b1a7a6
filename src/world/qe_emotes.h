// The fixed texts over men: the emote lines, the built-in sect names and the title lines of the name plate.
#pragma once

#include <array>

struct TEmoteRow {
  int Frames;
  std::array<const char*, 9> Texts;  // the columns of Tqe_Man::PlayEmote; "" adds nothing
};
extern const std::array<TEmoteRow, 28> EmoteTextTable;

// Sect names of sect ids 10..41.
extern const std::array<const char*, 32> kBuiltInSectNames;
// Title line of title index i = 1..100: profession[(i - 1) div 10] + grade[(i - 1) mod 10].
extern const std::array<const char*, 10> kTitleProfessions;
extern const std::array<const char*, 10> kTitleGrades;
// The ranked titles of the three first-light players.
extern const std::array<const char*, 3> kRankedTitles;
