// The program's three logs opened in a folder of the test's for as long as the object lives (the current
// folder comes back after), with the warning and error logs' texts for the test to read. Header-only.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "foundation/qe_log.h"
#include "platform/files.h"

namespace testkit {

class WarningLogInFolder {
 public:
  explicit WarningLogInFolder(const std::filesystem::path& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
    OpenGameLogs();
  }
  ~WarningLogInFolder() {
    CloseGameLogs();
    std::filesystem::current_path(saved_);
  }
  WarningLogInFolder(const WarningLogInFolder&) = delete;
  WarningLogInFolder& operator=(const WarningLogInFolder&) = delete;
  std::string Text() const { return Read(*qe_WarningLog); }
  std::string ErrorText() const { return Read(*qe_ErrorLog); }
  int Count(const std::string& part) const {
    const std::string text = Text();
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

 private:
  static std::string Read(const TFileLog& log) {
    std::string name = log.FileName();
    std::replace(name.begin(), name.end(), '\\', '/');
    std::string text;
    plat::ReadWholeFile(name, text);
    return text;
  }
  std::filesystem::path saved_;
};

}  // namespace testkit
