// Sample content of the pet trade window: its background "pad012", the confirm and trade buttons ("pad015",
// "pad016"), the choose-goods button ("pad23") and the page arrows ("pad013", "pad014"). Pictures another topic already made are kept.
#include <string>

#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_petmsg.h"

namespace sampledata {
namespace sampledata_petmsg {

void AddPetTradeContent(SampleFolder& f) {
  auto& pictures = f.pictures["pic/menu.mrg"];
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  // The two names (blue, at 47 over 112..266 and 333..452) and the price (dark ink, right-aligned in
  // 313..413 at 333) stand on paper; the pet's values are light on the dark body.
  SamplePicture trade = FramedPanelPicture(536, 425, kPetTradeColour, 0xFFFF, 0x2104);
  PaperPatch(trade, 110, 45, 158, 19);
  PaperPatch(trade, 331, 45, 123, 19);
  PaperPatch(trade, 311, 331, 104, 19);
  put("pad012", trade);
  put("pad015", FramedPanelPicture(76 * 2, 30, 0x6B2D, 0xFFFF, 0x2104));
  put("pad016", FramedPanelPicture(76 * 2, 30, 0x6B2D, 0xFFFF, 0x2104));
  // The choose-goods button and the page arrows.
  put("pad23", FramedPanelPicture(24 * 2, 38, 0x6B2D, 0xFFFF, 0x2104));
  put("pad013", FramedPanelPicture(21 * 2, 17, 0x6B2D, 0xFFFF, 0x2104));
  put("pad014", FramedPanelPicture(21 * 2, 17, 0x6B2D, 0xFFFF, 0x2104));
}

TSampleRegistration registration("petmsg", AddPetTradeContent);

}  // namespace sampledata_petmsg
}  // namespace sampledata
