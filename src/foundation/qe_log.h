// Log files under "log\" of the current directory: an error log, a warning log and an event log. Each file
// name carries the date and time at which it was opened; a new file starts when the date changes. Every line
// is flushed before the call returns. Logging never throws into its caller: a log that cannot be written
// drops the line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class TFileLog {
 public:
  TFileLog();
  ~TFileLog();
  TFileLog(const TFileLog&) = delete;
  TFileLog& operator=(const TFileLog&) = delete;

  // Names the file "<base>_<y>_<m>_<d>_<h>_<min>_<s>_<ms>.<ext>" from the local time now; does not open it.
  // The base name is a Windows relative name ("log\ErrorLog") taken under the current directory.
  void SetFileName(std::string_view baseName, std::string_view extension);
  // Opens the named file for appending (creating it empty when missing). False when it cannot be opened.
  bool Open();
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& FileName() const { return fileName_; }

  // "[y/m/d h:min:s.ms] " of the local time now.
  static std::string TimeStamp();

  void WriteLine(std::string_view text, bool stamped);
  void WriteError(std::string_view text);  // time stamp, then 【Error】, then the text
  void WriteRaw(std::string_view line);    // the line and CR LF, flushed
  // Bounds each file of this log to `bytes` (0: no bound). The line that would pass the bound is replaced
  // by one line saying the file is full; later lines of that file are left out. A new file (a new day)
  // starts empty again.
  void SetSizeLimit(uint64_t bytes);

 private:
  void OpenLocked();
  void NameLocked(std::string_view baseName, std::string_view extension);

  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::string fileName_;  // the Windows relative name
  std::string baseName_;
  // The date on which the open file was named; a write on another date starts a new file.
  int year_ = 0, month_ = 0, day_ = 0;
  bool rotating_ = true;
  uint64_t sizeLimit_ = 0;
  uint64_t size_ = 0;  // bytes in the open file
  bool full_ = false;
};

// Bounds repeated warnings of one kind (the same text apart from its digits): at most `linesPerSecond` lines
// of a kind within one second; the rest are counted, and when that second has passed one line says how many
// were left out. Keeps the warning log small when outside input goes wrong many times a second.
// Over all kinds together at most `overallPerSecond` lines pass within one second, counted the same way.
class TLogRateLimit {
 public:
  explicit TLogRateLimit(int linesPerSecond = 20, int overallPerSecond = 40)
      : limit_(linesPerSecond), overallLimit_(overallPerSecond) {}
  // The lines to write for this warning at nowMs: the summaries of seconds that have ended, then the text
  // itself unless its kind is over the limit.
  std::vector<std::string> Pass(std::string_view text, int64_t nowMs);
  // The summaries of every kind that left lines out (at the end of a run), forgetting every kind.
  std::vector<std::string> Flush();
  void Reset() {
    kinds_.clear();
    overall_ = {};
  }

  static std::string KindOf(std::string_view text);

 private:
  struct Window {
    int64_t start = 0;
    int lines = 0;
    int leftOut = 0;
    std::string example;  // the first line left out
  };
  static std::string Summary(const Window& w);
  static std::string OverallSummary(const Window& w);
  void Drain(int64_t nowMs, std::vector<std::string>& out);

  int limit_;
  int overallLimit_;
  std::map<std::string, Window> kinds_;
  Window overall_;  // every kind together
};

// The three logs of the program (absent until OpenGameLogs).
extern TFileLog* qe_ErrorLog;
extern TFileLog* qe_WarningLog;
extern TFileLog* qe_EventLog;

// Creates the folder "log" in the current directory when missing, then the error, warning and event logs,
// in that order, each named and opened. CloseGameLogs frees them in the same order.
void OpenGameLogs();
void CloseGameLogs();

void WriteErrorLog(std::string_view text);    // an error line on the error log
// A stamped line on the warning log (refused outside input); repeated warnings of one kind are rate-limited
// (TLogRateLimit, 20 lines a second, 40 over all kinds), and each warning file stops at kWarningLogBytes.
inline constexpr uint64_t kWarningLogBytes = 8u << 20;
void WriteWarningLog(std::string_view text);
void WriteEventLog(std::string_view text);    // a stamped line on the event log
