// Lists of account ids, each a set of inclusive ranges ("1-70, 900, 1000-1010"), as the game master's
// account settings give them.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class TIdList {
 public:
  TIdList() = default;
  // Ranges and single ids separated by commas, semicolons or blanks; malformed parts are skipped.
  static TIdList Parse(std::string_view text);
  bool Contains(int64_t id) const;
  bool Empty() const { return ranges_.empty(); }
  void Add(int64_t lo, int64_t hi) { ranges_.push_back({lo, hi}); }

 private:
  std::vector<std::pair<int64_t, int64_t>> ranges_;
};

// The accounts whose jail commands are written to the prison log (the setting PrisonLogIds; by default the
// built-in accounts 100, 127, 130, 145, 151, 311, 312, 324 and 329).
extern TIdList qe_PrisonLogIds;
TIdList DefaultPrisonLogIds();
