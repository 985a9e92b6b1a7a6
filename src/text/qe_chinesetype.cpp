#include "text/qe_chinesetype.h"

#include <cstdio>
#include <filesystem>

#include "foundation/qe_file.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/system.h"
#include "text/qe_tpu_chin_fonts.h"

int32_t ChineseType = 0;
uint16_t UserLocale = 1033;
std::string LauncherAccount;
std::string LauncherPassword;

namespace {

constexpr const char* kSection = "ChineseTranslate";
constexpr const char* kKey = "ChineseType";

struct LocaleInit {
  LocaleInit() {
    uint16_t id = plat::UserLocaleId();
    UserLocale = id != 0 ? id : 1033;
  }
} localeInit;

}  // namespace

void WriteIniInteger(const std::string& file, const char* section, const char* key, int32_t value) {
  if (!plat::FileExists(file)) return;
  plat::IniFile ini(file);
  ini.WriteInteger(section, key, value);
}

std::string GameSettingFile() {
  // An existing file is found without regard to letter case, as on the original file system.
  if (auto found = plat::ResolveExisting(qe_DizivRoot, "GameSetting.ini")) return found->string();
  return qe_DizivRoot + "GameSetting.ini";
}

void ReadChineseType() {
  const std::string path = GameSettingFile();
  if (!plat::FileExists(path)) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
    return;
  }
  plat::IniFile ini(path);
  int32_t v = ini.ReadInteger(kSection, kKey, 0);
  ChineseType = v == 1 ? 1 : 0;
}

void WriteChineseType() { WriteIniInteger(GameSettingFile(), kSection, kKey, ChineseType); }

void SaveChineseType(int32_t value) { WriteIniInteger(GameSettingFile(), kSection, kKey, value); }

void SetChineseType(uint16_t type) {
  LoadChineseFontsFor(type);
  FontCharset = type;
  SaveChineseType(FontCharset);
}

bool IsSimplifiedMode(bool useLocale) {
  if (!useLocale) return ChineseType == 0;
  const int primary = UserLocale & 0x3FF;
  const int sub = (UserLocale >> 10) & 0x3F;
  return primary == 4 && sub == 2;
}

void StartChineseText() {
  LauncherAccount.clear();
  ChineseType = 0;
  ReadChineseType();
  FontCharset = IsSimplifiedMode(false) ? 0 : 1;
  LoadChineseFonts();
}

void FinishChineseText() {
  FreeChineseFonts();
  LauncherAccount.clear();
  LauncherPassword.clear();
}
