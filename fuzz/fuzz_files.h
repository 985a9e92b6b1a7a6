// Files for fuzz targets whose parser reads from the data folder: a folder of the running process under the
// system's temporary folder, the input written as a file, and a one-entry archive around an entry's bytes.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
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
