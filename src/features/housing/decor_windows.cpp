#include "features/housing/decor_windows.h"

#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"

const char* DecorButtonPicture(const char* plain, const char* simplified) { return IsSimplifiedMode(false) ? simplified : plain; }

std::string DecorPadded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}
