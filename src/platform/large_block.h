// Storage for the large pixel buffers that every frame copies whole or in big parts (the back surface, the
// scene picture, a kept ground, a battle ground): blocks from a set size up are mapped on their own, aligned
// to 2 MiB and offered to the kernel's transparent huge pages, so that one frame's copies walk a few pages
// instead of hundreds (on a virtual machine each page walk is dear). Smaller blocks come from the heap.
// Where the kernel gives no huge pages the blocks are plain mapped memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace plat {

// Blocks of at least this many bytes are mapped on their own (an 800x600 16-bit picture is 960,000 bytes).
inline constexpr size_t kLargeBlockBytes = 900 * 1000;

// Maps `bytes` (at least kLargeBlockBytes) aligned to 2 MiB; throws std::bad_alloc when it cannot.
void* MapLargeBlock(size_t bytes);
void UnmapLargeBlock(void* p, size_t bytes);

// A buffer of plain values (pixels) in such a block: filled or copied in one go, never element by element.
template <class T>
class LargeBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  LargeBuffer() = default;
  LargeBuffer(size_t n, T value) { assign(n, value); }
  LargeBuffer(const LargeBuffer& o) { assign(o.data(), o.data() + o.size()); }
  LargeBuffer(LargeBuffer&& o) noexcept { swap(o); }
  LargeBuffer& operator=(const LargeBuffer& o) {
    if (this != &o) assign(o.data(), o.data() + o.size());
    return *this;
  }
  LargeBuffer& operator=(LargeBuffer&& o) noexcept {
    LargeBuffer gone(std::move(o));
    swap(gone);
    return *this;
  }
  ~LargeBuffer() { Free(); }

  // n values, each `value`; the block is kept when it is large enough.
  void assign(size_t n, T value) {
    Reserve(n);
    size_ = n;
    if (value == T{}) std::memset(static_cast<void*>(data_), 0, n * sizeof(T));
    else std::fill_n(data_, n, value);
  }
  void assign(const T* first, const T* last) {
    const size_t n = static_cast<size_t>(last - first);
    Reserve(n);
    size_ = n;
    if (n > 0) std::memcpy(static_cast<void*>(data_), first, n * sizeof(T));
  }
  // Empties the buffer and gives its block back.
  void clear() { Free(); }
  void swap(LargeBuffer& o) noexcept {
    std::swap(data_, o.data_);
    std::swap(size_, o.size_);
    std::swap(capacity_, o.capacity_);
  }

  T* data() { return data_; }
  const T* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }

 private:
  void Reserve(size_t n) {
    if (n <= capacity_ && data_ != nullptr) return;
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    Free();
    if (n == 0) return;
    const size_t bytes = n * sizeof(T);
    data_ = static_cast<T*>(bytes >= kLargeBlockBytes ? MapLargeBlock(bytes) : ::operator new(bytes));
    capacity_ = n;
  }
  void Free() noexcept {
    if (data_ != nullptr) {
      const size_t bytes = capacity_ * sizeof(T);
      if (bytes >= kLargeBlockBytes) UnmapLargeBlock(data_, bytes);
      else ::operator delete(data_);
    }
    data_ = nullptr;
    size_ = capacity_ = 0;
  }
  T* data_ = nullptr;
  size_t size_ = 0, capacity_ = 0;
};

}  // namespace plat
