#include "app/qe_sysversion.h"

int WindowsVersionCodeOf(const TWindowsVersionInfo& v) {
  const bool ws = v.workstation;
  if (v.major == 4) {
    if (v.minor == 0) return 1;
    if (v.minor == 1) return 2;
    if (v.minor == 9) return 3;
    return 0;
  }
  if (v.major == 5) {
    if (v.minor == 0) return ws ? 4 : 5;
    if (v.minor == 1) return 6;
    if (v.minor == 2) {
      if (ws && v.amd64) return 7;
      if (v.suiteMask == 0x8000) return 9;
      return v.r2 ? 10 : 8;
    }
    return 0;
  }
  if (v.major == 6) {
    switch (v.minor) {
      case 0: return ws ? 11 : 12;
      case 1: return ws ? 14 : 13;
      case 2: return ws ? 15 : 16;
      case 3: return ws ? 17 : 0;
      default: return 0;
    }
  }
  return 0;
}

int GetWindowsVersionCode() { return 0; }
