// The batch top-up window on arbitrary pasted text: the paste into the card box (line breaks, control
// bytes, its size limit), the reading of the card lines and the result lines of a few results.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "windows/account/qe_form4.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TForm4 form;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  form.Memo1->Paste(text);
  const int n = form.ParseCards(form.Memo1->Lines);
  if (n < 0 || n > TForm4::kMaxCards) __builtin_trap();
  for (int i = 0; i < n; ++i) {
    const TRecharge_CardInfo& c = form.Cards[static_cast<size_t>(i)];
    if (c.CardNumber.size() < 10 || c.CardNumber.size() > 20 || c.CardPassword.size() < 10 ||
        c.CardPassword.size() > 20)
      __builtin_trap();
  }
  (void)TForm4::SplitPasted(text);
  for (int code = 0; code < 10 && size > 0; ++code) form.ShowResult(std::string(text.substr(0, 30)), data[0] % 10);
  return 0;
}
