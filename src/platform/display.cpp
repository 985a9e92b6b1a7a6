#include "platform/display.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/end_signals.h"
#include "platform/frame_update.h"
#include "platform/sdl_input.h"
#include "platform/surface_changes.h"
#include "platform/system.h"

namespace plat {

Display::Display() : back_(kScreenWidth, kScreenHeight), last_(kScreenWidth, kScreenHeight) {
  // Every draw into the frames is noted, so that what stays from frame to frame (a still ground) is put back
  // only where something was drawn over it.
  NoteDrawsInto(&back_);
  NoteDrawsInto(&last_);
}

Display::~Display() {
  StopNotingDraws(&back_);
  StopNotingDraws(&last_);
}

void Display::KeepLastFrame() {
  // The shown frame is kept by trading buffers, not by copying it: every frame is drawn whole over the back
  // surface (cleared first unless the stage covers it), so what it holds before that is never seen. The back
  // surface keeps its own clip and colour key.
  // The record of changes of the frame just shown ends when nothing read it while the frame was drawn (no
  // still ground was put back from it, as a fight's is every frame): from then on its draws are not looked up.
  if (!back_.Changes().TakeRead()) back_.Changes().End();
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

enum class PresentWay { Choose, Texture, Framebuffer };

PresentWay WayAsked() {
  const char* v = std::getenv("QE_PRESENT");
  if (v && std::strcmp(v, "texture") == 0) return PresentWay::Texture;
  if (v && std::strcmp(v, "framebuffer") == 0) return PresentWay::Framebuffer;
  return PresentWay::Choose;
}

// The framebuffer layouts the display writes itself: 32-bit with 8-bit channels, or the frame's own 5-6-5.
bool LayoutOf(const SDL_PixelFormat* f, FramebufferFormat& out) {
  if (f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0) {
    out = {4, f->Rshift, f->Gshift, f->Bshift, f->Amask};
    return true;
  }
  if (f->format == SDL_PIXELFORMAT_RGB565) {
    out = {2, 11, 5, 0, 0};
    return true;
  }
  return false;
}

class SdlDisplay final : public Display {
 public:
  ~SdlDisplay() override {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    DropRenderer();
    if (window_) SDL_DestroyWindow(window_);
    if (inited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Init(const DisplayOptions& o) {
    // SIGINT and SIGTERM are the program's own (end_signals.h), not a window's close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL's own double-click radius (32 pixels, meant for fingers) would pair a click with a quick click on a
    // neighbouring button; a double click is the desktop's.
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, std::to_string(kDoubleClickMs).c_str());
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, std::to_string(kDoubleClickRadius).c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL video");
    inited_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    title_ = GbkToUtf8(o.titleGbk);
    flags_ = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullScreen) flags_ |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    fullScreen_ = o.fullScreen;
    const PresentWay asked = WayAsked();
    if (asked != PresentWay::Framebuffer) {
      // The window stays hidden until the way is chosen: a renderer that runs on the processor is dropped with
      // its window.
      if (!MakeWindow(SDL_WINDOW_HIDDEN)) return false;
      if (MakeRenderer() && (asked == PresentWay::Texture || RendererAccelerated())) {
        SDL_ShowWindow(window_);
        SDL_StartTextInput();
        return true;
      }
      if (renderer_) std::fprintf(stderr, "display: no accelerated renderer; the window's framebuffer shows frames\n");
      DropRenderer();
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    // The window's own framebuffer, written by the display (not one that SDL backs with a GL texture).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!MakeWindow(0)) return false;
    if (!TakeSurface()) {
      // A window whose framebuffer was taken takes no renderer: a new one for the renderer.
      std::fprintf(stderr, "display: the window's framebuffer cannot be used (%s); a renderer shows the frames\n",
                   SDL_GetError());
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      surface_ = nullptr;
      if (!MakeWindow(0) || !MakeRenderer()) return false;
    }
    SDL_StartTextInput();
    return true;
  }

  void Present() override {
    if (renderer_) PresentTexture();
    else PresentFramebuffer();
    KeepLastFrame();
  }

  bool SetFullScreen(bool on) override {
    if (on == fullScreen_) return true;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    fullScreen_ = on;
    showWhole_ = true;
    return true;
  }
  bool FullScreen() const override { return fullScreen_; }
  void SetTitle(const std::string& titleGbk) override { SDL_SetWindowTitle(window_, GbkToUtf8(titleGbk).c_str()); }
  bool Headless() const override { return false; }

 protected:
  void PollWindowEvents(std::vector<InputEvent>& out) override {
    SDL_Event e;
    bool showAgain = false;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            showAgain = true;
            break;
          default:
            break;
        }
      }
      input_.Translate(e, out);
    }
    // The window lost what it showed (uncovered, resized): the frame shown last is shown again at once, also
    // while the game draws no frames.
    if (showAgain) ShowLastAgain();
  }

 private:
  bool Fail(const char* what) {
    std::fprintf(stderr, "display: cannot make the %s: %s\n", what, SDL_GetError());
    return false;
  }

  bool MakeWindow(Uint32 extra) {
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                               kScreenHeight, flags_ | extra);
    return window_ || Fail("window");
  }

  bool MakeRenderer() {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return Fail("renderer");
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    if (!texture_) return Fail("texture");
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    input_.SetPictureArea({});  // the logical size turns the mouse's coordinates
    showWhole_ = true;
    return true;
  }

  void DropRenderer() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
  }

  // Accelerated for real: SDL's flag, and for an OpenGL renderer a GL that does not run on the processor.
  bool RendererAccelerated() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return false;
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return true;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!SDL_GL_GetCurrentContext() || !getString) return true;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    return !name || !SoftwareGlRenderer(reinterpret_cast<const char*>(name));
  }

  // The window's framebuffer as it stands (a new one after the window's size changed): false when there is
  // none or its layout is not one the display writes. A new one is cleared and the whole frame goes to it.
  bool TakeSurface() {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return false;
    if (s == surface_ && s->pixels == fb_.pixels && s->w == fb_.width && s->h == fb_.height) return true;
    FramebufferFormat layout;
    if (!LayoutOf(s->format, layout)) {
      SDL_SetError("framebuffer layout %s", SDL_GetPixelFormatName(s->format->format));
      return false;
    }
    surface_ = s;
    fb_ = {s->pixels, s->w, s->h, s->pitch, layout};
    area_ = PictureArea(s->w, s->h, kScreenWidth, kScreenHeight);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    input_.SetPictureArea(ww == s->w && wh == s->h ? area_ : PictureArea(ww, wh, kScreenWidth, kScreenHeight));
    ClearOutside(fb_, area_);
    showWhole_ = true;
    return true;
  }

  void PresentTexture() {
    if (showWhole_) {
      SDL_UpdateTexture(texture_, nullptr, std::as_const(back_).Pixels(), back_.Pitch());
    } else {
      changes_.clear();
      FindChangedRects(back_, last_, changes_, kScreenHeight, 1);
      if (changes_.empty()) return;  // the frame shown already
      // The rows from the first changed one to the last, whole: one upload.
      const SDL_Rect rows{0, changes_[0].top, kScreenWidth, changes_[0].Height()};
      SDL_UpdateTexture(texture_, &rows, std::as_const(back_).Pixels() + static_cast<size_t>(rows.y) * kScreenWidth, back_.Pitch());
    }
    ShowTexture();
  }

  void ShowTexture() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    showWhole_ = false;
  }

  void PresentFramebuffer() {
    if (!TakeSurface()) return;
    if (showWhole_) {
      changes_.assign(1, Rect{0, 0, kScreenWidth, kScreenHeight});
      SendToFramebuffer(back_, true);
      return;
    }
    // The framebuffer shows the last frame: it is written where this one differs, and only that is sent.
    const bool lock = SDL_MUSTLOCK(surface_);
    if (lock && SDL_LockSurface(surface_) != 0) {
      showWhole_ = true;  // the framebuffer still shows the frame before
      return;
    }
    changes_.clear();
    WriteChangedFrame(back_, last_, fb_, area_, changes_);
    if (lock) SDL_UnlockSurface(surface_);
    if (changes_.empty()) return;  // the frame shown already
    sent_.clear();
    for (const Rect& d : changes_) sent_.push_back(SDL_Rect{d.left, d.top, d.Width(), d.Height()});
    SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
  }

  // Writes the changed parts of the frame into the framebuffer and sends them (the whole window when asked).
  void SendToFramebuffer(const Surface& frame, bool whole) {
    const bool lock = SDL_MUSTLOCK(surface_);
    if (lock && SDL_LockSurface(surface_) != 0) return;
    sent_.clear();
    for (const Rect& part : changes_) {
      const Rect d = WriteFramePart(frame, part, fb_, area_);
      if (!d.Empty()) sent_.push_back(SDL_Rect{d.left, d.top, d.Width(), d.Height()});
    }
    if (lock) SDL_UnlockSurface(surface_);
    if (whole) SDL_UpdateWindowSurface(window_);
    else if (!sent_.empty()) SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
    showWhole_ = false;
  }

  void ShowLastAgain() {
    if (renderer_) {
      if (showWhole_) SDL_UpdateTexture(texture_, nullptr, std::as_const(last_).Pixels(), last_.Pitch());
      ShowTexture();
      return;
    }
    if (!TakeSurface()) return;
    changes_.assign(1, Rect{0, 0, kScreenWidth, kScreenHeight});
    SendToFramebuffer(last_, true);
  }

  bool inited_ = false;
  bool fullScreen_ = false;
  bool showWhole_ = true;  // the window does not show the last frame: the next one goes whole
  std::string title_;
  Uint32 flags_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // the texture way; none on the framebuffer way
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's framebuffer (owned by the window)
  FramebufferView fb_;
  Rect area_{};  // where the picture shows in the framebuffer
  std::vector<Rect> changes_;
  std::vector<SDL_Rect> sent_;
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
