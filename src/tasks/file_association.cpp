// The portable rules of file associations: the fields of a kind-10 line, the icon field,
// the open command and the registry entries of both Windows families.
#include "tasks/file_association.h"

#include "platform/file.h"
#include "platform/registry.h"
#include "text/text.h"

namespace tasks {

// Field 2 is the program relative to install_dir, 3 the extension, 4 the description, 5 the icon
// index, 6 the icon file and 7 the ask flag.
AssociationTask PlanAssociationTask(const TaskContext& context, const std::string& line) {
  AssociationTask task;
  task.program_path = context.install_dir + records::TaskField(line, 2);
  task.extension = records::TaskField(line, 3);
  task.description = records::TaskField(line, 4);
  const int icon_index = records::TaskByteField(line, 5);
  const std::string icon_file = ResolveTarget(context, records::TaskField(line, 6));
  // An icon is used only when the index is not -1 and the resolved file exists: index 0 and
  // C:\App\a.ico give "C:\App\a.ico,0"; otherwise the specification stays "" and no DefaultIcon
  // entry is written.
  if (icon_index != -1 && platform::GetPathKind(icon_file) == platform::PathKind::File)
    task.icon_specification = icon_file + "," + text::FromInt(icon_index);
  task.ask = records::TaskField(line, 7) == "1";
  // The record holds only the extension and the program's file name, not its folder.
  task.record =
      records::FormatTaskRecord(records::kTaskFileAssociation, task.extension, text::FileNamePart(task.program_path));
  return task;
}

// "C:\App\Tool.exe" gives "C:\App\Tool.exe" and "%1", each quoted, e.g. "\"C:\App\Tool.exe\"
// \"%1\"".
std::string OpenCommand(const std::string& program_path) { return "\"" + program_path + "\" \"%1\""; }

namespace {

void Add(std::vector<RegistryEntry>& entries, uint32_t root, const std::string& key, const char* name,
         const std::string& data) {
  entries.push_back(RegistryEntry{root, key, name, data});
}

}  // namespace

std::vector<RegistryEntry> AssociationEntries(const std::string& extension, const std::string& description,
                                              const std::string& program_path, const std::string& icon_specification,
                                              bool nt_family) {
  const std::string application = text::FileNamePart(program_path);
  // An empty description names the type after the program's file name.
  const std::string type_text = description.empty() ? application : description;
  const std::string command = OpenCommand(program_path);
  std::vector<RegistryEntry> entries;
  if (nt_family) {
    // The class key gets no command of its own: the per-user choice names the Applications key.
    const std::string file_type = extension + "_auto_file";
    Add(entries, platform::kClassesRoot, "Applications\\" + application + "\\shell\\open\\command", "", command);
    Add(entries, platform::kClassesRoot, "." + extension, "", file_type);
    Add(entries, platform::kClassesRoot, file_type, "", type_text);
    if (!icon_specification.empty())
      Add(entries, platform::kClassesRoot, file_type + "\\DefaultIcon", "", icon_specification);
    // The per-user Application value names the program whose Applications key, written first,
    // holds the open command.
    Add(entries, platform::kCurrentUser,
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\." + extension, "Application", application);
  } else {
    // Windows 95, 98 and Me: everything under HKLM Software\Classes, with the class named after
    // the program file and the command on that class.
    const std::string classes = "Software\\Classes\\";
    const std::string application_key = classes + application;
    Add(entries, platform::kLocalMachine, classes + "." + extension, "", application);
    Add(entries, platform::kLocalMachine, application_key, "", type_text);
    if (!icon_specification.empty())
      Add(entries, platform::kLocalMachine, application_key + "\\DefaultIcon", "", icon_specification);
    Add(entries, platform::kLocalMachine, application_key + "\\shell\\open\\command", "", command);
  }
  return entries;
}

}  // namespace tasks
