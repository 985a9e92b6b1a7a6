// The character windows' later lists on random input, the windows, dialogs, role and the lists' tables
// carried from input to input, as a long session carries them: what one input leaves open or half answered
// meets the next one.
#include "fuzz_charwin_more.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzkit_charwin_more::TListState state;
  fuzzkit_charwin_more::RunLists(data, size, state, false);
  return 0;
}
