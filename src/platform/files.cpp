#include "platform/files.h"
#include "platform/file_into.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/textcase.h"

namespace plat {
namespace fs = std::filesystem;

namespace {

// Directory listings folded to lower case, refreshed when the folder's modification time changes.
struct Listing {
  fs::file_time_type stamp{};
  std::map<std::string, std::string> byFolded;
};

std::mutex g_cacheMutex;
std::map<std::string, Listing> g_cache;

std::optional<std::string> FindInFolder(const fs::path& folder, const std::string& component) {
  std::error_code ec;
  // The exact name first: no listing needed when the case already matches.
  if (fs::exists(folder / component, ec)) return component;
  auto stamp = fs::last_write_time(folder, ec);
  if (ec) return std::nullopt;
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  Listing& l = g_cache[folder.string()];
  if (l.byFolded.empty() || l.stamp != stamp) {
    l.byFolded.clear();
    l.stamp = stamp;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
      std::string n = e.path().filename().string();
      l.byFolded.emplace(GbkLower(n), n);
    }
  }
  auto it = l.byFolded.find(GbkLower(component));
  if (it == l.byFolded.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::vector<std::string> SplitWindowsName(std::string_view name) {
  std::vector<std::string> parts;
  std::string cur;
  auto flush = [&] {
    if (!cur.empty() && cur != ".") parts.push_back(cur);
    cur.clear();
  };
  for (char c : name) {
    if (c == '\\' || c == '/') flush();
    else cur.push_back(c);
  }
  flush();
  return parts;
}

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty()) return false;
  if (name.front() == '\\' || name.front() == '/') return false;
  if (name.find(':') != std::string_view::npos) return false;  // drives and alternate streams
  if (name.find('\0') != std::string_view::npos) return false;
  auto parts = SplitWindowsName(name);
  if (parts.empty()) return false;
  for (const auto& p : parts)
    if (p == "..") return false;
  return true;
}

std::optional<fs::path> ResolveExisting(const fs::path& root, std::string_view name) {
  if (!IsSafeRelativeName(name)) return std::nullopt;
  fs::path cur = root;
  for (const auto& part : SplitWindowsName(name)) {
    auto found = FindInFolder(cur, part);
    if (!found) return std::nullopt;
    cur /= *found;
  }
  return cur;
}

std::optional<fs::path> ResolveForWrite(const fs::path& root, std::string_view name) {
  if (!IsSafeRelativeName(name)) return std::nullopt;
  fs::path cur = root;
  bool missing = false;
  for (const auto& part : SplitWindowsName(name)) {
    if (!missing) {
      auto found = FindInFolder(cur, part);
      if (found) {
        cur /= *found;
        continue;
      }
      missing = true;
    }
    cur /= part;
  }
  return cur;
}

void ForgetDirectoryCache() {
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  g_cache.clear();
}

fs::path ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return exe.parent_path();
}

namespace {

// Opens a file (not a folder) for reading and states it; -1 when it cannot be opened or is a folder.
int OpenForReading(const fs::path& path, struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads into `at` until `room` bytes are there or the file ends, over interrupted reads; adds what came to
// `have`. False on a read error.
bool ReadUpTo(int fd, char* at, size_t room, size_t& have) {
  size_t got = 0;
  while (got < room) {
    const ssize_t n = ::read(fd, at + got, room - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  have += got;
  return true;
}

}  // namespace

bool ReadWholeFile(const fs::path& path, std::string& out) {
  struct stat st {};
  const int fd = OpenForReading(path, st);
  if (fd < 0) return false;
  // Read straight into the string's own storage, sized to the file once (one more byte, so that the read
  // that finds the end needs no further growth), then cut to what was read. A file that grew meanwhile, or
  // one that reports no size, is read on until its end.
  std::string data;
  size_t have = 0;
  data.resize(S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 65536);
  for (;;) {
    if (!ReadUpTo(fd, data.data() + have, data.size() - have, have)) {
      ::close(fd);
      return false;
    }
    if (have < data.size()) break;  // the end came before the storage was full
    data.resize(data.size() * 2);
  }
  data.resize(have);
  ::close(fd);
  out = std::move(data);
  return true;
}

bool ReadFileInto(const fs::path& path, std::span<char> into, size_t& read, size_t& fileSize) {
  read = fileSize = 0;
  struct stat st {};
  const int fd = OpenForReading(path, st);
  if (fd < 0) return false;
  size_t have = 0;
  const bool ok = ReadUpTo(fd, into.data(), into.size(), have);
  ::close(fd);
  if (!ok) return false;
  read = have;
  // What lies past the storage is not read: a regular file's length says how much there is.
  fileSize = have == into.size() && S_ISREG(st.st_mode) ? std::max(have, static_cast<size_t>(st.st_size)) : have;
  return true;
}

bool WriteFileAtomic(const fs::path& path, std::string_view data) {
  fs::path tmp = path;
  tmp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::vector<std::string> ListFolder(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  return names;
}

bool CopyRegularFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(from, ec))) return false;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

bool DeleteFile(const fs::path& path) {
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

bool RenameFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

bool MakeFolders(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

}  // namespace plat
