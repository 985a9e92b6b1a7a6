// Every button picture of fresh sample data shows what it does: each frame of each registered button holds
// ink that is not its body's colour (a word or an icon), a word's frame holds about its glyphs' ink, and the
// registry names each picture once.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "foundation/qe_file.h"
#include "sampledata_buttons.h"
#include "sampledata_labels.h"
#include "shared_sample_folder.h"

namespace {

// The archive's name as the client gives it ("pic\menu.mrg").
std::string ClientName(std::string archive) {
  for (char& c : archive)
    if (c == '/') c = '\\';
  return archive;
}

// Pixels of the frame's inner box (inside the bevel) that are not the box's most common colour.
int FaceInk(const sampledata::SamplePicture& p, const sampledata::TButtonFrame& f) {
  const int inset = std::min(3, std::min(f.w, f.h) / 4);
  std::unordered_map<uint16_t, int> count;
  for (int y = f.y + inset; y < f.y + f.h - inset; ++y)
    for (int x = f.x + inset; x < f.x + f.w - inset; ++x) ++count[p.pixels[static_cast<size_t>(y) * p.width + x]];
  int most = 0, all = 0;
  for (const auto& [colour, n] : count) most = std::max(most, n), all += n;
  return all - most;
}

TEST(SampleButtonFacesTest, EveryButtonFrameShowsAWordOrAnIcon) {
  if (sampledata::GameWindowLabels().empty()) GTEST_SKIP() << "GNU Unifont (package unifont) is not installed";
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  std::map<std::string, std::unique_ptr<Tqe_MrgFile>> archives;
  int checked = 0;
  for (const sampledata::TButtonFace& face : sampledata::ButtonFaces()) {
    auto& archive = archives[face.archive];
    if (!archive) archive = std::make_unique<Tqe_MrgFile>(ClientName(face.archive), MrgMissing::Empty);
    const int32_t index = archive->IndexOf(face.picture);
    if (index < 0) {
      ADD_FAILURE() << face.picture << " is not in " << face.archive;
      continue;
    }
    const auto bytes = archive->ReadAllBytes(index);
    sampledata::SamplePicture p;
    ASSERT_TRUE(sampledata::DecodePictureEntry(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), p))
        << face.picture;
    const std::vector<sampledata::TButtonFrame> frames = sampledata::ButtonFaceFrames(face, p.width, p.height);
    // A table's cell has all its frames in the picture (its normal and pointed looks, a toggle's states).
    if (face.across > 0) {
      ASSERT_EQ(frames.size(), static_cast<size_t>(face.across * face.down))
          << face.picture << " at " << face.left << ", " << face.top << " does not fit the picture";
    }
    ASSERT_FALSE(frames.empty()) << face.picture;
    const int least = face.icon == sampledata::ButtonIcon::Word ? sampledata::LabelInkPixels(face.caption) / 2 : 4;
    for (size_t f = 0; f < frames.size(); ++f)
      EXPECT_GE(FaceInk(p, frames[f]), least)
          << face.picture << " frame " << f << " of " << frames.size() << " at " << frames[f].x << ", " << frames[f].y
          << " is blank";
    ++checked;
  }
  EXPECT_GT(checked, 150);
  // The buttons the newcomer meets first at the tables and in the games are among them.
  std::set<std::string> names;
  for (const sampledata::TButtonFace& face : sampledata::ButtonFaces()) names.insert(face.picture);
  for (const char* picture : {"amuse04", "amuse06", "amuse07", "Btn_pork", "Btn_pass", "Btn_Rec", "Btn_bleave",
                              "BtnDice1a", "Throw1", "Leavea", "chess3", "gif002", "gif003", "ivt003", "ivt004",
                              "cls002", "scr007", "new005", "yes001", "log011", "Table2", "Table4", "Table7",
                              "Table8", "Table9", "Table10", "Table30s", "KBut28", "m9_004"})
    EXPECT_TRUE(names.count(picture)) << picture << " is not registered as a button";
}

// The simplified edition (which the demo runs) takes a button's picture of the same name with "s": where the
// sample data makes one, it wears a face as well.
TEST(SampleButtonFacesTest, TheSimplifiedPictureOfAFacedButtonIsFacedToo) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  std::set<std::pair<std::string, std::string>> faced;
  for (const sampledata::TButtonFace& face : sampledata::ButtonFaces()) {
    std::string folded = face.picture;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    faced.insert({face.archive, folded});
  }
  std::map<std::string, std::unique_ptr<Tqe_MrgFile>> archives;
  for (const auto& [archiveName, picture] : faced) {
    auto& archive = archives[archiveName];
    if (!archive) archive = std::make_unique<Tqe_MrgFile>(ClientName(archiveName), MrgMissing::Empty);
    if (archive->IndexOf(picture + "s") >= 0) {
      EXPECT_TRUE(faced.count({archiveName, picture + "s"})) << picture << "s has no face";
    }
  }
}

TEST(SampleButtonFacesTest, EachPictureIsRegisteredOnce) {
  // A picture once, or each cell of a table of buttons once.
  std::set<std::tuple<std::string, std::string, int, int>> seen;
  for (const sampledata::TButtonFace& face : sampledata::ButtonFaces()) {
    std::string folded = face.picture;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(seen.insert({face.archive, folded, face.left, face.top}).second)
        << face.picture << " at " << face.left << ", " << face.top << " is registered twice";
    EXPECT_TRUE(face.icon != sampledata::ButtonIcon::Word || !face.caption.empty()) << face.picture;
  }
}

}  // namespace
