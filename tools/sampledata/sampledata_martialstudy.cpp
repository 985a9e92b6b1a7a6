// Sample pictures of the study window at the sizes it places them: its background (both editions), the
// list arrows, the scroll thumb and the teacher's picture. The practice window and the internal-force menu
// use pictures other windows already bring (add011, scr004..scr008, cwugon2, cls002).
#include <cstdint>
#include <string>
#include <vector>

#include "sample_pictures.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_martialstudy {

std::string Plain(int w, int h, uint16_t colour) {
  return testkit::PlainPicEntryBytes(w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, colour));
}

void AddMartialStudyContent(SampleFolder& f) {
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  const std::string background = FramedPanel(735, 407, 0x2945, 0x7BCF, 0x0841);
  menu.Add("lrn004", background);
  menu.Add("lrn004s", background);
  menu.Add("lrn001", Plain(20, 18, 0xC618));
  menu.Add("lrn002", Plain(20, 18, 0xA514));
  menu.Add("lrn003", Plain(20, 24, 0xE71C));
  menu.Add("teach07", FramedPanel(300, 200, 0x18C3, 0x632C, 0x0000));
}

TSampleRegistration registration("martialstudy", AddMartialStudyContent);

}  // namespace sampledata_martialstudy
}  // namespace sampledata
