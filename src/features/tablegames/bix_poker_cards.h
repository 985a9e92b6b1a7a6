// The cards of the card-shedding table: a card value 1..52 gives its rank and suit, a rank its playing
// strength, and a selection of cards the combination it forms and whether that combination may go on the
// table's last play.
#pragma once

#include <cstdint>
#include <span>

// Rank 1 (ace) .. 13 (king); suit 1 clubs, 2 diamonds, 3 hearts, 4 spades. Values outside 1..52 give 0.
inline int PokerRank(int v) { return v >= 1 && v <= 52 ? (v - 1) % 13 + 1 : 0; }
inline int PokerSuit(int v) { return v >= 1 && v <= 52 ? (v - 1) / 13 + 1 : 0; }
// Playing strength of a rank: 3 is 1, ..., king 11, ace 12, 2 is 13 (the highest); 0 for no rank.
inline int PokerStrength(int rank) { return rank >= 1 && rank <= 13 ? (rank + 10) % 13 + 1 : 0; }

// The 3 of clubs opens a deal.
inline constexpr uint8_t kPokerClubThree = 3;

// Combination types as the play messages carry them; kPokerTypeNames gives their table texts.
enum : uint8_t {
  kPokerFree = 0, kPokerSingle = 1, kPokerPair = 2, kPokerStraight = 3, kPokerFullHouse = 4,
  kPokerFour = 5, kPokerStraightFlush = 6, kPokerPass = 7
};
inline constexpr const char* kPokerTypeNames[8] = {"随意", "单张", "一对", "顺子", "葫芦", "四条", "同花顺", "无"};
inline constexpr const char* kPokerSuitNames[5] = {"无", "梅花", "方块", "红心", "黑桃"};

struct TPokerCombo {
  uint8_t Type = 0;         // 1..6; 0: the cards form no combination
  uint8_t KeyStrength = 0;  // the key card's strength
  uint8_t KeySuit = 0;      // the key card's suit
};

// The combination of the selected cards (one, two or five; other counts, unknown values and shapes give
// type 0).
TPokerCombo PokerCombination(std::span<const uint8_t> cards);
// Whether a combination may be played on the table's last play (last type 0: nothing to beat).
bool PokerBeats(const TPokerCombo& combo, uint8_t lastType, uint8_t lastStrength, uint8_t lastSuit);
// Sorts card values by rank (ace first, king last), equal ranks by suit ascending; zeros go last.
void PokerSortHand(std::span<uint8_t> cards);
