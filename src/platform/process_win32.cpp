// Program start on Windows: CreateProcessA with a fall-back to ShellExecuteExA.
#include "platform/process.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/handles_win32.h"
#include "platform/log.h"
#include "text/text.h"

namespace platform {
namespace {

std::string CommandLine(const std::string& program, const std::string& parameters) {
  // A program path that already begins with a quote is used as it stands, so C:\A B\x.exe with
  // "/S" becomes "C:\A B\x.exe" /S.
  std::string line = !program.empty() && program[0] == '"' ? program : "\"" + program + "\"";
  if (!parameters.empty()) line += " " + parameters;
  return line;
}

// Returns the process handle for the caller to own, or null when none was created.
HANDLE Start(const std::string& program, const std::string& parameters, const std::string& working_folder,
             bool* shell_opened) {
  *shell_opened = false;
  // CreateProcessA takes a writable LPSTR, so the line is a local string passed as &line[0] rather
  // than a c_str().
  std::string line = CommandLine(program, parameters);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION info = {};
  if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                     working_folder.empty() ? nullptr : working_folder.c_str(), &startup, &info)) {
    // Wrapping the thread handle closes it on return, and only the process handle goes back to the
    // caller.
    const UniqueKernelHandle first_thread(info.hThread);  // the installer has no use for it
    return info.hProcess;
  }
  // The shell is tried only after CreateProcessA failed, and the program's own folder is used when
  // no working folder was given.
  std::string folder = working_folder.empty() ? text::FolderPart(program) : working_folder;
  SHELLEXECUTEINFOA shell = {};
  shell.cbSize = sizeof shell;
  // NOCLOSEPROCESS asks the shell to hand back a process handle, and FLAG_NO_UI keeps it from
  // showing error dialogs of its own.
  shell.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  shell.lpVerb = "Open";
  shell.lpFile = program.c_str();
  shell.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  shell.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  shell.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExA(&shell)) return nullptr;
  *shell_opened = true;
  return shell.hProcess;  // may be null when the shell reused a running program
}

}  // namespace

StartedProgram StartProgram(const std::string& program, const std::string& parameters,
                            const std::string& working_folder, WaitMode wait) {
  StartedProgram result;
  bool shell_opened = false;
  // The handle is owned here and is closed when the function returns, after any wait.
  const UniqueKernelHandle process(Start(program, parameters, working_folder, &shell_opened));
  result.started = process || shell_opened;
  if (!result.started) LogFailure("program not started: ", program);
  if (result.started) Log(process ? "program started: " : "program opened by the shell: ", program);
  // Without a handle, as after the shell reused a running program, there is no wait and
  // has_exit_code stays false.
  if (process && wait == WaitMode::kWait) {
    WaitForSingleObject(process.get(), INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.get(), &code)) {
      result.has_exit_code = true;
      result.exit_code = code;
    }
    // When GetExitCodeProcess fails, the code logged is the initial 0.
    Log("program ended with exit code ", text::FromInt(int(result.exit_code)),
        ": " + program + (parameters.empty() ? std::string() : " " + parameters));
  }
  return result;
}

HeldProgram StartHeldProgram(const std::string& program, const std::string& parameters,
                             const std::string& working_folder) {
  bool shell_opened = false;
  HeldProgram held;
  // shell_opened is not consulted: a shell opening without a process handle leaves held.process
  // empty and is logged as not started.
  held.process.reset(Start(program, parameters, working_folder, &shell_opened));
  if (held.process)
    Log("program started beside the wizard: ", program);
  else
    LogFailure("program not started: ", program);
  return held;
}

bool StopHeldProgram(HeldProgram& held) {
  if (!held.process) return false;
  // A zero timeout only tests the handle: WAIT_TIMEOUT means the process has not ended.
  const bool running = WaitForSingleObject(held.process.get(), 0) == WAIT_TIMEOUT;
  if (running) TerminateProcess(held.process.get(), static_cast<UINT>(-1));
  Log(running ? "program beside the wizard stopped" : "program beside the wizard had ended");
  // Resetting closes the handle, so a second call returns false at once.
  held.process.reset();
  return running;
}

}  // namespace platform
