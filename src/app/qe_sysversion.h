// The code of the running Windows edition that the main window's full-screen set-up reads. This platform
// has no Windows editions: GetWindowsVersionCode answers the fixed code 0, the ordinary full-screen path
// (the code a failing version query gives). The table of codes is kept for the version values it maps.
#pragma once

#include <cstdint>

struct TWindowsVersionInfo {
  int major = 0;
  int minor = 0;
  bool workstation = true;
  uint16_t suiteMask = 0;
  bool r2 = false;     // the R2 system metric
  bool amd64 = false;  // a 64-bit (AMD64) processor
};

// The code 0..17 of a version (0 for versions outside the table).
int WindowsVersionCodeOf(const TWindowsVersionInfo& v);
// The fixed code of this platform: 0.
int GetWindowsVersionCode();
