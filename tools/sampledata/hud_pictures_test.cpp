// The sample data holds a picture for every name the control panel, the system buttons and menu, the talk
// window and the rebirth window look up, at the sizes they cut.
#include <gtest/gtest.h>

#include <string>

#include "foundation/qe_file.h"
#include "platform/bytes.h"
#include "sampledata.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleHudPicturesTest, EveryHudPictureIsInTheMenuArchive) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  {
    Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
    struct Case {
      const char* name;
      int width, height;
    };
    for (const Case& c : {Case{"yu016", 136, 15}, Case{"yu017", 136, 15}, Case{"yu014", 136, 15},
                          Case{"yu015", 136, 15}, Case{"yu020", 31, 18}, Case{"yu048", 136, 15},
                          Case{"yu055", 136, 15}, Case{"yu041", 16, 16}, Case{"yu047", 16, 16},
                          Case{"yu031", 44 * 9, 61}, Case{"yu035", 44 * 9, 65}, Case{"yu040", 44 * 9, 65},
                          Case{"yu013", 48, 24}, Case{"sys001", 523, 458}, Case{"sys011", 420, 30},
                          Case{"add040s", 420, 30}, Case{"tlk002", 591, 339}, Case{"arr202", 72, 20},
                          Case{"bne001", 411, 368}, Case{"new005", 45, 15}, Case{"yu009", 0, 0},
                          Case{"yu001", 0, 0}, Case{"yu026", 0, 0}, Case{"yu028", 0, 0}}) {
      const int32_t index = menu.IndexOf(c.name);
      ASSERT_GE(index, 0) << c.name;
      if (c.width == 0) continue;
      const auto bytes = menu.ReadAllBytes(index);
      plat::ByteReader in(std::span<const uint8_t>(bytes.data(), bytes.size()));
      EXPECT_EQ(in.I32(), c.width) << c.name;
      EXPECT_EQ(in.I32(), c.height) << c.name;
    }
  }
}

}  // namespace
