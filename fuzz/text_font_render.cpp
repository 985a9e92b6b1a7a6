// A small font file of any length and content (the large file stays valid), loaded as the simplified set
// (inputs starting with "FONT"); the input drawn as a GB text in every size onto a surface and into a
// picture, measured, and glyph bits read back through GetGlyphBits at offsets taken from the input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/qe_file.h"
#include "platform/files.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"

namespace fuzz_text_font_render {

struct World {
  std::filesystem::path root;
  Tqe_Chinese* chinese = nullptr;
  plat::Surface screen{160, 120};
  Tqe_PlainPic picture{100, 80};
  World() {
    char tmpl[] = "/tmp/qe_fuzz_fontXXXXXX";
    root = mkdtemp(tmpl);
    qe_ShareRoot = root.string() + "/";
    plat::MakeFolders(root / "font");
    plat::WriteFileAtomic(root / "font" / LargeFontName(0), std::string(kLargeFontBytes, '\x5C'));
    CreateGlyphAtlases(0);
    chinese = new Tqe_Chinese();
    FontCharset = 0;
    ChineseType = 0;
  }
};

}  // namespace fuzz_text_font_render

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_text_font_render;
  static World w;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // Loading reads 1.4 MB, so only inputs starting with "FONT" are also loaded as the small font file;
  // the others draw with the font loaded last.
  if (size >= 4 && std::memcmp(data, "FONT", 4) == 0) {
    plat::WriteFileAtomic(w.root / "font" / SmallFontName(0), bytes);
    try {
      LoadChineseFontsFor(0);
    } catch (const EFontError&) {
    }
  }
  std::string_view text(bytes);
  if (text.size() > 32) text = text.substr(0, 32);
  const uint8_t style = size ? data[0] % 4 : 0;
  const int32_t wrap = size > 1 ? data[1] : 100;
  w.chinese->DrawText(-5, 3, style, 0xF800, 0x0001, wrap, 16, text, w.screen.View(), true);
  w.chinese->DrawTextMedium(10, -4, style, -1, 0, wrap, 20, text, w.screen.View(), false);
  w.chinese->DrawTextLarge(150, 100, style, 0x07E0, 70000, wrap, 26, text.substr(0, 16), w.screen.View(), true);
  w.chinese->DrawTextToPic(-3, 70, style, 0xFFFF, 0, wrap, 16, text.substr(0, 16), w.picture, true);
  w.chinese->DrawTextLargeToPic(90, 2, style, 0xFFFF, 0, wrap, 26, text, w.picture, false);
  (void)w.chinese->TextWidth(text, style);
  (void)w.chinese->TextWidthLarge(text, style);
  uint8_t out[72];
  for (size_t i = 0; i + 4 < size && i < 40; i += 5) {
    int32_t offset = static_cast<int32_t>(data[i] | data[i + 1] << 8 | data[i + 2] << 16 | data[i + 3] << 24);
    Tqe_Chinese::GetGlyphBits(out, offset, data[i + 4] % 6);
  }
  return 0;
}
