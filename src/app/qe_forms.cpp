#include "app/qe_forms.h"

#include "foundation/qe_textnum.h"
#include "platform/files.h"
#include "app/qe_charsetorder.h"

TForm2* Form2 = nullptr;
TBix_ForTeststr* Bix_ForTeststr = nullptr;

bool TForm2::LoadContract(const std::string& path) {
  std::string text;
  if (!plat::ReadWholeFile(path, text)) return false;
  Lines.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The contract files use the order files' line scramble.
    Lines.push_back(UnscrambleFontArLine(line));
    start = end + 1;
  }
  return true;
}

void TForm2::Layout(int panelWidth) {
  AgreeLeft = panelWidth * 27 / 80;
  RefuseLeft = panelWidth * 29 / 50;
  AgreeCaption = "同意";
  RefuseCaption = "不同意";
}
