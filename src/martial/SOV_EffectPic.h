// The effect picture cache Tqe_CachePictures: the decoded paletted pictures of the skill effects, kept
// between frames in at most 300 entries under a byte budget for their 16-bit pixels. The entries in use form
// one list from the most recently used (head) to the least recently used (tail); a miss beyond the budget
// evicts from the tail. Callers hold a CachedPictureRef per picture whose slot hint makes the common hit a
// comparison and a constant-time relink.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class Tqe_MrgFile;
class Tqe_Mem8bit;

// Where a picture is stored and where the cache last kept it (the first four fields of an effect picture
// record).
struct CachedPictureRef {
  int32_t Key = 0;                 // non-zero picture number
  Tqe_MrgFile* Archive = nullptr;  // not owned
  int32_t EntryIndex = 0;
  int32_t SlotHint = 0;            // 0 before the first request; the cache rewrites it
};

class Tqe_CachePictures {
 public:
  static constexpr int kEntries = 300;

  Tqe_CachePictures();
  ~Tqe_CachePictures();
  Tqe_CachePictures(const Tqe_CachePictures&) = delete;
  Tqe_CachePictures& operator=(const Tqe_CachePictures&) = delete;

  // The picture of the ref, owned by the cache and valid until it is evicted or cleared; nullptr when the ref
  // names no archive or the entry holds no readable picture. The entry returned is never evicted by this
  // call: a picture larger than the budget stays (above the budget) until the next request.
  Tqe_Mem8bit* GetPicture(CachedPictureRef& ref);
  // Sets the budget and trims at once.
  void SetBudget(int64_t bytes);
  // Evicts from the tail while the used bytes exceed the budget.
  void Trim() { TrimKeeping(0); }
  // Frees every picture; the budget stays.
  void Clear();

  struct Entry {
    int32_t Newer = 0;
    int32_t Older = 0;
    std::unique_ptr<Tqe_Mem8bit> Picture;
    int64_t Size = 0;
    int32_t Key = 0;
  };

  int64_t Budget = 0;
  int64_t Used = 0;
  int32_t Head = 0;
  int32_t Tail = 0;
  // Entries 1..300 (index 0 unused).
  std::array<Entry, kEntries + 1> Entries;

  // Counts of archive reads, for tests and benchmarks.
  int64_t Loads = 0;

 private:
  void MoveToFront(int32_t s);
  void Load(Entry& e, const CachedPictureRef& ref);
  void TrimKeeping(int32_t keep);
};

extern Tqe_CachePictures* qe_CachePictures;
