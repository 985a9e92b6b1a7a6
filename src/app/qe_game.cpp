#include "app/qe_game.h"
#include "app/qe_diagnostics.h"
#include "features/assist/ZQW_GMForm.h"
#include "features/housing/qe_housing.h"
#include "features/martial_study/qe_martial_study.h"
#include "features/children/qe_children.h"
#include "features/lottery/qe_ticketslot.h"
#include "features/stall/qe_stall.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <system_error>

#include "features/assist/qe_assistform.h"
#include "features/charwin_more/qe_charwin_more.h"
#include "windows/charwin/qe_ctrl.h"
#include "windows/hud/qe_hud.h"
#include "windows/growth/SOV_Menu_growth_god.h"
#include "windows/charwin/qe_effectmanager.h"
#include "martial/ZQW_KF_Unit.h"
#include "core/DGL_DirtyWord.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Panel.h"
#include "fight/RV_Step.h"
#include "foundation/CommonOperator.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itempic.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_npcdb.h"
#include "foundation/qe_picsur.h"
#include "foundation/qe_pixel.h"
#include "foundation/qe_sound.h"
#include "foundation/qe_sprite.h"
#include "foundation/qe_textnum.h"
#include "core/qe_fieldfmt.h"
#include "core/qe_rankunion.h"
#include "map/qe_worldrandom.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "world/qe_manmanager.h"
#include "platform/ini.h"
#include "platform/loop.h"
#include "platform/system.h"
#include "windows/account/qe_accountforms.h"
#include "app/qe_charsetorder.h"
#include "app/qe_contract.h"
#include "app/qe_forms.h"
#include "core/qe_gameset.h"
#include "app/qe_shellhooks.h"
#include "stage/qe_scene.h"
#include "app/qe_stage.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_cursor.h"
#include "ui/qe_keycmd.h"
#include "ui/qe_widgetsets.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace fs = std::filesystem;

// ---------------------------------------------------------------- globals

std::string LauncherServerName;
std::string GatewayServerName;
std::string GatewayAddress;
int32_t GatewayPort = 0;
uint8_t ShowLogSwitch = 0;
uint8_t ShowContractSwitch = 0;
int32_t LanguageType = 0;
std::string ClientVersionText;
uint8_t DisplayChanged = 0;
uint8_t WatchDisplayChanges = 1;
uint8_t GmMode = 0;
TPing* qe_Ping = nullptr;
std::function<bool(int32_t& minutes, int32_t& targetId)> qe_GmTimerSettings;
TForm1* Form1 = nullptr;

const std::array<ExpansionArchive, 2> ExpansionArchives = {{{"role\\npc31.mrg", 36000000},
                                                             {"role\\npc32.mrg", 30000000}}};

namespace {

// The game clock's origin on the monotonic clock.

// The work surface of the item icon store (72 x 36, key 0).
std::unique_ptr<plat::Surface> g_workSurface;

bool EqualsNoCase(const std::string& a, const char* b) {
  const size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool ParsePort(const std::string& text, int32_t& out) {
  if (text.empty() || text.size() > 9) return false;
  int32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// Budgets by memory class. The top class (every machine of today) gives the window picture pool 32,000,000
// bytes: the pictures of some thirty full-screen windows open at once, where 8,000,000 held about eight.
struct RamBudgets {
  int64_t picturesBytes;
  int32_t workSize;
};
constexpr int64_t M = 1048576;
constexpr std::array<RamBudgets, 4> kRamBudgets = {
    {{8 * M, 1000000}, {10 * M, 2000000}, {16 * M, 4000000}, {30 * M, 16000000}}};

void ReleaseRunObjects() {
  delete Form3;
  Form3 = nullptr;
  delete Form2;
  Form2 = nullptr;
  delete Form4;
  Form4 = nullptr;
  delete qe_RankUnion;
  qe_RankUnion = nullptr;
  delete EffectManager;
  EffectManager = nullptr;
  delete RV;
  RV = nullptr;
  delete EffectTBManager;
  EffectTBManager = nullptr;
  delete DayLoginItemTBManager;
  DayLoginItemTBManager = nullptr;
  FreeSkillEffectGlobals();
  delete qe_CachePictures;
  qe_CachePictures = nullptr;
  delete KFManager;
  KFManager = nullptr;
  delete soundForm;
  soundForm = nullptr;
  delete mainrole;
  mainrole = nullptr;
  delete Bix_ForTeststr;
  Bix_ForTeststr = nullptr;
  delete qe_GameSet;
  qe_GameSet = nullptr;
  InstallShellInputHooks(false);
  FreeAccountWindows();
  DestroySharedWindows();
  DestroyCursor();
  ResetUiHooks();
  qe_NetHooks = TNetHooks{};
}

}  // namespace

// ---------------------------------------------------------------- clock and keep-alive

// The game clock is the toolkit's (it starts 0.005 days, 432,000 ms, before the start moment).
void StartGameClock() { SetGameClockOrigin(); }

int32_t GetClockMs() { return static_cast<int32_t>(ElapsedMsSinceStart()); }

uint32_t TPing::TickCount() { return static_cast<uint32_t>(plat::MonotonicMs()); }

void TPing::Start() {
  LastSendTime = StartTime = TickCount();
  Counter = 0;
}

bool TPing::Tick() {
  if (!Enabled) return false;
  const uint32_t now = TickCount();
  if (now - LastSendTime < kInterval) return false;  // unsigned: wraps safely after 49.7 days
  LastSendTime = now;
  if (qe_Commute) qe_Commute->QueueMessage(std::string(1, static_cast<char>(kKeepAliveRequest)));
  return true;
}

// ---------------------------------------------------------------- settings of this platform

int32_t RamClassOfKb(uint64_t kb) {
  if (kb > 150000) return 3;
  if (kb > 80000) return 2;
  if (kb > 50000) return 1;
  return 0;
}

int32_t VideoMemoryClassOfKb(uint64_t kb) {
  if (kb > 6300) return 2;
  if (kb > 2400) return 1;
  return 0;
}

int32_t ReadVideoMemoryClass() {
  auto path = plat::ResolveExisting(qe_DizivRoot, "setting\\Setting.ini");
  if (!path) return 2;
  const int32_t v = plat::IniFile(*path).ReadInteger("Display", "VideoMemoryClass", 2);
  return v >= 0 && v <= 2 ? v : 2;
}

bool ReadRgb555Setting() {
  auto path = plat::ResolveExisting(qe_DizivRoot, "setting\\Setting.ini");
  return path && plat::IniFile(*path).ReadBool("Display", "Rgb555", false);
}

// ---------------------------------------------------------------- command line

LauncherSwitches ParseLauncherSwitches(const std::vector<std::string>& params) {
  LauncherSwitches s;
  size_t i = 0;
  auto next = [&](std::string& out) {
    if (i + 1 < params.size()) out = params[i + 1];
    i += 2;
  };
  while (i < params.size()) {
    const std::string& p = params[i];
    if (EqualsNoCase(p, "-r")) {
      std::string token;
      const bool have = i + 1 < params.size();
      next(token);
      s.tokenSeen = (have && EqualsNoCase(token, kLauncherToken)) || s.tokenSeen;
    } else if (EqualsNoCase(p, "-gwsip")) {
      s.addressGiven = true;
      next(s.address);
    } else if (EqualsNoCase(p, "-gwsport")) {
      s.portGiven = true;
      next(s.portText);
    } else if (EqualsNoCase(p, "-lsname")) {
      next(s.lsName);
    } else if (EqualsNoCase(p, "-gwsname")) {
      next(s.gwsName);
    } else if (EqualsNoCase(p, "-account")) {
      next(s.account);
    } else if (EqualsNoCase(p, "-password")) {
      next(s.password);
    } else if (EqualsNoCase(p, "-showcontract")) {
      s.showContract = true;
      ++i;
    } else if (EqualsNoCase(p, "-showlog")) {
      s.showLog = true;
      ++i;
    } else {
      ++i;
    }
  }
  return s;
}

std::string TakeLauncherPassword() {
  std::string p = LauncherPassword;
  std::fill(LauncherPassword.begin(), LauncherPassword.end(), '\0');
  LauncherPassword.clear();
  LauncherPassword.shrink_to_fit();
  return p;
}

// ---------------------------------------------------------------- unit start and end

void InitMainUnit() {
  LauncherAccount.clear();
  LauncherPassword.clear();
  LauncherServerName.clear();
  GatewayServerName.clear();
  if (!qe_DirtyWord) qe_DirtyWord = new DGL_DirtyWord();
  OpenGameLogs();
  if (!qe_Ping) qe_Ping = new TPing();
}

void FinishMainUnit() {
  delete qe_DirtyWord;
  qe_DirtyWord = nullptr;
  CloseGameLogs();
  delete qe_Ping;
  qe_Ping = nullptr;
  TakeLauncherPassword();
  LauncherAccount.clear();
}

// ---------------------------------------------------------------- the main window

TForm1::TForm1(TForm1Options options)
    : programFolder_(std::move(options.programFolder)),
      params_(std::move(options.params)),
      display_(options.display),
      osCode_(options.osCode) {
  Form1 = this;
  qe_MainWindow = this;
}

TForm1::~TForm1() {
  if (!destroyed_) FormDestroy();
  // A halted start-up leaves the shutdown early: what it created goes here.
  delete qe_StageCtrl;
  qe_StageCtrl = nullptr;
  delete QRcodeManager;
  QRcodeManager = nullptr;
  StopDirectDraw();
  ReleaseRunObjects();
  if (Form1 == this) Form1 = nullptr;
  if (qe_MainWindow == this) qe_MainWindow = nullptr;
}

void TForm1::Stop(const std::string& messageGbk, bool convert) {
  // The platform's message box takes GBK and converts it for the system itself.
  plat::ShowMessageBox(convert ? EditionMessageText(messageGbk) : messageGbk);
  Halting = 1;
  throw StartupAbort(plat::GbkToUtf8(messageGbk), 1);
}

fs::path TForm1::ExpansionShareFolder() const {
  std::string folder = programFolder_.string();
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  folder = folder.size() >= 6 ? folder.substr(0, folder.size() - 6) : std::string();
  return fs::path(folder) / "share";
}

bool TForm1::HasExpansionDataIn(const fs::path& shareFolder) {
  for (const auto& a : ExpansionArchives) {
    auto path = plat::ResolveExisting(shareFolder, a.name);
    if (!path) return false;
    std::error_code ec;
    const auto size = fs::file_size(*path, ec);
    if (ec || size < a.minimumSize) return false;
  }
  return true;
}

bool TForm1::HasExpansionData() const { return HasExpansionDataIn(ExpansionShareFolder()); }

void TForm1::CheckExpansionData() {
  if (HasExpansionData()) return;
  std::string message = IsSimplifiedMode(false) ? "版本错误，请安装「Pelmora」资料片再进行游戏！"
                                                : "版本错误，请安装「Quendis」资料片再进行游戏！";
  // An archive that is there but too short is named: the install is incomplete, not missing.
  for (const auto& a : ExpansionArchives) {
    auto path = plat::ResolveExisting(ExpansionShareFolder(), a.name);
    std::error_code ec;
    if (!path) {
      WriteErrorLog(std::string("expansion archive missing <") + a.name + ">");
      continue;
    }
    const auto size = fs::file_size(*path, ec);
    if (!ec && size < a.minimumSize) {
      WriteErrorLog(std::string("expansion archive incomplete <") + a.name + ">: " + std::to_string(size) +
                    " bytes, at least " + std::to_string(a.minimumSize));
      message = std::string(a.name) + " 不完整。" + message;
      break;
    }
  }
  Stop(message, false);
}

void TForm1::ReadCommandLine() {
  const LauncherSwitches s = ParseLauncherSwitches(params_);
  if (s.addressGiven) GatewayAddress = s.address;
  if (!s.lsName.empty()) LauncherServerName = s.lsName;
  if (!s.gwsName.empty()) GatewayServerName = s.gwsName;
  if (!s.account.empty()) LauncherAccount = s.account;
  if (!s.password.empty()) LauncherPassword = s.password;
  if (s.showContract) ShowContractSwitch = 1;
  if (s.showLog) ShowLogSwitch = 1;
  if (!s.tokenSeen || !s.addressGiven || !s.portGiven) Stop("无法单独启动客户端，需要通过登陆器启动！", false);
  if (!ParsePort(s.portText, GatewayPort) || GatewayPort < 1 || GatewayPort > 65535)
    Stop("-gwsport: 端口号错误", false);
}

void TForm1::ReadImeLabel() {
  // There is no input-method description on this platform.
  ImeLabel = "英数";
}

void TForm1::ShowContract() {
  const char* name = LanguageType == 2 ? "agrees_gat.dat" : "agrees.dat";
  auto path = plat::ResolveExisting(qe_DizivRoot, name);
  if (!path) return;
  if (!Form2) Form2 = new TForm2();
  Form2->Layout(800);
  Form2->LoadContract(path->string());
  // The contract window opens as soon as the drawing surfaces and the window manager exist; the stages
  // wait for the answer.
  ContractShowing = 1;
}

void TForm1::OpenContractWindow() {
  ContractForm = new Tqe_ContractForm();
  ContractForm->SetContract(Form2 ? Form2->Lines : std::vector<std::string>{});
  ContractForm->OnClose = [this](bool agreed) {
    ContractShowing = 0;
    if (qe_MenuHandler) qe_MenuHandler->QueueFree(ContractForm);
    ContractForm = nullptr;
    if (agreed) StartStages();
    else Close();
  };
  qe_MenuHandler->AddWindow(ContractForm);
  qe_MenuHandler->SetWindowVisible(ContractForm, true);
  qe_MenuHandler->SetModal(true, ContractForm);
}

bool TForm1::ContractInput(const plat::InputEvent& e) {
  if (!ContractForm || !qe_MenuHandler) return false;
  uint16_t key = static_cast<uint16_t>(e.key);
  switch (e.type) {
    case plat::InputType::MouseMove:
      qe_MenuHandler->SetMousePos(e.x, e.y);
      break;
    case plat::InputType::MouseDown:
      qe_MenuHandler->SetMousePos(e.x, e.y);
      if (Tqe_GrBasic* w = qe_MenuHandler->HoverWidget(); w && e.button == plat::MouseButton::Left)
        w->MouseDown(e.shift, e.x, e.y);
      break;
    case plat::InputType::MouseUp:
      if (Tqe_GrBasic* w = qe_MenuHandler->HoverWidget(); w && e.button == plat::MouseButton::Left)
        w->MouseUp(e.shift, e.x, e.y);
      break;
    case plat::InputType::KeyDown:
      ContractForm->KeyDown(key, e.shift);
      break;
    case plat::InputType::Quit:
      ContractForm->Refuse();  // closing the window counts as disagreeing
      break;
    case plat::InputType::End:
      return false;  // ends the program as anywhere else
    default:
      return e.type != plat::InputType::FocusLost && e.type != plat::InputType::FocusGained;
  }
  return true;
}

void TForm1::DrawContractFrame() {
  plat::Surface& back = display_->BackSurface();
  back.Fill(0);
  qe_MenuHandler->BeginFrame();
  qe_MenuHandler->DrawAll();
  if (qe_Cursor) qe_Cursor->DrawOnFrame(back.View());
  display_->Present();
  if (qe_Cursor) qe_Cursor->Update();
}

void TForm1::FormCreate() {
  // The window manager reads "server.ini" and the cursors from the program folder.
  SetUiProgramFolder(programFolder_);
  // 1.
  AlternateTicket = kInitialAlternateTicket;
  AlternateRestartDone = 0;
  LoginFlags[0] = 0;
  EditionFlags = {1, 1, 0, 0};
  // 2. The version text is fixed at build time.
  ClientVersionText = plat::VersionText();
  if (ClientVersionText.empty()) Stop("请仔细查验执行文件的版本信息！");
  // 3.
  if (auto ini = plat::ResolveExisting(qe_ShareRoot, "version\\RonvelVer.ini"))
    LanguageType = plat::IniFile(*ini).ReadInteger("LanguageType", "Type", 0);
  else
    LanguageType = 0;
  // 4.
  ReadCommandLine();
  // 5.
  try {
    SetChineseType(static_cast<uint16_t>(ChineseType));
  } catch (const EFontError& e) {
    // Named with its reason, as the archive refusals are: a missing file, or a damaged one.
    WriteErrorLog(std::string("fonts: ") + e.what());
    Stop(std::string(e.what()) + (e.Missing ? ": 字型档不存在" : ": 档案错误"), false);
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("fonts: ") + e.what());
    Stop("font\\qomzi1 / qomzi2: 字型档不存在", false);
  }
  // 6.
  LoadCharsetOrderTables();
  // 7.
  if (!HasMmx()) Stop("Playing the game needs MMX CPU !", false);
  // 8.
  CheckExpansionData();
  // 9. osCode_ was taken by the program entry.
  // 10.
  if (auto other = plat::ResolveExisting(programFolder_, "Other.dat")) {
    std::string bytes;
    if (!plat::ReadWholeFile(*other, bytes) || bytes.empty()) Stop("Other.dat: 档案错误", false);
    const uint8_t b0 = static_cast<uint8_t>(bytes[0]);
    if (b0 == 0 || b0 == 1) FullScreenChoice = b0;
    AskFreeSwitch = bytes.size() > 1 ? static_cast<uint8_t>(bytes[1]) : 0;
  }
  // 11, 12. The desktop's colour depth is not switched on this platform: full screen is the desktop full
  // screen, window mode an 800x600 window.
  if (display_) display_->SetFullScreen(FullScreenChoice == 1);
  // 13. Exceptions are caught by the tick and the dispatcher; activation events come from the window.
  // 14.
  Caption = LauncherServerName + " " + GatewayServerName;
  if (display_) display_->SetTitle(Caption);
  FirstSurfacePending = 1;
  // The world's random source (the figures' roams, the fires and sparks) and the games' (the puzzles' pictures
  // and trays, the fish, the patients) take the same seed: each start draws its own sequence rather than the
  // same one at every launch, or going on from where a client built earlier in this process left it.
  const auto seed = static_cast<unsigned>(plat::MonotonicMs() ^ static_cast<int64_t>(plat::OleNow() * 86400000.0));
  std::srand(seed);
  SeedWorldRandom(seed);
  FeatureRandom().Seed(seed);
  // 15.
  if (ShowContractSwitch) ShowContract();
  // 16.
  StartGameClock();
  CurrentTimeMs = static_cast<uint32_t>(GetClockMs());
  // The GM account lists are settings of "setting\Setting.ini" (none by default).
  if (auto setting = plat::ResolveExisting(qe_DizivRoot, "setting\\Setting.ini"))
    LoadGmAccountSettings(plat::IniFile(*setting));
  // 17.
  ReadImeLabel();
  // 18.
  if (!RV) RV = new TRV();
  // 19.
  LoadItemTable();
  BuildItemCodeIndex();
  // 20.
  LoadNpcTable(0);
  BuildNpcIdIndex();
  // 21.
  if (!EffectTBManager) EffectTBManager = new TEffectTBManager();
  // A table that is there but cannot be read or is damaged says so; "do not find" is for a missing one.
  const auto stopForTable = [this](const char* name) {
    const std::string shown = std::string("<") + name + ">";
    if (ResolveDataFile(qe_ShareRoot + name)) {
      WriteErrorLog("damaged table " + shown);
      Stop("damaged table " + shown + ": 档案错误", false);
    }
    Stop("do not find " + shown, false);
  };
  if (!EffectTBManager->LoadFromFile(qe_ShareRoot + "dat\\Effect.dat")) stopForTable("dat\\Effect.dat");
  // 22.
  if (!DayLoginItemTBManager) DayLoginItemTBManager = new TDayLoginItemTBManager();
  if (!DayLoginItemTBManager->LoadFromFile(qe_ShareRoot + "dat\\DayLoginItem.dat"))
    stopForTable("dat\\DayLoginItem.dat");
  // 23.
  Quitting = 0;
  if (qe_DirtyWord)
    if (auto words = plat::ResolveExisting(qe_ShareRoot, "Dat\\DirtyWord.Dat")) qe_DirtyWord->LoadFromFile(words->string());
  // 24.
  if (!EffectManager) EffectManager = new TEffectManager();
  // The fixed scene pictures (masks and bones) once the folder roots are settled.
  try {
    LoadFixedScenePictures();
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("fixed scene pictures: ") + e.what());
  }
  // 25. Codes 15 and 17 start the display in full screen at the first activation.
  if (!((osCode_ == 15 || osCode_ == 17) && FullScreenChoice == 1)) StartDirectDraw();
  // 26.
  if (!qe_RankUnion) qe_RankUnion = new Tqe_RankUnion();
  if (!QRcodeManager) QRcodeManager = new TQRcodeManager();
  // The batch top-up window exists from start-up, hidden; the game tick steps it.
  if (!Form4) Form4 = new TForm4();
  if (!Tqe_StageCtrl::AssistTickHook)
    Tqe_StageCtrl::AssistTickHook = [] {
      if (Form4) Form4->Step();
    };
}

// ---------------------------------------------------------------- drawing surfaces

void TForm1::StartDirectDraw() {
  if (drawStarted_ || !display_) return;
  drawStarted_ = true;
  DXDraw1Initialize();
  DXDraw1InitializeSurface();
}

void TForm1::StopDirectDraw() {
  if (!drawStarted_) return;
  DXDraw1FinalizeSurface();
  DXDraw1Finalize();
  drawStarted_ = false;
}

bool TForm1::ApplySelfUpdate() {
  // Downloaded files are never run or installed here: the markers are read and what an update would do is
  // written to the event log.
  static const char* const kMarkers[] = {"BISP", "BUpdate", "ConD", "ConU", "FUD", "FUU",
                                         "LGD",  "LGU",     "SGD",  "SGU",  "SUD", "SUU"};
  for (const char* m : kMarkers)
    if (!plat::ResolveExisting(qe_DizivRoot, std::string("ftp\\") + m + ".bmp")) return false;
  if (!plat::ResolveExisting(qe_DizivRoot, "Update.b97")) return true;
  WriteEventLog("self-update: a downloaded updater (Update.b97) is present; it is not installed or run");
  return false;
}

void TForm1::DXDraw1Initialize() {
  ApplySelfUpdate();
  timerEnabled_ = true;
  if (!FirstSurfacePending) return;
  qe_IsRgb555 = ReadRgb555Setting();
  if (!qe_GameSet) qe_GameSet = new Tqe_GameSet();
  qe_GameSet->ShareFolder = qe_ShareRoot.empty() ? fs::path(".") : fs::path(qe_ShareRoot);
  const int32_t ramClass = RamClassOfKb(plat::PhysicalMemoryBytes() / 1024);
  qe_GameSet->Options[Tqe_GameSet::kOptRamClass] = static_cast<uint8_t>(ramClass);
  if (!Bix_ForTeststr) Bix_ForTeststr = new TBix_ForTeststr();
  if (!mainrole) {
    try {
      mainrole = new Tmainrole();
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("sprite store: ") + e.what());
      Halting = 1;
      plat::ShowMessageBox(e.what());
      throw StartupAbort(e.what(), 1);
    }
  }
  if (!soundForm) {
    std::vector<std::string> names;
    for (const char* n : SoundArchiveNames) names.push_back(n);
    soundForm = new TsoundForm(names, plat::IsHeadless() ? plat::MakeNullAudioDevice() : nullptr);
  }
  if (!KFManager) {
    // The martial-skill tables: a missing attribute file or a short table stops the start-up.
    try {
      KFManager = ZQW_KFManager::Create().release();
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("martial-skill tables: ") + e.what());
      Halting = 1;
      plat::ShowMessageBox(e.what());
      throw StartupAbort(e.what(), 1);
    }
  }
  if (!qe_CachePictures) qe_CachePictures = new Tqe_CachePictures();
  InstallSkillEffectHooks();
  mainrole->SetBudgetsByMemoryLevel(ramClass);
  qe_CachePictures->SetBudget(kRamBudgets[ramClass].picturesBytes);
}

void TForm1::DXDraw1InitializeSurface() {
  const int32_t videoClass = ReadVideoMemoryClass();
  if (qe_GameSet) qe_GameSet->Options[Tqe_GameSet::kOptVideoMemoryClass] = static_cast<uint8_t>(videoClass);
  SetUiBackSurface(&display_->BackSurface());
  // The glyph atlases (zero-filled) and the renderer.
  CreateGlyphAtlases(videoClass);
  qe_Chinese = new Tqe_Chinese();
  g_workSurface = std::make_unique<plat::Surface>(72, 36);
  g_workSurface->SetColorKey(0);
  qe_DragSurface = g_workSurface.get();
  const int32_t ramClass = qe_GameSet ? qe_GameSet->Options[Tqe_GameSet::kOptRamClass] : 0;
  qe_PictureWorkSize = kRamBudgets[std::clamp(ramClass, 0, 3)].workSize;
  try {
    qe_CachePicDB = new Tqe_CachePicDB(qe_ShareRoot + "pic\\menu.mrg");
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("window pictures: ") + e.what());
    qe_CachePicDB = nullptr;
  }
  if (RV) {
    RV->BasePath = qe_ShareRoot;
    RV->LoadRandomTable();
    RV->LoadScreenSettings();
    RV->LoadFightPictures();
  }
  if (!RV_Handle) RV_Handle = new TRV_Handle();
  if (!RV_Menu) RV_Menu = new TRV_Menu();
  if (qe_CachePicDB) {
    const PictureSurfaceSettings s = PictureSurfaceSettingsOfLevel(videoClass);
    qe_CachePicDB->SurfaceBudget = s.budget;
    qe_CachePicDB->DirectMode = s.directMode;
  }
  if (FirstSurfacePending) {
    InstallCursorUiHooks();
    InstallWidgetSetHooks();
    InstallCharWinHooks();
    InstallGrowthWindowHooks();  // the growth windows that item use opens
    InstallCharwinMoreWindowHooks();  // the guardian-god lists of the god items
    InstallMartialStudyHooks();  // after the windows floor's own hooks, which it chains
    InstallStallHooks();  // the stall windows of item use and the trade level, chained likewise
    InstallHousingHooks();  // the tax voucher's own-lots menu request, chained likewise
    InstallChildrenItemUseHooks();  // the child choices' work and refill calls, chained likewise
    InstallLotteryItemUseHooks();  // the ticket slot machine of the slot tickets, chained likewise
    CreateSharedWindows();
    FirstSurfacePending = 0;
    if (ContractShowing && qe_MenuHandler) OpenContractWindow();
    else StartStages();
  }
  if (qe_StageCtrl) {
    if (qe_StageCtrl->Stage == 1 || qe_StageCtrl->Stage == 2) qe_StageCtrl->LoadLoginBackground();
    else if (qe_StageCtrl->Stage == 3) qe_StageCtrl->CreateItemPictureStore();
  }
}

void TForm1::StartStages() {
  new Tqe_StageCtrl();  // sets qe_StageCtrl and enters the first stage
  InstallShellInputHooks(true);
  qe_NetHooks.ResetSender = [] {
    if (qe_MsgSender) qe_MsgSender->ResetForReconnect();
  };
  qe_NetHooks.OwnIdText = [] {
    return qe_StageCtrl && qe_StageCtrl->RoleId > 0 ? std::to_string(qe_StageCtrl->RoleId) : std::string();
  };
  qe_NetHooks.Reconnect = [](const std::string& account, const std::string& password) {
    if (qe_StageCtrl) qe_StageCtrl->Connect(account, password);
  };
}

void TForm1::DXDraw1FinalizeSurface() {
  if (qe_StageCtrl) {
    if (qe_StageCtrl->Stage == 1 || qe_StageCtrl->Stage == 2) qe_StageCtrl->FreeLoginBackground();
    else if (qe_StageCtrl->Stage == 3) qe_StageCtrl->FreeItemPictureStore();
  }
  delete qe_CachePicDB;
  qe_CachePicDB = nullptr;
  if (RV) RV->FreeFightPictures();
  delete RV_Menu;
  RV_Menu = nullptr;
  delete RV_Handle;
  RV_Handle = nullptr;
  delete qe_Chinese;
  qe_Chinese = nullptr;
  FreeGlyphAtlases();
  SetUiBackSurface(nullptr);
  qe_DragSurface = nullptr;
  g_workSurface.reset();
}

void TForm1::AppActivate() {
  AppActive = 1;
  if (!drawStarted_) StartDirectDraw();
  if (RV && RV->FightEntered) RV->Reactivated = 1;
}

void TForm1::AppDeactivate() {
  AppActive = 0;
  StopDirectDraw();
}

// ---------------------------------------------------------------- the tick

void TForm1::DXTimer1Timer() {
  // Held button events go on once this tick's frame has found the widget under the mouse.
  struct ReplayAtEnd {
    TForm1& form;
    ~ReplayAtEnd() { form.ReplayHeldInput(); }
  } replay{*this};
  if (!timerEnabled_) return;
  // 1.
  CurrentTimeMs = static_cast<uint32_t>(GetClockMs());
  const int32_t tickStart = static_cast<int32_t>(CurrentTimeMs);
  DXTimer1FrameRate.Count(CurrentTimeMs);
  // 2.
  if (qe_Ping) qe_Ping->Tick();
  // 3. Whole seconds only; the rest stays for the next tick (unsigned difference: wrap-safe).
  if (ServerDateTime != 0) {
    const uint32_t elapsed = CurrentTimeMs - static_cast<uint32_t>(ServerDateTimeMark);
    const uint32_t s = elapsed / 1000;
    if (s > 0 && elapsed < 0x80000000u) {
      ServerDateTimeMark = static_cast<int32_t>(CurrentTimeMs);
      ServerDateTime += s / 86400.0;
    }
  }
  // 4, 5. The alternate game server's restart (once a run).
  if (qe_Commute) {
    qe_Commute->TickRestart();
    AlternateRestartDone = qe_Commute->RestartDone ? 1 : 0;
  }
  // 6. The GM timer.
  if (GmMode) {
    if (GmMonitorFlag()) GmTimerOn = 1;
    GmStopwatch.Start();
    int32_t minutes = 0, target = 0;
    if (GmTimerOn == 1 && qe_GmTimerSettings && qe_GmTimerSettings(minutes, target) && minutes > 0 &&
        GmStopwatch.Elapsed(static_cast<int32_t>(std::min<int64_t>(int64_t{minutes} * 60000, INT32_MAX))) &&
        qe_MsgSender)
      qe_MsgSender->SendGmCommand(static_cast<uint32_t>(target), 15);
  }
  // 7.
  if (qe_StageCtrl) {
    try {
      qe_StageCtrl->Tick();
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("tick: ") + e.what());
    }
  }
  if (Closed) return;
  if (soundForm) soundForm->UpdateMusicStream();
  // 8.
  const bool fullScreen = display_ && display_->FullScreen();
  if (!fullScreen && !CanDraw()) {
    // A fight's action effects still end, and their results still go out, while nothing can be drawn.
    if (RV && qe_SceneCtrl && qe_SceneCtrl->SceneKind == Tqe_SceneCtrl::kFight) RV->StepHidden();
    try {
      StartDirectDraw();
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("display start: ") + e.what());
    }
    return;
  }
  if (ContractForm && qe_MenuHandler) {
    qe_MenuHandler->ProcessQueues();
    if (AppActive && CanDraw()) DrawContractFrame();
    return;
  }
  if (AppActive && CanDraw() && qe_StageCtrl && qe_StageCtrl->StageTicked) {
    try {
      DrawFrame(tickStart);
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("frame: ") + e.what());
    }
  }
}

void TForm1::DrawFrame(int32_t tickStart) {
  plat::Surface& back = display_->BackSurface();
  // Cleared only when the stage leaves pixels of it undrawn.
  if (!qe_StageCtrl->CoversFrame(back.View())) back.Fill(0);
  qe_StageCtrl->Draw();
  if (qe_MenuHandler) qe_MenuHandler->DrawAll();
  if (qe_CachePicDB) qe_CachePicDB->AgeCounters();
  if (RV && qe_SceneCtrl && qe_SceneCtrl->SceneKind == Tqe_SceneCtrl::kFight && qe_StageCtrl->Stage == 3) {
    RV->DrawHudAndCommands();
    RV->DrawFightTalkPanel();
  }
  if (RV_Menu) RV_Menu->Draw();
  // The diagnostics are a test overlay: drawn for a game master only once his debug-overlay key has turned
  // them on, never on a player's screen.
  if (GmMode && DebugOverlay) DrawDiagnostics();
  if (qe_Cursor) {
    qe_Cursor->DrawDragIcon();
    qe_Cursor->DrawOnFrame(back.View());
  }
  display_->Present();
  if (qe_Cursor) qe_Cursor->Update();
  if (qe_RealTimeBattleShown())
    plat::WaitMs(FightPacingDelay(static_cast<uint32_t>(tickStart), static_cast<uint32_t>(GetClockMs())));
}

void TForm1::DrawDiagnostics() {
  if (!qe_Chinese) return;
  const uint16_t red = plat::Rgb565(255, 0, 0);
  for (const TDiagnosticsRow& row : DiagnosticsRows(1000 / plat::TickPacer::kDefaultPeriodMs))
    qe_Chinese->DrawText(row.x, row.y, 0, red, 0, 800, 16, row.text, display_->BackSurface().View(), true);
}

// ---------------------------------------------------------------- input

// The widget under the mouse is found by the drawing pass. A button event at another point than the one
// the last pass looked at (a press that comes in the same instant as the pointer's move) first moves the
// pointer there and waits, with every event after it, until the next frame has found the widget under it.
void TForm1::HandleInput(const plat::InputEvent& e) {
  // A press on the window while another window has the keyboard focus takes the application back first, as a
  // click on a window does on the desktop: the real window hands the client the pointer's presses over it even
  // then (a desktop without a window manager gives it no focus for them), and a game played on without frames
  // would show the player its old picture, every piece he moves back where it was.
  if (e.type == plat::InputType::MouseDown && !AppActive && !Closed) AppActivate();
  const bool button = e.type == plat::InputType::MouseDown || e.type == plat::InputType::MouseUp ||
                      e.type == plat::InputType::MouseDoubleClick;
  // Before the first drawing pass no widget is under the mouse anyway.
  const auto elsewhere = [&] {
    return qe_MenuHandler && qe_MenuHandler->HoverX >= 0 &&
           (e.x != qe_MenuHandler->HoverX || e.y != qe_MenuHandler->HoverY);
  };
  if (heldInput_.empty() && button && elsewhere()) {
    plat::InputEvent move = e;
    move.type = plat::InputType::MouseMove;
    HandleInputNow(move);
    heldInput_.push_back(e);
    return;
  }
  if (!heldInput_.empty()) {
    heldInput_.push_back(e);
    return;
  }
  HandleInputNow(e);
}

void TForm1::ReplayHeldInput() {
  std::vector<plat::InputEvent> held;
  held.swap(heldInput_);
  for (const plat::InputEvent& e : held) {
    if (Closed) return;
    try {
      HandleInputNow(e);
    } catch (const std::exception& x) {
      WriteErrorLog(std::string("input: ") + x.what());
    } catch (...) {
      WriteErrorLog("input: unknown error");
    }
  }
}

void TForm1::HandleInputNow(const plat::InputEvent& e) {
  HandleOneInput(e);
  // Alt+F4 closes the program once its key has marked the close (which forbids a resume).
  if (e.type == plat::InputType::KeyDown && e.key == plat::Key::F4 && (e.shift & plat::kAlt) && !Closed) CloseOrAsk();
}

void TForm1::CloseOrAsk() {
  // In the game the player is asked first, and leaves as the system menu's leave does.
  if (qe_StageCtrl && qe_StageCtrl->Stage == 3 && qe_SysForm && qe_SysForm->AskQuitGame()) return;
  Close();
}

void TForm1::EndWithoutAsking() {
  if (qe_StageCtrl && qe_StageCtrl->Stage == 3 && qe_SysForm) qe_SysForm->QuitConfirmed();
  Close();
}

void TForm1::HandleOneInput(const plat::InputEvent& e) {
  if (ContractInput(e)) return;
  uint16_t key = static_cast<uint16_t>(e.key);
  switch (e.type) {
    case plat::InputType::KeyDown:
      FormKeyDown(key, e.shift);
      break;
    case plat::InputType::KeyUp:
      FormKeyUp(key, e.shift);
      break;
    case plat::InputType::Char:
      if (e.shift & plat::kAlt) break;  // Alt with a character key is consumed (no system menu)
      WMChar(e.ch);
      break;
    case plat::InputType::MouseDown:
      DXDraw1MouseDown(e.button, e.shift, e.x, e.y);
      break;
    case plat::InputType::MouseUp:
      DXDraw1MouseUp(e.button, e.shift, e.x, e.y);
      break;
    case plat::InputType::MouseMove:
      DXDraw1MouseMove(e.shift, e.x, e.y);
      break;
    case plat::InputType::MouseDoubleClick:
      DXDraw1DblClick();
      break;
    case plat::InputType::Quit:
      CloseOrAsk();
      break;
    case plat::InputType::End:
      EndWithoutAsking();
      break;
    case plat::InputType::FocusLost:
      AppDeactivate();
      break;
    case plat::InputType::FocusGained:
      AppActivate();
      break;
    default:
      break;
  }
}

void TForm1::FormKeyDown(uint16_t& key, uint8_t shift) {
  if (qe_StageCtrl && qe_StageCtrl->OnKeyDown) qe_StageCtrl->OnKeyDown(key, shift);
}
void TForm1::FormKeyUp(uint16_t& key, uint8_t shift) {
  if (qe_StageCtrl && qe_StageCtrl->OnKeyUp) qe_StageCtrl->OnKeyUp(key, shift);
}
void TForm1::DXDraw1MouseDown(plat::MouseButton button, uint8_t shift, int x, int y) {
  if (qe_StageCtrl && qe_StageCtrl->OnMouseDown) qe_StageCtrl->OnMouseDown(static_cast<int>(button), shift, x, y);
}
void TForm1::DXDraw1MouseUp(plat::MouseButton button, uint8_t shift, int x, int y) {
  if (qe_StageCtrl && qe_StageCtrl->OnMouseUp) qe_StageCtrl->OnMouseUp(static_cast<int>(button), shift, x, y);
}
void TForm1::DXDraw1MouseMove(uint8_t shift, int x, int y) {
  if (qe_StageCtrl && qe_StageCtrl->OnMouseMove) qe_StageCtrl->OnMouseMove(shift, x, y);
}
void TForm1::DXDraw1DblClick() {
  if (qe_StageCtrl && qe_StageCtrl->OnDblClick) qe_StageCtrl->OnDblClick();
}
void TForm1::WMChar(uint8_t ch) {
  if (qe_StageCtrl && qe_StageCtrl->OnCharInput) qe_StageCtrl->OnCharInput(ch);
}

// ---------------------------------------------------------------- shutdown

void TForm1::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // 1.
  AlternateTicket = 0;
  // 2.
  std::string other(2, '\0');
  other[0] = static_cast<char>(FullScreenChoice == 1 ? 1 : 0);
  const uint8_t resume = qe_GameSet ? qe_GameSet->Options[Tqe_GameSet::kOptResume] : 0xFF;
  other[1] = static_cast<char>(qe_GameSet && resume <= 1 ? resume : other[0]);
  if (auto path = plat::ResolveForWrite(programFolder_, "Other.dat"))
    if (!plat::WriteFileAtomic(*path, other)) WriteErrorLog("cannot write Other.dat");
  // 3. The desktop's display mode was never changed.
  if (DisplayChanged) WatchDisplayChanges = 0;
  // 4.
  if (Halting) return;
  // 5.
  SaveChineseType(ChineseType);
  // 6. The "kv" list files of the current directory move with the men manager, which the game stage owns.
  if (qe_GameSet && qe_GameSet->CharacterLoaded && !qe_ShareRoot.empty()) {
    Tqe_StageCtrl::CollectWindowSettings();
    const fs::path share(qe_ShareRoot);
    if (!plat::ResolveExisting(share, "prlfile")) {
      if (!plat::MakeFolders(share / "prlfile")) {
        WriteErrorLog("Cannot create " + qe_ShareRoot + "prlfile");
      }
      plat::ForgetDirectoryCache();
      // The older list files of the own man move from the current directory into the new folder.
      if (qe_Mans && qe_Mans->MyRole && plat::ResolveExisting(share, "prlfile")) {
        char stp[32], frd[32];
        std::snprintf(stp, sizeof stp, "kv%.10d.stp", qe_Mans->MyRole->Id);
        std::snprintf(frd, sizeof frd, "kv%.11d.frd", qe_Mans->MyRole->Id);
        for (const char* name : {stp, frd})
          if (auto from = plat::ResolveExisting(fs::current_path(), name))
            plat::RenameFile(*from, *plat::ResolveExisting(share, "prlfile") / name);
      }
    }
    if (plat::ResolveExisting(share, "prlfile")) {
      const std::string name = Tqe_GameSet::SettingsFileName(qe_GameSet->CharacterId);
      if (auto path = plat::ResolveForWrite(share, name)) qe_GameSet->SaveToFile(*path);
    }
  }
  // 7.
  if (qe_Commute && qe_Commute->Connected) {
    Quitting = 1;
    qe_Commute->CloseGameSocket();
  }
  // 8.
  delete qe_StageCtrl;
  qe_StageCtrl = nullptr;
  // 9.
  delete QRcodeManager;
  QRcodeManager = nullptr;
  // 10.
  StopDirectDraw();
}
