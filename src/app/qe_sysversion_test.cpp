#include "app/qe_sysversion.h"

#include <gtest/gtest.h>

TEST(SystemVersionTest, CodesOfTheVersionTable) {
  struct Case {
    TWindowsVersionInfo v;
    int code;
  } cases[] = {
      {{6, 3, true}, 17},                 // 8.1
      {{6, 3, false}, 0},                 // Server 2012 R2
      {{5, 2, true, 0, false, true}, 7},  // XP Professional x64
      {{5, 2, false, 0, true}, 10},
      {{5, 2, false, 0x8000}, 9},
      {{5, 2, false}, 8},
      {{5, 0, false}, 5},
      {{6, 1, true}, 14},
      {{6, 1, false}, 13},
      {{10, 0, true}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowsVersionCodeOf(c.v), c.code) << c.v.major << "." << c.v.minor;
  EXPECT_EQ(GetWindowsVersionCode(), 0);
}
