// Small helpers for texts that leave or enter the program: numbers and delimited fields, the account text
// of the login request, the program's version text, the local address, and the edition conversion of texts
// handed to the system's own dialogs (Big5 with traditional characters unless the locale is Chinese, PRC).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

// True when the system locale is Chinese (PRC); set once before the main form exists (tests may set it).
extern bool SystemLocaleIsPrc;
// Sets SystemLocaleIsPrc from the platform's user locale.
void InitSystemLocale();

// The text as a signed 32-bit integer (leading blanks, an optional sign, decimal digits or hexadecimal
// after "$" or "0x"); 0 when it is not such a number, is empty, has anything after it or does not fit.
int32_t StrToIntOrZero(std::string_view text);
// The n-th field (1-based) of a text split at a one-character separator; empty when there is none.
std::string ExtractField(std::string_view text, int32_t n, char separator);
std::string AssignText(std::string_view text);
// After trimming bytes 0x00..0x20 at both ends, every byte is a digit (an empty result counts as digits).
bool IsDigitsText(std::string_view text);
// prefix + number written with at least `digits` digits (5..10; any other count 8); nothing when number is
// at or beyond 10^(digits + 1) (the limit is computed without overflow).
std::optional<std::string> PrefixNumber(std::string_view prefix, int64_t number, int32_t digits);

// Blanks removed, then bytes 'A'..'Z' lowered, byte by byte (trail bytes of double-byte characters too:
// the login server expects exactly these bytes).
std::string PackLoginText(std::string_view text);
// The account as the login request sends it.
std::string NormaliseAccount(std::string_view account, std::string_view prefix);

// The version text of a file: the program's own file has the version text built into it; other files and
// an empty name give an empty text.
std::string GetFileVersionText(std::string_view fileName);
// The dotted IPv4 address of the local host, or empty.
std::string GetLocalIp();

// Edition texts: unchanged when SystemLocaleIsPrc, otherwise Big5 with traditional characters.
std::string ConvertTextForEdition(std::string_view text);
std::string ConvertTextForEditionZ(std::string_view text);  // the same; c_str() is the zero-terminated form
// An edition text for the platform's message box, which takes GBK: unchanged when SystemLocaleIsPrc, otherwise
// the same characters in their traditional forms, still GBK. (The client's own windows draw GBK texts as they
// are: their font already shows traditional forms.)
std::string EditionMessageText(std::string_view text);
// Shows the text in the system's modal message box with an OK button.
void ShowEditionMessage(std::string_view text);
// The default text of a date and time ("yyyy/M/d H:mm:ss"), in GB.
std::string DateTimeToEditionText(const plat::LocalDateTime& t);
std::string DateTimeToEditionText(double oleDate);  // an OLE Automation date
std::string Big5TextToGb(std::string_view text);
