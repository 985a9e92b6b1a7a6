// Conversion of whole texts between GB (code page 936) and Big5 (code page 950) through the code pages and a
// one-for-one simplified/traditional character mapping, independent of the built-in GB/Big5 tables. Used at
// the border to the system's own texts (the edition routines of qe_textnum).
//
// Both directions convert only up to the text's first zero byte. A character the target code page lacks
// becomes '?', the code page's default character.
#pragma once

#include <string>
#include <string_view>

class TGBBIG5Convert {
 public:
  // Big5 -> code page 936, then every character to its simplified form.
  static std::string Big5ToGbByCodePage(std::string_view text);
  // Every character to its traditional form (still GB), then code page 936 -> Big5.
  static std::string GbToBig5ByCodePage(std::string_view text);

  // The character mappings on GBK text, one character for one.
  static std::string MapToTraditional(std::string_view gbk);
  static std::string MapToSimplified(std::string_view gbk);
};
