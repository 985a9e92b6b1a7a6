// The collection state of the events message (sub-code 151): the claim, card and card-reward flag sets with
// their accessors (the card window and the shell's notices read them), a five-entry table, a 7-byte record
// and the own character's seven true-martial values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct TCollectionState {
  // The 862-byte flag area: claim flags 1..40 (bytes 0..4), card flags 1..6400 (5..804), card reward flags
  // 1..400 (805..854), the 7-byte record (855..861). Flag n of a set is bit n mod 8 of byte (n - 1) div 8.
  std::array<uint8_t, 862> flags{};
  struct TEntry {
    uint8_t a = 0;
    uint16_t b = 0;
  };
  std::array<TEntry, 5> entries{};  // entries 1..5 at [0..4]
  std::array<uint16_t, 7> trueMartial{};  // values 1..7 at [0..6]

  // 1 << (n mod 8) when on, else its complement within the byte.
  static uint8_t FlagBitMask(bool on, int bit);
  // A flag number 0 is no flag: the getters say false and the setters do nothing. Numbers above the set's
  // size likewise.
  bool IsClaimFlagSet(int n) const { return Get(0, 40, n); }
  void SetClaimFlag(int n, bool on) { Set(0, 40, n, on); }
  bool IsCardFlagSet(int n) const { return Get(5, 6400, n); }
  void SetCardFlag(int n, bool on) { Set(5, 6400, n, on); }
  bool IsCardRewardFlagSet(int n) const { return Get(805, 400, n); }
  void SetCardRewardFlag(int n, bool on) { Set(805, 400, n, on); }

 private:
  bool Get(size_t base, int size, int n) const;
  void Set(size_t base, int size, int n, bool on);
};

TCollectionState& EventCollection();
