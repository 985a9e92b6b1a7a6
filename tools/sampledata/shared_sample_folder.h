// One sample data folder for a whole test run: the folder named by QE_SAMPLE_FOLDER, which CTest has the
// maker write once before the tests that read it (tools/sampledata/CMakeLists.txt); a test program started
// by hand, without the variable, makes its own on first use and removes it at exit. Tests that only read the
// data share it (making a folder is most of a sample-data test's time); a test that changes files, starts a
// client (which writes logs and settings) or checks the logs gets a copy of its own.
#pragma once

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/qe_file.h"
#include "sampledata.h"
#include "testsupport/temp_dir.h"

namespace sampletest {

// The shared folder, or null when it could not be made (the reason in `error`).
inline const std::filesystem::path* SharedSampleFolder(std::string& error) {
  static std::string madeError;
  static const std::optional<std::filesystem::path> folder = []() -> std::optional<std::filesystem::path> {
    const char* named = std::getenv("QE_SAMPLE_FOLDER");
    if (named && *named) {
      // The maker's run leaves "<folder>.made" beside the folder once it has written it to the end.
      std::error_code ec;
      const std::filesystem::path path(named);
      if (std::filesystem::exists(path.string() + ".made", ec)) return path;
      madeError = std::string("QE_SAMPLE_FOLDER names ") + named + ", which holds no complete sample data folder";
      return std::nullopt;
    }
    static testkit::TempDir dir;
    if (!sampledata::MakeDataFolder(dir.Path(), madeError)) return std::nullopt;
    return dir.Path();
  }();
  error = madeError;
  return folder ? &*folder : nullptr;
}

// Whether a file of the sample folder is an archive or font, which the client only reads: a copy links these
// to the shared folder's file instead of copying their bytes (most of the folder's size), so that many
// parallel test programs do not fill the temporary disk. Test writers replace a file rather than write into
// it (testkit::WriteWholeFile, plat::WriteFileAtomic), so a linked file is never changed through a copy.
inline bool SampleFileIsLinked(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".mrg" || ext == ".jpc" || ext == ".twn";
}

// Copies the shared folder to `root` (made if missing), for a test that writes into its data; false with the
// reason in `error` when the shared folder could not be made or the copy failed.
inline bool CopySampleFolder(const std::filesystem::path& root, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path* folder = SharedSampleFolder(error);
  if (!folder) return false;
  std::error_code ec;
  fs::create_directories(root, ec);
  for (fs::recursive_directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path target = root / fs::relative(it->path(), *folder, ec);
    if (ec) break;
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
      continue;
    }
    if (ec) break;
    fs::remove(target, ec);
    if (SampleFileIsLinked(it->path())) {
      fs::create_hard_link(it->path(), target, ec);
      if (!ec) continue;  // else (another file system) the bytes are copied
    }
    fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
  }
  if (ec) error = "copying the sample data folder to " + root.string() + ": " + ec.message();
  return !ec;
}

// Points the client's data root at the shared folder's "share" for the scope.
class SharedShareRoot {
 public:
  SharedShareRoot() : saved_(qe_ShareRoot) {
    if (const std::filesystem::path* folder = SharedSampleFolder(error_)) {
      share_ = *folder / "share";
      qe_ShareRoot = share_.string() + "/";
    }
  }
  ~SharedShareRoot() { qe_ShareRoot = saved_; }
  SharedShareRoot(const SharedShareRoot&) = delete;
  SharedShareRoot& operator=(const SharedShareRoot&) = delete;
  bool Made() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  // The shared folder's "share" (empty when it could not be made).
  const std::filesystem::path& Share() const { return share_; }

 private:
  std::filesystem::path share_;
  std::string saved_;
  std::string error_;
};

}  // namespace sampletest
