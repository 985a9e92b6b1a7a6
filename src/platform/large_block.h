// Storage for the large pixel buffers that every frame copies whole or in big parts (the back surface, the
// scene picture, a kept ground, a battle ground): blocks from a set size up are mapped on their own, aligned
// to 2 MiB and offered to the kernel's transparent huge pages, so that one frame's copies walk a few pages
// instead of hundreds (on a virtual machine each page walk is dear). Smaller blocks come from the heap.
// Where the kernel gives no huge pages the blocks are plain mapped memory.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace plat {

// Blocks of at least this many bytes are mapped on their own (an 800x600 16-bit picture is 960,000 bytes).
inline constexpr size_t kLargeBlockBytes = 900 * 1000;

// Maps `bytes` (at least kLargeBlockBytes) aligned to 2 MiB; throws std::bad_alloc when it cannot.
void* MapLargeBlock(size_t bytes);
void UnmapLargeBlock(void* p, size_t bytes);

template <class T>
struct LargeBlockAllocator {
  using value_type = T;
  LargeBlockAllocator() = default;
  template <class U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    const size_t bytes = n * sizeof(T);
    if (bytes >= kLargeBlockBytes) return static_cast<T*>(MapLargeBlock(bytes));
    return static_cast<T*>(::operator new(bytes));
  }
  void deallocate(T* p, size_t n) noexcept {
    const size_t bytes = n * sizeof(T);
    if (bytes >= kLargeBlockBytes) UnmapLargeBlock(p, bytes);
    else ::operator delete(p);
  }
  template <class U>
  bool operator==(const LargeBlockAllocator<U>&) const noexcept {
    return true;
  }
};

// A pixel buffer whose large sizes live in their own mapped blocks.
template <class T>
using LargeVector = std::vector<T, LargeBlockAllocator<T>>;

}  // namespace plat
