// Asking the processor to start loading a cache line that a loop will read or write soon.
#pragma once

namespace plat {

// Starts loading the cache line that holds p. The optimiser may drop the prefetch builtin from a loop that does
// nothing else, as having no effect; the instruction written out here stays.
inline void AskForLine(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p);
#endif
}

}  // namespace plat
