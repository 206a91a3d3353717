// A failed bounds check in a program built like the installer ends the run through its
// registered ending with the internal-error exit code; a second failure there ends it at once.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/exit_codes.h"
#include "platform/process.h"
#include "support/files.h"

namespace {

TEST(FatalError, FailedCheckEndsThroughTheRegisteredEnding) {
  const std::string probe = support::ProbeFolder() + "fatal_probe.exe";
  const std::string mark = support::ProbeFolder() + "fatal_probe.mark";
  struct Case { const char* argument; bool marked; };
  for (const Case& c : {Case{"", true}, Case{"again", false}}) {
    DeleteFileA(mark.c_str());
    const platform::StartedProgram run =
        platform::StartProgram(probe, "\"" + mark + "\" " + c.argument, "", platform::WaitMode::kWait);
    ASSERT_TRUE(run.has_exit_code) << c.argument;
    EXPECT_EQ(run.exit_code, unsigned(platform::kExitInternalError)) << c.argument;
    EXPECT_EQ(support::Get(mark), c.marked ? "ended with 6" : "") << c.argument;
  }
  DeleteFileA(mark.c_str());
}

}  // namespace
