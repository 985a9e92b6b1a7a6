// Ini files ("[Section]" lines followed by "Key=Value" lines). Integers and texts are read and written by
// section and key; section and key names match without regard to ASCII letter case. Writing changes only
// the line of that key (or adds one at the end of its section, or a new section at the end of the file);
// every other line, comments and blank lines included, stays as it was, with the file's own line ends.
// Texts are kept as the bytes of the file (GBK). Like the Windows ini routines, each write saves the file
// at once, through a temporary file and a rename (plat::WriteFileAtomic).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class IniFile {
 public:
  // Reads the file when it exists; a missing file is an empty one (created by the first write).
  explicit IniFile(std::filesystem::path path);
  // Takes `text` as the file's contents (nothing is read); writes still save to path.
  IniFile(std::filesystem::path path, std::string_view text);

  const std::filesystem::path& Path() const { return path_; }

  // The value of the key (spaces and tabs around it removed), or def when the section or key is missing.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def = {}) const;
  // The value as a decimal integer (an optional sign, or hexadecimal with "$" or "0x"), or def when missing
  // or not a number that fits 32 bits.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def = 0) const;
  // "0" is false, any other number true; def when missing or not a number.
  bool ReadBool(std::string_view section, std::string_view key, bool def = false) const;

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // The keys of a section in file order.
  std::vector<std::string> ReadSection(std::string_view section) const;

  // Set the key's value and save. False when the file could not be saved (the change stays in memory).
  // A value holding a line break is cut at it.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, int32_t value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);
  // Remove one key / a whole section and save. True when nothing needed saving or the save worked.
  bool DeleteKey(std::string_view section, std::string_view key);
  bool EraseSection(std::string_view section);

  // The whole text as it would be saved.
  std::string Text() const;

 private:
  // Index of the section's header line, or -1.
  int FindSection(std::string_view section) const;
  // Index of the key's line within the section starting at header line `sec`, or -1.
  int FindKey(int sec, std::string_view key) const;
  int SectionEnd(int sec) const;  // index after the section's last line
  bool Save();
  void Parse(std::string_view text);

  std::filesystem::path path_;
  std::vector<std::string> lines_;  // without line ends
  std::string eol_ = "\r\n";
  bool finalEol_ = true;  // whether the text ended with a line end
};

}  // namespace plat
