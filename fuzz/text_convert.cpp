// GB and Big5 texts of any bytes through the table conversions and the code-page conversions.
#include <cstdint>
#include <string>

#include "foundation/qe_textnum.h"
#include "foundation/qe_textnum_codepage.h"
#include "text/qe_charset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string big5 = GbToBig5(text, true);
  std::string gb = Big5ToGb(text);
  (void)IsBig5Pair(text);
  (void)HexToInt(text);
  std::string_view shortText = text.substr(0, 512);
  (void)TGBBIG5Convert::GbToBig5ByCodePage(shortText);
  (void)TGBBIG5Convert::Big5ToGbByCodePage(shortText);
  (void)NormaliseAccount(shortText.substr(0, 40), "p");
  (void)ExtractField(shortText, size ? data[0] % 8 : 1, ';');
  (void)StrToIntOrZero(shortText);
  return big5.size() + gb.size() > 3 * size + 16;  // conversions never grow a text beyond its pairs
}
