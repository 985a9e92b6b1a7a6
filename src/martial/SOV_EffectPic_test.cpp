#include "martial/SOV_EffectPic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace {

std::string Picture(int w, int h) {
  const std::vector<uint16_t> palette = {0x0000, 0xFFFF};
  return testkit::Mem8bitEntryBytes(w, h, palette, std::vector<uint8_t>(static_cast<size_t>(w) * h, 1));
}

class CacheTest : public ::testing::Test {
 protected:
  // Archive entries "1".."count", each a w x h picture.
  void Open(int count, int w = 4, int h = 4) {
    testkit::MrgBuilder b;
    for (int i = 1; i <= count; ++i) b.Add(std::to_string(i), Picture(w, h));
    b.WriteTo(root_.Path() / "pic" / "c.mrg");
    mrg_ = std::make_unique<Tqe_MrgFile>("pic\\c.mrg", MrgMissing::Empty);
  }
  CachedPictureRef Ref(int key) {
    CachedPictureRef r;
    r.Key = key;
    r.Archive = mrg_.get();
    r.EntryIndex = mrg_->IndexOf(std::to_string(key));
    return r;
  }
  std::vector<int32_t> KeysFromHead() const {
    std::vector<int32_t> out;
    for (int32_t s = cache_.Head; s != 0; s = cache_.Entries[static_cast<size_t>(s)].Older)
      out.push_back(cache_.Entries[static_cast<size_t>(s)].Key);
    return out;
  }

  testkit::DataRootDir root_{true};
  std::unique_ptr<Tqe_MrgFile> mrg_;
  Tqe_CachePictures cache_;
};

TEST_F(CacheTest, FirstRequestLoadsIntoEntryOneAndTheHintAnswersAgain) {
  Open(3);
  cache_.SetBudget(1 << 20);
  CachedPictureRef r = Ref(1);
  Tqe_Mem8bit* p = cache_.GetPicture(r);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 4);
  EXPECT_EQ(r.SlotHint, 1);
  EXPECT_EQ(cache_.Head, 1);
  EXPECT_EQ(cache_.Tail, 1);
  EXPECT_EQ(cache_.Used, 32);
  EXPECT_EQ(cache_.GetPicture(r), p);
  EXPECT_EQ(cache_.Loads, 1);
}

TEST_F(CacheTest, LeastRecentlyUsedOrderAndEviction) {
  Open(4);
  cache_.SetBudget(1 << 20);
  for (int k : {1, 2, 3, 1}) {
    CachedPictureRef r = Ref(k);
    cache_.GetPicture(r);
  }
  EXPECT_EQ(KeysFromHead(), (std::vector<int32_t>{1, 3, 2}));
  EXPECT_EQ(cache_.Loads, 3);
  // A budget for three pictures: the fourth evicts key 2.
  cache_.SetBudget(3 * 32);
  CachedPictureRef r4 = Ref(4);
  cache_.GetPicture(r4);
  EXPECT_EQ(KeysFromHead(), (std::vector<int32_t>{4, 1, 3}));
  // A stale hint (entry 2 now holds key 4) finds key 3 by the walk.
  CachedPictureRef r3 = Ref(3);
  r3.SlotHint = 2;
  cache_.GetPicture(r3);
  EXPECT_EQ(r3.SlotHint, 3);
  EXPECT_EQ(cache_.Loads, 4);
}

TEST_F(CacheTest, ThirdLargePictureEvictsTheFirst) {
  Open(3, 500, 400);  // 400,000 bytes each
  cache_.SetBudget(1000000);
  std::vector<CachedPictureRef> refs = {Ref(1), Ref(2), Ref(3)};
  for (auto& r : refs) ASSERT_NE(cache_.GetPicture(r), nullptr);
  EXPECT_EQ(cache_.Used, 800000);
  EXPECT_EQ(KeysFromHead(), (std::vector<int32_t>{3, 2}));
}

TEST_F(CacheTest, PictureAboveTheBudgetIsKeptUntilTheNextRequest) {
  Open(2, 100, 100);  // 20,000 bytes
  cache_.SetBudget(10000);
  CachedPictureRef r1 = Ref(1), r2 = Ref(2);
  Tqe_Mem8bit* p = cache_.GetPicture(r1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 100);  // not freed under the caller
  EXPECT_EQ(cache_.Used, 20000);
  ASSERT_NE(cache_.GetPicture(r2), nullptr);
  EXPECT_EQ(KeysFromHead(), (std::vector<int32_t>{2}));
  EXPECT_EQ(cache_.Used, 20000);
}

TEST_F(CacheTest, FullCacheRecyclesTheTailEntryAndItsPicture) {
  Open(Tqe_CachePictures::kEntries + 1, 2, 2);
  cache_.SetBudget(1 << 24);
  std::vector<CachedPictureRef> refs;
  for (int k = 1; k <= Tqe_CachePictures::kEntries; ++k) {
    refs.push_back(Ref(k));
    cache_.GetPicture(refs.back());
  }
  const Tqe_Mem8bit* tailPicture = cache_.Entries[static_cast<size_t>(cache_.Tail)].Picture.get();
  const int32_t tail = cache_.Tail;
  CachedPictureRef r = Ref(Tqe_CachePictures::kEntries + 1);
  EXPECT_EQ(cache_.GetPicture(r), tailPicture);
  EXPECT_EQ(r.SlotHint, tail);
  EXPECT_EQ(cache_.Head, tail);
  EXPECT_EQ(cache_.Used, Tqe_CachePictures::kEntries * 8);
  EXPECT_EQ(KeysFromHead().size(), static_cast<size_t>(Tqe_CachePictures::kEntries));
}

TEST_F(CacheTest, ClearMakesEveryRequestLoadAgain) {
  Open(2);
  cache_.SetBudget(1 << 20);
  CachedPictureRef r = Ref(1);
  cache_.GetPicture(r);
  cache_.Clear();
  EXPECT_EQ(cache_.Used, 0);
  EXPECT_EQ(cache_.Head, 0);
  CachedPictureRef r2 = Ref(2);
  cache_.GetPicture(r2);  // takes entry 1
  ASSERT_NE(cache_.GetPicture(r), nullptr);
  EXPECT_EQ(r.SlotHint, 2);
  EXPECT_EQ(cache_.Loads, 3);
}

TEST_F(CacheTest, MissingPictureGivesNothing) {
  Open(1);
  cache_.SetBudget(1 << 20);
  CachedPictureRef r = Ref(1);
  r.EntryIndex = 7;  // outside the archive
  EXPECT_EQ(cache_.GetPicture(r), nullptr);
  CachedPictureRef none;
  none.Key = 9;
  EXPECT_EQ(cache_.GetPicture(none), nullptr);
}

}  // namespace
