#include "fight/RV_Texts.h"

#include "platform/textcase.h"

std::string CutGbkWithBlank(std::string_view text, size_t n) {
  if (text.size() <= n) return std::string(text);
  size_t i = 0;
  while (i < n) {
    const size_t step = plat::IsGbkLeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  std::string out(text.substr(0, i));
  out.resize(n, ' ');
  return out;
}
