// Files for fuzz targets whose parser reads from the data folder: a folder of the running process under the
// system's temporary folder, the input written as a file, and a one-entry archive around an entry's bytes.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace fuzzkit {

// "<temp>/qe_fuzz_<tag>_<pid>", created with the sub-folder `sub` when one is given.
inline std::filesystem::path ProcessFolder(std::string_view tag, std::string_view sub = {}) {
  auto d = std::filesystem::temp_directory_path() /
           ("qe_fuzz_" + std::string(tag) + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(sub.empty() ? d : d / sub);
  return d;
}

// A fresh data root under /tmp ("/tmp/<prefix>XXXXXX/" with a "pic" sub-folder) made on the target's first
// call and removed when the process ends; "/tmp/" when it cannot be made. `prefix` is the target's own.
inline std::string DataRootRemovedAtExit(std::string_view prefix) {
  static std::string folder;  // one target runs in a process
  if (!folder.empty()) return folder + "/";
  std::string pattern = "/tmp/" + std::string(prefix) + "XXXXXX";
  if (!mkdtemp(pattern.data())) return "/tmp/";
  folder = pattern;
  std::filesystem::create_directories(folder + "/pic");
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  return folder + "/";
}

// The next length-prefixed piece of the input (a 16-bit little-endian length, cut where the input ends).
inline std::string TakeSized(const uint8_t*& p, const uint8_t* end) {
  if (end - p < 2) return {};
  size_t n = static_cast<size_t>(p[0] | p[1] << 8);
  p += 2;
  n = std::min(n, static_cast<size_t>(end - p));
  std::string bytes(reinterpret_cast<const char*>(p), n);
  p += n;
  return bytes;
}

// The next record of a message-table input from `pos`: a selector byte, the body's length (one byte, or nine
// bits from two bytes when `wide`) and the body, cut where the input ends. False when no record is left.
inline bool NextRecord(std::string_view input, size_t& pos, bool wide, uint8_t& selector, std::string& body) {
  const size_t header = wide ? 3 : 2;
  if (pos + header > input.size()) return false;
  selector = static_cast<uint8_t>(input[pos]);
  size_t n = static_cast<uint8_t>(input[pos + 1]);
  if (wide) n |= static_cast<size_t>(static_cast<uint8_t>(input[pos + 2]) & 1) << 8;
  pos += header;
  body = std::string(input.substr(pos, n));
  pos += std::min(n, input.size() - pos);
  return true;
}

// Replaces the file with the bytes (an empty file for none).
inline void WriteBytes(const std::filesystem::path& file, const void* data, size_t size) {
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}
inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  WriteBytes(file, bytes.data(), bytes.size());
}

// An archive holding one entry: the count, the names' length, the entry's size, position and flag, the
// name line, then the bytes.
inline std::string OneEntryArchive(std::string_view name, std::span<const uint8_t> bytes) {
  plat::ByteWriter w;
  w.I32(1).I32(static_cast<int32_t>(name.size() + 2)).I32(static_cast<int32_t>(bytes.size())).I32(0).I32(0).U8(0);
  w.Bytes(name).Bytes("\r\n").Bytes(bytes);
  return w.Take();
}

}  // namespace fuzzkit
