// The team messages: what the server hears back and what is dropped.
#include <gtest/gtest.h>

#include <string>

#include "features/social/qe_team.h"
#include "net/qe_msgsend.h"
#include "testsupport/notice_capture.h"
#include "testsupport/sender_fakes.h"
#include "world/qe_manmanager.h"

namespace {

TEST(TeamMessages, AnUnreachableLeadersInvitationIsRefusedAtOnceAndShortBodiesAreDropped) {
  testkit::FakeSendHooks hooks;
  testkit::NoticeCapture notices;
  Tqe_MsgSender sender;
  qe_MsgSender = &sender;
  Tqe_ManManager* keptMans = qe_Mans;
  qe_Mans = nullptr;  // no man of the inviter anywhere: he cannot be reached
  HandleTeamInvite(std::string("\x39\x30\x00\x00", 4));
  EXPECT_EQ(hooks.SentHex(), "2D 00 39 30 00 00 | ");
  hooks.sent.clear();
  for (const std::string& body : {std::string(), std::string("\x01\x02", 2)}) {
    HandleTeamInvite(body);
    HandleTeamCreated(body);
    HandleTeamDisbanded(body);
    HandleTeamKicked(body);
    HandleTeamLeft(body);
    HandleTeamAndTitles(body);
  }
  HandleTeamAndTitles(std::string("\x01\x05\x00\x00\x00", 5));  // a join without its leader
  EXPECT_TRUE(hooks.sent.empty());
  EXPECT_TRUE(notices.Notices.empty());
  EXPECT_EQ(OwnTeamMemberCount(), 0);
  qe_Mans = keptMans;
  qe_MsgSender = nullptr;
}

}  // namespace
