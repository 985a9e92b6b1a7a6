// The client in-process for end-to-end tests: headless display, fake clock, start-up from a program folder
// with the launcher's switches, one loop step at a time, input injected through the display, shutdown.
// Header-only: it uses the shell, which the test kit library itself does not link.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/qe_file.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "app/qe_game.h"
#include "text/qe_chinesetype.h"

namespace testkit {

class HeadlessClient {
 public:
  plat::FakeClock clock;
  plat::HeadlessDisplay display;
  std::unique_ptr<TForm1> form;

  // Headless mode and the fake clock; before any data is made.
  void Prepare() {
    plat::SetHeadless(true);
    plat::SetClockForTests(&clock);
  }
  // Folder roots, character set and main unit, then the main window's start-up and activation.
  void Start(const std::filesystem::path& programFolder, std::vector<std::string> params) {
    SetupFolderRootsFrom(programFolder.string());
    ReadChineseType();
    InitMainUnit();
    TForm1Options fo;
    fo.programFolder = programFolder;
    fo.params = std::move(params);
    fo.display = &display;
    form = std::make_unique<TForm1>(std::move(fo));
    form->FormCreate();
    form->AppActivate();
  }
  void Stop() {
    if (form) form->FormDestroy();
    form.reset();
    FinishMainUnit();
    GatewayAddress.clear();
    GatewayPort = 0;
    plat::SetClockForTests(nullptr);
    plat::ForgetDirectoryCache();
  }
  // One pass of the program's loop: the display's events, the tick, 20 ms on the clock.
  void Step() {
    std::vector<plat::InputEvent> events;
    display.PollEvents(events);
    for (const auto& e : events) form->HandleInput(e);
    form->DXTimer1Timer();
    clock.Advance(20);
  }
  // A key pressed and released (handled by the next steps).
  void InjectKey(plat::Key k) {
    plat::InputEvent e;
    e.type = plat::InputType::KeyDown;
    e.key = k;
    display.InjectEvent(e);
    e.type = plat::InputType::KeyUp;
    display.InjectEvent(e);
  }
};

}  // namespace testkit
