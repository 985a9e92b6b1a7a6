// Header-only, so that it links with the UI library it fakes for.
// Stand-ins for the services the widget library draws through, for tests of windows and widgets:
// a block-glyph text renderer that records what it drew, a picture store of generated pictures, and an
// item store with named items. UiTestEnv installs them over an 800x600 in-memory back surface.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"

namespace testkit {

// Draws every character as a filled block of its cells in the text colour (inset by one pixel left and
// right, two pixels top and bottom); blanks draw no block; opaque texts fill their cells with the back colour
// first. Cell widths are 8, 10 and 12 by font type (one more with style 1).
class UiFakeText : public Tqe_UiText {
 public:
  struct Call {
    int font = 0, x = 0, y = 0;
    bool transparent = true;
    std::string text;
    int lineHeight = 0, wrapWidth = 0;
    uint16_t back = 0, fore = 0;
    int style = 0;
  };
  std::vector<Call> calls;

  int DrawText(plat::SurfaceView dst, int fontType, int x, int y, bool transparent, std::string_view text,
               int lineHeight, int wrapWidth, uint16_t backColor, uint16_t textColor, int style) override;
  int TextWidth(int fontType, std::string_view text, int style) override;
  static int CellWidth(int fontType, int style);
  // The first recorded call whose text equals `text`; nullptr when none.
  const Call* Find(const std::string& text) const;
};

// Pictures made by the test: a solid rectangle of one colour (0 is the transparent key), or any pixels.
class UiFakePictures : public Tqe_UiPictures {
 public:
  int Add(const std::string& name, int width, int height, uint16_t colour);
  plat::Surface& Get(int index) { return *pictures_[static_cast<size_t>(index)]; }
  struct Draw {
    int index = -1, x = 0, y = 0;
    plat::Rect src{};
    bool transparent = true;
  };
  std::vector<Draw> draws;

  int IndexOfPicture(std::string_view name) override;
  void DrawPicture(int index, plat::Surface& dst, int x, int y, bool transparent) override;
  void DrawPicturePart(int index, plat::Surface& dst, int x, int y, const plat::Rect& src,
                       bool transparent) override;
  bool IsPictureOpaqueAt(int index, int x, int y) override;

 private:
  std::map<std::string, int> names_;
  std::vector<std::unique_ptr<plat::Surface>> pictures_;
};

class UiFakeItems : public Tqe_UiItems {
 public:
  std::map<uint16_t, std::string> names;
  struct Icon {
    int x = 0, y = 0, code = 0;
  };
  std::vector<Icon> icons;
  std::vector<int> workSurfaceCodes;

  void DrawIcon(plat::SurfaceView dst, int x, int y, int itemCode, int amount, bool transparent) override;
  void PutIconOnWorkSurface(int itemCode) override { workSurfaceCodes.push_back(itemCode); }
  bool ItemNameOfCode(uint16_t itemCode, std::string& name) override;
};

// Installs the fakes, a fake clock, a Chinese (PRC) locale and an 800x600 back surface; restores everything when it goes.
// With sharedWindows, the window manager and the shared dialogs are created too.
class UiTestEnv {
 public:
  explicit UiTestEnv(bool sharedWindows = true);
  ~UiTestEnv();
  UiTestEnv(const UiTestEnv&) = delete;
  UiTestEnv& operator=(const UiTestEnv&) = delete;

  // Moves the game clock (CurrentTimeMs) on.
  void Advance(uint32_t ms);
  // One frame of the window manager: hover cleared, every window updated and drawn.
  void Frame();
  // Moves the mouse and runs a frame so that the hover target is found.
  void HoverAt(int x, int y);

  plat::Surface back{800, 600};
  plat::FakeClock clock;
  UiFakeText text;
  UiFakePictures pictures;
  UiFakeItems items;
};

// An item link of the chat editor: NUL, u16 code, u16 value, attribute byte.
std::string ItemLink(uint16_t code, uint16_t value = 1, uint8_t attribute = 0);

// ---- definitions ----


inline int UiFakeText::CellWidth(int fontType, int style) {
  int cw = fontType == 1 ? 10 : fontType == 2 ? 12 : 8;
  return cw + (style == 1 ? 1 : 0);
}

inline int UiFakeText::DrawText(plat::SurfaceView dst, int fontType, int x, int y, bool transparent, std::string_view text,
                         int lineHeight, int wrapWidth, uint16_t backColor, uint16_t textColor, int style) {
  calls.push_back({fontType, x, y, transparent, std::string(text), lineHeight, wrapWidth, backColor, textColor,
                   style});
  int cw = CellWidth(fontType, style);
  int penX = x, penY = y;
  size_t i = 0;
  while (i < text.size()) {
    bool pair = static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size();
    int cells = pair ? 2 : 1;
    if (penX + cells * cw > x + wrapWidth && penX > x) {
      penX = x;
      penY += lineHeight;
    }
    if (dst.Valid()) {
      if (!transparent) plat::FillRect(dst, plat::MakeRect(penX, penY, cells * cw, lineHeight), backColor);
      if (text[i] != ' ') {
        plat::FillRect(dst, plat::Rect{penX + 1, penY + 2, penX + cells * cw - 1, penY + lineHeight - 2}, textColor);
      }
    }
    penX += cells * cw;
    i += pair ? 2 : 1;
  }
  return penY + lineHeight;
}

inline int UiFakeText::TextWidth(int fontType, std::string_view text, int style) {
  return static_cast<int>(text.size()) * CellWidth(fontType, style);
}

inline const UiFakeText::Call* UiFakeText::Find(const std::string& text) const {
  for (const Call& c : calls) {
    if (c.text == text) return &c;
  }
  return nullptr;
}

inline int UiFakePictures::Add(const std::string& name, int width, int height, uint16_t colour) {
  auto s = std::make_unique<plat::Surface>(width, height);
  s->Fill(colour);
  s->SetColorKey(0);
  pictures_.push_back(std::move(s));
  int index = static_cast<int>(pictures_.size()) - 1;
  names_[name] = index;
  return index;
}

inline int UiFakePictures::IndexOfPicture(std::string_view name) {
  auto it = names_.find(std::string(name));
  return it == names_.end() ? -1 : it->second;
}

inline void UiFakePictures::DrawPicture(int index, plat::Surface& dst, int x, int y, bool transparent) {
  if (index < 0 || index >= static_cast<int>(pictures_.size())) return;
  plat::Surface& p = *pictures_[static_cast<size_t>(index)];
  DrawPicturePart(index, dst, x, y, plat::Rect{0, 0, p.Width(), p.Height()}, transparent);
}

inline void UiFakePictures::DrawPicturePart(int index, plat::Surface& dst, int x, int y, const plat::Rect& src,
                                     bool transparent) {
  draws.push_back({index, x, y, src, transparent});
  if (index < 0 || index >= static_cast<int>(pictures_.size())) return;
  pictures_[static_cast<size_t>(index)]->DrawTo(dst.View(), x, y, src, transparent);
}

inline bool UiFakePictures::IsPictureOpaqueAt(int index, int x, int y) {
  if (index < 0 || index >= static_cast<int>(pictures_.size())) return false;
  plat::Surface& p = *pictures_[static_cast<size_t>(index)];
  if (x < 0 || y < 0 || x >= p.Width() || y >= p.Height()) return false;
  return p.GetPixel(x, y) != 0;
}

inline void UiFakeItems::DrawIcon(plat::SurfaceView, int x, int y, int itemCode, int, bool) {
  icons.push_back({x, y, itemCode});
}

inline bool UiFakeItems::ItemNameOfCode(uint16_t itemCode, std::string& name) {
  auto it = names.find(itemCode);
  if (it == names.end()) return false;
  name = it->second;
  return true;
}

inline UiTestEnv::UiTestEnv(bool sharedWindows) {
  clock.monotonic = 1'000'000;
  plat::SetClockForTests(&clock);
  SetGameClockOrigin();
  CurrentTimeMs = ElapsedMsSinceStart();
  SetUiText(&text);
  SetUiPictures(&pictures);
  SetUiItems(&items);
  SetUiBackSurface(&back);
  ResetUiHooks();
  UiHooks().localeIsChinese = [] { return true; };  // typed pairs are GB unless a test says otherwise
  if (sharedWindows) {
    CreateSharedWindows();
  } else {
    qe_MenuHandler = new Tqe_MenuHandler();
  }
}

inline UiTestEnv::~UiTestEnv() {
  DestroySharedWindows();
  ResetUiHooks();
  SetUiBackSurface(nullptr);
  SetUiText(nullptr);
  SetUiPictures(nullptr);
  SetUiItems(nullptr);
  plat::SetClockForTests(nullptr);
  SetGameClockOrigin();
  CurrentTimeMs = 0;
}

inline void UiTestEnv::Advance(uint32_t ms) {
  clock.Advance(ms);
  CurrentTimeMs = ElapsedMsSinceStart();
}

inline void UiTestEnv::Frame() {
  qe_MenuHandler->BeginFrame();
  qe_MenuHandler->DrawAll();
}

inline void UiTestEnv::HoverAt(int x, int y) {
  qe_MenuHandler->SetMousePos(x, y);
  Frame();
}

inline std::string ItemLink(uint16_t code, uint16_t value, uint8_t attribute) {
  return plat::ByteWriter().U8(0).U16(code).U16(value).U8(attribute).Take();
}

}  // namespace testkit
