// UI picture entries: the input is a picture in the 16-bit entry layout, read as the first QR picture stream
// and, every 16th run, as an entry of "pic\menu.mrg" (the store is made again then); it is drawn into a
// picture and onto a surface, queried, aged and compacted away.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "fuzz_files.h"

namespace fuzz_ui_picture_entry {

void Exercise(Tqe_CachePicDB& db, int32_t index) {
  Tqe_PlainPic pic(40, 30);
  plat::Surface surface(50, 40);
  db.DirectMode = false;
  db.SurfaceBudget = 4096;
  db.DrawPictureToPic(index, pic, -3, 2, true);
  db.DrawPicturePartToPic(index, pic, 5, -1, plat::Rect{1, 1, 9, 9}, false);
  db.DrawPicture(index, surface, 7, 7, true);
  db.DrawPictureStretched(index, surface, plat::Rect{0, 0, 33, 21}, plat::Rect{0, 0, 5, 7}, true);
  volatile uint16_t sink = db.PixelAt(index, 1, 1);
  (void)sink;
  for (int k = 0; k < 3; ++k) db.AgeCounters();
  db.CompactPool();  // the picture expired: it leaves the pool, so the next run loads again
  db.DirectMode = true;
  db.SurfaceBudget = 0;
  db.DrawPicturePart(index, surface, -2, 3, plat::Rect{0, 0, 4, 4}, false);
  for (int k = 0; k < 3; ++k) db.AgeCounters();
  db.CompactPool();
}

}  // namespace fuzz_ui_picture_entry

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_ui_picture_entry;
  static const std::filesystem::path dir = fuzzkit::ProcessFolder("uipic", "pic");
  static std::unique_ptr<Tqe_CachePicDB> db;
  static unsigned runs = 0;
  qe_ShareRoot = dir.string() + "/";
  qe_PictureWorkSize = 16384;
  if (db == nullptr || runs++ % 16 == 0) {
    fuzzkit::WriteBytes(dir / "pic" / "menu.mrg", fuzzkit::OneEntryArchive("a", std::span<const uint8_t>(data, size)));
    db.reset();
    db = std::make_unique<Tqe_CachePicDB>(qe_ShareRoot + "pic\\menu.mrg");
    const int32_t entry = db->IndexOfPicture("a");
    if (entry >= 0) Exercise(*db, entry);
  }
  QrPictureStream stream{std::string(reinterpret_cast<const char*>(data), size), 0};
  qe_QrPictureStreams[0] = &stream;
  Exercise(*db, db->QrPicture1Index());
  qe_QrPictureStreams[0] = nullptr;
  return 0;
}
