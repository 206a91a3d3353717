// A stand-in for a running product: it holds the mutex named by its second argument, when given,
// says so by creating STOPFILE.held, and runs until the file STOPFILE exists, or for two minutes
// at most.
//   hold_program.exe STOPFILE [MUTEX]
#include <windows.h>

#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  HANDLE mutex = argc > 2 ? CreateMutexA(nullptr, TRUE, argv[2]) : nullptr;
  HANDLE held = CreateFileA((std::string(argv[1]) + ".held").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  for (int waited = 0; waited < 120000; waited += 100) {
    if (GetFileAttributesA(argv[1]) != INVALID_FILE_ATTRIBUTES) break;
    Sleep(100);
  }
  if (mutex) CloseHandle(mutex);
  return 0;
}
