#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "windows/hud/qe_hudlinks.h"
#include "net/qe_msgsend.h"
#include "net/qe_prize.h"
#include "windows/chat/qe_noteform.h"
#include "platform/clock.h"
#include "role/qe_org.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "map/Vor_Fire.h"
#include "testsupport/byte_text.h"
#include "testsupport/command_form_fixture.h"
#include "testsupport/sender_fakes.h"
#include "windows/charwin/qe_cmdlists.h"
#include "windows/charwin/qe_inpowerform.h"
#include "windows/charwin/qe_vorform.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_timer.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"

namespace {

// A world with every answer settable; windows opened and channels chosen are recorded.
class FakeWorld : public Tqe_CommandWorld {
 public:
  int sceneMap = 1001, sceneKind = 0, ownMap = 1001, move = 0, headKind = 1, bodyKind = 1;
  bool busy = false, modal = false, alternate = false, release = false, party = false, leader = false,
       members = false, shown = true;
  int32_t x = 500, y = 500, width = 2000, height = 2000;
  std::set<int> options;
  std::set<TCommandWindow> existing;
  std::vector<std::pair<TCommandWindow, int>> opened;
  std::vector<int> channels;
  int channel = 2;
  std::vector<std::string> notices, chat;
  std::vector<int32_t> nearby;

  int SceneMap() override { return sceneMap; }
  int SceneKind() override { return sceneKind; }
  int OwnMap() override { return ownMap; }
  int OwnMoveState() override { return move; }
  bool OwnBusy() override { return busy; }
  bool ModalUp() override { return modal; }
  bool AlternateFlag() override { return alternate; }
  bool ReleaseFlag() override { return release; }
  int OwnHeadKind() override { return headKind; }
  int OwnBodyKind() override { return bodyKind; }
  int32_t OwnX() override { return x; }
  int32_t OwnY() override { return y; }
  int MapWidth() override { return width; }
  int MapHeight() override { return height; }
  bool InParty() override { return party; }
  bool PartyLeader() override { return leader; }
  bool PartyHasMembers() override { return members; }
  bool ActionForbidden(int) override { return false; }
  bool GameOption(int n) override { return options.count(n) != 0; }
  std::vector<int32_t> NearbyIds(int, int, int, int) override { return nearby; }
  bool Exists(TCommandWindow w) override { return existing.count(w) != 0; }
  void Open(TCommandWindow w, int mode) override { opened.emplace_back(w, mode); }
  bool ChannelShown() override { return shown; }
  bool SelectChannel(int c) override {
    channels.push_back(c);
    return true;
  }
  int CurrentChannel() override { return channel; }
  void SetChannel(int c) override { channels.push_back(c); }
  void Notice(const std::string& t) override { notices.push_back(t); }
  void ChatLine(const std::string& t) override { chat.push_back(t); }
};

std::string Hex(const std::string& bytes) { return testkit::HexBytes(bytes); }

class CommandDispatch : public testkit::CommandFormTest {
 public:
  Tqe_HudRoleLink roleLink_;
  void SetUp() override {
    orgs_ = std::make_unique<Tqe_OrgManager>();
    qe_OrgManager = orgs_.get();
    SetUpForm(world_);
    form_->LastHelpCallTime = form_->LastOrgQueryTime = 0;
    Tqe_CommandForm::HoverHook = [this] { return hovered_; };
    qe_RoleHudLink = &roleLink_;  // the role's marriage pick reaches the command bar
  }
  void TearDown() override {
    qe_RoleHudLink = nullptr;
    Tqe_CommandForm::HoverHook = nullptr;
    TearDownForm();
    qe_OrgManager = nullptr;
    orgs_.reset();
  }
  // Runs the command in a fresh second (the dispatcher's rate limit) and a clean record.
  void Run(int32_t id) {
    CurrentTimeMs += 1500;
    form_->RunCommand(id);
  }
  void Clear() {
    hooks_.sent.clear();
    world_.notices.clear();
    world_.opened.clear();
    world_.channels.clear();
    qe_Cursor->Cancel();
    qe_Cursor->Kind = 0;
  }
  std::string LastNotice() const { return world_.notices.empty() ? "" : world_.notices.back(); }
  std::string Sent() const { return hooks_.sent.empty() ? "" : Hex(hooks_.sent.back()); }
  Tqe_Player* AddPlayer(int32_t id, const std::string& name, uint16_t org = 0) {
    Tqe_Player* p = players_->Ensure(id);
    p->SetName(name);
    p->orgId = org;
    return p;
  }
  // The own character leads organisation 7 "青龙帮".
  void LeadOrganisation() {
    AddPlayer(5000, "Hero", 7);
    const int32_t slot = orgs_->AddOrganization(7);
    orgs_->Get(slot)->name = "青龙帮";
    orgs_->Get(slot)->members[0].characterId = 5000;
    orgs_->Get(slot)->members[0].rank = 1;
  }

  FakeWorld world_;
  std::unique_ptr<Tqe_OrgManager> orgs_;
  Tqe_CommandForm::TPickTarget hovered_;
};

// Commands in a situation: the notice, the request (hex prefix) and the cursor kind armed.
TEST_F(CommandDispatch, SituationTable) {
  struct Case {
    const char* what;
    std::function<void(CommandDispatch&)> setup;
    int32_t id;
    std::string notice;  // "" none
    std::string sent;    // hex prefix, "" none
    int cursor;          // cursor kind afterwards
  };
  const Case cases[] = {
      {"quiz", [](auto& t) { t.role_->quizFlag = 1; }, 2001, "「智力大挑战活动尚未结束」", "", 0},
      {"fight 1008", [](auto& t) { t.world_.sceneKind = 2; }, 1008, "战斗中，不得执行本指令", "", 0},
      {"prison combat", [](auto& t) { t.world_.ownMap = 1802; }, 2000, "被关在监狱内的玩家，不可使用战斗指令", "", 0},
      {"prison other", [](auto& t) { t.world_.ownMap = 1802; }, 2001, "狱中不能使用任何指令", "", 0},
      {"carriage 2001", [](auto& t) { t.role_->vehicleCode = 301; }, 2001, "", "", 6},
      {"carriage 5001", [](auto& t) { t.role_->vehicleCode = 301; }, 5001, "在马车上，不得执行本指令", "", 0},
      {"ferry 2000", [](auto& t) { t.role_->vehicleCode = 512; }, 2000, "在渡轮上，不得执行本指令", "", 0},
      {"stun", [](auto& t) { t.role_->status[9] = 71; }, 2001, "昏迷中......", "", 0},
      {"light-foot jump", [](auto& t) { t.world_.move = 4; }, 1000, "轻功跳跃中,不得使用此指令", "", 0},
      {"special scene", [](auto& t) { t.world_.sceneMap = 15904; }, 1000, "特殊场景不能使用此指令", "", 0},
      {"merchant look", [](auto& t) { t.world_.headKind = 12; }, 2001, "商人,不能使用此指令", "", 0},
      {"reserved id 2000", [](auto& t) { t.role_->ownId = 150; }, 2000, "", "", 0},
      {"reserved id 2003", [](auto& t) { t.role_->ownId = 150; }, 2003, "", "", 0},
      {"reserved id 2004", [](auto& t) { t.role_->ownId = 150; }, 2004, "", "", 0},
      {"reserved id 2008", [](auto& t) { t.role_->ownId = 150; }, 2008, "", "", 0},
      {"reserved id 2014", [](auto& t) { t.role_->ownId = 150; }, 2014, "", "", 0},
      {"attack armed", [](auto&) {}, 2000, "", "", 10},
      {"arena", [](auto& t) { t.world_.sceneMap = 2700; }, 2000, "比武场内只能切磋", "", 0},
      {"hq 2885", [](auto& t) { t.world_.sceneMap = 2885; }, 2000, "总坛内无法战斗", "", 0},
      {"couple x 150", [](auto& t) { t.world_.x = 150; }, 2023, "", "A3 0D", 0},
      {"couple x 149", [](auto& t) { t.world_.x = 149; }, 2023, "此位置不行", "", 0},
      {"book boy 1000", [](auto& t) { t.role_->money = 1000; }, 2026, "", "9E 37 01", 0},
      {"book boy 999", [](auto& t) { t.role_->money = 999; }, 2026, "金钱不足 无法雇用书僮", "", 0},
      {"help outside fight", [](auto& t) { t.world_.party = true; }, 2002, "非战斗中，不得执行本指令", "", 0},
      {"leave party as leader", [](auto& t) { t.world_.party = t.world_.leader = true; }, 2011, "", "27", 0},
      {"leave party as member", [](auto& t) { t.world_.party = true; }, 2011, "", "29", 0},
      {"dissolve in scene 4", [](auto& t) { t.world_.party = t.world_.leader = true; t.world_.sceneKind = 4; }, 2012, "", "", 0},
      {"found with 27", [](auto& t) { t.role_->fame = 150; t.role_->attribute250 = 27; }, 5001, "举荐值尚少3", "", 0},
      {"found, little fame", [](auto& t) { t.role_->attribute250 = 40; }, 5001, "名声要150以上", "", 0},
      {"auction search 9999", [](auto& t) { t.role_->money = 9999; }, 8011, "钱不够", "", 0},
      {"no sect to leave", [](auto&) {}, 8000, "你不属于任何门派", "", 0},
      {"withdraw not leader", [](auto&) {}, 5010, "第一位阶才能领钱", "", 0},
      {"rules as leader", [](auto& t) { t.LeadOrganisation(); }, 5002, "", "51 03", 0},
      {"mall request", [](auto&) {}, 8014, "", "C1 06 02", 0},
      {"emote armed", [](auto&) {}, 4003, "", "", 7},
      {"emote 4023 nothing", [](auto&) {}, 4023, "", "", 0},
      {"alternate 2000 nothing", [](auto& t) { t.world_.alternate = true; }, 2000, "", "", 0},
      {"force without art", [](auto&) {}, 3000, "请在武功灯笼先指定使用内功", "", 0},
      {"talisman skill", [](auto&) {}, 3007, "天山六阳掌等级不足", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    role_ = std::make_unique<Tqe_Role>(5000, "Hero");
    qe_Role = role_.get();
    world_ = FakeWorld();
    c.setup(*this);
    Run(c.id);
    EXPECT_EQ(LastNotice(), c.notice);
    if (c.sent.empty()) {
      EXPECT_TRUE(hooks_.sent.empty()) << Sent();
    } else {
      EXPECT_EQ(Sent().substr(0, c.sent.size()), c.sent);
    }
    EXPECT_EQ(qe_Cursor->Kind, c.cursor);
  }
}

TEST_F(CommandDispatch, PressedIconsLeaveThePlainCursorSoThePracticeOpens) {
  // A press leaves the mouse resting on the icon (a command bar's icon, whose Tag is its command id, or a
  // shortcut tag, whose Tag is its position) while the command runs; the command refuses under an armed
  // cursor kind, so the hovered icon must leave the plain cursor.
  Tqe_MenuHandler menu;
  Tqe_MenuHandler* kept = qe_MenuHandler;
  qe_MenuHandler = &menu;
  Tqe_GrBasic* icon = form_->Buttons[1];
  icon->Tag = 3001;
  auto* tag = new Tqe_TagButton(form_.get());
  tag->Tag = 3;
  tag->SetCommandPlain(3001);
  for (Tqe_GrBasic* hovered : {icon, static_cast<Tqe_GrBasic*>(tag)}) {
    Clear();
    menu.SetHover(hovered);
    qe_Cursor->Update();
    EXPECT_EQ(qe_Cursor->Kind, 0);
    Run(3001);
    EXPECT_EQ(world_.opened, (std::vector<std::pair<TCommandWindow, int>>{{TCommandWindow::DrillWugon, 0}}));
  }
  menu.SetHover(nullptr);
  qe_MenuHandler = kept;
}

TEST_F(CommandDispatch, ModalWindowLetsOnlyTheChannelStepThrough) {
  world_.modal = true;
  world_.options = {29 + 4};
  Run(1008);
  Run(1000);
  EXPECT_TRUE(world_.opened.empty());
  EXPECT_TRUE(world_.channels.empty());
  Run(1010);
  EXPECT_EQ(world_.channels, std::vector<int>{4});
  // No channel switch on: the channel stays.
  world_.options.clear();
  world_.channels.clear();
  Run(1010);
  EXPECT_TRUE(world_.channels.empty());
}

TEST_F(CommandDispatch, AlternateServerChannels) {
  world_.alternate = true;
  Run(1001);
  Run(1002);
  Run(1003);
  EXPECT_TRUE(world_.channels.empty());
  Run(1005);
  EXPECT_EQ(world_.channels, std::vector<int>{2});
  world_.release = true;
  world_.channels.clear();
  Run(1003);
  Run(1001);
  EXPECT_EQ(world_.channels, std::vector<int>{3});
}

TEST_F(CommandDispatch, ForcePractiseOncePerFiveSeconds) {
  role_->status[36] = 3001;
  role_->qi = 20;
  role_->energy = role_->energyMax = 100;
  role_->spirit = role_->spiritMax = 100;
  role_->arts[5].level = 10;
  Run(3000);
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(Hex(hooks_.sent[0]).substr(0, 5), "62 01");
  CurrentTimeMs += 2000;  // 3.5 s after the first
  form_->RunCommand(3000);
  EXPECT_EQ(hooks_.sent.size(), 1u);
  CurrentTimeMs += 3000;  // 5 s after the first
  form_->RunCommand(3000);
  EXPECT_EQ(hooks_.sent.size(), 2u);
}

TEST_F(CommandDispatch, OrganisationViewsShareOneThrottle) {
  LeadOrganisation();
  Run(5002);
  EXPECT_EQ(hooks_.sent.size(), 2u);  // 18 05 02 and 51 03
  CurrentTimeMs += 100;
  form_->RunCommand(5002);
  form_->RunCommand(5019);
  EXPECT_EQ(hooks_.sent.size(), 2u);
  CurrentTimeMs += 5000;
  form_->RunCommand(5002);
  EXPECT_EQ(hooks_.sent.size(), 4u);
}

TEST_F(CommandDispatch, EmoteOnEmptyGroundAndOnOneself) {
  world_.nearby = {77};
  Run(4005);
  ASSERT_EQ(qe_Cursor->Kind, 7);
  qe_Cursor->ClickHandler(10, 10);
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(Hex(hooks_.sent[0]), "11 00 00 00 00 05 4D 00 00 00");
  hovered_.kind = Tqe_CommandForm::TPickTarget::Man;
  hovered_.own = true;
  hovered_.id = 5000;
  form_->PlayEmoteOnTarget(hovered_);
  EXPECT_EQ(Hex(hooks_.sent[1]).substr(0, 17), "11 88 13 00 00 05");
}

TEST_F(CommandDispatch, OrganisationRelations) {
  LeadOrganisation();
  struct Case {
    void (Tqe_CommandForm::*handler)(bool, const std::string&);
    std::string text, notice, sent;
  } cases[] = {
      {&Tqe_CommandForm::OnDeclareWarEntered, " 青龙帮 ", "不能跟自己宣战", ""},
      {&Tqe_CommandForm::OnDeclareWarEntered, "　", "组织名字不能空白", ""},
      {&Tqe_CommandForm::OnDeclareWarEntered, " ab", "", "88 01 20 61 62"},
      {&Tqe_CommandForm::OnPeaceEntered, "青龙帮", "不能跟自己谈和", ""},
      {&Tqe_CommandForm::OnAllianceEntered, "青龙帮", "不能跟自己挡幅", ""},
      {&Tqe_CommandForm::OnAllianceEntered, " 青龙帮", "", "88 04 20"},
      {&Tqe_CommandForm::OnEndAllianceEntered, " 青龙帮", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Clear();
    (form_.get()->*c.handler)(true, c.text);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(Sent().substr(0, c.sent.size()), c.sent);
    EXPECT_EQ(hooks_.sent.empty(), c.sent.empty());
  }
}

TEST_F(CommandDispatch, CouplePoseDistances) {
  role_->spouseId = 42;
  world_.bodyKind = 0x01;
  struct Case {
    int dx, dy;
    std::string notice;
  } cases[] = {{85, 40, "爱的讯息已送出，请耐心等候"}, {0, 41, "对方要站在圈圈内"}, {110, 1, "距离太远"}, {86, 0, "对方要站在圈圈内"}};
  for (const Case& c : cases) {
    Clear();
    Tqe_CommandForm::TPickTarget t;
    t.kind = Tqe_CommandForm::TPickTarget::Man;
    t.id = 42;
    t.bodyKind = 0x81;
    t.x = world_.x - c.dx;
    t.y = world_.y - c.dy;
    form_->StartCoupleActionCallback(t);
    EXPECT_EQ(LastNotice(), c.notice) << c.dx << "," << c.dy;
    EXPECT_EQ(Sent(), c.notice == "爱的讯息已送出，请耐心等候" ? "A3 09 2A 00 00 00" : "A3 0B");
  }
}

TEST_F(CommandDispatch, PlacingDistances) {
  world_.x = world_.y = 1000;
  form_->PlaceCampfire(1150, 1050);
  EXPECT_EQ(Sent(), "98 10 7E 04 1A 04");
  Clear();
  form_->PlantPumpkin(1150, 1050);
  EXPECT_EQ(LastNotice(), "距离太远");
  EXPECT_TRUE(hooks_.sent.empty());
  Clear();
  const auto blocked = Tqe_CommandForm::CellBlockedHook;
  Tqe_CommandForm::CellBlockedHook = [](int, int gy) { return gy == 1050 / 16 + 3; };
  form_->PlantTree(1010, 1050);
  Tqe_CommandForm::CellBlockedHook = blocked;
  EXPECT_EQ(LastNotice(), "此地不能种");
}

TEST_F(CommandDispatch, SparWaitRunningOutWithdraws) {
  OnSparWaitEnded(false, 0);
  OnSparWaitEnded(false, 1);
  OnSparWaitEnded(true, 0);
  ASSERT_EQ(hooks_.sent.size(), 2u);
  EXPECT_EQ(Hex(hooks_.sent[0]), "9B 16");
  EXPECT_EQ(Hex(hooks_.sent[1]), "9B 19");
}

TEST_F(CommandDispatch, LookUpZeroLeavesTheHistoryAlone) {
  form_->OnLookUpItemEntered(true, "  0 ");
  EXPECT_EQ(Sent(), "94 11 00 00");
  form_->OnLookUpItemEntered(true, "无名之物");
  EXPECT_EQ(LastNotice(), "无此物品");
}

TEST_F(CommandDispatch, AnswersBoundToTheAsker) {
  struct Case {
    std::function<void()> call;
    std::string notice, sent;
  } cases[] = {
      {[&] { form_->OnDivorceRequestAnswer(false, 7); }, "", "8A 0C 07 00 00 00 02"},
      {[&] { form_->OnPractiseTogetherAnswer(true, 7); }, "", "94 02 07 00 00 00 01"},
      {[&] { form_->OnChallengeAnswer(false, 7); }, "", "31 02 07 00 00 00"},
      {[&] { form_->OnPartyInviteAnswer(true, 7); }, "", "2D 01 07 00 00 00"},
      {[&] { form_->PendingOrgName = "ab"; form_->OnOrgRelationAnswer(false, 2); }, "", "89 02 02 61 62"},
      {[&] { form_->OnOrgRelationAnswer(true, 5); }, "", ""},
      {[&] { OnExchangeConfirmed(true, 4); }, "", "A3 12 7F E3 00 00 C8 04"},
      {[&] { form_->OnNicknameEntered(true, "a b"); }, "不正确的新外号", ""},
      {[&] { form_->OnNewNameEntered(true, "阿飞"); }, "", "31 3B 76 93"},
      {[&] { form_->OnCorpsePermitEntered(true, "Hero"); }, "", "25 00 00 00 00"},
      {[&] { form_->OnCorpsePermitEntered(true, " "); }, "姓名不能空白", ""},
  };
  AddPlayer(5000, "Hero");
  for (const Case& c : cases) {
    Clear();
    c.call();
    EXPECT_EQ(LastNotice(), c.notice) << c.sent;
    EXPECT_EQ(Sent().substr(0, c.sent.size()), c.sent);
    EXPECT_EQ(hooks_.sent.empty(), c.sent.empty()) << Sent();
  }
  // A proposal to a merchant's look is refused even when he is not listed.
  Tqe_CommandForm::TPickTarget t;
  t.kind = Tqe_CommandForm::TPickTarget::Man;
  t.id = 99;
  t.bodyKind = 140;
  Clear();
  form_->ProposeMarriageCallback(t);
  EXPECT_EQ(LastNotice(), "选择的对象无法联姻");
  EXPECT_TRUE(hooks_.sent.empty());
}

TEST_F(CommandDispatch, MarriageChoiceArmsThePartnerPick) {
  AddPlayer(8, "Bride");
  role_->OnMarriageChoice(true, 1);
  EXPECT_EQ(qe_Cursor->Kind, 6);
  ASSERT_TRUE(qe_Cursor->ClickHandler != nullptr);
  hovered_.kind = Tqe_CommandForm::TPickTarget::Man;
  hovered_.id = 8;
  qe_Cursor->ClickHandler(10, 10);
  EXPECT_EQ(Sent(), "8A 06 08 00 00 00");
  EXPECT_EQ(LastNotice(), "讯息已送出等待回应");
}

TEST_F(CommandDispatch, DissolvePasswordGoesOnceAndIsCleared) {
  LeadOrganisation();
  qe_TextInputForm = new Tqe_TextInputForm();
  std::vector<std::string> got;
  const auto dissolve = Tqe_CommandForm::DissolveHook;
  Tqe_CommandForm::DissolveHook = [&](const std::string& p) { got.push_back(p); };
  Run(5027);
  EXPECT_EQ(qe_TextInputForm->PasswdEditor->Visible, 1);
  EXPECT_EQ(qe_TextInputForm->Editor->Visible, 0);
  qe_TextInputForm->PasswdEditor->SetText("secret1");
  qe_TextInputForm->Confirm();
  EXPECT_EQ(got, std::vector<std::string>{"secret1"});
  EXPECT_TRUE(qe_TextInputForm->PasswdEditor->RawText.empty());
  EXPECT_EQ(qe_TextInputForm->Editor->Visible, 1);
  EXPECT_TRUE(hooks_.sent.empty());
  Tqe_CommandForm::DissolveHook = dissolve;
  // The default hook sends the password once as 4F 02 + its bytes.
  Run(5027);
  qe_TextInputForm->PasswdEditor->SetText("pw");
  qe_TextInputForm->Confirm();
  EXPECT_EQ(Sent(), "4F 02 70 77");
  EXPECT_TRUE(qe_TextInputForm->PasswdEditor->RawText.empty());
  delete qe_TextInputForm;
  qe_TextInputForm = nullptr;
}

TEST_F(CommandDispatch, FireworksOnlyForTheirCodes) {
  EXPECT_FALSE(form_->LaunchFireworkItem(37005, 0, 0));
  EXPECT_FALSE(form_->LaunchFireworkItem(37016, 0, 0));
  // No free text-firework slot: nothing is launched or sent.
  // The scene's ten text-firework slots: the eleventh text firework is neither shown nor sent.
  qe_TextFires.Clear();
  form_->FireworkText = "%s%n";
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(form_->LaunchFireworkItem(37012, 0, 200)) << i;
  EXPECT_EQ(qe_TextFires.FirstFree(), -1);
  EXPECT_FALSE(form_->LaunchFireworkItem(37012, 0, 200));
  qe_TextFires.Clear();
  FreeParticleSystem();
  ASSERT_EQ(hooks_.sent.size(), 10u);
  EXPECT_EQ(Hex(hooks_.sent[0]).substr(0, 5), "8E 02");
  EXPECT_EQ(hooks_.sent[0].substr(hooks_.sent[0].size() - 4), "%s%n");
}

TEST_F(CommandDispatch, LookUpHistoryKeepsOneLineAnItem) {
  testkit::TempDir dir;
  dir.Write("prlfile/LookUpItem.txt", std::string(40, 'a') + "\r\nsword\r\n");
  SetUiProgramFolder(dir.Path());
  const ItemRecord saved = ItemTable[1];
  const uint16_t savedCount = ItemCount;
  ItemTable[1].Name = "烈日丹";
  ItemTable[1].Code = 34001;
  ItemCount = 1;
  form_->OnLookUpItemEntered(true, "烈日丹");
  EXPECT_EQ(Sent(), "94 11 D1 84");
  const std::string once = dir.Read("prlfile/LookUpItem.txt");
  EXPECT_EQ(once, "烈日丹\r\n" + std::string(30, 'a') + "\r\nsword\r\n");
  form_->OnLookUpItemEntered(true, "烈日丹");
  EXPECT_EQ(dir.Read("prlfile/LookUpItem.txt"), once);
  ItemTable[1].Restriction = 5;
  form_->OnLookUpItemEntered(true, "烈日丹");
  EXPECT_EQ(LastNotice(), "所查询的物品是不可拍卖的");
  ItemTable[1] = saved;
  ItemCount = savedCount;
  SetUiProgramFolder({});
}

TEST_F(CommandDispatch, LookUpRefusesByTheRecordsRestrictionByte) {
  // The trade class is the record's byte 176: classes 4, 5, 8, 9 and 12 may not be auctioned.
  testkit::TempDir dir;
  SetUiProgramFolder(dir.Path());
  const ItemRecord saved = ItemTable[1];
  const uint16_t savedCount = ItemCount;
  ItemCount = 1;
  for (int cls = 0; cls <= 13; ++cls) {
    std::string bytes(ItemRecord::kSize, '\0');
    bytes[0] = 6;
    bytes.replace(1, 6, "烈日丹");
    bytes[130] = '\xD1';
    bytes[131] = '\x84';
    bytes[176] = static_cast<char>(cls);
    plat::ByteReader in(bytes);
    ItemTable[1] = ItemRecord::FromBytes(in);
    hooks_.sent.clear();
    world_.notices.clear();
    form_->OnLookUpItemEntered(true, "烈日丹");
    const bool refused = cls == 4 || cls == 5 || cls == 8 || cls == 9 || cls == 12;
    EXPECT_EQ(LastNotice(), refused ? "所查询的物品是不可拍卖的" : "") << cls;
    EXPECT_EQ(Sent(), refused ? "" : "94 11 D1 84") << cls;
  }
  ItemTable[1] = saved;
  ItemCount = savedCount;
  SetUiProgramFolder({});
}

TEST_F(CommandDispatch, ArtTierNeedsInOrder) {
  struct Case {
    std::function<void(Tqe_Role&)> setup;
    int reason;
    int64_t value;
  } cases[] = {
      {[](Tqe_Role& r) { r.combatExperience = 4999999; }, 1, 4999999},
      {[](Tqe_Role& r) { r.combatExperience = 5000000; }, 2, 1},
      {[](Tqe_Role& r) { r.combatExperience = 5000000; r.arts[5].level = 60; r.fame = 7; }, 3, 7},
      {[](Tqe_Role& r) {
         r.combatExperience = 5000000; r.arts[5].level = 60; r.fame = 2000; r.attribute68 = 2000; r.attribute32 = 45;
         r.studyPoints = 65200;
       }, 0, 0},
  };
  for (const Case& c : cases) {
    Tqe_Role role(5000, "Hero");
    qe_Role = &role;
    c.setup(role);
    int64_t value = -1;
    EXPECT_EQ(Tqe_CommandForm::CheckArtTierNeeds(1, value), c.reason);
    EXPECT_EQ(value, c.value);
  }
  qe_Role = role_.get();
}

TEST_F(CommandDispatch, SparChoiceInTheSharedListWindow) {
  SetCommandWorld(nullptr);  // the default world opens the real list window
  Vor_Form = new TVor_Form();
  Run(2004);
  ASSERT_EQ(Vor_Form->Lines.size(), 2u);
  EXPECT_EQ(Vor_Form->Title, "请选择要切磋的方式");
  EXPECT_GE(Vor_Form->RowRect(1).top, Vor_Form->RowRect(0).bottom) << "the second line below the first";
  Vor_Form->OnChoose(1);
  EXPECT_EQ(qe_Cursor->Kind, 1);
  delete Vor_Form;
  Vor_Form = nullptr;
  SetCommandWorld(&world_);
}

TEST_F(CommandDispatch, InlayChoiceOpensTheInlayWindowByMode) {
  SetCommandWorld(nullptr);
  Vor_Form = new TVor_Form();
  std::vector<int> modes;
  Tqe_CommandWorld::InlayHook = [&](int mode) { modes.push_back(mode); };
  Run(2028);
  ASSERT_EQ(Vor_Form->Lines, (std::vector<std::string>{"武防镶嵌", "石头强化"}));
  EXPECT_EQ(Vor_Form->Title, "镶嵌强化");
  EXPECT_GE(Vor_Form->RowRect(1).top, Vor_Form->RowRect(0).bottom) << "the second line below the first";
  EXPECT_LE(Vor_Form->RowRect(1).bottom, Vor_Form->Top + Vor_Form->Height) << "both on the window";
  Vor_Form->OnChoose(2);
  Vor_Form->OnChoose(1);
  Vor_Form->OnChoose(3);
  EXPECT_EQ(modes, (std::vector<int>{4, 3}));
  Tqe_CommandWorld::InlayHook = nullptr;
  delete Vor_Form;
  Vor_Form = nullptr;
  SetCommandWorld(&world_);
}

TEST_F(CommandDispatch, InnerPowerRatioOpensItsWindow) {
  SetCommandWorld(nullptr);  // the default world opens the real window
  ASSERT_EQ(qe_InpowerForm, nullptr);
  Run(3002);
  ASSERT_NE(qe_InpowerForm, nullptr);
  Tqe_InpowerForm* const first = qe_InpowerForm;
  Run(3002);
  EXPECT_EQ(qe_InpowerForm, first) << "made once";
  delete qe_InpowerForm;
  qe_InpowerForm = nullptr;
  SetCommandWorld(&world_);
}

TEST_F(CommandDispatch, RingOfferDistanceAndHuntOrder) {
  Tqe_CommandForm::TPickTarget t;
  t.kind = Tqe_CommandForm::TPickTarget::Man;
  t.id = 42;
  qe_Cursor->CommandArgA = 23045;
  // The offer reaches 12,099 squared pixels: (0, 109) is 11,881, (0, 110) already 12,100.
  struct Case {
    int dx, dy;
    bool sent;
  } cases[] = {{99, 18, true}, {110, 1, false}, {0, 110, false}, {0, 109, true}};
  for (const Case& c : cases) {
    Clear();
    qe_Cursor->CommandArgA = 23045;
    t.x = world_.x - c.dx;
    t.y = world_.y - c.dy;
    form_->AskItemUseOnManCallback(t);
    EXPECT_EQ(!hooks_.sent.empty(), c.sent) << c.dx << "," << c.dy;
    if (c.sent) {
      EXPECT_EQ(Sent(), "9B 33 2A 00 00 00 05 5A");
    }
  }
  AddPlayer(77, "Rival");
  form_->HuntCode = 48036;
  form_->HuntAmount = 1;
  form_->HuntDurability = 200;
  Clear();
  form_->OnTargetNameEntered(true, "Nobody");
  EXPECT_EQ(LastNotice(), "Nobody不在线上...");
  form_->OnTargetNameEntered(true, "Rival");
  EXPECT_EQ(Sent(), "9E 57 4D 00 00 00 A4 BB 01 00 C8");
}

TEST_F(CommandDispatch, JailMaps) {
  EXPECT_TRUE(Tqe_CommandForm::IsJailMap(1802));
  EXPECT_FALSE(Tqe_CommandForm::IsJailMap(1803));
}

}  // namespace

namespace {

std::string TipBytes(const std::vector<std::array<std::string, 3>>& tips, uint16_t count) {
  std::string out{'\0', '\0', static_cast<char>(count & 0xFF), static_cast<char>(count >> 8)};
  for (const auto& t : tips) {
    std::string r(TipRecord::kSize, '\0');
    const size_t at[3] = {0, 6, 47};
    for (size_t k = 0; k < 3; ++k) {
      r[at[k]] = static_cast<char>(t[k].size());
      r.replace(at[k] + 1, t[k].size(), t[k]);
    }
    out += r;
  }
  return out;
}

TEST(CommandBarTips, RecordsAreBoundedByTheBytes) {
  // Three announced, two present; an over-long number length byte is cut to its 5 bytes.
  std::string bytes = TipBytes({{"1", "组队", "先找队长"}, {"22", "交易", ""}}, 3);
  bytes[4] = 9;
  const std::vector<TipRecord> tips = ReadTipRecords(bytes);
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0].Number.size(), 5u);
  EXPECT_EQ(tips[1].Title, "交易");
  EXPECT_EQ(TipLine(tips[1]), "22.交易" + std::string(31, ' '));
  EXPECT_TRUE(ReadTipRecords(bytes.substr(0, 3)).empty());
  EXPECT_TRUE(ReadTipRecords(bytes.substr(0, 4 + TipRecord::kSize - 1)).empty());
  // A title holding a format directive stays text.
  EXPECT_EQ(TipLine({"3", "%s%n", ""}), "3.%s%n" + std::string(31, ' '));
}

}  // namespace

TEST_F(CommandDispatch, TipsAndPillTimersInTheSharedListWindow) {
  testkit::TempDir dir;
  dir.Write("dat/tip.dat", TipBytes({{"1", "组队", "先找队长"}, {"2", "空白", ""}}, 2));
  SetUiProgramFolder(dir.Path());
  SetCommandWorld(nullptr);  // the default world opens the real list window
  Vor_Form = new TVor_Form();
  Run(8018);
  ASSERT_EQ(Vor_Form->Lines.size(), 2u);
  EXPECT_EQ(Vor_Form->Lines[0], "1.组队" + std::string(31, ' '));
  EXPECT_EQ(Vor_Form->Title, "Tovik的小提醒");
  std::vector<std::string> shown;
  ShowTipHook = [&](const std::string& text) { shown.push_back(text); };
  Vor_Form->OnChoose(1);
  Vor_Form->OnChoose(2);  // an empty tip only closes the open tip
  Vor_Form->OnChoose(3);
  EXPECT_EQ(shown, (std::vector<std::string>{"先找队长", ""}));
  ShowTipHook = nullptr;
  Vor_Form->Close();

  // The practice pill runs for 7,200 s and started 10 s ago; the aura pill's time is over.
  Tqe_RoleTimer& practice = role_->stopwatches[1];
  practice = {plat::OleNow() - 10.5 / 86400.0, 7200, true};
  role_->stopwatches[0] = {plat::OleNow() - 1300.0 / 86400.0, 1200, true};
  Run(8024);
  ASSERT_EQ(Vor_Form->Lines.size(), 1u);
  EXPECT_EQ(Vor_Form->Lines[0], "练功丹          " + ZqwTime_New::FormatSpan(7190000));
  EXPECT_EQ(Vor_Form->Subtitle, "效果名称");
  delete Vor_Form;
  Vor_Form = nullptr;
  SetCommandWorld(&world_);
  SetUiProgramFolder({});
}

TEST_F(CommandDispatch, PointPrizesAreBoundedAndExchanged) {
  SetCommandWorld(nullptr);
  Tqe_NoteForm note;
  qe_NoteForm = &note;
  qe_TextInputForm = new Tqe_TextInputForm();
  Vor_Form = new TVor_Form();
  const ItemRecord saved = ItemTable[1];
  const uint16_t savedCount = ItemCount;
  ItemTable[1] = ItemRecord{};
  ItemTable[1].Name = "馒头";
  ItemTable[1].Code = 34001;
  ItemCount = 1;
  BuildItemCodeIndex();
  ExchangePrizes = {{34001, 300}, {34002, 0}};
  role_->Points = 1000;
  role_->syncInfo[1] = 1;  // the table has arrived: the command shows it
  Run(8015);
  ASSERT_EQ(Vor_Form->Lines.size(), 2u);
  EXPECT_EQ(Vor_Form->Lines[0], "馒头" + std::string(17, ' ') + "300");
  EXPECT_EQ(Vor_Form->Title, "娱乐币兑换");
  auto last = [&] { return note.Notices.empty() ? std::string() : note.Notices.back().Text; };
  ExchangePrizeClick(2);
  EXPECT_EQ(last(), "物品信息有误") << "a prize of no cost";
  ExchangePrizeClick(1);
  ASSERT_TRUE(qe_TextInputForm->NumberHandler);
  ExchangePrizeAnswer(true, 0, 1);
  EXPECT_EQ(last(), "物品信息有误");
  ExchangePrizeAnswer(true, 4, 1);
  EXPECT_EQ(last(), "兑换点数不足");
  ExchangePrizeAnswer(true, 1, 2);
  EXPECT_EQ(last(), "物品信息有误") << "no item record";
  hooks_.sent.clear();
  ExchangePrizeAnswer(true, 3, 1);
  EXPECT_EQ(Sent(), "31 C5 01 00 03 00");
  role_->Points = 299;
  ExchangePrizeClick(1);
  EXPECT_EQ(last(), "兑换点数不足");
  ExchangePrizes.clear();
  ItemTable[1] = saved;
  ItemCount = savedCount;
  BuildItemCodeIndex();
  delete Vor_Form;
  Vor_Form = nullptr;
  delete qe_TextInputForm;
  qe_TextInputForm = nullptr;
  qe_NoteForm = nullptr;
  SetCommandWorld(&world_);
}
