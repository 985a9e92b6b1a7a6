// The faces of the sample data's button pictures: every picture the client cuts into button frames carries,
// in each frame, the word of what it does (确定, 开始, 投掷 ...) or an icon that shows it (a cross that closes, an
// arrow that scrolls or turns a page, a plus and a minus). The faces are drawn once every topic has made its
// pictures, so that a topic only makes the plain strip; the registry lists every button picture, so that a
// test can check each of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sampledata.h"

namespace sampledata {

// What an icon button shows.
enum class ButtonIcon : uint8_t {
  Word,   // the caption's text
  Close,  // a cross
  Up, Down, Left, Right,  // an arrow head
  Plus, Minus,
  Dot,    // a round mark (a choice among places)
  Drawn,  // the maker of the picture draws its face itself
};

struct TButtonFace {
  const char* archive;   // data-folder relative ("pic/menu.mrg")
  std::string picture;
  int frameWidth = 0, frameHeight = 0;  // as the client cuts the strip
  ButtonIcon icon = ButtonIcon::Word;
  std::u32string caption;  // with ButtonIcon::Word
  // A button that is one cell of a table of buttons (the fight's command bar and its separate tables): its
  // first frame's top-left in the picture and its frames, `across` columns by `down` rows of frameWidth x
  // frameHeight (its normal and pointed looks one under the other, a toggle's states). With across 0 the
  // frames fill the picture's width from its top-left corner (a strip).
  int left = 0, top = 0, across = 0, down = 1;
  // A picture the client shows for a button that cannot be pressed: its word in a muted ink, half way between
  // the body and the ink a live button's word takes.
  bool unavailable = false;
};

// One frame of a button picture: its top-left and size in the picture.
struct TButtonFrame {
  int x = 0, y = 0, w = 0, h = 0;
};

// The button pictures whose faces this step draws (the window labels draw the others' words).
const std::vector<TButtonFace>& OwnButtonFaces();
// Every button picture of the sample data: the labelled ones of the window labels, then the own faces.
const std::vector<TButtonFace>& ButtonFaces();

// The frames a strip of the picture's width holds when the client cuts it at frameWidth: the sample pictures
// are made at whole frames, which may be a pixel wider or narrower than the window's button.
int ButtonFrameCount(int pictureWidth, int frameWidth);

// The frames of a picture of the given size that show the face (those that lie wholly inside it).
std::vector<TButtonFrame> ButtonFaceFrames(const TButtonFace& face, int pictureWidth, int pictureHeight);

// Draws every registered face of one picture of an archive onto a copy of it (a test's own picture of a button
// table, in the sample look); the birthplace map gets its rings.
void DrawButtonFacesOn(std::string_view archive, std::string_view picture, SamplePicture& p);

// The birthplace map ("map006", the whole screen) marks each spot a new character may be born at with a ring
// of this colour, which a player clicks inside.
constexpr uint16_t kBirthplaceMarkColour = 0x7943;  // 8-bit (120, 40, 30)
void DrawBirthplaceMarks(SamplePicture& map);

// A plain (16-bit) or paletted picture entry as pixels; false for another kind of entry.
bool DecodePictureEntry(std::string_view bytes, SamplePicture& out);

// Draws the window labels and then every own face into the folder's pictures (unencoded, or encoded entries
// of the archives, which are written again in their own format). Runs after every topic.
void DrawButtonFaces(SampleFolder& folder);

}  // namespace sampledata
