// The task-line and task-record formats; see task_format.h.
#include "records/task_format.h"

#include "text/text.h"

namespace records {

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

const TaskKind* FindTaskKind(int number) {
  for (const TaskKind& kind : kTaskKinds)
    if (kind.number == number) return &kind;
  return nullptr;
}

std::vector<std::string> TaskListPlaceholderNames() {
  return {kInstallDirMark, kProgDirMark, kStartMenuDirMark, kLanguageIdMark};
}

bool IsPlaceholderTarget(const std::string& field) {
  size_t marks = 0;
  for (char c : field) marks += c == '%';
  return marks == 2;
}

int TaskLineCount(int number) {
  const int16_t count = static_cast<int16_t>(number);
  return count > 0 ? count : 0;
}

std::string TaskField(const std::string& line, int index) { return text::Field(line, '|', index); }

int8_t TaskByteField(const std::string& line, int index) {
  return static_cast<int8_t>(text::ReadDecimal(TaskField(line, index)));
}

std::string FormatTaskRecord(const TaskRecord& r) {
  const std::string kind = text::FromInt(r.kind) + "|";
  switch (r.kind) {
    case kTaskRegistryValue: return kind + text::FromUnsigned(r.root) + "|" + r.subkey + "|" + r.value_name;
    case kTaskRunProgram: return kind + r.folder + "|" + r.path;
    case kTaskFileAssociation: return kind + r.extension + "|" + r.application;
    default: return kind + r.path;
  }
}

bool ParseTaskRecord(const std::string& line, TaskRecord& r) {
  r = TaskRecord();
  const std::string kind = TaskField(line, 1);
  if (kind.empty() || kind.find_first_not_of("0123456789") != std::string::npos) return false;
  r.kind = text::ReadDecimal(kind);
  const std::string second = TaskField(line, 2), third = TaskField(line, 3);
  switch (r.kind) {
    case kTaskRegistryValue:
      r.root = static_cast<uint32_t>(text::ReadDecimal(second));
      r.subkey = third;
      r.value_name = TaskField(line, 4);
      break;
    case kTaskRunProgram:
      r.folder = second;
      r.path = third;
      break;
    case kTaskFileAssociation:
      r.extension = second;
      r.application = third;
      break;
    default:
      r.path = second;
      break;
  }
  return true;
}

}  // namespace records
