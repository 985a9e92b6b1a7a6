#include "features/social/Mef_MailArchive.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {
constexpr size_t kTextArea = 255;

uint8_t MaskAt(size_t i) { return static_cast<uint8_t>(0x5C ^ ((i * 29 + 11) & 0xFF)); }
}  // namespace

std::string ScrambleArchiveBody(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) ^ MaskAt(i));
  return out;
}

std::vector<TMailArchiveRecord> ParseMailArchive(const std::string& bytes) {
  plat::ByteReader in(bytes);
  const size_t stated = in.U16();  // read first: the records follow the count
  const size_t count = std::min(stated, in.Remaining() / kMailArchiveRecordBytes);
  std::vector<TMailArchiveRecord> records;
  for (size_t k = 0; k < count; ++k) {
    TMailArchiveRecord r;
    r.Title = in.ShortString(kTextArea);
    r.Body = in.ShortString(kTextArea);
    records.push_back(std::move(r));
  }
  if (records.size() > kMailArchiveKeep)
    records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(kMailArchiveKeep));
  return records;
}

std::string BuildMailArchive(const std::vector<TMailArchiveRecord>& records) {
  const size_t first = records.size() > kMailArchiveKeep ? records.size() - kMailArchiveKeep : 0;
  plat::ByteWriter out;
  out.U16(static_cast<uint16_t>(records.size() - first));
  for (size_t k = first; k < records.size(); ++k) {
    out.ShortString(records[k].Title.substr(0, kTextArea), kTextArea);
    out.ShortString(records[k].Body.substr(0, kTextArea), kTextArea);
  }
  return out.Take();
}

std::string MailArchiveFileName(int32_t characterId) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "kv%.10d_mail.lst", characterId);
  return buf;
}

std::string OldMailArchiveFileName(int32_t characterId) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "kv%.11d_mail.lst", characterId);
  return buf;
}

bool TMailArchive::Read(std::vector<TMailArchiveRecord>& out) const {
  out.clear();
  if (!plat::FileExists(file_)) return true;
  std::string bytes;
  if (!plat::ReadWholeFile(file_, bytes)) return false;
  out = ParseMailArchive(bytes);
  for (auto& r : out) r.Body = ScrambleArchiveBody(r.Body);
  return true;
}

bool TMailArchive::Append(const std::string& title, const std::string& body) const {
  std::vector<TMailArchiveRecord> records;
  if (plat::FileExists(file_)) {
    std::string bytes;
    if (!plat::ReadWholeFile(file_, bytes)) {
      WriteWarningLog("mail archive not readable; left as it is");
      return false;
    }
    records = ParseMailArchive(bytes);
  }
  records.push_back({title.substr(0, kTextArea), ScrambleArchiveBody((body + " ").substr(0, kTextArea))});
  if (!plat::WriteFileAtomic(file_, BuildMailArchive(records))) {
    WriteWarningLog("mail archive not written; the old file is kept");
    return false;
  }
  std::error_code ec;
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
  return true;
}
