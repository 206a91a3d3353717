// The task lines of setup.ini ([UserTask] Task1 ... TaskN) and the records they leave in
// uninstall.dat: one description of both formats, read by the installer's planner, the
// builder's checks and the uninstaller alike.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "text/text.h"

namespace records {

enum TaskKindNumber : int8_t {
  kTaskDesktopShortcut = 0,
  kTaskStartMenuShortcut = 1,
  kTaskDesktopWebLink = 2,
  kTaskStartMenuWebLink = 3,
  kTaskStartupShortcut = 4,
  kTaskCopyFile = 5,
  kTaskRegistryValue = 6,
  kTaskSettingsValue = 8,
  kTaskRunProgram = 9,
  kTaskFileAssociation = 10,
};

// One kind of task line. Kind 7 and every number not listed do nothing.
struct TaskKind {
  int8_t number;
  const char* what;       // its name in the builder's messages
  int8_t fields;          // the fields a line of the kind reads; field 1 is the kind
  int8_t required[2];     // the fields it cannot do without; 0 for none
  bool leaves_record;     // it may leave a record for the uninstaller
};
extern const TaskKind kTaskKinds[10];
// The kind of that number, or null for one that does nothing.
const TaskKind* FindTaskKind(int number);

// The task list's own placeholders, replaced in some fields only.
constexpr const char* kInstallDirMark = "%InstallDir%";
constexpr const char* kProgDirMark = "%ProgDir%";
constexpr const char* kStartMenuDirMark = "%StartMenuDir%";
constexpr const char* kLanguageIdMark = "%LanguageID%";
std::vector<std::string> TaskListPlaceholderNames();

// The target rule of shortcuts and icons: a field with exactly two "%" is a placeholder path
// (expanded, relative paths going below the program files folder); any other lies below the
// program folder.
bool IsPlaceholderTarget(const std::string& field);

// How many lines the list has: the lowest 16 bits of UserTask/Number as a signed number; 0 when
// that is 0 or less.
int TaskLineCount(int number);
// Field `index` (from 1) of a task line; a field that is not there is "".
std::string TaskField(const std::string& line, int index);
// A decimal field's lowest 8 bits as a signed number: kinds, icon indexes, the register flag.
int8_t TaskByteField(const std::string& line, int index);

// What a task did, as the uninstaller reads it back: the kind and its parts, each after a "|".
//   kind    first                     second                 third
//   0 - 4   the link file
//   5       the copied file
//   6       the root, as a decimal    the key                the value name (the data is not kept)
//   9       the system folder, "\"    the library
//   10      the extension             the application name
struct TaskRecord {
  int kind = -1;
  std::string first, second, third;
};
// The record's text: the kind, then each part its kind has.
template <typename... MoreParts>
std::string FormatTaskRecord(int kind, const std::string& first, const MoreParts&... more) {
  std::string record = text::FromInt(kind) + "|" + first;
  ((record += '|', record += more), ...);
  return record;
}
// False when the text does not start with a kind of decimal digits. Parts a kind does not
// have are read all the same (a record written by hand may have them); missing ones are "".
bool ParseTaskRecord(const std::string& text, TaskRecord& record);

}  // namespace records
