// A temporary folder for one test, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testkit {

// Writes the bytes as the whole file; a short or failed write (a full disk, a vanished folder) throws
// with the file's name rather than leaving a truncated file for the test to trip over later.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes a file below the folder (creating folders on the way); the relative name uses '/'.
  std::filesystem::path Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testkit
