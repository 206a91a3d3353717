// The process entry of the installer and the uninstaller, in place of the C runtime's start-up
// code. Both programs read their command line with GetCommandLineA, keep no static objects that
// need constructing or destroying (what lives for the whole run is made on first use and never
// freed) and end through ExitProcess, so none of that start-up is needed: argument parsing, the
// constructor and exit lists, thread-local storage and the fixing of imported data at run time.
// scripts/check-stub-entry.py fails the build when a program comes to need one of them.
#include <windows.h>

#include "platform/handles_win32.h"

namespace {

// Libraries from the system folder only, before anything else runs. A setup program starts from
// a downloads folder, often with administrator rights, and the uninstaller's copy from the
// temporary folder: both folders take files from anyone, and Windows looks for a library named
// without a path in the program's own folder first. SetDefaultDllDirectories
// (LOAD_LIBRARY_SEARCH_SYSTEM32) makes every later load by name (LoadLibrary, and the libraries
// those load, delay-loaded ones too) search the system folder alone; Windows 8 has it, Vista and 7
// with the update KB2533623, so it is looked up at run time. Without it, SetDllDirectory("")
// (XP SP1 on) takes the current folder out of the search, but Windows still looks in the
// program's own folder first: that is why the programs load each library by its full path in the
// system folder as well (LoadSystemLibrary). The libraries in the import table are loaded before
// this entry runs; scripts/check-imports.py allows there only those Windows never takes from the
// program's folder.
void SearchLibrariesInSystemFolderOnly() {
  typedef BOOL(WINAPI * SetDefaultDllDirectoriesFn)(DWORD);
  typedef BOOL(WINAPI * SetDllDirectoryAFn)(LPCSTR);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  const auto set_default = platform::LibraryFunction<SetDefaultDllDirectoriesFn>(kernel, "SetDefaultDllDirectories");
  if (!set_default || !set_default(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    if (auto set_folder = platform::LibraryFunction<SetDllDirectoryAFn>(kernel, "SetDllDirectoryA")) set_folder("");
  }
  // The visual styles' library, which the common controls 6 load by name: loaded first from the
  // system folder, so that a later load by name finds it loaded (Windows looks at the loaded
  // libraries before any folder), also on systems without the calls above. Never freed.
  platform::LoadSystemLibrary("uxtheme.dll");
  // The common controls, not in the import table: imported, they would be loaded, with what they
  // load in turn, before the search above is limited. By name, so that Windows takes the version 6
  // the manifest names from its side-by-side store (a full path would bypass the manifest), and
  // otherwise the one of the system folder. Never freed: the windows use them to the end.
  typedef void(WINAPI * InitCommonControlsFn)();
  if (HMODULE controls = LoadLibraryA("comctl32.dll")) {
    if (auto init = platform::LibraryFunction<InitCommonControlsFn>(controls, "InitCommonControls")) init();
  }
}

}  // namespace

// Called from outside the program: kept whole by the link-time optimisation of the whole program.
extern "C" __attribute__((externally_visible)) void __stdcall ProcessEntry() {
  SearchLibrariesInSystemFolderOnly();
  ExitProcess(static_cast<UINT>(WinMain(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWDEFAULT)));
}
