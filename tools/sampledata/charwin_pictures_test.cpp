// The sample data holds the character windows' pictures at the sizes the windows place them.
#include <gtest/gtest.h>

#include <string>

#include "foundation/qe_file.h"
#include "platform/bytes.h"
#include "sampledata.h"
#include "menu_pictures_check.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleCharWinPicturesTest, WindowPicturesAreInTheMenuArchive) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  sampletest::ExpectMenuPictures({{"cwugon2", 300, 300}, {"cwugon24", 13, 13}, {"wug001", 523, 458},
                                 {"wug036", 523, 458}, {"wug021", 48, 24}, {"wuonly", 48, 24},
                                 {"inf007", 523, 458}, {"inf004", 24, 12}, {"add014", 316, 288},
                                 {"frm002", 523, 458}, {"arr201", 72, 20}});
}

}  // namespace
