// The table of numbered system-notice texts: 313 GBK texts indexed 0..312 by the 16-bit number that the
// server sends; numbers above 312 have no text.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kNoticeTextCount = 313;

// The whole table (kNoticeTextCount entries).
const char* const* NoticeTextTable();
// The text of a number, empty above 312.
std::string NoticeTextOf(uint32_t index);
