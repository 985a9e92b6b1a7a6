// Sample content of the organisation windows: the invitation, rank view, rule book, online-member and
// rule-editor backgrounds and their buttons, the sect status window, and a two-page sect rules help.
#include <string>
#include <vector>

#include "features/org/qe_sectmodels.h"

#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_org.h"

namespace sampledata {
namespace sampledata_org {

// Page 0 asks and offers a page forward (1), a final answer (2) and an answer that leads nowhere (3); page 1
// ends with a final answer or points past the file's pages.
std::string SampleRulesHelp() {
  TSimulatePage first;
  first.Question = "收徒之前请先了解门派规则，你想知道什么？";
  first.Answers = {"门派见习生有什么权利？", "我已明白门派规则", "什么是门派？", "", ""};
  first.Next = {2, 0, 1, 0, 0};
  first.Example = "问题：见习生可以学什么？@回答：师父的基本功。@注意：不能互学。@例子说明：见习生向师父学了基本功。";
  TSimulatePage second;
  second.Question = "门派见习生可以使用门频、看门派状况、捐款。";
  second.Answers = {"明白了，我要收徒", "还有别的吗？", "", "", ""};
  second.Next = {0, 3, 0, 0, 0};
  return WriteSimulatePages({first, second});
}

void AddOrgContent(SampleFolder& f) {
  f.shareFiles["dat/Simulate.dat"] = SampleRulesHelp();
  auto& pictures = f.pictures["pic/menu.mrg"];
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  put("org017", FramedPanelPicture(610, 450, kOrgInviteColour, 0xFFFF, 0x2104));
  // The rank view writes its name and members in white on the dark body, and its three numbers (level, funds,
  // members: ending at x 615 on rows 63, 80 and 97) in dark ink: they and their captions stand on paper.
  SamplePicture rank = FramedPanelPicture(692, 500, kOrgRankColour, 0xFFFF, 0x2104);
  PaperPatch(rank, 430, 58, 200, 58);
  put("org004", rank);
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

}  // namespace sampledata_org
}  // namespace sampledata
