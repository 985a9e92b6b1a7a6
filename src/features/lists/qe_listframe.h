// Pieces the list fillers share: the frame of a list (bounds, picture, title, colours, margin), the
// captions, row binding and the lenient record reader of list bodies.
#pragma once

#include <cstdint>
#include <string>

#include "windows/charwin/qe_vorform.h"

namespace lists {

struct TFrame {
  int left, top, width, height;
  const char* picture;
};

// Bounds (which reset a closed window), picture, title with its colour and size, line colour and margin.
inline void Frame(TVor_Form& w, const TFrame& f, const std::string& title, uint16_t titleColour, bool big,
                  uint16_t lineColour, int lineLeft) {
  w.SetBounds(f.left, f.top, f.width, f.height);
  w.PictureName = f.picture;
  w.Title = title;
  w.TitleColour = titleColour;
  w.BigTitle = big;
  w.LineColour = lineColour;
  w.TextLeft = static_cast<uint8_t>(lineLeft);
}
inline void Caption2(TVor_Form& w, const std::string& text, uint16_t colour, int left) {
  w.Subtitle = text;
  w.SubtitleColour = colour;
  w.SubtitleX = static_cast<uint8_t>(left);
}
inline void Caption3(TVor_Form& w, const std::string& text, uint16_t colour, int left, int top) {
  w.Footnote = text;
  w.FootnoteColour = colour;
  w.FootnoteX = static_cast<uint8_t>(left);
  w.FootnoteY = static_cast<uint16_t>(top);
}
// Binds a row handler taking the window and the 1-based row.
template <void (*F)(TVor_Form&, int)>
void OnChoose(TVor_Form& w) {
  w.OnChoose = {[](void* d, int row) { F(*static_cast<TVor_Form*>(d), row); }, &w};
}
template <void (*F)(TVor_Form&, int)>
void OnRightChoose(TVor_Form& w) {
  w.OnRightChoose = {[](void* d, int row) { F(*static_cast<TVor_Form*>(d), row); }, &w};
}
template <void (*F)(TVor_Form&, int)>
void OnHover(TVor_Form& w) {
  w.OnHover = {[](void* d, int line) { F(*static_cast<TVor_Form*>(d), line); }, &w};
}
template <void (*F)(int)>
void OnChooseRow(TVor_Form& w) {
  w.OnChoose = {[](void*, int row) { F(row); }, nullptr};
}

// The own character leads the own sect or holds its office 4.
bool LeadsOwnSect();
// Families 115..185 (qe_listforms.cpp), 191 (qe_sectlists.cpp) and 255 (qe_menulists.cpp); false when
// the family has no such kind.
bool FillServerList(TVor_Form& w, int family, int kind, const std::string& data);
bool FillSectList(TVor_Form& w, int kind, const std::string& data);
bool FillMenuList(TVor_Form& w, int kind, const std::string& data);
// The choice kinds this feature adds to the character windows' (qe_morechoices.cpp).
bool FillMoreChoiceList(TVor_Form& w, int kind, const std::string& data);

}  // namespace lists
