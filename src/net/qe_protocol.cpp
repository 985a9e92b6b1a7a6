#include "net/qe_protocol.h"

#include <array>

namespace {

// A small fixed generator for the tables below (the tables are data; the generator only writes them down
// compactly). Numerical Recipes' LCG.
struct TableGen {
  uint32_t state;
  constexpr uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state;
  }
};

constexpr std::array<uint32_t, 256> MakeKindTable() {
  std::array<uint8_t, 256> perm{};
  for (int i = 0; i < 256; ++i) perm[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  TableGen g{0x51C0FFEEu};
  for (int i = 255; i > 1; --i) {  // shuffle 1..255, leave 0
    int j = 1 + static_cast<int>((g.Next() >> 8) % static_cast<uint32_t>(i));
    uint8_t t = perm[static_cast<size_t>(i)];
    perm[static_cast<size_t>(i)] = perm[static_cast<size_t>(j)];
    perm[static_cast<size_t>(j)] = t;
  }
  std::array<uint32_t, 256> table{};
  for (int i = 1; i < 256; ++i)
    table[static_cast<size_t>(i)] = (g.Next() & 0xFFFFFF00u) | perm[static_cast<size_t>(i)];
  return table;
}

constexpr std::array<uint8_t, 256> MakeKindInverse(const std::array<uint32_t, 256>& table) {
  std::array<uint8_t, 256> inv{};
  for (int i = 1; i < 256; ++i) inv[table[static_cast<size_t>(i)] & 0xFF] = static_cast<uint8_t>(i);
  return inv;
}

struct HeaderEntry {
  uint8_t length;
  char bytes[6];
};
using HeaderGrid = std::array<std::array<HeaderEntry, kHeaderColumns>, kHeaderRows>;

constexpr HeaderGrid MakeHeaders(uint32_t seed, const HeaderGrid* lengthsFrom) {
  HeaderGrid grid{};
  TableGen g{seed};
  for (int r = 0; r < kHeaderRows; ++r) {
    for (int c = 0; c < kHeaderColumns; ++c) {
      HeaderEntry& e = grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
      e.length = lengthsFrom ? (*lengthsFrom)[static_cast<size_t>(r)][static_cast<size_t>(c)].length
                             : static_cast<uint8_t>(2 + (g.Next() >> 12) % 5);
      for (int i = 0; i < 6; ++i) e.bytes[i] = static_cast<char>((g.Next() >> 16) & 0xFF);
      if (lengthsFrom) {
        // Same length, different first byte: the receiver tells the two forms apart by it.
        char other = (*lengthsFrom)[static_cast<size_t>(r)][static_cast<size_t>(c)].bytes[0];
        if (e.bytes[0] == other) e.bytes[0] = static_cast<char>(other ^ 0x5C);
      }
    }
  }
  return grid;
}

constexpr HeaderGrid kHeaders1 = MakeHeaders(0x0DDBA11u, nullptr);
constexpr HeaderGrid kHeaders2 = MakeHeaders(0xBADC0DEu, &kHeaders1);

constexpr std::array<uint32_t, 256> kKindTable = MakeKindTable();
constexpr std::array<uint8_t, 256> kKindInverse = MakeKindInverse(kKindTable);

std::string_view Header(const HeaderGrid& grid, int row, int column) {
  if (row < 0 || row >= kHeaderRows || column < 0 || column >= kHeaderColumns) return {};
  const HeaderEntry& e = grid[static_cast<size_t>(row)][static_cast<size_t>(column)];
  return std::string_view(e.bytes, e.length);
}

// A 32-bit mixer (the finaliser of MurmurHash3).
constexpr uint32_t Mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

}  // namespace

const std::array<uint32_t, 256> KindSubstitutionTable = kKindTable;

uint8_t SubstituteKind(uint8_t kind) { return kind == 0 ? 0 : static_cast<uint8_t>(kKindTable[kind] & 0xFF); }
uint8_t RestoreKind(uint8_t wireKind) { return kKindInverse[wireKind]; }

std::string_view HeaderTable1(int row, int column) { return Header(kHeaders1, row, column); }
std::string_view HeaderTable2(int row, int column) { return Header(kHeaders2, row, column); }

uint8_t HelloKindFromSeed(uint16_t seed) {
  uint32_t state = seed;
  state = state * 134775813u + 1u;
  uint64_t value = (static_cast<uint64_t>(state) * kHelloKindRange) >> 32;
  return static_cast<uint8_t>(value & 0xFF);
}

uint32_t SeedValue(std::string_view seed) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && i < seed.size(); ++i) v |= uint32_t{static_cast<uint8_t>(seed[i])} << (8 * i);
  return v;
}

TProtocolKeys DeriveProtocolKeys(uint32_t seed) {
  uint32_t h = Mix(seed ^ 0x6A09E667u);
  TProtocolKeys k;
  k.headerRow = static_cast<uint8_t>(h % kHeaderRows);
  k.headerColumn = static_cast<uint8_t>((h >> 8) % kHeaderColumns);
  k.scrambleMode = static_cast<uint8_t>((h >> 20) % kScrambleModes);
  k.checkValue = Mix(h ^ 0xBB67AE85u);
  return k;
}

uint8_t SelectorFromSeed(uint32_t seed) { return static_cast<uint8_t>(Mix(seed ^ 0x3C6EF372u) >> 24); }

uint8_t RekeySelector(uint8_t selector1, uint32_t checkValue) {
  return static_cast<uint8_t>(selector1 * 29u + (checkValue >> 8) + 17u);
}

int32_t CheckDerivationCountFromSeed(uint32_t seed) {
  return 7 + static_cast<int32_t>(Mix(seed ^ 0xA54FF53Au) % 6);
}

uint8_t ComputeMessageCheckByte(std::string_view messageSoFar, uint32_t checkValue) {
  uint32_t h = 2166136261u ^ checkValue;  // FNV-1a, keyed by the check value
  for (char c : messageSoFar) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  h = Mix(h);
  return static_cast<uint8_t>(h ^ (h >> 8) ^ (h >> 16) ^ (h >> 24));
}

uint8_t ComputeFightCheckByte(int selector, uint32_t checkValue, uint8_t selector1, uint8_t selector2) {
  if (selector < 1 || selector > 12) return 0;
  uint32_t s = static_cast<uint32_t>(selector);
  uint32_t v = checkValue;
  switch (selector % 4) {
    case 0: v = (v >> (s % 24)) + selector1; break;
    case 1: v = (v * (s * 2 + 1)) ^ selector2; break;
    case 2: v = (v >> 8) ^ (s * 0x9E3779B9u) ^ selector1; break;
    default: v = Mix(v + s) + selector2; break;
  }
  return static_cast<uint8_t>(v ^ (v >> 16));
}

std::string ComputeClientCheck(uint32_t checkValue) {
  uint32_t proof = Mix(checkValue ^ 0x510E527Fu);
  std::string m;
  m.push_back(static_cast<char>(24));
  for (int i = 0; i < 4; ++i) m.push_back(static_cast<char>((proof >> (8 * i)) & 0xFF));
  m.push_back(static_cast<char>(ComputeMessageCheckByte(m, checkValue)));
  return m;
}

namespace {
uint32_t FightMix(int32_t a, int32_t b, uint32_t salt) {
  uint32_t v = static_cast<uint32_t>(a) * 0x9E3779B1u ^ (static_cast<uint32_t>(b) + salt) * 0x85EBCA77u;
  v ^= v >> 15;
  v *= 0x2C1B3C6Du;
  v ^= v >> 12;
  return v;
}
}  // namespace

uint32_t FightCheckAddend(uint8_t kind) { return (static_cast<uint32_t>(kind) * 2654435761u >> 20) & 0x3FF; }
uint32_t FightIdMask(int32_t ownManId, int32_t randomCursor) { return FightMix(ownManId, randomCursor, 0x1D); }
uint8_t FightCountMask(int32_t ownManId, int32_t randomCursor) {
  return static_cast<uint8_t>(FightMix(ownManId, randomCursor, 0x2C));
}
uint8_t FightResultMask(int32_t ownManId, int32_t randomCursor) {
  return static_cast<uint8_t>(FightMix(ownManId, randomCursor, 0x3B));
}
uint8_t FightTargetMaskY(int32_t ownManId, int32_t randomCursor) {
  return static_cast<uint8_t>(FightMix(ownManId, randomCursor, 0x4A));
}
uint8_t FightTargetMaskX(int32_t ownManId, int32_t randomCursor) {
  return static_cast<uint8_t>(FightMix(ownManId, randomCursor, 0x59));
}
uint8_t FightNpcCellMask(int32_t ownManId, int32_t randomCursor, int slot, bool second) {
  return static_cast<uint8_t>(FightMix(ownManId, randomCursor, 0x68u + static_cast<uint32_t>(slot) * 2u + second));
}
uint32_t FightRosterMarker(int32_t characterValue, int32_t randomCursor) {
  return FightMix(characterValue, randomCursor, 0x77);
}
