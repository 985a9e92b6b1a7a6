// Sample pictures of the home stalls (see sampledata_homestall.h).
#include <string>

#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_homestall.h"

namespace sampledata {
namespace {

void AddHomeStall(SampleFolder& f) {
  auto& pictures = f.pictures["pic/menu.mrg"];
  auto put = [&](const char* name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  put("home10", FramedPanelPicture(571, 418, kStallBuyingColour, 0xFFFF, 0x2104));
  put("home11", FramedPanelPicture(625, 414, kStallMasterColour, 0xFFFF, 0x2104));
  put("home12", FramedPanelPicture(629, 417, kStallVisitorColour, 0xFFFF, 0x2104));
  put("home13", FramedPanelPicture(192, 192, kStallDialogColour, 0xFFFF, 0x2104));
  put("home13s", FramedPanelPicture(192, 192, kStallDialogColour, 0xFFFF, 0x2104));
  put("home19", FramedPanelPicture(100, 290, kStallListColour, 0x8410, 0x0000));
  put("home20", FramedPanelPicture(60, 280, kStallListColour, 0x8410, 0x0000));
  put("home14", FramedPanelPicture(527, 401, kBookCaseColour, 0xFFFF, 0x2104));
  put("home15", FramedPanelPicture(619, 418, kCabinetColour, 0xFFFF, 0x2104));
  put("pad015", FramedPanelPicture(76, 30, kStallButtonColour, 0xFFFF, 0x2104));
  put("pad016", FramedPanelPicture(76, 30, kStallButtonColour, 0xFFFF, 0x2104));
}

const TSampleRegistration kHomeStall("homestall", AddHomeStall);

}  // namespace
}  // namespace sampledata
