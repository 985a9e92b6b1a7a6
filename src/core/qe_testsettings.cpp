#include "core/qe_testsettings.h"

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "platform/ini.h"

TTestSettings qe_TestSettings;

void LoadTestSettingsFrom(const std::string& folder) {
  const auto path = plat::ResolveExisting(folder, kTestSettingsFile);
  if (!path) return;
  const plat::IniFile ini(path->string());
  TTestSettings& t = qe_TestSettings;
  t.SpWugonOpen = static_cast<uint8_t>(ini.ReadInteger("SpWugon", "Sp_Wugon_Open", 0) & 0xFF);
  const int64_t seconds = ini.ReadInteger("SpWugon", "Sp_Wugon_ProcessTime", 0);
  t.SpWugonProcessTimeMs = static_cast<int32_t>(std::clamp<int64_t>(seconds * 1000, 0, INT32_MAX));
  t.KongFuId = std::max<int32_t>(ini.ReadInteger("KongFuId", "Test_KongFuId", 0), 0);
  t.KongFuFSPLV = static_cast<uint8_t>(std::clamp<int32_t>(ini.ReadInteger("KongFuFSPLV", "Test_KongFuFSPLV", 0), 0, 255));
}

void LoadTestSettings() { LoadTestSettingsFrom(std::filesystem::current_path().string()); }

int32_t TestProcessDuration(int32_t normalMs) {
  if (!qe_TestSettings.SpWugonOpen) return normalMs;
  switch (normalMs) {
    case 180000: case 360000: case 450000: case 600000: case 1200000:
      return qe_TestSettings.SpWugonProcessTimeMs;
    default:
      return normalMs;
  }
}

int32_t TestKongFuIdFor(int32_t artId) { return qe_TestSettings.KongFuId > 0 ? qe_TestSettings.KongFuId : artId; }

int32_t TestAnimationSpeedFor(int32_t speed) {
  return qe_TestSettings.KongFuFSPLV > 0 ? qe_TestSettings.KongFuFSPLV : speed;
}
