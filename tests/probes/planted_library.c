/* A library planted where a program must not look for the system's libraries (beside a setup
   program, in the temporary folder), under the name of a system library. When a process loads
   it, it appends "<its own path> loaded by <the program's path>" to planted.txt in its own folder
   and refuses to stay loaded, so that the program goes on as if the load had failed. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  (void)reserved;
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  char line[3 * MAX_PATH] = {0}, mark[MAX_PATH + 16] = {0};
  DWORD n = GetModuleFileNameA(self, line, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return FALSE;
  lstrcpyA(mark, line);
  char* slash = mark;
  for (char* c = mark; *c; ++c)
    if (*c == '\\') slash = c + 1;
  lstrcpyA(slash, "planted.txt");
  lstrcatA(line, " loaded by ");
  DWORD used = (DWORD)lstrlenA(line);
  DWORD m = GetModuleFileNameA(NULL, line + used, MAX_PATH);
  if (m >= MAX_PATH) m = 0;
  lstrcpyA(line + used + m, "\r\n");
  HANDLE file = CreateFileA(mark, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, line, (DWORD)lstrlenA(line), &written, NULL);
    CloseHandle(file);
  }
  return FALSE;
}
