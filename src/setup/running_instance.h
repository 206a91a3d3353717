// The check for a running copy of the product before anything is installed or uninstalled: by
// the mutex the product holds, or by its program in the process list. Windows only.
#pragma once
#include <string>

namespace setup {

struct SetupDescription;

// True when a mutex named `name` exists. The handle this opens is closed at once, so a mutex
// that did not exist is gone again; the installer never owns the product's mutex.
bool MutexExists(const std::string& name);

// True when the file part of a process list entry, `exe_file`, equals `upper_name` (already
// upper-cased) after upper-casing. The file part is the text behind the last backslash or slash,
// without a leading double quote and up to a closing one.
bool ProcessEntryMatches(const std::string& exe_file, const std::string& upper_name);

// Processes, by id, that never count as the product whatever their program's name: the program
// that checks (a setup named like the product's program, tool.exe installing tool.exe, would
// otherwise find itself) and the one it works for (the original uninstall.exe, which waits while
// its temporary copy removes the product). 0 stands for none.
struct OwnProcesses {
  unsigned long self = 0;
  unsigned long waiting = 0;
};

// The calling process, and `waiting` beside it.
OwnProcesses ThisProcess(unsigned long waiting = 0);

// True when some process's program has the file name `file_name`, whatever its case, leaving
// out the processes `own`. A name with a folder part never matches. The process-list functions
// are looked up at run time; where they are missing, or the list cannot be taken, nothing counts
// as running.
bool IsProgramRunning(const std::string& file_name, const OwnProcesses& own = OwnProcesses());

// The product runs: by the mutex `mutex_string` when it is not empty, otherwise by `prog_exe` in
// the process list, leaving out `own`. The installer asks with setup.ini's keys, the uninstaller
// with uninstall.dat's; both pass ThisProcess().
bool ProductIsRunning(const std::string& mutex_string, const std::string& prog_exe,
                      const OwnProcesses& own = OwnProcesses());
bool ProductIsRunning(const SetupDescription& description, const OwnProcesses& own = OwnProcesses());

}  // namespace setup
