#include "ui/Vor_Editor.h"

#include <limits>

std::function<void(int tag)> TVor_Editor::SupplyClickHook;

int32_t TVor_Editor::Value() const {
  size_t first = RawText.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  size_t last = RawText.find_last_not_of(' ');
  int64_t n = 0;
  for (size_t i = first; i <= last; ++i) {
    const char c = RawText[i];
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    if (n > std::numeric_limits<int32_t>::max()) n = std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(n);
}

// The plain editor's click is not run: the owning window learns of the click instead.
void TVor_Editor::MouseDown(uint8_t, int, int) {
  if (SupplyClickHook) SupplyClickHook(Tag);
}

void TVor_Editor::CharInput(uint8_t ch) {
  if (ch < '0' || ch > '9') return;
  Tqe_Editor::CharInput(ch);
}
