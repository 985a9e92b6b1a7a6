#include "platform/files.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_into.h"
#include "testsupport/temp_dir.h"

namespace {

TEST(Files, ReadWholeFileGivesEveryByteOrFails) {
  testkit::TempDir dir;
  std::string big(3 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 + (i >> 12));
  dir.Write("big.dat", big);
  dir.Write("empty.dat", "");
  std::string out = "old";
  ASSERT_TRUE(plat::ReadWholeFile(dir.Path() / "big.dat", out));
  EXPECT_TRUE(out == big);
  ASSERT_TRUE(plat::ReadWholeFile(dir.Path() / "empty.dat", out));
  EXPECT_TRUE(out.empty());
  out = "kept";
  EXPECT_FALSE(plat::ReadWholeFile(dir.Path() / "missing.dat", out));
  EXPECT_FALSE(plat::ReadWholeFile(dir.Path(), out));  // a folder is not a file
  EXPECT_EQ(out, "kept");
}

TEST(Files, ReadFileIntoFillsTheStorageAndGivesTheFileLength) {
  testkit::TempDir dir;
  dir.Write("ten.dat", "0123456789");
  std::string into(6, '.');
  size_t read = 99, size = 99;
  ASSERT_TRUE(plat::ReadFileInto(dir.Path() / "ten.dat", into, read, size));
  EXPECT_EQ(into, "012345");
  EXPECT_EQ(read, 6u);
  EXPECT_EQ(size, 10u);
  into.assign(14, '.');
  ASSERT_TRUE(plat::ReadFileInto(dir.Path() / "ten.dat", into, read, size));
  EXPECT_EQ(into, "0123456789....") << "the storage past the file is left as it was";
  EXPECT_EQ(read, 10u);
  EXPECT_EQ(size, 10u);
  EXPECT_FALSE(plat::ReadFileInto(dir.Path() / "missing.dat", into, read, size));
  EXPECT_FALSE(plat::ReadFileInto(dir.Path(), into, read, size));
  EXPECT_EQ(read, 0u);
}

TEST(Files, ResolvesWindowsNamesWithoutRegardToCase) {
  testkit::TempDir dir;
  dir.Write("dat/item3.dat", "x");
  auto p = plat::ResolveExisting(dir.Path(), "Dat\\Item3.Dat");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(*p, dir.Path() / "dat" / "item3.dat");
  EXPECT_FALSE(plat::ResolveExisting(dir.Path(), "Dat\\Item4.Dat").has_value());
}

TEST(Files, TrailBytesOfDoubleByteNamesAreNotFolded) {
  testkit::TempDir dir;
  dir.Write("pic/\x81\x41.mrg", "x");  // a double-byte character whose trail byte is 'A'
  EXPECT_TRUE(plat::ResolveExisting(dir.Path(), "PIC\\\x81\x41.MRG").has_value());
  EXPECT_FALSE(plat::ResolveExisting(dir.Path(), "pic\\\x81\x61.mrg").has_value());
}

TEST(Files, RefusesNamesThatLeaveTheRoot) {
  testkit::TempDir dir;
  dir.Write("x", "x");
  for (const char* bad : {"..\\x", "a\\..\\..\\x", "\\etc\\passwd", "/etc/passwd", "C:\\x", "c:x", ""})
    EXPECT_FALSE(plat::ResolveExisting(dir.Path(), bad).has_value()) << bad;
  EXPECT_FALSE(plat::ResolveForWrite(dir.Path(), "..\\y").has_value());
}

TEST(Files, WriteKeepsExistingFolderCaseAndAtomicSaveReplaces) {
  testkit::TempDir dir;
  dir.Write("PrlFile/old.dat", "old");
  auto p = plat::ResolveForWrite(dir.Path(), "prlfile\\new\\a.dat");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(*p, dir.Path() / "PrlFile" / "new" / "a.dat");
  auto old = *plat::ResolveExisting(dir.Path(), "prlfile\\OLD.dat");
  ASSERT_TRUE(plat::WriteFileAtomic(old, "new"));
  EXPECT_EQ(dir.Read("PrlFile/old.dat"), "new");
  EXPECT_EQ(plat::ListFolder(dir.Path() / "PrlFile").size(), 1u);  // no temporary left behind
}

}  // namespace
