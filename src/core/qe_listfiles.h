// The player's own list files, one codec each, shared by every reader and writer (the settings' loaders, the
// chat window's ignore command, the list window, the name input's drop-down):
//   ignore list  "kv<id:10 digits>.stp": u16 count, then 21-byte records (i32 id, u8 n, 16-byte name)
//   friend list  "kv<id:11 digits>.frd": u16 count, then 45-byte records (u8 2, 2-byte mark, u8 n,
//                16-byte name, i32 id, 21 reserved bytes written as zero)
//   older forms  the same names with ".txt": ignore lines "<id>*<name>", friend lines "<name>"
// The files lie in the settings' side-file folder ("prlfile") when it exists, else in the working folder.
// They are the player's data: a file cut short gives its whole records, and saving goes through a
// temporary file and a rename (owner-only), the older ".txt" removed only once the new file is in place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TIgnoreListEntry {
  int32_t Id = 0;
  std::string Name;
};

struct TFriendListEntry {
  std::string Mark;  // "__" not a talk partner, "“" talk partner of the friend channel
  std::string Name;
  int32_t Id = 0;  // 0: added while the friend was offline
};

inline constexpr size_t kListNameBytes = 16;

std::vector<TIgnoreListEntry> ParseIgnoreListFile(const std::string& bytes);
std::string BuildIgnoreListFile(const std::vector<TIgnoreListEntry>& entries);
// The older text form; `complete` is false when a line could not be taken (the entries before it stay).
std::vector<TIgnoreListEntry> ParseIgnoreListText(const std::string& text, bool* complete = nullptr);

// Records with an empty (trimmed) name or a name length above 16 are skipped.
std::vector<TFriendListEntry> ParseFriendListFile(const std::string& bytes);
std::string BuildFriendListFile(const std::vector<TFriendListEntry>& entries);
// Blank lines and lines longer than 16 bytes after trimming are skipped; every friend gets "__" and id 0.
std::vector<TFriendListEntry> ParseFriendListText(const std::string& text);

std::string IgnoreListFileName(int32_t characterId, const char* extension);  // "kv%.10d" + extension
std::string FriendListFileName(int32_t characterId, const char* extension);  // "kv%.11d" + extension

// Where the list files of the settings' character lie: the side-file folder, or the working folder
// without one. Existing: the file when it is there.
std::filesystem::path ListFilePath(const std::string& name);
std::optional<std::filesystem::path> ExistingListFilePath(const std::string& name);

// Reads the character's lists (binary form, else the older text form). False when a file exists but
// could not be read to its end (what was read is kept).
bool ReadIgnoreListFiles(int32_t characterId, std::vector<TIgnoreListEntry>& out);
bool ReadFriendListFiles(int32_t characterId, std::vector<TFriendListEntry>& out);
// Saves through a temporary file and a rename; the older ".txt" goes only after the rename. False (old files
// kept, a warning line written) when the file could not be written.
bool SaveIgnoreListFile(int32_t characterId, const std::vector<TIgnoreListEntry>& entries);
bool SaveFriendListFile(int32_t characterId, const std::vector<TFriendListEntry>& entries);
