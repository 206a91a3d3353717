// The records the installer leaves for the uninstaller: task records written and read back, the
// kinds of task lines, and the numbered file list of uninstall.dat.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "records/task_format.h"
#include "records/uninstall_data.h"
#include "settings/settings_file.h"

namespace {

// Checks that task records made by FormatTaskRecord parse back into the same kind and fields, and
// that malformed lines are rejected. It also checks that the kind table answers lookups only for
// its listed numbers, and that ReadFileList walks the numbered F keys of a settings file. The list
// test writes a small file to the temp folder, opens it for reading through SettingsFile, and
// removes it at the end.
TEST(TaskRecords, ReadBackAsWritten) {
  using records::TaskRecord;
  const struct {
    std::string text;
    TaskRecord expected;
  } cases[] = {
      {records::FormatTaskRecord(records::kTaskStartMenuShortcut, "C:\\Menu\\a.lnk"), {1, "C:\\Menu\\a.lnk", "", ""}},
      {records::FormatTaskRecord(records::kTaskRegistryValue, "2147483650", "Software\\V", ""),
       {6, "2147483650", "Software\\V", ""}},
      {records::FormatTaskRecord(records::kTaskRunProgram, "C:\\windows\\system32\\", "C:\\P\\x.dll"),
       {9, "C:\\windows\\system32\\", "C:\\P\\x.dll", ""}},
      {records::FormatTaskRecord(records::kTaskFileAssociation, "ktt", "tool.exe"), {10, "ktt", "tool.exe", ""}},
  };
  EXPECT_EQ(cases[1].text, "6|2147483650|Software\\V|");  // an empty value name is kept as a field
  for (const auto& c : cases) {
    TaskRecord r;
    ASSERT_TRUE(records::ParseTaskRecord(c.text, r)) << c.text;
    EXPECT_EQ(r.kind, c.expected.kind) << c.text;
    EXPECT_EQ(r.first, c.expected.first) << c.text;
    EXPECT_EQ(r.second, c.expected.second) << c.text;
    EXPECT_EQ(r.third, c.expected.third) << c.text;
  }
  TaskRecord r;
  // Rejected: an empty line, a missing or non-numeric kind, a negative kind, and a blank before
  // the number.
  for (const char* not_a_record : {"", "|C:\\a.lnk", "x|C:\\a.lnk", "-1|C:\\a.lnk", " 5|C:\\a"})
    EXPECT_FALSE(records::ParseTaskRecord(not_a_record, r)) << not_a_record;
}

TEST(TaskKinds, OnlyTheListedKindsDoSomethingAndKind8LeavesNoRecord) {
  for (int kind : {-1, 7, 11, 256}) EXPECT_EQ(records::FindTaskKind(kind), nullptr) << kind;
  for (const records::TaskKind& k : records::kTaskKinds) {
    EXPECT_EQ(records::FindTaskKind(k.number), &k);
    // Only the settings-value kind leaves no record, and every kind has at least four fields.
    EXPECT_EQ(k.leaves_record, k.number != records::kTaskSettingsValue) << int(k.number);
    EXPECT_GE(k.fields, 4) << int(k.number);
  }
}

TEST(UninstallDataFiles, NumbersWithGapsEndAfterAThousandMissing) {
  const std::string path = ::testing::TempDir() + "records_test.dat";
  // The 999 missing numbers between 2 and 1002 are crossed, but the thousand missing from 1003 to
  // 2002 end the scan, so never.txt is not listed.
  std::ofstream(path, std::ios::binary) << "[Files]\r\nF0002 = b.txt\r\nF1002 = c.txt\r\nF2003 = never.txt\r\n";
  settings::SettingsFile file;
  ASSERT_TRUE(file.Open(path, settings::Access::kRead));
  const std::vector<records::ListedFile> files = records::ReadFileList(file);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].number, 2);
  EXPECT_EQ(files[0].name, "b.txt");
  EXPECT_EQ(files[1].number, 1002);
  // Keys are F followed by four digits, as F0002 in the file is read back as number 2.
  EXPECT_EQ(records::FileKey(files[1].number), "F1002");
  std::remove(path.c_str());
}

}  // namespace
