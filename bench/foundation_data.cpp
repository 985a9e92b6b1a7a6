// Hot paths of the foundation data against their physical limit, in one run:
// - loading a full item table (30,000 records written by the test kit) from its file with its code index, as
//   start-up does, against reading the same file with one read() call into a fresh buffer (goal: the whole
//   load under 20 ms);
// - drawing 200 cached UI pictures (48 x 48, surfaces made) onto the 800 x 600 back surface per frame, keyed
//   and opaque, against a plain copy of the same pixels (memcpy of 200 x 48 rows).
// Compare the times (or bytes_per_second) of each routine with its Copy/Read partner.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"

namespace bench_foundation_data {

const testkit::TempDir& ItemFolder() {
  static testkit::TempDir dir;
  static bool made = [] {
    std::vector<ItemRecord> records(30000);
    for (size_t i = 0; i < records.size(); ++i) {
      ItemRecord& r = records[i];
      r.Code = static_cast<uint16_t>(1 + i * 2);
      r.Name = "物品" + std::to_string(i);
      r.Description = "一件用来测量读取速度的物品，描述写得比较长一些，好像真的数据一样。" + std::to_string(i);
      r.SmallPicture = "gd071";
      r.Price = static_cast<int32_t>(i);
    }
    dir.Write("Dat/Item3.dat", testkit::ItemFileBytes(records));
    return true;
  }();
  (void)made;
  return dir;
}

void BM_LoadItemTable(benchmark::State& state) {
  const auto& dir = ItemFolder();
  const std::string saved = qe_ShareRoot;
  qe_ShareRoot = dir.Path().string() + "/";
  for (auto _ : state) {
    LoadItemTable();  // the start-up call: resolves and reads the files under the data root
    BuildItemCodeIndex();
    benchmark::DoNotOptimize(ItemCodeIndex.data());
  }
  qe_ShareRoot = saved;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 30000 * ItemRecord::kSize);
}
BENCHMARK(BM_LoadItemTable)->Unit(benchmark::kMillisecond);

void BM_ReadItemFile(benchmark::State& state) {
  const auto& dir = ItemFolder();
  for (auto _ : state) {
    std::string data;
    ReadTableFile(dir.Path() / "Dat" / "Item3.dat", data);
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 30000 * ItemRecord::kSize);
}
BENCHMARK(BM_ReadItemFile)->Unit(benchmark::kMillisecond);

// The physical limit: the size, then one read() into a fresh buffer.
void BM_ReadItemFileOneCall(benchmark::State& state) {
  const std::string path = (ItemFolder().Path() / "Dat" / "Item3.dat").string();
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st {};
    ::fstat(fd, &st);
    std::string data(static_cast<size_t>(st.st_size), '\0');
    benchmark::DoNotOptimize(::read(fd, data.data(), data.size()));
    ::close(fd);
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 30000 * ItemRecord::kSize);
}
BENCHMARK(BM_ReadItemFileOneCall)->Unit(benchmark::kMillisecond);

constexpr int kPictures = 200;
constexpr int kSide = 48;

struct UiFixture {
  testkit::TempDir dir;
  std::unique_ptr<Tqe_CachePicDB> db;
  std::vector<int32_t> indexes;
  UiFixture() {
    qe_ShareRoot = dir.Path().string() + "/";
    std::filesystem::create_directories(dir.Path() / "pic");
    testkit::MrgBuilder menu;
    for (int i = 0; i < kPictures; ++i) {
      std::vector<uint16_t> px(kSide * kSide);
      for (int p = 0; p < kSide * kSide; ++p) px[p] = static_cast<uint16_t>(p % 7 == 0 ? 0 : i * 97 + p);
      menu.Add("ui" + std::to_string(i), testkit::PlainPicEntryBytes(kSide, kSide, px));
    }
    menu.WriteTo(dir.Path() / "pic" / "menu.mrg");
    qe_PictureWorkSize = 4000000;
    db = std::make_unique<Tqe_CachePicDB>(qe_ShareRoot + "pic\\menu.mrg");
    db->SurfaceBudget = 5242880;
    for (int i = 0; i < kPictures; ++i) indexes.push_back(db->IndexOfPicture("ui" + std::to_string(i)));
  }
};

UiFixture& Ui() {
  static UiFixture f;
  return f;
}

void DrawFrame(bool transparent, benchmark::State& state) {
  UiFixture& f = Ui();
  plat::Surface back(800, 600);
  for (auto _ : state) {
    for (int i = 0; i < kPictures; ++i)
      f.db->DrawPicture(f.indexes[i], back, (i % 16) * 50, (i / 16) * 46, transparent);
    f.db->AgeCounters();
    benchmark::DoNotOptimize(back.Pixels());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPictures * kSide * kSide * 2);
}
void BM_Draw200UiPicturesKeyed(benchmark::State& state) { DrawFrame(true, state); }
void BM_Draw200UiPicturesOpaque(benchmark::State& state) { DrawFrame(false, state); }
BENCHMARK(BM_Draw200UiPicturesKeyed);
BENCHMARK(BM_Draw200UiPicturesOpaque);

void BM_Copy200Pictures(benchmark::State& state) {
  std::vector<uint16_t> src(kPictures * kSide * kSide, 0x1234);
  plat::Surface back(800, 600);
  for (auto _ : state) {
    for (int i = 0; i < kPictures; ++i) {
      const uint16_t* s = src.data() + i * kSide * kSide;
      for (int row = 0; row < kSide; ++row)
        std::memcpy(back.Pixels() + ((i / 16) * 46 + row) * 800 + (i % 16) * 50, s + row * kSide, kSide * 2);
    }
    benchmark::DoNotOptimize(back.Pixels());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPictures * kSide * kSide * 2);
}
BENCHMARK(BM_Copy200Pictures);

}  // namespace bench_foundation_data
