#include "foundation/qe_log.h"

#include <filesystem>
#include <system_error>

#include "platform/clock.h"
#include "platform/files.h"

TFileLog* qe_ErrorLog = nullptr;
TFileLog* qe_WarningLog = nullptr;
TFileLog* qe_EventLog = nullptr;

namespace {

std::string Format(const char* fmt, int a, int b, int c, int d, int e, int f, int g) {
  char buf[96];
  std::snprintf(buf, sizeof buf, fmt, a, b, c, d, e, f, g);
  return buf;
}

}  // namespace

TFileLog::TFileLog() = default;

TFileLog::~TFileLog() { Close(); }

void TFileLog::NameLocked(std::string_view baseName, std::string_view extension) {
  const plat::LocalDateTime t = plat::LocalNow();
  baseName_ = std::string(baseName);
  fileName_ = baseName_ + Format("_%d_%d_%d_%d_%d_%d_%d", t.year, t.month, t.day, t.hour, t.minute, t.second,
                                 t.millisecond) +
              "." + std::string(extension);
  year_ = t.year;
  month_ = t.month;
  day_ = t.day;
}

void TFileLog::SetFileName(std::string_view baseName, std::string_view extension) {
  std::lock_guard<std::mutex> lock(mutex_);
  NameLocked(baseName, extension);
}

void TFileLog::OpenLocked() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  try {
    std::error_code ec;
    auto path = plat::ResolveForWrite(std::filesystem::current_path(ec), fileName_);
    if (!path || ec) return;
    file_ = std::fopen(path->c_str(), "ab");
    size_ = 0;
    full_ = false;
    if (file_ && std::fseek(file_, 0, SEEK_END) == 0) {
      const long at = std::ftell(file_);
      if (at > 0) size_ = static_cast<uint64_t>(at);
    }
  } catch (...) {
    file_ = nullptr;
  }
}

bool TFileLog::Open() {
  std::lock_guard<std::mutex> lock(mutex_);
  OpenLocked();
  return file_ != nullptr;
}

void TFileLog::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

std::string TFileLog::TimeStamp() {
  const plat::LocalDateTime t = plat::LocalNow();
  // The time of day is zero-padded (08:05:03.007), so that the milliseconds read right and stamps line up.
  return Format("[%d/%d/%d %02d:%02d:%02d.%03d] ", t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
}

void TFileLog::WriteLine(std::string_view text, bool stamped) {
  if (stamped) {
    std::string line = TimeStamp();
    line.append(text);
    WriteRaw(line);
  } else {
    WriteRaw(text);
  }
}

void TFileLog::WriteError(std::string_view text) {
  std::string line = TimeStamp();
  line += "【Error】";
  line.append(text);
  WriteRaw(line);
}

void TFileLog::WriteRaw(std::string_view line) {
  std::lock_guard<std::mutex> lock(mutex_);
  try {
    const plat::LocalDateTime t = plat::LocalNow();
    if (rotating_ && !baseName_.empty() && (t.day != day_ || t.month != month_ || t.year != year_)) {
      NameLocked(baseName_, "log");
      OpenLocked();
    }
  } catch (...) {
  }
  if (!file_ || full_) return;
  if (sizeLimit_ && size_ + line.size() + 2 > sizeLimit_) {
    full_ = true;
    static constexpr std::string_view kFull = "log file full: later lines are left out\r\n";
    std::fwrite(kFull.data(), 1, kFull.size(), file_);
    std::fflush(file_);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fwrite("\r\n", 1, 2, file_);
  std::fflush(file_);
  size_ += line.size() + 2;
}

void TFileLog::SetSizeLimit(uint64_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  sizeLimit_ = bytes;
}

namespace {

TFileLog* MakeLog(const char* base) {
  auto* log = new TFileLog();
  log->SetFileName(base, "log");
  log->Open();
  return log;
}

}  // namespace

// ---- rate limit of the warning log ----

std::string TLogRateLimit::KindOf(std::string_view text) {
  std::string kind;
  for (char c : text.substr(0, 160))
    if (c < '0' || c > '9') kind.push_back(c);
  return kind;
}

std::string TLogRateLimit::Summary(const Window& w) {
  return std::to_string(w.leftOut) + " more warning line(s) of this kind left out within one second: " + w.example;
}

std::string TLogRateLimit::OverallSummary(const Window& w) {
  return std::to_string(w.leftOut) + " more warning line(s) of several kinds left out within one second: " + w.example;
}

void TLogRateLimit::Drain(int64_t nowMs, std::vector<std::string>& out) {
  if ((overall_.lines || overall_.leftOut) && nowMs - overall_.start >= 1000) {
    if (overall_.leftOut > 0) out.push_back(OverallSummary(overall_));
    overall_ = {};
  }
  for (auto it = kinds_.begin(); it != kinds_.end();) {
    if (nowMs - it->second.start < 1000) {
      ++it;
      continue;
    }
    if (it->second.leftOut > 0) out.push_back(Summary(it->second));
    it = kinds_.erase(it);
  }
}

std::vector<std::string> TLogRateLimit::Pass(std::string_view text, int64_t nowMs) {
  std::vector<std::string> out;
  Drain(nowMs, out);
  Window& w = kinds_[KindOf(text)];
  if (w.lines == 0 && w.leftOut == 0) w.start = nowMs;
  if (w.lines < limit_) {
    ++w.lines;
    if (overall_.lines == 0 && overall_.leftOut == 0) overall_.start = nowMs;
    if (overall_.lines < overallLimit_) {
      ++overall_.lines;
      out.emplace_back(text);
    } else if (overall_.leftOut++ == 0) {
      overall_.example.assign(text.data(), text.size());
    }
  } else if (w.leftOut++ == 0) {
    w.example.assign(text.data(), text.size());
  }
  return out;
}

std::vector<std::string> TLogRateLimit::Flush() {
  std::vector<std::string> out;
  for (const auto& [kind, w] : kinds_)
    if (w.leftOut > 0) out.push_back(Summary(w));
  if (overall_.leftOut > 0) out.push_back(OverallSummary(overall_));
  kinds_.clear();
  overall_ = {};
  return out;
}

namespace {
std::mutex g_warningMutex;
TLogRateLimit g_warningLimit;
}  // namespace

void OpenGameLogs() {
  CloseGameLogs();
  {
    std::lock_guard<std::mutex> lock(g_warningMutex);
    g_warningLimit.Reset();
  }
  try {
    std::error_code ec;
    auto folder = plat::ResolveForWrite(std::filesystem::current_path(ec), "log");
    if (folder && !ec) plat::MakeFolders(*folder);
  } catch (...) {
  }
  qe_ErrorLog = MakeLog("log\\ErrorLog");
  qe_WarningLog = MakeLog("log\\WarningLog");
  qe_WarningLog->SetSizeLimit(kWarningLogBytes);
  qe_EventLog = MakeLog("log\\Log");
}

void CloseGameLogs() {
  if (qe_WarningLog) {
    std::vector<std::string> lines;
    {
      std::lock_guard<std::mutex> lock(g_warningMutex);
      lines = g_warningLimit.Flush();
    }
    for (const std::string& line : lines) qe_WarningLog->WriteLine(line, true);
  }
  for (TFileLog** log : {&qe_ErrorLog, &qe_WarningLog, &qe_EventLog}) {
    delete *log;
    *log = nullptr;
  }
}

void WriteErrorLog(std::string_view text) {
  if (qe_ErrorLog) qe_ErrorLog->WriteError(text);
}

void WriteWarningLog(std::string_view text) {
  if (!qe_WarningLog) return;
  std::vector<std::string> lines;
  try {
    std::lock_guard<std::mutex> lock(g_warningMutex);
    lines = g_warningLimit.Pass(text, plat::MonotonicMs());
  } catch (...) {
    return;
  }
  for (const std::string& line : lines) qe_WarningLog->WriteLine(line, true);
}

void WriteEventLog(std::string_view text) {
  if (qe_EventLog) qe_EventLog->WriteLine(text, true);
}
