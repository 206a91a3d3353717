// The fuzz target bodies; see fuzz_targets.h.
#include "fuzz/fuzz_targets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tasks/file_association.h"
#include "tasks/task_list.h"
#include "package/package.h"
#include "settings/settings_file.h"
#include "setup/setup_description.h"
#include "support/fake_folder_sources.h"

namespace fuzz {
namespace {

// Aborting makes both the libFuzzer run and the corpus replay record the input as failing.
void Check(bool holds) {
  if (!holds) std::abort();
}

// A scratch file of this process, written with the input.
std::string ScratchFile(const char* kind, const uint8_t* data, size_t size) {
  // The process id and the kind keep parallel fuzzing processes and different targets from writing
  // to the same file.
  const std::string path = "/tmp/korrivant-fuzz-" + std::to_string(getpid()) + "-" + kind;
  FILE* f = std::fopen(path.c_str(), "wb");
  Check(f != nullptr);
  // An empty input writes nothing and leaves an empty file.
  if (size) Check(std::fwrite(data, 1, size, f) == size);
  std::fclose(f);
  return path;
}

}  // namespace

// When the directory parses, the entry sizes are summed in 64 bits and compared after wrapping to
// 32 bits. A sum of 2^32 + 5 therefore must match a total of 5.
void PackageDirectory(const uint8_t* data, size_t size) {
  std::vector<package::PackageEntry> entries;
  int32_t total = 0;
  if (package::ParseDirectory(data, uint32_t(size), entries, total)) {
    int64_t sum = 0;
    for (const package::PackageEntry& e : entries) sum += e.size;
    Check(int32_t(uint32_t(sum)) == total);
  }
  const std::string path = ScratchFile("package", data, size);
  package::Package pkg;
  // A package that fails to open must hold no entries. One that opens must keep its data range
  // ordered and inside the file's size.
  const bool opened = package::OpenPackage(pkg, path) == package::OpenResult::kOpened;
  if (!opened) Check(pkg.entries.empty());
  if (opened) Check(pkg.data_offset >= 0 && pkg.data_offset <= pkg.data_end && pkg.data_end <= int64_t(size));
  std::remove(path.c_str());
}

// The input is read under several group names: empty, a lower-case variant and absent ones. Then a
// new group is written and the file closed.
void SettingsFileReader(const uint8_t* data, size_t size) {
  const std::string path = ScratchFile("settings", data, size);
  {
    settings::SettingsFile file;
    file.Open(path);
    for (const char* group : {"", "Settings", "Info", "settings"}) {
      file.SelectGroup(group);
      file.ReadString("Language", "default");
      file.ReadNumber("Split", 7);
    }
    file.SelectGroup("Fuzz Group");
    file.WriteString("FuzzKey", "written value");
    file.WriteNumber("FuzzNumber", -42);
    file.Close();
  }
  // What was written reads back, whatever the file held before.
  settings::SettingsFile again;
  again.Open(path);
  again.SelectGroup("Fuzz Group");
  Check(again.ReadString("FuzzKey", "") == "written value");
  Check(again.ReadNumber("FuzzNumber", 0) == -42);
  again.Close();
  std::remove(path.c_str());
}

// The input is read as a description, then proposals are made from it with the fake folder sources
// and the session's default command line.
void SetupDescription(const uint8_t* data, size_t size) {
  const std::string path = ScratchFile("setup.ini", data, size);
  setup::SetupSession session;
  setup::ReadSetupDescription(path, session.description);
  setup::ReadInstallSettings(session.description, session.command_line, fake::kSources, session.plan);
  // The task list never holds more lines than Number's lowest 16 bits allow.
  Check(session.description.TaskLines.size() <= 32767);
  // Without a previous installation or a /P switch the proposal is the description's own.
  Check(session.plan.ProgDirSource == 0);
  std::remove(path.c_str());
}

// One fixed context with fake folders. Every planner gets the same line whatever kind it was meant
// for. Results are ignored; only crashes and sanitizer reports count.
void TaskLine(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  tasks::TaskContext context;
  context.folders = &fake::kSources;
  context.install_dir = "C:\\Program Files\\Viewer\\";
  context.start_menu_dir = "C:\\Menu\\Viewer\\";
  context.setup_tmp_dir = "C:\\Temp\\{G}\\";
  context.language_id = 1031;
  records::TaskByteField(line, 1);
  tasks::PlanShortcutTask(context, line);
  tasks::PlanCopyTask(context, line);
  tasks::PlanRegistryTask(context, line);
  tasks::PlanSettingsTask(context, line);
  tasks::PlanProgramTask(context, line);
  tasks::PlanAssociationTask(context, line);
}

}  // namespace fuzz
