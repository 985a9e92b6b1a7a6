#include "net/qe_idlist.h"

#include <cstdlib>
#include <string>

TIdList DefaultPrisonLogIds() { return TIdList::Parse("100, 127, 130, 145, 151, 311, 312, 324, 329"); }

TIdList qe_PrisonLogIds = DefaultPrisonLogIds();

TIdList TIdList::Parse(std::string_view text) {
  TIdList list;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find_first_of(", \t;", i);
    std::string part(text.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
    i = j == std::string_view::npos ? text.size() : j + 1;
    if (part.empty()) continue;
    size_t dash = part.find('-', 1);
    char* end = nullptr;
    long long lo = std::strtoll(part.c_str(), &end, 10);
    if (end == part.c_str()) continue;
    long long hi = lo;
    if (dash != std::string::npos) {
      if (end != part.c_str() + dash) continue;
      const char* second = part.c_str() + dash + 1;
      hi = std::strtoll(second, &end, 10);
      if (end == second || *end) continue;
    } else if (*end) {
      continue;
    }
    if (hi < lo) continue;
    list.Add(lo, hi);
  }
  return list;
}

bool TIdList::Contains(int64_t id) const {
  for (const auto& [lo, hi] : ranges_) {
    if (id >= lo && id <= hi) return true;
  }
  return false;
}
