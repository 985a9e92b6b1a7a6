#include "ui/qe_button.h"
#include "app/qe_contract.h"
#include "app/qe_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/system.h"
#include "core/qe_fieldfmt.h"
#include "core/qe_gameset.h"
#include "map/qe_worldrandom.h"
#include "app/qe_stage.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"
#include "ui/qe_menu.h"

namespace fs = std::filesystem;

namespace {

// The file part of a log's Windows relative name ("log\\ErrorLog_....log").
std::string LogBaseName(const std::string& name) {
  const size_t k = name.find_last_of("\\/");
  return k == std::string::npos ? name : name.substr(k + 1);
}

// A data folder, a fake clock and the main window's unit started in a temporary current directory.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetHeadless(true);
    plat::SetClockForTests(&clock_);
    oldCwd_ = fs::current_path();
    oldShare_ = qe_ShareRoot;
    oldDiziv_ = qe_DizivRoot;
    fs::current_path(dir_.Path());
  }
  void TearDown() override {
    form_.reset();
    qe_ShareRoot = oldShare_;
    qe_DizivRoot = oldDiziv_;
    SetUiProgramFolder(plat::ProgramFolder());
    FinishMainUnit();
    GatewayAddress.clear();
    GatewayPort = 0;
    FullScreenChoice = 0;
    ShowContractSwitch = ShowLogSwitch = 0;
    fs::current_path(oldCwd_);
    plat::SetClockForTests(nullptr);
    plat::ForgetDirectoryCache();
  }
  // The text start-up stopped with (empty, and a failure, when it went on); exitCode gets its exit code.
  static std::string StartupStop(TForm1& form, int* exitCode = nullptr) {
    try {
      form.FormCreate();
    } catch (const StartupAbort& a) {
      if (exitCode) *exitCode = a.ExitCode;
      return a.what();
    }
    ADD_FAILURE() << "start-up went on";
    return {};
  }
  fs::path MakeData(const testkit::ShellFixtureOptions& o = {}) {
    const fs::path prog = testkit::WriteShellFixture(dir_.Path() / "game", o);
    SetupFolderRootsFrom(prog.string());
    ReadChineseType();
    InitMainUnit();
    return prog;
  }
  TForm1& MakeForm(const fs::path& prog, std::vector<std::string> params) {
    TForm1Options fo;
    fo.programFolder = prog;
    fo.params = std::move(params);
    fo.display = &display_;
    form_ = std::make_unique<TForm1>(std::move(fo));
    return *form_;
  }
  std::string ErrorLogText() const {
    std::string text;
    if (qe_ErrorLog) plat::ReadWholeFile(dir_.Path() / "log" / LogBaseName(qe_ErrorLog->FileName()), text);
    return text;
  }

  testkit::TempDir dir_;
  plat::FakeClock clock_;
  plat::HeadlessDisplay display_;
  std::unique_ptr<TForm1> form_;
  fs::path oldCwd_;
  std::string oldShare_, oldDiziv_;
};

TEST(LauncherSwitchesTest, AcceptsTheSwitchesInAnyOrderAndRefusesWhatIsMissing) {
  struct Case {
    std::vector<std::string> params;
    bool token, address, port;
  };
  const Case cases[] = {
      {{"-gwsip", "1.2.3.4", "-R", "RONV", "-gwsport", "7000"}, true, true, true},
      {{"-gwsport", "7000", "-gwsip", "1.2.3.4", "-r", "ronv"}, true, true, true},
      {{"-gwsip", "1.2.3.4", "-gwsport", "7000"}, false, true, true},
      {{"-gwsip", "1.2.3.4", "-gwsport", "7000", "-r"}, false, true, true},
      {{"-r", "wrong", "-gwsip", "1.2.3.4", "-gwsport", "7000"}, false, true, true},
      {{"-r", "ronv", "-gwsport", "7000", "-gwsip"}, true, true, true},
  };
  for (const auto& c : cases) {
    const LauncherSwitches s = ParseLauncherSwitches(c.params);
    EXPECT_EQ(s.tokenSeen, c.token) << c.params.size();
    EXPECT_EQ(s.addressGiven, c.address);
    EXPECT_EQ(s.portGiven, c.port);
  }
  // "-gwsip" as the last parameter counts as given, with an empty address.
  EXPECT_EQ(ParseLauncherSwitches({"-gwsip"}).address, "");
  // A flag switch takes no value: both switches are seen.
  const LauncherSwitches s = ParseLauncherSwitches({"-showcontract", "-gwsip", "9.9.9.9", "-showlog"});
  EXPECT_TRUE(s.showContract);
  EXPECT_TRUE(s.showLog);
  EXPECT_EQ(s.address, "9.9.9.9");
}

TEST_F(ShellTest, StartUpBuildsTheCaptionLoadsTablesAndEntersTheOpeningStage) {
  testkit::ShellFixtureOptions o;
  o.items.resize(13);
  for (int n : {5, 9, 12}) o.items[n].Code = 500;
  o.items[5].Name = "甲";
  o.items[12].Name = "乙";
  o.items[7].Code = 600;  // only nameless records of code 600
  o.items[8].Code = 600;
  const fs::path prog = MakeData(o);
  // The three run logs exist from the start of the unit.
  ASSERT_TRUE(qe_ErrorLog && qe_WarningLog && qe_EventLog);
  EXPECT_EQ(plat::ListFolder(dir_.Path() / "log").size(), 3u);

  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  form.FormCreate();
  EXPECT_EQ(form.Caption, "Demo Loopback");
  EXPECT_EQ(display_.Title(), "Demo Loopback");
  EXPECT_EQ(GatewayAddress, "127.0.0.1");
  EXPECT_EQ(GatewayPort, 7000);
  EXPECT_EQ(ItemCodeIndex[500], 12);
  EXPECT_EQ(ItemCodeIndex[600], 7);
  EXPECT_TRUE(form.CanDraw());
  ASSERT_NE(qe_StageCtrl, nullptr);
  EXPECT_EQ(qe_StageCtrl->Stage, 0);
  EXPECT_EQ(form.FirstSurfacePending, 0);
  // The clock starts about 432,000 ms in, so every throttle starting at 0 is due at once.
  EXPECT_GE(GetClockMs(), 432000);

  form.AppActivate();
  form.DXTimer1Timer();
  EXPECT_EQ(display_.PresentCount(), 1);
  EXPECT_EQ(ErrorLogText(), "");
}

TEST_F(ShellTest, TheOpeningStageDrawsItsPictureAtTheTopLeft) {
  const fs::path prog = MakeData();
  std::vector<uint8_t> red(32 * 16 * 3);
  for (size_t i = 0; i < red.size(); i += 3) red[i] = 255;
  testkit::MrgBuilder().Add("ver001s", testkit::JpegBytes(red, 32, 16, 3, 95)).WriteTo(
      dir_.Path() / "game" / "share" / "pic" / "newinfo.mrg");
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  form.FormCreate();
  form.AppActivate();
  form.DXTimer1Timer();
  // Away from the arrow cursor, which is drawn last at the mouse position (0,0).
  const uint16_t inside = display_.LastFrame().GetPixel(28, 12);
  EXPECT_GE(inside >> 11, 28);              // red
  EXPECT_LE((inside >> 5) & 0x3F, 4);       // hardly any green
  EXPECT_EQ(display_.LastFrame().GetPixel(40, 20), 0);  // cleared around it
}

// A stage picture that covers the whole frame is drawn without clearing the frame first: a frame drawn over
// leftovers equals the frame drawn over a cleared one. A smaller picture still gets the frame cleared round it.
class StageCoverTest : public ShellTest {
 protected:
  // Draws two frames of the opening stage with a w x h picture, the second over a back surface of
  // leftovers; answers whether the stage said it covers the frame.
  bool DrawOverLeftovers(int w, int h) {
    const fs::path prog = MakeData();
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 % 251);
    testkit::MrgBuilder().Add("ver001s", testkit::JpegBytes(rgb, w, h, 3, 95)).WriteTo(
        dir_.Path() / "game" / "share" / "pic" / "newinfo.mrg");
    TForm1& form = MakeForm(prog, testkit::LauncherParams());
    form.FormCreate();
    form.AppActivate();
    form.DXTimer1Timer();
    EXPECT_EQ(display_.PresentCount(), 1);
    const plat::Surface cleared = display_.LastFrame();
    display_.BackSurface().Fill(0xF81F);
    clock_.Advance(20);
    form.DXTimer1Timer();
    EXPECT_EQ(display_.PresentCount(), 2);
    int leftovers = 0, differences = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        leftovers += display_.LastFrame().GetPixel(x, y) == 0xF81F;
        differences += display_.LastFrame().GetPixel(x, y) != cleared.GetPixel(x, y);
      }
    EXPECT_EQ(leftovers, 0);
    EXPECT_EQ(differences, 0);
    return qe_StageCtrl->CoversFrame(display_.BackSurface().View());
  }
};

TEST_F(StageCoverTest, AWholeFramePictureIsDrawnOverLeftoversAsOverACleanFrame) {
  EXPECT_TRUE(DrawOverLeftovers(800, 600));
}

TEST_F(StageCoverTest, ASmallerPictureStillHasTheFrameClearedRoundIt) {
  EXPECT_FALSE(DrawOverLeftovers(32, 16));
}

// With "-showcontract" the stages wait for the contract: agreeing starts them, refusing ends the program.
TEST_F(ShellTest, ContractWindowAgreeStartsTheStagesRefuseEndsTheProgram) {
  for (bool agree : {true, false}) {
    SCOPED_TRACE(agree ? "agree" : "refuse");
    const fs::path prog = MakeData();
    {
      std::ofstream(prog / "agrees.dat", std::ios::binary) << "line one\r\nline two\r\n";
    }
    auto params = testkit::LauncherParams();
    params.push_back("-showcontract");
    TForm1& form = MakeForm(prog, params);
    form.FormCreate();
    form.AppActivate();
    const auto presented = display_.PresentCount();
    form.DXTimer1Timer();
    ASSERT_NE(form.ContractForm, nullptr);
    EXPECT_EQ(qe_StageCtrl, nullptr);
    EXPECT_EQ(display_.PresentCount(), presented + 1);  // the contract is drawn
    Tqe_Button* button = agree ? form.ContractForm->AgreeButton : form.ContractForm->RefuseButton;
    const plat::Rect r = button->ScreenRect();
    plat::InputEvent e;
    e.type = plat::InputType::MouseMove;
    e.x = r.left + 2;
    e.y = r.top + 2;
    form.HandleInput(e);
    form.DXTimer1Timer();  // the button claims the mouse while the window draws
    e.type = plat::InputType::MouseDown;
    e.button = plat::MouseButton::Left;
    form.HandleInput(e);
    e.type = plat::InputType::MouseUp;
    form.HandleInput(e);
    form.DXTimer1Timer();
    EXPECT_EQ(form.ContractForm, nullptr);
    EXPECT_EQ(form.Closed, !agree);
    EXPECT_EQ(qe_StageCtrl != nullptr, agree);
    TearDown();
    SetUp();
  }
}

TEST_F(ShellTest, MissingLauncherTokenStopsAndWritesOtherDat) {
  const fs::path prog = MakeData();
  TForm1& form = MakeForm(prog, {"-gwsip", "1.2.3.4", "-gwsport", "7000"});
  EXPECT_THROW(form.FormCreate(), StartupAbort);
  EXPECT_EQ(form.Halting, 1);
  form.FormDestroy();
  std::string other;
  ASSERT_TRUE(plat::ReadWholeFile(prog / "Other.dat", other));
  EXPECT_EQ(other, std::string(2, '\0'));
  EXPECT_FALSE(fs::exists(dir_.Path() / "game" / "share" / "prlfile"));
}

TEST_F(ShellTest, ExpansionArchiveOneByteTooSmallStops) {
  testkit::ShellFixtureOptions o;
  o.npc32Size = 30000000 - 1;
  const fs::path prog = MakeData(o);
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  int exitCode = 0;
  const std::string shown = StartupStop(form, &exitCode);
  EXPECT_NE(shown.find("Pelmora"), std::string::npos);
  EXPECT_EQ(exitCode, 1);
  EXPECT_NE(shown.find(plat::GbkToUtf8("role\\npc32.mrg 不完整")), std::string::npos);  // named when short
  // The error log names the file and its size, as for every other refused file of the start-up.
  EXPECT_NE(ErrorLogText().find("expansion archive incomplete <role\\npc32.mrg>: 29999999 bytes"), std::string::npos)
      << ErrorLogText();
  EXPECT_FALSE(form.CanDraw());
}

TEST_F(ShellTest, MissingEffectTableStops) {
  testkit::ShellFixtureOptions o;
  o.effectFile = false;
  const fs::path prog = MakeData(o);
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  EXPECT_EQ(StartupStop(form), "do not find <dat\\Effect.dat>");
}

TEST_F(ShellTest, ADamagedEffectOrDayLoginTableStopsSayingItIsDamaged) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* message;
  } cases[] = {
      // A count of 1000 records in a file of 12 bytes; a file too short to hold its count.
      {"Effect.dat", std::string("\xE8\x03\0\0", 4) + std::string(8, 'x'), "damaged table <dat\\Effect.dat>"},
      {"DayLoginItem.dat", std::string("\x05\0", 2), "damaged table <dat\\DayLoginItem.dat>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path prog = MakeData();
    plat::WriteFileAtomic(prog.parent_path() / "share" / "dat" / c.file, c.bytes);
    TForm1& form = MakeForm(prog, testkit::LauncherParams());
    // The shown text goes on with the Chinese words for a damaged file; the error log names the table.
    const std::string shown = StartupStop(form);
    EXPECT_EQ(shown.rfind(c.message, 0), 0u) << shown;
    EXPECT_NE(ErrorLogText().find(c.message), std::string::npos) << ErrorLogText();
  }
  // A missing day-login table still says it is not found.
  testkit::ShellFixtureOptions o;
  o.dayLoginFile = false;
  const fs::path prog = MakeData(o);
  fs::remove(prog.parent_path() / "share" / "dat" / "DayLoginItem.dat");
  plat::ForgetDirectoryCache();
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  EXPECT_EQ(StartupStop(form), "do not find <dat\\DayLoginItem.dat>");
}

// A damaged font file stops start-up naming the file and what is wrong with it.
TEST_F(ShellTest, ADamagedFontFileStopsNamingTheFile) {
  const fs::path prog = MakeData();
  const std::string name = LargeFontName(0);
  plat::WriteFileAtomic(prog.parent_path() / "share" / "font" / name, std::string(10, 'x'));
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  const std::string shown = StartupStop(form);
  EXPECT_NE(shown.find("font\\" + name), std::string::npos) << shown;
  EXPECT_NE(shown.find(plat::GbkToUtf8(": 档案错误")), std::string::npos) << shown;
}

TEST_F(ShellTest, OtherDatChoosesTheDisplayAndIsWrittenBackWithTheResumeOption) {
  const fs::path prog = MakeData();
  plat::WriteFileAtomic(prog / "Other.dat", std::string(1, '\x07'));  // not 0 or 1: stays window
  {
    TForm1& form = MakeForm(prog, testkit::LauncherParams());
    form.FormCreate();
    EXPECT_EQ(FullScreenChoice, 0);
    EXPECT_FALSE(display_.FullScreen());
    qe_GameSet->Options[Tqe_GameSet::kOptResume] = 1;
    form.FormDestroy();
  }
  std::string other;
  ASSERT_TRUE(plat::ReadWholeFile(prog / "Other.dat", other));
  EXPECT_EQ(other, std::string("\x00\x01", 2));
  form_.reset();

  plat::WriteFileAtomic(prog / "Other.dat", std::string(1, '\x01'));
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  form.FormCreate();
  EXPECT_EQ(FullScreenChoice, 1);
  EXPECT_TRUE(display_.FullScreen());
}

TEST_F(ShellTest, KeepAliveGoesOutEvery30SecondsAfterTheLoginReplyAlsoAcrossTheWrap) {
  MakeData();
  Tqe_Commute comm;
  Tqe_Commute* saved = qe_Commute;
  qe_Commute = &comm;
  for (int64_t start : {int64_t{1000000}, int64_t{0xFFFFFFFFLL - 10000}}) {
    comm.NormalList.clear();
    clock_.monotonic = start;
    TPing ping;
    EXPECT_FALSE(ping.Tick());  // silent before the login reply
    ping.Enabled = 1;
    ping.Start();
    clock_.monotonic = start + 29999;
    EXPECT_FALSE(ping.Tick());
    clock_.monotonic = start + 30000;
    EXPECT_TRUE(ping.Tick());
    clock_.monotonic = start + 59999;
    EXPECT_FALSE(ping.Tick());
    clock_.monotonic = start + 60000;
    EXPECT_TRUE(ping.Tick());
    ASSERT_EQ(comm.NormalList.size(), 2u);
    EXPECT_EQ(comm.NormalList[0], std::string(1, '\xAA'));
  }
  qe_Commute = saved;
}

TEST_F(ShellTest, TheTickAdvancesTheServerClockByWholeSeconds) {
  const fs::path prog = MakeData();
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  form.FormCreate();
  form.AppActivate();
  ServerDateTime = 1000.0;
  ServerDateTimeMark = GetClockMs();
  clock_.Advance(2500);
  form.DXTimer1Timer();
  EXPECT_DOUBLE_EQ(ServerDateTime, 1000.0 + 2.0 / 86400.0);
  EXPECT_EQ(ServerDateTimeMark, GetClockMs());
  ServerDateTime = 0;
}

TEST_F(ShellTest, InputGoesToTheStageControllersHandlersWhenSet) {
  const fs::path prog = MakeData();
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  form.FormCreate();
  std::vector<std::string> seen;
  qe_StageCtrl->OnKeyDown = [&](uint16_t& key, uint8_t) { seen.push_back("down" + std::to_string(key)); };
  qe_StageCtrl->OnCharInput = [&](uint8_t ch) { seen.push_back(std::string("char") + static_cast<char>(ch)); };
  qe_StageCtrl->OnMouseDown = [&](int b, uint8_t, int x, int y) {
    seen.push_back("mouse" + std::to_string(b) + "," + std::to_string(x) + "," + std::to_string(y));
  };
  plat::InputEvent e;
  e.type = plat::InputType::KeyDown;
  e.key = plat::Key::Tab;
  form.HandleInput(e);
  e = {};
  e.type = plat::InputType::Char;
  e.ch = 'a';
  form.HandleInput(e);
  e.shift = plat::kAlt;  // Alt with a character: consumed
  form.HandleInput(e);
  e = {};
  e.type = plat::InputType::MouseDown;
  e.button = plat::MouseButton::Right;
  e.x = 10;
  e.y = 20;
  form.HandleInput(e);
  e = {};
  e.type = plat::InputType::KeyUp;  // no handler set: nothing happens
  form.HandleInput(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"down9", "chara", "mouse1,10,20"}));
}

TEST_F(ShellTest, AClickOnTheOpeningPictureGoesOnToTheLoginStage) {
  const fs::path prog = MakeData();
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  form.FormCreate();
  form.AppActivate();
  ASSERT_EQ(qe_StageCtrl->Stage, 0);
  plat::InputEvent e;
  e.type = plat::InputType::MouseDown;
  e.x = 400;
  e.y = 300;
  form.HandleInput(e);
  EXPECT_EQ(qe_StageCtrl->Stage, 1);
  EXPECT_NE(qe_MsgSender, nullptr);
  form.DXTimer1Timer();
  EXPECT_EQ(display_.PresentCount(), 1);
}

TEST_F(ShellTest, SwitchingAwayFreesTheSurfaceObjectsAndTheRunObjectsSurvive) {
  const fs::path prog = MakeData();
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  form.FormCreate();
  form.AppActivate();
  Tqe_GameSet* settings = qe_GameSet;
  Tqe_StageCtrl* stage = qe_StageCtrl;
  plat::InputEvent e;
  e.type = plat::InputType::FocusLost;
  form.HandleInput(e);
  EXPECT_FALSE(form.CanDraw());
  EXPECT_EQ(qe_Chinese, nullptr);
  EXPECT_EQ(qe_CachePicDB, nullptr);
  e.type = plat::InputType::FocusGained;
  form.HandleInput(e);
  EXPECT_TRUE(form.CanDraw());
  EXPECT_NE(qe_Chinese, nullptr);
  EXPECT_NE(qe_CachePicDB, nullptr);
  EXPECT_EQ(qe_GameSet, settings);
  EXPECT_EQ(qe_StageCtrl, stage);
  form.DXTimer1Timer();
  EXPECT_EQ(display_.PresentCount(), 1);
}

TEST_F(ShellTest, APressOnTheWindowWhileAnotherWindowHasTheFocusBringsTheFramesBack) {
  const fs::path prog = MakeData();
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  form.FormCreate();
  form.AppActivate();
  form.DXTimer1Timer();
  ASSERT_EQ(display_.PresentCount(), 1);
  plat::InputEvent e;
  e.type = plat::InputType::FocusLost;
  form.HandleInput(e);
  // The pointer passing over the window does not take it back: no frame while another window is the active one.
  e.type = plat::InputType::MouseMove;
  e.x = 300;
  e.y = 200;
  form.HandleInput(e);
  form.DXTimer1Timer();
  EXPECT_EQ(display_.PresentCount(), 1);
  EXPECT_EQ(form.AppActive, 0);
  // A press on it does, before the press itself is taken.
  for (const plat::InputType t : {plat::InputType::MouseDown, plat::InputType::MouseUp}) {
    e.type = t;
    form.HandleInput(e);
    EXPECT_EQ(form.AppActive, 1);
    EXPECT_TRUE(form.CanDraw());
  }
  form.DXTimer1Timer();
  EXPECT_EQ(display_.PresentCount(), 2);
}

TEST_F(ShellTest, AFailingMessageHandlerDoesNotStopTheOnesBehindIt) {
  const fs::path prog = MakeData();
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  form.FormCreate();
  auto& table = Tqe_StageCtrl::HandlerTable();
  std::vector<int> handled;
  table[200] = [&](Tqe_StageCtrl&, const std::string&) { throw std::runtime_error("bad body"); };
  table[201] = [&](Tqe_StageCtrl&, const std::string& body) { handled.push_back(static_cast<int>(body.size())); };
  qe_Commute->Received.push_back({200, "x"});
  qe_Commute->Received.push_back({201, "abc"});
  qe_Commute->Received.push_back({12, ""});  // no handler: ignored
  qe_StageCtrl->Tick();
  table[200] = nullptr;
  table[201] = nullptr;
  EXPECT_EQ(handled, std::vector<int>{3});
  EXPECT_NE(ErrorLogText().find("message 200"), std::string::npos);
}

// Each start seeds the world's and the games' random sources from the clock: a client started again at the same
// time draws what the first drew, whatever the first one's game drew after it; one started an hour later draws
// its own.
TEST_F(ShellTest, EachStartSeedsTheWorldsAndTheGamesRandomSourcesFromTheClock) {
  const auto drawsOfAStart = [&](int64_t later) {
    const fs::path prog = MakeData();
    clock_.Advance(later);
    MakeForm(prog, testkit::LauncherParams()).FormCreate();
    std::vector<int32_t> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(WorldRandom(1 << 30));
    for (int i = 0; i < 8; ++i) draws.push_back(FeatureRandom().Below(1 << 30));
    for (int i = 0; i < 100; ++i) WorldRandom(6);               // the game's roams and sparks
    for (int i = 0; i < 100; ++i) FeatureRandom().Below(6);     // a race's sharks, a puzzle's tray
    TearDown();
    SetUp();
    return draws;
  };
  const std::vector<int32_t> first = drawsOfAStart(0);
  EXPECT_EQ(drawsOfAStart(0), first);
  const std::vector<int32_t> later = drawsOfAStart(3600000);
  EXPECT_NE(std::vector<int32_t>(later.begin(), later.begin() + 8), std::vector<int32_t>(first.begin(), first.begin() + 8));
  EXPECT_NE(std::vector<int32_t>(later.begin() + 8, later.end()), std::vector<int32_t>(first.begin() + 8, first.end()));
}

TEST(ClassesTest, MemoryClassesByTheirThresholds) {
  EXPECT_EQ(RamClassOfKb(65536), 1);
  EXPECT_EQ(RamClassOfKb(80000), 1);
  EXPECT_EQ(RamClassOfKb(80001), 2);
  EXPECT_EQ(RamClassOfKb(150001), 3);
  EXPECT_EQ(RamClassOfKb(50000), 0);
  EXPECT_EQ(VideoMemoryClassOfKb(2400), 0);
  EXPECT_EQ(VideoMemoryClassOfKb(2401), 1);
  EXPECT_EQ(VideoMemoryClassOfKb(6301), 2);
}

TEST_F(ShellTest, SelfUpdateOnlyReadsItsMarkers) {
  const fs::path prog = MakeData();
  for (const char* m : {"BISP", "BUpdate", "ConD", "ConU", "FUD", "FUU", "LGD", "LGU", "SGD", "SGU", "SUD", "SUU"})
    plat::WriteFileAtomic(prog / "ftp" / (std::string(m) + ".bmp"), "BM");
  plat::WriteFileAtomic(prog / "Update.b97", "downloaded");
  plat::WriteFileAtomic(prog / "Update.exe", "old");
  plat::ForgetDirectoryCache();
  TForm1& form = MakeForm(prog, testkit::LauncherParams());
  form.ApplySelfUpdate();
  std::string b97, exe;
  EXPECT_TRUE(plat::ReadWholeFile(prog / "Update.b97", b97));
  EXPECT_TRUE(plat::ReadWholeFile(prog / "Update.exe", exe));
  EXPECT_EQ(exe, "old");
}

TEST(LauncherPasswordTest, TakingThePasswordWipesIt) {
  LauncherPassword = "secret";
  EXPECT_EQ(TakeLauncherPassword(), "secret");
  EXPECT_TRUE(LauncherPassword.empty());
}

}  // namespace
