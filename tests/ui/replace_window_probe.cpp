// Asks the replace question for two files and prints 1 after Yes or 0 after No, so that tests can
// drive the real window: replace_window_probe [--main] SOURCE DESTINATION. With --main a window
// titled " Main" stands in for the wizard: the question is centred over it and disables it, and
// the probe prints a second line telling whether it is enabled again afterwards.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "tasks/replace_file.h"

int main(int argc, char** argv) {
  bool with_main = argc == 4 && strcmp(argv[1], "--main") == 0;
  if (argc != (with_main ? 4 : 3)) {
    fputs("usage: replace_window_probe [--main] SOURCE DESTINATION\n", stderr);
    return 2;
  }
  HWND main_window = nullptr;
  if (with_main) {
    main_window = CreateWindowExA(0, "STATIC", " Main", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 80, 600, 400, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(main_window);
    SetActiveWindow(main_window);
  }
  bool yes = tasks::AskReplaceFile(argv[argc - 2], argv[argc - 1], main_window);
  printf("%d\n", yes ? 1 : 0);
  if (main_window) printf("%d\n", IsWindowEnabled(main_window) ? 1 : 0);
  return 0;
}
