// The chat window's handling of a received chat body: the attached items, then the line with its item
// links (some unknown, some nameless, a lead byte at the end) on the channel the first byte picks, wrapped
// into rows, stored, drawn and right-clicked. The second byte sets the attached check and the font.
#include <cstddef>
#include <cstdint>
#include <string>

#include "windows/chat/qe_noteform.h"
#include "ui/qe_uiservices.h"

namespace fuzz_chat_lines {

// Item names by code: codes below 300 are named (length by code), 300..399 have an empty name, the rest
// are not in the table.
class FuzzItems : public Tqe_UiItems {
 public:
  void DrawIcon(plat::SurfaceView, int, int, int, int, bool) override {}
  void PutIconOnWorkSurface(int) override {}
  bool ItemNameOfCode(uint16_t code, std::string& name) override {
    if (code >= 400) return false;
    name = code >= 300 ? std::string() : std::string(1 + code % 13, static_cast<char>(0xB0 + code % 3));
    return true;
  }
};

}  // namespace fuzz_chat_lines

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_chat_lines;
  if (size < 2) return 0;
  static FuzzItems items;
  SetUiItems(&items);
  const uint8_t channel = data[0];
  const bool check = (data[1] & 1) != 0;
  {
    Tqe_NoteForm note;
    note.SetFontType(data[1] >> 1 & 3);
    std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
    // Several lines: the body split at 0xFE bytes, each handled as one received message.
    size_t start = 0;
    for (int n = 0; n < 64 && start <= body.size(); ++n) {
      size_t end = body.find('\xFE', start);
      if (end == std::string::npos) end = body.size();
      std::string message = body.substr(start, end - start);
      note.SetAttachedItems(message);
      note.AddChatLine(message, static_cast<uint8_t>(channel + n), check, n);
      start = end + 1;
    }
    note.Framed = true;
    note.Paint();
    note.RightMouseDown(0, 40, note.RowTop(0) + 2);
    note.LineUp();
    note.ScrollByThumb();
  }
  SetUiItems(nullptr);
  return 0;
}
