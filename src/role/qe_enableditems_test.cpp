#include "role/qe_enableditems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/notice_capture.h"

TEST(EnabledItems, RefusedWithNoticeOnlyWhenSwitchedOn) {
  testkit::NoticeCapture note;
  auto Notices = [&] {
    std::vector<std::string> out;
    for (const auto& n : note.Notices) out.push_back(n.Text);
    return out;
  };
  using Strings = std::vector<std::string>;
  EXPECT_FALSE(RefuseIfItemEnabled(26098, 1000, 0));
  EXPECT_FALSE(RefuseIfItemEnabled(11178, 3, 232));
  EXPECT_FALSE(RefuseIfItemEnabled(11178, 7, 232));
  EXPECT_FALSE(RefuseIfItemEnabled(1, 0, 0));
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(RefuseIfItemEnabled(11178, 0, 232));
  EXPECT_EQ(Notices(), Strings{"该物品已启用，无法执行此动作"});
}
