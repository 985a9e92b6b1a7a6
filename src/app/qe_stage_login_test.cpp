#include "app/qe_stage_login.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "app/qe_darkcode.h"
#include "core/qe_dispatch.h"
#include "app/qe_loginform.h"
#include "app/qe_newrole.h"
#include "app/qe_realname.h"
#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "role/qe_role.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "testsupport/role_state.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"

namespace {

std::string LoginBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

// A stage controller in the login stage with a window manager and the shared message box; no data.
class LoginStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClockForTests(&clock_);
    CurrentTimeMs = 1000;
    savedRoot_ = qe_DizivRoot;
    qe_DizivRoot = dir_.Path().string() + "/";
    qe_MenuHandler = new Tqe_MenuHandler();
    qe_MessageForm = new Tqe_MessageForm();
    LauncherAccount.clear();
    LauncherPassword.clear();
    stage_ = std::make_unique<Tqe_StageCtrl>();
    stage_->LeaveStage();  // the opening picture ends: the login stage
  }
  void TearDown() override {
    stage_->LeaveLogin();
    stage_->LeaveNewCharacter();
    stage_.reset();
    delete qe_MessageForm;
    qe_MessageForm = nullptr;
    delete qe_MenuHandler;
    qe_MenuHandler = nullptr;
    StartPointsFlag = 0;
    qe_DizivRoot = savedRoot_;
    plat::SetClockForTests(nullptr);
  }
  // The messages queued for the server, oldest first; the queue is emptied.
  std::vector<std::string> Sent() {
    std::vector<std::string> out(qe_Commute->NormalList.begin(), qe_Commute->NormalList.end());
    qe_Commute->NormalList.clear();
    return out;
  }
  void Type(const std::string& account, const std::string& password) {
    qe_LoginForm->AccountEditor->SetText(account);
    qe_LoginForm->PasswordEditor->SetText(password);
  }
  std::string Shown() const { return qe_MessageForm->Visible || qe_MessageForm->CloseHandler ? qe_MessageForm->Caption : ""; }

  testkit::TempDir dir_;
  plat::FakeClock clock_;
  std::string savedRoot_;
  std::unique_ptr<Tqe_StageCtrl> stage_;
};

TEST_F(LoginStageTest, LoginWindowChecksTheTypedTexts) {
  struct Case {
    const char* account;
    const char* password;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {"", "12345", "账号未填写"},
      {"abc", "12345", "账号或密码太简单,请重新输入"},
      {"abcd", "", "密码未填写"},
      {"abcd", "1234", "账号或密码太简单,请重新输入"},
      {"abcd", "12345", nullptr},
  };
  ASSERT_EQ(stage_->Stage, 1);
  for (const Case& c : cases) {
    Type(c.account, c.password);
    qe_LoginForm->LoginClick();
    if (c.refusal) {
      EXPECT_EQ(qe_MessageForm->Caption, c.refusal) << c.account << "/" << c.password;
      EXPECT_EQ(qe_LoginForm->AcceptedPresses, 0);
      qe_MessageForm->Close();  // re-arms the button, empties the password
      EXPECT_EQ(qe_LoginForm->Busy, 0);
      EXPECT_TRUE(qe_LoginForm->PasswordEditor->RawText.empty());
    } else {
      EXPECT_EQ(qe_LoginForm->AcceptedPresses, 1);
      EXPECT_TRUE(stage_->WaitingForLoginReply);
      EXPECT_EQ(stage_->AccountName, "ABCD");  // passed upper-cased
    }
  }
  // A second press while busy is ignored.
  qe_LoginForm->LoginClick();
  EXPECT_EQ(qe_LoginForm->AcceptedPresses, 1);
}

TEST_F(LoginStageTest, PasswordIsWipedOnceTheLoginReplyIsHandled) {
  Type("abcd", "secret1");
  qe_LoginForm->LoginClick();
  Sent();
  stage_->OnConnected();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], 1);
  EXPECT_NE(sent[0].find("secret1"), std::string::npos);
  EXPECT_TRUE(stage_->WaitingForLoginReply);
  stage_->Dispatch(1, LoginBytes({0, 8}));  // refused: nothing more needs the password
  EXPECT_TRUE(stage_->PasswordText.empty());
  stage_->WipeCredentials();
  EXPECT_EQ(stage_->AccountName.size(), 10u);
  EXPECT_EQ(stage_->AccountName.find("ABCD"), std::string::npos);
  EXPECT_TRUE(qe_LoginForm->PasswordEditor->RawText.empty());
}

TEST_F(LoginStageTest, LoginTimeOutShowsConnectingFailUnlessItWasTheResumeLogin) {
  Type("abcd", "12345");
  qe_LoginForm->LoginClick();
  CurrentTimeMs += kLoginTimeoutMs;
  stage_->Tick();
  EXPECT_EQ(qe_MessageForm->Caption, "");
  CurrentTimeMs += 1;
  stage_->Tick();
  EXPECT_EQ(qe_MessageForm->Caption, "connecting fail");
  EXPECT_TRUE(stage_->ConnectFailureShown);

  // The automatic resume login quits quietly and wipes what it kept.
  qe_MessageForm->Caption.clear();
  stage_->ConnectFailureShown = false;
  stage_->Resume.StoredAccount = "abcd";
  stage_->Resume.ResumeValue = "token";
  stage_->EnterLogin();
  ASSERT_TRUE(stage_->AutoResumeLogin);
  CurrentTimeMs += kLoginTimeoutMs + 1;
  stage_->Tick();
  EXPECT_EQ(qe_MessageForm->Caption, "");
  EXPECT_FALSE(stage_->WaitingForLoginReply);
  EXPECT_EQ(stage_->PasswordText.find("token"), std::string::npos);
}

TEST_F(LoginStageTest, ReconnectPasswordStandsInOnlyWithoutAResumeValue) {
  stage_->Resume.StoredAccount = "abcd";
  stage_->Resume.ResumeValue.clear();
  stage_->ReconnectPassword.clear();
  stage_->AutoResumeLogin = false;
  stage_->EnterLogin();
  EXPECT_FALSE(stage_->AutoResumeLogin);
  stage_->ReconnectPassword = "SECRET";
  stage_->EnterLogin();
  EXPECT_TRUE(stage_->AutoResumeLogin);
}

TEST_F(LoginStageTest, FailureReasonsOfTheLoginReply) {
  stage_->WaitingForLoginReply = true;
  stage_->Dispatch(1, LoginBytes({0, 8}));
  EXPECT_EQ(qe_MessageForm->Caption, "密码错误");
  EXPECT_EQ(qe_LoginForm->LastRefusal, 8);
  EXPECT_FALSE(stage_->WaitingForLoginReply);
  EXPECT_FALSE(stage_->VerdictReceived);
  qe_MessageForm->Close();
  EXPECT_EQ(qe_LoginForm->Busy, 0);

  qe_MessageForm->Caption.clear();
  stage_->Dispatch(1, LoginBytes({0, 9}));  // no message
  EXPECT_EQ(qe_MessageForm->Caption, "");
  stage_->Dispatch(1, LoginBytes({1, 2, 3}));  // exactly 3 bytes: ignored
  EXPECT_FALSE(stage_->LoggedIn);
  stage_->Dispatch(1, LoginBytes({1, 2, 3, 4, 5, 200}));  // a name field longer than the body: refused
  EXPECT_FALSE(stage_->LoggedIn);
  stage_->Dispatch(1, LoginBytes({0, 20}));
  EXPECT_EQ(qe_MessageForm->Caption, "客户端版本与服务器版本不匹配！");
  EXPECT_TRUE(stage_->VerdictReceived);
}

// The version verdict ends the game on its message's OK, and the account typed for the login is wiped.
TEST_F(LoginStageTest, AVerdictThatEndsTheGameWipesTheAccountOnItsMessage) {
  Type("fail20", "abcde1");
  qe_LoginForm->LoginClick();
  Sent();
  stage_->OnConnected();
  ASSERT_EQ(Sent().size(), 1u);
  ASSERT_NE(stage_->AccountName.find("FAIL20"), std::string::npos);
  stage_->Dispatch(1, LoginBytes({0, 20}));
  ASSERT_EQ(qe_MessageForm->Caption, "客户端版本与服务器版本不匹配！");
  qe_MessageForm->Close();
  EXPECT_EQ(stage_->AccountName.find("FAIL20"), std::string::npos);
}

std::string SuccessReply(const std::string& name, const std::string& rest) {
  std::string b = LoginBytes({1, 0x11, 0x22, 0x33, 0x44});
  b.push_back(static_cast<char>(name.size()));
  return b + name + rest;
}

TEST_F(LoginStageTest, NormalLoginReportsChecksumsAndSelectsTheCharacter) {
  // role name "ab", 7 bases, own id 0x01020304, server flag 3
  const std::string rest = LoginBytes({2, 'a', 'b', 5, 6, 7, 8, 9, 10, 11, 4, 3, 2, 1, 3, 0});
  stage_->Dispatch(1, SuccessReply("Hero", rest));
  EXPECT_TRUE(stage_->LoggedIn);
  EXPECT_EQ(stage_->RoleName, "ab");
  EXPECT_EQ(stage_->RoleId, 0x01020304);
  EXPECT_EQ(stage_->RolledAttributes[6], 11);
  EXPECT_EQ(stage_->NextStage, 3);
  EXPECT_TRUE(stage_->CharacterExists);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0x74);
  EXPECT_EQ(sent[0][1], 2);
  EXPECT_EQ(sent[0].size(), 2u + 68u);  // every missing file reported as 0
  EXPECT_EQ(sent[0].substr(2), std::string(68, '\0'));
  EXPECT_EQ(sent[1][1], 1);
  EXPECT_EQ(sent[2][0], 24);
  EXPECT_EQ(sent[3], LoginBytes({25, 1}));
  // The scene's entry message moves the stage machine into the game (an empty body is refused).
  stage_->Dispatch(30, "");
  EXPECT_EQ(stage_->Stage, 1);
  stage_->Dispatch(30, testkit::RoleSampleEnterWorldBody());
  EXPECT_EQ(stage_->Stage, 3);
  EXPECT_EQ(qe_LoginForm, nullptr);
  // The enter state fills the role (its money, the worn sword) and dresses the own man.
  ASSERT_NE(qe_Role, nullptr);
  EXPECT_EQ(qe_Role->money, testkit::kSampleMoney);
  EXPECT_EQ(qe_Role->EquipSlot(6).Code(), testkit::kSampleSword);
  ASSERT_NE(qe_ManManager, nullptr);
  EXPECT_EQ(static_cast<uint16_t>(qe_ManManager->OwnMan().StateSlotOf(6).Code), testkit::kSampleSword);
}

TEST_F(LoginStageTest, ALateOrRepeatedLoginReplyChangesNothingAndSendsNothing) {
  testkit::WarningLogInFolder log(dir_.Path());
  ForgetReportedChecksumFiles();
  const std::string rest = LoginBytes({2, 'a', 'b', 5, 6, 7, 8, 9, 10, 11, 4, 3, 2, 1, 3, 0});
  stage_->Dispatch(1, SuccessReply("Hero", rest));
  EXPECT_EQ(Sent().size(), 4u);
  // Every missing checksum file was written once, though both reports named it.
  EXPECT_EQ(log.Count("checksum file missing, reported as 0: Dat\\Item3.Dat"), 1);
  // A repeat while the stage has not moved yet: dropped.
  const std::string other = LoginBytes({2, 'x', 'y', 1, 1, 1, 1, 1, 1, 1, 9, 9, 9, 9, 3, 0});
  stage_->Dispatch(1, SuccessReply("Hero", other));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(stage_->RoleName, "ab");
  EXPECT_EQ(log.Count("login reply dropped"), 1);
  // In the game stage neither a success nor a refusal does anything.
  stage_->Dispatch(30, testkit::RoleSampleEnterWorldBody());
  ASSERT_EQ(stage_->Stage, 3);
  const uint8_t next = stage_->NextStage;
  stage_->Dispatch(1, SuccessReply("Hero", other));
  stage_->Dispatch(1, LoginBytes({0, 11}));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(stage_->RoleName, "ab");
  EXPECT_EQ(stage_->RoleId, 0x01020304);
  EXPECT_EQ(stage_->Stage, 3);
  EXPECT_EQ(stage_->NextStage, next);
  EXPECT_EQ(log.Count("login reply dropped"), 3);
  // A later report writes no line again.
  EXPECT_EQ(log.Count("checksum file missing"), 17);
  Tqe_StageCtrl::DataFileChecksumReport(1);
  EXPECT_EQ(log.Count("checksum file missing"), 17);
}

// After a server switch the client logs in again on the new server while the game runs: that one reply is
// taken (the role is chosen there again); a repeat of it is dropped.
TEST_F(LoginStageTest, TheLoginReplyAfterAServerSwitchIsTakenInTheGameOnce) {
  testkit::WarningLogInFolder log(dir_.Path());
  const std::string rest = LoginBytes({2, 'a', 'b', 5, 6, 7, 8, 9, 10, 11, 4, 3, 2, 1, 3, 0});
  stage_->Dispatch(1, SuccessReply("Hero", rest));
  stage_->Dispatch(30, testkit::RoleSampleEnterWorldBody());
  ASSERT_EQ(stage_->Stage, 3);
  Sent();
  qe_Commute->UseAlternateServer = true;
  stage_->WaitingForLoginReply = true;  // the login on the switched-to server went out
  stage_->Dispatch(1, SuccessReply("Hero", rest));
  const auto sent = Sent();
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& m) { return m.rfind(std::string("\x19\x01", 2), 0) == 0; }))
      << "the role chosen on the new server";
  EXPECT_EQ(stage_->Stage, 3);
  EXPECT_EQ(log.Count("login reply dropped"), 0);
  stage_->Dispatch(1, SuccessReply("Hero", rest));
  EXPECT_TRUE(Sent().empty()) << "a repeated reply";
  EXPECT_EQ(log.Count("login reply dropped"), 1);
}

TEST_F(LoginStageTest, MarkersOpenPasswordSetUpOrNewCharacter) {
  stage_->PasswordText = "secret9";  // as left by the login request
  const std::string part = LoginBytes({2, 9, 9, 1, 2, 3, 4, 5, 6, 7, 0x10, 0, 0, 0, 0, 2});
  stage_->Dispatch(1, SuccessReply(kLoginMarkerFirstPassword, part));
  EXPECT_TRUE(stage_->SecondPasswordFirstTime);
  EXPECT_EQ(stage_->RoleId, 16);
  EXPECT_TRUE(qe_DarkCodeForm->Visible);
  EXPECT_FALSE(qe_LoginForm->Visible);
  // A valid entry goes out as kind 0x58 with both texts.
  for (int i = 0; i < 4; ++i) qe_DarkCodeForm->Editors[static_cast<size_t>(i)]->SetText(i < 2 ? "Pass 1x" : "code22");
  qe_DarkCodeForm->ConfirmClick();
  EXPECT_EQ(qe_DarkCodeForm->ErrorName, "psscope");  // a blank inside
  for (int i = 0; i < 2; ++i) qe_DarkCodeForm->Editors[static_cast<size_t>(i)]->SetText("pass1x");
  qe_DarkCodeForm->ConfirmClick();
  EXPECT_EQ(Sent().back(), LoginBytes({0x58, 6, 0}) + "pass1x" + LoginBytes({6, 0}) + "code22");
  // The server asks for the change with the current password: the login password, kept for this.
  stage_->Dispatch(22, LoginBytes({2}));
  EXPECT_EQ(Sent().back(), LoginBytes({0x14, 7, 0}) + "secret9" + LoginBytes({6, 0}) + "pass1x" + LoginBytes({6, 0}) + "code22");
  // The server's success leads on to the new-character stage; the password is gone.
  stage_->Dispatch(22, LoginBytes({1}));
  EXPECT_TRUE(stage_->PasswordText.empty());
  EXPECT_EQ(stage_->Stage, 2);
  ASSERT_NE(qe_NewRoleForm, nullptr);
  EXPECT_EQ(qe_NewRoleForm->BaseValues[0], 1);
  EXPECT_EQ(qe_NewRoleForm->Points, 5);
}

TEST_F(LoginStageTest, NewCharacterRecordReachesTheServerAfterTheNameCheck) {
  stage_->Dispatch(1, SuccessReply(kLoginMarkerNewCharacter, LoginBytes({0, 10, 10, 10, 10, 10, 10, 10, 7, 0, 0, 0, 0})));
  ASSERT_EQ(stage_->Stage, 2);
  Tqe_NewRoleForm& w = *qe_NewRoleForm;
  w.MouseDown(0, 120, 522);  // the second birthplace
  EXPECT_EQ(w.Birthplace, 3304);
  EXPECT_EQ(w.MapPage, 0);
  w.NameEditor->SetText("Hero");
  w.NicknameEditor->SetText("Nick");
  w.CreateClick();
  EXPECT_EQ(qe_MessageForm->Caption, "创建角色前,需要把属性点全部分配！");
  for (int i = 0; i < 5; ++i) w.PlusClick(i);
  Sent();
  w.CreateClick();
  EXPECT_EQ(w.Creating, 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{LoginBytes({32, 1}) + "Hero"});
  stage_->Dispatch(37, LoginBytes({0}));
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], LoginBytes({25, 1, 0xE8, 0x0C, 4}) + "Hero" + LoginBytes({4}) + "Nick" +
                         LoginBytes({11, 11, 11, 11, 11, 10, 10, 1, 1, 1, 1}));
}

TEST_F(LoginStageTest, DataFileChecksumModes) {
  EXPECT_EQ(ChecksumOfBytes(LoginBytes({10, 10}), 1), 10u);
  EXPECT_EQ(ChecksumOfBytes(LoginBytes({0x1F, 0x1F, 0x1F}), 0), 45u);
  // mode 2: p=1 -(b&15), p=2 +(b&7)*2, p=3 +(b&15)
  EXPECT_EQ(ChecksumOfBytes(LoginBytes({15, 7, 1}), 2), 0u);
  // Positions restart in every block of 8,000 bytes.
  std::string two(8001, '\0');
  two[8000] = 10;  // position 1 of the second block: odd
  EXPECT_EQ(ChecksumOfBytes(two, 1), 20u);
  const auto f = dir_.Write("x.dat", LoginBytes({10, 10}));
  EXPECT_EQ(Tqe_StageCtrl::DataFileChecksum(f.string(), 1), 10u);
  EXPECT_EQ(Tqe_StageCtrl::DataFileChecksum((dir_.Path() / "none").string(), 1), 0u);
}

// ---- dispatcher ----

TEST_F(LoginStageTest, DispatcherIgnoresSplitsAndContainsErrors) {
  std::vector<std::string> seen;
  EXPECT_STREQ(MessageKindName(1), "LoginReply");
  EXPECT_STREQ(MessageKindName(253), "FightForward");
  EXPECT_STREQ(MessageKindName(12), "");
  RegisterMessageHandler(99, [&](Tqe_Session&, uint8_t, const std::string&) { throw std::runtime_error("bad"); });
  RegisterMessageHandler(100, [&](Tqe_Session&, uint8_t k, const std::string& b) { seen.push_back(std::to_string(k) + b); });
  RegisterMessageHandler(210, [&](Tqe_Session&, uint8_t k, const std::string&) { seen.push_back(std::to_string(k)); });
  RegisterSmsLotteryHandler(1, [&](Tqe_Session&, uint8_t, const std::string& b) { seen.push_back("ball" + std::to_string(b[0])); });
  for (auto m : std::vector<TNetMessage>{{99, "x"}, {100, "a"}, {12, ""}, {254, "zz"}, {151, ""}, {151, LoginBytes({0})},
                                         {151, LoginBytes({60})}, {151, LoginBytes({11})}, {210, ""}})
    qe_Commute->Received.push_back(m);
  stage_->Tick();
  EXPECT_EQ(seen, (std::vector<std::string>{"100a", "ball11", "210"}));
  EXPECT_TRUE(qe_Commute->Received.empty());
  ClearDispatchHandlers();
  RegisterLoginHandlers();
}

// ---- real-name check ----

std::string WithCheck(std::string seventeen) { return seventeen + IdCheckCharacter(seventeen); }

TEST(RealNameTest, IdNumberChecks) {
  const plat::LocalDateTime today{2026, 6, 15, 12, 0, 0, 0, 1};
  struct Case {
    std::string id;
    int code;
  } cases[] = {
      {WithCheck("11010520000229123"), 0},  // 29 February of a leap year
      {WithCheck("11010519000229123"), 6},  // 1900 is no leap year
      {WithCheck("11010519990431123"), 5},  // 31 April
      {WithCheck("11010519991301123"), 3},
      {WithCheck("11010519990132123"), 4},
      {WithCheck("11010517990101123"), 2},  // century 17
      {WithCheck("11010520080615123"), 8},  // the 18th birthday is today
      {WithCheck("11010520080614123"), 0},  // it was yesterday
      {WithCheck("11010520080616123"), 8},
      {"1101052008061412A4", 1},
      {"12345", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckIdNumber(c.id, today), c.code) << c.id;
  // The check character: a lower-case x counts as X; a wrong one is code 7.
  std::string x = "11010519491231002";
  ASSERT_EQ(IdCheckCharacter(x), 'X');
  EXPECT_EQ(CheckIdNumber(x + "x", today), 0);
  EXPECT_EQ(CheckIdNumber(x + "X", today), 0);
  EXPECT_EQ(CheckIdNumber(x + "1", today), 7);
}

TEST_F(LoginStageTest, RealNameWindowRefusesShortNamesAndSendsTheRegistration) {
  stage_->Dispatch(1, LoginBytes({0, 7}));
  ASSERT_NE(qe_MonthCardForm3, nullptr);
  Tqe_MonthCardForm3& w = *qe_MonthCardForm3;
  w.NameEditor->SetText("\xD5\xC5");  // one double-byte character: too short
  w.IdEditor->SetText(WithCheck("11010519800101123"));
  w.OkClick();
  EXPECT_EQ(qe_MessageForm->Caption, "您所提供的认证资讯不规范");
  EXPECT_TRUE(w.IdEditor->RawText.empty());
  Sent();
  const std::string id = "11010519491231002x";
  w.NameEditor->SetText("\xD5\xC5\xC8\xFD");  // two characters pass
  w.IdEditor->SetText(id);
  w.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{LoginBytes({1, 1, 4, 0}) + "\xD5\xC5\xC8\xFD" + LoginBytes({18, 0}) + id});
  EXPECT_TRUE(w.NameEditor->RawText.empty());
  stage_->Dispatch(1, LoginBytes({0, 50}));
  EXPECT_EQ(qe_MonthCardForm3, nullptr);
  EXPECT_TRUE(stage_->WaitingForLoginReply);
}

// ---- new character window ----

TEST_F(LoginStageTest, NewCharacterSelectorsAndAttributes) {
  stage_->Dispatch(1, SuccessReply(kLoginMarkerNewCharacter, LoginBytes({0, 28, 10, 10, 10, 10, 10, 10, 7, 0, 0, 0, 0})));
  Tqe_NewRoleForm& w = *qe_NewRoleForm;
  std::vector<int> looks{w.Figure};
  for (int i = 0; i < 8; ++i) {
    w.NextLook();
    looks.push_back(w.Figure);
  }
  EXPECT_EQ(looks, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 8, 8}));
  EXPECT_FALSE(w.LookNext->Enabled);
  // Dragging the thumb to where 5 would fall gives 4.
  w.LookThumb->Left = w.LookThumb->MinPos + (w.LookThumb->MaxPos - w.LookThumb->MinPos) * 4 / 7;
  w.LookThumbMoved();
  EXPECT_EQ(w.Figure, 4);
  // Female and back restores the male choices.
  w.NextHead();
  w.FemaleClick();
  EXPECT_EQ(w.Portrait, 128);
  w.MaleClick();
  EXPECT_EQ(w.Portrait, 2);
  EXPECT_EQ(w.Figure, 4);
  // A row at 30 cannot be raised; five plus presses use every point.
  w.PlusClick(0);
  w.PlusClick(0);
  w.PlusClick(0);
  EXPECT_EQ(w.Values[0], 30);
  EXPECT_EQ(w.Points, 3);
  EXPECT_FALSE(w.PlusButtons[0]->Enabled);
  w.PlusClick(1);
  w.PlusClick(1);
  w.PlusClick(1);
  EXPECT_EQ(w.Points, 0);
  for (auto* b : w.PlusButtons) EXPECT_FALSE(b->Enabled);
  w.MinusClick(1);
  EXPECT_TRUE(w.PlusButtons[1]->Enabled);
  EXPECT_FALSE(w.PlusButtons[0]->Enabled);
  // Names.
  EXPECT_FALSE(Tqe_NewRoleForm::HasNoBlanks(""));
  EXPECT_FALSE(Tqe_NewRoleForm::HasNoBlanks("a b"));
  EXPECT_FALSE(Tqe_NewRoleForm::IsValidNameText("a?b"));
  EXPECT_FALSE(Tqe_NewRoleForm::IsValidNameText("\xA1\x40"));
  EXPECT_TRUE(Tqe_NewRoleForm::IsValidNameText("\xA4\x40"));
  w.PlusClick(1);
  w.NameEditor->SetText("系统");
  w.NicknameEditor->SetText("x");
  w.CreateClick();
  EXPECT_EQ(qe_MessageForm->Caption, "请输入正确玩家姓名及外号");
  EXPECT_EQ(w.Creating, 0);
}

}  // namespace

namespace {

TEST_F(LoginStageTest, LauncherAccountAndPasswordFillTheEditors) {
  stage_->LeaveLogin();
  LauncherAccount = "launch01";
  LauncherPassword = "pw12345";
  stage_->EnterLogin();
  EXPECT_EQ(qe_LoginForm->AccountEditor->RawText, "launch01");
  EXPECT_EQ(qe_LoginForm->PasswordEditor->RawText, "pw12345");
  EXPECT_TRUE(LauncherPassword.empty());
  // After "user name does not exist" the launcher's account comes back.
  qe_LoginForm->AccountEditor->SetText("other");
  qe_LoginForm->LastRefusal = 2;
  qe_LoginForm->AfterMessage();
  EXPECT_EQ(qe_LoginForm->AccountEditor->RawText, "launch01");
  EXPECT_TRUE(qe_LoginForm->PasswordEditor->RawText.empty());
  LauncherAccount.clear();
}

}  // namespace

namespace {

TEST_F(LoginStageTest, ALostNameCheckAnswerMeetsTheTimeOut) {
  stage_->Dispatch(1, SuccessReply(kLoginMarkerNewCharacter, LoginBytes({0, 10, 10, 10, 10, 10, 10, 10, 7, 0, 0, 0, 0})));
  ASSERT_EQ(stage_->Stage, 2);
  Tqe_NewRoleForm& w = *qe_NewRoleForm;
  w.NameEditor->SetText("Hero");
  w.NicknameEditor->SetText("Nick");
  for (int i = 0; i < 5; ++i) w.PlusClick(i);
  w.CreateClick();
  ASSERT_EQ(w.Creating, 1);
  CurrentTimeMs += kLoginTimeoutMs + 1;
  stage_->Tick();
  EXPECT_EQ(qe_MessageForm->Caption, "connecting fail");
}

}  // namespace

namespace {

TEST_F(LoginStageTest, FiftySocketErrorsShowNothingTheFiftyFirstEndsTheGame) {
  qe_Commute->Connected = true;
  int code = 10054;
  for (int i = 0; i < 50; ++i) stage_->OnSocketError(code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(qe_MessageForm->Caption, "");
  stage_->OnSocketError(code);
  EXPECT_EQ(qe_MessageForm->Caption, "网路传输错误，游戏即将结束");
  qe_Commute->Connected = false;
}

TEST_F(LoginStageTest, ADropWithResumeClosesQuietlyAndKeepsTheAccount) {
  static bool resumable = true;
  qe_CanResumeHook = [](Tqe_StageCtrl&) { return resumable; };
  stage_->ResumeSwitch = 1;
  stage_->Resume.StoredAccount = "abcd";
  stage_->Resume.ResumeValue = "token";
  stage_->PasswordText = "secret";
  stage_->OnDisconnected();
  EXPECT_EQ(qe_MessageForm->Caption, "");
  EXPECT_TRUE(stage_->ResumeAttempted);
  EXPECT_EQ(stage_->Resume.StoredAccount, "abcd");
  EXPECT_EQ(stage_->PasswordText.find("secret"), std::string::npos);
  // At most one resume a run: the next drop shows its message; an activity that cannot be resumed any more
  // clears the record when the game ends.
  resumable = false;
  stage_->OnDisconnected();
  EXPECT_EQ(qe_MessageForm->Caption, "server connected broken. type: 12");
  qe_MessageForm->Close();
  EXPECT_TRUE(stage_->Resume.StoredAccount.empty());
  EXPECT_TRUE(stage_->Resume.ResumeValue.empty());
  qe_CanResumeHook = nullptr;
}

}  // namespace

namespace {

TEST_F(LoginStageTest, ReferrerAnswersAndMonthFeeConfirmation) {
  Sent();
  stage_->ReferrerQuestionValue = 7;
  stage_->AskReferrer(true, "kv123");  // the prefix goes, the number stays
  stage_->AskReferrer(true, "abc");    // not a number: asked again, nothing sent
  stage_->AccountName = "456";
  stage_->AskReferrer(false, "");      // dismissed: the numeric account
  stage_->ConfirmMonthFeeConvert(false);
  stage_->ConfirmMonthFeeConvert(true);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].substr(0, 5), LoginBytes({121, 123, 0, 0, 0}));
  EXPECT_EQ(sent[1].substr(0, 5), LoginBytes({121, 0xC8, 1, 0, 0}));
  EXPECT_EQ(sent[2], LoginBytes({0x7F, 2}));
}

}  // namespace

namespace {

TEST_F(LoginStageTest, ADropAfterAnAlternateServerWasNamedSwitchesToIt) {
  qe_Commute->Connected = true;
  qe_AlternateServerValue = 12345;
  stage_->OnDisconnected();
  EXPECT_TRUE(qe_Commute->AlternateSwitchPending);
  EXPECT_TRUE(qe_Commute->Connected);
  EXPECT_EQ(qe_MessageForm->Caption, "");
  // The value 384679 is an ordinary drop.
  qe_Commute->AlternateSwitchPending = false;
  qe_AlternateServerValue = kAlternateServerIgnored;
  stage_->OnDisconnected();
  EXPECT_FALSE(qe_Commute->AlternateSwitchPending);
  EXPECT_EQ(qe_MessageForm->Caption, "server connected broken. type: 12");
  qe_AlternateServerValue = 0;
}

}  // namespace

namespace {

// The poke board ends with the own character's verdict or with a drop that no verdict announced, once.
TEST_F(LoginStageTest, TheOwnVerdictOrAnUnannouncedDropClosesThePokeBoard) {
  int closes = 0;
  ShellMsgHooks().closePokeGame = [&] { ++closes; };
  stage_->RoleId = 77;
  stage_->HandleServerVerdict(std::string("\x4E\x00\x00\x00\x0A", 5));  // another character's verdict
  EXPECT_EQ(closes, 0);
  stage_->OnDisconnected();
  EXPECT_EQ(closes, 1);
  qe_MessageForm->Close();
  stage_->HandleServerVerdict(std::string("\x4D\x00\x00\x00\x0A", 5));
  EXPECT_EQ(closes, 2);
  stage_->OnDisconnected();  // the drop after the verdict
  EXPECT_EQ(closes, 2);
  ResetShellMsgHooks();
}

}  // namespace
