// Sample pictures of the shared list window's later lists at the sizes the lists place them (the treasure,
// tip and poke lists, the migration and storable-material lists, the virtual goods, the prize list, the
// logistics list and the ancient-weapon attributes), the stall's carpets, and three tips of the tip file.
// "get003" is shared by many windows: it is as large as the largest of them lays out (the sect and menu
// lists' 411 x 368; the bank's take-out list puts its close button and count up to 392 x 350), so that no
// window's button or text stands outside it.
#include <cstdint>
#include <string>

#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_trade.h"

namespace sampledata {
namespace sampledata_charwin_more {

// A tip record: number, title and text, each a length byte and its field.
std::string TipRecordBytes(const std::string& number, const std::string& title, const std::string& text) {
  std::string r(559, '\0');
  r[0] = static_cast<char>(number.size());
  r.replace(1, number.size(), number);
  r[6] = static_cast<char>(title.size());
  r.replace(7, title.size(), title);
  r[47] = static_cast<char>(text.size());
  r.replace(48, text.size(), text);
  return r;
}

void AddCharWinMoreContent(SampleFolder& f) {
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  struct Pic {
    const char* name;
    int w, h;
    uint16_t body;
  } pics[] = {
      {"amuse21", 353, 217, kListPaperColour}, {"child02", 290, 340, 0x4A6B}, {"lote02", 263, 312, 0x5289},
      {"maze", 464, 325, 0x39C8},    {"get003", 411, 368, kListBodyColour},
  };
  for (const Pic& p : pics) menu.Add(p.name, FramedPanel(p.w, p.h, p.body, 0x8C51, 0x1082));
  // The stall's ten carpets, previewed in the carpet and role style window.
  for (int i = 1; i <= 10; ++i)
    menu.Add("Venda" + std::to_string(i),
             FramedPanel(120, 100, static_cast<uint16_t>(0x4000 + 0x0841 * i), 0xFFE0, 0x1082));
  std::string tips = std::string(2, '\0') + std::string{3, 0};
  tips += TipRecordBytes("1", "如何移动", "在地图上点一下左键，人物就会走到那里。");
  tips += TipRecordBytes("2", "背包", "按右边的系统按钮打开背包，拖动物品可以放到快捷栏。");
  tips += TipRecordBytes("3", "聊天", "在聊天栏输入文字后按回车就能和附近的人说话。");
  f.progFiles["dat/tip.dat"] = tips;
}

TSampleRegistration registration("charwin_more", AddCharWinMoreContent);

}  // namespace sampledata_charwin_more
}  // namespace sampledata
