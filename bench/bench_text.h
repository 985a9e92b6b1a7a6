// The text set-up the drawing benchmarks share: the real text renderer on test fonts with a fixed
// pseudo-random glyph pattern (like real glyphs), GB characters, two glyph atlases.
#pragma once

#include "testsupport/font_builder.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"

namespace benchkit {

// Puts the patterned fonts in memory and makes the glyph atlases.
inline void InstallPatternFonts() {
  testkit::FontBuilder fonts;
  fonts.FillPattern(7).Install(false);
  FontCharset = 0;
  CreateGlyphAtlases(2);
}

// The fonts above and the program's text renderer (qe_Chinese), as the windows draw with it.
inline void InstallTextRenderer() {
  InstallPatternFonts();
  qe_Chinese = new Tqe_Chinese();
}

}  // namespace benchkit
