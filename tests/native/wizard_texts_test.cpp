// The texts the wizard shows besides the language table's: the window title, the progress
// list's lines, and which product files count as programs.
#include <gtest/gtest.h>

#include "install/progress_lines.h"
#include "setup/session.h"

namespace {

// The title alone when there is no version; otherwise the title, one space, then the version.
TEST(WizardTexts, WindowTitleHasTheVersionOnlyWhenThereIsOne) {
  setup::SetupDescription d;
  d.ProgTitle = "Viewer";
  EXPECT_EQ(setup::WindowTitleOf(d), "Viewer");
  d.ProgVersion = "2.1";
  EXPECT_EQ(setup::WindowTitleOf(d), "Viewer 2.1");
}

// ProductLine adds "  -  Version " before a version and three blanks plus parentheses around a
// date. AuthorLine puts byte 0xA9 and a blank before the author and wraps the email in "   ( ...
// )". Each part is left out when empty.
TEST(WizardTexts, ProgressListLines) {
  struct { const char* title; const char* version; const char* date; const char* line; } products[] = {
      {"Viewer", "", "", "Viewer"},
      {"Viewer", "2.1", "", "Viewer  -  Version 2.1"},
      {"Viewer", "", "2026-12-01", "Viewer   (2026-12-01)"},
      {"Viewer", "2.1", "2026-12-01", "Viewer  -  Version 2.1   (2026-12-01)"},
  };
  for (auto& p : products) EXPECT_EQ(install::ProductLine(p.title, p.version, p.date), p.line) << p.line;
  struct { const char* author; const char* email; const char* line; } authors[] = {
      {"", "", ""},
      {"Ann Example", "", "\xA9 Ann Example"},
      {"", "ann@example.org", "   ( ann@example.org )"},
      {"Ann Example", "ann@example.org", "\xA9 Ann Example   ( ann@example.org )"},
  };
  for (auto& a : authors) EXPECT_EQ(install::AuthorLine(a.author, a.email), a.line) << a.line;
  // A running step gets " ....."; a finished step gets "   -->   " and its result between "***"
  // marks.
  EXPECT_EQ(install::StepLine("Copy Program Files"), "Copy Program Files .....");
  EXPECT_EQ(install::StepEndLine("Copy Program Files", "Completed"), "Copy Program Files   -->   *** Completed ***");
}

// True only for a name that ends in ".exe" in any letter case. "exe" without a dot, an empty name
// and a name with a further extension are false.
TEST(WizardTexts, OnlyAnExeIsAProgram) {
  struct { const char* prog_exe; bool program; } cases[] = {
      {"viewer.exe", true}, {"VIEWER.EXE", true}, {"tool.old.Exe", true}, {"readme.txt", false},
      {"run.cmd", false}, {"exe", false}, {"viewer.exe.bak", false}, {"", false},
  };
  for (auto& c : cases) EXPECT_EQ(setup::ProgExeIsProgram(c.prog_exe), c.program) << c.prog_exe;
}

}  // namespace
