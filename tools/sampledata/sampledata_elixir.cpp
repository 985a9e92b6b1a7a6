// Sample data of the inner-elixir pages: the elixir, the steadying bead and the strengthening charm (list-3
// goods with icons of their own), the two page backgrounds and the six action buttons (strips of three
// frames, their words drawn by the labels, which run after this content by name).
#include <cstdio>
#include <string>
#include <vector>

#include "sample_pictures.h"
#include "sampledata.h"

namespace sampledata {
namespace sampledata_elixir {

constexpr int kButtonWidth = 77, kButtonHeight = 29;

// Three frames side by side (up, pressed, unavailable), each a framed panel.
SamplePicture ButtonStrip(uint16_t body) {
  const uint16_t bodies[3] = {body, static_cast<uint16_t>((body >> 1) & 0x7BEF), 0x738E};
  SamplePicture strip{3 * kButtonWidth, kButtonHeight, {}};
  strip.pixels.resize(static_cast<size_t>(strip.width) * kButtonHeight);
  for (int f = 0; f < 3; ++f) {
    const SamplePicture frame = FramedPanelPicture(kButtonWidth, kButtonHeight, bodies[f], 0xEF5B, 0x3186);
    for (int y = 0; y < kButtonHeight; ++y)
      for (int x = 0; x < kButtonWidth; ++x)
        strip.pixels[static_cast<size_t>(y) * strip.width + f * kButtonWidth + x] =
            frame.pixels[static_cast<size_t>(y) * kButtonWidth + x];
  }
  return strip;
}

void AddElixirContent(SampleFolder& f) {
  struct TGood {
    uint16_t code;
    const char* name;
    const char* text;
    uint16_t icon, colour;
  };
  const TGood goods[] = {{37309, "五行内丹(金)", "服下可修炼内丹。", 9701, 0xFEA0},
                         {37534, "定性珠", "强化内丹之用。", 9702, 0x07FF},
                         {62803, "菩提心法", "带在身上可强化内丹。", 9703, 0x87F0}};
  testkit::MrgBuilder& add = f.Archive("pic/add.mrg");
  for (const TGood& g : goods) {
    ItemRecord r = SampleItem(g.code, 30, g.name, g.text);
    r.BigPicture = g.icon;
    f.items.push_back(r);
    char icon[16];
    std::snprintf(icon, sizeof icon, "bm%05d", g.icon);
    add.Add(icon, FramedPanel(36, 36, g.colour, 0xFFFF, 0x2104));
  }
  auto& menu = f.pictures["pic/menu.mrg"];
  menu["Back001"] = FramedPanelPicture(401, 260, 0x3A0A, 0x9CD3, 0x1082);
  menu["Back002"] = FramedPanelPicture(450, 300, 0x3A0A, 0x9CD3, 0x1082);
  for (const char* name : {"Btn201", "Btn202", "Btn203", "Btn204"}) menu[name] = ButtonStrip(0x8A22);
  for (const char* name : {"Btn209", "Btn210"}) menu[name] = ButtonStrip(0x2C6A);
}

const TSampleRegistration kElixir("elixir", AddElixirContent);

}  // namespace sampledata_elixir
}  // namespace sampledata
