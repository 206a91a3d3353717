// A stand-in for the programs a setup runs (BeforeSetup, AfterSetup, task programs, the
// product): it appends one line to the mark file named by its first argument, saying what it
// saw, then ends with the exit code given as its second argument (default 0).
//   mark_program.exe MARKFILE [EXITCODE]
// Line: "ran|<working folder>|<InstallDir>|<SetupExeDir>|<SetupTmpDir>|<argument count>"
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

static std::string Environment(const char* name) {
  char value[1024] = {0};
  DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
  return n < sizeof value ? value : "";
}

int main(int argc, char** argv) {
  if (argc < 2) return 0;
  char folder[MAX_PATH] = {0};
  GetCurrentDirectoryA(MAX_PATH, folder);
  FILE* mark = fopen(argv[1], "ab");
  if (mark) {
    fprintf(mark, "ran|%s|%s|%s|%s|%d\n", folder, Environment("InstallDir").c_str(), Environment("SetupExeDir").c_str(),
            Environment("SetupTmpDir").c_str(), argc - 1);
    fclose(mark);
  }
  return argc > 2 ? atoi(argv[2]) : 0;
}
