// The dirty-word filter: the forbidden words of "Dat\DirtyWord.Dat" (one word a line, every byte stored
// masked) and the test whether a text contains one of them, byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The mask of the stored lines: a format constant of the data file (obfuscation, not security). A byte below
// 0x20 keeps every byte a word may hold (none below 0x20) clear of the line ends 0x0A and 0x0D.
inline constexpr unsigned char kDirtyWordMask = 0x1B;

class DGL_DirtyWord {
 public:
  // Appends the file's words; a missing file leaves the list as it is.
  void LoadFromFile(const std::string& path);
  void AddWord(std::string word);
  // True when a non-empty word of the list occurs in the text as a run of bytes (case matters; no
  // alignment to double-byte characters).
  bool ContainsWord(std::string_view text) const;
  // One stored line of a word (for the data maker).
  static std::string MaskLine(std::string_view word);
  // Whether a word can be stored: it holds no byte below 0x20 (a control byte could turn into a line end).
  static bool StorableWord(std::string_view word);

  std::vector<std::string> Words;
};

extern DGL_DirtyWord* qe_DirtyWord;
