#include "core/DGL_DirtyWord.h"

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
  for (const auto& w : Words)
    if (!w.empty() && text.find(w) != std::string_view::npos) return true;
  return false;
}
