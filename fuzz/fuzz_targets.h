// The entry points of the fuzz targets built into the smoke program, by target name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FuzzTarget {
  const char* name;
  int (*entry)(const uint8_t* data, size_t size);
};

const std::vector<FuzzTarget>& FuzzTargets();
