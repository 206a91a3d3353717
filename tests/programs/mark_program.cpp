// A stand-in for the programs a setup runs (BeforeSetup, AfterSetup, task programs, the
// product): it appends one line to the mark file named by its first argument, saying what it
// saw, then ends with the exit code given as its second argument (default 0). Started without
// arguments (as a product is), it marks "started.txt" in its own folder. With "hold" in place of
// the exit code it runs on after marking until it is stopped (a program beside the wizard).
//   mark_program.exe [MARKFILE [EXITCODE|hold]]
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
  std::string mark_path = argc > 1 ? argv[1] : "";
  if (mark_path.empty()) {
    char self[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    mark_path = self;
    mark_path = mark_path.substr(0, mark_path.find_last_of('\\') + 1) + "started.txt";
  }
  char folder[MAX_PATH] = {0};
  GetCurrentDirectoryA(MAX_PATH, folder);
  FILE* mark = fopen(mark_path.c_str(), "ab");
  if (mark) {
    fprintf(mark, "ran|%s|%s|%s|%s|%d\n", folder, Environment("InstallDir").c_str(), Environment("SetupExeDir").c_str(),
            Environment("SetupTmpDir").c_str(), argc - 1);
    fclose(mark);
  }
  if (argc > 2 && std::string(argv[2]) == "hold") Sleep(INFINITE);
  return argc > 2 ? atoi(argv[2]) : 0;
}
