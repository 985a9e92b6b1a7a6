// Texts and keys into the editors and memos, texts with colour tags, and saved window records: the first byte chooses the target,
// the rest is a text (with item links) followed by typed bytes and keys.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "ui/qe_editor.h"
#include "ui/qe_memo.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vormemo.h"
#include "ui/qe_widget.h"

namespace fuzz_ui_text_input {
class Names : public Tqe_UiItems {
 public:
  void DrawIcon(plat::SurfaceView, int, int, int, int, bool) override {}
  void PutIconOnWorkSurface(int) override {}
  bool ItemNameOfCode(uint16_t code, std::string& name) override {
    if (code % 3 == 0) return false;
    name = std::string(code % 7, static_cast<char>(0xB0 + code % 5));
    return true;
  }
};

// Bytes below 0x40 are keys (with 0x80 meaning a character instead), others typed characters.
template <class W>
void Drive(W& w, const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = p[i];
    if (b < 0x30) {
      uint16_t key = static_cast<uint16_t>(b + 8);
      w.KeyDown(key, 0);
    } else {
      w.CharInput(b);
    }
    if ((i & 7) == 0) w.Paint();
  }
  w.Paint();
}
}  // namespace fuzz_ui_text_input

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_ui_text_input;
  if (size < 2) return 0;
  static Names names;
  static plat::Surface back(320, 200);
  SetUiItems(&names);
  SetUiBackSurface(&back);
  uint8_t choice = data[0];
  size_t split = 1 + data[1] % (size - 1);
  std::string text(reinterpret_cast<const char*>(data + 1), split - 1);
  const uint8_t* rest = data + split;
  size_t restSize = size - split;
  Tqe_Form window;
  window.SetBounds(10, 10, 300, 180);
  switch (choice % 6) {
    case 0:
    case 1: {
      auto* e = new Tqe_Editor(&window);
      e->SetBounds(0, 0, 40 + choice, 20);
      e->SetAlignment(choice & 2);
      e->SetMaxLength(choice % 40);
      e->SetNumbersOnly(choice & 8);
      e->MaxValue = choice;
      e->Focused = 1;
      e->SetText(text);
      if (choice & 16) Tqe_Editor::InsertItemLink(e, text.substr(0, 6));
      Drive(*e, rest, restSize);
      std::string links;
      AppendItemLinkData(*e, links);
      break;
    }
    case 2: {
      auto* m = choice & 8 ? new Tzu_GeneralMemo(&window) : new TDorn_Memo(&window);
      m->SetBounds(0, 0, 20 + choice, 30 + choice);
      m->MaxLength = choice + 2;
      m->SetText(text);
      Drive(*m, rest, restSize);
      break;
    }
    case 3: {
      auto* m = new TVor_Memo(&window);
      m->SetBounds(0, 0, 20 + choice, 30 + choice);
      m->WrapColumn = static_cast<uint8_t>(choice % 40);
      Drive(*m, rest, restSize);
      m->Rewrap(-1);
      m->Rewrap(choice % 4);
      break;
    }
    case 5: {
      std::string all(reinterpret_cast<const char*>(data + 1), size - 1);
      DrawTaggedText(choice, choice / 2, choice % 64, 0xFFFF, 0, choice % 3, all);
      (void)StripTextTags(all);
      break;
    }
    default: {
      Tqe_Form loaded;
      plat::ByteReader r(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
      loaded.LoadFromStream(r);
      break;
    }
  }
  SetUiBackSurface(nullptr);
  SetUiItems(nullptr);
  return 0;
}
