// The local archive of sent mails: the last ten titles and bodies the player sent, kept per character in
// "kv<id:10 digits>_mail.lst" beside the friend and ignore lists. The file is the player's own data: a file
// cut short or with a count above ten gives the records it holds whole, and a file that cannot be read is
// never overwritten. Bodies are stored masked byte by byte (obfuscation, not secrecy).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TMailArchiveRecord {
  std::string Title;  // as sent: blank-padded to 30 bytes
  std::string Body;   // stored masked; see ScrambleArchiveBody
};

inline constexpr size_t kMailArchiveRecordBytes = 512;
inline constexpr size_t kMailArchiveKeep = 10;

// Masks or unmasks (the same routine both ways) a body by a byte mask that depends on the position only.
std::string ScrambleArchiveBody(const std::string& text);

// The file's records, oldest first; at most the ten newest whole records; a short or malformed file gives
// what it holds whole.
std::vector<TMailArchiveRecord> ParseMailArchive(const std::string& bytes);
// The file's bytes: u16 count, then 512-byte records (title and body each a length byte and 255 bytes).
std::string BuildMailArchive(const std::vector<TMailArchiveRecord>& records);

// The archive file of a character, and the older name with eleven digits.
std::string MailArchiveFileName(int32_t characterId);
std::string OldMailArchiveFileName(int32_t characterId);

// The archive in a folder: Read gives the records (unmasked bodies); false when the file exists but cannot
// be read. Append adds one sent mail (title as sent, body as sent without the time), keeps the newest ten
// and writes through a temporary file; false (old file kept, warning logged) when it cannot.
class TMailArchive {
 public:
  explicit TMailArchive(std::filesystem::path file) : file_(std::move(file)) {}
  bool Read(std::vector<TMailArchiveRecord>& out) const;
  bool Append(const std::string& title, const std::string& body) const;
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
};
