#include "foundation/qe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/textcase.h"

std::string qe_ShareRoot;
std::string qe_DizivRoot;

namespace fs = std::filesystem;

namespace {

constexpr int64_t kEntryBytes = 13;
constexpr int64_t kMaxArchive = INT32_MAX;  // positions inside an archive are signed 32-bit

bool ReadFully(int fd, void* buffer, size_t count, int64_t at) {
  auto* p = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    ssize_t n = ::pread(fd, p, count, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    at += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// The name list as text lines: a line ends at CR, LF or CR LF; a NUL ends the list.
std::vector<std::string> SplitNames(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string cur;
  bool pending = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\0') break;
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      pending = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      continue;
    }
    cur.push_back(c);
    pending = true;
  }
  if (pending) lines.push_back(cur);
  return lines;
}

// The name relative to the data root: a name that starts with qe_ShareRoot loses that prefix.
std::string RelativeToShareRoot(std::string_view fileName) {
  if (!qe_ShareRoot.empty() && fileName.substr(0, qe_ShareRoot.size()) == qe_ShareRoot) {
    std::string_view rest = fileName.substr(qe_ShareRoot.size());
    while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\')) rest.remove_prefix(1);
    return std::string(rest);
  }
  return std::string(fileName);
}

fs::path ShareRootPath() { return qe_ShareRoot.empty() ? fs::path(".") : fs::path(qe_ShareRoot); }

const std::string kNoName;

}  // namespace

Tqe_MrgFile::Tqe_MrgFile(std::string_view fileName, MrgMissing missing) {
  const std::string relative = RelativeToShareRoot(fileName);
  const fs::path root = ShareRootPath();
  if (!plat::IsSafeRelativeName(relative)) {
    WriteWarningLog("archive name refused (outside the data root): " + std::string(fileName));
    return;
  }
  auto path = plat::ResolveExisting(root, relative);
  if (!path) {
    if (missing == MrgMissing::Empty) return;
    auto target = plat::ResolveForWrite(root, relative);
    std::error_code ec;
    if (!target || !fs::is_directory(target->parent_path(), ec))
      throw EMrgError("cannot create archive " + std::string(fileName));
    std::string empty(8, '\0');
    int fd = ::open(target->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) throw EMrgError("cannot create archive " + std::string(fileName));
    if (fd >= 0) {
      bool ok = ::write(fd, empty.data(), empty.size()) == static_cast<ssize_t>(empty.size());
      ::close(fd);
      if (!ok) throw EMrgError("cannot create archive " + std::string(fileName));
    }
    plat::ForgetDirectoryCache();
    path = target;
  }
  int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EMrgError("cannot open archive " + path->string());
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw EMrgError("not an archive file: " + path->string());
  }
  try {
    Load(fd, static_cast<int64_t>(st.st_size));
  } catch (const EMrgError& e) {
    ::close(fd);
    throw EMrgError(relative + ": " + e.what());  // which file is damaged, not only how
  } catch (...) {
    ::close(fd);
    throw;
  }
  fd_ = fd;
  fileName_ = path->string();
}

Tqe_MrgFile::~Tqe_MrgFile() {
  if (fd_ >= 0) ::close(fd_);
}

void Tqe_MrgFile::Load(int fd, int64_t fileSize) {
  const std::string what = " in archive";
  uint8_t header[8];
  if (fileSize < 8 || !ReadFully(fd, header, 8, 0)) throw EMrgError("archive header missing");
  plat::ByteReader h(std::span<const uint8_t>(header, 8));
  const int32_t n = h.I32();
  const int32_t l = h.I32();
  const int64_t base = 8 + kEntryBytes * static_cast<int64_t>(n) + static_cast<int64_t>(l);
  if (n < 0 || l < 0 || base > fileSize || base > kMaxArchive)
    throw EMrgError("archive header does not fit the file");
  EntryCount = n;
  nameListLength_ = l;
  dataBase_ = base;
  if (n == 0) return;

  std::vector<uint8_t> table(static_cast<size_t>(kEntryBytes * n));
  if (!ReadFully(fd, table.data(), table.size(), 8)) throw EMrgError("archive entry table unreadable");
  std::string nameBytes(static_cast<size_t>(l), '\0');
  if (l > 0 && !ReadFully(fd, nameBytes.data(), nameBytes.size(), 8 + kEntryBytes * n))
    throw EMrgError("archive name list unreadable");

  entries_.resize(static_cast<size_t>(n));
  plat::ByteReader r(std::span<const uint8_t>(table.data(), table.size()));
  for (auto& e : entries_) {
    e.size = r.I32();
    e.offset = r.I32();
    r.Skip(5);  // the stored cursor word and the reserved byte: every reader positions an entry first
    if (e.size < 0 || e.offset < 0 || base + e.offset + static_cast<int64_t>(e.size) > fileSize ||
        base + e.offset + static_cast<int64_t>(e.size) > kMaxArchive)
      throw EMrgError("archive entry outside the file");
  }
  names_ = SplitNames(nameBytes);
  if (names_.size() != entries_.size()) throw EMrgError("archive name count does not match its entries");
  byFoldedName_.reserve(names_.size());
  for (size_t i = 0; i < names_.size(); ++i)
    if (!byFoldedName_.emplace(plat::GbkLower(names_[i]), static_cast<int32_t>(i)).second)
      throw EMrgError("archive holds the name twice: " + names_[i]);
}

int32_t Tqe_MrgFile::IndexOf(std::string_view name) const {
  if (byFoldedName_.empty()) return -1;
  auto it = byFoldedName_.find(plat::GbkLower(name));
  return it == byFoldedName_.end() ? -1 : it->second;
}

int32_t Tqe_MrgFile::EntrySize(int32_t index) const {
  if (index < 0 || index >= EntryCount) return -1;
  return entries_[static_cast<size_t>(index)].size;
}

int32_t Tqe_MrgFile::Position(int32_t index) const {
  if (index < 0 || index >= EntryCount) return -1;
  return static_cast<int32_t>(entries_[static_cast<size_t>(index)].cursor);
}

const std::string& Tqe_MrgFile::EntryName(int32_t index) const {
  if (index < 0 || index >= EntryCount) return kNoName;
  return names_[static_cast<size_t>(index)];
}

int32_t Tqe_MrgFile::ReadEntry(int32_t index, int64_t from, void* buffer, int32_t count) {
  MrgEntry& e = entries_[static_cast<size_t>(index)];
  if (count < 0) count = 0;
  from = std::clamp<int64_t>(from, 0, e.size);
  const int64_t have = std::min<int64_t>(count, e.size - from);
  if (have > 0 && !ReadFully(fd_, buffer, static_cast<size_t>(have), dataBase_ + e.offset + from)) {
    // The file shrank under us: the read fails as a whole and the cursor keeps its old value.
    std::memset(buffer, 0, static_cast<size_t>(count));
    WriteWarningLog("archive read failed: " + fileName_);
    return 0;
  }
  if (have < count) std::memset(static_cast<uint8_t*>(buffer) + have, 0, static_cast<size_t>(count - have));
  e.cursor = from + have;
  return static_cast<int32_t>(have);
}

int32_t Tqe_MrgFile::ReadAt(int32_t index, void* buffer, int32_t count, int32_t offset) {
  if (index < 0 || index >= EntryCount) return 0;
  return ReadEntry(index, offset, buffer, count);
}

int32_t Tqe_MrgFile::ReadNext(int32_t index, void* buffer, int32_t count) {
  if (index < 0 || index >= EntryCount) return 0;
  return ReadEntry(index, entries_[static_cast<size_t>(index)].cursor, buffer, count);
}

int32_t Tqe_MrgFile::ReadAll(int32_t index, void* buffer) {
  if (index < 0 || index >= EntryCount) return 0;
  return ReadEntry(index, 0, buffer, entries_[static_cast<size_t>(index)].size);
}

std::vector<uint8_t> Tqe_MrgFile::ReadAllBytes(int32_t index) {
  std::vector<uint8_t> out;
  if (index < 0 || index >= EntryCount) return out;
  out.resize(static_cast<size_t>(entries_[static_cast<size_t>(index)].size));
  out.resize(static_cast<size_t>(ReadAll(index, out.data())));
  return out;
}

void Tqe_MrgFile::Seek(int32_t index, int32_t offset) {
  if (index < 0 || index >= EntryCount) return;
  MrgEntry& e = entries_[static_cast<size_t>(index)];
  e.cursor = std::clamp<int64_t>(offset, 0, e.size);
}

// ---- folder roots and the migration of the older layout ----

namespace {

const char* const kMigratedFolders[] = {"cursor", "dat",     "FightDat", "FightPic", "font", "mainpic",
                                        "pic",    "prlfile", "rol",      "role",     "sound"};

}  // namespace

void SetupFolderRootsFrom(std::string_view programFolder) {
  std::string p(programFolder);
  if (p.empty() || p.back() != '/') p.push_back('/');
  const size_t k = plat::AsciiUpper(p).find("DIZIV");
  if (k != std::string::npos) {
    const std::string prefix = p.substr(0, k);
    qe_ShareRoot = prefix + "share/";
    qe_DizivRoot = prefix + "diziv/";
  } else {
    qe_ShareRoot = p;
    qe_DizivRoot = p;
  }
}

void SetupFolderRoots() { SetupFolderRootsFrom(plat::ProgramFolder().string()); }

void MigrateDizivFolders() {
  if (plat::AsciiUpper(qe_DizivRoot).find("DIZIV") == std::string::npos) return;
  for (const char* name : kMigratedFolders) {
    std::error_code ec;
    auto source = plat::ResolveExisting(fs::path(qe_DizivRoot), name);
    // Only a real folder (no symbolic link) is moved.
    if (!source || !fs::is_directory(fs::symlink_status(*source, ec))) continue;
    MoveFolderFiles(source->string(), name);
  }
  plat::ForgetDirectoryCache();
}

void MoveFolderFiles(const std::string& sourceFolder, const std::string& folderName) {
  std::error_code ec;
  const fs::path source(sourceFolder);
  auto targetFolder = plat::ResolveExisting(ShareRootPath(), folderName);
  for (const std::string& name : plat::ListFolder(source)) {
    if (name.size() < 3) continue;
    const fs::path from = source / name;
    if (!fs::is_regular_file(fs::symlink_status(from, ec))) continue;  // folders and links stay
    if (!targetFolder) continue;                                       // target folders are not created
    const fs::path to = *targetFolder / name;
    auto toStatus = fs::symlink_status(to, ec);
    if (fs::exists(toStatus)) {
      if (!fs::is_regular_file(toStatus)) continue;
      auto fromTime = fs::last_write_time(from, ec);
      auto toTime = fs::last_write_time(to, ec);
      if (!ec && toTime > fromTime) continue;  // a newer file is already in place: keep both
    }
    if (plat::CopyRegularFile(from, to)) plat::DeleteFile(from);
  }
  fs::remove(source, ec);  // succeeds only when the folder has become empty
}
