// The .mrg archive reader and the program's two folder roots.
//
// An archive is a small header (entry count N, name-list length L), a table of N 13-byte entries (size,
// offset from the data base, cursor word, one reserved byte), the N entry names as text lines, then the
// entries' bytes; the data base B is 8 + 13 * N + L. Entries are found by name without regard to ASCII
// letter case; each entry keeps its own read cursor, and every read seeks first, so reads of different
// entries may alternate freely. Reads are clamped to their entry: nothing past an entry's end is ever read.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The data root (archives and data folders) and the program root (settings files), each ending in '/'.
extern std::string qe_ShareRoot;
extern std::string qe_DizivRoot;
// The same roots under the names other parts of the program use.
inline std::string& SharedDataFolder = qe_ShareRoot;
inline std::string& DataFolder = qe_ShareRoot;
inline std::string& BaseFolderPath = qe_ShareRoot;
inline std::string& MainFolder = qe_DizivRoot;

// An archive that cannot be opened, read or trusted.
class EMrgError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MrgEntry {
  int32_t size = 0;    // bytes of the entry's data
  int32_t offset = 0;  // start of the data, counted from the data base
  int64_t cursor = 0;  // live read cursor, relative to the entry's start (0..size)
};

// What to do when the archive file is missing.
enum class MrgMissing {
  Create,  // create an empty 8-byte archive (names the program itself builds)
  Empty,   // open nothing and answer as an empty archive (names built from data or server messages)
};

class Tqe_MrgFile {
 public:
  // fileName: a name under qe_ShareRoot, either relative ("pic\add.mrg") or already starting with
  // qe_ShareRoot. A name that would leave the data root is refused: the archive is then empty and a line
  // goes to the warning log. Raises EMrgError when the file exists but cannot be read, or when its header,
  // entry table or names do not fit the file (or two names are equal without regard to case).
  explicit Tqe_MrgFile(std::string_view fileName, MrgMissing missing = MrgMissing::Create);
  ~Tqe_MrgFile();
  Tqe_MrgFile(const Tqe_MrgFile&) = delete;
  Tqe_MrgFile& operator=(const Tqe_MrgFile&) = delete;

  int32_t EntryCount = 0;  // N

  // The index of the named entry, -1 when there is none.
  int32_t IndexOf(std::string_view name) const;
  // The entry's size in bytes; -1 for a bad index.
  int32_t EntrySize(int32_t index) const;
  // The entry's read cursor relative to its start; -1 for a bad index.
  int32_t Position(int32_t index) const;
  // Reads count bytes from offset bytes into the entry; the cursor then stands behind them. Returns the
  // number of bytes read, which is less than count when the entry ends first (the rest of the count is
  // zero-filled in buffer). 0 for a bad index, with nothing changed.
  int32_t ReadAt(int32_t index, void* buffer, int32_t count, int32_t offset);
  // Reads count bytes at the entry's cursor and advances it; as ReadAt otherwise.
  int32_t ReadNext(int32_t index, void* buffer, int32_t count);
  // Reads the whole entry (EntrySize bytes) from its start; the cursor then stands at the end.
  int32_t ReadAll(int32_t index, void* buffer);
  // Convenience: the whole entry as bytes (empty for a bad index).
  std::vector<uint8_t> ReadAllBytes(int32_t index);
  // Sets the entry's cursor to offset bytes into the entry (clamped to 0..size); nothing for a bad index.
  void Seek(int32_t index, int32_t offset);

  // The name of the entry at index as stored (empty for a bad index).
  const std::string& EntryName(int32_t index) const;
  // The full path of the open archive file (empty when none was opened).
  const std::string& FileName() const { return fileName_; }

 private:
  void Load(int fd, int64_t fileSize);
  int32_t ReadEntry(int32_t index, int64_t from, void* buffer, int32_t count);

  int32_t nameListLength_ = 0;  // L
  int64_t dataBase_ = 8;        // B
  std::vector<MrgEntry> entries_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, int32_t> byFoldedName_;
  int fd_ = -1;
  std::string fileName_;
};

// Settles qe_ShareRoot and qe_DizivRoot from the folder of the running program: when its upper-cased path
// contains "DIZIV", the part before it followed by "share/" and "diziv/"; otherwise both are the folder.
void SetupFolderRoots();
// The same from a given program folder (with or without a trailing '/').
void SetupFolderRootsFrom(std::string_view programFolder);
// Moves the data folders of the older layout from the program root into the data root (only when the
// program root is a "diziv" folder). Runs once at start-up, after SetupFolderRoots.
void MigrateDizivFolders();
// Moves the regular files (names of 3 or more characters) of one folder into qe_ShareRoot + folderName,
// keeping a target that is newer than the source; then removes the source folder when it is empty.
void MoveFolderFiles(const std::string& sourceFolder, const std::string& folderName);
