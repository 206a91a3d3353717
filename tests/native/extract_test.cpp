// Extraction rules and ExtractAll on POSIX: keep list, names, folder creation, hostile names,
// the sequential data area and damaged sizes, over packages from the independent test writer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "encoder/block_encoder.h"
#include "install/install_journal.h"
#include "package/extract.h"
#include "support/package_writer.h"
#include "text/text.h"

namespace {

namespace fs = std::filesystem;
using package::ExtractAll;
using package::ExtractReport;
using testing_support::Folder;
using testing_support::RawEntry;
using testing_support::RawFile;

// KeepListCount counts an item only when a bar closes it, so text after the last bar is dropped
// ("ini|dat" counts 1, "ini|dat|" counts 2). A list with no bar at all still counts its one item,
// and "|ini|" also counts the empty item before its first bar.
TEST(KeepList, CountsItemsByTheirClosingBar) {
  struct Case { const char* list; int count; };
  for (const Case& c : {Case{"", 0}, Case{"ini", 1}, Case{"ini|", 1}, Case{"ini|dat", 1}, Case{"ini|dat|", 2},
                        Case{"|ini|", 2}})
    EXPECT_EQ(package::KeepListCount(c.list), c.count) << c.list;
}

TEST(KeepList, MatchesExtensionsByteForByte) {
  struct Case { const char* list; const char* extension; bool kept; };
  // Matching follows the count. The "dat" after the last bar of "ini|dat" is never looked at, and
  // the empty item of "|ini|" matches an entry with no extension. Comparison is exact bytes, so a
  // change of case, a prefix ("in") or a longer extension ("inix") fails.
  const Case cases[] = {
      {"ini", "ini", true},       {"ini|", "ini", true},      {"ini|dat", "ini", true},
      {"ini|dat", "dat", false},  {"ini|dat|", "dat", true},  {"ini|dat|", "ini", true},
      {"|ini|", "", true},        {"|ini|", "ini", true},     {"|ini|", "dat", false},
      {"ini", "INI", false},      {"INI|", "ini", false},     {"ini", "", false},
      {"", "", false},            {"ini|", "in", false},      {"ini|", "inix", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(package::IsKeptExtension(c.list, c.extension), c.kept) << c.list << " / " << c.extension;
}

TEST(EntryName, ExtensionAndFolderPart) {
  struct Case { const char* name; const char* extension; const char* folder; };
  // The extension is what follows the last dot of the file-name part only, so the dot in "a.b\\"
  // does not count, "name." has none and ".hidden" gives "hidden". The folder part runs up to and
  // including the last "\\" or "/", and either separator counts.
  const Case cases[] = {
      {"config.ini", "ini", ""},
      {"Setup.INI", "INI", ""},
      {"sub\\deeper\\f.txt", "txt", "sub\\deeper\\"},
      {"a.b\\noext", "", "a.b\\"},
      {"dir/x.tar.gz", "gz", "dir/"},
      {"a\\b/c.d", "d", "a\\b/"},
      {"name.", "", ""},
      {".hidden", "hidden", ""},
      {"folder\\", "", "folder\\"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(package::EntryExtension(c.name), c.extension) << c.name;
    EXPECT_EQ(text::FolderPart(c.name), c.folder) << c.name;
  }
}

TEST(EntryName, OnlyNamesInsideTheTargetAreSafe) {
  // Dots inside a level are allowed ("a..b", "..a"), and a trailing separator names a folder.
  const char* safe[] = {"a.txt", "sub\\f.txt", "sub\\", "sub/f.txt", "a..b", "..a", "x\\y\\z\\", "a b"};
  // These are refused: empty names, names rooted at a separator or a drive, any colon
  // (drive-relative names or a stream), any level that is "." or ".." or only dots, and any level
  // ending in a dot or a blank, as ". ." and ".. " do.
  const char* unsafe[] = {"",           "\\a",        "/a",          "\\\\server\\share\\a", "//server/a",
                          "C:\\a.txt",  "C:a.txt",    "a\\b:c",      "file.txt:stream",      "..",
                          "..\\a",      "../a",       "a\\..\\..\\b", "a/../b",              "a\\..",
                          ".",          ".\\",        "...",          "a\\...\\b",           ". .\\a",
                          ".. \\a",     "a\\.\\b",    "a.\\b"};
  for (const char* name : safe) EXPECT_TRUE(package::IsSafeEntryName(name)) << name;
  for (const char* name : unsafe) EXPECT_FALSE(package::IsSafeEntryName(name)) << name;
}

// Names Windows would not hold as written: a device in place of the file, or a name without its
// trailing dots and blanks. At every level, in any case; names that only resemble them are kept.
TEST(EntryName, DeviceNamesAndTrailingDotsOrBlanksAreRefused) {
  // The device words are CON, PRN, AUX, NUL, CONIN$ and CONOUT$, plus COM or LPT followed by one
  // digit 0 to 9 or one of the bytes \xB9, \xB2 and \xB3. Case is ignored, a level in any position
  // counts, and an extension does not rescue the name ("com1.tar.gz", "nul .txt"). Longer words,
  // "com10", "com\xB4" and a leading blank all pass.
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"CON", false},           {"con", false},           {"Prn", false},           {"aux.txt", false},
      {"nul.txt", false},       {"NUL", false},           {"nul .txt", false},      {"com1.tar.gz", false},
      {"COM1", false},          {"com9", false},          {"COM0", false},          {"lpt1", false},
      {"LPT9.doc", false},      {"lpt0", false},          {"COM\xB9", false},       {"lpt\xB2.txt", false},
      {"com\xB3", false},       {"CONIN$", false},        {"conout$.log", false},   {"docs\\aux.txt", false},
      {"docs/nul", false},      {"con\\readme.txt", false}, {"a\\b\\Com1.x", false}, {"trail.", false},
      {"trail ", false},        {"docs\\trail.\\f.txt", false}, {"sub.\\", false}, {"sub \\f.txt", false},
      {"a/b./c", false},        {"name..", false},
      // Only resembling a device or a trailing dot.
      {"console", true},        {"con_1.txt", true},      {"auxiliary.txt", true},  {"nul_", true},
      {"xnul.txt", true},       {"com10", true},          {"com", true},            {"comx", true},
      {"lpt", true},            {"com\xB4", true},        {"conin", true},          {"conin$x", true},
      {" nul.txt", true},       {"docs\\com1x.txt", true},  {".hidden", true},       {"a.b", true},
      {"sub\\", true},          {"trail.txt", true},      {"a b", true},            {"nul\xE4.txt", true},
  };
  for (const auto& c : cases) EXPECT_EQ(package::IsSafeEntryName(c.name), c.safe) << c.name;
}

// A fresh folder below the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp fills in the six X characters in place, so the pattern must be a writable array, not
    // a literal.
    char pattern[] = "/tmp/korrivant-extract-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  // Removes the whole tree, including anything an extraction wrote there.
  ~TempFolder() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }
  // Joins with "/", so names given here are POSIX paths; names inside packages keep their
  // backslashes.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string ReadWhole(const std::string& path) {
  // Binary mode, so the "\r\n" line ends of the readme text compare unchanged.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteWhole(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

bool IsFile(const std::string& path) { return fs::is_regular_file(path); }
bool IsFolder(const std::string& path) { return fs::is_directory(path); }

TEST(CreateFolderPath, CreatesOnlyLevelsFollowedByABackslash) {
  struct Case { const char* path; const char* created; const char* not_created; };
  // Only a level closed by "\\" is created: "C\\D" makes C but not D, and "G" makes nothing. For
  // "E\\F \\" the folder F is created without its blank.
  const Case cases[] = {
      {"A\\B\\", "A/B", nullptr},
      {"C\\D", "C", "C/D"},
      {"E\\F \\", "E/F", "E/F "},  // trailing blanks of a level are stripped before creating it
      {"G", nullptr, "G"},
  };
  for (const Case& c : cases) {
    TempFolder t;
    package::CreateFolderPath(package::TargetFolder(t.path()) + c.path);
    if (c.created) {
      EXPECT_TRUE(IsFolder(t / c.created)) << c.path;
    }
    if (c.not_created) {
      EXPECT_FALSE(fs::exists(t / c.not_created)) << c.path;
    }
  }
}

TEST(CreateFolderPath, CreatesMissingLevelsOfTheTargetItself) {
  // Every missing level of the target itself is created, all three of x, y and z.
  TempFolder t;
  package::CreateFolderPath(package::TargetFolder(t / "x/y/z"));
  EXPECT_TRUE(IsFolder(t / "x/y/z"));
}

// Writes a package built from `entries` behind a small prefix and opens it.
class PackageFile {
 public:
  // Each test writes its own package.bin into the temporary folder. The default prefix puts bytes
  // ahead of the package, so opening must find the package after them.
  PackageFile(const TempFolder& t, const std::vector<RawEntry>& entries, const std::string& prefix = "MZ-stub")
      : path_(t / "package.bin") {
    WriteWhole(path_, testing_support::RawPackage(prefix, entries));
    // path_ and package_ are constructed before this runs. Tests assert opened() before
    // extracting.
    opened_ = package::OpenPackage(package_, path_) == package::OpenResult::kOpened;
  }
  package::Package& get() { return package_; }
  bool opened() const { return opened_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  package::Package package_;
  bool opened_ = false;
};

// The 18-byte block that decodes to "aaaa".
const char kBlockAaaa[] = "\x4A\x43\x04\x00\x00\x00\xA2\xA3\xA3\xA3\x14\x40\xD8\x20\x00\x00\x00\x00";

// The block is stored as the entry's bytes, while size holds the decoded length: 4 for kBlockAaaa,
// against 18 stored bytes.
RawEntry BlockFile(const std::string& name, const std::string& block, int32_t size, uint64_t written = 0) {
  RawEntry e = RawFile(name, block, written);
  e.size = size;
  return e;
}

// A file entry stored as one block made by the builder's encoder.
RawEntry EncodedFile(const std::string& name, const std::string& content) {
  // Encodes the whole content as one block at the default level; the size field takes the content
  // length as int32_t.
  std::vector<uint8_t> block =
      pack::EncodeBlock(reinterpret_cast<const uint8_t*>(content.data()), content.size(), pack::kDefaultLevel);
  return BlockFile(name, std::string(block.begin(), block.end()), int32_t(content.size()));
}

std::string TextOfLines(int lines) {
  std::string text;
  // Line numbers wrap at 97, so the text repeats and gives the encoder long matches. With 20000
  // lines, the block is far larger than any single line.
  for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i % 97) + " of the readme\r\n";
  return text;
}

// FILETIME of 2020-01-02 00:00:00.1234567 UTC.
const uint64_t kJan2020 = 1577923200ull * 10000000ull + 116444736000000000ull + 1234567;

TEST(ExtractAll, WritesTheTreeWithBytesAndTimes) {
  TempFolder t;
  // Two full copy chunks plus 777 bytes, so the last chunk of the copy is partial. The added i /
  // 4099 shifts the pattern so that the chunks differ.
  std::string big(package::kCopyChunk * 2 + 777, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4099);
  std::string readme = TextOfLines(20000);
  // One data area holds every kind of entry: folder entries with and without a closing backslash,
  // stored files, an empty file, two block files and the large file. Each kind must leave the
  // reading position at the start of the next entry for the following files to come out right.
  PackageFile p(t, {
                       Folder("empty\\"),
                       Folder("no_slash"),
                       RawFile("top.txt", "top", kJan2020),
                       RawFile("sub\\deeper\\f.txt", "deep file", kJan2020 + 10000000),
                       RawFile("zero.dat", ""),
                       BlockFile("packed\\aaaa.txt", std::string(kBlockAaaa, 18), 4, kJan2020),
                       EncodedFile("packed\\readme.txt", readme),
                       RawFile("big.bin", big),
                       RawFile("last.txt", "last"),
                   });
  ASSERT_TRUE(p.opened());
  std::string out = t / "out";
  ExtractReport report;
  // With an empty keep list nothing is kept, so true is expected, as the keep-list test below
  // shows.
  EXPECT_TRUE(ExtractAll(p.get(), out, "", package::ExtractHooks(), &report));
  EXPECT_FALSE(report.damaged);
  EXPECT_EQ(report.bad_blocks, 0);
  EXPECT_EQ(report.unwritten_files, 0);

  EXPECT_TRUE(IsFolder(out + "/empty"));
  // A folder entry without a trailing backslash creates nothing, since CreateFolderPath only makes
  // levels closed by one.
  EXPECT_FALSE(fs::exists(out + "/no_slash"));
  EXPECT_EQ(ReadWhole(out + "/top.txt"), "top");
  EXPECT_EQ(ReadWhole(out + "/sub/deeper/f.txt"), "deep file");
  EXPECT_TRUE(IsFile(out + "/zero.dat"));
  EXPECT_EQ(fs::file_size(out + "/zero.dat"), 0u);
  EXPECT_EQ(ReadWhole(out + "/packed/aaaa.txt"), "aaaa");
  EXPECT_TRUE(ReadWhole(out + "/packed/readme.txt") == readme);
  EXPECT_TRUE(ReadWhole(out + "/big.bin") == big);
  EXPECT_EQ(ReadWhole(out + "/last.txt"), "last");

  struct stat st;
  ASSERT_EQ(stat((out + "/top.txt").c_str(), &st), 0);
  // Times are in 100 ns ticks. The extra 1234567 ticks give 123456700 ns, and the second file's
  // 10000000 more ticks make it exactly one second later.
  EXPECT_EQ(st.st_mtim.tv_sec, 1577923200);
  EXPECT_EQ(st.st_mtim.tv_nsec, 123456700);
  ASSERT_EQ(stat((out + "/sub/deeper/f.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1577923201);
}

TEST(ExtractAll, KeepListLeavesExistingFilesAndStaysInStep) {
  struct Case { const char* keep; bool ini_kept; bool dat_kept; bool noext_kept; };
  // "|ini|" keeps the extensionless file through its empty item, "ini|dat|" keeps both a.ini and
  // b.dat, and "" keeps nothing.
  const Case cases[] = {
      {"", false, false, false},         {"ini", true, false, false},  {"ini|", true, false, false},
      {"ini|dat", true, false, false},   {"ini|dat|", true, true, false}, {"|ini|", true, false, true},
  };
  for (const Case& c : cases) {
    TempFolder t;
    PackageFile p(t, {RawFile("a.ini", "new ini"), RawFile("b.dat", "new dat"), RawFile("noext", "new noext"),
                      RawFile("C.INI", "new upper"), RawFile("fresh.ini", "fresh"), RawFile("after.txt", "after")});
    ASSERT_TRUE(p.opened());
    fs::create_directory(t / "out");
    // Only these four files exist beforehand, and keeping applies only to files that already
    // exist.
    for (const char* name : {"a.ini", "b.dat", "noext", "C.INI"}) WriteWhole(t / "out/" + name, "old");
    ExtractReport report;
    bool any_kept = c.ini_kept || c.dat_kept || c.noext_kept;
    // ExtractAll returns false exactly when some file was kept, and the report counts the kept
    // files.
    EXPECT_EQ(ExtractAll(p.get(), t / "out", c.keep, package::ExtractHooks(), &report), !any_kept) << c.keep;
    EXPECT_EQ(report.kept_files, int(c.ini_kept) + int(c.dat_kept) + int(c.noext_kept)) << c.keep;
    EXPECT_EQ(ReadWhole(t / "out/a.ini"), c.ini_kept ? "old" : "new ini") << c.keep;
    EXPECT_EQ(ReadWhole(t / "out/b.dat"), c.dat_kept ? "old" : "new dat") << c.keep;
    EXPECT_EQ(ReadWhole(t / "out/noext"), c.noext_kept ? "old" : "new noext") << c.keep;
    EXPECT_EQ(ReadWhole(t / "out/C.INI"), "new upper") << c.keep;  // INI is not ini
    EXPECT_EQ(ReadWhole(t / "out/fresh.ini"), "fresh") << c.keep;  // a missing kept file is written
    // after.txt follows the kept files, so its content shows that the stored bytes of each kept
    // entry were skipped over.
    EXPECT_EQ(ReadWhole(t / "out/after.txt"), "after") << c.keep;
  }
}

TEST(ExtractAll, KeptEmptyFileIsLeftUntouched) {
  TempFolder t;
  PackageFile p(t, {RawFile("e.ini", "")});
  fs::create_directory(t / "out");
  WriteWhole(t / "out/e.ini", "old");
  // Even an empty entry is kept: the existing file is not truncated to zero, and the result is
  // false as for any kept file.
  EXPECT_FALSE(ExtractAll(p.get(), t / "out", "ini"));
  EXPECT_EQ(ReadWhole(t / "out/e.ini"), "old");
}

TEST(ExtractAll, HostileNamesAreSkippedAndTheRestIsIntact) {
  TempFolder t;
  // Nine entries are refused: the escaping folder, the climbs out with either separator, the
  // rooted and drive names, the block file behind "../", "..", and the empty name. The two good
  // entries sit among them and after them.
  PackageFile p(t, {
                       RawFile("..\\escaped.txt", "bad1"),
                       RawFile("good1.txt", "one"),
                       Folder("..\\escaped_dir\\"),
                       RawFile("sub\\..\\..\\escaped2.txt", "bad2"),
                       RawFile("/tmp/escaped3.txt", "bad3"),
                       RawFile("\\escaped4.txt", "bad4"),
                       RawFile("C:\\escaped5.txt", "bad5"),
                       BlockFile("../escaped6.txt", std::string(kBlockAaaa, 18), 4),
                       RawFile("..", "bad7"),
                       RawFile("", "bad8"),
                       RawFile("good2\\two.txt", "two"),
                   });
  ASSERT_TRUE(p.opened());
  fs::create_directory(t / "deep");
  // The output lies two levels down, so a single ".." would still land inside the temporary
  // folder, where the listing below sees it.
  std::string out = t / "deep/out";
  std::vector<std::string> reported;
  package::ExtractHooks hooks;
  hooks.context = &reported;
  // Called once per refused entry, in entry order, so the first one reported is the package's
  // first entry.
  hooks.unsafe_name = [](void* context, const package::PackageEntry& entry) {
    static_cast<std::vector<std::string>*>(context)->push_back(entry.name);
  };
  ExtractReport report;
  EXPECT_TRUE(ExtractAll(p.get(), out, "", hooks, &report));
  EXPECT_EQ(report.unsafe_names, 9);
  ASSERT_EQ(reported.size(), 9u);
  EXPECT_EQ(reported[0], "..\\escaped.txt");
  EXPECT_FALSE(report.damaged);
  EXPECT_EQ(ReadWhole(out + "/good1.txt"), "one");
  EXPECT_EQ(ReadWhole(out + "/good2/two.txt"), "two");
  // Nothing but the two good entries anywhere below the temporary folder.
  std::vector<std::string> files;
  // Walks the whole temporary folder, so a file that escaped one level up would appear.
  for (const auto& e : fs::recursive_directory_iterator(t.path()))
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), t.path()).string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"deep/out/good1.txt", "deep/out/good2/two.txt", "package.bin"}));
  EXPECT_FALSE(fs::exists(t / "deep/escaped_dir"));
  // The absolute name must not have been written where it points.
  EXPECT_FALSE(fs::exists("/tmp/escaped3.txt"));
}

void Store32(std::string& bytes, size_t at, int32_t value) {
  // Little-endian, lowest byte first, as the raw directory's 32-bit fields are laid out.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(uint32_t(value) >> (8 * i));
}

TEST(ExtractAll, DamagedSizesStopReadingThere) {
  // bad.txt really has 3 stored bytes; its directory record is rewritten with these sizes.
  struct Case { const char* what; int32_t size; int32_t stored; };
  // bad.txt has 3 stored bytes and after.txt has 5, so a stored size of 13 reaches beyond the data
  // area into the directory. A stored size of 1000003 runs past the end of the file.
  const Case cases[] = {{"negative size", -5, 3},
                        {"negative stored size", 3, -1},
                        {"stored bytes running into the directory", 13, 13},
                        {"stored bytes running past the file", 3, 1000003}};
  for (const Case& c : cases) {
    TempFolder t;
    std::string bytes = testing_support::RawPackage(
        "", {RawFile("first.txt", "first"), RawFile("bad.txt", "xyz"), RawFile("after.txt", "after")});
    // In the raw directory the size and the stored size follow the name's zero byte and the kind.
    size_t record = bytes.find(std::string("bad.txt") + '\0') + 8;
    Store32(bytes, record + 4, c.size);
    Store32(bytes, record + 8, c.stored);
    WriteWhole(t / "p.bin", bytes);
    package::Package pkg;
    ASSERT_EQ(package::OpenPackage(pkg, t / "p.bin"), package::OpenResult::kOpened) << c.what;
    ExtractReport report;
    // Damage does not make ExtractAll return false. It sets damaged and damaged_entry, here 1, the
    // index of bad.txt counting from 0.
    EXPECT_TRUE(ExtractAll(pkg, t / "out", "", package::ExtractHooks(), &report)) << c.what;
    EXPECT_TRUE(report.damaged) << c.what;
    EXPECT_EQ(report.damaged_entry, 1u) << c.what;
    EXPECT_EQ(ReadWhole(t / "out/first.txt"), "first") << c.what;
    // Extraction stops at the damaged entry: neither it nor anything after it is written, while
    // earlier entries remain.
    EXPECT_FALSE(fs::exists(t / "out/bad.txt")) << c.what;
    EXPECT_FALSE(fs::exists(t / "out/after.txt")) << c.what;
  }
}

TEST(ExtractAll, NegativeStoredSizeOfAHostileNameIsDamageToo) {
  TempFolder t;
  std::vector<RawEntry> entries = {RawFile("..\\x", "abc"), RawFile("after.txt", "after")};
  // A negative size counts as damage even on an entry already skipped for its name, and it still
  // stops the entries after it.
  entries[0].size = -1;
  PackageFile p(t, entries);
  ASSERT_TRUE(p.opened());
  ExtractReport report;
  ExtractAll(p.get(), t / "out", "", package::ExtractHooks(), &report);
  EXPECT_TRUE(report.damaged);
  EXPECT_FALSE(fs::exists(t / "out/after.txt"));
}

TEST(ExtractAll, BlockThatFailsItsChecksumIsWrittenAndCounted) {
  TempFolder t;
  std::string block(kBlockAaaa, 18);
  // A failing checksum does not stop extraction. The file is written at its declared 4 bytes,
  // counted in bad_blocks, and the next entry follows.
  block[6] ^= 1;  // checksum no longer matches
  PackageFile p(t, {BlockFile("bad.txt", block, 4), RawFile("after.txt", "after")});
  ExtractReport report;
  EXPECT_TRUE(ExtractAll(p.get(), t / "out", "", package::ExtractHooks(), &report));
  EXPECT_EQ(report.bad_blocks, 1);
  EXPECT_EQ(fs::file_size(t / "out/bad.txt"), 4u);
  EXPECT_EQ(ReadWhole(t / "out/after.txt"), "after");
}

TEST(ExtractAll, MissingPackageFileWritesNothingAndReturnsTrue) {
  TempFolder t;
  PackageFile p(t, {RawFile("a.txt", "a")});
  ASSERT_TRUE(p.opened());
  // The package opened, and then its file vanished. ExtractAll creates no target folder and still
  // returns true.
  fs::remove(p.path());
  EXPECT_TRUE(ExtractAll(p.get(), t / "out", "txt"));
  EXPECT_FALSE(fs::exists(t / "out"));
}


TEST(ExtractAll, ProgressCountsWrittenFilesOnly) {
  TempFolder t;
  // The files have sizes 5, 3, 0, 4 and 7, plus one folder entry. kept.ini already exists, and
  // "ini|" keeps it.
  WriteWhole(t / "p.bin", testing_support::RawPackage("", {
      RawFile("a.txt", "12345"), RawFile("kept.ini", "123"), RawFile("empty.txt", ""), Folder("dir\\"),
      BlockFile("b.txt", std::string(kBlockAaaa, 18), 4), RawFile("..\\unsafe.txt", "1234567")}));
  fs::create_directory(t / "out");
  WriteWhole(t / "out/kept.ini", "old");
  package::Package pkg;
  ASSERT_EQ(package::OpenPackage(pkg, t / "p.bin"), package::OpenResult::kOpened);
  struct Count {
    int calls = 0;
    int32_t sum = 0;
  } count;
  package::ExtractHooks hooks;
  hooks.context = &count;
  // Called for a.txt and b.txt only. The kept file, the empty file, the folder and the refused
  // name give no call, so the sum is 5 + 4.
  hooks.progress = [](void* context, const package::PackageEntry& entry) {
    Count& c = *static_cast<Count*>(context);
    ++c.calls;
    c.sum += entry.size;
  };
  EXPECT_FALSE(ExtractAll(pkg, t / "out", "ini|", hooks));
  EXPECT_EQ(count.calls, 2);
  EXPECT_EQ(count.sum, 5 + 4);
  // total_size sums the size of every file entry, kept and refused ones included: 5 + 3 + 4 + 7 =
  // 19.
  EXPECT_EQ(pkg.total_size, 5 + 3 + 4 + 7);
}

TEST(ExtractAll, FileThatCannotBeCreatedIsRetriedOnceThroughTheHook) {
  struct Case { bool clear_obstacle; bool written; };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    TempFolder t;
    PackageFile p(t, {RawFile("blocked.txt", "content"), RawFile("after.txt", "after")});
    ASSERT_TRUE(p.opened());
    // A folder at the file's name makes creation fail. fs::remove can take it away because it is
    // empty.
    fs::create_directories(t / "out/blocked.txt");  // a folder stands where the file goes
    struct Context { std::string obstacle; bool clear; int calls = 0; } context{t / "out/blocked.txt", c.clear_obstacle};
    package::ExtractHooks hooks;
    hooks.context = &context;
    // The hook is called once with the failing path. Returning true asks for one more attempt;
    // returning false leaves the file unwritten and counted.
    hooks.retry_create = [](void* raw, const std::string&) {
      Context& ctx = *static_cast<Context*>(raw);
      ++ctx.calls;
      if (ctx.clear) fs::remove(ctx.obstacle);
      return ctx.clear;
    };
    ExtractReport report;
    // In both cases ExtractAll returns true and goes on to after.txt.
    EXPECT_TRUE(ExtractAll(p.get(), t / "out", "", hooks, &report));
    EXPECT_EQ(context.calls, 1);
    EXPECT_EQ(report.unwritten_files, c.written ? 0 : 1);
    EXPECT_EQ(IsFile(t / "out/blocked.txt"), c.written);
    if (c.written) {
      EXPECT_EQ(ReadWhole(t / "out/blocked.txt"), "content");
    }
    EXPECT_EQ(ReadWhole(t / "out/after.txt"), "after");
  }
}

// The product files' journal over a real extraction: an installation over an earlier one that
// fails part way is undone to the byte; one that succeeds keeps no moved-aside copies.
class JournalledExtraction : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = t_ / "App";
    fs::create_directories(app_ + "/old");
    WriteWhole(app_ + "/a.txt", "earlier a");
    WriteWhole(app_ + "/user.ini", "user's settings");
    // A fixed stamp 30 years of hours past the clock's epoch, far from the present, so a restored
    // time cannot match by chance.
    fs::last_write_time(app_ + "/a.txt", fs::file_time_type(std::chrono::hours(24 * 365 * 30)));
    // Read back instead of reusing the set value, so the later comparison holds whatever precision
    // the file system keeps.
    stamp_ = fs::last_write_time(app_ + "/a.txt");
    package_ = t_ / "p.bin";
  }

  // Extracts the package into the program folder with the journal's hooks; the report's count of
  // unwritten files.
  int Extract(const std::vector<RawEntry>& entries) {
    WriteWhole(package_, testing_support::RawPackage("", entries));
    package::Package pkg;
    EXPECT_EQ(package::OpenPackage(pkg, package_), package::OpenResult::kOpened);
    package::ExtractHooks hooks;
    hooks.context = &journal_;
    // Both hooks forward to the fixture's one journal, which each test then undoes or commits.
    hooks.before_create = [](void* c, const std::string& path) {
      return static_cast<install::InstallJournal*>(c)->BeforeCreate(path);
    };
    hooks.folder_created = [](void* c, const std::string& folder) {
      static_cast<install::InstallJournal*>(c)->FolderCreated(folder);
    };
    ExtractReport report;
    // "ini|" leaves user.ini as it is. The return value is ignored; only the count of unwritten
    // files is returned.
    ExtractAll(pkg, app_, "ini|", hooks, &report);
    return report.unwritten_files;
  }

  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    // Folders are listed too, each as its path after the program folder, sorted so that two
    // listings compare directly.
    for (const auto& e : fs::recursive_directory_iterator(app_)) names.push_back(e.path().string().substr(app_.size()));
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder t_;
  std::string app_, package_;
  fs::file_time_type stamp_;
  install::InstallJournal journal_;
};

TEST_F(JournalledExtraction, FailedInstallationIsUndone) {
  // No retry hook is set, so this file stays unwritten and Extract returns 1, while later entries
  // are still written.
  fs::create_directory(app_ + "/blocked.txt");  // a folder where a file must go
  const std::vector<std::string> before = Listing();
  EXPECT_EQ(Extract({RawFile("a.txt", "new a"), RawFile("blocked.txt", "x"), RawFile("new\\deep\\b.txt", "b"),
                     RawFile("old\\c.txt", "c"), RawFile("user.ini", "defaults")}),
            1);
  EXPECT_EQ(ReadWhole(app_ + "/a.txt"), "new a");
  journal_.Undo();
  // Undo returns the tree to its earlier state: the new folders and files are gone, and a.txt has
  // its earlier content and stamp.
  EXPECT_EQ(Listing(), before);
  EXPECT_EQ(ReadWhole(app_ + "/a.txt"), "earlier a");
  EXPECT_EQ(fs::last_write_time(app_ + "/a.txt"), stamp_);
  EXPECT_EQ(ReadWhole(app_ + "/user.ini"), "user's settings");  // the keep list left it alone
}

TEST_F(JournalledExtraction, SuccessfulInstallationKeepsNoMovedAsideCopies) {
  // A file already present under this name must survive Commit untouched.
  WriteWhole(app_ + "/a.txt.krold", "a file of the product's own");
  // a.txt appears twice and the later entry wins; after Commit no copy of either earlier version
  // remains.
  EXPECT_EQ(Extract({RawFile("a.txt", "new a"), RawFile("a.txt", "newer a"), RawFile("new\\b.txt", "b")}), 0);
  journal_.Commit();
  EXPECT_EQ(ReadWhole(app_ + "/a.txt"), "newer a");
  EXPECT_EQ(ReadWhole(app_ + "/a.txt.krold"), "a file of the product's own");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"/a.txt", "/a.txt.krold", "/new", "/new/b.txt", "/old", "/user.ini"}));
}

}  // namespace
