// qe_sampledata <folder>: writes the synthetic data folder (see sampledata.h).
#include <cstdio>
#include <string>

#include "sampledata.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!sampledata::MakeDataFolder(argv[1], error)) {
    std::fprintf(stderr, "sampledata: %s\n", error.c_str());
    return 1;
  }
  std::printf("sampledata: wrote %s\n", argv[1]);
  return 0;
}
