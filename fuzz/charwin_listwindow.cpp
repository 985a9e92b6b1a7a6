// The shared list window with random bounds, lines, modes, scroll positions, tooltip rows and clicks.
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/charwin/qe_vorform.h"
#include "platform/bytes.h"
#include "ui/qe_menu.h"
#include "ui/qe_vorscroll.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tqe_MenuHandler* menu = [] {
    qe_MenuHandler = new Tqe_MenuHandler();
    return qe_MenuHandler;
  }();
  static TVor_Form w;
  plat::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  w.Close();
  w.SetBounds(in.U16() % 1000, in.U16() % 800, in.U16() % 1000, in.U16() % 800);
  const int lines = in.U8();
  for (int i = 0; i < lines && !in.Failed(); ++i) w.AddLine(std::string(in.U8() % 100, 'a'));
  w.Title = std::string(in.U8(), 'b');
  w.TextLeft = in.U8();
  w.Open(static_cast<uint8_t>(in.U8()));
  w.ListStyle = in.U8() % 3;
  w.ScrollBar->TopLine = static_cast<int16_t>(in.U16());
  w.TooltipMode = in.U8() & 1;
  w.ArmTooltip(static_cast<int16_t>(in.U16()));
  w.SetRowHeight(in.U8());
  w.MoveScrollBar(static_cast<int16_t>(in.U16()), static_cast<int16_t>(in.U16()));
  while (!in.Failed() && in.Remaining() >= 5) {
    menu->MouseX = in.U16() % 800;
    menu->MouseY = in.U16() % 600;
    const uint8_t what = in.U8() % 3;
    if (what == 0) w.MouseDown(0, 0, 0);
    else if (what == 1) w.RightMouseDown(0, 0, 0);
    else w.Update(*menu);
  }
  return 0;
}
