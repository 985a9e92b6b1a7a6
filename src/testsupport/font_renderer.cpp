#include "testsupport/font_renderer.h"

#include "foundation/qe_graph.h"
#include "testsupport/font_builder.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"

namespace testkit {

TestFontRenderer::TestFontRenderer() {
  ResetCharsetTables();
  FontCharset = 0;
  ChineseType = 0;
  qe_IsRgb555 = false;
  FontBuilder fonts;
  fonts.MarkAllLeftColumns();
  fonts.Install(false);
  CreateGlyphAtlases(2);
  chinese_ = std::make_unique<Tqe_Chinese>();
}

TestFontRenderer::~TestFontRenderer() {
  chinese_.reset();
  FreeGlyphAtlases();
  InstallChineseFonts(false, {}, {});
  ResetCharsetTables();
}

}  // namespace testkit
