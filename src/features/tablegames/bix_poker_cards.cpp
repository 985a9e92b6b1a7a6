#include "features/tablegames/bix_poker_cards.h"

#include <array>
#include <utility>

TPokerCombo PokerCombination(std::span<const uint8_t> cards) {
  for (uint8_t v : cards)
    if (PokerRank(v) == 0) return {};
  int key = 0, type = 0;
  if (cards.size() == 1) {
    type = kPokerSingle;
    key = cards[0];
  } else if (cards.size() == 2) {
    if (PokerRank(cards[0]) != PokerRank(cards[1])) return {};
    type = kPokerPair;
    key = PokerSuit(cards[0]) > PokerSuit(cards[1]) ? cards[0] : cards[1];
  } else if (cards.size() == 5) {
    std::array<uint8_t, 5> c{};
    for (size_t i = 0; i < 5; ++i) c[i] = cards[i];
    for (size_t i = 0; i < 4; ++i)
      for (size_t j = i + 1; j < 5; ++j)
        if (PokerRank(c[j]) < PokerRank(c[i])) std::swap(c[i], c[j]);
    int r[5];
    for (size_t i = 0; i < 5; ++i) r[i] = PokerRank(c[i]);
    int a = 0, b = 0;
    for (int x : r) {
      a += x == r[0];
      b += x == r[4];
    }
    bool straight = false;
    if (a == 4) {
      type = kPokerFour, key = c[0];
    } else if (b == 4) {
      type = kPokerFour, key = c[4];
    } else if (a == 3 && b == 2) {
      type = kPokerFullHouse, key = c[0];
    } else if (a == 2 && b == 3) {
      type = kPokerFullHouse, key = c[4];
    } else if (r[0] == 1 && r[1] == 10 && r[2] == 11 && r[3] == 12 && r[4] == 13) {
      straight = true, key = c[0];
    } else if (r[1] == r[0] + 1 && r[2] == r[0] + 2 && r[3] == r[0] + 3 && r[4] == r[0] + 4) {
      straight = true, key = r[0] == 2 ? c[0] : c[4];
    } else {
      return {};
    }
    if (straight) {
      const int s = PokerSuit(c[0]);
      bool flush = true;
      for (uint8_t v : c) flush = flush && PokerSuit(v) == s;
      type = flush ? kPokerStraightFlush : kPokerStraight;
    }
  } else {
    return {};
  }
  return {static_cast<uint8_t>(type), static_cast<uint8_t>(PokerStrength(PokerRank(key))),
          static_cast<uint8_t>(PokerSuit(key))};
}

bool PokerBeats(const TPokerCombo& combo, uint8_t lastType, uint8_t lastStrength, uint8_t lastSuit) {
  const int t = combo.Type, k = combo.KeyStrength, ks = combo.KeySuit;
  const int L = lastType, K = lastStrength, S = lastSuit;
  if (t == kPokerFour) return !(L == kPokerStraightFlush || (L == kPokerFour && k < K));
  if (t == kPokerStraightFlush) return !(L == kPokerStraightFlush && (k < K || (k == K && S > ks)));
  if (t < kPokerSingle || t > kPokerFullHouse) return false;
  if (L == kPokerFree) return true;
  if (t != L) return false;
  if (K != 0) {
    if (K > k) return false;
    if (t <= kPokerStraight && K == k && S > ks) return false;
  }
  return true;
}

void PokerSortHand(std::span<uint8_t> cards) {
  // Zeros and unknown values sort after every card.
  const auto order = [](uint8_t v) { return PokerRank(v) == 0 ? 1000 : PokerRank(v) * 10 + PokerSuit(v); };
  for (size_t i = 0; i + 1 < cards.size(); ++i) {
    size_t m = i;
    for (size_t j = i + 1; j < cards.size(); ++j)
      if (order(cards[j]) < order(cards[m])) m = j;
    std::swap(cards[i], cards[m]);
  }
}
