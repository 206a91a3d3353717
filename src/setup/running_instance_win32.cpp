// The running-instance check and its warning; see running_instance.h.
#include "setup/running_instance.h"

#include <windows.h>
#include <tlhelp32.h>

#include "platform/handles_win32.h"
#include "setup/session.h"
#include "text/text.h"

namespace setup {
namespace {

// The 8-bit form of the process entry, as Process32First and Process32Next fill it.
static_assert(sizeof(void*) != 4 || sizeof(PROCESSENTRY32) == 296, "the 8-bit process entry");

using SnapshotFunction = HANDLE(WINAPI*)(DWORD flags, DWORD process_id);
using WalkFunction = BOOL(WINAPI*)(HANDLE snapshot, PROCESSENTRY32* entry);

}  // namespace

bool MutexExists(const std::string& name) {
  const platform::UniqueKernelHandle mutex(CreateMutexA(nullptr, FALSE, name.c_str()));
  return mutex.valid() && GetLastError() == ERROR_ALREADY_EXISTS;
}

bool ProcessEntryMatches(const std::string& exe_file, const std::string& upper_name) {
  std::string file = text::FileNamePart(exe_file);
  if (!file.empty() && file[0] == '"') file.erase(0, 1);
  file = file.substr(0, file.find('"'));
  return text::Upper(file) == upper_name;
}

OwnProcesses ThisProcess(unsigned long waiting) {
  OwnProcesses own;
  own.self = GetCurrentProcessId();
  own.waiting = waiting;
  return own;
}

bool IsProgramRunning(const std::string& file_name, const OwnProcesses& own) {
  // Kernel32 is in every process: looked up, not loaded.
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return false;
  using platform::LibraryFunction;
  const auto snapshot_processes = LibraryFunction<SnapshotFunction>(kernel, "CreateToolhelp32Snapshot");
  const auto first = LibraryFunction<WalkFunction>(kernel, "Process32First");
  const auto next = LibraryFunction<WalkFunction>(kernel, "Process32Next");
  if (!snapshot_processes || !first || !next) return false;
  HANDLE taken = snapshot_processes(TH32CS_SNAPPROCESS, 0);
  // The system reports a failed snapshot as INVALID_HANDLE_VALUE; null counts as failed too.
  if (!taken || taken == INVALID_HANDLE_VALUE) return false;
  const platform::UniqueKernelHandle snapshot(taken);
  const std::string upper_name = text::Upper(file_name);
  bool running = false;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  // The walk goes to the end of the list, after a match too.
  for (BOOL more = first(snapshot.get(), &entry); more; more = next(snapshot.get(), &entry)) {
    const DWORD id = entry.th32ProcessID;
    if (id != own.self && id != own.waiting && ProcessEntryMatches(entry.szExeFile, upper_name)) running = true;
  }
  return running;
}

bool ProductIsRunning(const std::string& mutex_string, const std::string& prog_exe, const OwnProcesses& own) {
  if (!mutex_string.empty()) return MutexExists(mutex_string);
  return IsProgramRunning(prog_exe, own);
}

bool ProductIsRunning(const SetupDescription& d, const OwnProcesses& own) {
  return ProductIsRunning(d.MutexString, d.ProgExe, own);
}

}  // namespace setup
