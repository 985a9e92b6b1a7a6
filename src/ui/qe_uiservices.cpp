#include "ui/qe_uiservices.h"

#include <algorithm>

#include "ui/qe_picturebox.h"

#include "foundation/qe_cachepic.h"
#include "platform/system.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_itempic.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"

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

// The program's text renderer (qe_Chinese); while it does not exist, texts are measured by their cells and
// not drawn.
class ChineseText : public NullText {
 public:
  int DrawText(plat::SurfaceView dst, int fontType, int x, int y, bool transparent, std::string_view text,
               int lineHeight, int wrapWidth, uint16_t back, uint16_t fore, int style) override {
    if (!qe_Chinese || !dst.Valid()) return NullText::DrawText(dst, fontType, x, y, transparent, text, lineHeight,
                                                               wrapWidth, back, fore, style);
    auto st = static_cast<uint8_t>(style);
    switch (fontType) {
      case 1: return qe_Chinese->DrawTextMedium(x, y, st, fore, back, wrapWidth, lineHeight, text, dst, transparent);
      case 2: return qe_Chinese->DrawTextLarge(x, y, st, fore, back, wrapWidth, lineHeight, text, dst, transparent);
      default: return qe_Chinese->DrawText(x, y, st, fore, back, wrapWidth, lineHeight, text, dst, transparent);
    }
  }
  int TextWidth(int fontType, std::string_view text, int style) override {
    if (!qe_Chinese) return NullText::TextWidth(fontType, text, style);
    auto st = static_cast<uint8_t>(style);
    switch (fontType) {
      case 1: return qe_Chinese->TextWidthMedium(text, st);
      case 2: return qe_Chinese->TextWidthLarge(text, st);
      default: return qe_Chinese->TextWidth(text, st);
    }
  }
};

// The window picture store (qe_CachePicDB); while it does not exist there are no pictures.
class StorePictures : public Tqe_UiPictures, public Tqe_UiPictureSizes {
 public:
  int IndexOfPicture(std::string_view name) override { return qe_CachePicDB ? qe_CachePicDB->IndexOfPicture(name) : -1; }
  void DrawPicture(int index, plat::Surface& dst, int x, int y, bool transparent) override {
    if (qe_CachePicDB && index >= 0 && index < Tqe_CachePicDB::kMaxPictures) {
      qe_CachePicDB->DrawPicture(index, dst, x, y, transparent);
    }
  }
  void DrawPicturePart(int index, plat::Surface& dst, int x, int y, const plat::Rect& src, bool transparent) override {
    if (qe_CachePicDB && index >= 0 && index < Tqe_CachePicDB::kMaxPictures) {
      qe_CachePicDB->DrawPicturePart(index, dst, x, y, src, transparent);
    }
  }
  bool IsPictureOpaqueAt(int index, int x, int y) override {
    return qe_CachePicDB && index >= 0 && index < Tqe_CachePicDB::kMaxPictures &&
           qe_CachePicDB->IsPictureOpaqueAt(index, x, y);
  }
  bool PictureSize(int index, int& width, int& height) override {
    if (!qe_CachePicDB || index < 0 || index >= Tqe_CachePicDB::kMaxPictures) return false;
    if (qe_CachePicDB->Record(index).PixelPos < 0 && !qe_CachePicDB->LoadPixels(index)) return false;
    const PictureSlot& slot = qe_CachePicDB->Slot(qe_CachePicDB->Record(index).Slot);
    width = slot.Width;
    height = slot.Height;
    return true;
  }
};

Tqe_DXSurItemDB* gIconStore = nullptr;

// The item icon store (drawing on its own back surface) and the item table.
class StoreItems : public Tqe_UiItems {
 public:
  void DrawIcon(plat::SurfaceView, int x, int y, int itemCode, int, bool transparent) override {
    if (gIconStore && itemCode > 0 && itemCode <= 0xFFFF) {
      gIconStore->DrawIcon(x, y, static_cast<uint16_t>(itemCode), transparent);
    }
  }
  void PutIconOnWorkSurface(int itemCode) override {
    if (gIconStore && itemCode > 0 && itemCode <= 0xFFFF) gIconStore->PutIconOnDragSurface(static_cast<uint16_t>(itemCode));
  }
  bool ItemNameOfCode(uint16_t itemCode, std::string& name) override {
    uint16_t index = ItemIndexOfCode(itemCode);
    if (index == 0 || index >= kItemSlots) return false;  // slot 0 is the no-item record
    name = ItemTable[index].Name;
    return true;
  }
};

ChineseText gNullText;
StorePictures gNullPictures;
StoreItems gNullItems;
Tqe_UiText* gText = &gNullText;
Tqe_UiPictures* gPictures = &gNullPictures;
Tqe_UiItems* gItems = &gNullItems;
plat::Surface* gBack = nullptr;
Tqe_UiHooks gUiservicesHooks;

}  // namespace

void SetUiText(Tqe_UiText* text) { gText = text ? text : &gNullText; }
void SetUiPictures(Tqe_UiPictures* pictures) { gPictures = pictures ? pictures : &gNullPictures; }
void SetUiItemIconStore(Tqe_DXSurItemDB* store) { gIconStore = store; }
void SetUiItems(Tqe_UiItems* items) { gItems = items ? items : &gNullItems; }
Tqe_UiText& UiText() { return *gText; }
Tqe_UiPictures& UiPictures() { return *gPictures; }
Tqe_UiItems& UiItems() { return *gItems; }

void SetUiBackSurface(plat::Surface* surface) { gBack = surface; }
plat::Surface* UiBackSurfaceObject() { return gBack; }
plat::SurfaceView UiBackSurface() { return gBack ? gBack->View() : plat::SurfaceView{}; }

void UiDrawPicture(int index, int x, int y, bool transparent) {
  if (gBack) gPictures->DrawPicture(index, *gBack, x, y, transparent);
}

void UiDrawPicturePart(int index, int x, int y, const plat::Rect& src, bool transparent) {
  if (gBack) gPictures->DrawPicturePart(index, *gBack, x, y, src, transparent);
}

namespace {

// Along one axis: the source ranges of a picture `size` long and where each lands in a box `box` long.
struct PicturePiece {
  int from, to, at;
};
int PicturePieces(int size, int box, int border, PicturePiece (&pieces)[2]) {
  if (size <= box) {
    pieces[0] = {0, size, 0};
    return 1;
  }
  border = std::clamp(border, 0, box / 2);
  pieces[0] = {0, box - border, 0};
  pieces[1] = {size - border, size, box - border};
  return border > 0 ? 2 : 1;
}

}  // namespace

void UiDrawPictureIn(int index, const plat::Rect& box, int border, bool transparent) {
  if (!gBack || index < 0 || box.Empty()) return;
  int width = 0, height = 0;
  auto* sizes = dynamic_cast<Tqe_UiPictureSizes*>(gPictures);
  if (!sizes || !sizes->PictureSize(index, width, height)) {
    gPictures->DrawPicturePart(index, *gBack, box.left, box.top, plat::Rect{0, 0, box.Width(), box.Height()},
                               transparent);
    return;
  }
  PicturePiece across[2], down[2];
  const int columns = PicturePieces(width, box.Width(), border, across);
  const int rows = PicturePieces(height, box.Height(), border, down);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      gPictures->DrawPicturePart(index, *gBack, box.left + across[c].at, box.top + down[r].at,
                                 plat::Rect{across[c].from, down[r].from, across[c].to, down[r].to}, transparent);
}

Tqe_UiHooks& UiHooks() { return gUiservicesHooks; }
void ResetUiHooks() { gUiservicesHooks = Tqe_UiHooks{}; }

std::string ConvertTypedPair(const std::string& pair) {
  bool gb = gUiservicesHooks.localeIsChinese ? gUiservicesHooks.localeIsChinese() : !plat::TypedTextIsBig5();
  if (gb) return pair;
  std::string converted = gUiservicesHooks.big5ToGb ? gUiservicesHooks.big5ToGb(pair) : Big5ToGb(pair);
  // A conversion that does not yield one double-byte character keeps the typed bytes.
  return converted.size() == 2 ? converted : pair;
}

bool TakeTypedByte(uint8_t ch, uint8_t& leadPending, std::string& pending) {
  // DEL (0x7F) is no text either, and drops a waiting lead byte.
  if (ch == 0x7F) {
    leadPending = 0;
    pending.clear();
    return false;
  }
  const bool trail = (ch >= 0x40 && ch <= 0x7E) || (ch >= 0x80 && ch <= 0xFE);
  if (leadPending) {
    leadPending = 0;
    if (trail) {
      pending += static_cast<char>(ch);
      pending = ConvertTypedPair(pending);
      return true;
    }
    pending.clear();  // a lead without its trail is no character
  }
  pending.assign(1, static_cast<char>(ch));
  if (ch >= 0x81 && ch <= 0xFE) {
    leadPending = 1;
    return false;
  }
  if (ch >= 0x80) {
    pending.clear();
    return false;
  }
  return true;
}
