#include "shell/qe_forms.h"

#include "foundation/qe_textnum.h"
#include "platform/files.h"
#include "shell/qe_charsetorder.h"

TForm2* Form2 = nullptr;
TForm4* Form4 = nullptr;
TQRcodeManager* QRcodeManager = nullptr;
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
    Lines.push_back(ConvertTextForEdition(UnscrambleFontArLine(line)));
    start = end + 1;
  }
  return true;
}

void TForm2::Layout(int panelWidth) {
  AgreeLeft = panelWidth * 27 / 80;
  RefuseLeft = panelWidth * 29 / 50;
  AgreeCaption = ConvertTextForEdition("同意");
  RefuseCaption = ConvertTextForEdition("不同意");
}

void TForm4::RecordResult(const std::string& card, int result) {
  if (result == 8) {
    if (PendingCards > 0) --PendingCards;
    return;
  }
  static const char* const texts[] = {"成功",         "卡片资料错误", "卡号或密码错误", "卡已使用过",
                                      "卡片资料错误", "充值失败",     "非指定卡号",     "卡号类别错误"};
  const char* t = result >= 0 && result <= 7 ? texts[result] : "";
  ResultLines.push_back(card + " " + t);
}

TQRcodeManager::~TQRcodeManager() {
  for (const auto& f : PictureFiles) plat::DeleteFile(f);
}
