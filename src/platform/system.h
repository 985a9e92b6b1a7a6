// Small services of the system: headless mode, message boxes, memory size, version text, opening a web
// address, the user's locale, the local IPv4 address, the clipboard, processor features and the GBK <->
// UTF-8 conversion used where texts cross to the system (window title, clipboard, message boxes, logs).
// Threads are std::thread; there is nothing to wrap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Headless mode: no window, message boxes go to stderr, web addresses are logged, the clipboard is a text
// held in memory. CreateDisplay sets it; tests may set it.
void SetHeadless(bool on);
bool IsHeadless();

// Shows a modal message box with an OK button (the texts are GBK); when headless writes
// "caption: text" to stderr in UTF-8 instead.
void ShowMessageBox(std::string_view textGbk, std::string_view captionGbk = {});

// Total physical memory of the machine in bytes (0 when it cannot be read).
uint64_t PhysicalMemoryBytes();
// Available physical memory plus free swap, in bytes (64 bits; UINT64_MAX when unknown).
uint64_t AvailableMemoryBytes();

// The program's version text, fixed when the program is built (never empty).
const char* VersionText();

// True for an absolute "http://" or "https://" address (any letter case) with a host, no blank and no
// control character.
bool IsWebAddress(std::string_view url);
// Opens the address in the system's web browser (xdg-open started directly, the address as its one
// argument; no shell). Only web addresses are opened; when headless the address is logged to stderr.
// False when the address was refused or the browser could not be started.
bool OpenWebAddress(std::string_view url);

// The user's locale as a Windows locale id, from LC_ALL, else LANG: zh_CN 0x0804, zh_TW 0x0404,
// zh_HK 0x0C04, anything else 1033 (English, United States).
uint16_t UserLocaleId();
uint16_t LocaleIdFromName(std::string_view localeName);  // "zh_TW.UTF-8" -> 0x0404
// Whether typed characters reach the game as Big5 bytes. The input layer turns every typed text into GBK
// (Utf8ToGbk) whatever the locale, so this is false.
bool TypedTextIsBig5();

// The dotted IPv4 address of the first running network interface that is not the loopback one; the
// loopback address when there is none; empty when the interfaces cannot be read.
std::string LocalIPv4Address();

// The clipboard's text as GBK (characters without a GBK form become '?'); empty when it holds no text.
std::string GetClipboardText();
// Puts a GBK text on the clipboard. False on failure.
bool SetClipboardText(std::string_view textGbk);

// The processor has MMX (always, on x86-64).
bool CpuHasMmx();

// GBK <-> UTF-8 (iconv). Bytes that cannot be converted become '?'.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

}  // namespace plat
