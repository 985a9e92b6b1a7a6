// The smaller social messages: sale shouts, the sect of a player, mentor recommendations, items sent.
#include <gtest/gtest.h>

#include <string>

#include "features/social/qe_socialmsgs.h"
#include "platform/bytes.h"
#include "testsupport/notice_capture.h"
#include "testsupport/short_body.h"
#include "world/qe_players.h"

namespace {

class SocialMessagesTest : public ::testing::Test {
 protected:
  SocialMessagesTest() {
    kept_ = qe_PlayerManager;
    qe_PlayerManager = &players;
    players.GetPlayer(players.AddPlayer(7))->SetName("Lan");
    players.GetPlayer(players.AddPlayer(8))->SetName("Yu");
  }
  ~SocialMessagesTest() override { qe_PlayerManager = kept_; }

  testkit::NoticeCapture notices;
  Tqe_PlayerManager players;
  Tqe_PlayerManager* kept_ = nullptr;
};

TEST_F(SocialMessagesTest, ShoutsSectsAndRecommendations) {
  HandleSaleShout("sword 100");
  ASSERT_EQ(notices.ChatLines.size(), 1u);
  EXPECT_EQ(notices.ChatLines[0].Text, "<卖>: sword 100");
  EXPECT_EQ(notices.ChatLines[0].Channel, 15);
  HandlePlayerSect(plat::ByteWriter().I32(8).U16(12).Str());
  EXPECT_EQ(players.GetPlayer(players.IndexOfId(8))->sectId, 12);
  HandleMentorRecommended(plat::ByteWriter().I32(7).I32(8).Str());
  HandleMentorRecommended(plat::ByteWriter().I32(7).I32(99).Str());  // one of them unknown: nothing
  ASSERT_EQ(notices.Notices.size(), 1u);
  EXPECT_EQ(notices.Notices[0].Text, "Lan推荐Yu为优良导师");
  // The master's warning letter without a character to hold it still tells the player.
  HandleItemsSent(plat::ByteWriter().U16(58119).U16(1).U8(0).U8(1).Str() + "\x01");
  EXPECT_EQ(notices.Notices.back().Text, "你的师父寄警告函给你  ");
  // Short bodies change nothing.
  for (const std::string& b : {std::string(), std::string("\x08\x00\x00", 3)}) {
    EXPECT_TRUE(testkit::ShortBody([&] { HandlePlayerSect(b); })) << b.size();
    EXPECT_TRUE(testkit::ShortBody([&] { HandleMentorRecommended(b); })) << b.size();
    EXPECT_TRUE(testkit::ShortBody([&] { HandleManRemoved(b); })) << b.size();
  }
  EXPECT_EQ(notices.Notices.size(), 2u);
}

}  // namespace
