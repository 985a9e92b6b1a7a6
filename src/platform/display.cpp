#include "platform/display.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/end_signals.h"
#include "platform/sdl_input.h"
#include "platform/system.h"

namespace plat {

Display::Display() : back_(kScreenWidth, kScreenHeight), last_(kScreenWidth, kScreenHeight) {}

void Display::KeepLastFrame() {
  // The shown frame is kept by trading buffers, not by copying it: every frame is drawn whole over the back
  // surface (cleared first unless the stage covers it), so what it holds before that is never seen. The back
  // surface keeps its own clip and colour key.
  const Rect clip = back_.Clip();
  const uint16_t key = back_.ColorKey();
  std::swap(back_, last_);
  back_.SetClip(clip);
  back_.SetColorKey(key);
}

bool Display::SaveLastFramePng(const std::filesystem::path& path) const { return WriteSurfacePng(last_, path); }

void Display::PollEvents(std::vector<InputEvent>& out) {
  PollWindowEvents(out);
  if (TakeEndRequest()) {
    InputEvent e;
    e.type = InputType::End;
    out.push_back(e);
  }
}

void HeadlessDisplay::PollWindowEvents(std::vector<InputEvent>& out) {
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

namespace {

class SdlDisplay final : public Display {
 public:
  ~SdlDisplay() override {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (inited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Init(const DisplayOptions& o) {
    // SIGINT and SIGTERM are the program's own (end_signals.h), not a window's close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL video");
    inited_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const std::string title = GbkToUtf8(o.titleGbk);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                               kScreenHeight, flags);
    if (!window_) return Fail("window");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return Fail("renderer");
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    if (!texture_) return Fail("texture");
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    fullScreen_ = o.fullScreen;
    SDL_StartTextInput();
    return true;
  }

  void Present() override {
    SDL_UpdateTexture(texture_, nullptr, back_.Pixels(), back_.Pitch());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    KeepLastFrame();
  }

  bool SetFullScreen(bool on) override {
    if (on == fullScreen_) return true;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    fullScreen_ = on;
    return true;
  }
  bool FullScreen() const override { return fullScreen_; }
  void SetTitle(const std::string& titleGbk) override { SDL_SetWindowTitle(window_, GbkToUtf8(titleGbk).c_str()); }
  bool Headless() const override { return false; }

 protected:
  void PollWindowEvents(std::vector<InputEvent>& out) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_.Translate(e, out);
  }

 private:
  bool Fail(const char* what) {
    std::fprintf(stderr, "display: cannot make the %s: %s\n", what, SDL_GetError());
    return false;
  }

  bool inited_ = false;
  bool fullScreen_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SdlInputTranslator input_;
};

}  // namespace

bool HeadlessRequested(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] && std::strcmp(argv[i], "--headless") == 0) return true;
  }
  const char* drv = std::getenv("SDL_VIDEODRIVER");
  return drv && (std::strcmp(drv, "dummy") == 0 || std::strcmp(drv, "offscreen") == 0);
}

std::unique_ptr<Display> CreateDisplay(const DisplayOptions& options) {
  if (!options.headless) {
    auto d = std::make_unique<SdlDisplay>();
    if (d->Init(options)) {
      SetHeadless(false);
      return d;
    }
    std::fprintf(stderr, "display: running without a window\n");
  }
  SetHeadless(true);
  auto h = std::make_unique<HeadlessDisplay>();
  h->SetFullScreen(options.fullScreen);
  h->SetTitle(options.titleGbk);
  return h;
}

namespace {

struct PngFile {
  FILE* f = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngFile() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (f) std::fclose(f);
  }
};

// libpng reports errors by longjmp; everything with a destructor is set up before setjmp is armed.
bool WritePngRows(PngFile& p, const Surface& s, std::vector<png_byte>& row) {
  if (setjmp(png_jmpbuf(p.png))) return false;
  png_init_io(p.png, p.f);
  png_set_IHDR(p.png, p.info, static_cast<png_uint_32>(s.Width()), static_cast<png_uint_32>(s.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(p.png, p.info);
  for (int y = 0; y < s.Height(); ++y) {
    const uint16_t* src = s.Pixels() + static_cast<size_t>(y) * s.Width();
    for (int x = 0; x < s.Width(); ++x) {
      const uint16_t c = src[x];
      const int r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
      row[static_cast<size_t>(x) * 3] = static_cast<png_byte>((r << 3) | (r >> 2));
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>((g << 2) | (g >> 4));
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>((b << 3) | (b >> 2));
    }
    png_write_row(p.png, row.data());
  }
  png_write_end(p.png, nullptr);
  return true;
}

}  // namespace

bool WriteSurfacePng(const Surface& surface, const std::filesystem::path& path) {
  if (surface.Width() <= 0 || surface.Height() <= 0) return false;
  std::vector<png_byte> row(static_cast<size_t>(surface.Width()) * 3);
  bool ok;
  {
    PngFile p;
    p.f = std::fopen(path.c_str(), "wb");
    if (!p.f) return false;
    p.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!p.png) return false;
    p.info = png_create_info_struct(p.png);
    if (!p.info) return false;
    ok = WritePngRows(p, surface, row);
    if (ok && std::fflush(p.f) != 0) ok = false;
  }
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  return ok;
}

}  // namespace plat
