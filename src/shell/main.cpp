// Program entry: for now a small demonstration of the platform layer (the main window replaces this loop).
// Shows the 800x600 picture with a 20 ms tick until the window is closed or Esc is pressed.
//   --headless          no window (also chosen by SDL_VIDEODRIVER=dummy or offscreen)
//   --frames N          end after N ticks (a headless run without it does one tick)
//   --screenshot FILE   write the last frame as PNG at the end
//   --fullscreen        start full screen
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/loop.h"

namespace {

struct Options {
  bool headless = false;
  bool fullScreen = false;
  long frames = 0;  // 0: until closed
  std::string screenshot;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  o.headless = plat::HeadlessRequested(argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--headless") {
      continue;
    } else if (a == "--fullscreen") {
      o.fullScreen = true;
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      o.frames = std::strtol(argv[++i], &end, 10);
      if (!end || *end || o.frames < 1) {
        std::fprintf(stderr, "--frames needs a positive number\n");
        return false;
      }
    } else if (a == "--screenshot" && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--headless] [--frames N] [--screenshot FILE] [--fullscreen]\n", argv[0]);
      return false;
    }
  }
  if (o.headless && o.frames == 0) o.frames = 1;
  return true;
}

// A dark background, a frame with a border, a bar that grows with the tick count and the count in binary.
void DrawFrame(plat::Surface& s, long frame) {
  s.Fill(plat::Rgb565(16, 24, 48));
  s.FillRect(plat::MakeRect(40, 40, 720, 4), plat::Rgb565(200, 200, 220));
  s.FillRect(plat::MakeRect(40, 556, 720, 4), plat::Rgb565(200, 200, 220));
  s.FillRect(plat::MakeRect(40, 40, 4, 520), plat::Rgb565(200, 200, 220));
  s.FillRect(plat::MakeRect(756, 40, 4, 520), plat::Rgb565(200, 200, 220));
  const int width = static_cast<int>((frame * 8) % 680) + 8;
  s.FillRect(plat::MakeRect(60, 500, width, 24), plat::Rgb565(240, 180, 40));
  for (int bit = 0; bit < 16; ++bit) {
    const bool on = (frame >> bit) & 1;
    s.FillRect(plat::MakeRect(700 - bit * 40, 440, 32, 32), on ? plat::Rgb565(80, 220, 120) : plat::Rgb565(48, 56, 80));
  }
}

int Run(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return 2;
  auto display = plat::CreateDisplay({o.headless, o.fullScreen, "演示"});
  plat::TickPacer pacer;
  const int64_t start = plat::MonotonicMs();
  std::vector<plat::InputEvent> events;
  bool running = true;
  long frame = 0;
  while (running) {
    pacer.WaitNextTick();
    CurrentTimeMs = static_cast<uint32_t>(plat::MonotonicMs() - start) + 1000;
    events.clear();
    display->PollEvents(events);
    for (const auto& e : events) {
      if (e.type == plat::InputType::Quit || (e.type == plat::InputType::KeyDown && e.key == plat::Key::Escape)) {
        running = false;
      }
    }
    DrawFrame(display->BackSurface(), frame);
    display->Present();
    ++frame;
    if (o.frames > 0 && frame >= o.frames) running = false;
  }
  if (!o.screenshot.empty()) {
    if (!display->SaveLastFramePng(o.screenshot)) {
      std::fprintf(stderr, "cannot write %s\n", o.screenshot.c_str());
      return 1;
    }
    std::printf("wrote %s (%ld frames)\n", o.screenshot.c_str(), frame);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "error: unknown exception\n");
  }
  return 1;
}
