// The replace question's rules: the version size limit, the translation key, the date text, the
// window title and the rows shown for a file with and without version data.
#include "tasks/replace_file.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplaceRules, VersionSizesFrom32768OnCountAsNoData) {
  const struct {
    uint32_t reported, usable;
  } cases[] = {{0, 0},     {1, 1},     {1024, 1024}, {32767, 32767},  {32768, 0},
               {65535, 0}, {65536, 0}, {65537, 0},   {0xFFFFFFFFu, 0}};
  for (const auto& c : cases) EXPECT_EQ(tasks::UsableVersionSize(c.reported), c.usable) << c.reported;
}

TEST(ReplaceRules, TranslationKeyIsTwoUpperCaseHexWords) {
  EXPECT_EQ(tasks::TranslationKey(0x0409, 0x04B0), "040904B0");
  EXPECT_EQ(tasks::TranslationKey(0x0007, 0x04e4), "000704E4");
  EXPECT_EQ(tasks::TranslationKey(0xABCD, 0x0000), "ABCD0000");
}

// Version numbers as the version data holds them: major.minor in the high word, build.patch below.
constexpr uint64_t Version(uint16_t major, uint16_t minor, uint16_t build, uint16_t patch) {
  return uint64_t(major) << 48 | uint64_t(minor) << 32 | uint64_t(build) << 16 | patch;
}

TEST(ReplaceRules, UnattendedReplacesOnlyANewerVersion) {
  const struct {
    uint64_t setup_file, existing;
    bool replaces;
  } cases[] = {
      {Version(1, 2, 3, 5), Version(1, 2, 3, 4), true},
      {Version(2, 0, 0, 0), Version(1, 99, 65535, 65535), true},  // the high word decides first
      {Version(1, 2, 3, 4), Version(1, 2, 3, 4), false},          // the same version stays
      {Version(1, 2, 3, 4), Version(1, 3, 0, 0), false},          // an older one never replaces
      {Version(1, 0, 0, 0), 0, false},                             // the file there has no version data
      {0, Version(1, 0, 0, 0), false},                             // the setup's file has none
      {0, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tasks::ReplacesUnattended(c.setup_file, c.existing), c.replaces) << std::hex << c.setup_file << " " << c.existing;
}

TEST(ReplaceRules, DateTextHasTwoBlanksBeforeTheTime) {
  EXPECT_EQ(tasks::DateText(2008, 1, 11, 18, 21), "2008-01-11  18:21");
  EXPECT_EQ(tasks::DateText(2024, 12, 31, 0, 5), "2024-12-31  00:05");
}

TEST(ReplaceRules, TitleNamesTheSourceFile) {
  EXPECT_EQ(tasks::ReplaceWindowTitle("Copy File", "C:\\Temp\\{G}\\lib.dll"), " Copy File  'lib.dll'");
  EXPECT_EQ(tasks::ReplaceWindowTitle("Datei", "lib.dll"), " Datei  'lib.dll'");
}

TEST(ReplaceRules, RowsFallBackToTheDateAndNotAvailable) {
  const std::string date = "2008-01-11  18:21", na = "--- not available ---";
  const struct {
    std::string summary;
    tasks::ReplaceRows rows;
  } cases[] = {
      {"", {date, na, na}},
      {"||", {date, na, na}},
      {tasks::VersionSummary("1.2.3", "Viewer", "English (United States)"),
       {"1.2.3", "English (United States)", "Viewer"}},
      {tasks::VersionSummary("1.2.3", "", "Deutsch"), {"1.2.3", "Deutsch", na}},
      {tasks::VersionSummary("", "", "Deutsch"), {date, "Deutsch", na}},
      // A "|" inside a value is not escaped and shifts the fields after it.
      {tasks::VersionSummary("1.0", "A|B", "English"), {"1.0", "B", "A"}},
  };
  for (const auto& c : cases) {
    tasks::ReplaceRows rows = tasks::ReplaceRowsOf(c.summary, date, na);
    EXPECT_EQ(rows.version, c.rows.version) << c.summary;
    EXPECT_EQ(rows.language, c.rows.language) << c.summary;
    EXPECT_EQ(rows.description, c.rows.description) << c.summary;
  }
}

}  // namespace
