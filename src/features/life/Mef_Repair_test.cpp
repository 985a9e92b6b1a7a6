// The advanced gear repair: recipe groups, crystals and hints, the invitation question, the fee check and
// the server's steps.
#include "features/life/Mef_Repair.h"

#include <gtest/gtest.h>

#include "core/qe_dispatch.h"
#include "features/life/Dorn_ComPos.h"
#include "features/life/Mef_Practice.h"
#include "features/life/qe_life.h"
#include "role/Mef_HighLevelSkill.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/hud/qe_hud.h"

namespace {

TEST(Repair, RecipeGroupsCrystalsAndHints) {
  for (uint16_t code = 34482; code <= 34488; ++code) EXPECT_EQ(RepairRecipeCode(code), 34481) << code;
  EXPECT_EQ(RepairRecipeCode(34489), 34489);
  EXPECT_EQ(RepairRecipeCode(34888), 34881);
  TRepairRecipe sun{30001, 3, 210005, 10, 7};
  EXPECT_TRUE(RepairCrystalFits(sun, 61003));
  EXPECT_FALSE(RepairCrystalFits(sun, 61002));
  EXPECT_FALSE(RepairCrystalFits(sun, 61013));
  EXPECT_EQ(RepairHint(sun), "每一颗修复晶能修复1成 修复此物品需日系3级修复晶");
  TRepairRecipe ice{34503, 1, 250001, 10, 7};
  EXPECT_TRUE(RepairCrystalFits(ice, 16307 + 7));
  EXPECT_EQ(RepairHint(ice), "每一颗修复晶能修复2% 修复此物品需月冰防具修复晶");
}

// The life feature answers the repair's recipe question from the recipe table: the head of the record of the
// group's first code (product, crystal grade, first requirement code and level) and its record number.
TEST(Repair, TheRecipeTableAnswersTheRecipeQuestion) {
  std::string record(55, '\0');
  const auto put = [&](size_t at, uint32_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) record[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(0, 34481, 2);
  put(2, 3, 2);
  put(4, 210005, 4);
  put(8, 10, 2);
  qe_DornComPos = new TDorn_ComPos();
  qe_DornComPos->LoadFromBytes(std::string(55, '\0') + record);
  InstallLifeHooks(true);
  ASSERT_TRUE(Tmef_HighLevelSkillRepair::RecipeHook);
  TRepairRecipe r;
  ASSERT_TRUE(Tmef_HighLevelSkillRepair::RecipeHook(RepairRecipeCode(34485), r));
  EXPECT_EQ(r.ProductCode, 34481);
  EXPECT_EQ(r.CrystalGrade, 3);
  EXPECT_EQ(r.FirstNeedCode, 210005);
  EXPECT_EQ(r.FirstNeedLevel, 10);
  EXPECT_EQ(r.RecipeIndex, 2);
  EXPECT_TRUE(RepairCrystalFits(r, 61003));
  EXPECT_FALSE(Tmef_HighLevelSkillRepair::RecipeHook(34501, r));
  InstallLifeHooks(false);
  EXPECT_FALSE(Tmef_HighLevelSkillRepair::RecipeHook);
  FreeDornComPos();
}

class RepairTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    qe_HighLevelSkill = &skill;
    qe_OKCancelForm = &ask;
    RegisterPracticeFeature();
    players.GetPlayer(players.AddPlayer(77))->SetName("Lan");
  }
  void TearDown() override {
    FreePracticeWindows();
    qe_OKCancelForm = nullptr;
    qe_HighLevelSkill = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Repair(const std::string& body) { DispatchMessage(session, 189, body); }
  Tmef_HighLevelSkill skill;
  Tqe_OKCancelForm ask;
  testkit::TTestSession session;
  testkit::NoticeCapture capture;
};

TEST_F(RepairTest, AnInvitationIsAskedFirstAndTheFeeIsChecked) {
  Repair(std::string("\x0B\x4D\x00\x00\x00\x00\x00\x00\x00", 9));
  EXPECT_EQ(ask.Prompt, "Lan要修复你的物品");
  EXPECT_EQ(qe_SkillRepair, nullptr);
  ask.IntHandler(false, 0);
  ASSERT_EQ(Sent(0xA0).size(), 1u);
  EXPECT_EQ(Sent(0xA0)[0], std::string("\xA0\x11\x02", 3));

  Repair(std::string("\x0B\x4D\x00\x00\x00\x00\x00\x00\x00", 9));
  ask.IntHandler(true, 0);
  ASSERT_NE(qe_SkillRepair, nullptr);
  role->money = 500;
  struct Fee {
    const char* text;
    bool sent;
  } fees[] = {{"501", false}, {"-5", false}, {"500", true}};
  for (const Fee& f : fees) {
    const size_t before = Sent(0xA0).size();
    qe_SkillRepair->FeeEditor->SetText(f.text);
    qe_SkillRepair->PayFee();
    EXPECT_EQ(Sent(0xA0).size() > before, f.sent) << f.text;
  }
  EXPECT_EQ(Sent(0xA0).back(), std::string("\xA0\x10\xF4\x01\x00\x00", 6));
  Repair(std::string("\x0C\x01\x00\x01\x00\x05\x02", 7));  // the item refused: the window closes
  EXPECT_EQ(capture.Notices.back().Text, "对方已取消要修复");
  EXPECT_EQ(qe_SkillRepair, nullptr);
}

// The repair tool's click invites the hovered man with the item in use; a man in a team is refused, the
// own figure is a self-repair, anything but a man is ignored.
TEST_F(RepairTest, TheRepairClickInvitesTheHoveredManWithTheItemInUse) {
  ItemUsePending().UseItemCode = 45230;
  ItemUsePending().UseItemValue = 0x0102;
  ItemUsePending().UseItemVariant = 3;
  const std::string item("\xAE\xB0\x02\x01\x03", 5);
  struct Case {
    const char* what;
    Tqe_CommandForm::TPickTarget::Kind kind;
    bool own, inParty;
    int32_t id;
    bool sent;
    uint8_t invited, self;
    const char* notice;
  } cases[] = {
      {"an NPC", Tqe_CommandForm::TPickTarget::Npc, false, false, 77, false, 0, 0, ""},
      {"a man in a team", Tqe_CommandForm::TPickTarget::Man, false, true, 77, false, 0, 0, "对方在组队状态下,无法邀请"},
      {"the own figure in a team", Tqe_CommandForm::TPickTarget::Man, true, true, 5, true, 1, 1, ""},
      {"a man alone", Tqe_CommandForm::TPickTarget::Man, false, false, 77, true, 1, 0, ""},
  };
  for (const Case& c : cases) {
    skill.RepairInvited = 0;
    skill.RepairSelf = c.own ? 0 : 1;  // a self-repair left over is cleared by another invitation
    Tqe_CommandForm::HoverHook = [&c] {
      Tqe_CommandForm::TPickTarget t;
      t.kind = c.kind;
      t.own = c.own;
      t.inParty = c.inParty;
      t.id = c.id;
      return t;
    };
    const size_t sent = Sent(0xA0).size();
    const size_t told = capture.Notices.size();
    InviteRepairOnClick(0, 0);
    ASSERT_EQ(Sent(0xA0).size(), sent + (c.sent ? 1 : 0)) << c.what;
    if (c.sent) {
      const uint32_t id = static_cast<uint32_t>(c.id);
      EXPECT_EQ(Sent(0xA0).back(), std::string("\xA0\x0B", 2) + std::string(reinterpret_cast<const char*>(&id), 4) + item)
          << c.what;
      EXPECT_EQ(skill.RepairInvited, c.invited) << c.what;
      EXPECT_EQ(skill.RepairSelf, c.self) << c.what;
    }
    if (*c.notice) {
      ASSERT_EQ(capture.Notices.size(), told + 1) << c.what;
      EXPECT_EQ(capture.Notices.back().Text, c.notice);
      EXPECT_EQ(skill.RepairInvited, 0);
    } else {
      EXPECT_EQ(capture.Notices.size(), told) << c.what;
    }
  }
  Tqe_CommandForm::HoverHook = nullptr;
  ItemUsePending() = TItemUsePending{};
}

}  // namespace
