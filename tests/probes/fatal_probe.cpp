// A program built like the installer (no exceptions, checked containers, its own ending of a
// failed run) that fails a container's bounds check on purpose:
//   fatal_probe.exe MARKFILE [again]
// Its fatal-exit handler writes MARKFILE and ends the process as the installer's does; with
// "again" the handler fails a check itself, which must end the process at once.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/fatal_error.h"

namespace {

const char* g_mark = nullptr;
bool g_fail_again = false;
std::vector<int> g_numbers(2);

[[noreturn]] void EndRun(int exit_code) {
  if (g_fail_again) g_numbers[static_cast<size_t>(exit_code)] = 1;
  if (FILE* f = std::fopen(g_mark, "w")) {
    std::fprintf(f, "ended with %d", exit_code);
    std::fclose(f);
  }
  ExitProcess(static_cast<UINT>(exit_code));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  g_mark = argv[1];
  g_fail_again = argc > 2 && std::strcmp(argv[2], "again") == 0;
  platform::SetFatalExit(EndRun);
  volatile size_t index = 5;
  g_numbers[index] = 1;  // out of range
  return 0;
}
