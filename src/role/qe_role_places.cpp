#include "role/qe_role_places.h"

#include <array>
#include <utility>

bool IsRememberableMap(int m) {
  static constexpr std::array<std::pair<int, int>, 25> kMaps = {{
      {1000, 1000},   {1300, 1305},   {1820, 1868},   {1870, 1889}, {2000, 2000}, {2611, 2655}, {2800, 2803},
      {3000, 3000},   {3300, 3304},   {3611, 3647},   {3651, 3660}, {4000, 4000}, {4711, 4770}, {5000, 5000},
      {6000, 6000},   {7000, 7000},   {8000, 8000},   {8100, 8106}, {9000, 9000}, {9151, 9151}, {9350, 9352},
      {9851, 9854},   {13000, 13200}, {21000, 21009}, {22000, 22006},
  }};
  for (const auto& [first, last] : kMaps)
    if (m >= first && m <= last) return true;
  return false;
}
