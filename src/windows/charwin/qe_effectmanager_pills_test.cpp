// The server's timed-pill answers: kind 188, sub-code 95 starts and ends pill slots with their notices and
// leaves every other sub-code to the handler the kind had before.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "windows/charwin/qe_effectmanager.h"
#include "windows/charwin/qe_itemuse.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "platform/clock.h"
#include "core/qe_dispatch.h"
#include "testsupport/short_body.h"
#include "testsupport/kf_martial_fixture.h"

namespace {

class PillAnswerTest : public kftest::MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    RegisterPillEffectHandlers();  // the home message's pill answers, as the app's registration list does
    savedEffects_ = qe_ShortcutEffects;
    qe_ShortcutEffects = {};
    savedClock_ = CurrentTimeMs;
    CurrentTimeMs = 5000;
  }
  void TearDown() override {
    CurrentTimeMs = savedClock_;
    qe_ShortcutEffects = savedEffects_;
    ClearDispatchHandlers();
    MartialTest::TearDown();
  }
  // Sends home message 188 with sub-code 95 and the slot and state bytes.
  void Answer(int slot, int state) {
    DispatchMessage(*stage_, 188, std::string{'\x5F', static_cast<char>(slot), static_cast<char>(state)});
  }
  Tqe_ShortcutEffects::TSlot& Slot(int n) { return qe_ShortcutEffects.slots[static_cast<size_t>(n)]; }
  Tqe_ShortcutEffects savedEffects_;
  uint32_t savedClock_ = 0;
};

TEST_F(PillAnswerTest, StartMarksTheSlotAndOneHeartWorksAtATime) {
  RegisterPillEffectHandlers();
  Slot(1) = {58514, 1, 0, 1234};  // heart 1 (item 2) works
  Slot(5) = {28254, 1, 0, 777};   // the slot of item 6 is no heart
  Answer(3, 1);                   // heart 2 (slot 2) starts
  EXPECT_EQ(Slot(1).start, 0u);
  EXPECT_EQ(Slot(1).code, 58514);  // only the start time is cleared
  EXPECT_EQ(Slot(2).start, 5000u);
  EXPECT_EQ(Slot(5).start, 777u);
  EXPECT_TRUE(PillSlotActive(2));
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0], "圣洁之心药效开始");
  Answer(6, 1);  // item 6: the hearts stay
  EXPECT_EQ(Slot(2).start, 5000u);
  Answer(14, 1);
  EXPECT_EQ(Notices().back(), "无极武卷开始使用");
  // A clock of 0 still marks the slot working.
  CurrentTimeMs = 0;
  Answer(1, 1);
  EXPECT_TRUE(PillSlotActive(0));
}

TEST_F(PillAnswerTest, EndEmptiesTheSlotWithItsNotice) {
  RegisterPillEffectHandlers();
  const struct {
    int item;
    const char* notice;  // nullptr: none
  } cases[] = {{1, "自修加倍丹药效结束"}, {8, "朝阳无极丹药效结束"}, {13, "自修加倍丹(大)药效结束"},
               {15, "无极铠卷结束使用"},  {16, nullptr},             {17, nullptr}};
  for (const auto& c : cases) {
    ClearNotices();
    Slot(c.item - 1) = {28256, 3, 9, 4321};
    Answer(c.item, 0);
    const auto& s = Slot(c.item - 1);
    EXPECT_EQ(s.code, 0) << c.item;
    EXPECT_EQ(s.amount, 0) << c.item;
    EXPECT_EQ(s.durability, 0) << c.item;
    EXPECT_EQ(s.start, 0u) << c.item;
    if (c.notice) {
      ASSERT_EQ(Notices().size(), 1u) << c.item;
      EXPECT_EQ(Notices()[0], c.notice);
    } else {
      EXPECT_TRUE(Notices().empty()) << c.item;
    }
  }
  // Any state but 1 ends the effect.
  Slot(4) = {58517, 1, 0, 99};
  Answer(5, 2);
  EXPECT_FALSE(PillSlotActive(4));
}

TEST_F(PillAnswerTest, MalformedAnswersChangeNothing) {
  RegisterPillEffectHandlers();
  Slot(0) = {28256, 1, 0, 42};
  EXPECT_TRUE(testkit::ShortBody([] { HandlePillSlotAnswer(""); }));
  EXPECT_TRUE(testkit::ShortBody([] { HandlePillSlotAnswer(std::string(1, '\x01')); }));
  EXPECT_FALSE(HandlePillSlotAnswer(std::string{'\x00', '\x01'}));
  EXPECT_FALSE(HandlePillSlotAnswer(std::string{'\x12', '\x00'}));  // slot 18
  EXPECT_FALSE(HandlePillSlotAnswer(std::string{'\xFF', '\x00'}));
  DispatchMessage(*stage_, 188, std::string(1, '\x5F'));  // sub-code without a body
  DispatchMessage(*stage_, 188, "");
  EXPECT_EQ(Slot(0).start, 42u);
  EXPECT_EQ(Slot(0).code, 28256);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(PillAnswerTest, OtherSubCodesReachTheHandlerRegisteredBefore) {
  std::vector<std::string> seen;
  RegisterMessageHandler(188, [&seen](Tqe_Session&, uint8_t, const std::string& body) { seen.push_back(body); });
  RegisterPillEffectHandlers();
  RegisterPillEffectHandlers();  // a second registration adds nothing
  DispatchMessage(*stage_, 188, std::string("\x5C\x01\x01", 3));
  Answer(2, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::string("\x5C\x01\x01", 3));
  EXPECT_TRUE(PillSlotActive(1));
  ASSERT_EQ(Notices().size(), 1u);  // one link: the answer is handled once
}

TEST_F(PillAnswerTest, DefencePillsStartAndEndWithTheirNotices) {
  RegisterPillEffectHandlers();
  DispatchMessage(*stage_, 188, std::string("\x5B\x01\x01", 3));
  EXPECT_EQ(qe_ShortcutEffects.defence[0], 5000u);
  DispatchMessage(*stage_, 188, std::string("\x5B\x04\x01", 3));
  EXPECT_EQ(qe_ShortcutEffects.defence[3], 5000u);
  DispatchMessage(*stage_, 188, std::string("\x5B\x01\x00", 3));
  EXPECT_EQ(qe_ShortcutEffects.defence[0], 0u);
  EXPECT_EQ(qe_ShortcutEffects.defence[3], 5000u);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"烈日丹药效开始 日防加200", "寒冰丹药效开始 冰防加200", "烈日丹药效结束"}));
  // Short bodies and pills outside 1..4 are dropped.
  ClearNotices();
  EXPECT_TRUE(testkit::ShortBody([] { HandleDefencePillAnswer(std::string(1, '\x02')); }));
  EXPECT_FALSE(HandleDefencePillAnswer(std::string{'\x00', '\x01'}));
  EXPECT_FALSE(HandleDefencePillAnswer(std::string{'\x05', '\x01'}));
  EXPECT_EQ(qe_ShortcutEffects.defence, (std::array<uint32_t, 4>{0, 0, 0, 5000}));
  EXPECT_TRUE(Notices().empty());
}

}  // namespace
