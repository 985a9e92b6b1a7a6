// The sample data holds a picture for every name the chat window, its pop-ups, the channel controls and
// the mail bird read, at the sizes they cut.
#include <gtest/gtest.h>

#include <string>

#include "foundation/qe_file.h"
#include "platform/bytes.h"
#include "sampledata.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleChatPicturesTest, EveryChatPictureIsInTheMenuArchive) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  {
    Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
    struct Case {
      const char* name;
      int width, height;
    };
    for (const Case& c : {Case{"add015", 280, 368}, Case{"scr004", 10, 296}, Case{"scr005", 0, 0},
                          Case{"scr007", 24, 12}, Case{"scr008", 24, 12}, Case{"scr009", 24, 12},
                          Case{"add016", 90, 170}, Case{"org009", 105, 109}, Case{"yu029", 132 * 13, 158},
                          Case{"yu030", 132, 158}, Case{"yu058", 132, 158}}) {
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
