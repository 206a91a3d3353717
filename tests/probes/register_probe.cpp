// A library for the task list's registration task: DllRegisterServer appends "register_probe" to
// order.txt in the working folder, which regsvr32 gets from the installer.
#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() {
  FILE* order = fopen("order.txt", "ab");
  if (!order) return E_FAIL;
  fputs("register_probe\r\n", order);
  return fclose(order) == 0 ? S_OK : E_FAIL;
}
