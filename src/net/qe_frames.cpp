#include "net/qe_frames.h"

#include "net/qe_netcommon.h"

namespace {

// A byte range being scrambled in place.
struct Bytes {
  uint8_t* p;
  size_t n;
  size_t size() const { return n; }
};
inline void X(Bytes& b, size_t i, uint8_t v) { b.p[i] ^= v; }
inline uint8_t At(const Bytes& b, size_t i) { return b.p[i]; }

constexpr uint8_t kMasks[3] = {kScrambleMask1, kScrambleMask2, kScrambleMask3};

// Mode 0 and 1: each byte XORed with its neighbour at distance d (the neighbour still unchanged when
// encoding), the last d bytes masked with masks 1..d.
void NeighbourEncode(Bytes& b, size_t d) {
  size_t n = b.size();
  for (size_t i = 0; i + d < n; ++i) X(b, i, At(b, i + d));
  size_t tail = n < d ? n : d;
  for (size_t k = 0; k < tail; ++k) X(b, n - tail + k, kMasks[k]);
}
void NeighbourDecode(Bytes& b, size_t d) {
  size_t n = b.size();
  size_t tail = n < d ? n : d;
  for (size_t k = 0; k < tail; ++k) X(b, n - tail + k, kMasks[k]);
  for (size_t i = n - tail; i-- > 0;) X(b, i, At(b, i + d));
}

// Mode 2, by position counted from 1: odd positions XORed with the next byte, even positions masked (mask 2
// on multiples of 4, else mask 1); an odd-length string's last byte masked with mask 3.
void PositionEncode(Bytes& b) {
  size_t n = b.size();
  for (size_t i = 0; i + 1 < n; i += 2) X(b, i, At(b, i + 1));
  for (size_t i = 1; i < n; i += 2) X(b, i, ((i + 1) % 4 == 0) ? kScrambleMask2 : kScrambleMask1);
  if (n % 2 == 1) X(b, n - 1, kScrambleMask3);
}
void PositionDecode(Bytes& b) {
  size_t n = b.size();
  if (n % 2 == 1) X(b, n - 1, kScrambleMask3);
  for (size_t i = 1; i < n; i += 2) X(b, i, ((i + 1) % 4 == 0) ? kScrambleMask2 : kScrambleMask1);
  for (size_t i = 0; i + 1 < n; i += 2) X(b, i, At(b, i + 1));
}

// Mode 3, groups of 4: the first three XORed with the next byte, the fourth masked with mask 1; tail bytes
// masked with masks 1, 2, 3 in turn.
void Group4Encode(Bytes& b) {
  size_t n = b.size(), full = n / 4 * 4;
  for (size_t g = 0; g < full; g += 4) {
    for (size_t k = 0; k < 3; ++k) X(b, g + k, At(b, g + k + 1));
    X(b, g + 3, kScrambleMask1);
  }
  for (size_t k = 0; full + k < n; ++k) X(b, full + k, kMasks[k]);
}
void Group4Decode(Bytes& b) {
  size_t n = b.size(), full = n / 4 * 4;
  for (size_t k = 0; full + k < n; ++k) X(b, full + k, kMasks[k]);
  for (size_t g = 0; g < full; g += 4) {
    X(b, g + 3, kScrambleMask1);
    for (size_t k = 3; k-- > 0;) X(b, g + k, At(b, g + k + 1));
  }
}

// Mode 4, groups of 3: the first masked with mask 2, the others XORed with the byte before; tail bytes
// masked with masks 1, 2.
void Group3Encode(Bytes& b) {
  size_t n = b.size(), full = n / 3 * 3;
  for (size_t g = 0; g < full; g += 3) {
    X(b, g + 2, At(b, g + 1));
    X(b, g + 1, At(b, g));
    X(b, g, kScrambleMask2);
  }
  for (size_t k = 0; full + k < n; ++k) X(b, full + k, kMasks[k]);
}
void Group3Decode(Bytes& b) {
  size_t n = b.size(), full = n / 3 * 3;
  for (size_t k = 0; full + k < n; ++k) X(b, full + k, kMasks[k]);
  for (size_t g = 0; g < full; g += 3) {
    X(b, g, kScrambleMask2);
    X(b, g + 1, At(b, g));
    X(b, g + 2, At(b, g + 1));
  }
}

// Modes 5 and 6, groups of 4 XORed pairwise across the group (bytes 1-3 and 2-4), the fourth byte masked
// with mask 1; tail bytes masked by parity. Mode 5 changes the first of each pair, mode 6 the second.
void PairEncode(Bytes& b, bool reversed) {
  size_t n = b.size(), full = n / 4 * 4;
  for (size_t g = 0; g < full; g += 4) {
    if (!reversed) {
      X(b, g, At(b, g + 2));
      X(b, g + 1, At(b, g + 3));
    } else {
      X(b, g + 2, At(b, g));
      X(b, g + 3, At(b, g + 1));
    }
    X(b, g + 3, kScrambleMask1);
  }
  for (size_t k = 0; full + k < n; ++k)
    X(b, full + k, (k % 2 == 0) != reversed ? kScrambleMask2 : kScrambleMask3);
}
void PairDecode(Bytes& b, bool reversed) {
  size_t n = b.size(), full = n / 4 * 4;
  for (size_t k = 0; full + k < n; ++k)
    X(b, full + k, (k % 2 == 0) != reversed ? kScrambleMask2 : kScrambleMask3);
  for (size_t g = 0; g < full; g += 4) {
    X(b, g + 3, kScrambleMask1);
    if (!reversed) {
      X(b, g + 1, At(b, g + 3));
      X(b, g, At(b, g + 2));
    } else {
      X(b, g + 3, At(b, g + 1));
      X(b, g + 2, At(b, g));
    }
  }
}

}  // namespace

void ScrambleEncode(int mode, std::string& s) { ScrambleEncode(mode, reinterpret_cast<uint8_t*>(s.data()), s.size()); }
void ScrambleDecode(int mode, std::string& s) { ScrambleDecode(mode, reinterpret_cast<uint8_t*>(s.data()), s.size()); }

void ScrambleEncode(int mode, uint8_t* data, size_t size) {
  Bytes bytes{data, size};
  switch (mode) {
    case 0: NeighbourEncode(bytes, 2); break;
    case 1: NeighbourEncode(bytes, 3); break;
    case 2: PositionEncode(bytes); break;
    case 3: Group4Encode(bytes); break;
    case 4: Group3Encode(bytes); break;
    case 5: PairEncode(bytes, false); break;
    case 6: PairEncode(bytes, true); break;
    default: break;
  }
}

void ScrambleDecode(int mode, uint8_t* data, size_t size) {
  Bytes bytes{data, size};
  switch (mode) {
    case 0: NeighbourDecode(bytes, 2); break;
    case 1: NeighbourDecode(bytes, 3); break;
    case 2: PositionDecode(bytes); break;
    case 3: Group4Decode(bytes); break;
    case 4: Group3Decode(bytes); break;
    case 5: PairDecode(bytes, false); break;
    case 6: PairDecode(bytes, true); break;
    default: break;
  }
}

std::string BuildClientFrame(std::string_view message, const TProtocolKeys& keys) {
  size_t m = message.size();
  std::string_view h1 = HeaderTable1(keys.headerRow, keys.headerColumn);
  size_t h = h1.size();
  std::string frame;
  if (m <= 250 && m + h + 1 <= 255) {
    frame.reserve(m + h + 1);
    frame.append(h1);
    frame.push_back(static_cast<char>(m + h + 1));
  } else {
    if (m + h + 2 > kMaxFrameBytes) return {};
    frame.reserve(m + h + 2);
    frame.append(HeaderTable2(keys.headerRow, keys.headerColumn));
    frame += WordToLEString2(static_cast<uint16_t>(m + h + 2));
  }
  size_t at = frame.size();
  frame.append(message);
  if (m > 0) frame[at] = static_cast<char>(SubstituteKind(static_cast<uint8_t>(message[0])));
  return frame;
}

std::string EncodeWirePayload(std::string_view frame, int mode) {
  std::string payload;
  AppendWirePayload(payload, frame, mode);
  return payload;
}

void AppendWirePayload(std::string& out, std::string_view frame, int mode) {
  size_t at = out.size();
  out += WordToLEString2(static_cast<uint16_t>(frame.size()));
  out.append(frame);
  ScrambleEncode(mode, reinterpret_cast<uint8_t*>(out.data() + at + 2), frame.size());
}
