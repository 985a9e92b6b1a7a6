// The character windows' later lists on random input, each input from a fresh role, list window and dialogs,
// so that a finding reproduces from its input alone.
#include "fuzz_charwin_more.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzkit_charwin_more::TListState state;
  fuzzkit_charwin_more::RunLists(data, size, state, true);
  return 0;
}
