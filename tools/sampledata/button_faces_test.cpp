// Every button picture of fresh sample data shows what it does: each frame of each registered button holds
// ink that is not its body's colour (a word or an icon), a word's frame holds about its glyphs' ink, and the
// registry names each picture once.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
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
int FaceInk(const sampledata::SamplePicture& p, int left, int width, int height) {
  const int inset = std::min(3, std::min(width, height) / 4);
  std::unordered_map<uint16_t, int> count;
  for (int y = inset; y < height - inset; ++y)
    for (int x = left + inset; x < left + width - inset; ++x) ++count[p.pixels[static_cast<size_t>(y) * p.width + x]];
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
    const int frames = sampledata::ButtonFrameCount(p.width, face.frameWidth);
    ASSERT_GT(frames, 0) << face.picture;
    const int height = face.frameHeight > 0 ? std::min(face.frameHeight, p.height) : p.height;
    const int least = face.icon == sampledata::ButtonIcon::Word ? sampledata::LabelInkPixels(face.caption) / 2 : 4;
    for (int f = 0; f < frames; ++f)
      EXPECT_GE(FaceInk(p, f * (p.width / frames), p.width / frames, height), least)
          << face.picture << " frame " << f << " of " << frames << " is blank";
    ++checked;
  }
  EXPECT_GT(checked, 150);
  // The buttons the newcomer meets first at the tables and in the games are among them.
  std::set<std::string> names;
  for (const sampledata::TButtonFace& face : sampledata::ButtonFaces()) names.insert(face.picture);
  for (const char* picture : {"amuse04", "amuse06", "amuse07", "Btn_pork", "Btn_pass", "Btn_Rec", "Btn_bleave",
                              "BtnDice1a", "Throw1", "Leavea", "chess3", "gif002", "gif003", "ivt003", "ivt004",
                              "cls002", "scr007", "new005", "yes001", "log011"})
    EXPECT_TRUE(names.count(picture)) << picture << " is not registered as a button";
}

TEST(SampleButtonFacesTest, EachPictureIsRegisteredOnce) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const sampledata::TButtonFace& face : sampledata::ButtonFaces()) {
    std::string folded = face.picture;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(seen.insert({face.archive, folded}).second) << face.picture << " is registered twice";
    EXPECT_TRUE(face.icon != sampledata::ButtonIcon::Word || !face.caption.empty()) << face.picture;
  }
}

}  // namespace
