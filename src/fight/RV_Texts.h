// Text helpers of the fight's notices and panels.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text cut to n bytes without splitting a double-byte character: a lead byte that would be cut from its
// second byte becomes a blank, so a cut text is exactly n bytes.
std::string CutGbkWithBlank(std::string_view text, size_t n);
