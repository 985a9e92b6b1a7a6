// The reward feature's sub-code of the system notice as the dispatcher hands it on: the bag's list reaches
// the reward bag handler, the refresh refusal the chat window, and the other sub-codes the kind's handler
// registered before.
#include "features/reward/qe_reward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/reward/ZQW_BackHandle.h"
#include "platform/bytes.h"
#include "testsupport/test_session.h"
#include "windows/chat/qe_noteform.h"

namespace {

class RewardNoticeTest : public ::testing::Test {
 protected:
  RewardNoticeTest() {
    qe_BackHandle = &bag;
    qe_NoteForm = &note;
    RegisterMessageHandler(93, [this](Tqe_Session&, uint8_t, const std::string& body) { passedOn.push_back(body); });
    RegisterRewardFeature();
  }
  ~RewardNoticeTest() override {
    ClearDispatchHandlers();
    qe_NoteForm = nullptr;
    qe_BackHandle = nullptr;
  }
  void Send(const std::string& body) { DispatchMessage(session, 93, body); }

  testkit::TTestSession session;
  ZQW_BackHandle bag;
  Tqe_NoteForm note;
  std::vector<std::string> passedOn;
};

TEST_F(RewardNoticeTest, BagSubcodeIsTheFeaturesAndTheOthersGoOn) {
  plat::ByteWriter w;
  w.U8(1).U8(1).U8(1).U16(1).Bytes(std::string("abc\0\0\0\0\0", 8)).I32(11001).I32(1);
  Send(w.Str());
  ASSERT_EQ(bag.Bag.size(), 1u);
  EXPECT_EQ(bag.Bag[0][0], 'a');
  Send(std::string("\x01\x02", 2));
  ASSERT_EQ(note.Notices.size(), 1u);
  EXPECT_EQ(note.Notices[0].Text, "还未到刷新时间");
  Send(std::string("\x01\x09", 2));  // an unknown family of the bag: nothing
  RegisterRewardFeature();             // a second registration adds nothing
  Send(std::string("\x02\x01", 2));
  Send("");
  EXPECT_EQ(passedOn, (std::vector<std::string>{std::string("\x02\x01", 2), ""}));
  EXPECT_EQ(note.Notices.size(), 1u);
}

}  // namespace
