// The fight trace file of test characters.
#include <cstdio>
#include <fstream>

#include "fight/RV_Actions.h"
#include "fight/RV_RoleLink.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"
#include "platform/files.h"

uint8_t FightTraceOn = 0;

void AppendFightDebugLine(const std::string& text) {
  static bool warned = false;
  if (!FightTraceOn || !OwnGmFlag()) return;
  const auto path = plat::ResolveForWrite(".", "log\\ab198.txt");
  bool ok = path && plat::MakeFolders(path->parent_path());
  if (ok) {
    const plat::LocalDateTime now = plat::LocalNow();
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    std::ofstream out(*path, std::ios::binary | std::ios::app);
    out << text << ' ' << time << "\r\n";
    ok = static_cast<bool>(out);
  }
  if (!ok && !warned) {
    warned = true;
    WriteWarningLog("fight trace file not writable: ab198.txt");
  }
}
