// The process entry of the installer and the uninstaller, in place of the C runtime's start-up
// code. Both programs read their command line with GetCommandLineA, keep no static objects that
// need constructing or destroying (what lives for the whole run is made on first use and never
// freed) and end through ExitProcess, so none of that start-up is needed: argument parsing, the
// constructor and exit lists, thread-local storage and the fixing of imported data at run time.
// scripts/check-stub-entry.py fails the build when a program comes to need one of them.
#include <windows.h>

// Called from outside the program: kept whole by the link-time optimisation of the whole program.
extern "C" __attribute__((externally_visible)) void __stdcall ProcessEntry() {
  ExitProcess(static_cast<UINT>(WinMain(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWDEFAULT)));
}
