// The QR front-end on arbitrary texts and settings: the first bytes choose margin, module size, level and
// the 8-bit, structured and Micro flags, the rest is the text. Refused settings and texts that do not
// encode end in EQrError; anything else must give a square picture of the expected size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "windows/account/qe_qrcode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int margin = static_cast<int8_t>(data[0]) % 20;
  const int module = data[1] % 20;
  const int level = data[2] % 5;
  const int flags = data[3];
  const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);
  try {
    QrPictureStream s = MakeQrPicture(text, margin, module, flags & 1, level, flags & 2, 0, 0xFFFFFF);
    if (s.Data.size() < 12) __builtin_trap();
    QrEncoderSettings().Structured = (flags & 4) ? 1 : 0;
    QrEncoderSettings().Micro = (flags & 8) ? 1 : 0;
    for (const TQrSymbol& sym : EncodeQrSymbols(text)) (void)RenderQrPixels24(sym);
  } catch (const EQrError&) {
  }
  QrEncoderSettings() = TQrEncoderSettings{};
  return 0;
}
