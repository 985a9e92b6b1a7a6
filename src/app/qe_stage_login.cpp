// The stage controller's side of the connection and the login: connect and log in, the socket's connect,
// drop and error events, the end of the game and the resume, the server's login reply and password
// results, the new-character stage, and the data-file checksums of the login.
#include "app/qe_stage_login.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "net/qe_netcommon.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "app/qe_darkcode.h"
#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "app/qe_game.h"
#include "core/qe_gameset.h"
#include "app/qe_loginform.h"
#include "app/qe_namecheck.h"
#include "app/qe_newrole.h"
#include "app/qe_realname.h"
#include "app/qe_shellmsg_hooks.h"
#include "ui/qe_shellwin.h"
#include "app/qe_stage.h"
#include "app/qe_stage_handler.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

bool (*qe_CanResumeHook)(Tqe_StageCtrl& stage) = nullptr;
uint32_t qe_AlternateServerValue = 0;

namespace {

// Overwrites a secret in place, then gives it a fixed filler text of the same kind.
void Overwrite(std::string& s, const char* filler) {
  std::fill(s.begin(), s.end(), '\0');
  s.assign(filler);
}

void ZeroText(std::string& s) {
  std::fill(s.begin(), s.end(), '\0');
  s.clear();
}

void CloseMainForm() {
  if (Form1) Form1->Close();
}

void EndsGame(const std::string& text) {
  ShowShellMessage(text, [] {
    if (qe_StageCtrl) qe_StageCtrl->EndGame();
  });
}

void AddNotice(const std::string& text) {
  if (UiHooks().addNotice) UiHooks().addNotice(text, 0);
  else WriteEventLog("notice: " + text);
}

void BackToInput(const std::string& text) {
  ShowShellMessage(text, [] {
    if (qe_LoginForm) qe_LoginForm->AfterMessage();
  });
}

template <class W>
void FreeWindow(W*& window) {
  if (!window) return;
  W* w = window;
  window = nullptr;
  if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(w);
  delete w;
}

template <class W>
void AddWindow(W* window, bool shown) {
  if (!qe_MenuHandler) {
    window->SetVisible(shown);
    return;
  }
  qe_MenuHandler->AddWindow(window);
  qe_MenuHandler->SetWindowVisible(window, shown);
}

// Hides the login window and moves the focus into the password set-up window (which shows it).
void OpenPasswordSetup() {
  if (qe_LoginForm) {
    if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(qe_LoginForm, false);
    else qe_LoginForm->SetVisible(false);
  }
  if (qe_DarkCodeForm) {
    if (qe_MenuHandler) qe_MenuHandler->SetFocus(qe_DarkCodeForm->Editors[0]);
    else qe_DarkCodeForm->SetVisible(true);
  }
}

bool ResumeOptionOn(const Tqe_StageCtrl& stage) {
  if (qe_GameSet) return qe_GameSet->Options[Tqe_GameSet::kOptResume] != 0;
  return stage.ResumeSwitch != 0;
}

void SetServerKindFlag(int flag, bool firstForOthers) {
  if (!Form1) return;
  if (flag >= 1 && flag <= 4) Form1->LoginFlags[static_cast<size_t>(flag - 1)] = 1;
  else if (firstForOthers) Form1->LoginFlags[0] = 1;
}

}  // namespace

// ---- checksums ----

uint32_t ChecksumOfBytes(const std::string& bytes, int mode) {
  int64_t s = 0;
  constexpr size_t kBlock = 8000;
  for (size_t start = 0; start < bytes.size(); start += kBlock) {
    const size_t end = std::min(bytes.size(), start + kBlock);
    for (size_t i = start; i < end; ++i) {
      const int b = static_cast<uint8_t>(bytes[i]);
      const size_t p = i - start + 1;
      switch (mode) {
        case 0: s += b & 15; break;
        case 1: s += (p % 2 == 1) ? -((b & 127) * 2) : b; break;
        case 2:
          if (p % 3 == 0) s += b & 15;
          else if (p % 3 == 1) s -= b & 15;
          else s += (b & 7) * 2;
          break;
        default: break;
      }
    }
  }
  const int32_t s32 = static_cast<int32_t>(s);
  return s32 < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(s32)) : static_cast<uint32_t>(s32);
}

namespace {
// The missing checksum files already written to the warning log in this run.
std::set<std::string> g_reportedMissing;

void ReportMissingChecksumFile(const std::string& name) {
  if (g_reportedMissing.insert(name).second) WriteWarningLog("checksum file missing, reported as 0: " + name);
}
}  // namespace

void ForgetReportedChecksumFiles() { g_reportedMissing.clear(); }

uint32_t Tqe_StageCtrl::DataFileChecksum(const std::string& path, int mode) {
  std::string bytes;
  if (!plat::ReadWholeFile(path, bytes)) {
    ReportMissingChecksumFile(path);
    return 0;
  }
  return ChecksumOfBytes(bytes, mode);
}

std::string Tqe_StageCtrl::DataFileChecksumReport(int mode) {
  std::string report;
  for (const char* name : kChecksumFiles) {
    auto path = plat::ResolveExisting(qe_ShareRoot, name);
    if (!path) path = plat::ResolveExisting(qe_DizivRoot, name);
    uint32_t sum = 0;
    if (path) sum = DataFileChecksum(path->string(), mode);
    else ReportMissingChecksumFile(name);
    report += LongToBytes(sum);
  }
  return report;
}

// ---- name checks ----

bool Tqe_StageCtrl::IsAcceptableText(const std::string& text) { return IsAcceptableNameText(text); }
std::string Tqe_StageCtrl::RevealHiddenChars(const std::string& text) { return RevealHiddenNameChars(text); }

// ---- stages 1 and 2 ----

void Tqe_StageCtrl::EnterLogin() {
  if (!qe_LoginForm) {
    qe_LoginForm = new Tqe_LoginForm();
    AddWindow(qe_LoginForm, true);
  }
  if (!qe_DarkCodeForm) {
    qe_DarkCodeForm = new Tqe_DarkCodeForm();
    AddWindow(qe_DarkCodeForm, false);
  }
  if (qe_LoginForm && qe_MenuHandler) qe_MenuHandler->SetFocus(qe_LoginForm->AccountEditor);
  // The automatic login after a broken connection: the kept account with the server's resume value.
  // Without a resume value, the reconnect password typed in the settings window (memory only) stands in.
  if (!Resume.StoredAccount.empty() && (!Resume.ResumeValue.empty() || !ReconnectPassword.empty())) {
    AutoResumeLogin = true;
    qe_LoginForm->SetAccount(Resume.StoredAccount);
    Connect(Resume.StoredAccount, !Resume.ResumeValue.empty() ? Resume.ResumeValue : ReconnectPassword);
    SetShellCursorKind(11);
  }
}

void Tqe_StageCtrl::LeaveLogin() {
  FreeWindow(qe_LoginForm);
  FreeWindow(qe_DarkCodeForm);
  FreeWindow(qe_MonthCardForm3);
}

void Tqe_StageCtrl::EnterNewCharacter() {
  if (!qe_MonthPop) {
    qe_MonthPop = new Tqe_MonthPop();
    AddWindow(qe_MonthPop, false);
  }
  if (!qe_DatePop) {
    qe_DatePop = new Tqe_DatePop();
    AddWindow(qe_DatePop, false);
  }
  if (!qe_NewRoleForm) {
    qe_NewRoleForm = new Tqe_NewRoleForm();
    AddWindow(qe_NewRoleForm, true);
  }
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(qe_NewRoleForm->NameEditor);
}

void Tqe_StageCtrl::LeaveNewCharacter() {
  FreeWindow(qe_NewRoleForm);
  FreeWindow(qe_MonthPop);
  FreeWindow(qe_DatePop);
}

void Tqe_StageCtrl::LoginTick() {
  if (!WaitingForLoginReply || CurrentTimeMs - LoginRequestedAt <= kLoginTimeoutMs) return;
  // The wait is over: the pointer leaves its hourglass, so the time-out's message is answered with the arrow.
  SetShellCursorKind(0);
  if (AutoResumeLogin) {
    WaitingForLoginReply = false;
    QuitAndWipe();
    return;
  }
  if (ConnectFailureShown) return;
  ConnectFailureShown = true;
  WaitingForLoginReply = false;
  WriteWarningLog("login timed out after 50 s");
  EndsGame("connecting fail");
}

// ---- connecting and logging in ----

void Tqe_StageCtrl::LoginAgain(const std::string& account, const std::string& password) {
  AccountName = account;
  PasswordText = password;
  // The password stays in memory only until the login reply is handled (the password set-up flow sends it
  // once more as the current password); it is never stored or logged.
  if (qe_MsgSender) qe_MsgSender->SendLogin(AccountName, PasswordText, ClientVersionText);
  WaitingForLoginReply = true;
  LoginRequestedAt = CurrentTimeMs;
}

void Tqe_StageCtrl::OnConnected() {
  if (!qe_Commute) return;
  qe_Commute->ClearSendLists();
  qe_Commute->Connected = true;
  if (ConnectFailureShown) return;
  // Kept only until the login reply is handled (see LoginAgain).
  if (qe_MsgSender) qe_MsgSender->SendLogin(AccountName, PasswordText, ClientVersionText);
  // The reply is awaited from the request on: a server that never answers meets the time-out.
  WaitingForLoginReply = true;
  LoginRequestedAt = CurrentTimeMs;
}

void Tqe_StageCtrl::OnDisconnected() {
  if (ReturningToLogin) {
    // The player left for the login window: the close is his own and shows nothing.
    if (qe_Commute) qe_Commute->Connected = false;
    return;
  }
  if (qe_AlternateServerValue != 0 && qe_AlternateServerValue != kAlternateServerIgnored && qe_Commute &&
      !qe_Commute->AlternateGameEntered) {
    // The main window's tick switches to the alternate server and logs in again; the connection stays up.
    qe_Commute->AlternateSwitchPending = true;
    return;
  }
  // A drop that no verdict announced ends the poke board (the verdict has closed it already).
  if (!VerdictReceived && ShellMsgHooks().closePokeGame) ShellMsgHooks().closePokeGame();
  if (VerdictReceived) {
    if (Stage != 3 && !TryResume()) EndsGame("网路传输中断，游戏即将结束");
  } else if (Leaving) {
    EndsGame("server connected broken. type: 12");
  } else if (!TryResume()) {
    EndsGame("server connected broken. type: 12");
  }
  if (qe_Commute) qe_Commute->Connected = false;
}

void Tqe_StageCtrl::OnSocketError(int& errorCode) {
  errorCode = 0;
  // Errors of an open connection are send and receive errors; a failed connect is left to the time-out.
  if (!qe_Commute || !qe_Commute->Connected) return;
  ++SocketErrors;
  if (SocketErrors > kMaxSocketErrors && !TryResume()) {
    VerdictReceived = true;  // the drop that follows shows nothing more
    EndsGame("网路传输错误，游戏即将结束");
  }
}

bool Tqe_StageCtrl::CanResume() { return qe_CanResumeHook && qe_CanResumeHook(*this); }

bool Tqe_StageCtrl::TryResume() {
  if (!ResumeOptionOn(*this) || ResumeAttempted || !CanResume()) return false;
  ResumeAttempted = true;
  EndGame();
  return true;
}

void Tqe_StageCtrl::EndGame() {
  if (qe_Commute && qe_Commute->Connected) qe_Commute->CloseGameSocket();
  if (ResumeAttempted && ResumeOptionOn(*this) && !Resume.StoredAccount.empty() && CanResume() &&
      !ClosedWithAltF4 && !(Form1 && Form1->Quitting)) {
    WipeCredentials();  // the resume record keeps only the account and the server's resume value
    CloseMainForm();
    return;
  }
  Resume.Clear();
  WipeCredentials();
  CloseMainForm();
}

void Tqe_StageCtrl::QuitAndWipe() {
  WipeCredentials();
  if (qe_Commute && qe_Commute->Connected) qe_Commute->CloseGameSocket();
  CloseMainForm();
}

void Tqe_StageCtrl::WipeCredentials() {
  Overwrite(PasswordText, "qmzvkwtrpa");
  Overwrite(SetupPassword, "hxlodnfbue");
  Overwrite(AccountName, "yjgcsiwkqt");
  ZeroText(SetupSecondCode);
  ZeroText(LauncherPassword);
  if (qe_LoginForm) {
    std::fill(qe_LoginForm->PasswordEditor->RawText.begin(), qe_LoginForm->PasswordEditor->RawText.end(), '\0');
    qe_LoginForm->PasswordEditor->Clear();
  }
}

// ---- the login reply ----

void Tqe_StageCtrl::HandleLoginReply(const std::string& body) {
  // The reply is handled only while one is awaited: in the login and new-character stages, and a success
  // only until a character was selected (the scene's entry is awaited then). A late or repeated reply would
  // report the checksums and select the character again.
  const bool success = !body.empty() && body[0] != 0;
  // After a server switch the client logs in again on the new server while the game runs; that one reply is
  // awaited too: it carries the new server's seed and leads to the role's selection there.
  const bool switchLogin = Stage == 3 && WaitingForLoginReply && qe_Commute && qe_Commute->UseAlternateServer &&
                           !qe_Commute->AlternateGameEntered;
  if (!switchLogin && ((Stage != 1 && Stage != 2) || (success && CharacterExists))) {
    WriteWarningLog("login reply dropped: none awaited (stage " + std::to_string(Stage) + ")");
    return;
  }
  // The login password is wiped once the reply is handled, unless the reply opens the password set-up,
  // which sends it again as the current password.
  bool keepPassword = false;
  struct WipeUnlessKept {
    std::string& password;
    const bool& keep;
    ~WipeUnlessKept() {
      if (!keep) ZeroText(password);
    }
  } wipe{PasswordText, keepPassword};
  SetShellCursorKind(0);
  SelfArtGroupTable.Clear();  // the groups' self-created arts come again after every login
  TMsgBody head(body);
  const uint8_t b0 = head.U8();
  if (b0 == 0) {
    const uint8_t code = head.U8();
    WaitingForLoginReply = false;
    if (qe_LoginForm) qe_LoginForm->LastRefusal = code;
    const auto fatal = [this](const char* text) {
      VerdictReceived = true;
      EndsGame(text);
    };
    const auto ensureRealName = [] {
      if (!qe_MonthCardForm3) {
        qe_MonthCardForm3 = new Tqe_MonthCardForm3();
        AddWindow(qe_MonthCardForm3, false);
      }
    };
    const auto showRealName = [ensureRealName](const char* text) {
      ensureRealName();
      ShowShellMessage(text, [] {
        if (qe_MonthCardForm3) qe_MonthCardForm3->Show();
      });
    };
    switch (code) {
      case 1: BackToInput("账号登录错误"); break;
      case 2: BackToInput("用户名不存在"); break;
      case 3: BackToInput("账号或密码太简单,请重新输入"); break;
      case 7:
        ensureRealName();
        qe_MonthCardForm3->Show();
        break;
      case 8: BackToInput("密码错误"); break;
      case 11: fatal("帐号密码错误"); break;
      case 15: BackToInput("帐号已有人使用"); break;
      case 16: BackToInput("账号封停,不能登录"); break;
      case 17: BackToInput("同一ip登陆帐号数超过阀值"); break;
      case 20: fatal("客户端版本与服务器版本不匹配！"); break;
      case 25: fatal("连接不到服务器"); break;
      case 30: BackToInput("连接不到服务器"); break;
      case 50:
        WaitingForLoginReply = true;
        LoginRequestedAt = CurrentTimeMs;
        if (qe_MonthCardForm3) qe_MonthCardForm3->Close();
        FreeWindow(qe_MonthCardForm3);
        break;
      case 51: case 55: showRealName("您所提供的认证资讯不规范"); break;
      case 52: case 53: case 54: {
        const char* text = code == 52 ? "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。"
                           : code == 53 ? "账号信息错误"
                                        : "您已有身份证信息";
        VerdictReceived = true;
        if (qe_Commute && qe_Commute->Connected) qe_Commute->CloseGameSocket();
        EndsGame(text);
        break;
      }
      case 56: showRealName("身份证信息已被注册"); break;
      default: break;
    }
    return;
  }
  if (body.size() == 3) return;
  const std::string seed = head.Text(4);
  const std::string name = head.Text8();
  const std::string r = head.Rest();
  if (qe_MonthCardForm3) qe_MonthCardForm3->Close();
  FreeWindow(qe_MonthCardForm3);
  if (qe_Commute) qe_Commute->ApplyLoginSeed(seed);
  WaitingForLoginReply = false;
  LoggedIn = true;
  AutoResumeLogin = false;
  if (qe_Ping) {
    qe_Ping->Enabled = 1;
    qe_Ping->Start();
  }
  plat::ByteReader in(r);
  const auto readBasesAndId = [&] {
    for (uint8_t& a : RolledAttributes) a = in.U8();
    RoleId = in.I32();
  };
  const bool firstMarker = name == kLoginMarkerFirstPassword, newMarker = name == kLoginMarkerNewCharacter;
  if (firstMarker || newMarker) {
    const size_t m = in.U8();
    in.Skip(m);
    const size_t after = in.Remaining();
    readBasesAndId();
    in.U8();
    const int flag = after >= 13 ? in.U8() : 0;
    if (in.Failed()) WriteWarningLog("login reply: short character part");
    SetServerKindFlag(flag >= 2 && flag <= 4 ? flag : 1, true);
    if (firstMarker) {
      SecondPasswordFirstTime = true;
      keepPassword = true;
      OpenPasswordSetup();
    } else {
      LeaveStage();
    }
    return;
  }
  const size_t a = in.U8();
  std::string role(a, '\0');
  in.Bytes(role.data(), a);
  readBasesAndId();
  const int flag = r.size() > a + 13 ? in.U8() : 0;
  if (in.Failed()) WriteWarningLog("login reply: short character part");
  RoleName = role;
  SetServerKindFlag(flag, false);
  if (name == kLoginMarkerChangePassword) {
    SecondPasswordChange = true;
    keepPassword = true;
    OpenPasswordSetup();
    return;
  }
  if (qe_MsgSender) {
    qe_MsgSender->SendChecksumReport(2, DataFileChecksumReport(2));
    qe_MsgSender->SendChecksumReport(1, DataFileChecksumReport(1));
  }
  SelectRole(1, "");
  // In the game the entry that follows is handled as it comes; no second reply is awaited.
  if (switchLogin) WaitingForLoginReply = false;
  NextStage = 3;
  CharacterExists = true;
  FirstNewName = name;
  NewRoleSlot = 1;
}

void Tqe_StageCtrl::HandlePasswordResult(const std::string& body) {
  const uint8_t result = TMsgBody(body).U8();
  WaitingForLoginReply = false;
  const bool flow = SecondPasswordFirstTime || SecondPasswordChange;
  switch (result) {
    case 0:
      if (flow) EndsGame("第一次设定密码失败，游戏即将结束");
      else AddNotice("更改密码失败");
      break;
    case 1:
      if (SecondPasswordFirstTime) {
        LeaveStage();
      } else if (SecondPasswordChange) {
        SelectRole(1, "");
        NextStage = 3;
        CharacterExists = true;
      } else {
        AddNotice("更改密码成功");
      }
      ZeroText(SetupPassword);
      ZeroText(SetupSecondCode);
      break;
    case 2:
      // The login password was kept for this: it goes out as the current password.
      if (qe_MsgSender) qe_MsgSender->SendChangePassword(PasswordText, SetupPassword, SetupSecondCode);
      WaitingForLoginReply = true;
      LoginRequestedAt = CurrentTimeMs;
      return;
    case 3: EndsGame("设定暗码失败，游戏即将结束"); break;
    case 4: EndsGame("设定暗密码与原先暗密码相同,请重新设定"); break;
    case 5: EndsGame("设定密码与原先密码相同,请重新设定"); break;
    default: break;
  }
  ZeroText(PasswordText);  // the set-up is over: the login password is no longer needed
}

void Tqe_StageCtrl::HandleDeleteRoleResult(const std::string& body) {
  const uint8_t result = TMsgBody(body).U8();
  if (result == 1) EndsGame("删除角色成功，游戏即将结束");
  else if (result == 2) AddNotice("删除角色失败");
}

void Tqe_StageCtrl::HandleNameTaken(const std::string& body) {
  const uint8_t taken = TMsgBody(body).U8();
  WaitingForLoginReply = false;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  if (taken != 0) {
    ShowShellMessage("此名字已有人使用");
    if (qe_NewRoleForm) qe_NewRoleForm->Creating = 0;
    return;
  }
  if (qe_NewRoleForm) SelectRole(NewRoleSlot, qe_NewRoleForm->BuildCreateRecord());
}

void Tqe_StageCtrl::HandleOrgRecallVote(const std::string& body) {
  TMsgBody in(body);
  if (in.U8() != 3) return;
  in.Need(7);
  for (size_t i = 0; i < 7; ++i) RolledAttributes[i] = in.U8();
  if (qe_NewRoleForm) qe_NewRoleForm->ResetAttributes();
}

// Every request of the login road awaits the server's next step under the time-out, so that a lost answer
// never leaves the player at a blocked window without a word.
void Tqe_StageCtrl::AwaitServer() {
  WaitingForLoginReply = true;
  LoginRequestedAt = CurrentTimeMs;
}

void Tqe_StageCtrl::CreateRole(const std::string& name) {
  const int slot = CharacterExists ? 1 : 0;
  (slot == 0 ? FirstNewName : SecondNewName) = name;
  NewRoleSlot = slot + 1;
  if (qe_MsgSender) qe_MsgSender->SendCreateRole(slot + 1, name);
  AwaitServer();
}

void Tqe_StageCtrl::SelectRole(int slot, const std::string& text) {
  NewRoleSlot = slot;
  if (qe_Commute) qe_Commute->QueueMessage(qe_Commute->BuildClientCheck());
  if (qe_MsgSender) qe_MsgSender->SendSelectRole(slot, text);
  AwaitServer();
}

void Tqe_StageCtrl::ConfirmMonthFeeConvert(bool confirmed) {
  if (confirmed && qe_MsgSender) qe_MsgSender->SendKind7F(2);
}

void Tqe_StageCtrl::AskReferrer(bool flag, const std::string& text) {
  if (!qe_MsgSender) return;
  if (!flag) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(AccountName.c_str(), &end, 10);
    if (!AccountName.empty() && end && *end == '\0')
      qe_MsgSender->SendReferrer(static_cast<uint32_t>(v), ReferrerQuestionValue);
    return;
  }
  std::string t = text;
  if (t.size() >= 2) {
    std::string head = UpperCaseText(t.substr(0, 2));
    if (head == "KV" || head == "GN" || head == "HK" || head == "TD" || head == "JF") t = t.substr(2);
  }
  char* end = nullptr;
  const long v = t.empty() ? 0 : std::strtol(t.c_str(), &end, 10);
  if (v > 0 && end && *end == '\0') {
    qe_MsgSender->SendReferrer(static_cast<uint32_t>(v), ReferrerQuestionValue);
    return;
  }
  if (qe_TextInputForm)
    qe_TextInputForm->AskText("请输入给你正式版游戏光碟的玩家ID", [](bool ok, const std::string& answer) {
      if (qe_StageCtrl) qe_StageCtrl->AskReferrer(ok, answer);
    });
}

// ---- the handlers of the login road ----

void RegisterLoginHandlers() {
  RegisterMessageHandler(1, StageHandler(&Tqe_StageCtrl::HandleLoginReply));
  RegisterMessageHandler(22, StageHandler(&Tqe_StageCtrl::HandlePasswordResult));
  RegisterMessageHandler(54, StageHandler(&Tqe_StageCtrl::HandleDeleteRoleResult));
  RegisterMessageHandler(37, StageHandler(&Tqe_StageCtrl::HandleNameTaken));
  RegisterMessageHandler(90, StageHandler(&Tqe_StageCtrl::HandleOrgRecallVote));
  // The activity message's sub-code 11 switches the twelve start points on (the rest is the contests').
  RegisterMessageHandler(50, [](Tqe_Session&, uint8_t, const std::string& b) {
    if (!b.empty() && b[0] == 11) StartPointsFlag = 1;
  });
  // The scene's entry message leaves the login or new-character stage for the game.
  RegisterMessageHandler(30, StageHandler(&Tqe_StageCtrl::HandleEnterWorld));
}
