// The player's choice of simplified or traditional characters ("GameSetting.ini" in the program root,
// section "ChineseTranslate", key "ChineseType": 0 simplified, 1 traditional), the glyph set it selects,
// and the test whether the system locale is Chinese (PRC). Also holds the launcher's account and password
// texts for the login.
#pragma once

#include <cstdint>
#include <string>

// 0 simplified, 1 traditional. Any other value read from the file is taken as 0 (simplified), so that the
// glyphs and the pictures always agree.
extern int32_t ChineseType;
// The user locale of the program's main thread, as a Windows locale id, taken once at start.
extern uint16_t UserLocale;
// The texts the launcher passes with "-account" and "-password".
extern std::string LauncherAccount;
extern std::string LauncherPassword;

// Writes an integer under the section and key of an ini file only when the file exists (it is never
// created here).
void WriteIniInteger(const std::string& file, const char* section, const char* key, int32_t value);
// The full path of "GameSetting.ini" (qe_DizivRoot + "GameSetting.ini").
std::string GameSettingFile();

// Reads ChineseType from the file, creating an empty file when there is none (the choice stays 0).
void ReadChineseType();
// Writes ChineseType into the file when the file exists; nothing otherwise.
void WriteChineseType();
// Writes value as the choice when the file exists; nothing otherwise.
void SaveChineseType(int32_t value);
// Loads the glyph set of type, then sets FontCharset to it and saves it. A font that fails to load raises
// EFontError: the glyphs, FontCharset and the file stay as they were.
void SetChineseType(uint16_t type);
// useLocale false: the choice is simplified. useLocale true: the user locale is Chinese (PRC).
bool IsSimplifiedMode(bool useLocale);

// Start-up of the Chinese text, after the folder roots are settled: empties the account text, reads the
// choice, sets FontCharset from it and loads the fonts (EFontError when they cannot be loaded).
void StartChineseText();
// At the end: frees the fonts and empties the launcher texts.
void FinishChineseText();
