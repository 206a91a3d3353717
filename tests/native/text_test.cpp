/*
 * Checks the string helpers that the setup and task code build on: casing, decimal reading, list
 * and field splitting, replacement, number formatting and path splitting. Most tests are tables of
 * inputs with expected outputs.
 */
#include "text/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, CasingChangesOnlyItsRanges) {
  // Besides the ASCII letters, a range of high bytes changes case. The punctuation just outside
  // the letter ranges stays, and byte 0xDF is left alone in both directions.
  EXPECT_EQ(text::Upper("abz\xE0\xFF\xDF{@"), "ABZ\xC0\xDF\xDF{@");
  EXPECT_EQ(text::Lower("ABZ\xC0\xDE\xDF[`"), "abz\xE0\xFE\xDF[`");
  EXPECT_TRUE(text::EqualAsciiNoCase("Settings", "sETTINGS"));
  EXPECT_FALSE(text::EqualAsciiNoCase("\xE9t\xE9", "\xC9T\xC9"));  // only A to Z fold
}

TEST(Text, ReadsDecimals) {
  // Only blanks and tabs are skipped, not "\n", and the sign must touch the digits. Values wrap
  // modulo 2^32, so 4294967297 reads as 1.
  struct { const char* in; int out; } cases[] = {
      {"", 0}, {"abc", 0}, {"42", 42}, {" \t-17x", -17}, {"+8", 8}, {"- 5", 0}, {"\n5", 0},
      {"4294967297", 1}, {"-2147483648", -2147483647 - 1},
  };
  for (auto& c : cases) EXPECT_EQ(text::ReadDecimal(c.in), c.out) << c.in;
}

TEST(Text, CountsAndSplitsLists) {
  // ListCount counts only items closed by "|", so "ini|dat" counts 1 while ListItem still returns
  // the unclosed "dat" as item 2. A leading empty item counts.
  struct { const char* list; int count; const char* first; const char* second; } cases[] = {
      {"", 0, "", ""}, {"ini", 1, "ini", ""}, {"ini|", 1, "ini", ""}, {"ini|dat", 1, "ini", "dat"},
      {"ini|dat|", 2, "ini", "dat"}, {"|ini|", 2, "", "ini"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(text::ListCount(c.list), c.count) << c.list;
    EXPECT_EQ(text::ListItem(c.list, 1), c.first) << c.list;
    EXPECT_EQ(text::ListItem(c.list, 2), c.second) << c.list;
  }
  // Fields are numbered from 1, and an empty field between two adjacent separators still takes a
  // number.
  EXPECT_EQ(text::Field("a#b##d", '#', 4), "d");
  // A list that closes every entry counts only what is closed.
  EXPECT_EQ(text::ClosedItemCount("english.lng#9"), 0);
  EXPECT_EQ(text::ClosedItemCount("english.lng#9|german.lng#7|"), 2);
  EXPECT_EQ(text::Field("a#b", '#', 3), "");
}

// The forms taking a `what` (and `with`) written in the code replace as the form taking texts.
TEST(Text, ReplaceAllFormsAgree) {
  struct Case {
    const char* s;
    const char* what;
    const char* with;
    const char* expected;
  };
  // Matches are replaced left to right and scanning resumes after each match, so "aaa" with "aa"
  // becomes "a" plus the last "a". An empty search text leaves the input unchanged.
  const Case cases[] = {
      {"a.exe\\b.exe", ".exe", ".pkj", "a.pkj\\b.pkj"},
      {"aaa", "aa", "a", "aa"},
      {"x|y|", "|", "\n", "x\ny\n"},
      {"%ProgDir%\\a", "%ProgDir%", "", "\\a"},
      {"abc", "", "z", "abc"},  // nothing to look for: unchanged
      {"", "a", "b", ""},
      {"abc", "abcd", "z", "abc"},
  };
  for (const Case& c : cases) {
    const std::string s = c.s;
    EXPECT_EQ(text::ReplaceAll(s, std::string(c.what), std::string(c.with)), c.expected) << c.s;
    EXPECT_EQ(text::ReplaceAll(s, c.what, std::string(c.with)), c.expected) << c.s;
    EXPECT_EQ(text::ReplaceAll(s, c.what, c.with), c.expected) << c.s;
  }
}

TEST(Text, ReplacesAndFormats) {
  EXPECT_EQ(text::ReplaceAll("a.exe\\b.exe", ".exe", ".pkj"), "a.pkj\\b.pkj");
  EXPECT_EQ(text::ReplaceAll("aaa", "aa", "a"), "aa");
  EXPECT_EQ(text::FromInt(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(text::FromInt(0), "0");
  EXPECT_EQ(text::FromInt(2147483647), "2147483647");
  EXPECT_EQ(text::FromUnsigned(0), "0");
  EXPECT_EQ(text::FromUnsigned(2147483649u), "2147483649");  // HKEY_CURRENT_USER, as task records write it
  EXPECT_EQ(text::FromUnsigned(4294967295u), "4294967295");
  // The width counts only digits, with the minus sign in front of the padding, and a longer number
  // is never cut.
  EXPECT_EQ(text::ZeroPadded(7, 2), "07");
  EXPECT_EQ(text::ZeroPadded(2026, 2), "2026");
  EXPECT_EQ(text::ZeroPadded(-5, 3), "-005");
  EXPECT_EQ(text::Hex(0x0409, 4), "0409");
  // Only the lowest digits fit the width, written in upper case: 0x4E4B0 becomes "E4B0".
  EXPECT_EQ(text::Hex(0x4E4B0, 4), "E4B0");
  // Trailing backslashes, slashes and blanks are all removed.
  EXPECT_EQ(text::WithoutTrailingSeparators("C:\\T\\ / "), "C:\\T");
}

TEST(Text, PathPartsSplitAtTheLastSeparatorOfTheirSet) {
  // The folder part keeps everything up to and including the last separator of the given set, and
  // the file part the rest. With only the backslash set, "/" is ordinary text, and a path with no
  // separator has an empty folder part.
  struct { const char* path; const char* separators; const char* folder; const char* file; } cases[] = {
      {"C:\\P\\bin\\viewer.exe", text::kPathSeparators, "C:\\P\\bin\\", "viewer.exe"},
      {"C:\\P/bin/viewer.exe", text::kPathSeparators, "C:\\P/bin/", "viewer.exe"},
      {"C:\\P/bin/viewer.exe", text::kBackslash, "C:\\", "P/bin/viewer.exe"},
      {"viewer.exe", text::kPathSeparators, "", "viewer.exe"},
      {"C:\\Apps\\", text::kBackslash, "C:\\Apps\\", ""},
      {"", text::kPathSeparators, "", ""},
  };
  for (auto& c : cases) {
    EXPECT_EQ(text::FolderPart(c.path, c.separators), c.folder) << c.path;
    EXPECT_EQ(text::FileNamePart(c.path, c.separators), c.file) << c.path;
  }
}

}  // namespace
