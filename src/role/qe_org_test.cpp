#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_org.h"
#include "testsupport/short_body.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "role/qe_role_hooks.h"
#include "testsupport/byte_text.h"
#include "testsupport/notice_capture.h"
#include "testsupport/own_character_fixture.h"
#include "testsupport/sender_fakes.h"

namespace {

std::string OrgHex(const std::string& bytes) { return testkit::HexBytes(bytes); }

std::string OrgBody(std::initializer_list<int32_t> ids, const std::string& name) {
  plat::ByteWriter w;
  int n = 0;
  for (int32_t id : ids) {
    w.I32(id);
    ++n;
  }
  for (; n < 15; ++n) w.I32(0);
  w.U8(static_cast<uint8_t>(name.size())).Bytes(name);
  return w.Take();
}

class Organisations : public testkit::OwnCharacterTest {
 protected:
  void SetUp() override {
    SetUpOwnCharacter();
    orgs_ = std::make_unique<Tqe_OrgManager>();
    qe_OrgManager = orgs_.get();
    Add(5000, "Hero", 7);
    Add(6000, "Ally", 7);
    Add(6100, "Other", 9);
    plat::ByteWriter list;
    list.U16(7).Bytes(OrgBody({5000, 0, 0, 6000}, "青龙帮"));
    orgs_->ReadList(list.Str());
    hooks_.sent.clear();
  }
  void TearDown() override {
    qe_OrgManager = nullptr;
    orgs_.reset();
    TearDownOwnCharacter();
  }
  void Add(int32_t id, const std::string& name, uint16_t org) {
    Tqe_Player* p = players_->Ensure(id);
    p->SetName(name);
    p->orgId = org;
  }
  std::string Last() const { return notices_.empty() ? "" : notices_.back(); }
  std::string Sent() const { return hooks_.sent.empty() ? "" : OrgHex(hooks_.sent.back()); }

  std::unique_ptr<Tqe_OrgManager> orgs_;
  std::vector<std::string> notices_;
  testkit::NoticeCall noticeSink_{[this](const std::string& t, int) { notices_.push_back(t); }};
};

TEST_F(Organisations, RecordRanksFollowThePlace) {
  std::string body = OrgBody({7, 0, 9}, "ab") + "rest";
  Tqe_Organization org;
  ASSERT_TRUE(org.Read(body));
  EXPECT_EQ(body, "rest");
  EXPECT_EQ(org.GetMemberRank(7), 1);
  EXPECT_EQ(org.GetMemberRank(9), 2);
  EXPECT_EQ(org.GetMemberRank(8), -1);
  EXPECT_EQ(org.name, "ab");
  EXPECT_EQ(orgs_->GetOwnRank(), 1);
  players_->GetPlayer(players_->IndexOfId(5000))->orgId = 0;
  EXPECT_EQ(orgs_->GetOwnRank(), -1);
}

TEST_F(Organisations, KnownIdIsRefilledAndShortInputIsSafe) {
  plat::ByteWriter again;
  again.U16(7).Bytes(OrgBody({6000}, "白虎帮"));
  orgs_->ReadList(again.Str());
  EXPECT_EQ(orgs_->count, 1);
  EXPECT_EQ(orgs_->NameOf(7), "白虎帮");
  for (size_t cut : {0u, 1u, 3u, 30u, 62u}) orgs_->ReadList(again.Str().substr(0, cut));
  EXPECT_EQ(orgs_->count, 1);
  // The base table takes at most nine entries.
  plat::ByteWriter bases;
  bases.U8(0).U8(12);
  for (int i = 1; i <= 12; ++i) bases.I16(static_cast<int16_t>(100 + i));
  orgs_->ReadBaseTable(bases.Str());
  EXPECT_EQ(orgs_->baseTable[9], 109);
  EXPECT_TRUE(testkit::ShortBody([&] { orgs_->ReadBaseTable(std::string(1, '\0')); }));
  EXPECT_EQ(orgs_->baseTable[9], 109);
  EXPECT_TRUE(testkit::ShortBody([&] { orgs_->ReadDissolved("\x07"); }));
  EXPECT_EQ(orgs_->count, 1);
  orgs_->ReadDissolved(std::string("\x07\x00", 2));
  EXPECT_EQ(orgs_->count, 0);
  EXPECT_EQ(players_->GetPlayer(players_->IndexOfId(6000))->orgId, 0);
}

// An organisation holding bases wins their badges (the base's picture), a base held by another none.
TEST_F(Organisations, BaseHoldersWinTheirBadges) {
  plat::ByteWriter bases;
  bases.U8(0).U8(9);
  for (int i = 1; i <= 9; ++i) bases.I16(static_cast<int16_t>(i == 2 || i == 9 ? 7 : 8));
  orgs_->ReadBaseTable(bases.Str());
  for (size_t k = 0; k < 9; ++k) orgs_->pictures[k] = static_cast<int>(40 + k);
  Tqe_RoleManHooks hooks;
  const std::array<int32_t, 9> won = hooks.OrganisationBadges(7);
  EXPECT_EQ(won, (std::array<int32_t, 9>{-1, 41, -1, -1, -1, -1, -1, -1, 48}));
  const std::array<int32_t, 9> none = hooks.OrganisationBadges(0);
  EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](int32_t p) { return p == -1; }));
}

TEST_F(Organisations, HandlerTable) {
  struct Case {
    std::function<void()> call;
    std::string notice, sent;
  } cases[] = {
      {[&] { orgs_->CreateByName(true, "　　"); }, "组织名字不能空白", ""},
      {[&] { orgs_->CreateByName(true, "abcdefghijklmnopq"); }, "名字不能超过8个字", ""},
      {[&] { orgs_->CreateByName(true, "abcdefghijklmnop"); }, "", "45 61 62 63"},
      {[&] { orgs_->ChangeRank(true, "4@#@Ally 6"); }, "请输入2~5数字", ""},
      {[&] { orgs_->ChangeRank(true, "4@#@Ally 33"); }, "请输入2~5数字", ""},
      {[&] { orgs_->ChangeRank(true, "4@#@Ally 3 "); }, "", "48 70 17 00 00 03"},
      {[&] { orgs_->ChangeRank(true, "4@#@Gone3"); }, "", "48 00 00 00 00 03 47 6F 6E 65"},
      {[&] { orgs_->ChangeRank(true, "5@#@Other3"); }, "此人不是帮内人", ""},
      {[&] { orgs_->ChangeRank(true, "4@#@Hero3"); }, "帮主可以让位，位阶不能改变", ""},
      {[&] { orgs_->ChangeRank(true, "0@#@3"); }, "姓名不能空白", ""},
      {[&] { orgs_->ChangeRank(true, "99@#@x3"); }, "", ""},
      {[&] { orgs_->GiveTitle(true, "4@#@Ally 大侠"); }, "", "4D 70 17 00 00 20"},
      {[&] { orgs_->RecruitByName(true, "Other"); }, "此人已被招收", ""},
      {[&] { orgs_->HandOverByName(true, "Hero"); }, "你已经是帮主了", ""},
      {[&] { orgs_->NominateByName(true, "Nobody"); }, "此人目前不在线上", ""},
      {[&] { orgs_->BidForBase(true, 0); }, "", ""},
      {[&] { orgs_->baseTable[0] = 10; orgs_->BidForBase(true, 5); }, "", ""},
      {[&] { orgs_->baseTable[0] = 3; orgs_->BidForBase(true, 5); }, "", "92 02 03 05 00"},
      {[&] { orgs_->AnswerInvitation(false, 6000); }, "", "4F 00 70 17 00 00"},
      {[&] { orgs_->WithdrawMoney(true, 1000); }, "", "49 01 E8 03 00 00"},
  };
  for (const Case& c : cases) {
    notices_.clear();
    hooks_.sent.clear();
    c.call();
    EXPECT_EQ(Last(), c.notice) << c.notice << " / " << c.sent;
    EXPECT_EQ(Sent().substr(0, c.sent.size()), c.sent);
    EXPECT_EQ(hooks_.sent.empty(), c.sent.empty()) << Sent();
  }
}

}  // namespace
