// The checks of the task list: Number against the lines present, and each line's kind, fields,
// numbers, registry root, placeholders and the files it names.
#include <algorithm>
#include <iterator>
#include <string>

#include "records/task_format.h"
#include "setup/description_keys.h"
#include "checks/setup_check_parts.h"
#include "text/text.h"

namespace pack {
namespace {

using namespace records;

// The three roots a registry task may name, as the installer reads them (modulo 2^32).
const uint32_t kRoots[] = {0x80000000u, 0x80000001u, 0x80000002u};

// One line of [UserTask] under check: `line` is the key's value, `number` its line in setup.ini,
// and every finding is prefixed with the key name.
struct TaskLine {
  CheckContext& c;
  const std::string& line;
  int number;  // in the file
  std::string name;  // Task1 ...

  void Error(const std::string& message) const { c.findings.Error(c.ini_shown, number, name + ": " + message); }
  void Warning(const std::string& message) const { c.findings.Warning(c.ini_shown, number, name + ": " + message); }
  std::string Field(int i) const { return TaskField(line, i); }

  // A decimal field; false (reported) when it is none or outside [low, high].
  bool NumberField(int i, const char* what, int low, int high) const {
    const std::string value = Field(i);
    // An empty field passes here; whether a field may be empty is judged by the kind's required
    // fields in Check.
    if (value.empty()) return true;
    if (!IsDecimal(value)) {
      Error("field " + std::to_string(i) + " (" + what + ") \"" + value + "\" is not a number");
      return false;
    }
    const int n = text::ReadDecimal(value);
    if (n < low || n > high) {
      Error("field " + std::to_string(i) + " (" + what + ") " + value + " lies outside " + std::to_string(low) + " to " +
            std::to_string(high));
      return false;
    }
    return true;
  }

  bool Placeholders(int i, const std::vector<std::string>& allowed, bool in_path) const {
    return CheckPlaceholders(Field(i), allowed, in_path, name + " field " + std::to_string(i), c.ini_shown, number,
                             c.findings);
  }

  // A product file the line names, relative to the program folder.
  void ProductFile(const std::string& relative, const std::string& what, bool needed) const {
    // Nothing is reported without a product to compare against, or for an empty path; otherwise a
    // missing file is an error when `needed` and only a warning when not.
    if (!c.ProductKnown() || relative.empty() || c.ProductFile(relative)) return;
    const std::string message = what + " " + relative + " is not among the product's files";
    if (needed) Error(message);
    else Warning(message + "; the installer takes the target's icon instead");
  }

  // The target rule of shortcuts and icons (IsPlaceholderTarget): a placeholder path, anything
  // else lies below the program folder.
  void Target(int i, const std::string& what, bool needed) const {
    const std::string value = Field(i);
    if (IsPlaceholderTarget(value)) Placeholders(i, PathPlaceholders(), true);
    else ProductFile(value, what, needed);
  }

  void CheckKindFields(int kind) const {
    // Copy targets may also use the install and program folder marks on top of the path
    // placeholders.
    std::vector<std::string> program_folder = PathPlaceholders();
    program_folder.push_back(kInstallDirMark);
    program_folder.push_back(kProgDirMark);
    switch (kind) {
      case kTaskDesktopShortcut:
      case kTaskStartMenuShortcut:
      case kTaskStartupShortcut:
        NumberField(4, "icon index", -1, 127);
        Target(3, "the target", true);
        // The icon file is looked at only when field 5 is given and the icon index is not -1.
        if (!Field(5).empty() && text::ReadDecimal(Field(4)) != -1) Target(5, "the icon file", false);
        break;
      case kTaskDesktopWebLink:
      case kTaskStartMenuWebLink:
        NumberField(4, "icon index", -1, 127);
        if (!Field(5).empty() && text::ReadDecimal(Field(4)) != -1) Target(5, "the icon file", false);
        break;
      case kTaskCopyFile:
        if (!Field(3).empty() && !c.SetupFile(Field(3)))
          Error("the file to copy, " + Field(3) + ", is not in the setup data (" + c.Shown("") + ")");
        // Without field 4, field 2 must start like "C:\", checked as ":\" at positions 1 and 2;
        // "Tools\a.exe" gets the warning, "C:\Tools\a.exe" does not.
        if (Field(4).empty()) {
          if (Field(2).size() < 3 || Field(2).compare(1, 2, ":\\") != 0)
            Warning("without a folder in field 4, field 2 is used as it stands; give a full path or a folder such as %ProgDir%");
        } else if (!Placeholders(4, program_folder, true) && Field(4).find('%') == std::string::npos &&
                   (Field(4).size() < 3 || Field(4).compare(1, 2, ":\\") != 0)) {
          Warning("the folder " + Field(4) + " lies below the program files folder, not the program folder (write %ProgDir%" +
                  Field(4) + " for that)");
        }
        break;
      case kTaskRegistryValue: {
        if (!IsDecimal(Field(2))) {
          Error("field 2, the registry root, \"" + Field(2) + "\" is not a number");
          break;
        }
        // The digits are taken modulo 2^32, so 2147483649 and -2147483647 are the same root.
        uint32_t root = 0;
        std::string digits = Field(2);
        const bool negative = !digits.empty() && digits[0] == '-';
        // Every digit is accumulated with 32-bit wraparound and any sign is skipped; for
        // "-2147483647" the digits give 2147483647, and 0u minus that is 2147483649, the second
        // root.
        for (char ch : digits)
          if (ch >= '0' && ch <= '9') root = root * 10 + uint32_t(ch - '0');
        if (negative) root = 0u - root;
        if (std::find(std::begin(kRoots), std::end(kRoots), root) == std::end(kRoots))
          Error("field 2, the registry root " + Field(2) +
                ", is none of HKEY_CLASSES_ROOT (2147483648), HKEY_CURRENT_USER (2147483649) and HKEY_LOCAL_MACHINE (2147483650)");
        // Field 5 of a registry value may name only the install and program folder marks, and
        // strays are warnings because it is not read as a path.
        Placeholders(5, {kInstallDirMark, kProgDirMark}, false);
        break;
      }
      case kTaskSettingsValue:
        Placeholders(5, AllPlaceholders(), false);
        break;
      case kTaskRunProgram: {
        NumberField(4, "register flag", -128, 127);
        std::vector<std::string> folders = PathPlaceholders();
        folders.push_back(kProgDirMark);
        // The folder of a program to run may use the path placeholders and the program folder
        // mark.
        Placeholders(2, folders, true);
        const std::string folder = Field(2);
        // With the program folder mark in field 2, the mark is removed and field 3 appended to
        // give a path in the product; that path is looked up only when no other placeholder
        // remains in it.
        if (folder.find(kProgDirMark) != std::string::npos) {
          const std::string relative = text::ReplaceAll(folder, kProgDirMark, "") + Field(3);
          if (relative.find('%') == std::string::npos) ProductFile(relative, "the program", true);
        } else if (!c.SetupFile(text::FileNamePart(Field(3)))) {
          Error("the program " + text::FileNamePart(Field(3)) + " is brought from the setup data, but it is not there (" +
                c.Shown("") + ")");
        }
        break;
      }
      case kTaskFileAssociation:
        NumberField(5, "icon index", -1, 127);
        ProductFile(Field(2), "the program", true);
        if (!Field(6).empty() && text::ReadDecimal(Field(5)) != -1) Target(6, "the icon file", false);
        if (!Field(3).empty() && Field(3)[0] == '.') Warning("field 3, the extension, is written without its dot");
        // Field 7 may be empty, "1" or "0"; anything else gets the warning.
        if (!Field(7).empty() && Field(7) != "1" && Field(7) != "0")
          Warning("field 7 \"" + Field(7) + "\" asks nothing: only exactly 1 asks the user first");
        break;
    }
  }

  void Check() const {
    if (!IsDecimal(Field(1))) {
      Error("field 1, the task kind, \"" + Field(1) + "\" is not a number");
      return;
    }
    // The kind's shape is looked up only when the full decimal value of field 1 equals what
    // TaskByteField reads, so a number that TaskByteField reads as another kind is reported as
    // unknown.
    const int kind = TaskByteField(line, 1);
    const TaskKind* shape = text::ReadDecimal(Field(1)) == kind ? FindTaskKind(kind) : nullptr;
    if (!shape) {
      // Kind 7 is read but has no effect, so it gets a warning and not an error.
      if (text::ReadDecimal(Field(1)) == 7) Warning("kind 7 does nothing");
      else Error("unknown task kind " + Field(1) + " (kinds: 0 to 6, 8, 9, 10)");
      return;
    }
    // Fields are counted as "|" signs plus one; too few fields are caught by the required-field
    // check below, not here.
    const int fields = int(std::count(line.begin(), line.end(), '|')) + 1;
    if (fields > shape->fields)
      Error("a " + std::string(shape->what) + " (kind " + std::to_string(kind) + ") has " + std::to_string(shape->fields) +
            " fields; this line has " + std::to_string(fields) + " (a \"|\" inside a field splits it)");
    // Index 0 in a kind's required list is skipped.
    for (int i : shape->required)
      if (i != 0 && Field(i).empty())
        Error("a " + std::string(shape->what) + " (kind " + std::to_string(kind) + ") needs field " + std::to_string(i));
    CheckKindFields(kind);
  }
};

// The number of a task line's key, "Task12" giving 12; -1 when the digits are missing, hold
// anything else or start with 0 (the installer reads Task1 ... without leading zeros).
int TaskKeyNumber(const std::string& key) {
  // The caller has already matched the prefix without regard to case, so only the part after it is
  // read; "Task12" gives 12, while "Task012", "Task" and "Task123456" give -1.
  const std::string digits = key.substr(std::string(setup::ini::kTaskLinePrefix).size());
  if (digits.empty() || digits[0] == '0' || digits.size() > 5) return -1;
  for (char ch : digits)
    if (ch < '0' || ch > '9') return -1;
  return text::ReadDecimal(digits);
}

}  // namespace

void CheckTaskLines(CheckContext& c) {
  using namespace setup::ini;
  // Without a [UserTask] group there is nothing to check.
  const ListingLine* group = c.ini.Group(kUserTask);
  if (!group) return;
  const ListingLine* number_line = c.ini.Key(kUserTask, kNumber);
  // A missing Number counts as 0 and is then mapped through TaskLineCount like any other value.
  const int raw = number_line ? text::ReadDecimal(c.ini.Value(*number_line)) : 0;
  const int count = TaskLineCount(raw);
  // The difference is reported only for a decimal Number, where the mapped count differs from what
  // was written.
  if (number_line && raw != count && IsDecimal(c.ini.Value(*number_line)))
    c.findings.Error(c.ini_shown, number_line->number,
                     "Number = " + c.ini.Value(*number_line) + " is read as " + std::to_string(count) +
                         " task lines (0 to 32767 are meant as they stand)");

  // Indexed by task number, 1 to count; slot 0 is unused.
  std::vector<bool> present(size_t(count) + 1, false);
  const std::string prefix = text::Lower(kTaskLinePrefix);
  // Only the keys between the [UserTask] header and the next group header are walked.
  for (const ListingLine* line = group + 1; line < c.ini.lines.data() + c.ini.lines.size(); ++line) {
    if (line->kind == settings::LineKind::Group) break;
    // Skips keys without the task prefix, and every repeat of a key except the one Key returns, so
    // each task key is checked once.
    if (!text::StartsWith(text::Lower(line->name), prefix) || c.ini.Key(kUserTask, line->name) != line) continue;
    const int n = TaskKeyNumber(line->name);
    if (n < 0) {
      c.findings.Warning(c.ini_shown, line->number,
                         "the installer reads no key " + line->name + " in [UserTask] (task lines are Task1, Task2, ...)");
      continue;
    }
    // A line above the count is never run, so it is checked no further.
    if (n > count) {
      c.findings.Error(c.ini_shown, line->number,
                       line->name + " is not run: Number = " + std::to_string(count) +
                           (number_line ? "" : " (there is no Number in [UserTask])"));
      continue;
    }
    present[size_t(n)] = true;
    const std::string value = c.ini.Value(*line);
    if (value.empty()) {
      c.findings.Warning(c.ini_shown, line->number, line->name + " is empty; it is skipped");
      continue;
    }
    // A non-empty line within the count is marked present above before its own fields are checked.
    TaskLine{c, value, line->number, line->name}.Check();
  }
  // Numbers from 1 to count that no key supplied are reported at the Number line.
  for (int n = 1; n <= count; ++n)
    if (!present[size_t(n)])
      c.findings.Warning(c.ini_shown, number_line->number,
                         "Number = " + std::to_string(count) + ", but there is no Task" + std::to_string(n));
}

}  // namespace pack
