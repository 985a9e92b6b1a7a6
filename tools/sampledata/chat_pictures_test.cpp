// The sample data holds a picture for every name the chat window, its pop-ups, the channel controls and
// the mail bird read, at the sizes they cut.
#include <gtest/gtest.h>

#include <string>

#include "foundation/qe_file.h"
#include "platform/bytes.h"
#include "sampledata.h"
#include "menu_pictures_check.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleChatPicturesTest, EveryChatPictureIsInTheMenuArchive) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  sampletest::ExpectMenuPictures({{"add015", 280, 368}, {"scr004", 10, 296}, {"scr005", 10, 10},
                                 {"scr007", 24, 12}, {"scr008", 24, 12}, {"scr009", 24, 12},
                                 {"add016", 90, 170}, {"org009", 105, 109}, {"yu029", 132 * 13, 158},
                                 {"yu030", 132, 158}, {"yu058", 132, 158}});
}

}  // namespace
