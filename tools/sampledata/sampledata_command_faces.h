// The words the sample data writes on the command bar's icons.
#pragma once

#include <array>
#include <string>

namespace sampledata {

// The words of a command's icon (tab 1..6, slot from 0), in its two lines of 36 pixels, the second line
// under the first; both empty for an icon that serves several commands (its face names none of them) and
// for a slot beyond the page.
std::array<std::u32string, 2> CommandIconFace(int page, int slot);

}  // namespace sampledata
