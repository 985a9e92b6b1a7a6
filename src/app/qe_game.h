// The main window TForm1: the program's start-up in one pass (version, launcher switches, language type,
// character-set tables, processor and expansion checks, display choices, record tables), the start and
// stop of the drawing surfaces with the objects that live on them, the 20 ms game tick with the keep-alive,
// the forwarding of input to the stage controller, and the shutdown.
//
// "DirectDraw" is the platform display: its back surface is the 800x600 RGB565 frame and the flip is
// Present. Start-up failures throw StartupAbort; the program entry shows nothing more, runs the halting part
// of the shutdown and ends with the abort's exit code.
#pragma once

#include "core/qe_serverclock.h"
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/qe_gameglobals.h"
#include "foundation/qe_timer.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"

class Tqe_Commute;

// A start-up check stopped the program (its message has been shown).
class StartupAbort : public std::runtime_error {
 public:
  explicit StartupAbort(const std::string& reason, int exitCode = 1)
      : std::runtime_error(reason), ExitCode(exitCode) {}
  int ExitCode;
};

// ---- globals of the main window's unit ----
extern std::string LauncherServerName;  // "-lsname"
extern std::string GatewayServerName;   // "-gwsname"
extern std::string GatewayAddress;      // "-gwsip"
extern int32_t GatewayPort;             // "-gwsport"
// "-account" and "-password" are LauncherAccount and LauncherPassword (text/qe_chinesetype.h).
extern uint8_t ShowLogSwitch;        // "-showlog"
extern uint8_t ShowContractSwitch;   // "-showcontract"
extern int32_t LanguageType;         // [LanguageType] Type of "version\RonvelVer.ini"; 2 selects "_gat" files
extern std::string ClientVersionText;  // the program's own version text (the login request carries it)
// FullScreenChoice (1 full screen, 0 window) is in core/qe_gameglobals.h.
extern uint8_t DisplayChanged;       // the desktop was switched to 16-bit colour (never on this platform)
extern uint8_t WatchDisplayChanges;  // the display-change handler is active
// The GM mode granted by the role's enter-state message.
extern uint8_t GmMode;

// The launcher's hand-off token that must follow "-r" (compared without regard to letter case).
inline constexpr const char* kLauncherToken = "ronv";
// The alternate-server ticket's initial value (sent before every character request until the events
// message replaces it).
inline constexpr uint32_t kInitialAlternateTicket = 0x52A7C41Du;

// The expansion archives and their least sizes in bytes.
struct ExpansionArchive {
  const char* name;
  uint64_t minimumSize;
};
extern const std::array<ExpansionArchive, 2> ExpansionArchives;

// ---- the game clock ----
// The game millisecond clock: milliseconds since its origin, which StartGameClock sets to the start time less
// 0.005 days (so it reads about 432,000 at the first tick); 1000 before the origin is set. The value wraps
// after 49.7 days; every user compares by unsigned subtraction.
void StartGameClock();
int32_t GetClockMs();
// The same global as CurrentTimeMs under the name the shell uses.
inline uint32_t& qe_NowTime = CurrentTimeMs;

// ---- keep-alive ----
class TPing {
 public:
  static constexpr uint32_t kInterval = 30000;
  static constexpr uint8_t kKeepAliveRequest = 170;  // 0xAA, no body

  uint32_t LastSendTime = 0;  // system tick count of the last keep-alive or of Start
  uint8_t Enabled = 0;        // set by the login reply
  uint32_t StartTime = 0;
  int32_t Counter = 0;

  void Start();
  // Queues the keep-alive when enabled and 30,000 ms have passed since the last one (wrap-safe).
  bool Tick();
  // The system tick count (milliseconds of the monotonic clock, 32 bits).
  static uint32_t TickCount();
};
extern TPing* qe_Ping;

// ---- the command line ----
struct LauncherSwitches {
  bool tokenSeen = false;
  bool addressGiven = false;
  bool portGiven = false;
  std::string address, portText, lsName, gwsName, account, password;
  bool showContract = false, showLog = false;
};
// Walks the launcher's parameters (without the program name). Switch names match without regard to case.
LauncherSwitches ParseLauncherSwitches(const std::vector<std::string>& params);

// The fight pacing (FightPacingDelay) and whether a real-time battle is shown (qe_RealTimeBattleShown) are
// the fight's (fight/RV_Step.h, fight/RV_Fight.h).

// The GM window's timer: its minutes (0 = none) and the monitored player's id. Absent while the GM tools
// are not built (the timer then sends nothing).
// Owned by the app, answered by the GM tools; the app installs it.
extern std::function<bool(int32_t& minutes, int32_t& targetId)> qe_GmTimerSettings;

// ---- the main window ----
struct TForm1Options {
  std::filesystem::path programFolder;       // the folder of the program file (Other.dat lives here)
  std::vector<std::string> params;           // the launcher's parameters
  plat::Display* display = nullptr;          // the game window (owned by the caller)
  uint8_t osCode = 0;                        // the operating-system code (15 and 17 delay the display start)
};

class TForm1 : public Tqe_MainWindow {
 public:
  explicit TForm1(TForm1Options options);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // ---- state fields ----
  uint8_t ContractShowing = 0;
  uint8_t FirstSurfacePending = 0;
  uint8_t AppActive = 0;
  uint8_t Halting = 0;
  uint8_t AlternateRestartDone = 0;
  SOVTime GmStopwatch;
  std::array<uint8_t, 4> LoginFlags{};
  // EditionFlags: Tqe_MainWindow's.
  uint8_t GmTimerOn = 0;    // the game master's monitor flag (F9 clears it)
  uint8_t DebugOverlay = 0;  // the test overlays of the game loop and the fight screen (F9 of other GMs flips it)
  // The game master's two debug drawing flags: Alt+Z's function 19 flips the first for the wider and the
  // second for the narrower set of ids; F9 clears both.
  std::array<uint8_t, 2> DebugDrawing{};
  std::string ImeLabel;
  uint8_t Quitting = 0;
  uint32_t AlternateTicket = 0;
  std::string Caption = "RURurado";
  uint8_t AskFreeSwitch = 0;  // byte 1 of "Other.dat"
  bool Closed = false;        // the main window was closed (the program ends after this tick)

  // ---- start-up ----
  void FormCreate();
  void ReadCommandLine();
  static bool HasExpansionDataIn(const std::filesystem::path& shareFolder);
  bool HasExpansionData() const;
  void CheckExpansionData();
  void ShowContract();
  // The contract window while it waits for the player's answer (null otherwise); agreeing starts the
  // stages, refusing or closing it ends the program.
  class Tqe_ContractForm* ContractForm = nullptr;
  void ReadImeLabel();

  // ---- drawing surfaces ----
  void StartDirectDraw();
  void StopDirectDraw();
  bool DirectDrawStarted() const { return drawStarted_; }
  bool CanDraw() const { return drawStarted_ && display_ != nullptr; }
  void DXDraw1Initialize();
  void DXDraw1InitializeSurface();
  void DXDraw1FinalizeSurface();
  void DXDraw1Finalize() {}
  bool ApplySelfUpdate();
  void AppActivate();
  void AppDeactivate();

  // ---- tick and input ----
  void DXTimer1Timer();
  // Hands one platform event to its handler.
  void HandleInput(const plat::InputEvent& e);
  void FormKeyDown(uint16_t& key, uint8_t shift);
  void FormKeyUp(uint16_t& key, uint8_t shift);
  void DXDraw1MouseDown(plat::MouseButton button, uint8_t shift, int x, int y);
  void DXDraw1MouseUp(plat::MouseButton button, uint8_t shift, int x, int y);
  void DXDraw1MouseMove(uint8_t shift, int x, int y);
  void DXDraw1DblClick();
  void WMChar(uint8_t ch);
  // Closes the main window: the program ends after the current tick.
  void Close() override { Closed = true; }
  // The window's close or Alt+F4: in the game a question first (the system menu's leave), else Close.
  void CloseOrAsk();
  // The system ends the program (SIGTERM, SIGINT): no question; in the game the leave goes out as after the
  // question's yes, then Close.
  void EndWithoutAsking();

  // ---- shutdown ----
  void FormDestroy();

  const std::filesystem::path& ProgramFolder() const { return programFolder_; }
  plat::Display* Display() const { return display_; }
  uint8_t OsCode() const { return osCode_; }
  // The share folder of the expansion test: the program folder minus its last six characters + "share/".
  std::filesystem::path ExpansionShareFolder() const;

 private:
  void Stop(const std::string& messageGbk, bool convert = true);
  void DrawFrame(int32_t tickStart);
  void OpenContractWindow();
  void StartStages();
  void DrawContractFrame();
  bool ContractInput(const plat::InputEvent& e);
  void HandleInputNow(const plat::InputEvent& e);
  void HandleOneInput(const plat::InputEvent& e);
  void ReplayHeldInput();
  void DrawDiagnostics();

  std::filesystem::path programFolder_;
  std::vector<std::string> params_;
  plat::Display* display_ = nullptr;
  uint8_t osCode_ = 0;
  bool drawStarted_ = false;
  bool timerEnabled_ = false;  // the game timer runs from the first display start on
  bool destroyed_ = false;
  // Events held back until the next frame has found what lies under the mouse (see HandleInput).
  std::vector<plat::InputEvent> heldInput_;
};

extern TForm1* Form1;

// The game timer's measured frame rate DXTimer1FrameRate is in core/qe_gameglobals.h.

// Start and end of the main window's unit: the launcher values, the dirty-word filter, the three run logs
// and the keep-alive object.
void InitMainUnit();
void FinishMainUnit();

// The launcher password for the one login request that uses it: returns it and wipes the global.
std::string TakeLauncherPassword();

// The video-memory class and the RGB555 flag come from "setting\Setting.ini" of the program root, section
// [Display], keys VideoMemoryClass (default 2) and Rgb555 (default 0): this platform reports neither.
int32_t ReadVideoMemoryClass();
bool ReadRgb555Setting();
// The memory class by total physical memory in KB.
int32_t RamClassOfKb(uint64_t kb);
// The video-memory class by free video memory in KB.
int32_t VideoMemoryClassOfKb(uint64_t kb);
