#include "ui/qe_uiservices.h"

namespace {

class NullText : public Tqe_UiText {
 public:
  int DrawText(plat::SurfaceView, int, int, int y, bool, std::string_view, int lineHeight, int, uint16_t, uint16_t,
               int) override {
    return y + lineHeight;
  }
  int TextWidth(int fontType, std::string_view text, int style) override {
    int cell = fontType == 1 ? 10 : fontType == 2 ? 12 : 8;
    return static_cast<int>(text.size()) * (cell + (style == 1 ? 1 : 0));
  }
};

class NullPictures : public Tqe_UiPictures {
 public:
  int IndexOfPicture(std::string_view) override { return -1; }
  void DrawPicture(int, plat::SurfaceView, int, int, bool) override {}
  void DrawPicturePart(int, plat::SurfaceView, int, int, const plat::Rect&, bool) override {}
  bool IsPictureOpaqueAt(int, int, int) override { return false; }
};

class NullItems : public Tqe_UiItems {
 public:
  void DrawIcon(plat::SurfaceView, int, int, int, int, bool) override {}
  void PutIconOnWorkSurface(int) override {}
  bool ItemNameOfCode(uint16_t, std::string&) override { return false; }
};

NullText gNullText;
NullPictures gNullPictures;
NullItems gNullItems;
Tqe_UiText* gText = &gNullText;
Tqe_UiPictures* gPictures = &gNullPictures;
Tqe_UiItems* gItems = &gNullItems;
plat::SurfaceView gBack{};
Tqe_UiHooks gHooks;

}  // namespace

void SetUiText(Tqe_UiText* text) { gText = text ? text : &gNullText; }
void SetUiPictures(Tqe_UiPictures* pictures) { gPictures = pictures ? pictures : &gNullPictures; }
void SetUiItems(Tqe_UiItems* items) { gItems = items ? items : &gNullItems; }
Tqe_UiText& UiText() { return *gText; }
Tqe_UiPictures& UiPictures() { return *gPictures; }
Tqe_UiItems& UiItems() { return *gItems; }

void SetUiBackSurface(plat::SurfaceView view) { gBack = view; }
plat::SurfaceView UiBackSurface() { return gBack; }

Tqe_UiHooks& UiHooks() { return gHooks; }
void ResetUiHooks() { gHooks = Tqe_UiHooks{}; }

std::string ConvertTypedPair(const std::string& pair) {
  bool chinese = gHooks.localeIsChinese ? gHooks.localeIsChinese() : true;
  if (chinese || !gHooks.big5ToGb) return pair;
  std::string converted = gHooks.big5ToGb(pair);
  // A conversion that does not yield one double-byte character keeps the typed bytes.
  return converted.size() == 2 ? converted : pair;
}
