#include "foundation/qe_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/data_root.h"

namespace {

namespace fs = std::filesystem;

class MrgFileTest : public ::testing::Test {
 protected:
  void WriteArchive(const std::string& relative, const std::string& bytes) { dir_.Write(relative, bytes); }

  testkit::DataRootDir dir_;
};

std::string Sample() {
  return testkit::MrgBuilder()
      .Add("gd072", "0123456789abcdefghijklmnopqrstuvwxyz")
      .Add("FlyLR", "ABCDEFGHIJ")
      .Add("ver001", "")
      .Build();
}

TEST_F(MrgFileTest, FindsEntriesWithoutRegardToCaseAndReadsThem) {
  WriteArchive("pic/add.mrg", Sample());
  Tqe_MrgFile mrg("Pic\\Add.MRG");
  ASSERT_EQ(mrg.EntryCount, 3);
  const int32_t i = mrg.IndexOf("gd072");
  EXPECT_GE(i, 0);
  EXPECT_EQ(mrg.IndexOf("GD072"), i);
  EXPECT_EQ(mrg.IndexOf("flylr"), mrg.IndexOf("FLYLR"));
  EXPECT_EQ(mrg.IndexOf("gd073"), -1);
  EXPECT_EQ(mrg.EntrySize(i), 36);
  EXPECT_EQ(mrg.EntrySize(mrg.IndexOf("ver001")), 0);

  std::string all(36, '\0');
  EXPECT_EQ(mrg.ReadAll(i, all.data()), 36);
  EXPECT_EQ(all, "0123456789abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(mrg.Position(i), mrg.EntrySize(i));

  char buf[4] = {};
  EXPECT_EQ(mrg.ReadAt(i, buf, 0, 7), 0);
  EXPECT_EQ(mrg.Position(i), 7);
  mrg.Seek(i, 20);
  EXPECT_EQ(mrg.Position(i), 20);
  EXPECT_EQ(mrg.ReadNext(i, buf, 4), 4);
  EXPECT_EQ(std::string(buf, 4), "klmn");
}

TEST_F(MrgFileTest, InterleavedReadsOfTwoEntriesEachContinue) {
  WriteArchive("a.mrg", Sample());
  Tqe_MrgFile mrg(qe_ShareRoot + "a.mrg");  // a name already on the root is not prefixed twice
  EXPECT_EQ(Tqe_MrgFile(qe_ShareRoot + "/a.mrg").EntryCount, 3);
  const int32_t a = mrg.IndexOf("gd072"), b = mrg.IndexOf("flylr");
  mrg.Seek(a, 0);
  mrg.Seek(b, 0);
  std::string got;
  char c[3];
  for (int k = 0; k < 3; ++k) {
    mrg.ReadNext(a, c, 3);
    got.append(c, 3);
    mrg.ReadNext(b, c, 3);
    got.append(c, 3);
  }
  EXPECT_EQ(got, "012ABC345DEF678GHI");
}

TEST_F(MrgFileTest, ReadsAreClampedToTheEntryAndBadIndexesReadNothing) {
  WriteArchive("a.mrg", Sample());
  Tqe_MrgFile mrg("a.mrg");
  const int32_t b = mrg.IndexOf("FlyLR");
  char buf[16];
  std::fill(buf, buf + 16, 'x');
  EXPECT_EQ(mrg.ReadAt(b, buf, 16, 6), 4);  // only the entry's last 4 bytes, the rest zero-filled
  EXPECT_EQ(std::string(buf, 4), "GHIJ");
  EXPECT_EQ(buf[4], '\0');
  EXPECT_EQ(mrg.Position(b), 10);
  EXPECT_EQ(mrg.ReadNext(b, buf, 4), 0);
  EXPECT_EQ(mrg.ReadAt(b, buf, 4, 1000), 0);
  EXPECT_EQ(mrg.ReadAt(b, buf, -5, 0), 0);
  for (int32_t bad : {-1, 3, 1000}) {
    EXPECT_EQ(mrg.EntrySize(bad), -1);
    EXPECT_EQ(mrg.Position(bad), -1);
    EXPECT_EQ(mrg.ReadAt(bad, buf, 4, 0), 0);
    EXPECT_EQ(mrg.ReadNext(bad, buf, 4), 0);
    EXPECT_EQ(mrg.ReadAll(bad, buf), 0);
    mrg.Seek(bad, 3);
  }
}

TEST_F(MrgFileTest, MissingArchiveIsCreatedEmptyOnlyWhenAsked) {
  dir_.Write("pic/keep.txt", "");
  {
    Tqe_MrgFile made("pic\\new.mrg");
    EXPECT_EQ(made.EntryCount, 0);
    EXPECT_EQ(made.IndexOf("x"), -1);
  }
  EXPECT_EQ(fs::file_size(dir_.Path() / "pic" / "new.mrg"), 8u);
  Tqe_MrgFile fromData("pic\\other.mrg", MrgMissing::Empty);
  EXPECT_EQ(fromData.IndexOf("x"), -1);
  EXPECT_FALSE(fs::exists(dir_.Path() / "pic" / "other.mrg"));
  EXPECT_THROW(Tqe_MrgFile("nofolder\\x.mrg"), EMrgError);
}

TEST_F(MrgFileTest, NamesOutsideTheDataRootAreRefused) {
  dir_.Write("secret.mrg", Sample());
  for (const char* bad : {"..\\secret.mrg", "/etc/passwd", "pic\\..\\..\\x.mrg", "C:\\x.mrg"}) {
    Tqe_MrgFile mrg(bad);
    EXPECT_EQ(mrg.EntryCount, 0) << bad;
    EXPECT_TRUE(mrg.FileName().empty()) << bad;
  }
}

TEST_F(MrgFileTest, EmptyArchiveIgnoresAStoredNameList) {
  plat::ByteWriter w;
  w.I32(0).I32(5).Bytes("abc\r\n");
  WriteArchive("z.mrg", w.Str());
  Tqe_MrgFile mrg("z.mrg");
  EXPECT_EQ(mrg.EntryCount, 0);
  EXPECT_EQ(mrg.IndexOf("abc"), -1);
}

TEST_F(MrgFileTest, ArchivesThatDoNotFitTheFileAreRefused) {
  const std::string good = testkit::MrgBuilder().Add("a", "1234").Add("b", "5678").Build();
  auto patched = [&](size_t at, int32_t v) {
    std::string s = good;
    std::memcpy(s.data() + at, &v, 4);
    return s;
  };
  const std::string cases[] = {
      good.substr(0, 6),                   // header cut short
      patched(0, -1),                      // negative count
      patched(0, 1000000),                 // entry table past the end
      patched(4, 1 << 30),                 // name list past the end
      patched(8, 100),                     // first entry's size past the end
      patched(12, -4),                     // negative offset
      patched(21, 0x7FFFFFFF),             // second entry's size overflows
      good.substr(0, good.size() - 1),     // data cut short
      testkit::MrgBuilder().Add("a", "1").Add("A", "2").Build(),  // equal names
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    WriteArchive("bad.mrg", cases[k]);
    EXPECT_THROW(Tqe_MrgFile("bad.mrg"), EMrgError) << k;
  }
  // Fewer names than entries.
  plat::ByteWriter w;
  w.I32(2).I32(3);
  for (int e = 0; e < 2; ++e) w.I32(0).I32(0).I32(0).U8(0);
  w.Bytes("a\r\n");
  WriteArchive("bad.mrg", w.Str());
  EXPECT_THROW(Tqe_MrgFile("bad.mrg"), EMrgError);
  // The reason names the damaged file.
  WriteArchive("bad.mrg", "");
  try {
    Tqe_MrgFile bad("bad.mrg");
    ADD_FAILURE() << "an empty archive opened";
  } catch (const EMrgError& e) {
    EXPECT_STREQ(e.what(), "bad.mrg: archive header missing");
  }
}

TEST_F(MrgFileTest, NameListLinesEndAtCrLfOrCrLfAndNulEndsTheList) {
  plat::ByteWriter w;
  const std::string names = std::string("one\rtwo\nthree\r\n") + '\0' + "junk";
  w.I32(3).I32(static_cast<int32_t>(names.size()));
  for (int e = 0; e < 3; ++e) w.I32(1).I32(e).I32(0).U8(0);
  w.Bytes(names).Bytes("xyz");
  WriteArchive("n.mrg", w.Str());
  Tqe_MrgFile mrg("n.mrg");
  char c = 0;
  ASSERT_EQ(mrg.ReadAll(mrg.IndexOf("TWO"), &c), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_EQ(mrg.EntryName(2), "three");
}

TEST(FolderRoots, DizivFolderGivesShareAndDizivRoots) {
  const std::string saveS = qe_ShareRoot, saveD = qe_DizivRoot;
  SetupFolderRootsFrom("/opt/Game/diziv/bin/");
  EXPECT_EQ(qe_ShareRoot, "/opt/Game/share/");
  EXPECT_EQ(qe_DizivRoot, "/opt/Game/diziv/");
  SetupFolderRootsFrom("/opt/GAME/DIZIV");
  EXPECT_EQ(qe_ShareRoot, "/opt/GAME/share/");
  SetupFolderRootsFrom("/opt/game/bin");
  EXPECT_EQ(qe_ShareRoot, "/opt/game/bin/");
  EXPECT_EQ(qe_DizivRoot, "/opt/game/bin/");
  qe_ShareRoot = saveS;
  qe_DizivRoot = saveD;
}

TEST(FolderRoots, MigrationMovesRegularFilesAndKeepsNewerTargets) {
  testkit::DataRootDir dir;  // puts both roots back at the end
  const fs::path root = dir.Path();
  dir.Write("diziv/dat/item3.dat", "new data");
  dir.Write("diziv/dat/ab", "short name");
  dir.Write("diziv/pic/menu.mrg", "old menu");
  dir.Write("diziv/pic/sub/x.mrg", "in a sub-folder");
  dir.Write("diziv/FONT/f.fnt", "font");  // folder names match without regard to case
  dir.Write("share/dat/keep.txt", "");
  dir.Write("share/pic/menu.mrg", "newer menu");
  dir.Write("share/font/.keep", "");
  fs::last_write_time(root / "share/pic/menu.mrg",
                      fs::last_write_time(root / "diziv/pic/menu.mrg") + std::chrono::hours(1));
  fs::create_symlink(root / "share/dat/keep.txt", root / "diziv/FONT/link.txt");
  SetupFolderRootsFrom((root / "diziv").string());
  MigrateDizivFolders();
  EXPECT_EQ(dir.Read("share/dat/item3.dat"), "new data");
  EXPECT_FALSE(fs::exists(root / "diziv/dat/item3.dat"));
  EXPECT_TRUE(fs::exists(root / "diziv/dat/ab"));  // two-character names stay, and with them the folder
  EXPECT_EQ(dir.Read("share/pic/menu.mrg"), "newer menu");
  EXPECT_TRUE(fs::exists(root / "diziv/pic/sub/x.mrg"));
  EXPECT_EQ(dir.Read("share/font/f.fnt"), "font");
  EXPECT_FALSE(fs::exists(root / "share/font/link.txt"));  // links are not followed
}

TEST(FolderRoots, NoDizivMeansNoMigration) {
  testkit::DataRootDir dir;  // puts both roots back at the end
  dir.Write("dat/a.dat", "x");
  SetupFolderRootsFrom(dir.Path().string());
  MigrateDizivFolders();
  EXPECT_EQ(dir.Read("dat/a.dat"), "x");
}

}  // namespace
