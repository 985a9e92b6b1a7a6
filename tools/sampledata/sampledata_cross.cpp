// The cross server's sample content: map 15044 (an open tile field) with the table-battle herald, NPC 41246,
// whose click opens the table list there, and the pictures of the table list, the party window and the
// rankings window that no other topic makes (made only when missing).
#include <algorithm>
#include <cctype>
#include <string>

#include "sample_pictures.h"
#include "sampledata.h"
#include "testsupport/npc_sample_maps.h"

namespace sampledata {
namespace sampledata_cross {

constexpr uint16_t kCrossMap = 15044;
constexpr uint16_t kTableHerald = 41246;

TMapEventFileSpec CrossMap() {
  TMapEventFileSpec s;
  s.MapId = kCrossMap;
  s.Objects = {{1, "对战使者", 480, 480}};
  s.Npcs = {{.Number = 1, .Code = kTableHerald, .Name = "对战使者", .Column = 10, .Row = 10, .Direction = 4}};
  return s;
}

bool SameCrossName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

void AddCrossContent(SampleFolder& f) {
  if (std::none_of(f.npcs.begin(), f.npcs.end(), [](const NpcRecord& r) { return r.Id == kTableHerald; }))
    f.npcs.push_back(testkit::SampleNpcRecord(kTableHerald, "对战使者", 9003, 0));
  if (f.npcs.size() > 1)
    std::stable_sort(f.npcs.begin() + 1, f.npcs.end(), [](const NpcRecord& a, const NpcRecord& b) { return a.Id < b.Id; });
  f.shareFiles["map/15044.evt"] = WriteMapEventFile(CrossMap());
  f.shareFiles["map/15044.map"] = testkit::SampleMap1000Ground();
  auto& pictures = f.pictures["pic/menu.mrg"];
  const testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (menu.Has(name)) return;
    for (const auto& [have, picture] : f.pictures)
      for (const auto& [n, pic] : picture)
        if (SameCrossName(n, name)) return;
    pictures[name] = p;
  };
  const uint16_t button = 0x3A6F, band = 0x2945;
  for (const char* name : {"cser_9", "cser_10", "cser_11", "cser_12", "cser_15", "cser_16", "cser_17", "cser_20"})
    put(name, FramedPanelPicture(95, 32, button, 0xFFFF, 0x2104));
  put("cser_4", FramedPanelPicture(180, 35, band, 0x8410, 0x0841));
  put("cser_6", FramedPanelPicture(420, 30, 0x2104, 0x8410, 0x0841));
  put("cser_7", FramedPanelPicture(18, 18, button, 0xFFFF, 0x2104));
  put("cser_8", FramedPanelPicture(23, 23, 0x8410, 0xFFFF, 0x2104));
  put("color_b1", FramedPanelPicture(19, 19, 0x001F, 0x001F, 0x0010));
  put("color_y2", FramedPanelPicture(19, 19, 0xFFE0, 0xFFE0, 0x8400));
  put("wcsel_r", FramedPanelPicture(150, 35, 0x4208, 0xF800, 0xF800));
  put("wcsel_b", FramedPanelPicture(150, 35, 0x4208, 0x07FF, 0x07FF));
  put("wcsel_c", FramedPanelPicture(140, 25, 0x2104, 0x8410, 0x8410));
  // A mid-grey plate: the contest's yellow search text and the little ghost's dark name both read on its top
  // part (rows 0..33); its lower part (rows 37..67) frames the ghost's hunger bar.
  put("sghost03", FramedPanelPicture(175, 68, 0x7BEF, 0xBDF7, 0x2104));
  put("clrball6", FramedPanelPicture(70, 30, button, 0xFFFF, 0x2104));
  put("clrball7", FramedPanelPicture(70, 30, button, 0xFFFF, 0x2104));
}

const TSampleRegistration kCrossContent("cross", AddCrossContent);

}  // namespace sampledata_cross
}  // namespace sampledata
