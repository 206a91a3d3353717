// The builder's setup checks over small setup folders: a table of broken setup descriptions, each
// with the line and the reason it must give; language files, documents and pictures; and `init`,
// whose folder checks clean against its product.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "settings/settings_file.h"
#include "checks/setup_check.h"

namespace fs = std::filesystem;

namespace {

// Owns a fresh directory for one test: it is created under /tmp at construction and its whole tree
// is removed at destruction.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array rather than a
    // string literal.
    char pattern[] = "/tmp/korrivant-check-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  // remove_all also deletes every file the test wrote inside, so no test leaves anything behind
  // for the next one.
  ~TempFolder() { fs::remove_all(path_); }
  // Joins a relative name, which may hold further "/" parts: temp / "data/setup.ini" gives path_ +
  // "/data/setup.ini".
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes the bytes exactly as given, with no line-break translation.
void Put(const std::string& path, const std::string& bytes) {
  // Parents are created first, so names such as "docs/help.txt" or "My Tool/sub/first.exe" need no
  // prior mkdir.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A description that checks clean against the product and setup data of SetupFolder; each line
// is numbered as the file has it.
const std::vector<std::string> kValidLines = {
    "[Info]",                                           // 1
    "Titel = Tool",                                     // 2
    "GUID = {3D2C1B0A-9F8E-4D7C-A6B5-C4D3E2F1A0B9}",    // 3
    "[Settings]",                                       // 4
    "Language = english.lng#9|",                        // 5
    "ProgExe = tool.exe",                               // 6
    "DefaultDir = %ProgramFiles%Maker\\Tool",           // 7
    "Split = 0",                                        // 8
    "[StartMenue]",                                     // 9
    "Help = docs\\help.txt",                            // 10
    "Exe = bin/conv.exe",                               // 11
    "[Task]",                                           // 12
    "Desktop = 1",                                      // 13
    "StartProg = 1",                                    // 14
    "ScriptFile = setup.vbs",                           // 15
    "[UserTask]",                                       // 16
    "BeforeSetup = before.exe",                         // 17
    "Number = 2",                                       // 18
    "Task1 = 1|Tool|tool.exe|0||/x",                    // 19
    "Task2 = 6|2147483649|Software\\Maker\\Tool|Path|%ProgDir%",  // 20
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& line : lines) s += line + "\r\n";
  return s;
}

// A setup folder and a product folder on disk, with the files the valid description names.
class SetupFolder {
 public:
  // Writes the valid description and every file it names: the language file, the script and the
  // BeforeSetup program under data/, and the program, help document and converter under product/.
  // The programs hold only the two bytes "MZ".
  SetupFolder() {
    Put(data("setup.ini"), Joined(kValidLines));
    Put(data("english.lng"), "[Buttons]\r\nNext = Next\r\n");
    Put(data("setup.vbs"), "' nothing\r\n");
    Put(data("before.exe"), "MZ");
    Put(product("tool.exe"), "MZ");
    Put(product("docs/help.txt"), "help");
    Put(product("bin/conv.exe"), "MZ");
  }
  // data("") yields the setup folder itself with a trailing "/", which Check hands to CollectTree
  // and to the input.
  std::string data(const std::string& name) const { return temp_ / ("data/" + name); }
  std::string product(const std::string& name) const { return temp_ / ("product/" + name); }

  // Collects both trees again on each call, so files a test writes after construction are seen.
  // with_product false passes no product entries, and split is handed through unchanged.
  pack::Findings Check(bool with_product = true, int split = 0) const {
    std::string error;
    // Both lists are emptied first, so each call starts from nothing, whatever CollectTree does
    // with entries already present.
    setup_entries_.clear();
    product_entries_.clear();
    EXPECT_TRUE(pack::CollectTree(data(""), setup_entries_, error)) << error;
    EXPECT_TRUE(pack::CollectTree(product(""), product_entries_, error)) << error;
    pack::SetupCheckInput input;
    input.setup_folder = data("");
    // The input refers to the entries by pointer. Keeping them as members keeps them alive past
    // this function, and they are mutable because Check is const.
    input.setup_entries = &setup_entries_;
    input.product_entries = with_product ? &product_entries_ : nullptr;
    input.split = split;
    return pack::CheckSetupData(input);
  }

 private:
  TempFolder temp_;
  mutable std::vector<pack::SourceEntry> setup_entries_, product_entries_;
};

// Renders all findings, one per indented line, for failure messages; with no findings it returns "
// nothing", so the message reads "gave: nothing".
std::string Listed(const pack::Findings& findings) {
  std::string s;
  for (const pack::Finding& f : findings.All()) s += "\n  " + pack::FormatFinding(f);
  return s.empty() ? " nothing" : s;
}

bool Found(const pack::Findings& findings, const std::string& file_end, int line, pack::Severity severity,
           const std::string& reason) {
  for (const pack::Finding& f : findings.All()) {
    // The size test comes first because compare throws std::out_of_range when its start position
    // lies beyond the string; "setup.ini" matches ".../data/setup.ini".
    if (f.line == line && f.severity == severity && f.message.find(reason) != std::string::npos &&
        f.file.size() >= file_end.size() && f.file.compare(f.file.size() - file_end.size(), file_end.size(), file_end) == 0)
      return true;
  }
  return false;
}

// Short names that keep the case tables on one line each.
constexpr pack::Severity E = pack::Severity::Error;
constexpr pack::Severity W = pack::Severity::Warning;

}  // namespace

// The baseline for every other test: the unchanged folder must give no finding at all, so any
// finding in a case comes from that case's one change.
TEST(SetupCheck, TheValidDescriptionHasNothingToReport) {
  SetupFolder setup;
  const pack::Findings findings = setup.Check();
  EXPECT_TRUE(findings.All().empty()) << Listed(findings);
}

TEST(SetupCheck, BrokenDescriptionsGiveTheirLineAndReason) {
  struct Case {
    int replaced;  // the line of the valid description replaced by `text` (which may hold more)
    const char* text;
    int line;
    pack::Severity severity;
    const char* reason;
  };
  const Case cases[] = {
      // Names the installer does not read.
      {9, "[StartMenu]", 9, W, "the installer reads no group [StartMenu]; did you mean [StartMenue]?"},
      {2, "Title = Tool", 2, W, "no key Title in [Info]; did you mean Titel?"},
      {2, "Title = Tool", 0, W, "no Titel in [Info]"},
      {3, "ProgExe = tool.exe", 3, W, "the installer reads ProgExe in [Settings], not in [Info]"},
      {1, "Junk = 1\r\n[Info]", 1, W, "Junk stands above the first group"},
      {20, "Task2 = 1|Tool|tool.exe\r\n[Info]", 21, W, "[Info] comes again (first at line 1)"},
      {20, "Task1 = 1|Other|tool.exe", 20, W, "Task1 comes again in [UserTask] (first at line 19)"},
      {4, "[Settings", 4, W, "[Settings has no closing \"]\""},
      // Numbers and flags.
      {13, "Desktop = yes", 13, E, "Desktop = yes is not a number (the installer reads 0)"},
      {13, "Desktop =", 13, W, "Desktop has no value; the installer reads 0"},
      {8, "Split = 256", 8, E, "only the low 8 bits of this flag count, so the installer reads it as 0"},
      {8, "Split = 2", 8, W, "a flag is 0 or 1"},
      {8, "Split = 1", 8, W, "says Split=1 in [Settings]: the installer will look for a .pkj file"},
      // Files the installer looks for.
      {6, "ProgExe = viewer.exe", 6, E, "ProgExe names viewer.exe, which is not among the product's files"},
      {6, "ProgExe =", 6, W, "no ProgExe in [Settings]"},
      {6, "ProgExe = docs\\help.txt", 14, W, "StartProg is on, but ProgExe is no .exe"},
      {10, "Help = docs\\nohelp.txt", 10, E, "Help names docs\\nohelp.txt, which is not among the product's files"},
      {11, "Exe = conv.exe", 11, E, "Exe names conv.exe, which is not among the product's files"},
      {15, "ScriptFile = install.vbs", 15, E, "ScriptFile names install.vbs, which is not in the setup data"},
      {15, "ScriptFile = english.lng", 15, E, "is never run: the installer runs .vbs and .js scripts only"},
      {17, "BeforeSetup = prepare.exe", 17, E, "BeforeSetup names prepare.exe, which is not in the setup data"},
      // Language list, GUID, DefaultDir.
      {5, "Language = english.lng#9", 5, E, "\"english.lng#9\" after the last \"|\" is no entry"},
      {5, "Language = english.lng#9|german.lng#7|", 5, E, "Language names german.lng, which is not in the setup data"},
      {5, "Language = english.lng#9|english.lng#x|", 5, E, "the language id \"x\" is not a number"},
      {5, "Language = english.lng|english.lng#7|", 5, E, "has no \"#\" and language id"},
      {5, "Language = english.lng#9|english.lng#1033|", 5, E, "1033 is no primary language id"},
      {5, "Language = english.lng#9|english.lng#9|", 5, W, "language id 9 comes twice; the later entry wins"},
      {5, "Language = |", 5, E, "names no file"},
      {3, "GUID = 3D2C1B0A-9F8E-4D7C-A6B5-C4D3E2F1A0B9", 3, E, "is not a GUID of the form {XXXXXXXX-"},
      {3, "GUID =", 3, W, "no GUID in [Info]"},
      {7, "DefaultDir = %programfiles%Maker", 7, E, "%programfiles% is not replaced here; did you mean %ProgramFiles%?"},
      {7, "DefaultDir = %ProgDir%Tool", 7, E, "the task list replaces it in other fields only"},
      {7, "DefaultDir = %Programs%Tool", 7, E, "%Programs% is not replaced here (no such placeholder)"},
      {7, "DefaultDir =", 7, E, "no DefaultDir in [Settings]: the product's files would go straight into the program files folder"},
      // The task list.
      {18, "Number = 1", 20, E, "Task2 is not run: Number = 1"},
      {18, "Number = 3", 18, W, "Number = 3, but there is no Task3"},
      {18, "Number = 65538", 18, E, "is read as 2 task lines"},
      {19, "Task01 = 1|Tool|tool.exe", 19, W, "task lines are Task1, Task2"},
      {19, "Task1 =", 19, W, "Task1 is empty; it is skipped"},
      {19, "Task1 = x|Tool|tool.exe", 19, E, "Task1: field 1, the task kind, \"x\" is not a number"},
      {19, "Task1 = 12|Tool|tool.exe", 19, E, "Task1: unknown task kind 12"},
      {19, "Task1 = 7", 19, W, "Task1: kind 7 does nothing"},
      {19, "Task1 = 1|Tool|tool.exe|0||/x|/y", 19, E, "a start-menu shortcut (kind 1) has 6 fields; this line has 7"},
      {19, "Task1 = 1|Tool", 19, E, "a start-menu shortcut (kind 1) needs field 3"},
      {19, "Task1 = 1|Tool|viewer.exe", 19, E, "Task1: the target viewer.exe is not among the product's files"},
      {19, "Task1 = 0|Notes|%Sytem%notepad.exe", 19, E, "%Sytem% is not replaced here; did you mean %System%?"},
      {19, "Task1 = 1|Tool|tool.exe|big", 19, E, "field 4 (icon index) \"big\" is not a number"},
      {19, "Task1 = 1|Tool|tool.exe|300", 19, E, "field 4 (icon index) 300 lies outside -1 to 127"},
      {19, "Task1 = 1|Tool|tool.exe|0|tool.ico", 19, W, "the icon file tool.ico is not among the product's files"},
      {20, "Task2 = 6|123|Software\\Maker|Path|x", 20, E, "the registry root 123, is none of HKEY_CLASSES_ROOT"},
      {20, "Task2 = 6|HKCU|Software\\Maker|Path|x", 20, E, "the registry root, \"HKCU\" is not a number"},
      {20, "Task2 = 5|a.txt|notes.txt|%ProgDir%", 20, E, "the file to copy, notes.txt, is not in the setup data"},
      {20, "Task2 = 5|a.txt|setup.vbs|sub\\", 20, W, "the folder sub\\ lies below the program files folder"},
      {20, "Task2 = 5|a.txt|setup.vbs", 20, W, "without a folder in field 4, field 2 is used as it stands"},
      {20, "Task2 = 8|tool.ini|Paths|Menu|%StartMenuDir%%Startmenu%", 20, W, "%Startmenu% is not replaced here"},
      {20, "Task2 = 9|%ProgDir%bin\\|setup.exe|0", 20, E, "the program bin\\setup.exe is not among the product's files"},
      {20, "Task2 = 9|%System%|reg.dll|1", 20, E, "the program reg.dll is brought from the setup data, but it is not there"},
      {20, "Task2 = 10|tool.exe|.txt|Text|-1||1", 20, W, "field 3, the extension, is written without its dot"},
      {20, "Task2 = 10|tool.exe|txt|Text|-1||yes", 20, W, "only exactly 1 asks the user first"},
      {20, "Task2 = 10|viewer.exe|txt", 20, E, "the program viewer.exe is not among the product's files"},
  };
  // Each case builds its own folder, so no case sees a file written by another.
  for (const Case& c : cases) {
    SetupFolder setup;
    std::vector<std::string> lines = kValidLines;
    // replaced is a 1-based file line, hence the index c.replaced - 1.
    lines[size_t(c.replaced - 1)] = c.text;
    Put(setup.data("setup.ini"), Joined(lines));
    const pack::Findings findings = setup.Check();
    EXPECT_TRUE(Found(findings, "setup.ini", c.line, c.severity, c.reason))
        << "line " << c.replaced << " \"" << c.text << "\" should give at line " << c.line << ": " << c.reason
        << "\ngave:" << Listed(findings);
  }
}

TEST(SetupCheck, AMissingOrUnreadableDescriptionStopsTheChecks) {
  struct Case {
    const char* bytes;  // nullptr: no setup.ini
    size_t size;
    const char* reason;
  };
  const Case cases[] = {
      {nullptr, 0, "missing: the setup data needs a setup description"},
      {"\xFF\xFE[\0I\0n\0f\0o\0]\0", 14, "not a settings file: it holds zero bytes (saved as UTF-16?"},
      {"Titel = Tool\r\n", 14, "not a setup description: it has no [group]"},
  };
  for (const Case& c : cases) {
    SetupFolder setup;
    // The SetupFolder constructor always writes a valid setup.ini, so it is removed first; the
    // nullptr case leaves it missing.
    fs::remove(setup.data("setup.ini"));
    // The explicit size keeps the embedded zero bytes that a C-string constructor would stop at.
    if (c.bytes) Put(setup.data("setup.ini"), std::string(c.bytes, c.size));
    const pack::Findings findings = setup.Check();
    EXPECT_TRUE(Found(findings, "setup.ini", 0, E, c.reason)) << c.reason << "\ngave:" << Listed(findings);
    EXPECT_EQ(findings.All().size(), 1u) << Listed(findings);
  }
}

TEST(SetupCheck, ProductFilesAreLeftOutWhenTheProductIsUnknown) {
  SetupFolder setup;
  std::vector<std::string> lines = kValidLines;
  lines[5] = "ProgExe = viewer.exe";
  Put(setup.data("setup.ini"), Joined(lines));
  EXPECT_TRUE(setup.Check(false, -1).All().empty()) << Listed(setup.Check(false, -1));
  EXPECT_FALSE(setup.Check(true).All().empty());
}

// Each case adds one file to an otherwise valid folder. A null reason means the whole folder must
// still check clean; otherwise the named file must carry the finding.
TEST(SetupCheck, LanguageFilesDocumentsAndPictures) {
  // A BMP file header and BITMAPINFOHEADER of the given size.
  auto bitmap = [](int width, int height) {
    std::string b(54, '\0');
    b[0] = 'B', b[1] = 'M', b[14] = 40;
    // A negative height is stored in two's complement. The case with -314 expects "164 x 314", so
    // the size is reported without its sign.
    for (int i = 0; i < 4; ++i) b[size_t(18 + i)] = char((width >> (8 * i)) & 0xFF), b[size_t(22 + i)] = char((height >> (8 * i)) & 0xFF);
    return b;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* file;  // the file the finding names
    int line;
    pack::Severity severity;
    const char* reason;  // nullptr: nothing to report
  };
  const Case cases[] = {
      {"english.lng", "[Buttons]\r\nNxt = Weiter\r\n", "english.lng", 2, W, "no key Nxt in [Buttons]; did you mean Next?"},
      {"english.lng", "; texts\r\n[Translation]\r\nLanguageID = 9\r\n[Bottons]\r\n", "english.lng", 4, W, "did you mean [Buttons]?"},
      {"english.lng", std::string("[\0B\0", 4), "english.lng", 0, E, "not a language file"},
      {"german.upd", "x", "german.upd", 0, W, "the installer never uses it for the updater"},
      {"english.upd", "x", "", 0, E, nullptr},
      {"splash.bmp", "GIF89a", "splash.bmp", 0, E, "not a bitmap (BMP) file"},
      {"splash.bmp", bitmap(164, -314), "splash.bmp", 0, W, "164 x 314 pixels; the wizard's picture is 130 x 300"},
      {"splash.bmp", bitmap(130, 300), "", 0, E, nullptr},
      {"header.ico", "MZ\x90\0", "header.ico", 0, E, "not an icon (ICO) file"},
      {"header.ico", std::string("\0\0\1\0\1\0 \0\0\0\1\0 \0\x08\0\0\0\x16\0\0\0", 22) + std::string(8, 'x'), "", 0, E, nullptr},
      {"licence.rtf", "Plain words", "licence.rtf", 0, E, "not an RTF document"},
      {"licence.rtf", "{\\rtf1 Words}", "", 0, E, nullptr},
      {"readme.txt", "", "readme.txt", 0, W, "empty: the wizard skips its information page"},
      {"license.txt", "Words", "license.txt", 0, W, "spelled with c"},
  };
  for (const Case& c : cases) {
    SetupFolder setup;
    Put(setup.data(c.name), c.bytes);
    const pack::Findings findings = setup.Check();
    if (!c.reason) EXPECT_TRUE(findings.All().empty()) << c.name << Listed(findings);
    else EXPECT_TRUE(Found(findings, c.file, c.line, c.severity, c.reason)) << c.reason << "\ngave:" << Listed(findings);
  }
  // Both licence forms present: the RTF one wins, and the text one is reported as not shown.
  SetupFolder both;
  Put(both.data("licence.rtf"), "{\\rtf1 Words}");
  Put(both.data("licence.txt"), "Words");
  EXPECT_TRUE(Found(both.Check(), "licence.txt", 0, W, "not shown: the wizard shows licence.rtf instead")) << Listed(both.Check());
}

// init builds a setup folder from a product folder. That folder must check clean against the
// product, and a later init into an existing folder, or from a product without a program, must
// fail with 1.
TEST(SetupInit, WritesASetupFolderThatChecksCleanAndNeverOverwrites) {
  TempFolder temp;
  for (const char* name : {"zeta.exe", "Alpha.EXE", "readme.txt", "sub/first.exe"}) Put(temp / ("My Tool/" + std::string(name)), "MZ");
  const std::string data = temp / "data", product = temp / "My Tool";
  // RunInit takes command-line style arguments and returns 0 on success.
  ASSERT_EQ(pack::RunInit({data, "--product", product}), 0);

  std::vector<pack::SourceEntry> setup_entries, product_entries;
  std::string error;
  ASSERT_TRUE(pack::CollectTree(data, setup_entries, error)) << error;
  ASSERT_TRUE(pack::CollectTree(product, product_entries, error)) << error;
  // The braces fill the check input in its declared member order, with split 0 as in Check's
  // default.
  const pack::Findings findings = pack::CheckSetupData({data, &setup_entries, &product_entries, 0});
  EXPECT_TRUE(findings.All().empty()) << Listed(findings);

  std::ifstream ini(data + "/setup.ini", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  // Alpha.EXE is chosen over zeta.exe and sub/first.exe, so the extension is matched regardless of
  // case.
  EXPECT_NE(text.find("ProgExe = Alpha.EXE\r\n"), std::string::npos) << "the first .exe at the top, in name order";
  EXPECT_NE(text.find("Titel = My Tool\r\n"), std::string::npos);
  EXPECT_NE(text.find("DefaultDir = %ProgramFiles%My Tool\r\n"), std::string::npos);

  // The second run finds the data folder from the first one already there and stops with 1.
  EXPECT_EQ(pack::RunInit({data, "--product", product}), 1) << "an existing setup folder is never overwritten";

  // A title beyond ASCII comes from a UTF-8 file name: the file says so, and reads as 8-bit text.
  Put(temp / "\xC3\x9C" "ber/app.exe", "MZ");
  ASSERT_EQ(pack::RunInit({temp / "umlaut", "--product", temp / "\xC3\x9C" "ber"}), 0);
  settings::SettingsFile umlaut;
  ASSERT_TRUE(umlaut.Open(temp / "umlaut/setup.ini"));
  umlaut.SelectGroup("Info");
  // setup.ini is marked as UTF-8, so SettingsFile converts it and the title reads back with one
  // byte per character.
  EXPECT_EQ(umlaut.ReadString("Titel", ""), "\xDC" "ber");
  // The product folder is rebuilt holding only a text file.
  fs::remove_all(product);
  Put(product + "/readme.txt", "no program");
  // With no program to name, init fails and must leave no setup.ini behind.
  EXPECT_EQ(pack::RunInit({temp / "other", "--product", product}), 1);
  EXPECT_FALSE(fs::exists(temp / "other/setup.ini"));
}
