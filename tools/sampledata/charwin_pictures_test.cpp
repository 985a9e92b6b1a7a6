// The sample data holds the character windows' pictures at the sizes the windows place them.
#include <gtest/gtest.h>

#include <string>

#include "foundation/qe_file.h"
#include "platform/bytes.h"
#include "sampledata.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleCharWinPicturesTest, WindowPicturesAreInTheMenuArchive) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  {
    Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
    struct Case {
      const char* name;
      int width, height;
    };
    for (const Case& c : {Case{"cwugon2", 300, 300}, Case{"cwugon24", 13, 13}, Case{"wug001", 523, 458},
                          Case{"wug036", 523, 458}, Case{"wug021", 48, 24}, Case{"wuonly", 48, 24},
                          Case{"inf007", 523, 458}, Case{"inf004", 24, 12}, Case{"add014", 316, 288},
                          Case{"frm002", 523, 458}, Case{"arr201", 72, 20}}) {
      const int32_t index = menu.IndexOf(c.name);
      ASSERT_GE(index, 0) << c.name;
      const auto bytes = menu.ReadAllBytes(index);
      plat::ByteReader in(std::span<const uint8_t>(bytes.data(), bytes.size()));
      EXPECT_EQ(in.I32(), c.width) << c.name;
      EXPECT_EQ(in.I32(), c.height) << c.name;
    }
  }
}

}  // namespace
