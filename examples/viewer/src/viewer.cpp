// Korrivant Viewer, the example product: a window that says hello and shows where it was
// installed and with which arguments it was started.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  char folder[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, folder, MAX_PATH);
  std::string text = "Korrivant Viewer 1.0 is installed.\n\nProgram: ";
  text += folder;
  text += "\nArguments: ";
  text += arguments;
  MessageBoxA(nullptr, text.c_str(), " Korrivant Viewer", MB_OK | MB_ICONINFORMATION);
  return 0;
}
