// The package reader against packages written by an independent test writer, and against every
// kind of damage to the trailer and the directory.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "package/package.h"
#include "support/package_writer.h"

namespace {

using testing_support::RawEntry;

class PackageDirectory : public ::testing::Test {
 protected:
  std::string path_ = ::testing::TempDir() + "korrivant_pkg_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
  void TearDown() override { std::remove(path_.c_str()); }
  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  bool Open(package::Package& p) { return package::OpenPackage(p, path_, nullptr); }
};

TEST_F(PackageDirectory, ReadsEntriesAfterAPrefixOfAnyLength) {
  std::vector<RawEntry> entries = {testing_support::Folder("sub\\"),
                                   testing_support::RawFile("sub\\a.txt", "hello", 0x01D0000012345678ULL),
                                   testing_support::RawFile("", ""), testing_support::RawFile("b.bin", "xyz")};
  entries[2].kind = 7;
  for (size_t prefix : {size_t(0), size_t(1), size_t(4097)}) {
    Write(testing_support::RawPackage(std::string(prefix, 'P'), entries));
    package::Package p;
    ASSERT_TRUE(Open(p)) << prefix;
    ASSERT_EQ(p.entries.size(), 4u);
    EXPECT_EQ(p.data_offset, int32_t(prefix));
    EXPECT_EQ(p.total_size, 8);
    EXPECT_EQ(p.entries[0].name, "sub\\");
    EXPECT_EQ(p.entries[0].kind, 0);
    EXPECT_EQ(p.entries[1].size, 5);
    EXPECT_EQ(p.entries[1].stored_size, 5);
    EXPECT_EQ(p.entries[1].data_offset, int32_t(prefix));
    EXPECT_EQ(p.entries[1].written.high, 0x01D00000u);
    EXPECT_EQ(p.entries[1].written.low, 0x12345678u);
    EXPECT_EQ(p.entries[2].name, "");
    EXPECT_EQ(p.entries[2].kind, 7);
    EXPECT_EQ(p.entries[3].data_offset, int32_t(prefix + 5));
  }
}

// Every fixed field holds a value no other field holds, so a field read from another's place shows.
TEST_F(PackageDirectory, ReadsEveryFieldFromItsPlace) {
  RawEntry e = testing_support::RawFile("x.bin", "stored bytes");
  e.kind = 0x11223344;
  e.size = 0x25667788;
  e.created = 0x0102030405060708ULL;
  e.written = 0x3132333435363738ULL;
  Write(testing_support::RawPackage("pre", {testing_support::RawFile("a", "1"), e}));
  package::Package p;
  ASSERT_TRUE(Open(p));
  ASSERT_EQ(p.entries.size(), 2u);
  const package::PackageEntry& read = p.entries[1];
  EXPECT_EQ(read.name, "x.bin");
  EXPECT_EQ(read.kind, 0x11223344);
  EXPECT_EQ(read.size, 0x25667788);
  EXPECT_EQ(read.stored_size, 12);
  EXPECT_EQ(read.data_offset, 3 + 1);
  EXPECT_EQ(read.created.low, 0x05060708u);
  EXPECT_EQ(read.created.high, 0x01020304u);
  EXPECT_EQ(read.written.low, 0x35363738u);
  EXPECT_EQ(read.written.high, 0x31323334u);
}

TEST_F(PackageDirectory, ZeroEntriesOpen) {
  Write(testing_support::RawPackage("stub", {}));
  package::Package p;
  EXPECT_TRUE(Open(p));
  EXPECT_TRUE(p.entries.empty());
  EXPECT_EQ(p.total_size, 0);
}

TEST_F(PackageDirectory, RawDirectoryStartingWithJCIsTakenRaw) {
  // 0x434A entries make the directory's first two bytes "JC"; equal sizes still mean raw.
  std::vector<RawEntry> entries(0x434A, testing_support::Folder(""));
  Write(testing_support::RawPackage("", entries));
  package::Package p;
  ASSERT_TRUE(Open(p));
  EXPECT_EQ(p.entries.size(), 0x434Au);
}

TEST_F(PackageDirectory, NotAPackage) {
  package::Package p;
  Write("");
  EXPECT_FALSE(Open(p));
  Write("just some bytes that end in Pac");
  EXPECT_FALSE(Open(p));
  EXPECT_FALSE(package::OpenPackage(p, ::testing::TempDir(), nullptr));  // a folder
  EXPECT_FALSE(package::OpenPackage(p, path_ + ".missing", nullptr));
}

TEST_F(PackageDirectory, DamageRejectsTheWholePackage) {
  std::vector<RawEntry> entries = {testing_support::RawFile("a.txt", "abc"), testing_support::RawFile("b", "d")};
  const std::string good = testing_support::RawPackage("MZ", entries);
  const size_t trailer = good.size() - 16;
  const size_t dir_size = testing_support::Directory(entries, 2).size();
  const size_t dir = trailer - dir_size;
  auto with32 = [&](size_t at, uint32_t v) {
    std::string s = good;
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
    return s;
  };
  struct { const char* what; std::string bytes; } cases[] = {
      {"count larger than the records", with32(dir, 3)},
      {"negative count", with32(dir, 0x80000000u)},
      {"stored size past the file start", with32(trailer + 4, uint32_t(good.size()))},
      {"negative stored size", with32(trailer + 4, 0xFFFFFFF0u)},
      {"data offset past the directory", with32(trailer + 8, uint32_t(dir + 1))},
      {"negative data offset", with32(trailer + 8, 0xFFFFFFFFu)},
      {"directory too short for its count", with32(trailer, 3)},
      {"compressed directory that is no block", with32(trailer, uint32_t(dir_size + 10))},
      {"name without its zero byte", good.substr(0, dir + 4) + "a.txtXabc" + good.substr(dir + 13)},
      {"last record cut short", [&] {
         std::string s = good.substr(0, trailer - 1) + good.substr(trailer);
         for (int i = 0; i < 4; ++i) {
           s[s.size() - 16 + i] = static_cast<char>((dir_size - 1) >> (8 * i));
           s[s.size() - 12 + i] = static_cast<char>((dir_size - 1) >> (8 * i));
         }
         return s;
       }()},
  };
  for (auto& c : cases) {
    package::Package p;
    Write(good);
    ASSERT_TRUE(Open(p));
    Write(c.bytes);
    EXPECT_FALSE(Open(p)) << c.what;
    EXPECT_TRUE(p.entries.empty()) << c.what;  // the earlier list is discarded too
    EXPECT_EQ(p.total_size, 0) << c.what;
  }
}

}  // namespace
