// Extraction under Wine: the tree with its bytes and file times as Windows reports them, the keep
// list, hostile names against Windows path rules, and the product package with its progress bar.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "encoder/block_encoder.h"
#include "install/extract_product.h"
#include "install/progress_bar_win32.h"
#include "package/extract.h"
#include "platform/file.h"
#include "platform/system.h"
#include "support/package_writer.h"

namespace {

using testing_support::Folder;
using testing_support::RawEntry;
using testing_support::RawFile;

// A fresh folder in the temporary folder, removed with everything below it afterwards.
class TempFolder {
 public:
  // The path is a new GUID under the long-form temporary folder and ends in a backslash, so tests
  // append names to it directly. A failed CreateDirectoryA is not checked here; later writes then
  // fail their own assertions.
  TempFolder() : path_(platform::LongTempFolder() + platform::NewGuidText() + "\\") {
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  // Removal happens at destruction, so everything a test wrote under path() goes away even when an
  // assertion ended the test early.
  ~TempFolder() { RemoveTree(path_); }
  const std::string& path() const { return path_; }

 private:
  // Depth first: each subfolder is emptied by recursion before RemoveDirectoryA runs on the folder
  // itself, because only empty folders can be removed. `folder` must end in a backslash, since
  // entry names are appended to it.
  static void RemoveTree(const std::string& folder) {
    platform::ForEachEntry(folder, [&](const std::string& name, bool is_folder) {
      if (is_folder)
        RemoveTree(folder + name + "\\");
      else
        DeleteFileA((folder + name).c_str());
    });
    RemoveDirectoryA(folder.c_str());
  }
  std::string path_;
};

// ASSERT_TRUE in a void helper returns only from this helper on failure; the calling test goes on
// and reports its own mismatches.
void WriteWhole(const std::string& path, const std::string& content) {
  platform::OutputFile out;
  ASSERT_TRUE(out.Create(path)) << path;
  ASSERT_TRUE(out.Write(content.data(), uint32_t(content.size())));
}

// "<missing>" and "<unreadable>" are returned in place of content so that EXPECT_EQ failures print
// the cause. An empty file skips Read and yields "".
std::string ReadWhole(const std::string& path) {
  platform::InputFile in;
  if (!in.Open(path)) return "<missing>";
  std::string content(size_t(in.Size()), '\0');
  if (!content.empty() && !in.Read(&content[0], uint32_t(content.size()))) return "<unreadable>";
  return content;
}

DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }
// INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it must be ruled out
// first or a missing path would count as a folder.
bool IsFolder(const std::string& path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The last-write time as GetFileTime reports it; 0 when the file cannot be opened.
uint64_t LastWriteTime(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  FILETIME created, accessed, written;
  uint64_t result = 0;
  // The two FILETIME halves are joined into one 64-bit count, so the result compares directly with
  // an entry's `written` field.
  if (GetFileTime(h, &created, &accessed, &written))
    result = (uint64_t(written.dwHighDateTime) << 32) | written.dwLowDateTime;
  CloseHandle(h);
  return result;
}

// The 18-byte block that decodes to "aaaa".
const std::string kBlockAaaa("\x4A\x43\x04\x00\x00\x00\xA2\xA3\xA3\xA3\x14\x40\xD8\x20\x00\x00\x00\x00", 18);

// The entry is taken by value, and the copy is returned with both times replaced.
RawEntry Timed(RawEntry e, uint64_t created, uint64_t written) {
  e.created = created;
  e.written = written;
  return e;
}

// The block becomes the stored bytes and `size` is set to the decoded length, which differs from
// the stored one: the "aaaa" block is 18 bytes stored and 4 decoded.
RawEntry BlockFile(const std::string& name, const std::string& block, int32_t size) {
  RawEntry e = RawFile(name, block);
  e.size = size;
  return e;
}

// A file entry stored as one block made by the builder's encoder.
RawEntry EncodedFile(const std::string& name, const std::string& content) {
  // The builder's encoder at its default level, so extraction is checked against real encoder
  // output and not only the hand-written block.
  std::vector<uint8_t> block =
      pack::EncodeBlock(reinterpret_cast<const uint8_t*>(content.data()), content.size(), pack::kDefaultLevel);
  return BlockFile(name, std::string(block.begin(), block.end()), int32_t(content.size()));
}

// 2019-06-01 12:00:00 UTC and 2021-03-04 05:06:07.8901234 UTC as FILETIME.
const uint64_t kCreated = 132039792000000000ull;
const uint64_t kWritten = 132593307678901234ull;

bool OpenWritten(const std::string& folder, const std::vector<RawEntry>& entries, package::Package& pkg,
                 const std::string& name = "package.bin") {
  // The "MZ" prefix sits ahead of the data area. RawPackage records its length in the trailer, and
  // entry offsets start after it. The function returns true only when OpenPackage reports kOpened.
  WriteWhole(folder + name, testing_support::RawPackage("MZ prefix of any length", entries));
  return package::OpenPackage(pkg, folder + name) == package::OpenResult::kOpened;
}

// Covers a folder named with and without a trailing backslash, a nested file whose parent folders
// must be made, a zero-byte file, a hand-made block and an encoder-made block.
TEST(ExtractUnderWine, WritesTheTreeWithBytesAndFileTimes) {
  TempFolder t;
  std::string licence;
  // A large, highly repetitive text, so the encoded block is far smaller than its content and
  // exercises matches rather than literals alone.
  for (int i = 0; i < 5000; ++i) licence += "Clause " + std::to_string(i % 50) + ": the licensee shall...\r\n";
  package::Package pkg;
  ASSERT_TRUE(OpenWritten(t.path(), {
      Folder("empty\\"),
      Folder("no_slash"),
      Timed(RawFile("setup.ini", "[Settings]\r\n"), kCreated, kWritten),
      Timed(RawFile("sub\\deeper\\f.txt", "deep"), kCreated + 1, kWritten + 1),
      Timed(RawFile("zero.dat", ""), kCreated, kWritten),
      Timed(BlockFile("packed\\aaaa.txt", kBlockAaaa, 4), kCreated, kWritten),
      Timed(EncodedFile("packed\\licence.txt", licence), kCreated, kWritten),
      RawFile("last.txt", "last"),
  }, pkg));
  std::string out = t.path() + "out";  // no final backslash: ExtractAll adds it
  package::ExtractReport report;
  EXPECT_TRUE(package::ExtractAll(pkg, out, "", package::ExtractHooks(), &report));
  EXPECT_FALSE(report.damaged);
  out += "\\";
  EXPECT_TRUE(IsFolder(out + "empty"));
  // A folder entry without a trailing backslash must leave nothing at all at that path, neither a
  // folder nor a file.
  EXPECT_EQ(Attributes(out + "no_slash"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadWhole(out + "setup.ini"), "[Settings]\r\n");
  EXPECT_EQ(ReadWhole(out + "sub\\deeper\\f.txt"), "deep");
  EXPECT_EQ(ReadWhole(out + "zero.dat"), "");
  EXPECT_EQ(ReadWhole(out + "packed\\aaaa.txt"), "aaaa");
  // EXPECT_TRUE with == instead of EXPECT_EQ, so that a mismatch does not print both long texts.
  EXPECT_TRUE(ReadWhole(out + "packed\\licence.txt") == licence);
  EXPECT_EQ(ReadWhole(out + "last.txt"), "last");

  // Wine keeps no creation time on Linux file systems (it reports the last-write time), so only
  // the last-write time can be read back here.
  struct Check { const char* name; uint64_t written; };
  // last.txt is left out because RawFile gives it a written time of 0.
  for (const Check& c : {Check{"setup.ini", kWritten}, Check{"sub\\deeper\\f.txt", kWritten + 1},
                         Check{"zero.dat", kWritten}, Check{"packed\\aaaa.txt", kWritten},
                         Check{"packed\\licence.txt", kWritten}})
    EXPECT_EQ(LastWriteTime(out + c.name), c.written) << c.name;
}

TEST(ExtractUnderWine, KeptFileMakesExtractAllReturnFalse) {
  TempFolder t;
  package::Package pkg;
  // With keep list "ini|", the test expects the existing app.ini to be kept while the existing
  // APP2.INI is replaced. ExtractAll then returns false because a file was kept.
  ASSERT_TRUE(OpenWritten(t.path(), {RawFile("app.ini", "new"), RawFile("APP2.INI", "new2"),
                                     RawFile("data.dat", "fresh")}, pkg));
  std::string out = t.path() + "out\\";
  CreateDirectoryA(out.c_str(), nullptr);
  WriteWhole(out + "app.ini", "mine");
  WriteWhole(out + "APP2.INI", "mine2");
  EXPECT_FALSE(package::ExtractAll(pkg, out, "ini|"));
  EXPECT_EQ(ReadWhole(out + "app.ini"), "mine");
  EXPECT_EQ(ReadWhole(out + "APP2.INI"), "new2");
  EXPECT_EQ(ReadWhole(out + "data.dat"), "fresh");

  // The package is opened again before the second ExtractAll instead of reusing `pkg` from the
  // first run.
  ASSERT_EQ(package::OpenPackage(pkg, t.path() + "package.bin"), package::OpenResult::kOpened);
  DeleteFileA((out + "app.ini").c_str());
  EXPECT_TRUE(package::ExtractAll(pkg, out, "ini|"));  // nothing existed to keep
  EXPECT_EQ(ReadWhole(out + "app.ini"), "new");
}

// Nine of the ten names must be refused: parent steps, a segment of ".. " or "...",
// drive-absolute, drive-relative, long-path-prefixed and root-relative names. Only good.txt may
// land.
TEST(ExtractUnderWine, HostileNamesLeaveNothingOutsideTheTarget) {
  TempFolder t;
  // The target lies two levels deep, so that "..\" and "..\..\" escapes have real folders to land
  // in, which the checks below probe.
  std::string out = t.path() + "a\\b\\out\\";
  std::string outside_drive = "C:\\korrivant-escape.txt";
  package::Package pkg;
  ASSERT_TRUE(OpenWritten(t.path(), {
      RawFile("..\\up1.txt", "x"), RawFile("..\\..\\up2.txt", "x"), RawFile("ok\\..\\..\\up3.txt", "x"),
      RawFile(".. \\up4.txt", "x"), RawFile("...\\up5.txt", "x"), RawFile("C:\\korrivant-escape.txt", "x"),
      RawFile("C:korrivant-escape.txt", "x"), RawFile("\\\\?\\" + out + "..\\up6.txt", "x"),
      RawFile("\\korrivant-escape.txt", "x"), RawFile("good.txt", "good"),
  }, pkg));
  package::ExtractReport report;
  package::ExtractAll(pkg, out, "", package::ExtractHooks(), &report);
  EXPECT_EQ(report.unsafe_names, 9);
  EXPECT_EQ(ReadWhole(out + "good.txt"), "good");
  for (const std::string& path : {t.path() + "a\\b\\up1.txt", t.path() + "a\\up2.txt", t.path() + "a\\b\\up3.txt",
                                  t.path() + "a\\b\\up4.txt", t.path() + "a\\b\\up6.txt", outside_drive,
                                  std::string("C:\\windows\\system32\\korrivant-escape.txt")})
    EXPECT_EQ(Attributes(path), INVALID_FILE_ATTRIBUTES) << path;
  // Listing the target also shows that refused names created no folders inside it, such as "ok".
  std::vector<std::string> inside;
  platform::ForEachEntry(out, [&](const std::string& name, bool) { inside.push_back(name); });
  EXPECT_EQ(inside, std::vector<std::string>{"good.txt"});
}

TEST(ProductPackage, PathFollowsTheSplitFlag) {
  struct Case { const char* exe; uint8_t split; const char* expected; };
  // With split 1, every lowercase ".exe" in the file name becomes ".pkj" and the folder stays as
  // it is; "SETUP.EXE" is left unchanged. With split 0, the path is the temporary folder plus
  // "setup.pck".
  const Case cases[] = {
      {"C:\\Dist\\setup.exe", 1, "C:\\Dist\\setup.pkj"},
      // Only the file name changes: the package lies beside the setup program, whatever its folder.
      {"C:\\my.exe.files\\setup.exe", 1, "C:\\my.exe.files\\setup.pkj"},
      {"D:\\tools.exe\\setup.exe", 1, "D:\\tools.exe\\setup.pkj"},
      {"D:\\tools.exe\\my.exe.setup.exe", 1, "D:\\tools.exe\\my.pkj.setup.pkj"},
      {"C:\\Dist\\SETUP.EXE", 1, "C:\\Dist\\SETUP.EXE"},
      {"C:\\Dist\\setup.exe", 0, "C:\\Temp\\{G}\\setup.pck"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(install::ProductPackagePath(c.exe, "C:\\Temp\\{G}\\", c.split), c.expected) << c.exe;
}

// A progress bar playing the installation's bar (control 37). Message-only, so that it exists
// without a display.
struct ProgressBar {
  HWND bar = nullptr;
  ProgressBar() {
    INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);
    // HWND_MESSAGE makes it a message-only window, so PBM_ messages work without anything shown.
    bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 0, 0, 80, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  ~ProgressBar() { DestroyWindow(bar); }
  int Position() const { return int(SendMessageA(bar, PBM_GETPOS, 0, 0)); }
  // PBM_GETRANGE with FALSE returns the upper limit of the range.
  int Maximum() const { return int(SendMessageA(bar, PBM_GETRANGE, FALSE, 0)); }
};

TEST(ProductPackage, SplitPackageExtractsIntoANewProgramFolderWithProgress) {
  TempFolder t;
  ProgressBar progress;
  ASSERT_NE(progress.bar, nullptr);
  std::vector<RawEntry> entries = {RawFile("prog.exe", "12345678"), RawFile("conf\\user.ini", "defaults"),
                                   RawFile("empty.txt", ""), BlockFile("doc\\a.txt", kBlockAaaa, 4)};
  // An empty prefix, so the package file begins with its data area.
  WriteWhole(t.path() + "setup.pkj", testing_support::RawPackage("", entries));

  install::ProductFiles product;
  // Split 1 puts the package beside setup.exe as setup.pkj, the file written above; the temporary
  // folder is not used.
  product.package_path = install::ProductPackagePath(t.path() + "setup.exe", t.path() + "tmp\\", 1);
  // The program folder does not exist yet and has no trailing backslash; extraction is expected to
  // create it.
  product.program_folder = t.path() + "Program Files\\Vendor\\App";
  product.keep_list = "ini|";
  install::ProgressBarFeed feed(progress.bar);
  const install::ProductProgress hooks = feed.Hooks();
  std::string app = product.program_folder + "\\";

  install::ExtractProductFiles(product, &hooks);
  EXPECT_EQ(ReadWhole(app + "prog.exe"), "12345678");
  EXPECT_EQ(ReadWhole(app + "conf\\user.ini"), "defaults");
  EXPECT_EQ(ReadWhole(app + "doc\\a.txt"), "aaaa");
  // 8 + 8 + 4 are the decoded sizes of prog.exe, user.ini and a.txt; empty.txt adds 0.
  EXPECT_EQ(progress.Maximum(), 8 + 8 + 4);
  EXPECT_EQ(progress.Position(), 8 + 8 + 4);
  EXPECT_EQ(feed.ProgressTotal(), 8 + 8 + 4);

  // Again over the installed files: the kept file counts in the range but not in the position.
  WriteWhole(app + "conf\\user.ini", "user's own");
  install::ExtractProductFiles(product, &hooks);
  EXPECT_EQ(ReadWhole(app + "conf\\user.ini"), "user's own");
  // The range is still all 20 bytes, but the position is 20 - 8 = 12 because the kept user.ini
  // adds no progress.
  EXPECT_EQ(progress.Maximum(), 20);
  EXPECT_EQ(progress.Position(), 12);
}

TEST(ProductPackage, WithoutProgressTheBarAndTotalStayUntouched) {
  TempFolder t;
  ProgressBar progress;
  CreateDirectoryA((t.path() + "tmp").c_str(), nullptr);
  WriteWhole(t.path() + "tmp\\setup.pck", testing_support::RawPackage("", {RawFile("a.txt", "abc")}));
  install::ProgressBarFeed feed(progress.bar);
  install::ProductFiles product;
  // Split 0 puts the package in tmp\setup.pck, the file written above.
  product.package_path = install::ProductPackagePath(t.path() + "setup.exe", t.path() + "tmp\\", 0);
  product.program_folder = t.path() + "App\\";
  // No hooks are passed, so the feed's bar position and total are expected to stay 0.
  install::ExtractProductFiles(product);
  EXPECT_EQ(ReadWhole(t.path() + "App\\a.txt"), "abc");
  EXPECT_EQ(progress.Position(), 0);
  EXPECT_EQ(feed.ProgressTotal(), 0);
}

}  // namespace
