// The client in-process for end-to-end tests, built by the same wiring as the program entry: only the display
// (headless), the clock (fake) and the program folder with the launcher's switches are the test's; one loop
// step at a time, input injected through the display, shutdown.
// Header-only: it uses the shell, which the test kit library itself does not link.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "app/qe_game.h"
#include "app/qe_wiring.h"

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
  // The client built by the game's wiring, as the program entry builds it, from the program folder with the
  // launcher's switches on the headless display.
  void Start(const std::filesystem::path& programFolder, std::vector<std::string> params) {
    TGameClientOutside outside;
    outside.programFolder = programFolder;
    outside.params = std::move(params);
    outside.display = &display;
    form = WireGameClient(outside);
  }
  void Stop() {
    UnwireGameClient(form);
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
  // Typed text, a character event per byte (handled by the next steps).
  void InjectText(const std::string& text) {
    for (char c : text) {
      plat::InputEvent e;
      e.type = plat::InputType::Char;
      e.ch = static_cast<uint8_t>(c);
      display.InjectEvent(e);
    }
  }
};

}  // namespace testkit
