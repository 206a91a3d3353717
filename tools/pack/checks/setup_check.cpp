// The setup checks' entry, and the checks of setup.ini's own keys: names, numbers and flags,
// files they name, GUID, DefaultDir and the Split key.
#include "checks/setup_check.h"

#include "install/script_text.h"
#include "setup/description_keys.h"
#include "checks/setup_check_parts.h"
#include "text/text.h"

namespace pack {
namespace {

const char kSetupIni[] = "setup.ini";

// Starts a new group whenever a key's group differs from the one before, so kDescriptionKeys must
// list each group's keys together; a group coming back later would get a second entry.
KnownNames DescriptionNames() {
  KnownNames known;
  for (const setup::DescriptionKey& k : setup::kDescriptionKeys) {
    if (known.empty() || known.back().first != k.group) known.push_back({k.group, {}});
    known.back().second.push_back(k.key);
  }
  return known;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, as Windows writes GUIDs.
bool IsGuid(const std::string& s) {
  // 38 characters: braces at 0 and 37, dashes at 9, 14, 19 and 24, and 32 hex digits in between.
  if (s.size() != 38 || s.front() != '{' || s.back() != '}') return false;
  for (size_t i = 1; i < 37; ++i) {
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    if (dash ? s[i] != '-' : !IsHexDigit(s[i])) return false;
  }
  return true;
}

void CheckNumber(CheckContext& c, const setup::DescriptionKey& k, const ListingLine& line) {
  const std::string value = c.ini.Value(line);
  if (value.empty()) {
    c.findings.Warning(c.ini_shown, line.number, std::string(k.key) + " has no value; the installer reads 0");
    return;
  }
  // Read before IsDecimal, so the error can quote the number the installer reads from the same
  // text.
  const int number = text::ReadDecimal(value);
  if (!IsDecimal(value)) {
    c.findings.Error(c.ini_shown, line.number,
                     std::string(k.key) + " = " + value + " is not a number (the installer reads " + std::to_string(number) + ")");
    return;
  }
  // Non-flag numbers end here, and so do flags already 0 or 1.
  if (k.form != setup::KeyForm::Flag || number == 0 || number == 1) return;
  // Only the low 8 bits of a flag count.
  const bool read_on = (number & 0xFF) != 0;
  // Example 256: the low 8 bits are 0, so a nonzero value reads as off, an error; 2 or -1 keep
  // nonzero low bits and read as on, a warning.
  if (read_on != (number != 0))
    c.findings.Error(c.ini_shown, line.number,
                     std::string(k.key) + " = " + value + ": only the low 8 bits of this flag count, so the installer reads it as 0 (off)");
  else
    c.findings.Warning(c.ini_shown, line.number, std::string(k.key) + " = " + value + ": a flag is 0 or 1; the installer reads it as 1 (on)");
}

void CheckNamedFile(CheckContext& c, const setup::DescriptionKey& k, const ListingLine& line) {
  const std::string value = c.ini.Value(line);
  if (value.empty()) return;
  // A value holding any allowed path placeholder is not looked up as a file; wrong placeholders
  // were already reported by CheckPlaceholders.
  if (CheckPlaceholders(value, PathPlaceholders(), true, k.key, c.ini_shown, line.number, c.findings)) return;
  if (k.target == setup::KeyTarget::SetupFile && !c.SetupFile(value)) {
    c.findings.Error(c.ini_shown, line.number,
                     std::string(k.key) + " names " + value + ", which is not in the setup data (" + c.Shown("") + ")");
  } else if (k.target == setup::KeyTarget::ProductFile && c.ProductKnown() && !c.ProductFile(value)) {
    c.findings.Error(c.ini_shown, line.number, std::string(k.key) + " names " + value + ", which is not among the product's files");
  }
}

void CheckDefaultDir(CheckContext& c) {
  const ListingLine* line = c.ini.Key(setup::ini::kSettings, setup::ini::kDefaultDir);
  const std::string value = line ? c.ini.Value(*line) : std::string();
  if (value.empty()) {
    c.findings.Error(c.ini_shown, line ? line->number : 0,
                     "no DefaultDir in [Settings]: the product's files would go straight into the program files folder "
                     "(write e.g. DefaultDir = %ProgramFiles%Maker\\Product)");
    return;
  }
  // line is not null here, since a missing key gives an empty value and returned above.
  CheckPlaceholders(value, PathPlaceholders(), true, "DefaultDir", c.ini_shown, line->number, c.findings);
}

void CheckInfo(CheckContext& c) {
  using namespace setup::ini;
  // Only the key's presence is tested, not its value.
  if (!c.ini.Key(kInfo, kTitel))
    c.findings.Warning(c.ini_shown, 0, "no Titel in [Info]: the setup names the product \"--- unkown ---\"");
  const ListingLine* guid = c.ini.Key(kInfo, kGuid);
  const std::string value = guid ? c.ini.Value(*guid) : std::string();
  // A missing key and an empty value get the same warning.
  if (value.empty())
    c.findings.Warning(c.ini_shown, guid ? guid->number : 0,
                       "no GUID in [Info]: the next setup of the product cannot find this installation");
  else if (!IsGuid(value))
    c.findings.Error(c.ini_shown, guid->number,
                     "GUID = " + value + " is not a GUID of the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
  const ListingLine* prog_exe = c.ini.Key(kSettings, kProgExe);
  const std::string program = prog_exe ? c.ini.Value(*prog_exe) : std::string();
  if (program.empty())
    c.findings.Warning(c.ini_shown, prog_exe ? prog_exe->number : 0,
                       "no ProgExe in [Settings]: no shortcut to the product's program is made");
  // The wizard offers to start only a program whose extension is exe.
  const ListingLine* start = c.ini.Key(kTask, kStartProg);
  // Example "Tool.EXE": the text after the last dot, lower-cased, is "exe", so no warning; "tool"
  // without a dot, or an empty ProgExe, warns when StartProg is on.
  const size_t dot = program.rfind('.');
  // StartProg counts as on when its low 8 bits are nonzero, as for the flags in CheckNumber.
  if (start && (text::ReadDecimal(c.ini.Value(*start)) & 0xFF) != 0 &&
      (dot == std::string::npos || text::Lower(program.substr(dot + 1)) != "exe"))
    c.findings.Warning(c.ini_shown, start->number, "StartProg is on, but ProgExe is no .exe, so the product is never started");
}

// The installer runs .vbs and .js scripts only.
void CheckScriptKind(CheckContext& c) {
  const ListingLine* line = c.ini.Key(setup::ini::kTask, setup::ini::kScriptFile);
  // No key, an empty value or a script kind ScriptKindOf recognises gives no finding.
  if (!line || c.ini.Value(*line).empty() || install::ScriptKindOf(c.ini.Value(*line)) != install::ScriptKind::kNone) return;
  c.findings.Error(c.ini_shown, line->number,
                   "ScriptFile " + c.ini.Value(*line) + " is never run: the installer runs .vbs and .js scripts only");
}

// The installer finds the product package by the Split key.
void CheckSplit(CheckContext& c) {
  // A negative Split() gives no finding; 1 expects Split on in setup.ini, any other value expects
  // it off.
  if (c.Split() < 0) return;
  const ListingLine* line = c.ini.Key(setup::ini::kSettings, setup::ini::kSplit);
  const bool says_split = line && (text::ReadDecimal(c.ini.Value(*line)) & 0xFF) != 0;
  // When setup.ini and Split() agree there is nothing to report.
  if (says_split == (c.Split() == 1)) return;
  c.findings.Warning(c.ini_shown, line ? line->number : 0,
                     c.Split() == 1 ? "setup.ini lacks Split=1 in [Settings]: the installer will look for setup.pck"
                                    : "setup.ini says Split=1 in [Settings]: the installer will look for a .pkj file");
}

}  // namespace

void CheckDescriptionKeys(CheckContext& c) {
  // Keys of the user task group beginning with the task line prefix, in any letter case, are
  // accepted here and left to CheckTaskLines.
  CheckNames(c.ini, DescriptionNames(), c.ini_shown, c.findings, [](const std::string& group, const std::string& key) {
    // The task lines are checked with the task list.
    return text::EqualAsciiNoCase(group, setup::ini::kUserTask) &&
           text::StartsWith(text::Lower(key), text::Lower(setup::ini::kTaskLinePrefix));
  });
  for (const setup::DescriptionKey& k : setup::kDescriptionKeys) {
    // Each described key is looked up in the first group of its name; absent keys give no finding
    // here.
    const ListingLine* line = c.ini.Key(k.group, k.key);
    if (!line) continue;
    // A key can get both checks: as a number and as a named file.
    if (k.form != setup::KeyForm::Text) CheckNumber(c, k, *line);
    if (k.target != setup::KeyTarget::None) CheckNamedFile(c, k, *line);
  }
  // These look at particular keys of setup.ini, after the names as a whole were checked.
  CheckInfo(c);
  CheckDefaultDir(c);
  CheckScriptKind(c);
  CheckSplit(c);
}

Findings CheckSetupData(const SetupCheckInput& input) {
  Findings findings;
  CheckContext c(input, findings);
  // Set before the lookup, so even the "missing" finding names the path.
  c.ini_shown = c.Shown(kSetupIni);
  const SourceEntry* ini = c.SetupFile(kSetupIni);
  if (!ini) {
    findings.Error(c.ini_shown, 0, "missing: the setup data needs a setup description (korrivant-pack init writes one)");
    return findings;
  }
  // c.ini is filled here and read by every later check, so they must come after it.
  switch (ReadSettingsListing(ini->path, c.ini)) {
    case ListingResult::Read: break;
    case ListingResult::NotText:
      findings.Error(c.ini_shown, 0, "not a settings file: it holds zero bytes (saved as UTF-16? save it as ANSI or UTF-8)");
      return findings;
    default:
      findings.Error(c.ini_shown, 0, "cannot be read");
      return findings;
  }
  bool has_group = false;
  // An empty file, or one of key lines only, stops the checks here.
  for (const ListingLine& line : c.ini.lines) has_group |= line.kind == settings::LineKind::Group;
  if (!has_group) {
    findings.Error(c.ini_shown, 0, "not a setup description: it has no [group]");
    return findings;
  }
  // This order is the order findings are added in; ReportFindings sorts by file and line but keeps
  // it among findings on the same line.
  CheckDescriptionKeys(c);
  CheckTaskLines(c);
  CheckLanguages(c);
  CheckDocumentsAndPictures(c);
  return findings;
}

}  // namespace pack
