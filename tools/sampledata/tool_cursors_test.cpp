// The tool cursors the client asks for stand in fresh sample data as cursor files its reader takes: the
// axe's, the pick's and the fishing rod's three, the scene pick, the inner-force practice, the book reading and the boat gun's aim,
// the wait while a login goes out, each with a picture (opaque points) and its hot spot on it.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "platform/files.h"
#include "shared_sample_folder.h"
#include "ui/qe_cursorfile.h"

namespace {

TEST(SampleToolCursorsTest, EveryToolCursorIsReadWithItsHotSpotOnItsPicture) {
  std::string error;
  const std::filesystem::path* root = sampletest::SharedSampleFolder(error);
  ASSERT_TRUE(root) << error;
  for (const char* name : {"cur01_02.cur", "cur01_03.ani", "cur01_04.ani", "cur08_02.cur", "cur08_03.ani",
                           "cur08_04.ani", "cur42_01.ani", "cur42_02.ani", "cur43_01.ani", "cur29_02.ani",
                           "cur33_02.ani", "cur36_02.ani", "cur40_02.ani", "cur52_02.ani"}) {
    std::string bytes;
    ASSERT_TRUE(plat::ReadWholeFile(*root / "diziv" / "cursor" / name, bytes)) << name;
    const auto image = ParseCursorFile(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(image && !image->frames.empty()) << name << " is not a cursor the client reads";
    for (const TCursorFrame& f : image->frames) {
      int opaque = 0;
      for (uint8_t o : f.opaque) opaque += o != 0;
      EXPECT_GT(opaque, 20) << name;
      EXPECT_TRUE(f.hotX >= 0 && f.hotY >= 0 && f.hotX < f.width && f.hotY < f.height) << name;
    }
  }
}

}  // namespace
