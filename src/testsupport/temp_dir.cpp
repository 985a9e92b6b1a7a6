#include "testsupport/temp_dir.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/files.h"

namespace testkit {
namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp picks a fresh random name and creates the folder in one step, so two test programs started at
  // the same moment (shards of one program run in parallel) never share a folder, whatever their process
  // ids; the process id in the name only tells leftovers apart.
  const fs::path base = fs::temp_directory_path();
  std::string pattern = (base / ("qe_test_" + std::to_string(::getpid()) + "_XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot create a temporary folder below " + base.string() + ": " +
                             std::strerror(errno));
  path_ = pattern;
}

void WriteWholeFile(const fs::path& file, std::string_view bytes) {
  // A new file replaces an old one rather than its bytes being written over: test folders link large
  // read-only files to one shared copy, which must not change through them.
  std::error_code ignored;
  fs::remove(file, ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path TempDir::Write(std::string_view relative, std::string_view bytes) const {
  fs::path p = path_ / fs::path(std::string(relative));
  fs::create_directories(p.parent_path());
  WriteWholeFile(p, bytes);
  return p;
}

std::string TempDir::Read(std::string_view relative) const {
  std::string out;
  plat::ReadWholeFile(path_ / fs::path(std::string(relative)), out);
  return out;
}

}  // namespace testkit
