// The settings file: what reads find, the exact bytes written back, UTF-8 files, the pending group
// and files that do not exist yet.
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::testing::TempDir() + "settings_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    for (char& c : folder_) if (c == '\\') c = '/';
    mkdir(folder_.c_str(), 0755);
  }
  std::string Path(const std::string& name) const { return folder_ + name; }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  static bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
  }
  std::string folder_;
};

// One caller action: select a group, write a string or write a number.
struct Op {
  enum Kind { Select, Write, WriteNum } kind;
  const char* a;
  const char* b;
  int number;
};
Op Select(const char* group) { return {Op::Select, group, nullptr, 0}; }
Op Write(const char* key, const char* value) { return {Op::Write, key, value, 0}; }
Op WriteNum(const char* key, int number) { return {Op::WriteNum, key, nullptr, number}; }

void Apply(settings::SettingsFile& file, const std::vector<Op>& ops) {
  for (const Op& op : ops) {
    if (op.kind == Op::Select) file.SelectGroup(op.a);
    else if (op.kind == Op::Write) file.WriteString(op.a, op.b);
    else file.WriteNumber(op.a, op.number);
  }
}

TEST_F(SettingsFileTest, ReadsValues) {
  struct Case {
    std::string content;
    const char* group;  // nullptr: no selection
    const char* key;
    const char* expected;
  } cases[] = {
      // Blanks around key, "=" and value, and the letter case of the key do not matter.
      {"Key=Value\r\n", nullptr, "Key", "Value"},
      {"  Key=   Value  \r\n", nullptr, "Key", "Value"},
      {"key = Value\r\n", nullptr, "KEY", "Value"},
      {"\tKey\t=\tValue\t\r\n", nullptr, "Key", "Value"},
      // The top region is what is seen without a selection; a group's keys are not.
      {"A=top\r\n[G]\r\nB=in\r\n", nullptr, "A", "top"},
      {"A=top\r\n[G]\r\nB=in\r\n", nullptr, "B", "<default>"},
      {"A=top\r\n[G]\r\nB=in\r\n", "g", "B", "in"},
      {"A=top\r\n[G]\r\nB=in\r\n", "G", "A", "<default>"},
      {"[G]\r\nB=in\r\n", "", "B", "<default>"},
      // Group names: A to Z fold, blanks count, text after "]" is ignored, "]" may be missing.
      {"[Settings]\r\nA=1\r\n", "settings", "A", "1"},
      {"[ Settings ]\r\nA=1\r\n", "Settings", "A", "<default>"},
      {"[ Settings ]\r\nA=1\r\n", " settings ", "A", "1"},
      {"[\xC9t\xE9]\r\nA=1\r\n", "\xE9t\xE9", "A", "<default>"},
      {"[G] trailing words\r\nA=1\r\n", "G", "A", "1"},
      {"[G\r\nA=1\r\n", "G", "A", "1"},
      {"  [G]\r\nA=1\r\n", "G", "A", "1"},
      // First occurrence wins for groups and for keys.
      {"[G]\r\nA=first\r\nA=second\r\n", "G", "A", "first"},
      {"[G]\r\nA=first\r\n[G]\r\nA=second\r\nB=2\r\n", "G", "A", "first"},
      {"[G]\r\nA=first\r\n[G]\r\nA=second\r\nB=2\r\n", "G", "B", "<default>"},
      // ";", "[", "]" and "=" are ordinary inside a value; ";" only starts a comment in front.
      {"A = x=y;[z]\r\n", nullptr, "A", "x=y;[z]"},
      {"A=1 ; note\r\n", nullptr, "A", "1 ; note"},
      {";A=1\r\n", nullptr, "A", "<default>"},
      {"  ; A=1\r\n", nullptr, "A", "<default>"},
      // A key with an empty value, or without "=", is present and empty, whatever line break follows.
      {"A=\r\n", nullptr, "A", ""},
      {"A =   \r\n", nullptr, "A", ""},
      {"A\r\nB=2\r\n", nullptr, "A", ""},
      {"A\nB=2\n", nullptr, "A", ""},
      {"A\rB=2\r", nullptr, "A", ""},
      {"A\nB=2\n", nullptr, "B", "2"},
      {"A\rB=2\r", nullptr, "B", "2"},
      {"A  \t", nullptr, "A", ""},
      // Line breaks of every style and zero bytes end lines; blank lines are skipped.
      {"\r\n\r\n[G]\n\n\rA=1\r\r\n", "G", "A", "1"},
      {std::string("[G]\0A=1\0\0B=2", 12), "G", "B", "2"},
      {"A=1", nullptr, "A", "1"},
      // A key cannot hold "="; the key of "=x" is empty.
      {"=x\r\n", nullptr, "", "x"},
      {"", nullptr, "A", "<default>"},
  };
  for (const Case& c : cases) {
    const std::string& content = c.content;
    Put(Path("read.ini"), content);
    settings::SettingsFile file;
    EXPECT_TRUE(file.Open(Path("read.ini")));
    if (c.group) file.SelectGroup(c.group);
    EXPECT_EQ(file.ReadString(c.key, "<default>"), c.expected) << c.content << " / " << c.key;
    file.Close();
    EXPECT_EQ(Get(Path("read.ini")), content) << "a file that was only read is left as it is";
  }
}

TEST_F(SettingsFileTest, OpenedForReadingItNeverWrites) {
  Put(Path("r.ini"), "[G]\r\nA=1\r\n");
  settings::SettingsFile file;
  ASSERT_TRUE(file.Open(Path("r.ini"), settings::Access::kRead));
  ASSERT_TRUE(file.SelectGroup("G"));
  file.WriteString("A", "2");
  EXPECT_EQ(file.ReadString("A", ""), "2");  // the change lives in memory only
  file.Close();
  EXPECT_EQ(Get(Path("r.ini")), "[G]\r\nA=1\r\n");
  // A missing file reads as empty and is not created.
  EXPECT_FALSE(file.Open(Path("none.ini"), settings::Access::kRead));
  file.WriteString("A", "1");
  file.Close();
  EXPECT_FALSE(std::ifstream(Path("none.ini")).good());
}

TEST_F(SettingsFileTest, ReadsNumbersAndKeepsDefaultsUntrimmed) {
  Put(Path("n.ini"), "[N]\r\nPlain=42\r\nSigned =  -7 apples\r\nEmpty=\r\nWords=many\r\n");
  settings::SettingsFile file;
  ASSERT_TRUE(file.Open(Path("n.ini")));
  EXPECT_TRUE(file.SelectGroup("N"));
  struct { const char* key; int expected; } numbers[] = {
      {"Plain", 42}, {"signed", -7}, {"Empty", 0}, {"Words", 0}, {"Missing", 99},
  };
  for (auto& n : numbers) EXPECT_EQ(file.ReadNumber(n.key, 99), n.expected) << n.key;
  EXPECT_EQ(file.ReadString("Missing", "  kept as given "), "  kept as given ");
}

TEST_F(SettingsFileTest, MissingGroupIsPendingUntilWritten) {
  Put(Path("p.ini"), "[Settings]\r\nA=1\r\n");
  settings::SettingsFile file;
  ASSERT_TRUE(file.Open(Path("p.ini")));
  EXPECT_TRUE(file.SelectGroup("Settings"));
  EXPECT_FALSE(file.SelectGroup("Extra"));
  // The group selected before no longer answers.
  EXPECT_EQ(file.ReadString("A", "def"), "def");
  EXPECT_EQ(file.ReadNumber("A", 5), 5);
  file.WriteString("A", "1");
  EXPECT_EQ(file.ReadString("A", "def"), "1");
  EXPECT_TRUE(file.SelectGroup("extra"));
  file.Close();
  EXPECT_EQ(Get(Path("p.ini")), "[Settings]\r\nA = 1\r\n[Extra]\r\nA = 1\r\n");
}

TEST_F(SettingsFileTest, WritesBackInTheFixedLayout) {
  struct Case {
    const char* content;
    std::vector<Op> ops;
    const char* expected;
  } cases[] = {
      // Layout is normalised: blank lines go, " = " and "; " come in, "]" is added, text after it
      // dropped; trailing blanks of a value survive, and so do later duplicates.
      {"a=1  \n\n;c\n;  d\n[G] x\nb\n[H\nb=2\nb=3\n", {Write("New", "v")},
       "a = 1  \r\n; c\r\n;  d\r\nNew = v\r\n[G]\r\nb = \r\n[H]\r\nb = 2\r\nb = 3\r\n"},
      // A new key goes after the group's last line, a comment included, even in an inner group.
      {"[A]\r\nx=1\r\n; end of A\r\n[B]\r\ny=2\r\n", {Select("a"), Write("z", "3")},
       "[A]\r\nx = 1\r\n; end of A\r\nz = 3\r\n[B]\r\ny = 2\r\n"},
      // In the top region, before the first header.
      {"top=1\r\n[B]\r\ny=2\r\n", {Write("t2", "x")}, "top = 1\r\nt2 = x\r\n[B]\r\ny = 2\r\n"},
      {"[B]\r\ny=2\r\n", {Select(""), Write("t", "x")}, "t = x\r\n[B]\r\ny = 2\r\n"},
      // Rewriting keeps the place; the line takes the key as the caller spells it.
      {"[S]\r\nfirst=1\r\nkey=old\r\nlast=3\r\n", {Select("S"), Write("KEY", "new")},
       "[S]\r\nfirst = 1\r\nKEY = new\r\nlast = 3\r\n"},
      {"[S]\r\nk=1\r\nk=2\r\n", {Select("S"), Write("k", "9")}, "[S]\r\nk = 9\r\nk = 2\r\n"},
      // Numbers as signed decimals; an empty value.
      {"[S]\r\n", {Select("S"), WriteNum("n", -2147483647 - 1), WriteNum("m", 12), Write("e", "")},
       "[S]\r\nn = -2147483648\r\nm = 12\r\ne = \r\n"},
      // A missing group is appended at the end with its first key.
      {"[S]\r\nk=1\r\n", {Select("Extra"), Write("A", "1"), Write("B", "2")},
       "[S]\r\nk = 1\r\n[Extra]\r\nA = 1\r\nB = 2\r\n"},
      // Selecting a missing group and then another one appends nothing.
      {"[S]\r\nk=1\r\n", {Select("Extra"), Select("S"), Write("k", "2")}, "[S]\r\nk = 2\r\n"},
  };
  for (const Case& c : cases) {
    Put(Path("w.ini"), c.content);
    settings::SettingsFile file;
    ASSERT_TRUE(file.Open(Path("w.ini")));
    Apply(file, c.ops);
    file.Close();
    EXPECT_EQ(Get(Path("w.ini")), c.expected) << c.content;
  }
}

TEST_F(SettingsFileTest, ConvertsUtf8Files) {
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    std::string content;
    const char* key;
    const char* expected;
  } cases[] = {
      {mark + "[G]\r\nA=caf\xC3\xA9\r\n", "A", "caf\xE9"},
      {mark + "[G]\r\nA=\xC2\x80\xC3\xBF\r\n", "A", "\x80\xFF"},
      // Above U+00FF, malformed and overlong sequences make the whole value empty.
      {mark + "[G]\r\nA=x\xC4\x80y\r\n", "A", ""},
      {mark + "[G]\r\nA=x\xE2\x82\xACy\r\n", "A", ""},
      {mark + "[G]\r\nA=x\x80y\r\n", "A", ""},
      {mark + "[G]\r\nA=x\xC3y\r\n", "A", ""},
      {mark + "[G]\r\nA=\xC1\x81\r\n", "A", ""},
      // An incomplete sequence at the very end is dropped before the blanks are trimmed.
      {mark + "[G]\r\nA=ab \xC3\r\n", "A", "ab"},
      {mark + "[G]\r\nA=ab\xE2\x82\r\n", "A", "ab"},
      // The caller's key is compared in UTF-8.
      {mark + "[G]\r\ncl\xC3\xA9=1\r\n", "cl\xE9", "1"},
      {mark + "[G]\r\ncl\xE9=1\r\n", "cl\xE9", "<default>"},
      // Without the full mark the file is 8-bit text.
      {"\xEF\xBB[G]\r\nA=caf\xC3\xA9\r\n", "A", "<default>"},
      {"[G]\r\nA=caf\xC3\xA9\r\n", "A", "caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    Put(Path("u.ini"), c.content);
    settings::SettingsFile file;
    ASSERT_TRUE(file.Open(Path("u.ini")));
    file.SelectGroup("G");
    EXPECT_EQ(file.ReadString(c.key, "<default>"), c.expected) << c.content;
  }
}

TEST_F(SettingsFileTest, Utf8FilesStayUtf8) {
  struct Case {
    std::string content;
    std::vector<Op> ops;
    std::string expected;
  } cases[] = {
      {"\xEF\xBB\xBF[G]\r\nA=caf\xC3\xA9\r\n", {Select("G"), Write("B", "\xE9t\xE9")},
       "\xEF\xBB\xBF\r\n[G]\r\nA = caf\xC3\xA9\r\nB = \xC3\xA9t\xC3\xA9\r\n"},
      {"\xEF\xBB\xBF", {Select("Gr\xFC\xDF"), Write("Schl\xFC" "ssel", "x")},
       "\xEF\xBB\xBF\r\n[Gr\xC3\xBC\xC3\x9F]\r\nSchl\xC3\xBCssel = x\r\n"},
      {"\xEF\xBB\xBF[Gr\xC3\xBC\xC3\x9F]\r\n", {Select("Gr\xFC\xDF"), Write("k", "1")},
       "\xEF\xBB\xBF\r\n[Gr\xC3\xBC\xC3\x9F]\r\nk = 1\r\n"},
      // An 8-bit file keeps its bytes.
      {"[G]\r\n", {Select("G"), Write("B", "\xE9")}, "[G]\r\nB = \xE9\r\n"},
  };
  for (const Case& c : cases) {
    Put(Path("u.ini"), c.content);
    settings::SettingsFile file;
    ASSERT_TRUE(file.Open(Path("u.ini")));
    Apply(file, c.ops);
    file.Close();
    EXPECT_EQ(Get(Path("u.ini")), c.expected) << c.content;
  }
}

TEST_F(SettingsFileTest, MissingFileIsCreatedAtCloseOnlyWhenWritten) {
  settings::SettingsFile file;
  EXPECT_FALSE(file.Open(Path("new.ini")));
  EXPECT_EQ(file.ReadString("A", "d"), "d");
  file.Close();
  EXPECT_FALSE(Exists(Path("new.ini")));

  EXPECT_FALSE(file.Open(Path("new.ini")));
  EXPECT_FALSE(file.SelectGroup("Uninstall"));
  file.WriteString("Titel", "caf\xE9");
  file.WriteNumber("Count", 3);
  EXPECT_EQ(file.ReadNumber("Count", 0), 3);
  file.Close();
  EXPECT_EQ(Get(Path("new.ini")), "[Uninstall]\r\nTitel = caf\xE9\r\nCount = 3\r\n");
}

TEST_F(SettingsFileTest, OneFileAtATime) {
  Put(Path("one.ini"), "[G]\r\nA=1\r\n");
  Put(Path("two.ini"), "[G]\r\nA=2\r\n");
  settings::SettingsFile file;
  ASSERT_TRUE(file.Open(Path("one.ini")));
  file.SelectGroup("G");
  file.WriteString("A", "changed");
  // Opening the next file writes the first back and starts without a selection.
  ASSERT_TRUE(file.Open(Path("two.ini")));
  EXPECT_EQ(Get(Path("one.ini")), "[G]\r\nA = changed\r\n");
  EXPECT_EQ(file.ReadString("A", "none"), "none");
  file.SelectGroup("G");
  EXPECT_EQ(file.ReadString("A", "none"), "2");
  file.Close();
  EXPECT_EQ(Get(Path("two.ini")), "[G]\r\nA=2\r\n");
}

TEST_F(SettingsFileTest, NothingOpenChangesNothing) {
  settings::SettingsFile file;
  EXPECT_FALSE(file.SelectGroup(""));
  EXPECT_EQ(file.ReadString("A", "d"), "d");
  EXPECT_EQ(file.ReadNumber("A", 4), 4);
  file.WriteString("A", "x");
  EXPECT_EQ(file.ReadString("A", "d"), "d");
  file.Close();

  // A folder where the file should be is neither read nor replaced.
  mkdir(Path("folder.ini").c_str(), 0755);
  EXPECT_FALSE(file.Open(Path("folder.ini")));
  file.WriteString("A", "x");
  file.Close();
  struct stat st;
  ASSERT_EQ(stat(Path("folder.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

}  // namespace

// The builder names lines by their number: CR LF, a lone LF and a lone CR each end one line, and
// blank lines count, though only kept lines are reported.
TEST(SettingsLines, AreNumberedAsAnEditorNumbersThem) {
  const std::string text = "[A]\r\n\r\nb=2\nc = 3\r; note\n\n  [D\r\ne";
  std::vector<std::pair<int, std::string>> kept;
  settings::SplitSettingsLines<true>(text.data(), text.size(), [&](const settings::LineView& line) {
    kept.push_back({line.number, std::string(line.name, line.name_size)});
  });
  const std::vector<std::pair<int, std::string>> expected = {{1, "A"}, {3, "b"}, {4, "c"}, {5, "note"}, {7, "D"}, {8, "e"}};
  EXPECT_EQ(kept, expected);
}
