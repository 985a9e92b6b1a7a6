// The list of self-created arts as the server sends it at the entry: sub-code 3 with 2,700 records and the
// chunks 21..27 of 2,700 records each, handled in one go, against the 20 ms game tick (counter
// "tick_share", goal below 0.10).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_tick.h"
#include "features/martial_create/qe_martial_create.h"
#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_martialrecords.h"

namespace bench_martial_create {

std::string Chunk(uint8_t sub, int base) {
  std::string body(1, static_cast<char>(sub));
  for (int i = 0; i < 2700; ++i) {
    std::string r(SelfArtRecord::kSize, '\x01');
    const int id = 10000 + base + i;
    r[0] = static_cast<char>(id & 0xFF);
    r[1] = static_cast<char>((id >> 8) & 0xFF);
    r[9] = 4;
    body += r;
  }
  return body;
}

void BM_SelfArtListAndChunks(benchmark::State& state) {
  ZQW_KFManager kf;
  Tqe_MartialRecords records;
  KFManager = &kf;
  qe_MartialRecords = &records;
  std::string chunks[8];
  for (int c = 0; c < 8; ++c) chunks[c] = Chunk(static_cast<uint8_t>(c == 0 ? 3 : 20 + c), c * 2700);
  for (auto _ : state) {
    for (const std::string& c : chunks) martial_create::HandleSelfWugon(c);
    benchmark::DoNotOptimize(records.SelfArtCount);
  }
  benchkit::TickShare(state, 1.0, "tick_share");
  KFManager = nullptr;
  qe_MartialRecords = nullptr;
}
BENCHMARK(BM_SelfArtListAndChunks)->Unit(benchmark::kMillisecond);

}  // namespace bench_martial_create
