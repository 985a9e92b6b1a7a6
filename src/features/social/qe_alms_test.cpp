// The begging and alms results as the server sends them.
#include <gtest/gtest.h>

#include <string>

#include "features/social/qe_alms.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "testsupport/notice_capture.h"
#include "testsupport/short_body.h"
#include "testsupport/ui_fakes.h"

namespace {

class AlmsTest : public ::testing::Test {
 protected:
  AlmsTest() {
    env.items.names[11] = "Bun";
    env.items.names[12] = "Rice";
    env.items.names[13] = "Tea";
    qe_Role = &role;
  }
  ~AlmsTest() override { qe_Role = nullptr; }
  static std::string Head(uint8_t code, uint16_t a22, uint16_t a26) {
    return plat::ByteWriter().U8(code).U16(a22).U16(a26).Str();
  }
  int64_t Attribute(int code) const {
    int64_t v = -1;
    role.AttributeValue(code, v);
    return v;
  }

  testkit::UiTestEnv env{false};
  testkit::NoticeCapture notices;
  Tqe_Role role;
};

TEST_F(AlmsTest, ResultsShowTheirNoticesAndSetTheRole) {
  std::string items;
  for (uint16_t code : {11, 12, 13}) items += plat::ByteWriter().U16(code).U16(1).U8(0).Str();
  HandleAlmsMessage(Head(1, 7, 8) + items);
  EXPECT_EQ(Attribute(22), 7);
  EXPECT_EQ(Attribute(26), 8);
  role.money = 999;
  HandleAlmsMessage(Head(3, 9, 9) + plat::ByteWriter().U16(150).U32(1150).Str());
  EXPECT_EQ(role.money, 1150u) << "the sent total, not the old money plus the silver";
  HandleAlmsMessage(Head(2, 9, 9));
  HandleAlmsMessage(Head(4, 9, 9));
  HandleAlmsMessage(std::string(1, '\x05'));
  EXPECT_EQ(Attribute(22), 9) << "code 5 changes no attribute";
  ASSERT_EQ(notices.Notices.size(), 5u);
  EXPECT_EQ(notices.Notices[0].Text, "乞讨成功，共获得：Bun_Rice_Tea");
  EXPECT_EQ(notices.Notices[1].Text, "化缘成功，获得银两：150");
  EXPECT_EQ(notices.Notices[2].Text, "乞讨失败");
  EXPECT_EQ(notices.Notices[3].Text, "化缘失败");
  EXPECT_EQ(notices.Notices[4].Text, "刚刚才化缘过");
}

TEST_F(AlmsTest, ShortBodiesAreDropped) {
  role.money = 5;
  for (const std::string& body : {std::string(), Head(2, 1, 1).substr(0, 4), Head(1, 1, 1),
                                  Head(3, 1, 1) + std::string("\x01\x00\x02", 3)})
    EXPECT_EQ(testkit::ShortBody([&] { HandleAlmsMessage(body); }), !body.empty()) << body.size();
  EXPECT_TRUE(notices.Notices.empty());
  EXPECT_EQ(role.money, 5u);
}

}  // namespace
