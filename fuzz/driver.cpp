// Smoke driver for fuzz targets in the ordinary (GCC, sanitizer) build: `fuzz_smoke <target> <seed folder>`
// runs every file of the seed folder through the named target, then a bounded number of seeded random
// inputs made by mutating the seeds. Long runs use libFuzzer, one program per target.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace {

std::vector<std::vector<uint8_t>> LoadSeeds(const std::filesystem::path& dir) {
  std::vector<std::vector<uint8_t>> seeds;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return seeds;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

void Mutate(std::vector<uint8_t>& d, std::mt19937& rng, size_t maxLen) {
  const int steps = 1 + static_cast<int>(rng() % 8);
  for (int s = 0; s < steps; ++s) {
    switch (rng() % 6) {
      case 0:  // flip a bit
        if (!d.empty()) d[rng() % d.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1:  // set a byte to an interesting value
        if (!d.empty()) {
          static const uint8_t kVals[] = {0, 1, 0x7F, 0x80, 0xFF, 0xFE, 0x10, 0x40};
          d[rng() % d.size()] = kVals[rng() % sizeof(kVals)];
        }
        break;
      case 2:  // insert random bytes
        if (d.size() < maxLen) {
          size_t n = 1 + rng() % 8;
          size_t at = d.empty() ? 0 : rng() % (d.size() + 1);
          for (size_t i = 0; i < n && d.size() < maxLen; ++i)
            d.insert(d.begin() + static_cast<long>(at), static_cast<uint8_t>(rng()));
        }
        break;
      case 3:  // erase a range
        if (!d.empty()) {
          size_t at = rng() % d.size();
          size_t n = 1 + rng() % std::min<size_t>(16, d.size() - at);
          d.erase(d.begin() + static_cast<long>(at), d.begin() + static_cast<long>(at + n));
        }
        break;
      case 4:  // truncate
        if (!d.empty()) d.resize(rng() % d.size());
        break;
      default:  // overwrite a little-endian word with an extreme value
        if (d.size() >= 4) {
          size_t at = rng() % (d.size() - 3);
          static const uint32_t kWords[] = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFu, 0x10000u};
          uint32_t w = kWords[rng() % 6];
          std::memcpy(&d[at], &w, 4);
        }
        break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_smoke <target> <seed folder> [--runs=N] [--max-len=N] [--seed=N]\n");
    return 2;
  }
  int (*entry)(const uint8_t*, size_t) = nullptr;
  for (const FuzzTarget& t : FuzzTargets())
    if (std::strcmp(t.name, argv[1]) == 0) entry = t.entry;
  if (!entry) {
    std::fprintf(stderr, "fuzz_smoke: no target named %s\n", argv[1]);
    return 2;
  }
  std::filesystem::path seedDir;
  long runs = 1000;
  size_t maxLen = 4096;
  unsigned seed = 12345;
  for (int i = 2; i < argc; ++i) {
    if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::atol(argv[i] + 7);
    else if (std::strncmp(argv[i], "--max-len=", 10) == 0) maxLen = static_cast<size_t>(std::atol(argv[i] + 10));
    else if (std::strncmp(argv[i], "--seed=", 7) == 0) seed = static_cast<unsigned>(std::atol(argv[i] + 7));
    else seedDir = argv[i];
  }
  auto seeds = LoadSeeds(seedDir);
  for (const auto& s : seeds) entry(s.data(), s.size());
  if (seeds.empty()) seeds.push_back({});
  std::mt19937 rng(seed);
  for (long r = 0; r < runs; ++r) {
    std::vector<uint8_t> d = seeds[static_cast<size_t>(r) % seeds.size()];
    if (d.empty() || rng() % 4 == 0) {  // sometimes start from noise
      d.resize(rng() % 256);
      for (auto& b : d) b = static_cast<uint8_t>(rng());
    }
    Mutate(d, rng, maxLen);
    entry(d.data(), d.size());
  }
  std::printf("fuzz smoke: %zu seeds, %ld mutated runs, no failure\n", seeds.size() - (seeds.size() == 1 && seeds[0].empty() ? 1 : 0), runs);
  return 0;
}
