#include "foundation/qe_textnum.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "foundation/qe_textnum_codepage.h"
#include "platform/system.h"

bool SystemLocaleIsPrc = false;

void InitSystemLocale() { SystemLocaleIsPrc = plat::UserLocaleId() == 0x0804; }

namespace {

struct LocaleInit {
  LocaleInit() { InitSystemLocale(); }
} localeInit;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimControls(std::string_view s) {
  while (!s.empty() && static_cast<uint8_t>(s.front()) <= 0x20) s.remove_prefix(1);
  while (!s.empty() && static_cast<uint8_t>(s.back()) <= 0x20) s.remove_suffix(1);
  return s;
}

std::string FormatDigits(std::string_view prefix, int64_t number, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*lld", digits, static_cast<long long>(number));
  std::string out(prefix);
  out += buf;
  return out;
}

}  // namespace

int32_t StrToIntOrZero(std::string_view text) {
  size_t p = 0;
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
    negative = text[p] == '-';
    ++p;
  }
  int base = 10;
  if (p < text.size() && text[p] == '$') {
    base = 16;
    ++p;
  } else if (p + 1 < text.size() && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X')) {
    base = 16;
    p += 2;
  }
  if (p >= text.size()) return 0;
  int64_t value = 0;
  for (; p < text.size(); ++p) {
    char c = text[p];
    int d;
    if (IsDigit(c)) d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return 0;
    value = value * base + d;
    if (value > int64_t{INT32_MAX} + 1) return 0;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

std::string ExtractField(std::string_view text, int32_t n, char separator) {
  if (text.empty() || n <= 0) return {};
  std::string s(text);
  s.push_back(separator);
  std::string_view rest(s);
  int32_t i = 0;
  for (size_t p = rest.find(separator); p != std::string_view::npos; p = rest.find(separator)) {
    ++i;
    if (i == n) return std::string(rest.substr(0, p));
    rest.remove_prefix(p + 1);
  }
  return {};
}

std::string AssignText(std::string_view text) { return std::string(text); }

bool IsDigitsText(std::string_view text) {
  for (char c : TrimControls(text)) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

std::optional<std::string> PrefixNumber(std::string_view prefix, int64_t number, int32_t digits) {
  int64_t limit = 1;
  for (int32_t i = 0; i < digits + 1 && limit <= INT64_MAX / 10; ++i) limit *= 10;
  if (number >= limit) return std::nullopt;
  int width = (digits >= 5 && digits <= 10) ? digits : 8;
  return FormatDigits(prefix, number, width);
}

std::string PackLoginText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ') continue;
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c);
  }
  return out;
}

std::string NormaliseAccount(std::string_view account, std::string_view prefix) {
  if (IsDigitsText(account)) {
    // The trimmed digits give the number; a number too large for the format keeps the account as typed.
    std::string_view digits = TrimControls(account);
    int64_t value = 0;
    bool tooLarge = false;
    for (char c : digits) {
      value = value * 10 + (c - '0');
      if (value >= 100000000000LL) {
        tooLarge = true;
        break;
      }
    }
    if (tooLarge) return std::string(account);
    auto r = PrefixNumber(prefix, value, 8);
    return r ? *r : std::string(account);
  }
  std::string a = PackLoginText(account);
  if (a.size() < 10) {
    size_t first = 0;
    while (first < a.size() && !IsDigit(a[first])) ++first;
    std::string_view letters(a.data(), first);
    std::string_view number(a.data() + first, a.size() - first);
    if (!number.empty()) {
      bool digitsOnly = true;
      int64_t value = 0;
      for (char c : number) {
        if (!IsDigit(c)) {
          digitsOnly = false;
          break;
        }
        value = value * 10 + (c - '0');
      }
      if (digitsOnly) return FormatDigits(letters, value, 8);
    }
  }
  return std::string(account);
}

std::string GetFileVersionText(std::string_view fileName) {
  if (fileName.empty()) return {};
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  if (std::filesystem::equivalent(std::filesystem::path(fileName), self, ec) && !ec) return plat::VersionText();
  return {};
}

std::string GetLocalIp() { return plat::LocalIPv4Address(); }

std::string ConvertTextForEdition(std::string_view text) {
  if (SystemLocaleIsPrc) return std::string(text);
  return TGBBIG5Convert::GbToBig5ByCodePage(text);
}

std::string ConvertTextForEditionZ(std::string_view text) { return ConvertTextForEdition(text); }

std::string EditionMessageText(std::string_view text) {
  return SystemLocaleIsPrc ? std::string(text) : TGBBIG5Convert::MapToTraditional(text);
}

void ShowEditionMessage(std::string_view text) {
  // The platform's message box takes GBK and converts it for the system itself, so the text goes as it is;
  // outside the Chinese (PRC) locale it is shown in traditional characters.
  plat::ShowMessageBox(EditionMessageText(text));
}

std::string DateTimeToEditionText(const plat::LocalDateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  std::string text(buf);
  return SystemLocaleIsPrc ? text : Big5TextToGb(text);
}

std::string DateTimeToEditionText(double oleDate) { return DateTimeToEditionText(plat::FromOleDate(oleDate)); }

std::string Big5TextToGb(std::string_view text) { return TGBBIG5Convert::Big5ToGbByCodePage(text); }
