// The task list of setup.ini (group UserTask, lines Task1 ... TaskN): more shortcuts, file copies,
// registry values, values in settings files, programs and library registrations, associations,
// each leaving a record for the uninstaller in UninstallRecordList.
#pragma once

namespace startup {
struct SetupSession;
}

namespace install {

// Carries out the task lines in their order. Empties session.UninstallRecordList first and adds
// the record of each task that leaves one. Reads setup.ini (SetupIniPath) through the process's
// settings file; uses InstallDir, StartMenuDir, SetupTmpDir and LanguageId. A task that fails is
// not reported and never stops the list.
void RunTaskList(startup::SetupSession& session);

}  // namespace install
