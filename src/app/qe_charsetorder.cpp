#include "app/qe_charsetorder.h"

#include <cstdio>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "text/qe_charset.h"

namespace {

constexpr int kFirst = 0x20, kRange = 95;

int Shift(size_t position) { return static_cast<int>((7 + 3 * position) % kRange); }

std::string Rotate(std::string_view line, bool forward) {
  std::string out(line);
  for (size_t i = 0; i < out.size(); ++i) {
    const int c = static_cast<uint8_t>(out[i]);
    if (c < kFirst || c >= kFirst + kRange) continue;
    const int s = forward ? Shift(i) : kRange - Shift(i);
    out[i] = static_cast<char>(kFirst + (c - kFirst + s) % kRange);
  }
  return out;
}

// Splits a line as a delimited list: commas and blanks separate fields, double quotes group them.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string f;
  bool inField = false, quoted = false;
  for (char c : line) {
    if (quoted) {
      if (c == '"') quoted = false;
      else f.push_back(c);
    } else if (c == '"') {
      quoted = inField = true;
    } else if (c == ',' || c == ' ' || static_cast<uint8_t>(c) < ' ') {
      if (inField) fields.push_back(f);
      f.clear();
      inField = false;
    } else {
      f.push_back(c);
      inField = true;
    }
  }
  if (inField) fields.push_back(f);
  return fields;
}

bool ParseDecimal(const std::string& s, int32_t& out) {
  if (s.empty() || s.size() > 10) return false;
  int64_t v = 0;
  size_t i = 0;
  bool negative = false;
  if (s[0] == '-' || s[0] == '+') {
    negative = s[0] == '-';
    i = 1;
    if (s.size() == 1) return false;
  }
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = static_cast<int32_t>(negative ? -v : v);
  return true;
}

bool ParseHex(const std::string& s, int32_t& out) {
  if (s.empty() || s.size() > 7) return false;
  int32_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return false;
    v = v * 16 + d;
  }
  out = v;
  return true;
}

}  // namespace

void LoadCharsetOrderText(const std::string& text, const char* fileName, bool gbTable) {
  char buf[256];
  int32_t lineCount = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto fields = SplitFields(UnscrambleFontArLine(line));
    ++lineCount;
    if (fields.size() < 2) {
      std::snprintf(buf, sizeof buf, "RV_Read(%s) SpitCount > 2", fileName);
      WriteErrorLog(buf);
      continue;
    }
    int32_t index = 0, code = 0;
    if (!ParseDecimal(fields[0], index) || !ParseHex(fields[1], code)) {
      std::snprintf(buf, sizeof buf, "RV_Read(%s) bad number in line %d", fileName, lineCount);
      WriteErrorLog(buf);
      continue;
    }
    const bool stored = gbTable ? AddGBOrder(index, code) : AddBID5Order(index, code);
    if (!stored) {
      std::snprintf(buf, sizeof buf,
                    gbTable ? "RV_Read(%s) AddGBOrder is Error!(fileindex=%d, GBOrder[%d]=%d)"
                            : "RV_Read(%s) AddBID5Order is Error!(fileindex=%d, GBOrder[%d]=%d)",
                    fileName, lineCount, index, code);
      WriteErrorLog(buf);
    }
  }
}

namespace {

void LoadOne(const std::string& shareRoot, const char* fileName, bool gbTable) {
  std::string text;
  auto path = plat::ResolveExisting(shareRoot, fileName);
  if (!path || !plat::ReadWholeFile(*path, text)) return;
  LoadCharsetOrderText(text, fileName, gbTable);
}

}  // namespace

std::string ScrambleFontArLine(std::string_view line) { return Rotate(line, true); }
std::string UnscrambleFontArLine(std::string_view line) { return Rotate(line, false); }

void LoadCharsetOrderTablesFrom(const std::string& shareRoot) {
  if (!plat::ResolveExisting(shareRoot, "dat\\FontAr.dat") || !plat::ResolveExisting(shareRoot, "dat\\FontAr_BIG5.dat")) {
    WriteErrorLog("RV_Read(dat\\FontAr.dat) -> Do Not Find File!");
    return;
  }
  LoadOne(shareRoot, "dat\\FontAr.dat", true);
  LoadOne(shareRoot, "dat\\FontAr_BIG5.dat", false);
}

void LoadCharsetOrderTables() { LoadCharsetOrderTablesFrom(qe_ShareRoot); }
