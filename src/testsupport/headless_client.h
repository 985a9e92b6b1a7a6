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
    stopped_ = false;
    form = WireGameClient(outside);
  }
  // The program's shutdown after its loop; once (a test that stops the client itself is not stopped again).
  void Stop() {
    if (stopped_) return;
    stopped_ = true;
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
  // A key pressed and released with the modifier bits (plat::kShift ...) as the game window sends it: the key
  // down, its character when the key makes one, the key up (handled by the next steps).
  void InjectKey(plat::Key k, uint8_t shift = 0) {
    for (const plat::InputEvent& e : plat::KeyPressEvents(k, shift)) display.InjectEvent(e);
  }
  // Typed text as the keyboard types it: each character that a key types is that key's press (with Shift for
  // capitals and shifted signs), each other byte (GBK text, as an input method brings it) a character event
  // alone (handled by the next steps).
  void InjectText(const std::string& text) {
    for (char c : text) {
      plat::Key k = plat::Key::None;
      uint8_t shift = 0;
      if (plat::KeyOfChar(static_cast<uint8_t>(c), k, shift)) {
        InjectKey(k, shift);
        continue;
      }
      plat::InputEvent e;
      e.type = plat::InputType::Char;
      e.ch = static_cast<uint8_t>(c);
      display.InjectEvent(e);
    }
  }
  // Text as the window's text input brings it: a character event per byte and no key (a paste, an input method).
  void InjectChars(const std::string& text) {
    for (char c : text) {
      plat::InputEvent e;
      e.type = plat::InputType::Char;
      e.ch = static_cast<uint8_t>(c);
      display.InjectEvent(e);
    }
  }

 private:
  bool stopped_ = false;
};

}  // namespace testkit
