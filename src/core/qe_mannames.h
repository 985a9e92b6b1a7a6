// Man names of cross-server play: a man's server name shortened for the figures of a fight.
#pragma once

#include <string>
#include <string_view>

// The edition's cut of a server name (5 bytes from start-up).
inline int ManNameCutBytes = 5;

// The name cut to its first ManNameCutBytes bytes, never splitting a double-byte character.
inline std::string ShortenManName(std::string_view name) {
  size_t n = 0;
  const size_t limit = ManNameCutBytes > 0 ? static_cast<size_t>(ManNameCutBytes) : 0;
  while (n < name.size()) {
    const size_t step = static_cast<uint8_t>(name[n]) >= 0x81 && n + 1 < name.size() ? 2 : 1;
    if (n + step > limit) break;
    n += step;
  }
  return std::string(name.substr(0, n));
}
