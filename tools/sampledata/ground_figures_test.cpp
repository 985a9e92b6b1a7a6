// The client on fresh sample data finds the generated cart and mount figures in every direction and both
// poses, and the ground scenario's items in its item table.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/qe_itemdb.h"
#include "foundation/qe_sprite.h"
#include "sample_client.h"
#include "sampledata.h"
#include "testsupport/headless_client.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using SampleGroundTest = SampleDataClientTest;

TEST_F(SampleGroundTest, CartAndMountFiguresLoadAndTheItemsAreListed) {
  StartOnSampleData(3);
  ASSERT_NE(mainrole, nullptr);
  for (int32_t figure : {42101, 42102, 20581, 20586, 20592})
    for (int action : {1, 2})
      for (int d = 0; d < 8; ++d) {
        int32_t slot = -1;
        mainrole->LoadNpcFrames(figure, action, d, slot);
        EXPECT_GE(slot, 0) << figure << " " << action << " " << d;
      }
  EXPECT_EQ(ItemRecordOfCode(30003).Name, "千斤石");
}

}  // namespace
