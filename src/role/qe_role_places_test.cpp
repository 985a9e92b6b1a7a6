#include <gtest/gtest.h>

#include "role/qe_role_places.h"

TEST(RememberableMaps, RangeEdges) {
  struct Case {
    int map;
    bool ok;
  } cases[] = {{1000, true}, {999, false}, {1001, false}, {1305, true}, {1306, false}, {1869, false},
               {1870, true}, {9151, true}, {9152, false}, {13200, true}, {13201, false}, {22006, true},
               {22007, false}, {0, false}, {-1, false}};
  for (const Case& c : cases) EXPECT_EQ(IsRememberableMap(c.map), c.ok) << c.map;
}
