// The receive path of the connection object fed with a stream built from the input: valid payloads of the
// peer (hello, frames, re-seeds), scrambled nonsense and raw bytes. The same stream is fed whole and in
// pieces; both must give the same received queue, and the buffers stay bounded.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "net/qe_comm.h"
#include "net/qe_frames.h"
#include "testsupport/peer_codec.h"

namespace fuzz_net_stream {

std::string BuildStream(const uint8_t* data, size_t size) {
  testkit::TPeerCodec peer;
  std::string stream;
  size_t i = 0;
  auto take = [&](size_t n) {
    std::string s(reinterpret_cast<const char*>(data + i), std::min(n, size - i));
    i += s.size();
    return s;
  };
  while (i < size && stream.size() < 12000) {
    uint8_t op = data[i++];
    size_t len = i < size ? data[i++] : 0;
    if (op & 0x80) len *= 17;  // now and then a long one
    std::string bytes = take(len);
    switch (op % 6) {
      case 0: stream += bytes; break;  // raw stream bytes
      case 1: {
        uint32_t seed = 7;
        if (bytes.size() >= 4) std::memcpy(&seed, bytes.data(), 4);
        stream += peer.Hello(seed);
        break;
      }
      case 2: stream += peer.Payload(bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]), bytes); break;
      case 3: stream += testkit::ServerPayload(bytes, peer.keys.scrambleMode); break;  // any frame content
      case 4: stream += peer.Reseed(static_cast<uint32_t>(bytes.size() * 2654435761u)); break;
      default:
        stream += peer.Payload(static_cast<uint8_t>(op), bytes, std::string(op % 13, static_cast<char>(op)));
        break;
    }
  }
  return stream;
}

std::unique_ptr<Tqe_Commute> NewComm() {
  return std::make_unique<Tqe_Commute>(plat::MakeNullClientSocket(), plat::MakeNullClientSocket());
}

// The receive state of a new connection.
void Fresh(Tqe_Commute& c) {
  c.ResetForNewConnection();
  c.Received.clear();
}

void CheckBounds(const Tqe_Commute& c) {
  if (c.RawBuffer.size() > 0xFFFF + 2 || c.FrameBuffer.size() > 0xFFFF) std::abort();
}

bool SameQueue(const Tqe_Commute& a, const Tqe_Commute& b) {
  if (a.Received.size() != b.Received.size() || a.GarbageCount != b.GarbageCount) return false;
  for (size_t i = 0; i < a.Received.size(); ++i)
    if (a.Received[i].kind != b.Received[i].kind || a.Received[i].body != b.Received[i].body) return false;
  return a.FrameBuffer == b.FrameBuffer && a.RawBuffer == b.RawBuffer;
}

}  // namespace fuzz_net_stream

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_net_stream;
  std::string stream = BuildStream(data, size);
  static auto whole = NewComm();
  Fresh(*whole);
  whole->OnGameRead(stream);
  CheckBounds(*whole);

  // Cut in two at every offset of a short stream, at a dozen offsets of a long one.
  size_t step = stream.size() <= 64 ? 1 : stream.size() / 11 + 1;
  static auto c = NewComm();
  for (size_t cut = 0; cut <= stream.size(); cut += step) {
    Fresh(*c);
    c->OnGameRead(std::string_view(stream).substr(0, cut));
    CheckBounds(*c);
    c->OnGameRead(std::string_view(stream).substr(cut));
    if (!SameQueue(*whole, *c)) std::abort();
  }
  // In many small chunks whose sizes come from the input.
  Fresh(*c);
  size_t at = 0, k = 0;
  while (at < stream.size()) {
    size_t n = 1 + (size ? data[k++ % size] % 97 : 1);
    c->OnGameRead(std::string_view(stream).substr(at, n));
    CheckBounds(*c);
    at += std::min(n, stream.size() - at);
  }
  if (!SameQueue(*whole, *c)) std::abort();
  return 0;
}
