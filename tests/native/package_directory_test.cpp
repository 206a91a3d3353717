// The package reader against packages written by an independent test writer, and against every
// kind of damage to the trailer and the directory, with the result OpenPackage gives for each.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>

#include "package/package.h"
#include "support/block_codes.h"
#include "support/package_writer.h"
#include "support/pe_headers.h"

namespace package {
// Names the result in failure messages.
static void PrintTo(OpenResult result, std::ostream* os) {
  // The names follow the order of OpenResult's values and must stay in step with it. An index past
  // the table prints the fallback text.
  static const char* const kNames[] = {"kOpened", "kNoFile", "kUnreadable", "kNoPackage", "kDamagedDirectory",
                                       "kNoMemory"};
  const size_t index = static_cast<size_t>(result);
  *os << (index < sizeof kNames / sizeof kNames[0] ? kNames[index] : "an unknown result");
}
}  // namespace package

namespace {

using package::OpenResult;
using testing_support::RawEntry;

// `bytes` as a block of 8-bit literals, written with the tests' own block writer, with the given
// header fields.
std::string LiteralBlock(const std::string& bytes, uint32_t decoded_size, uint32_t checksum) {
  // Each byte becomes one 8-bit literal. The decoded size and checksum given to Block are written
  // as passed, so callers can give a wrong size or a wrong checksum on purpose.
  testing_support::BlockWriter writer;
  writer.LiteralWidth8();
  for (unsigned char c : bytes) writer.Literal(c, 8);
  writer.End();
  std::vector<uint8_t> block = writer.Block(decoded_size, checksum);
  return std::string(block.begin(), block.end());
}

uint32_t ChecksumOf(const std::string& bytes) {
  // The bytes are passed as unsigned, the form the reference checksum reads.
  return testing_support::ReferenceChecksum(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The package of `entries` behind `prefix` with `stored` in place of its raw directory and a
// trailer that gives `directory_size` as the decoded directory's length.
std::string WithStoredDirectory(const std::string& prefix, const std::vector<RawEntry>& entries,
                                const std::string& stored, uint32_t directory_size) {
  // A raw package is the prefix, the file data, the directory, and a 16-byte trailer ending in
  // "Pack".
  const std::string raw = testing_support::RawPackage(prefix, entries);
  const size_t raw_directory = testing_support::Directory(entries, uint32_t(prefix.size())).size();
  // Cuts the raw directory and trailer off the end, then appends the stored form in their place.
  // The three trailer fields follow in order: decoded directory size, stored size, and data offset
  // (the prefix length).
  std::string out = raw.substr(0, raw.size() - 16 - raw_directory) + stored;
  testing_support::Put32(out, directory_size);
  testing_support::Put32(out, uint32_t(stored.size()));
  testing_support::Put32(out, uint32_t(prefix.size()));
  return out + "Pack";
}

class PackageDirectory : public ::testing::Test {
 protected:
  // Named after the running test, so each test writes its own package file.
  std::string path_ = ::testing::TempDir() + "korrivant_pkg_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
  void TearDown() override { std::remove(path_.c_str()); }
  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  // The same Package object is reused across calls, which lets tests check that a later open
  // clears what an earlier one read.
  OpenResult Open(package::Package& p) { return package::OpenPackage(p, path_); }
};

TEST_F(PackageDirectory, ReadsEntriesAfterAPrefixOfAnyLength) {
  std::vector<RawEntry> entries = {testing_support::Folder("sub\\"),
                                   testing_support::RawFile("sub\\a.txt", "hello", 0x01D0000012345678ULL),
                                   testing_support::RawFile("", ""), testing_support::RawFile("b.bin", "xyz")};
  // This entry has an empty name and empty data. Setting its kind to 7 checks that kind is read as
  // stored, not derived from the name.
  entries[2].kind = 7;
  // Prefixes of none, one byte and more than 4096 bytes move every offset without changing any
  // other field.
  for (size_t prefix : {size_t(0), size_t(1), size_t(4097)}) {
    Write(testing_support::RawPackage(std::string(prefix, 'P'), entries));
    package::Package p;
    ASSERT_EQ(Open(p), OpenResult::kOpened) << prefix;
    ASSERT_EQ(p.entries.size(), 4u);
    EXPECT_EQ(p.data_offset, int32_t(prefix));
    // total_size is the sum of the files' data: 5 + 0 + 3 = 8.
    EXPECT_EQ(p.total_size, 8);
    EXPECT_EQ(p.entries[0].name, "sub\\");
    EXPECT_EQ(p.entries[0].kind, 0);
    EXPECT_EQ(p.entries[1].size, 5);
    EXPECT_EQ(p.entries[1].stored_size, 5);
    EXPECT_EQ(p.entries[1].data_offset, int32_t(prefix));
    // The 64-bit time is kept as two 32-bit halves, high and low.
    EXPECT_EQ(p.entries[1].written.high, 0x01D00000u);
    EXPECT_EQ(p.entries[1].written.low, 0x12345678u);
    EXPECT_EQ(p.entries[2].name, "");
    EXPECT_EQ(p.entries[2].kind, 7);
    // The data of b.bin starts after the prefix and the 5 bytes of "hello"; the empty entry adds
    // nothing.
    EXPECT_EQ(p.entries[3].data_offset, int32_t(prefix + 5));
  }
}

// Every fixed field holds a value no other field holds, so a field read from another's place shows.
TEST_F(PackageDirectory, ReadsEveryFieldFromItsPlace) {
  RawEntry e = testing_support::RawFile("x.bin", "stored bytes");
  e.kind = 0x11223344;
  // size is set apart from the 12 stored bytes, so a reader that took one for the other fails.
  e.size = 0x25667788;
  e.created = 0x0102030405060708ULL;
  e.written = 0x3132333435363738ULL;
  Write(testing_support::RawPackage("pre", {testing_support::RawFile("a", "1"), e}));
  package::Package p;
  ASSERT_EQ(Open(p), OpenResult::kOpened);
  ASSERT_EQ(p.entries.size(), 2u);
  const package::PackageEntry& read = p.entries[1];
  EXPECT_EQ(read.name, "x.bin");
  EXPECT_EQ(read.kind, 0x11223344);
  EXPECT_EQ(read.size, 0x25667788);
  EXPECT_EQ(read.stored_size, 12);
  // The prefix "pre" (3 bytes) plus the one byte of file "a".
  EXPECT_EQ(read.data_offset, 3 + 1);
  EXPECT_EQ(read.created.low, 0x05060708u);
  EXPECT_EQ(read.created.high, 0x01020304u);
  EXPECT_EQ(read.written.low, 0x35363738u);
  EXPECT_EQ(read.written.high, 0x31323334u);
}

TEST_F(PackageDirectory, ZeroEntriesOpen) {
  Write(testing_support::RawPackage("stub", {}));
  package::Package p;
  EXPECT_EQ(Open(p), OpenResult::kOpened);
  EXPECT_TRUE(p.entries.empty());
  // With no entries, total_size is 0.
  EXPECT_EQ(p.total_size, 0);
}

TEST_F(PackageDirectory, RawDirectoryStartingWithJCIsTakenRaw) {
  // 0x434A entries make the directory's first two bytes "JC"; equal sizes still mean raw.
  std::vector<RawEntry> entries(0x434A, testing_support::Folder(""));
  // No prefix, so the directory is the file's first bytes. The reader must choose raw or block by
  // comparing the two sizes, not by looking at those bytes.
  Write(testing_support::RawPackage("", entries));
  package::Package p;
  ASSERT_EQ(Open(p), OpenResult::kOpened);
  EXPECT_EQ(p.entries.size(), 0x434Au);
}

TEST_F(PackageDirectory, NotAPackage) {
  package::Package p;
  Write("");
  EXPECT_EQ(Open(p), OpenResult::kNoPackage);
  // Ending in "Pac" is one letter short of the signature.
  Write("just some bytes that end in Pac");
  EXPECT_EQ(Open(p), OpenResult::kNoPackage);
  // A folder gives kNoFile, the same as a missing path.
  EXPECT_EQ(package::OpenPackage(p, ::testing::TempDir()), OpenResult::kNoFile);  // a folder
  EXPECT_EQ(package::OpenPackage(p, path_ + ".missing"), OpenResult::kNoFile);
}

TEST_F(PackageDirectory, OpenSaysWhatItFound) {
  const std::vector<RawEntry> entries = {testing_support::RawFile("a.txt", "abc"), testing_support::Folder("sub\\")};
  const std::string directory = testing_support::Directory(entries, 2);
  const uint32_t size = uint32_t(directory.size());
  const std::string good = testing_support::RawPackage("MZ", entries);
  const std::string good_block = LiteralBlock(directory, size, ChecksumOf(directory));
  std::string block_failing_checksum = good_block;
  // Flips the lowest bit of a single byte, enough to break the checksum.
  block_failing_checksum[6] ^= 1;
  const std::string short_of_its_size = directory.substr(0, size - 1);
  std::string empty_package = testing_support::RawPackage("", {});
  std::string stored_size_past_start = empty_package;
  stored_size_past_start[4 + 4] = 5;  // the trailer's stored size: one byte more than precedes it
  std::string no_signature = good;
  no_signature.back() = 'K';
  const OpenResult kNoPackage = OpenResult::kNoPackage, kDamaged = OpenResult::kDamagedDirectory;
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // none: no file at the path
    OpenResult result;
    size_t entries;
    int32_t directory_size;  // what the package keeps as information: 0 unless opened
  };
  // A size of exactly kMaxDirectorySize is accepted and fails only when decoding. One more is
  // refused as no package before anything is decoded. An empty package opens with directory_size
  // 4, which is the count field alone.
  const Case cases[] = {
      {"missing file", std::nullopt, OpenResult::kNoFile, 0, 0},
      {"empty file", "", kNoPackage, 0, 0},
      {"shorter than a trailer", good.substr(good.size() - 15), kNoPackage, 0, 0},
      {"ending in \"PacK\"", no_signature, kNoPackage, 0, 0},
      {"directory starting at the file's first byte", empty_package, OpenResult::kOpened, 0, 4},
      {"directory starting before the file", stored_size_past_start, kNoPackage, 0, 0},
      {"directory size at the limit, block saying otherwise",
       WithStoredDirectory("MZ", entries, good_block, package::kMaxDirectorySize), kDamaged, 0, 0},
      {"directory size above the limit",
       WithStoredDirectory("MZ", entries, good_block, package::kMaxDirectorySize + 1), kNoPackage, 0, 0},
      {"raw directory", good, OpenResult::kOpened, 2, int32_t(size)},
      {"directory as a block", WithStoredDirectory("MZ", entries, good_block, size), OpenResult::kOpened, 2,
       int32_t(size)},
      {"directory block failing its checksum", WithStoredDirectory("MZ", entries, block_failing_checksum, size),
       kDamaged, 0, 0},
      {"directory block one byte short, with a checksum",
       WithStoredDirectory("MZ", entries, LiteralBlock(short_of_its_size, size, ChecksumOf(short_of_its_size)), size),
       kDamaged, 0, 0},
      {"directory block one byte short, without a checksum",
       WithStoredDirectory("MZ", entries, LiteralBlock(short_of_its_size, size, 0), size), kDamaged, 0, 0},
      {"directory block whose last record runs past its end",
       WithStoredDirectory("MZ", entries, LiteralBlock(short_of_its_size, size - 1, ChecksumOf(short_of_its_size)),
                           size - 1),
       kDamaged, 0, 0},
  };
  for (const Case& c : cases) {
    package::Package p;
    // Every case first opens the good package, so the object holds two entries. The checks then
    // show that each later open, failed or not, replaces that list and resets directory_size.
    Write(good);
    ASSERT_EQ(Open(p), OpenResult::kOpened);
    if (c.bytes) {
      Write(*c.bytes);
    } else {
      // Removing the file stands for the "missing file" case.
      std::remove(path_.c_str());
    }
    EXPECT_EQ(Open(p), c.result) << c.what;
    EXPECT_EQ(p.entries.size(), c.entries) << c.what;  // the earlier list is discarded in every case
    EXPECT_EQ(p.directory_size, c.directory_size) << c.what;
  }
}

TEST_F(PackageDirectory, DamageRejectsTheWholePackage) {
  std::vector<RawEntry> entries = {testing_support::RawFile("a.txt", "abc"), testing_support::RawFile("b", "d")};
  const std::string good = testing_support::RawPackage("MZ", entries);
  // The trailer is the last 16 bytes, and the directory lies directly before it.
  const size_t trailer = good.size() - 16;
  const size_t dir_size = testing_support::Directory(entries, 2).size();
  const size_t dir = trailer - dir_size;
  // Writes v as four little-endian bytes at offset at. Within the trailer, +0 is the decoded size,
  // +4 the stored size and +8 the data offset.
  auto with32 = [&](size_t at, uint32_t v) {
    std::string s = good;
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
    return s;
  };
  const OpenResult kNoPackage = OpenResult::kNoPackage, kDamaged = OpenResult::kDamagedDirectory;
  // Raising the decoded size above the stored size makes the directory be read as a block, which
  // these bytes are not, hence damaged. The count at dir claims three records where two are
  // stored.
  struct { const char* what; std::string bytes; OpenResult result; } cases[] = {
      {"count larger than the records", with32(dir, 3), kDamaged},
      {"negative count", with32(dir, 0x80000000u), kDamaged},
      {"stored size past the file start", with32(trailer + 4, uint32_t(good.size())), kNoPackage},
      {"negative stored size", with32(trailer + 4, 0xFFFFFFF0u), kNoPackage},
      {"data offset past the directory", with32(trailer + 8, uint32_t(dir + 1)), kNoPackage},
      {"negative data offset", with32(trailer + 8, 0xFFFFFFFFu), kNoPackage},
      {"directory too short for its count", with32(trailer, 3), kNoPackage},
      {"compressed directory that is no block", with32(trailer, uint32_t(dir_size + 10)), kDamaged},
      {"name without its zero byte", good.substr(0, dir + 4) + "a.txtXabc" + good.substr(dir + 13), kDamaged},
      {"last record cut short", [&] {
         // Drops the directory's last byte and lowers both trailer sizes by one. The sizes still
         // agree, so the directory is read raw, but its last record now lacks a byte.
         std::string s = good.substr(0, trailer - 1) + good.substr(trailer);
         for (int i = 0; i < 4; ++i) {
           s[s.size() - 16 + i] = static_cast<char>((dir_size - 1) >> (8 * i));
           s[s.size() - 12 + i] = static_cast<char>((dir_size - 1) >> (8 * i));
         }
         return s;
       }(), kDamaged},
  };
  for (auto& c : cases) {
    package::Package p;
    Write(good);
    ASSERT_EQ(Open(p), OpenResult::kOpened);
    Write(c.bytes);
    EXPECT_EQ(Open(p), c.result) << c.what;
    // total_size is reset as well, not only the list.
    EXPECT_TRUE(p.entries.empty()) << c.what;  // the earlier list is discarded too
    EXPECT_EQ(p.total_size, 0) << c.what;
  }
}

}  // namespace

// A signed setup program: the stub's headers name the certificate table that signing appended
// after the package (after zero bytes up to the next multiple of 8). The package is found before
// the table; a table that does not end the file, or that the headers do not name, hides it.
TEST_F(PackageDirectory, ReadsThePackageOfASignedProgram) {
  const std::vector<RawEntry> entries = {testing_support::RawFile("setup.ini", "[Info]")};
  const std::string certificate(40, 'C');
  struct Case {
    const char* what;
    size_t stub_size;
    bool pe32_plus;
    int table_size_change;  // added to the size the headers name
    uint32_t directories;
    OpenResult expected;
  } cases[] = {
      {"PE32, the package ends on an 8-byte boundary", 0x204, false, 0, 16, OpenResult::kOpened},
      {"PE32, seven zero bytes of alignment", 0x205, false, 0, 16, OpenResult::kOpened},
      {"PE32+, three zero bytes of alignment", 0x201, true, 0, 16, OpenResult::kOpened},
      {"a table that stops before the file's end", 0x200, false, -1, 16, OpenResult::kNoPackage},
      {"a table that would run past the file's end", 0x200, false, 1, 16, OpenResult::kNoPackage},
      {"headers without a security directory", 0x200, false, 0, 4, OpenResult::kNoPackage},
  };
  for (const Case& c : cases) {
    // The package's length does not depend on the stub's bytes, only on its length.
    const size_t package_end = testing_support::RawPackage(std::string(c.stub_size, 'S'), entries).size();
    // The certificate table starts at the package's end rounded up to a multiple of 8, e.g. an end
    // of 0x2F3 gives 0x2F8 and five zero bytes between them.
    const size_t table_start = (package_end + 7) / 8 * 8;
    // table_size_change shifts the named size by one byte either way, so the table no longer ends
    // exactly at the file's end. With 4 data directories the headers stop before the security
    // directory and name no table.
    const std::string stub = testing_support::PeHeaders(c.stub_size, c.pe32_plus, uint32_t(table_start),
                                       uint32_t(int(certificate.size()) + c.table_size_change), c.directories);
    const std::string signed_program = testing_support::RawPackage(stub, entries) +
                                       std::string(table_start - package_end, '\0') + certificate;
    Write(signed_program);
    package::Package p;
    ASSERT_EQ(Open(p), c.expected) << c.what;
    if (c.expected != OpenResult::kOpened) continue;
    ASSERT_EQ(p.entries.size(), 1u) << c.what;
    EXPECT_EQ(p.entries[0].name, "setup.ini") << c.what;
    EXPECT_EQ(p.data_offset, int32_t(c.stub_size)) << c.what;
    // The data ends after the 6 bytes of "[Info]", which follow the stub directly.
    EXPECT_EQ(p.data_end, int64_t(c.stub_size + 6)) << c.what;
  }
  // The same stub unsigned: its headers name no table, and the package ends the file as usual.
  Write(testing_support::RawPackage(testing_support::PeHeaders(0x200, false, 0, 0), entries));
  package::Package p;
  EXPECT_EQ(Open(p), OpenResult::kOpened);
}
