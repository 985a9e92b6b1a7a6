#include "testsupport/lzss_encoder.h"

#include <algorithm>
#include <cstring>

namespace testkit {
namespace {

constexpr int kRing = 4096;
constexpr int kMax = 18;
constexpr int kStart = kRing - kMax;
constexpr int kHashBits = 15;
constexpr int kChainSteps = 96;

void PutHeader(std::vector<uint8_t>& out, int32_t size) {
  const int32_t magic = 0x200F8D56;
  uint8_t b[8];
  std::memcpy(b, &magic, 4);
  std::memcpy(b + 4, &size, 4);
  out.insert(out.end(), b, b + 8);
}

// Collects items into groups of eight behind a flag byte.
class GroupWriter {
 public:
  explicit GroupWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Literal(uint8_t c) {
    Begin();
    out_[flagAt_] |= static_cast<uint8_t>(1u << bit_);
    out_.push_back(c);
    ++bit_;
  }
  void Match(int p, int n) {
    Begin();
    out_.push_back(static_cast<uint8_t>(p & 0xFF));
    out_.push_back(static_cast<uint8_t>(((p >> 4) & 0xF0) | ((n - 3) & 0x0F)));
    ++bit_;
  }

 private:
  void Begin() {
    if (bit_ == 8) {
      flagAt_ = out_.size();
      out_.push_back(0);
      bit_ = 0;
    }
  }
  std::vector<uint8_t>& out_;
  size_t flagAt_ = 0;
  int bit_ = 8;
};

}  // namespace

std::vector<uint8_t> LzssEncode(std::span<const uint8_t> data, bool withHeader) {
  std::vector<uint8_t> out;
  const size_t n = data.size();
  if (withHeader && n > 0) PutHeader(out, static_cast<int32_t>(n));
  // The history as the decoder sees it: 4096 blanks, then the data. e = output index + 4096.
  std::vector<uint8_t> ext(kRing + n);
  std::fill(ext.begin(), ext.begin() + kRing, 0x20);
  std::copy(data.begin(), data.end(), ext.begin() + kRing);
  // The chain heads stay from call to call, every entry -1 between calls: filling a fresh table of 32,768
  // entries cost more than encoding a small picture. Each call clears the entries it set before it returns.
  thread_local std::vector<int32_t> head(size_t{1} << kHashBits, -1);
  std::vector<int32_t> prev(ext.size(), -1);
  auto hash = [&](size_t e) {
    uint32_t h = (ext[e] << 16) ^ (ext[e + 1] << 8) ^ ext[e + 2];
    return (h * 2654435761u) >> (32 - kHashBits);
  };
  auto insert = [&](size_t e) {
    if (e + 2 >= ext.size()) return;
    uint32_t h = hash(e);
    prev[e] = head[h];
    head[h] = static_cast<int32_t>(e);
  };
  for (size_t e = kRing - kMax; e < kRing; ++e) insert(e);

  GroupWriter w(out);
  size_t e = kRing;
  while (e < ext.size()) {
    const size_t left = ext.size() - e;
    int bestLen = 0;
    size_t bestAt = 0;
    if (left >= 3) {
      const int limit = static_cast<int>(std::min<size_t>(kMax, left));
      int32_t cand = head[hash(e)];
      for (int steps = 0; cand >= 0 && steps < kChainSteps; ++steps, cand = prev[static_cast<size_t>(cand)]) {
        const size_t c = static_cast<size_t>(cand);
        if (e - c > static_cast<size_t>(kRing)) break;
        int len = 0;
        while (len < limit && ext[c + static_cast<size_t>(len)] == ext[e + static_cast<size_t>(len)]) ++len;
        if (len > bestLen) {
          bestLen = len;
          bestAt = c;
          if (len == limit) break;
        }
      }
    }
    if (bestLen >= 3) {
      const long s = static_cast<long>(bestAt) - kRing;  // output index of the source, maybe negative
      w.Match(static_cast<int>((kStart + s) & (kRing - 1)), bestLen);
      for (int k = 0; k < bestLen; ++k) insert(e + static_cast<size_t>(k));
      e += static_cast<size_t>(bestLen);
    } else {
      w.Literal(ext[e]);
      insert(e);
      ++e;
    }
  }
  for (size_t k = kRing - kMax; k + 2 < ext.size(); ++k) head[hash(k)] = -1;
  return out;
}

std::vector<uint8_t> LzssEncode(std::string_view data, bool withHeader) {
  return LzssEncode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()),
                    withHeader);
}

LzssItems& LzssItems::Literal(uint8_t c) {
  items_.push_back({true, c, 0});
  return *this;
}

LzssItems& LzssItems::Literals(std::string_view s) {
  for (char c : s) Literal(static_cast<uint8_t>(c));
  return *this;
}

LzssItems& LzssItems::Match(int p, int n) {
  items_.push_back({false, static_cast<uint8_t>(p & 0xFF), static_cast<uint8_t>(((p >> 4) & 0xF0) | ((n - 3) & 0x0F))});
  return *this;
}

LzssItems& LzssItems::Header(int32_t unpackedSize) {
  header_ = true;
  size_ = unpackedSize;
  return *this;
}

std::vector<uint8_t> LzssItems::Bytes(size_t cutLast) const {
  std::vector<uint8_t> out;
  if (header_) PutHeader(out, size_);
  size_t flagAt = 0;
  int bit = 8;
  for (const Item& it : items_) {
    if (bit == 8) {
      flagAt = out.size();
      out.push_back(0);
      bit = 0;
    }
    if (it.literal) {
      out[flagAt] |= static_cast<uint8_t>(1u << bit);
      out.push_back(it.a);
    } else {
      out.push_back(it.a);
      out.push_back(it.b);
    }
    ++bit;
  }
  out.resize(out.size() - std::min(cutLast, out.size()));
  return out;
}

}  // namespace testkit
