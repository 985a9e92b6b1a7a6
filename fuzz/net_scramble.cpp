// Scrambling and client framing round trips: every mode undoes itself, and a client frame built at any
// header position decodes at the peer to the same message.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/qe_frames.h"
#include "testsupport/peer_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  std::string bytes(reinterpret_cast<const char*>(data + 4), size - 4);
  for (int mode = 0; mode < kScrambleModes; ++mode) {
    std::string s = bytes;
    ScrambleEncode(mode, s);
    ScrambleDecode(mode, s);
    if (s != bytes) std::abort();
  }
  uint32_t seed = data[0] | (data[1] << 8) | (data[2] << 16) | (uint32_t{data[3]} << 24);
  testkit::TPeerCodec peer;
  peer.keys = DeriveProtocolKeys(seed);
  std::string frame = BuildClientFrame(bytes, peer.keys);
  if (frame.empty()) return 0;
  std::string payload = EncodeWirePayload(frame, peer.keys.scrambleMode);
  std::string back;
  if (!peer.DecodeClientPayload(std::string_view(payload).substr(2), back) || back != bytes) std::abort();
  return 0;
}
