// Program entry: builds the client with the game's wiring (WireGameClient: folder roots, main unit, services
// and hooks, the main window whose creation runs the whole start-up, and the other forms) on a window or
// headless display, then runs the 20 ms game loop until the main window closes. The launcher's switches ("-r", "-gwsip", "-gwsport", ...) go to the main window; these switches
// are the program's own and are taken out first:
//   --headless          no window (also chosen by SDL_VIDEODRIVER=dummy or offscreen)
//   --frames N          end after N ticks (a headless run without it does one tick)
//   --screenshot FILE   write the last frame as PNG at the end
//   --login ACCOUNT     log in as ACCOUNT (password "demo1") by typing on the login window after start-up
//   --key TICK:KEY      press KEY at tick TICK (may be given more than once); KEY is a letter, a digit,
//                       Return, Escape, Space, Tab or F1..F12, after any of "ctrl+", "alt+", "shift+"
//                       (for example 450:ctrl+m opens the world map)
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <memory>

#include "app/qe_game.h"
#include "app/qe_wiring.h"
#include "foundation/qe_log.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/system.h"

namespace {

struct Options {
  bool headless = false;
  long frames = 0;  // 0: until the main window closes
  std::string screenshot;
  std::string login;
  std::vector<std::pair<long, plat::InputEvent>> keys;  // --key: pressed and released at their tick
  std::vector<std::string> launcher;
};

// "TICK:[ctrl+][alt+][shift+]KEY" as a key press and release at that tick; false for anything else.
bool ParseKey(const std::string& spec, std::vector<std::pair<long, plat::InputEvent>>& out) {
  const size_t colon = spec.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  char* end = nullptr;
  const std::string tickText = spec.substr(0, colon);  // outlives the end pointer
  const long tick = std::strtol(tickText.c_str(), &end, 10);
  if (!end || *end || tick < 0) return false;
  std::string rest = spec.substr(colon + 1);
  for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  uint8_t shift = 0;
  for (const auto& [prefix, bit] : {std::pair<const char*, uint8_t>{"ctrl+", plat::kCtrl}, {"alt+", plat::kAlt},
                                    {"shift+", plat::kShift}})
    while (rest.rfind(prefix, 0) == 0) {
      shift |= bit;
      rest.erase(0, std::string(prefix).size());
    }
  int code = 0;
  if (rest.size() == 1 && std::isalpha(static_cast<unsigned char>(rest[0]))) code = std::toupper(rest[0]);
  else if (rest.size() == 1 && std::isdigit(static_cast<unsigned char>(rest[0]))) code = rest[0];
  else if (rest == "return") code = plat::KeyCode(plat::Key::Return);
  else if (rest == "escape") code = plat::KeyCode(plat::Key::Escape);
  else if (rest == "space") code = plat::KeyCode(plat::Key::Space);
  else if (rest == "tab") code = plat::KeyCode(plat::Key::Tab);
  else if (rest.size() >= 2 && rest.size() <= 3 && rest[0] == 'f') {
    const int n = std::atoi(rest.c_str() + 1);
    if (n >= 1 && n <= 12) code = 0x70 + n - 1;
  }
  if (code == 0) return false;
  for (const plat::InputEvent& e : plat::KeyPressEvents(static_cast<plat::Key>(code), shift)) out.push_back({tick, e});
  return true;
}

// The keys that log in as the account: space opens the login window, then the account, return, the
// password and return, a few ticks apart.
std::vector<std::pair<long, plat::InputEvent>> LoginKeys(const std::string& account) {
  std::vector<std::pair<long, plat::InputEvent>> keys;
  auto press = [&](long tick, plat::Key k, uint8_t shift = 0) {
    for (const plat::InputEvent& e : plat::KeyPressEvents(k, shift)) keys.push_back({tick, e});
  };
  // Each character typed by its key, as the keyboard types it; one that no key types alone comes as the text
  // input brings it.
  auto type = [&](long tick, const std::string& text) {
    for (char c : text) {
      plat::Key k = plat::Key::None;
      uint8_t shift = 0;
      if (plat::KeyOfChar(static_cast<uint8_t>(c), k, shift)) {
        press(tick, k, shift);
        continue;
      }
      plat::InputEvent e;
      e.type = plat::InputType::Char;
      e.ch = static_cast<uint8_t>(c);
      keys.push_back({tick, e});
    }
  };
  press(3, plat::Key::Space);
  type(6, account);
  press(8, plat::Key::Return);
  type(10, "demo1");
  press(12, plat::Key::Return);
  return keys;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  o.headless = plat::HeadlessRequested(argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--headless") continue;
    if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      o.frames = std::strtol(argv[++i], &end, 10);
      if (!end || *end || o.frames < 1) {
        std::fprintf(stderr, "--frames needs a positive number\n");
        return false;
      }
    } else if (a == "--screenshot" && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else if (a == "--login" && i + 1 < argc) {
      o.login = argv[++i];
    } else if (a == "--key" && i + 1 < argc) {
      if (!ParseKey(argv[++i], o.keys)) {
        std::fprintf(stderr, "--key needs TICK:KEY, for example 450:ctrl+m\n");
        return false;
      }
    } else {
      o.launcher.push_back(a);
    }
  }
  if (o.headless && o.frames == 0) o.frames = 1;
  return true;
}

int Run(Options o) {
  auto display = plat::CreateDisplay({o.headless, false, "RURurado"});
  // Without a window (none could be made) nothing would end the loop: one tick, as a headless run.
  if (display->Headless() && o.frames == 0) o.frames = 1;
  int code = 0;
  std::unique_ptr<TForm1> form;
  try {
    TGameClientOutside outside;
    outside.programFolder = plat::ProgramFolder();
    outside.params = o.launcher;
    outside.display = display.get();
    form = WireGameClient(outside);
    plat::TickPacer pacer;
    std::vector<plat::InputEvent> events;
    long ticks = 0;
    auto loginKeys = o.login.empty() ? std::vector<std::pair<long, plat::InputEvent>>{} : LoginKeys(o.login);
    loginKeys.insert(loginKeys.end(), o.keys.begin(), o.keys.end());
    while (!form->Closed) {
      pacer.WaitNextTick();
      events.clear();
      display->PollEvents(events);
      for (const auto& [tick, e] : loginKeys)
        if (tick == ticks) events.push_back(e);
      for (const auto& e : events) form->HandleInput(e);
      if (form->Closed) break;
      form->DXTimer1Timer();
      ++ticks;
      if (o.frames > 0 && ticks >= o.frames) break;
    }
  } catch (const StartupAbort& a) {
    code = a.ExitCode;
  }
  if (!o.screenshot.empty()) {
    if (!display->SaveLastFramePng(o.screenshot)) {
      std::fprintf(stderr, "cannot write %s\n", o.screenshot.c_str());
      if (code == 0) code = 1;
    } else {
      std::printf("wrote %s\n", o.screenshot.c_str());
    }
  }
  UnwireGameClient(form);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return 2;
  int code = 1;
  try {
    code = Run(o);
  } catch (const std::exception& e) {
    // A start that fails on damaged data says so in a message box, naming the file, as a refused start does.
    WriteErrorLog(std::string("program: ") + e.what());
    if (!plat::IsHeadless()) std::fprintf(stderr, "error: %s\n", e.what());
    plat::ShowMessageBox(e.what());
    FinishMainUnit();
  } catch (...) {
    std::fprintf(stderr, "error: unknown exception\n");
    FinishMainUnit();
  }
  return code;
}
