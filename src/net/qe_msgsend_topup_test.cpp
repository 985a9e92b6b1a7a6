#include <gtest/gtest.h>

#include "net/qe_msgsend.h"
#include "testsupport/byte_text.h"
#include "testsupport/sender_fakes.h"

namespace {

using testkit::ByteText;

std::string Str16(const std::string& s) { return ByteText({static_cast<int>(s.size()), 0}) + s; }

TEST(TopUpSenders, EachRequestHasItsFixedShape) {
  testkit::FakeSendHooks hooks;
  Tqe_MsgSender s;
  s.SendDayLoginClaim();
  s.SendCardTopUpRequest("1234567890", "pass word!", 1);
  s.SendTimeCardRequest("", "pw", 0);
  s.SendPointsQuery();
  s.SendChallengeRequest(0x01020304);
  s.SendPaidServiceRequest(7, 9);
  s.SendAutoComposeRequest(1, 0x1234);
  ASSERT_EQ(hooks.sent.size(), 7u);
  EXPECT_EQ(hooks.sent[0], ByteText({193, 4, 2}));
  EXPECT_EQ(hooks.sent[1], "\x78" + Str16("1234567890") + Str16("pass word!") + ByteText({1}));
  EXPECT_EQ(hooks.sent[2], ByteText({193, 8, 0, 0}) + Str16("pw") + ByteText({0}));
  EXPECT_EQ(hooks.sent[3], ByteText({193, 5}));
  EXPECT_EQ(hooks.sent[4], ByteText({193, 7, 1, 4, 3, 2, 1}));
  EXPECT_EQ(hooks.sent[5], ByteText({193, 7, 2, 7, 0, 0, 0, 9}));
  // Any mode but 3: the fixed value and the value, stamp and check byte 0.
  EXPECT_EQ(hooks.sent[6], ByteText({193, 3, 3, 0x43, 0x41, 0x45, 0x51, 0x34, 0x12, 0, 0, 0, 0, 0}));
}

TEST(TopUpSenders, ZeroIdsSendNothingAndComposeMode3CarriesStampAndCheck) {
  testkit::FakeSendHooks hooks;
  Tqe_MsgSender s;
  s.SendChallengeRequest(0);
  s.SendPaidServiceRequest(0, 5);
  EXPECT_TRUE(hooks.sent.empty());
  s.SendAutoComposeRequest(3, 7);
  ASSERT_EQ(hooks.sent.size(), 1u);
  const std::string& m = hooks.sent[0];
  ASSERT_EQ(m.size(), 14u);
  EXPECT_EQ(m.substr(0, 3), ByteText({193, 3, 3}));
  EXPECT_EQ(m.substr(7, 2), ByteText({7, 0}));
  EXPECT_EQ(static_cast<int32_t>(static_cast<uint8_t>(m[9])), s.GetStamp() & 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(m[13]), Tqe_MsgSender::CheckByte(m.substr(0, 13)));
}

}  // namespace
