// The rules the parts of the setup checks share: file lookups as Windows makes them, group and
// key names, decimal numbers and placeholders.
#include <algorithm>

#include "records/task_format.h"
#include "checks/nearest_name.h"
#include "paths/placeholders.h"
#include "platform/file.h"
#include "checks/setup_check_parts.h"
#include "text/text.h"

namespace pack {
namespace {

// Windows finds names in any letter case and takes "/" for "\".
std::string LookupForm(const std::string& name) {
  // Lower-cases before swapping slashes, so "Docs/Readme.TXT" and "docs\readme.txt" give the same
  // form.
  std::string s = text::Lower(name);
  std::replace(s.begin(), s.end(), '/', '\\');
  return s;
}

const SourceEntry* FindFile(const std::vector<SourceEntry>& entries, const std::string& name) {
  // Folders are skipped and the first file whose form matches wins; the returned pointer points
  // into `entries`.
  const std::string wanted = LookupForm(name);
  for (const SourceEntry& e : entries)
    if (!e.is_folder && LookupForm(e.name) == wanted) return &e;
  return nullptr;
}

// Group names match in any ASCII letter case, and the first group of that name in `known` is
// taken.
const std::vector<std::string>* KeysOf(const KnownNames& known, const std::string& group) {
  for (const auto& g : known)
    if (text::EqualAsciiNoCase(g.first, group)) return &g.second;
  return nullptr;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (text::EqualAsciiNoCase(n, name)) return true;
  return false;
}

}  // namespace

std::string CheckContext::Shown(const std::string& name) const {
  std::string folder = input_.setup_folder;
  // A separator is added only when the folder is not empty and does not already end in "/" or "\",
  // so Shown("") gives the folder with one closing separator, as the "not in the setup data (...)"
  // messages use it.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += platform::kPathSeparator;
  return folder + name;
}

const SourceEntry* CheckContext::SetupFile(const std::string& name) const { return FindFile(*input_.setup_entries, name); }

const SourceEntry* CheckContext::ProductFile(const std::string& name) const {
  // Without product entries no product file can be found; CheckNamedFile asks ProductKnown first,
  // so that case gives no finding there.
  return input_.product_entries ? FindFile(*input_.product_entries, name) : nullptr;
}

void CheckNames(const SettingsListing& listing, const KnownNames& known, const std::string& shown, Findings& findings,
                const std::function<bool(const std::string& group, const std::string& key)>& other_key) {
  std::vector<std::string> group_names;
  for (const auto& g : known) group_names.push_back(g.first);
  // keys stays nullptr for a repeated or unknown group, and every key line under it is then passed
  // over without a finding.
  const std::vector<std::string>* keys = nullptr;  // of the group being read; nullptr: not read
  std::string group;
  bool above_first_group = true;
  // Names with the line each first stood on, for the "first at line" messages; seen_keys is
  // cleared at every header, so keys count as repeated only within one group.
  std::vector<std::pair<std::string, int>> seen_groups, seen_keys;
  for (const ListingLine& line : listing.lines) {
    if (line.kind == settings::LineKind::Group) {
      above_first_group = false;
      group = line.name;
      seen_keys.clear();
      keys = nullptr;
      if (!line.closed) findings.Warning(shown, line.number, "[" + line.name + " has no closing \"]\"");
      auto first = std::find_if(seen_groups.begin(), seen_groups.end(),
                                [&](const auto& g) { return text::EqualAsciiNoCase(g.first, line.name); });
      if (first != seen_groups.end()) {
        findings.Warning(shown, line.number, "[" + line.name + "] comes again (first at line " +
                                                 std::to_string(first->second) +
                                                 "); the installer reads only the first, not the keys below");
        // keys is left nullptr here, so the key lines of the repeated group are not checked.
        continue;
      }
      seen_groups.push_back({line.name, line.number});
      keys = KeysOf(known, line.name);
      if (keys) continue;
      const std::string nearest = NearestName(line.name, group_names);
      findings.Warning(shown, line.number,
                       "the installer reads no group [" + line.name + "]" +
                           (nearest.empty() ? std::string() : "; did you mean [" + nearest + "]?"));
      continue;
    }
    // Only key lines reach this point; those before any header belong to no group.
    if (above_first_group) {
      findings.Warning(shown, line.number, line.name + " stands above the first group; the installer reads nothing there");
      continue;
    }
    if (!keys) continue;
    auto first = std::find_if(seen_keys.begin(), seen_keys.end(),
                              [&](const auto& k) { return text::EqualAsciiNoCase(k.first, line.name); });
    if (first != seen_keys.end()) {
      findings.Warning(shown, line.number, line.name + " comes again in [" + group + "] (first at line " +
                                               std::to_string(first->second) + "); the installer reads the first");
      continue;
    }
    seen_keys.push_back({line.name, line.number});
    // The caller's other_key may accept keys the known list lacks.
    if (Contains(*keys, line.name) || other_key(group, line.name)) continue;
    std::string elsewhere;
    // Scans every group, so when the key is known in several of them the last one is named.
    for (const auto& g : known)
      if (Contains(g.second, line.name)) elsewhere = g.first;
    if (!elsewhere.empty()) {
      findings.Warning(shown, line.number, "the installer reads " + line.name + " in [" + elsewhere + "], not in [" + group + "]");
      continue;
    }
    const std::string nearest = NearestName(line.name, *keys);
    findings.Warning(shown, line.number,
                     "the installer reads no key " + line.name + " in [" + group + "]" +
                         (nearest.empty() ? std::string() : "; did you mean " + nearest + "?"));
  }
}

bool IsDecimal(const std::string& s) {
  // One leading "+" or "-" is allowed; "", "+" and "-" fail because no digit follows, and "12a"
  // fails on the letter. Example "-42": at starts at 1, the digits 4 and 2 pass, true.
  size_t at = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
  if (at == s.size()) return false;
  for (; at < s.size(); ++at)
    if (s[at] < '0' || s[at] > '9') return false;
  return true;
}

std::vector<std::string> PathPlaceholders() {
  std::vector<std::string> names;
  // Asks for names by index until PathPlaceholderName returns a value that tests false, so the
  // list keeps that order.
  for (size_t i = 0; paths::PathPlaceholderName(i); ++i) names.push_back(paths::PathPlaceholderName(i));
  return names;
}

std::vector<std::string> AllPlaceholders() {
  std::vector<std::string> all = PathPlaceholders();
  // Task list names follow the path ones; CheckPlaceholders uses this list only to tell a
  // placeholder of another field from an unknown one.
  for (const std::string& name : records::TaskListPlaceholderNames()) all.push_back(name);
  return all;
}

bool CheckPlaceholders(const std::string& value, const std::vector<std::string>& allowed, bool in_path,
                       const std::string& what, const std::string& shown, int line, Findings& findings) {
  bool known = false;
  // Scans "%...%" pairs left to right. Example "50% of %AppData%": the first pair "% of %" holds
  // blanks, so it is no name, and its closing "%" at index 7 opens the next pair, which gives
  // "%AppData%".
  for (size_t open = value.find('%'); open != std::string::npos;) {
    const size_t close = value.find('%', open + 1);
    // A lone "%" with no partner ends the scan.
    if (close == std::string::npos) break;
    // name keeps both "%" signs, so it matches only allowed entries written with them.
    const std::string name = value.substr(open, close - open + 1);
    const bool word = close > open + 1 && std::all_of(value.begin() + open + 1, value.begin() + close, [](char c) {
                        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
                      });
    if (!word) {  // "50%" and the like: the second "%" may open the next one
      open = close;
      continue;
    }
    // Matched exactly, letter case included; a miss by case alone is caught by NearestName below,
    // which ignores case.
    if (std::find(allowed.begin(), allowed.end(), name) != allowed.end()) {
      known = true;
    } else {
      std::string message = what + ": " + name + " is not replaced here";
      const std::string nearest = NearestName(name, allowed);
      const std::vector<std::string> all = AllPlaceholders();
      if (!nearest.empty()) message += "; did you mean " + nearest + "? (placeholders are case-sensitive)";
      else if (std::find(all.begin(), all.end(), name) != all.end()) message += " (the task list replaces it in other fields only)";
      else message += " (no such placeholder)";
      // In a path an unreplaced placeholder is an error, elsewhere a warning.
      if (in_path) findings.Error(shown, line, message);
      else findings.Warning(shown, line, message);
    }
    // After a name the search resumes past its closing "%", so that sign never opens another pair.
    open = value.find('%', close + 1);
  }
  // True once any allowed placeholder was found, whatever else the value held; CheckNamedFile then
  // does not look the value up as a file.
  return known;
}

}  // namespace pack
