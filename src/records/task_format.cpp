// The task-line and task-record formats; see task_format.h.
#include "records/task_format.h"

#include "text/text.h"

namespace records {

// Each row gives number, name, field count, required fields and whether a record is left. For
// example, kind 9 reads four fields and needs only field 3, and the settings-file value is the one
// kind here that leaves no record.
const TaskKind kTaskKinds[10] = {
    {kTaskDesktopShortcut, "desktop shortcut", 6, {2, 3}, true},
    {kTaskStartMenuShortcut, "start-menu shortcut", 6, {2, 3}, true},
    {kTaskDesktopWebLink, "desktop web link", 5, {2, 3}, true},
    {kTaskStartMenuWebLink, "start-menu web link", 5, {2, 3}, true},
    {kTaskStartupShortcut, "startup shortcut", 6, {2, 3}, true},
    {kTaskCopyFile, "file copy", 4, {2, 3}, true},
    {kTaskRegistryValue, "registry value", 5, {2, 3}, true},
    {kTaskSettingsValue, "settings-file value", 5, {2, 4}, false},
    {kTaskRunProgram, "program", 4, {3, 0}, true},
    {kTaskFileAssociation, "file association", 7, {2, 3}, true},
};

// A linear search over the ten rows: 7, negative numbers and anything above 10 give null.
const TaskKind* FindTaskKind(int number) {
  for (const TaskKind& kind : kTaskKinds)
    if (kind.number == number) return &kind;
  return nullptr;
}

std::vector<std::string> TaskListPlaceholderNames() {
  return {kInstallDirMark, kProgDirMark, kStartMenuDirMark, kLanguageIdMark};
}

// Every '%' in the field counts, wherever it stands: "%ProgDir%\a" has two and is a placeholder
// path, "%ProgDir%\%x" has three and is not.
bool IsPlaceholderTarget(const std::string& field) {
  size_t marks = 0;
  for (char c : field) marks += c == '%';
  return marks == 2;
}

// The cast keeps the low 16 bits: 65537 gives 1, 65536 gives 0, and 40000 wraps to a negative
// value and gives 0.
int TaskLineCount(int number) {
  const int16_t count = static_cast<int16_t>(number);
  return count > 0 ? count : 0;
}

std::string TaskField(const std::string& line, int index) { return text::Field(line, '|', index); }

int8_t TaskByteField(const std::string& line, int index) {
  return static_cast<int8_t>(text::ReadDecimal(TaskField(line, index)));
}

bool ParseTaskRecord(const std::string& line, TaskRecord& r) {
  const std::string kind = TaskField(line, 1);
  // Only digits are accepted, so a sign or a blank before the kind makes the record unreadable
  // instead of read as some number.
  if (kind.empty() || kind.find_first_not_of("0123456789") != std::string::npos) return false;
  r.kind = text::ReadDecimal(kind);
  r.first = TaskField(line, 2);
  r.second = TaskField(line, 3);
  r.third = TaskField(line, 4);
  return true;
}

}  // namespace records
