#include "core/qe_listfiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "core/qe_gameset.h"
#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kIgnoreRecord = 21, kFriendRecord = 45;

// Blanks and control bytes off both ends.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<uint8_t>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<uint8_t>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

// Cuts to n bytes without splitting a double-byte character.
std::string CutName(const std::string& text, size_t n) {
  if (text.size() <= n) return text;
  size_t i = 0;
  while (i < text.size()) {
    const size_t step = static_cast<uint8_t>(text[i]) >= 0x80 ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  return text.substr(0, i);
}

bool HavePrlfile() { return qe_GameSet && plat::ResolveExisting(qe_GameSet->ShareFolder, "prlfile").has_value(); }

bool SaveOwnerOnly(const fs::path& path, const std::string& bytes, const char* what) {
  if (!plat::WriteFileAtomic(path, bytes)) {
    WriteWarningLog(std::string(what) + " not written; the old file is kept");
    return false;
  }
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
  return true;
}

}  // namespace

std::vector<TIgnoreListEntry> ParseIgnoreListFile(const std::string& bytes) {
  plat::ByteReader in(bytes);
  const size_t stated = in.U16();  // read first: the records follow the count
  const size_t count = std::min(stated, in.Remaining() / kIgnoreRecord);
  std::vector<TIgnoreListEntry> out;
  for (size_t k = 0; k < count; ++k) {
    TIgnoreListEntry e;
    e.Id = in.I32();
    e.Name = in.ShortString(kListNameBytes);
    out.push_back(std::move(e));
  }
  return out;
}

std::string BuildIgnoreListFile(const std::vector<TIgnoreListEntry>& entries) {
  const size_t n = std::min<size_t>(entries.size(), 0xFFFF);
  plat::ByteWriter out;
  out.U16(static_cast<uint16_t>(n));
  for (size_t k = 0; k < n; ++k) out.I32(entries[k].Id).ShortString(CutName(entries[k].Name, kListNameBytes), kListNameBytes);
  return out.Take();
}

std::vector<TIgnoreListEntry> ParseIgnoreListText(const std::string& text, bool* complete) {
  std::vector<TIgnoreListEntry> out;
  if (complete) *complete = true;
  for (const auto& line : SplitTextLines(text)) {
    if (Trim(line).empty()) continue;
    const size_t star = line.find('*');
    if (star == std::string::npos) continue;  // a line without "*" is skipped
    char* stop = nullptr;
    const std::string idText = line.substr(0, star);
    const long id = std::strtol(idText.c_str(), &stop, 10);
    if (idText.empty() || stop != idText.c_str() + idText.size()) {
      if (complete) *complete = false;
      continue;
    }
    out.push_back({static_cast<int32_t>(id), CutName(line.substr(star + 1), kListNameBytes)});
  }
  return out;
}

std::vector<TFriendListEntry> ParseFriendListFile(const std::string& bytes) {
  plat::ByteReader in(bytes);
  const size_t stated = in.U16();  // read first: the records follow the count
  const size_t count = std::min(stated, in.Remaining() / kFriendRecord);
  std::vector<TFriendListEntry> out;
  for (size_t k = 0; k < count; ++k) {
    const size_t start = in.Pos();
    TFriendListEntry e;
    e.Mark = in.ShortString(2);
    const uint8_t nameLength = in.U8();
    in.Seek(start + 3);
    e.Name = in.ShortString(kListNameBytes);
    e.Id = in.I32();
    in.Seek(start + kFriendRecord);
    if (nameLength > kListNameBytes || Trim(e.Name).empty()) continue;
    out.push_back(std::move(e));
  }
  return out;
}

std::string BuildFriendListFile(const std::vector<TFriendListEntry>& entries) {
  const size_t n = std::min<size_t>(entries.size(), 0xFFFF);
  plat::ByteWriter out;
  out.U16(static_cast<uint16_t>(n));
  for (size_t k = 0; k < n; ++k) {
    out.ShortString(entries[k].Mark.substr(0, 2), 2);
    out.ShortString(CutName(entries[k].Name, kListNameBytes), kListNameBytes);
    out.I32(entries[k].Id);
    out.Zeros(21);
  }
  return out.Take();
}

std::vector<TFriendListEntry> ParseFriendListText(const std::string& text) {
  std::vector<TFriendListEntry> out;
  for (const auto& line : SplitTextLines(text)) {
    const std::string name = Trim(line);
    if (name.empty() || name.size() > kListNameBytes) continue;
    out.push_back({"__", name, 0});
  }
  return out;
}

std::string IgnoreListFileName(int32_t characterId, const char* extension) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "kv%.10d%s", characterId, extension);
  return buf;
}

std::string FriendListFileName(int32_t characterId, const char* extension) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "kv%.11d%s", characterId, extension);
  return buf;
}

fs::path ListFilePath(const std::string& name) {
  return HavePrlfile() ? qe_GameSet->SideFile(name) : fs::current_path() / name;
}

std::optional<fs::path> ExistingListFilePath(const std::string& name) {
  if (!qe_GameSet) return std::nullopt;
  if (HavePrlfile()) return plat::ResolveExisting(qe_GameSet->ShareFolder, "prlfile\\" + name);
  const fs::path p = fs::current_path() / name;
  return plat::FileExists(p) ? std::optional<fs::path>(p) : std::nullopt;
}

bool ReadIgnoreListFiles(int32_t characterId, std::vector<TIgnoreListEntry>& out) {
  std::string bytes;
  if (auto stp = ExistingListFilePath(IgnoreListFileName(characterId, ".stp"))) {
    if (!plat::ReadWholeFile(*stp, bytes)) return false;
    for (auto& e : ParseIgnoreListFile(bytes)) out.push_back(std::move(e));
    return true;
  }
  auto txt = ExistingListFilePath(IgnoreListFileName(characterId, ".txt"));
  if (!txt) return true;
  if (!plat::ReadWholeFile(*txt, bytes)) return false;
  bool complete = true;
  for (auto& e : ParseIgnoreListText(bytes, &complete)) out.push_back(std::move(e));
  return complete;
}

bool ReadFriendListFiles(int32_t characterId, std::vector<TFriendListEntry>& out) {
  std::string bytes;
  if (auto frd = ExistingListFilePath(FriendListFileName(characterId, ".frd"))) {
    if (!plat::ReadWholeFile(*frd, bytes)) return false;
    for (auto& e : ParseFriendListFile(bytes)) out.push_back(std::move(e));
    return true;
  }
  auto txt = ExistingListFilePath(FriendListFileName(characterId, ".txt"));
  if (!txt) return true;
  if (!plat::ReadWholeFile(*txt, bytes)) return false;
  for (auto& e : ParseFriendListText(bytes)) out.push_back(std::move(e));
  return true;
}

bool SaveIgnoreListFile(int32_t characterId, const std::vector<TIgnoreListEntry>& entries) {
  if (!SaveOwnerOnly(ListFilePath(IgnoreListFileName(characterId, ".stp")), BuildIgnoreListFile(entries),
                     "ignore list"))
    return false;
  if (auto txt = ExistingListFilePath(IgnoreListFileName(characterId, ".txt"))) plat::DeleteFile(*txt);
  return true;
}

bool SaveFriendListFile(int32_t characterId, const std::vector<TFriendListEntry>& entries) {
  if (!SaveOwnerOnly(ListFilePath(FriendListFileName(characterId, ".frd")), BuildFriendListFile(entries),
                     "friend list"))
    return false;
  if (auto txt = ExistingListFilePath(FriendListFileName(characterId, ".txt"))) plat::DeleteFile(*txt);
  return true;
}
