// Checks and rewrites of player names on their Big5 code points: whether a typed name may be used, and the
// received sender names whose hidden or look-alike characters are made visible as symbol pairs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// True when the two-byte code (lead byte high) is one of the hidden characters of names.
bool IsHiddenNameChar(uint8_t lead, uint8_t trail);
// True for the single characters a name may not hold (0, blank and ! # $ % & ( ) + / < = ? [ \ ] { }).
bool IsForbiddenNameByte(uint8_t b);
// A typed name may be used: every single byte allowed, every pair a Big5 pair outside the hidden table and
// the refused ranges, no lone lead byte at the end.
bool IsAcceptableNameText(std::string_view text);
// The received name with hidden characters, non-Big5 pairs, zeros and blanks shown as symbols (same
// length); empty when the text ends in a lone lead byte.
std::string RevealHiddenNameChars(std::string_view text);
// The two symbol bytes that stand for a double-byte character (or, second byte only, for a single byte).
std::string EncodeCharAsSymbols(uint8_t lead, uint8_t trail);
