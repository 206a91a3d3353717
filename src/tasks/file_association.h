// File associations (task kind 10): the program, icon and question of a task line, and the
// registry entries that make the program open files of an extension, on Windows of the NT family
// and on Windows 95, 98 and Me.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tasks/task_list.h"

namespace tasks {

// What a kind-10 task line asks for.
struct AssociationTask {
  std::string program_path;        // InstallDir + field 2
  std::string extension;           // without the dot
  std::string description;         // may be empty
  std::string icon_specification;  // "file,index", or "" when there is no usable icon
  bool ask = false;                // field 7 is exactly "1"
  std::string record;              // added only when the association was made
};
AssociationTask PlanAssociationTask(const TaskContext& context, const std::string& line);

// The program path and %1, each in double quotes, separated by one blank.
std::string OpenCommand(const std::string& program_path);

// One registry string value of an association; an empty name is the key's default value.
struct RegistryEntry {
  uint32_t root;
  std::string key, name, data;
};
// The entries in the order in which they are written.
std::vector<RegistryEntry> AssociationEntries(const std::string& extension, const std::string& description,
                                              const std::string& program_path, const std::string& icon_specification,
                                              bool nt_family);

// Writes AssociationEntries for this system with RegWriteString; failures are ignored.
void AssociateExtension(const std::string& extension, const std::string& description, const std::string& program_path,
                        const std::string& icon_specification);

// The kind-10 task: asks when the line wants it (any answer but Yes ends the task), associates,
// and adds its record to `records`.
void RunAssociationTask(const TaskContext& context, const std::string& line, std::vector<std::string>& records);

}  // namespace tasks
