// The recipe table with 17,000 records. FillRecipeList of a two-pass code (41010: gear of kinds 31 and 32)
// and of a skill-master code (95, whose master adds a second scan by group) against the 20 ms game tick
// (counter share_of_20ms_tick; goal: under 0.10 each). LoadFromFile of the 17,000 records (935,000 bytes)
// against reading the same file alone (BM_RecipeFileReadOnly; goal: the load's time within 2x the
// read's).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_tick.h"
#include "features/life/Dorn_ComPos.h"
#include "features/life/Dorn_ComPos_Lists.h"
#include "foundation/qe_file.h"
#include "platform/files.h"

namespace bench_life_recipes {

// 17,000 records: one in 160 a plain kind-31/32 product, one in 200 in a skill-master group, the rest other
// plain products, so that no list reaches its line limit and every scan runs to the end.
std::string RecipeFileBytes() {
  std::string data(static_cast<size_t>(TDorn_ComPos::kSlots) * TDorn_ComPos::kRecordBytes, '\0');
  for (int i = 0; i < TDorn_ComPos::kSlots; ++i) {
    CraftRecipeRecord r{};
    r.Product = static_cast<uint16_t>(1000 + i);
    if (i % 160 == 0) r.Product = static_cast<uint16_t>(31000 + i / 160);
    r.Materials[0] = {static_cast<int16_t>(500 + i % 300), 2};
    r.Materials[1] = {static_cast<int16_t>(800 + i % 200), 1};
    r.Level = static_cast<uint8_t>(i % 90);
    r.Skills[0] = {190000 + (i % 11) * 10, static_cast<uint16_t>(1 + i % 50)};
    if (i % 200 == 7) r.RecipeGroup = (i / 200) % 2 ? 25003 : 25000 + 100 * (1 + i % 3) + 23;
    std::memcpy(&data[static_cast<size_t>(i) * TDorn_ComPos::kRecordBytes], &r, sizeof r);
  }
  return data;
}

struct RecipeFolder {
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("qe_bench_recipes_" + std::to_string(::getpid()));
  std::string saved = qe_ShareRoot;
  RecipeFolder() {
    std::filesystem::create_directories(root / "dat");
    const std::string bytes = RecipeFileBytes();
    std::ofstream(root / "dat" / "cmpnent.dat", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    qe_ShareRoot = root.string() + "/";
  }
  ~RecipeFolder() {
    qe_ShareRoot = saved;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

TRecipeListContext RecipeContext() {
  TRecipeListContext c;
  c.tool = 45003;
  c.mapNumber = 3;
  c.hasAdvancedSkill = [](uint8_t, uint8_t, uint16_t) { return true; };
  c.skillValue = [](uint8_t, uint8_t) -> uint16_t { return 100; };
  c.skillMaster = [](int) { return std::pair<int, int>(2, 3); };
  c.itemKind = [](uint16_t p) -> uint8_t { return static_cast<uint8_t>(p % 7); };
  c.isGearItem = [](uint16_t) { return false; };
  c.excludedFromRecycle = [](uint16_t) { return false; };
  return c;
}

void BM_RecipeFillList(benchmark::State& state) {
  auto table = std::make_unique<TDorn_ComPos>();
  table->LoadFromBytes(RecipeFileBytes());
  const TRecipeListContext ctx = RecipeContext();
  const auto code = static_cast<uint16_t>(state.range(0));
  size_t lines = 0;
  for (auto _ : state) {
    TRecipeList list = FillRecipeList(*table, code, ctx);
    lines = list.lines.size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["lines"] = static_cast<double>(lines);
  benchkit::TickShare(state);
}
BENCHMARK(BM_RecipeFillList)->Arg(41010)->Arg(95)->Unit(benchmark::kMicrosecond);

void BM_RecipeLoadFromFile(benchmark::State& state) {
  RecipeFolder folder;
  auto table = std::make_unique<TDorn_ComPos>();
  for (auto _ : state) {
    table->LoadFromFile();
    benchmark::DoNotOptimize(table->Count());
  }
  if (table->Count() != TDorn_ComPos::kSlots) state.SkipWithError("the table file was not read");
  benchkit::TickShare(state);
}
BENCHMARK(BM_RecipeLoadFromFile)->Unit(benchmark::kMicrosecond);

void BM_RecipeFileReadOnly(benchmark::State& state) {
  RecipeFolder folder;
  std::string data;
  for (auto _ : state) {
    plat::ReadWholeFile(folder.root / "dat" / "cmpnent.dat", data);
    benchmark::DoNotOptimize(data.data());
  }
}
BENCHMARK(BM_RecipeFileReadOnly)->Unit(benchmark::kMicrosecond);

}  // namespace bench_life_recipes
