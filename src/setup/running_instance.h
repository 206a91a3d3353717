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

// True when some process's program has the file name `file_name`, whatever its case. A name with
// a folder part never matches. The process-list functions are looked up at run time; where they
// are missing, or the list cannot be taken, nothing counts as running.
bool IsProgramRunning(const std::string& file_name);

// The product runs: by the mutex `mutex_string` when it is not empty, otherwise by `prog_exe` in
// the process list. The installer asks with setup.ini's keys, the uninstaller with uninstall.dat's.
bool ProductIsRunning(const std::string& mutex_string, const std::string& prog_exe);
bool ProductIsRunning(const SetupDescription& description);

}  // namespace setup
