// The words on the game's window pictures in fresh sample data: every label of a button strip shows in each
// frame of its picture with exactly its glyphs' ink, the dialogs and the command bar have their backgrounds,
// every command icon is there, the opening picture and the help pages carry their lines, and the world
// map's arrows and marks are shaped to leave the map readable.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_jpeg.h"
#include "menu_pictures_check.h"
#include "platform/bytes.h"
#include "sampledata_labels.h"
#include "shared_sample_folder.h"
#include "windows/account/qe_accountforms.h"
#include "windows/hud/qe_hud.h"

namespace {

using sampletest::ReadMenuPicture;
using Picture = sampletest::MenuPicture;

// A plain picture entry of "pic\menu.mrg": width, height, byte count, then the pixels.
// Pixels (blue, green, red) of a JPEG entry.
std::vector<uint8_t> ReadJpeg(const std::string& archive, const std::string& name, int w, int h) {
  Tqe_MrgFile mrg(archive, MrgMissing::Empty);
  TIJL_JpgToBmp jpg;
  std::vector<uint8_t> bgr(TIJL_JpgToBmp::RowBytes(w) * h);
  const int32_t index = mrg.IndexOf(name);
  if (index < 0 || !jpg.OpenEntry(index, mrg) || !jpg.DecodeRect(bgr.data(), bgr.size(), plat::Rect{0, 0, w, h}))
    return {};
  return bgr;
}

// Light pixels (all three channels at least 200) in a box of 24-bit rows.
int LightPixels(const std::vector<uint8_t>& bgr, int w, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const uint8_t* p = &bgr[y * TIJL_JpgToBmp::RowBytes(w) + static_cast<size_t>(x) * 3];
      n += p[0] >= 200 && p[1] >= 200 && p[2] >= 200;
    }
  return n;
}

TEST(SampleGameLabelsTest, EveryLabelShowsInEachFrameOfItsPicture) {
  if (sampledata::GameWindowLabels().empty()) GTEST_SKIP() << "GNU Unifont (package unifont) is not installed";
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  int checked = 0;
  for (const sampledata::TWindowLabel& l : sampledata::GameWindowLabels()) {
    const Picture p = ReadMenuPicture(menu, l.picture);
    ASSERT_GT(p.width, 0) << l.picture << " is not in the menu archive";
    const int frames = l.button ? p.width / l.frameWidth : 1;
    ASSERT_GT(frames, 0) << l.picture;
    for (int f = 0; f < frames; ++f) {
      int ink = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < l.width; ++x) ink += p.At(f * l.frameWidth + l.x + x, l.y + y) == l.colour;
      EXPECT_EQ(ink, sampledata::LabelInkPixels(l.text)) << l.picture << " frame " << f << " at " << l.x << "," << l.y;
    }
    ++checked;
  }
  // The system buttons and menu, the dialog buttons, the money buttons, the arrows, the command bar with its
  // six tabs and at least one line on each of its icons.
  EXPECT_GT(checked, 40);
  for (const char* picture : {"yu031", "yu040", "sys002", "add038s", "yes001", "yes002", "Btn211", "Btn212",
                              "arr202", "frm001", "tab006", "tab009s", "btn003", "btn015", "tab001", "tab004s",
                              "wug001", "wug021s", "wuonly", "frm002", "yu013", "pad026"}) {
    bool found = false;
    for (const sampledata::TWindowLabel& l : sampledata::GameWindowLabels()) found |= l.picture == picture;
    EXPECT_TRUE(found) << picture << " has no label";
  }
}

TEST(SampleGameLabelsTest, DialogsAndTheCommandBarHaveTheirPictures) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  // The text question, the message box, the settings window, the command bar with its tabs and scroll bar,
  // the bulletin and top-ten boards.
  sampletest::ExpectMenuPictures({{"add001", 194, 195}, {"add004", 196, 144}, {"add009", 194, 133},
                                  {"ash004", 300, 400}, {"frm001", 523, 458}, {"tab006", 112, 20},
                                  {"tab021s", 112, 20}, {"scr001", 36, 20}, {"scr003", 24, 20},
                                  {"yes001", 144, 20}, {"Btn211", 132, 44}, {"add010", 260, 350},
                                  {"ten001", 735, 407}});
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  for (int page = 1; page <= 6; ++page)
    for (int slot = 0; !Tqe_CommandForm::PictureNameOf(page, slot).empty(); ++slot) {
      const Picture icon = ReadMenuPicture(menu, Tqe_CommandForm::PictureNameOf(page, slot));
      EXPECT_EQ(icon.width, 72) << Tqe_CommandForm::PictureNameOf(page, slot);
      EXPECT_EQ(icon.height, 36) << Tqe_CommandForm::PictureNameOf(page, slot);
    }
}

TEST(SampleGameLabelsTest, OpeningPictureAndHelpPagesCarryTheirLines) {
  if (sampledata::GameWindowLabels().empty()) GTEST_SKIP() << "GNU Unifont (package unifont) is not installed";
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  // The opening pictures' band: the prompt in light ink in its middle, none at the band's ends.
  const int promptWidth = sampledata::LabelWidth(sampledata::OpeningPrompt());
  const int ink = sampledata::LabelInkPixels(sampledata::OpeningPrompt());
  const int top = (sampledata::kOpeningBandTop + sampledata::kOpeningBandBottom - 16) / 2;
  for (const char* name : {"ver001", "ver001s"}) {
    const auto bgr = ReadJpeg("pic\\newinfo.mrg", name, 800, 600);
    ASSERT_FALSE(bgr.empty()) << name;
    const int left = (800 - promptWidth) / 2;
    EXPECT_GT(LightPixels(bgr, 800, left, top, left + promptWidth, top + 16), ink / 2) << name;
    EXPECT_EQ(LightPixels(bgr, 800, 170, top, 170 + promptWidth / 2, top + 16), 0) << name;
  }
  // Each help page's title at its top: topic 1 ("新手说明") is "n201", topic 0 "n001_1".
  for (const auto& [name, topic] : {std::pair{"n201", 1}, std::pair{"n201s", 1}, std::pair{"n001_1", 0}}) {
    const auto bgr = ReadJpeg("pic\\newinfo.mrg", name, 800, 600);
    ASSERT_FALSE(bgr.empty()) << name;
    const std::u32string title = sampledata::HelpPageTitle(topic);
    ASSERT_FALSE(title.empty());
    const int width = 2 * sampledata::LabelWidth(title);
    const int left = (800 - width) / 2;
    EXPECT_GT(LightPixels(bgr, 800, left, sampledata::kHelpTitleTop, left + width, sampledata::kHelpTitleTop + 32),
              sampledata::LabelInkPixels(title) * 4 / 2)
        << name;
  }
  // Every page has a body under its title: each line in light ink at its place, on a dark box that shows no
  // light pixel beside the lines (so the lines read as text, not as a light area).
  for (int topic = 0; topic < Tqe_NewInfoForm::kTopicCount; ++topic)
    for (int page = 0; page < (topic == 2 ? 3 : 1); ++page) {
      const std::string name = Tqe_NewInfoForm::PageName(topic, page);
      const auto body = sampledata::HelpPageBody(topic, page);
      ASSERT_FALSE(body.empty()) << name;
      const auto bgr = ReadJpeg("pic\\newinfo.mrg", name, 800, 600);
      ASSERT_FALSE(bgr.empty()) << name;
      for (size_t i = 0; i < body.size(); ++i) {
        const int top = sampledata::kHelpBodyTop + sampledata::kHelpBodyLineStep * static_cast<int>(i);
        const int left = sampledata::kHelpBodyLeft, right = left + sampledata::LabelWidth(body[i]);
        EXPECT_GT(LightPixels(bgr, 800, left, top, right, top + 16), sampledata::LabelInkPixels(body[i]) / 2)
            << name << " line " << i;
        EXPECT_EQ(LightPixels(bgr, 800, left, top + 20, right, top + sampledata::kHelpBodyLineStep - 2), 0)
            << name << " between lines " << i << " and " << i + 1;
      }
    }
}

TEST(SampleGameLabelsTest, WorldMapArrowsAreHeadsOnlyAndTheOwnMarkStandsOut) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  // The page arrows (25 x 25) are opaque only on their heads: a place name under a button's corners and
  // edges stays visible.
  for (const char* name : {"map011", "map012", "map013", "map014"}) {
    const Picture p = ReadMenuPicture(menu, name);
    ASSERT_EQ(p.width, 25) << name;
    int opaque = 0;
    for (uint16_t px : p.pixels) opaque += px != 0;
    EXPECT_GT(opaque, 60) << name;
    EXPECT_LT(opaque, 25 * 25 / 2) << name;
    EXPECT_EQ(p.At(0, 0), 0) << name;
    EXPECT_EQ(p.At(24, 24), 0) << name;
  }
  // The own mark (the second 12 x 12 frame of "inf005") is a red dot in a white ring on the key, the
  // members' ("inf006") a blue one.
  const Picture own = ReadMenuPicture(menu, "inf005"), member = ReadMenuPicture(menu, "inf006");
  ASSERT_EQ(own.width, 24);
  ASSERT_EQ(member.width, 24);
  EXPECT_EQ(own.At(12 + 6, 6), 0xF800);
  EXPECT_EQ(own.At(12 + 6, 1), 0xFFFF);
  EXPECT_EQ(own.At(12, 0), 0);
  EXPECT_EQ(member.At(12 + 6, 6), 0x041F);
}

}  // namespace
