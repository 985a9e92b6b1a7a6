// Reading a file straight into storage the caller keeps (a table read whole at start-up), without a copy.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>

namespace plat {

// Reads the file's first bytes straight into `into` (at most its size; a shorter file leaves the rest
// untouched); `read` is the number of bytes read and `fileSize` the file's length (more than `read` when
// the file does not fit). False (nothing read) when the file cannot be opened or is a folder.
bool ReadFileInto(const std::filesystem::path& path, std::span<char> into, size_t& read, size_t& fileSize);

}  // namespace plat
