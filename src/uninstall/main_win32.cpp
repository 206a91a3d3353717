// The uninstaller's entry. uninstall.exe in the program folder cannot delete its own running file,
// so it copies itself into the temporary folder and lets the copy do the work: the copy reads
// uninstall.dat beside the original, removes the product, hands its exit code back to the
// original (which ends with it, so that a caller waiting for uninstall.exe /Q gets it), waits for
// the original to end and deletes it and the program folder. The copy is opened for deletion on
// close, so that the system removes it when the copy ends.
#include <windows.h>
#include <commctrl.h>

#include "uninstall/uninstall_plan.h"
#include "language/language_table.h"
#include "paths/special_folders.h"
#include "platform/file.h"
#include "platform/handles_win32.h"
#include "platform/process.h"
#include "platform/system.h"
#include "setup/admin_retry.h"
#include "setup/logon.h"
#include "setup/running_instance.h"
#include "setup/session.h"
#include "text/text.h"
#include "uninstall/removal.h"
#include "uninstall/window.h"

namespace uninstall {
namespace {

// Set for the copy by the original: the original's path, and "process pipe id": its process and
// the pipe's write end as decimal handles, and its process id. The id travels beside the handle
// because the handle grants waiting only (GetProcessId would need query rights, and Windows before
// XP SP1 lacks it); while the copy holds the handle, Windows gives the id to no other process.
const char kFromVariable[] = "KorrivantUninstallFrom";
const char kSyncVariable[] = "KorrivantUninstallSync";
// CSIDL folders that are never a program folder to empty.
const paths::FolderCode kProtectedShellFolders[] = {
    paths::FolderDesktop, paths::FolderPersonal, paths::FolderAppData, paths::FolderStartup,
    paths::FolderPrograms, paths::FolderCommonPrograms, 0x0028 /* profile */, 0x001c /* local app data */,
    0x0023 /* common app data */, 0x0019 /* common desktop */, 0x000b /* start menu */, 0x0016 /* common start menu */,
    paths::FolderFonts, 0x0027 /* pictures */, 0x000d /* music */};

struct Options {
  bool quiet = false;
  bool unattended = false;  // /N: not even the logon window
};

// The text after the program's own name on the command line.
std::string Arguments(const char* command_line) {
  std::string line = command_line ? command_line : "";
  size_t at = 0;
  if (!line.empty() && line[0] == '"') {
    at = line.find('"', 1);
    at = at == std::string::npos ? line.size() : at + 1;
  } else {
    at = line.find(' ');
    if (at == std::string::npos) at = line.size();
  }
  while (at < line.size() && line[at] == ' ') ++at;
  return line.substr(at);
}

// "/Q", and "/N" (as /Q, without the logon window either, as with the installer's /N); only the
// first two characters count, in any case.
Options ParseOptions(const std::string& arguments) {
  Options o;
  size_t start = 0;
  while (start < arguments.size()) {
    size_t end = arguments.find(' ', start);
    if (end == std::string::npos) end = arguments.size();
    const std::string word = arguments.substr(start, end - start);
    const char letter = word.size() >= 2 && word[0] == '/' ? text::UpperChar(word[1]) : 0;
    if (letter == 'Q' || letter == 'N') o.quiet = true;
    if (letter == 'N') o.unattended = true;
    start = end + 1;
  }
  return o;
}

// The handle's number as the copy reads it back from kSyncVariable.
std::string HandleText(const platform::UniqueKernelHandle& handle) {
  return text::FromInt(static_cast<int>(reinterpret_cast<INT_PTR>(handle.get())));
}

// The original: starts the copy and waits for its exit code, which becomes the original's own.
// False when no copy could be started; the original then does the work itself and leaves its own
// file behind. Every handle it opens is closed when it returns.
bool HandOverToTemporaryCopy(const std::string& self, int& code) {
  const std::string copy = platform::LongTempFolder() + "KorrivantUninstall-" + platform::NewGuidText() + ".exe";
  if (!CopyFileA(self.c_str(), copy.c_str(), FALSE)) return false;
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  // Held open for deletion on close, and inherited: the copy's file goes when the copy ends.
  platform::UniqueFile held(reinterpret_cast<intptr_t>(CreateFileA(
      copy.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherited, OPEN_EXISTING,
      FILE_FLAG_DELETE_ON_CLOSE, nullptr)));
  // The pipe's write end and a handle of this process, both for the copy.
  platform::UniqueKernelHandle reader, writer, me;
  if (!CreatePipe(reader.put(), writer.put(), &inherited, 0) ||
      !DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), me.put(), SYNCHRONIZE, TRUE, 0)) {
    DeleteFileA(copy.c_str());
    return false;
  }
  SetHandleInformation(reader.get(), HANDLE_FLAG_INHERIT, 0);
  platform::SetEnvironment(kFromVariable, self);
  platform::SetEnvironment(kSyncVariable, HandleText(me) + " " + HandleText(writer) + " " +
                                              text::FromInt(static_cast<int>(GetCurrentProcessId())));
  std::string line = "\"" + copy + "\"";
  const std::string arguments = Arguments(GetCommandLineA());
  if (!arguments.empty()) line += " " + arguments;
  const std::string temp = platform::LongTempFolder();
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessA(copy.c_str(), &line[0], nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr, temp.c_str(),
                      &startup, &info)) {
    SetEnvironmentVariableA(kFromVariable, nullptr);
    SetEnvironmentVariableA(kSyncVariable, nullptr);
    held.reset();
    DeleteFileA(copy.c_str());
    return false;
  }
  const platform::UniqueKernelHandle process(info.hProcess), thread(info.hThread);
  // Only the copy holds these now: the pipe ends when the copy ends, the copy's file goes then.
  held.reset();
  writer.reset();
  me.reset();
  DWORD exit_code = 0, got = 0;
  if (!ReadFile(reader.get(), &exit_code, sizeof exit_code, &got, nullptr) || got != sizeof exit_code) {
    WaitForSingleObject(process.get(), INFINITE);
    if (!GetExitCodeProcess(process.get(), &exit_code)) exit_code = kUninstallNotAllRemoved;
  }
  code = static_cast<int>(exit_code);
  return true;
}

// Everything a run holds. The copy's handles of the original come from kSyncVariable; they are
// invalid when the uninstaller runs in place.
struct Run {
  Options options;
  std::string original;  // the uninstall.exe that was started
  platform::UniqueKernelHandle original_process, pipe;  // none when running in place
  unsigned long original_id = 0;  // the original's process id; 0 when running in place
  setup::AdminLogonState logon;  // the administrator logon of this run
  records::UninstallData data;
  UninstallFolders folders;
  UninstallPlan plan;
  RemovalReport report;
  bool signalled = false;
};

void ReadSyncHandles(Run& run) {
  const std::string sync = platform::GetEnvironment(kSyncVariable);
  if (sync.empty()) return;
  run.original_process.reset(
      reinterpret_cast<HANDLE>(static_cast<INT_PTR>(text::ReadDecimal(text::Field(sync, ' ', 1)))));
  run.pipe.reset(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(text::ReadDecimal(text::Field(sync, ' ', 2)))));
  run.original_id = static_cast<unsigned long>(text::ReadDecimal(text::Field(sync, ' ', 3)));
}

// Hands the exit code to the original and waits for it to end, so that its file can go.
void SignalOriginal(Run& run, int code) {
  if (run.signalled) return;
  run.signalled = true;
  if (run.pipe) {
    DWORD written = 0, value = static_cast<DWORD>(code);
    WriteFile(run.pipe.get(), &value, sizeof value, &written, nullptr);
    run.pipe.reset();
  }
  if (run.original_process) {
    WaitForSingleObject(run.original_process.get(), 30000);
    run.original_process.reset();
  }
}

// The one end of every run, the original's after the hand-over too: the original learns the
// exit code, the logon ends, uninstall.dat is let go and the process ends with `code`.
[[noreturn]] void End(Run& run, int code) {
  SignalOriginal(run, code);
  setup::EndAdminLogon(run.logon);
  ExitProcess(static_cast<UINT>(code));
}

std::string Folder(paths::FolderCode code) { return paths::SpecialFolder(code); }

void FindFolders(Run& run) {
  UninstallFolders& f = run.folders;
  f.own_folder = text::FolderPart(run.original, "\\");
  f.desktop = Folder(paths::FolderDesktop);
  f.startup = Folder(paths::FolderStartup);
  f.programs = Folder(paths::FolderPrograms);
  f.common_programs = Folder(paths::FolderCommonPrograms);
  f.windows = Folder(paths::FolderWindows);
  f.system = Folder(paths::FolderSystem);
  f.protected_folders.push_back(Folder(paths::FolderProgramFiles));
  f.protected_folders.push_back(Folder(paths::FolderCommonFiles));
  f.protected_folders.push_back(platform::LongTempFolder());
  for (paths::FolderCode code : kProtectedShellFolders) f.protected_folders.push_back(Folder(code));
}

// The logon window speaks with uninstall.dat's texts.
void UseLogonTexts(const records::UninstallData& d) {
  language::LanguageTable& table = language::ProcessLanguageTable();
  table.SetText(language::kLoginAdmin_Window, d.Logon);
  table.SetText(language::kLoginAdmin_User, d.User);
  table.SetText(language::kLoginAdmin_Password, d.Password);
  table.SetText(language::kRQ7_Titel, d.RQ_Titel);
  table.SetText(language::kRQ7_Msg, d.RQ_Msg);
  table.SetText(language::kButtons_Login, d.Login);
}

void ShowError(const Run& run, const std::string& detail) {
  if (run.options.quiet) return;
  platform::ShowMessage(run.data.Error + (detail.empty() ? "" : "\n\n" + detail), " " + run.data.Titel,
                        MB_OK | MB_ICONERROR);
}

// False when the product runs and the user gave up (or, quietly, at once). Neither this process
// nor the original uninstall.exe waiting for it counts, whatever the product's program is named.
bool ProductStopped(const Run& run) {
  const records::UninstallData& d = run.data;
  while (setup::ProductIsRunning(d.MutexString, d.ProgExe, setup::ThisProcess(run.original_id))) {
    if (run.options.quiet) return false;
    // The two texts of the installer's warning, with the product's name for "$Titel" as there.
    const std::string message = text::ReplaceAll(text::ReplaceAll(d.Mutex, "$Titel", d.ProgName), "|", "\n");
    // Titled with the product's name: the window below carries the uninstaller's title.
    if (platform::ShowMessage(message, " " + d.ProgName, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return false;
  }
  return true;
}

// Deletes a program file that a process just ended with; the system may hold it a moment longer.
bool DeleteWhenReleased(const std::string& path) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (platform::GetPathKind(path) != platform::PathKind::File || platform::DeleteOneFile(path)) return true;
    Sleep(100);
  }
  return false;
}

// A program of the product run before or after the removal, waited for.
void RunProgram(const std::string& program, const std::string& parameters, const std::string& folder) {
  if (program.empty() || platform::GetPathKind(program) != platform::PathKind::File) return;
  platform::StartProgram(program, parameters, folder, platform::WaitMode::kWait);
}

// The removal itself, after OK or with /Q. Returns the exit code, or -1 when the user cancelled.
int Remove(Run& run, bool delete_all) {
  if (!ProductStopped(run)) return run.options.quiet ? kUninstallProductRunning : -1;
  if (run.data.LoginAdmin == 1 && !run.options.unattended && !setup::HasAdminRights())
    setup::AdminLogonDialog(run.logon);
  RunProgram(run.plan.before_program, run.plan.before_parameters, run.plan.prog_dir);
  // AfterUninst is one of the product's files: it runs from a copy once they are gone.
  std::string after_copy, after_folder;
  if (!run.plan.after_program.empty() && platform::GetPathKind(run.plan.after_program) == platform::PathKind::File) {
    after_folder = platform::LongTempFolder() + platform::NewGuidText() + "\\";
    after_copy = after_folder + text::FileNamePart(run.plan.after_program, "\\");
    if (!platform::CreateOneFolder(after_folder) || !platform::CopyFileReplacing(run.plan.after_program, after_copy))
      after_copy.clear();
  }
  RemoveProduct(run.plan, run.folders, delete_all, run.original, run.report);
  RemoveProgramFolder(run.plan, run.folders, delete_all, run.original, run.report);
  RemoveRegistryRecords(run.plan, run.report);
  if (!after_copy.empty()) {
    RunProgram(after_copy, run.plan.after_parameters, after_folder);
    DeleteWhenReleased(after_copy);
  }
  // The folder was the program's working folder: it may be held a moment after the program ended.
  for (int attempt = 0; !after_folder.empty() && attempt < 50; ++attempt) {
    if (platform::RemoveEmptyFolder(text::WithoutTrailingSeparators(after_folder))) break;
    Sleep(100);
  }
  // The original uninstall.exe goes once it has ended, then the folders it kept.
  int code = run.report.left.empty() ? kUninstallDone : kUninstallNotAllRemoved;
  if (run.pipe) {
    SignalOriginal(run, code);
    if (!DeleteWhenReleased(run.original)) run.report.left.push_back(run.original);
    RemoveProgramFolder(run.plan, run.folders, delete_all, "", run.report);
  } else {
    // Run in place: the file can only go at the next restart.
    MoveFileExA(run.original.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  }
  return run.report.left.empty() ? kUninstallDone : kUninstallNotAllRemoved;
}

std::string RemoveFromWindow(void* context, bool delete_all) {
  Run& run = *static_cast<Run*>(context);
  const int code = Remove(run, delete_all);
  if (code < 0) return std::string();
  return code == kUninstallDone ? run.data.Status : run.data.Error;
}

// The run up to its exit code; the original that handed over to its copy returns the copy's.
int Uninstall(Run& run) {
  run.options = ParseOptions(Arguments(GetCommandLineA()));
  run.original = platform::GetEnvironment(kFromVariable);
  if (run.original.empty()) {
    int copy_code = 0;
    if (HandOverToTemporaryCopy(platform::ModulePath(), copy_code)) return copy_code;
    run.original = platform::ModulePath();
  } else {
    ReadSyncHandles(run);
    SetEnvironmentVariableA(kFromVariable, nullptr);
    SetEnvironmentVariableA(kSyncVariable, nullptr);
  }
  // Nothing of the program folder is held open: not even as the current folder.
  SetCurrentDirectoryA(platform::LongTempFolder().c_str());
  FindFolders(run);
  const std::string data_path = run.folders.own_folder + records::kUninstallDataFile;
  if (!records::ReadUninstallData(data_path, run.data)) {
    ShowError(run, data_path + ": missing or damaged. Nothing was removed.");
    return kUninstallDataRefused;
  }
  UseLogonTexts(run.data);
  std::string why;
  if (!PlanUninstall(run.data, run.folders, run.plan, why)) {
    ShowError(run, data_path + " names what the installation did not make:\n" + why + "\n\nNothing was removed.");
    return kUninstallDataRefused;
  }
  if (run.options.quiet) return Remove(run, false);
  RunUninstallWindow(run.data, run.plan.offer_delete_all, RemoveFromWindow, &run);
  return run.report.left.empty() ? kUninstallDone : kUninstallNotAllRemoved;
}

[[noreturn]] void RunUninstaller() {
  SetErrorMode(SEM_FAILCRITICALERRORS);
  Run run;
  // The administrator retry of a removal step logs on into this run's own logon state.
  setup::SetAdminLogonHandler<setup::AdminLogonDialog>(run.logon);
  End(run, Uninstall(run));
}

}  // namespace
}  // namespace uninstall

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { uninstall::RunUninstaller(); }
