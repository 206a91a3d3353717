// The check for a running copy of the product before anything is installed: by the mutex the
// product holds, or by its program in the process list, and the warning that follows. Windows only.
#pragma once
#include <string>

namespace setup {
struct SetupSession;
struct SetupDescription;
}

namespace app {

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

// The product runs: by its mutex when the setup names one, otherwise by ProgExe in the process list.
bool ProductIsRunning(const setup::SetupDescription& description);

// Warns when the product runs, in quiet mode too. OK goes on without checking again; Cancel ends
// the run with the temporary folder removed and exit code 0: the user chose not to install.
void CheckRunningInstance(const setup::SetupSession& session);

}  // namespace app
