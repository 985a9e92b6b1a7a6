// The skill database's name and index lookups of random ids over 3,000 names and 21,600 self-created
// records, against the plain scan from the first record that the lookups answer like.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "martial/ZQW_KF_Unit.h"

namespace bench_martial_lookup {

struct Fixture {
  ZQW_KFManager kf;
  std::vector<int32_t> ids;
  Fixture() {
    std::vector<SkillNameRecord> names;
    std::vector<SkillAttributeRecord> attributes;
    for (int i = 0; i < 3000; ++i) {
      names.push_back({1000 + i * 3, "武功" + std::to_string(i)});
      SkillAttributeRecord a;
      a.ArtId = 1000 + i * 3;
      attributes.push_back(a);
    }
    kf.SetSkillNames(std::move(names));
    kf.SetAttributes(std::move(attributes));
    std::string body;
    for (int i = 0; i < 21600; ++i) {
      const SelfArtRecord r = SelfArtRecord::Make(static_cast<uint16_t>(10001 + (i * 7) % 2400),
                                                  static_cast<uint8_t>(i % 15), "自创");
      body.append(reinterpret_cast<const char*>(r.Bytes.data()), SelfArtRecord::kSize);
    }
    kf.SetOwnSelfArts(body);
    std::mt19937 rng(42);
    for (int i = 0; i < 4096; ++i) {
      switch (rng() % 4) {
        case 0: ids.push_back(static_cast<int32_t>(1000 + rng() % 9000)); break;
        case 1: ids.push_back(static_cast<int32_t>((1000 + rng() % 9000) * 100 + 1 + rng() % 18)); break;
        case 2: ids.push_back(static_cast<int32_t>(10001 + rng() % 2400)); break;
        default: ids.push_back(static_cast<int32_t>((10001 + rng() % 2400) * 100 + 1)); break;
      }
    }
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

// The scan from the first record, stopping at the first match.
std::string LinearName(const ZQW_KFManager& kf, int32_t id) {
  const int d = SkillIdDigits(id);
  if (d == 4 || d == 6) {
    const int32_t key = id <= 9999 ? id : id / 100;
    for (size_t i = 0; i < kf.NameCount; ++i)
      if (kf.Names[i].ArtId == key) return kf.Names[i].Name;
  } else if (d == 5 || d == 7) {
    const int32_t key = id <= 99999 ? id : id / 100;
    for (const SelfArtRecord& r : kf.SelfArts)
      if (r.ArtId() == key) return r.Name();
  }
  return {};
}

int32_t LinearIndex(const ZQW_KFManager& kf, int32_t id) {
  const int d = SkillIdDigits(id);
  if (d == 4 || d == 6) {
    const int32_t key = id <= 9999 ? id : id / 100;
    for (size_t i = 0; i < kf.Attributes.size(); ++i)
      if (kf.Attributes[i].ArtId == key) return static_cast<int32_t>(i);
  } else if (d == 5 || d == 7) {
    const int32_t key = id <= 99999 ? id : id / 100;
    for (const SelfArtRecord& r : kf.SelfArts)
      if (r.ArtId() == key) return r.Category();
  }
  return -1;
}

void BM_GetSkillName(benchmark::State& state) {
  Fixture& f = F();
  size_t i = 0;
  std::string name;
  for (auto _ : state) {
    f.kf.GetSkillName(f.ids[i++ & 4095], 0, name);
    benchmark::DoNotOptimize(name);
  }
}
BENCHMARK(BM_GetSkillName);

void BM_GetSkillName_LinearScan(benchmark::State& state) {
  Fixture& f = F();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(LinearName(f.kf, f.ids[i++ & 4095]));
}
BENCHMARK(BM_GetSkillName_LinearScan);

void BM_IndexOfSkill(benchmark::State& state) {
  Fixture& f = F();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(f.kf.IndexOfSkill(f.ids[i++ & 4095]));
}
BENCHMARK(BM_IndexOfSkill);

void BM_IndexOfSkill_LinearScan(benchmark::State& state) {
  Fixture& f = F();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(LinearIndex(f.kf, f.ids[i++ & 4095]));
}
BENCHMARK(BM_IndexOfSkill_LinearScan);

}  // namespace bench_martial_lookup
