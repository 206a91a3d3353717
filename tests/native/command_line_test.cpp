/*
 * ParseCommandLine reads a whole command line into a CommandLineOptions, and the two tables pin
 * down its switch rules case by case, checking only the fields each table lists. The first table
 * covers /Q, /P, /S and /R, and the second covers /N, /L and /?. SplitCommandLine's test shows the
 * splitting at blanks and quotes that these rules rest on; an empty parameter such as "" stops all
 * later switches from taking effect.
 */
#include "setup/command_line.h"

#include <gtest/gtest.h>

namespace {

// One row of expected results for a line; the plain "setup.exe" row gives the defaults: not quiet,
// both overrides empty, task mode 1.
struct Case {
  const char* line;
  bool quiet;
  const char* prog_dir;
  const char* start_menu;
  int task_mode;
};

// The /R rows show the value kept as a signed byte: 257 gives 1 and 200 gives -56 (200 − 256).
// Text that is no number gives 0, and " \t 3abc" gives 3, so leading blanks are skipped and
// trailing non-digits ignored.
const Case kCases[] = {
    {"setup.exe", false, "", "", 1},
    {"setup.exe /Q", true, "", "", 1},
    {"setup.exe /q", true, "", "", 1},
    {"setup.exe /QUIET", true, "", "", 1},
    {"setup.exe /P:C:\\Apps", false, "C:\\Apps", "", 1},
    {"setup.exe /PC:\\Apps", false, ":\\Apps", "", 1},  // the third character is always dropped
    {"setup.exe /P", false, "", "", 1},
    {"setup.exe /p=D:\\x", false, "D:\\x", "", 1},
    {"setup.exe \"/P:C:\\Program Files\\Tool\"", false, "C:\\Program Files\\Tool", "", 1},
    {"setup.exe /P:\"C:\\Program Files\"", false, "\"C:\\Program", "", 1},  // quotes start late: split
    {"setup.exe \"/S:My Tools\" /Q", true, "", "My Tools", 1},
    {"setup.exe /R:0", false, "", "", 0},
    {"setup.exe /R:x", false, "", "", 0},
    {"setup.exe /R:257", false, "", "", 1},
    {"setup.exe /R:-1", false, "", "", -1},
    {"setup.exe /R:200", false, "", "", -56},
    {"setup.exe \"/R: \t 3abc\"", false, "", "", 3},
    {"setup.exe /R:2 /R:3", false, "", "", 3},  // the later switch wins
    {"setup.exe /P:A /P:B", false, "B", "", 1},
    {"setup.exe \"\" /Q /P:C:\\X", false, "", "", 1},  // an empty parameter ends the parsing
    {"setup.exe /S:Menu \"\" /Q", false, "", "Menu", 1},
    {"\"C:\\My Setups\\setup.exe\" /Q", true, "", "", 1},  // the quoted program is skipped
    {"setup.exe /X /Qx   /Zz", true, "", "", 1},
    {"setup.exe    /Q   ", true, "", "", 1},
};

// A fresh options object per line, so each row is checked against the defaults and not against an
// earlier row.
TEST(CommandLine, AppliesSwitchRules) {
  for (const Case& c : kCases) {
    setup::CommandLineOptions o;
    setup::ParseCommandLine(c.line, o);
    EXPECT_EQ(o.quiet_mode, c.quiet) << c.line;
    EXPECT_EQ(o.prog_dir_override, c.prog_dir) << c.line;
    EXPECT_EQ(o.start_menu_override, c.start_menu) << c.line;
    EXPECT_EQ(o.user_task_mode, c.task_mode) << c.line;
  }
}

// The deployment switches: /N (which installs quietly too), /L with a log path, /?.
TEST(CommandLine, DeploymentSwitches) {
  // Shadows the file's Case with the deployment fields; rows show that /N sets quiet_mode as well
  // as unattended, and that /L without a value leaves log_path empty.
  struct Case {
    const char* line;
    bool quiet, unattended, help;
    const char* log;
  } cases[] = {
      {"setup.exe /Q", true, false, false, ""},
      {"setup.exe /Q /N", true, true, false, ""},
      {"setup.exe /n", true, true, false, ""},  // alone it installs without the wizard too
      {"setup.exe /Q /N /L:C:\\log.txt", true, true, false, "C:\\log.txt"},
      {"setup.exe \"/L:C:\\My Logs\\setup.log\" /Q", true, false, false, "C:\\My Logs\\setup.log"},
      {"setup.exe /L", false, false, false, ""},
      {"setup.exe /L:a.log /L:b.log", false, false, false, "b.log"},
      {"setup.exe /?", false, false, true, ""},
      {"setup.exe /? /N", true, true, true, ""},
      {"setup.exe \"\" /N /?", false, false, false, ""},
  };
  for (const Case& c : cases) {
    setup::CommandLineOptions o;
    setup::ParseCommandLine(c.line, o);
    EXPECT_EQ(o.quiet_mode, c.quiet) << c.line;
    EXPECT_EQ(o.unattended, c.unattended) << c.line;
    EXPECT_EQ(o.show_help, c.help) << c.line;
    EXPECT_EQ(o.log_path, c.log) << c.line;
  }
}

// A quote inside a word stays part of it ("d\"e" gives d"e), blanks inside quotes are kept, and a
// bare pair of quotes gives an empty string, the parameter that ends parsing.
TEST(CommandLine, SplitsAtBlanksAndQuotes) {
  std::vector<std::string> expected = {"a", "b c", "d\"e", ""};
  EXPECT_EQ(setup::SplitCommandLine("a  \"b c\" d\"e \"\""), expected);
}

}  // namespace
