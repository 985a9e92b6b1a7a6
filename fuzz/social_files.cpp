// The player's list files and the mail archive as read from disk: the binary ignore and friend lists, their
// older text forms and the archive, each rebuilt from what was read and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/qe_listfiles.h"
#include "features/social/Mef_MailArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto ignore = ParseIgnoreListFile(bytes);
  if (ParseIgnoreListFile(BuildIgnoreListFile(ignore)).size() != ignore.size()) __builtin_trap();
  const auto friends = ParseFriendListFile(bytes);
  (void)ParseFriendListFile(BuildFriendListFile(friends));
  bool complete = true;
  (void)ParseIgnoreListText(bytes, &complete);
  (void)ParseFriendListText(bytes);
  const auto archive = ParseMailArchive(bytes);
  if (archive.size() > kMailArchiveKeep) __builtin_trap();
  if (ParseMailArchive(BuildMailArchive(archive)).size() != archive.size()) __builtin_trap();
  for (const auto& r : archive) (void)ScrambleArchiveBody(r.Body);
  return 0;
}
