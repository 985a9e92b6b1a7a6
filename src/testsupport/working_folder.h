// A test's current folder and the game logs written into it, both put back however the test ends.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/qe_log.h"
#include "platform/files.h"
#include "testsupport/temp_dir.h"

namespace testkit {

// Makes `folder` the current folder until the object goes; the old one comes back even when a test
// case fails or throws half way.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
    plat::ForgetDirectoryCache();
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path old_;
};

// The error, warning and event logs opened in a fresh temporary folder for one test; their text can be
// read back. The logs are closed and the folder removed when the object goes.
class GameLogCapture {
 public:
  GameLogCapture() : cwd_(dir_.Path()) { OpenGameLogs(); }
  ~GameLogCapture() { CloseGameLogs(); }
  GameLogCapture(const GameLogCapture&) = delete;
  GameLogCapture& operator=(const GameLogCapture&) = delete;

  std::string Warnings() const { return Read(qe_WarningLog); }
  std::string Errors() const { return Read(qe_ErrorLog); }

 private:
  std::string Read(const TFileLog* log) const {
    if (!log) return {};
    std::string name = log->FileName();
    const size_t k = name.find_last_of("\\/");
    if (k != std::string::npos) name = name.substr(k + 1);
    std::string text;
    plat::ReadWholeFile(dir_.Path() / "log" / name, text);
    return text;
  }
  TempDir dir_;
  WorkingFolder cwd_;
};

}  // namespace testkit
