// The wire paths of the connection object: received payloads through unscrambling, cutting and queueing,
// and queued messages through framing, scrambling and the out buffer, each against a plain copy of the same
// bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/qe_comm.h"
#include "platform/socket.h"
#include "testsupport/peer_codec.h"

namespace bench_net_wire {

constexpr int kMessages = 1000;
constexpr size_t kBody = 64;

struct ReceiveFixture {
  Tqe_Commute comm{plat::MakeNullClientSocket(), plat::MakeNullClientSocket()};
  std::string stream;
  ReceiveFixture() {
    testkit::TPeerCodec peer;
    comm.OnGameRead(peer.Hello(0x2468ACE1));
    comm.Received.clear();
    for (int i = 0; i < kMessages; ++i)
      stream += peer.Payload(static_cast<uint8_t>(20 + i % 100), std::string(kBody, static_cast<char>(i)));
  }
};

void BM_ReceivePayloads(benchmark::State& state) {
  ReceiveFixture f;
  for (auto _ : state) {
    f.comm.OnGameRead(f.stream);
    benchmark::DoNotOptimize(f.comm.Received.back().body.data());
    f.comm.Received.clear();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.stream.size()));
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_ReceivePayloads);

void BM_ReceiveCopy(benchmark::State& state) {
  ReceiveFixture f;
  std::vector<char> dst(f.stream.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), f.stream.data(), f.stream.size());
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.stream.size()));
}
BENCHMARK(BM_ReceiveCopy);

struct SendFixture {
  Tqe_Commute comm{plat::MakeNullClientSocket(), plat::MakeNullClientSocket()};
  std::vector<std::string> messages;
  size_t wireBytes = 0;
  SendFixture() {
    testkit::TPeerCodec peer;
    comm.OnGameRead(peer.Hello(0x13579BDF));
    qe_NetHooks.FightRunning = [] { return true; };  // the whole list leaves in one flush
    for (int i = 0; i < kMessages; ++i) messages.push_back(std::string(1, static_cast<char>(210 + i % 40)) + std::string(kBody - 1, 'm'));
    for (const auto& m : messages) comm.QueueMessage(m);
    comm.FlushQueue();
    wireBytes = comm.OutBuffer.size();
    comm.OutBuffer.clear();
  }
  ~SendFixture() { qe_NetHooks = TNetHooks{}; }
};

void BM_SendMessages(benchmark::State& state) {
  SendFixture f;
  for (auto _ : state) {
    for (const auto& m : f.messages) f.comm.QueueMessage(m);
    f.comm.FlushQueue();
    benchmark::DoNotOptimize(f.comm.OutBuffer.data());
    f.comm.OutBuffer.clear();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.wireBytes));
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_SendMessages);

void BM_SendCopy(benchmark::State& state) {
  SendFixture f;
  std::string src(f.wireBytes, 'x');
  std::vector<char> dst(f.wireBytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.wireBytes));
}
BENCHMARK(BM_SendCopy);

}  // namespace bench_net_wire
