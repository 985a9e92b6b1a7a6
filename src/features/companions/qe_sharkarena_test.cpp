// The shark arena: entry refusals, the table list and its updates, joining and opening a table with the
// stake checks, the table window's ready and start, and closing without a request after the server's close.
#include "features/companions/qe_sharkarena.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/companions/qe_companions.h"
#include "features/companions/qe_sharkmenu.h"
#include "platform/bytes.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"
#include "ui/qe_bix.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_dialogs.h"

namespace {

std::string ArenaRecord(uint8_t fullness) {
  std::string r(TSharkRecord::kSize, '\0');
  r[17] = 7;
  r[25] = static_cast<char>(fullness);
  return r;
}

std::string ArenaEntry(uint16_t table, uint8_t state, uint32_t owner, uint8_t seated, uint8_t maximum, uint8_t currency,
                       uint32_t stake) {
  return plat::ByteWriter().U16(table).U8(state).U32(owner).U8(seated).U8(maximum).U8(currency).U32(stake).Take();
}

std::string ArenaSeatBytes(uint32_t id, uint8_t ready) {
  return plat::ByteWriter().U32(id).U8(2).Bytes("ab").Zeros(14).U16(1).U16(2).U8(ready).Take();
}

class SharkArenaTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterCompanionsFeature();
    qe_TextInputForm = &input;
    qe_SelectForm = &select;
    role->ownId = 1000;
    SharkRecord().Clear();
  }
  // Answers the number question asked now (the handler may ask again, replacing itself).
  void AnswerNumber(int n) {
    const TNumberHandler handler = input.NumberHandler;
    ASSERT_TRUE(handler);
    handler(true, n);
  }
  void TearDown() override {
    FreeCompanionsWindows();
    qe_TextInputForm = nullptr;
    qe_SelectForm = nullptr;
    SharkRecord().Clear();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Arena(uint8_t sub, const std::string& rest) { DispatchMessage(session, 172, std::string(1, static_cast<char>(sub)) + rest); }
  std::string LastNotice() const { return capture.Notices.empty() ? std::string() : capture.Notices.back().Text; }

  Tqe_TextInputForm input;
  TBix_SelectForm select;
  testkit::TTestSession session;
  testkit::NoticeCapture capture;
};

TEST_F(SharkArenaTest, EntryNeedsAFedShark) {
  EnterSharkArena();
  EXPECT_EQ(LastNotice(), "你没有鲨鱼了！");
  Arena(14, ArenaRecord(10));
  EnterSharkArena();
  EXPECT_EQ(LastNotice(), "饱食度不足，无法参与比赛...");
  EXPECT_TRUE(Sent(0x9F).empty());
  Arena(14, ArenaRecord(11));
  EnterSharkArena();
  ASSERT_EQ(Sent(0x9F).size(), 1u);
  EXPECT_EQ(Sent(0x9F)[0], std::string("\x9F\x13"));
  ASSERT_NE(qe_SharkRaceMenu, nullptr);
  EXPECT_TRUE(qe_SharkRaceMenu->Visible);
}

TEST_F(SharkArenaTest, ListJoinAndRemovedTable) {
  role->money = 999;
  Arena(23, plat::ByteWriter().U16(3).Take() + ArenaEntry(1, 0, 2000, 1, 3, 1, 1000) + ArenaEntry(2, 1, 2001, 1, 3, 1, 0) +
                ArenaEntry(3, 0, 2002, 2, 2, 2, 0));
  TBix_SharkRaceMenu& m = *qe_SharkRaceMenu;
  EXPECT_EQ(m.Count, 3);
  EXPECT_EQ(m.Cells[1][3].Text, "1/3");
  m.SelectRow(2);  // a running race
  EXPECT_EQ(LastNotice(), "比赛尚在进行中，无法加入...");
  EXPECT_FALSE(m.OkPressable);
  m.SelectRow(3);  // full
  EXPECT_FALSE(m.OkPressable);
  m.SelectRow(1);
  m.JoinOrOpen();
  EXPECT_EQ(LastNotice(), "Qarvel币筹码不足，无法加入游戏");
  role->money = 1000;
  m.SelectRow(1);
  m.JoinOrOpen();
  ASSERT_FALSE(Sent(0x9F).empty());
  EXPECT_EQ(Sent(0x9F).back(), std::string("\x9F\x19\x01\x00", 4));
  Arena(25, ArenaEntry(1, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(m.Count, 2);
  EXPECT_EQ(m.Cells[1][1].Text, "无");
  EXPECT_EQ(m.Cells[1][2].Text, "无");
  EXPECT_EQ(m.Cells[1][3].Text, "/");
}

TEST_F(SharkArenaTest, OpeningATableChecksLimitAndStake) {
  role->money = 6000000;
  Arena(23, plat::ByteWriter().U16(0).Take());
  TBix_SharkRaceMenu& m = *qe_SharkRaceMenu;
  m.SelectRow(4);
  ASSERT_TRUE(m.OkPressable);
  m.JoinOrOpen();
  EXPECT_EQ(input.Prompt, "请输入人数上限(2~5人)");
  AnswerNumber(6);
  EXPECT_EQ(input.Prompt, "请输入人数上限(2~5人)");
  AnswerNumber(3);
  ASSERT_TRUE(select.OnSelect);
  const auto choose = select.OnSelect;
  choose(true, 1);
  const std::string stakePrompt = input.Prompt;
  AnswerNumber(6000001);
  EXPECT_EQ(input.Prompt, stakePrompt);
  EXPECT_TRUE(Sent(0x9F).empty());
  AnswerNumber(6000000);
  ASSERT_EQ(Sent(0x9F).size(), 1u);
  EXPECT_EQ(Sent(0x9F)[0], std::string("\x9F\x15\x04\x00\x03\x01", 6) + plat::ByteWriter().U32(6000000).Take());
}

TEST_F(SharkArenaTest, TableWindowStartsOnlyWhenAllAreReady) {
  const std::string seats = ArenaSeatBytes(1000, 1) + ArenaSeatBytes(2000, 0) + std::string(3 * 26, '\0');
  Arena(29, ArenaEntry(2, 0, 1000, 2, 2, 2, 500) + seats);
  TBix_SmallMenu* t = qe_SharkRaceMenu->TableWindow;
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->IsOwner);
  EXPECT_FALSE(t->AllReady);
  EXPECT_EQ(SharkArenaStake().Kind, 2);
  t->PressReadyOrStart();
  EXPECT_TRUE(Sent(0x9F).empty());
  Arena(29, ArenaEntry(2, 0, 1000, 2, 2, 2, 500) + ArenaSeatBytes(1000, 1) + ArenaSeatBytes(2000, 1) + std::string(3 * 26, '\0'));
  EXPECT_TRUE(t->AllReady);
  t->PressReadyOrStart();
  EXPECT_EQ(Sent(0x9F).back(), std::string("\x9F\x18\x02\x00", 4));
  // The server closes the table window and the arena: no request goes out.
  const size_t before = Sent(0x9F).size();
  Arena(30, "");
  qe_SharkRaceMenu->SetVisible(true);
  Arena(24, "");
  EXPECT_EQ(Sent(0x9F).size(), before);
}

}  // namespace
