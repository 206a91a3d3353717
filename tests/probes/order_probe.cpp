// A program for the task list's run tasks: appends its own name (without folder and extension) to
// order.txt in its working folder. Names that contain "slow" wait 1.5 s first, so that a caller
// that does not wait for the program shows up in the order of the lines.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main() {
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  char* name = strrchr(path, '\\');
  name = name ? name + 1 : path;
  if (char* dot = strrchr(name, '.')) *dot = 0;
  if (strstr(name, "slow")) Sleep(1500);
  FILE* order = fopen("order.txt", "ab");
  if (!order) return 1;
  fprintf(order, "%s\r\n", name);
  return fclose(order) == 0 ? 0 : 1;
}
