#include "foundation/qe_textnum_codepage.h"

#include <iconv.h>

#include <algorithm>
#include <vector>

#include "foundation/qe_textnum_pairs.h"

namespace {

// One iconv conversion, opened for one call.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (Ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Converts exactly `in` (all of it) into out; false when it cannot.
  bool Run(const char* in, size_t inLen, char* out, size_t outCap, size_t& outLen) {
    if (!Ok()) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* ip = const_cast<char*>(in);
    char* op = out;
    size_t il = inLen, ol = outCap;
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return false;
    if (iconv(cd_, nullptr, nullptr, &op, &ol) == static_cast<size_t>(-1)) return false;
    outLen = outCap - ol;
    return true;
  }

 private:
  iconv_t cd_;
};

std::string_view UpToZero(std::string_view text) {
  size_t z = text.find('\0');
  return z == std::string_view::npos ? text : text.substr(0, z);
}

// The conversions are opened once per thread and kept: opening one costs far more than a short text.
Iconv& Cached(const char* to, const char* from) {
  thread_local Iconv cp950ToU("UTF-32LE", "CP950"), cp936ToU("UTF-32LE", "CP936"), uToCp950("CP950", "UTF-32LE"),
      uToCp936("CP936", "UTF-32LE");
  const bool toUnicode = std::string_view(to) == "UTF-32LE";
  const bool big5 = std::string_view(toUnicode ? from : to) == "CP950";
  if (toUnicode) return big5 ? cp950ToU : cp936ToU;
  return big5 ? uToCp950 : uToCp936;
}

// A double-byte code page text to code points; undecodable bytes become '?'.
std::vector<char32_t> Decode(std::string_view text, const char* codePage) {
  Iconv& cv = Cached("UTF-32LE", codePage);
  std::vector<char32_t> out;
  size_t p = 0;
  while (p < text.size()) {
    auto b = static_cast<uint8_t>(text[p]);
    if (b < 0x80) {
      out.push_back(b);
      ++p;
      continue;
    }
    char buf[8];
    size_t len = 0;
    if (p + 1 < text.size() && cv.Run(text.data() + p, 2, buf, sizeof buf, len) && len == 4) {
      out.push_back(static_cast<char32_t>(static_cast<uint8_t>(buf[0]) | static_cast<uint8_t>(buf[1]) << 8 |
                                          static_cast<uint8_t>(buf[2]) << 16 | static_cast<uint8_t>(buf[3]) << 24));
      p += 2;
      continue;
    }
    if (cv.Run(text.data() + p, 1, buf, sizeof buf, len) && len == 4) {
      out.push_back(static_cast<char32_t>(static_cast<uint8_t>(buf[0]) | static_cast<uint8_t>(buf[1]) << 8 |
                                          static_cast<uint8_t>(buf[2]) << 16));
    } else {
      out.push_back(U'?');
    }
    ++p;
  }
  return out;
}

// Code points to a code page; a character the code page lacks becomes '?'.
std::string Encode(const std::vector<char32_t>& text, const char* codePage) {
  Iconv& cv = Cached(codePage, "UTF-32LE");
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                  static_cast<char>((c >> 16) & 0xFF), static_cast<char>((c >> 24) & 0xFF)};
    char buf[8];
    size_t len = 0;
    if (cv.Run(in, 4, buf, sizeof buf, len) && len > 0) {
      out.append(buf, len);
    } else {
      out.push_back('?');
    }
  }
  return out;
}

std::string MapPairs(std::string_view gbk, const GbkCharPair* pairs, size_t count) {
  std::string out;
  out.reserve(gbk.size());
  size_t p = 0;
  while (p < gbk.size()) {
    auto lead = static_cast<uint8_t>(gbk[p]);
    if (lead >= 0x81 && lead <= 0xFE && p + 1 < gbk.size()) {
      auto code = static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(gbk[p + 1]));
      const GbkCharPair* end = pairs + count;
      const GbkCharPair* it =
          std::lower_bound(pairs, end, code, [](const GbkCharPair& e, uint16_t c) { return e.from < c; });
      if (it != end && it->from == code) code = it->to;
      out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
      p += 2;
    } else {
      out.push_back(gbk[p]);
      ++p;
    }
  }
  return out;
}

}  // namespace

std::string TGBBIG5Convert::MapToTraditional(std::string_view gbk) {
  return MapPairs(gbk, kSimpToTradPairs, kSimpToTradPairsCount);
}

std::string TGBBIG5Convert::MapToSimplified(std::string_view gbk) {
  return MapPairs(gbk, kTradToSimpPairs, kTradToSimpPairsCount);
}

std::string TGBBIG5Convert::Big5ToGbByCodePage(std::string_view text) {
  std::string gbk = Encode(Decode(UpToZero(text), "CP950"), "CP936");
  return MapToSimplified(gbk);
}

std::string TGBBIG5Convert::GbToBig5ByCodePage(std::string_view text) {
  std::string traditional = MapToTraditional(UpToZero(text));
  return Encode(Decode(traditional, "CP936"), "CP950");
}
