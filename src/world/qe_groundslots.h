// The slot store of the things lying on the map (ground items, remains): a fixed number of slots with holes,
// the count of the used ones and a mark one past the highest used slot. A new thing takes the first hole, or
// the slot at the mark when there is none; freeing a thing ends a cursor drag of it and lowers the mark past
// the holes at the top.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

// Ends the cursor's drag of an object that is being freed; with `notice` the player is told that someone else
// took it.
void EndDragOf(const void* object, bool notice);

template <typename T, int32_t N>
class TGroundSlots {
 public:
  static constexpr int32_t kSlots = N;

  TGroundSlots() = default;
  ~TGroundSlots() {
    for (int32_t i = 0; i < top_; ++i)
      if (At(i)) EndDragOf(At(i).get(), false);
  }
  TGroundSlots(const TGroundSlots&) = delete;
  TGroundSlots& operator=(const TGroundSlots&) = delete;

  int32_t Count() const { return count_; }
  int32_t Top() const { return top_; }
  // The thing of a slot below the mark; nullptr for a hole or a slot out of range.
  T* Get(int32_t slot) const { return slot < 0 || slot >= top_ ? nullptr : At(slot).get(); }
  // The slot of the new thing, -1 when all slots are used.
  int32_t Place(std::unique_ptr<T> thing) {
    int32_t slot = -1;
    if (top_ == count_) {
      if (top_ >= N) return -1;
      slot = top_++;
    } else {
      for (int32_t i = 0; i < top_; ++i)
        if (!At(i)) {
          slot = i;
          break;
        }
      if (slot < 0) return -1;
    }
    At(slot) = std::move(thing);
    ++count_;
    return slot;
  }
  // Frees the thing of a slot below the mark (nothing for a hole or a slot out of range).
  void FreeAt(int32_t slot, bool notice) {
    if (slot < 0 || slot >= top_ || !At(slot)) return;
    Drop(slot, notice);
    LowerTop();
  }
  // Frees every thing for which gone(thing) is true (in slot order), telling no one.
  template <typename Gone>
  void FreeIf(Gone gone) {
    for (int32_t i = 0; i < top_; ++i)
      if (At(i) && gone(*At(i))) Drop(i, false);
    LowerTop();
  }
  // The first slot whose thing matches, -1 when none does.
  template <typename Match>
  int32_t Find(Match match) const {
    for (int32_t i = 0; i < top_; ++i)
      if (At(i) && match(*At(i))) return i;
    return -1;
  }
  int32_t IndexOf(const void* thing) const {
    if (!thing) return -1;
    for (int32_t i = 0; i < top_; ++i)
      if (At(i).get() == thing) return i;
    return -1;
  }

 private:
  std::unique_ptr<T>& At(int32_t i) { return slots_[static_cast<size_t>(i)]; }
  const std::unique_ptr<T>& At(int32_t i) const { return slots_[static_cast<size_t>(i)]; }
  void Drop(int32_t i, bool notice) {
    EndDragOf(At(i).get(), notice);
    At(i).reset();
    --count_;
  }
  void LowerTop() {
    while (top_ > 0 && !At(top_ - 1)) --top_;
  }

  std::array<std::unique_ptr<T>, N> slots_;
  int32_t count_ = 0;
  int32_t top_ = 0;
};
