// The package writer against the package reader, the block decoder and the tests' independent
// writer: a folder tree goes in, the same names, times and contents come out; the directory and
// trailer are the bytes the independent writer gives; output is deterministic; bad names are refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "package/block.h"
#include "package/package.h"
#include "writer/package_writer.h"
#include "writer/source_tree.h"
#include "support/block_codes.h"
#include "support/package_writer.h"

namespace {

// Writes a temporary folder tree with distinct write times, packs it with the writer at several
// levels and thread counts, and reopens the result with the package reader, decoding each block to
// compare names, times and contents. Each test gets its own root below the gtest temp folder,
// rebuilt in SetUp and removed in TearDown. MakeFile calls must come before Pack, since Pack
// collects whatever the tree holds at that moment. The name tests call CollectTree directly and
// expect the refused path at the very start of the error. The last test feeds hand-built entries
// to the directory-and-trailer builder and checks its bytes against the independent writer and the
// reference decoder.
struct TreeFile {
  std::string path;  // below the root, "/" between levels
  std::string content;
};

// The same seed always gives the same text. Compressible text draws each character from the
// 14-character phrase (its length, blanks included), so it repeats heavily; otherwise every char
// is an arbitrary byte.
std::string RandomText(size_t n, uint32_t seed, bool compressible) {
  std::mt19937 rng(seed);
  std::string s(n, ' ');
  for (auto& c : s) c = compressible ? "setup program "[rng() % 14] : char(rng());
  return s;
}

class PackageWriter : public ::testing::Test {
 protected:
  // Named after the running test, so no two tests share a folder.
  std::string root_ = ::testing::TempDir() + "korrivant_writer_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
  uint64_t next_time_ = 0;

  void SetUp() override {
    // Wiping and recreating the root keeps files left by an earlier run of the same test out of
    // the tree.
    ASSERT_EQ(std::system(("rm -rf '" + root_ + "' && mkdir -p '" + root_ + "/tree'").c_str()), 0);
  }
  void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }

  // Creates the file with a distinct last-write time and returns that time as a FILETIME.
  uint64_t MakeFile(const TreeFile& f) {
    std::string full = root_ + "/tree/" + f.path;
    // Creates any missing parent folders, so paths with several levels such as
    // doc/deep/er/notes.txt work.
    std::system(("mkdir -p \"$(dirname '" + full + "')\"").c_str());
    std::ofstream(full, std::ios::binary) << f.content;
    // The first timespec leaves the access time alone. The second sets the write time to a fixed
    // base plus one second per file made, with 123456700 nanoseconds so the sub-second part is
    // exercised too.
    struct timespec times[2] = {{0, UTIME_OMIT}, {1700000000 + time_t(next_time_), 123456700}};
    ++next_time_;
    EXPECT_EQ(utimensat(AT_FDCWD, full.c_str(), times, 0), 0);
    // FILETIME counts 100-nanosecond ticks from a start 11644473600 seconds before the Unix epoch.
    // 123456700 ns is 1234567 ticks, so this equals the write time just set.
    return (uint64_t(times[1].tv_sec) + 11644473600ULL) * 10000000ULL + 1234567;
  }

  // Level and threads go straight into WriteOptions. Failures are only non-fatal expectations, so
  // the caller still gets the output path.
  std::string Pack(int level, unsigned threads, const std::string& name) {
    std::vector<pack::SourceEntry> entries;
    std::string error;
    EXPECT_TRUE(pack::CollectTree(root_ + "/tree", entries, error)) << error;
    std::string out = root_ + "/" + name;
    platform::OutputFile file;
    EXPECT_TRUE(file.Create(out));
    pack::WriteOptions options;
    options.level = level;
    options.threads = threads;
    EXPECT_TRUE(pack::WritePackage(file, 0, entries, options, error)) << error;
    file.Close();
    return out;
  }

  // Reads four bytes little-endian. Each char goes through uint8_t first so bytes above 0x7F do
  // not sign-extend into the higher bits.
  static uint32_t Load32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
           uint32_t(uint8_t(s[at + 3])) << 24;
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep the line from being read as a function declaration.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(PackageWriter, TreeRoundTripsThroughTheReader) {
  std::vector<TreeFile> files = {
      {"readme.txt", RandomText(20000, 1, true)},
      {"bin/random.dll", RandomText(5000, 2, false)},
      {"bin/empty.dat", ""},
      {"bin/tiny", "ab"},
      {"doc/deep/er/notes.txt", RandomText(3000, 3, true)},
  };
  for (int i = 0; i < 40; ++i) files.push_back({"many/file" + std::to_string(i) + ".txt", "x"});
  std::vector<uint64_t> times;
  for (const TreeFile& f : files) times.push_back(MakeFile(f));
  // A folder holding no files, with a blank in its name, must still get an entry of its own.
  ASSERT_EQ(std::system(("mkdir -p '" + root_ + "/tree/empty folder'").c_str()), 0);

  // At level 0 every stored size must equal the real size. At levels above 0 the stored directory
  // must come out smaller than its real size.
  for (int level : {0, 1, 9}) {
    std::string path = Pack(level, 0, "level" + std::to_string(level) + ".pck");
    std::string bytes = ReadAll(path);
    package::Package pkg;
    ASSERT_EQ(package::OpenPackage(pkg, path), package::OpenResult::kOpened) << level;
    // The trailer is the last 16 bytes: real directory size, stored directory size, prefix size,
    // then four letters, as the last test builds it; so 12 bytes from the end is the stored size.
    const uint32_t directory_stored = Load32(bytes, bytes.size() - 12);
    if (level > 0) EXPECT_LT(directory_stored, uint32_t(pkg.directory_size)) << "the directory is not a block";
    if (level == 0) EXPECT_EQ(directory_stored, uint32_t(pkg.directory_size));

    std::vector<std::string> names;
    for (const auto& e : pkg.entries) names.push_back(e.name);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "empty folder\\"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "doc\\deep\\er\\"), names.end());

    int64_t position = pkg.data_offset;
    for (size_t k = 0; k < files.size(); ++k) {
      std::string name = files[k].path;
      // Tree paths separate levels with '/', package names with a backslash.
      for (auto& c : name) c = c == '/' ? '\\' : c;
      auto it = std::find_if(pkg.entries.begin(), pkg.entries.end(), [&](const auto& e) { return e.name == name; });
      ASSERT_NE(it, pkg.entries.end()) << name;
      EXPECT_EQ(it->kind, package::kFileEntry);
      // Both times must equal the write time MakeFile set, so the writer gives the creation time
      // the same value.
      EXPECT_EQ(it->written.Value(), times[k]) << name;
      EXPECT_EQ(it->created.Value(), times[k]) << name;
      ASSERT_EQ(it->size, int32_t(files[k].content.size())) << name;
      std::string stored = bytes.substr(size_t(it->data_offset), size_t(it->stored_size));
      std::string content = stored;
      // A stored size that differs from the real size marks a block; equal sizes are taken as raw
      // bytes.
      if (it->stored_size != it->size) {
        // The decoder gets kBlockSlack bytes more room than the real size and must still report
        // exactly the real size.
        std::vector<uint8_t> out(size_t(it->size) + package::kBlockSlack);
        uint32_t got = package::UnpackBlock(reinterpret_cast<const uint8_t*>(stored.data()), uint32_t(stored.size()),
                                            out.data(), uint32_t(out.size()));
        ASSERT_EQ(got, uint32_t(it->size)) << name;
        content.assign(out.begin(), out.begin() + got);
      }
      EXPECT_EQ(content, files[k].content) << name << " at level " << level;
      if (level == 0) EXPECT_EQ(it->stored_size, it->size) << name;
    }
    // Entries with bytes lie back to back from the data offset, in directory order.
    for (const auto& e : pkg.entries) {
      // Folders and empty files hold no bytes, so they are skipped and the running offset stays
      // put.
      if (e.kind != package::kFileEntry || e.size == 0) continue;
      EXPECT_EQ(e.data_offset, position) << e.name;
      position += e.stored_size;
    }
    // After the last file the running position must reach data_end, so no gap or extra bytes
    // follow the data.
    EXPECT_EQ(position, pkg.data_end);
  }
}

TEST_F(PackageWriter, OutputDependsOnlyOnTheTree) {
  // Even i gives compressible text and odd i random bytes, in sizes from 4000 up to 15000 bytes.
  for (int i = 0; i < 12; ++i) MakeFile({"f" + std::to_string(i), RandomText(4000 + 1000 * i, i, i % 2 == 0)});
  std::string one = ReadAll(Pack(9, 1, "one.pck"));
  // Packing the same tree with 1, 4 and 0 threads must give byte-identical packages.
  EXPECT_EQ(one, ReadAll(Pack(9, 4, "four.pck")));
  EXPECT_EQ(one, ReadAll(Pack(9, 0, "all.pck")));
}

TEST_F(PackageWriter, RefusesNamesWindowsCannotHold) {
  // Among them device names, which Windows would open in place of the file, and names ending in
  // a dot or blank, which it would shorten; a Linux file system holds them all. The error names
  // the file, or the folder whose name is refused.
  const struct {
    const char* file;
    const char* named;
  } cases[] = {
      {"a\\b", "a\\b"},         {"c:d", "c:d"},         {"sub/...", "sub/..."},
      {"aux.txt", "aux.txt"},    {"nul.txt", "nul.txt"}, {"COM1", "COM1"},
      {"docs/Lpt9.tar.gz", "docs/Lpt9.tar.gz"},          {"trail.", "trail."},
      {"trail ", "trail "},      {"dir./f.txt", "dir."},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty tree holding one valid file and the bad one, so the failure
    // can only come from the bad name.
    ASSERT_EQ(std::system(("rm -rf '" + root_ + "/tree' && mkdir -p '" + root_ + "/tree'").c_str()), 0);
    MakeFile({"fine.txt", "x"});
    MakeFile({c.file, "x"});
    std::vector<pack::SourceEntry> entries;
    std::string error;
    EXPECT_FALSE(pack::CollectTree(root_ + "/tree", entries, error)) << c.file;
    // A find result of 0 means the error starts with the full refused path, a colon and a blank.
    // For dir./f.txt that path is the folder dir., not the file inside it.
    EXPECT_EQ(error.find(root_ + "/tree/" + c.named + ": "), 0u) << "the error names the file: " << error;
  }
  ASSERT_EQ(std::system(("rm -rf '" + root_ + "/tree' && mkdir -p '" + root_ + "/tree'").c_str()), 0);
  // The two names differ only in letter case, which a Linux file system keeps apart; the error
  // must mention case.
  MakeFile({"Readme.txt", "1"});
  MakeFile({"README.TXT", "2"});
  std::vector<pack::SourceEntry> entries;
  std::string error;
  EXPECT_FALSE(pack::CollectTree(root_ + "/tree", entries, error));
  EXPECT_NE(error.find("case"), std::string::npos) << error;
}

// The builder's directory and trailer hold the same bytes as the independent writer's, raw at
// level 0 and as a block that the reference decoder turns back into them at level 9.
TEST(DirectoryAndTrailer, HoldsTheIndependentWritersBytes) {
  std::vector<testing_support::RawEntry> raw = {
      testing_support::Folder("docs\\"),
      testing_support::RawFile("docs\\readme.txt", "read me", 0x01D5F00DCAFE1234ULL),
      testing_support::RawFile("empty.txt", ""),
      testing_support::RawFile("setup.pck", std::string(300, 'p'), 0x01D70000ABCDEF01ULL),
  };
  // The fields are changed after construction, so the builder must copy kind, size and created as
  // given rather than derive them from the stored bytes.
  raw[2].kind = 7;
  raw[3].size = 1000;  // as if its stored bytes were a block
  raw[3].created = 0x0102030405060708ULL;
  for (int i = 0; i < 30; ++i) raw.push_back(testing_support::RawFile("many\\file" + std::to_string(i), "xy"));
  // Data offsets start after this 1234-byte prefix.
  const std::string prefix(1234, 'S');
  const std::string independent = testing_support::RawPackage(prefix, raw);
  const std::string directory = testing_support::Directory(raw, uint32_t(prefix.size()));
  // The independent package ends with the directory and the 16-byte trailer; cutting that many
  // bytes from its end gives what the builder must produce.
  const std::string directory_and_trailer = independent.substr(independent.size() - directory.size() - 16);

  std::vector<package::PackageEntry> entries;
  // Offsets run back to back from the end of the prefix, the layout the round-trip test checks.
  int32_t position = int32_t(prefix.size());
  for (const testing_support::RawEntry& r : raw) {
    package::PackageEntry e;
    e.name = r.name;
    e.kind = r.kind;
    e.size = r.size;
    e.stored_size = int32_t(r.stored.size());
    e.data_offset = position;
    // Each 64-bit time is split into its low and high 32-bit halves, low half first.
    e.created = {uint32_t(r.created), uint32_t(r.created >> 32)};
    e.written = {uint32_t(r.written), uint32_t(r.written >> 32)};
    position += e.stored_size;
    entries.push_back(e);
  }

  std::vector<uint8_t> level0 = pack::DirectoryAndTrailer(entries, int32_t(prefix.size()), 0);
  EXPECT_EQ(std::string(level0.begin(), level0.end()), directory_and_trailer);

  std::vector<uint8_t> level9 = pack::DirectoryAndTrailer(entries, int32_t(prefix.size()), 9);
  ASSERT_GT(level9.size(), 16u);
  const std::string trailer(level9.end() - 16, level9.end());
  const size_t stored_size = level9.size() - 16;
  ASSERT_LT(stored_size, directory.size()) << "the directory is not a block";
  std::string expected_trailer;
  // The expected trailer: real directory size, stored size, prefix size, each as four bytes, then
  // the letters Pack.
  testing_support::Put32(expected_trailer, uint32_t(directory.size()));
  testing_support::Put32(expected_trailer, uint32_t(stored_size));
  testing_support::Put32(expected_trailer, uint32_t(prefix.size()));
  expected_trailer += "Pack";
  EXPECT_EQ(trailer, expected_trailer);
  std::vector<uint8_t> decoded;
  // The reference decoder must return exactly the directory's size when given a limit kBlockSlack
  // bytes larger.
  ASSERT_EQ(testing_support::ReferenceUnpack(level9.data(), stored_size, directory.size() + package::kBlockSlack,
                                             decoded),
            directory.size());
  EXPECT_EQ(std::string(decoded.begin(), decoded.begin() + directory.size()), directory);
}

}  // namespace
