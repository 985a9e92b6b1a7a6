#include "platform/ini.h"

#include <limits>

#include "platform/files.h"
#include "platform/textcase.h"

namespace plat {
namespace {

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// The section name of a "[name]" line, or false.
bool SectionLine(std::string_view line, std::string_view& name) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return false;
  const size_t close = t.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// The key and value of a "key=value" line, or false (comments, blank lines, lines without '=').
bool KeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return false;
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

bool ParseInt32(std::string_view s, int32_t& out) {
  s = Trim(s);
  bool neg = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    neg = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  uint64_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return false;
    }
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    if (v > 0xFFFFFFFFull) return false;
  }
  if (base == 16) {
    // Hexadecimal fills the 32 bits ("$FFFFFFFF" is -1).
    const auto u = static_cast<uint32_t>(v);
    const auto i = static_cast<int32_t>(u);
    out = neg ? static_cast<int32_t>(0u - u) : i;
    return true;
  }
  if (neg) {
    if (v > 0x80000000ull) return false;
    out = static_cast<int32_t>(-static_cast<int64_t>(v));
  } else {
    if (v > 0x7FFFFFFFull) return false;
    out = static_cast<int32_t>(v);
  }
  return true;
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
  std::string text;
  if (ReadWholeFile(path_, text)) Parse(text);
}

IniFile::IniFile(std::filesystem::path path, std::string_view text) : path_(std::move(path)) { Parse(text); }

void IniFile::Parse(std::string_view text) {
  lines_.clear();
  if (text.find("\r\n") != std::string_view::npos) {
    eol_ = "\r\n";
  } else if (text.find('\n') != std::string_view::npos) {
    eol_ = "\n";
  }
  finalEol_ = text.empty() || text.back() == '\n';
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
}

int IniFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name;
    if (SectionLine(lines_[i], name) && GbkSameNoCase(name, Trim(section))) return static_cast<int>(i);
  }
  return -1;
}

int IniFile::SectionEnd(int sec) const {
  size_t i = static_cast<size_t>(sec) + 1;
  std::string_view name;
  while (i < lines_.size() && !SectionLine(lines_[i], name)) ++i;
  return static_cast<int>(i);
}

int IniFile::FindKey(int sec, std::string_view key) const {
  const int end = SectionEnd(sec);
  for (int i = sec + 1; i < end; ++i) {
    std::string_view k, v;
    if (KeyLine(lines_[static_cast<size_t>(i)], k, v) && GbkSameNoCase(k, Trim(key))) return i;
  }
  return -1;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const int sec = FindSection(section);
  if (sec < 0) return std::string(def);
  const int at = FindKey(sec, key);
  if (at < 0) return std::string(def);
  std::string_view k, v;
  KeyLine(lines_[static_cast<size_t>(at)], k, v);
  // A value in matching quotes loses them, as the Windows ini routines do.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  if (!ValueExists(section, key)) return def;
  int32_t v;
  return ParseInt32(ReadString(section, key), v) ? v : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(section) >= 0; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  const int sec = FindSection(section);
  return sec >= 0 && FindKey(sec, key) >= 0;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  const int sec = FindSection(section);
  if (sec < 0) return keys;
  const int end = SectionEnd(sec);
  for (int i = sec + 1; i < end; ++i) {
    std::string_view k, v;
    if (KeyLine(lines_[static_cast<size_t>(i)], k, v)) keys.emplace_back(k);
  }
  return keys;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const size_t cut = value.find_first_of("\r\n");
  if (cut != std::string_view::npos) value = value.substr(0, cut);
  const std::string_view sname = Trim(section);
  const std::string_view kname = Trim(key);
  const std::string line = std::string(kname) + "=" + std::string(value);
  const int sec = FindSection(sname);
  if (sec < 0) {
    lines_.push_back("[" + std::string(sname) + "]");
    lines_.push_back(line);
  } else if (const int at = FindKey(sec, kname); at >= 0) {
    // Keep the key as the file spells it.
    std::string_view k, v;
    KeyLine(lines_[static_cast<size_t>(at)], k, v);
    lines_[static_cast<size_t>(at)] = std::string(k) + "=" + std::string(value);
  } else {
    // After the section's last non-blank line, so blank lines before the next section stay where they are.
    int insertAt = SectionEnd(sec);
    while (insertAt > sec + 1 && Trim(lines_[static_cast<size_t>(insertAt - 1)]).empty()) --insertAt;
    lines_.insert(lines_.begin() + insertAt, line);
  }
  return Save();
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  const int sec = FindSection(section);
  if (sec < 0) return true;
  const int at = FindKey(sec, key);
  if (at < 0) return true;
  lines_.erase(lines_.begin() + at);
  return Save();
}

bool IniFile::EraseSection(std::string_view section) {
  const int sec = FindSection(section);
  if (sec < 0) return true;
  lines_.erase(lines_.begin() + sec, lines_.begin() + SectionEnd(sec));
  return Save();
}

std::string IniFile::Text() const {
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i];
    if (i + 1 < lines_.size() || finalEol_) out += eol_;
  }
  return out;
}

bool IniFile::Save() { return WriteFileAtomic(path_, Text()); }

}  // namespace plat
