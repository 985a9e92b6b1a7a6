#include "martial/SOV_EffectPic.h"

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "platform/system.h"

Tqe_CachePictures::Tqe_CachePictures() = default;

Tqe_CachePictures::~Tqe_CachePictures() { Clear(); }

void Tqe_CachePictures::MoveToFront(int32_t s) {
  Entry& e = Entries[static_cast<size_t>(s)];
  const int32_t n = e.Newer;
  const int32_t o = e.Older;
  if (n == 0) return;  // already the head
  Entries[static_cast<size_t>(n)].Older = o;
  if (Tail == s) Tail = n;
  if (o != 0) Entries[static_cast<size_t>(o)].Newer = n;
  e.Newer = 0;
  e.Older = Head;
  Entries[static_cast<size_t>(Head)].Newer = s;
  Head = s;
}

void Tqe_CachePictures::Load(Entry& e, const CachedPictureRef& ref) {
  // A refused entry must not leave the previous picture of a recycled entry in place.
  e.Picture->FreePixels();
  if (ref.Archive) {
    ref.Archive->Seek(ref.EntryIndex, 0);
    e.Picture->LoadFromMrg(*ref.Archive, ref.EntryIndex);
  }
  ++Loads;
  e.Size = static_cast<int64_t>(e.Picture->Width()) * 2 * e.Picture->Height();
  Used += e.Size;
}

Tqe_Mem8bit* Tqe_CachePictures::GetPicture(CachedPictureRef& ref) {
  auto answer = [](Entry& e) { return e.Picture && e.Picture->Loaded() ? e.Picture.get() : nullptr; };
  // 1. the hint
  if (ref.SlotHint > 0 && ref.SlotHint <= kEntries && Entries[static_cast<size_t>(ref.SlotHint)].Picture &&
      Entries[static_cast<size_t>(ref.SlotHint)].Key == ref.Key) {
    MoveToFront(ref.SlotHint);
    return answer(Entries[static_cast<size_t>(ref.SlotHint)]);
  }
  // 2. the walk from the head
  for (int32_t s = Head, guard = 0; s != 0 && guard <= kEntries; s = Entries[static_cast<size_t>(s)].Older, ++guard) {
    if (Entries[static_cast<size_t>(s)].Key == ref.Key) {
      ref.SlotHint = s;
      MoveToFront(s);
      return answer(Entries[static_cast<size_t>(s)]);
    }
  }
  // 3. a free entry
  int32_t s = 0;
  for (int32_t i = 1; i <= kEntries; ++i) {
    if (!Entries[static_cast<size_t>(i)].Picture) {
      s = i;
      break;
    }
  }
  if (s != 0) {
    Entry& e = Entries[static_cast<size_t>(s)];
    e.Newer = 0;
    e.Older = Head;
    if (Head != 0) Entries[static_cast<size_t>(Head)].Newer = s;
    else Tail = s;
    e.Key = ref.Key;
    e.Picture = std::make_unique<Tqe_Mem8bit>();
    Head = s;
    Load(e, ref);
  } else {
    // 4. every entry in use: the tail's entry and its picture object are recycled
    s = Tail;
    Entry& e = Entries[static_cast<size_t>(s)];
    if (s == Head) {  // a single entry (only with a cache of one entry)
      Used -= e.Size;
    } else {
      Tail = e.Newer;
      Entries[static_cast<size_t>(Tail)].Older = 0;
      Used -= e.Size;
      e.Newer = 0;
      e.Older = Head;
      Entries[static_cast<size_t>(Head)].Newer = s;
      Head = s;
    }
    e.Key = ref.Key;
    Load(e, ref);
  }
  TrimKeeping(s);
  ref.SlotHint = s;
  return answer(Entries[static_cast<size_t>(s)]);
}

void Tqe_CachePictures::TrimKeeping(int32_t keep) {
  while (Used > Budget) {
    if (Tail == 0) {
      plat::ShowMessageBox("least used picture error !");
      return;
    }
    if (Tail == keep) return;  // the picture being handed out stays until the next request
    const int32_t t = Tail;
    Entry& e = Entries[static_cast<size_t>(t)];
    const int32_t n = e.Newer;
    Used -= e.Size;
    e = Entry{};
    Tail = n;
    if (n != 0) Entries[static_cast<size_t>(n)].Older = 0;
    else Head = 0;
  }
}

void Tqe_CachePictures::SetBudget(int64_t bytes) {
  Budget = bytes;
  Trim();
}

void Tqe_CachePictures::Clear() {
  for (Entry& e : Entries) e = Entry{};
  Used = 0;
  Head = 0;
  Tail = 0;
}
