#include "core/DGL_DirtyWord.h"

#include <bitset>

#include "platform/files.h"

DGL_DirtyWord* qe_DirtyWord = nullptr;

std::string DGL_DirtyWord::MaskLine(std::string_view word) {
  std::string out(word);
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ kDirtyWordMask);
  return out;
}

bool DGL_DirtyWord::StorableWord(std::string_view word) {
  for (char c : word)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

void DGL_DirtyWord::LoadFromFile(const std::string& path) {
  std::string text;
  if (!plat::ReadWholeFile(path, text)) return;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    AddWord(MaskLine(line));  // the mask is its own inverse
    start = end + 1;
  }
}

void DGL_DirtyWord::AddWord(std::string word) { Words.push_back(std::move(word)); }

bool DGL_DirtyWord::ContainsWord(std::string_view text) const {
  if (text.empty()) return false;
  // The byte pairs of the text: a word of two bytes or more can only occur where its first pair does, so
  // most words are ruled out by one bit test instead of a search of the text.
  std::bitset<65536> pairs;
  for (size_t i = 0; i + 1 < text.size(); ++i)
    pairs.set(static_cast<size_t>(static_cast<uint8_t>(text[i])) << 8 | static_cast<uint8_t>(text[i + 1]));
  for (const auto& w : Words) {
    if (w.empty()) continue;
    if (w.size() >= 2 && !pairs.test(static_cast<size_t>(static_cast<uint8_t>(w[0])) << 8 | static_cast<uint8_t>(w[1]))) continue;
    if (text.find(w) != std::string_view::npos) return true;
  }
  return false;
}
