// Sample content of the organisation windows: the invitation, rank view, rule book, online-member and
// rule-editor backgrounds and their buttons, the sect status window.
#include <string>

#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_org.h"

namespace sampledata {
namespace {

void AddOrgContent(SampleFolder& f) {
  auto& pictures = f.pictures["pic/menu.mrg"];
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  put("org017", FramedPanelPicture(610, 450, kOrgInviteColour, 0xFFFF, 0x2104));
  put("org004", FramedPanelPicture(692, 500, kOrgRankColour, 0xFFFF, 0x2104));
  put("org001", FramedPanelPicture(692, 500, kOrgRankColour, 0xFFFF, 0x2104));
  put("org031", FramedPanelPicture(469, 370, kOrgRankColour, 0xFFFF, 0x2104));
  put("org016", FramedPanelPicture(353, 217, kOrgRankColour, 0xFFFF, 0x2104));
  for (const char* button : {"org018", "org019"}) put(button, FramedPanelPicture(59 * 2, 28, 0x8410, 0xFFFF, 0x2104));
  for (const char* button : {"org002", "org003", "org005", "org006"})
    put(button, FramedPanelPicture(148 * 2, 28, 0x8410, 0xFFFF, 0x2104));
  for (const char* button : {"org007", "org008", "org014", "org015"})
    put(button, FramedPanelPicture(48 * 2, 20, 0x8410, 0xFFFF, 0x2104));
  for (const char* button : {"org032", "org033", "arr201", "arr202"})
    put(button, FramedPanelPicture(36 * 2, 20, 0x8410, 0xFFFF, 0x2104));
  for (const char* button : {"org020", "org021"}) put(button, FramedPanelPicture(12 * 2, 12, 0x8410, 0xFFFF, 0x2104));
  // The sect status window, its label frames and the rule book's range frames.
  put("teach01", FramedPanelPicture(750, 408, kSectStatusColour, 0xFFFF, 0x2104));
  put("myteam06", FramedPanelPicture(176, 24, 0x8410, 0xFFFF, 0x2104));
  put("market06", FramedPanelPicture(166, 31, 0x8410, 0xFFFF, 0x2104));
}

TSampleRegistration registration("org", AddOrgContent);

}  // namespace
}  // namespace sampledata
