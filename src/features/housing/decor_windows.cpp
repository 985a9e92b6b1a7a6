#include "features/housing/decor_windows.h"

#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"

Tqe_Button* DecorButton(Tqe_GrBasic* parent, int x, int y, int w, int h, const char* picture, std::function<void()> click) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(x, y, w, h);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->Visible = 1;
  b->Enabled = 1;
  b->OnClick = std::move(click);
  return b;
}

const char* DecorButtonPicture(const char* plain, const char* simplified) { return IsSimplifiedMode(false) ? simplified : plain; }

std::string DecorPadded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}
