// The game window: one 800x600 RGB565 back surface that every frame is drawn into, shown by Present
// (the flip), windowed or full screen. Two back ends behind this interface: SDL2 (a real window) and headless
// (no window; keeps the last presented frame, which can be written to a PNG file). The SDL window shows a frame
// one of two ways, chosen by what the display offers: where the renderer is accelerated, the changed rows are
// uploaded to an RGB565 streaming texture shown at logical size 800x600 with nearest filtering and scaled to
// the resizable window; where it is not (no GPU: a GL that runs on the processor), the window's own framebuffer
// is written where the frame changed and only those rectangles are sent, scaled to fit the window by the
// display itself. A frame equal to the one shown is not sent at all. QE_PRESENT=texture or framebuffer picks
// one way whatever the display offers (a test aid). The window's input is read through PollEvents once per
// tick; a signal that ends the program (end_signals.h) comes as an End event there.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/surface.h"

namespace plat {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

struct DisplayOptions {
  bool headless = false;    // no window at all
  bool fullScreen = false;  // start full screen (desktop-sized, the picture scaled to fit)
  std::string titleGbk;     // window title as GBK text
};

class Display {
 public:
  virtual ~Display();

  // The frame being drawn (800x600, RGB565). Stays the same object for the display's life.
  Surface& BackSurface() { return back_; }

  // Shows the back surface (the flip) and keeps it as the last frame. The back surface then holds an earlier
  // frame: the next frame is drawn whole over it. Every draw into either is noted in its record of changes
  // (surface_changes.h), which travels with its pixels; a record that nothing read while its frame was drawn
  // ends when the frame is shown.
  virtual void Present() = 0;
  // Switches between window and full screen; false when the switch failed (the mode is then unchanged).
  virtual bool SetFullScreen(bool on) = 0;
  virtual bool FullScreen() const = 0;
  virtual void SetTitle(const std::string& titleGbk) = 0;
  virtual bool Headless() const = 0;
  // Appends the input that arrived since the last call (none when headless, except what tests inject), and
  // an End event once a signal has asked the program to end.
  void PollEvents(std::vector<InputEvent>& out);

  // The last presented frame (black before the first Present).
  const Surface& LastFrame() const { return last_; }
  // Writes the last presented frame as a 24-bit PNG. False when the file could not be written.
  bool SaveLastFramePng(const std::filesystem::path& path) const;

 protected:
  Display();
  void KeepLastFrame();  // the back surface becomes the last frame (their buffers trade places)
  virtual void PollWindowEvents(std::vector<InputEvent>& out) = 0;
  Surface back_;
  Surface last_;
};

// The display without a window, for tests and headless runs.
class HeadlessDisplay : public Display {
 public:
  HeadlessDisplay() = default;
  void Present() override { KeepLastFrame(); ++presentCount_; }
  bool SetFullScreen(bool on) override { fullScreen_ = on; return true; }
  bool FullScreen() const override { return fullScreen_; }
  void SetTitle(const std::string& titleGbk) override { title_ = titleGbk; }
  bool Headless() const override { return true; }

  // Queues an event for the next PollEvents (tests).
  void InjectEvent(const InputEvent& e) { pending_.push_back(e); }
  int PresentCount() const { return presentCount_; }
  const std::string& Title() const { return title_; }

 protected:
  void PollWindowEvents(std::vector<InputEvent>& out) override;

 private:
  bool fullScreen_ = false;
  int presentCount_ = 0;
  std::string title_;
  std::vector<InputEvent> pending_;
};

// True when the run should have no window: the "--headless" argument, or SDL_VIDEODRIVER set to "dummy" or
// "offscreen".
bool HeadlessRequested(int argc, char** argv);

// Makes the display the options ask for. When the SDL window cannot be made, logs the reason to stderr and
// gives the headless display. Also records the choice for IsHeadless().
std::unique_ptr<Display> CreateDisplay(const DisplayOptions& options);

// Writes a surface as a 24-bit RGB PNG (through libpng). False when the file could not be written.
bool WriteSurfacePng(const Surface& surface, const std::filesystem::path& path);

}  // namespace plat
